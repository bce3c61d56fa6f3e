#include <gtest/gtest.h>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Tintora/ParserShader.h"
#include "Runtime/Tintora/ShaderParseDriver.h"
#include "Tools/DataBuilder/Content/ShaderMetalPrograms.h"

namespace
{
// Two passes: the first with two keyword variants, the second with a program the conversion refuses (an input no
// vertex channel feeds).
constexpr const char* kShaderSource = R"(Shader "Test/Two Passes" {
SubShader {
  Pass {
    Program "vp" {
      SubProgram "gles " { Bind "vertex" Vertex "!!GLES
#ifdef VERTEX
void main() {}
#endif
" }
      SubProgram "gles3 " { Bind "vertex" Vertex "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
void main() { gl_FragColor = _Color; }
#endif
" Matrix 0 [glstate_matrix_mvp] Vector 4 [_Color] }
      // A comment with a brace } and a "quote"
      SubProgram "gles3 " { Keywords { "FOG_ON" } Bind "vertex" Vertex Bind "texcoord" TexCoord0 "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
varying vec2 uv;
void main() { gl_Position = _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
varying mediump vec2 uv;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
#endif
" SetTexture 0 [_MainTex] 2D }
    }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
  Pass {
    Program "vp" { SubProgram "gles3 " { "!!GLES3
#ifdef VERTEX
attribute vec4 myInput;
void main() { gl_Position = myInput; }
#endif
#ifdef FRAGMENT
void main() { gl_FragColor = vec4(1.0); }
#endif
" } }
    Program "fp" { SubProgram "gles3 " { "!!GLES3" } }
  }
}
}
)";

size_t CountOf(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

const Tintora::ParserSubProgram* FindMetal(const Tintora::ParserProgram& program, bool vertex, uint64_t keywords)
{
    for (const auto& sub : program.subPrograms)
        if (sub->text.compare(0, 8, vertex ? "metal_vs" : "metal_fs") == 0 && sub->keywordMask == keywords)
            return sub.get();
    return nullptr;
}
} // namespace

// The Metal programs must sit in the pass they were made from, one fragment program per vertex one with the same
// keywords (the fragment stage comes out of the vertex program's text), and carry the bind lines the device
// reads; a pass that does not convert must get none, with a message naming the shader, the pass and the reason.
TEST(ShaderMetalPrograms, EachPassGetsBothStagesOrNone)
{
    std::vector<std::string> failures;
    const std::string source = AddMetalProgramsToShaderSource(kShaderSource, failures);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("shader \"Test/Two Passes\", pass 2: no Metal programs: "), std::string::npos)
        << failures[0];
    EXPECT_NE(failures[0].find("'myInput' has no vertex channel"), std::string::npos) << failures[0];
    EXPECT_EQ(CountOf(source, "SubProgram \"metal \""), 4u);
    EXPECT_EQ(source.find("metal_", source.find("myInput")), std::string::npos);

    ShaderErrors errors;
    const std::unique_ptr<Tintora::ParserShader> shader =
        Tintora::ParseShaderSource(source.data(), source.size(), kGfxRendererMetal, errors);
    ASSERT_TRUE(shader) << source;
    EXPECT_FALSE(HasShaderErrors(errors));
    const auto& pass = static_cast<const Tintora::ParserPass&>(*shader->subShaders[0]->passes[0]);
    const Tintora::ParserProgram& vp = *pass.programs[1];
    const Tintora::ParserProgram& fp = *pass.programs[2];
    uint64_t fogKeyword = 0;
    for (const auto& sub : vp.subPrograms)
        fogKeyword |= sub->keywordMask;
    ASSERT_NE(fogKeyword, 0u);
    for (uint64_t keywords : {uint64_t(0), fogKeyword})
    {
        const Tintora::ParserSubProgram* vertex = FindMetal(vp, true, keywords);
        const Tintora::ParserSubProgram* fragment = FindMetal(fp, false, keywords);
        ASSERT_TRUE(vertex && fragment) << keywords;
        EXPECT_TRUE(FindMetal(vp, false, keywords) == nullptr && FindMetal(fp, true, keywords) == nullptr);
        EXPECT_TRUE(vertex->channels.targetMask & (1u << 1));
    }
    const Tintora::ParserSubProgram& plainVertex = *FindMetal(vp, true, 0);
    ASSERT_EQ(plainVertex.constantBuffers.size(), 1u);
    ASSERT_EQ(plainVertex.constantBuffers[0].matrixParams.size(), 1u);
    EXPECT_EQ(plainVertex.constantBuffers[0].matrixParams[0].name, "glstate_matrix_mvp");
    const Tintora::ParserSubProgram& plainFragment = *FindMetal(fp, false, 0);
    ASSERT_EQ(plainFragment.constantBuffers.size(), 1u);
    ASSERT_EQ(plainFragment.constantBuffers[0].valueParams.size(), 1u);
    EXPECT_EQ(plainFragment.constantBuffers[0].valueParams[0].name, "_Color");
    const Tintora::ParserSubProgram& fogFragment = *FindMetal(fp, false, fogKeyword);
    ASSERT_EQ(fogFragment.textureParams.size(), 1u);
    EXPECT_EQ(fogFragment.textureParams[0].name, "_MainTex");
    // The OpenGL ES programs are kept as they were.
    EXPECT_EQ(CountOf(source, "SubProgram \"gles3 \""), 5u);
    EXPECT_EQ(CountOf(source, "SubProgram \"gles \""), 2u);
}

// A source without OpenGL ES 3 programs comes back byte for byte.
TEST(ShaderMetalPrograms, SourceWithoutGles3ProgramsIsUnchanged)
{
    const std::string source = "Shader \"Plain\" { SubShader { Pass { Color (1,1,1,1) } } }\n";
    std::vector<std::string> failures;
    EXPECT_EQ(AddMetalProgramsToShaderSource(source, failures), source);
    EXPECT_TRUE(failures.empty());
}
