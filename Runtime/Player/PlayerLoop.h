#pragma once

#include <cstdint>

#include "Runtime/Core/PlayerLoopHooks.h"

// One engine frame, run by the shell once per display tick. Optional modules take part through the
// per-frame hook table; subsystems that run in fixed places of the frame but are built elsewhere plug in
// through the player-loop services. Main thread only.

// Monotonic ticks (nanoseconds, not converted) spent in the frame's main phases, reset after each present.
struct FrameTimings
{
    uint64_t fixedBehaviourTicks;
    uint64_t fixedPhysicsTicks;
    uint64_t behaviourTicks;
    uint64_t delayedCallTicks;
    uint64_t skinningTicks;
    uint64_t animationTicks;
    uint64_t renderingTicks;
    int32_t fixedSteps;
};

// The optional event hook of PlayerLoop: its operation runs twice per frame.
class PlayerLoopEventHook
{
public:
    virtual ~PlayerLoopEventHook() {}
    virtual void OnPlayerLoopEvent() = 0;
};

// One frame. headless leaves out the render phase and the present; render enables the render-related
// steps. False when the frame was skipped for a lost device; a re-entrant call runs nothing and answers true.
bool PlayerLoop(bool headless, bool render, PlayerLoopEventHook* hook);
// The render phase; with presentNow the frame is also ended and presented.
void RenderFrame(bool presentNow);
// Whether the next render phases have the device discard their drawing (GfxDevice::SetDrawingDiscarded).
void SetFrameDrawingDiscarded(bool discarded);
void PresentPendingFrame();
void PresentPendingFrameIfNeeded(bool deviceValid);
// Tells the screen manager whether the input manager's mouse position lies on the screen.
void UpdatePointerInsideWindow();
const FrameTimings& GetFrameTimings();
// The record as the last present left it, before its reset: the shell's per-frame profile reads it after the
// frame, on the main thread, whichever thread the device presents on.
const FrameTimings& GetPresentedFrameTimings();

// Receives each presented frame's timings (the shell's present callback); null for none.
using PresentCallback = void (*)(const FrameTimings& timings);
void SetPresentCallback(PresentCallback callback);

// Counters over the whole run, for the run summary.
struct PlayerLoopTotals
{
    int64_t frames;
    int64_t fixedSteps;
    int64_t presents;
};
const PlayerLoopTotals& GetPlayerLoopTotals();
void ResetPlayerLoopTotals();
