Shader "Grum/Projector Multiply" {
Properties { _ShadowTex ("Cookie", 2D) = "white" {} }
// Darkens what lies in a projector's frustum by its cookie texture; nothing outside the frustum, nothing behind
// the projector. Projected onto renderers, never a renderer itself.
SubShader { Tags { "IGNOREPROJECTOR"="true" } Pass {
  ZWrite Off Blend DstColor Zero Offset -1, -1 Cull Off
  Program "vp" { SubProgram "gles " { Bind "vertex" Vertex
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Projector;
uniform mat4 _ProjectorClip;
varying vec4 uv;
varying float clipDistance;
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex;
  uv = _Projector * _glesVertex;
  clipDistance = (_ProjectorClip * _glesVertex).x;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _ShadowTex;
varying vec4 uv;
varying float clipDistance;
void main()
{
  vec2 st = uv.xy / uv.w;
  bool inside = uv.w > 0.0 && clipDistance >= 0.0 && clipDistance <= 1.0 && all(greaterThanEqual(st, vec2(0.0))) &&
                all(lessThanEqual(st, vec2(1.0)));
  gl_FragColor = inside ? texture2D(_ShadowTex, st) : vec4(1.0);
}
#endif
" }
    SubProgram "gles3 " { Bind "vertex" Vertex
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Projector;
uniform mat4 _ProjectorClip;
varying vec4 uv;
varying float clipDistance;
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex;
  uv = _Projector * _glesVertex;
  clipDistance = (_ProjectorClip * _glesVertex).x;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _ShadowTex;
varying vec4 uv;
varying float clipDistance;
void main()
{
  vec2 st = uv.xy / uv.w;
  bool inside = uv.w > 0.0 && clipDistance >= 0.0 && clipDistance <= 1.0 && all(greaterThanEqual(st, vec2(0.0))) &&
                all(lessThanEqual(st, vec2(1.0)));
  gl_FragColor = inside ? texture2D(_ShadowTex, st) : vec4(1.0);
}
#endif
" } }
  Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
} }
Fallback Off
}
