Shader "Hidden/Camera-DepthTexture" {
SubShader {
  // The scene's depth for shaders that read "_CameraDepthTexture": opaque objects write depth only.
  Tags { "RenderType"="Opaque" }
  Pass {
    Fog { Mode Off }
    Program "vp" { SubProgram "gles " { Bind "vertex" Vertex
      "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
precision mediump float;
void main() { gl_FragColor = vec4(0.0); }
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
void main() { gl_FragColor = vec4(0.0); }
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
