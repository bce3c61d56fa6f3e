#include "Tests/Support/GrumLevelImageTest.h"

namespace
{
// Same rasteriser, same picture: see Tests/Fixtures/images/README.txt.
constexpr int kTextMeshLevelTolerance = 1;

// Text meshes come from their text sources, lay out their text on load (anchored, aligned and scaled) and are drawn
// by their mesh renderers.
using TextMeshLevelImageTest = GrumLevelImageTest;

TEST_P(TextMeshLevelImageTest, TextsDrawnByTheirMeshRenderers)
{
    BuildLevel(std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/textmesh/TextMeshLevel.scene");
    if (IsSkipped() || HasFatalFailure())
        return;
    ExpectShotMatches("text-mesh", kTextMeshLevelTolerance);
}

INSTANTIATE_TEST_SUITE_P(BothDevices, TextMeshLevelImageTest, testing::Values(2, 3), GrumLevelImageTestName);
} // namespace
