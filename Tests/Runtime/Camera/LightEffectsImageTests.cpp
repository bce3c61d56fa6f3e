#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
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
const std::string kFixtures = std::string(GRUM_TEST_FIXTURES) + "/light-effects";
// Same rasteriser, same picture: see Tests/Fixtures/images/README.txt.
constexpr int kLightEffectsTolerance = 1;

struct LightEffectsCase
{
    const char* level;
    const char* image;
    int gles;
};

void PrintTo(const LightEffectsCase& c, std::ostream* out)
{
    *out << c.level << " on OpenGL ES " << c.gles;
}

// The game's content with a level of the fixtures in place of the first one, built into data and played by grum
// on a small screen: what a level's haloed lights and lens flares look like through the whole engine.
class LightEffectsImageTest : public testing::TestWithParam<LightEffectsCase>
{
protected:
    void SetUp() override
    {
        if (!FileExists(kGrumProgram) || !FileExists(kDataBuilderProgram))
            GTEST_SKIP() << "grum or the data builder is not built in " << GRUM_BUILD_DIR;
        namespace fs = std::filesystem;
        const fs::path content = folder / "Content";
        fs::copy(GRUM_SOURCE_DIR "/Content", content, fs::copy_options::recursive);
        fs::create_directories(content / "Flares");
        fs::copy(kFixtures + "/Sun.asset", content / "Flares");
        fs::copy(kFixtures + "/FlareTexture.png", content / "Flares");
        const std::string level = GetParam().level;
        fs::copy(kFixtures + "/" + level, content / "Levels");
        std::string manifest = ReadWholeFile((content / "Build.manifest").string());
        const std::string first = "  - Levels/FirstLevel.scene";
        const size_t at = manifest.find(first);
        ASSERT_NE(at, std::string::npos) << manifest;
        manifest.replace(at, first.size(), "  - Levels/" + level);
        folder.Write("Content/Build.manifest", manifest);
        RunResult built = RunCommand(kDataBuilderProgram + " --content '" + content.string() + "' --out '" +
                                     (folder / "Data") + "'");
        ASSERT_EQ(built.status, 0) << built.output;
    }

    TempFolder folder;
};

TEST_P(LightEffectsImageTest, DrawnByGrum)
{
    const LightEffectsCase& c = GetParam();
    const std::string shot = folder / "shot.png";
    RunResult run = RunCommand("XDG_CONFIG_HOME='" + folder / "config" + "' XDG_DATA_HOME='" + folder / "saves" +
                               "' XDG_CACHE_HOME='" + folder / "cache" + "' " + kGrumProgram +
                               " --frames 60 --gles " + std::to_string(c.gles) + " --device '" + kFixtures +
                               "/Phone.profile' --data '" + folder / "Data" + "' --screenshot '" + shot + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("OpenGLES error"), std::string::npos) << run.output;
    ImageRGBA8 picture;
    std::string error;
    ASSERT_TRUE(ReadPngRGBA8(shot, picture, &error)) << error;
    const ImageComparison result = CompareWithReference(picture, c.image, kLightEffectsTolerance);
    EXPECT_TRUE(result.matches) << result.message;
}

// Two point lights with their halos on, the nearer one partly hidden by a cube in front of it; and a point light
// whose flare (a glow, a turned star, rings and a disc) runs through the screen centre, fully faded in.
INSTANTIATE_TEST_SUITE_P(Levels, LightEffectsImageTest,
                         testing::Values(LightEffectsCase{"HaloLevel.scene", "halo-gles3", 3},
                                         LightEffectsCase{"HaloLevel.scene", "halo-gles2", 2},
                                         LightEffectsCase{"FlareLevel.scene", "lens-flare-gles3", 3},
                                         LightEffectsCase{"FlareLevel.scene", "lens-flare-gles2", 2}),
                         [](const testing::TestParamInfo<LightEffectsCase>& info) {
                             std::string name = info.param.image;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });
} // namespace
