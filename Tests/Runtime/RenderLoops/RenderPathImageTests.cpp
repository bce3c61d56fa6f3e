#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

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
// The device of a case: an OpenGL ES version, or Metal (compared with the OpenGL ES 3 reference).
constexpr int kRenderPathMetal = 0;
// Metal's rows run from the top, so a pixel whose centre lies on a triangle's edge falls to the other triangle
// under the fill rule: a few edge pixels (about 60 of the 1,000,500) differ; every other one is within 2.
constexpr int kRenderPathMetalTolerance = 2;
constexpr int kRenderPathMetalEdgePixelsPer = 2000;
// The projector's level is a developer level of the game's content.
constexpr const char* kProjectorLevel = "Developer/LightLab/ProjectorProbes.scene";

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
        // The projector's level is the light lab's of the developer build; the others are the test's own.
        const std::string level = GetParam().level;
        manifest.replace(at, first.size(), "  - " + (level.find('/') != std::string::npos ? level : "Levels/" + level));
        std::ofstream(content / "Build.manifest") << manifest;
        RunResult built =
            RunCommand(kDataBuilderCommand + " --out '" + folder / "Data" + "' --content '" + content.string() + "'");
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
    const std::string device = c.gles == kRenderPathMetal ? "--metal" : "--gles " + std::to_string(c.gles);
    RunResult run = RunCommand("XDG_CONFIG_HOME='" + folder / "config" + "' XDG_DATA_HOME='" + folder / "saves" +
                               "' XDG_CACHE_HOME='" + folder / "cache" + "' " + kGrumProgram + " --frames 3 --data '" +
                               folder / "Data" + "' " + device + " --screenshot '" + shot + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("OpenGLES error"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("metal:"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Shader Unsupported"), std::string::npos) << run.output;
    if (c.gles == kRenderPathMetal)
    {
        EXPECT_NE(run.output.find("Graphics: Metal device on"), std::string::npos) << run.output;
    }
    ImageRGBA8 picture;
    std::string error;
    ASSERT_TRUE(ReadPngRGBA8(shot, picture, &error)) << error;
    if (c.gles != kRenderPathMetal)
    {
        const ImageComparison result = CompareWithReference(picture, c.reference, kRenderPathTolerance);
        EXPECT_TRUE(result.matches) << result.message;
        return;
    }
    ImageRGBA8 reference;
    const std::string path = (std::filesystem::path(GRUM_TEST_FIXTURES) / "images" / c.reference).string() + ".png";
    ASSERT_TRUE(ReadPngRGBA8(path, reference, &error)) << error;
    ASSERT_EQ(std::pair(picture.width, picture.height), std::pair(reference.width, reference.height));
    const ImageComparison result = CompareImages(picture, reference, kRenderPathMetalTolerance);
    EXPECT_LE(result.differingPixels, int(picture.width * picture.height) / kRenderPathMetalEdgePixelsPer)
        << result.message;
}

INSTANTIATE_TEST_SUITE_P(Levels, RenderPathImageTest,
                         testing::Values(RenderPathCase{"VertexLit.scene", "vertex-lit-gles3", 3},
                                         RenderPathCase{"VertexLit.scene", "vertex-lit-gles2", 2},
                                         RenderPathCase{kProjectorLevel, "projector-probes-gles3", 3},
                                         RenderPathCase{kProjectorLevel, "projector-probes-gles2", 2},
                                         RenderPathCase{"FixedFunction.scene", "fixed-function-gles3", 3},
                                         RenderPathCase{"FixedFunction.scene", "fixed-function-gles2", 2},
                                         RenderPathCase{"VertexLit.scene", "vertex-lit-gles3", kRenderPathMetal},
                                         RenderPathCase{kProjectorLevel, "projector-probes-gles3", kRenderPathMetal},
                                         RenderPathCase{"FixedFunction.scene", "fixed-function-gles3", kRenderPathMetal}),
                         [](const testing::TestParamInfo<RenderPathCase>& info) {
                             std::string level = info.param.level;
                             level = level.substr(level.rfind('/') + 1);
                             return level.substr(0, level.find('.')) +
                                    (info.param.gles == kRenderPathMetal ? std::string("Metal")
                                                                         : "GLES" + std::to_string(info.param.gles));
                         });
} // namespace
