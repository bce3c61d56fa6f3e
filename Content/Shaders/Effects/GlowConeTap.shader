Shader "Hidden/GlowConeTap" {
// The glow's cone pass: the four taps of a multi-tap blit, summed and weighted by "_Color".a (0.25 keeps the
// glow's strength, more brightens it each pass).
Properties { _MainTex ("Base", 2D) = "white" {} _Color ("Weight", Color) = (1,1,1,0.25) }
SubShader {
  Pass {
    ZTest Always Cull Off ZWrite Off Fog { Mode Off }
    Program "vp" {
    SubProgram "gles " { Bind "vertex" Vertex Bind "texcoord" TexCoord0 Bind "texcoord1" TexCoord1 Bind "texcoord2" TexCoord2 Bind "texcoord3" TexCoord3
      "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesMultiTexCoord1;
attribute vec4 _glesMultiTexCoord2;
attribute vec4 _glesMultiTexCoord3;
uniform mat4 glstate_matrix_mvp;
varying vec2 uv0;
varying vec2 uv1;
varying vec2 uv2;
varying vec2 uv3;
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex;
  uv0 = _glesMultiTexCoord0.xy;
  uv1 = _glesMultiTexCoord1.xy;
  uv2 = _glesMultiTexCoord2.xy;
  uv3 = _glesMultiTexCoord3.xy;
}
#endif
#ifdef FRAGMENT
precision mediump float;
varying vec2 uv0;
varying vec2 uv1;
varying vec2 uv2;
varying vec2 uv3;
uniform sampler2D _MainTex;
uniform vec4 _Color;
void main()
{
  vec4 c = texture2D(_MainTex, uv0) + texture2D(_MainTex, uv1) + texture2D(_MainTex, uv2) + texture2D(_MainTex, uv3);
  gl_FragColor = vec4(c.rgb * _Color.a, 1.0);
}
#endif
" }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "texcoord" TexCoord0 Bind "texcoord1" TexCoord1 Bind "texcoord2" TexCoord2 Bind "texcoord3" TexCoord3
      "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesMultiTexCoord1;
attribute vec4 _glesMultiTexCoord2;
attribute vec4 _glesMultiTexCoord3;
uniform mat4 glstate_matrix_mvp;
varying vec2 uv0;
varying vec2 uv1;
varying vec2 uv2;
varying vec2 uv3;
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex;
  uv0 = _glesMultiTexCoord0.xy;
  uv1 = _glesMultiTexCoord1.xy;
  uv2 = _glesMultiTexCoord2.xy;
  uv3 = _glesMultiTexCoord3.xy;
}
#endif
#ifdef FRAGMENT
precision mediump float;
varying vec2 uv0;
varying vec2 uv1;
varying vec2 uv2;
varying vec2 uv3;
uniform sampler2D _MainTex;
uniform vec4 _Color;
void main()
{
  vec4 c = texture2D(_MainTex, uv0) + texture2D(_MainTex, uv1) + texture2D(_MainTex, uv2) + texture2D(_MainTex, uv3);
  gl_FragColor = vec4(c.rgb * _Color.a, 1.0);
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
