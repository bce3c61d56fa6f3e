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
    BuildLevel(GRUM_SOURCE_DIR "/Tests/Fixtures/textmesh/TextMeshLevel.scene");
    if (IsSkipped() || HasFatalFailure())
        return;
    // On Metal the screen runs from the top row, so a quad edge lying exactly on a row of pixel centres falls to
    // the other side of the fill rule: the glyphs' top and bottom rows (77 pixels on four rows, up to 113 apart)
    // are drawn one row off their OpenGL ES places, and Metal has a picture of its own; every other pixel is
    // within 2 of the OpenGL ES 3 picture.
    ExpectShotMatches("text-mesh", kTextMeshLevelTolerance, true);
}

INSTANTIATE_TEST_SUITE_P(Devices, TextMeshLevelImageTest, testing::Values(2, 3, kGrumLevelMetal),
                         GrumLevelImageTestName);
} // namespace
