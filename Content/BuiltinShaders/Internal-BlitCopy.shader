Shader "Hidden/BlitCopy" {
Properties { _MainTex ("Texture", 2D) = "white" {} }
SubShader {
  Pass {
    ZTest Always Cull Off ZWrite Off Fog { Mode Off }
    Program "vp" { SubProgram "gles " { Bind "vertex" Vertex Bind "texcoord" TexCoord0
      "!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\nattribute vec4 _glesMultiTexCoord0;\nuniform mat4 glstate_matrix_mvp;\nvarying vec2 uv;\nvoid main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }\n#endif\n" Matrix 0 [glstate_matrix_mvp] } }
    Program "fp" { SubProgram "gles " {
      "!!GLES\n#ifdef FRAGMENT\nprecision mediump float;\nuniform sampler2D _MainTex;\nvarying vec2 uv;\nvoid main() { gl_FragColor = texture2D(_MainTex, uv); }\n#endif\n" SetTexture 0 [_MainTex] 2D } }
  }
}
Fallback Off
}
