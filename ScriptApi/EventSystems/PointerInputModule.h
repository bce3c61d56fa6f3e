#pragma once

#include "ScriptApi/EventSystems/BaseInputModule.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/EventSystems/PointerEventData.h"

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}
namespace OrrinEngine
{
struct Touch;
}

// OrrinEngine.EventSystems.PointerInputModule: the base of the modules that drive pointers. It keeps one event
// data object per pointer, builds each frame's mouse and touch state (position, movement, raycast), and walks
// enter and exit, moves and drags for the concrete modules.

namespace OrrinEngine::EventSystems
{
class MouseButtonEventData : public System::Object
{
    SCRIPT_CLASS(MouseButtonEventData)
public:
    MouseButtonEventData() {}

    bool PressedThisFrame()
    {
        return buttonState == FramePressState::Pressed || buttonState == FramePressState::PressedAndReleased;
    }
    bool ReleasedThisFrame()
    {
        return buttonState == FramePressState::Released || buttonState == FramePressState::PressedAndReleased;
    }

    FramePressState buttonState = FramePressState::Pressed;
    PointerEventData* buttonData = nullptr;
};

class ButtonState : public System::Object
{
    SCRIPT_CLASS(ButtonState)
public:
    ButtonState() {}

    InputButton get_button() { return m_Button; }
    void set_button(InputButton value) { m_Button = value; }
    MouseButtonEventData* get_eventData() { return m_EventData; }
    void set_eventData(MouseButtonEventData* value) { m_EventData = value; }

    InputButton m_Button = InputButton::Left;
    MouseButtonEventData* m_EventData = nullptr;
};

class MouseState : public System::Object
{
    SCRIPT_CLASS(MouseState)
public:
    MouseState();

    bool AnyPressesThisFrame();
    bool AnyReleasesThisFrame();
    // The button's entry, appended on first request.
    ButtonState* GetButtonState(InputButton button);
    void SetButtonState(InputButton button, FramePressState stateForMouseButton, PointerEventData* data);

    System::Collections::Generic::List<ButtonState*>* m_TrackedButtons = nullptr;
};

class PointerInputModule : public BaseInputModule
{
    SCRIPT_CLASS(PointerInputModule)
public:
    static constexpr int32_t kMouseLeftId = -1;
    static constexpr int32_t kMouseRightId = -2;
    static constexpr int32_t kMouseMiddleId = -3;
    static constexpr int32_t kFakeTouchesId = -4;

    PointerInputModule();

    // The data of the identifier; made when absent and asked to (the result says it was made).
    bool GetPointerData(int32_t id, ScriptRuntime::Ref<PointerEventData>& data, bool create);
    void RemovePointerData(PointerEventData* data);
    PointerEventData* GetLastPointerEventData(int32_t id);
    PointerEventData* GetTouchPointerEventData(Touch input, bool& pressed, bool& released);
    // Virtual in script: call them through ScriptRuntime::CallVirtual.
    MouseState* GetMousePointerEventData();
    void ProcessMove(PointerEventData* pointerEvent);
    void ProcessDrag(PointerEventData* pointerEvent);
    bool IsPointerOverGameObject(int32_t pointerId);
    System::String* PointerModuleToString();

    void CopyFromTo(PointerEventData* from, PointerEventData* to);
    static FramePressState StateForMouseButton(int32_t buttonId);
    static bool ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold, bool useDragThreshold);
    void ClearSelection();
    void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData* pointerEvent);

    System::Collections::Generic::Dictionary<int32_t, PointerEventData*>* m_PointerData = nullptr;
    MouseState* m_MouseState = nullptr;

private:
    void RaycastPointer(PointerEventData* data);
};
} // namespace OrrinEngine::EventSystems
