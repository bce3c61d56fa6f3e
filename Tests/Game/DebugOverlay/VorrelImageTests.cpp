/*
 * Draws the overlay's menu, console and read-out scenes once for each GLES parameter, 2 and 3, and
 * compares each picture with a reference named for that parameter.
 */
#include <memory>
#include <string>

#include "Tests/Game/DebugOverlay/VorrelScenes.h"
#include "Tests/Support/GLESDeviceFixture.h"

// The developer overlay drawn through the GL devices.

namespace VorrelImageLocal
{
// The image tests' tolerance; llvmpipe draws both devices alike.
constexpr int kOverlayImageTolerance = 1;

class VorrelImages : public VorrelScenes<OpenedGLES2Device>, public testing::WithParamInterface<int>
{
protected:
    std::unique_ptr<OpenedGLES2Device> NewDevice(int width, int height) override
    {
        return std::make_unique<OpenedGLES2Device>(GetParam(), width, height);
    }
    // The caller's argument draws the scene before this body runs, so RepaintErrors() is read
    // after the drawing. Both checks are non-fatal: a picture that differs does not hide a repaint
    // error.
    void ExpectPicture(const ImageRGBA8& picture, const std::string& name)
    {
        // With parameter 3, "vorrel-menu" is compared as "vorrel-menu-gles3".
        const ImageComparison result =
            CompareWithReference(picture, name + "-gles" + std::to_string(GetParam()), kOverlayImageTolerance);
        EXPECT_TRUE(result.matches) << result.message;
        EXPECT_TRUE(RepaintErrors().empty()) << (RepaintErrors().empty() ? "" : RepaintErrors().front());
    }
};

TEST_P(VorrelImages, TheMenu)
{
    ExpectPicture(DrawMenuScene(), "vorrel-menu");
}

TEST_P(VorrelImages, TheConsoleWithAWarning)
{
    ExpectPicture(DrawConsoleWithAWarningScene(), "vorrel-console");
}

TEST_P(VorrelImages, TheReadoutPanel)
{
    ExpectPicture(DrawReadoutPanelScene(), "vorrel-readout");
}

// A value added here also needs its own three reference pictures, since it becomes part of their
// names.
INSTANTIATE_TEST_SUITE_P(BothDevices, VorrelImages, testing::Values(2, 3),
                         [](const testing::TestParamInfo<int>& info) { return "GLES" + std::to_string(info.param); });

} // namespace VorrelImageLocal
