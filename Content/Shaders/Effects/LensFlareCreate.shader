Shader "Hidden/LensFlareCreate" {
// Four ghosts of the bright image mirrored through the centre at shrinking scales, tinted "colorA" to "colorD",
// added onto the target.
Properties { _MainTex ("Base", 2D) = "black" {} }
SubShader {
  Pass {
    ZTest Always Cull Off ZWrite Off Fog { Mode Off }
    Blend One One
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
uniform vec4 colorA;
uniform vec4 colorB;
uniform vec4 colorC;
uniform vec4 colorD;
varying vec2 uv;
vec4 ghost(float scale) { return texture2D(_MainTex, (vec2(0.5) - uv) * scale + vec2(0.5)); }
void main()
{
  gl_FragColor = ghost(0.5) * colorA + ghost(-0.85) * colorB + ghost(1.3) * colorC + ghost(-2.1) * colorD;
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
uniform vec4 colorA;
uniform vec4 colorB;
uniform vec4 colorC;
uniform vec4 colorD;
varying vec2 uv;
vec4 ghost(float scale) { return texture2D(_MainTex, (vec2(0.5) - uv) * scale + vec2(0.5)); }
void main()
{
  gl_FragColor = ghost(0.5) * colorA + ghost(-0.85) * colorB + ghost(1.3) * colorC + ghost(-2.1) * colorD;
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
