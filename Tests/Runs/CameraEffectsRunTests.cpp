/*
 * Plays the built game for a few frames on a null device and probes the run camera's effects from
 * inside it. The test passes a start function to the run, which installs a per-frame hook. The
 * hook writes its findings to a file-level struct, and the test body reads them once the run has
 * returned.
 */
#include "Tests/Runs/NullDeviceRun.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/CameraEffects/BlurEffect.h"
#include "Game/CameraEffects/FastBloom.h"
#include "Game/RunFlow/CameraController.h"
#include "Game/RunFlow/ScreenCapture.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Camera.h"
#include "Tests/Support/ChildProcessTest.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

// The shipped level's cameras carry the post effects the game drives: the run camera its bloom, and the blur the
// screen capture switches on for the blurred backdrops it takes of that camera (the pause page's, the magazine's),
// off again at once, so no frame of the run is blurred.

namespace
{
namespace fs = std::filesystem;

// Every flag starts false, so a check the probe never reached fails its expectation instead of
// passing unnoticed.
struct CameraEffectsWatch
{
    bool seen = false;
    bool blurOnMainCamera = false;
    bool blurOffBefore = false;
    bool blurOffAfter = false;
    bool bloomBeside = false;
    bool captured = false;
};
CameraEffectsWatch s_CameraEffectsWatch;

void WatchCameraEffects()
{
    CameraEffectsWatch& watch = s_CameraEffectsWatch;
    Game::CameraController* cameras = Game::CameraController::get_Instance();
    Game::ScreenCapture* capture = Game::ScreenCapture::get_Instance();
    // The hook fires on each frame: it waits until both singletons and the main camera exist, then
    // probes just once.
    if (watch.seen || !cameras || !capture || !OrrinEngine::Object::op_Implicit(cameras->mainCamera))
        return;
    // Set before the blur lookup, so a missing blur still counts as seen and shows up as failed
    // blur expectations.
    watch.seen = true;
    auto* blur = ScriptRuntime::As<Game::BlurEffect>(reinterpret_cast<System::Object*>(capture->m_BlurEffect));
    if (blur == nullptr)
        return;
    OrrinEngine::GameObject* camera = cameras->mainCamera->get_gameObject().Get();
    watch.blurOnMainCamera = blur->get_gameObject().Get() == camera;
    watch.bloomBeside = camera->GetComponent(ScriptRuntime::TypeObjectOf<Game::FastBloom>()) != nullptr;
    // The order matters here: the blur's state is read on either side of the capture, within one
    // hook call.
    watch.blurOffBefore = !blur->get_enabled();
    watch.captured = capture->CaptureScreenshot(cameras->mainCamera, 32, nullptr, true) != nullptr;
    watch.blurOffAfter = !blur->get_enabled();
}

void StartWatchingCameraEffects()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &WatchCameraEffects);
}
} // namespace

TEST(CameraEffectsRunTest, TheCaptureBlursThroughTheRunCamerasBlurAndLeavesItOff)
{
    if (RanInChildProcess("GRUM_CAMERA_EFFECTS_RUN_CHILD"))
        return;
    const fs::path dataBuilder = fs::path(GRUM_BUILD_DIR) / "Tools" / "DataBuilder" / "DataBuilder";
    if (!fs::exists(dataBuilder))
        GTEST_SKIP() << "the data builder is not built";
    RunEntryCleanup cleanup;
    TempFolder temp("grum-camera-effects-run");
    const NullDeviceRun run = PlayBuiltGameOnNullDevice(temp.Path(), 4, &StartWatchingCameraEffects);
    // Without built data the flags mean nothing, so a failed build ends the test and prints the
    // builder's output.
    ASSERT_EQ(run.built.status, 0) << run.built.output;
    EXPECT_EQ(run.status, 0);
    const CameraEffectsWatch& watch = s_CameraEffectsWatch;
    ASSERT_TRUE(watch.seen);
    EXPECT_TRUE(watch.blurOnMainCamera);
    EXPECT_TRUE(watch.bloomBeside);
    EXPECT_TRUE(watch.blurOffBefore);
    EXPECT_TRUE(watch.captured);
    EXPECT_TRUE(watch.blurOffAfter);
}
