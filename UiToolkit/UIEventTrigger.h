#pragma once

#include "ScriptApi/Maths/Vector2.h"
#include "UiToolkit/EventDelegate.h"
#include "ScriptApi/Core/Behaviour.h"

namespace OrrinEngine
{
class GameObject;
}

// Runs a list of event delegates for each notification of the UI camera, with `current` naming the trigger.

namespace UiToolkit
{

class UIEventTrigger : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIEventTrigger)
public:
    UIEventTrigger();

    void OnHover(bool isOver) { Run(isOver ? onHoverOver : onHoverOut); }
    void OnPress(bool pressed) { Run(pressed ? onPress : onRelease); }
    void OnSelect(bool selected) { Run(selected ? onSelect : onDeselect); }
    void OnClick() { Run(onClick); }
    void OnDoubleClick() { Run(onDoubleClick); }
    void OnDragStart() { Run(onDragStart); }
    void OnDragEnd() { Run(onDragEnd); }
    void OnDragOver(OrrinEngine::GameObject*) { Run(onDragOver); }
    void OnDragOut(OrrinEngine::GameObject*) { Run(onDragOut); }
    void OnDrag(OrrinEngine::Vector2) { Run(onDrag); }

    EventDelegate::List* onHoverOver = nullptr;
    EventDelegate::List* onHoverOut = nullptr;
    EventDelegate::List* onPress = nullptr;
    EventDelegate::List* onRelease = nullptr;
    EventDelegate::List* onSelect = nullptr;
    EventDelegate::List* onDeselect = nullptr;
    EventDelegate::List* onClick = nullptr;
    EventDelegate::List* onDoubleClick = nullptr;
    EventDelegate::List* onDragStart = nullptr;
    EventDelegate::List* onDragEnd = nullptr;
    EventDelegate::List* onDragOver = nullptr;
    EventDelegate::List* onDragOut = nullptr;
    EventDelegate::List* onDrag = nullptr;

    // The trigger whose delegates are running, null otherwise.
    static inline UIEventTrigger* current = nullptr;

private:
    // A notification raised while another trigger's delegates run is dropped.
    void Run(EventDelegate::List* list);
};

}
