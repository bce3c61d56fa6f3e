#include "Game/DebugOverlay/Vorrel.h"

#include "ScriptApi/Behaviours/DeveloperOnly.h"
#include "Game/GameImage.h"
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
    if (!Awoken())
        InitVorrel();
}

void Vorrel::InitVorrel()
{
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
    m_TouchThreshold = 0.1f * float(std::min(OrrinEngine::Screen::get_height(), OrrinEngine::Screen::get_width()));
}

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

void Vorrel::LogException(System::Exception* exception, bool)
{
    if (Vorrel* overlay = DirectConsole())
        overlay->OrrinLogCallback(ScriptRuntime::Ref<System::Exception>(exception)->get_Message(),
                                  String::GetEmpty(), OrrinEngine::LogType::Exception);
    else
        OrrinEngine::Debug::LogException(exception);
}

void Vorrel::State(eBehaviors lState)
{
    Vorrel* overlay = Awoken();
    if (!overlay || overlay->m_State != eBehaviors::Passive)
        return;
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
    if (m_tPageBits == 0)
        m_tPageBits = 1;
    m_ConsoleLog->Add(ScriptRuntime::New<ConsoleLog>(condition, stackTrace, type, m_tPageBits));
    // The editor keeps every line; a player trims one per capture.
    if (!OrrinEngine::Application::get_isEditor() && m_ConsoleLog->get_Count() > m_MaxLogs)
        m_ConsoleLog->RemoveAt(0);
}

}

namespace
{
using OverlayBuilder = ScriptRuntime::ClassBuilder<Game::Vorrel>;

// The settings a scene gives the overlay: its state, skin, pages and helpers.
void DefineOverlaySettings(OverlayBuilder& builder)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(m_State);
    SCRIPT_FIELD(m_Skin);
    SCRIPT_FIELD(m_MaxLogs);
    SCRIPT_FIELD(m_PageList);
    SCRIPT_FIELD(m_ForceToConsole);
    SCRIPT_FIELD(m_FPS);
    SCRIPT_FIELD(m_TimeControls);
    SCRIPT_FIELD(m_GameTime);
    SCRIPT_FIELD(m_Memory);
    SCRIPT_FIELD(m_Position);
    SCRIPT_FIELD(m_Timer);
    SCRIPT_FIELD(m_Custom);
    SCRIPT_FIELD(m_Screenshot);
}

// The one overlay and its window: what it draws and updates, its rectangles and the touch that moves it.
void DefineOverlayWindowState(OverlayBuilder& builder)
{
    using namespace ScriptRuntime;
    using Game::Vorrel;
    builder.StaticField<&Vorrel::m_Instance>("m_Instance", kFieldPrivate);
    SCRIPT_FIELD(m_DrawScreen, kFieldPrivate);
    SCRIPT_FIELD(m_OldDrawScreen, kFieldPrivate);
    SCRIPT_FIELD(m_DrawSubScreen, kFieldPrivate);
    SCRIPT_FIELD(m_UpdateScreen, kFieldPrivate);
    SCRIPT_FIELD(m_OldUpdateScreen, kFieldPrivate);
    SCRIPT_FIELD(m_ScreenWidth, kFieldPrivate);
    SCRIPT_FIELD(m_ScreenHeight, kFieldPrivate);
    SCRIPT_FIELD(m_ButtonWidth, kFieldPrivate);
    SCRIPT_FIELD(m_ButtonHalf, kFieldPrivate);
    SCRIPT_FIELD(m_CalculateSize, kFieldPrivate);
    SCRIPT_FIELD(m_ScrollPosRect, kFieldPrivate);
    SCRIPT_FIELD(m_ScrollViewRect, kFieldPrivate);
    SCRIPT_FIELD(m_ScrollPos, kFieldPrivate);
    SCRIPT_FIELD(m_WindowRect, kFieldPrivate);
    SCRIPT_FIELD(m_OLDWindowRect, kFieldPrivate);
    SCRIPT_FIELD(m_TitleRect, kFieldPrivate);
    SCRIPT_FIELD(m_ExitRect, kFieldPrivate);
    SCRIPT_FIELD(m_OptionRect, kFieldPrivate);
    SCRIPT_FIELD(m_MinimumRect, kFieldPrivate);
    SCRIPT_FIELD(m_Compact, kFieldPrivate);
    SCRIPT_FIELD(m_TouchThreshold, kFieldPrivate);
}

// The helpers' readouts (frame rate, time, memory, timers, custom values) and the console.
void DefineOverlayHelperState(OverlayBuilder& builder)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(m_Frames, kFieldPrivate);
    SCRIPT_FIELD(m_Timeleft, kFieldPrivate);
    SCRIPT_FIELD(m_fpsCurrentString, kFieldPrivate);
    SCRIPT_FIELD(m_fpsMinString, kFieldPrivate);
    SCRIPT_FIELD(m_fpsMaxString, kFieldPrivate);
    SCRIPT_FIELD(m_fpsAverageString, kFieldPrivate);
    SCRIPT_FIELD(m_MinFPS, kFieldPrivate);
    SCRIPT_FIELD(m_MaxFPS, kFieldPrivate);
    SCRIPT_FIELD(m_FPSCount, kFieldPrivate);
    SCRIPT_FIELD(m_FPSTotal, kFieldPrivate);
    SCRIPT_FIELD(m_TimeStep, kFieldPrivate);
    SCRIPT_FIELD(m_GameDateTime, kFieldPrivate);
    SCRIPT_FIELD(m_MemString1, kFieldPrivate);
    SCRIPT_FIELD(m_MemString2, kFieldPrivate);
    SCRIPT_FIELD(m_GameTimeString, kFieldPrivate);
    SCRIPT_FIELD(m_GameTimeString2, kFieldPrivate);
    SCRIPT_FIELD(m_CodeTimer, kFieldPrivate);
    SCRIPT_FIELD(m_CustomText, kFieldPrivate);
    SCRIPT_FIELD(m_CustomFunctions, kFieldPrivate);
    SCRIPT_FIELD(m_CustomToggles, kFieldPrivate);
    SCRIPT_FIELD(m_CustomVariables, kFieldPrivate);
    SCRIPT_FIELD(m_ConsoleLog, kFieldPrivate);
    SCRIPT_FIELD(m_FilterType, kFieldPrivate);
    SCRIPT_FIELD(m_Filter, kFieldPrivate);
}

// The toolbars, the hierarchy, the screenshot and the profiler, and the per-frame scratch.
void DefineOverlayPageState(OverlayBuilder& builder)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(m_ToolbarIndex, kFieldPrivate);
    SCRIPT_FIELD(m_MenuToolbarLabels, kFieldPrivate);
    SCRIPT_FIELD(m_UserToolbarLabels, kFieldPrivate);
    SCRIPT_FIELD(m_SystemToolbarLabels, kFieldPrivate);
    SCRIPT_FIELD(m_LogToolbarLabels, kFieldPrivate);
    SCRIPT_FIELD(m_ApplicationToolbarLabels, kFieldPrivate);
    SCRIPT_FIELD(m_ProfilerToolbarLabels, kFieldPrivate);
    SCRIPT_FIELD(m_SubToolbarIndex, kFieldPrivate);
    SCRIPT_FIELD(m_RootTransformList, kFieldPrivate);
    SCRIPT_FIELD(m_SelectedTransfrom, kFieldPrivate);
    SCRIPT_FIELD(m_HierarchySelection, kFieldPrivate);
    SCRIPT_FIELD(m_HierarchyTransformLocal, kFieldPrivate);
    SCRIPT_FIELD(m_ApplicationList, kFieldPrivate);
    SCRIPT_FIELD(m_ScaleScreenshot, kFieldPrivate);
    SCRIPT_FIELD(m_ScreenScaleWidth, kFieldPrivate);
    SCRIPT_FIELD(m_Profiler, kFieldPrivate);
    SCRIPT_FIELD(m_ProfilerFrames, kFieldPrivate);
    SCRIPT_FIELD(m_ProfilerRenderFrames, kFieldPrivate);
    SCRIPT_FIELD(m_ProfilerIndex, kFieldPrivate);
    SCRIPT_FIELD(m_ProfilerRenderTime, kFieldPrivate);
    SCRIPT_FIELD(m_SectionHeight, kFieldPrivate);
    SCRIPT_FIELD(m_SectionScale, kFieldPrivate);
    SCRIPT_FIELD(m_SectionMax, kFieldPrivate);
    SCRIPT_FIELD(m_SectionRenderScale, kFieldPrivate);
    SCRIPT_FIELD(m_SectionRenderMax, kFieldPrivate);
    SCRIPT_FIELD(m_BarWidth, kFieldPrivate);
    SCRIPT_FIELD(m_Minimum, kFieldPrivate);
    SCRIPT_FIELD(m_tPos, kFieldPrivate);
    SCRIPT_FIELD(m_tTouchActive, kFieldPrivate);
    SCRIPT_FIELD(m_tScale, kFieldPrivate);
    SCRIPT_FIELD(m_tMatrix, kFieldPrivate);
    SCRIPT_FIELD(m_tCount, kFieldPrivate);
    SCRIPT_FIELD(m_tNoData, kFieldPrivate);
    SCRIPT_FIELD(m_tPageBits, kFieldPrivate);
    SCRIPT_FIELD(m_tPageName, kFieldPrivate);
    SCRIPT_FIELD(m_tLenght, kFieldPrivate);
}

// What the game calls: the log, the functions, toggles, timers and values it adds.
void DefineOverlayInterface(OverlayBuilder& builder)
{
    using namespace ScriptRuntime;
    SCRIPT_METHOD(get_Instance);
    SCRIPT_METHOD(Log);
    SCRIPT_METHOD(LogWarning);
    SCRIPT_METHOD(LogError);
    SCRIPT_METHOD(LogException);
    SCRIPT_METHOD(State);
    SCRIPT_METHOD(AddFunction);
    SCRIPT_METHOD(RemoveFunction);
    SCRIPT_METHOD(AddToggle);
    SCRIPT_METHOD(RemoveToggle);
    SCRIPT_METHOD(StartTimer);
    SCRIPT_METHOD(EndTimer);
    SCRIPT_METHOD(CustomText);
    SCRIPT_METHOD(CustomVariable);
    SCRIPT_METHOD(ApplicationData);
}

// The frame entries, the instance side of what the game calls, the menu and the window's frame.
void DefineOverlayFrame(OverlayBuilder& builder)
{
    using namespace ScriptRuntime;
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(InitVorrel);
    SCRIPT_METHOD(OrrinLogCallback);
    SCRIPT_METHOD(_AddFunction);
    SCRIPT_METHOD(_RemoveFunction);
    SCRIPT_METHOD(_AddToggle);
    SCRIPT_METHOD(_RemoveToggle);
    SCRIPT_METHOD(_StartTimer);
    SCRIPT_METHOD(_EndTimer);
    SCRIPT_METHOD(_CustomText);
    SCRIPT_METHOD(_CustomVariable);
    SCRIPT_METHOD(_ApplicationData);
    SCRIPT_METHOD(Show);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(LateUpdate);
    SCRIPT_METHOD(OnGUI);
    SCRIPT_METHOD(Update_Inital);
    SCRIPT_METHOD(Init_Inital);
    SCRIPT_METHOD(Init_Menu);
    SCRIPT_METHOD(ScreenMatrix);
    SCRIPT_METHOD(DoTitleBar);
    SCRIPT_METHOD(TopBar);
    SCRIPT_METHOD(TopBarMinimum);
    SCRIPT_METHOD(Draw_Menu);
    SCRIPT_METHOD(EditorDrawHelper);
    SCRIPT_METHOD(EditorUpdateHelper);
    SCRIPT_METHOD(EditorUserMenu);
    SCRIPT_METHOD(EditorScreenshot);
}

// The pages: the log, the application, the system and the hierarchy.
void DefineOverlayPages(OverlayBuilder& builder)
{
    using namespace ScriptRuntime;
    using Game::Vorrel;
    builder.Method<static_cast<void (*)()>(&Vorrel::Draw_Log)>("Draw_Log");
    builder.Method<static_cast<void (Vorrel::*)(int32_t)>(&Vorrel::Draw_Log)>("Draw_Log");
    SCRIPT_METHOD(Draw_LogInit);
    SCRIPT_METHOD(Init_Log);
    SCRIPT_METHOD(ResizeLogWindow);
    SCRIPT_METHOD(Init_Application);
    SCRIPT_METHOD(Init_System);
    SCRIPT_METHOD(Init_Hierarchy);
    SCRIPT_METHOD(Draw_Application);
    SCRIPT_METHOD(Draw_System);
    SCRIPT_METHOD(Draw_Hierarchy);
    SCRIPT_METHOD(HierarchyRefresh);
    SCRIPT_METHOD(Draw_Children);
    SCRIPT_METHOD(HierarchyDisplayTransform);
    SCRIPT_METHOD(ShortIdentifier);
}

// The helpers and the profiler.
void DefineOverlayHelpers(OverlayBuilder& builder)
{
    using namespace ScriptRuntime;
    SCRIPT_METHOD(Init_Helpers);
    SCRIPT_METHOD(Draw_Helpers);
    SCRIPT_METHOD(Draw_ExitHelpers);
    SCRIPT_METHOD(Update_HelperStart);
    SCRIPT_METHOD(Update_HelperFPS);
    SCRIPT_METHOD(Update_HelpersGameTime);
    SCRIPT_METHOD(Update_HelperMemory);
    SCRIPT_METHOD(Update_HelperFinish);
    SCRIPT_METHOD(Update_HelperEnd);
    SCRIPT_METHOD(Draw_HelpersFPS);
    SCRIPT_METHOD(Draw_HelpersTimeControls);
    SCRIPT_METHOD(Draw_HelpersGameTime);
    SCRIPT_METHOD(Draw_HelpersMemory);
    SCRIPT_METHOD(Draw_HelpersPosition);
    SCRIPT_METHOD(Draw_HelpersTimers);
    SCRIPT_METHOD(Draw_HelpersCustom);
    SCRIPT_METHOD(Draw_HelpersScreenshot);
    SCRIPT_METHOD(HelpersInitScreenshot);
    SCRIPT_METHOD(HelpersScreenshotStart);
    SCRIPT_METHOD(HelpersScreenshotEnd);
    SCRIPT_METHOD(Profiler_Init);
    SCRIPT_METHOD(Init_Profiler);
    SCRIPT_METHOD(ProfilerRecord);
    SCRIPT_METHOD(Draw_Profiler);
    SCRIPT_METHOD(UserMenu);
}
}

SCRIPT_DEFINE_CLASS(Game::Vorrel, OrrinEngine::ScriptBehaviour, "", "Vorrel", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::DeveloperOnly>();
    DefineOverlaySettings(builder);
    DefineOverlayWindowState(builder);
    DefineOverlayHelperState(builder);
    DefineOverlayPageState(builder);
    DefineOverlayInterface(builder);
    DefineOverlayFrame(builder);
    DefineOverlayPages(builder);
    DefineOverlayHelpers(builder);
}
