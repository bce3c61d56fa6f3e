/*
 * Declares a component that pairs each notification handler with a flag that turns its forwarding
 * on, and sends everything to a single target.
 */
#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Vector2.h"

namespace OrrinEngine
{
class GameObject;
}

// Passes the chosen notifications on to another object under the same names and arguments.

namespace UiToolkit
{

class UIForwardEvents : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIForwardEvents)
public:
    UIForwardEvents() {}

    void OnHover(bool isOver);
    void OnPress(bool pressed);
    void OnClick();
    void OnDoubleClick();
    void OnSelect(bool selected);
    void OnDrag(OrrinEngine::Vector2 delta);
    void OnDrop(OrrinEngine::GameObject* go);
    void OnSubmit();
    void OnScroll(float delta);

    OrrinEngine::GameObject* target = nullptr;
    // All flags start off, so a new component forwards nothing until a flag and the target are
    // set.
    bool onHover = false;
    bool onPress = false;
    bool onClick = false;
    bool onDoubleClick = false;
    bool onSelect = false;
    bool onDrag = false;
    bool onDrop = false;
    bool onSubmit = false;
    bool onScroll = false;

private:
    // name has to be the receiving method's exact name; argument is null for notifications that
    // carry nothing.
    void Forward(bool wanted, const char* name, System::Object* argument);
};

}
