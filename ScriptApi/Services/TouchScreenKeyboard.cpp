/*
 * Opens and drives the on-screen keyboard. Open fills in the defaults and creates the script
 * object, whose constructor packs the options into a record and hands it with the texts to the
 * engine. The other instance methods pass the object itself as first argument, so state such as
 * text, active and done is read from the engine at each call. The closing part registers the enum
 * table, the field and the finaliser with the script runtime.
 */
#include "ScriptApi/Services/TouchScreenKeyboard.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Services/Application.h"

namespace OrrinEngine
{

TouchScreenKeyboard::TouchScreenKeyboard(System::String* text, TouchScreenKeyboardType keyboardType,
                                         bool autocorrection, bool multiline, bool secure, bool alert,
                                         System::String* textPlaceholder)
{
    // A local record is enough because it is only lent to the engine call by reference. It holds
    // plain numbers; the two strings travel as separate arguments.
    TouchScreenKeyboard_InternalConstructorHelperArguments arguments;
    arguments.keyboardType = uint32_t(keyboardType);
    // Each bool is widened to a full 32-bit 1 or 0, since the record's fields are uint32_t and
    // their order and size are part of what the engine reads. A NumberPad keyboard with only
    // secure set gives 4, 0, 0, 1, 0.
    arguments.autocorrection = autocorrection ? 1 : 0;
    arguments.multiline = multiline ? 1 : 0;
    arguments.secure = secure ? 1 : 0;
    arguments.alert = alert ? 1 : 0;
    using Fn = void (*)(TouchScreenKeyboard*, TouchScreenKeyboard_InternalConstructorHelperArguments&, System::String*,
                        System::String*);
    // The ampersand in the signature marks the record as passed by reference, matching the C++
    // reference in Fn. Both strings have the same type, so swapping text and textPlaceholder would
    // still compile.
    SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper("
                             "OrrinEngine.TouchScreenKeyboard_InternalConstructorHelperArguments&,System.String,"
                             "System.String)")(this, arguments, text, textPlaceholder);
}

TouchScreenKeyboard* TouchScreenKeyboard::Open(System::String* text, TouchScreenKeyboardType keyboardType,
                                               bool autocorrection, bool multiline, bool secure, bool alert,
                                               System::String* textPlaceholder)
{
    // Replaces the header's default of nullptr, so the constructor gets a real string from here.
    // Only the placeholder is treated this way; a null text is passed on as null.
    if (!textPlaceholder)
        textPlaceholder = System::String::GetEmpty();
    return ScriptRuntime::New<TouchScreenKeyboard>(text, keyboardType, autocorrection, multiline, secure, alert,
                                                   textPlaceholder);
}

TouchScreenKeyboard* TouchScreenKeyboard::Open(System::String* text, TouchScreenKeyboardType keyboardType,
                                               bool autocorrection, bool multiline)
{
    // Seven arguments fit only the longer overload, so this call doesn't come back to itself. The
    // two false values are secure and alert.
    return Open(text, keyboardType, autocorrection, multiline, false, false, System::String::GetEmpty());
}

// Decides from the running platform alone and doesn't ask whether a keyboard can be shown at this
// moment. Open doesn't consult it, so the test is left to the caller.
bool TouchScreenKeyboard::get_isSupported()
{
    switch (Application::get_platform())
    {
    // These labels share one result by falling through to it.
    case RuntimePlatform::IPhonePlayer:
    case RuntimePlatform::Android:
    case RuntimePlatform::WP8Player:
    case RuntimePlatform::BB10Player:
    case RuntimePlatform::TizenPlayer:
        return true;
    // A platform added to the enum counts as unsupported until it gets a label above.
    default:
        return false;
    }
}

System::String* TouchScreenKeyboard::get_text()
{
    using Fn = System::String* (*)(TouchScreenKeyboard*);
    // Instance calls put the object first in Fn, though the script signature lists only the
    // declared parameters. That is why get_text() has empty parentheses there but one argument
    // here.
    return SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.TouchScreenKeyboard::get_text()")(this);
}

void TouchScreenKeyboard::set_text(System::String* value)
{
    using Fn = void (*)(TouchScreenKeyboard*, System::String*);
    SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.TouchScreenKeyboard::set_text(System.String)")(this, value);
}

bool TouchScreenKeyboard::get_active()
{
    using Fn = bool (*)(TouchScreenKeyboard*);
    return SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.TouchScreenKeyboard::get_active()")(this);
}

void TouchScreenKeyboard::set_active(bool value)
{
    using Fn = void (*)(TouchScreenKeyboard*, bool);
    SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.TouchScreenKeyboard::set_active(System.Boolean)")(this, value);
}

bool TouchScreenKeyboard::get_done()
{
    using Fn = bool (*)(TouchScreenKeyboard*);
    return SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.TouchScreenKeyboard::get_done()")(this);
}

bool TouchScreenKeyboard::get_wasCanceled()
{
    using Fn = bool (*)(TouchScreenKeyboard*);
    return SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.TouchScreenKeyboard::get_wasCanceled()")(this);
}

void TouchScreenKeyboard::set_hideInput(bool value)
{
    // A static setting: no keyboard object is passed, so the choice isn't tied to one instance and
    // can be made before Open.
    SCRIPT_INTERNAL_CALL(void (*)(bool), "OrrinEngine.TouchScreenKeyboard::set_hideInput(System.Boolean)")(value);
}

// Reached both by an explicit call and through FinalizeOverride when the object is finalised.
// m_Ptr is neither tested nor cleared on this side; the engine call receives the object and deals
// with it.
void TouchScreenKeyboard::Destroy()
{
    SCRIPT_INTERNAL_CALL(void (*)(TouchScreenKeyboard*), "OrrinEngine.TouchScreenKeyboard::Destroy()")(this);
}

}

// Uses the header's entry list a second time, so a keyboard type added there appears in the script
// table too.
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, TouchScreenKeyboardType, "OrrinEngine", "TouchScreenKeyboardType",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_TouchScreenKeyboardType)

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::TouchScreenKeyboard, System::Object, "OrrinEngine", "TouchScreenKeyboard",
                          OrrinEngine::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    using OrrinEngine::TouchScreenKeyboard;
    // Registered as private for scripts, although the C++ member is public.
    builder.Field<&TouchScreenKeyboard::m_Ptr>("m_Ptr", ScriptRuntime::kFieldPrivate);
    // Binds the runtime's Finalize to the C++ method, which calls Destroy, so a keyboard dropped
    // without an explicit Destroy still gets its release call. The family flag gives it protected
    // access, the usual one for finalisers.
    builder.Override<&TouchScreenKeyboard::FinalizeOverride>("Finalize", ScriptRuntime::kMethodFamily);
}
