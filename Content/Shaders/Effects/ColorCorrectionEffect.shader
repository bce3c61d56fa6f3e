Shader "Hidden/ColorCorrectionEffect" {
// Each channel of the frame looked up in the same channel of the ramp ("_RampTex").
Properties { _MainTex ("Base", 2D) = "white" {} _RampTex ("Ramp", 2D) = "white" {} }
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
uniform sampler2D _RampTex;
varying vec2 uv;
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  gl_FragColor = vec4(texture2D(_RampTex, vec2(c.r, 0.5)).r, texture2D(_RampTex, vec2(c.g, 0.5)).g,
                      texture2D(_RampTex, vec2(c.b, 0.5)).b, c.a);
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
uniform sampler2D _RampTex;
varying vec2 uv;
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  gl_FragColor = vec4(texture2D(_RampTex, vec2(c.r, 0.5)).r, texture2D(_RampTex, vec2(c.g, 0.5)).g,
                      texture2D(_RampTex, vec2(c.b, 0.5)).b, c.a);
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
