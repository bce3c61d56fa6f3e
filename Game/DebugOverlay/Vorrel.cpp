/*
 * Runs the developer overlay's life cycle and collects its log lines. One live overlay holds the
 * m_Instance slot; InitVorrel claims it, makes the console and hooks the engine's log callback.
 * Lines arrive either through that hook or through the static Log methods, which pick the overlay
 * or the engine log by way of DirectConsole. Both paths into the overlay end in OrrinLogCallback,
 * which turns page tags in the text into a bit mask and stores the line. The console must exist
 * before a line is captured, so the state is checked first.
 */
#include "Game/DebugOverlay/Vorrel.h"

#include "ScriptApi/Behaviours/DeveloperOnly.h"
#include "Game/DebugOverlay/VorrelImage.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/GUI/GUISkin.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Screen.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>

namespace Game
{

using ScriptRuntime::Literal;
using System::String;

namespace
{
Vorrel::Strings* OverlayLabels(std::initializer_list<const char*> labels)
{
    Vorrel::Strings* array = Vorrel::Strings::New(int32_t(labels.size()));
    int32_t index = 0;
    for (const char* label : labels)
        array->Data()[index++] = String::New(label);
    return array;
}
}

// The console and the application list are not made here but in InitVorrel, which skips them for
// an overlay that is off.
Vorrel::Vorrel()
    : m_PageList(ScriptRuntime::New<List<String*>>()),
      m_fpsCurrentString(String::GetEmpty()),
      m_fpsMinString(String::GetEmpty()),
      m_fpsMaxString(String::GetEmpty()),
      m_fpsAverageString(String::GetEmpty()),
      m_MemString1(String::GetEmpty()),
      m_MemString2(String::GetEmpty()),
      m_GameTimeString(String::GetEmpty()),
      m_GameTimeString2(String::GetEmpty()),
      m_MenuToolbarLabels(OverlayLabels({"Main", "Helper", "Quality", "User"})),
      m_UserToolbarLabels(OverlayLabels({"Function", "Toggle", "Variable"})),
      m_SystemToolbarLabels(OverlayLabels({"Orrin", "OS", "Device"})),
      m_LogToolbarLabels(OverlayLabels({"Console", "Filter", "Search"})),
      m_ApplicationToolbarLabels(OverlayLabels({"Page 0", "Page 1", "Page 2"})),
      m_ProfilerToolbarLabels(OverlayLabels({"Delta Time", "Render", "Other"})),
      m_tPageName(String::GetEmpty())
{
}

Vorrel* Vorrel::Awoken()
{
    // A destroyed overlay (its scene unloaded) compares equal to null, so the next one can take over.
    return OrrinEngine::Object::op_Implicit(m_Instance) ? m_Instance : nullptr;
}

// Covers callers that run before the overlay's own Awake: while playing, an empty slot makes it
// search the scene and initialise what it finds. The result is null when there is no overlay, so
// callers must check it.
Vorrel* Vorrel::get_Instance()
{
    if (OrrinEngine::Application::get_isPlaying() && !Awoken())
    {
        auto* found = reinterpret_cast<Vorrel*>(
            OrrinEngine::Object::FindObjectOfType(ScriptRuntime::TypeObjectOf<Vorrel>()));
        if (found)
            found->InitVorrel();
    }
    return Awoken();
}

void Vorrel::Awake()
{
    m_UpdateScreen = nullptr;
    m_DrawScreen = nullptr;
    // The slot is already taken if get_Instance initialised this overlay earlier; running
    // InitVorrel again would replace the console and lose its lines.
    if (!Awoken())
        InitVorrel();
}

void Vorrel::InitVorrel()
{
    // The slot is claimed before the state check, so an overlay that is off still holds it,
    // without a console or a hook.
    m_Instance = this;
    if (m_State == eBehaviors::Off)
        return;
    m_ApplicationList = ScriptRuntime::ArrayOf<List<String*>*>::New(kApplicationPages);
    m_ConsoleLog = ScriptRuntime::New<List<ConsoleLog*>>();
    OrrinEngine::Application::RegisterLogCallback(
        OrrinEngine::LogCallback::FromMember<&Vorrel::OrrinLogCallback, OrrinEngine::LogCallback>(
            reinterpret_cast<System::Object*>(this)));
}

void Vorrel::Start()
{
    // Only the overlay in the slot takes the hook back: a second one would capture into a console it never made.
    if (m_State == eBehaviors::On)
        Init_Inital();
    if (m_State != eBehaviors::Off && Awoken() == this)
        OrrinEngine::Application::RegisterLogCallback(
            OrrinEngine::LogCallback::FromMember<&Vorrel::OrrinLogCallback, OrrinEngine::LogCallback>(
                reinterpret_cast<System::Object*>(this)));
    // A tenth of the shorter screen side, so it is the same in portrait and landscape: 1920 x 1080
    // gives 108 pixels.
    m_TouchThreshold = 0.1f * float(std::min(OrrinEngine::Screen::get_height(), OrrinEngine::Screen::get_width()));
}

// Uses Awoken rather than get_Instance, so logging a line does not search the scene or initialise
// an overlay.
Vorrel* Vorrel::DirectConsole()
{
    // An overlay that is off takes nothing, so its lines go to the engine log rather than being dropped.
    Vorrel* overlay = Awoken();
    return overlay && !overlay->m_ForceToConsole && overlay->m_State != eBehaviors::Off ? overlay : nullptr;
}

void Vorrel::Route(String* message, OrrinEngine::LogType type)
{
    // A line per call: the diagnostics end their format with a stack trace, which is empty in a release build and
    // would leave a blank line after every one.
    while (message != nullptr && message->get_Length() > 0 && message->EndsWith(Literal<"\n">()))
        message = message->Substring(0, message->get_Length() - 1);
    if (Vorrel* overlay = DirectConsole())
    {
        overlay->OrrinLogCallback(message, String::GetEmpty(), type);
        return;
    }
    auto* text = reinterpret_cast<System::Object*>(message);
    // Types other than warning and error go out as plain log lines.
    switch (type)
    {
    case OrrinEngine::LogType::Warning:
        OrrinEngine::Debug::LogWarning(text);
        break;
    case OrrinEngine::LogType::Error:
        OrrinEngine::Debug::LogError(text);
        break;
    default:
        OrrinEngine::Debug::Log(text);
        break;
    }
}

void Vorrel::Log(String* message, bool)
{
    Route(message, OrrinEngine::LogType::Log);
}

void Vorrel::LogWarning(String* message, bool)
{
    Route(message, OrrinEngine::LogType::Warning);
}

void Vorrel::LogError(String* message, bool)
{
    Route(message, OrrinEngine::LogType::Error);
}

// Does not go through Route, because the engine log takes the exception object itself, while the
// overlay gets only its message and an empty stack trace.
void Vorrel::LogException(System::Exception* exception, bool)
{
    if (Vorrel* overlay = DirectConsole())
        overlay->OrrinLogCallback(ScriptRuntime::Ref<System::Exception>(exception)->get_Message(),
                                  String::GetEmpty(), OrrinEngine::LogType::Exception);
    else
        OrrinEngine::Debug::LogException(exception);
}

// Works only from Passive: once the overlay is On or Off, further calls change nothing.
void Vorrel::State(eBehaviors lState)
{
    Vorrel* overlay = Awoken();
    if (!overlay || overlay->m_State != eBehaviors::Passive)
        return;
    // Set before the lists are released, because OrrinLogCallback stays hooked and relies on the
    // Off state to keep away from the null console.
    overlay->m_State = lState;
    if (lState == eBehaviors::On)
        overlay->Init_Inital();
    if (lState == eBehaviors::Off)
    {
        overlay->m_ConsoleLog = nullptr;
        overlay->m_CodeTimer = nullptr;
        overlay->m_CustomText = nullptr;
        overlay->m_CustomFunctions = nullptr;
        overlay->m_CustomToggles = nullptr;
    }
}

// Sets a bit in m_tPageBits for each [name] that exactly matches a listed page, case included;
// unknown names add nothing. With pages AI and Net, "[AI][Net] hit" sets bits 1 and 2, giving 6.
// The caller must clear the mask first, since bits are only added here.
void Vorrel::ScanPageTags(String* message)
{
    m_tPos = message->IndexOf(u'[');
    m_tPageName = String::GetEmpty();
    m_tLenght = 0;
    const int32_t pages = m_PageList ? m_PageList->get_Count() : 0;
    while (m_tPos >= 0)
    {
        m_tPos += 1;
        const int32_t close = message->IndexOf(u']', m_tPos);
        // A bracket that is never closed ends the scan, and the bits found so far stay.
        if (close < 0)
            break;
        m_tLenght = close - m_tPos;
        m_tPageName = message->Substring(m_tPos, m_tLenght);
        for (m_tCount = 0; m_tCount < pages; ++m_tCount)
            if (String::CompareOrdinal(m_tPageName, m_PageList->get_Item(m_tCount)) == 0)
            {
                // Only 32 bits: the 32nd page wraps onto the default page's bit.
                m_tPageBits |= int32_t(1u << ((m_tCount + 1) % 32));
                break;
            }
        // Position plus length is the index of the closing bracket, so the search moves on past
        // the tag just read. In "[AI][Net]" that is 1 + 2 = 3, and the next tag opens at 4.
        m_tPos = message->IndexOf(u'[', m_tPos + m_tLenght);
    }
}

void Vorrel::OrrinLogCallback(String* condition, String* stackTrace, OrrinEngine::LogType type)
{
    if (m_State == eBehaviors::Off)
        return;
    m_tPageBits = 0;
    if (!condition)
        return;
    ScanPageTags(condition);
    // Bit 0 is the default page, which takes lines without a known tag.
    if (m_tPageBits == 0)
        m_tPageBits = 1;
    m_ConsoleLog->Add(ScriptRuntime::New<ConsoleLog>(condition, stackTrace, type, m_tPageBits));
    // The editor keeps every line; a player trims one per capture.
    if (!OrrinEngine::Application::get_isEditor() && m_ConsoleLog->get_Count() > m_MaxLogs)
        m_ConsoleLog->RemoveAt(0);
}

}
