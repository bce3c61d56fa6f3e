#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "Platform/Image/ImageRGBA8.h"
#include "Runtime/Image/PngRGBA8.h"
#include "Tests/Support/GrumLevelRun.h"
#include "Tests/Support/ImageTest.h"

namespace
{
const std::string kFixtures = std::string(GRUM_TEST_FIXTURES) + "/particles";
// Same rasteriser, same picture: see Tests/Fixtures/images/README.txt.
constexpr int kParticleTolerance = 1;
// Metal draws with the data builder's conversions of the OpenGL ES 3 programs on another driver, which rounds a
// layer's colour to a byte apart from the OpenGL ES one by up to 1 (a tint of 0.9 makes 229.5 in float: 230 on
// Metal, 229 on OpenGL ES), and each additive layer adds its own. Within 2 per channel of the OpenGL ES 3 picture,
// or 3 where three or more sparks stack up (measured: the fountain's 9 brightest pixels, green only, Metal the
// higher).
constexpr int kParticleMetalTolerance = 2;
constexpr int kParticleStackedMetalTolerance = 3;
// The device of a case: an OpenGL ES version, or Metal.
constexpr int kParticleMetal = 0;

struct ParticleImageCase
{
    const char* level;
    const char* image;
    int gles;
    int metalTolerance = kParticleMetalTolerance;
};

void PrintTo(const ParticleImageCase& c, std::ostream* out)
{
    if (c.gles == kParticleMetal)
        *out << c.level << " on Metal";
    else
        *out << c.level << " on OpenGL ES " << c.gles;
}

// Levels of particle systems and a trail, played by grum for 45 frames on a small screen: the geometry of each
// render mode, the sheet frames and the trail's strip as the whole engine draws them.
class ParticleImageTest : public testing::TestWithParam<ParticleImageCase>
{
protected:
    void SetUp() override
    {
        if (!GrumLevelRun::ProgramsBuilt())
            GTEST_SKIP() << "grum or the data builder is not built in " << GRUM_BUILD_DIR;
        run.Prepare(kFixtures, {{GetParam().level, "Levels"}}, GetParam().level);
    }

    GrumLevelRun run;
};

TEST_P(ParticleImageTest, DrawnByGrum)
{
    const ParticleImageCase& c = GetParam();
    const std::string shot = run.folder / "shot.png";
    const std::string profile = kFixtures + "/Phone.profile";
    const RunResult played = c.gles == kParticleMetal
                                 ? run.Run(45, "--metal --device '" + profile + "' --screenshot '" + shot + "'")
                                 : run.Play(45, c.gles, profile, shot);
    ASSERT_EQ(played.status, 0) << played.output;
    EXPECT_EQ(played.output.find("OpenGLES error"), std::string::npos) << played.output;
    if (c.gles == kParticleMetal)
    {
        EXPECT_NE(played.output.find("Graphics: Metal device on"), std::string::npos) << played.output;
        EXPECT_EQ(played.output.find("metal:"), std::string::npos) << played.output;
    }
    ImageRGBA8 picture;
    std::string error;
    ASSERT_TRUE(ReadPngRGBA8(shot, picture, &error)) << error;
    const ImageComparison result = CompareWithReference(
        picture, c.image, c.gles == kParticleMetal ? c.metalTolerance : kParticleTolerance);
    EXPECT_TRUE(result.matches) << result.message;
}

// Sorted soft billboards over flat and upright ones; sparks stretched along their flight; rings running through
// their sheet; a trail behind a circling point; tumbling lit meshes.
INSTANTIATE_TEST_SUITE_P(Levels, ParticleImageTest,
                         testing::Values(ParticleImageCase{"ParticleBillboards.scene", "particles-billboards-gles3", 3},
                                         ParticleImageCase{"ParticleBillboards.scene", "particles-billboards-gles2", 2},
                                         ParticleImageCase{"ParticleStretched.scene", "particles-stretched-gles3", 3},
                                         ParticleImageCase{"ParticleSheet.scene", "particles-sheet-gles3", 3},
                                         ParticleImageCase{"Trail.scene", "trail-gles3", 3},
                                         ParticleImageCase{"ParticleMeshes.scene", "particles-meshes-gles3", 3},
                                         ParticleImageCase{"ParticleBillboards.scene", "particles-billboards-gles3",
                                                           kParticleMetal, kParticleStackedMetalTolerance},
                                         ParticleImageCase{"ParticleStretched.scene", "particles-stretched-gles3",
                                                           kParticleMetal},
                                         ParticleImageCase{"ParticleSheet.scene", "particles-sheet-gles3",
                                                           kParticleMetal},
                                         ParticleImageCase{"Trail.scene", "trail-gles3", kParticleMetal},
                                         ParticleImageCase{"ParticleMeshes.scene", "particles-meshes-gles3",
                                                           kParticleMetal}),
                         [](const testing::TestParamInfo<ParticleImageCase>& info) {
                             std::string name = info.param.image;
                             if (info.param.gles == kParticleMetal)
                                 name += "-on-metal";
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });
} // namespace
