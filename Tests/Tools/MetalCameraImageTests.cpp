// The camera pass's pictures on the Metal device, with the Metal programs the data builder makes from the
// scenes' OpenGL ES programs, compared with the OpenGL ES references.

#include <string>
#include <vector>

#include "Tests/Runtime/RenderLoops/CameraTargetScenes.h"
#include "Tests/Tools/MetalShaderSceneDevice.h"

namespace
{
// The Metal programs write a half-precision colour and the two drivers round apart: within 2 per channel.
constexpr int kMetalCameraTolerance = 2;

using MetalCameraImages = CameraTargetScenes<MetalShaderSceneTest>;

TEST_F(MetalCameraImages, ACameraRendersIntoATextureTheScreenSamples)
{
    LogCapture log;
    const ImageComparison result =
        CompareWithReference(DrawTargetTextureScene(), "camera-target-texture", kMetalCameraTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(MetalCameraImages, DepthTexturesAreDrawnAndPublished)
{
    LogCapture log;
    const ImageComparison result =
        CompareWithReference(DrawDepthTexturesScene(), "camera-depth-textures", kMetalCameraTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(MetalCameraImages, MissingDepthShadersSkipTheDepthTextures)
{
    LogCapture log;
    const ImageRGBA8 picture = DrawWithoutDepthShadersScene();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{});
    EXPECT_EQ(picture.PixelFromTop(0, 0), 0x0000FFFFu);
}

TEST_F(MetalCameraImages, SkyboxDrawnByTheCamerasClear)
{
    LogCapture log;
    const ImageComparison result = CompareWithReference(DrawSkyboxScene(), "camera-skybox", kMetalCameraTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(MetalCameraImages, BlitChainThroughTwoImageFilters)
{
    LogCapture log;
    const ImageComparison result =
        CompareWithReference(DrawFilterChainScene(), "camera-filter-chain", kMetalCameraTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(MetalCameraImages, ScreenshotsAtSuperSizeOneAndTwo)
{
    LogCapture log;
    ExpectScreenshotsAtSuperSizes(kMetalCameraTolerance);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(MetalCameraImages, OversizedScreenshotIsRefused)
{
    ExpectOversizedScreenshotRefused();
}
} // namespace
