#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Platform/Metal/MetalShaderTranslator.h"
#include "Runtime/Metal/GpuProgramMetal.h"
#include "Tools/DataBuilder/Content/MetalProgramConversion.h"

namespace
{
// An ES 2 style program, as most passes write theirs.
constexpr const char* kBlitProgram = R"(
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
varying vec2 uv;
uniform sampler2D _Height;
void main()
{
    gl_Position = glstate_matrix_mvp * (_glesVertex + texture2DLod(_Height, _glesMultiTexCoord0.xy, 0.0));
    uv = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform lowp sampler3D _Lut;
varying vec2 uv;
float Shade(vec2 p) { return texture2D(_MainTex, p).x; }
void main() { gl_FragColor = texture2D(_MainTex, uv) * _Color * Shade(uv) * texture3D(_Lut, vec3(uv, 0.5)); }
#endif
)";

// A "#version 300 es" program with its own colour output, which it reads back and writes in part, comparing
// vectors.
constexpr const char* kModernProgram = R"(#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
out highp vec2 xlv_UV;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; xlv_UV = _glesVertex.xy; }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform vec4 _Color;
in highp vec2 xlv_UV;
out vec4 fragColor;
void main()
{
    fragColor = vec4(xlv_UV, 0.0, 1.0);
    bvec4 low = lessThan(_Color, vec4(0.5));
    fragColor.rgb = mix(fragColor.rgb, vec3(1.0), vec3(low.xyz));
    if (any(greaterThanEqual(_Color.xy, vec2(0.25))))
        fragColor.a *= 0.5;
}
#endif
)";

bool Contains(const std::string& text, const char* what)
{
    return text.find(what) != std::string::npos;
}
} // namespace

// The device's program creation and fog patches find what they need by exact text, in both source styles.
TEST(MetalProgramConversion, BothStylesGiveTheNamesTheDevicePatches)
{
    for (const char* program : {kBlitProgram, kModernProgram})
    {
        MetalProgramStage vertex, fragment;
        std::string error;
        ASSERT_TRUE(ConvertGles3ProgramToMetal(program, true, vertex, error)) << error;
        ASSERT_TRUE(ConvertGles3ProgramToMetal(program, false, fragment, error)) << error;
        const std::string& vs = vertex.text;
        const std::string& fs = fragment.text;
        EXPECT_EQ(vs.compare(0, 9, "metal_vs\n"), 0);
        EXPECT_EQ(fs.compare(0, 9, "metal_fs\n"), 0);
        for (const char* name : {"vertex xlatMtlShaderOutput xlatMtlMain(", "xlatMtlShaderInput _mtl_i [[stage_in]]",
                                 "constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]]",
                                 "float4 gl_Position [[position]]", "return _mtl_o;", "struct xlatMtlShaderOutput"})
            EXPECT_TRUE(Contains(vs, name)) << name << "\n" << vs;
        for (const char* name : {"fragment xlatMtlShaderOutput xlatMtlMain(", "half4 _glesFragData_0 [[color(0)]]",
                                 "struct xlatMtlShaderInput", "_mtl_o._glesFragData_0 = half4("})
            EXPECT_TRUE(Contains(fs, name)) << name << "\n" << fs;
        EXPECT_FALSE(Contains(vs + fs, "main0")) << vs << fs;
        // Fog draws through variants that the device patches into the text; a searched name that differs by a
        // line break would draw without fog and say nothing.
        std::string fogged = fragment.text.substr(9);
        ASSERT_TRUE(PatchMetalFragmentFog(fogged)) << fragment.text;
        EXPECT_TRUE(TranslateMetalShaderSource(fogged).Succeeded()) << fogged;
        for (int mode = 1; mode <= 3; ++mode)
        {
            std::string text = vertex.text.substr(9);
            ASSERT_TRUE(PatchMetalVertexFog(text, mode)) << mode << "\n" << vertex.text;
            EXPECT_TRUE(TranslateMetalShaderSource(text).Succeeded()) << text;
        }
    }
}

TEST(MetalProgramConversion, BadTextSaysWhichStepAndWhy)
{
    MetalProgramStage metal;
    std::string error;
    EXPECT_FALSE(ConvertGles3ProgramToMetal("#ifdef VERTEX\nvoid main() { gl_Position = nothing; }\n#endif\n", true,
                                            metal, error));
    EXPECT_TRUE(Contains(error, "the OpenGL ES 3 text does not compile")) << error;
    EXPECT_TRUE(Contains(error, "nothing")) << error;
    EXPECT_TRUE(metal.text.empty());
}

// A program that failed once fails again with the same message when a later shader shares it, and one that
// converts after it is not touched by the failure.
TEST(MetalProgramConversion, SharedConversionsRepeatFailures)
{
    const std::string bad = "#ifdef VERTEX\nvoid main() { gl_Position = nothing; }\n#endif\n";
    MetalProgramConversions conversions;
    std::string first, second;
    MetalProgramStage metal;
    EXPECT_FALSE(conversions.Convert(bad, true, metal, first));
    EXPECT_FALSE(conversions.Convert(bad, true, metal, second));
    EXPECT_TRUE(Contains(first, "the OpenGL ES 3 text does not compile")) << first;
    EXPECT_EQ(first, second);
    EXPECT_TRUE(metal.text.empty());
    std::string error;
    ASSERT_TRUE(conversions.Convert(kBlitProgram, false, metal, error)) << error;
    EXPECT_EQ(metal.text.compare(0, 9, "metal_fs\n"), 0);
}

// The device reads values at the offsets the bind lines give and binds inputs and textures at their slots, so a
// wrong offset, slot or attribute order draws garbage without any error.
TEST(MetalProgramConversion, BindLinesGiveTheSlotsOfTheText)
{
    MetalProgramStage vertex, fragment;
    std::string error;
    ASSERT_TRUE(ConvertGles3ProgramToMetal(kBlitProgram, true, vertex, error)) << error;
    ASSERT_TRUE(ConvertGles3ProgramToMetal(kBlitProgram, false, fragment, error)) << error;
    EXPECT_EQ(vertex.bindings, "Bind \"vertex\" Vertex\nBind \"texcoord\" TexCoord0\nConstBuffer \"$Globals\" 64\n"
                               "Matrix 0 [glstate_matrix_mvp]\nBindCB \"$Globals\" 0\nSetTexture 0 [_Height] 2D 0\n");
    EXPECT_TRUE(Contains(vertex.text, "_glesVertex [[attribute(0)]]")) << vertex.text;
    EXPECT_TRUE(Contains(vertex.text, "_glesMultiTexCoord0 [[attribute(1)]]")) << vertex.text;
    EXPECT_EQ(fragment.bindings, "ConstBuffer \"$Globals\" 16\nVector 0 [_Color] 4\nBindCB \"$Globals\" 0\n"
                                 "SetTexture 0 [_MainTex] 2D 0\nSetTexture 1 [_Lut] 3D 1\n");
    EXPECT_TRUE(Contains(fragment.text, "[[texture(1)]]")) << fragment.text;
}

// Inputs take the slots of the bound inputs in input order whatever order the program declares them in; the
// tangent takes the first free coordinate input; the coordinates of units 2 and 3, which only immediate draws
// feed (multi-tap blits), come after them without a bind line; those of units 4 to 7 read the default value
// instead of an attribute the vertex layout would not have.
TEST(MetalProgramConversion, VertexInputsFollowTheDeviceLayout)
{
    const char* program = R"(
#ifdef VERTEX
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesTANGENT;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord2;
attribute vec4 _glesMultiTexCoord5;
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform float _Scale;
uniform vec3 _Offset;
varying vec4 c;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; c = _glesMultiTexCoord0 + _glesTANGENT
                + vec4(_glesNormal * _Offset, _Scale) + _glesMultiTexCoord2 + _glesMultiTexCoord5; }
#endif
#ifdef FRAGMENT
varying lowp vec4 c;
void main() { gl_FragColor = c; }
#endif
)";
    MetalProgramStage vertex;
    std::string error;
    ASSERT_TRUE(ConvertGles3ProgramToMetal(program, true, vertex, error)) << error;
    EXPECT_EQ(
        vertex.bindings,
        "Bind \"vertex\" Vertex\nBind \"normal\" Normal\nBind \"texcoord\" TexCoord0\nBind \"tangent\" TexCoord2\n"
        "ConstBuffer \"$Globals\" 96\nMatrix 0 [glstate_matrix_mvp]\nFloat 64 [_Scale]\nVector 80 [_Offset] 3\n"
        "BindCB \"$Globals\" 0\n");
    for (const char* slot : {"_glesVertex [[attribute(0)]]", "_glesNormal [[attribute(1)]]",
                             "_glesMultiTexCoord0 [[attribute(2)]]", "_glesTANGENT [[attribute(3)]]",
                             "_glesMultiTexCoord2 [[attribute(4)]]"})
        EXPECT_TRUE(Contains(vertex.text, slot)) << slot << "\n" << vertex.text;
    EXPECT_FALSE(Contains(vertex.text, "attribute(5)")) << vertex.text;

    MetalProgramStage refused;
    EXPECT_FALSE(ConvertGles3ProgramToMetal("#ifdef VERTEX\nattribute vec4 myInput;\nvoid main() { gl_Position = "
                                            "myInput; }\n#endif\n",
                                            true, refused, error));
    EXPECT_TRUE(Contains(error, "'myInput' has no vertex channel")) << error;
}

// Every OpenGL ES 3 program of the content, both stages: the Metal device draws nothing it cannot read.
TEST(MetalProgramConversion, EveryContentProgramConverts)
{
    namespace fs = std::filesystem;
    const std::string tag = "\"!!GLES3\n";
    int stages = 0;
    std::string failures;
    // The build converts through one set of conversions: what it answers for a program shared by shaders, or
    // for a stage whose checked text an earlier one had, must be what a conversion of its own gives.
    MetalProgramConversions build;
    std::string differences;
    for (const auto& file : fs::recursive_directory_iterator(fs::path(GRUM_SOURCE_DIR) / "Content"))
    {
        if (file.path().extension() != ".shader")
            continue;
        std::ifstream in(file.path(), std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        const std::string text = buffer.str();
        for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1))
        {
            const size_t begin = at + tag.size();
            const size_t end = text.find('"', begin);
            ASSERT_NE(end, std::string::npos) << file.path();
            const std::string program = text.substr(begin, end - begin);
            for (bool vertex : {true, false})
            {
                MetalProgramStage metal;
                std::string error;
                ++stages;
                const bool converted = ConvertGles3ProgramToMetal(program, vertex, metal, error);
                if (!converted)
                    failures += file.path().filename().string() + (vertex ? " vertex: " : " fragment: ") + error +
                                "\n";
                MetalProgramStage shared;
                std::string sharedError;
                if (build.Convert(program, vertex, shared, sharedError) != converted || shared.text != metal.text ||
                    shared.bindings != metal.bindings || sharedError != (converted ? "" : error))
                    differences += file.path().filename().string() + (vertex ? " vertex\n" : " fragment\n");
            }
        }
    }
    EXPECT_GT(stages, 500);
    EXPECT_EQ(failures, "");
    EXPECT_EQ(differences, "");
}
