Shader "Hidden/ColorCorrectionCurvesSimple" {
// Each channel of the frame through its row of the baked curves ("_RgbTex", rows 0 to 2), then the saturation
// ("_Saturation") about the luminance.
Properties { _MainTex ("Base", 2D) = "white" {} _RgbTex ("Curves", 2D) = "white" {} }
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
uniform float _Saturation;
varying vec2 uv;
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  // Rows 0, 1 and 2 of the strip at their texel centres (a quarter apart), 0 and 1 on the end texels.
  vec3 graded = vec3(texture2D(_RgbTex, vec2(c.r * 0.99609375 + 0.001953125, 0.125)).r, texture2D(_RgbTex, vec2(c.g * 0.99609375 + 0.001953125, 0.375)).g,
                     texture2D(_RgbTex, vec2(c.b * 0.99609375 + 0.001953125, 0.625)).b);
  float lum = dot(graded, vec3(0.22, 0.707, 0.071));
  gl_FragColor = vec4(mix(vec3(lum), graded, _Saturation), c.a);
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
uniform float _Saturation;
varying vec2 uv;
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  // Rows 0, 1 and 2 of the strip at their texel centres (a quarter apart), 0 and 1 on the end texels.
  vec3 graded = vec3(texture2D(_RgbTex, vec2(c.r * 0.99609375 + 0.001953125, 0.125)).r, texture2D(_RgbTex, vec2(c.g * 0.99609375 + 0.001953125, 0.375)).g,
                     texture2D(_RgbTex, vec2(c.b * 0.99609375 + 0.001953125, 0.625)).b);
  float lum = dot(graded, vec3(0.22, 0.707, 0.071));
  gl_FragColor = vec4(mix(vec3(lum), graded, _Saturation), c.a);
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
