Shader "Hidden/ContrastStretchReduction" {
// Halves the luminance image: the lowest (r) and highest (g) of 2 x 2 texels.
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
void main()
{
  vec2 d = _MainTex_TexelSize.xy * 0.5;
  vec4 a = texture2D(_MainTex, uv + vec2(-d.x, -d.y));
  vec4 b = texture2D(_MainTex, uv + vec2(d.x, -d.y));
  vec4 c = texture2D(_MainTex, uv + vec2(-d.x, d.y));
  vec4 e = texture2D(_MainTex, uv + vec2(d.x, d.y));
  float lo = min(min(a.r, b.r), min(c.r, e.r));
  float hi = max(max(a.g, b.g), max(c.g, e.g));
  gl_FragColor = vec4(lo, hi, (a.b + b.b + c.b + e.b) * 0.25, 1.0);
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
void main()
{
  vec2 d = _MainTex_TexelSize.xy * 0.5;
  vec4 a = texture2D(_MainTex, uv + vec2(-d.x, -d.y));
  vec4 b = texture2D(_MainTex, uv + vec2(d.x, -d.y));
  vec4 c = texture2D(_MainTex, uv + vec2(-d.x, d.y));
  vec4 e = texture2D(_MainTex, uv + vec2(d.x, d.y));
  float lo = min(min(a.r, b.r), min(c.r, e.r));
  float hi = max(max(a.g, b.g), max(c.g, e.g));
  gl_FragColor = vec4(lo, hi, (a.b + b.b + c.b + e.b) * 0.25, 1.0);
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
