#pragma once

#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/EnumTable.h"

#include <cstdint>

// The on-screen keyboard: a script object holding the platform keyboard in m_Ptr, freed by Destroy or the
// finaliser. A keyboard without its platform part reads false and ignores writes.

namespace OrrinEngine
{

#define ORRIN_ENUM_TouchScreenKeyboardType(ENTRY)                                                                  \
    ENTRY(Default, 0) ENTRY(ASCIICapable, 1) ENTRY(NumbersAndPunctuation, 2) ENTRY(URL, 3) ENTRY(NumberPad, 4)    \
    ENTRY(PhonePad, 5) ENTRY(NamePhonePad, 6) ENTRY(EmailAddress, 7)
enum class TouchScreenKeyboardType : int32_t
{
    ORRIN_ENUM_TouchScreenKeyboardType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(TouchScreenKeyboardType);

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
