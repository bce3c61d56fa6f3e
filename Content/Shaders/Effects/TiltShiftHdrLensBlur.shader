Shader "Hidden/TiltShiftHdrLensBlur" {
// Blurs outside the sharp area, up to "_BlurSize" texels: passes 0, 2, 4 outside a horizontal band, 1, 3, 5
// outside a circle about the centre ("_BlurArea" narrows the sharp area), with 6, 12 and 24 taps; the mask is
// written to alpha, and 6 mixes the sharp frame with the blurred one ("_Blurred") by it.
Properties { _MainTex ("Base", 2D) = "white" {} _Blurred ("Blurred", 2D) = "white" {} }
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
uniform float _BlurSize;
uniform float _BlurArea;
varying vec2 uv;
float blurMask()
{
  vec2 centred = uv * 2.0 - vec2(1.0);
  return clamp(abs(centred.y) * abs(centred.y) * _BlurArea, 0.0, 1.0);
}
void main()
{
  float radius = blurMask() * _BlurSize;
  vec4 sum = texture2D(_MainTex, uv);
  for (int i = 0; i < 6; ++i)
  {
    float a = float(i) * 2.39996;
    float r = sqrt((float(i) + 0.5) / 6.0) * radius;
    sum += texture2D(_MainTex, uv + vec2(cos(a), sin(a)) * r * _MainTex_TexelSize.xy);
  }
  // The mask rides in alpha for the composite of a downsampled blur.
  gl_FragColor = vec4(sum.rgb / 7.0, blurMask());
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
uniform float _BlurSize;
uniform float _BlurArea;
varying vec2 uv;
float blurMask()
{
  vec2 centred = uv * 2.0 - vec2(1.0);
  return clamp(abs(centred.y) * abs(centred.y) * _BlurArea, 0.0, 1.0);
}
void main()
{
  float radius = blurMask() * _BlurSize;
  vec4 sum = texture2D(_MainTex, uv);
  for (int i = 0; i < 6; ++i)
  {
    float a = float(i) * 2.39996;
    float r = sqrt((float(i) + 0.5) / 6.0) * radius;
    sum += texture2D(_MainTex, uv + vec2(cos(a), sin(a)) * r * _MainTex_TexelSize.xy);
  }
  // The mask rides in alpha for the composite of a downsampled blur.
  gl_FragColor = vec4(sum.rgb / 7.0, blurMask());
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
uniform float _BlurSize;
uniform float _BlurArea;
varying vec2 uv;
float blurMask()
{
  vec2 centred = uv * 2.0 - vec2(1.0);
  return clamp(dot(centred, centred) * 0.5 * _BlurArea, 0.0, 1.0);
}
void main()
{
  float radius = blurMask() * _BlurSize;
  vec4 sum = texture2D(_MainTex, uv);
  for (int i = 0; i < 6; ++i)
  {
    float a = float(i) * 2.39996;
    float r = sqrt((float(i) + 0.5) / 6.0) * radius;
    sum += texture2D(_MainTex, uv + vec2(cos(a), sin(a)) * r * _MainTex_TexelSize.xy);
  }
  // The mask rides in alpha for the composite of a downsampled blur.
  gl_FragColor = vec4(sum.rgb / 7.0, blurMask());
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
uniform float _BlurSize;
uniform float _BlurArea;
varying vec2 uv;
float blurMask()
{
  vec2 centred = uv * 2.0 - vec2(1.0);
  return clamp(dot(centred, centred) * 0.5 * _BlurArea, 0.0, 1.0);
}
void main()
{
  float radius = blurMask() * _BlurSize;
  vec4 sum = texture2D(_MainTex, uv);
  for (int i = 0; i < 6; ++i)
  {
    float a = float(i) * 2.39996;
    float r = sqrt((float(i) + 0.5) / 6.0) * radius;
    sum += texture2D(_MainTex, uv + vec2(cos(a), sin(a)) * r * _MainTex_TexelSize.xy);
  }
  // The mask rides in alpha for the composite of a downsampled blur.
  gl_FragColor = vec4(sum.rgb / 7.0, blurMask());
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
uniform float _BlurSize;
uniform float _BlurArea;
varying vec2 uv;
float blurMask()
{
  vec2 centred = uv * 2.0 - vec2(1.0);
  return clamp(abs(centred.y) * abs(centred.y) * _BlurArea, 0.0, 1.0);
}
void main()
{
  float radius = blurMask() * _BlurSize;
  vec4 sum = texture2D(_MainTex, uv);
  for (int i = 0; i < 12; ++i)
  {
    float a = float(i) * 2.39996;
    float r = sqrt((float(i) + 0.5) / 12.0) * radius;
    sum += texture2D(_MainTex, uv + vec2(cos(a), sin(a)) * r * _MainTex_TexelSize.xy);
  }
  // The mask rides in alpha for the composite of a downsampled blur.
  gl_FragColor = vec4(sum.rgb / 13.0, blurMask());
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
uniform float _BlurSize;
uniform float _BlurArea;
varying vec2 uv;
float blurMask()
{
  vec2 centred = uv * 2.0 - vec2(1.0);
  return clamp(abs(centred.y) * abs(centred.y) * _BlurArea, 0.0, 1.0);
}
void main()
{
  float radius = blurMask() * _BlurSize;
  vec4 sum = texture2D(_MainTex, uv);
  for (int i = 0; i < 12; ++i)
  {
    float a = float(i) * 2.39996;
    float r = sqrt((float(i) + 0.5) / 12.0) * radius;
    sum += texture2D(_MainTex, uv + vec2(cos(a), sin(a)) * r * _MainTex_TexelSize.xy);
  }
  // The mask rides in alpha for the composite of a downsampled blur.
  gl_FragColor = vec4(sum.rgb / 13.0, blurMask());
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
uniform float _BlurSize;
uniform float _BlurArea;
varying vec2 uv;
float blurMask()
{
  vec2 centred = uv * 2.0 - vec2(1.0);
  return clamp(dot(centred, centred) * 0.5 * _BlurArea, 0.0, 1.0);
}
void main()
{
  float radius = blurMask() * _BlurSize;
  vec4 sum = texture2D(_MainTex, uv);
  for (int i = 0; i < 12; ++i)
  {
    float a = float(i) * 2.39996;
    float r = sqrt((float(i) + 0.5) / 12.0) * radius;
    sum += texture2D(_MainTex, uv + vec2(cos(a), sin(a)) * r * _MainTex_TexelSize.xy);
  }
  // The mask rides in alpha for the composite of a downsampled blur.
  gl_FragColor = vec4(sum.rgb / 13.0, blurMask());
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
uniform float _BlurSize;
uniform float _BlurArea;
varying vec2 uv;
float blurMask()
{
  vec2 centred = uv * 2.0 - vec2(1.0);
  return clamp(dot(centred, centred) * 0.5 * _BlurArea, 0.0, 1.0);
}
void main()
{
  float radius = blurMask() * _BlurSize;
  vec4 sum = texture2D(_MainTex, uv);
  for (int i = 0; i < 12; ++i)
  {
    float a = float(i) * 2.39996;
    float r = sqrt((float(i) + 0.5) / 12.0) * radius;
    sum += texture2D(_MainTex, uv + vec2(cos(a), sin(a)) * r * _MainTex_TexelSize.xy);
  }
  // The mask rides in alpha for the composite of a downsampled blur.
  gl_FragColor = vec4(sum.rgb / 13.0, blurMask());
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
uniform float _BlurSize;
uniform float _BlurArea;
varying vec2 uv;
float blurMask()
{
  vec2 centred = uv * 2.0 - vec2(1.0);
  return clamp(abs(centred.y) * abs(centred.y) * _BlurArea, 0.0, 1.0);
}
void main()
{
  float radius = blurMask() * _BlurSize;
  vec4 sum = texture2D(_MainTex, uv);
  for (int i = 0; i < 24; ++i)
  {
    float a = float(i) * 2.39996;
    float r = sqrt((float(i) + 0.5) / 24.0) * radius;
    sum += texture2D(_MainTex, uv + vec2(cos(a), sin(a)) * r * _MainTex_TexelSize.xy);
  }
  // The mask rides in alpha for the composite of a downsampled blur.
  gl_FragColor = vec4(sum.rgb / 25.0, blurMask());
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
uniform float _BlurSize;
uniform float _BlurArea;
varying vec2 uv;
float blurMask()
{
  vec2 centred = uv * 2.0 - vec2(1.0);
  return clamp(abs(centred.y) * abs(centred.y) * _BlurArea, 0.0, 1.0);
}
void main()
{
  float radius = blurMask() * _BlurSize;
  vec4 sum = texture2D(_MainTex, uv);
  for (int i = 0; i < 24; ++i)
  {
    float a = float(i) * 2.39996;
    float r = sqrt((float(i) + 0.5) / 24.0) * radius;
    sum += texture2D(_MainTex, uv + vec2(cos(a), sin(a)) * r * _MainTex_TexelSize.xy);
  }
  // The mask rides in alpha for the composite of a downsampled blur.
  gl_FragColor = vec4(sum.rgb / 25.0, blurMask());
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
uniform float _BlurSize;
uniform float _BlurArea;
varying vec2 uv;
float blurMask()
{
  vec2 centred = uv * 2.0 - vec2(1.0);
  return clamp(dot(centred, centred) * 0.5 * _BlurArea, 0.0, 1.0);
}
void main()
{
  float radius = blurMask() * _BlurSize;
  vec4 sum = texture2D(_MainTex, uv);
  for (int i = 0; i < 24; ++i)
  {
    float a = float(i) * 2.39996;
    float r = sqrt((float(i) + 0.5) / 24.0) * radius;
    sum += texture2D(_MainTex, uv + vec2(cos(a), sin(a)) * r * _MainTex_TexelSize.xy);
  }
  // The mask rides in alpha for the composite of a downsampled blur.
  gl_FragColor = vec4(sum.rgb / 25.0, blurMask());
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
uniform float _BlurSize;
uniform float _BlurArea;
varying vec2 uv;
float blurMask()
{
  vec2 centred = uv * 2.0 - vec2(1.0);
  return clamp(dot(centred, centred) * 0.5 * _BlurArea, 0.0, 1.0);
}
void main()
{
  float radius = blurMask() * _BlurSize;
  vec4 sum = texture2D(_MainTex, uv);
  for (int i = 0; i < 24; ++i)
  {
    float a = float(i) * 2.39996;
    float r = sqrt((float(i) + 0.5) / 24.0) * radius;
    sum += texture2D(_MainTex, uv + vec2(cos(a), sin(a)) * r * _MainTex_TexelSize.xy);
  }
  // The mask rides in alpha for the composite of a downsampled blur.
  gl_FragColor = vec4(sum.rgb / 25.0, blurMask());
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
uniform float _BlurSize;
uniform float _BlurArea;
varying vec2 uv;
float blurMask()
{
  vec2 centred = uv * 2.0 - vec2(1.0);
  return clamp(abs(centred.y) * abs(centred.y) * _BlurArea, 0.0, 1.0);
}
uniform sampler2D _Blurred;
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec4 blurred = texture2D(_Blurred, uv);
  gl_FragColor = vec4(mix(c.rgb, blurred.rgb, blurred.a), c.a);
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
uniform float _BlurSize;
uniform float _BlurArea;
varying vec2 uv;
float blurMask()
{
  vec2 centred = uv * 2.0 - vec2(1.0);
  return clamp(abs(centred.y) * abs(centred.y) * _BlurArea, 0.0, 1.0);
}
uniform sampler2D _Blurred;
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec4 blurred = texture2D(_Blurred, uv);
  gl_FragColor = vec4(mix(c.rgb, blurred.rgb, blurred.a), c.a);
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
