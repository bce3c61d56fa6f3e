Shader "Seed/Properties" {
Properties {
  [HideInInspector] [PerRendererData] _Tint ("Tint", Color) = (1,1,1)
  [Toggle] _Offset ("Offset", Vector) = (1,2,3,4)
  _Shine ("Shine", Float) = 0.078125
  _Steps ("Steps", Int) = 3
  _Cutoff ("Cutoff", Range(0, 1)) = 0.5
  _Cube ("Cube", CUBE) = "" { TexGen CubeReflect Matrix [_CubeMatrix] LightmapMode }
  _Rect ("Rect", Rect) = "white"
  _After ("After", Float) = 1
}
SubShader { Pass { } }
CustomEditor "SeedEditor"
}
