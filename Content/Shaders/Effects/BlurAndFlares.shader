Shader "Hidden/BlurAndFlares" {
// The bloom's blur and anamorphic streaks. 1 stretches along "_Offsets" by "_StretchWidth" (the brightest of the
// taps); 2 cuts what lies above "_Threshhold".x, tints it "_TintColor" and moves it toward grey by 1 - "_Saturation";
// 3 smooths the cut along the streak's direction ("_Offsets" in texels); 4 blurs along "_Offsets" (texture
// coordinates); 0 copies.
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
uniform vec4 _Threshhold;
uniform vec4 _TintColor;
uniform float _StretchWidth;
uniform float _Saturation;
varying vec2 uv;
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  for (int i = 1; i <= 3; ++i)
  {
    vec2 d = _Offsets.xy * _StretchWidth * float(i);
    c = max(c, texture2D(_MainTex, uv + d));
    c = max(c, texture2D(_MainTex, uv - d));
  }
  gl_FragColor = c;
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
uniform vec4 _Threshhold;
uniform vec4 _TintColor;
uniform float _StretchWidth;
uniform float _Saturation;
varying vec2 uv;
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  for (int i = 1; i <= 3; ++i)
  {
    vec2 d = _Offsets.xy * _StretchWidth * float(i);
    c = max(c, texture2D(_MainTex, uv + d));
    c = max(c, texture2D(_MainTex, uv - d));
  }
  gl_FragColor = c;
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
uniform vec4 _Threshhold;
uniform vec4 _TintColor;
uniform float _StretchWidth;
uniform float _Saturation;
varying vec2 uv;
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec3 above = max(c.rgb - vec3(_Threshhold.x), vec3(0.0)) * _Threshhold.y;
  float grey = dot(above, vec3(0.299, 0.587, 0.114));
  gl_FragColor = vec4(mix(vec3(grey), above, _Saturation) * _TintColor.rgb, 1.0);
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
uniform vec4 _Threshhold;
uniform vec4 _TintColor;
uniform float _StretchWidth;
uniform float _Saturation;
varying vec2 uv;
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec3 above = max(c.rgb - vec3(_Threshhold.x), vec3(0.0)) * _Threshhold.y;
  float grey = dot(above, vec3(0.299, 0.587, 0.114));
  gl_FragColor = vec4(mix(vec3(grey), above, _Saturation) * _TintColor.rgb, 1.0);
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
uniform vec4 _Threshhold;
uniform vec4 _TintColor;
uniform float _StretchWidth;
uniform float _Saturation;
varying vec2 uv;
void main()
{
  vec2 d = _Offsets.xy * _MainTex_TexelSize.xy;
  gl_FragColor = texture2D(_MainTex, uv) * 0.5 + (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d)) * 0.25;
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
uniform vec4 _Threshhold;
uniform vec4 _TintColor;
uniform float _StretchWidth;
uniform float _Saturation;
varying vec2 uv;
void main()
{
  vec2 d = _Offsets.xy * _MainTex_TexelSize.xy;
  gl_FragColor = texture2D(_MainTex, uv) * 0.5 + (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d)) * 0.25;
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
uniform vec4 _Threshhold;
uniform vec4 _TintColor;
uniform float _StretchWidth;
uniform float _Saturation;
varying vec2 uv;
void main()
{
  vec2 o = _Offsets.xy;
  vec4 c = texture2D(_MainTex, uv) * 0.4;
  c += (texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o)) * 0.15;
  c += (texture2D(_MainTex, uv + o * 2.0) + texture2D(_MainTex, uv - o * 2.0)) * 0.1;
  c += (texture2D(_MainTex, uv + o * 3.0) + texture2D(_MainTex, uv - o * 3.0)) * 0.05;
  gl_FragColor = c;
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
uniform vec4 _Threshhold;
uniform vec4 _TintColor;
uniform float _StretchWidth;
uniform float _Saturation;
varying vec2 uv;
void main()
{
  vec2 o = _Offsets.xy;
  vec4 c = texture2D(_MainTex, uv) * 0.4;
  c += (texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o)) * 0.15;
  c += (texture2D(_MainTex, uv + o * 2.0) + texture2D(_MainTex, uv - o * 2.0)) * 0.1;
  c += (texture2D(_MainTex, uv + o * 3.0) + texture2D(_MainTex, uv - o * 3.0)) * 0.05;
  gl_FragColor = c;
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
