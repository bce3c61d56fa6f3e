#pragma once

#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "UiToolkit/BetterList.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/UIWidgetContainer.h"

namespace OrrinEngine
{
class Animation;
class Animator;
class GameObject;
}

// The check box and radio button: a click flips it, a sprite fades in and out and an animation plays with the
// state, and each change runs the delegates under `current`. Toggles of one non-zero group uncheck each other.

namespace UiToolkit
{

class UISprite;
class UIWidget;

class UIToggle : public UIWidgetContainer
{
    SCRIPT_CLASS(UIToggle)
public:
    class Validate : public ScriptRuntime::DelegateOf<bool(bool)>
    {
        SCRIPT_CLASS(Validate)
    };

    UIToggle();

    static BetterList<UIToggle*>* GetList();
    // The first checked toggle of the group, null when none is.
    static UIToggle* GetActiveToggle(int32_t group);

    bool get_value() { return mStarted ? mIsActive : startsActive; }
    // A checked toggle of a group is not unchecked this way unless the group may have none.
    void set_value(bool value);
    bool get_isChecked() { return get_value(); }
    void set_isChecked(bool value) { set_value(value); }

    void Set(bool state);
    void OnEnable();
    void OnDisable();
    void Start();
    void OnClick();

    static inline BetterList<UIToggle*>* list = nullptr;
    static inline UIToggle* current = nullptr;
    int32_t group = 0;
    UIWidget* activeSprite = nullptr;
    OrrinEngine::Animation* activeAnimation = nullptr;
    OrrinEngine::Animator* animator = nullptr;
    bool startsActive = false;
    bool instantTween = false;
    bool optionCanBeNone = false;
    EventDelegate::List* onChange = nullptr;
    Validate* validator = nullptr;
    UISprite* checkSprite = nullptr;
    OrrinEngine::Animation* checkAnimation = nullptr;
    OrrinEngine::GameObject* eventReceiver = nullptr;
    System::String* functionName = nullptr;
    bool startsChecked = false;
    bool mIsActive = true;
    bool mStarted = false;

private:
    void Notify(bool state);
};

}
