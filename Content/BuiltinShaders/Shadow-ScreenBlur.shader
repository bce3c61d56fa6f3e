Shader "Hidden/Shadow-ScreenBlur" {
// Softens collected screen-space shadows: the centre and eight taps averaged.
Properties { _MainTex ("Shadows", 2D) = "white" {} }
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
uniform vec4 _BlurOffsets0;
uniform vec4 _BlurOffsets1;
uniform vec4 _BlurOffsets2;
uniform vec4 _BlurOffsets3;
uniform vec4 _BlurOffsets4;
uniform vec4 _BlurOffsets5;
uniform vec4 _BlurOffsets6;
uniform vec4 _BlurOffsets7;
varying vec2 uv;
void main()
{
  vec4 sum = texture2D(_MainTex, uv);
  sum += texture2D(_MainTex, uv + _BlurOffsets0.xy);
  sum += texture2D(_MainTex, uv + _BlurOffsets1.xy);
  sum += texture2D(_MainTex, uv + _BlurOffsets2.xy);
  sum += texture2D(_MainTex, uv + _BlurOffsets3.xy);
  sum += texture2D(_MainTex, uv + _BlurOffsets4.xy);
  sum += texture2D(_MainTex, uv + _BlurOffsets5.xy);
  sum += texture2D(_MainTex, uv + _BlurOffsets6.xy);
  sum += texture2D(_MainTex, uv + _BlurOffsets7.xy);
  gl_FragColor = sum / 9.0;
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
uniform vec4 _BlurOffsets0;
uniform vec4 _BlurOffsets1;
uniform vec4 _BlurOffsets2;
uniform vec4 _BlurOffsets3;
uniform vec4 _BlurOffsets4;
uniform vec4 _BlurOffsets5;
uniform vec4 _BlurOffsets6;
uniform vec4 _BlurOffsets7;
varying vec2 uv;
void main()
{
  vec4 sum = texture2D(_MainTex, uv);
  sum += texture2D(_MainTex, uv + _BlurOffsets0.xy);
  sum += texture2D(_MainTex, uv + _BlurOffsets1.xy);
  sum += texture2D(_MainTex, uv + _BlurOffsets2.xy);
  sum += texture2D(_MainTex, uv + _BlurOffsets3.xy);
  sum += texture2D(_MainTex, uv + _BlurOffsets4.xy);
  sum += texture2D(_MainTex, uv + _BlurOffsets5.xy);
  sum += texture2D(_MainTex, uv + _BlurOffsets6.xy);
  sum += texture2D(_MainTex, uv + _BlurOffsets7.xy);
  gl_FragColor = sum / 9.0;
}
#endif
" }
    }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
