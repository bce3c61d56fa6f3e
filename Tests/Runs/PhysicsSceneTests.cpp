#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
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
// Same rasteriser, same picture: see Tests/Fixtures/images/README.txt.
constexpr int kPhysicsImageTolerance = 1;

// The game's content with a level of the developer's physics lab (Content/Developer/PhysicsLab) as its first
// level, built and played by the real data builder and player.
class PhysicsSceneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!FileExists(kGrumProgram) || !FileExists(kDataBuilderProgram))
            GTEST_SKIP() << "grum or the data builder is not built in " << GRUM_BUILD_DIR;
    }
    void Build(const std::string& level)
    {
        namespace fs = std::filesystem;
        const fs::path content = fs::path(folder.Path()) / "Content";
        fs::copy(fs::path(GRUM_SOURCE_DIR) / "Content", content, fs::copy_options::recursive);
        std::ifstream in(content / "Build.manifest");
        std::stringstream text;
        text << in.rdbuf();
        std::string manifest = text.str();
        const std::string first = "  - Levels/FirstLevel.scene";
        const size_t at = manifest.find(first);
        ASSERT_NE(at, std::string::npos);
        manifest.replace(at, first.size(), "  - Developer/PhysicsLab/" + level);
        std::ofstream(content / "Build.manifest") << manifest;
        RunResult built =
            RunCommand(kDataBuilderCommand + " --out '" + folder / "Data" + "' --content '" + content.string() + "'");
        ASSERT_EQ(built.status, 0) << built.output;
    }
    // Grum's output from playing the frames with the further options; nothing refused by the physics.
    std::string Play(int frames, const std::string& options)
    {
        RunResult run = RunCommand("XDG_CONFIG_HOME='" + folder / "config" + "' XDG_DATA_HOME='" + folder / "saves" +
                                   "' XDG_CACHE_HOME='" + folder / "cache" + "' " + kGrumProgram + " --frames " +
                                   std::to_string(frames) + " --data '" + folder / "Data" + "' " + options);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("Could not create"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("illegal parameters"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Failed cooking"), std::string::npos) << run.output;
        return run.output;
    }
    std::string HashAfter(int frames, int workers)
    {
        const std::string output = Play(frames, "--state-hash --workers " + std::to_string(workers));
        std::smatch match;
        EXPECT_TRUE(std::regex_search(output, match, std::regex(R"(grum: state hash ([0-9a-f]{32})\n)"))) << output;
        return match.size() > 1 ? std::string(match[1]) : std::string();
    }

    TempFolder folder;
};

// The bodies' fall, contacts and rest come out the same with one job worker and with four.
TEST_F(PhysicsSceneTest, SameStateWithOneAndFourWorkers)
{
    ASSERT_NO_FATAL_FAILURE(Build("PhysicsPlayground.scene"));
    const std::string one = HashAfter(240, 1);
    ASSERT_FALSE(one.empty());
    EXPECT_EQ(HashAfter(240, 4), one);
}

// The test scene after a second: the walker on the step, the car down on its springs, the ball on its probe,
// the plank on its hinge, the crate on its spring with its lantern of skinned cloth swaying about its skinned
// shape, the jointed chain swinging, and the cloth fallen from between
// its posts into a curtain hanging from its far corners; the same on both OpenGL ES devices and on Metal.
TEST_F(PhysicsSceneTest, ClothLevelDrawnByGrum)
{
    ASSERT_NO_FATAL_FAILURE(Build("ClothLevel.scene"));
    // Version 0: Metal, against the OpenGL ES 3 picture (its programs are made from the OpenGL ES 3 ones).
    for (int gles : {3, 2, 0})
    {
        SCOPED_TRACE(gles);
        const bool metal = gles == 0;
        const std::string shot = folder / "shot.png";
        // The start scene's frame, then the level's second.
        const std::string output = Play(61, (metal ? std::string("--metal") : "--gles " + std::to_string(gles)) +
                                                " --device '" + GRUM_TEST_FIXTURES + "/physics/Landscape.profile'" +
                                                " --draw-ahead 2 --screenshot '" + shot + "'");
        EXPECT_EQ(output.find("OpenGLES error"), std::string::npos) << output;
        EXPECT_EQ(output.find("requires normals"), std::string::npos) << output;
        if (metal)
        {
            EXPECT_NE(output.find("Graphics: Metal device on"), std::string::npos) << output;
            EXPECT_EQ(output.find("metal:"), std::string::npos) << output;
        }
        ImageRGBA8 picture;
        std::string error;
        ASSERT_TRUE(ReadPngRGBA8(shot, picture, &error)) << error;
        if (metal)
        {
            // Eight pixels on one row where the cloth's edge meets the floor's fall to the other triangle (by up
            // to 103): the two-device rule.
            ImageRGBA8 reference;
            ASSERT_TRUE(ReadPngRGBA8(std::string(GRUM_TEST_FIXTURES) + "/images/cloth-gles3.png", reference, &error))
                << error;
            const ImageComparison result = CompareDevicePictures(picture, reference);
            EXPECT_TRUE(result.matches) << result.message;
            continue;
        }
        const ImageComparison result =
            CompareWithReference(picture, "cloth-gles" + std::to_string(gles), kPhysicsImageTolerance);
        EXPECT_TRUE(result.matches) << result.message;
    }
}
} // namespace
