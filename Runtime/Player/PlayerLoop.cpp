#include "Runtime/Player/PlayerLoop.h"

#include <cmath>

#include "Platform/Host/HostSignals.h"
#include "Platform/System/PlatformClock.h"
#include "Runtime/Allocator/AllocationManager.h"
#include "Runtime/Core/BehaviourManager.h"
#include "Runtime/Core/DelayedCallManager.h"
#include "Runtime/Core/GameManager.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Input/InputManager.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDevicePresent.h"
#include "Runtime/GfxDevice/GpuPassTimer.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Scripting/Coroutine.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
bool s_InPlayerLoop = false;
bool s_PendingPresent = false;
bool s_PresentedWhileInvalid = false;
bool s_FrameDrawingDiscarded = false;
FrameTimings s_Timings;
FrameTimings s_PresentedTimings;
PlayerLoopTotals s_Totals;
PresentCallback s_PresentCallback = nullptr;

// Below this the time scale counts as stopped, and physics gets its zero-time step.
constexpr float kZeroTimeScale = 0.000001f;

// The shell's present, reached from the device's present of a finished frame.
void NotifyShellPresent()
{
    if (s_PresentCallback != nullptr)
        s_PresentCallback(s_Timings);
}

// Without a device (start-up tests, tools) the frame runs as on a device that is always ready.
bool DeviceReadyToBeginFrame()
{
    GfxDevice* device = GetGfxDevicePtr();
    return device == nullptr || device->IsReadyToBeginFrame();
}

inline void RunHook(int slot)
{
    if (PerFrameHook hook = GetPerFrameHook(slot))
        hook();
}

inline void RunService(PlayerLoopService service)
{
    if (PlayerLoopServiceFunction function = GetPlayerLoopService(service))
        function();
}

void RunDelayedCalls(int modeMask)
{
    const uint64_t start = PlatformTicks();
    if (DelayedCallManager* manager = GetDelayedCallManagerPtr())
        manager->Update(modeMask);
    s_Timings.delayedCallTicks += PlatformTicks() - start;
}

// The frame's global managers that want a per-frame or quit call sit in slots 13 and 14.
void RunFrameUpdateHooks()
{
    for (int slot : {kNetworkManagerSlot, kMasterServerInterfaceSlot})
        if (auto* manager = static_cast<GameManager*>(GetManagerFromSlot(slot)))
            manager->FrameUpdateHook(0);
}

// Clears the in-loop flag however the frame ends, so an exception from a pass does not make the next
// frame look re-entrant.
struct InLoopScope
{
    InLoopScope() { s_InPlayerLoop = true; }
    ~InLoopScope() { s_InPlayerLoop = false; }
};

void RunFixedSteps(TimeManager* time, bool playing)
{
    int count = 0;
    while (time != nullptr && time->StepFixedTime())
    {
        if (playing)
        {
            if (count == 0)
                RunHook(kHookPhysicsRestoreInterpolatedPoses);
            RunService(kServiceAudioFixedUpdate);
            uint64_t start = PlatformTicks();
            GetFixedBehaviourManager().Update();
            s_Timings.fixedBehaviourTicks += PlatformTicks() - start;
            start = PlatformTicks();
            RunHook(kHookAnimatorFixedUpdatePass1);
            RunHook(kHookLegacyAnimationUpdate);
            s_Timings.animationTicks += PlatformTicks() - start;
            start = PlatformTicks();
            RunHook(kHookPhysicsFixedStep);
            RunHook(kHookPhysics2DFixedStep);
            s_Timings.fixedPhysicsTicks += PlatformTicks() - start;
            RunHook(kHookAnimatorFixedUpdatePass2);
            RunDelayedCalls(kRunFixedFrameRate);
        }
        ++count;
        // Many owed steps can take long; a termination request ends the frame's share of them.
        if (HostTerminationRequested())
            break;
    }
    s_Timings.fixedSteps = count;
    s_Totals.fixedSteps += count;
}

// A module may hold the clock still for a frame; none of this build does, so the time update always runs.
bool FrameGateAllowsTimeUpdate()
{
    IFrameGate* gate = GetFrameGateInterface();
    return gate == nullptr || gate->ShouldUpdateTime() == 1;
}

} // namespace

void SetFrameDrawingDiscarded(bool discarded)
{
    s_FrameDrawingDiscarded = discarded;
}

void SetPresentCallback(PresentCallback callback)
{
    s_PresentCallback = callback;
    SetShellPresentFunction(callback != nullptr ? &NotifyShellPresent : nullptr);
}

const FrameTimings& GetFrameTimings()
{
    return s_Timings;
}

const FrameTimings& GetPresentedFrameTimings()
{
    return s_PresentedTimings;
}

const PlayerLoopTotals& GetPlayerLoopTotals()
{
    return s_Totals;
}

void ResetPlayerLoopTotals()
{
    s_Totals = PlayerLoopTotals{};
}

void RenderFrame(bool presentNow)
{
    GfxDevice* device = GetGfxDevicePtr();
    while (device != nullptr)
    {
        if (!device->IsInsideFrame())
            device->BeginFrame();
        if (device->IsReadyToBeginFrame())
            break;
        if (!device->HandleInvalidState())
        {
            LogMessage("Skipped rendering frame because GfxDevice is in invalid state (device lost)", 0, "", 1543,
                       kLogPlain);
            return;
        }
    }
    // Only the frame's own drawing is discarded: what scripts render or read outside it (a camera drawn into a
    // texture once, pixels read back) is drawn as usual.
    if (device != nullptr && s_FrameDrawingDiscarded)
        device->SetDrawingDiscarded(true);
    GpuPassTimer::BeginFrame();
    RunService(kServiceRenderCameras);
    GpuPassTimer::Mark("cameras: the rest");
    RunHook(kHookCanvasRenderOverlays);
    GpuPassTimer::Mark("overlay canvases");
    RunService(kServiceGUIRepaint);
    GpuPassTimer::Mark("overlay GUI");
    if (device != nullptr && s_FrameDrawingDiscarded)
        device->SetDrawingDiscarded(false);
    s_PendingPresent = true;
    if (presentNow)
    {
        if (device != nullptr)
            device->EndFrame();
        PresentPendingFrame();
    }
}

void PresentPendingFrame()
{
    // The device's present ends in the shell's; without a device the shell is told directly.
    if (GfxDevice* device = GetGfxDevicePtr())
        device->PresentFrame(nullptr);
    else
        NotifyShellPresent();
    GpuPassTimer::Mark("present");
    GpuPassTimer::EndFrame();
    s_PendingPresent = false;
    s_PresentedTimings = s_Timings;
    s_Timings = FrameTimings{};
    ++s_Totals.presents;
}

void PresentPendingFrameIfNeeded(bool deviceValid)
{
    if (deviceValid)
    {
        if (s_PendingPresent)
            PresentPendingFrame();
        return;
    }
    if (!s_PresentedWhileInvalid)
        PresentPendingFrame();
    s_PresentedWhileInvalid = true;
}

void UpdatePointerInsideWindow()
{
    InputManager* input = GetInputManager();
    ScreenManager* screen = GetScreenManagerPtr();
    if (input == nullptr || screen == nullptr)
        return;
    const Vector2f& mouse = input->GetMousePosition();
    screen->SetCursorInsideWindow(mouse.x >= 0.0f && mouse.x <= float(screen->GetWidth()) && mouse.y >= 0.0f &&
                                  mouse.y <= float(screen->GetHeight()));
}

namespace
{
// The frame's drawing, its end-of-frame calls and its present.
void RenderAndPresent(GfxDevice* device, bool headless, bool valid)
{
    const uint64_t start = PlatformTicks();
    if (!headless)
        RenderFrame(false);
    RunDelayedCalls(kEndOfFrame);
    // The present zeroes the record, so the bracket is added before it.
    s_Timings.renderingTicks += PlatformTicks() - start;
    // The frame's figures are closed before the present hands them to the shell.
    if (device != nullptr)
        device->EndFrameStats();
    if (headless)
        return;
    if (device != nullptr)
        device->EndFrame();
    PresentPendingFrameIfNeeded(valid);
}
} // namespace

bool PlayerLoop(bool headless, bool render, PlayerLoopEventHook* hook)
{
    if (s_InPlayerLoop)
    {
        LogMessage("PlayerLoop called recursively!", 0, "", 1666, kLogError);
        return true;
    }
    InLoopScope scope;

    GfxDevice* device = GetGfxDevicePtr();
    if (device != nullptr && !device->IsReadyToBeginFrame())
    {
        s_PendingPresent = false;
        if (!device->HandleInvalidState())
        {
            LogMessage("Skipped frame because GfxDevice is in invalid state (device lost)", 0, "", 1682, kLogPlain);
            return false;
        }
    }
    RunService(kServiceProceduralMaterialIntegrate);
    if (!headless)
        UpdatePointerInsideWindow();
    const bool valid = device == nullptr || device->IsValidState();
    const bool playing = IsPlaying();
    if (!valid)
    {
        if (!headless && s_PendingPresent)
            PresentPendingFrame();
        device->ResetFrameStats();
    }
    TimeManager* time = GetTimeManager();
    InputManager* input = GetInputManager();

    if (time != nullptr && FrameGateAllowsTimeUpdate())
        time->Update();
    RunHook(kHookAfterTimeUpdate);
    RunService(kServiceUpdateWebStreams);
    RunService(kServicePreloadUpdate);
    // Again after the step: an operation it delivered may have queued textures after the step's own uploads, and
    // the frame's scripts and drawing use them now.
    RunService(kServiceUploadThreadLoadedTextures);
    if (render)
        RunService(kServiceRendererSceneBeginFrame);
    RunService(kServiceRenderBufferGarbageCollect);
    RunService(kServiceTextLayoutCachePurge);
    RunHook(kHookCanvasUpdate);
    if (playing && input != nullptr)
        input->ProcessInput();
    RunDelayedCalls(kRunStartupFrame);

    if (time != nullptr && std::fabs(time->GetTimeScale()) < kZeroTimeScale)
        RunHook(kHookPhysicsSimulateZeroTime);
    RunService(kServiceDeliverAppEvents);

    RunFixedSteps(time, playing);
    if (playing)
    {
        RunHook(kHookPhysicsInterpolation);
        RunHook(kHookPhysics2DInterpolatePoses);
    }

    RunService(kServiceImmediateGUIEvents);
    const BuildSettings* build = GetBuildSettingsPtr();
    if (playing && build != nullptr && build->usesOnMouseEvents)
        RunService(kServiceScriptMouseEvents);
    RunHook(kHookNavMeshUpdate);

    uint64_t start = PlatformTicks();
    GetBehaviourManager().Update();
    s_Timings.behaviourTicks += PlatformTicks() - start;
    RunDelayedCalls(kRunDynamicFrameRate);

    if (playing)
    {
        start = PlatformTicks();
        RunHook(kHookAnimatorUpdatePass1);
        RunHook(kHookLegacyAnimationUpdate);
        RunHook(kHookAnimatorUpdatePass2);
        s_Timings.animationTicks += PlatformTicks() - start;
        RunFrameUpdateHooks();
    }
    RunService(kServiceParticlesBeginUpdate);

    start = PlatformTicks();
    GetLateBehaviourManager().Update();
    s_Timings.behaviourTicks += PlatformTicks() - start;
    RunDelayedCalls(kRunDynamicFrameRate);

    RunService(kServiceAudioUpdate);
    RunService(kServiceParticleEmitters);
    if (render && playing && DeviceReadyToBeginFrame())
        RunHook(kHookPhysicsJobPass);
    RunService(kServiceParticlesEndUpdate);
    if (hook != nullptr)
        hook->OnPlayerLoopEvent();
    if (render && DeviceReadyToBeginFrame())
    {
        start = PlatformTicks();
        RunService(kServiceSkinnedMeshes);
        s_Timings.skinningTicks += PlatformTicks() - start;
    }
    RunService(kServiceDeliverPluginMessages);
    GetUpdateManager().Update();
    if (hook != nullptr)
        hook->OnPlayerLoopEvent();
    if (render && DeviceReadyToBeginFrame())
        RunService(kServiceVideoTextures);

    RunHook(kHookCanvasBatch);
    RunHook(kHookCanvasWillRender);
    RunHook(kHookCanvasRenderWorld);
    RunHook(kHookCanvasRenderCamera);

    if (render)
        RenderAndPresent(device, headless, valid);

    RunService(kServiceRendererSceneEndFrame);
    // A resolution the screen manager applied makes a new frame: nothing of the old one is left to present.
    if (ScreenManager* screen = GetScreenManagerPtr(); screen != nullptr && screen->Update())
    {
        s_PendingPresent = false;
        s_PresentedWhileInvalid = false;
    }
    if (input != nullptr)
        input->InputEndFrame();
    RunService(kServiceGUIEndFrame);
    RunService(kServiceResetPendingParsedShaders);

    // Finalisers found by the collector touch engine objects, so they run here on the main thread.
    ScriptingRunPendingFinalizers();
    ProcessPendingCoroutineCleanups();
    GetAllocationManager().EndFrame(false);
    RunService(kServiceDeliverSocialCallbacks);
    if (valid && device != nullptr)
        device->ResetFrameStats();
    // The next frame's figures run from here; the first frame's from the loading of the first level.
    if (render && device != nullptr)
        device->BeginFrameStats();
    ++s_Totals.frames;
    return true;
}
