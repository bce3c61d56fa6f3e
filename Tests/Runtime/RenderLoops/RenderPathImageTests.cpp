#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Platform/Image/ImageRGBA8.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Image/PngRGBA8.h"
#include "Tests/Support/BuiltPrograms.h"
#include "Tests/Support/ImageTest.h"
#include "Tests/Support/RunCommand.h"
#include "Tests/Support/TempFolder.h"

namespace
{
const std::string kFixtureContent = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/content/render-paths";
constexpr int kRenderPathTolerance = 1;

struct RenderPathCase
{
    const char* level;
    const char* reference;
    int gles;
};

// The game's content with the test levels beside it, the level under test as the only one; built and played by
// the real data builder and player.
class RenderPathImageTest : public testing::TestWithParam<RenderPathCase>
{
protected:
    void SetUp() override
    {
        if (!FileExists(kGrumProgram) || !FileExists(kDataBuilderProgram))
            GTEST_SKIP() << "grum or the data builder is not built in " << GRUM_BUILD_DIR;
        namespace fs = std::filesystem;
        const fs::path content = fs::path(folder.Path()) / "Content";
        fs::copy(fs::path(GRUM_SOURCE_DIR) / "Content", content, fs::copy_options::recursive);
        fs::copy(kFixtureContent, content, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        std::ifstream in(content / "Build.manifest");
        std::stringstream text;
        text << in.rdbuf();
        std::string manifest = text.str();
        const std::string first = "  - Levels/FirstLevel.scene";
        const size_t at = manifest.find(first);
        ASSERT_NE(at, std::string::npos);
        manifest.replace(at, first.size(), std::string("  - Levels/") + GetParam().level);
        std::ofstream(content / "Build.manifest") << manifest;
        RunResult built =
            RunCommand(kDataBuilderProgram + " --out '" + folder / "Data" + "' --content '" + content.string() + "'");
        ASSERT_EQ(built.status, 0) << built.output;
    }

    TempFolder folder;
};

// A vertex-lit camera's scene (vertex lights per vertex), a forward scene with a projector casting a texture
// onto the ground and a sphere lit by the level's light probes, and materials lit by the fixed-function passes
// (which once drew nothing in a scene: their passes handed the mesh no vertex channels), on each device.
TEST_P(RenderPathImageTest, DrawnLikeTheReference)
{
    const RenderPathCase& c = GetParam();
    const std::string shot = folder / "shot.png";
    RunResult run = RunCommand("XDG_CONFIG_HOME='" + folder / "config" + "' XDG_DATA_HOME='" + folder / "saves" +
                               "' XDG_CACHE_HOME='" + folder / "cache" + "' " + kGrumProgram + " --frames 3 --data '" +
                               folder / "Data" + "' --gles " + std::to_string(c.gles) + " --screenshot '" + shot + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("OpenGLES error"), std::string::npos) << run.output;
    ImageRGBA8 picture;
    std::string error;
    ASSERT_TRUE(ReadPngRGBA8(shot, picture, &error)) << error;
    const ImageComparison result = CompareWithReference(picture, c.reference, kRenderPathTolerance);
    EXPECT_TRUE(result.matches) << result.message;
}

INSTANTIATE_TEST_SUITE_P(Levels, RenderPathImageTest,
                         testing::Values(RenderPathCase{"VertexLit.scene", "vertex-lit-gles3", 3},
                                         RenderPathCase{"VertexLit.scene", "vertex-lit-gles2", 2},
                                         RenderPathCase{"ProjectorProbes.scene", "projector-probes-gles3", 3},
                                         RenderPathCase{"ProjectorProbes.scene", "projector-probes-gles2", 2},
                                         RenderPathCase{"FixedFunction.scene", "fixed-function-gles3", 3},
                                         RenderPathCase{"FixedFunction.scene", "fixed-function-gles2", 2}),
                         [](const testing::TestParamInfo<RenderPathCase>& info) {
                             const std::string level = info.param.level;
                             return level.substr(0, level.find('.')) + "GLES" + std::to_string(info.param.gles);
                         });
} // namespace
