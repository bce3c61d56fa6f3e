#include <string>

#include "Tests/Runtime/Fonts/TextScenes.h"
#include "Tests/Support/ShaderImageTest.h"

// Laid-out text drawn through the GL devices.

namespace
{
// Measured: llvmpipe draws the text the same on both devices, to the bit.
constexpr int kTextImageTolerance = 1;

class TextImages : public TextScenes<GLES2DeviceTest>, public testing::WithParamInterface<int>
{
protected:
    int DeviceVersion() const override { return GetParam(); }
};
} // namespace

TEST_P(TextImages, DrawsLaidOutText)
{
    LogCapture log;
    const ImageComparison result = CompareWithReference(DrawLaidOutTextScene(), "text-layout", kTextImageTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_TRUE(log.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(BothDevices, TextImages, testing::Values(2, 3),
                         [](const testing::TestParamInfo<int>& info) { return "GLES" + std::to_string(info.param); });
