Shader "Hidden/ColorCorrectionSelective" {
// One chosen colour ("selColor") of the frame, and those near it, turned into another ("targetColor").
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
uniform vec4 selColor;
uniform vec4 targetColor;
varying vec2 uv;
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  // Colours near the chosen one move towards its replacement, the nearer the more.
  float near = clamp(1.0 - distance(c.rgb, selColor.rgb) * 2.0, 0.0, 1.0);
  gl_FragColor = vec4(mix(c.rgb, targetColor.rgb, near), c.a);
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
uniform vec4 selColor;
uniform vec4 targetColor;
varying vec2 uv;
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  // Colours near the chosen one move towards its replacement, the nearer the more.
  float near = clamp(1.0 - distance(c.rgb, selColor.rgb) * 2.0, 0.0, 1.0);
  gl_FragColor = vec4(mix(c.rgb, targetColor.rgb, near), c.a);
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
