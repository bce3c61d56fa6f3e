#include <string>

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Shaders/GUITextureDrawing.h"
#include "Tests/Support/GUIFrameTexture.h"
#include "Tests/Support/ShaderImageTest.h"

// Textured rectangles through the GL devices with the content's GUI texture shader, in GUI space (y down).

namespace
{
// Measured: llvmpipe draws these the same on both devices, to the bit.
constexpr int kGUITextureTolerance = 1;

std::string GUIShaderSource(const char* name)
{
    std::string path = GRUM_SOURCE_DIR "/Content/BuiltinShaders/";
    path += name;
    return ReadWholeFile(path);
}

class GUITextureImages : public DeviceImageTest
{
protected:
    void SetUp() override
    {
        ShaderImageTest::SetUp();
        if (HasFatalFailure())
            return;
        Shader* shader = MakeShader(GUIShaderSource("Internal-GUITexture.shader"));
        ASSERT_TRUE(shader->IsSupported());
        SetGUITextureMaterialForTests(MakeMaterial(shader));
        Matrix4x4f projection;
        projection.SetOrtho(0, 64, 64, 0, -1, 1);
        device->SetProjectionMatrix(projection);
    }
    void TearDown() override
    {
        SetGUITextureMaterialForTests(nullptr);
        ShaderImageTest::TearDown();
    }

    Texture2D* MakeFrame()
    {
        Texture2D* texture = MakeGUIFrameTexture();
        Own(texture);
        EXPECT_EQ(texture->GetDataWidth(), 16);
        return texture;
    }
};
} // namespace

// Top row: the checker whole at half-intensity colour (drawn as it is), and its upper-right quarter through a
// source rect, tinted green at half alpha (the shader doubles the colour). Below: the frame stretched plain, and nine-sliced with 4-texel
// borders whose corners and edges keep their 4-pixel size however wide the rectangle.
TEST_P(GUITextureImages, PlainAndNineSliced)
{
    LogCapture log;
    Texture2D* checker = MakeChecker();
    Texture2D* frame = MakeFrame();
    Clear(0.1f, 0.1f, 0.3f);
    const ColorRGBA32 neutral(128, 128, 128, 128);
    DrawGUITexture(Rectf(4, 4, 24, 24), checker, neutral, nullptr);
    DrawGUITexture(Rectf(36, 4, 24, 24), checker, Rectf(0.5f, 0.5f, 0.5f, 0.5f), 0, 0, 0, 0,
                   ColorRGBA32(0, 128, 0, 64), nullptr);
    DrawGUITexture(Rectf(4, 32, 24, 28), frame, neutral, nullptr);
    DrawGUITexture(Rectf(32, 32, 28, 28), frame, 4, 4, 4, 4, neutral, nullptr);

    const ImageRGBA8 picture = ReadBack();
    const ImageComparison result = CompareWithReference(picture, "gui-texture-gles" + std::to_string(GetParam()),
                                                        kGUITextureTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_TRUE(log.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(BothDevices, GUITextureImages, testing::Values(2, 3),
                         [](const testing::TestParamInfo<int>& info) { return "GLES" + std::to_string(info.param); });
