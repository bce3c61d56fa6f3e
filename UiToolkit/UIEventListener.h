/*
 * Declares a script component in which each notification handler has a delegate field of its own,
 * typed by what the notification carries besides the object. The static Get is the way in: code
 * fetches the listener of an object and assigns the fields it wants to hear from. The fields start
 * out null, so a new listener has nothing attached.
 */
#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Services/Input.h"

namespace OrrinEngine
{
class GameObject;
}

// Forwards the UI camera's notifications of its object to callback fields, the object itself first, so code
// can listen without a component of its own.

namespace UiToolkit
{

class UIEventListener : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIEventListener)
public:
    using GameObject = OrrinEngine::GameObject;
// Each use declares a separate nested class, registered under its own name. The macro is undefined
// after the list, so it does not reach files that include this header.
#define GRUM_UIEVENTLISTENER_DELEGATE(NAME, SIGNATURE) \
    class NAME : public ScriptRuntime::DelegateOf<SIGNATURE> \
    { \
        SCRIPT_CLASS(NAME) \
    };
    GRUM_UIEVENTLISTENER_DELEGATE(VoidDelegate, void(GameObject*))
    GRUM_UIEVENTLISTENER_DELEGATE(BoolDelegate, void(GameObject*, bool))
    GRUM_UIEVENTLISTENER_DELEGATE(FloatDelegate, void(GameObject*, float))
    GRUM_UIEVENTLISTENER_DELEGATE(VectorDelegate, void(GameObject*, OrrinEngine::Vector2))
    GRUM_UIEVENTLISTENER_DELEGATE(ObjectDelegate, void(GameObject*, GameObject*))
    GRUM_UIEVENTLISTENER_DELEGATE(KeyCodeDelegate, void(GameObject*, OrrinEngine::KeyCode))
#undef GRUM_UIEVENTLISTENER_DELEGATE

    UIEventListener() {}

    // The object's listener, added when it has none.
    static UIEventListener* Get(GameObject* go);

    void OnSubmit();
    void OnClick();
    void OnDoubleClick();
    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnSelect(bool selected);
    void OnScroll(float delta);
    void OnDragStart();
    void OnDrag(OrrinEngine::Vector2 delta);
    void OnDragOver();
    void OnDragOut();
    void OnDragEnd();
    void OnDrop(GameObject* go);
    void OnKey(OrrinEngine::KeyCode key);
    void OnTooltip(bool show);

    // None of the delegate signatures carries this value, so a callback has to read it from the
    // listener.
    System::Object* parameter = nullptr;
    // The callback fields differ from the handlers only in the case of the first letter: OnSubmit
    // is the method, onSubmit the delegate.
    VoidDelegate* onSubmit = nullptr;
    VoidDelegate* onClick = nullptr;
    VoidDelegate* onDoubleClick = nullptr;
    BoolDelegate* onHover = nullptr;
    BoolDelegate* onPress = nullptr;
    BoolDelegate* onSelect = nullptr;
    FloatDelegate* onScroll = nullptr;
    VoidDelegate* onDragStart = nullptr;
    VectorDelegate* onDrag = nullptr;
    VoidDelegate* onDragOver = nullptr;
    VoidDelegate* onDragOut = nullptr;
    VoidDelegate* onDragEnd = nullptr;
    ObjectDelegate* onDrop = nullptr;
    KeyCodeDelegate* onKey = nullptr;
    BoolDelegate* onTooltip = nullptr;

private:
    GameObject* Self();
};

}
