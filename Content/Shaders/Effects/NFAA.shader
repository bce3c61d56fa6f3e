Shader "Hidden/NFAA" {
// Normal-filter antialiasing: a normal made from the brightness gradient ("_OffsetScale" texels out) blurs the
// texel along the edge by up to "_BlurRadius"; pass 1 shows the normals instead.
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
uniform float _OffsetScale;
uniform float _BlurRadius;
// A normal from the brightness around the texel: its gradient turned a quarter, so it runs along the edge.
vec2 edgeNormal()
{
  float up = luma(tap(0.0, _OffsetScale)) + luma(tap(0.0, 1.0));
  float down = luma(tap(0.0, -_OffsetScale)) + luma(tap(0.0, -1.0));
  float right = luma(tap(_OffsetScale, 0.0)) + luma(tap(1.0, 0.0));
  float left = luma(tap(-_OffsetScale, 0.0)) + luma(tap(-1.0, 0.0));
  return vec2(up - down, left - right);
}
void main()
{
  vec2 n = edgeNormal() * _BlurRadius;
  n = clamp(n, vec2(-1.5), vec2(1.5));
  gl_FragColor = (tap(0.0, 0.0) + tap(n.x, n.y) + tap(-n.x, -n.y) + tap(n.x * 0.5, n.y * 0.5)) * 0.25;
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
uniform float _OffsetScale;
uniform float _BlurRadius;
// A normal from the brightness around the texel: its gradient turned a quarter, so it runs along the edge.
vec2 edgeNormal()
{
  float up = luma(tap(0.0, _OffsetScale)) + luma(tap(0.0, 1.0));
  float down = luma(tap(0.0, -_OffsetScale)) + luma(tap(0.0, -1.0));
  float right = luma(tap(_OffsetScale, 0.0)) + luma(tap(1.0, 0.0));
  float left = luma(tap(-_OffsetScale, 0.0)) + luma(tap(-1.0, 0.0));
  return vec2(up - down, left - right);
}
void main()
{
  vec2 n = edgeNormal() * _BlurRadius;
  n = clamp(n, vec2(-1.5), vec2(1.5));
  gl_FragColor = (tap(0.0, 0.0) + tap(n.x, n.y) + tap(-n.x, -n.y) + tap(n.x * 0.5, n.y * 0.5)) * 0.25;
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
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
uniform float _OffsetScale;
uniform float _BlurRadius;
// A normal from the brightness around the texel: its gradient turned a quarter, so it runs along the edge.
vec2 edgeNormal()
{
  float up = luma(tap(0.0, _OffsetScale)) + luma(tap(0.0, 1.0));
  float down = luma(tap(0.0, -_OffsetScale)) + luma(tap(0.0, -1.0));
  float right = luma(tap(_OffsetScale, 0.0)) + luma(tap(1.0, 0.0));
  float left = luma(tap(-_OffsetScale, 0.0)) + luma(tap(-1.0, 0.0));
  return vec2(up - down, left - right);
}
void main() { gl_FragColor = vec4(clamp(edgeNormal() * _BlurRadius * 0.5 + vec2(0.5), 0.0, 1.0), 1.0, 1.0); }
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
uniform float _OffsetScale;
uniform float _BlurRadius;
// A normal from the brightness around the texel: its gradient turned a quarter, so it runs along the edge.
vec2 edgeNormal()
{
  float up = luma(tap(0.0, _OffsetScale)) + luma(tap(0.0, 1.0));
  float down = luma(tap(0.0, -_OffsetScale)) + luma(tap(0.0, -1.0));
  float right = luma(tap(_OffsetScale, 0.0)) + luma(tap(1.0, 0.0));
  float left = luma(tap(-_OffsetScale, 0.0)) + luma(tap(-1.0, 0.0));
  return vec2(up - down, left - right);
}
void main() { gl_FragColor = vec4(clamp(edgeNormal() * _BlurRadius * 0.5 + vec2(0.5), 0.0, 1.0), 1.0, 1.0); }
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
