/*
 * Builds a panel of live read-outs from the sections that are switched on, and takes screenshots
 * with the overlay hidden. Init_Helpers chains one update delegate and one drawing delegate from
 * the member functions of those sections. The update chain gathers unscaled time and frames,
 * refreshes the cached strings when a second has built up in m_Timeleft, and takes that second off
 * in its last step. The frame rate, game time and memory sections draw these strings, while the
 * others read their values as they draw. A screenshot swaps both delegates out for a few frames
 * and then puts them back.
 */
#include "Game/DebugOverlay/VorrelPrivate.h"

#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/Corlib/Primitives.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/GUI/GUILayout.h"
#include "ScriptApi/Services/Input.h"
#include "ScriptApi/Services/SystemInfo.h"
#include "ScriptApi/Services/Time.h"

// The read-out panel (frame rate, time controls, game time, memory, pointer, code timers, custom text) and the
// screenshots that hide the overlay for the frame they capture.

namespace Game
{

using OrrinEngine::GUI;
using OrrinEngine::GUILayout;
using OrrinEngine::Time;
using ScriptRuntime::Literal;
using System::String;

namespace
{
constexpr float kReadoutPanelWidth = 260;
constexpr float kReadoutButtonHeight = 32;

String* ReadoutNumber(float value, const char* format)
{
    return String::Format(Literal<"{0}">(),
                          reinterpret_cast<System::Object*>(ScriptRuntime::NumberToString(value, String::New(format))));
}

// String::Format takes objects, so the text is passed under that type; the cast makes no copy.
System::Object* ReadoutText(String* text)
{
    return reinterpret_cast<System::Object*>(text);
}

// Divides by 1024 * 1024 and keeps two decimals, so 1572864 bytes read "1.50".
String* ReadoutMebibytes(uint32_t bytes)
{
    return ScriptRuntime::NumberToString(float(double(bytes) / 1048576.0), Literal<"f2">());
}

bool ReadoutButton(const char* caption, float width)
{
    return GUILayout::Button(String::New(caption), OrrinEngine::MakeGUILayoutOptions(
                                                       {GUILayout::Width(width), GUILayout::Height(kReadoutButtonHeight)}));
}

// Combine leaves its operands unchanged and returns the joined delegate, so the caller must store
// the result. A null chain gives just the next delegate, which is how the drawing chain starts.
template <class D>
D* Chained(D* chain, D* next)
{
    return reinterpret_cast<D*>(System::Delegate::Combine(chain, next));
}
}

// Rebuilds both chains from the current option flags, so a flag changed later has no effect on the
// panel until this runs again. Sections are drawn from top to bottom in the order they are added
// here.
void Vorrel::Init_Helpers()
{
    m_CalculateSize = true;
    m_WindowRect.set_width(kReadoutPanelWidth);
    DoTitleBar();
    // This step has to head the chain: it adds the current frame to m_Timeleft and m_Frames before
    // the sections test them.
    m_UpdateScreen = Step<&Vorrel::Update_HelperStart>();
    m_DrawScreen = Page<&Vorrel::Draw_Helpers>();
    // Cleared first, or opening the panel again would add each section a second time.
    m_DrawSubScreen = nullptr;
    m_fpsCurrentString = String::GetEmpty();
    m_fpsMinString = String::GetEmpty();
    m_fpsAverageString = String::GetEmpty();
    m_MinFPS = 100;
    // The counters restart with the panel, so the average covers only the time since it was
    // opened.
    m_Timeleft = 0;
    m_Frames = 0;
    m_FPSCount = 0;
    m_FPSTotal = 0;
    // FromMember needs the member function as a template argument. Each one is therefore passed as
    // an integral_constant, whose value can be read from the parameter's type at compile time.
    auto draw = [this](auto function) {
        m_DrawSubScreen = Chained(m_DrawSubScreen,
                                  DrawScreen::FromMember<decltype(function)::value, DrawScreen>(
                                      reinterpret_cast<System::Object*>(this)));
    };
    auto update = [this](auto function) {
        m_UpdateScreen = Chained(m_UpdateScreen, UpdateScreen::FromMember<decltype(function)::value, UpdateScreen>(
                                                     reinterpret_cast<System::Object*>(this)));
    };
    using Fn = void (Vorrel::*)();
    if (m_FPS)
    {
        update(std::integral_constant<Fn, &Vorrel::Update_HelperFPS>{});
        draw(std::integral_constant<Fn, &Vorrel::Draw_HelpersFPS>{});
    }
    // No update step is needed here, since the section reads the time scale while drawing.
    if (m_TimeControls)
        draw(std::integral_constant<Fn, &Vorrel::Draw_HelpersTimeControls>{});
    if (m_GameTime)
    {
        update(std::integral_constant<Fn, &Vorrel::Update_HelpersGameTime>{});
        draw(std::integral_constant<Fn, &Vorrel::Draw_HelpersGameTime>{});
    }
    if (m_Memory)
    {
        update(std::integral_constant<Fn, &Vorrel::Update_HelperMemory>{});
        draw(std::integral_constant<Fn, &Vorrel::Draw_HelpersMemory>{});
    }
    if (m_Position)
        draw(std::integral_constant<Fn, &Vorrel::Draw_HelpersPosition>{});
    if (m_Timer)
        draw(std::integral_constant<Fn, &Vorrel::Draw_HelpersTimers>{});
    if (m_Custom)
        draw(std::integral_constant<Fn, &Vorrel::Draw_HelpersCustom>{});
    if (m_Screenshot)
        draw(std::integral_constant<Fn, &Vorrel::Draw_HelpersScreenshot>{});
    // Must stay last: it takes the second off m_Timeleft, and a section placed after it would
    // usually find less than 1 and miss its refresh.
    update(std::integral_constant<Fn, &Vorrel::Update_HelperFinish>{});
}

void Vorrel::Draw_Helpers(int32_t)
{
    if (TopBar(Action<&Vorrel::Draw_ExitHelpers>()))
        return;
    // The chain is null when all sections are off, which leaves a panel with only its top bar.
    if (m_DrawSubScreen)
        m_DrawSubScreen->Invoke();
    FitHeight();
    GUI::DragWindow();
}

// The toolbar index is set after Init_Menu so that it holds whatever that call does to it.
void Vorrel::Draw_ExitHelpers()
{
    Init_Menu();
    m_ToolbarIndex = 1;
}

// Unscaled time keeps the one-second interval running while the time controls slow or pause the
// game.
void Vorrel::Update_HelperStart()
{
    m_Frames += 1;
    m_Timeleft += Time::get_unscaledDeltaTime();
}

// Divides the frames counted by the time gathered: 61 frames in 1.01 seconds read "60.4". Until
// the first interval is full, the strings set by Init_Helpers stay on show.
void Vorrel::Update_HelperFPS()
{
    if (m_Timeleft < 1)
        return;
    const float f = float(m_Frames) / m_Timeleft;
    if (f < m_MinFPS)
        m_MinFPS = f;
    if (f > m_MaxFPS)
        m_MaxFPS = f;
    // The average is the mean of the interval rates, so 60 followed by 30 reads "45.0".
    m_FPSCount += 1;
    m_FPSTotal += f;
    m_fpsCurrentString = ReadoutNumber(f, "f1");
    m_fpsMinString = ReadoutNumber(m_MinFPS, "f1");
    m_fpsMaxString = ReadoutNumber(m_MaxFPS, "f1");
    m_fpsAverageString = ReadoutNumber(m_FPSTotal / m_FPSCount, "f1");
    // Only the frame count restarts here; m_Timeleft must keep its value for the steps further
    // down the chain.
    m_Frames = 0;
}

// The second string counts from m_GameDateTime, which the button in Draw_HelpersGameTime sets to
// the current time.
void Vorrel::Update_HelpersGameTime()
{
    if (m_Timeleft < 1)
        return;
    const float now = Time::get_realtimeSinceStartup();
    m_GameTimeString = String::Format(Literal<"Boot:{0}">(), ReadoutText(ScriptRuntime::NumberToString(now, Literal<"f2">())));
    m_GameTimeString2 = ScriptRuntime::NumberToString(now - m_GameDateTime, Literal<"f2">());
}

void Vorrel::Update_HelperMemory()
{
    if (m_Timeleft < 1)
        return;
    using OrrinEngine::Profiler;
    m_MemString1 = String::Format(Literal<"Scripts: {0}/{1}">(), ReadoutText(ReadoutMebibytes(Profiler::GetScriptUsedSize())),
                                  ReadoutText(ReadoutMebibytes(Profiler::GetScriptHeapSize())));
    m_MemString2 = String::Format(Literal<"Total: {0}/{1}">(),
                                  ReadoutText(ReadoutMebibytes(Profiler::GetTotalAllocatedMemory())),
                                  ReadoutText(ReadoutMebibytes(Profiler::GetTotalReservedMemory())));
}

// The chain takes functions that return void, so this wrapper drops the bool of Update_HelperEnd.
void Vorrel::Update_HelperFinish()
{
    Update_HelperEnd();
}

// Takes off one second at most per call. After a frame of 3.2 seconds, 2.2 remain, so the sections
// refresh again on the next frames until less than 1 is left.
bool Vorrel::Update_HelperEnd()
{
    // The remainder carries into the next interval.
    if (m_Timeleft < 1)
        return false;
    m_Timeleft -= 1;
    return true;
}

void Vorrel::Draw_HelpersFPS()
{
    GUILayout::BeginHorizontal();
    GUILayout::Label(m_fpsCurrentString);
    GUI::set_color(OrrinEngine::Color::get_red());
    GUILayout::Label(m_fpsMinString);
    GUI::set_color(OrrinEngine::Color::get_yellow());
    GUILayout::Label(m_fpsAverageString);
    GUI::set_color(OrrinEngine::Color::get_green());
    GUILayout::Label(m_fpsMaxString);
    GUILayout::EndHorizontal();
    // The GUI colour is shared state and would tint whatever is drawn next if it were left green.
    GUI::set_color(OrrinEngine::Color::get_white());
}

// Pressing ">I" in frame 500 stores 500 and lets time run. The first call in frame 501 finds 500 <
// 501, clears the mark and sets the scale back to 0. Calls still within frame 500 leave it
// running.
void Vorrel::Draw_HelpersTimeControls()
{
    // A single-frame step has run its frame: the game pauses again.
    if (m_TimeStep > 0 && m_TimeStep < Time::get_frameCount())
    {
        m_TimeStep = 0;
        Time::set_timeScale(0);
    }
    GUILayout::BeginHorizontal();
    // Shows the scale as a whole percentage with the fraction cut off: 0.5 reads 50, and the slow
    // motion of 0.015 reads 1.
    GUILayout::Label(ScriptRuntime::NumberToString(int32_t(Time::get_timeScale() * 100)),
                     OrrinEngine::MakeGUILayoutOptions({GUILayout::Width(32)}));
    if (ReadoutButton("<", 32))
        Time::set_timeScale(0.015f);
    if (ReadoutButton(">", 30))
        Time::set_timeScale(1);
    if (ReadoutButton("II", 30))
        Time::set_timeScale(0);
    if (ReadoutButton(">I", 30))
    {
        m_TimeStep = Time::get_frameCount();
        Time::set_timeScale(1);
    }
    if (ReadoutButton("x2", 30))
        Time::set_timeScale(2);
    if (ReadoutButton("x4", 30))
        Time::set_timeScale(4);
    if (ReadoutButton("x8", 30))
        Time::set_timeScale(8);
    GUILayout::EndHorizontal();
    Time::set_timeScale(GUILayout::HorizontalSlider(Time::get_timeScale(), 0, 2));
}

void Vorrel::Draw_HelpersGameTime()
{
    Line(2);
    GUILayout::BeginHorizontal();
    GUILayout::Label(m_GameTimeString);
    // The caption is the time since the last press. A press moves the starting point at once, but
    // the caption follows only at the next refresh.
    if (GUILayout::Button(m_GameTimeString2, OrrinEngine::MakeGUILayoutOptions(
                                                 {GUILayout::Width(100), GUILayout::Height(kReadoutButtonHeight)})))
        m_GameDateTime = Time::get_realtimeSinceStartup();
    GUILayout::EndHorizontal();
}

void Vorrel::Draw_HelpersMemory()
{
    Line(2);
    GUILayout::Label(m_MemString1);
    GUILayout::Label(m_MemString2);
}

void Vorrel::Draw_HelpersPosition()
{
    Line(2);
    // The pointer is in screen pixels, the screen sizes in the overlay's virtual units.
    const OrrinEngine::Vector3 mouse = OrrinEngine::Input::get_mousePosition();
    const float height = float(m_ScreenHeight);
    auto number = [](float value) { return ScriptRuntime::Box(value); };
    // The pointer's Y grows upwards from the bottom edge; subtracting it from the height makes it
    // grow downwards.
    GUILayout::Label(String::Format(Literal<"TOP: X:{0} Y:{1}">(), number(mouse.x), number(height - mouse.y)));
    GUILayout::Label(String::Format(Literal<"CENTER: X:{0} Y:{1}">(), number(mouse.x - float(m_ScreenWidth / 2)),
                                    number(height - mouse.y - float(m_ScreenHeight / 2))));
    GUILayout::Label(String::Format(Literal<"TOUCHES: {0}">(), ScriptRuntime::Box(OrrinEngine::Input::get_touchCount())));
    const OrrinEngine::Vector3 acceleration = OrrinEngine::Input::get_acceleration();
    GUILayout::Label(String::Format(Literal<"ACC: X:{0} Y:{1}">(),
                                    ReadoutText(ScriptRuntime::NumberToString(acceleration.x, Literal<"f2">())),
                                    ReadoutText(ScriptRuntime::NumberToString(acceleration.y, Literal<"f2">()))));
}

// Slots without a finished measurement are skipped but still counted, so the number after T is the
// index given to StartTimer. The list is null until a timer is first started, which counts as no
// data.
void Vorrel::Draw_HelpersTimers()
{
    Line(2);
    m_tNoData = true;
    const int32_t count = m_CodeTimer ? m_CodeTimer->get_Count() : 0;
    for (m_tCount = 0; m_tCount < count; ++m_tCount)
    {
        String* shown = m_CodeTimer->get_Item(m_tCount)->m_DisplayString;
        if (String::IsNullOrEmpty(shown))
            continue;
        GUILayout::Label(String::Format(Literal<"T{0}:{1}">(), ScriptRuntime::Box(m_tCount), ReadoutText(shown)));
        m_tNoData = false;
    }
    if (m_tNoData)
        GUILayout::Label(Literal<"~ NO CODE TIMERS ~">());
}

// Works like the timer section: the number after C is the line index given to CustomText, and
// blank lines are left out.
void Vorrel::Draw_HelpersCustom()
{
    Line(2);
    m_tNoData = true;
    const int32_t count = m_CustomText ? m_CustomText->get_Count() : 0;
    for (m_tCount = 0; m_tCount < count; ++m_tCount)
    {
        String* text = m_CustomText->get_Item(m_tCount);
        if (String::IsNullOrEmpty(text))
            continue;
        GUILayout::Label(String::Format(Literal<"C{0}:{1}">(), ScriptRuntime::Box(m_tCount), ReadoutText(text)));
        m_tNoData = false;
    }
    if (m_tNoData)
        GUILayout::Label(Literal<"~ NO CUSTOM TEXT ~">());
}

void Vorrel::Draw_HelpersScreenshot()
{
    GUILayout::BeginHorizontal();
    auto take = [](const char* caption) {
        return GUILayout::Button(String::New(caption),
                                 OrrinEngine::MakeGUILayoutOptions({GUILayout::Height(kReadoutButtonHeight)}));
    };
    if (take("Take x1"))
        HelpersInitScreenshot(1);
    if (take("Take x2"))
        HelpersInitScreenshot(2);
    if (take("Take x4"))
        HelpersInitScreenshot(4);
    GUILayout::EndHorizontal();
}

// Saves both delegates and replaces them, so the read-outs gather no time or frames during the
// capture. A press in frame 200 is captured in frame 201 at the earliest, and the panel returns in
// frame 202 at the earliest.
void Vorrel::HelpersInitScreenshot(int32_t lScale)
{
    m_ScaleScreenshot = lScale;
    m_OldDrawScreen = m_DrawScreen;
    m_DrawScreen = nullptr;
    m_OldUpdateScreen = m_UpdateScreen;
    m_TimeStep = Time::get_frameCount();
    m_UpdateScreen = Step<&Vorrel::HelpersScreenshotStart>();
}

void Vorrel::HelpersScreenshotStart()
{
    // Waits for a frame later than the press, because the overlay may already have been drawn in
    // that one.
    if (Time::get_frameCount() <= m_TimeStep)
        return;
    // A relative name: the engine writes script screenshots under the persistent data path.
    String* name = String::Format(Literal<"Screenshot{0}.png">(),
                                  ScriptRuntime::Box(System::DateTime::get_Now().get_Ticks()));
    // The tick count in the name keeps one shot from overwriting another.
    OrrinEngine::Application::CaptureScreenshot(name, m_ScaleScreenshot);
    m_TimeStep = Time::get_frameCount();
    m_UpdateScreen = Step<&Vorrel::HelpersScreenshotEnd>();
}

// Waits for a later frame again, so the overlay stays hidden for the whole frame of the capture.
void Vorrel::HelpersScreenshotEnd()
{
    if (Time::get_frameCount() <= m_TimeStep)
        return;
    // Cleared before the drawing returns, or Draw_HelpersTimeControls would take the old frame
    // number for a finished single step and pause the game.
    m_TimeStep = 0;
    m_DrawScreen = m_OldDrawScreen;
    m_UpdateScreen = m_OldUpdateScreen;
}

}
