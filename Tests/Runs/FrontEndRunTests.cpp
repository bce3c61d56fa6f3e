#include "Tests/Runs/NullDeviceRun.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/CameraController.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/Screens/UI.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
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

// One run of the built game on the null device, from a fresh profile holding these preferences.
NullDeviceRun PlayFrontEndRun(const char* name, const char* preferences, long frames, void (*hook)(), const char* input,
                              const char* ads = "")
{
    TempFolder temp(name);
    const fs::path folder = temp.Path();
    fs::create_directories(folder / "config");
    std::ofstream(folder / "config/Preferences.txt") << preferences;
    return PlayBuiltGameOnNullDevice(folder, frames, hook, input, ads);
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
    Game::IRunState* game = Game::GetRunState();
    if (!game)
        return;
    QuitWatch& watch = s_QuitWatch;
    const GameControllerState state = game->State();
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
    const NullDeviceRun run = PlayFrontEndRun("grum-front-end-quit", "i\tTutorialComplete\t1\n", 660, &StartWatchingQuit,
                                              input, GRUM_SOURCE_DIR "/Tests/Fixtures/runs/no-video.ads");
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

namespace
{
// The rig's camera as the menu after a run found it, and where the hero stood from the menus into the run.
struct MenuCameraWatch
{
    bool runEnded = false;
    int menuFrames = 0;       // frames of the menu after the run
    int menuFramesDrawn = 0;  // of them, frames whose world camera was on
    int menuShownFrames = 0;  // frames with the main menu showing, before the run and after it
    int menuFramesOffOrigin = 0; // of them, frames whose hero (root or model) stood away from the origin
    int introAndStartFrames = 0; // frames of the intro and of the run's first second
    float largestStep = 0.0f;    // the model's largest move between two of those frames, in metres
    bool hadModel = false;
    OrrinEngine::Vector3 lastModel;
};
MenuCameraWatch s_MenuCameraWatch;

bool MainMenuShows()
{
    Game::UI* ui = Game::UI::get_Instance();
    UiToolkit::UIPanel* panel = ui ? ui->GetPanel(System::String::New("MainMenu")) : nullptr;
    return OrrinEngine::Object::op_Implicit(panel) && panel->get_gameObject()->get_activeInHierarchy();
}

// The menu shows the hero where the front end's reset put him, at the origin and unturned, which is where the
// track starts: the intro and the run's first steps then move him on from there, never across a gap.
void WatchHeroPlace(MenuCameraWatch& watch, GameControllerState state)
{
    Game::GrumHero* hero = Game::GrumHero::Live();
    if (!hero || !OrrinEngine::Object::op_Implicit(hero->get_GrumTransformRoot()) ||
        !OrrinEngine::Object::op_Implicit(hero->get_GrumTransform()))
        return;
    const OrrinEngine::Vector3 root = hero->get_GrumTransformRoot()->get_position();
    const OrrinEngine::Vector3 model = hero->get_GrumTransform()->get_position();
    if (state == GameControllerState::MainMenu && MainMenuShows())
    {
        ++watch.menuShownFrames;
        const float turn = OrrinEngine::Quaternion::Angle(hero->get_GrumTransformRoot()->get_rotation(),
                                                          OrrinEngine::Quaternion::get_identity());
        if (OrrinEngine::Vector3::Distance(root, OrrinEngine::Vector3()) > 1e-3f ||
            OrrinEngine::Vector3::Distance(model, OrrinEngine::Vector3()) > 1e-3f || turn > 0.1f)
            ++watch.menuFramesOffOrigin;
    }
    const bool starting = state == GameControllerState::Intro ||
                          (state == GameControllerState::Endless && watch.introAndStartFrames < 100);
    if (starting && !watch.runEnded)
    {
        if (watch.hadModel)
        {
            const float step = OrrinEngine::Vector3::Distance(model, watch.lastModel);
            watch.largestStep = step > watch.largestStep ? step : watch.largestStep;
        }
        ++watch.introAndStartFrames;
    }
    watch.hadModel = true;
    watch.lastModel = model;
}

void WatchMenuCamera()
{
    Game::IRunState* game = Game::GetRunState();
    Game::CameraController* rig = Game::CameraController::get_Instance();
    if (!game || !rig || !OrrinEngine::Object::op_Implicit(rig->mainCamera))
        return;
    MenuCameraWatch& watch = s_MenuCameraWatch;
    WatchHeroPlace(watch, game->State());
    watch.runEnded = watch.runEnded || game->State() == GameControllerState::Death;
    if (!watch.runEnded || game->State() != GameControllerState::MainMenu)
        return;
    ++watch.menuFrames;
    watch.menuFramesDrawn += rig->mainCamera->get_gameObject()->get_activeInHierarchy() ? 1 : 0;
}

void StartWatchingMenuCamera()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &WatchMenuCamera);
}
} // namespace

// A crash puts the world's camera away behind the magazine cover and only a continue brought it back: a run that
// ended without one left the menu after it, and every run started from there, with nothing of the world drawn
// (results-menu.input: the continue offer runs out and the results page's Menu button goes back). The same run
// shows the hero at the origin in both menus and starting from there.
TEST(FrontEndMenuRunTest, TheMenuAfterARunDrawsTheWorld)
{
    if (RanInChildProcess("GRUM_FRONT_END_MENU_CAMERA_CHILD"))
        return;
    RunEntryCleanup cleanup;
    const NullDeviceRun run =
        PlayFrontEndRun("grum-front-end-menu-camera", "i\tTutorialComplete\t1\ni\tBoost_BoostStart\t0\n", 1600,
                        &StartWatchingMenuCamera, GRUM_SOURCE_DIR "/Tests/Fixtures/runs/results-menu.input");
    ASSERT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);
    const MenuCameraWatch& watch = s_MenuCameraWatch;
    ASSERT_TRUE(watch.runEnded) << "the run never ended";
    ASSERT_GT(watch.menuFrames, 30) << "the results never led back to the menu";
    // The frame that enters the menu may come before the front end has started again.
    EXPECT_GE(watch.menuFramesDrawn, watch.menuFrames - 1);
    EXPECT_GT(watch.menuShownFrames, 60);
    EXPECT_EQ(watch.menuFramesOffOrigin, 0);
    // Running at most 20 m a second, 30 frames a second: the start move and the first strides, not a jump.
    ASSERT_GT(watch.introAndStartFrames, 60);
    EXPECT_LT(watch.largestStep, 1.0f);
}
