#include <string>
#include <vector>

#include "Runtime/Graphics/BuiltinTextures.h"
#include "Tests/Runtime/Shaders/ShaderMaterialScenes.h"
#include "Tests/Support/ShaderImageTest.h"

// Shaders and materials drawn by the shader system on the OpenGL ES 2 device.

namespace
{
// Measured as for the device's own pictures: llvmpipe draws these exactly; softpipe stays within 1.
constexpr int kGLES2ShaderTolerance = 1;

using GLES2ShaderImages = ShaderMaterialScenes<GLES2DeviceTest>;
} // namespace

TEST_F(GLES2ShaderImages, BlitCopyAndATintedMaterial)
{
    LogCapture log;
    const ImageComparison result =
        CompareWithReference(DrawBlitAndTintScene(), "gles2-shader-materials", kGLES2ShaderTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(Shader::GetErrorShaderUsers().empty());
}

namespace
{
// A material whose texture property names a default and has no texture set samples that default.
std::string DefaultTextureShader(const std::string& name)
{
    return "Shader \"Test/Default " + name + "\" { Properties { _MainTex (\"Texture\", 2D) = \"" + name +
           "\" {} }\nSubShader { Pass { ZTest Always Cull Off ZWrite Off\n"
           "  Program \"vp\" { SubProgram \"gles \" { Bind \"vertex\" Vertex Bind \"texcoord\" TexCoord0 \"!!GLES\n"
           "#ifdef VERTEX\nattribute vec4 _glesVertex;\nattribute vec4 _glesMultiTexCoord0;\n"
           "uniform mat4 glstate_matrix_mvp;\nvarying vec2 uv;\n"
           "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }\n#endif\n"
           "#ifdef FRAGMENT\nprecision mediump float;\nuniform sampler2D _MainTex;\nvarying vec2 uv;\n"
           "void main() { gl_FragColor = texture2D(_MainTex, uv); }\n#endif\n\"\n"
           "    Matrix 0 [glstate_matrix_mvp] SetTexture 0 [_MainTex] 2D } }\n"
           "  Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } } } }\nFallback Off }";
}
} // namespace

// Every default a texture property can name samples its own built-in texture (untextured materials used to
// sample the grey fallback whatever they named, so a "white" material drew at half brightness); no name at all
// samples the fallback of the dimension.
TEST_F(GLES2ShaderImages, TexturePropertyDefaultsSampleTheirBuiltinTextures)
{
    InitBuiltinTextures();
    struct DefaultTexel
    {
        const char* name;
        uint8_t rgba[4];
    };
    const DefaultTexel kDefaults[] = {
        {"white", {255, 255, 255, 255}}, {"black", {0, 0, 0, 0}},       {"gray", {127, 127, 127, 127}},
        {"grey", {127, 127, 127, 127}},  {"bump", {127, 127, 255, 127}}, {"red", {255, 0, 0, 0}},
        {"", {128, 128, 128, 128}},
    };
    for (const DefaultTexel& expected : kDefaults)
    {
        SCOPED_TRACE(std::string("\"") + expected.name + "\"");
        Shader* shader = MakeShader(DefaultTextureShader(expected.name));
        ASSERT_TRUE(shader->IsSupported());
        Clear(0.25f, 0.5f, 0.75f);
        DrawQuad(*MakeMaterial(shader), -0.9f, 0.9f);
        const ImageRGBA8 picture = ReadBack();
        const uint8_t* centre = picture.RowFromTop(picture.height / 2) + picture.width / 2 * 4;
        EXPECT_EQ(std::vector<int>(centre, centre + 4), std::vector<int>(expected.rgba, expected.rgba + 4));
    }
    ResetBuiltinTextures();
}
