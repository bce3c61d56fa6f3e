#include "Tests/Runtime/Renderer/SpriteRendererScenes.h"
#include "Tests/Support/ShaderImageTest.h"

// A sprite drawn by its sprite renderer with the built-in sprite material's shader on the OpenGL ES 2 device.

namespace
{
// As for the device's own pictures: llvmpipe draws these exactly, softpipe within 1.
constexpr int kSpriteTolerance = 1;

using SpriteRendererImageTest = SpriteRendererScenes<GLES2DeviceTest>;

TEST_F(SpriteRendererImageTest, TracedSpritesDrawnThroughTheirRenderers)
{
    LogCapture log;
    const ImageComparison result =
        CompareWithReference(DrawTracedSpritesScene(), "gles2-sprite-renderer", kSpriteTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_TRUE(log.Errors().empty());
}
} // namespace
