#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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

TEST(MetalProgramConversion, BothStylesGiveTheNamesTheDevicePatches)
{
    for (const char* program : {kBlitProgram, kModernProgram})
    {
        std::string vs, fs, error;
        ASSERT_TRUE(ConvertGles3ProgramToMetal(program, true, vs, error)) << error;
        ASSERT_TRUE(ConvertGles3ProgramToMetal(program, false, fs, error)) << error;
        EXPECT_EQ(vs.compare(0, 9, "metal_vs\n"), 0);
        EXPECT_EQ(fs.compare(0, 9, "metal_fs\n"), 0);
        for (const char* name : {"vertex xlatMtlShaderOutput xlatMtlMain(", "xlatMtlShaderInput _mtl_i [[stage_in]]",
                                 "constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]]", "float4 gl_Position [[position]]",
                                 "return _mtl_o;", "struct xlatMtlShaderOutput"})
            EXPECT_TRUE(Contains(vs, name)) << name << "\n" << vs;
        for (const char* name : {"fragment xlatMtlShaderOutput xlatMtlMain(", "half4 _glesFragData_0 [[color(0)]]",
                                 "struct xlatMtlShaderInput", "_mtl_o._glesFragData_0 = half4("})
            EXPECT_TRUE(Contains(fs, name)) << name << "\n" << fs;
        EXPECT_FALSE(Contains(vs + fs, "main0")) << vs << fs;
    }
}

TEST(MetalProgramConversion, BadTextSaysWhichStepAndWhy)
{
    std::string metal, error;
    EXPECT_FALSE(ConvertGles3ProgramToMetal("#ifdef VERTEX\nvoid main() { gl_Position = nothing; }\n#endif\n", true,
                                            metal, error));
    EXPECT_TRUE(Contains(error, "the OpenGL ES 3 text does not compile")) << error;
    EXPECT_TRUE(Contains(error, "nothing")) << error;
    EXPECT_TRUE(metal.empty());
}

// Every OpenGL ES 3 program of the content, both stages: the Metal device draws nothing it cannot read.
TEST(MetalProgramConversion, EveryContentProgramConverts)
{
    namespace fs = std::filesystem;
    const std::string tag = "\"!!GLES3\n";
    int stages = 0;
    std::string failures;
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
                std::string metal, error;
                ++stages;
                if (!ConvertGles3ProgramToMetal(program, vertex, metal, error))
                    failures += file.path().filename().string() + (vertex ? " vertex: " : " fragment: ") + error +
                                "\n";
            }
        }
    }
    EXPECT_GT(stages, 500);
    EXPECT_EQ(failures, "");
}
