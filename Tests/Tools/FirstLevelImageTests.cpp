#include <gtest/gtest.h>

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
// Same rasteriser, same picture: see Tests/Fixtures/images/README.txt.
constexpr int kFirstLevelTolerance = 1;

// The first level as the player draws it after 60 frames, on each OpenGL ES device.
class FirstLevelImageTest : public testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        if (!FileExists(kGrumProgram) || !FileExists(kDataBuilderProgram))
            GTEST_SKIP() << "grum or the data builder is not built in " << GRUM_BUILD_DIR;
        RunResult built = RunCommand(kDataBuilderProgram + " --out " + (folder / "Data"));
        ASSERT_EQ(built.status, 0) << built.output;
    }
    RunResult Play(const std::string& more)
    {
        return RunCommand("XDG_CONFIG_HOME='" + folder / "config" + "' XDG_DATA_HOME='" + folder / "saves" +
                          "' XDG_CACHE_HOME='" + folder / "cache" + "' " + kGrumProgram + " --frames 60 --data '" +
                          folder / "Data" + "' " + more);
    }

    TempFolder folder;
};

// The camera tagged "MainCamera" draws the track, the hero and the coin, lit by the level's directional light
// and ambient light, over its background colour.
TEST_P(FirstLevelImageTest, DrawnLitFromItsCamera)
{
    const int version = GetParam();
    const std::string shot = folder / "first-level.png";
    RunResult run = Play("--gles " + std::to_string(version) + " --screenshot '" + shot + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("OpenGLES error"), std::string::npos) << run.output;
    ImageRGBA8 picture;
    std::string error;
    ASSERT_TRUE(ReadPngRGBA8(shot, picture, &error)) << error;
    const ImageComparison result =
        CompareWithReference(picture, "first-level-gles" + std::to_string(version), kFirstLevelTolerance);
    EXPECT_TRUE(result.matches) << result.message;
}

INSTANTIATE_TEST_SUITE_P(Devices, FirstLevelImageTest, testing::Values(3, 2),
                         [](const testing::TestParamInfo<int>& info) { return "GLES" + std::to_string(info.param); });

// Without a GL device the first level still plays through the render loop (the null device records the draws).
TEST_F(FirstLevelImageTest, PlaysOnTheNullDevice)
{
    RunResult run = Play("--null-gfx");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("grum: 60 frames"), std::string::npos) << run.output;
}
} // namespace
