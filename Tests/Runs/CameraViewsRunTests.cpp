#include "Tests/Runs/HeroRunFixture.h"
#include "Tests/Runs/NullDeviceRun.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/RunFlow/CameraBehaviour.h"
#include "Game/RunFlow/CameraController.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/Shared/PickupTypes.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "ScriptApi/Core/GameObject.h"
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
// and back when he lands.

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
};

struct CameraViewsWatch
{
    std::vector<CameraView> views; // in the order they took the camera
};
CameraViewsWatch s_CameraViewsWatch;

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
        views.push_back(CameraView{name});
    CameraView& view = views.back();
    ++view.frames;
    view.highest = std::max(view.highest, rig->mainCameraTransform->get_position().y);
    if (pickups && pickups->IsPickupEnabled(Game::ePickups::CoinJump))
        view.coinJump = true;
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
}
