#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Host/HostInputEvent.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/ScriptBindings/TouchTable.h"

class InputManager;

// The frame's view of the device input that scripts read: touches, acceleration, orientation and controller
// names. Host events gathered during a frame (touches, keys, text, sensor readings) become visible together at
// the start of the next one, so every value read during a frame is stable. Main thread only.
class ScriptInputSnapshot
{
public:
    using Touch = TouchTable::Touch;

    ScriptInputSnapshot();
    ScriptInputSnapshot(const ScriptInputSnapshot&) = delete;
    ScriptInputSnapshot& operator=(const ScriptInputSnapshot&) = delete;

    // For touch events that arrive without a view: a screen of that height in points (origin top-left) and
    // scale, whose pixels scripts see from the bottom-left.
    void SetScreen(float heightInPoints, float scale);
    // Touches come from the views that the host dispatched them to (HandleTouches), and HandleEvent leaves touch
    // events alone.
    void SetTouchesFromViews(bool fromViews);

    // Keeps an event for the next frame; false for events the snapshot does not take.
    bool HandleEvent(const HostInputEvent& event);
    // A view's changed touches and every touch of the event.
    void HandleTouches(const std::vector<HostTouch>& changed, const std::vector<HostTouch>& all);
    TouchTable& GetTouchTable() { return m_Touches; }
    // Publishes what arrived since the last frame: the touches, and the keys and typed text into the input
    // manager (when given). With `keyboardShown` the typed text and the keys an on-screen keyboard takes
    // (backspace, return, escape) are the keyboard's alone and stay out of the input manager.
    void BeginFrame(double time, InputManager* input, bool keyboardShown = false);

    int GetTouchCount() const { return m_Touches.GetTouchCount(); }
    // The frame's touches that have neither ended nor been cancelled.
    int GetTouchesDownCount() const { return m_Touches.GetTouchesDownCount(); }
    // False outside 0 to count - 1.
    bool GetTouch(int index, Touch& out) const { return m_Touches.GetTouch(index, out); }
    const Vector3f& GetAcceleration() const { return m_Acceleration; }
    int GetDeviceOrientation() const { return m_Orientation; }
    void SetDeviceOrientation(int orientation) { m_Orientation = orientation; }
    const std::vector<std::string>& GetJoystickNames() const { return m_JoystickNames; }
    void SetJoystickNames(std::vector<std::string> names) { m_JoystickNames = std::move(names); }
    // Text typed since the last frame, for an open on-screen keyboard.
    const std::string& GetFrameText() const { return m_FrameText; }
    const std::vector<int>& GetFrameKeysDown() const { return m_FrameKeysDown; }

    // Back to no touches (the frame counter at 1), no pending input and zero readings.
    void Reset();

private:
    struct KeyEvent
    {
        int code;
        bool down;
    };

    HostTouchTracker m_Tracker;
    TouchTable m_Touches;
    // Stands for the screen when touch events come without views.
    HostView m_EventView;
    bool m_TouchesFromViews = false;
    std::vector<KeyEvent> m_PendingKeys;
    std::string m_PendingText;
    std::string m_FrameText;
    std::vector<int> m_FrameKeysDown;
    Vector3f m_Acceleration = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_PendingAcceleration = Vector3f(0.0f, 0.0f, 0.0f);
    int m_Orientation = 0;
    int m_PendingOrientation = -1;
    std::vector<std::string> m_JoystickNames;
};

ScriptInputSnapshot& GetScriptInputSnapshot();
