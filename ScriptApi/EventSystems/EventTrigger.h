/*
 * Declares a component that implements the whole set of event handler interfaces and pairs each
 * kind of event with script callbacks. An entry joins one event id to one TriggerEvent, and the
 * component holds a list of such entries. The handler methods take differing data types, while the
 * private Execute takes an id and the base data type, so one routine can serve them all.
 */
#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/EventSystems/BaseEventData.h"
#include "ScriptApi/EventSystems/EventInterfaces.h"
#include "ScriptApi/Events/OrrinEvent.h"

namespace System::Collections::Generic
{
template <class T>
class List;
}

// OrrinEngine.EventSystems.EventTrigger: takes every event the event system sends and runs the stored callbacks
// of the entries for its kind, in list order.

namespace OrrinEngine::EventSystems
{
// The numbers are written out, so reordering the list changes no value. They don't follow the
// order of a drag: Drag is 5, while BeginDrag is 13 and EndDrag 14.
#define ORRIN_ENUM_EventTriggerType(ENTRY)                                                                          \
    ENTRY(PointerEnter, 0) ENTRY(PointerExit, 1) ENTRY(PointerDown, 2) ENTRY(PointerUp, 3) ENTRY(PointerClick, 4)  \
    ENTRY(Drag, 5) ENTRY(Drop, 6) ENTRY(Scroll, 7) ENTRY(UpdateSelected, 8) ENTRY(Select, 9) ENTRY(Deselect, 10)   \
    ENTRY(Move, 11) ENTRY(InitializePotentialDrag, 12) ENTRY(BeginDrag, 13) ENTRY(EndDrag, 14) ENTRY(Submit, 15)  \
    ENTRY(Cancel, 16)
enum class EventTriggerType : int32_t
{
    ORRIN_ENUM_EventTriggerType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(EventTriggerType);

class TriggerEvent : public Events::OrrinEvent<BaseEventData*>
{
    SCRIPT_CLASS(TriggerEvent)
public:
    TriggerEvent() {}
};

class EventTriggerEntry : public System::Object
{
    SCRIPT_CLASS(EventTriggerEntry)
public:
    EventTriggerEntry();

    // A new entry starts as a click (4), not as the zero value, which is PointerEnter.
    EventTriggerType eventID = EventTriggerType::PointerClick;
    TriggerEvent* callback = nullptr;
};

class EventTrigger : public ScriptBehaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IInitializePotentialDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public IUpdateSelectedHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IMoveHandler,
                     public ISubmitHandler,
                     public ICancelHandler
{
    SCRIPT_CLASS(EventTrigger)
public:
    EventTrigger() {}

#define ORRIN_EVENT_TRIGGER_HANDLER(Interface, Method, Data, Event) void Method(Data* eventData);
    // Expands to one method declaration per row of the shared event list. Only the Method and Data
    // columns are used here, so a new row there needs a matching interface in the base list above.
    ORRIN_EVENT_HANDLERS(ORRIN_EVENT_TRIGGER_HANDLER)
#undef ORRIN_EVENT_TRIGGER_HANDLER

    // Null until stored data supplies entries.
    System::Collections::Generic::List<EventTriggerEntry*>* delegates = nullptr;

private:
    void Execute(EventTriggerType id, BaseEventData* eventData);
};
} // namespace OrrinEngine::EventSystems
