#pragma once

#include "ScriptApi/EventSystems/PointerInputModule.h"

// OrrinEngine.EventSystems.TouchInputModule: drives the UI from touches, one pointer per finger; without touch
// support the left mouse button stands in for a single touch.

namespace OrrinEngine::EventSystems
{
class TouchInputModule : public PointerInputModule
{
    SCRIPT_CLASS(TouchInputModule)
public:
    TouchInputModule() {}

    bool get_allowActivationOnStandalone() { return m_AllowActivationOnStandalone; }
    void set_allowActivationOnStandalone(bool value) { m_AllowActivationOnStandalone = value; }

    void UpdateModule();
    bool IsModuleSupported();
    bool ShouldActivateModule();
    void Process();
    void DeactivateModule();
    System::String* TouchModuleToString();

    Vector2 m_LastMousePosition;
    Vector2 m_MousePosition;
    bool m_AllowActivationOnStandalone = false;

private:
    bool UseFakeInput();
    void FakeTouches();
    void ProcessTouchEvents();
    void ProcessTouchPress(PointerEventData* pointerEvent, bool pressed, bool released);
};
} // namespace OrrinEngine::EventSystems
