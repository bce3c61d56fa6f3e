#include "Tests/Runs/HeroRunFixture.h"

#include "Platform/Services/GameplayRecording.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

// Gameplay recording as grum plays it: a drawn run is recorded into the save folder from the end of its intro to
// its end, the results page's Replay plays it back in the capture service's player, and the run's share is refused
// on a device without a network.

namespace
{
const std::string kReplayInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/results-replay.input";
const std::string kShareOfflineInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/share-offline.input";

class VideoRecorderRunTest : public HeroRunTest
{
protected:
    void SetUp() override { SetUpOnTheBuildsData(); }
};

// The first run drawn to its results, then Replay (results-replay.input): the recording in the save folder carries
// the run's score and distance; the player holds each recorded frame for three shown ones (counted in frames, not
// time), so frame 1350 shows the 19th (screen-replay-gles3) and the picture moves from frame 1320 to it.
TEST_F(VideoRecorderRunTest, TheResultsReplayPlaysTheRecordedRun)
{
    Seed("replay-", "");
    RunResult run;
    // The player shows no recorded frame past the 19th by frame 1350: the recording's later frames go undrawn.
    std::map<int, ImageRGBA8> frames =
        PlayFrames({1320, 1350}, kReplayInput, "--gles 3 --undrawn-recording=19", "replay-", run);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("[Metrics] Watch_Everyplay_Results"), std::string::npos) << run.output;
    std::smatch result;
    const std::string line = ResultOf(run.output);
    ASSERT_TRUE(std::regex_search(line, result, std::regex("score (\\d+), coins (\\d+), distance (\\d+) m"))) << line;

    GameplayRecording recording;
    std::string error;
    ASSERT_TRUE(recording.Read(folder / "replay-saves/grum/Recordings/LastRun.grumvid", &error)) << error;
    EXPECT_EQ(recording.frameStep, 3u);
    EXPECT_EQ(recording.width, 187u);
    EXPECT_EQ(recording.height, 333u);
    // From the intro's end to the crash, a minute at most.
    EXPECT_GT(recording.FrameCount(), 100u);
    EXPECT_LE(recording.FrameCount(), 600u);
    ASSERT_NE(recording.FindEntry("Score"), nullptr);
    EXPECT_EQ(*recording.FindEntry("Score"), RunScoreOf(run.output));
    ASSERT_NE(recording.FindEntry("Distance"), nullptr);
    EXPECT_EQ(*recording.FindEntry("Distance"), result[3].str());

    const ImageComparison player = CompareWithReference(frames[1350], "screen-replay-gles3", kHeroRunTolerance);
    EXPECT_TRUE(player.matches) << player.message;
    size_t moved = 0;
    for (uint32_t y = 300; y < 900; ++y)
        for (uint32_t x = 200; x < 550; ++x)
            moved += frames[1320].PixelFromTop(x, y) != frames[1350].PixelFromTop(x, y);
    EXPECT_GT(moved, 1000u) << "the replay stands still";
}

// The same run played without drawing records nothing: the results page hides its Replay button.
TEST_F(VideoRecorderRunTest, ARunThatDrawsNothingRecordsNothing)
{
    Seed("replay-null-", "");
    const RunResult run = Play(1350, kReplayInput, "--null-gfx", "replay-null-");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("[Metrics] Watch_Everyplay_Results"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(folder / "replay-null-saves/grum/Recordings"));
}

// The pause page's Share on a device without a network (share-offline.input): the recording stops, the sharing
// dialog opens and its Share is refused with the reason (frame 510); nothing joins the feed, and Close ends the
// dialog with its event.
TEST_F(VideoRecorderRunTest, SharingIsRefusedOffline)
{
    const std::string device = folder / "offline.device";
    std::ofstream(device) << "network = no\n";
    // The dialog shows the recording's entries, not its frames.
    undrawnRecording = true;
    Seed("share-offline-", std::string("i\tTutorialComplete\t1\n") + kNoStartBoost);
    RunResult run;
    std::map<int, ImageRGBA8> frames =
        PlayFrames({510, 560}, kShareOfflineInput, "--gles 3 --device '" + device + "'" + kNoVideoAds, "share-offline-", run);
    ASSERT_EQ(run.status, 0) << run.output;
    const ImageComparison dialog = CompareWithReference(frames[510], "screen-share-offline-gles3", kHeroRunTolerance);
    EXPECT_TRUE(dialog.matches) << dialog.message;
    const size_t share = run.output.find("[Metrics] Watch_Everyplay_InGame");
    ASSERT_NE(share, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[Metrics] EveryPlay_ShareDialog_Closed", share), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(folder / "share-offline-saves/grum/Recordings/LastRun.grumvid"));
    EXPECT_FALSE(std::filesystem::exists(folder / "share-offline-saves/grum/Recordings/Shared"));
}
}

namespace
{
const std::string kReplaysMenuInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/replays-menu.input";

// The main menu's Replays on a first start (replays-menu.input) opens the service's feed, which has nothing to play
// yet: the player says so at frame 150, and its Close takes it away again by frame 180.
TEST_F(VideoRecorderRunTest, TheMenusReplaysOpenTheFeed)
{
    Seed("replays-menu-", "");
    RunResult run;
    std::map<int, ImageRGBA8> frames = PlayFrames({150, 180}, kReplaysMenuInput, "--gles 3", "replays-menu-", run);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("[Metrics] Watch_Everyplay_Frontend"), std::string::npos) << run.output;
    size_t differ = 0;
    for (uint32_t y = 0; y < frames[150].height; y += 4)
        for (uint32_t x = 0; x < frames[150].width; x += 4)
            differ += frames[150].PixelFromTop(x, y) != frames[180].PixelFromTop(x, y);
    EXPECT_GT(differ, 10000u) << "the player covers the menu, then goes";
}
}
