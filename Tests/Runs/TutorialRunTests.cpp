#include "Tests/Runs/NullDeviceRun.h"
#include "Tests/Runs/HeelDustWatch.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/Screens/HUDEndlessPage.h"
#include "Game/Screens/UI.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Time.h"
#include "Tests/Support/ChildProcessTest.h"
#include "Tests/Support/TempFolder.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UISprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

// A first run of the first level as a new player plays it, on the null device through its recorded input: the
// hero's start move times the intro, the tutorial's triggers show their hints on the HUD, and a grind combo's
// total is shown and banked into the run's score.

namespace
{
namespace fs = std::filesystem;
using Game::GameControllerState;

const char* const kTutorialHints[] = {"Tutorial_Steer", "Tutorial_Jump", "Tutorial_Roll", "Tutorial_SkateboardEnd",
                                      "Tutorial_Rail", "Tutorial_End"};

struct TutorialHintSeen
{
    int shows = 0;
    float firstShown = -1.0f;
    float lastShown = -1.0f;
    bool overHud = true; // every frame it showed, the HUD did too
    bool onBoard = false; // the hero rode a board when it first showed
};

struct TutorialRunWatch
{
    std::map<std::string, TutorialHintSeen> hints;
    std::vector<std::string> order; // the hints in the order they first showed
    std::map<std::string, bool> shownBefore;
    float introBegan = -1.0f;
    float endlessBegan = -1.0f;
    int introFrames = 0;
    int introFramesWithStartMove = 0;
    float startMoveLength = 0.0f;
    bool tutorialCompleteAtEnd = false;
    int respawns = 0; // the respawn's flash came up
    bool flashing = false;
    HeelDustExtent dust;
};
TutorialRunWatch s_TutorialRun;

bool TutorialPanelShows(Game::UI* ui, const char* name)
{
    UiToolkit::UIPanel* panel = ui->GetPanel(System::String::New(name));
    return OrrinEngine::Object::op_Implicit(panel) && panel->get_gameObject()->get_activeInHierarchy();
}

void WatchTutorialRun()
{
    Game::IRunState* game = Game::GetRunState();
    Game::GrumHero* hero = Game::GrumHero::Live();
    Game::UI* ui = Game::UI::get_Instance();
    if (!game || !hero || !ui)
        return;
    TutorialRunWatch& watch = s_TutorialRun;
    const float now = OrrinEngine::Time::get_time();
    const GameControllerState state = game->State();
    if (state == GameControllerState::Intro)
    {
        if (watch.introBegan < 0.0f)
            watch.introBegan = now;
        ++watch.introFrames;
        watch.introFramesWithStartMove += hero->IsAnimationPlaying(System::String::New("GameStart")) ? 1 : 0;
        watch.startMoveLength = hero->AnimationTime(System::String::New("GameStart"));
    }
    if (state == GameControllerState::Endless && watch.introBegan >= 0.0f && watch.endlessBegan < 0.0f)
        watch.endlessBegan = now;
    MeasureHeelDust(hero, watch.dust);
    const bool hud = TutorialPanelShows(ui, "HUDEndless");
    for (const char* name : kTutorialHints)
    {
        const bool shows = TutorialPanelShows(ui, name);
        TutorialHintSeen& seen = watch.hints[name];
        if (shows && !watch.shownBefore[name])
        {
            ++seen.shows;
            if (seen.firstShown < 0.0f)
            {
                seen.firstShown = now;
                seen.onBoard = hero->get_UsingSkateboard();
                watch.order.push_back(name);
            }
        }
        if (shows)
        {
            seen.lastShown = now;
            seen.overHud = seen.overHud && hud;
        }
        watch.shownBefore[name] = shows;
    }
    watch.tutorialCompleteAtEnd = game->TutorialComplete();
    const bool flash = TutorialPanelShows(ui, "Flash");
    watch.respawns += flash && !watch.flashing ? 1 : 0;
    watch.flashing = flash;
}

void StartWatchingTutorialRun()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &WatchTutorialRun);
}

struct GrindFrame
{
    int score;
    int total;    // the combo total the HUD shows
    float manual; // the manual-grind meter's fill
};
std::vector<GrindFrame> s_GrindFrames;

void WatchGrind()
{
    Game::UI* ui = Game::UI::get_Instance();
    Game::HUDEndlessPage* hud = Game::HUDEndlessPage::Find();
    if (!ui || !hud || !OrrinEngine::Object::op_Implicit(hud->_totalGrindScore))
        return;
    const std::string shown = hud->_totalGrindScore->get_text()->ToUtf8();
    UiToolkit::UISprite* meter = ui->GetSprite(System::String::New("ManagedSprite GrindManual"));
    s_GrindFrames.push_back({Game::UI::get_RunResult().m_Score, shown.empty() ? 0 : std::stoi(shown),
                             OrrinEngine::Object::op_Implicit(meter) ? meter->get_fillAmount() : 1.0f});
}

void StartWatchingGrind()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &WatchGrind);
}

// Plays a fresh player's run of the built level with its recorded input in a child process; false in the parent,
// which only checks the child, and when the run could not be played.
// With `rollAt` set, the first run's input with its roll under the bar made at that time instead (and nothing after).
bool PlayedTutorialRun(const char* child, long frames, void (*watch)(), const std::string& input, double rollAt = 0)
{
    if (RanInChildProcess(child))
        return false;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-tutorial-run");
    std::string script = GRUM_SOURCE_DIR "/Tests/Fixtures/runs/" + input;
    if (rollAt > 0)
    {
        std::ifstream in(script);
        std::string lines, line;
        while (std::getline(in, line) && line.rfind("13.0 ", 0) != 0)
            lines += line + "\n";
        script = temp.Write("late-roll.input", lines + std::to_string(rollAt) + " swipe 187 200 187 400 0.1\n");
    }
    const NullDeviceRun run = PlayBuiltGameOnNullDevice(temp.Path(), frames, watch, script);
    EXPECT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);
    return run.built.status == 0 && run.status == 0;
}
} // namespace

// The intro used to last a fixed time while the hero stood still, and the tutorial's triggers asked for hints that
// no panel held: a new player's first run now shows the start move for the whole intro, which ends with it, and
// each step's hint over the HUD, in the order of the steps, once each, for about two seconds.
TEST(TutorialRunTest, FirstRunPlaysTheStartMoveAndShowsEachHint)
{
    if (!PlayedTutorialRun("GRUM_TUTORIAL_RUN_CHILD", 750, &StartWatchingTutorialRun, "first-run.input"))
        return;
    const TutorialRunWatch& watch = s_TutorialRun;

    ASSERT_GT(watch.introFrames, 0) << "no intro";
    EXPECT_FLOAT_EQ(watch.startMoveLength, 2.0f);
    // The move starts with the intro; the frame the run takes over may already show the run's cycle.
    EXPECT_GE(watch.introFramesWithStartMove, watch.introFrames - 1);
    ASSERT_GE(watch.endlessBegan, 0.0f) << "the run never began";
    EXPECT_NEAR(watch.endlessBegan - watch.introBegan, watch.startMoveLength, 2.0f / 30.0f);

    const std::vector<std::string> steps(std::begin(kTutorialHints), std::end(kTutorialHints));
    EXPECT_EQ(watch.order, steps);
    for (const char* name : kTutorialHints)
    {
        const TutorialHintSeen& seen = watch.hints.at(name);
        EXPECT_EQ(seen.shows, 1) << name;
        EXPECT_TRUE(seen.overHud) << name;
        // A second and a half up, 0.4 s fading, then hidden by its fade's end.
        EXPECT_NEAR(seen.lastShown - seen.firstShown, 1.9f, 0.1f) << name;
        EXPECT_FALSE(watch.shownBefore.at(name)) << name << " still shows at the end";
    }
    EXPECT_TRUE(watch.tutorialCompleteAtEnd);
    // Its player never steers off the roll step's block: the one respawn.
    EXPECT_EQ(watch.respawns, 1);
    // The board every run begins with lasts through the tutorial's steps and ends at its trigger past the roll's
    // block: the rail and the end are met on foot.
    EXPECT_TRUE(watch.hints.at("Tutorial_Roll").onBoard);
    EXPECT_FALSE(watch.hints.at("Tutorial_Rail").onBoard);
    EXPECT_FALSE(watch.hints.at("Tutorial_End").onBoard);
    // Through the steps' jumps, the tutorial's respawn and the move onto the streamed track the dust rises at his
    // heels and stays behind him: none is left where he was sent back from, spread along a jump or raised in the air
    // (dust left on a ramp's top or by the rail lies up to a metre above his floor, a jump's twice that).
    EXPECT_GT(watch.dust.frames, 100) << "no dust rose";
    EXPECT_LT(watch.dust.ahead, 1.0f);
    EXPECT_LT(watch.dust.above, 1.5f);
}

// The combo panel had no closing animation, so its end never came: the grind total counted up on the HUD but never
// reached the run's score. The first run on a board grinds the tutorial's rail; as the panel leaves, the score gains
// the total shown, and the total goes back to 0.
TEST(TutorialRunTest, GrindTotalIsShownAndBanked)
{
    if (!PlayedTutorialRun("GRUM_TUTORIAL_GRIND_CHILD", 660, &StartWatchingGrind, "grind.input"))
        return;
    int banked = 0;
    int gain = 0;
    bool meterRanDown = false;
    for (size_t i = 1; i < s_GrindFrames.size(); ++i)
    {
        meterRanDown = meterRanDown || s_GrindFrames[i].manual < 1.0f;
        if (s_GrindFrames[i - 1].total > 0 && s_GrindFrames[i].total == 0 && banked == 0)
        {
            banked = s_GrindFrames[i - 1].total;
            gain = s_GrindFrames[i].score - s_GrindFrames[i - 1].score;
        }
    }
    ASSERT_GT(banked, 0) << "no grind total was shown and closed";
    // The same frame's distance points may come on top.
    EXPECT_GE(gain, banked);
    EXPECT_LE(gain, banked + 10);
    EXPECT_TRUE(meterRanDown) << "the manual-grind meter never moved";
}

// A roll made 0.5 to 1.5 s after the one that passes under the roll step's bar used to be swallowed by a respawn
// half a second before the bar, again and again (24 times): now the hit sends him back once, far enough and slow
// enough to read the hint again, the late roll counts on the way back, and the tutorial goes on to its end.
void ExpectOneRetryOfTheRollStep(const char* child, double rollAt)
{
    if (!PlayedTutorialRun(child, 800, &StartWatchingTutorialRun, "first-run.input", rollAt))
        return;
    const TutorialRunWatch& watch = s_TutorialRun;
    // One at the bar, and the block's, which the first run's player never steers round.
    EXPECT_EQ(watch.respawns, 2) << "roll at " << rollAt;
    EXPECT_EQ(watch.hints.at("Tutorial_SkateboardEnd").shows, 1);
    EXPECT_TRUE(watch.tutorialCompleteAtEnd);
}

TEST(TutorialRunTest, ARollHalfASecondLateCountsAfterOneRetry)
{
    ExpectOneRetryOfTheRollStep("GRUM_TUTORIAL_LATE_ROLL_CHILD", 13.5);
}

TEST(TutorialRunTest, ARollASecondAndAHalfLateCountsAfterOneRetry)
{
    ExpectOneRetryOfTheRollStep("GRUM_TUTORIAL_LATER_ROLL_CHILD", 14.5);
}
