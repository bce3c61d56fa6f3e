#pragma once

#include "Game/DebugOverlay/VorrelTypes.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Rect.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"

// The in-game developer overlay: one scene component that captures every log line of the engine and the game
// into a bounded console, and keeps what game code registers with it (functions, toggles, variables, code
// timers, custom text, application data). Game code calls only its static functions; with no overlay in the
// scene the log calls go to the engine log and the rest do nothing.

namespace System
{
class Exception;
}

namespace OrrinEngine
{
class GUISkin;
class Transform;
class WindowFunction;
}

namespace Game
{

class Vorrel : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(Vorrel)
public:
    template <class T>
    using List = System::Collections::Generic::List<T>;
    using Strings = ScriptRuntime::ArrayOf<System::String*>;

    Vorrel();

    // The overlay, looked up in the scene (and set up) while playing when none has woken yet; null without one.
    static Vorrel* get_Instance();
    // Where a line goes depends only on the overlay and m_ForceToConsole; lConsole is accepted for callers.
    static void Log(System::String* message, bool lConsole = false);
    static void LogWarning(System::String* message, bool lConsole = false);
    static void LogError(System::String* message, bool lConsole = false);
    static void LogException(System::Exception* exception, bool lConsole = false);
    // Takes effect only while the overlay is Passive; On and Off are final.
    static void State(eBehaviors lState);

    // Registration; an index of -1 picks the highest free slot. The result is the slot used, -1 when none is
    // free, and an index past the table comes back unused.
    static int32_t AddFunction(int32_t lIndex, System::String* lName, CustomFunctionCallback* lCallback);
    static void RemoveFunction(int32_t lIndex);
    static int32_t AddToggle(int32_t lIndex, System::String* lName, bool lState, CustomToggleCallback* lCallback);
    static void RemoveToggle(int32_t lIndex);
    static void StartTimer(int32_t lTimerIndex);
    static void EndTimer(int32_t lTimerIndex);
    static int32_t CustomText(int32_t lIndex, System::String* lText);
    static int32_t CustomVariable(int32_t lIndex, System::String* lText, float& lValue, float lMin, float lMax);
    // Appends a line to application page 0, 1 or 2.
    static void ApplicationData(int32_t lPage, System::String* lDate);
    // Opens the menu from any state, Passive and Off included.
    static void Show();

    void Awake();
    void Start();
    void InitVorrel();
    // The engine's log hook; every captured line passes here.
    void OrrinLogCallback(System::String* condition, System::String* stackTrace, OrrinEngine::LogType type);

    int32_t _AddFunction(int32_t lIndex, System::String* lName, CustomFunctionCallback* lCallback);
    void _RemoveFunction(int32_t lIndex);
    int32_t _AddToggle(int32_t lIndex, System::String* lName, bool lState, CustomToggleCallback* lCallback);
    void _RemoveToggle(int32_t lIndex);
    void _StartTimer(int32_t lTimerIndex);
    void _EndTimer(int32_t lTimerIndex);
    int32_t _CustomText(int32_t lIndex, System::String* lText);
    int32_t _CustomVariable(int32_t lIndex, System::String* lText, float& lValue, float lMin, float lMax);
    void _ApplicationData(int32_t lPage, System::String* lDate);

    // The frame cycle: the current state's per-frame work, the profiler's samples and the page window.
    void Update();
    void LateUpdate();
    void OnGUI();
    // Watches for the opening gesture while closed.
    void Update_Inital();
    void Init_Inital();
    void Init_Menu();
    // Lays the overlay out in a virtual screen m_ScreenScaleWidth units wide, scaled to the real one.
    void ScreenMatrix();
    void DoTitleBar();
    // The title bar of a page; true when the page must stop drawing for this event.
    bool TopBar(CustomFunctionCallback* lExitCallback);
    void TopBarMinimum(int32_t windowID);
    void Draw_Menu(int32_t lWindowID);

    // Overlay pieces drawn inside a host window; each does nothing and gives false without an overlay.
    static bool EditorDrawHelper();
    // True when a one-second interval of the read-outs ended this frame.
    static bool EditorUpdateHelper();
    static bool EditorUserMenu(float lWidth);
    static bool EditorScreenshot();
    // The console's body without its title bar.
    static void Draw_Log();
    static void Draw_LogInit(OrrinEngine::Rect lWindow);

    // Console page.
    void Init_Log();
    void ResizeLogWindow(OrrinEngine::Rect lWindow);
    void Draw_Log(int32_t windowID);

    // Application, system and hierarchy pages.
    void Init_Application();
    void Init_System();
    void Init_Hierarchy();
    void Draw_Application(int32_t windowID);
    void Draw_System(int32_t windowID);
    void Draw_Hierarchy(int32_t windowID);
    void HierarchyRefresh();
    void Draw_Children(OrrinEngine::Transform* lRoot, int32_t lLevel);
    void HierarchyDisplayTransform(OrrinEngine::Transform* lTransform);

    // Read-out panel: each selected read-out chains its update and draw functions.
    void Init_Helpers();
    void Draw_Helpers(int32_t windowID);
    void Draw_ExitHelpers();
    void Update_HelperStart();
    void Update_HelperFPS();
    void Update_HelpersGameTime();
    void Update_HelperMemory();
    void Update_HelperFinish();
    bool Update_HelperEnd();
    void Draw_HelpersFPS();
    void Draw_HelpersTimeControls();
    void Draw_HelpersGameTime();
    void Draw_HelpersMemory();
    void Draw_HelpersPosition();
    void Draw_HelpersTimers();
    void Draw_HelpersCustom();
    void Draw_HelpersScreenshot();
    // Hides the overlay, captures the next frame at lScale times the screen and shows the overlay again.
    void HelpersInitScreenshot(int32_t lScale);
    void HelpersScreenshotStart();
    void HelpersScreenshotEnd();

    // Profiler page.
    void Profiler_Init();
    void Init_Profiler();
    void ProfilerRecord();
    void Draw_Profiler(int32_t windowID);

    // The user menu's buttons, toggles and sliders of what game code registered.
    void UserMenu(float lButtonWidth);

    static constexpr const char* m_VorrelVersion = "Vorrel v1.13";
    static constexpr int32_t kFunctionSlots = 32;
    static constexpr int32_t kToggleSlots = 32;
    static constexpr int32_t kVariableSlots = 16;
    static constexpr int32_t kCodeTimers = 5;
    static constexpr int32_t kCustomTextLines = 6;
    static constexpr int32_t kApplicationPages = 3;

    // Settings of the scene data.
    eBehaviors m_State = eBehaviors::On;
    OrrinEngine::GUISkin* m_Skin = nullptr;
    int32_t m_MaxLogs = 500;
    List<System::String*>* m_PageList = nullptr;
    bool m_ForceToConsole = false;
    bool m_FPS = true;
    bool m_TimeControls = false;
    bool m_GameTime = false;
    bool m_Memory = false;
    bool m_Position = false;
    bool m_Timer = false;
    bool m_Custom = false;
    bool m_Screenshot = false;

    static inline Vorrel* m_Instance = nullptr;

    static constexpr int32_t kPageWindowID = 256;
    static constexpr int32_t kMinimumWindowID = 257;

    // The window function of the current page; null draws nothing.
    OrrinEngine::WindowFunction* m_DrawScreen = nullptr;
    OrrinEngine::WindowFunction* m_OldDrawScreen = nullptr;
    DrawScreen* m_DrawSubScreen = nullptr;
    UpdateScreen* m_UpdateScreen = nullptr;
    UpdateScreen* m_OldUpdateScreen = nullptr;
    int32_t m_ScreenWidth = 0;
    int32_t m_ScreenHeight = 0;
    int32_t m_ButtonWidth = 0;
    int32_t m_ButtonHalf = 0;
    bool m_CalculateSize = false;
    OrrinEngine::Rect m_ScrollPosRect;
    OrrinEngine::Rect m_ScrollViewRect;
    OrrinEngine::Vector2 m_ScrollPos;
    OrrinEngine::Rect m_WindowRect;
    OrrinEngine::Rect m_OLDWindowRect;
    OrrinEngine::Rect m_TitleRect;
    OrrinEngine::Rect m_ExitRect;
    OrrinEngine::Rect m_OptionRect;
    OrrinEngine::Rect m_MinimumRect;
    bool m_Compact = false;
    float m_TouchThreshold = 0;

    // Read-out panel.
    int32_t m_Frames = 0;
    float m_Timeleft = 0;
    System::String* m_fpsCurrentString = nullptr;
    System::String* m_fpsMinString = nullptr;
    System::String* m_fpsMaxString = nullptr;
    System::String* m_fpsAverageString = nullptr;
    float m_MinFPS = 100;
    float m_MaxFPS = 0;
    float m_FPSCount = 0;
    float m_FPSTotal = 0;
    int32_t m_TimeStep = 0;
    float m_GameDateTime = 0;
    System::String* m_MemString1 = nullptr;
    System::String* m_MemString2 = nullptr;
    System::String* m_GameTimeString = nullptr;
    System::String* m_GameTimeString2 = nullptr;

    // Registered by game code; each table is made on first use.
    List<CodeTimer*>* m_CodeTimer = nullptr;
    List<System::String*>* m_CustomText = nullptr;
    List<CustomFunction*>* m_CustomFunctions = nullptr;
    List<CustomToggles*>* m_CustomToggles = nullptr;
    List<CustomVariables*>* m_CustomVariables = nullptr;
    // Oldest first.
    List<ConsoleLog*>* m_ConsoleLog = nullptr;

    // Bit sets of the log types and pages the console shows.
    int32_t m_FilterType = -1;
    int32_t m_Filter = 1;
    int32_t m_ToolbarIndex = 0;
    Strings* m_MenuToolbarLabels = nullptr;
    Strings* m_UserToolbarLabels = nullptr;
    Strings* m_SystemToolbarLabels = nullptr;
    Strings* m_LogToolbarLabels = nullptr;
    Strings* m_ApplicationToolbarLabels = nullptr;
    Strings* m_ProfilerToolbarLabels = nullptr;
    int32_t m_SubToolbarIndex = 0;
    List<OrrinEngine::Transform*>* m_RootTransformList = nullptr;
    OrrinEngine::Transform* m_SelectedTransfrom = nullptr;
    List<OrrinEngine::Transform*>* m_HierarchySelection = nullptr;
    bool m_HierarchyTransformLocal = true;
    // One list per application page, made when the page gets its first line.
    ScriptRuntime::ArrayOf<List<System::String*>*>* m_ApplicationList = nullptr;
    int32_t m_ScaleScreenshot = 0;
    int32_t m_ScreenScaleWidth = 700;

    // Profiler.
    bool m_Profiler = false;
    ScriptRuntime::ArrayOf<float>* m_ProfilerFrames = nullptr;
    ScriptRuntime::ArrayOf<float>* m_ProfilerRenderFrames = nullptr;
    int32_t m_ProfilerIndex = 0;
    float m_ProfilerRenderTime = 0;
    float m_SectionHeight = 0;
    float m_SectionScale = 0;
    float m_SectionMax = 0;
    float m_SectionRenderScale = 0;
    float m_SectionRenderMax = 0;
    int32_t m_BarWidth = 0;
    bool m_Minimum = false;

    // Scratch state of the list walks and the tag scan, kept as members.
    int32_t m_tPos = 0;
    bool m_tTouchActive = true;
    OrrinEngine::Vector3 m_tScale = OrrinEngine::Vector3(1, 1, 1);
    OrrinEngine::Matrix4x4 m_tMatrix;
    int32_t m_tCount = 0;
    bool m_tNoData = false;
    int32_t m_tPageBits = 0;
    System::String* m_tPageName = nullptr;
    int32_t m_tLenght = 0;

private:
    // The woken overlay, or null when none has woken or it has been destroyed.
    static Vorrel* Awoken();
    // The overlay that takes the game's log calls straight into its console, or null for the engine log.
    static Vorrel* DirectConsole();
    static void Route(System::String* message, OrrinEngine::LogType type);
    void ScanPageTags(System::String* message);
    template <class Record>
    static void FillSlots(List<Record*>*& table, int32_t count, int32_t& counter);
    template <class Record, class IsFree>
    Record* TakeSlot(List<Record*>*& table, int32_t count, int32_t& lIndex, IsFree isFree);
    template <class Record>
    static Record* SlotAt(List<Record*>* table, int32_t count, int32_t lIndex);

    // The page window's function bound to one of this overlay's window functions.
    template <auto Fn>
    OrrinEngine::WindowFunction* Page();
    template <auto Fn>
    CustomFunctionCallback* Action();
    template <auto Fn>
    UpdateScreen* Step();
    // Fits the window's height to the last control at the first repaint after m_CalculateSize was set.
    void FitHeight();
    // A page window sized from the virtual screen, keeping its place.
    void SizeWindow(float width, float height);
    void OpenPage(OrrinEngine::WindowFunction* draw);
    // A box in the skin's "Line" style, full width.
    static void Line(float height = 0);
    void DrawMenuMain();
    void DrawMenuHelper();
    void DrawMenuQuality();
    void DrawLogFilter();
    void DrawBits(int32_t& bits, int32_t bit, System::String* caption);
    void DrawProfilerBars(ScriptRuntime::ArrayOf<float>* samples, float scale, float& max, bool fixedWidth);
};

}
