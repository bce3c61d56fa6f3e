Shader "Hidden/DepthOfFieldScatter" {
// The lens blur. The circle of confusion (from the depth texture and "_CurveParams": aperture in .z, focal plane in
// .w, in-focus size in .y) lives in the frame's alpha: 0 writes it, 13 also merges the spread foreground ("_FgOverlap"),
// 4 keeps the foreground's alone, 2 spreads it along "_Offsets" and 3 takes it into a target. 6 and 15 halve the size,
// 11 and 17 blur over a disc, 12 and 18 lay the blurred small image ("_LowRez") over the sharp frame, as 9 does;
// 5, 19 and 21 blur along "_Offsets"; 16 shows the circle of confusion; 20 and the rest copy.
Properties { _MainTex ("Base", 2D) = "white" {} _FgOverlap ("Foreground", 2D) = "black" {} _LowRez ("Blurred", 2D) = "white" {} }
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
varying vec2 uv;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CurveParams;
float linearDepth() { return clamp(1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.y), 0.0, 1.0); }
// How far out of focus the depth is, as a lens of _CurveParams.z aperture focused at .w sees it, less the
// in-focus size .y.
float circleOfConfusion(float d) { return clamp(_CurveParams.z * abs(d - _CurveParams.w) / (d + 0.00001) - _CurveParams.y, 0.0, 1.0); }
void main() { gl_FragColor = vec4(texture2D(_MainTex, uv).rgb, circleOfConfusion(linearDepth())); }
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
varying vec2 uv;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CurveParams;
float linearDepth() { return clamp(1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.y), 0.0, 1.0); }
// How far out of focus the depth is, as a lens of _CurveParams.z aperture focused at .w sees it, less the
// in-focus size .y.
float circleOfConfusion(float d) { return clamp(_CurveParams.z * abs(d - _CurveParams.w) / (d + 0.00001) - _CurveParams.y, 0.0, 1.0); }
void main() { gl_FragColor = vec4(texture2D(_MainTex, uv).rgb, circleOfConfusion(linearDepth())); }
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
varying vec2 uv;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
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
varying vec2 uv;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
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
uniform vec4 _Offsets;
varying vec2 uv;
void main()
{
  // The mask spread outwards along _Offsets (in texels): its largest value over seven taps.
  vec2 step = _Offsets.xy * _MainTex_TexelSize.xy / 3.0;
  vec4 c = texture2D(_MainTex, uv);
  float spread = c.a;
  for (int k = 1; k <= 3; ++k)
    spread = max(spread, max(texture2D(_MainTex, uv + step * float(k)).a, texture2D(_MainTex, uv - step * float(k)).a));
  gl_FragColor = vec4(c.rgb, spread);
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
uniform vec4 _Offsets;
varying vec2 uv;
void main()
{
  // The mask spread outwards along _Offsets (in texels): its largest value over seven taps.
  vec2 step = _Offsets.xy * _MainTex_TexelSize.xy / 3.0;
  vec4 c = texture2D(_MainTex, uv);
  float spread = c.a;
  for (int k = 1; k <= 3; ++k)
    spread = max(spread, max(texture2D(_MainTex, uv + step * float(k)).a, texture2D(_MainTex, uv - step * float(k)).a));
  gl_FragColor = vec4(c.rgb, spread);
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
varying vec2 uv;
void main() { gl_FragColor = vec4(0.0, 0.0, 0.0, texture2D(_MainTex, uv).a); }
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
varying vec2 uv;
void main() { gl_FragColor = vec4(0.0, 0.0, 0.0, texture2D(_MainTex, uv).a); }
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
varying vec2 uv;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CurveParams;
float linearDepth() { return clamp(1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.y), 0.0, 1.0); }
// How far out of focus the depth is, as a lens of _CurveParams.z aperture focused at .w sees it, less the
// in-focus size .y.
float circleOfConfusion(float d) { return clamp(_CurveParams.z * abs(d - _CurveParams.w) / (d + 0.00001) - _CurveParams.y, 0.0, 1.0); }
void main()
{
  // The foreground's blur only: what lies before the focal plane.
  float d = linearDepth();
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb, d < _CurveParams.w ? circleOfConfusion(d) : 0.0);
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
varying vec2 uv;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CurveParams;
float linearDepth() { return clamp(1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.y), 0.0, 1.0); }
// How far out of focus the depth is, as a lens of _CurveParams.z aperture focused at .w sees it, less the
// in-focus size .y.
float circleOfConfusion(float d) { return clamp(_CurveParams.z * abs(d - _CurveParams.w) / (d + 0.00001) - _CurveParams.y, 0.0, 1.0); }
void main()
{
  // The foreground's blur only: what lies before the focal plane.
  float d = linearDepth();
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb, d < _CurveParams.w ? circleOfConfusion(d) : 0.0);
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
uniform vec4 _Offsets;
varying vec2 uv;
void main()
{
  // Seven taps along _Offsets, each weighted by its own blur amount.
  vec2 step = _Offsets.xy * _MainTex_TexelSize.xy / 3.0;
  vec4 c = texture2D(_MainTex, uv);
  vec4 sum = vec4(c.rgb * (c.a + 0.05), c.a + 0.05);
  for (int k = -3; k <= 3; ++k)
  {
    if (k == 0)
      continue;
    vec4 t = texture2D(_MainTex, uv + step * float(k));
    sum += vec4(t.rgb * t.a, t.a);
  }
  gl_FragColor = vec4(sum.rgb / sum.a, c.a);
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
uniform vec4 _Offsets;
varying vec2 uv;
void main()
{
  // Seven taps along _Offsets, each weighted by its own blur amount.
  vec2 step = _Offsets.xy * _MainTex_TexelSize.xy / 3.0;
  vec4 c = texture2D(_MainTex, uv);
  vec4 sum = vec4(c.rgb * (c.a + 0.05), c.a + 0.05);
  for (int k = -3; k <= 3; ++k)
  {
    if (k == 0)
      continue;
    vec4 t = texture2D(_MainTex, uv + step * float(k));
    sum += vec4(t.rgb * t.a, t.a);
  }
  gl_FragColor = vec4(sum.rgb / sum.a, c.a);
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
void main()
{
  // Four taps half a source texel about the centre; the blur amount is their largest, so edges keep theirs.
  vec2 d = _MainTex_TexelSize.xy * 0.5;
  vec4 a = texture2D(_MainTex, uv + vec2(-d.x, -d.y));
  vec4 b = texture2D(_MainTex, uv + vec2(d.x, -d.y));
  vec4 c = texture2D(_MainTex, uv + vec2(-d.x, d.y));
  vec4 e = texture2D(_MainTex, uv + vec2(d.x, d.y));
  gl_FragColor = vec4((a.rgb + b.rgb + c.rgb + e.rgb) * 0.25, max(max(a.a, b.a), max(c.a, e.a)));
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
  // Four taps half a source texel about the centre; the blur amount is their largest, so edges keep theirs.
  vec2 d = _MainTex_TexelSize.xy * 0.5;
  vec4 a = texture2D(_MainTex, uv + vec2(-d.x, -d.y));
  vec4 b = texture2D(_MainTex, uv + vec2(d.x, -d.y));
  vec4 c = texture2D(_MainTex, uv + vec2(-d.x, d.y));
  vec4 e = texture2D(_MainTex, uv + vec2(d.x, d.y));
  gl_FragColor = vec4((a.rgb + b.rgb + c.rgb + e.rgb) * 0.25, max(max(a.a, b.a), max(c.a, e.a)));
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
varying vec2 uv;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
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
varying vec2 uv;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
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
varying vec2 uv;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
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
varying vec2 uv;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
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
uniform sampler2D _LowRez;
uniform vec4 _MainTex_TexelSize;
varying vec2 uv;
void main()
{
  // The sharp frame where in focus, the blurred small image the more its blur amount.
  vec4 sharp = texture2D(_MainTex, uv);
  vec4 blurred = texture2D(_LowRez, uv);
  float amount = clamp(max(sharp.a, blurred.a) * 2.0, 0.0, 1.0);
  gl_FragColor = vec4(mix(sharp.rgb, blurred.rgb, amount), 1.0);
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
uniform sampler2D _LowRez;
uniform vec4 _MainTex_TexelSize;
varying vec2 uv;
void main()
{
  // The sharp frame where in focus, the blurred small image the more its blur amount.
  vec4 sharp = texture2D(_MainTex, uv);
  vec4 blurred = texture2D(_LowRez, uv);
  float amount = clamp(max(sharp.a, blurred.a) * 2.0, 0.0, 1.0);
  gl_FragColor = vec4(mix(sharp.rgb, blurred.rgb, amount), 1.0);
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
varying vec2 uv;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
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
varying vec2 uv;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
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
uniform vec4 _Offsets;
varying vec2 uv;
void main()
{
  // 12 taps on a disc of _Offsets.w texels times this texel's blur amount, each weighted by its own, so that a
  // sharp texel does not bleed into a blurred one; .z is the least weight of any tap.
  vec4 c = texture2D(_MainTex, uv);
  vec2 radius = _Offsets.w * c.a * _MainTex_TexelSize.xy * 4.0;
  vec4 sum = vec4(c.rgb, 1.0);
  for (int k = 0; k < 12; ++k)
  {
    float angle = float(k) * 2.39996;
    float r = sqrt((float(k) + 0.5) / float(12));
    vec4 t = texture2D(_MainTex, uv + vec2(cos(angle), sin(angle)) * r * radius);
    float w = max(t.a, _Offsets.z);
    sum += vec4(t.rgb * w, w);
  }
  gl_FragColor = vec4(sum.rgb / sum.a, c.a);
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
uniform vec4 _Offsets;
varying vec2 uv;
void main()
{
  // 12 taps on a disc of _Offsets.w texels times this texel's blur amount, each weighted by its own, so that a
  // sharp texel does not bleed into a blurred one; .z is the least weight of any tap.
  vec4 c = texture2D(_MainTex, uv);
  vec2 radius = _Offsets.w * c.a * _MainTex_TexelSize.xy * 4.0;
  vec4 sum = vec4(c.rgb, 1.0);
  for (int k = 0; k < 12; ++k)
  {
    float angle = float(k) * 2.39996;
    float r = sqrt((float(k) + 0.5) / float(12));
    vec4 t = texture2D(_MainTex, uv + vec2(cos(angle), sin(angle)) * r * radius);
    float w = max(t.a, _Offsets.z);
    sum += vec4(t.rgb * w, w);
  }
  gl_FragColor = vec4(sum.rgb / sum.a, c.a);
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
uniform sampler2D _LowRez;
uniform vec4 _MainTex_TexelSize;
varying vec2 uv;
void main()
{
  // The sharp frame where in focus, the blurred small image the more its blur amount.
  vec4 sharp = texture2D(_MainTex, uv);
  vec4 blurred = texture2D(_LowRez, uv);
  float amount = clamp(max(sharp.a, blurred.a) * 2.0, 0.0, 1.0);
  gl_FragColor = vec4(mix(sharp.rgb, blurred.rgb, amount), 1.0);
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
uniform sampler2D _LowRez;
uniform vec4 _MainTex_TexelSize;
varying vec2 uv;
void main()
{
  // The sharp frame where in focus, the blurred small image the more its blur amount.
  vec4 sharp = texture2D(_MainTex, uv);
  vec4 blurred = texture2D(_LowRez, uv);
  float amount = clamp(max(sharp.a, blurred.a) * 2.0, 0.0, 1.0);
  gl_FragColor = vec4(mix(sharp.rgb, blurred.rgb, amount), 1.0);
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
uniform sampler2D _FgOverlap;
varying vec2 uv;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CurveParams;
float linearDepth() { return clamp(1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.y), 0.0, 1.0); }
// How far out of focus the depth is, as a lens of _CurveParams.z aperture focused at .w sees it, less the
// in-focus size .y.
float circleOfConfusion(float d) { return clamp(_CurveParams.z * abs(d - _CurveParams.w) / (d + 0.00001) - _CurveParams.y, 0.0, 1.0); }
void main()
{
  // The spread foreground blurs over what lies behind its edges.
  float coc = max(circleOfConfusion(linearDepth()), texture2D(_FgOverlap, uv).a);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb, coc);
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
uniform sampler2D _FgOverlap;
varying vec2 uv;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CurveParams;
float linearDepth() { return clamp(1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.y), 0.0, 1.0); }
// How far out of focus the depth is, as a lens of _CurveParams.z aperture focused at .w sees it, less the
// in-focus size .y.
float circleOfConfusion(float d) { return clamp(_CurveParams.z * abs(d - _CurveParams.w) / (d + 0.00001) - _CurveParams.y, 0.0, 1.0); }
void main()
{
  // The spread foreground blurs over what lies behind its edges.
  float coc = max(circleOfConfusion(linearDepth()), texture2D(_FgOverlap, uv).a);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb, coc);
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
varying vec2 uv;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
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
varying vec2 uv;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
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
void main()
{
  // Four taps half a source texel about the centre; the blur amount is their largest, so edges keep theirs.
  vec2 d = _MainTex_TexelSize.xy * 0.5;
  vec4 a = texture2D(_MainTex, uv + vec2(-d.x, -d.y));
  vec4 b = texture2D(_MainTex, uv + vec2(d.x, -d.y));
  vec4 c = texture2D(_MainTex, uv + vec2(-d.x, d.y));
  vec4 e = texture2D(_MainTex, uv + vec2(d.x, d.y));
  gl_FragColor = vec4((a.rgb + b.rgb + c.rgb + e.rgb) * 0.25, max(max(a.a, b.a), max(c.a, e.a)));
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
  // Four taps half a source texel about the centre; the blur amount is their largest, so edges keep theirs.
  vec2 d = _MainTex_TexelSize.xy * 0.5;
  vec4 a = texture2D(_MainTex, uv + vec2(-d.x, -d.y));
  vec4 b = texture2D(_MainTex, uv + vec2(d.x, -d.y));
  vec4 c = texture2D(_MainTex, uv + vec2(-d.x, d.y));
  vec4 e = texture2D(_MainTex, uv + vec2(d.x, d.y));
  gl_FragColor = vec4((a.rgb + b.rgb + c.rgb + e.rgb) * 0.25, max(max(a.a, b.a), max(c.a, e.a)));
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
varying vec2 uv;
void main()
{
  // The blur amount shown: grey in focus turning red.
  vec4 c = texture2D(_MainTex, uv);
  float grey = dot(c.rgb, vec3(0.3, 0.59, 0.11)) * 0.5;
  gl_FragColor = vec4(mix(vec3(grey), vec3(1.0, 0.1, 0.0), c.a), 1.0);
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
varying vec2 uv;
void main()
{
  // The blur amount shown: grey in focus turning red.
  vec4 c = texture2D(_MainTex, uv);
  float grey = dot(c.rgb, vec3(0.3, 0.59, 0.11)) * 0.5;
  gl_FragColor = vec4(mix(vec3(grey), vec3(1.0, 0.1, 0.0), c.a), 1.0);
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
uniform vec4 _Offsets;
varying vec2 uv;
void main()
{
  // 28 taps on a disc of _Offsets.w texels times this texel's blur amount, each weighted by its own, so that a
  // sharp texel does not bleed into a blurred one; .z is the least weight of any tap.
  vec4 c = texture2D(_MainTex, uv);
  vec2 radius = _Offsets.w * c.a * _MainTex_TexelSize.xy * 4.0;
  vec4 sum = vec4(c.rgb, 1.0);
  for (int k = 0; k < 28; ++k)
  {
    float angle = float(k) * 2.39996;
    float r = sqrt((float(k) + 0.5) / float(28));
    vec4 t = texture2D(_MainTex, uv + vec2(cos(angle), sin(angle)) * r * radius);
    float w = max(t.a, _Offsets.z);
    sum += vec4(t.rgb * w, w);
  }
  gl_FragColor = vec4(sum.rgb / sum.a, c.a);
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
uniform vec4 _Offsets;
varying vec2 uv;
void main()
{
  // 28 taps on a disc of _Offsets.w texels times this texel's blur amount, each weighted by its own, so that a
  // sharp texel does not bleed into a blurred one; .z is the least weight of any tap.
  vec4 c = texture2D(_MainTex, uv);
  vec2 radius = _Offsets.w * c.a * _MainTex_TexelSize.xy * 4.0;
  vec4 sum = vec4(c.rgb, 1.0);
  for (int k = 0; k < 28; ++k)
  {
    float angle = float(k) * 2.39996;
    float r = sqrt((float(k) + 0.5) / float(28));
    vec4 t = texture2D(_MainTex, uv + vec2(cos(angle), sin(angle)) * r * radius);
    float w = max(t.a, _Offsets.z);
    sum += vec4(t.rgb * w, w);
  }
  gl_FragColor = vec4(sum.rgb / sum.a, c.a);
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
uniform sampler2D _LowRez;
uniform vec4 _MainTex_TexelSize;
varying vec2 uv;
void main()
{
  // The sharp frame where in focus, the blurred small image the more its blur amount.
  vec4 sharp = texture2D(_MainTex, uv);
  vec4 blurred = texture2D(_LowRez, uv);
  // More samples: the small image read at four offsets about the texel as well.
  vec2 o = _MainTex_TexelSize.xy * 0.5;
  blurred = 0.5 * blurred + 0.125 * (texture2D(_LowRez, uv + vec2(o.x, o.y)) + texture2D(_LowRez, uv - vec2(o.x, o.y)) +
                                     texture2D(_LowRez, uv + vec2(o.x, -o.y)) + texture2D(_LowRez, uv - vec2(o.x, -o.y)));
  float amount = clamp(max(sharp.a, blurred.a) * 2.0, 0.0, 1.0);
  gl_FragColor = vec4(mix(sharp.rgb, blurred.rgb, amount), 1.0);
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
uniform sampler2D _LowRez;
uniform vec4 _MainTex_TexelSize;
varying vec2 uv;
void main()
{
  // The sharp frame where in focus, the blurred small image the more its blur amount.
  vec4 sharp = texture2D(_MainTex, uv);
  vec4 blurred = texture2D(_LowRez, uv);
  // More samples: the small image read at four offsets about the texel as well.
  vec2 o = _MainTex_TexelSize.xy * 0.5;
  blurred = 0.5 * blurred + 0.125 * (texture2D(_LowRez, uv + vec2(o.x, o.y)) + texture2D(_LowRez, uv - vec2(o.x, o.y)) +
                                     texture2D(_LowRez, uv + vec2(o.x, -o.y)) + texture2D(_LowRez, uv - vec2(o.x, -o.y)));
  float amount = clamp(max(sharp.a, blurred.a) * 2.0, 0.0, 1.0);
  gl_FragColor = vec4(mix(sharp.rgb, blurred.rgb, amount), 1.0);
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
uniform vec4 _Offsets;
varying vec2 uv;
void main()
{
  // Seven taps along _Offsets, each weighted by its own blur amount.
  vec2 step = _Offsets.xy * _MainTex_TexelSize.xy / 3.0;
  vec4 c = texture2D(_MainTex, uv);
  vec4 sum = vec4(c.rgb * (c.a + 0.05), c.a + 0.05);
  for (int k = -3; k <= 3; ++k)
  {
    if (k == 0)
      continue;
    vec4 t = texture2D(_MainTex, uv + step * float(k));
    sum += vec4(t.rgb * t.a, t.a);
  }
  gl_FragColor = vec4(sum.rgb / sum.a, c.a);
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
uniform vec4 _Offsets;
varying vec2 uv;
void main()
{
  // Seven taps along _Offsets, each weighted by its own blur amount.
  vec2 step = _Offsets.xy * _MainTex_TexelSize.xy / 3.0;
  vec4 c = texture2D(_MainTex, uv);
  vec4 sum = vec4(c.rgb * (c.a + 0.05), c.a + 0.05);
  for (int k = -3; k <= 3; ++k)
  {
    if (k == 0)
      continue;
    vec4 t = texture2D(_MainTex, uv + step * float(k));
    sum += vec4(t.rgb * t.a, t.a);
  }
  gl_FragColor = vec4(sum.rgb / sum.a, c.a);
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
varying vec2 uv;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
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
varying vec2 uv;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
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
uniform vec4 _Offsets;
varying vec2 uv;
void main()
{
  // Seven taps along _Offsets, each weighted by its own blur amount.
  vec2 step = _Offsets.xy * _MainTex_TexelSize.xy / 3.0;
  vec4 c = texture2D(_MainTex, uv);
  vec4 sum = vec4(c.rgb * (c.a + 0.05), c.a + 0.05);
  for (int k = -3; k <= 3; ++k)
  {
    if (k == 0)
      continue;
    vec4 t = texture2D(_MainTex, uv + step * float(k));
    sum += vec4(t.rgb * t.a, t.a);
  }
  gl_FragColor = vec4(sum.rgb / sum.a, c.a);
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
uniform vec4 _Offsets;
varying vec2 uv;
void main()
{
  // Seven taps along _Offsets, each weighted by its own blur amount.
  vec2 step = _Offsets.xy * _MainTex_TexelSize.xy / 3.0;
  vec4 c = texture2D(_MainTex, uv);
  vec4 sum = vec4(c.rgb * (c.a + 0.05), c.a + 0.05);
  for (int k = -3; k <= 3; ++k)
  {
    if (k == 0)
      continue;
    vec4 t = texture2D(_MainTex, uv + step * float(k));
    sum += vec4(t.rgb * t.a, t.a);
  }
  gl_FragColor = vec4(sum.rgb / sum.a, c.a);
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
