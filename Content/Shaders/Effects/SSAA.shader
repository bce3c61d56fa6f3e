Shader "Hidden/SSAA" {
// Rotated-grid supersampling of the frame: four taps half a texel out about each texel, weighed with it.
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
uniform vec4 _MainTex_TexelSize;
varying vec2 uv;
float luma(vec4 c) { return dot(c.rgb, vec3(0.299, 0.587, 0.114)); }
vec4 tap(float x, float y) { return texture2D(_MainTex, uv + _MainTex_TexelSize.xy * vec2(x, y)); }
void main()
{
  vec4 c = tap(0.0, 0.0) * 0.5;
  c += (tap(0.5, 0.25) + tap(-0.25, 0.5) + tap(-0.5, -0.25) + tap(0.25, -0.5)) * 0.125;
  gl_FragColor = c;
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
uniform vec4 _MainTex_TexelSize;
varying vec2 uv;
float luma(vec4 c) { return dot(c.rgb, vec3(0.299, 0.587, 0.114)); }
vec4 tap(float x, float y) { return texture2D(_MainTex, uv + _MainTex_TexelSize.xy * vec2(x, y)); }
void main()
{
  vec4 c = tap(0.0, 0.0) * 0.5;
  c += (tap(0.5, 0.25) + tap(-0.25, 0.5) + tap(-0.5, -0.25) + tap(0.25, -0.5)) * 0.125;
  gl_FragColor = c;
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
