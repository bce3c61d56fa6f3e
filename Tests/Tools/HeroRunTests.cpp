#include <gtest/gtest.h>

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
const std::string kHeroRunInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/lanes.input";
const std::string kFirstRunInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/first-run.input";
// Same rasteriser, same picture: see Tests/Fixtures/images/README.txt.
constexpr int kHeroRunTolerance = 1;

// The first level played with a recorded run: a tap starts it, swipes steer the hero.
class HeroRunTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!FileExists(kGrumProgram) || !FileExists(kDataBuilderProgram))
            GTEST_SKIP() << "grum or the data builder is not built in " << GRUM_BUILD_DIR;
        RunResult built = RunCommand(kDataBuilderProgram + " --out " + (folder / "Data"));
        ASSERT_EQ(built.status, 0) << built.output;
    }
    // Each profile keeps its own preferences and saves: a finished run banks its coins and bests there.
    RunResult Play(int frames, const std::string& input, const std::string& more, const std::string& profile = "")
    {
        return RunCommand("XDG_CONFIG_HOME='" + folder / (profile + "config") + "' XDG_DATA_HOME='" +
                              folder / (profile + "saves") +
                              "' XDG_CACHE_HOME='" + folder / "cache" + "' " + kGrumProgram + " --frames " +
                              std::to_string(frames) + " --data '" + folder / "Data" + "' --input '" + input + "' " +
                              more,
                          false);
    }
    static std::string HashOf(const std::string& output)
    {
        std::smatch match;
        return std::regex_search(output, match, std::regex("grum: state hash ([0-9a-f]+)")) ? match[1].str() : "";
    }
    // A frame of a recorded run, compared with its reference picture.
    void ExpectFrame(int frame, const std::string& input, const std::string& reference, const std::string& more = "")
    {
        const std::string shot = folder / (reference + ".png");
        RunResult run = Play(frame, input, "--screenshot '" + shot + "' " + more, reference + "-");
        ASSERT_EQ(run.status, 0) << run.output;
        ImageRGBA8 picture;
        std::string error;
        ASSERT_TRUE(ReadPngRGBA8(shot, picture, &error)) << error;
        const ImageComparison result = CompareWithReference(picture, reference, kHeroRunTolerance);
        EXPECT_TRUE(result.matches) << result.message;
    }

    TempFolder folder;
};

// The run starts from the tap, and it replays: the same hash on one worker and on four; without the swipes
// the hero ends elsewhere and the hash differs.
TEST_F(HeroRunTest, SwipesSteerAReplayableRun)
{
    RunResult one = Play(900, kHeroRunInput, "--null-gfx --state-hash --workers 1", "one-");
    ASSERT_EQ(one.status, 0) << one.output;
    EXPECT_NE(one.output.find("[GameController] StartEndless"), std::string::npos) << one.output;
    RunResult four = Play(900, kHeroRunInput, "--null-gfx --state-hash --workers 4", "four-");
    ASSERT_EQ(four.status, 0) << four.output;
    ASSERT_FALSE(HashOf(one.output).empty()) << one.output;
    EXPECT_EQ(HashOf(one.output), HashOf(four.output));

    const std::string tapOnly = folder / "tap.input";
    std::ofstream(tapOnly) << "4.5 tap 187 333\n";
    RunResult still = Play(900, tapOnly, "--null-gfx --state-hash --workers 1", "still-");
    ASSERT_EQ(still.status, 0) << still.output;
    EXPECT_NE(still.output.find("[GameController] StartEndless"), std::string::npos);
    EXPECT_NE(HashOf(still.output), HashOf(one.output));
}

// Frame 615 of the run: the hero between two lanes, changing back to the middle, the track streaming ahead.
TEST_F(HeroRunTest, RunAtFrame615)
{
    ExpectFrame(615, kHeroRunInput, "hero-run-gles3");
}

// Frame 600 of the first playable run: the results page over the end of the run.
TEST_F(HeroRunTest, FirstRunAtFrame600)
{
    ExpectFrame(600, kFirstRunInput, "first-run-gles3");
}

// The first playable run ends in the same result and state on one worker and on four. A second run from the
// preferences the first one saved plays the same run to the same result; its state differs only by what the
// first banked (the bests and coins the pages show).
TEST_F(HeroRunTest, FirstRunReplays)
{
    std::string expected;
    std::string expectedHash;
    const struct
    {
        const char* workers;
        const char* profile;
        bool sameState;
    } runs[] = {{"1", "first-", true}, {"4", "four-", true}, {"4", "first-", false}};
    for (const auto& [workers, profile, sameState] : runs)
    {
        RunResult run =
            Play(3600, kFirstRunInput, std::string("--null-gfx --state-hash --workers ") + workers, profile);
        ASSERT_EQ(run.status, 0) << run.output;
        const size_t result = run.output.find("[GameController] Result: ");
        ASSERT_NE(result, std::string::npos) << run.output;
        const std::string outcome = run.output.substr(result, run.output.find('\n', result) - result);
        if (expected.empty())
        {
            expected = outcome;
            expectedHash = HashOf(run.output);
        }
        EXPECT_EQ(outcome, expected) << workers << " workers, profile " << profile;
        if (sameState)
            EXPECT_EQ(HashOf(run.output), expectedHash) << workers << " workers, profile " << profile;
    }
}

// The run's screens on both devices: the HUD counting the run, the cover with the save-me offer after the crash
// (no gems, so it counts down), and the results page.
TEST_F(HeroRunTest, RunScreensOnBothDevices)
{
    const struct
    {
        int frame;
        const char* screen;
    } screens[] = {{310, "hud"}, {480, "save-me"}, {580, "results"}};
    for (const char* version : {"3", "2"})
        for (const auto& [frame, screen] : screens)
        {
            SCOPED_TRACE(std::string(screen) + " on OpenGL ES " + version);
            ExpectFrame(frame, kFirstRunInput, std::string("screen-") + screen + "-gles" + version,
                        std::string("--gles ") + version);
        }
}

}
