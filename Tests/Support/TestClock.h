#pragma once

#include "Runtime/Core/DelayedCallManager.h"

// A virtual clock for delayed calls and coroutines: the time and the frame count are what the test sets.
struct TestClock
{
    static inline double time = 0.0;
    static inline int frame = 0;

    // Delayed calls read this clock from now on, starting at the given time and frame.
    static void Install(double startTime = 0.0, int startFrame = 0)
    {
        time = startTime;
        frame = startFrame;
        static const DelayedCallTimeSource source = {[] { return time; }, [] { return frame; }};
        SetDelayedCallTimeSource(&source);
    }
    // Back to the engine's own clock.
    static void Uninstall() { SetDelayedCallTimeSource(nullptr); }
};
