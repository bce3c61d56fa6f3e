Shader "Seed/Programs" {
SubShader { Pass {
  Program "vp" {
    SubProgram "gles " {
      Keywords { "DIRECTIONAL" "SHADOWS_OFF" }
      Bind "vertex" Vertex
      Bind "texcoord" TexCoord0
      "!!GLES
#ifdef VERTEX
void main() {}
#endif"
      Vector 0 [_Color] Vector 1 [_Dir] 3 Float 2 [_Scale] ScalarInt 3 [_I] VectorHalf 4 [_H] 2
      Matrix 5 [_M] MatrixHalf 9 [_MH] 3
      ConstBuffer "$Globals" 96 Vector 0 [_InBuffer] BindCB "$Globals" 0 SetBuffer 1 [_Buffer]
      SetTexture 0 [_MainTex] 2D 0 SetTexture [_Cube] CUBE
    }
    SubProgram "glesdesktop " { "!!GLES" }
    SubProgram { "plain" }
  }
  Program "fp" { SubProgram "gles " { "!!GLES" } }
} }
}
