Shader "EffectsLab/Unlit Colour" {
// One flat colour, depth-tested: the lab's sun, bright whatever the light.
Properties { _Color ("Colour", Color) = (1,1,1,1) }
SubShader {
  Pass {
    Program "vp" {
    SubProgram "gles " { Bind "vertex" Vertex
      "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform vec4 _Color;
void main() { gl_FragColor = _Color; }
#endif
" }
    SubProgram "gles3 " { Bind "vertex" Vertex
      "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform vec4 _Color;
void main() { gl_FragColor = _Color; }
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
