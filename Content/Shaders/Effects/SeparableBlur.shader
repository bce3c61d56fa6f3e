Shader "Hidden/SeparableBlur" {
// A seven-tap Gaussian blur along "offsets" (the step between taps in texture coordinates).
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
  vec2 o = offsets.xy;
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
uniform vec4 offsets;
varying vec2 uv;
void main()
{
  vec2 o = offsets.xy;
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
