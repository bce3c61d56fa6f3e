#include "Tests/Runtime/RenderLoops/SoftParticleScenes.h"
#include "Tests/Support/ShaderImageTest.h" // links the OpenGL ES devices

// Soft particles through the camera pass on the OpenGL ES 3 device, whose programs the particle shader carries.

namespace
{
// Same rasteriser, same picture: see Tests/Fixtures/images/README.txt.
constexpr int kSoftParticleTolerance = 1;

class SoftParticleImages : public SoftParticleScenes<GLES2DeviceTest>
{
protected:
    int DeviceVersion() const override { return 3; }
};

// With the quality level's soft particles the camera draws its depth texture and turns the keyword on, and the
// spot fades in behind the wall; without them it has neither and the spot's edge is hard.
TEST_F(SoftParticleImages, FadeWhereTheSceneLiesJustBehind)
{
    LogCapture log;
    const ImageRGBA8 soft = DrawSoftSpotScene(true);
    const ImageComparison result = CompareWithReference(soft, "soft-particles-gles3", kSoftParticleTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(SoftParticleImages, HardWithoutTheQualitySetting)
{
    LogCapture log;
    const ImageComparison result =
        CompareWithReference(DrawSoftSpotScene(false), "soft-particles-off-gles3", kSoftParticleTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}
} // namespace
