/*
 * Drives the UI from the mouse and from named input axes and buttons. UpdateModule samples the
 * mouse position, ShouldActivateModule looks at the last two samples and the buttons to decide
 * whether the module should take over, and Process does the frame's work. Process serves the
 * selected object first (update, then move, then submit or cancel) and then the mouse, where each
 * button goes through press and drag handling. Navigation acts on the event system's selection,
 * which a mouse press can clear.
 */
#include "ScriptApi/EventSystems/StandaloneInputModule.h"

#include <limits>

#include "ScriptApi/Rendering/Camera.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/EventSystems/EventSystem.h"
#include "ScriptApi/EventSystems/ExecuteEvents.h"
#include "ScriptApi/EventSystems/PointerPress.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Input.h"
#include "ScriptApi/Services/Time.h"

namespace OrrinEngine::EventSystems
{
StandaloneInputModule::StandaloneInputModule()
    : m_HorizontalAxis(ScriptRuntime::Str("Horizontal")), m_VerticalAxis(ScriptRuntime::Str("Vertical")),
      m_SubmitButton(ScriptRuntime::Str("Submit")), m_CancelButton(ScriptRuntime::Str("Cancel"))
{
}

// The input queries answer 0 and false for names the settings lack; a missing name is reported once, not every
// frame it is asked for.
void StandaloneInputModule::WarnAboutMissingInputNames()
{
    using System::String;
    // The joined names serve as a key for the last check, "Horizontal|Vertical|Submit|Cancel" by
    // default. The separators keep apart sets that would otherwise join to the same text, and
    // changing a name causes a new check.
    String* names = String::Concat(String::Concat(m_HorizontalAxis, ScriptRuntime::Str("|"), m_VerticalAxis),
                                   String::Concat(ScriptRuntime::Str("|"), m_SubmitButton, ScriptRuntime::Str("|")),
                                   m_CancelButton);
    if (m_CheckedInputNames && String::op_Equality(names, m_CheckedInputNames))
        return;
    // Stored before the check, so ShouldActivateModule and Process together report one set of
    // names a single time.
    m_CheckedInputNames = names;
    String* missing = nullptr;
    for (String* name : {m_HorizontalAxis, m_VerticalAxis, m_SubmitButton, m_CancelButton})
        if (!Input::HasAxis(name))
            missing = missing ? String::Concat(missing, ScriptRuntime::Str(", "), name) : name;
    if (missing)
        Debug::LogWarning(String::Concat(ScriptRuntime::Str("The input settings have no axis or button named "),
                                         missing, ScriptRuntime::Str("; the UI's navigation treats it as idle.")));
}

void StandaloneInputModule::UpdateModule()
{
    // The old sample has to be saved before the new one is read; ShouldActivateModule takes their
    // difference as movement.
    m_LastMousePosition = m_MousePosition;
    const Vector3 mouse = Input::get_mousePosition();
    m_MousePosition = Vector2(mouse.x, mouse.y);
}

bool StandaloneInputModule::IsModuleSupported()
{
    return m_AllowActivationOnMobileDevice || Input::get_mousePresent();
}

// One signal is enough: a submit or cancel press, a deflected axis, mouse movement between the
// last two samples or a left press. The base class can veto all of them.
bool StandaloneInputModule::ShouldActivateModule()
{
    if (!BaseInputModule::ShouldActivateModule())
        return false;
    WarnAboutMissingInputNames();
    bool shouldActivate = Input::GetButtonDown(m_SubmitButton);
    shouldActivate |= Input::GetButtonDown(m_CancelButton);
    shouldActivate |= !Mathf::Approximately(Input::GetAxisRaw(m_HorizontalAxis), 0.0f);
    shouldActivate |= !Mathf::Approximately(Input::GetAxisRaw(m_VerticalAxis), 0.0f);
    shouldActivate |= (m_MousePosition - m_LastMousePosition).get_sqrMagnitude() > 0.0f;
    shouldActivate |= Input::GetMouseButtonDown(0);
    return shouldActivate;
}

void StandaloneInputModule::ActivateModule()
{
    BaseInputModule::ActivateModule();
    const Vector3 mouse = Input::get_mousePosition();
    m_MousePosition = Vector2(mouse.x, mouse.y);
    // Both samples start equal, so the jump from an old position does not count as movement.
    m_LastMousePosition = m_MousePosition;
    GameObject* toSelect = get_eventSystem()->get_currentSelectedGameObject();
    // Keeps a selection that still exists and otherwise falls back to the event system's first
    // object, which gives navigation a starting point.
    if (!OrrinEngine::Object::op_Implicit(toSelect))
        toSelect = get_eventSystem()->get_firstSelectedGameObject();
    get_eventSystem()->SetSelectedGameObject(toSelect, GetBaseEventData());
}

void StandaloneInputModule::DeactivateModule()
{
    BaseInputModule::DeactivateModule();
    // Leaves hovered objects and drops the pointer data, so presses and drags do not carry over to
    // the next activation.
    ClearSelection();
}

// A used update event suppresses both move and submit for the frame, and a used move event
// suppresses submit, so one key press does not act twice. Mouse handling runs in any case, also
// with navigation events switched off.
void StandaloneInputModule::Process()
{
    WarnAboutMissingInputNames();
    const bool usedEvent = SendUpdateEventToSelectedObject();
    if (get_eventSystem()->get_sendNavigationEvents())
    {
        if (!usedEvent && !SendMoveEventToSelectedObject())
            SendSubmitEventToSelectedObject();
    }
    ProcessMouseEvent();
}

bool StandaloneInputModule::SendSubmitEventToSelectedObject()
{
    GameObject* selected = get_eventSystem()->get_currentSelectedGameObject();
    if (!selected)
        return false;
    BaseEventData* data = GetBaseEventData();
    if (Input::GetButtonDown(m_SubmitButton))
        ExecuteEvents::Execute(selected, data, ExecuteEvents::get_submitHandler());
    // The selection is read again because the submit handler may have changed it. Both events
    // share one data object, so the returned flag covers both.
    if (Input::GetButtonDown(m_CancelButton))
        ExecuteEvents::Execute(get_eventSystem()->get_currentSelectedGameObject(), data,
                               ExecuteEvents::get_cancelHandler());
    return data->get_used();
}

Vector2 StandaloneInputModule::GetRawMoveVector()
{
    Vector2 move(Input::GetAxisRaw(m_HorizontalAxis), Input::GetAxisRaw(m_VerticalAxis));
    // On the frame of a press the axis counts in full: a raw value of 0.3 becomes 1 and -0.3
    // becomes -1, while 0 stays 0. On other frames the raw value passes through.
    if (Input::GetButtonDown(m_HorizontalAxis))
    {
        if (move.x < 0)
            move.x = -1;
        if (move.x > 0)
            move.x = 1;
    }
    if (Input::GetButtonDown(m_VerticalAxis))
    {
        if (move.y < 0)
            move.y = -1;
        if (move.y > 0)
            move.y = 1;
    }
    return move;
}

bool StandaloneInputModule::SendMoveEventToSelectedObject()
{
    const float time = Time::get_unscaledTime();
    const bool allow = Input::GetButtonDown(m_HorizontalAxis) || Input::GetButtonDown(m_VerticalAxis);
    // A fresh press goes through at once; a held axis waits until m_NextAction has passed. At 10
    // actions per second, a move at 5.0 s sets it to 5.1, so holding repeats about every 0.1 s.
    // The wait restarts even when the axes were idle and no event was sent.
    if (!allow && !(time > m_NextAction))
        return false;
    const Vector2 movement = GetRawMoveVector();
    AxisEventData* axisEventData = GetAxisEventData(movement.x, movement.y, 0.6f);
    if (!Mathf::Approximately(axisEventData->m_MoveVector.x, 0.0f) ||
        !Mathf::Approximately(axisEventData->m_MoveVector.y, 0.0f))
        ExecuteEvents::Execute(get_eventSystem()->get_currentSelectedGameObject(), axisEventData,
                               ExecuteEvents::get_moveHandler());
    // A rate of 0 gives an infinite wait: only fresh presses move then.
    m_NextAction = m_InputActionsPerSecond != 0 ? time + 1.0f / m_InputActionsPerSecond
                                                : std::numeric_limits<float>::infinity();
    return axisEventData->get_used();
}

// The left pointer's data is enough here, because CopyFromTo gives the other buttons the same
// movement and scrolling.
bool StandaloneInputModule::UseMouse(bool pressed, bool released, PointerEventData* pointerData)
{
    return pressed || released || pointerData->IsPointerMoving() || pointerData->IsScrolling();
}

void StandaloneInputModule::ProcessMouseEvent()
{
    MouseState* mouseData = GetMousePointerEventData();
    const bool pressed = mouseData->AnyPressesThisFrame();
    const bool released = mouseData->AnyReleasesThisFrame();
    MouseButtonEventData* leftButtonData = mouseData->GetButtonState(InputButton::Left)->m_EventData;
    // Idle frames end here, so an object that slides under a resting mouse gets its enter event
    // only with the next movement, scroll or button change.
    if (!UseMouse(pressed, released, leftButtonData->buttonData))
        return;
    // The press comes before the drag because it sets the press position and drag target. It also
    // zeroes delta, so the press frame sends no drag, and a release clears the drag target before
    // ProcessDrag looks at it.
    ProcessMousePress(leftButtonData);
    ProcessMove(leftButtonData->buttonData);
    ProcessDrag(leftButtonData->buttonData);
    // No ProcessMove here: hovering follows the left pointer alone, since all three share one
    // position.
    for (InputButton button : {InputButton::Right, InputButton::Middle})
    {
        MouseButtonEventData* data = mouseData->GetButtonState(button)->m_EventData;
        ProcessMousePress(data);
        ProcessDrag(data->buttonData);
    }
    if (!Mathf::Approximately(leftButtonData->buttonData->scrollDelta.get_sqrMagnitude(), 0.0f))
    {
        GameObject* scrollHandler = ExecuteEvents::GetEventHandler<IScrollHandler>(
            leftButtonData->buttonData->pointerCurrentRaycast.m_GameObject);
        ExecuteEvents::ExecuteHierarchy(scrollHandler, leftButtonData->buttonData, ExecuteEvents::get_scrollHandler());
    }
}

bool StandaloneInputModule::SendUpdateEventToSelectedObject()
{
    GameObject* selected = get_eventSystem()->get_currentSelectedGameObject();
    if (!selected)
        return false;
    BaseEventData* data = GetBaseEventData();
    ExecuteEvents::Execute(selected, data, ExecuteEvents::get_updateSelectedHandler());
    return data->get_used();
}

// A press and a release in the same frame are both handled, in that order, so a quick click still
// completes.
void StandaloneInputModule::ProcessMousePress(MouseButtonEventData* data)
{
    PointerEventData* pointerEvent = data->buttonData;
    GameObject* currentOverGo = pointerEvent->pointerCurrentRaycast.m_GameObject;
    if (data->PressedThisFrame())
    {
        // BeginPointerPress runs first, as the argument, so deselect handlers already see the new
        // press state.
        DeselectIfSelectionChanged(currentOverGo, BeginPointerPress(pointerEvent));
        FinishPointerPress(pointerEvent, currentOverGo);
    }
    if (data->ReleasedThisFrame())
    {
        ReleasePointerPress(pointerEvent, currentOverGo);
        // Objects passed over while the button was down get their enter event now.
        if (!OrrinEngine::Object::op_Equality(currentOverGo, pointerEvent->pointerEnter))
        {
            HandlePointerExitAndEnter(pointerEvent, nullptr);
            HandlePointerExitAndEnter(pointerEvent, currentOverGo);
        }
    }
}
} // namespace OrrinEngine::EventSystems

SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::EventSystems, InputMode, "OrrinEngine.EventSystems",
                         "StandaloneInputModule/InputMode", OrrinEngine::GetScriptImage, ORRIN_ENUM_InputMode)

SCRIPT_DEFINE_CLASS(OrrinEngine::EventSystems::StandaloneInputModule, OrrinEngine::EventSystems::PointerInputModule,
                    "OrrinEngine.EventSystems", "StandaloneInputModule", OrrinEngine::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Module = OrrinEngine::EventSystems::StandaloneInputModule;
    using OrrinEngine::SerializeField;
    // Fields marked kFieldNotSerialized are run-time state; the private ones with SerializeField
    // are the settings saved with the component.
    builder.Field<&Module::m_NextAction>("m_NextAction", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&Module::m_LastMousePosition>("m_LastMousePosition", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&Module::m_MousePosition>("m_MousePosition", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&Module::m_HorizontalAxis>("m_HorizontalAxis", kFieldPrivate).Attribute<SerializeField>();
    builder.Field<&Module::m_VerticalAxis>("m_VerticalAxis", kFieldPrivate).Attribute<SerializeField>();
    builder.Field<&Module::m_SubmitButton>("m_SubmitButton", kFieldPrivate).Attribute<SerializeField>();
    builder.Field<&Module::m_CancelButton>("m_CancelButton", kFieldPrivate).Attribute<SerializeField>();
    builder.Field<&Module::m_InputActionsPerSecond>("m_InputActionsPerSecond", kFieldPrivate).Attribute<SerializeField>();
    builder.Field<&Module::m_AllowActivationOnMobileDevice>("m_AllowActivationOnMobileDevice", kFieldPrivate)
        .Attribute<SerializeField>();
    builder.Field<&Module::m_CheckedInputNames>("m_CheckedInputNames", kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_inputMode);
    SCRIPT_METHOD(get_allowActivationOnMobileDevice);
    SCRIPT_METHOD(set_allowActivationOnMobileDevice);
    SCRIPT_METHOD(get_inputActionsPerSecond);
    SCRIPT_METHOD(set_inputActionsPerSecond);
    SCRIPT_METHOD(get_horizontalAxis);
    SCRIPT_METHOD(set_horizontalAxis);
    SCRIPT_METHOD(get_verticalAxis);
    SCRIPT_METHOD(set_verticalAxis);
    SCRIPT_METHOD(get_submitButton);
    SCRIPT_METHOD(set_submitButton);
    SCRIPT_METHOD(get_cancelButton);
    SCRIPT_METHOD(set_cancelButton);
    builder.Override<&Module::UpdateModule>("UpdateModule");
    builder.Override<&Module::IsModuleSupported>("IsModuleSupported");
    builder.Override<&Module::ShouldActivateModule>("ShouldActivateModule");
    builder.Override<&Module::ActivateModule>("ActivateModule");
    builder.Override<&Module::DeactivateModule>("DeactivateModule");
    builder.Override<&Module::Process>("Process");
}
