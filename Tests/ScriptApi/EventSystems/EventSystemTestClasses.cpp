/*
 * Implements the two test components and describes them to the script runtime. The event handlers
 * all pass through Note, which either raises or appends to one static log, so the entries stand in
 * the order the handlers ran, whichever object they belong to. The raycaster adds at most one hit
 * per call, taken from a static the test sets. The definitions at the end name the interfaces,
 * fields and methods, and have to be kept in step with the header.
 */
#include "Tests/ScriptApi/EventSystems/EventSystemTestClasses.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/EventSystems/EventSystem.h"
#include "ScriptApi/EventSystems/PointerEventData.h"
#include "ScriptApi/Rendering/Camera.h"

namespace EventSystemTest
{
namespace
{
void Populate()
{
    ScriptRuntime::ClassOf<Recorder>();
    ScriptRuntime::ClassOf<StubRaycaster>();
}
} // namespace
SCRIPT_DEFINE_IMAGE(Image, "EventSystemTest.dll", Populate)

void Recorder::Note(const char* event, BaseEventData*)
{
    // Compared with the whole event text, so a click needs "click 1" and a move "move left"; plain
    // "click" or "move" matches nothing. Null matches nothing either. Raising before the push
    // keeps a failed event out of the log.
    if (throwOn && ScriptRuntime::ToUtf8(throwOn) == event)
        ScriptRuntime::RaiseInvalidOperationException((std::string(event) + " failed").c_str());
    s_Log.push_back(ScriptRuntime::ToUtf8(get_gameObject()->get_name()) + ":" + event);
}

void Recorder::OnPointerEnter(PointerEventData* eventData) { Note("enter", eventData); }
void Recorder::OnPointerExit(PointerEventData* eventData) { Note("exit", eventData); }
void Recorder::OnPointerDown(PointerEventData* eventData) { Note("down", eventData); }
void Recorder::OnPointerUp(PointerEventData* eventData) { Note("up", eventData); }
void Recorder::OnPointerClick(PointerEventData* eventData)
{
    // The count is part of the entry: data that no input module has counted gives "click 0", a
    // second quick press "click 2".
    Note(("click " + std::to_string(eventData->clickCount)).c_str(), eventData);
}
void Recorder::OnInitializePotentialDrag(PointerEventData* eventData) { Note("potential", eventData); }
void Recorder::OnBeginDrag(PointerEventData* eventData) { Note("begin", eventData); }
void Recorder::OnDrag(PointerEventData* eventData) { Note("drag", eventData); }
void Recorder::OnEndDrag(PointerEventData* eventData) { Note("end", eventData); }
void Recorder::OnDrop(PointerEventData* eventData) { Note("drop", eventData); }
void Recorder::OnSelect(BaseEventData* eventData)
{
    Note("select", eventData);
    // Runs after the entry is written, so "select" is logged even when the nested selection is
    // refused.
    if (selectWhileSelecting)
        OrrinEngine::EventSystems::EventSystem::get_current()->SetSelectedGameObject(selectWhileSelecting);
}
void Recorder::OnDeselect(BaseEventData* eventData) { Note("deselect", eventData); }
void Recorder::OnMove(AxisEventData* eventData)
{
    // Indexed by the numeric value of the direction, so the order must follow the enum: 0 reads
    // "left", 3 "down".
    static const char* const kDirections[] = {"left", "up", "right", "down", "none"};
    Note((std::string("move ") + kDirections[int(eventData->get_moveDir())]).c_str(), eventData);
}
void Recorder::OnSubmit(BaseEventData* eventData) { Note("submit", eventData); }

void StubRaycaster::Raycast(PointerEventData*, OrrinEngine::EventSystems::RaycastResultList* resultAppendList)
{
    // With nothing under the pointer the list stays as other raycasters left it.
    if (!s_Under)
        return;
    OrrinEngine::EventSystems::RaycastResult result;
    result.m_GameObject = s_Under;
    result.module = this;
    // The length before the add: 0 in an empty list, 2 after two earlier hits. The sort falls back
    // on it when all else is equal.
    result.index = float(resultAppendList->get_Count());
    resultAppendList->Add(result);
}
} // namespace EventSystemTest

SCRIPT_DEFINE_CLASS(EventSystemTest::Recorder, OrrinEngine::ScriptBehaviour, "EventSystemTest", "Recorder",
                    EventSystemTest::Image)
{
    using namespace OrrinEngine::EventSystems;
    using EventSystemTest::Recorder;
    // The same fourteen interfaces as the C++ base list; a handler added there needs its line here
    // too.
    builder.Implements<IPointerEnterHandler>();
    builder.Implements<IPointerExitHandler>();
    builder.Implements<IPointerDownHandler>();
    builder.Implements<IPointerUpHandler>();
    builder.Implements<IPointerClickHandler>();
    builder.Implements<IInitializePotentialDragHandler>();
    builder.Implements<IBeginDragHandler>();
    builder.Implements<IDragHandler>();
    builder.Implements<IEndDragHandler>();
    builder.Implements<IDropHandler>();
    builder.Implements<ISelectHandler>();
    builder.Implements<IDeselectHandler>();
    builder.Implements<IMoveHandler>();
    builder.Implements<ISubmitHandler>();
    SCRIPT_FIELD(throwOn);
    SCRIPT_FIELD(selectWhileSelecting);
    SCRIPT_METHOD(OnPointerEnter);
    SCRIPT_METHOD(OnPointerExit);
    SCRIPT_METHOD(OnPointerDown);
    SCRIPT_METHOD(OnPointerUp);
    SCRIPT_METHOD(OnPointerClick);
    SCRIPT_METHOD(OnInitializePotentialDrag);
    SCRIPT_METHOD(OnBeginDrag);
    SCRIPT_METHOD(OnDrag);
    SCRIPT_METHOD(OnEndDrag);
    SCRIPT_METHOD(OnDrop);
    SCRIPT_METHOD(OnSelect);
    SCRIPT_METHOD(OnDeselect);
    SCRIPT_METHOD(OnMove);
    SCRIPT_METHOD(OnSubmit);
}

SCRIPT_DEFINE_CLASS(EventSystemTest::StubRaycaster, OrrinEngine::EventSystems::BaseRaycaster, "EventSystemTest",
                    "StubRaycaster", EventSystemTest::Image)
{
    // These replace the base raycaster's methods by name, so the strings must match the names used
    // there.
    builder.Override<&EventSystemTest::StubRaycaster::Raycast>("Raycast");
    builder.Override<&EventSystemTest::StubRaycaster::get_eventCamera>("get_eventCamera");
}
