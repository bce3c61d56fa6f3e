Shader "Seed/State" {
Category {
  Tags { "Queue"="Geometry" }
  Cull Front
  SubShader {
    Pass {
      Name "Base"
      Tags { LightMode = ForwardBase }
      ZTest [_ZTest] ZWrite [_ZWrite] AlphaTest GEqual [_Cutoff] Offset -1, -1
      Lighting On SeparateSpecular On AlphaToMask On ColorMaterial AmbientAndDiffuse
      Blend One OneMinusSrcColor, SrcAlpha Zero BlendOp Max, Add ColorMask RGB GpuProgramID 7
      Color (1, 0.5, [_B])
      Material { Ambient (0.1,0.2,0.3,0.4) Diffuse [_Diffuse] Specular (1,1,1) Emission (0,0,1,0) Shininess 0.7 }
      Fog { Mode Exp2 Color (1,0,0,1) Density 0.5 Range 10, 20 }
      Stencil { Ref 2 ReadMask 255 WriteMask 7 Comp Equal Pass Replace Fail Zero ZFail IncrSat CompBack Less PassFront Invert }
      BindChannels { Bind "vertex", vertex Bind "normal", normal Bind "texcoord", texcoord0 }
      SetTexture [_A] { combine previous * constant + texture Quad }
      SetTexture [_B] { Matrix [_M] combine one - texture lerp(previous) primary }
    }
    UsePass "Seed/Simple/BASE"
    GrabPass { Name "grab" "_GrabTexture" }
  }
}
Dependency "BaseMapShader" = "Seed/Simple"
Fallback Off
}
