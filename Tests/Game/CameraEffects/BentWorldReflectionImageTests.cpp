#include "Tests/Support/GrumLevelImageTest.h"

namespace
{
// Same rasteriser, same picture: see Tests/Fixtures/images/README.txt.
constexpr int kReflectionTolerance = 1;

// The controller's image-based light reaches the lit shader's variant: a reflective material mirrors the sky cube
// the level gives the controller, a material without reflectivity draws as it would with the light off. Without
// the variant the keyword chose the plain program and both balls were flat.
using BentWorldReflectionImageTest = GrumLevelImageTest;

TEST_P(BentWorldReflectionImageTest, AReflectiveMaterialMirrorsTheSkyCube)
{
    BuildLevel(GRUM_SOURCE_DIR "/Tests/Fixtures/bentworld/ReflectionLevel.scene");
    if (IsSkipped() || HasFatalFailure())
        return;
    ExpectShotMatches("bent-world-ibl", kReflectionTolerance);
}

INSTANTIATE_TEST_SUITE_P(Devices, BentWorldReflectionImageTest, testing::Values(2, 3, kGrumLevelMetal),
                         GrumLevelImageTestName);
} // namespace
