#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Image/ImageRGBA8.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Image/PngRGBA8.h"
#include "Tests/Support/BuiltPrograms.h"
#include "Tests/Support/ImageTest.h"
#include "Tests/Support/RunCommand.h"
#include "Tests/Support/TempFolder.h"

// The fixture of the whole-game runs that grum plays from recorded input on data the data builder made.

// A player with no start boost in stock (a first launch grants 3): the intro boosts nothing.
inline const std::string kNoStartBoost = "i\tBoost_BoostStart\t0\n";
// Past the tutorial, with the saved intervals of a player whose last run placed the score multiplier, the coin
// multiplier, the rocket and the magnet just before it ended: the slots jump-power-ups.input takes then hold the
// coin jump and the double jump.
inline const std::string kJumpPowerUpsPreferences = "i\tTutorialComplete\t1\n" + kNoStartBoost +
                                                    "s\tPickupData:Magnet\t{\"interval\":-3000}\n"
                                                    "s\tPickupData:ScoreMultiplier\t{\"interval\":-3000}\n"
                                                    "s\tPickupData:CoinMultiplier\t{\"interval\":-3000}\n"
                                                    "s\tPickupData:Rocket\t{\"interval\":-3000}\n";
// The ad provider's settings of a device that never fills a video, as a command-line option.
inline const std::string kNoVideoAds = " --ads '" + std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/no-video.ads'";
inline const std::string kFirstRunInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/first-run.input";
// Same rasteriser, same picture: see Tests/Fixtures/images/README.txt.
inline constexpr int kHeroRunTolerance = 1;

// The first level played with a recorded run: a tap starts it, swipes steer the hero.
class HeroRunTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!FileExists(kGrumProgram) || !FileExists(kDataBuilderProgram))
            GTEST_SKIP() << "grum or the data builder is not built in " << GRUM_BUILD_DIR;
        RunResult built = RunCommand(kDataBuilderCommand + " --out " + (folder / "Data"));
        ASSERT_EQ(built.status, 0) << built.output;
    }
    // The same start on the data folder the build made (BuildsPlayerData), linked in place of a build of its own,
    // which costs more than a short run; as SetUp when there is none.
    void SetUpOnTheBuildsData()
    {
        const std::filesystem::path data = BuildsPlayerData();
        if (data.empty() || !FileExists(kGrumProgram))
        {
            // This fixture's own start: the fixtures that call this from their SetUp would call themselves.
            HeroRunTest::SetUp();
            return;
        }
        std::error_code error;
        std::filesystem::create_directory_symlink(data, folder / "Data", error);
        ASSERT_FALSE(error) << error.message();
    }
    // Each profile keeps its own preferences and saves: a finished run banks its coins and bests there. With
    // `diagnostics`, standard error follows the run's lines.
    RunResult Play(int frames, const std::string& input, const std::string& more, const std::string& profile = "",
                   bool diagnostics = false)
    {
        return RunCommand("XDG_CONFIG_HOME='" + folder / (profile + "config") + "' XDG_DATA_HOME='" +
                              folder / (profile + "saves") +
                              "' XDG_CACHE_HOME='" + folder / "cache" + "' " + kGrumProgram + " --frames " +
                              std::to_string(frames) + " --data '" + folder / "Data" + "' --input '" + input + "' " +
                              more,
                          diagnostics);
    }
    // A player past the tutorial, so the run starts on the streamed pieces, with no start boost in stock.
    void TutorialDone(const std::string& profile)
    {
        const std::string preferences = folder / (profile + "config/grum");
        std::filesystem::create_directories(preferences);
        std::ofstream(preferences + "/Preferences.txt") << "i\tTutorialComplete\t1\n" << kNoStartBoost;
    }
    static std::string ResultOf(const std::string& output)
    {
        const size_t result = output.find("[GameController] Result: ");
        return result == std::string::npos ? std::string() : output.substr(result, output.find('\n', result) - result);
    }
    // The run's score as the results page reports it (grinds and bonuses in), which the Result line prints too.
    static std::string RunScoreOf(const std::string& output)
    {
        std::smatch match;
        return std::regex_search(output, match, std::regex("\\[Metrics\\] Run_Score parameters:\nScore \t: (\\d+)"))
                   ? match[1].str()
                   : "";
    }
    static std::string HashOf(const std::string& output)
    {
        std::smatch match;
        return std::regex_search(output, match, std::regex("grum: state hash ([0-9a-f]+)")) ? match[1].str() : "";
    }
    // A run played twice from the same profile, on one worker and on four, hashed after every frame: the first
    // frame whose state differs between them (empty when none does). A replay that strays for a while and then
    // settles back shows here, where the hash of the last frame alone would miss it. The run on one worker
    // comes back in `one`.
    std::string ReplayDivergence(int frames, const std::string& input, const std::string& more,
                                 const std::string& profile, const std::string& seed, RunResult& one)
    {
        std::vector<std::string> hashes[2];
        for (int i = 0; i < 2; ++i)
        {
            const std::string workers = i == 0 ? "1" : "4";
            Seed(profile + workers + "-", seed);
            RunResult run = Play(frames, input, more + " --null-gfx --state-hash=every --workers " + workers,
                                 profile + workers + "-");
            EXPECT_EQ(run.status, 0) << run.output;
            const std::regex frame("grum: frame [0-9]+ state hash [0-9a-f]+");
            for (std::sregex_iterator it(run.output.begin(), run.output.end(), frame), end; it != end; ++it)
                hashes[i].push_back(it->str());
            if (i == 0)
                one = run;
        }
        if (hashes[0].size() != size_t(frames))
            return "the run on one worker hashed " + std::to_string(hashes[0].size()) + " frames of " +
                   std::to_string(frames);
        for (size_t f = 0; f < hashes[0].size(); ++f)
            if (f >= hashes[1].size() || hashes[0][f] != hashes[1][f])
                return hashes[0][f] + " on one worker, " + (f < hashes[1].size() ? hashes[1][f] : "none") + " on four";
        return hashes[1].size() == hashes[0].size() ? "" : "the run on four workers hashed more frames";
    }
    // A player's run prints its own lines only: few, none of the engine's test loggers, no absolute path (the
    // device report, the engine's stack traces, source locations and the ad networks' reports of their start go to
    // standard error). The first run prints 108: a note whose stack trace is empty keeps to its one line, and a grind
    // combo's reset notes only the labels it hides.
    static void ExpectPlayersOutput(const std::string& output)
    {
        EXPECT_LE(std::count(output.begin(), output.end(), '\n'), 120) << output;
        EXPECT_EQ(output.find("\n\n[UI]DisplayPanel"), std::string::npos) << "a developer note followed by a blank line";
        EXPECT_EQ(output.find("ZEBT - "), std::string::npos) << "an ad network's report of its start";
        std::smatch match;
        EXPECT_FALSE(std::regex_search(output, match, std::regex("(Lifecycle|ResourceLoad|LevelLoad)Logger")))
            << match.str();
        EXPECT_FALSE(std::regex_search(output, match, std::regex("(^|[\\s'\"(\\[=:])/[^\\s/]+/")))
            << "an absolute path: " << match.str();
    }
    // The first run's result and final state, played headless on the given number of workers from a profile.
    std::string FirstRunOutcome(const char* workers, const std::string& profile)
    {
        RunResult run = Play(3600, kFirstRunInput, std::string("--null-gfx --state-hash --workers ") + workers, profile);
        EXPECT_EQ(run.status, 0) << run.output;
        const std::string result = ResultOf(run.output);
        EXPECT_FALSE(result.empty()) << run.output;
        return result.empty() ? result : result + " " + HashOf(run.output);
    }
    // Of a run whose frames are saved, only the saved frames and the frames just before them are drawn: the others
    // play through the whole render loop with the driver discarding their drawing, which is what a run's drawing
    // costs. A test whose saved frames show something drawn earlier in the run draws every frame (-1).
    int drawAhead = 2;
    // With drawAhead, the frames the gameplay recording keeps are drawn too, for the results' replay; a test that
    // never plays the replay sets this and leaves them undrawn (most of what a drawn run with a run in it costs).
    bool undrawnRecording = false;
    // Frames of one recorded run, each saved as it is shown; the pictures by frame (an empty one where a frame could
    // not be read, with a failure).
    std::map<int, ImageRGBA8> PlayFrames(const std::vector<int>& frames, const std::string& input, const std::string& more,
                                         const std::string& profile, RunResult& run)
    {
        const std::string shots = folder / (profile + "frames");
        std::string list;
        for (int frame : frames)
            list += (list.empty() ? "" : ",") + std::to_string(frame);
        const std::string drawing = drawAhead < 0 ? ""
                                    : " --draw-ahead " + std::to_string(drawAhead) +
                                          (undrawnRecording ? " --undrawn-recording" : "");
        run = Play(*std::max_element(frames.begin(), frames.end()), input,
                   "--frames-dir '" + shots + "' --frames-at " + list + drawing + " " + more, profile);
        std::map<int, ImageRGBA8> pictures;
        for (int frame : frames)
        {
            std::string error;
            char name[32];
            snprintf(name, sizeof name, "/frame-%06d.png", frame);
            if (!ReadPngRGBA8(shots + name, pictures[frame], &error))
                ADD_FAILURE() << "frame " << frame << ": " << error << "\n" << run.output;
        }
        return pictures;
    }
    // Frames of one recorded run (frame, reference), each compared with its reference picture; the run's output.
    RunResult ExpectFrames(const std::vector<std::pair<int, std::string>>& shots, const std::string& input,
                           const std::string& more, const std::string& profile)
    {
        std::vector<int> frames;
        for (const auto& shot : shots)
            frames.push_back(shot.first);
        RunResult run;
        std::map<int, ImageRGBA8> pictures = PlayFrames(frames, input, more, profile, run);
        EXPECT_EQ(run.status, 0) << run.output;
        for (const auto& [frame, reference] : shots)
        {
            SCOPED_TRACE(reference);
            const ImageComparison result = CompareWithReference(pictures[frame], reference, kHeroRunTolerance);
            EXPECT_TRUE(result.matches) << result.message;
        }
        return run;
    }
    // A frame of a recorded run, compared with its reference picture.
    void ExpectFrame(int frame, const std::string& input, const std::string& reference, const std::string& more = "")
    {
        ExpectFrames({{frame, reference}}, input, more, reference + "-");
    }

    // A profile whose preferences start with these lines ("i<TAB>key<TAB>value").
    void Seed(const std::string& profile, const std::string& lines)
    {
        std::filesystem::create_directories(folder / (profile + "config/grum"));
        std::ofstream(folder / (profile + "config/grum/Preferences.txt")) << lines;
    }
    static std::string Stored(const std::string& path)
    {
        std::ifstream stored(path);
        return std::string((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
    }

    // Frames of one run of the input on Metal (frame, OpenGL ES 3 reference) against those pictures by the two-device
    // rule (see HeroRunMetalScreensTest), the device line there and no Metal error or switched-off effect; the run's
    // final state hash, empty on a failure.
    std::string ExpectMetalPictures(const std::vector<std::pair<int, std::string>>& shots, const std::string& input,
                                    const std::string& profile, const std::string& more = "")
    {
        std::vector<int> frames;
        for (const auto& shot : shots)
            frames.push_back(shot.first);
        RunResult run;
        std::map<int, ImageRGBA8> pictures = PlayFrames(frames, input, "--metal --state-hash " + more, profile, run);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("Graphics: Metal device on"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("metal:"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("not supported"), std::string::npos) << run.output;
        for (const auto& [frame, name] : shots)
        {
            SCOPED_TRACE(name + " on Metal");
            ImageRGBA8 reference;
            std::string error;
            EXPECT_TRUE(ReadPngRGBA8(std::string(GRUM_TEST_FIXTURES) + "/images/" + name + ".png", reference, &error))
                << error;
            const ImageComparison result = CompareDevicePictures(pictures[frame], reference);
            EXPECT_TRUE(result.matches) << result.message;
            if (!result.matches)
            {
                std::filesystem::create_directories(ImageTestOutputFolder());
                WritePngRGBA8(ImageTestOutputFolder() + "/" + name + "-metal-actual.png", pictures[frame]);
            }
        }
        return HashOf(run.output);
    }
    // One frame against the OpenGL ES 3 reference of the name, or of the screen ("screen-<screen>-gles3").
    std::string ExpectMetalPicture(int frame, const std::string& input, const std::string& name,
                                   const std::string& profile, const std::string& more = "")
    {
        return ExpectMetalPictures({{frame, name}}, input, profile, more);
    }
    std::string ExpectMetalFrame(int frame, const std::string& input, const std::string& screen,
                                 const std::string& profile, const std::string& more = "")
    {
        return ExpectMetalPicture(frame, input, "screen-" + screen + "-gles3", profile, more);
    }

    TempFolder folder;
};

