#pragma once

#include "ScriptApi/EventSystems/PointerInputModule.h"

// OrrinEngine.EventSystems.StandaloneInputModule: drives the UI from the mouse (three buttons and the wheel) and
// from navigation input (two axes and two buttons named in the input settings).

namespace OrrinEngine::EventSystems
{
class MouseButtonEventData;

#define ORRIN_ENUM_InputMode(ENTRY) ENTRY(Mouse, 0) ENTRY(Buttons, 1)
enum class InputMode : int32_t
{
    ORRIN_ENUM_InputMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(InputMode);

class StandaloneInputModule : public PointerInputModule
{
    SCRIPT_CLASS(StandaloneInputModule)
public:
    StandaloneInputModule();

    InputMode get_inputMode() { return InputMode::Mouse; }
    bool get_allowActivationOnMobileDevice() { return m_AllowActivationOnMobileDevice; }
    void set_allowActivationOnMobileDevice(bool value) { m_AllowActivationOnMobileDevice = value; }
    float get_inputActionsPerSecond() { return m_InputActionsPerSecond; }
    void set_inputActionsPerSecond(float value) { m_InputActionsPerSecond = value; }
    System::String* get_horizontalAxis() { return m_HorizontalAxis; }
    void set_horizontalAxis(System::String* value) { m_HorizontalAxis = value; }
    System::String* get_verticalAxis() { return m_VerticalAxis; }
    void set_verticalAxis(System::String* value) { m_VerticalAxis = value; }
    System::String* get_submitButton() { return m_SubmitButton; }
    void set_submitButton(System::String* value) { m_SubmitButton = value; }
    System::String* get_cancelButton() { return m_CancelButton; }
    void set_cancelButton(System::String* value) { m_CancelButton = value; }

    void UpdateModule();
    bool IsModuleSupported();
    bool ShouldActivateModule();
    void ActivateModule();
    void DeactivateModule();
    void Process();

    float m_NextAction = 0;
    Vector2 m_LastMousePosition;
    Vector2 m_MousePosition;
    System::String* m_HorizontalAxis = nullptr;
    System::String* m_VerticalAxis = nullptr;
    System::String* m_SubmitButton = nullptr;
    System::String* m_CancelButton = nullptr;
    float m_InputActionsPerSecond = 10;
    bool m_AllowActivationOnMobileDevice = false;
    // The names last checked against the input settings, so a missing one is reported once.
    System::String* m_CheckedInputNames = nullptr;

private:
    bool SendUpdateEventToSelectedObject();
    bool SendMoveEventToSelectedObject();
    bool SendSubmitEventToSelectedObject();
    void ProcessMouseEvent();
    void ProcessMousePress(MouseButtonEventData* data);
    Vector2 GetRawMoveVector();
    bool UseMouse(bool pressed, bool released, PointerEventData* pointerData);
    void WarnAboutMissingInputNames();
};
} // namespace OrrinEngine::EventSystems
