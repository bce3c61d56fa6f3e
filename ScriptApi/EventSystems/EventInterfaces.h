#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"

// The handler interfaces of the event system: a component receives an event by implementing the interface, and
// the dispatcher (ExecuteEvents) finds it on the target game object. Each declares one method taking the event
// data.

namespace OrrinEngine::EventSystems
{
class AxisEventData;
class BaseEventData;
class PointerEventData;

// The marker every handler interface extends.
struct IEventSystemHandler
{
    SCRIPT_INTERFACE(IEventSystemHandler)
};

// Interface, method, event data, event name: in declaration order.
#define ORRIN_EVENT_HANDLERS(ENTRY)                                     \
    ENTRY(IPointerEnterHandler, OnPointerEnter, PointerEventData, PointerEnter)       \
    ENTRY(IPointerExitHandler, OnPointerExit, PointerEventData, PointerExit)         \
    ENTRY(IPointerDownHandler, OnPointerDown, PointerEventData, PointerDown)         \
    ENTRY(IPointerUpHandler, OnPointerUp, PointerEventData, PointerUp)             \
    ENTRY(IPointerClickHandler, OnPointerClick, PointerEventData, PointerClick)       \
    ENTRY(IBeginDragHandler, OnBeginDrag, PointerEventData, BeginDrag)             \
    ENTRY(IInitializePotentialDragHandler, OnInitializePotentialDrag, PointerEventData, InitializePotentialDrag) \
    ENTRY(IDragHandler, OnDrag, PointerEventData, Drag)                       \
    ENTRY(IEndDragHandler, OnEndDrag, PointerEventData, EndDrag)                 \
    ENTRY(IDropHandler, OnDrop, PointerEventData, Drop)                       \
    ENTRY(IScrollHandler, OnScroll, PointerEventData, Scroll)                   \
    ENTRY(IUpdateSelectedHandler, OnUpdateSelected, BaseEventData, UpdateSelected)      \
    ENTRY(ISelectHandler, OnSelect, BaseEventData, Select)                      \
    ENTRY(IDeselectHandler, OnDeselect, BaseEventData, Deselect)                  \
    ENTRY(IMoveHandler, OnMove, AxisEventData, Move)                          \
    ENTRY(ISubmitHandler, OnSubmit, BaseEventData, Submit)                      \
    ENTRY(ICancelHandler, OnCancel, BaseEventData, Cancel)

#define ORRIN_EVENT_HANDLER_INTERFACE(Interface, Method, Data, Event) \
    struct Interface                                           \
    {                                                          \
        SCRIPT_INTERFACE(Interface)                            \
        using EventData = Data;                                \
        void Method(Data* eventData);                          \
    };
ORRIN_EVENT_HANDLERS(ORRIN_EVENT_HANDLER_INTERFACE)
#undef ORRIN_EVENT_HANDLER_INTERFACE
} // namespace OrrinEngine::EventSystems
