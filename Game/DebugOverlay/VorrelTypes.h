#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Services/Application.h"

#include <cstdint>

// The records and delegates of the developer overlay: its behaviours, one captured console line, and the slots
// game code fills with functions, toggles, variables and code timers.

namespace Game
{

// Passive captures lines but ignores the opening gesture until switched on; Off captures and opens nothing.
#define GRUM_ENUM_eBehaviors(ENTRY) \
    ENTRY(Passive, 0) \
    ENTRY(On, 1) \
    ENTRY(Off, 2)
enum class eBehaviors : int32_t
{
    GRUM_ENUM_eBehaviors(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eBehaviors);

// The prefix of a console line.
#define GRUM_ENUM_eLogPassage(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(Time, 1) \
    ENTRY(Frame, 2)
enum class eLogPassage : int32_t
{
    GRUM_ENUM_eLogPassage(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eLogPassage);

class CustomFunctionCallback : public ScriptRuntime::DelegateOf<void()>
{
    SCRIPT_CLASS(CustomFunctionCallback)
};

class CustomToggleCallback : public ScriptRuntime::DelegateOf<void(bool)>
{
    SCRIPT_CLASS(CustomToggleCallback)
};

// The per-frame work of the overlay's current state, chained in the order added.
class UpdateScreen : public ScriptRuntime::DelegateOf<void()>
{
    SCRIPT_CLASS(UpdateScreen)
};

// The chained draw functions of the read-out panel.
class DrawScreen : public ScriptRuntime::DelegateOf<void()>
{
    SCRIPT_CLASS(DrawScreen)
};

// One captured log line. Plain lines keep no stack trace: only errors, asserts, exceptions and warnings do.
class ConsoleLog : public System::Object
{
    SCRIPT_CLASS(ConsoleLog)
public:
    ConsoleLog(System::String* lCondition, System::String* lStackTrace, OrrinEngine::LogType lType, int32_t lPage);

    // Draws the line into the current layout, prefixed as lLogPassage says, in its colour.
    void Display(eLogPassage lLogPassage);
    // The text Display shows: the time or frame with two decimals before the message; null for another passage.
    System::String* PassageText(eLogPassage lLogPassage);
    // The line with a "Stack" button that folds its stack trace out below it.
    void DisplayStack(System::String* lText);

    System::String* m_Text = nullptr;
    System::String* m_Stack = nullptr;
    int32_t m_Frame = 0;
    float m_Time = 0;
    OrrinEngine::Color m_Color;
    OrrinEngine::LogType m_Type = OrrinEngine::LogType::Error;
    // Bit set of the pages the line is filed under; bit 0 is the default page.
    int32_t m_Page = 0;
    bool m_Foldout = false;
};

class CustomFunction : public System::Object
{
    SCRIPT_CLASS(CustomFunction)
public:
    CustomFunction();

    System::String* m_DisplayName = nullptr;
    CustomFunctionCallback* m_Callback = nullptr;
};

class CustomToggles : public System::Object
{
    SCRIPT_CLASS(CustomToggles)
public:
    CustomToggles();

    System::String* m_DisplayName = nullptr;
    bool m_State = false;
    CustomToggleCallback* m_Callback = nullptr;
};

// A slider's own copy of a value; moving the slider never writes back to the registering code.
class CustomVariables : public System::Object
{
    SCRIPT_CLASS(CustomVariables)
public:
    CustomVariables();

    System::String* m_DisplayName = nullptr;
    float m_Value = 0;
    float m_Min = 0;
    float m_Max = 0;
};

class CodeTimer : public System::Object
{
    SCRIPT_CLASS(CodeTimer)
public:
    CodeTimer();

    bool m_TimerStarted = false;
    // Real seconds at the start.
    float m_Time = 0;
    // The last measurement in milliseconds.
    System::String* m_DisplayString = nullptr;
};

}
