/*
 * Builds the overlay's records and describes them, its enums and its delegates to the script
 * runtime. A console line fixes its colour, frame and time when constructed, while the slot
 * records start with empty names and are filled in later by other code. The definitions below
 * repeat the C++ members by name, so a member added to a record needs an entry here too before
 * scripts can see it.
 */
#include "Game/DebugOverlay/VorrelTypes.h"

#include "Game/DebugOverlay/VorrelImage.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Services/Time.h"

namespace Game
{

// Frame and time are read here and not passed in, so the record has to be built at the moment the
// line is logged.
ConsoleLog::ConsoleLog(System::String* lCondition, System::String* lStackTrace, OrrinEngine::LogType lType,
                       int32_t lPage)
    : m_Text(lCondition),
      m_Stack(System::String::GetEmpty()),
      m_Frame(OrrinEngine::Time::get_frameCount()),
      m_Time(OrrinEngine::Time::get_realtimeSinceStartup()),
      m_Type(lType),
      m_Page(lPage)
{
    using OrrinEngine::LogType;
    // Sets the colour, and replaces the empty stack only where a trace is kept: a Warning turns
    // yellow with its trace, a Log turns white and keeps the empty string.
    switch (lType)
    {
    case LogType::Error:
    case LogType::Assert:
    case LogType::Exception:
        m_Color = OrrinEngine::Color::get_red();
        m_Stack = lStackTrace;
        break;
    case LogType::Warning:
        m_Color = OrrinEngine::Color::get_yellow();
        m_Stack = lStackTrace;
        break;
    case LogType::Log:
        m_Color = OrrinEngine::Color::get_white();
        break;
    default:
        // A type outside the enumerators above gets a colour with zero alpha and keeps the empty
        // stack.
        m_Color = OrrinEngine::Color(0, 0, 0, 0);
        break;
    }
}

// The empty name replaces the header's null, and the user menu skips a slot whose name is empty,
// so a fresh slot stays hidden until it is named.
CustomFunction::CustomFunction() : m_DisplayName(System::String::GetEmpty()) {}

CustomToggles::CustomToggles() : m_DisplayName(System::String::GetEmpty()) {}

// The value and both limits start at 0, so the slider has no range until they are set.
CustomVariables::CustomVariables() : m_DisplayName(System::String::GetEmpty()) {}

CodeTimer::CodeTimer() : m_DisplayString(System::String::GetEmpty()) {}

}

// Names and values come from the same list macro that declares the enum in the header, so a new
// entry is added there once.
SCRIPT_DEFINE_ENUM_TABLE(Game, eBehaviors, "", "eBehaviors", Game::GetVorrelImage, GRUM_ENUM_eBehaviors)

SCRIPT_DEFINE_ENUM_TABLE(Game, eLogPassage, "", "eLogPassage", Game::GetVorrelImage, GRUM_ENUM_eLogPassage)

SCRIPT_DEFINE_CLASS_FLAGS(Game::CustomFunctionCallback, System::MulticastDelegate, "", "CustomFunctionCallback",
                          Game::GetVorrelImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    // The signature must match the DelegateOf base in the header, here no arguments and no result.
    ScriptRuntime::DelegateOf<void()>::DefineInvoke<Game::CustomFunctionCallback>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS_FLAGS(Game::CustomToggleCallback, System::MulticastDelegate, "", "CustomToggleCallback",
                          Game::GetVorrelImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    // The bool is the toggle's new state, as the user menu passes it.
    ScriptRuntime::DelegateOf<void(bool)>::DefineInvoke<Game::CustomToggleCallback>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS_FLAGS(Game::UpdateScreen, System::MulticastDelegate, "", "UpdateScreen", Game::GetVorrelImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void()>::DefineInvoke<Game::UpdateScreen>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS_FLAGS(Game::DrawScreen, System::MulticastDelegate, "", "DrawScreen", Game::GetVorrelImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void()>::DefineInvoke<Game::DrawScreen>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS(Game::ConsoleLog, System::Object, "", "ConsoleLog", Game::GetVorrelImage)
{
    using OrrinEngine::LogType;
    // The types repeat the C++ constructor's parameters in order and must change with them.
    builder.Constructor<System::String*, System::String*, LogType, int32_t>();
    SCRIPT_FIELD(m_Text);
    SCRIPT_FIELD(m_Stack);
    SCRIPT_FIELD(m_Frame);
    SCRIPT_FIELD(m_Time);
    SCRIPT_FIELD(m_Color);
    SCRIPT_FIELD(m_Type);
    SCRIPT_FIELD(m_Page);
    SCRIPT_FIELD(m_Foldout);
    SCRIPT_METHOD(Display);
    SCRIPT_METHOD(PassageText);
    SCRIPT_METHOD(DisplayStack);
}

SCRIPT_DEFINE_CLASS(Game::CustomFunction, System::Object, "", "CustomFunction", Game::GetVorrelImage)
{
    builder.Constructor<>();
    SCRIPT_FIELD(m_DisplayName);
    // May be null: the user menu tests it before invoking.
    SCRIPT_FIELD(m_Callback);
}

SCRIPT_DEFINE_CLASS(Game::CustomToggles, System::Object, "", "CustomToggles", Game::GetVorrelImage)
{
    builder.Constructor<>();
    SCRIPT_FIELD(m_DisplayName);
    SCRIPT_FIELD(m_State);
    SCRIPT_FIELD(m_Callback);
}

SCRIPT_DEFINE_CLASS(Game::CustomVariables, System::Object, "", "CustomVariables", Game::GetVorrelImage)
{
    builder.Constructor<>();
    SCRIPT_FIELD(m_DisplayName);
    SCRIPT_FIELD(m_Value);
    SCRIPT_FIELD(m_Min);
    SCRIPT_FIELD(m_Max);
}

SCRIPT_DEFINE_CLASS(Game::CodeTimer, System::Object, "", "CodeTimer", Game::GetVorrelImage)
{
    builder.Constructor<>();
    SCRIPT_FIELD(m_TimerStarted);
    SCRIPT_FIELD(m_Time);
    SCRIPT_FIELD(m_DisplayString);
}
