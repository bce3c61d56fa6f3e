/*
 * Draws one developer window scene through a GLES 2 and a GLES 3 device and compares each picture
 * with a reference image named for that version, also failing if an error is logged meanwhile.
 */
#include <memory>
#include <string>

#include "Tests/Game/MetaGame/DailyEventWindowScenes.h"
#include "Tests/Support/GLESDeviceFixture.h"
#include "Tests/Support/LogCapture.h"

// The daily-event manager's developer window drawn through the GL devices.

namespace DailyEventWindowImageLocal
{
// The image tests' tolerance; llvmpipe draws both devices alike.
constexpr int kDailyEventImageTolerance = 1;

class DailyEventWindowImages : public DailyEventWindowScenes<OpenedGLES2Device>, public testing::WithParamInterface<int>
{
protected:
    std::unique_ptr<OpenedGLES2Device> NewDevice(int width, int height) override
    {
        return std::make_unique<OpenedGLES2Device>(GetParam(), width, height);
    }
};

TEST_P(DailyEventWindowImages, TheWindowWithAnEvent)
{
    // Made after SetUp has run, so errors logged while the fixture was being built are not counted
    // here.
    LogCapture log;
    const ImageRGBA8 picture = DrawWindowWithAnEventScene();
    const ImageComparison result = CompareWithReference(
        picture, "daily-event-window-gles" + std::to_string(GetParam()), kDailyEventImageTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_TRUE(log.Errors().empty()) << (log.Errors().empty() ? "" : log.Errors().front());
}

// The name generator ends the tests in GLES2 and GLES3, where the default would be the indices 0
// and 1.
INSTANTIATE_TEST_SUITE_P(BothDevices, DailyEventWindowImages, testing::Values(2, 3),
                         [](const testing::TestParamInfo<int>& info) { return "GLES" + std::to_string(info.param); });

}
