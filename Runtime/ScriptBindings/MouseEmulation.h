#pragma once

#include <cstdint>

#include "Runtime/Math/Vector2.h"

class GUIEventQueue;
class InputManager;
class ScriptInputSnapshot;
struct InputEvent;

// The device has no mouse, so the frame's touches stand in for one: the number of fingers down holds mouse
// buttons 0 to 2, the mean position of the frame's touches is the mouse position, and the changes reach the
// immediate-mode GUI as mouse events. The state lasts for the whole run. Main thread only.
class MouseEmulation
{
public:
    // One frame, once the touch table of the frame is finished. The GUI's events (y from the top) are flipped
    // with screenHeight, in pixels; a null queue takes no events.
    void EmulateMouseFromTouches(const ScriptInputSnapshot& touches, InputManager& input, GUIEventQueue* queue,
                                 int screenHeight);

private:
    struct Frame
    {
        const ScriptInputSnapshot& touches;
        InputManager& input;
        GUIEventQueue* queue;
        float screenHeight;
        int fingersDown;
    };

    void UpdateButtonKeys(const Frame& frame);
    void UpdatePosition(const Frame& frame);
    void SendMouseGUIEvents(const Frame& frame, const bool buttons[3]);
    void SendMouseButtonEvent(const Frame& frame, int button, bool down);
    static void MakeMouseEvent(const Frame& frame, InputEvent& event);

    uint32_t m_PreviousFingerCount = 0;
    bool m_PreviousButtons[2] = {false, false};
    Vector2f m_LastPosition = Vector2f(0.0f, 0.0f);
};

// The run's step over the script input snapshot, the input manager, the GUI's queue and the screen manager's
// height; does nothing before the input manager exists.
void EmulateMouseFromTouches();
// Back to the start (no fingers, buttons up, last position at the origin) for a new set of engine services.
void ResetMouseEmulation();
