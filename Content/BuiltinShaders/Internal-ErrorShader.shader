Shader "Hidden/Internal-ErrorShader" {
SubShader {
  Pass {
    Fog { Mode Off }
    Program "vp" { SubProgram "gles " { Bind "vertex" Vertex Bind "texcoord" TexCoord0
      "!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\nuniform mat4 glstate_matrix_mvp;\nvoid main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n" Matrix 0 [glstate_matrix_mvp] } }
    Program "fp" { SubProgram "gles " {
      "!!GLES\n#ifdef FRAGMENT\nprecision mediump float;\nvoid main() { gl_FragColor = vec4(1.0, 0.0, 1.0, 1.0); }\n#endif\n"  } }
  }
}
Fallback Off
}
