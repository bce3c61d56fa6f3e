/*
 * Declares the colour-changing base of the button and the states it moves between. Public calls
 * such as SetState are forwarders to replaceable behaviour, whose default versions carry the Base
 * prefix. The state, colours and initialisation flag are shared with derived classes, which call
 * EnsureInit before relying on anything read from the target.
 */
#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Maths/Color.h"
#include "UiToolkit/UIWidgetContainer.h"

namespace OrrinEngine
{
class GameObject;
}

// A button's four looks: normal, hover, pressed and disabled, reached by tweening the target's colour as the
// UI camera's notifications arrive.

namespace UiToolkit
{

class UIWidget;

// One list feeds both the enum below and the runtime's enum table, so the names and numbers cannot
// drift apart.
#define GRUM_ENUM_UIButtonColorState(ENTRY) \
    ENTRY(Normal, 0) \
    ENTRY(Hover, 1) \
    ENTRY(Pressed, 2) \
    ENTRY(Disabled, 3)
enum class UIButtonColorState : int32_t
{
    GRUM_ENUM_UIButtonColorState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(UIButtonColorState);

class UIButtonColor : public UIWidgetContainer
{
    SCRIPT_CLASS(UIButtonColor)
public:
    using State = UIButtonColorState;

    UIButtonColor();

    State get_state() { return mState; }
    // Changes state with a fade; call SetState with true to skip it.
    void set_state(State value) { SetState(value, false); }
    OrrinEngine::Color get_defaultColor();
    void set_defaultColor(OrrinEngine::Color value);
    void ResetDefaultColor() { set_defaultColor(mStartingColor); }

    // Virtual: the button replaces them.
    bool get_isEnabled();
    void set_isEnabled(bool value);
    void OnInit();
    void SetState(State state, bool instant);
    bool BaseIsEnabled() { return get_enabled(); }
    void BaseSetIsEnabled(bool value) { set_enabled(value); }
    void BaseOnInit();
    void BaseSetState(State state, bool instant);

    void UpdateColor(bool instant);
    void Start();
    void OnEnable();
    void OnDisable();
    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnDragOver();
    void OnDragOut();
    void OnSelect(bool isSelected);

    OrrinEngine::GameObject* tweenTarget = nullptr;
    // Channels are 8-bit values scaled to 0..1, so 225 becomes about 0.88.
    OrrinEngine::Color hover = OrrinEngine::Color(225.0f / 255.0f, 200.0f / 255.0f, 150.0f / 255.0f, 1.0f);
    OrrinEngine::Color pressed = OrrinEngine::Color(183.0f / 255.0f, 163.0f / 255.0f, 123.0f / 255.0f, 1.0f);
    OrrinEngine::Color disabledColor = OrrinEngine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    float duration = 0.2f;
    // This and mDefaultColor hold placeholders until initialisation reads the target's colour.
    OrrinEngine::Color mStartingColor = OrrinEngine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    OrrinEngine::Color mDefaultColor = OrrinEngine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    bool mInitDone = false;
    UIWidget* mWidget = nullptr;
    State mState = State::Normal;

protected:
    // If initialisation found nothing to tint, the flag is false again and the next call retries.
    void EnsureInit()
    {
        if (!mInitDone)
            OnInit();
    }
};

}
