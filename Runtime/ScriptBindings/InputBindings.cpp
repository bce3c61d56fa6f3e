/*
 * Answers script queries about keys, mouse, axes, touches and text entry, and drives the on-screen
 * keyboard. Key and mouse queries check their own ranges first and then meet in TestKey, which
 * asks the input manager. When there is no manager, queries to it read as not pressed, zero or
 * empty, and writes are dropped. Each script keyboard object carries a pointer to its native
 * OnScreenKeyboard: the constructor helper fills it, the accessors read it on each call, and
 * Keyboard_Destroy frees and clears it.
 */
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/Input/InputManager.h"
#include "Runtime/Core/Input/KeyCodes.h"
#include "Runtime/Core/Input/KeyNames.h"
#include "Runtime/Core/Input/ScriptInputSnapshot.h"
#include "Runtime/ScriptBindings/ScriptApiBindings.h"
#include "Runtime/ScriptBindings/OnScreenKeyboard.h"
#include "Runtime/Scripting/ScriptHandleOwnership.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptStringArray.h"

// Native side of Input and TouchScreenKeyboard: key and axis state from the input manager, touches and sensors
// from the frame's input snapshot.

namespace
{

// Picks which of the manager's three key queries TestKey makes, so the range checks are written
// once for held, pressed and released.
enum KeyTest
{
    kHeldOrPressed,
    kPressed,
    kReleased,
};

// Does no range check of its own: callers must pass a code that is already valid for the manager's
// key table.
bool TestKey(int code, KeyTest test)
{
    const InputManager* input = GetInputManager();
    if (!input)
        return false;
    switch (test)
    {
    case kHeldOrPressed: return input->GetKey(code);
    case kPressed: return input->GetKeyDown(code);
    case kReleased: return input->GetKeyUp(code);
    }
    // Reached only when test holds a value outside the three enumerators, since each case returns.
    return false;
}

bool CheckedKey(int32_t code, KeyTest test)
{
    // As unsigned, one comparison covers both ends of the range: -1 becomes 4294967295, which is
    // past kKeyCodeCount and raises like any code that is too large.
    uint32_t key = uint32_t(code);
    // Zero is the "no key" code. It answers false instead of raising, so a script can poll a key
    // that was left unassigned.
    if (key == 0)
        return false;
    if (key >= uint32_t(kKeyCodeCount))
        RaiseOrrinException("Invalid KeyCode enum.");
    return TestKey(int(key), test);
}

// Buttons past the table answer false, and negative ones too: they would otherwise read keyboard keys.
bool MouseButton(int32_t button, KeyTest test)
{
    // kKeyCodeCount - 1 is the last key code, so subtracting the base gives the last button. With
    // a count of 100 and a base of 90, for example, buttons 0 to 9 would pass and 10 would not.
    // Unlike CheckedKey, a bad button raises nothing.
    if (button < 0 || button > kKeyCodeCount - 1 - kMouseButtonKeyBase)
        return false;
    return TestKey(MouseButtonKeyCode(button), test);
}

bool Input_GetKeyInt(int32_t key) { return CheckedKey(key, kHeldOrPressed); }
bool Input_GetKeyDownInt(int32_t key) { return CheckedKey(key, kPressed); }
bool Input_GetKeyUpInt(int32_t key) { return CheckedKey(key, kReleased); }

// The name is resolved before the manager is looked at, so an unknown name raises even when there
// is no manager.
bool Input_GetKeyDownString(ScriptingStringPtr name)
{
    std::string text = ScriptingStringToUTF8(name);
    // Zero means that no key has this name. It must be caught here, because TestKey would not tell
    // it from a real code.
    int code = StringToKeyCode(text);
    if (code == 0)
        RaiseOrrinException("Input Key named: %s is unknown", text.c_str());
    return TestKey(code, kPressed);
}

float Input_GetAxis(ScriptingStringPtr name)
{
    const InputManager* input = GetInputManager();
    // The name is converted only when there is a manager to ask; without one the axis rests at
    // zero.
    return input ? input->GetAxis(ScriptingStringToUTF8(name)) : 0.0f;
}

float Input_GetAxisRaw(ScriptingStringPtr name)
{
    const InputManager* input = GetInputManager();
    return input ? input->GetAxisRaw(ScriptingStringToUTF8(name)) : 0.0f;
}

bool Input_HasAxis(ScriptingStringPtr name)
{
    const InputManager* input = GetInputManager();
    // An axis can't exist without a manager, so scripts can use this to test a name first.
    return input && input->HasAxis(ScriptingStringToUTF8(name));
}

bool Input_GetButton(ScriptingStringPtr name)
{
    const InputManager* input = GetInputManager();
    return input && input->GetButton(ScriptingStringToUTF8(name));
}

bool Input_GetButtonDown(ScriptingStringPtr name)
{
    const InputManager* input = GetInputManager();
    return input && input->GetButtonDown(ScriptingStringToUTF8(name));
}

ScriptingArrayPtr Input_GetJoystickNames()
{
    // Doesn't go through the input manager, so no null test is needed here.
    std::vector<std::string> names;
    GetJoystickNames(names);
    return StringVectorToScriptArray(names);
}

bool Input_GetMouseButton(int32_t button) { return MouseButton(button, kHeldOrPressed); }
bool Input_GetMouseButtonDown(int32_t button) { return MouseButton(button, kPressed); }
bool Input_GetMouseButtonUp(int32_t button) { return MouseButton(button, kReleased); }

Vector3f Input_GetMousePosition()
{
    const InputManager* input = GetInputManager();
    if (!input)
        return Vector3f(0.0f, 0.0f, 0.0f);
    // The script property is a three-component vector while the pointer has two coordinates, so z
    // is fixed at zero.
    return Vector3f(input->GetMousePosition().x, input->GetMousePosition().y, 0.0f);
}

Vector2f Input_GetMouseScrollDelta()
{
    const InputManager* input = GetInputManager();
    return input ? input->GetMouseScrollDelta() : Vector2f(0.0f, 0.0f);
}

ScriptingStringPtr Input_GetInputString()
{
    const InputManager* input = GetInputManager();
    // Both arms must be plain C strings for the conditional to have one type. With no manager,
    // scripts get an empty string, not null.
    return ScriptingStringNew(input ? input->GetInputString().c_str() : "");
}

Vector3f Input_GetAcceleration()
{
    return GetAcceleration();
}

ScriptInputSnapshot::Touch Input_GetTouch(int32_t index)
{
    const ScriptInputSnapshot& snapshot = GetScriptInputSnapshot();
    // Valid indices run from 0 to count - 1: with two touches, 0 and 1 pass while 2 and -1 raise.
    if (index < 0 || index >= snapshot.GetTouchCount())
        RaiseOrrinException("Index out of bounds.");
    ScriptInputSnapshot::Touch touch;
    // The snapshot can still refuse an index that is in range; raising keeps a touch that was
    // never filled in from reaching the script.
    if (!snapshot.GetTouch(index, touch))
        RaiseOrrinException("Internal error.");
    return touch;
}

// Reads the same snapshot that Input_GetTouch checks against, so a script loop up to this count
// stays within its bounds.
int32_t Input_GetTouchCount()
{
    return GetScriptInputSnapshot().GetTouchCount();
}

int32_t Input_GetDeviceOrientation()
{
    return GetDeviceOrientation();
}

void Input_SetImeCompositionMode(int32_t mode)
{
    if (InputManager* input = GetInputManager())
        input->SetIMECompositionMode(mode);
}

ScriptingStringPtr Input_GetCompositionString()
{
    const InputManager* input = GetInputManager();
    return ScriptingStringNew(input ? input->GetCompositionString().c_str() : "");
}

void Input_SetCompositionCursorPos(const Vector2f& position)
{
    if (InputManager* input = GetInputManager())
        input->SetCompositionCursorPos(position);
}

// The script keyboard's m_Ptr, its first field after the object header; a null object has none.
OnScreenKeyboard** KeyboardSlot(ScriptingObjectPtr self)
{
    if (self == nullptr)
        return nullptr;
    // The cast to char* makes the header size count in bytes. The result is the address of the
    // field, not its value, so callers can replace or clear the pointer.
    return reinterpret_cast<OnScreenKeyboard**>(reinterpret_cast<char*>(self) + ScriptRuntime::kObjectHeaderSize);
}

// Folds a null script object and an empty slot into one null result, so the accessors need a
// single test.
OnScreenKeyboard* KeyboardOf(ScriptingObjectPtr self)
{
    OnScreenKeyboard** slot = KeyboardSlot(self);
    return slot ? *slot : nullptr;
}

// The five 32-bit flags of the constructor's argument record, in its order.
struct KeyboardArguments
{
    // The script side fills this record by layout, so order and width matter: with four bytes
    // each, multiline sits at offset 8 and alert at 16. Narrowing a member to bool would shift
    // those after it. This first member is passed on as a number, the others as zero or non-zero.
    uint32_t keyboardType;
    uint32_t autocorrection;
    uint32_t multiline;
    uint32_t secure;
    uint32_t alert;
};

void Keyboard_InternalConstructorHelper(ScriptingObjectPtr self, const KeyboardArguments& arguments,
                                        ScriptingStringPtr text, ScriptingStringPtr placeholder)
{
    // Here a null object goes through ScriptingNullCheck, where the other keyboard calls treat it
    // as having no keyboard.
    OnScreenKeyboard** slot = KeyboardSlot(ScriptingNullCheck(self));
    // Running the constructor again on one object replaces its keyboard. The slot must therefore
    // hold null or a live keyboard; a new script object's zeroed field meets this, and deleting
    // null does nothing.
    delete *slot;
    *slot = new OnScreenKeyboard(ScriptingStringToUTF8(text), ScriptingStringToUTF8(placeholder),
                                 int32_t(arguments.keyboardType), arguments.autocorrection != 0,
                                 arguments.multiline != 0, arguments.secure != 0, arguments.alert != 0);
    // Has to follow the assignment, since it marks the keyboard just stored. From here the script
    // object owns it, and Keyboard_Destroy is what frees it.
    MarkOwnedByScriptHandle(*slot);
}

ScriptingStringPtr Keyboard_GetText(ScriptingObjectPtr self)
{
    OnScreenKeyboard* keyboard = KeyboardOf(self);
    return ScriptingStringNew(keyboard ? keyboard->GetText().c_str() : "");
}

void Keyboard_SetText(ScriptingObjectPtr self, ScriptingStringPtr value)
{
    // Setting text on an object with no keyboard is ignored, not raised as an error.
    if (OnScreenKeyboard* keyboard = KeyboardOf(self))
        keyboard->SetText(ScriptingStringToUTF8(value));
}

bool Keyboard_GetActive(ScriptingObjectPtr self)
{
    OnScreenKeyboard* keyboard = KeyboardOf(self);
    return keyboard && keyboard->IsActive();
}

void Keyboard_SetActive(ScriptingObjectPtr self, bool value)
{
    if (OnScreenKeyboard* keyboard = KeyboardOf(self))
        keyboard->SetActive(value);
}

bool Keyboard_GetDone(ScriptingObjectPtr self)
{
    OnScreenKeyboard* keyboard = KeyboardOf(self);
    // False also covers "no keyboard", so it doesn't by itself mean that the user is still typing.
    return keyboard && keyboard->IsDone();
}

bool Keyboard_GetWasCanceled(ScriptingObjectPtr self)
{
    OnScreenKeyboard* keyboard = KeyboardOf(self);
    return keyboard && keyboard->WasCanceled();
}

// A static setting shared by all keyboards, which is why it takes no script object.
void Keyboard_SetHideInput(bool value)
{
    OnScreenKeyboard::SetInputHidden(value);
}

void Keyboard_Destroy(ScriptingObjectPtr self)
{
    if (OnScreenKeyboard** slot = KeyboardSlot(self))
    {
        // Clearing the slot after the delete makes a second Destroy harmless and lets the
        // accessors see "no keyboard" instead of a dangling pointer.
        delete *slot;
        *slot = nullptr;
    }
}

}

void RegisterInputBindings()
{
    // The names carry no parameter types, so lookups by key code and by key name need separate
    // entries, such as GetKeyDownInt and GetKeyDownString.
    RegisterInternalCall("OrrinEngine.Input::GetKeyInt", &Input_GetKeyInt);
    RegisterInternalCall("OrrinEngine.Input::GetKeyUpInt", &Input_GetKeyUpInt);
    RegisterInternalCall("OrrinEngine.Input::GetKeyDownInt", &Input_GetKeyDownInt);
    RegisterInternalCall("OrrinEngine.Input::GetKeyDownString", &Input_GetKeyDownString);
    RegisterInternalCall("OrrinEngine.Input::GetAxis", &Input_GetAxis);
    RegisterInternalCall("OrrinEngine.Input::GetAxisRaw", &Input_GetAxisRaw);
    RegisterInternalCall("OrrinEngine.Input::GetButton", &Input_GetButton);
    RegisterInternalCall("OrrinEngine.Input::HasAxis", &Input_HasAxis);
    RegisterInternalCall("OrrinEngine.Input::GetButtonDown", &Input_GetButtonDown);
    RegisterInternalCall("OrrinEngine.Input::GetJoystickNames", &Input_GetJoystickNames);
    RegisterInternalCall("OrrinEngine.Input::GetMouseButton", &Input_GetMouseButton);
    RegisterInternalCall("OrrinEngine.Input::GetMouseButtonDown", &Input_GetMouseButtonDown);
    RegisterInternalCall("OrrinEngine.Input::GetMouseButtonUp", &Input_GetMouseButtonUp);
    RegisterInternalCall("OrrinEngine.Input::get_mousePosition", &Input_GetMousePosition);
    RegisterInternalCall("OrrinEngine.Input::get_mouseScrollDelta", &Input_GetMouseScrollDelta);
    RegisterInternalCall("OrrinEngine.Input::get_inputString", &Input_GetInputString);
    RegisterInternalCall("OrrinEngine.Input::get_acceleration", &Input_GetAcceleration);
    RegisterInternalCall("OrrinEngine.Input::GetTouch", &Input_GetTouch);
    RegisterInternalCall("OrrinEngine.Input::get_touchCount", &Input_GetTouchCount);
    RegisterInternalCall("OrrinEngine.Input::get_deviceOrientation", &Input_GetDeviceOrientation);
    RegisterInternalCall("OrrinEngine.Input::set_imeCompositionMode", &Input_SetImeCompositionMode);
    RegisterInternalCall("OrrinEngine.Input::get_compositionString", &Input_GetCompositionString);
    RegisterInternalCall("OrrinEngine.Input::INTERNAL_set_compositionCursorPos", &Input_SetCompositionCursorPos);

    RegisterInternalCall("OrrinEngine.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper",
             &Keyboard_InternalConstructorHelper);
    RegisterInternalCall("OrrinEngine.TouchScreenKeyboard::get_text", &Keyboard_GetText);
    RegisterInternalCall("OrrinEngine.TouchScreenKeyboard::set_text", &Keyboard_SetText);
    RegisterInternalCall("OrrinEngine.TouchScreenKeyboard::get_active", &Keyboard_GetActive);
    RegisterInternalCall("OrrinEngine.TouchScreenKeyboard::set_active", &Keyboard_SetActive);
    RegisterInternalCall("OrrinEngine.TouchScreenKeyboard::get_done", &Keyboard_GetDone);
    RegisterInternalCall("OrrinEngine.TouchScreenKeyboard::get_wasCanceled", &Keyboard_GetWasCanceled);
    RegisterInternalCall("OrrinEngine.TouchScreenKeyboard::set_hideInput", &Keyboard_SetHideInput);
    RegisterInternalCall("OrrinEngine.TouchScreenKeyboard::Destroy", &Keyboard_Destroy);
}
