Shader "Hidden/EdgeDetectNormals" {
// Edges over the frame (faded toward "_BgColor" by "_BgFade"), taps "_SampleDistance" texels apart. 0: three
// depth-and-normal taps in a triangle; 1: the Roberts cross of four; 2: a Sobel-like gradient of the depth; 3: the
// same, thinner (relative to the depth); 4: three luminance taps against "_Threshold". "_Sensitivity" weighs depth
// (x) and normals (y); "_Exponent" sharpens the depth edges.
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
uniform sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Sensitivity;
uniform vec4 _BgColor;
uniform float _BgFade;
uniform float _SampleDistance;
uniform float _Exponent;
uniform float _Threshold;
varying vec2 uv;
vec2 stepAt(float x, float y) { return uv + _MainTex_TexelSize.xy * _SampleDistance * vec2(x, y); }
float linearDepth(vec2 at)
{
  return clamp(1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y), 0.0, 1.0);
}
// 1 where the two depth-and-normal samples belong to the same surface, 0 across an edge.
float sameSurface(vec4 a, vec4 b)
{
  vec2 normalDiff = abs(a.xy - b.xy) * _Sensitivity.y;
  float depthA = dot(a.zw, vec2(1.0, 1.0 / 255.0));
  float depthB = dot(b.zw, vec2(1.0, 1.0 / 255.0));
  float depthDiff = abs(depthA - depthB) * _Sensitivity.x;
  return (normalDiff.x + normalDiff.y < 0.1 && depthDiff < 0.09 * depthA) ? 1.0 : 0.0;
}
vec4 shaded(float edge)
{
  vec4 c = texture2D(_MainTex, uv);
  return vec4(mix(c.rgb, _BgColor.rgb, _BgFade) * edge, c.a);
}
void main()
{
  vec4 centre = texture2D(_CameraDepthNormalsTexture, uv);
  float edge = sameSurface(centre, texture2D(_CameraDepthNormalsTexture, stepAt(1.0, 0.0)));
  edge *= sameSurface(centre, texture2D(_CameraDepthNormalsTexture, stepAt(0.0, 1.0)));
  gl_FragColor = shaded(edge);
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
uniform sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Sensitivity;
uniform vec4 _BgColor;
uniform float _BgFade;
uniform float _SampleDistance;
uniform float _Exponent;
uniform float _Threshold;
varying vec2 uv;
vec2 stepAt(float x, float y) { return uv + _MainTex_TexelSize.xy * _SampleDistance * vec2(x, y); }
float linearDepth(vec2 at)
{
  return clamp(1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y), 0.0, 1.0);
}
// 1 where the two depth-and-normal samples belong to the same surface, 0 across an edge.
float sameSurface(vec4 a, vec4 b)
{
  vec2 normalDiff = abs(a.xy - b.xy) * _Sensitivity.y;
  float depthA = dot(a.zw, vec2(1.0, 1.0 / 255.0));
  float depthB = dot(b.zw, vec2(1.0, 1.0 / 255.0));
  float depthDiff = abs(depthA - depthB) * _Sensitivity.x;
  return (normalDiff.x + normalDiff.y < 0.1 && depthDiff < 0.09 * depthA) ? 1.0 : 0.0;
}
vec4 shaded(float edge)
{
  vec4 c = texture2D(_MainTex, uv);
  return vec4(mix(c.rgb, _BgColor.rgb, _BgFade) * edge, c.a);
}
void main()
{
  vec4 centre = texture2D(_CameraDepthNormalsTexture, uv);
  float edge = sameSurface(centre, texture2D(_CameraDepthNormalsTexture, stepAt(1.0, 0.0)));
  edge *= sameSurface(centre, texture2D(_CameraDepthNormalsTexture, stepAt(0.0, 1.0)));
  gl_FragColor = shaded(edge);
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
uniform sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Sensitivity;
uniform vec4 _BgColor;
uniform float _BgFade;
uniform float _SampleDistance;
uniform float _Exponent;
uniform float _Threshold;
varying vec2 uv;
vec2 stepAt(float x, float y) { return uv + _MainTex_TexelSize.xy * _SampleDistance * vec2(x, y); }
float linearDepth(vec2 at)
{
  return clamp(1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y), 0.0, 1.0);
}
// 1 where the two depth-and-normal samples belong to the same surface, 0 across an edge.
float sameSurface(vec4 a, vec4 b)
{
  vec2 normalDiff = abs(a.xy - b.xy) * _Sensitivity.y;
  float depthA = dot(a.zw, vec2(1.0, 1.0 / 255.0));
  float depthB = dot(b.zw, vec2(1.0, 1.0 / 255.0));
  float depthDiff = abs(depthA - depthB) * _Sensitivity.x;
  return (normalDiff.x + normalDiff.y < 0.1 && depthDiff < 0.09 * depthA) ? 1.0 : 0.0;
}
vec4 shaded(float edge)
{
  vec4 c = texture2D(_MainTex, uv);
  return vec4(mix(c.rgb, _BgColor.rgb, _BgFade) * edge, c.a);
}
void main()
{
  float edge = sameSurface(texture2D(_CameraDepthNormalsTexture, stepAt(1.0, 1.0)),
                           texture2D(_CameraDepthNormalsTexture, stepAt(-1.0, -1.0)));
  edge *= sameSurface(texture2D(_CameraDepthNormalsTexture, stepAt(-1.0, 1.0)),
                      texture2D(_CameraDepthNormalsTexture, stepAt(1.0, -1.0)));
  gl_FragColor = shaded(edge);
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
uniform sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Sensitivity;
uniform vec4 _BgColor;
uniform float _BgFade;
uniform float _SampleDistance;
uniform float _Exponent;
uniform float _Threshold;
varying vec2 uv;
vec2 stepAt(float x, float y) { return uv + _MainTex_TexelSize.xy * _SampleDistance * vec2(x, y); }
float linearDepth(vec2 at)
{
  return clamp(1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y), 0.0, 1.0);
}
// 1 where the two depth-and-normal samples belong to the same surface, 0 across an edge.
float sameSurface(vec4 a, vec4 b)
{
  vec2 normalDiff = abs(a.xy - b.xy) * _Sensitivity.y;
  float depthA = dot(a.zw, vec2(1.0, 1.0 / 255.0));
  float depthB = dot(b.zw, vec2(1.0, 1.0 / 255.0));
  float depthDiff = abs(depthA - depthB) * _Sensitivity.x;
  return (normalDiff.x + normalDiff.y < 0.1 && depthDiff < 0.09 * depthA) ? 1.0 : 0.0;
}
vec4 shaded(float edge)
{
  vec4 c = texture2D(_MainTex, uv);
  return vec4(mix(c.rgb, _BgColor.rgb, _BgFade) * edge, c.a);
}
void main()
{
  float edge = sameSurface(texture2D(_CameraDepthNormalsTexture, stepAt(1.0, 1.0)),
                           texture2D(_CameraDepthNormalsTexture, stepAt(-1.0, -1.0)));
  edge *= sameSurface(texture2D(_CameraDepthNormalsTexture, stepAt(-1.0, 1.0)),
                      texture2D(_CameraDepthNormalsTexture, stepAt(1.0, -1.0)));
  gl_FragColor = shaded(edge);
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
uniform sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Sensitivity;
uniform vec4 _BgColor;
uniform float _BgFade;
uniform float _SampleDistance;
uniform float _Exponent;
uniform float _Threshold;
varying vec2 uv;
vec2 stepAt(float x, float y) { return uv + _MainTex_TexelSize.xy * _SampleDistance * vec2(x, y); }
float linearDepth(vec2 at)
{
  return clamp(1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y), 0.0, 1.0);
}
// 1 where the two depth-and-normal samples belong to the same surface, 0 across an edge.
float sameSurface(vec4 a, vec4 b)
{
  vec2 normalDiff = abs(a.xy - b.xy) * _Sensitivity.y;
  float depthA = dot(a.zw, vec2(1.0, 1.0 / 255.0));
  float depthB = dot(b.zw, vec2(1.0, 1.0 / 255.0));
  float depthDiff = abs(depthA - depthB) * _Sensitivity.x;
  return (normalDiff.x + normalDiff.y < 0.1 && depthDiff < 0.09 * depthA) ? 1.0 : 0.0;
}
vec4 shaded(float edge)
{
  vec4 c = texture2D(_MainTex, uv);
  return vec4(mix(c.rgb, _BgColor.rgb, _BgFade) * edge, c.a);
}
void main()
{
  float centre = linearDepth(uv);
  float dx = linearDepth(stepAt(1.0, 0.0)) - linearDepth(stepAt(-1.0, 0.0));
  float dy = linearDepth(stepAt(0.0, 1.0)) - linearDepth(stepAt(0.0, -1.0));
  float gradient = sqrt(dx * dx + dy * dy) * _Sensitivity.x ;
  gl_FragColor = shaded(1.0 - clamp(pow(gradient * 30.0, _Exponent), 0.0, 1.0));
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
uniform sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Sensitivity;
uniform vec4 _BgColor;
uniform float _BgFade;
uniform float _SampleDistance;
uniform float _Exponent;
uniform float _Threshold;
varying vec2 uv;
vec2 stepAt(float x, float y) { return uv + _MainTex_TexelSize.xy * _SampleDistance * vec2(x, y); }
float linearDepth(vec2 at)
{
  return clamp(1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y), 0.0, 1.0);
}
// 1 where the two depth-and-normal samples belong to the same surface, 0 across an edge.
float sameSurface(vec4 a, vec4 b)
{
  vec2 normalDiff = abs(a.xy - b.xy) * _Sensitivity.y;
  float depthA = dot(a.zw, vec2(1.0, 1.0 / 255.0));
  float depthB = dot(b.zw, vec2(1.0, 1.0 / 255.0));
  float depthDiff = abs(depthA - depthB) * _Sensitivity.x;
  return (normalDiff.x + normalDiff.y < 0.1 && depthDiff < 0.09 * depthA) ? 1.0 : 0.0;
}
vec4 shaded(float edge)
{
  vec4 c = texture2D(_MainTex, uv);
  return vec4(mix(c.rgb, _BgColor.rgb, _BgFade) * edge, c.a);
}
void main()
{
  float centre = linearDepth(uv);
  float dx = linearDepth(stepAt(1.0, 0.0)) - linearDepth(stepAt(-1.0, 0.0));
  float dy = linearDepth(stepAt(0.0, 1.0)) - linearDepth(stepAt(0.0, -1.0));
  float gradient = sqrt(dx * dx + dy * dy) * _Sensitivity.x ;
  gl_FragColor = shaded(1.0 - clamp(pow(gradient * 30.0, _Exponent), 0.0, 1.0));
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
uniform sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Sensitivity;
uniform vec4 _BgColor;
uniform float _BgFade;
uniform float _SampleDistance;
uniform float _Exponent;
uniform float _Threshold;
varying vec2 uv;
vec2 stepAt(float x, float y) { return uv + _MainTex_TexelSize.xy * _SampleDistance * vec2(x, y); }
float linearDepth(vec2 at)
{
  return clamp(1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y), 0.0, 1.0);
}
// 1 where the two depth-and-normal samples belong to the same surface, 0 across an edge.
float sameSurface(vec4 a, vec4 b)
{
  vec2 normalDiff = abs(a.xy - b.xy) * _Sensitivity.y;
  float depthA = dot(a.zw, vec2(1.0, 1.0 / 255.0));
  float depthB = dot(b.zw, vec2(1.0, 1.0 / 255.0));
  float depthDiff = abs(depthA - depthB) * _Sensitivity.x;
  return (normalDiff.x + normalDiff.y < 0.1 && depthDiff < 0.09 * depthA) ? 1.0 : 0.0;
}
vec4 shaded(float edge)
{
  vec4 c = texture2D(_MainTex, uv);
  return vec4(mix(c.rgb, _BgColor.rgb, _BgFade) * edge, c.a);
}
void main()
{
  float centre = linearDepth(uv);
  float dx = linearDepth(stepAt(1.0, 0.0)) - linearDepth(stepAt(-1.0, 0.0));
  float dy = linearDepth(stepAt(0.0, 1.0)) - linearDepth(stepAt(0.0, -1.0));
  float gradient = sqrt(dx * dx + dy * dy) * _Sensitivity.x / max(centre, 0.001) * 0.05;
  gl_FragColor = shaded(1.0 - clamp(pow(gradient * 30.0, _Exponent), 0.0, 1.0));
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
uniform sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Sensitivity;
uniform vec4 _BgColor;
uniform float _BgFade;
uniform float _SampleDistance;
uniform float _Exponent;
uniform float _Threshold;
varying vec2 uv;
vec2 stepAt(float x, float y) { return uv + _MainTex_TexelSize.xy * _SampleDistance * vec2(x, y); }
float linearDepth(vec2 at)
{
  return clamp(1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y), 0.0, 1.0);
}
// 1 where the two depth-and-normal samples belong to the same surface, 0 across an edge.
float sameSurface(vec4 a, vec4 b)
{
  vec2 normalDiff = abs(a.xy - b.xy) * _Sensitivity.y;
  float depthA = dot(a.zw, vec2(1.0, 1.0 / 255.0));
  float depthB = dot(b.zw, vec2(1.0, 1.0 / 255.0));
  float depthDiff = abs(depthA - depthB) * _Sensitivity.x;
  return (normalDiff.x + normalDiff.y < 0.1 && depthDiff < 0.09 * depthA) ? 1.0 : 0.0;
}
vec4 shaded(float edge)
{
  vec4 c = texture2D(_MainTex, uv);
  return vec4(mix(c.rgb, _BgColor.rgb, _BgFade) * edge, c.a);
}
void main()
{
  float centre = linearDepth(uv);
  float dx = linearDepth(stepAt(1.0, 0.0)) - linearDepth(stepAt(-1.0, 0.0));
  float dy = linearDepth(stepAt(0.0, 1.0)) - linearDepth(stepAt(0.0, -1.0));
  float gradient = sqrt(dx * dx + dy * dy) * _Sensitivity.x / max(centre, 0.001) * 0.05;
  gl_FragColor = shaded(1.0 - clamp(pow(gradient * 30.0, _Exponent), 0.0, 1.0));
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
uniform sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Sensitivity;
uniform vec4 _BgColor;
uniform float _BgFade;
uniform float _SampleDistance;
uniform float _Exponent;
uniform float _Threshold;
varying vec2 uv;
vec2 stepAt(float x, float y) { return uv + _MainTex_TexelSize.xy * _SampleDistance * vec2(x, y); }
float linearDepth(vec2 at)
{
  return clamp(1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y), 0.0, 1.0);
}
// 1 where the two depth-and-normal samples belong to the same surface, 0 across an edge.
float sameSurface(vec4 a, vec4 b)
{
  vec2 normalDiff = abs(a.xy - b.xy) * _Sensitivity.y;
  float depthA = dot(a.zw, vec2(1.0, 1.0 / 255.0));
  float depthB = dot(b.zw, vec2(1.0, 1.0 / 255.0));
  float depthDiff = abs(depthA - depthB) * _Sensitivity.x;
  return (normalDiff.x + normalDiff.y < 0.1 && depthDiff < 0.09 * depthA) ? 1.0 : 0.0;
}
vec4 shaded(float edge)
{
  vec4 c = texture2D(_MainTex, uv);
  return vec4(mix(c.rgb, _BgColor.rgb, _BgFade) * edge, c.a);
}
void main()
{
  vec3 weights = vec3(0.299, 0.587, 0.114);
  float centre = dot(texture2D(_MainTex, uv).rgb, weights);
  float right = dot(texture2D(_MainTex, stepAt(1.0, 0.0)).rgb, weights);
  float up = dot(texture2D(_MainTex, stepAt(0.0, 1.0)).rgb, weights);
  float difference = abs(centre - right) + abs(centre - up);
  gl_FragColor = shaded(difference > _Threshold ? 0.0 : 1.0);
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
uniform sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Sensitivity;
uniform vec4 _BgColor;
uniform float _BgFade;
uniform float _SampleDistance;
uniform float _Exponent;
uniform float _Threshold;
varying vec2 uv;
vec2 stepAt(float x, float y) { return uv + _MainTex_TexelSize.xy * _SampleDistance * vec2(x, y); }
float linearDepth(vec2 at)
{
  return clamp(1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y), 0.0, 1.0);
}
// 1 where the two depth-and-normal samples belong to the same surface, 0 across an edge.
float sameSurface(vec4 a, vec4 b)
{
  vec2 normalDiff = abs(a.xy - b.xy) * _Sensitivity.y;
  float depthA = dot(a.zw, vec2(1.0, 1.0 / 255.0));
  float depthB = dot(b.zw, vec2(1.0, 1.0 / 255.0));
  float depthDiff = abs(depthA - depthB) * _Sensitivity.x;
  return (normalDiff.x + normalDiff.y < 0.1 && depthDiff < 0.09 * depthA) ? 1.0 : 0.0;
}
vec4 shaded(float edge)
{
  vec4 c = texture2D(_MainTex, uv);
  return vec4(mix(c.rgb, _BgColor.rgb, _BgFade) * edge, c.a);
}
void main()
{
  vec3 weights = vec3(0.299, 0.587, 0.114);
  float centre = dot(texture2D(_MainTex, uv).rgb, weights);
  float right = dot(texture2D(_MainTex, stepAt(1.0, 0.0)).rgb, weights);
  float up = dot(texture2D(_MainTex, stepAt(0.0, 1.0)).rgb, weights);
  float difference = abs(centre - right) + abs(centre - up);
  gl_FragColor = shaded(difference > _Threshold ? 0.0 : 1.0);
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
