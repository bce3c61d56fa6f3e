// Soft particles drawn on the Metal device by the camera pass, with the Metal programs the data builder makes from
// the particle shader's OpenGL ES 3 ones: the camera's depth texture read at the fragments' screen positions,
// compared with the OpenGL ES 3 pictures.

#include "Tests/Runtime/RenderLoops/SoftParticleScenes.h"
#include "Tests/Tools/MetalShaderSceneDevice.h"

namespace
{
// Within 3 per channel of the OpenGL ES 3 pictures. Measured: where the spot starts to fade (two columns) the
// OpenGL ES driver's fade is 3 below Metal's, whose alpha and red (248 and 250 in column 31) are those the wall's
// exact depth gives there; elsewhere within 2.
constexpr int kMetalSoftParticleTolerance = 3;

using MetalSoftParticleImageTest = SoftParticleScenes<MetalShaderSceneTest>;

TEST_F(MetalSoftParticleImageTest, FadeWhereTheSceneLiesJustBehind)
{
    LogCapture log;
    const ImageComparison result =
        CompareWithReference(DrawSoftSpotScene(true), "soft-particles-gles3", kMetalSoftParticleTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(MetalSoftParticleImageTest, HardWithoutTheQualitySetting)
{
    LogCapture log;
    const ImageComparison result =
        CompareWithReference(DrawSoftSpotScene(false), "soft-particles-off-gles3", kMetalSoftParticleTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}
} // namespace
