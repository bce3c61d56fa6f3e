Shader "Hidden/FastBlur" {
// The optimized blur: 0 shrinks the frame; 1 and 2 blur along y and x over "_Parameter".x texels; 3 and 4 do
// the same with fewer taps.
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
uniform vec4 _Parameter;
varying vec2 uv;
void main()
{
  vec2 dir = vec2(0.0, 1.0) * _MainTex_TexelSize.xy * _Parameter.x;
  vec4 c = vec4(0.0);
  c += texture2D(_MainTex, uv + dir * -1.0) * 0.0205;
  c += texture2D(_MainTex, uv + dir * -0.7) * 0.0855;
  c += texture2D(_MainTex, uv + dir * -0.3) * 0.232;
  c += texture2D(_MainTex, uv + dir * 0.0) * 0.324;
  c += texture2D(_MainTex, uv + dir * 0.3) * 0.232;
  c += texture2D(_MainTex, uv + dir * 0.7) * 0.0855;
  c += texture2D(_MainTex, uv + dir * 1.0) * 0.0205;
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
uniform vec4 _Parameter;
varying vec2 uv;
void main()
{
  vec2 dir = vec2(0.0, 1.0) * _MainTex_TexelSize.xy * _Parameter.x;
  vec4 c = vec4(0.0);
  c += texture2D(_MainTex, uv + dir * -1.0) * 0.0205;
  c += texture2D(_MainTex, uv + dir * -0.7) * 0.0855;
  c += texture2D(_MainTex, uv + dir * -0.3) * 0.232;
  c += texture2D(_MainTex, uv + dir * 0.0) * 0.324;
  c += texture2D(_MainTex, uv + dir * 0.3) * 0.232;
  c += texture2D(_MainTex, uv + dir * 0.7) * 0.0855;
  c += texture2D(_MainTex, uv + dir * 1.0) * 0.0205;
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
uniform vec4 _Parameter;
varying vec2 uv;
void main()
{
  vec2 dir = vec2(1.0, 0.0) * _MainTex_TexelSize.xy * _Parameter.x;
  vec4 c = vec4(0.0);
  c += texture2D(_MainTex, uv + dir * -1.0) * 0.0205;
  c += texture2D(_MainTex, uv + dir * -0.7) * 0.0855;
  c += texture2D(_MainTex, uv + dir * -0.3) * 0.232;
  c += texture2D(_MainTex, uv + dir * 0.0) * 0.324;
  c += texture2D(_MainTex, uv + dir * 0.3) * 0.232;
  c += texture2D(_MainTex, uv + dir * 0.7) * 0.0855;
  c += texture2D(_MainTex, uv + dir * 1.0) * 0.0205;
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
uniform vec4 _Parameter;
varying vec2 uv;
void main()
{
  vec2 dir = vec2(1.0, 0.0) * _MainTex_TexelSize.xy * _Parameter.x;
  vec4 c = vec4(0.0);
  c += texture2D(_MainTex, uv + dir * -1.0) * 0.0205;
  c += texture2D(_MainTex, uv + dir * -0.7) * 0.0855;
  c += texture2D(_MainTex, uv + dir * -0.3) * 0.232;
  c += texture2D(_MainTex, uv + dir * 0.0) * 0.324;
  c += texture2D(_MainTex, uv + dir * 0.3) * 0.232;
  c += texture2D(_MainTex, uv + dir * 0.7) * 0.0855;
  c += texture2D(_MainTex, uv + dir * 1.0) * 0.0205;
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
uniform vec4 _Parameter;
varying vec2 uv;
void main()
{
  vec2 dir = vec2(0.0, 1.0) * _MainTex_TexelSize.xy * _Parameter.x;
  vec4 c = vec4(0.0);
  c += texture2D(_MainTex, uv + dir * -1.0) * 0.0625;
  c += texture2D(_MainTex, uv + dir * -0.5) * 0.25;
  c += texture2D(_MainTex, uv + dir * 0.0) * 0.375;
  c += texture2D(_MainTex, uv + dir * 0.5) * 0.25;
  c += texture2D(_MainTex, uv + dir * 1.0) * 0.0625;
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
uniform vec4 _Parameter;
varying vec2 uv;
void main()
{
  vec2 dir = vec2(0.0, 1.0) * _MainTex_TexelSize.xy * _Parameter.x;
  vec4 c = vec4(0.0);
  c += texture2D(_MainTex, uv + dir * -1.0) * 0.0625;
  c += texture2D(_MainTex, uv + dir * -0.5) * 0.25;
  c += texture2D(_MainTex, uv + dir * 0.0) * 0.375;
  c += texture2D(_MainTex, uv + dir * 0.5) * 0.25;
  c += texture2D(_MainTex, uv + dir * 1.0) * 0.0625;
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
uniform vec4 _Parameter;
varying vec2 uv;
void main()
{
  vec2 dir = vec2(1.0, 0.0) * _MainTex_TexelSize.xy * _Parameter.x;
  vec4 c = vec4(0.0);
  c += texture2D(_MainTex, uv + dir * -1.0) * 0.0625;
  c += texture2D(_MainTex, uv + dir * -0.5) * 0.25;
  c += texture2D(_MainTex, uv + dir * 0.0) * 0.375;
  c += texture2D(_MainTex, uv + dir * 0.5) * 0.25;
  c += texture2D(_MainTex, uv + dir * 1.0) * 0.0625;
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
uniform vec4 _Parameter;
varying vec2 uv;
void main()
{
  vec2 dir = vec2(1.0, 0.0) * _MainTex_TexelSize.xy * _Parameter.x;
  vec4 c = vec4(0.0);
  c += texture2D(_MainTex, uv + dir * -1.0) * 0.0625;
  c += texture2D(_MainTex, uv + dir * -0.5) * 0.25;
  c += texture2D(_MainTex, uv + dir * 0.0) * 0.375;
  c += texture2D(_MainTex, uv + dir * 0.5) * 0.25;
  c += texture2D(_MainTex, uv + dir * 1.0) * 0.0625;
  gl_FragColor = c;
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
