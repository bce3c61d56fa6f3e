/*
 * Registers the overlay's class with the script runtime, member by member. The definition at the
 * end gets a builder for the class, marks the class and hands the same builder to eight functions
 * in turn. Each function adds one concern's fields or methods, so the split serves the reader and
 * the result is a single class. Nothing here runs overlay logic, and a group function has no
 * effect until the definition calls it.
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

// The developer overlay as the script runtime sees it, one group of members a concern.

namespace
{
using OverlayBuilder = ScriptRuntime::ClassBuilder<Game::Vorrel>;

// The settings a scene gives the overlay: its state, skin, pages and helpers.
void DefineOverlaySettings(OverlayBuilder& builder)
{
    using namespace ScriptRuntime;
    // Fields in this group carry no kFieldPrivate flag, unlike those in the three state groups
    // after it.
    SCRIPT_FIELD(m_State);
    SCRIPT_FIELD(m_Skin);
    SCRIPT_FIELD(m_MaxLogs);
    SCRIPT_FIELD(m_PageList);
    SCRIPT_FIELD(m_ForceToConsole);
    // This and the seven fields below are on/off switches that the menu's helper tab also flips,
    // so a scene's values are only the starting ones.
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
    // SCRIPT_FIELD is given instance members; this one is static, so it goes to the builder by
    // pointer, with its name spelled out a second time. Both must change together.
    builder.StaticField<&Vorrel::m_Instance>("m_Instance", kFieldPrivate);
    // Null means the window is closed: OnGUI then returns before it draws anything.
    SCRIPT_FIELD(m_DrawScreen, kFieldPrivate);
    SCRIPT_FIELD(m_OldDrawScreen, kFieldPrivate);
    SCRIPT_FIELD(m_DrawSubScreen, kFieldPrivate);
    // Update invokes this when it is set. Opening the menu clears it and Init_Inital sets it to
    // the gesture check again.
    SCRIPT_FIELD(m_UpdateScreen, kFieldPrivate);
    SCRIPT_FIELD(m_OldUpdateScreen, kFieldPrivate);
    // The two sizes are in virtual units, after the UI scale: a screen 1920 wide shown at a
    // virtual width of 800 gives 800 here.
    SCRIPT_FIELD(m_ScreenWidth, kFieldPrivate);
    SCRIPT_FIELD(m_ScreenHeight, kFieldPrivate);
    SCRIPT_FIELD(m_ButtonWidth, kFieldPrivate);
    SCRIPT_FIELD(m_ButtonHalf, kFieldPrivate);
    // A request to measure the page. Menu code sets it when the contents change, and FitHeight
    // clears it once it has taken the height.
    SCRIPT_FIELD(m_CalculateSize, kFieldPrivate);
    SCRIPT_FIELD(m_ScrollPosRect, kFieldPrivate);
    SCRIPT_FIELD(m_ScrollViewRect, kFieldPrivate);
    SCRIPT_FIELD(m_ScrollPos, kFieldPrivate);
    SCRIPT_FIELD(m_WindowRect, kFieldPrivate);
    // Despite its name, this is the live rectangle of the minimised bar; m_WindowRect keeps the
    // full window's size meanwhile.
    SCRIPT_FIELD(m_OLDWindowRect, kFieldPrivate);
    SCRIPT_FIELD(m_TitleRect, kFieldPrivate);
    SCRIPT_FIELD(m_ExitRect, kFieldPrivate);
    SCRIPT_FIELD(m_OptionRect, kFieldPrivate);
    SCRIPT_FIELD(m_MinimumRect, kFieldPrivate);
    SCRIPT_FIELD(m_Compact, kFieldPrivate);
    // Depth of the strip along each screen edge in which a finger counts for the opening gesture,
    // in the units of touch positions and not in virtual units.
    SCRIPT_FIELD(m_TouchThreshold, kFieldPrivate);
}

// The helpers' readouts (frame rate, time, memory, timers, custom values) and the console.
void DefineOverlayHelperState(OverlayBuilder& builder)
{
    using namespace ScriptRuntime;
    // EditorUpdateHelper advances this and m_Timeleft by hand before it runs the frame rate
    // readout.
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
    // The user menu draws this list and the two below it. Each may be null or empty, and the menu
    // then shows a label instead.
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
    // DoTitleBar sets this and m_SubToolbarIndex back to 0, so a menu that is reopened or rescaled
    // starts on its first tab.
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
    // The virtual width asked for. Zero, a negative value, or one not below the real width leaves
    // the UI unscaled.
    SCRIPT_FIELD(m_ScreenScaleWidth, kFieldPrivate);
    SCRIPT_FIELD(m_Profiler, kFieldPrivate);
    SCRIPT_FIELD(m_ProfilerFrames, kFieldPrivate);
    SCRIPT_FIELD(m_ProfilerRenderFrames, kFieldPrivate);
    SCRIPT_FIELD(m_ProfilerIndex, kFieldPrivate);
    // Holds a clock reading taken in LateUpdate, from which OnGUI computes the entry it stores in
    // m_ProfilerRenderFrames at m_ProfilerIndex.
    SCRIPT_FIELD(m_ProfilerRenderTime, kFieldPrivate);
    SCRIPT_FIELD(m_SectionHeight, kFieldPrivate);
    SCRIPT_FIELD(m_SectionScale, kFieldPrivate);
    SCRIPT_FIELD(m_SectionMax, kFieldPrivate);
    SCRIPT_FIELD(m_SectionRenderScale, kFieldPrivate);
    SCRIPT_FIELD(m_SectionRenderMax, kFieldPrivate);
    SCRIPT_FIELD(m_BarWidth, kFieldPrivate);
    SCRIPT_FIELD(m_Minimum, kFieldPrivate);
    // Bit set of the edge strips already claimed in the gesture check: 1 left, 2 right, 4 and 8
    // for low and high y.
    SCRIPT_FIELD(m_tPos, kFieldPrivate);
    SCRIPT_FIELD(m_tTouchActive, kFieldPrivate);
    SCRIPT_FIELD(m_tScale, kFieldPrivate);
    SCRIPT_FIELD(m_tMatrix, kFieldPrivate);
    // A loop counter kept on the overlay and shared by the gesture check and the user menu, so
    // code run inside one of those loops must leave it alone.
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
    // From here to the end of the group each name has a partner with a leading underscore in
    // DefineOverlayFrame, nine pairs in all.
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
    // Opens the menu without the gesture, and does nothing if no overlay has awoken.
    SCRIPT_METHOD(Show);
    SCRIPT_METHOD(Update);
    // Works as a pair with OnGUI while the profiler records: this one stores the clock reading
    // that OnGUI subtracts.
    SCRIPT_METHOD(LateUpdate);
    SCRIPT_METHOD(OnGUI);
    SCRIPT_METHOD(Update_Inital);
    SCRIPT_METHOD(Init_Inital);
    SCRIPT_METHOD(Init_Menu);
    // Must run again after m_ScreenScaleWidth changes, or the matrix and the virtual size go
    // stale; Init_Menu sees to that.
    SCRIPT_METHOD(ScreenMatrix);
    SCRIPT_METHOD(DoTitleBar);
    SCRIPT_METHOD(TopBar);
    SCRIPT_METHOD(TopBarMinimum);
    SCRIPT_METHOD(Draw_Menu);
    // The four Editor methods return false when no overlay has awoken, so a caller can tell that
    // nothing was drawn or updated.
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
    // Draw_Log has two overloads, so its bare address would be ambiguous as a template argument;
    // the casts pick one each. Both are registered under the same name and differ only by
    // signature. The static one forwards to the instance one with 0.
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
}

// The helpers and the profiler.
void DefineOverlayHelpers(OverlayBuilder& builder)
{
    using namespace ScriptRuntime;
    SCRIPT_METHOD(Init_Helpers);
    SCRIPT_METHOD(Draw_Helpers);
    SCRIPT_METHOD(Draw_ExitHelpers);
    SCRIPT_METHOD(Update_HelperStart);
    // EditorUpdateHelper calls this, then Update_HelpersGameTime, then Update_HelperEnd, and
    // returns the result of the last.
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
    // Easily confused with the next entry: the menu calls Profiler_Init when recording is switched
    // on, and Init_Profiler when its Profiler button is pressed.
    SCRIPT_METHOD(Profiler_Init);
    SCRIPT_METHOD(Init_Profiler);
    SCRIPT_METHOD(ProfilerRecord);
    SCRIPT_METHOD(Draw_Profiler);
    SCRIPT_METHOD(UserMenu);
}
}

// The macro supplies the builder used in the body, and the group functions name their parameter
// the same way because the member macros take no builder argument.
SCRIPT_DEFINE_CLASS(Game::Vorrel, OrrinEngine::ScriptBehaviour, "", "Vorrel", Game::GetVorrelImage)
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
