Shader "Hidden/BlurEffectConeTap" {
// The blur effect's downsample and cone passes: the mean of the four taps of a multi-tap blit.
Properties { _MainTex ("Base", 2D) = "white" {} }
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
uniform sampler2D _MainTex;
varying vec2 uv0;
varying vec2 uv1;
varying vec2 uv2;
varying vec2 uv3;
void main()
{
  gl_FragColor = (texture2D(_MainTex, uv0) + texture2D(_MainTex, uv1) + texture2D(_MainTex, uv2) +
                  texture2D(_MainTex, uv3)) * 0.25;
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
uniform sampler2D _MainTex;
varying vec2 uv0;
varying vec2 uv1;
varying vec2 uv2;
varying vec2 uv3;
void main()
{
  gl_FragColor = (texture2D(_MainTex, uv0) + texture2D(_MainTex, uv1) + texture2D(_MainTex, uv2) +
                  texture2D(_MainTex, uv3)) * 0.25;
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
