/*
 * Answers script input queries by passing each to the engine function named in its signature
 * string; no input state is kept here. Enums cross that boundary as int32_t and are cast on the
 * way in or out. Only get_touches assembles a result itself, from get_touchCount and GetTouch. The
 * end of the file describes the touch and key enums and the fields of Touch to the script runtime.
 */
#include "ScriptApi/Services/Input.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

// GetTouch receives this struct by value from the engine, so its size must match the engine's
// record: 4 bytes of finger id, three vectors of 8, then time delta, tap count and phase at 4
// each, 4 + 24 + 12 = 40. A resized or added field stops the build here, but two swapped fields of
// equal size would still pass.
static_assert(sizeof(Touch) == 40);

bool Input::GetKey(KeyCode key)
{
    // The engine function takes a plain integer. The enum's underlying type is int32_t, so a code
    // without a named entry, such as 340, arrives unchanged.
    return SCRIPT_INTERNAL_CALL(bool (*)(int32_t), "OrrinEngine.Input::GetKeyInt(System.Int32)")(int32_t(key));
}

bool Input::GetKeyDown(KeyCode key)
{
    return SCRIPT_INTERNAL_CALL(bool (*)(int32_t), "OrrinEngine.Input::GetKeyDownInt(System.Int32)")(int32_t(key));
}

bool Input::GetKeyUp(KeyCode key)
{
    return SCRIPT_INTERNAL_CALL(bool (*)(int32_t), "OrrinEngine.Input::GetKeyUpInt(System.Int32)")(int32_t(key));
}

bool Input::GetKeyDown(System::String* name)
{
    // Key names have an engine function of their own. The function type and the signature string
    // are written separately, so a change to one needs the same change in the other.
    return SCRIPT_INTERNAL_CALL(bool (*)(System::String*), "OrrinEngine.Input::GetKeyDownString(System.String)")(name);
}

float Input::GetAxis(System::String* axisName)
{
    return SCRIPT_INTERNAL_CALL(float (*)(System::String*), "OrrinEngine.Input::GetAxis(System.String)")(axisName);
}

float Input::GetAxisRaw(System::String* axisName)
{
    return SCRIPT_INTERNAL_CALL(float (*)(System::String*), "OrrinEngine.Input::GetAxisRaw(System.String)")(axisName);
}

bool Input::HasAxis(System::String* name)
{
    return SCRIPT_INTERNAL_CALL(bool (*)(System::String*), "OrrinEngine.Input::HasAxis(System.String)")(name);
}

bool Input::GetButton(System::String* buttonName)
{
    return SCRIPT_INTERNAL_CALL(bool (*)(System::String*), "OrrinEngine.Input::GetButton(System.String)")(buttonName);
}

bool Input::GetButtonDown(System::String* buttonName)
{
    return SCRIPT_INTERNAL_CALL(bool (*)(System::String*), "OrrinEngine.Input::GetButtonDown(System.String)")(
        buttonName);
}

ScriptRuntime::ArrayOf<System::String*>* Input::GetJoystickNames()
{
    using Fn = ScriptRuntime::ArrayOf<System::String*>* (*)();
    return SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Input::GetJoystickNames()")();
}

bool Input::GetMouseButton(int32_t button)
{
    // The button number is passed as it is, without the 323 that mouse key codes start from:
    // button 1 here is the button that GetKey knows as 324.
    return SCRIPT_INTERNAL_CALL(bool (*)(int32_t), "OrrinEngine.Input::GetMouseButton(System.Int32)")(button);
}

bool Input::GetMouseButtonDown(int32_t button)
{
    return SCRIPT_INTERNAL_CALL(bool (*)(int32_t), "OrrinEngine.Input::GetMouseButtonDown(System.Int32)")(button);
}

bool Input::GetMouseButtonUp(int32_t button)
{
    return SCRIPT_INTERNAL_CALL(bool (*)(int32_t), "OrrinEngine.Input::GetMouseButtonUp(System.Int32)")(button);
}

Vector3 Input::get_mousePosition()
{
    return SCRIPT_INTERNAL_CALL(Vector3 (*)(), "OrrinEngine.Input::get_mousePosition()")();
}

Vector2 Input::get_mouseScrollDelta()
{
    return SCRIPT_INTERNAL_CALL(Vector2 (*)(), "OrrinEngine.Input::get_mouseScrollDelta()")();
}

System::String* Input::get_inputString()
{
    return SCRIPT_INTERNAL_CALL(System::String* (*)(), "OrrinEngine.Input::get_inputString()")();
}

Vector3 Input::get_acceleration()
{
    return SCRIPT_INTERNAL_CALL(Vector3 (*)(), "OrrinEngine.Input::get_acceleration()")();
}

int32_t Input::get_touchCount()
{
    return SCRIPT_INTERNAL_CALL(int32_t (*)(), "OrrinEngine.Input::get_touchCount()")();
}

Touch Input::GetTouch(int32_t index)
{
    return SCRIPT_INTERNAL_CALL(Touch (*)(int32_t), "OrrinEngine.Input::GetTouch(System.Int32)")(index);
}

ScriptRuntime::ArrayOf<Touch>* Input::get_touches()
{
    // The count is read once and sizes both the array and the loop, so each slot is filled and the
    // indices stay within 0 to count - 1, the range GetTouch accepts. Three touches give indices
    // 0, 1 and 2; with none the loop does not run and the array is empty.
    int32_t count = get_touchCount();
    // Each call allocates a new array, so code that runs every frame can avoid the garbage by
    // using get_touchCount and GetTouch directly.
    auto* touches = ScriptRuntime::ArrayOf<Touch>::New(count);
    for (int32_t i = 0; i < count; ++i)
        touches->Data()[i] = GetTouch(i);
    return touches;
}

DeviceOrientation Input::get_deviceOrientation()
{
    // The engine's integer is cast without a range check, so a value outside the named
    // orientations would reach the caller as it is.
    return DeviceOrientation(SCRIPT_INTERNAL_CALL(int32_t (*)(), "OrrinEngine.Input::get_deviceOrientation()")());
}

void Input::set_imeCompositionMode(IMECompositionMode value)
{
    SCRIPT_INTERNAL_CALL(void (*)(int32_t), "OrrinEngine.Input::set_imeCompositionMode(OrrinEngine.IMECompositionMode)")(
        int32_t(value));
}

System::String* Input::get_compositionString()
{
    return SCRIPT_INTERNAL_CALL(System::String* (*)(), "OrrinEngine.Input::get_compositionString()")();
}

void Input::set_compositionCursorPos(Vector2 value)
{
    // This engine function takes the vector by reference to the local copy, so the reference is
    // good only for the length of the call.
    SCRIPT_INTERNAL_CALL(void (*)(Vector2&), "OrrinEngine.Input::INTERNAL_set_compositionCursorPos(OrrinEngine.Vector2&)")(
        value);
}

}

// The table is generated from the same entry list as the C++ enum, so an entry added to the list
// in the header appears in both.
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, TouchPhase, "OrrinEngine", "TouchPhase", OrrinEngine::GetScriptImage, ORRIN_ENUM_TouchPhase)

SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, KeyCode, "OrrinEngine", "KeyCode", OrrinEngine::GetScriptImage, ORRIN_ENUM_KeyCode)

SCRIPT_DEFINE_STRUCT(OrrinEngine, Touch, "OrrinEngine", "Touch", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Touch;
    using ScriptRuntime::kFieldPrivate;
    // The fields follow the order in which the struct declares them and together make up its 40
    // bytes. A field added to Touch needs an entry here as well for the runtime to know of it.
    builder.Field<&Touch::m_FingerId>("m_FingerId", kFieldPrivate);
    builder.Field<&Touch::m_Position>("m_Position", kFieldPrivate);
    builder.Field<&Touch::m_RawPosition>("m_RawPosition", kFieldPrivate);
    builder.Field<&Touch::m_PositionDelta>("m_PositionDelta", kFieldPrivate);
    builder.Field<&Touch::m_TimeDelta>("m_TimeDelta", kFieldPrivate);
    builder.Field<&Touch::m_TapCount>("m_TapCount", kFieldPrivate);
    builder.Field<&Touch::m_Phase>("m_Phase", kFieldPrivate);
}
