Shader "Hidden/NoiseAndGrain" {
// Filmic grain. 0: each grid quad's window of "_NoiseTex" mixed into the frame ("_MainTex" at the quad's place):
// stronger in the dark and bright parts ("_NoiseAmount" general, dark, bright; "_MidGrey" the divide), per channel
// ("_NoisePerChannel"; equal channels for monochrome grain); 2 draws the grain alone into a smaller texture; 1 mixes
// that softened grain ("_NoiseTex") into the frame.
Properties { _MainTex ("Base", 2D) = "white" {} _NoiseTex ("Noise", 2D) = "grey" {} }
SubShader {
  Pass {
    ZTest Always Cull Off ZWrite Off Fog { Mode Off }
    Program "vp" {
    SubProgram "gles " { Bind "vertex" Vertex Bind "texcoord" TexCoord0 Bind "texcoord1" TexCoord1
      "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesMultiTexCoord1;
uniform mat4 glstate_matrix_mvp;
varying vec2 uv;
varying vec2 noiseUv;
varying vec2 quadUv;
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex;
  // The quad's place on the screen is its place in the frame.
  uv = _glesVertex.xy;
  noiseUv = _glesMultiTexCoord0.xy;
  quadUv = _glesMultiTexCoord1.xy;
}
#endif
#ifdef FRAGMENT
precision mediump float;
varying vec2 uv;
varying vec2 noiseUv;
varying vec2 quadUv;
uniform sampler2D _MainTex;
uniform sampler2D _NoiseTex;
uniform vec4 _NoisePerChannel;
uniform vec4 _NoiseTilingPerChannel;
uniform vec4 _MidGrey;
uniform vec4 _NoiseAmount;
// The grain's strength at a brightness: everywhere, plus toward black below the mid grey and toward white above.
float grainAmount(vec3 c)
{
  float lum = dot(c, vec3(0.299, 0.587, 0.114));
  float dark = clamp(1.0 - lum / _MidGrey.x, 0.0, 1.0);
  float bright = clamp((lum - _MidGrey.x) * _MidGrey.y, 0.0, 1.0);
  return _NoiseAmount.x + _NoiseAmount.y * dark + _NoiseAmount.z * bright;
}
vec3 windowNoise()
{
  // The quad's random window start, then the quad across the noise texture at the tiling (64 a texel a pixel).
  vec2 start = noiseUv * 17.0;
  vec3 n;
  n.r = texture2D(_NoiseTex, start + quadUv * _NoiseTilingPerChannel.x / 64.0).r;
  n.g = texture2D(_NoiseTex, start + quadUv * _NoiseTilingPerChannel.y / 64.0 + vec2(0.37, 0.11)).g;
  n.b = texture2D(_NoiseTex, start + quadUv * _NoiseTilingPerChannel.z / 64.0 + vec2(0.71, 0.53)).b;
  return n;
}
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec3 n = _NoisePerChannel.x == _NoisePerChannel.y && _NoisePerChannel.y == _NoisePerChannel.z
               ? vec3(windowNoise().r) : windowNoise();
  gl_FragColor = vec4(c.rgb + (n - vec3(0.5)) * 2.0 * grainAmount(c.rgb) * _NoisePerChannel.rgb, c.a);
}
#endif
" }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "texcoord" TexCoord0 Bind "texcoord1" TexCoord1
      "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesMultiTexCoord1;
uniform mat4 glstate_matrix_mvp;
varying vec2 uv;
varying vec2 noiseUv;
varying vec2 quadUv;
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex;
  // The quad's place on the screen is its place in the frame.
  uv = _glesVertex.xy;
  noiseUv = _glesMultiTexCoord0.xy;
  quadUv = _glesMultiTexCoord1.xy;
}
#endif
#ifdef FRAGMENT
precision mediump float;
varying vec2 uv;
varying vec2 noiseUv;
varying vec2 quadUv;
uniform sampler2D _MainTex;
uniform sampler2D _NoiseTex;
uniform vec4 _NoisePerChannel;
uniform vec4 _NoiseTilingPerChannel;
uniform vec4 _MidGrey;
uniform vec4 _NoiseAmount;
// The grain's strength at a brightness: everywhere, plus toward black below the mid grey and toward white above.
float grainAmount(vec3 c)
{
  float lum = dot(c, vec3(0.299, 0.587, 0.114));
  float dark = clamp(1.0 - lum / _MidGrey.x, 0.0, 1.0);
  float bright = clamp((lum - _MidGrey.x) * _MidGrey.y, 0.0, 1.0);
  return _NoiseAmount.x + _NoiseAmount.y * dark + _NoiseAmount.z * bright;
}
vec3 windowNoise()
{
  // The quad's random window start, then the quad across the noise texture at the tiling (64 a texel a pixel).
  vec2 start = noiseUv * 17.0;
  vec3 n;
  n.r = texture2D(_NoiseTex, start + quadUv * _NoiseTilingPerChannel.x / 64.0).r;
  n.g = texture2D(_NoiseTex, start + quadUv * _NoiseTilingPerChannel.y / 64.0 + vec2(0.37, 0.11)).g;
  n.b = texture2D(_NoiseTex, start + quadUv * _NoiseTilingPerChannel.z / 64.0 + vec2(0.71, 0.53)).b;
  return n;
}
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec3 n = _NoisePerChannel.x == _NoisePerChannel.y && _NoisePerChannel.y == _NoisePerChannel.z
               ? vec3(windowNoise().r) : windowNoise();
  gl_FragColor = vec4(c.rgb + (n - vec3(0.5)) * 2.0 * grainAmount(c.rgb) * _NoisePerChannel.rgb, c.a);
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
uniform sampler2D _NoiseTex;
uniform vec4 _NoisePerChannel;
uniform vec4 _MidGrey;
uniform vec4 _NoiseAmount;
varying vec2 uv;
float grainAmount(vec3 c)
{
  float lum = dot(c, vec3(0.299, 0.587, 0.114));
  float dark = clamp(1.0 - lum / _MidGrey.x, 0.0, 1.0);
  float bright = clamp((lum - _MidGrey.x) * _MidGrey.y, 0.0, 1.0);
  return _NoiseAmount.x + _NoiseAmount.y * dark + _NoiseAmount.z * bright;
}
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec3 n = texture2D(_NoiseTex, uv).rgb;
  gl_FragColor = vec4(c.rgb + (n - vec3(0.5)) * 2.0 * grainAmount(c.rgb) * _NoisePerChannel.rgb, c.a);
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
uniform sampler2D _NoiseTex;
uniform vec4 _NoisePerChannel;
uniform vec4 _MidGrey;
uniform vec4 _NoiseAmount;
varying vec2 uv;
float grainAmount(vec3 c)
{
  float lum = dot(c, vec3(0.299, 0.587, 0.114));
  float dark = clamp(1.0 - lum / _MidGrey.x, 0.0, 1.0);
  float bright = clamp((lum - _MidGrey.x) * _MidGrey.y, 0.0, 1.0);
  return _NoiseAmount.x + _NoiseAmount.y * dark + _NoiseAmount.z * bright;
}
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec3 n = texture2D(_NoiseTex, uv).rgb;
  gl_FragColor = vec4(c.rgb + (n - vec3(0.5)) * 2.0 * grainAmount(c.rgb) * _NoisePerChannel.rgb, c.a);
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
  Pass {
    ZTest Always Cull Off ZWrite Off Fog { Mode Off }
    Program "vp" {
    SubProgram "gles " { Bind "vertex" Vertex Bind "texcoord" TexCoord0 Bind "texcoord1" TexCoord1
      "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesMultiTexCoord1;
uniform mat4 glstate_matrix_mvp;
varying vec2 uv;
varying vec2 noiseUv;
varying vec2 quadUv;
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex;
  // The quad's place on the screen is its place in the frame.
  uv = _glesVertex.xy;
  noiseUv = _glesMultiTexCoord0.xy;
  quadUv = _glesMultiTexCoord1.xy;
}
#endif
#ifdef FRAGMENT
precision mediump float;
varying vec2 uv;
varying vec2 noiseUv;
varying vec2 quadUv;
uniform sampler2D _MainTex;
uniform sampler2D _NoiseTex;
uniform vec4 _NoisePerChannel;
uniform vec4 _NoiseTilingPerChannel;
uniform vec4 _MidGrey;
uniform vec4 _NoiseAmount;
// The grain's strength at a brightness: everywhere, plus toward black below the mid grey and toward white above.
float grainAmount(vec3 c)
{
  float lum = dot(c, vec3(0.299, 0.587, 0.114));
  float dark = clamp(1.0 - lum / _MidGrey.x, 0.0, 1.0);
  float bright = clamp((lum - _MidGrey.x) * _MidGrey.y, 0.0, 1.0);
  return _NoiseAmount.x + _NoiseAmount.y * dark + _NoiseAmount.z * bright;
}
vec3 windowNoise()
{
  // The quad's random window start, then the quad across the noise texture at the tiling (64 a texel a pixel).
  vec2 start = noiseUv * 17.0;
  vec3 n;
  n.r = texture2D(_NoiseTex, start + quadUv * _NoiseTilingPerChannel.x / 64.0).r;
  n.g = texture2D(_NoiseTex, start + quadUv * _NoiseTilingPerChannel.y / 64.0 + vec2(0.37, 0.11)).g;
  n.b = texture2D(_NoiseTex, start + quadUv * _NoiseTilingPerChannel.z / 64.0 + vec2(0.71, 0.53)).b;
  return n;
}
void main() { gl_FragColor = vec4(windowNoise(), 1.0); }
#endif
" }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "texcoord" TexCoord0 Bind "texcoord1" TexCoord1
      "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesMultiTexCoord1;
uniform mat4 glstate_matrix_mvp;
varying vec2 uv;
varying vec2 noiseUv;
varying vec2 quadUv;
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex;
  // The quad's place on the screen is its place in the frame.
  uv = _glesVertex.xy;
  noiseUv = _glesMultiTexCoord0.xy;
  quadUv = _glesMultiTexCoord1.xy;
}
#endif
#ifdef FRAGMENT
precision mediump float;
varying vec2 uv;
varying vec2 noiseUv;
varying vec2 quadUv;
uniform sampler2D _MainTex;
uniform sampler2D _NoiseTex;
uniform vec4 _NoisePerChannel;
uniform vec4 _NoiseTilingPerChannel;
uniform vec4 _MidGrey;
uniform vec4 _NoiseAmount;
// The grain's strength at a brightness: everywhere, plus toward black below the mid grey and toward white above.
float grainAmount(vec3 c)
{
  float lum = dot(c, vec3(0.299, 0.587, 0.114));
  float dark = clamp(1.0 - lum / _MidGrey.x, 0.0, 1.0);
  float bright = clamp((lum - _MidGrey.x) * _MidGrey.y, 0.0, 1.0);
  return _NoiseAmount.x + _NoiseAmount.y * dark + _NoiseAmount.z * bright;
}
vec3 windowNoise()
{
  // The quad's random window start, then the quad across the noise texture at the tiling (64 a texel a pixel).
  vec2 start = noiseUv * 17.0;
  vec3 n;
  n.r = texture2D(_NoiseTex, start + quadUv * _NoiseTilingPerChannel.x / 64.0).r;
  n.g = texture2D(_NoiseTex, start + quadUv * _NoiseTilingPerChannel.y / 64.0 + vec2(0.37, 0.11)).g;
  n.b = texture2D(_NoiseTex, start + quadUv * _NoiseTilingPerChannel.z / 64.0 + vec2(0.71, 0.53)).b;
  return n;
}
void main() { gl_FragColor = vec4(windowNoise(), 1.0); }
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
