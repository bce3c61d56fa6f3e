#include "Tests/Runs/NullDeviceRun.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/RunFlow/GameController.h"
#include "Game/Screens/UI.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Time.h"
#include "Tests/Support/ChildProcessTest.h"
#include "Tests/Support/TempFolder.h"
#include "UiToolkit/UIPanel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

// The first level's front end played on the null device through its own input, each run in a child of its own
// (the engine starts once per process).

namespace
{
namespace fs = std::filesystem;
using Game::GameControllerState;

bool FrontEndMessageShows()
{
    Game::UI* ui = Game::UI::get_Instance();
    UiToolkit::UIPanel* panel = ui ? ui->GetPanel(System::String::New("Message")) : nullptr;
    return OrrinEngine::Object::op_Implicit(panel) && panel->get_gameObject()->get_activeInHierarchy();
}

// What the quit looked like, frame by frame.
struct QuitWatch
{
    bool questionAsked = false;    // the quit question showed in the first run
    bool menuReached = false;      // the menu came back after it
    int menuFramesWithMessage = 0; // frames of that menu with the question still drawn
    bool secondRun = false;        // Play started another run
    int secondRunFramesWithMessage = 0;
    float secondRunTimeScale = -1.0f;
};
QuitWatch s_QuitWatch;

void WatchQuit()
{
    Game::GameController* game = Game::GameController::get_Instance();
    if (!game)
        return;
    QuitWatch& watch = s_QuitWatch;
    const GameControllerState state = game->get_state();
    const bool message = FrontEndMessageShows();
    if (!watch.menuReached)
    {
        watch.questionAsked = watch.questionAsked || (state == GameControllerState::Endless && message);
        watch.menuReached = watch.questionAsked && state == GameControllerState::MainMenu;
    }
    if (watch.menuReached && !watch.secondRun)
    {
        watch.menuFramesWithMessage += message ? 1 : 0;
        watch.secondRun = state == GameControllerState::Endless;
    }
    if (watch.secondRun)
    {
        watch.secondRunFramesWithMessage += message ? 1 : 0;
        watch.secondRunTimeScale = OrrinEngine::Time::get_timeScale();
    }
}

void StartWatchingQuit()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &WatchQuit);
}
} // namespace

// A quit confirmed in the run's pause page, played with the input: the menu comes back without the question and
// Play starts a clean next run.
void ExpectQuitLeavesNoQuestion(const char* child, const char* input)
{
    if (RanInChildProcess(child))
        return;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-front-end-quit");
    const fs::path folder = temp.Path();
    fs::create_directories(folder / "config");
    std::ofstream(folder / "config/Preferences.txt") << "i\tTutorialComplete\t1\n";
    const NullDeviceRun run = PlayBuiltGameOnNullDevice(folder, 660, &StartWatchingQuit, input,
                                                        GRUM_SOURCE_DIR "/Tests/Fixtures/runs/no-video.ads");
    ASSERT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);
    const QuitWatch& watch = s_QuitWatch;
    ASSERT_TRUE(watch.questionAsked) << "the pause page never asked to quit";
    ASSERT_TRUE(watch.menuReached) << "the quit never reached the menu";
    EXPECT_EQ(watch.menuFramesWithMessage, 0);
    ASSERT_TRUE(watch.secondRun) << "Play started no second run";
    EXPECT_EQ(watch.secondRunFramesWithMessage, 0);
    EXPECT_GT(watch.secondRunTimeScale, 0.0f);
}

// The back key's second press confirms the quit question: the menu used to come back with the question still drawn
// over it, and over the next run, since only the tick closed the popup.
TEST(FrontEndQuitRunTest, TheBackKeyQuitsWithoutLeavingTheQuestion)
{
    ExpectQuitLeavesNoQuestion("GRUM_FRONT_END_QUIT_BACK_CHILD", GRUM_SOURCE_DIR "/Tests/Fixtures/runs/quit-back.input");
}

// The same quit through the pause page's Quit button and the question's tick (quit-button.input).
TEST(FrontEndQuitRunTest, TheQuitButtonQuitsWithoutLeavingTheQuestion)
{
    ExpectQuitLeavesNoQuestion("GRUM_FRONT_END_QUIT_BUTTON_CHILD",
                               GRUM_SOURCE_DIR "/Tests/Fixtures/runs/quit-button.input");
}
