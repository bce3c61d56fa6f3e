#pragma once

#include "ScriptApi/Services/Input.h"
#include "UiToolkit/UIProgressBar.h"

namespace OrrinEngine
{
class GameObject;
}

// A progress bar the player sets: a press or drag on the track jumps the value to the touch, a drag on the
// thumb keeps its distance from the finger, and the arrow keys step it.

namespace UiToolkit
{

#define GRUM_ENUM_SliderDirection(ENTRY) \
    ENTRY(Horizontal, 0) \
    ENTRY(Vertical, 1) \
    ENTRY(Upgraded, 2)
enum class SliderDirection : int32_t
{
    GRUM_ENUM_SliderDirection(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(SliderDirection);

class UISlider : public UIProgressBar
{
    SCRIPT_CLASS(UISlider)
public:
    using Direction = SliderDirection;
    UISlider() {}

    float get_sliderValue() { return get_value(); }
    void set_sliderValue(float value) { set_value(value); }
    bool get_inverted() { return get_isInverted(); }
    void set_inverted(bool) {}

    void OnPressBackground(OrrinEngine::GameObject* go, bool isPressed);
    void OnDragBackground(OrrinEngine::GameObject* go, OrrinEngine::Vector2 delta);
    void OnPressForeground(OrrinEngine::GameObject* go, bool isPressed);
    void OnDragForeground(OrrinEngine::GameObject* go, OrrinEngine::Vector2 delta);
    void OnKey(OrrinEngine::KeyCode key);

    void SliderUpgrade();
    void SliderOnStart();
    // The listeners of the press and drag handlers on an object.
    void HookPressAndDrag(OrrinEngine::GameObject* go, bool foreground);

    OrrinEngine::Transform* foreground = nullptr;
    float rawValue = 1.0f;
    Direction direction = Direction::Upgraded;
    bool mInverted = false;

private:
    // False on a controller scheme; otherwise the touch's camera becomes the bar's.
    bool TakeTouchCamera();
};

}
