Shader "Hidden/ContrastComposite" {
// The unsharp mask: the frame's difference from its blurred copy ("_MainTexBlurred"), where larger than
// "threshhold", added back at "intensity".
Properties { _MainTex ("Base", 2D) = "white" {} _MainTexBlurred ("Blurred", 2D) = "white" {} }
SubShader {
  Pass {
    ZTest Always Cull Off ZWrite Off Fog { Mode Off }
    Program "vp" {
    SubProgram "gles " { Bind "vertex" Vertex Bind "texcoord" TexCoord0
      "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
varying vec2 uv;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform sampler2D _MainTexBlurred;
uniform float intensity;
uniform float threshhold;
varying vec2 uv;
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec4 blurred = texture2D(_MainTexBlurred, uv);
  vec4 difference = c - blurred;
  float strength = step(threshhold, dot(abs(difference.rgb), vec3(0.299, 0.587, 0.114)));
  gl_FragColor = c + difference * intensity * strength;
}
#endif
" }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "texcoord" TexCoord0
      "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
varying vec2 uv;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform sampler2D _MainTexBlurred;
uniform float intensity;
uniform float threshhold;
varying vec2 uv;
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec4 blurred = texture2D(_MainTexBlurred, uv);
  vec4 difference = c - blurred;
  float strength = step(threshhold, dot(abs(difference.rgb), vec3(0.299, 0.587, 0.114)));
  gl_FragColor = c + difference * intensity * strength;
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
