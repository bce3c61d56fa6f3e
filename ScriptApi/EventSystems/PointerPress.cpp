/*
 * Turns a press and a later release of one pointer into down, up, click, drop and drag-end events,
 * with all state kept in the PointerEventData. BeginPointerPress must run before
 * FinishPointerPress, and ReleasePointerPress ends the cycle; between them ProcessDrag may cancel
 * the click. The released target survives in lastPress, which the next press uses for click
 * counting.
 */
#include "ScriptApi/EventSystems/PointerPress.h"

#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Core/Object.h"
#include "ScriptApi/EventSystems/ExecuteEvents.h"
#include "ScriptApi/EventSystems/PointerEventData.h"
#include "ScriptApi/Services/Time.h"

namespace OrrinEngine::EventSystems
{
namespace
{
constexpr float kDoubleClickWindow = 0.3f;
}

PointerEventData* BeginPointerPress(PointerEventData* pointerEvent)
{
    pointerEvent->eligibleForClick = true;
    pointerEvent->delta = Vector2();
    pointerEvent->dragging = false;
    pointerEvent->useDragThreshold = true;
    pointerEvent->pressPosition = pointerEvent->position;
    pointerEvent->pointerPressRaycast = pointerEvent->pointerCurrentRaycast;
    return pointerEvent;
}

void FinishPointerPress(PointerEventData* pointerEvent, GameObject* currentOverGo)
{
    GameObject* newPressed =
        ExecuteEvents::ExecuteHierarchy(currentOverGo, pointerEvent, ExecuteEvents::get_pointerDownHandler());
    // No object took the pointer-down: the click handler becomes the press target, so it can still
    // be clicked on release.
    if (!newPressed)
        newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
    const float time = Time::get_unscaledTime();
    // Compared before set_pointerPress can change lastPress. Presses on one target at 10.0, 10.2
    // and 10.6 s count 1, 2 and 1, as the last gap of 0.4 s is too long.
    if (newPressed == pointerEvent->lastPress)
    {
        if (time - pointerEvent->clickTime < kDoubleClickWindow)
            ++pointerEvent->clickCount;
        else
            pointerEvent->clickCount = 1;
    }
    else
        pointerEvent->clickCount = 1;
    pointerEvent->set_pointerPress(newPressed);
    pointerEvent->rawPointerPress = currentOverGo;
    pointerEvent->clickTime = time;
    pointerEvent->pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo);
    if (pointerEvent->pointerDrag)
        ExecuteEvents::Execute(pointerEvent->pointerDrag, pointerEvent,
                               ExecuteEvents::get_initializePotentialDrag());
}

void ReleasePointerPress(PointerEventData* pointerEvent, GameObject* currentOverGo)
{
    ExecuteEvents::Execute(pointerEvent->m_PointerPress, pointerEvent, ExecuteEvents::get_pointerUpHandler());
    GameObject* pointerUpHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
    // A click needs the release over the same target and a press that no drag has cancelled.
    // Otherwise a drop goes to what is under the pointer, not to the dragged object.
    if (pointerEvent->m_PointerPress == pointerUpHandler && pointerEvent->eligibleForClick)
        ExecuteEvents::Execute(pointerEvent->m_PointerPress, pointerEvent, ExecuteEvents::get_pointerClickHandler());
    else if (pointerEvent->pointerDrag)
        ExecuteEvents::ExecuteHierarchy(currentOverGo, pointerEvent, ExecuteEvents::get_dropHandler());
    pointerEvent->eligibleForClick = false;
    pointerEvent->set_pointerPress(nullptr);
    pointerEvent->rawPointerPress = nullptr;
    // dragging is cleared after this, so the end-drag handler still sees the drag as active.
    if (pointerEvent->pointerDrag && pointerEvent->dragging)
        ExecuteEvents::Execute(pointerEvent->pointerDrag, pointerEvent, ExecuteEvents::get_endDragHandler());
    pointerEvent->dragging = false;
    pointerEvent->pointerDrag = nullptr;
}
} // namespace OrrinEngine::EventSystems
