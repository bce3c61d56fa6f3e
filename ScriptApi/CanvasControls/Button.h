#pragma once

#include "Platform/ScriptRuntime/Enumerator.h"
#include "ScriptApi/CanvasControls/Selectable.h"
#include "ScriptApi/Events/OrrinEvent.h"

// OrrinEngine.UI.Button: invokes its click event on a left click or a submit, and after a submit shows the
// pressed look for one fade.

namespace OrrinEngine::UI
{
class ButtonClickedEvent : public Events::OrrinEvent<>
{
    SCRIPT_CLASS(ButtonClickedEvent)
public:
    ButtonClickedEvent() {}
};

class Button : public Selectable, public EventSystems::IPointerClickHandler, public EventSystems::ISubmitHandler
{
    SCRIPT_CLASS(Button)
public:
    Button();

    ButtonClickedEvent* get_onClick() { return m_OnClick; }
    void set_onClick(ButtonClickedEvent* value) { m_OnClick = value; }

    // Virtual in script, after the selectable's.
    void OnPointerClick(PointerEventData* eventData);
    void OnSubmit(BaseEventData* eventData);

    ButtonClickedEvent* m_OnClick = nullptr;

private:
    // Nothing while inactive or not interactable.
    void Press();
    ScriptRuntime::Enumerator OnFinishSubmit();
};
} // namespace OrrinEngine::UI
