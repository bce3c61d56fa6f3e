/*
 * Turns notifications into runs of delegate lists. The constructor gives every event a list, the
 * handlers pick the list for their event, and Run executes it. The static current is shared by all
 * triggers, so only one list runs at a time.
 */
#include "UiToolkit/UIEventTrigger.h"

#include "ScriptApi/Core/GameObject.h"
#include "UiToolkit/UiToolkitImage.h"

namespace UiToolkit
{

UIEventTrigger::UIEventTrigger()
{
    // The loop writes through the addresses of the fields, so a new event field has to be added
    // here or it stays null.
    for (EventDelegate::List** list : {&onHoverOver, &onHoverOut, &onPress, &onRelease, &onSelect, &onDeselect,
                                       &onClick, &onDoubleClick, &onDragStart, &onDragEnd, &onDragOver, &onDragOut,
                                       &onDrag})
        *list = ScriptRuntime::New<EventDelegate::List>();
}

void UIEventTrigger::Run(EventDelegate::List* list)
{
    // This also drops a notification that a trigger's delegates raise on that same trigger.
    if (current)
        return;
    // Set before the run so that the delegates can read which trigger called them; resetting it
    // afterwards lets the next notification in.
    current = this;
    EventDelegate::Execute(list);
    current = nullptr;
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::UIEventTrigger, OrrinEngine::ScriptBehaviour, "", "UIEventTrigger",
                    UiToolkit::GetScriptImage)
{
    using Self = UiToolkit::UIEventTrigger;
    builder.StaticField<&Self::current>("current");
    SCRIPT_FIELD(onHoverOver);
    SCRIPT_FIELD(onHoverOut);
    SCRIPT_FIELD(onPress);
    SCRIPT_FIELD(onRelease);
    SCRIPT_FIELD(onSelect);
    SCRIPT_FIELD(onDeselect);
    SCRIPT_FIELD(onClick);
    SCRIPT_FIELD(onDoubleClick);
    SCRIPT_FIELD(onDragStart);
    SCRIPT_FIELD(onDragEnd);
    SCRIPT_FIELD(onDragOver);
    SCRIPT_FIELD(onDragOut);
    SCRIPT_FIELD(onDrag);
    // The UI camera reaches the handlers by name.
    SCRIPT_METHOD(OnHover, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(OnPress, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(OnSelect, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(OnClick, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(OnDoubleClick, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(OnDragStart, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(OnDragEnd, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(OnDragOver, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(OnDragOut, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(OnDrag, ScriptRuntime::kMethodPrivate);
}
