#include "Tests/Support/GrumLevelImageTest.h"

namespace
{
const std::string kGUIFixtures = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/gui";
// Same rasteriser, same picture: see Tests/Fixtures/images/README.txt.
constexpr int kGUILevelTolerance = 1;

// The elements come from their text sources and are drawn by the camera's GUI layer.
using GUILevelImageTest = GrumLevelImageTest;

TEST_P(GUILevelImageTest, ElementsDrawnByTheGUILayer)
{
    BuildLevel(kGUIFixtures + "/GUILevel.scene", {{kGUIFixtures + "/Frame.png", "GUI/Frame.png"},
                                                  {kGUIFixtures + "/Frame.png.import", "GUI/Frame.png.import"}});
    if (IsSkipped() || HasFatalFailure())
        return;
    ExpectShotMatches("gui-level", kGUILevelTolerance);
}

INSTANTIATE_TEST_SUITE_P(Devices, GUILevelImageTest, testing::Values(2, 3, kGrumLevelMetal),
                         GrumLevelImageTestName);
} // namespace
