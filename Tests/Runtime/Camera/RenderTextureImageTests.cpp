/*
 * Runs the shared render texture scenes once per OpenGL ES version, passed in as the test
 * parameter. The first two tests clear targets and check single pixels, while the other three draw
 * a whole scene and compare the picture with a stored reference image. Clears and pixel reads act
 * on the currently bound target, so the order of SetActive calls decides what each check sees.
 * Most tests also capture the log and require that it holds no errors.
 */
#include <string>
#include <vector>

#include "Tests/Runtime/Camera/RenderTextureScenes.h"
#include "Tests/Support/ShaderImageTest.h"

// Render textures on both OpenGL ES devices.

namespace
{
// llvmpipe draws these exactly.
constexpr int kRenderTextureTolerance = 1;

class RenderTextureImages : public RenderTextureScenes<GLES2DeviceTest>, public testing::WithParamInterface<int>
{
protected:
    int DeviceVersion() const override { return GetParam(); }
};
} // namespace

// Every depth format makes a complete target; a clear of the bound texture reads back as its colour, and the
// back buffer keeps its own.
TEST_P(RenderTextureImages, CreatedBoundClearedAndReadBack)
{
    LogCapture log;
    // Blue goes to the back buffer before any texture is bound, so the read at the end can tell
    // whether a green clear leaked onto the screen.
    Clear(0, 0, 1);
    for (int depth = 0; depth <= 2; ++depth)
    {
        SCOPED_TRACE(depth);
        RenderTexture* texture = MakeTarget(32, kRTFormatARGB32, depth);
        // A failed bind has to end the test here, because the clear and read below would otherwise
        // hit whichever target was still bound.
        ASSERT_TRUE(RenderTexture::SetActive(texture));
        EXPECT_EQ(RenderTexture::GetActive(), texture);
        EXPECT_EQ(device->GetCurrentTargetWidth(), 32);
        const float green[4] = {0, 1, 0, 1};
        ClearRenderTarget(kGfxClearAll, green, 1.0f, 0);
        // In a 32 by 32 target (31, 31) is the last pixel, so this also shows that the clear
        // covered the full size.
        EXPECT_EQ(PixelAt(31, 31), (std::vector<int>{0, 255, 0, 255}));
        EXPECT_EQ(texture->IsDepthSampled(), depth != 0 && GetGraphicsCaps().hasDepthTextures);
    }
    RenderTexture* depthTexture = MakeTarget(32, kRTFormatDepth, 0);
    EXPECT_TRUE(depthTexture->Create());
    // Depth format 0 was requested, yet a depth-only target reports 1 once created.
    EXPECT_EQ(depthTexture->GetDepthFormat(), 1);

    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(PixelAt(10, 10), (std::vector<int>{0, 0, 255, 255}));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
    EXPECT_GT(device->GetRenderTextureBytes(), 0);
}

// A clear of part of the target draws the clear shader's quad over the viewport only.
TEST_P(RenderTextureImages, PartialClearDrawsAQuad)
{
    Shader* clear = MakeShader(ContentSource("BuiltinShaders/Internal-Clear.shader"));
    ASSERT_TRUE(clear->IsSupported());
    SetClearShaderForTests(clear);
    RenderTexture* texture = MakeTarget(32, kRTFormatARGB32, 2);
    RenderTexture::SetActive(texture);
    const float black[4] = {0, 0, 0, 1};
    // Black over the whole target gives the pixels outside the smaller viewport a known value.
    ClearRenderTarget(kGfxClearAll, black, 1.0f, 0);
    // The viewport covers x from 0 to 15, so the pixel at x = 4 must turn red and the one at x =
    // 24 must stay black.
    device->SetViewport(0, 0, 16, 32);
    const float red[4] = {1, 0, 0, 1};
    ClearRenderTarget(kGfxClearColor | kGfxClearDepth, red, 1.0f, 0);
    EXPECT_EQ(PixelAt(4, 20), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(24, 20), (std::vector<int>{0, 0, 0, 255}));
}

TEST_P(RenderTextureImages, DrawnIntoThenSampled)
{
    LogCapture log;
    const ImageComparison result =
        CompareWithReference(DrawSampledScene(), "render-texture-sampled", kRenderTextureTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_TRUE(log.Errors().empty());
}

TEST_P(RenderTextureImages, ScreenViewportIsTheWindow)
{
    LogCapture log;
    const ImageComparison result =
        CompareWithReference(DrawWindowScene(), "render-texture-window", kRenderTextureTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_TRUE(log.Errors().empty());
}

TEST_P(RenderTextureImages, GrabPassCopiesTheScreen)
{
    LogCapture log;
    // If no grab texture was published, the scene has already recorded a failure and returns an
    // empty image.
    const ImageComparison result = CompareWithReference(DrawGrabScene(), "render-texture-grab", kRenderTextureTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_TRUE(log.Errors().empty());
}

// The parameter also names each run, giving the suffixes GLES2 and GLES3.
INSTANTIATE_TEST_SUITE_P(BothDevices, RenderTextureImages, testing::Values(2, 3),
                         [](const testing::TestParamInfo<int>& info) { return "GLES" + std::to_string(info.param); });
