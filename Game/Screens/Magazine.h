#pragma once

#include "Game/Screens/UIScreen.h"

#include <cstdint>

// The cover shown on the panel "Magazine" when a run ends: the new score on a score cover, a headline on a death
// cover. It brings up the save-me offer over itself a frame after it shows and starts its countdown. The staged
// cutscene and the captured cover pictures need the cutscene cameras, which the first level does not have yet.

namespace Game
{

class Magazine : public UIScreen
{
    SCRIPT_CLASS(Magazine)
public:
    Magazine() {}

    void OnEnable();
    void OnDisable();
    // The staging step, a frame after enabling: the cover's text, then the save-me offer over it.
    void DelayStart();
    void RenderMagazine();
    // The capture size for a device performance level: 256, 512 or 1024; other levels keep `current`.
    static int32_t CaptureSizeFor(int32_t performanceLevel, int32_t current);

    int32_t m_MaxRenderSize = 512;
    System::String* m_AnimationName = nullptr;
    int32_t m_CaptureCount = 0;
};

}
