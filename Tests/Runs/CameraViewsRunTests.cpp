#include "Tests/Runs/HeroRunFixture.h"
#include "Tests/Runs/NullDeviceRun.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/RunFlow/CameraBehaviour.h"
#include "Game/RunFlow/CameraController.h"
#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/Shared/PickupTypes.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/ChildProcessTest.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The camera's views in a run played from recorded input: the rig hands the camera from the menu's view to the
// intro's cutscene view, to the follow view, to the coin jump's view while the hero is thrown up over the coins,
// and back when he lands; and while he runs, every view keeps him whole in the picture, under the HUD, with no
// wall or train between.

namespace
{
namespace fs = std::filesystem;

const std::string kCameraViewsInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/jump-power-ups.input";

struct CameraView
{
    std::string name;
    int frames = 0;
    float highest = -1e9f;   // the main camera's highest point while the view held it
    bool coinJump = false;   // the coin jump ran while it held it
    // The hero's box on the screen while he ran (0..1 across and up), its extremes over the view's frames.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    int topFrame = 0;
    std::vector<std::string> hidden; // the frames an obstacle stood between the camera and his body, and what
};

struct CameraViewsWatch
{
    std::vector<CameraView> views; // in the order they took the camera
};
CameraViewsWatch s_CameraViewsWatch;

// Where the hero's renderers fall in the main camera's picture, and whether a wall or a train hides his body.
void WatchHeroFraming(Game::CameraController* rig, CameraView& view)
{
    Game::GrumHero* hero = Game::GrumHero::Live();
    Game::IRunState* game = Game::GetRunState();
    if (!hero || !game || game->State() != Game::GameControllerState::Endless || !hero->get_IsRunning() ||
        !OrrinEngine::Object::op_Implicit(hero->get_GrumTransform()) || rig->get_InTransition())
        return;
    auto* renderers = reinterpret_cast<ScriptRuntime::ArrayOf<OrrinEngine::Renderer*>*>(
        hero->get_GrumTransform()->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<OrrinEngine::Renderer>(),
                                                           false));
    const int frame = OrrinEngine::Time::get_frameCount();
    for (OrrinEngine::Renderer* renderer : *renderers)
    {
        if (!renderer->get_enabled())
            continue;
        const OrrinEngine::Bounds bounds = renderer->get_bounds();
        const OrrinEngine::Vector3 e = bounds.get_extents();
        for (int corner = 0; corner < 8; ++corner)
        {
            const OrrinEngine::Vector3 at =
                bounds.get_center() +
                OrrinEngine::Vector3(corner & 1 ? e.x : -e.x, corner & 2 ? e.y : -e.y, corner & 4 ? e.z : -e.z);
            const OrrinEngine::Vector3 v = rig->mainCamera->WorldToViewportPoint(at);
            view.left = std::min(view.left, v.x);
            view.right = std::max(view.right, v.x);
            view.bottom = std::min(view.bottom, v.y);
            if (v.y > view.top)
            {
                view.top = v.y;
                view.topFrame = frame;
            }
        }
    }
    // Hidden: both his middle and his head out of the camera's sight behind an obstacle (still or moving).
    const OrrinEngine::Vector3 eye = rig->mainCameraTransform->get_position();
    const OrrinEngine::Vector3 feet = hero->get_GrumTransform()->get_position();
    OrrinEngine::RaycastHit hit;
    bool hidden = true;
    for (float up : {1.0f, 1.7f})
    {
        const OrrinEngine::Vector3 line = feet + OrrinEngine::Vector3(0.0f, up, 0.0f) - eye;
        hidden = hidden && OrrinEngine::Physics::Raycast(eye, line / line.get_magnitude(), hit, line.get_magnitude(),
                                                         (1 << 8) | (1 << 11));
    }
    if (hidden)
        view.hidden.push_back(std::to_string(frame) + " " + hit.get_collider()->get_gameObject()->get_name()->ToUtf8());
}

void WatchCameraViews()
{
    Game::CameraController* rig = Game::CameraController::get_Instance();
    Game::PickupManager* pickups = Game::PickupManager::get_Instance();
    if (!rig || !OrrinEngine::Object::op_Implicit(rig->get_CurrentBehaviour()) || !rig->mainCameraTransform)
        return;
    const std::string name = Game::CameraController::BehaviourKey(
                                 rig->get_CurrentBehaviour()->get_gameObject()->get_name())
                                 ->ToUtf8();
    std::vector<CameraView>& views = s_CameraViewsWatch.views;
    if (views.empty() || views.back().name != name)
    {
        views.emplace_back();
        views.back().name = name;
    }
    CameraView& view = views.back();
    ++view.frames;
    view.highest = std::max(view.highest, rig->mainCameraTransform->get_position().y);
    if (pickups && pickups->IsPickupEnabled(Game::ePickups::CoinJump))
        view.coinJump = true;
    WatchHeroFraming(rig, view);
}

void StartWatchingCameraViews()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &WatchCameraViews);
}

std::string CameraViewNames(const std::vector<CameraView>& views)
{
    std::string names;
    for (const CameraView& view : views)
        names += (names.empty() ? "" : " ") + view.name + "(" + std::to_string(view.frames) + ")";
    return names;
}
} // namespace

// A fault here leaves the camera on the follow view through the coin jump (no view of that name in the level), keeps
// it up in the sky once the jump is over, or leaves the menu without its view.
TEST(CameraViewsRunTest, TheCoinJumpTakesTheCameraUpAndHandsItBack)
{
    if (RanInChildProcess("GRUM_CAMERA_VIEWS_RUN_CHILD"))
        return;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-camera-views-run");
    const fs::path folder = temp.Path();
    fs::create_directories(folder / "config");
    std::ofstream(folder / "config/Preferences.txt") << kJumpPowerUpsPreferences;
    const NullDeviceRun run = PlayBuiltGameOnNullDevice(folder, 3300, &StartWatchingCameraViews, kCameraViewsInput,
                                                        GRUM_SOURCE_DIR "/Tests/Fixtures/runs/no-video.ads");
    ASSERT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);
    const std::vector<CameraView>& views = s_CameraViewsWatch.views;
    const std::string names = CameraViewNames(views);
    // The run's first coin jump (its second lands where the side view takes over).
    size_t jump = views.size();
    for (size_t i = 0; i < views.size() && jump == views.size(); ++i)
        if (views[i].name == "CoinJump")
            jump = i;
    ASSERT_LT(jump, views.size()) << names;
    ASSERT_GT(jump, 0u) << names;
    ASSERT_LT(jump + 1, views.size()) << names;
    // The menu's own view, then the intro's cutscene view.
    EXPECT_NE(names.find("FollowCutsceneStatic("), std::string::npos) << names;
    EXPECT_NE(names.find(" FollowCutscene("), std::string::npos) << names;
    const CameraView& before = views[jump - 1];
    const CameraView& during = views[jump];
    const CameraView& after = views[jump + 1];
    EXPECT_TRUE(during.coinJump) << names;
    // The view rises with the jump, far over the follow view's height.
    EXPECT_GT(during.highest, before.highest + 10.0f) << names;
    // Down again from the jump, on foot or on the board.
    EXPECT_TRUE(after.name == "Follow" || after.name == "FollowSkateboard") << names;
    // The views he runs in keep him whole in the picture below the score, jumps and all (the coin jump throws him
    // far up on purpose, its view following him there), and the side view, swung out beside him, keeps him in sight
    // past walls and trains.
    bool sideView = false;
    for (const CameraView& view : views)
    {
        if (view.top < view.bottom || view.name == "CoinJump")
            continue;
        SCOPED_TRACE(view.name);
        sideView = sideView || view.name == "FollowSide";
        EXPECT_LT(view.top, 0.9f) << "frame " << view.topFrame;
        EXPECT_GT(view.bottom, 0.0f);
        EXPECT_GT(view.left, 0.0f);
        EXPECT_LT(view.right, 1.0f);
        if (view.name == "FollowSide")
        {
            EXPECT_EQ(view.hidden, std::vector<std::string>());
        }
    }
    EXPECT_TRUE(sideView) << names;
}
