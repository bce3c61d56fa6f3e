/*
 * Keeps a persistent PointerEventData per pointer id, refreshes it from mouse or touch input, and
 * turns the result into enter, exit and drag events. Mouse input is gathered into a single
 * MouseState, with the left button's data as the source for the other two. A concrete module first
 * gets the frame's data, then handles presses, then calls ProcessMove and ProcessDrag on the same
 * objects. The last section registers the classes with the script runtime.
 */
#include "ScriptApi/EventSystems/PointerInputModule.h"

#include "ScriptApi/Rendering/Camera.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/EventSystems/EventSystem.h"
#include "ScriptApi/EventSystems/ExecuteEvents.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Services/Input.h"

namespace OrrinEngine::EventSystems
{
MouseState::MouseState() : m_TrackedButtons(ScriptRuntime::New<System::Collections::Generic::List<ButtonState*>>()) {}

bool MouseState::AnyPressesThisFrame()
{
    for (int32_t i = 0; i < m_TrackedButtons->get_Count(); ++i)
        if (m_TrackedButtons->get_Item(i)->m_EventData->PressedThisFrame())
            return true;
    return false;
}

bool MouseState::AnyReleasesThisFrame()
{
    for (int32_t i = 0; i < m_TrackedButtons->get_Count(); ++i)
        if (m_TrackedButtons->get_Item(i)->m_EventData->ReleasedThisFrame())
            return true;
    return false;
}

ButtonState* MouseState::GetButtonState(InputButton button)
{
    for (int32_t i = 0; i < m_TrackedButtons->get_Count(); ++i)
        if (m_TrackedButtons->get_Item(i)->m_Button == button)
            return m_TrackedButtons->get_Item(i);
    // A new entry holds no pointer data and its buttonState defaults to Pressed, so until
    // SetButtonState fills it in, AnyPressesThisFrame counts it as a press. The search above keeps
    // the list to one entry per button.
    auto* tracked = ScriptRuntime::New<ButtonState>();
    tracked->m_Button = button;
    tracked->m_EventData = ScriptRuntime::New<MouseButtonEventData>();
    m_TrackedButtons->Add(tracked);
    return tracked;
}

void MouseState::SetButtonState(InputButton button, FramePressState stateForMouseButton, PointerEventData* data)
{
    ButtonState* tracked = GetButtonState(button);
    tracked->m_EventData->buttonState = stateForMouseButton;
    tracked->m_EventData->buttonData = data;
}

PointerInputModule::PointerInputModule()
    : m_PointerData(ScriptRuntime::New<System::Collections::Generic::Dictionary<int32_t, PointerEventData*>>()),
      m_MouseState(ScriptRuntime::New<MouseState>())
{
}

// The result tells whether an entry was created, not whether one was found: false covers an
// existing entry as well as an absent one with create off, where data becomes null. Callers use
// true to avoid measuring movement from a position that was never set.
bool PointerInputModule::GetPointerData(int32_t id, ScriptRuntime::Ref<PointerEventData>& data, bool create)
{
    PointerEventData* found = nullptr;
    if (!m_PointerData->TryGetValue(id, found) && create)
    {
        found = ScriptRuntime::New<PointerEventData>(get_eventSystem());
        found->pointerId = id;
        m_PointerData->Add(id, found);
        data = found;
        return true;
    }
    data = found;
    return false;
}

void PointerInputModule::RemovePointerData(PointerEventData* data)
{
    m_PointerData->Remove(data->pointerId);
}

PointerEventData* PointerInputModule::GetLastPointerEventData(int32_t id)
{
    ScriptRuntime::Ref<PointerEventData> data;
    GetPointerData(id, data, false);
    return data.Get();
}

// The hit is copied into the pointer before the shared result list is cleared; clearing leaves no
// hits behind for the next user of the list.
void PointerInputModule::RaycastPointer(PointerEventData* data)
{
    get_eventSystem()->RaycastAll(data, m_RaycastResultCache);
    data->pointerCurrentRaycast = FindFirstRaycast(m_RaycastResultCache);
    m_RaycastResultCache->Clear();
}

// pressed and released can both be true, for a touch first seen in its final phase. A touch
// without an entry counts as pressed even when its phase is not Began.
PointerEventData* PointerInputModule::GetTouchPointerEventData(Touch input, bool& pressed, bool& released)
{
    ScriptRuntime::Ref<PointerEventData> found;
    const bool created = GetPointerData(input.get_fingerId(), found, true);
    PointerEventData* data = found.Get();
    data->Reset();
    pressed = created || input.get_phase() == TouchPhase::Began;
    released = input.get_phase() == TouchPhase::Canceled || input.get_phase() == TouchPhase::Ended;
    if (created)
        data->position = input.get_position();
    // Measured before position is overwritten: from (100, 200) to (103, 204) gives (3, 4). A press
    // gives zero, because an entry left from an earlier touch with the same finger id would
    // otherwise report the jump between the two touches as movement.
    data->delta = pressed ? Vector2() : input.get_position() - data->position;
    data->position = input.get_position();
    data->button = InputButton::Left;
    RaycastPointer(data);
    return data;
}

// Copies only what the buttons of one mouse share. The press, click and drag values stay apart, so
// each button can hold its own press and drag at the same time.
void PointerInputModule::CopyFromTo(PointerEventData* from, PointerEventData* to)
{
    to->position = from->position;
    to->delta = from->delta;
    to->scrollDelta = from->scrollDelta;
    to->pointerCurrentRaycast = from->pointerCurrentRaycast;
    to->pointerEnter = from->pointerEnter;
}

FramePressState PointerInputModule::StateForMouseButton(int32_t buttonId)
{
    const bool down = Input::GetMouseButtonDown(buttonId);
    const bool up = Input::GetMouseButtonUp(buttonId);
    // Both flags are tested together first; testing down alone first would report a click that
    // fits in one frame as Pressed and lose its release.
    if (down && up)
        return FramePressState::PressedAndReleased;
    if (down)
        return FramePressState::Pressed;
    if (up)
        return FramePressState::Released;
    return FramePressState::NotChanged;
}

// Only the left pointer reads the position and casts a ray; right and middle receive the result
// through CopyFromTo. The returned object is the module's single MouseState, so the next call
// overwrites it.
MouseState* PointerInputModule::GetMousePointerEventData()
{
    ScriptRuntime::Ref<PointerEventData> found;
    const bool created = GetPointerData(kMouseLeftId, found, true);
    PointerEventData* left = found.Get();
    left->Reset();
    const Vector3 mouse = Input::get_mousePosition();
    const Vector2 mousePosition(mouse.x, mouse.y);
    // A new entry starts at the current position, which makes its first delta zero instead of the
    // distance from a default position.
    if (created)
        left->position = mousePosition;
    left->delta = mousePosition - left->position;
    left->position = mousePosition;
    left->scrollDelta = Input::get_mouseScrollDelta();
    left->button = InputButton::Left;
    RaycastPointer(left);

    GetPointerData(kMouseRightId, found, true);
    PointerEventData* right = found.Get();
    CopyFromTo(left, right);
    right->button = InputButton::Right;
    GetPointerData(kMouseMiddleId, found, true);
    PointerEventData* middle = found.Get();
    CopyFromTo(left, middle);
    middle->button = InputButton::Middle;

    m_MouseState->SetButtonState(InputButton::Left, StateForMouseButton(0), left);
    m_MouseState->SetButtonState(InputButton::Right, StateForMouseButton(1), right);
    m_MouseState->SetButtonState(InputButton::Middle, StateForMouseButton(2), middle);
    return m_MouseState;
}

bool PointerInputModule::ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold, bool useDragThreshold)
{
    if (!useDragThreshold)
        return true;
    // Comparing squares avoids a root. With a threshold of 10, a move from (0, 0) to (6, 8) gives
    // 36 + 64 = 100, which is enough; (6, 7) gives 85 and is not.
    return (pressPos - currentPos).get_sqrMagnitude() >= threshold * threshold;
}

void PointerInputModule::ProcessMove(PointerEventData* pointerEvent)
{
    HandlePointerExitAndEnter(pointerEvent, pointerEvent->pointerCurrentRaycast.m_GameObject);
}

// Starts a drag once the pointer is far enough from the press position, then sends a drag event
// for each call with movement. The frame that starts the drag sends both begin and drag. A pointer
// at rest sends nothing, but its drag stays open.
void PointerInputModule::ProcessDrag(PointerEventData* pointerEvent)
{
    if (!pointerEvent->IsPointerMoving())
        return;
    const bool hasDrag = OrrinEngine::Object::op_Implicit(pointerEvent->pointerDrag);
    if (hasDrag && !pointerEvent->dragging &&
        ShouldStartDrag(pointerEvent->pressPosition, pointerEvent->position,
                        float(get_eventSystem()->get_pixelDragThreshold()), pointerEvent->useDragThreshold))
    {
        // dragging is set after the call, so the begin handler still sees it false.
        ExecuteEvents::Execute(pointerEvent->pointerDrag, pointerEvent, ExecuteEvents::get_beginDragHandler());
        pointerEvent->dragging = true;
    }
    if (pointerEvent->dragging && hasDrag)
    {
        // A drag taken by another object than the pressed one cancels the press. For a button
        // inside a draggable list, the button gets its pointer-up and loses the click while the
        // list goes on dragging. If one object takes both, the press stays and can still end in a
        // click.
        if (pointerEvent->m_PointerPress != pointerEvent->pointerDrag)
        {
            ExecuteEvents::Execute(pointerEvent->m_PointerPress, pointerEvent, ExecuteEvents::get_pointerUpHandler());
            pointerEvent->eligibleForClick = false;
            pointerEvent->set_pointerPress(nullptr);
            pointerEvent->rawPointerPress = nullptr;
        }
        ExecuteEvents::Execute(pointerEvent->pointerDrag, pointerEvent, ExecuteEvents::get_dragHandler());
    }
}

// Looks up without creating, so an id with no entry gives false. The answer comes from the stored
// pointerEnter, not from a new raycast.
bool PointerInputModule::IsPointerOverGameObject(int32_t pointerId)
{
    PointerEventData* data = GetLastPointerEventData(pointerId);
    return data && OrrinEngine::Object::op_Implicit(data->pointerEnter);
}

// The pointers leave their objects while their data still exists, and only then is the dictionary
// emptied. The next mouse read therefore creates new entries, with zero delta and no press or
// click history.
void PointerInputModule::ClearSelection()
{
    BaseEventData* baseEventData = ScriptRuntime::CallVirtual<&BaseInputModule::GetBaseEventData>(this);
    m_PointerData->ForEach(
        [this](const int32_t&, PointerEventData* const& data) { HandlePointerExitAndEnter(data, nullptr); });
    m_PointerData->Clear();
    get_eventSystem()->SetSelectedGameObject(nullptr, baseEventData);
}

// Compares the object that handles selection for currentOverGo, not currentOverGo itself, so
// pressing a child whose handler is the selected object keeps the selection. It only deselects;
// selecting the new object is left to others.
void PointerInputModule::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData* pointerEvent)
{
    GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    if (!OrrinEngine::Object::op_Equality(selectHandler, get_eventSystem()->get_currentSelectedGameObject()))
        get_eventSystem()->SetSelectedGameObject(nullptr, pointerEvent);
}

System::String* PointerInputModule::PointerModuleToString()
{
    using ScriptRuntime::Str;
    System::String* text =
        System::String::Concat(Str("<b>Pointer Input Module of type: </b>"), GetType()->get_FullName(), Str("\n"));
    m_PointerData->ForEach([&text](const int32_t& id, PointerEventData* const& data) {
        if (!data)
            return;
        text = System::String::Concat(text, Str("<B>Pointer:</b> "), ScriptRuntime::Box(id)->ToString());
        text = System::String::Concat(text, reinterpret_cast<System::Object*>(data)->ToString(), Str("\n"));
    });
    return text;
}
} // namespace OrrinEngine::EventSystems

// The slash nests the class inside PointerInputModule on the script side, while C++ declares it
// beside the module in the namespace. The same goes for the next two classes.
SCRIPT_DEFINE_CLASS(OrrinEngine::EventSystems::MouseButtonEventData, System::Object, "OrrinEngine.EventSystems",
                    "PointerInputModule/MouseButtonEventData", OrrinEngine::GetScriptImage)
{
    SCRIPT_FIELD(buttonState);
    SCRIPT_FIELD(buttonData);
    SCRIPT_METHOD(PressedThisFrame);
    SCRIPT_METHOD(ReleasedThisFrame);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::EventSystems::ButtonState, System::Object, "OrrinEngine.EventSystems",
                    "PointerInputModule/ButtonState", OrrinEngine::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(m_Button, kFieldPrivate);
    SCRIPT_FIELD(m_EventData, kFieldPrivate);
    SCRIPT_METHOD(get_button);
    SCRIPT_METHOD(set_button);
    SCRIPT_METHOD(get_eventData);
    SCRIPT_METHOD(set_eventData);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::EventSystems::MouseState, System::Object, "OrrinEngine.EventSystems",
                    "PointerInputModule/MouseState", OrrinEngine::GetScriptImage)
{
    SCRIPT_FIELD(m_TrackedButtons, ScriptRuntime::kFieldPrivate);
    SCRIPT_METHOD(AnyPressesThisFrame);
    SCRIPT_METHOD(AnyReleasesThisFrame);
    SCRIPT_METHOD(GetButtonState);
    SCRIPT_METHOD(SetButtonState);
}

SCRIPT_DEFINE_ABSTRACT_CLASS(OrrinEngine::EventSystems::PointerInputModule, OrrinEngine::EventSystems::BaseInputModule,
                             "OrrinEngine.EventSystems", "PointerInputModule", OrrinEngine::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Module = OrrinEngine::EventSystems::PointerInputModule;
    builder.Constant("kMouseLeftId", Module::kMouseLeftId);
    builder.Constant("kMouseRightId", Module::kMouseRightId);
    builder.Constant("kMouseMiddleId", Module::kMouseMiddleId);
    builder.Constant("kFakeTouchesId", Module::kFakeTouchesId);
    // Family is the CLI's term for protected, so derived script modules can reach these members.
    // Neither field here is serialized: pointers and button states are rebuilt from input at run
    // time.
    builder.Field<&Module::m_PointerData>("m_PointerData", kFieldFamily | kFieldNotSerialized);
    builder.Field<&Module::m_MouseState>("m_MouseState", kFieldPrivate | kFieldNotSerialized);
    builder.Method<&Module::GetPointerData>("GetPointerData", kMethodFamily);
    builder.Method<&Module::RemovePointerData>("RemovePointerData", kMethodFamily);
    builder.Method<&Module::GetLastPointerEventData>("GetLastPointerEventData", kMethodFamily);
    builder.Method<&Module::GetTouchPointerEventData>("GetTouchPointerEventData", kMethodFamily);
    builder.Method<&Module::CopyFromTo>("CopyFromTo", kMethodFamily);
    builder.Method<&Module::StateForMouseButton>("StateForMouseButton", kMethodFamily);
    builder.Method<&Module::ShouldStartDrag>("ShouldStartDrag", kMethodPrivate);
    builder.Method<&Module::ClearSelection>("ClearSelection", kMethodFamily);
    builder.Method<&Module::DeselectIfSelectionChanged>("DeselectIfSelectionChanged", kMethodFamily);
    builder.Virtual<&Module::GetMousePointerEventData>("GetMousePointerEventData", kMethodFamily);
    builder.Virtual<&Module::ProcessMove>("ProcessMove", kMethodFamily);
    builder.Virtual<&Module::ProcessDrag>("ProcessDrag", kMethodFamily);
    builder.Override<&Module::IsPointerOverGameObject>("IsPointerOverGameObject");
    builder.Override<&Module::PointerModuleToString>("ToString");
}
