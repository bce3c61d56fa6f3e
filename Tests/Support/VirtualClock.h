#pragma once

#include "Runtime/Core/DelayedCallManager.h"

// The delayed-call manager's clock, driven by the test: Install sets time 1 and frame 1, each Advance moves on
// one frame.
class VirtualClock
{
public:
    static void Install()
    {
        s_Time = 1.0;
        s_Frame = 1;
        SetDelayedCallTimeSource(&kSource);
    }
    static void Uninstall() { SetDelayedCallTimeSource(nullptr); }
    static void Advance(double deltaTime)
    {
        s_Time += deltaTime;
        ++s_Frame;
    }

private:
    static double Now() { return s_Time; }
    static int FrameCount() { return s_Frame; }

    static inline double s_Time = 0.0;
    static inline int s_Frame = 0;
    static constexpr DelayedCallTimeSource kSource = {&Now, &FrameCount};
};
