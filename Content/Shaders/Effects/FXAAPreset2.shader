Shader "Hidden/FXAAPreset2" {
// The first form of the fast approximate antialiasing, first preset: edges above a sixth of the brightest neighbour,
// blended up to four texels.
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
uniform float _EdgeThresholdMin;
uniform float _EdgeThreshold;
uniform float _EdgeSharpness;
// Where the neighbours' brightness spans more than the threshold, the texel is blended along the edge: across
// the steepest brightness change, as far as the sharpness allows.
vec4 smoothed(float least, float relative, float sharpness)
{
  vec4 c = tap(0.0, 0.0);
  float n = luma(tap(0.0, 1.0));
  float s = luma(tap(0.0, -1.0));
  float e = luma(tap(1.0, 0.0));
  float wv = luma(tap(-1.0, 0.0));
  float m = luma(c);
  float high = max(max(max(n, s), max(e, wv)), m);
  float low = min(min(min(n, s), min(e, wv)), m);
  if (high - low < max(least, high * relative))
    return c;
  vec2 direction = vec2(-((n + luma(tap(-1.0, 1.0)) + luma(tap(1.0, 1.0))) - (s + luma(tap(-1.0, -1.0)) + luma(tap(1.0, -1.0)))),
                        (e + luma(tap(1.0, 1.0)) + luma(tap(1.0, -1.0))) - (wv + luma(tap(-1.0, 1.0)) + luma(tap(-1.0, -1.0))));
  float reduce = min(abs(direction.x), abs(direction.y)) + 1.0 / sharpness;
  direction = clamp(direction / reduce, vec2(-sharpness), vec2(sharpness));
  vec4 a = (tap(direction.x * -0.1667, direction.y * -0.1667) + tap(direction.x * 0.1667, direction.y * 0.1667)) * 0.5;
  vec4 b = a * 0.5 + (tap(direction.x * -0.5, direction.y * -0.5) + tap(direction.x * 0.5, direction.y * 0.5)) * 0.25;
  float lb = luma(b);
  return (lb < low || lb > high) ? a : b;
}
void main() { gl_FragColor = smoothed(0.0625, 0.166, 4.0); }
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
uniform float _EdgeThresholdMin;
uniform float _EdgeThreshold;
uniform float _EdgeSharpness;
// Where the neighbours' brightness spans more than the threshold, the texel is blended along the edge: across
// the steepest brightness change, as far as the sharpness allows.
vec4 smoothed(float least, float relative, float sharpness)
{
  vec4 c = tap(0.0, 0.0);
  float n = luma(tap(0.0, 1.0));
  float s = luma(tap(0.0, -1.0));
  float e = luma(tap(1.0, 0.0));
  float wv = luma(tap(-1.0, 0.0));
  float m = luma(c);
  float high = max(max(max(n, s), max(e, wv)), m);
  float low = min(min(min(n, s), min(e, wv)), m);
  if (high - low < max(least, high * relative))
    return c;
  vec2 direction = vec2(-((n + luma(tap(-1.0, 1.0)) + luma(tap(1.0, 1.0))) - (s + luma(tap(-1.0, -1.0)) + luma(tap(1.0, -1.0)))),
                        (e + luma(tap(1.0, 1.0)) + luma(tap(1.0, -1.0))) - (wv + luma(tap(-1.0, 1.0)) + luma(tap(-1.0, -1.0))));
  float reduce = min(abs(direction.x), abs(direction.y)) + 1.0 / sharpness;
  direction = clamp(direction / reduce, vec2(-sharpness), vec2(sharpness));
  vec4 a = (tap(direction.x * -0.1667, direction.y * -0.1667) + tap(direction.x * 0.1667, direction.y * 0.1667)) * 0.5;
  vec4 b = a * 0.5 + (tap(direction.x * -0.5, direction.y * -0.5) + tap(direction.x * 0.5, direction.y * 0.5)) * 0.25;
  float lb = luma(b);
  return (lb < low || lb > high) ? a : b;
}
void main() { gl_FragColor = smoothed(0.0625, 0.166, 4.0); }
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
