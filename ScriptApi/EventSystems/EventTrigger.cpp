/*
 * Lets a component answer UI events through a list of entries instead of handler code.
 * EventTrigger implements every handler interface in ORRIN_EVENT_HANDLERS, and each generated
 * handler passes its event type and data to Execute. Execute then invokes the callbacks of the
 * entries registered for that type. The script definitions at the end expose the enum, the
 * callback type, the entry and the component.
 */
#include "ScriptApi/EventSystems/EventTrigger.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "ScriptApi/EventSystems/PointerEventData.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine::EventSystems
{
// A new entry already has a callback object, so listeners can be added to it at once.
EventTriggerEntry::EventTriggerEntry() : callback(ScriptRuntime::New<TriggerEvent>()) {}

// The Event column must name an EventTriggerType value: the IDropHandler entry becomes an OnDrop
// that runs Execute with EventTriggerType::Drop.
#define ORRIN_EVENT_TRIGGER_HANDLER(Interface, Method, Data, Event) \
    void EventTrigger::Method(Data* eventData)                     \
    {                                                              \
        Execute(EventTriggerType::Event, eventData);               \
    }
ORRIN_EVENT_HANDLERS(ORRIN_EVENT_TRIGGER_HANDLER)
#undef ORRIN_EVENT_TRIGGER_HANDLER

// The count is read once: entries a callback adds wait for the next event, and removing entries mid-run ends it with
// an index error, which the dispatcher logs.
void EventTrigger::Execute(EventTriggerType id, BaseEventData* eventData)
{
    // The list may not have been created yet, in which case the event is simply ignored.
    if (!delegates)
        return;
    const int32_t count = delegates->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        EventTriggerEntry* entry = delegates->get_Item(i);
        // Several entries may share a type and all of them run, in list order: for entries Drop,
        // Drag, Drop, a drop event invokes the first and third. Empty entries and entries without
        // a callback are skipped.
        if (entry && entry->eventID == id && entry->callback)
            entry->callback->Invoke(eventData);
    }
}
} // namespace OrrinEngine::EventSystems

SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::EventSystems, EventTriggerType, "OrrinEngine.EventSystems", "EventTriggerType",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_EventTriggerType)

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::EventSystems::TriggerEvent, OrrinEngine::Events::OrrinEvent<OrrinEngine::EventSystems::BaseEventData*>,
                          "OrrinEngine.EventSystems", "EventTrigger/TriggerEvent", OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
}

// The slash in the script name marks Entry as nested in EventTrigger, although the native class
// stands on its own.
SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::EventSystems::EventTriggerEntry, System::Object, "OrrinEngine.EventSystems",
                          "EventTrigger/Entry", OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(eventID);
    SCRIPT_FIELD(callback);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::EventSystems::EventTrigger, OrrinEngine::ScriptBehaviour, "OrrinEngine.EventSystems",
                    "EventTrigger", OrrinEngine::GetScriptImage)
{
    using namespace OrrinEngine::EventSystems;
    // These declarations let the dispatcher find the component for each event, whether or not
    // delegates holds an entry for it. An interface left out here would leave its entries without
    // a call, so the set has to match ORRIN_EVENT_HANDLERS.
    builder.Implements<IPointerEnterHandler>();
    builder.Implements<IPointerExitHandler>();
    builder.Implements<IPointerDownHandler>();
    builder.Implements<IPointerUpHandler>();
    builder.Implements<IPointerClickHandler>();
    builder.Implements<IBeginDragHandler>();
    builder.Implements<IInitializePotentialDragHandler>();
    builder.Implements<IDragHandler>();
    builder.Implements<IEndDragHandler>();
    builder.Implements<IDropHandler>();
    builder.Implements<IScrollHandler>();
    builder.Implements<IUpdateSelectedHandler>();
    builder.Implements<ISelectHandler>();
    builder.Implements<IDeselectHandler>();
    builder.Implements<IMoveHandler>();
    builder.Implements<ISubmitHandler>();
    builder.Implements<ICancelHandler>();
    SCRIPT_FIELD(delegates);
    // Virtual, in the slot order of the original component.
    builder.Virtual<&EventTrigger::OnPointerEnter>("OnPointerEnter");
    builder.Virtual<&EventTrigger::OnPointerExit>("OnPointerExit");
    // This order differs from that of ORRIN_EVENT_HANDLERS, with drag and drop ahead of pointer
    // down, so the registrations cannot be generated from that list without moving slots.
    builder.Virtual<&EventTrigger::OnDrag>("OnDrag");
    builder.Virtual<&EventTrigger::OnDrop>("OnDrop");
    builder.Virtual<&EventTrigger::OnPointerDown>("OnPointerDown");
    builder.Virtual<&EventTrigger::OnPointerUp>("OnPointerUp");
    builder.Virtual<&EventTrigger::OnPointerClick>("OnPointerClick");
    builder.Virtual<&EventTrigger::OnSelect>("OnSelect");
    builder.Virtual<&EventTrigger::OnDeselect>("OnDeselect");
    builder.Virtual<&EventTrigger::OnScroll>("OnScroll");
    builder.Virtual<&EventTrigger::OnMove>("OnMove");
    builder.Virtual<&EventTrigger::OnUpdateSelected>("OnUpdateSelected");
    builder.Virtual<&EventTrigger::OnInitializePotentialDrag>("OnInitializePotentialDrag");
    builder.Virtual<&EventTrigger::OnBeginDrag>("OnBeginDrag");
    builder.Virtual<&EventTrigger::OnEndDrag>("OnEndDrag");
    builder.Virtual<&EventTrigger::OnSubmit>("OnSubmit");
    builder.Virtual<&EventTrigger::OnCancel>("OnCancel");
}
