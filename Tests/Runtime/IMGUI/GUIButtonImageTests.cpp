#include <string>

#include "Tests/Runtime/IMGUI/GUIButtonScenes.h"
#include "Tests/Support/ShaderImageTest.h" // links the OpenGL ES devices

// Buttons of the built-in skin's look drawn by the GUI style through the GL devices.

namespace
{
// The image tests' tolerance; llvmpipe draws both devices alike.
constexpr int kGUIButtonTolerance = 1;

class GUIButtonImages : public GUIButtonScenes<GLES2DeviceTest>, public testing::WithParamInterface<int>
{
protected:
    int DeviceVersion() const override { return GetParam(); }

    void ExpectLooks(const ImageRGBA8& picture, const std::string& reference, const LogCapture& log)
    {
        const ImageComparison result =
            CompareWithReference(picture, reference + "-gles" + std::to_string(GetParam()), kGUIButtonTolerance);
        EXPECT_TRUE(result.matches) << result.message;
        EXPECT_TRUE(log.Errors().empty()) << (log.Errors().empty() ? "" : log.Errors().front());
    }
};
} // namespace

TEST_P(GUIButtonImages, DefaultButtonLooks)
{
    LogCapture log;
    ExpectLooks(DrawDefaultButtonsScene(), "gui-button", log);
}

TEST_P(GUIButtonImages, TogglesOffAndOn)
{
    LogCapture log;
    ExpectLooks(DrawTogglesScene(), "gui-toggles", log);
}

INSTANTIATE_TEST_SUITE_P(BothDevices, GUIButtonImages, testing::Values(2, 3),
                         [](const testing::TestParamInfo<int>& info) { return "GLES" + std::to_string(info.param); });
