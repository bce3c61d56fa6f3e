Shader "Grum/Sky" {
Properties { _Color ("Overhead", Color) = (1,1,1,1) _HorizonColor ("Horizon", Color) = (1,1,1,1) }
// The sky and its far layer: a gradient up the mesh's v from the horizon's colour to the overhead one, unlit,
// unfogged and not bent, drawn before the world (the layer's material one place later in the queue), so whatever
// the world draws covers them.
SubShader { Tags { "Queue"="Background" "RenderType"="Background" } Pass {
  ZWrite Off Cull Off
  Program "vp" { SubProgram "gles " { Bind "vertex" Vertex Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _Color;
uniform vec4 _HorizonColor;
varying vec4 colour;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; colour = mix(_HorizonColor, _Color, clamp(_glesMultiTexCoord0.y, 0.0, 1.0)); }
#endif
#ifdef FRAGMENT
precision mediump float;
varying vec4 colour;
void main() { gl_FragColor = colour; }
#endif
"
    Matrix 0 [glstate_matrix_mvp] }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "texcoord" TexCoord0
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _Color;
uniform vec4 _HorizonColor;
varying vec4 colour;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; colour = mix(_HorizonColor, _Color, clamp(_glesMultiTexCoord0.y, 0.0, 1.0)); }
#endif
#ifdef FRAGMENT
precision mediump float;
varying vec4 colour;
void main() { gl_FragColor = colour; }
#endif
"
    Matrix 0 [glstate_matrix_mvp] } }
  Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
} }
Fallback Off
}
