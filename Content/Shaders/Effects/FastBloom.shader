Shader "Hidden/FastBloom" {
// The cheap bloom: 0 adds "_Bloom" times "_Parameter".w to the frame; 1 takes the bright parts above
// "_Parameter".z while shrinking; 2 and 3 blur along y and x with taps "_Parameter".x texels apart; 4 and 5 do
// the same with fewer taps for slower devices.
Properties { _MainTex ("Base", 2D) = "white" {} _Bloom ("Bloom", 2D) = "black" {} }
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
uniform vec4 _MainTex_TexelSize;
varying vec2 uv;
varying vec2 bloomUv;
// A frame grabbed from a top-left screen comes flipped (negative texel height) and the blit flips its
// coordinates; the bloom was drawn upright and is read unflipped.
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex;
  uv = _glesMultiTexCoord0.xy;
  bloomUv = _MainTex_TexelSize.y < 0.0 ? vec2(uv.x, 1.0 - uv.y) : uv;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform sampler2D _Bloom;
uniform vec4 _Parameter;
varying vec2 uv;
varying vec2 bloomUv;
void main() { gl_FragColor = texture2D(_MainTex, uv) + texture2D(_Bloom, bloomUv) * _Parameter.w; }
#endif
" }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "texcoord" TexCoord0
      "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _MainTex_TexelSize;
varying vec2 uv;
varying vec2 bloomUv;
// A frame grabbed from a top-left screen comes flipped (negative texel height) and the blit flips its
// coordinates; the bloom was drawn upright and is read unflipped.
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex;
  uv = _glesMultiTexCoord0.xy;
  bloomUv = _MainTex_TexelSize.y < 0.0 ? vec2(uv.x, 1.0 - uv.y) : uv;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform sampler2D _Bloom;
uniform vec4 _Parameter;
varying vec2 uv;
varying vec2 bloomUv;
void main() { gl_FragColor = texture2D(_MainTex, uv) + texture2D(_Bloom, bloomUv) * _Parameter.w; }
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
  vec2 d = _MainTex_TexelSize.xy;
  vec4 c = texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d);
  c += texture2D(_MainTex, uv + vec2(d.x, -d.y)) + texture2D(_MainTex, uv + vec2(-d.x, d.y));
  gl_FragColor = max(c * 0.25 - _Parameter.z, vec4(0.0));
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
  vec2 d = _MainTex_TexelSize.xy;
  vec4 c = texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d);
  c += texture2D(_MainTex, uv + vec2(d.x, -d.y)) + texture2D(_MainTex, uv + vec2(-d.x, d.y));
  gl_FragColor = max(c * 0.25 - _Parameter.z, vec4(0.0));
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
  c += texture2D(_MainTex, uv + dir * -3.0) * 0.0205;
  c += texture2D(_MainTex, uv + dir * -2.0) * 0.0855;
  c += texture2D(_MainTex, uv + dir * -1.0) * 0.232;
  c += texture2D(_MainTex, uv + dir * 0.0) * 0.324;
  c += texture2D(_MainTex, uv + dir * 1.0) * 0.232;
  c += texture2D(_MainTex, uv + dir * 2.0) * 0.0855;
  c += texture2D(_MainTex, uv + dir * 3.0) * 0.0205;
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
  c += texture2D(_MainTex, uv + dir * -3.0) * 0.0205;
  c += texture2D(_MainTex, uv + dir * -2.0) * 0.0855;
  c += texture2D(_MainTex, uv + dir * -1.0) * 0.232;
  c += texture2D(_MainTex, uv + dir * 0.0) * 0.324;
  c += texture2D(_MainTex, uv + dir * 1.0) * 0.232;
  c += texture2D(_MainTex, uv + dir * 2.0) * 0.0855;
  c += texture2D(_MainTex, uv + dir * 3.0) * 0.0205;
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
  c += texture2D(_MainTex, uv + dir * -3.0) * 0.0205;
  c += texture2D(_MainTex, uv + dir * -2.0) * 0.0855;
  c += texture2D(_MainTex, uv + dir * -1.0) * 0.232;
  c += texture2D(_MainTex, uv + dir * 0.0) * 0.324;
  c += texture2D(_MainTex, uv + dir * 1.0) * 0.232;
  c += texture2D(_MainTex, uv + dir * 2.0) * 0.0855;
  c += texture2D(_MainTex, uv + dir * 3.0) * 0.0205;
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
  c += texture2D(_MainTex, uv + dir * -3.0) * 0.0205;
  c += texture2D(_MainTex, uv + dir * -2.0) * 0.0855;
  c += texture2D(_MainTex, uv + dir * -1.0) * 0.232;
  c += texture2D(_MainTex, uv + dir * 0.0) * 0.324;
  c += texture2D(_MainTex, uv + dir * 1.0) * 0.232;
  c += texture2D(_MainTex, uv + dir * 2.0) * 0.0855;
  c += texture2D(_MainTex, uv + dir * 3.0) * 0.0205;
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
  c += texture2D(_MainTex, uv + dir * -2.0) * 0.0625;
  c += texture2D(_MainTex, uv + dir * -1.0) * 0.25;
  c += texture2D(_MainTex, uv + dir * 0.0) * 0.375;
  c += texture2D(_MainTex, uv + dir * 1.0) * 0.25;
  c += texture2D(_MainTex, uv + dir * 2.0) * 0.0625;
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
  c += texture2D(_MainTex, uv + dir * -2.0) * 0.0625;
  c += texture2D(_MainTex, uv + dir * -1.0) * 0.25;
  c += texture2D(_MainTex, uv + dir * 0.0) * 0.375;
  c += texture2D(_MainTex, uv + dir * 1.0) * 0.25;
  c += texture2D(_MainTex, uv + dir * 2.0) * 0.0625;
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
  c += texture2D(_MainTex, uv + dir * -2.0) * 0.0625;
  c += texture2D(_MainTex, uv + dir * -1.0) * 0.25;
  c += texture2D(_MainTex, uv + dir * 0.0) * 0.375;
  c += texture2D(_MainTex, uv + dir * 1.0) * 0.25;
  c += texture2D(_MainTex, uv + dir * 2.0) * 0.0625;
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
  c += texture2D(_MainTex, uv + dir * -2.0) * 0.0625;
  c += texture2D(_MainTex, uv + dir * -1.0) * 0.25;
  c += texture2D(_MainTex, uv + dir * 0.0) * 0.375;
  c += texture2D(_MainTex, uv + dir * 1.0) * 0.25;
  c += texture2D(_MainTex, uv + dir * 2.0) * 0.0625;
  gl_FragColor = c;
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
