#include <string>
#include <vector>

#include "Runtime/Graphics/Texture2D.h"
#include "Tests/Support/ShaderImageTest.h"
#include "Tests/Support/TempFolder.h"

// Shaders and materials drawn by the shader system on the OpenGL ES 2 device: the built-in copy shader and the
// content's tinted shader, from the sources the data builder reads.

namespace
{
// Measured as for the device's own pictures: llvmpipe draws these exactly; softpipe stays within 1.
constexpr int kGLES2ShaderTolerance = 1;

class GLES2ShaderImages : public ShaderImageTest
{
protected:
    void SetUp() override
    {
        ShaderImageTest::SetUp();
        if (HasFatalFailure())
            return;
        device->SetWorldMatrix(Matrix4x4f::identity);
    }
    void TearDown() override { ShaderImageTest::TearDown(); }

    // Sets the material's pass and draws a quad from x0 to x1 (clip space) with it.
    void DrawQuad(Orrin::Material& material, float x0, float x1)
    {
        const VertexChannelMap* channels = material.SetPass(0);
        ASSERT_NE(channels, nullptr) << material.GetName();
        std::vector<TestVertex> vertices = {{x0, -0.75f, 0, 255, 255, 255, 255, 0, 0},
                                            {x1, -0.75f, 0, 255, 255, 255, 255, 1, 0},
                                            {x1, 0.75f, 0, 255, 255, 255, 255, 1, 1},
                                            {x0, 0.75f, 0, 255, 255, 255, 255, 0, 1}};
        std::vector<uint16_t> indices = {0, 1, 2, 3};
        VBO* mesh = MakeTestMesh(*device, vertices, indices);
        mesh->DrawVBO(*channels, 0, 4, kPrimitiveQuads, 0, 4);
        device->DeleteVBO(mesh);
    }
};
} // namespace

// The built-in copy shader as the data holds it runs on this device, and a material's colour reaches its
// program: the checker copied on the left, tinted blue-green on the right, over a dark grey clear.
TEST_F(GLES2ShaderImages, BlitCopyAndATintedMaterial)
{
    LogCapture log;
    Shader* blit = MakeShader(ContentSource("BuiltinShaders/Internal-BlitCopy.shader"));
    Shader* tinted = MakeShader(ContentSource("Shaders/Unlit-Tinted.shader"));
    ASSERT_TRUE(blit->IsSupported());
    ASSERT_TRUE(tinted->IsSupported());
    Texture2D* checker = MakeChecker();
    Orrin::Material* copy = MakeMaterial(blit);
    copy->SetTexture(FastPropertyName("_MainTex"), checker);
    Orrin::Material* tint = MakeMaterial(tinted);
    tint->SetTexture(FastPropertyName("_MainTex"), checker);
    tint->SetColor(FastPropertyName("_Color"), ColorRGBAf(0.0f, 0.5f, 1.0f, 1.0f));

    Clear(0.25f, 0.25f, 0.25f);
    DrawQuad(*copy, -0.9f, -0.1f);
    DrawQuad(*tint, 0.1f, 0.9f);
    const ImageRGBA8 picture = ReadBack();
    const ImageComparison result = CompareWithReference(picture, "gles2-shader-materials", kGLES2ShaderTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(Shader::GetErrorShaderUsers().empty());
}
