#include <string>

#include "Tests/Runtime/Player/CanvasCameraScenes.h"
#include "Tests/Support/ShaderImageTest.h" // links the OpenGL ES devices

// Canvases the cameras draw on both GL devices.

namespace
{
// llvmpipe draws these flat quads exactly on both devices.
constexpr int kCanvasCameraTolerance = 1;

class CanvasCameraImages : public CanvasCameraScenes<GLES2DeviceTest>, public testing::WithParamInterface<int>
{
protected:
    int DeviceVersion() const override { return GetParam(); }
};

TEST_P(CanvasCameraImages, CameraAndWorldCanvasesDrawInTheCameraPass)
{
    LogCapture log;
    const ImageComparison result =
        CompareWithReference(DrawCameraAndWorldCanvasesScene(),
                             std::string("canvas-camera-world-gles") + std::to_string(GetParam()), kCanvasCameraTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(BothDevices, CanvasCameraImages, testing::Values(2, 3),
                         [](const testing::TestParamInfo<int>& info) { return "GLES" + std::to_string(info.param); });
} // namespace
