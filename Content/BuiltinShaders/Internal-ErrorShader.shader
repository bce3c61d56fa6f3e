Shader "Hidden/Internal-ErrorShader" {
SubShader {
  Pass {
    Fog { Mode Off }
    Program "vp" { SubProgram "gles " { Bind "vertex" Vertex Bind "texcoord" TexCoord0
      "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
precision mediump float;
void main() { gl_FragColor = vec4(1.0, 0.0, 1.0, 1.0); }
#endif
" Matrix 0 [glstate_matrix_mvp] }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "texcoord" TexCoord0
      "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
precision mediump float;
void main() { gl_FragColor = vec4(1.0, 0.0, 1.0, 1.0); }
#endif
" Matrix 0 [glstate_matrix_mvp] } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
