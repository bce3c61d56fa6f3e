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
const std::string kFixtures = std::string(GRUM_TEST_FIXTURES) + "/light-effects";
const std::string kLightEffectsImages = std::string(GRUM_TEST_FIXTURES) + "/images/";
// Same rasteriser, same picture: see Tests/Fixtures/images/README.txt.
constexpr int kLightEffectsTolerance = 1;
// The device of a case: an OpenGL ES version, or Metal.
constexpr int kLightEffectsMetal = 0;

struct LightEffectsCase
{
    const char* level;
    const char* image;
    int gles; // or kLightEffectsMetal
};

void PrintTo(const LightEffectsCase& c, std::ostream* out)
{
    if (c.gles == kLightEffectsMetal)
        *out << c.level << " on Metal";
    else
        *out << c.level << " on OpenGL ES " << c.gles;
}

// The game's content with a level of the fixtures or the light lab's flare level in place of the first one, built
// into data and played by grum on a small screen: what a level's haloed lights and lens flares look like through
// the whole engine.
class LightEffectsImageTest : public testing::TestWithParam<LightEffectsCase>
{
protected:
    void SetUp() override
    {
        if (!GrumLevelRun::ProgramsBuilt())
            GTEST_SKIP() << "grum or the data builder is not built in " << GRUM_BUILD_DIR;
        // The flare is the light lab's level of the developer build; the halos are the test's own.
        const std::string level = GetParam().level;
        if (level.rfind("Developer/", 0) == 0)
            run.PrepareContent(level);
        else
            run.Prepare(kFixtures, {{level, "Levels"}}, level);
    }

    GrumLevelRun run;
};

TEST_P(LightEffectsImageTest, DrawnByGrum)
{
    const LightEffectsCase& c = GetParam();
    const std::string shot = run.folder / "shot.png";
    const bool metal = c.gles == kLightEffectsMetal;
    const RunResult played =
        metal ? run.Run(60, "--metal --device '" + kFixtures + "/Phone.profile' --screenshot '" + shot + "'")
              : run.Play(60, c.gles, kFixtures + "/Phone.profile", shot);
    ASSERT_EQ(played.status, 0) << played.output;
    EXPECT_EQ(played.output.find("OpenGLES error"), std::string::npos) << played.output;
    if (metal)
    {
        EXPECT_NE(played.output.find("Graphics: Metal device on"), std::string::npos) << played.output;
        EXPECT_EQ(played.output.find("metal:"), std::string::npos) << played.output;
        EXPECT_EQ(played.output.find("Metal: Error"), std::string::npos) << played.output;
    }
    ImageRGBA8 picture;
    std::string error;
    ASSERT_TRUE(ReadPngRGBA8(shot, picture, &error)) << error;
    // Metal draws with the programs the data builder made from the OpenGL ES 3 ones and is held to that picture
    // by the rule for two devices' pictures: the flare matches it within 2 everywhere, the halo but for one 2x2
    // block on the cube's fine checker where the two drivers pick another mip level (4 pixels, by 16).
    ImageRGBA8 reference;
    if (metal)
    {
        ASSERT_TRUE(ReadPngRGBA8(kLightEffectsImages + c.image + ".png", reference, &error)) << error;
    }
    const ImageComparison result = metal ? CompareDevicePictures(picture, reference)
                                         : CompareWithReference(picture, c.image, kLightEffectsTolerance);
    EXPECT_TRUE(result.matches) << result.message;
}

// Two point lights with their halos on, the nearer one partly hidden by a cube in front of it; and a point light
// whose flare (a glow, a turned star, rings and a disc) runs through the screen centre, fully faded in.
INSTANTIATE_TEST_SUITE_P(Levels, LightEffectsImageTest,
                         testing::Values(LightEffectsCase{"HaloLevel.scene", "halo-gles3", 3},
                                         LightEffectsCase{"HaloLevel.scene", "halo-gles2", 2},
                                         LightEffectsCase{"Developer/LightLab/FlareLevel.scene", "lens-flare-gles3", 3},
                                         LightEffectsCase{"Developer/LightLab/FlareLevel.scene", "lens-flare-gles2", 2},
                                         LightEffectsCase{"HaloLevel.scene", "halo-gles3", kLightEffectsMetal},
                                         LightEffectsCase{"Developer/LightLab/FlareLevel.scene", "lens-flare-gles3",
                                                          kLightEffectsMetal}),
                         [](const testing::TestParamInfo<LightEffectsCase>& info) {
                             std::string name = info.param.image;
                             if (info.param.gles == kLightEffectsMetal)
                                 name += "-on-metal";
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });
} // namespace
