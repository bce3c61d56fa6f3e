Shader "Hidden/BrightPassFilterForBloom" {
// The older bloom's bright pass: above "threshhold".x, stretched by "threshhold".y, and masked by the frame's
// alpha as far as "useSrcAlphaAsMask".
Properties { _MainTex ("Base", 2D) = "white" {} }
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
uniform vec4 threshhold;
uniform float useSrcAlphaAsMask;
varying vec2 uv;
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec3 above = max(c.rgb - vec3(threshhold.x), vec3(0.0)) * threshhold.y;
  gl_FragColor = vec4(above * mix(1.0, c.a, useSrcAlphaAsMask), 1.0);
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
uniform vec4 threshhold;
uniform float useSrcAlphaAsMask;
varying vec2 uv;
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec3 above = max(c.rgb - vec3(threshhold.x), vec3(0.0)) * threshhold.y;
  gl_FragColor = vec4(above * mix(1.0, c.a, useSrcAlphaAsMask), 1.0);
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
