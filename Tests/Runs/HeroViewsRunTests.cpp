#include "Tests/Runs/HeroRunFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

// What the hero meets on the streamed track, played from recorded input: the camera's views that the track's
// tunnels, bars and walls hold, a board crash the recovery survives, the death and its cover, and the camera
// keeping him in the picture in a jump from each lane.

namespace
{
const std::string kViewsRuns = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/";
const std::string kTunnelDuck = kViewsRuns + "tunnel-duck.input";
const std::string kBoardCrash = kViewsRuns + "board-crash.input";
const std::string kJumps = kViewsRuns + "jumps.input";
// No start boost and no video to be had: the intro boosts nothing.
const std::string kViewsNoVideo = " --ads '" + kViewsRuns + "no-video.ads'";
// The run whose S bend brings a train down the right lane soon after the start.
const std::string kViewsBendStart = " --start-time 1767225645";
// The pictures show what they guard at a quarter of the pixels.
const std::string kViewsHalfScale = " --device '" + kViewsRuns + "half-scale.profile'";

class HeroViewsRunTest : public HeroRunTest
{
protected:
    // The run's result line and state hash on one worker, after checking four give the same.
    std::string Outcome(const std::string& input, int frames, const std::string& more, const std::string& profile,
                        RunResult* first = nullptr)
    {
        std::string outcomes[2];
        for (int i = 0; i < 2; ++i)
        {
            const std::string name = profile + (i == 0 ? "one-" : "four-");
            TutorialDone(name);
            RunResult run = Play(frames, input, "--null-gfx --state-hash --workers " + std::string(i == 0 ? "1" : "4") +
                                                    kViewsNoVideo + more,
                                 name);
            EXPECT_EQ(run.status, 0) << run.output;
            outcomes[i] = ResultOf(run.output) + " " + HashOf(run.output);
            if (i == 0 && first != nullptr)
                *first = run;
        }
        EXPECT_EQ(outcomes[0], outcomes[1]) << "4 workers";
        return outcomes[0];
    }
};

class HeroViewsPictureTest : public HeroViewsRunTest
{
};

// Along the riding wall, under an overhead bar, through a tunnel and past more walls and tunnels: each view holds
// from its trigger to the next, and the run ends on the second bar.
TEST_F(HeroViewsRunTest, TunnelSideAndDuckViews)
{
    RunResult run;
    const std::string outcome = Outcome(kTunnelDuck, 2950, "", "views-", &run);
    EXPECT_EQ(outcome, "[GameController] Result: score 2031, coins 416, distance 1615 m, death OverheadBar "
                       "9a8e2549d0daa06dcc798f80f1801a3e");
}

// On a board the train costs the board and holds the game still under the smoke instead of ending the run; the
// lane items ahead are cleared, so the hero runs on on foot until a later train, taking on the way the three coins
// that roll down his lane beside a riding wall.
TEST_F(HeroViewsRunTest, BoardCrashSurvivedByTheRecovery)
{
    RunResult run;
    const std::string outcome = Outcome(kBoardCrash, 1500, kViewsBendStart, "board-", &run);
    EXPECT_EQ(outcome, "[GameController] Result: score 251, coins 11, distance 240 m, death Train 1b0d405340c30282f95663ee29b807d4");
    const size_t smoke = run.output.find("[UI]DisplayPanel Smokescreen = True");
    ASSERT_NE(smoke, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[UI]DisplayPanel Crack = True", smoke), std::string::npos);
    EXPECT_NE(run.output.find("[UI]DisplayPanel Smokescreen = False", smoke), std::string::npos);
    // The crack mark hides itself with the smoke, before the end of the run hides it again.
    size_t hides = 0;
    for (size_t at = run.output.find("[UI]DisplayPanel Crack = False", smoke); at != std::string::npos;
         at = run.output.find("[UI]DisplayPanel Crack = False", at + 1))
        ++hides;
    EXPECT_EQ(hides, 2u) << run.output;
}

// The share of a picture's pixels that are near white or pale grey (every channel 180 or more, within 24 of each
// other): what smoke over the run makes of it.
double PaleShare(const ImageRGBA8& picture)
{
    size_t count = 0;
    for (size_t at = 0; at + 4 <= picture.pixels.size(); at += 4)
    {
        const uint8_t* p = picture.pixels.data() + at;
        const int low = std::min({p[0], p[1], p[2]}), high = std::max({p[0], p[1], p[2]});
        count += low >= 180 && high - low <= 24;
    }
    return picture.pixels.empty() ? 0.0 : double(count) / double(picture.pixels.size() / 4);
}

// The hero in a jump from the left lane, the middle one and the right one, in the picture from his hat to his
// shoes; then the tunnel view, its roof hidden, the walls either side; and the death (the train that ends the jumps'
// run), whose cover holds the crash's picture while the world behind it stops drawing. One playthrough of the
// jumps' run past the tutorial saves all five frames, which each test compares with its reference.
class HeroViewsJumpsPictureTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { s_Play = new JumpsRun; }
    static void TearDownTestSuite()
    {
        delete s_Play;
        s_Play = nullptr;
    }
    void SetUp() override
    {
        if (!FileExists(kGrumProgram) || !FileExists(kDataBuilderProgram))
            GTEST_SKIP() << "grum or the data builder is not built in " << GRUM_BUILD_DIR;
        ASSERT_EQ(s_Play->run.status, 0) << s_Play->run.output;
    }
    static void ExpectShot(int frame, const std::string& reference)
    {
        const auto found = s_Play->pictures.find(frame);
        ASSERT_NE(found, s_Play->pictures.end()) << frame;
        const ImageComparison result = CompareWithReference(found->second, reference, kHeroRunTolerance);
        EXPECT_TRUE(result.matches) << result.message;
    }

private:
    // The one run, played as the suite starts.
    struct JumpsRun : HeroViewsRunTest
    {
        JumpsRun()
        {
            HeroRunTest::SetUp();
            if (IsSkipped() || HasFatalFailure())
                return;
            TutorialDone("jumps-");
            pictures = PlayFrames({252, 411, 489, 530, 1105}, kJumps, kViewsNoVideo + kViewsHalfScale, "jumps-", run);
        }
        void TestBody() override {}
        RunResult run{-1, ""};
        std::map<int, ImageRGBA8> pictures;
    };
    static JumpsRun* s_Play;
};
HeroViewsJumpsPictureTest::JumpsRun* HeroViewsJumpsPictureTest::s_Play = nullptr;

TEST_F(HeroViewsJumpsPictureTest, JumpFromTheLeftLane)
{
    ExpectShot(252, "jump-left-gles3");
}

TEST_F(HeroViewsJumpsPictureTest, JumpFromTheMiddleLane)
{
    ExpectShot(411, "jump-middle-gles3");
}

TEST_F(HeroViewsJumpsPictureTest, JumpFromTheRightLane)
{
    ExpectShot(489, "jump-right-gles3");
}

TEST_F(HeroViewsJumpsPictureTest, TunnelView)
{
    ExpectShot(530, "tunnel-view-gles3");
}

TEST_F(HeroViewsJumpsPictureTest, DeathCover)
{
    ExpectShot(1105, "death-cover-gles3");
}

// The board's crash under the smoke screen while the game holds still. Half a second before the crash the train
// comes down the S bend, each carriage turned with the curve; two seconds after it the hero, his knock shaken off,
// runs on on foot. The smoke goes 2 s of game time after the
// pause and leaves the run as pale as it was before the crash (440, 600); the board's crack mark fades and goes with
// it (it was a grey X over the middle of the view for the rest of the run: 480 shows none). At 480 he passes the
// cone that marks the half-pipe's right lip: it stands on the verge below him, where it hung in the air through
// his body.
TEST_F(HeroViewsPictureTest, BoardCrashUnderTheSmoke)
{
    TutorialDone("board-crash-gles3-");
    RunResult run;
    std::map<int, ImageRGBA8> frames =
        PlayFrames({315, 345, 440, 480, 600}, kBoardCrash, kViewsNoVideo + kViewsBendStart + kViewsHalfScale,
                   "board-crash-gles3-", run);
    ASSERT_EQ(run.status, 0) << run.output;
    for (const auto& [frame, reference] : std::vector<std::pair<int, std::string>>{
             {315, "bend-train-gles3"}, {345, "board-crash-gles3"}, {480, "board-crash-run-on-gles3"}})
    {
        SCOPED_TRACE(reference);
        const ImageComparison result = CompareWithReference(frames[frame], reference, kHeroRunTolerance);
        EXPECT_TRUE(result.matches) << result.message;
    }
    const double before = PaleShare(frames[315]);
    EXPECT_GT(PaleShare(frames[345]), 0.5) << "no smoke over the crash";
    for (int after : {440, 600})
        EXPECT_LT(PaleShare(frames[after]), before + 0.01) << "frame " << after << " against " << before;
}

}
