#pragma once

#include "UiToolkit/UITweener.h"

// Tweens the engine's time scale. A panel with a time tween below it is also shown and hidden once at start-up,
// so its first showing in a run costs nothing.

namespace Game
{

class TweenTime : public UiToolkit::UITweener
{
    SCRIPT_CLASS(TweenTime)
public:
    TweenTime() {}

    float get_value();
    void set_value(float value);
    void TimeOnUpdate(float factor, bool isFinished);
    void TimeSetStartToCurrentValue() { from = get_value(); }
    void TimeSetEndToCurrentValue() { to = get_value(); }
    // A duration of 0 or less applies the time scale at once and leaves the tween disabled.
    static TweenTime* Begin(OrrinEngine::GameObject* go, float duration, float timeScale);

    float from = 1.0f;
    float to = 1.0f;
};

}
