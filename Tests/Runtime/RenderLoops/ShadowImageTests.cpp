#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "Platform/Image/ImageRGBA8.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Image/PngRGBA8.h"
#include "Tests/Support/ImageTest.h"
#include "Tests/Support/BuiltPrograms.h"
#include "Tests/Support/RunCommand.h"
#include "Tests/Support/TempFolder.h"

namespace
{
namespace fs = std::filesystem;
const fs::path kShadowFixtures = fs::path(GRUM_TEST_FIXTURES) / "shadows";
// Same rasteriser, same picture: see Tests/Fixtures/images/README.txt.
constexpr int kShadowTolerance = 1;
// The Metal device's pictures are held within 2, as its other scenes are.
constexpr int kShadowMetalTolerance = 2;

// The device of a case: an OpenGL ES version, or Metal.
constexpr int kShadowMetal = 0;

// The game's content with the shadow field as its level, built and played by grum on each device.
class ShadowImageTest : public testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        if (!FileExists(kGrumProgram) || !FileExists(kDataBuilderProgram))
            GTEST_SKIP() << "grum or the data builder is not built in " << GRUM_BUILD_DIR;
        const fs::path content = fs::path(folder.Path()) / "Content";
        fs::copy(fs::path(GRUM_SOURCE_DIR) / "Content", content, fs::copy_options::recursive);
        fs::copy_file(kShadowFixtures / "ShadowLevel.scene", content / "Levels" / "FirstLevel.scene",
                      fs::copy_options::overwrite_existing);
        RunResult built = RunCommand(kDataBuilderCommand + " --out '" + folder / "Data" + "' --content '" +
                                     content.string() + "'");
        ASSERT_EQ(built.status, 0) << built.output;
    }

    TempFolder folder;
};

// A sun with hard shadows over a field: the capsule, cube and sphere throw shadows away from the light, one
// split (the devices have no screen-space collection), the far tower fading out at the end of the range.
// Metal draws with the programs the data builder made from the OpenGL ES 3 ones and has a picture of its own:
// its shadow map holds 32-bit float depths where OpenGL ES keeps 16 bits, so 7 pixels of self-shadow specks on
// the far tower and the cube's top fall elsewhere; every other pixel equals the OpenGL ES 3 picture. Before,
// Metal collected the shadows on the screen through a bilinear map (soft edges, 846 pixels off) and pushed its
// casters twice as deep (its clip depth runs over [0, w]).
TEST_P(ShadowImageTest, OneSplitOfDirectionalShadows)
{
    const int version = GetParam();
    const std::string shot = folder / "shadows.png";
    const std::string device = version == kShadowMetal ? "--metal" : "--gles " + std::to_string(version);
    RunResult run = RunCommand("XDG_CONFIG_HOME='" + folder / "config" + "' XDG_DATA_HOME='" + folder / "saves" +
                               "' " + kGrumProgram + " --frames 10 --data '" + folder / "Data" + "' --device '" +
                               (kShadowFixtures / "Small.profile").string() + "' " + device + " --screenshot '" +
                               shot + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("OpenGLES error"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("metal:"), std::string::npos) << run.output;
    ImageRGBA8 picture;
    std::string error;
    ASSERT_TRUE(ReadPngRGBA8(shot, picture, &error)) << error;
    if (version == kShadowMetal)
    {
        EXPECT_NE(run.output.find("Graphics: Metal device on"), std::string::npos) << run.output;
    }
    const std::string name =
        version == kShadowMetal ? "shadows-one-split-metal" : "shadows-one-split-gles" + std::to_string(version);
    const ImageComparison result =
        CompareWithReference(picture, name, version == kShadowMetal ? kShadowMetalTolerance : kShadowTolerance);
    EXPECT_TRUE(result.matches) << result.message;
}

INSTANTIATE_TEST_SUITE_P(Devices, ShadowImageTest, testing::Values(3, 2, kShadowMetal),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == kShadowMetal ? std::string("Metal")
                                                               : "GLES" + std::to_string(info.param);
                         });

// The game's content with the forward spot and point light floor as its level and its grey material.
class LocalLightShadowImageTest : public testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        if (!FileExists(kGrumProgram) || !FileExists(kDataBuilderProgram))
            GTEST_SKIP() << "grum or the data builder is not built in " << GRUM_BUILD_DIR;
        fs::copy(fs::path(GRUM_SOURCE_DIR) / "Content", content, fs::copy_options::recursive);
        fs::copy_file(kShadowFixtures / "LitGrey.asset", content / "Materials" / "LitGrey.asset");
    }
    // Builds the level (its lights' shadows dropped when asked) and shoots its third frame on the case's device.
    ImageRGBA8 Shoot(bool shadows, const std::string& name)
    {
        std::string scene;
        EXPECT_TRUE(ReadFileToString(scene, (kShadowFixtures / "SpotPointShadowLevel.scene").string()));
        if (!shadows)
            for (const char* type : {"m_Shadows: {m_Type: 1}", "m_Shadows: {m_Type: 2}"})
            {
                const size_t at = scene.find(type);
                EXPECT_NE(at, std::string::npos) << type;
                if (at != std::string::npos)
                    scene.replace(at, std::string(type).size(), "m_Shadows: {m_Type: 0}");
            }
        const fs::path level = content / "Levels" / "FirstLevel.scene";
        EXPECT_TRUE(WriteBytesToFile(scene.data(), int32_t(scene.size()), level.string()));
        RunResult built = RunCommand(kDataBuilderCommand + " --out '" + folder / name + "' --content '" +
                                     content.string() + "'");
        EXPECT_EQ(built.status, 0) << built.output;
        const int version = GetParam();
        const std::string shot = folder / (name + ".png");
        const std::string device = version == kShadowMetal ? "--metal" : "--gles " + std::to_string(version);
        RunResult run = RunCommand("XDG_CONFIG_HOME='" + folder / "config" + "' XDG_DATA_HOME='" + folder / "saves" +
                                   "' " + kGrumProgram + " --frames 3 --data '" + folder / name + "' --device '" +
                                   (kShadowFixtures / "Small.profile").string() + "' " + device +
                                   " --screenshot '" + shot + "'");
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("OpenGLES error"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("metal:"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("could not be loaded"), std::string::npos) << run.output;
        ImageRGBA8 picture;
        std::string error;
        EXPECT_TRUE(ReadPngRGBA8(shot, picture, &error)) << error;
        return picture;
    }

    TempFolder folder;
    const fs::path content = fs::path(folder.Path()) / "Content";
};

// A spot light and a point light beyond the base pass's sun, each drawn by the content shader's additive pass:
// the point light's distance cube and the spot light's depth map shade the floor behind the casters. The same
// level without their shadows must draw those pixels lighter, so a pass that ignored its map would fail here
// even against a reference made from it.
TEST_P(LocalLightShadowImageTest, AdditivePassesReadSpotAndPointShadows)
{
    const int version = GetParam();
    const ImageRGBA8 shadowed = Shoot(true, "shadowed");
    const ImageRGBA8 unshadowed = Shoot(false, "unshadowed");
    ASSERT_EQ(shadowed.width, unshadowed.width);
    ASSERT_EQ(shadowed.height, unshadowed.height);
    ASSERT_GT(shadowed.width, 0);
    // Shadows only take light away: every pixel of the shadowed picture is at most as bright, and a good part of
    // the floor is darker by more than a rounding step.
    int64_t darker = 0, lighter = 0;
    for (size_t i = 0; i < shadowed.pixels.size(); ++i)
    {
        const int delta = int(unshadowed.pixels[i]) - int(shadowed.pixels[i]);
        darker += delta > 8 ? 1 : 0;
        lighter += delta < -2 ? 1 : 0;
    }
    EXPECT_GT(darker, 2000) << "the lights' shadows darken too little of the floor";
    EXPECT_EQ(lighter, 0) << "a shadowed light lit a pixel more than without its shadows";
    const std::string name = version == kShadowMetal ? "local-light-shadows-metal"
                                                     : "local-light-shadows-gles" + std::to_string(version);
    const ImageComparison result =
        CompareWithReference(shadowed, name, version == kShadowMetal ? kShadowMetalTolerance : kShadowTolerance);
    EXPECT_TRUE(result.matches) << result.message;
}

INSTANTIATE_TEST_SUITE_P(Devices, LocalLightShadowImageTest, testing::Values(3, 2, kShadowMetal),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == kShadowMetal ? std::string("Metal")
                                                               : "GLES" + std::to_string(info.param);
                         });
} // namespace
