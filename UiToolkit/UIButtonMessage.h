#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Core/Behaviour.h"

namespace OrrinEngine
{
class GameObject;
}

// Sends a message by name, with its own object as the argument, to a target (and optionally the target's
// active descendants) on one chosen notification.

namespace UiToolkit
{

#define GRUM_ENUM_UIButtonMessageTrigger(ENTRY) \
    ENTRY(OnClick, 0) \
    ENTRY(OnMouseOver, 1) \
    ENTRY(OnMouseOut, 2) \
    ENTRY(OnPress, 3) \
    ENTRY(OnRelease, 4) \
    ENTRY(OnDoubleClick, 5)
enum class UIButtonMessageTrigger : int32_t
{
    GRUM_ENUM_UIButtonMessageTrigger(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(UIButtonMessageTrigger);

class UIButtonMessage : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIButtonMessage)
public:
    using Trigger = UIButtonMessageTrigger;

    UIButtonMessage() {}
    void Start() { mStarted = true; }
    void OnEnable();
    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnSelect(bool isSelected);
    void OnClick();
    void OnDoubleClick();

    OrrinEngine::GameObject* target = nullptr;
    System::String* functionName = nullptr;
    Trigger trigger = Trigger::OnClick;
    bool includeChildren = false;
    bool mStarted = false;

private:
    void SendIf(bool condition);
};

}
