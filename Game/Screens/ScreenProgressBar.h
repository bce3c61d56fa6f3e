#pragma once

#include "ScriptApi/Core/Behaviour.h"

namespace UiToolkit
{
class UIBasicSprite;
}

// The screens' bar (loading, save-me countdown): a value from 0 to 1 shown as the fill of a filled sprite. It
// stands where the toolkit's progress bar goes once that control exists, with the same `value`.

namespace Game
{

class ScreenProgressBar : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(ScreenProgressBar)
public:
    ScreenProgressBar() {}

    float get_value() { return mValue; }
    // Clamped to 0..1; the foreground's fill follows.
    void set_value(float value);

    UiToolkit::UIBasicSprite* mFG = nullptr;
    float mValue = 1.0f;
};

}
