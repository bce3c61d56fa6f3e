#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Host/HostInputEvent.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

class InputManager;

// The frame's view of the device input that scripts read: touches, acceleration, orientation and controller
// names. Host events gathered during a frame (touches, keys, text, sensor readings) become visible together at
// the start of the next one, so every value read during a frame is stable. Main thread only.
class ScriptInputSnapshot
{
public:
    // The script Touch, field for field (40 bytes).
    struct Touch
    {
        int32_t fingerId;
        Vector2f position;
        Vector2f rawPosition;
        Vector2f positionDelta;
        float timeDelta;
        int32_t tapCount;
        int32_t phase; // Began 0, Moved 1, Stationary 2, Ended 3, Canceled 4
    };

    // Host positions are points from the top-left; scripts see pixels from the bottom-left.
    void SetScreen(float heightInPoints, float scale);

    // Keeps an event for the next frame; false for events the snapshot does not take.
    bool HandleEvent(const HostInputEvent& event);
    // Publishes what arrived since the last frame: the touches, and the keys and typed text into the input
    // manager (when given).
    void BeginFrame(double time, InputManager* input);

    int GetTouchCount() const { return int(m_Frame.size()); }
    // The frame's touches that have neither ended nor been cancelled.
    int GetTouchesDownCount() const;
    // False outside 0 to count - 1.
    bool GetTouch(int index, Touch& out) const;
    const Vector3f& GetAcceleration() const { return m_Acceleration; }
    int GetDeviceOrientation() const { return m_Orientation; }
    void SetDeviceOrientation(int orientation) { m_Orientation = orientation; }
    const std::vector<std::string>& GetJoystickNames() const { return m_JoystickNames; }
    void SetJoystickNames(std::vector<std::string> names) { m_JoystickNames = std::move(names); }
    // Text typed since the last frame, for an open on-screen keyboard.
    const std::string& GetFrameText() const { return m_FrameText; }
    const std::vector<int>& GetFrameKeysDown() const { return m_FrameKeysDown; }

    // Back to no touches, no pending input and zero readings.
    void Reset();

private:
    struct Finger
    {
        uint64_t id;
        Touch touch;
        Vector2f framePosition; // where the previous published frame saw it
        double lastChange;
        bool changed;
        bool began; // began since the last published frame
        bool ended;
    };
    struct KeyEvent
    {
        int code;
        bool down;
    };

    Vector2f ToScreen(float x, float y) const;

    HostTouchTracker m_Tracker;
    std::vector<Finger> m_Fingers;
    std::vector<Touch> m_Frame;
    std::vector<KeyEvent> m_PendingKeys;
    std::string m_PendingText;
    std::string m_FrameText;
    std::vector<int> m_FrameKeysDown;
    Vector3f m_Acceleration = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_PendingAcceleration = Vector3f(0.0f, 0.0f, 0.0f);
    int m_Orientation = 0;
    int m_PendingOrientation = -1;
    std::vector<std::string> m_JoystickNames;
    float m_ScreenHeight = 667.0f;
    float m_Scale = 2.0f;
    int32_t m_NextFingerId = 0;
};

ScriptInputSnapshot& GetScriptInputSnapshot();
