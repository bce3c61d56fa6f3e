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
    RunResult Play(int frames, const std::string& input, const std::string& more)
    {
        return RunCommand("XDG_CONFIG_HOME='" + folder / "config" + "' XDG_DATA_HOME='" + folder / "saves" +
                              "' XDG_CACHE_HOME='" + folder / "cache" + "' " + kGrumProgram + " --frames " +
                              std::to_string(frames) + " --data '" + folder / "Data" + "' --input '" + input + "' " +
                              more,
                          false);
    }
    // A first run again: a run stores the tutorial's end and the pickups' intervals, which change the next.
    void ForgetPreferences()
    {
        std::filesystem::remove_all(folder / "config");
        std::filesystem::remove_all(folder / "saves");
    }
    static std::string HashOf(const std::string& output)
    {
        std::smatch match;
        return std::regex_search(output, match, std::regex("grum: state hash ([0-9a-f]+)")) ? match[1].str() : "";
    }
    // Frame 600 of a recorded run, compared with its reference picture.
    void ExpectFrame600(const std::string& input, const char* reference)
    {
        const std::string shot = folder / "frame-600.png";
        RunResult run = Play(600, input, "--screenshot '" + shot + "'");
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
    RunResult one = Play(900, kHeroRunInput, "--null-gfx --state-hash --workers 1");
    ASSERT_EQ(one.status, 0) << one.output;
    EXPECT_NE(one.output.find("[GameController] StartEndless"), std::string::npos) << one.output;
    ForgetPreferences();
    RunResult four = Play(900, kHeroRunInput, "--null-gfx --state-hash --workers 4");
    ASSERT_EQ(four.status, 0) << four.output;
    ASSERT_FALSE(HashOf(one.output).empty()) << one.output;
    EXPECT_EQ(HashOf(one.output), HashOf(four.output));

    const std::string tapOnly = folder / "tap.input";
    std::ofstream(tapOnly) << "2.0 tap 187 333\n";
    ForgetPreferences();
    RunResult still = Play(900, tapOnly, "--null-gfx --state-hash --workers 1");
    ASSERT_EQ(still.status, 0) << still.output;
    EXPECT_NE(still.output.find("[GameController] StartEndless"), std::string::npos);
    EXPECT_NE(HashOf(still.output), HashOf(one.output));
}

// Frame 600 of the run: the hero between two lanes, changing back to the middle, the track streaming ahead.
TEST_F(HeroRunTest, RunAtFrame600)
{
    ExpectFrame600(kHeroRunInput, "hero-run-gles3");
}

// Frame 600 of the first playable run: past the coin rows, the hero in the right lane before the low barriers.
TEST_F(HeroRunTest, FirstRunAtFrame600)
{
    ExpectFrame600(kFirstRunInput, "first-run-gles3");
}

// The first playable run ends in the same result and state on one worker and on four; the run after it, which
// starts from the preferences the first one saved (the tutorial done, the pickups' intervals moved), plays other
// pieces and replays too.
TEST_F(HeroRunTest, FirstRunReplays)
{
    const auto outcomeOf = [this](const char* workers) {
        RunResult run = Play(3600, kFirstRunInput, std::string("--null-gfx --state-hash --workers ") + workers);
        EXPECT_EQ(run.status, 0) << run.output;
        const size_t result = run.output.find("[GameController] Result: ");
        EXPECT_NE(result, std::string::npos) << run.output;
        if (result == std::string::npos)
            return std::string();
        return run.output.substr(result, run.output.find('\n', result) - result) + " " + HashOf(run.output);
    };
    const std::string first = outcomeOf("1");
    ASSERT_FALSE(first.empty());
    ForgetPreferences();
    EXPECT_EQ(outcomeOf("4"), first) << "4 workers";
    const std::filesystem::path saved = folder / "saved";
    const auto copyFolders = [](const std::filesystem::path& from, const std::filesystem::path& to) {
        for (const char* name : {"config", "saves"})
        {
            std::filesystem::remove_all(to / name);
            if (std::filesystem::exists(from / name))
                std::filesystem::copy(from / name, to / name, std::filesystem::copy_options::recursive);
        }
    };
    std::filesystem::create_directories(saved);
    copyFolders(folder.Path(), saved);
    const std::string second = outcomeOf("4");
    EXPECT_NE(second, first);
    copyFolders(saved, folder.Path());
    EXPECT_EQ(outcomeOf("1"), second) << "again from the same preferences";
}

}
