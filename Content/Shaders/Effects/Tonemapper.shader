Shader "Hidden/Tonemapper" {
// The tonemapping operators. 0 and 10: the adaptive Reinhard operator with the middle grey "_HdrParams".z and
// the adapted luminance in "_SmallTex" (its white "_HdrParams".w, or at 10 the measured brightest); 1: the log
// luminance (r) and luminance (g) of the frame; 2 blends the measured value into the adapted one at
// "_AdaptionSpeed", 3 writes it as it is; 4: the user curve ("_Curve" at "_RangeScale"); 5 filmic, 6 simple
// Reinhard, 7 the optimized filmic fit (its gamma included), 8 photographic, all at "_ExposureAdjustment"; 9 halves
// the luminance chain (mean of the log, highest of the luminance).
Properties { _MainTex ("Base", 2D) = "white" {} _SmallTex ("Adapted", 2D) = "grey" {} _Curve ("Curve", 2D) = "white" {} }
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
uniform sampler2D _SmallTex;
uniform sampler2D _Curve;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _HdrParams;
uniform float _ExposureAdjustment;
uniform float _RangeScale;
uniform float _AdaptionSpeed;
varying vec2 uv;
float luminance(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec4 adapted = texture2D(_SmallTex, vec2(0.5));
  float lum = luminance(c.rgb);
  float scaled = lum * _HdrParams.z / (0.001 + adapted.r);
  float whiteSq = _HdrParams.w;
  float mapped = scaled * (1.0 + scaled / whiteSq) / (1.0 + scaled);
  gl_FragColor = vec4(c.rgb * (mapped / max(lum, 0.0001)), c.a);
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
uniform sampler2D _SmallTex;
uniform sampler2D _Curve;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _HdrParams;
uniform float _ExposureAdjustment;
uniform float _RangeScale;
uniform float _AdaptionSpeed;
varying vec2 uv;
float luminance(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec4 adapted = texture2D(_SmallTex, vec2(0.5));
  float lum = luminance(c.rgb);
  float scaled = lum * _HdrParams.z / (0.001 + adapted.r);
  float whiteSq = _HdrParams.w;
  float mapped = scaled * (1.0 + scaled / whiteSq) / (1.0 + scaled);
  gl_FragColor = vec4(c.rgb * (mapped / max(lum, 0.0001)), c.a);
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
uniform sampler2D _SmallTex;
uniform sampler2D _Curve;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _HdrParams;
uniform float _ExposureAdjustment;
uniform float _RangeScale;
uniform float _AdaptionSpeed;
varying vec2 uv;
float luminance(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }
void main()
{
  float lum = luminance(texture2D(_MainTex, uv).rgb);
  gl_FragColor = vec4(log(lum + 0.001), lum, 0.0, 1.0);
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
uniform sampler2D _SmallTex;
uniform sampler2D _Curve;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _HdrParams;
uniform float _ExposureAdjustment;
uniform float _RangeScale;
uniform float _AdaptionSpeed;
varying vec2 uv;
float luminance(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }
void main()
{
  float lum = luminance(texture2D(_MainTex, uv).rgb);
  gl_FragColor = vec4(log(lum + 0.001), lum, 0.0, 1.0);
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
  Pass {
    ZTest Always Cull Off ZWrite Off Fog { Mode Off }
    Blend SrcAlpha OneMinusSrcAlpha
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
uniform sampler2D _SmallTex;
uniform sampler2D _Curve;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _HdrParams;
uniform float _ExposureAdjustment;
uniform float _RangeScale;
uniform float _AdaptionSpeed;
varying vec2 uv;
float luminance(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }
void main()
{
  vec4 measured = texture2D(_MainTex, vec2(0.5));
  gl_FragColor = vec4(exp(measured.r), measured.g, 0.0, clamp(0.0125 * _AdaptionSpeed, 0.0, 1.0));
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
uniform sampler2D _SmallTex;
uniform sampler2D _Curve;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _HdrParams;
uniform float _ExposureAdjustment;
uniform float _RangeScale;
uniform float _AdaptionSpeed;
varying vec2 uv;
float luminance(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }
void main()
{
  vec4 measured = texture2D(_MainTex, vec2(0.5));
  gl_FragColor = vec4(exp(measured.r), measured.g, 0.0, clamp(0.0125 * _AdaptionSpeed, 0.0, 1.0));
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
uniform sampler2D _SmallTex;
uniform sampler2D _Curve;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _HdrParams;
uniform float _ExposureAdjustment;
uniform float _RangeScale;
uniform float _AdaptionSpeed;
varying vec2 uv;
float luminance(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }
void main()
{
  vec4 measured = texture2D(_MainTex, vec2(0.5));
  gl_FragColor = vec4(exp(measured.r), measured.g, 0.0, 1.0);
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
uniform sampler2D _SmallTex;
uniform sampler2D _Curve;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _HdrParams;
uniform float _ExposureAdjustment;
uniform float _RangeScale;
uniform float _AdaptionSpeed;
varying vec2 uv;
float luminance(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }
void main()
{
  vec4 measured = texture2D(_MainTex, vec2(0.5));
  gl_FragColor = vec4(exp(measured.r), measured.g, 0.0, 1.0);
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
uniform sampler2D _SmallTex;
uniform sampler2D _Curve;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _HdrParams;
uniform float _ExposureAdjustment;
uniform float _RangeScale;
uniform float _AdaptionSpeed;
varying vec2 uv;
float luminance(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec3 t = clamp(c.rgb * _RangeScale, 0.0, 1.0);
  gl_FragColor = vec4(texture2D(_Curve, vec2(t.r, 0.5)).r, texture2D(_Curve, vec2(t.g, 0.5)).r,
                      texture2D(_Curve, vec2(t.b, 0.5)).r, c.a);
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
uniform sampler2D _SmallTex;
uniform sampler2D _Curve;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _HdrParams;
uniform float _ExposureAdjustment;
uniform float _RangeScale;
uniform float _AdaptionSpeed;
varying vec2 uv;
float luminance(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec3 t = clamp(c.rgb * _RangeScale, 0.0, 1.0);
  gl_FragColor = vec4(texture2D(_Curve, vec2(t.r, 0.5)).r, texture2D(_Curve, vec2(t.g, 0.5)).r,
                      texture2D(_Curve, vec2(t.b, 0.5)).r, c.a);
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
uniform sampler2D _SmallTex;
uniform sampler2D _Curve;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _HdrParams;
uniform float _ExposureAdjustment;
uniform float _RangeScale;
uniform float _AdaptionSpeed;
varying vec2 uv;
float luminance(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }
vec3 hable(vec3 x)
{
  return ((x * (0.15 * x + 0.05) + 0.004) / (x * (0.15 * x + 0.5) + 0.06)) - vec3(0.0667);
}
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec3 x = c.rgb * _ExposureAdjustment;
  gl_FragColor = vec4(hable(x * 2.0) / hable(vec3(11.2)), c.a);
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
uniform sampler2D _SmallTex;
uniform sampler2D _Curve;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _HdrParams;
uniform float _ExposureAdjustment;
uniform float _RangeScale;
uniform float _AdaptionSpeed;
varying vec2 uv;
float luminance(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }
vec3 hable(vec3 x)
{
  return ((x * (0.15 * x + 0.05) + 0.004) / (x * (0.15 * x + 0.5) + 0.06)) - vec3(0.0667);
}
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec3 x = c.rgb * _ExposureAdjustment;
  gl_FragColor = vec4(hable(x * 2.0) / hable(vec3(11.2)), c.a);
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
uniform sampler2D _SmallTex;
uniform sampler2D _Curve;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _HdrParams;
uniform float _ExposureAdjustment;
uniform float _RangeScale;
uniform float _AdaptionSpeed;
varying vec2 uv;
float luminance(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec3 x = c.rgb * _ExposureAdjustment;
  gl_FragColor = vec4(x / (vec3(1.0) + x), c.a);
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
uniform sampler2D _SmallTex;
uniform sampler2D _Curve;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _HdrParams;
uniform float _ExposureAdjustment;
uniform float _RangeScale;
uniform float _AdaptionSpeed;
varying vec2 uv;
float luminance(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec3 x = c.rgb * _ExposureAdjustment;
  gl_FragColor = vec4(x / (vec3(1.0) + x), c.a);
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
uniform sampler2D _SmallTex;
uniform sampler2D _Curve;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _HdrParams;
uniform float _ExposureAdjustment;
uniform float _RangeScale;
uniform float _AdaptionSpeed;
varying vec2 uv;
float luminance(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }
vec3 fitted(vec3 x)
{
  x = max(vec3(0.0), x - vec3(0.004));
  return (x * (6.2 * x + 0.5)) / (x * (6.2 * x + 1.7) + 0.06);
}
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec3 x = c.rgb * _ExposureAdjustment;
  gl_FragColor = vec4(fitted(x), c.a);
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
uniform sampler2D _SmallTex;
uniform sampler2D _Curve;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _HdrParams;
uniform float _ExposureAdjustment;
uniform float _RangeScale;
uniform float _AdaptionSpeed;
varying vec2 uv;
float luminance(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }
vec3 fitted(vec3 x)
{
  x = max(vec3(0.0), x - vec3(0.004));
  return (x * (6.2 * x + 0.5)) / (x * (6.2 * x + 1.7) + 0.06);
}
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec3 x = c.rgb * _ExposureAdjustment;
  gl_FragColor = vec4(fitted(x), c.a);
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
uniform sampler2D _SmallTex;
uniform sampler2D _Curve;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _HdrParams;
uniform float _ExposureAdjustment;
uniform float _RangeScale;
uniform float _AdaptionSpeed;
varying vec2 uv;
float luminance(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec3 x = c.rgb * _ExposureAdjustment;
  gl_FragColor = vec4(vec3(1.0) - exp2(-x), c.a);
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
uniform sampler2D _SmallTex;
uniform sampler2D _Curve;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _HdrParams;
uniform float _ExposureAdjustment;
uniform float _RangeScale;
uniform float _AdaptionSpeed;
varying vec2 uv;
float luminance(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec3 x = c.rgb * _ExposureAdjustment;
  gl_FragColor = vec4(vec3(1.0) - exp2(-x), c.a);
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
uniform sampler2D _SmallTex;
uniform sampler2D _Curve;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _HdrParams;
uniform float _ExposureAdjustment;
uniform float _RangeScale;
uniform float _AdaptionSpeed;
varying vec2 uv;
float luminance(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }
void main()
{
  vec2 d = _MainTex_TexelSize.xy * 0.5;
  vec4 a = texture2D(_MainTex, uv + vec2(-d.x, -d.y));
  vec4 b = texture2D(_MainTex, uv + vec2(d.x, -d.y));
  vec4 c = texture2D(_MainTex, uv + vec2(-d.x, d.y));
  vec4 e = texture2D(_MainTex, uv + vec2(d.x, d.y));
  gl_FragColor = vec4((a.r + b.r + c.r + e.r) * 0.25, max(max(a.g, b.g), max(c.g, e.g)), 0.0, 1.0);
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
uniform sampler2D _SmallTex;
uniform sampler2D _Curve;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _HdrParams;
uniform float _ExposureAdjustment;
uniform float _RangeScale;
uniform float _AdaptionSpeed;
varying vec2 uv;
float luminance(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }
void main()
{
  vec2 d = _MainTex_TexelSize.xy * 0.5;
  vec4 a = texture2D(_MainTex, uv + vec2(-d.x, -d.y));
  vec4 b = texture2D(_MainTex, uv + vec2(d.x, -d.y));
  vec4 c = texture2D(_MainTex, uv + vec2(-d.x, d.y));
  vec4 e = texture2D(_MainTex, uv + vec2(d.x, d.y));
  gl_FragColor = vec4((a.r + b.r + c.r + e.r) * 0.25, max(max(a.g, b.g), max(c.g, e.g)), 0.0, 1.0);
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
uniform sampler2D _SmallTex;
uniform sampler2D _Curve;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _HdrParams;
uniform float _ExposureAdjustment;
uniform float _RangeScale;
uniform float _AdaptionSpeed;
varying vec2 uv;
float luminance(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec4 adapted = texture2D(_SmallTex, vec2(0.5));
  float lum = luminance(c.rgb);
  float scaled = lum * _HdrParams.z / (0.001 + adapted.r);
  float whiteSq = max(texture2D(_SmallTex, vec2(0.5)).g * texture2D(_SmallTex, vec2(0.5)).g, 0.0001);
  float mapped = scaled * (1.0 + scaled / whiteSq) / (1.0 + scaled);
  gl_FragColor = vec4(c.rgb * (mapped / max(lum, 0.0001)), c.a);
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
uniform sampler2D _SmallTex;
uniform sampler2D _Curve;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _HdrParams;
uniform float _ExposureAdjustment;
uniform float _RangeScale;
uniform float _AdaptionSpeed;
varying vec2 uv;
float luminance(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec4 adapted = texture2D(_SmallTex, vec2(0.5));
  float lum = luminance(c.rgb);
  float scaled = lum * _HdrParams.z / (0.001 + adapted.r);
  float whiteSq = max(texture2D(_SmallTex, vec2(0.5)).g * texture2D(_SmallTex, vec2(0.5)).g, 0.0001);
  float mapped = scaled * (1.0 + scaled / whiteSq) / (1.0 + scaled);
  gl_FragColor = vec4(c.rgb * (mapped / max(lum, 0.0001)), c.a);
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
