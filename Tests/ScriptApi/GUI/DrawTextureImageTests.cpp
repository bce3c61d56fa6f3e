#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Tests/ScriptApi/GUI/DrawTextureScenes.h"
#include "Tests/Support/GLESDeviceFixture.h"
#include "Tests/Support/LogCapture.h"

// Script code drawing textures with Graphics.DrawTexture through the GL devices.

namespace
{
// Measured: llvmpipe draws these the same on both devices, to the bit; softpipe within 1 per channel.
constexpr int kDrawTextureTolerance = 1;

class DrawTextureImages : public DrawTextureScenes<OpenedGLES2Device>, public testing::WithParamInterface<int>
{
protected:
    std::unique_ptr<OpenedGLES2Device> NewDevice() override { return std::make_unique<OpenedGLES2Device>(GetParam()); }
};
} // namespace

TEST_P(DrawTextureImages, DrawTextureFromScript)
{
    LogCapture log;
    const ImageRGBA8 picture = DrawTextureFromScriptScene();
    const ImageComparison result = CompareWithReference(picture, "gui-drawtexture-gles" + std::to_string(GetParam()),
                                                        kDrawTextureTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_TRUE(log.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(BothDevices, DrawTextureImages, testing::Values(2, 3),
                         [](const testing::TestParamInfo<int>& info) { return "GLES" + std::to_string(info.param); });
