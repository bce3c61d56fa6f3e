Shader "Test/Fixed Lit" {
Properties { _Color ("Tint", Color) = (1,1,1,1) _MainTex ("Texture", 2D) = "white" {} }
// No GPU program: the device's fixed-function emulation lights the object per vertex with the material's
// colours and modulates the texture with the lit colour.
SubShader { Tags { "RenderType"="Opaque" }
  Pass { Tags { "LightMode"="Vertex" }
    Cull Off
    Material { Diffuse [_Color] Ambient [_Color] }
    Lighting On
    SetTexture [_MainTex] { combine texture * primary DOUBLE }
  }
}
Fallback Off
}
