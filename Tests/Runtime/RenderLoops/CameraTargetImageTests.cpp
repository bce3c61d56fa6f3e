/*
 * Draws the scenes of CameraTargetScenes on an OpenGL ES device and judges the pictures, most of
 * them against stored references. Each test body runs once per device version. The scene helpers
 * hold expectations of their own, so a failure can come from inside them as well as from the
 * picture or the captured log.
 */
#include <string>
#include <vector>

#include "Tests/Runtime/RenderLoops/CameraTargetScenes.h"
#include "Tests/Support/ShaderImageTest.h"

// The camera pass's pictures on both OpenGL ES devices.

namespace
{
constexpr int kCameraTargetTolerance = 1;

class CameraTargetImages : public CameraTargetScenes<GLES2DeviceTest>, public testing::WithParamInterface<int>
{
protected:
    // Hands the test parameter to the device fixture, so one body serves versions 3 and 2.
    int DeviceVersion() const override { return GetParam(); }
};

TEST_P(CameraTargetImages, ACameraRendersIntoATextureTheScreenSamples)
{
    LogCapture log;
    const ImageComparison result =
        CompareWithReference(DrawTargetTextureScene(), "camera-target-texture", kCameraTargetTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_P(CameraTargetImages, DepthTexturesAreDrawnAndPublished)
{
    LogCapture log;
    const ImageComparison result =
        CompareWithReference(DrawDepthTexturesScene(), "camera-depth-textures", kCameraTargetTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_P(CameraTargetImages, MissingDepthShadersSkipTheDepthTextures)
{
    LogCapture log;
    const ImageRGBA8 picture = DrawWithoutDepthShadersScene();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{});
    // The corner lies outside the cube and keeps the clear colour: blue (0, 0, 1, 1) packs as
    // 0x0000FFFF, red in the top byte.
    EXPECT_EQ(picture.PixelFromTop(0, 0), 0x0000FFFFu);
}

TEST_P(CameraTargetImages, SkyboxDrawnByTheCamerasClear)
{
    LogCapture log;
    const ImageComparison result = CompareWithReference(DrawSkyboxScene(), "camera-skybox", kCameraTargetTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_P(CameraTargetImages, BlitChainThroughTwoImageFilters)
{
    LogCapture log;
    // The filters are registered in reverse, so the picture depends on component order: background
    // (0.1, 0.2, 0.3) inverts to (0.9, 0.8, 0.7), then darkens to (0.9, 0.4, 0.35).
    const ImageComparison result =
        CompareWithReference(DrawFilterChainScene(), "camera-filter-chain", kCameraTargetTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_P(CameraTargetImages, ScreenshotsAtSuperSizeOneAndTwo)
{
    if (GetParam() != 3)
        GTEST_SKIP() << "the screenshot references are drawn by the OpenGL ES 3 device";
    LogCapture log;
    ExpectScreenshotsAtSuperSizes(kCameraTargetTolerance);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_P(CameraTargetImages, OversizedScreenshotIsRefused)
{
    if (GetParam() != 3)
        GTEST_SKIP() << "one device is enough";
    // No empty-log check here, as the refusal must log: 2000 pixels times 16 is 32000, over 16384.
    ExpectOversizedScreenshotRefused();
}

INSTANTIATE_TEST_SUITE_P(BothDevices, CameraTargetImages, testing::Values(3, 2),
                         [](const testing::TestParamInfo<int>& info) { return "GLES" + std::to_string(info.param); });
} // namespace
