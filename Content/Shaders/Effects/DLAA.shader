Shader "Hidden/DLAA" {
// Directionally localized antialiasing. 0 marks the edges (where a texel differs from its neighbours) in alpha;
// 1 blurs the marked texels along their edge, 2 does so with a shorter reach, sharper.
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
float edgeOf(vec2 at)
{
  vec4 c = texture2D(_MainTex, at);
  vec2 t = _MainTex_TexelSize.xy;
  float around = luma(texture2D(_MainTex, at + vec2(t.x, 0.0))) + luma(texture2D(_MainTex, at - vec2(t.x, 0.0))) +
                 luma(texture2D(_MainTex, at + vec2(0.0, t.y))) + luma(texture2D(_MainTex, at - vec2(0.0, t.y)));
  return clamp(abs(around - 4.0 * luma(c)) * 4.0, 0.0, 1.0);
}
vec4 alongEdges(float reach)
{
  vec4 c = tap(0.0, 0.0);
  vec4 across = (tap(reach, 0.0) + tap(-reach, 0.0)) * 0.5;
  vec4 up = (tap(0.0, reach) + tap(0.0, -reach)) * 0.5;
  float horizontal = abs(luma(tap(0.0, 1.0)) - luma(tap(0.0, -1.0)));
  float vertical = abs(luma(tap(1.0, 0.0)) - luma(tap(-1.0, 0.0)));
  vec4 blurred = horizontal > vertical ? across : up;
  return vec4(mix(c.rgb, blurred.rgb, c.a), 1.0);
}
void main() { gl_FragColor = vec4(tap(0.0, 0.0).rgb, edgeOf(uv)); }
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
float edgeOf(vec2 at)
{
  vec4 c = texture2D(_MainTex, at);
  vec2 t = _MainTex_TexelSize.xy;
  float around = luma(texture2D(_MainTex, at + vec2(t.x, 0.0))) + luma(texture2D(_MainTex, at - vec2(t.x, 0.0))) +
                 luma(texture2D(_MainTex, at + vec2(0.0, t.y))) + luma(texture2D(_MainTex, at - vec2(0.0, t.y)));
  return clamp(abs(around - 4.0 * luma(c)) * 4.0, 0.0, 1.0);
}
vec4 alongEdges(float reach)
{
  vec4 c = tap(0.0, 0.0);
  vec4 across = (tap(reach, 0.0) + tap(-reach, 0.0)) * 0.5;
  vec4 up = (tap(0.0, reach) + tap(0.0, -reach)) * 0.5;
  float horizontal = abs(luma(tap(0.0, 1.0)) - luma(tap(0.0, -1.0)));
  float vertical = abs(luma(tap(1.0, 0.0)) - luma(tap(-1.0, 0.0)));
  vec4 blurred = horizontal > vertical ? across : up;
  return vec4(mix(c.rgb, blurred.rgb, c.a), 1.0);
}
void main() { gl_FragColor = vec4(tap(0.0, 0.0).rgb, edgeOf(uv)); }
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
float edgeOf(vec2 at)
{
  vec4 c = texture2D(_MainTex, at);
  vec2 t = _MainTex_TexelSize.xy;
  float around = luma(texture2D(_MainTex, at + vec2(t.x, 0.0))) + luma(texture2D(_MainTex, at - vec2(t.x, 0.0))) +
                 luma(texture2D(_MainTex, at + vec2(0.0, t.y))) + luma(texture2D(_MainTex, at - vec2(0.0, t.y)));
  return clamp(abs(around - 4.0 * luma(c)) * 4.0, 0.0, 1.0);
}
vec4 alongEdges(float reach)
{
  vec4 c = tap(0.0, 0.0);
  vec4 across = (tap(reach, 0.0) + tap(-reach, 0.0)) * 0.5;
  vec4 up = (tap(0.0, reach) + tap(0.0, -reach)) * 0.5;
  float horizontal = abs(luma(tap(0.0, 1.0)) - luma(tap(0.0, -1.0)));
  float vertical = abs(luma(tap(1.0, 0.0)) - luma(tap(-1.0, 0.0)));
  vec4 blurred = horizontal > vertical ? across : up;
  return vec4(mix(c.rgb, blurred.rgb, c.a), 1.0);
}
void main() { gl_FragColor = alongEdges(1.5); }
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
float edgeOf(vec2 at)
{
  vec4 c = texture2D(_MainTex, at);
  vec2 t = _MainTex_TexelSize.xy;
  float around = luma(texture2D(_MainTex, at + vec2(t.x, 0.0))) + luma(texture2D(_MainTex, at - vec2(t.x, 0.0))) +
                 luma(texture2D(_MainTex, at + vec2(0.0, t.y))) + luma(texture2D(_MainTex, at - vec2(0.0, t.y)));
  return clamp(abs(around - 4.0 * luma(c)) * 4.0, 0.0, 1.0);
}
vec4 alongEdges(float reach)
{
  vec4 c = tap(0.0, 0.0);
  vec4 across = (tap(reach, 0.0) + tap(-reach, 0.0)) * 0.5;
  vec4 up = (tap(0.0, reach) + tap(0.0, -reach)) * 0.5;
  float horizontal = abs(luma(tap(0.0, 1.0)) - luma(tap(0.0, -1.0)));
  float vertical = abs(luma(tap(1.0, 0.0)) - luma(tap(-1.0, 0.0)));
  vec4 blurred = horizontal > vertical ? across : up;
  return vec4(mix(c.rgb, blurred.rgb, c.a), 1.0);
}
void main() { gl_FragColor = alongEdges(1.5); }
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
float edgeOf(vec2 at)
{
  vec4 c = texture2D(_MainTex, at);
  vec2 t = _MainTex_TexelSize.xy;
  float around = luma(texture2D(_MainTex, at + vec2(t.x, 0.0))) + luma(texture2D(_MainTex, at - vec2(t.x, 0.0))) +
                 luma(texture2D(_MainTex, at + vec2(0.0, t.y))) + luma(texture2D(_MainTex, at - vec2(0.0, t.y)));
  return clamp(abs(around - 4.0 * luma(c)) * 4.0, 0.0, 1.0);
}
vec4 alongEdges(float reach)
{
  vec4 c = tap(0.0, 0.0);
  vec4 across = (tap(reach, 0.0) + tap(-reach, 0.0)) * 0.5;
  vec4 up = (tap(0.0, reach) + tap(0.0, -reach)) * 0.5;
  float horizontal = abs(luma(tap(0.0, 1.0)) - luma(tap(0.0, -1.0)));
  float vertical = abs(luma(tap(1.0, 0.0)) - luma(tap(-1.0, 0.0)));
  vec4 blurred = horizontal > vertical ? across : up;
  return vec4(mix(c.rgb, blurred.rgb, c.a), 1.0);
}
void main() { gl_FragColor = alongEdges(0.75); }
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
float edgeOf(vec2 at)
{
  vec4 c = texture2D(_MainTex, at);
  vec2 t = _MainTex_TexelSize.xy;
  float around = luma(texture2D(_MainTex, at + vec2(t.x, 0.0))) + luma(texture2D(_MainTex, at - vec2(t.x, 0.0))) +
                 luma(texture2D(_MainTex, at + vec2(0.0, t.y))) + luma(texture2D(_MainTex, at - vec2(0.0, t.y)));
  return clamp(abs(around - 4.0 * luma(c)) * 4.0, 0.0, 1.0);
}
vec4 alongEdges(float reach)
{
  vec4 c = tap(0.0, 0.0);
  vec4 across = (tap(reach, 0.0) + tap(-reach, 0.0)) * 0.5;
  vec4 up = (tap(0.0, reach) + tap(0.0, -reach)) * 0.5;
  float horizontal = abs(luma(tap(0.0, 1.0)) - luma(tap(0.0, -1.0)));
  float vertical = abs(luma(tap(1.0, 0.0)) - luma(tap(-1.0, 0.0)));
  vec4 blurred = horizontal > vertical ? across : up;
  return vec4(mix(c.rgb, blurred.rgb, c.a), 1.0);
}
void main() { gl_FragColor = alongEdges(0.75); }
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
