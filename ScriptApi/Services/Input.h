#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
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

// The values of TouchPhase, for the enum and its script class.
#define ORRIN_ENUM_TouchPhase(ENTRY) \
    ENTRY(Began, 0) \
    ENTRY(Moved, 1) \
    ENTRY(Stationary, 2) \
    ENTRY(Ended, 3) \
    ENTRY(Canceled, 4)
enum class TouchPhase : int32_t
{
    ORRIN_ENUM_TouchPhase(SCRIPT_ENUM_VALUE)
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
// The values of KeyCode, for the enum and its script class.
#define ORRIN_ENUM_KeyCode(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(Backspace, 8) \
    ENTRY(Tab, 9) \
    ENTRY(Return, 13) \
    ENTRY(Escape, 27) \
    ENTRY(Space, 32) \
    ENTRY(Alpha0, 48) \
    ENTRY(Alpha1, 49) \
    ENTRY(Alpha2, 50) \
    ENTRY(Alpha3, 51) \
    ENTRY(Alpha4, 52) \
    ENTRY(Alpha5, 53) \
    ENTRY(Alpha6, 54) \
    ENTRY(Alpha7, 55) \
    ENTRY(Alpha8, 56) \
    ENTRY(Alpha9, 57) \
    ENTRY(A, 97) \
    ENTRY(B, 98) \
    ENTRY(C, 99) \
    ENTRY(D, 100) \
    ENTRY(E, 101) \
    ENTRY(F, 102) \
    ENTRY(G, 103) \
    ENTRY(H, 104) \
    ENTRY(I, 105) \
    ENTRY(J, 106) \
    ENTRY(K, 107) \
    ENTRY(L, 108) \
    ENTRY(M, 109) \
    ENTRY(N, 110) \
    ENTRY(O, 111) \
    ENTRY(P, 112) \
    ENTRY(Q, 113) \
    ENTRY(R, 114) \
    ENTRY(S, 115) \
    ENTRY(T, 116) \
    ENTRY(U, 117) \
    ENTRY(V, 118) \
    ENTRY(W, 119) \
    ENTRY(X, 120) \
    ENTRY(Y, 121) \
    ENTRY(Z, 122) \
    ENTRY(Delete, 127) \
    ENTRY(KeypadEnter, 271) \
    ENTRY(UpArrow, 273) \
    ENTRY(DownArrow, 274) \
    ENTRY(RightArrow, 275) \
    ENTRY(LeftArrow, 276) \
    ENTRY(Home, 278) \
    ENTRY(End, 279) \
    ENTRY(RightShift, 303) \
    ENTRY(LeftShift, 304) \
    ENTRY(RightControl, 305) \
    ENTRY(LeftControl, 306) \
    ENTRY(RightAlt, 307) \
    ENTRY(LeftAlt, 308) \
    ENTRY(Menu, 319) \
    ENTRY(Mouse0, 323) \
    ENTRY(Mouse1, 324) \
    ENTRY(Mouse2, 325) \
    ENTRY(Mouse3, 326) \
    ENTRY(Mouse4, 327) \
    ENTRY(Mouse5, 328) \
    ENTRY(Mouse6, 329) \
    ENTRY(JoystickButton0, 330) \
    ENTRY(JoystickButton1, 331) \
    ENTRY(JoystickButton2, 332) \
    ENTRY(JoystickButton3, 333)
enum class KeyCode : int32_t
{
    ORRIN_ENUM_KeyCode(SCRIPT_ENUM_VALUE)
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
    // Whether the input settings name an axis or button so; the queries above answer 0 and false for a name
    // they lack.
    static bool HasAxis(System::String* name);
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
