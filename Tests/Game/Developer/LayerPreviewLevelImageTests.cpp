#include "Tests/Support/GrumLevelImageTest.h"

#include <string>

namespace
{
// Same rasteriser, same picture: see Tests/Fixtures/images/README.txt.
constexpr int kLayerPreviewTolerance = 1;

// The overlay's layer previews in a developer build, seen on the workbench far under the track: a shipped layer
// with its piece standing under it, its records' previews and their gizmo lines. A preview drawn where the shared
// piece stands (the world origin) instead of on the workbench leaves the picture empty; a kind whose preview draws
// nothing leaves its object out of the picture.
class LayerPreviewLevelImageTest : public GrumLevelImageTest
{
protected:
    void ExpectPreview(const char* scene, const char* reference)
    {
        // The developer run's own tools are left out, so the previews are all the level holds.
        BuildLevel(std::string(GRUM_SOURCE_DIR "/Tests/Fixtures/track/") + scene,
                   {{GRUM_SOURCE_DIR "/Tests/Fixtures/track/EmptyDeveloperRun.scene",
                     "Developer/Overlay/DeveloperRun.scene"}},
                   true);
        if (IsSkipped() || HasFatalFailure())
            return;
        ExpectShotMatches(reference, kLayerPreviewTolerance);
    }
};

// The low barriers: their models, the placeholder's coin in its box and the coin row down the middle. The level has
// no hero, and a jump's arc takes the hero's speeds, so the jumps over the barriers draw no arc here (the overlay's
// previews in a developer run, beside the hero, do).
TEST_P(LayerPreviewLevelImageTest, ALayersPreviewOnTheWorkbench)
{
    ExpectPreview("LayerPreview.scene", "layer-preview");
}

// The rolling barrel's path down its lane and the cart's carriage, path and trigger point.
TEST_P(LayerPreviewLevelImageTest, WalkersAndPoppersPreviewTheirPaths)
{
    ExpectPreview("LayerPreviewWalkers.scene", "layer-preview-walkers");
}

// The S bend's train laid back from its meeting point with its roof coins, beside the walkers on the bent lanes.
TEST_P(LayerPreviewLevelImageTest, TrainsPreviewTheirCarriages)
{
    ExpectPreview("LayerPreviewTrain.scene", "layer-preview-train");
}

// The S bend's verges: their scatter rows of cones and shrubs and the wall bent along the left verge.
TEST_P(LayerPreviewLevelImageTest, ScatterRowsPreviewEveryInstance)
{
    ExpectPreview("LayerPreviewVerges.scene", "layer-preview-verges");
}

// The crates shown intact, as the breakables' preview state picks.
TEST_P(LayerPreviewLevelImageTest, BreakablesPreviewTheirIntactModel)
{
    ExpectPreview("LayerPreviewCrates.scene", "layer-preview-crates");
}

// With a hero record beside the workbench: the wall stretched along the first tutorial piece, the triggers' boxes,
// each respawn point's sphere on the lane it names, and the coins of the jump over the barrier along his arc with
// the arc's lines at his lowest, highest and shown speeds.
TEST_P(LayerPreviewLevelImageTest, DeformablesTriggersAndJumpsPreviewOnTheTutorialPiece)
{
    ExpectPreview("LayerPreviewTutorial.scene", "layer-preview-tutorial");
}

// The last tutorial piece: the grind rail, the knockers' boxes that send the hero onto it and back, the respawn
// point's sphere.
TEST_P(LayerPreviewLevelImageTest, GrindRailsPreviewWithTheirKnockers)
{
    ExpectPreview("LayerPreviewRail.scene", "layer-preview-rail");
}

// The coin jump's arcs seen from the side: coins from the coin-jump table, the slot left empty and the power-up
// where the hero lands, each arc at his three speeds.
TEST_P(LayerPreviewLevelImageTest, BoostJumpsPreviewTheirCoinsAndLandingPickup)
{
    ExpectPreview("LayerPreviewBoost.scene", "layer-preview-boost");
}

// The sky coins' hop at the boost's speed, over the sky rows.
TEST_P(LayerPreviewLevelImageTest, SkyJumpsPreviewAtTheBoostsSpeed)
{
    ExpectPreview("LayerPreviewSky.scene", "layer-preview-sky");
}

INSTANTIATE_TEST_SUITE_P(Devices, LayerPreviewLevelImageTest, testing::Values(3), GrumLevelImageTestName);
} // namespace
