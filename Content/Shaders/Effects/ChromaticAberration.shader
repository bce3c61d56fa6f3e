Shader "Hidden/ChromaticAberration" {
// 0 halves the frame (four taps); 1 shifts red inward and blue outward toward the border by
// "_ChromaticAberration" texels; 2 also spreads blue along the view axis ("_AxialAberration", taps from
// "_BlurDistance".x to .y texels), more where the frame is bright ("_Luminance" scales the brightness).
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
uniform float _ChromaticAberration;
uniform float _AxialAberration;
uniform vec4 _BlurDistance;
uniform float _Luminance;
varying vec2 uv;
void main()
{
  vec2 d = _MainTex_TexelSize.xy * 0.5;
  gl_FragColor = (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d) +
                  texture2D(_MainTex, uv + vec2(d.x, -d.y)) + texture2D(_MainTex, uv + vec2(-d.x, d.y))) * 0.25;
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
uniform float _ChromaticAberration;
uniform float _AxialAberration;
uniform vec4 _BlurDistance;
uniform float _Luminance;
varying vec2 uv;
void main()
{
  vec2 d = _MainTex_TexelSize.xy * 0.5;
  gl_FragColor = (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d) +
                  texture2D(_MainTex, uv + vec2(d.x, -d.y)) + texture2D(_MainTex, uv + vec2(-d.x, d.y))) * 0.25;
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
uniform float _ChromaticAberration;
uniform float _AxialAberration;
uniform vec4 _BlurDistance;
uniform float _Luminance;
varying vec2 uv;
void main()
{
  vec2 d = uv - vec2(0.5);
  vec2 shift = d * dot(d, d) * 4.0 * _ChromaticAberration * _MainTex_TexelSize.xy * 16.0;
  vec4 c = texture2D(_MainTex, uv);
  gl_FragColor = vec4(texture2D(_MainTex, uv - shift).r, c.g, texture2D(_MainTex, uv + shift).b, c.a);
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
uniform float _ChromaticAberration;
uniform float _AxialAberration;
uniform vec4 _BlurDistance;
uniform float _Luminance;
varying vec2 uv;
void main()
{
  vec2 d = uv - vec2(0.5);
  vec2 shift = d * dot(d, d) * 4.0 * _ChromaticAberration * _MainTex_TexelSize.xy * 16.0;
  vec4 c = texture2D(_MainTex, uv);
  gl_FragColor = vec4(texture2D(_MainTex, uv - shift).r, c.g, texture2D(_MainTex, uv + shift).b, c.a);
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
uniform float _ChromaticAberration;
uniform float _AxialAberration;
uniform vec4 _BlurDistance;
uniform float _Luminance;
varying vec2 uv;
void main()
{
  vec2 d = uv - vec2(0.5);
  vec2 shift = d * dot(d, d) * 4.0 * _ChromaticAberration * _MainTex_TexelSize.xy * 16.0;
  vec4 c = texture2D(_MainTex, uv);
  vec2 axis = normalize(d + vec2(0.0001)) * _MainTex_TexelSize.xy;
  float blue = 0.0;
  for (int i = 0; i < 5; ++i)
  {
    float t = mix(_BlurDistance.x, _BlurDistance.y, float(i) * 0.25);
    blue += texture2D(_MainTex, uv + shift + axis * t * length(d) * 2.0).b;
  }
  float bright = clamp(dot(c.rgb, vec3(0.299, 0.587, 0.114)) * _Luminance, 0.0, 1.0);
  float b = mix(texture2D(_MainTex, uv + shift).b, blue * 0.2, clamp(_AxialAberration * bright, 0.0, 1.0));
  gl_FragColor = vec4(texture2D(_MainTex, uv - shift).r, c.g, b, c.a);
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
uniform float _ChromaticAberration;
uniform float _AxialAberration;
uniform vec4 _BlurDistance;
uniform float _Luminance;
varying vec2 uv;
void main()
{
  vec2 d = uv - vec2(0.5);
  vec2 shift = d * dot(d, d) * 4.0 * _ChromaticAberration * _MainTex_TexelSize.xy * 16.0;
  vec4 c = texture2D(_MainTex, uv);
  vec2 axis = normalize(d + vec2(0.0001)) * _MainTex_TexelSize.xy;
  float blue = 0.0;
  for (int i = 0; i < 5; ++i)
  {
    float t = mix(_BlurDistance.x, _BlurDistance.y, float(i) * 0.25);
    blue += texture2D(_MainTex, uv + shift + axis * t * length(d) * 2.0).b;
  }
  float bright = clamp(dot(c.rgb, vec3(0.299, 0.587, 0.114)) * _Luminance, 0.0, 1.0);
  float b = mix(texture2D(_MainTex, uv + shift).b, blue * 0.2, clamp(_AxialAberration * bright, 0.0, 1.0));
  gl_FragColor = vec4(texture2D(_MainTex, uv - shift).r, c.g, b, c.a);
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
