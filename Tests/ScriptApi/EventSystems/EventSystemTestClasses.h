/*
 * Declares a recording component and a stub raycaster with which tests steer event dispatch and
 * observe it. A test sets the static s_Under to choose what the pointer hits, lets events run,
 * then compares s_Log with the expected entries. Both statics are shared by all instances and
 * outlive a single test, so the fixture resets them during setup. The two instance fields change
 * how one recorder reacts without affecting others.
 */
#pragma once

#include <string>
#include <vector>

#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/EventSystems/BaseRaycaster.h"
#include "ScriptApi/EventSystems/EventInterfaces.h"

// Components of the event system tests: a handler of every pointer, selection and navigation event that writes
// "<object>:<event>" into one log, and a raycaster that reports whatever object the test puts under the pointer.

namespace EventSystemTest
{
// The fixture passes this image to its canvas setup before it adds either component.
ScriptRuntime::Image* Image();
using OrrinEngine::EventSystems::AxisEventData;
using OrrinEngine::EventSystems::BaseEventData;
using OrrinEngine::EventSystems::PointerEventData;

// As it handles clicks itself, a click bubbling up from a child without a recorder stops at the
// nearest ancestor that has one.
class Recorder : public OrrinEngine::ScriptBehaviour,
                 public OrrinEngine::EventSystems::IPointerEnterHandler,
                 public OrrinEngine::EventSystems::IPointerExitHandler,
                 public OrrinEngine::EventSystems::IPointerDownHandler,
                 public OrrinEngine::EventSystems::IPointerUpHandler,
                 public OrrinEngine::EventSystems::IPointerClickHandler,
                 public OrrinEngine::EventSystems::IInitializePotentialDragHandler,
                 public OrrinEngine::EventSystems::IBeginDragHandler,
                 public OrrinEngine::EventSystems::IDragHandler,
                 public OrrinEngine::EventSystems::IEndDragHandler,
                 public OrrinEngine::EventSystems::IDropHandler,
                 public OrrinEngine::EventSystems::ISelectHandler,
                 public OrrinEngine::EventSystems::IDeselectHandler,
                 public OrrinEngine::EventSystems::IMoveHandler,
                 public OrrinEngine::EventSystems::ISubmitHandler
{
    SCRIPT_CLASS(Recorder)
public:
    Recorder() {}

    void OnPointerEnter(PointerEventData* eventData);
    void OnPointerExit(PointerEventData* eventData);
    void OnPointerDown(PointerEventData* eventData);
    void OnPointerUp(PointerEventData* eventData);
    void OnPointerClick(PointerEventData* eventData);
    void OnInitializePotentialDrag(PointerEventData* eventData);
    void OnBeginDrag(PointerEventData* eventData);
    void OnDrag(PointerEventData* eventData);
    void OnEndDrag(PointerEventData* eventData);
    void OnDrop(PointerEventData* eventData);
    void OnSelect(BaseEventData* eventData);
    void OnDeselect(BaseEventData* eventData);
    void OnMove(AxisEventData* eventData);
    void OnSubmit(BaseEventData* eventData);

    // The handler of this event raises instead of logging.
    System::String* throwOn = nullptr;
    // Selected from inside this object's select handler.
    OrrinEngine::GameObject* selectWhileSelecting = nullptr;

    // Two recorders on one object write identical entries, so a test tells them apart only by
    // count.
    static inline std::vector<std::string> s_Log;

private:
    // Ignores the data, so a submit with null data is still logged; the click and move handlers
    // read theirs and need it.
    void Note(const char* event, BaseEventData* eventData);
};

// Ignores the pointer position: every point on the screen hits the same object.
class StubRaycaster : public OrrinEngine::EventSystems::BaseRaycaster
{
    SCRIPT_CLASS(StubRaycaster)
public:
    StubRaycaster() {}

    void Raycast(PointerEventData* eventData, OrrinEngine::EventSystems::RaycastResultList* resultAppendList);
    OrrinEngine::Camera* get_eventCamera() { return nullptr; }

    // Null means that the pointer is over nothing.
    static inline OrrinEngine::GameObject* s_Under = nullptr;
};
} // namespace EventSystemTest
