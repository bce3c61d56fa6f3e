#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"

#include <cstdint>

#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// The frame's input: keys and mouse buttons by key code, named axes and buttons, touches, acceleration and the
// device orientation. Values are stable within a frame.

namespace OrrinEngine
{

enum class TouchPhase : int32_t
{
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4,
};
SCRIPT_ENUM(TouchPhase);

enum class DeviceOrientation : int32_t
{
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6,
};

enum class IMECompositionMode : int32_t
{
    Auto = 0,
    On = 1,
    Off = 2,
};

// Key codes 1 to 569; the mouse buttons are 323 plus the button number. The names are the common keys; every
// other code in range is valid as a number.
enum class KeyCode : int32_t
{
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    RightShift = 303,
    LeftShift = 304,
    Menu = 319,
    Mouse0 = 323, Mouse1, Mouse2, Mouse3, Mouse4, Mouse5, Mouse6,
    JoystickButton0 = 330, JoystickButton1, JoystickButton2, JoystickButton3,
};
SCRIPT_ENUM(KeyCode);

// One finger of this frame, in the engine's touch record layout (40 bytes).
struct Touch
{
    int32_t m_FingerId = 0;
    Vector2 m_Position;
    Vector2 m_RawPosition;
    Vector2 m_PositionDelta;
    float m_TimeDelta = 0.0f;
    int32_t m_TapCount = 0;
    TouchPhase m_Phase = TouchPhase::Began;

    int32_t get_fingerId() const { return m_FingerId; }
    Vector2 get_position() const { return m_Position; }
    Vector2 get_deltaPosition() const { return m_PositionDelta; }
    int32_t get_tapCount() const { return m_TapCount; }
    TouchPhase get_phase() const { return m_Phase; }
};
SCRIPT_STRUCT(Touch);

class Input
{
public:
    // Key code 0 is false; a code outside 1 to 569 raises OrrinException "Invalid KeyCode enum.".
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // By key name ("space", "mouse 0"); an unknown name raises OrrinException "Input Key named: %s is unknown".
    static bool GetKeyDown(System::String* name);
    static float GetAxis(System::String* axisName);
    static float GetAxisRaw(System::String* axisName);
    static bool GetButton(System::String* buttonName);
    static bool GetButtonDown(System::String* buttonName);
    static ScriptRuntime::ArrayOf<System::String*>* GetJoystickNames();
    // Buttons outside the key table (and negative ones) answer false.
    static bool GetMouseButton(int32_t button);
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);
    static Vector3 get_mousePosition();
    static Vector2 get_mouseScrollDelta();
    static bool get_mousePresent() { return false; }
    static bool get_touchSupported() { return true; }
    static System::String* get_inputString();
    static Vector3 get_acceleration();
    static int32_t get_touchCount();
    // Raises OrrinException "Index out of bounds." outside 0 to touchCount - 1.
    static Touch GetTouch(int32_t index);
    static ScriptRuntime::ArrayOf<Touch>* get_touches();
    static DeviceOrientation get_deviceOrientation();
    static void set_imeCompositionMode(IMECompositionMode value);
    static System::String* get_compositionString();
    static void set_compositionCursorPos(Vector2 value);
};

}
