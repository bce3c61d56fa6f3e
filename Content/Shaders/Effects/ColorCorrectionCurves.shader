Shader "Hidden/ColorCorrectionCurves" {
// The curves of the near set ("_RgbTex") and of the depth set ("_RgbDepthTex") mixed by the depth curve ("_ZCurve")
// over the linear depth, then the saturation.
Properties { _MainTex ("Base", 2D) = "white" {} _RgbTex ("Curves", 2D) = "white" {} _RgbDepthTex ("Depth curves", 2D) = "white" {} _ZCurve ("Depth blend", 2D) = "white" {} }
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
uniform sampler2D _RgbTex;
uniform sampler2D _RgbDepthTex;
uniform sampler2D _ZCurve;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform float _Saturation;
varying vec2 uv;
vec3 graded(sampler2D rows, vec3 c)
{
  return vec3(texture2D(rows, vec2(c.r * 0.99609375 + 0.001953125, 0.125)).r, texture2D(rows, vec2(c.g * 0.99609375 + 0.001953125, 0.375)).g,
              texture2D(rows, vec2(c.b * 0.99609375 + 0.001953125, 0.625)).b);
}
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float linear01 = clamp(1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y), 0.0, 1.0);
  float mixed = texture2D(_ZCurve, vec2(linear01 * 0.99609375 + 0.001953125, 0.5)).r;
  vec3 result = mix(graded(_RgbTex, c.rgb), graded(_RgbDepthTex, c.rgb), mixed);
  float lum = dot(result, vec3(0.22, 0.707, 0.071));
  gl_FragColor = vec4(mix(vec3(lum), result, _Saturation), c.a);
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
uniform sampler2D _RgbTex;
uniform sampler2D _RgbDepthTex;
uniform sampler2D _ZCurve;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform float _Saturation;
varying vec2 uv;
vec3 graded(sampler2D rows, vec3 c)
{
  return vec3(texture2D(rows, vec2(c.r * 0.99609375 + 0.001953125, 0.125)).r, texture2D(rows, vec2(c.g * 0.99609375 + 0.001953125, 0.375)).g,
              texture2D(rows, vec2(c.b * 0.99609375 + 0.001953125, 0.625)).b);
}
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float linear01 = clamp(1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y), 0.0, 1.0);
  float mixed = texture2D(_ZCurve, vec2(linear01 * 0.99609375 + 0.001953125, 0.5)).r;
  vec3 result = mix(graded(_RgbTex, c.rgb), graded(_RgbDepthTex, c.rgb), mixed);
  float lum = dot(result, vec3(0.22, 0.707, 0.071));
  gl_FragColor = vec4(mix(vec3(lum), result, _Saturation), c.a);
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
