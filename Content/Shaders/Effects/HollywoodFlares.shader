Shader "Hidden/HollywoodFlares" {
// The older bloom's anamorphic streaks. 1 stretches along "offsets" by "stretchWidth" (the brightest of the taps);
// 2 cuts what lies above "_Threshhold".x, stretched by "_Threshhold".y, and tints it "tintColor"; 3 smooths it
// across; 0 copies.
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
uniform vec4 offsets;
uniform vec4 _Threshhold;
uniform vec4 tintColor;
uniform float stretchWidth;
varying vec2 uv;
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  for (int i = 1; i <= 3; ++i)
  {
    vec2 d = offsets.xy * stretchWidth * float(i);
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
uniform vec4 offsets;
uniform vec4 _Threshhold;
uniform vec4 tintColor;
uniform float stretchWidth;
varying vec2 uv;
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  for (int i = 1; i <= 3; ++i)
  {
    vec2 d = offsets.xy * stretchWidth * float(i);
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
uniform vec4 offsets;
uniform vec4 _Threshhold;
uniform vec4 tintColor;
uniform float stretchWidth;
varying vec2 uv;
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec3 above = max(c.rgb - vec3(_Threshhold.x), vec3(0.0)) * _Threshhold.y;
  gl_FragColor = vec4(vec3(dot(above, vec3(0.299, 0.587, 0.114))) * tintColor.rgb, 1.0);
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
uniform vec4 offsets;
uniform vec4 _Threshhold;
uniform vec4 tintColor;
uniform float stretchWidth;
varying vec2 uv;
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec3 above = max(c.rgb - vec3(_Threshhold.x), vec3(0.0)) * _Threshhold.y;
  gl_FragColor = vec4(vec3(dot(above, vec3(0.299, 0.587, 0.114))) * tintColor.rgb, 1.0);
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
uniform vec4 offsets;
uniform vec4 _Threshhold;
uniform vec4 tintColor;
uniform float stretchWidth;
varying vec2 uv;
void main()
{
  vec2 d = vec2(_MainTex_TexelSize.x, 0.0);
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
uniform vec4 offsets;
uniform vec4 _Threshhold;
uniform vec4 tintColor;
uniform float stretchWidth;
varying vec2 uv;
void main()
{
  vec2 d = vec2(_MainTex_TexelSize.x, 0.0);
  gl_FragColor = texture2D(_MainTex, uv) * 0.5 + (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d)) * 0.25;
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
