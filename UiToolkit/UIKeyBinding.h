/*
 * Holds the settings of a script behaviour bound to one key: the key itself, the modifier it asks
 * for and the action it triggers. Each operation is declared twice, once under its plain name and
 * once with a Base prefix.
 */
#pragma once

#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Services/Input.h"

// Turns presses of one key into press and click notifications of its object, or into selecting it.

namespace UiToolkit
{

#define GRUM_ENUM_KeyBindingAction(ENTRY) \
    ENTRY(PressAndClick, 0) \
    ENTRY(Select, 1) \
    ENTRY(All, 2)
enum class KeyBindingAction : int32_t
{
    GRUM_ENUM_KeyBindingAction(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(KeyBindingAction);

// Any is 0 and None is 4, so a zeroed value means Any, not None. The numbers are written out, so
// reordering the entries does not change them.
#define GRUM_ENUM_KeyBindingModifier(ENTRY) \
    ENTRY(Any, 0) \
    ENTRY(Shift, 1) \
    ENTRY(Control, 2) \
    ENTRY(Alt, 3) \
    ENTRY(None, 4)
enum class KeyBindingModifier : int32_t
{
    GRUM_ENUM_KeyBindingModifier(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(KeyBindingModifier);

class UIKeyBinding : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIKeyBinding)
public:
    using Action = KeyBindingAction;
    using Modifier = KeyBindingModifier;
    UIKeyBinding() {}

    // Virtual operations.
    void Start();
    void OnSubmit();
    bool IsModifierActive();
    void Update();
    void OnBindingPress(bool pressed);
    void OnBindingClick();
    void BaseStart();
    void BaseOnSubmit();
    bool BaseIsModifierActive();
    void BaseUpdate();
    void BaseOnBindingPress(bool pressed);
    void BaseOnBindingClick();

    OrrinEngine::KeyCode keyCode = OrrinEngine::KeyCode::None;
    Modifier modifier = Modifier::Any;
    Action action = Action::PressAndClick;
    bool mIgnoreUp = false;
    bool mIsInput = false;
    bool mPress = false;
};

}
