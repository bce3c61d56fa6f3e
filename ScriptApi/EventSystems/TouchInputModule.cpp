#include "ScriptApi/EventSystems/TouchInputModule.h"

#include "ScriptApi/Rendering/Camera.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/EventSystems/EventSystem.h"
#include "ScriptApi/EventSystems/ExecuteEvents.h"
#include "ScriptApi/EventSystems/PointerPress.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Services/Input.h"

namespace OrrinEngine::EventSystems
{
void TouchInputModule::UpdateModule()
{
    m_LastMousePosition = m_MousePosition;
    const Vector3 mouse = Input::get_mousePosition();
    m_MousePosition = Vector2(mouse.x, mouse.y);
}

bool TouchInputModule::IsModuleSupported()
{
    return m_AllowActivationOnStandalone || Input::get_touchSupported();
}

bool TouchInputModule::UseFakeInput()
{
    return !Input::get_touchSupported();
}

bool TouchInputModule::ShouldActivateModule()
{
    if (!BaseInputModule::ShouldActivateModule())
        return false;
    if (UseFakeInput())
        return Input::GetMouseButtonDown(0) || (m_MousePosition - m_LastMousePosition).get_sqrMagnitude() > 0.0f;
    for (int32_t i = 0; i < Input::get_touchCount(); ++i)
    {
        const TouchPhase phase = Input::GetTouch(i).get_phase();
        if (phase == TouchPhase::Began || phase == TouchPhase::Moved || phase == TouchPhase::Stationary)
            return true;
    }
    return false;
}

void TouchInputModule::Process()
{
    if (UseFakeInput())
        FakeTouches();
    else
        ProcessTouchEvents();
}

void TouchInputModule::FakeTouches()
{
    MouseButtonEventData* leftPressData = GetMousePointerEventData()->GetButtonState(InputButton::Left)->m_EventData;
    if (leftPressData->PressedThisFrame())
        leftPressData->buttonData->delta = Vector2();
    ProcessTouchPress(leftPressData->buttonData, leftPressData->PressedThisFrame(), leftPressData->ReleasedThisFrame());
    if (Input::GetMouseButton(0))
    {
        ProcessMove(leftPressData->buttonData);
        ProcessDrag(leftPressData->buttonData);
    }
}

void TouchInputModule::ProcessTouchEvents()
{
    for (int32_t i = 0; i < Input::get_touchCount(); ++i)
    {
        const Touch touch = Input::GetTouch(i);
        bool pressed = false;
        bool released = false;
        PointerEventData* pointer = GetTouchPointerEventData(touch, pressed, released);
        ProcessTouchPress(pointer, pressed, released);
        if (!released)
        {
            ProcessMove(pointer);
            ProcessDrag(pointer);
        }
        else
            RemovePointerData(pointer);
    }
}

void TouchInputModule::ProcessTouchPress(PointerEventData* pointerEvent, bool pressed, bool released)
{
    GameObject* currentOverGo = pointerEvent->pointerCurrentRaycast.m_GameObject;
    if (pressed)
    {
        DeselectIfSelectionChanged(currentOverGo, BeginPointerPress(pointerEvent));
        if (!OrrinEngine::Object::op_Equality(pointerEvent->pointerEnter, currentOverGo))
            HandlePointerExitAndEnter(pointerEvent, currentOverGo);
        FinishPointerPress(pointerEvent, currentOverGo);
    }
    if (released)
    {
        ReleasePointerPress(pointerEvent, currentOverGo);
        // A lifted finger always leaves the UI.
        ExecuteEvents::ExecuteHierarchy(pointerEvent->pointerEnter, pointerEvent, ExecuteEvents::get_pointerExitHandler());
        pointerEvent->pointerEnter = nullptr;
    }
}

void TouchInputModule::DeactivateModule()
{
    BaseInputModule::DeactivateModule();
    ClearSelection();
}

System::String* TouchInputModule::TouchModuleToString()
{
    using ScriptRuntime::Str;
    System::String* text = Str(UseFakeInput() ? "Input: Faked\n" : "Input: Touch\n");
    if (UseFakeInput())
    {
        if (PointerEventData* left = GetLastPointerEventData(kMouseLeftId))
            text = System::String::Concat(text, reinterpret_cast<System::Object*>(left)->ToString(), Str("\n"));
        return text;
    }
    m_PointerData->ForEach([&text](const int32_t& id, PointerEventData* const& data) {
        text = System::String::Concat(text, Str("["), ScriptRuntime::Box(id)->ToString());
        text = System::String::Concat(text, Str(", "), System::String::Concat(reinterpret_cast<System::Object*>(data)),
                                      Str("]\n"));
    });
    return text;
}
} // namespace OrrinEngine::EventSystems

SCRIPT_DEFINE_CLASS(OrrinEngine::EventSystems::TouchInputModule, OrrinEngine::EventSystems::PointerInputModule,
                    "OrrinEngine.EventSystems", "TouchInputModule", OrrinEngine::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Module = OrrinEngine::EventSystems::TouchInputModule;
    builder.Field<&Module::m_LastMousePosition>("m_LastMousePosition", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&Module::m_MousePosition>("m_MousePosition", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&Module::m_AllowActivationOnStandalone>("m_AllowActivationOnStandalone", kFieldPrivate)
        .Attribute<OrrinEngine::SerializeField>();
    SCRIPT_METHOD(get_allowActivationOnStandalone);
    SCRIPT_METHOD(set_allowActivationOnStandalone);
    builder.Override<&Module::UpdateModule>("UpdateModule");
    builder.Override<&Module::IsModuleSupported>("IsModuleSupported");
    builder.Override<&Module::ShouldActivateModule>("ShouldActivateModule");
    builder.Override<&Module::Process>("Process");
    builder.Override<&Module::DeactivateModule>("DeactivateModule");
    builder.Override<&Module::TouchModuleToString>("ToString");
}
