#include <gtest/gtest.h>

#include <string>

#include "Tests/Runtime/Shaders/Tintora/ShaderParseFixture.h"

namespace
{
using ShaderGrammar = ShaderParseFixture;
} // namespace

// A sub-shader's LOD and tag reach its pass, whose own commands change only its copy of the state.
TEST_F(ShaderGrammar, WorkedCase)
{
    const char* source = R"SRC(Shader "Test/Simple" {
SubShader {
  Tags { "Queue"="Transparent" }
  LOD 200
  Pass {
    ZWrite Off
    Blend SrcAlpha OneMinusSrcAlpha
    SetTexture [_MainTex] { combine texture * primary }
  }
}
})SRC";
    EXPECT_EQ(Dump(source), R"(shader "Test/Simple"
  subshader lod=200 tags={Queue=Transparent}
    pass
      state zWrite=0 srcBlend=5 dstBlend=10 srcBlendAlpha=5 dstBlendAlpha=10 tags={Queue=Transparent} lod=200
      stage [_MainTex] color=0x01010103 alpha=0x01010103
)");
    EXPECT_TRUE(errors.empty()) << ErrorText();
}

// Every form of declaration: the type word and the default decide the kind, flags come from two attributes
// in any case, a texture's options block keeps the declared dimension, and a texture without options leaves
// the texture block open so that only Float, Vector and the closing brace scan after it.
TEST_F(ShaderGrammar, PropertyDeclarations)
{
    const char* source = R"SRC(Shader "Props" {
Properties {
  _Color ("Main Color", Color) = (1,0.5,0.25,0.75)
  [hideininspector] [PERRENDERERDATA] _Tint ("Tint", Color) = (1,1,1)
  [Toggle] [Header(Big, Title.x)] [Toggle] _Offset ("Offset", Vector) = (1,2,3,4)
  _Dir ("Dir", Vector) = (1,2,3)
  _Shine ("Shine", Float) = 0.078125
  _Steps ("Steps", Int) = 3.7
  _FloatVec ("Float vector", Float) = (1,2,3)
  _Cutoff ("Cutoff", Range(0, 1)) = 2
  _Cube ("Cube", CUBE) = "" { TexGen CubeReflect Matrix [_CubeMatrix] cube LightmapMode }
  _Detail ("Detail", 2D) = "gray" { 3D }
  _Rect ("Rect", Rect) = "white"
  _After ("After a texture", Float) = 1
  _Main ("Main", 2D) = "bump"
}
SubShader { Pass { } }
})SRC";
    EXPECT_EQ(Dump(source), R"(shader "Props"
  property _Color "Main Color" Color (1,0.5,0.25,0.75)
  property _Tint "Tint" Color (1,1,1,1) flags=3
  property _Offset "Offset" Vector (1,2,3,4) [Toggle] [Header(Big, Title.x)] [Toggle]
  property _Dir "Dir" Vector (1,2,3,1)
  property _Shine "Shine" Float (0.078125,0,0,0)
  property _Steps "Steps" Float (3.7,0,0,0)
  property _FloatVec "Float vector" Vector (1,2,3,1)
  property _Cutoff "Cutoff" Range (2,0,1,0)
  property _Cube "Cube" Texture "" dimension=4 texGen=4 matrix=_CubeMatrix
  property _Detail "Detail" Texture "gray" dimension=2
  property _Rect "Rect" Texture "white" dimension=2
  property _After "After a texture" Float (1,0,0,0)
  property _Main "Main" Texture "bump" dimension=2
  subshader lod=0 tags={}
    pass
      state
)");
}

// Every render-state command, with literal values, keyword codes and property references, in a pass and the
// Material, Fog and Stencil blocks that copy their fields back.
TEST_F(ShaderGrammar, RenderStateCommands)
{
    const char* source = R"SRC(Shader "State" {
SubShader {
  Pass {
    Name "forward base"
    Tags { LightMode = ForwardBase "A"="1" A=Two }
    LOD 300.9
    ZTest [_ZTest] ZTest Off ZTest On ZTest Greater
    ZWrite [_ZWrite]
    AlphaTest GEqual [_Cutoff] AlphaTest On 0.25 AlphaTest Off
    Cull Front
    Offset -1, [_Units]
    Lighting On SeparateSpecular On AlphaToMask On
    Blend One OneMinusSrcColor, [_SrcA] Zero
    BlendOp Max, LogicalXor
    ColorMask [_Mask]
    ColorMaterial AmbientAndDiffuse
    Color ([_R], 0.5, 1)
    GpuProgramID 42.7
    Material { Ambient (0.1,0.2,0.3,0.4) Diffuse [_Diffuse] Specular (1,1,1) Emission (0,0,1,0) Shininess [_Shininess] }
    Fog { Mode Exp2 Color (1,0,0,1) Density 0.5 Range 10, [_FogEnd] }
    Stencil { Ref [_Ref] ReadMask 15 WriteMask 7 Comp Equal Pass Replace Fail Zero ZFail IncrSat
              CompFront Less PassFront Invert FailFront DecrSat ZFailFront IncrWrap
              CompBack [_CompBack] PassBack DecrWrap FailBack Keep ZFailBack Replace }
    BindChannels { Bind "vertex", vertex Bind "Normal", normal Bind "texcoord", texcoord0 Bind "tangent", attr3 }
  }
  Pass { Cull Off ColorMask Off Blend Off ZWrite On BlendOp Sub ColorMask RGB Cull [_Cull] Color [_Color]
         Fog { Mode Off } Fog { Color [_FogColor] } }
}
})SRC";
    EXPECT_EQ(Dump(source), R"(shader "State"
  subshader lod=0 tags={}
    pass
      state name=FORWARD BASE zTest=5 zWrite=[_ZWrite] alphaTestRef=0.25 shininess=[_Shininess] cull=1 offsetFactor=-1 offsetUnits=[_Units] lighting=1 alphaToMask=1 dstBlend=6 srcBlendAlpha=[_SrcA] blendOp=4 blendOpAlpha=15 colorMask=[_Mask] color=([_R],0.5,1,1) diffuse=[_Diffuse] ambient=(0.1,0.2,0.3,0.4) specular=(1,1,1,1) emission=(0,0,1,0) separateSpecular=1 pass=2 fail=1 zFail=3 comp=3 passFront=5 failFront=4 zFailFront=6 compFront=2 passBack=7 zFailBack=2 compBack=[_CompBack] readMask=15 writeMask=7 ref=[_Ref] fogStart=10 fogEnd=[_FogEnd] fogDensity=0.5 fogColor=(1,0,0,1) fogMode=3 gpuProgramId=42 colorMaterial=2 channels={0->1 1->3 3->5 5->16 sources=0x0000002B} tags={LightMode=ForwardBase A=Two} lod=300
    pass
      state cull=[_Cull] blendOp=1 blendOpAlpha=1 colorMask=14 color=[_Color] fogColor=[_FogColor] fogMode=0
)");
    EXPECT_TRUE(errors.empty()) << ErrorText();
}
