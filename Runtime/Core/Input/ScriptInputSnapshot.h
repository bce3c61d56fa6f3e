#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Host/HostInputEvent.h"
#include "Runtime/Core/Input/TouchTable.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

class InputManager;

// The frame's view of the device input that scripts read: touches and orientation. Host events gathered during a
// frame (touches, keys, text, orientation) become visible together at the start of the next one, so every value
// read during a frame is stable. Touches are the host application's records: it alone tracks fingers, and hands
// each event's changed touches over. Main thread only.
class ScriptInputSnapshot
{
public:
    using Touch = TouchTable::Touch;

    ScriptInputSnapshot();
    ScriptInputSnapshot(const ScriptInputSnapshot&) = delete;
    ScriptInputSnapshot& operator=(const ScriptInputSnapshot&) = delete;

    // For touch records that come without a view: a screen of that height in points (origin top-left) and
    // scale, whose pixels scripts see from the bottom-left.
    void SetScreen(float heightInPoints, float scale);
    // Touches located in the pixels of the screen that `size` reads (the player's), not in SetScreen's.
    void UseScreenSize(TouchTable::ScreenSizeQuery size);

    // Keeps an event for the next frame; false for events the snapshot does not take (touch events among them:
    // their records come through HandleTouches).
    bool HandleEvent(const HostInputEvent& event);
    // The host's records of one event: the changed touches (of a view, or of the screen without one) and every
    // touch of the event.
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
    int GetDeviceOrientation() const { return m_Orientation; }
    void SetDeviceOrientation(int orientation) { m_Orientation = orientation; }
    // Text typed since the last frame, for an open on-screen keyboard.
    const std::string& GetFrameText() const { return m_FrameText; }
    const std::vector<int>& GetFrameKeysDown() const { return m_FrameKeysDown; }

    // Back to no touches (the frame counter at 1), no pending input, zero readings and SetScreen's default.
    void Reset();

private:
    struct KeyEvent
    {
        int code;
        bool down;
    };

    TouchTable m_Touches;
    // Stands for the screen when touch records come without views.
    HostView m_Screen;
    std::vector<KeyEvent> m_PendingKeys;
    std::string m_PendingText;
    std::string m_FrameText;
    std::vector<int> m_FrameKeysDown;
    int m_Orientation = 0;
    int m_PendingOrientation = -1;
};

ScriptInputSnapshot& GetScriptInputSnapshot();

// Empties `names`, then appends the description of each connected game controller, asked of the shell one by one.
void GetJoystickNames(std::vector<std::string>& names);

// The accelerometer's samples, in units of gravity: the shell's handler stores each as it comes, on any thread, and
// readers on the main thread copy the latest whole. The timestamp is not needed by any reader.
void HandleAccelerationSample(float x, float y, float z, double timestamp);
void ResetAcceleration();
Vector3f GetAcceleration();

// The latest device-motion readings: the shell's motion poll overwrites each once a frame, before the touch
// snapshot. Main thread only.
struct MotionState
{
    Vector3f rotationRate = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f userAcceleration = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f unbiasedRotationRate = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f gravity = Vector3f(0.0f, 0.0f, 0.0f);
    // x, y, z, w: no turn until the first reading.
    float attitude[4] = {0.0f, 0.0f, 0.0f, 1.0f};
};
void SetGyroRotationRate(float x, float y, float z);
void SetUserAcceleration(float x, float y, float z);
void SetUnbiasedRotationRate(float x, float y, float z);
void SetGravity(float x, float y, float z);
void SetAttitude(float x, float y, float z, float w);
const MotionState& GetMotionState();

// A game controller's axis value and a key state for the input manager, as the shell's controller poll hands them
// over; an axis outside the joystick table is ignored there.
void SetJoystickAxisValue(int joystick, int axis, float value);
void SetInputKeyState(int keyCode, bool down);

// The player core's two platform hooks: the first when the focus changes and when a level has been loaded, the
// second when the player leaves its paused state. This platform needs neither; the resume hook hands its value back.
void PlatformNoOpHook(int value);
int PlatformResumeHook(int value);

// The graphics start-up's input step: the touch frame counter back to 1, every touch slot free, no acceleration.
void InputInitialize();
// The engine shutdown's input step: every touch slot free, no acceleration, the device's orientation notifications
// stopped.
void InputShutdown();
// The device's orientation as the frame sees it; the first call starts the device's orientation notifications.
int GetDeviceOrientation();
// Stops the device's orientation notifications when they run.
void StopOrientationNotifications();
