Shader "Seed/Simple" {
Properties {
  _Color ("Main Color", Color) = (1,1,1,1)
  _MainTex ("Base (RGB)", 2D) = "white" {}
}
SubShader {
  Tags { "Queue"="Transparent" "RenderType"="Transparent" }
  LOD 200
  Pass {
    ZWrite Off
    Blend SrcAlpha OneMinusSrcAlpha
    SetTexture [_MainTex] { constantColor [_Color] combine texture * constant, texture alpha * primary double }
  }
}
Fallback "Diffuse"
}
