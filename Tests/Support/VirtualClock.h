#pragma once

#include "Runtime/Core/DelayedCallManager.h"

// The delayed-call manager's clock, driven by the test: Install sets the start (time 1 and frame 1 unless
// given), each Advance moves on one frame; SetTime and SetFrame put either one anywhere.
class VirtualClock
{
public:
    static void Install(double startTime = 1.0, int startFrame = 1)
    {
        s_Time = startTime;
        s_Frame = startFrame;
        SetDelayedCallTimeSource(&kSource);
    }
    // Back to the engine's own clock.
    static void Uninstall() { SetDelayedCallTimeSource(nullptr); }
    static void Advance(double deltaTime)
    {
        s_Time += deltaTime;
        ++s_Frame;
    }
    static double Time() { return s_Time; }
    static void SetTime(double time) { s_Time = time; }
    static void SetFrame(int frame) { s_Frame = frame; }

private:
    static double Now() { return s_Time; }
    static int FrameCount() { return s_Frame; }

    static inline double s_Time = 0.0;
    static inline int s_Frame = 0;
    static constexpr DelayedCallTimeSource kSource = {&Now, &FrameCount};
};
