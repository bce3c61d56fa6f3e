#include <string>

#include "Tests/Runtime/Shaders/GUITextureScenes.h"
#include "Tests/Support/ShaderImageTest.h" // links the OpenGL ES devices

// Textured rectangles through the GL devices with the content's GUI texture shader, in GUI space (y down).

namespace
{
// Measured: llvmpipe draws these the same on both devices, to the bit.
constexpr int kGUITextureTolerance = 1;

class GUITextureImages : public GUITextureScenes<GLES2DeviceTest>, public testing::WithParamInterface<int>
{
protected:
    int DeviceVersion() const override { return GetParam(); }
};
} // namespace

TEST_P(GUITextureImages, PlainAndNineSliced)
{
    LogCapture log;
    const ImageRGBA8 picture = DrawPlainAndNineSlicedScene();
    const ImageComparison result = CompareWithReference(picture, "gui-texture-gles" + std::to_string(GetParam()),
                                                        kGUITextureTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_TRUE(log.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(BothDevices, GUITextureImages, testing::Values(2, 3),
                         [](const testing::TestParamInfo<int>& info) { return "GLES" + std::to_string(info.param); });
