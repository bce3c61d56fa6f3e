#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"

// Where the screen's aspect lies between 4:3 (0) and 16:9 (1), measured once on waking, in either orientation.

namespace Game
{

class AspectControl : public SingletonScriptBehaviour<AspectControl>
{
    SCRIPT_CLASS(AspectControl)
public:
    AspectControl() {}

    static constexpr float m_4_3 = 1.3333334f;
    static constexpr float m_16_9 = 1.7777778f;

    void Awake();
    float get_AspectDelta() { return m_AspectDelta; }
    // 0 at 4:3 or narrower, 1 at 16:9 or wider, linear between.
    static float AspectDeltaFor(int32_t width, int32_t height, float& aspect);

    float m_AspectDelta = 0.0f;
    float m_ScreenAspect = 1.0f;
};

}
