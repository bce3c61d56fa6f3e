#include "Tests/Support/GrumLevelImageTest.h"

namespace
{
// Same rasteriser, same picture: see Tests/Fixtures/images/README.txt.
constexpr int kLayerPreviewTolerance = 1;

// The overlay's layer previews in a developer build, seen on the workbench far under the track: the shipped low
// barriers' layer with its piece standing under it, its records' model previews and their gizmo lines. A preview
// drawn where the shared piece stands (the world origin) instead of on the workbench leaves the picture empty.
using LayerPreviewLevelImageTest = GrumLevelImageTest;

TEST_P(LayerPreviewLevelImageTest, ALayersPreviewOnTheWorkbench)
{
    // The developer run's own tools are left out, so the previews are all the level holds.
    BuildLevel(GRUM_SOURCE_DIR "/Tests/Fixtures/track/LayerPreview.scene",
               {{GRUM_SOURCE_DIR "/Tests/Fixtures/track/EmptyDeveloperRun.scene",
                 "Developer/Overlay/DeveloperRun.scene"}},
               true);
    if (IsSkipped() || HasFatalFailure())
        return;
    ExpectShotMatches("layer-preview", kLayerPreviewTolerance);
}

INSTANTIATE_TEST_SUITE_P(Devices, LayerPreviewLevelImageTest, testing::Values(3), GrumLevelImageTestName);
} // namespace
