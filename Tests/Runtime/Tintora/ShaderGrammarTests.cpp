#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Tests/Runtime/Tintora/ShaderParseFixture.h"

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
  Pass { Cull Off ColorMask Off Blend Off ZWrite On BlendOp [_Op] ColorMask RGB Cull [_Cull] Color [_Color]
         Fog { Mode Off } Fog { Color [_FogColor] } Stencil { Fail [_StencilFail] } }
}
})SRC";
    EXPECT_EQ(Dump(source), R"(shader "State"
  subshader lod=0 tags={}
    pass
      state name=FORWARD BASE zTest=5 zWrite=[_ZWrite] alphaTestRef=0.25 shininess=[_Shininess] cull=1 offsetFactor=-1 offsetUnits=[_Units] lighting=1 alphaToMask=1 dstBlend=6 srcBlendAlpha=[_SrcA] blendOp=4 blendOpAlpha=15 colorMask=[_Mask] color=([_R],0.5,1,1) diffuse=[_Diffuse] ambient=(0.1,0.2,0.3,0.4) specular=(1,1,1,1) emission=(0,0,1,0) separateSpecular=1 pass=2 fail=1 zFail=3 comp=3 passFront=5 failFront=4 zFailFront=6 compFront=2 passBack=7 zFailBack=2 compBack=[_CompBack] readMask=15 writeMask=7 ref=[_Ref] fogStart=10 fogEnd=[_FogEnd] fogDensity=0.5 fogColor=(1,0,0,1) fogMode=3 gpuProgramId=42 colorMaterial=2 channels={0->1 1->3 3->5 5->16 sources=0x0000002B} tags={LightMode=ForwardBase A=Two} lod=300
    pass
      state cull=[_Cull] blendOp=[_Op] blendOpAlpha=[_Op] colorMask=14 color=[_Color] fail=[_StencilFail] fogColor=[_FogColor] fogMode=0
)");
    EXPECT_TRUE(errors.empty()) << ErrorText();
}

// Categories scope state for the sub-shaders inside them, which join the shader's list in source order;
// tags merge inward without replacing inherited keys; use and grab passes carry their own fields only.
TEST_F(ShaderGrammar, ShaderStructure)
{
    const char* source = R"SRC(Shader "Structure" {
CustomEditor "FirstEditor"
Category {
  Tags { "Queue"="Geometry" "RenderType"="Opaque" }
  ZWrite Off
  Category {
    Cull Front
    SubShader {
      Tags { "Queue"="Overlay" "Extra"="Yes" }
      Pass { Tags { "RenderType"="Transparent" "LightMode"="Always" } }
      UsePass "Other/Shader/BASE pass"
      GrabPass { }
      GrabPass { Name "grabbed" Tags { "Q"="R" } Tags { "Q"="S" "T"="U" } "_GrabTexture" }
    }
  }
  SubShader { LOD 100 Pass { Name "second" } }
}
SubShader { Pass { } }
Fallback "Diffuse", 1
Dependency "BaseShader" = "Base/Shader"
Dependency "AddShader" = "Add/Shader"
Fallback "VertexLit"
CustomEditor "SecondEditor"
})SRC";
    EXPECT_EQ(Dump(source), R"(shader "Structure"
  subshader lod=0 tags={Queue=Geometry RenderType=Opaque Extra=Yes}
    pass
      state zWrite=0 cull=1 tags={Queue=Geometry RenderType=Opaque Extra=Yes LightMode=Always}
    usepass "Other/Shader/BASE pass"
    grabpass name="" texture="" tags={}
    grabpass name="GRABBED" texture="_GrabTexture" tags={Q=R T=U}
  subshader lod=100 tags={Queue=Geometry RenderType=Opaque}
    pass
      state name=SECOND zWrite=0 tags={Queue=Geometry RenderType=Opaque} lod=100
  subshader lod=0 tags={}
    pass
      state
  fallback "VertexLit"
  dependency "BaseShader" = "Base/Shader"
  dependency "AddShader" = "Add/Shader"
  customeditor "SecondEditor"
)");
    EXPECT_EQ(Dump("Shader \"Off\" { Fallback Off }"), "shader \"Off\"\n  fallback off\n");
}

// Combiner words of every written form, single and paired (the second word of a pair reads alpha).
TEST_F(ShaderGrammar, TextureStagesAndCombiners)
{
    struct Case
    {
        const char* combine;
        uint32_t color;
        uint32_t alpha;
    };
    const Case cases[] = {
        {"texture", 0x01010000, 0x01010000},
        {"texture * primary", 0x01010103, 0x01010103},
        {"texture * primary, texture", 0x01010103, 0x01050004},
        {"texture * primary double", 0x02010103, 0x02010103},
        {"previous * texture Double", 0x02000101, 0x02000101},
        {"constant alpha Quad", 0x04060000, 0x04060000},
        {"previous + texture", 0x01000201, 0x01000201},
        {"previous +- texture", 0x01000301, 0x01000301},
        {"previous - texture", 0x01000401, 0x01000401},
        {"previous dot3 texture", 0x01000601, 0x01000601},
        {"previous dot3rgba texture", 0x01000701, 0x01000701},
        {"previous * constant + texture", 0x0100A201, 0x0100A201},
        {"previous * constant +- texture", 0x0100C201, 0x0100C201},
        {"previous * constant - texture", 0x0100E201, 0x0100E201},
        {"one - texture lerp(previous) primary", 0x01098003, 0x01098003},
        {"texture lerp(texture alpha) one - previous alpha", 0x0101850C, 0x0101850C},
        {"texture * primary, previous * texture alpha quad", 0x01010103, 0x04040105},
    };
    for (const Case& c : cases)
    {
        auto shader =
            Parse(std::string("Shader \"S\" { SubShader { Pass { SetTexture [_T] { combine ") + c.combine + " } } } }");
        ASSERT_TRUE(shader) << c.combine << "\n" << ErrorText();
        const auto& pass = static_cast<const Tintora::ParserPass&>(*shader->subShaders[0]->passes[0]);
        ASSERT_EQ(pass.textureStages.size(), 1u);
        EXPECT_EQ(pass.textureStages[0].colorCombiner, c.color) << c.combine;
        EXPECT_EQ(pass.textureStages[0].alphaCombiner, c.alpha) << c.combine;
    }

    const char* source = R"SRC(Shader "Stages" {
SubShader { Pass {
  SetTexture [_Plain]
  SetTexture [_MainTex] { ConstantColor (1, [_G], 0, 1) Matrix [_TexMatrix] combine texture * constant }
  SetTexture [_Second] { ConstantColor [_Tint] }
} Pass { } }
})SRC";
    EXPECT_EQ(Dump(source), R"(shader "Stages"
  subshader lod=0 tags={}
    pass
      state
      stage [_Plain] color=0x01010000 alpha=0x01050004
      stage [_MainTex] matrix=[_TexMatrix] color=0x01010102 alpha=0x01010102 constant=(1,[_G],0,1)
      stage [_Second] color=0x01010000 alpha=0x01050004 constant=[_Tint]
    pass
      state
)");
}

// A program's sub-programs with every kind of line: text, keywords, bindings (unchecked), uniforms in and out
// of constant buffers, textures with and without units, buffers. Sub-programs for other renderers are parsed
// and dropped without registering their keywords; unnamed ones are kept. A replaced Keywords block has still
// registered its names.
TEST_F(ShaderGrammar, ProgramsAndSubPrograms)
{
    const char* source = R"SRC(Shader "Programs" {
SubShader { Pass {
  Program "vp" {
    SubProgram "opengl " { "!!ARBvp1.0" Vector 0 [_Dropped] Keywords { "DROPPED_KEYWORD" } }
    SubProgram "gles d3d9 " {
      Keywords { "IGNORED" }
      Keywords { "SPOT" "MY_KEYWORD" }
      Bind "vertex" Vertex
      Bind "texcoord1" normal
      Bind "unknown" attr0
      "!!GLES first"
      Vector 0 [_Color]
      Vector 1 [_Dir] 3
      Float 2 [_Scale]
      ScalarInt 3 [_I] ScalarBool 4 [_B] ScalarHalf 5 [_H] ScalarShort 6 [_S]
      VectorInt 7 [_VI] 2 VectorBool 8 [_VB] 3 VectorHalf 9 [_VH] 4 VectorShort 10 [_VS] 1
      Matrix 11 [_M] Matrix 15 [_M3] 3 MatrixHalf 18 [_MH] MatrixHalf 22 [_MH2] 2
      ConstBuffer "$Globals" 96
      Vector 0 [_InBuffer]
      Matrix 16 [_InBufferMatrix]
      ConstBuffer "Second" 16
      Float 0 [_InSecond]
      BindCB "$Globals" 0
      SetBuffer 2 [_Buffer]
      SetTexture 0 [_MainTex] 2D 3
      SetTexture 4 [_Bump] 2D
      SetTexture [_Cube] CUBE
      Vector 1 [_AfterTexture]
      "!!GLES last"
    }
    SubProgram { "unnamed" }
  }
  Program "fp" { SubProgram "glesdesktop " { "dropped" } }
} }
})SRC";
    EXPECT_EQ(Dump(source), R"(shader "Programs"
  subshader lod=0 tags={}
    pass
      state
      program vp
        subprogram "!!GLES last"
          channels {0->1 4->3 -1->13 sources=0x00000011}
          keywords 0x00100001
          value _Color type=0 index=0 count=4
          value _Dir type=0 index=1 count=3
          value _Scale type=0 index=2 count=1
          value _I type=1 index=3 count=1
          value _B type=2 index=4 count=1
          value _H type=3 index=5 count=1
          value _S type=4 index=6 count=1
          value _VI type=1 index=7 count=2
          value _VB type=2 index=8 count=3
          value _VH type=3 index=9 count=4
          value _VS type=4 index=10 count=1
          matrix _M type=0 index=11 count=4
          matrix _M3 type=0 index=15 count=3
          matrix _MH type=3 index=18 count=4
          matrix _MH2 type=3 index=22 count=2
          texture _MainTex unit=0 sampler=3 dimension=2
          texture _Bump unit=4 sampler=4 dimension=2
          texture _Cube unit=2 sampler=2 dimension=4
          buffer _Buffer index=2
          cbuffer $Globals size=96
            value _InBuffer type=0 index=0 count=4
            matrix _InBufferMatrix type=0 index=16 count=4
          cbuffer Second size=16
            value _InSecond type=0 index=0 count=1
            value _AfterTexture type=0 index=1 count=4
          bindcb $Globals index=0
        subprogram "unnamed"
      program fp
)");
    EXPECT_TRUE(errors.empty()) << ErrorText();
    EXPECT_EQ(GetShaderKeywordIndex("DROPPED_KEYWORD"), 21);
}

// Which sub-programs each device keeps by their platform strings: "gles " with its space is no part of
// "glesdesktop ", and devices without a name keep everything.
TEST_F(ShaderGrammar, SubProgramsByRenderer)
{
    const char* source = R"SRC(Shader "R" { SubShader { Pass { Program "vp" {
  SubProgram "gles " { "a" } SubProgram "glesdesktop " { "b" } SubProgram "opengl " { "c" } SubProgram { "d" }
} } } })SRC";
    struct Case
    {
        int renderer;
        const char* kept;
    };
    const Case cases[] = {{8, "ad"}, {10, "bd"}, {0, "cd"}, {11, "abcd"}, {16, "abcd"}, {4, "abcd"}};
    for (const Case& c : cases)
    {
        auto shader = Parse(source, c.renderer);
        ASSERT_TRUE(shader) << ErrorText();
        const auto& pass = static_cast<const Tintora::ParserPass&>(*shader->subShaders[0]->passes[0]);
        std::string kept;
        for (const auto& sub : pass.programs[1]->subPrograms)
            kept += sub->text;
        EXPECT_EQ(kept, c.kept) << "renderer " << c.renderer;
    }
}

// Checks that report and go on: an unknown program type, a second program of one type (the later one stays),
// and channel bindings the fixed-function inputs cannot take (reported at line 0, binding skipped). A binding
// of an unknown name to an attribute is valid but, having no source, is not merged into the pass.
TEST_F(ShaderGrammar, ReportedChecksKeepParsing)
{
    const char* source = R"SRC(Shader "Checks" {
SubShader { Pass {
  Program "xp" { SubProgram { "x" }
  }
  Program "fp" { SubProgram { "first" } }
  Program "fp" { SubProgram { "second" }
  }
  BindChannels {
    Bind "Normal", color
    Bind "nothing", vertex
    Bind "nothing", attr2
    Bind "Tangent", texcoord1
    Bind "TANGENT", normal
  }
} }
})SRC";
    auto shader = Parse(source);
    ASSERT_TRUE(shader);
    EXPECT_EQ(ErrorText(), "0: Invalid channel binding (-1 to 1)\n"
                           "0: Invalid channel binding (1 to 2)\n"
                           "0: Invalid channel binding (5 to 3)\n"
                           "4: Shader program had errors\n"
                           "7: Shader program of type 'fp' already exists\n");
    EXPECT_TRUE(HasShaderErrors(errors));
    EXPECT_EQ(DumpParseTree(*shader), R"(shader "Checks"
  subshader lod=0 tags={}
    pass
      state channels={5->6 sources=0x00000020}
      program fp
        subprogram "second"
)");
}

struct RejectCase
{
    const char* source;
    const char* errors;
};

// Sources the grammar refuses, with the one report at the line of the first token that cannot continue.
TEST_F(ShaderGrammar, RejectedSources)
{
    const RejectCase cases[] = {
        {"", "1: Parse error: syntax error\n"},
        {"Shader \"a\" {\n", "2: Parse error: syntax error\n"},
        {"Shader \"a\" { }\nx", "2: Parse error: syntax error\n"},
        {"Shader \"a\" { } }", "1: Parse error: syntax error\n"},
        {"Shader a { }", "1: Parse error: syntax error\n"},
        // Properties stand before any sub-shader; a sub-shader holds at least one pass.
        {"Shader \"a\" { SubShader { Pass { } }\nProperties { } }", "2: Parse error: syntax error\n"},
        {"Shader \"a\" {\nSubShader {\n}\n}", "3: Parse error: syntax error\n"},
        // Commands after the last pass or between texture stages.
        {"Shader \"a\" { SubShader { Pass { } ZWrite Off\n} }", "2: Parse error: syntax error\n"},
        {"Shader \"a\" { SubShader { Pass { SetTexture [_A] { }\nZWrite Off } } }", "2: Parse error: syntax error\n"},
        // A Bind after a texture parameter: channel words are plain words in the texture block.
        {"Shader \"a\" { SubShader { Pass { Program \"vp\" { SubProgram { SetTexture [_T] 2D\nBind \"vertex\" vertex } "
         "} } } }",
         "2: Parse error: syntax error\n"},
        // A texture without options leaves the texture block open, where "color" is a plain word.
        {"Shader \"a\" { Properties { _T (\"T\", 2D) = \"white\"\n_C (\"C\", Color) = (1,1,1,1) } SubShader { Pass { } "
         "} }",
         "2: Parse error: syntax error\n"},
        {"Shader \"a\" { SubShader { Pass { Color [_A-B] } } }", "1: Parse error: syntax error\n"},
        {"Shader \"a\" { Properties { _V (\"V\", Vector) = 1 } }", "1: Parse error: syntax error\n"},
        {"Shader \"a\" { SubShader { Pass { Blend SrcAlpha } } }", "1: Parse error: syntax error\n"},
        {"Shader \"a\" { SubShader { Pass { Tags { A = 1 } } } }", "1: Parse error: syntax error\n"},
        {"Shader \"a\" { SubShader { Pass { Stencil { Ref 1 Cull } } } }", "1: Parse error: syntax error\n"},
        {"Shader \"a\" { SubShader { Pass { } } \xC3\xA9 }", "1: Parse error: syntax error\n"},
        // Lexer failures end the input, which the grammar then reports too.
        {"Shader \"a\" {\n/* open", "2: Parse error: Block comment not closed (EOF in comment)\n"
                                    "2: Parse error: syntax error\n"},
        {"Shader \"a\" { #error broken\nSubShader { Pass { } } }", "1: broken\n"},
        {"Shader \"a\" { #warning", "1: Parse error: #warning not terminated\n1: Parse error: syntax error\n"},
    };
    for (const RejectCase& c : cases)
    {
        auto shader = Parse(c.source);
        const bool accepted = shader != nullptr;
        EXPECT_EQ(ErrorText(), c.errors) << c.source;
        // An "#error" is reported while the source still parses.
        EXPECT_EQ(accepted, std::string(c.errors) == "1: broken\n") << c.source;
    }
}

// Integers are numbers truncated toward zero; numbers beyond the int range stop at its ends, and so does a
// "#line" of many digits, whose following line breaks do not wrap the count.
TEST_F(ShaderGrammar, IntegersFromNumbers)
{
    auto lodOf = [&](const std::string& lod) {
        auto shader = Parse("Shader \"L\" { SubShader { LOD " + lod + " Pass { } } }");
        return shader ? shader->subShaders[0]->lod : -12345;
    };
    EXPECT_EQ(lodOf("200.9"), 200);
    EXPECT_EQ(lodOf("-3.7"), -3);
    EXPECT_EQ(lodOf("99999999999"), INT_MAX);
    EXPECT_EQ(lodOf("-" + std::string(60, '9')), INT_MIN);

    EXPECT_FALSE(Parse("Shader \"L\" {\n#line " + std::string(300, '9') + "\n\n\n x"));
    EXPECT_EQ(ErrorText(), std::to_string(INT_MAX) + ": Parse error: syntax error\n");
}
