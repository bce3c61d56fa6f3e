#pragma once

#include "Platform/ScriptRuntime/Corlib/Object.h"

#include <cstdint>

// The on-screen keyboard: a script object holding the platform keyboard in m_Ptr, freed by Destroy or the
// finaliser. A keyboard without its platform part reads false and ignores writes.

namespace OrrinEngine
{

enum class TouchScreenKeyboardType : int32_t
{
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7,
};

// The constructor's argument record: five flags of 32 bits in this order.
struct TouchScreenKeyboard_InternalConstructorHelperArguments
{
    uint32_t keyboardType = 0;
    uint32_t autocorrection = 0;
    uint32_t multiline = 0;
    uint32_t secure = 0;
    uint32_t alert = 0;
};

class TouchScreenKeyboard : public System::Object
{
    SCRIPT_CLASS(TouchScreenKeyboard)
public:
    TouchScreenKeyboard(System::String* text, TouchScreenKeyboardType keyboardType, bool autocorrection, bool multiline,
                        bool secure, bool alert, System::String* textPlaceholder);

    // A null placeholder is the empty one.
    static TouchScreenKeyboard* Open(System::String* text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                                     bool multiline, bool secure, bool alert = false,
                                     System::String* textPlaceholder = nullptr);
    // Not secure, no alert, no placeholder.
    static TouchScreenKeyboard* Open(System::String* text,
                                     TouchScreenKeyboardType keyboardType = TouchScreenKeyboardType::Default,
                                     bool autocorrection = true, bool multiline = false);
    // True on the handheld platforms (8, 11, 21, 22, 23).
    static bool get_isSupported();

    System::String* get_text();
    void set_text(System::String* value);
    bool get_active();
    void set_active(bool value);
    bool get_done();
    bool get_wasCanceled();
    static void set_hideInput(bool value);
    void Destroy();
    void FinalizeOverride() { Destroy(); }

    void* m_Ptr = nullptr;
};

}
