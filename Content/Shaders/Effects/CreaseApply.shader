Shader "Hidden/CreaseApply" {
// Darkens the frame where the depth ("_HrDepthTex") lies behind its blurred neighbourhood ("_LrDepthTex"): the
// creases; "intensity" scales it.
Properties { _MainTex ("Base", 2D) = "white" {} _HrDepthTex ("Depth", 2D) = "white" {} _LrDepthTex ("Blurred", 2D) = "white" {} }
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
uniform sampler2D _HrDepthTex;
uniform sampler2D _LrDepthTex;
uniform float intensity;
varying vec2 uv;
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  float behind = texture2D(_HrDepthTex, uv).r - texture2D(_LrDepthTex, uv).r;
  gl_FragColor = vec4(c.rgb * (1.0 - clamp(behind * intensity * 40.0, 0.0, 1.0)), c.a);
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
uniform sampler2D _HrDepthTex;
uniform sampler2D _LrDepthTex;
uniform float intensity;
varying vec2 uv;
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  float behind = texture2D(_HrDepthTex, uv).r - texture2D(_LrDepthTex, uv).r;
  gl_FragColor = vec4(c.rgb * (1.0 - clamp(behind * intensity * 40.0, 0.0, 1.0)), c.a);
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
