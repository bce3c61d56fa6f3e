/*
 * Relays notifications from this object to a target object by message name. Each handler hands
 * Forward its flag, its own name and its argument as a script object, and Forward alone decides
 * whether anything is sent. The flags and the target are read at each notification, so changing
 * them takes effect with the next one.
 */
#include "UiToolkit/UIForwardEvents.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/GameObject.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

void UIForwardEvents::Forward(bool wanted, const char* name, System::Object* argument)
{
    // A missing target silently drops the notification, and DontRequireReceiver makes it no error
    // for the target to lack a handler of that name.
    if (wanted && Exists(target))
        target->SendMessage(System::String::New(name), argument, OrrinEngine::SendMessageOptions::DontRequireReceiver);
}

void UIForwardEvents::OnHover(bool isOver)
{
    // SendMessage takes a script object, so plain values such as bool, float and Vector2 have to
    // be boxed.
    Forward(onHover, "OnHover", ScriptRuntime::Box(isOver));
}

void UIForwardEvents::OnPress(bool pressed)
{
    Forward(onPress, "OnPress", ScriptRuntime::Box(pressed));
}

void UIForwardEvents::OnClick()
{
    Forward(onClick, "OnClick", nullptr);
}

void UIForwardEvents::OnDoubleClick()
{
    Forward(onDoubleClick, "OnDoubleClick", nullptr);
}

void UIForwardEvents::OnSelect(bool selected)
{
    Forward(onSelect, "OnSelect", ScriptRuntime::Box(selected));
}

void UIForwardEvents::OnDrag(OrrinEngine::Vector2 delta)
{
    Forward(onDrag, "OnDrag", ScriptRuntime::Box(delta));
}

void UIForwardEvents::OnDrop(OrrinEngine::GameObject* go)
{
    // A game object is passed as the reference it already is, without boxing; a null one goes
    // through as a null argument.
    Forward(onDrop, "OnDrop", reinterpret_cast<System::Object*>(go));
}

void UIForwardEvents::OnSubmit()
{
    Forward(onSubmit, "OnSubmit", nullptr);
}

void UIForwardEvents::OnScroll(float delta)
{
    Forward(onScroll, "OnScroll", ScriptRuntime::Box(delta));
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::UIForwardEvents, OrrinEngine::ScriptBehaviour, "", "UIForwardEvents",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(onHover);
    SCRIPT_FIELD(onPress);
    SCRIPT_FIELD(onClick);
    SCRIPT_FIELD(onDoubleClick);
    SCRIPT_FIELD(onSelect);
    SCRIPT_FIELD(onDrag);
    SCRIPT_FIELD(onDrop);
    SCRIPT_FIELD(onSubmit);
    SCRIPT_FIELD(onScroll);
    SCRIPT_METHOD(OnHover, kMethodPrivate);
    SCRIPT_METHOD(OnPress, kMethodPrivate);
    SCRIPT_METHOD(OnClick, kMethodPrivate);
    SCRIPT_METHOD(OnDoubleClick, kMethodPrivate);
    SCRIPT_METHOD(OnSelect, kMethodPrivate);
    SCRIPT_METHOD(OnDrag, kMethodPrivate);
    SCRIPT_METHOD(OnDrop, kMethodPrivate);
    SCRIPT_METHOD(OnSubmit, kMethodPrivate);
    SCRIPT_METHOD(OnScroll, kMethodPrivate);
}
