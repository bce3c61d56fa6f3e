Shader "Hidden/DepthOfField34Blur" {
// Blurs along "offsets", weighting taps by their blur amount (alpha): 0 and 4 the background, 1 and 2 the
// foreground (which spreads outwards); 3 mixes the medium ("_TapMedium") and low ("_TapLow") images by blur amount.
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
uniform vec4 offsets;
varying vec2 uv;
void main()
{
  // Seven taps along the direction, each weighted by how blurred it is, so sharp texels do not bleed.
  vec4 centre = texture2D(_MainTex, uv);
  vec4 sum = vec4(centre.rgb * (centre.a + 0.05), centre.a + 0.05);
  float amount = centre.a;
  for (int k = 1; k <= 3; ++k)
  {
    vec4 a = texture2D(_MainTex, uv + offsets.xy * float(k));
    vec4 b = texture2D(_MainTex, uv - offsets.xy * float(k));
    sum += vec4(a.rgb * a.a, a.a) + vec4(b.rgb * b.a, b.a);
    amount += a.a + b.a;
  }
  gl_FragColor = vec4(sum.rgb / sum.a, amount / 7.0);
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
uniform vec4 offsets;
varying vec2 uv;
void main()
{
  // Seven taps along the direction, each weighted by how blurred it is, so sharp texels do not bleed.
  vec4 centre = texture2D(_MainTex, uv);
  vec4 sum = vec4(centre.rgb * (centre.a + 0.05), centre.a + 0.05);
  float amount = centre.a;
  for (int k = 1; k <= 3; ++k)
  {
    vec4 a = texture2D(_MainTex, uv + offsets.xy * float(k));
    vec4 b = texture2D(_MainTex, uv - offsets.xy * float(k));
    sum += vec4(a.rgb * a.a, a.a) + vec4(b.rgb * b.a, b.a);
    amount += a.a + b.a;
  }
  gl_FragColor = vec4(sum.rgb / sum.a, amount / 7.0);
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
uniform vec4 offsets;
varying vec2 uv;
void main()
{
  // The foreground spreads outwards: the blur amount is the taps' largest, the colour theirs by amount.
  vec4 centre = texture2D(_MainTex, uv);
  vec4 sum = vec4(centre.rgb * (centre.a + 0.05), centre.a + 0.05);
  float amount = centre.a;
  for (int k = 1; k <= 3; ++k)
  {
    vec4 a = texture2D(_MainTex, uv + offsets.xy * float(k));
    vec4 b = texture2D(_MainTex, uv - offsets.xy * float(k));
    sum += vec4(a.rgb * a.a, a.a) + vec4(b.rgb * b.a, b.a);
    amount = max(amount, max(a.a, b.a));
  }
  gl_FragColor = vec4(sum.rgb / sum.a, amount);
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
uniform vec4 offsets;
varying vec2 uv;
void main()
{
  // The foreground spreads outwards: the blur amount is the taps' largest, the colour theirs by amount.
  vec4 centre = texture2D(_MainTex, uv);
  vec4 sum = vec4(centre.rgb * (centre.a + 0.05), centre.a + 0.05);
  float amount = centre.a;
  for (int k = 1; k <= 3; ++k)
  {
    vec4 a = texture2D(_MainTex, uv + offsets.xy * float(k));
    vec4 b = texture2D(_MainTex, uv - offsets.xy * float(k));
    sum += vec4(a.rgb * a.a, a.a) + vec4(b.rgb * b.a, b.a);
    amount = max(amount, max(a.a, b.a));
  }
  gl_FragColor = vec4(sum.rgb / sum.a, amount);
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
uniform vec4 offsets;
varying vec2 uv;
void main()
{
  // The foreground spreads outwards: the blur amount is the taps' largest, the colour theirs by amount.
  vec4 centre = texture2D(_MainTex, uv);
  vec4 sum = vec4(centre.rgb * (centre.a + 0.05), centre.a + 0.05);
  float amount = centre.a;
  for (int k = 1; k <= 3; ++k)
  {
    vec4 a = texture2D(_MainTex, uv + offsets.xy * float(k));
    vec4 b = texture2D(_MainTex, uv - offsets.xy * float(k));
    sum += vec4(a.rgb * a.a, a.a) + vec4(b.rgb * b.a, b.a);
    amount = max(amount, max(a.a, b.a));
  }
  gl_FragColor = vec4(sum.rgb / sum.a, amount);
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
uniform vec4 offsets;
varying vec2 uv;
void main()
{
  // The foreground spreads outwards: the blur amount is the taps' largest, the colour theirs by amount.
  vec4 centre = texture2D(_MainTex, uv);
  vec4 sum = vec4(centre.rgb * (centre.a + 0.05), centre.a + 0.05);
  float amount = centre.a;
  for (int k = 1; k <= 3; ++k)
  {
    vec4 a = texture2D(_MainTex, uv + offsets.xy * float(k));
    vec4 b = texture2D(_MainTex, uv - offsets.xy * float(k));
    sum += vec4(a.rgb * a.a, a.a) + vec4(b.rgb * b.a, b.a);
    amount = max(amount, max(a.a, b.a));
  }
  gl_FragColor = vec4(sum.rgb / sum.a, amount);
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
uniform sampler2D _TapLow;
uniform sampler2D _TapMedium;
varying vec2 uv;
void main()
{
  // The more blurred a texel, the more of the low-resolution image.
  vec4 medium = texture2D(_TapMedium, uv);
  vec4 low = texture2D(_TapLow, uv);
  gl_FragColor = vec4(mix(medium.rgb, low.rgb, clamp(low.a * 2.0, 0.0, 1.0)), max(medium.a, low.a));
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
uniform sampler2D _TapLow;
uniform sampler2D _TapMedium;
varying vec2 uv;
void main()
{
  // The more blurred a texel, the more of the low-resolution image.
  vec4 medium = texture2D(_TapMedium, uv);
  vec4 low = texture2D(_TapLow, uv);
  gl_FragColor = vec4(mix(medium.rgb, low.rgb, clamp(low.a * 2.0, 0.0, 1.0)), max(medium.a, low.a));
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
uniform vec4 offsets;
varying vec2 uv;
void main()
{
  // Seven taps along the direction, each weighted by how blurred it is, so sharp texels do not bleed.
  vec4 centre = texture2D(_MainTex, uv);
  vec4 sum = vec4(centre.rgb * (centre.a + 0.05), centre.a + 0.05);
  float amount = centre.a;
  for (int k = 1; k <= 3; ++k)
  {
    vec4 a = texture2D(_MainTex, uv + offsets.xy * float(k));
    vec4 b = texture2D(_MainTex, uv - offsets.xy * float(k));
    sum += vec4(a.rgb * a.a, a.a) + vec4(b.rgb * b.a, b.a);
    amount += a.a + b.a;
  }
  gl_FragColor = vec4(sum.rgb / sum.a, amount / 7.0);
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
uniform vec4 offsets;
varying vec2 uv;
void main()
{
  // Seven taps along the direction, each weighted by how blurred it is, so sharp texels do not bleed.
  vec4 centre = texture2D(_MainTex, uv);
  vec4 sum = vec4(centre.rgb * (centre.a + 0.05), centre.a + 0.05);
  float amount = centre.a;
  for (int k = 1; k <= 3; ++k)
  {
    vec4 a = texture2D(_MainTex, uv + offsets.xy * float(k));
    vec4 b = texture2D(_MainTex, uv - offsets.xy * float(k));
    sum += vec4(a.rgb * a.a, a.a) + vec4(b.rgb * b.a, b.a);
    amount += a.a + b.a;
  }
  gl_FragColor = vec4(sum.rgb / sum.a, amount / 7.0);
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
