#pragma once

#include <cstdint>

// The frame clock: game time (scaled, paused by a time scale of 0), the fixed step, the unscaled clock and real
// time since start-up.

namespace OrrinEngine
{

class Time
{
public:
    static float get_time();
    static float get_timeSinceLevelLoad();
    static float get_deltaTime();
    static float get_fixedTime();
    static float get_unscaledTime();
    static float get_unscaledDeltaTime();
    static float get_fixedDeltaTime();
    static float get_smoothDeltaTime();
    static float get_timeScale();
    // Only 0 to 100 are taken; anything else is logged and ignored.
    static void set_timeScale(float value);
    static int32_t get_frameCount();
    static float get_realtimeSinceStartup();
    static void set_captureFramerate(int32_t value);
};

}
