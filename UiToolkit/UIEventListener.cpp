/*
 * Turns the UI messages that reach one game object into calls on delegates that other code can
 * assign, so that a handler needs no component class of its own. Get finds or adds the listener on
 * an object, and the caller then fills the delegate fields it cares about. Each message method
 * tests its own field and, when it is set, invokes it with the listener's game object first and
 * the message's value, if there is one, after it. The second half registers the delegate types,
 * fields and methods with the script runtime.
 */
#include "UiToolkit/UIEventListener.h"

#include "ScriptApi/Core/GameObject.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

// Looks for a listener before adding one, so a second call for the same object gives back the
// first listener with its handlers still assigned. The object must be a real one, as it is used
// without a test.
UIEventListener* UIEventListener::Get(GameObject* go)
{
    ScriptRuntime::Ref<GameObject> object(go);
    UIEventListener* listener = object->GetComponent<UIEventListener>().Get();
    if (!Exists(listener))
        listener = object->AddComponent<UIEventListener>().Get();
    return listener;
}

OrrinEngine::GameObject* UIEventListener::Self()
{
    return get_gameObject().Get();
}

// An unassigned delegate means nobody is interested, and the message then has no effect. The other
// message methods follow the same pattern.
void UIEventListener::OnSubmit()
{
    if (onSubmit)
        onSubmit->Invoke(Self());
}

void UIEventListener::OnClick()
{
    if (onClick)
        onClick->Invoke(Self());
}

void UIEventListener::OnDoubleClick()
{
    if (onDoubleClick)
        onDoubleClick->Invoke(Self());
}

void UIEventListener::OnHover(bool isOver)
{
    if (onHover)
        onHover->Invoke(Self(), isOver);
}

void UIEventListener::OnPress(bool isPressed)
{
    if (onPress)
        onPress->Invoke(Self(), isPressed);
}

void UIEventListener::OnSelect(bool selected)
{
    if (onSelect)
        onSelect->Invoke(Self(), selected);
}

void UIEventListener::OnScroll(float delta)
{
    if (onScroll)
        onScroll->Invoke(Self(), delta);
}

void UIEventListener::OnDragStart()
{
    if (onDragStart)
        onDragStart->Invoke(Self());
}

void UIEventListener::OnDrag(OrrinEngine::Vector2 delta)
{
    if (onDrag)
        onDrag->Invoke(Self(), delta);
}

void UIEventListener::OnDragOver()
{
    if (onDragOver)
        onDragOver->Invoke(Self());
}

void UIEventListener::OnDragOut()
{
    if (onDragOut)
        onDragOut->Invoke(Self());
}

void UIEventListener::OnDragEnd()
{
    if (onDragEnd)
        onDragEnd->Invoke(Self());
}

// Two objects are passed on: first the one this listener sits on, then the one that came with the
// message. Swapping them would still compile, as both have the same type.
void UIEventListener::OnDrop(GameObject* go)
{
    if (onDrop)
        onDrop->Invoke(Self(), go);
}

void UIEventListener::OnKey(OrrinEngine::KeyCode key)
{
    if (onKey)
        onKey->Invoke(Self(), key);
}

void UIEventListener::OnTooltip(bool show)
{
    if (onTooltip)
        onTooltip->Invoke(Self(), show);
}

}

// NAME serves as both type and text, so VoidDelegate is registered as
// "UIEventListener/VoidDelegate". The commas inside a SIGNATURE are shielded by its parentheses,
// so it remains one macro argument.
#define GRUM_UIEVENTLISTENER_DEFINE_DELEGATE(NAME, SIGNATURE) \
    SCRIPT_DEFINE_CLASS_FLAGS(UiToolkit::UIEventListener::NAME, System::MulticastDelegate, "", "UIEventListener/" #NAME, \
                              UiToolkit::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed) \
    { \
        ScriptRuntime::DelegateOf<SIGNATURE>::DefineInvoke<UiToolkit::UIEventListener::NAME>(builder.GetClass()); \
    }
GRUM_UIEVENTLISTENER_DEFINE_DELEGATE(VoidDelegate, void(OrrinEngine::GameObject*))
GRUM_UIEVENTLISTENER_DEFINE_DELEGATE(BoolDelegate, void(OrrinEngine::GameObject*, bool))
GRUM_UIEVENTLISTENER_DEFINE_DELEGATE(FloatDelegate, void(OrrinEngine::GameObject*, float))
GRUM_UIEVENTLISTENER_DEFINE_DELEGATE(VectorDelegate, void(OrrinEngine::GameObject*, OrrinEngine::Vector2))
GRUM_UIEVENTLISTENER_DEFINE_DELEGATE(ObjectDelegate, void(OrrinEngine::GameObject*, OrrinEngine::GameObject*))
GRUM_UIEVENTLISTENER_DEFINE_DELEGATE(KeyCodeDelegate, void(OrrinEngine::GameObject*, OrrinEngine::KeyCode))
#undef GRUM_UIEVENTLISTENER_DEFINE_DELEGATE

SCRIPT_DEFINE_CLASS(UiToolkit::UIEventListener, OrrinEngine::ScriptBehaviour, "", "UIEventListener",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(parameter);
    // Each delegate field differs from its message method only in the case of the first letter, as
    // with onClick and OnClick.
    SCRIPT_FIELD(onSubmit);
    SCRIPT_FIELD(onClick);
    SCRIPT_FIELD(onDoubleClick);
    SCRIPT_FIELD(onHover);
    SCRIPT_FIELD(onPress);
    SCRIPT_FIELD(onSelect);
    SCRIPT_FIELD(onScroll);
    SCRIPT_FIELD(onDragStart);
    SCRIPT_FIELD(onDrag);
    SCRIPT_FIELD(onDragOver);
    SCRIPT_FIELD(onDragOut);
    SCRIPT_FIELD(onDragEnd);
    SCRIPT_FIELD(onDrop);
    SCRIPT_FIELD(onKey);
    SCRIPT_FIELD(onTooltip);
    SCRIPT_METHOD(Get);
    // The message methods carry the private flag, while Get above is registered without it.
    SCRIPT_METHOD(OnSubmit, kMethodPrivate);
    SCRIPT_METHOD(OnClick, kMethodPrivate);
    SCRIPT_METHOD(OnDoubleClick, kMethodPrivate);
    SCRIPT_METHOD(OnHover, kMethodPrivate);
    SCRIPT_METHOD(OnPress, kMethodPrivate);
    SCRIPT_METHOD(OnSelect, kMethodPrivate);
    SCRIPT_METHOD(OnScroll, kMethodPrivate);
    SCRIPT_METHOD(OnDragStart, kMethodPrivate);
    SCRIPT_METHOD(OnDrag, kMethodPrivate);
    SCRIPT_METHOD(OnDragOver, kMethodPrivate);
    SCRIPT_METHOD(OnDragOut, kMethodPrivate);
    SCRIPT_METHOD(OnDragEnd, kMethodPrivate);
    SCRIPT_METHOD(OnDrop, kMethodPrivate);
    SCRIPT_METHOD(OnKey, kMethodPrivate);
    SCRIPT_METHOD(OnTooltip, kMethodPrivate);
}
