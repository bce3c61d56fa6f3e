/*
 * Runs the overlay through two states, closed and open, held in two delegates. While closed,
 * m_UpdateScreen polls for the opening gesture and m_DrawScreen is null. Init_Menu swaps them,
 * works out the UI scale and places the window, and from then on OnGUI draws the page in
 * m_DrawScreen or the minimised bar. Init_Inital goes back to the closed state. The static
 * functions at the end reach the overlay through Awoken and do nothing without one.
 */
#include "Game/DebugOverlay/VorrelPrivate.h"

#include "Platform/ScriptRuntime/Corlib/Primitives.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/GUI/Event.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/GUI/GUILayout.h"
#include "ScriptApi/GUI/GUISkin.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Rendering/RenderSettings.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Input.h"
#include "ScriptApi/Services/Screen.h"
#include "ScriptApi/Services/Time.h"

#include <cmath>

// The overlay's window: the frame cycle, the opening gesture, the UI scale, the title bar and the main menu.

namespace Game
{

using OrrinEngine::GUI;
using OrrinEngine::GUILayout;
using OrrinEngine::Rect;
using ScriptRuntime::Literal;
using System::String;

namespace
{
// Also the side of the square title buttons and the height of the main tab's page buttons.
constexpr float kWindowTitleHeight = 40;
constexpr float kWindowMenuWidth = 400;
constexpr float kWindowMinimisedWidth = 200;

// The virtual screen widths of the menu's "-2" to "+2" buttons.
constexpr int32_t kWindowScaleWidths[] = {900, 800, 700, 600, 500};
// Paired by index with the widths above. A smaller virtual width gives larger controls: on a
// screen 1800 wide, "-2" scales by 2 and "+2" by 3.6.
constexpr const char* kWindowScaleCaptions[] = {"-2", "-1", "0", "+1", "+2"};
// The position in this list is the quality level that the button sets.
constexpr const char* kWindowQualityCaptions[] = {"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};
}

void Vorrel::Update()
{
    // Null while the menu is open, since Init_Menu clears it, so the gesture is not polled then.
    if (m_UpdateScreen)
        m_UpdateScreen->Invoke();
    if (m_Profiler)
        ProfilerRecord();
}

void Vorrel::LateUpdate()
{
    if (m_Profiler)
        m_ProfilerRenderTime = OrrinEngine::Time::get_time();
}

void Vorrel::OnGUI()
{
    // Comes before the closed check, so recording goes on while no window is shown.
    if (m_Profiler && m_ProfilerRenderFrames)
        m_ProfilerRenderFrames->Data()[m_ProfilerIndex] = OrrinEngine::Time::get_time() - m_ProfilerRenderTime;
    if (!m_DrawScreen)
        return;
    GUI::set_matrix(m_tMatrix);
    if (OrrinEngine::Object::op_Implicit(m_Skin))
        GUI::set_skin(m_Skin);
    // The rectangle GUI::Window returns is stored back, which is how a drag lasts into the next
    // pass. Bar and page have separate IDs and rectangles.
    if (m_Minimum)
        m_OLDWindowRect = GUI::Window(kMinimumWindowID, m_OLDWindowRect, Page<&Vorrel::TopBarMinimum>(),
                                      String::GetEmpty());
    else
        m_WindowRect = GUI::Window(kPageWindowID, m_WindowRect, m_DrawScreen, String::GetEmpty());
}

// The platform decides the gesture: three fingers at the screen edges on phones and ARM tablets,
// none on the two consoles, a key combination elsewhere.
void Vorrel::Update_Inital()
{
    using OrrinEngine::RuntimePlatform;
    switch (OrrinEngine::Application::get_platform())
    {
    case RuntimePlatform::IPhonePlayer:
    case RuntimePlatform::Android:
    case RuntimePlatform::MetroPlayerARM:
    case RuntimePlatform::WP8Player:
        break;
    case RuntimePlatform::PS3:
    case RuntimePlatform::XBOX360:
        return;
    default:
        // Right Alt may be held for any time, but the 0 key counts only in the frame it goes down.
        if (OrrinEngine::Input::GetKey(OrrinEngine::KeyCode::RightAlt) &&
            OrrinEngine::Input::GetKeyDown(Literal<"0">()))
            Init_Menu();
        return;
    }
    if (OrrinEngine::Input::get_touchCount() != 3)
        return;
    m_tPos = 0;
    m_tTouchActive = true;
    const float width = float(OrrinEngine::Screen::get_width());
    const float height = float(OrrinEngine::Screen::get_height());
    const float t = m_TouchThreshold;
    // Each touch claims the first free strip it lies in, so three fingers must rest in three different strips.
    for (m_tCount = 0; m_tCount < 3; ++m_tCount)
    {
        // With a 1000 by 600 screen and a threshold of 100, touches at (50,50), (60,40) and
        // (500,550) claim bits 1, 4 and 8: the second finds the left strip taken and falls through
        // to low y. One touch that claims nothing fails the whole gesture.
        const OrrinEngine::Vector2 p = OrrinEngine::Input::GetTouch(m_tCount).get_position();
        if (p.x < t && !(m_tPos & 1))
            m_tPos |= 1;
        else if (p.x > width - t && !(m_tPos & 2))
            m_tPos |= 2;
        else if (p.y < t && !(m_tPos & 4))
            m_tPos |= 4;
        else if (p.y > height - t && !(m_tPos & 8))
            m_tPos |= 8;
        else
            m_tTouchActive = false;
    }
    if (m_tTouchActive)
        Init_Menu();
}

// Closes the window and arms the gesture again; the menu hands it to TopBar as its exit callback.
void Vorrel::Init_Inital()
{
    m_UpdateScreen = Step<&Vorrel::Update_Inital>();
    m_DrawScreen = nullptr;
}

void Vorrel::ScreenMatrix()
{
    const int32_t screenWidth = OrrinEngine::Screen::get_width();
    const int32_t screenHeight = OrrinEngine::Screen::get_height();
    // Only ever enlarges: a requested width at or above the real one falls to the unscaled branch.
    if (m_ScreenScaleWidth > 0 && m_ScreenScaleWidth < screenWidth)
    {
        // For a 1920 by 1080 screen and a width of 800, s is 2.4 and the virtual size 800 by 450.
        // As a float, 2.4 is slightly too large, so the division gives about 799.99997, which
        // would truncate to 799 without the small addition.
        const float s = float(screenWidth) / float(m_ScreenScaleWidth);
        m_tScale = OrrinEngine::Vector3(s, s, 1);
        // Truncated, but not one short of the asked width by the rounding of s.
        m_ScreenWidth = int32_t(double(screenWidth) / s + 1e-4);
        m_ScreenHeight = int32_t(double(screenHeight) / s + 1e-4);
    }
    else
    {
        m_tScale = OrrinEngine::Vector3(1, 1, 1);
        m_ScreenWidth = screenWidth;
        m_ScreenHeight = screenHeight;
    }
    m_tMatrix = OrrinEngine::Matrix4x4::TRS(OrrinEngine::Vector3(0, 0, 0), OrrinEngine::Quaternion::get_identity(),
                                            m_tScale);
}

void Vorrel::Init_Menu()
{
    // Only a window that was closed opens; the line tells a developer run that the gesture reached the overlay.
    if (!m_DrawScreen)
        OrrinEngine::Debug::Log(reinterpret_cast<System::Object*>(Literal<"[Vorrel] Opened">()));
    // Has to come first, because the placement below uses the virtual size it computes.
    ScreenMatrix();
    m_UpdateScreen = nullptr;
    m_DrawScreen = Page<&Vorrel::Draw_Menu>();
    m_CalculateSize = true;
    // An x of 0 is taken as a window not yet placed. At a virtual width of 800 it goes to x 200,
    // and its zero height tells FitHeight to centre it vertically. Otherwise the window stays
    // where it was and only the width is reset.
    if (m_WindowRect.get_x() == 0)
        m_WindowRect = Rect(float((m_ScreenWidth - int32_t(kWindowMenuWidth)) / 2), float(m_ScreenHeight / 2), kWindowMenuWidth, 0);
    else
        m_WindowRect.set_width(kWindowMenuWidth);
    m_ButtonWidth = int32_t(m_WindowRect.get_width());
    m_ButtonHalf = m_ButtonWidth / 2;
    // Needs the final window width, from which it lays out the title buttons.
    DoTitleBar();
}

void Vorrel::DoTitleBar()
{
    const float width = m_WindowRect.get_width();
    m_TitleRect = Rect(0, 0, width, kWindowTitleHeight);
    // At a width of 400 the exit button starts at x 360 and the option button at 320.
    m_ExitRect = Rect(width - kWindowTitleHeight, 0, kWindowTitleHeight, kWindowTitleHeight);
    m_OptionRect = Rect(m_ExitRect.get_x() - kWindowTitleHeight, 0, kWindowTitleHeight, kWindowTitleHeight);
    // Fixed and not measured from the right edge, so the same rectangle serves the minimised bar,
    // where 160 plus 40 ends exactly at its width of 200.
    m_MinimumRect = Rect(160, 0, kWindowTitleHeight, kWindowTitleHeight);
    m_ToolbarIndex = 0;
    m_SubToolbarIndex = 0;
}

// Returns true when the window was minimised or its exit button pressed; the caller should then
// draw no more of its page in this pass.
bool Vorrel::TopBar(CustomFunctionCallback* lExitCallback)
{
    GUILayout::Box(String::New(m_VorrelVersion),
                   OrrinEngine::MakeGUILayoutOptions({GUILayout::Height(kWindowTitleHeight),
                                                      GUILayout::Width(m_WindowRect.get_width())}));
    if (GUI::Button(m_MinimumRect, Literal<"^">()))
    {
        m_Minimum = true;
        // The bar appears at the window's top left corner with its own small size, leaving
        // m_WindowRect intact for the return.
        m_OLDWindowRect = Rect(m_WindowRect.get_x(), m_WindowRect.get_y(), kWindowMinimisedWidth, m_MinimumRect.get_height());
        return true;
    }
    if (GUI::Button(m_ExitRect, Literal<"X">()))
    {
        if (lExitCallback)
            lExitCallback->Invoke();
        return true;
    }
    return false;
}

void Vorrel::TopBarMinimum(int32_t)
{
    GUILayout::Box(String::New(m_VorrelVersion), OrrinEngine::MakeGUILayoutOptions({GUILayout::Height(kWindowTitleHeight)}));
    if (GUI::Button(m_MinimumRect, Literal<"^">()))
    {
        m_Minimum = false;
        // Only the position is carried back, so the window reopens where the bar was dragged to,
        // at its former size.
        m_WindowRect.set_x(m_OLDWindowRect.get_x());
        m_WindowRect.set_y(m_OLDWindowRect.get_y());
    }
    GUI::DragWindow();
}

void Vorrel::Line(float height)
{
    OrrinEngine::GUIStyle* style = OrrinEngine::GUIStyle::op_Implicit(Literal<"Line">());
    // A height of zero or less passes no options and leaves the size to the style.
    GUILayout::Box(String::GetEmpty(), style,
                   height > 0 ? OrrinEngine::MakeGUILayoutOptions({GUILayout::Height(height)}) : nullptr);
}

void Vorrel::FitHeight()
{
    // Measures only when asked and only in a repaint; until one comes, the request stays pending.
    if (!m_CalculateSize || OrrinEngine::Event::get_current()->get_type() != OrrinEngine::EventType::Repaint)
        return;
    m_CalculateSize = false;
    const Rect last = OrrinEngine::GUILayoutUtility::GetLastRect();
    const float oldHeight = m_WindowRect.get_height();
    // If the last control ends at 296, the height becomes 300; a new window on a virtual height of
    // 450 then moves to y 75.
    m_WindowRect.set_height(last.get_yMax() + 4);
    if (oldHeight == 0)
        m_WindowRect.set_y((float(m_ScreenHeight) - m_WindowRect.get_height()) * 0.5f);
}

void Vorrel::Draw_Menu(int32_t)
{
    // The delegates or the minimised flag may just have changed, so the rest of the page is
    // skipped.
    if (TopBar(Action<&Vorrel::Init_Inital>()))
        return;
    const int32_t tab = GUILayout::Toolbar(m_ToolbarIndex, m_MenuToolbarLabels);
    // Tabs differ in height, so a switch asks for a new measurement.
    if (tab != m_ToolbarIndex)
        m_CalculateSize = true;
    m_ToolbarIndex = tab;
    switch (m_ToolbarIndex)
    {
    case 0:
        DrawMenuMain();
        break;
    case 1:
        DrawMenuHelper();
        break;
    case 2:
        DrawMenuQuality();
        break;
    case 3:
        // With the menu's button width of 400 the rows are 340 wide.
        UserMenu(float(m_ButtonWidth) * 0.85f);
        break;
    default:
        break;
    }
    // Must follow the page's contents, since it takes the height from the last control laid out.
    FitHeight();
    GUI::DragWindow();
}

void Vorrel::DrawMenuMain()
{
    auto half = [this] {
        return OrrinEngine::MakeGUILayoutOptions({GUILayout::Width(float(m_ButtonHalf)), GUILayout::Height(kWindowTitleHeight)});
    };
    GUILayout::BeginHorizontal();
    if (GUILayout::Button(Literal<"Console">(), half()))
        Init_Log();
    if (GUILayout::Button(Literal<"Application">(), half()))
        Init_Application();
    GUILayout::EndHorizontal();
    GUILayout::BeginHorizontal();
    if (GUILayout::Button(Literal<"Hierarchy">(), half()))
        Init_Hierarchy();
    if (GUILayout::Button(Literal<"System">(), half()))
        Init_System();
    GUILayout::EndHorizontal();
    GUILayout::BeginHorizontal();
    if (GUILayout::Button(Literal<"Profiler">(), half()))
        Init_Profiler();
    const bool record = GUILayout::Toggle(m_Profiler, Literal<"Record">(),
                                          OrrinEngine::MakeGUILayoutOptions({GUILayout::Width(float(m_ButtonHalf))}));
    // Runs only on the change from off to on, and before m_Profiler is updated, so leaving the box
    // ticked does not set recording up again.
    if (record && !m_Profiler)
        Profiler_Init();
    m_Profiler = record;
    GUILayout::EndHorizontal();
    Line();
    Line();
    GUILayout::Space(20);
    GUILayout::Label(Literal<"UI Scale">());
    GUILayout::BeginHorizontal();
    for (int32_t i = 0; i < 5; ++i)
        if (GUILayout::Button(String::New(kWindowScaleCaptions[i]),
                              OrrinEngine::MakeGUILayoutOptions({GUILayout::Height(32)})))
        {
            m_ScreenScaleWidth = kWindowScaleWidths[i];
            // Recomputes the matrix for the new width and lays the menu out again, keeping the
            // window's position unless its x is 0.
            Init_Menu();
        }
    GUILayout::EndHorizontal();
    Line();
    GUILayout::Space(20);
    const int32_t rate = OrrinEngine::Application::get_targetFrameRate();
    GUILayout::Label(String::Concat(Literal<"Target Frame Rate ">(), ScriptRuntime::NumberToString(rate)));
    const float slider = GUILayout::HorizontalSlider(float(rate), 10, 60);
    // Rounded down to a whole rate: 44.7 becomes 44.
    OrrinEngine::Application::set_targetFrameRate(int32_t(std::floor(slider)));
}

void Vorrel::DrawMenuHelper()
{
    const bool any = m_FPS || m_TimeControls || m_GameTime || m_Memory || m_Position || m_Timer || m_Custom ||
                     m_Screenshot;
    // With no helper selected the button is drawn disabled, and input is enabled again right after
    // it so that the toggles below still work.
    if (!any)
        GUI::set_enabled(false);
    if (GUILayout::Button(Literal<"Helpers">(), OrrinEngine::MakeGUILayoutOptions({GUILayout::Width(float(m_ButtonWidth)),
                                                                                    GUILayout::Height(32)})))
        Init_Helpers();
    GUI::set_enabled(true);
    GUILayout::Space(32);
    // Takes the switch by reference and writes the member directly; the button above reflects the
    // change from the next pass on.
    auto toggle = [this](bool& selection, System::String* caption) {
        selection = GUILayout::Toggle(selection, caption,
                                      OrrinEngine::MakeGUILayoutOptions({GUILayout::Width(float(m_ButtonWidth))}));
    };
    toggle(m_FPS, Literal<"Frame Rate">());
    toggle(m_TimeControls, Literal<"Time Controls">());
    toggle(m_GameTime, Literal<"Game Time">());
    toggle(m_Memory, Literal<"Memory">());
    toggle(m_Position, Literal<"Mouse Position">());
    toggle(m_Timer, Literal<"Code Timers">());
    toggle(m_Custom, Literal<"Custom Text">());
    toggle(m_Screenshot, Literal<"Screenshot">());
}

void Vorrel::DrawMenuQuality()
{
    ScriptRuntime::ArrayOf<String*>* names = OrrinEngine::QualitySettings::get_names();
    const int32_t level = OrrinEngine::QualitySettings::GetQualityLevel();
    // Falls back to an empty name when the list is null or the level lies outside it.
    String* current = names && level >= 0 && level < names->get_Length() ? names->Data()[level] : String::GetEmpty();
    GUILayout::Label(String::Format(Literal<"  Current: {0}">(), reinterpret_cast<System::Object*>(current)));
    for (int32_t i = 0; i < 6; ++i)
        if (GUILayout::Button(String::New(kWindowQualityCaptions[i]),
                              OrrinEngine::MakeGUILayoutOptions({GUILayout::Width(float(m_ButtonWidth)),
                                                                 GUILayout::Height(32)})))
            OrrinEngine::QualitySettings::SetQualityLevel(i);
}

void Vorrel::Show()
{
    if (Vorrel* overlay = Awoken())
        overlay->Init_Menu();
}

bool Vorrel::EditorDrawHelper()
{
    Vorrel* overlay = Awoken();
    if (!overlay)
        return false;
    overlay->Draw_HelpersTimeControls();
    return true;
}

// Does one frame of helper bookkeeping without the overlay's own update: the frame count and
// unscaled time must advance before the readouts use them.
bool Vorrel::EditorUpdateHelper()
{
    Vorrel* overlay = Awoken();
    if (!overlay)
        return false;
    overlay->m_Frames += 1;
    overlay->m_Timeleft += OrrinEngine::Time::get_unscaledDeltaTime();
    overlay->Update_HelperFPS();
    overlay->Update_HelpersGameTime();
    return overlay->Update_HelperEnd();
}

// Draws the same user menu at the caller's width, sharing its selected tab and scroll position
// with the overlay's window.
bool Vorrel::EditorUserMenu(float lWidth)
{
    Vorrel* overlay = Awoken();
    if (!overlay)
        return false;
    overlay->UserMenu(lWidth);
    return true;
}

bool Vorrel::EditorScreenshot()
{
    Vorrel* overlay = Awoken();
    if (!overlay)
        return false;
    overlay->Draw_HelpersScreenshot();
    return true;
}

// Static entry to the log page, drawn without going through OnGUI.
void Vorrel::Draw_Log()
{
    if (Vorrel* overlay = Awoken())
        overlay->Draw_Log(0);
}

// Gives the log a window rectangle chosen by the caller; without an awoken overlay the rectangle
// is dropped.
void Vorrel::Draw_LogInit(Rect lWindow)
{
    if (Vorrel* overlay = Awoken())
        overlay->ResizeLogWindow(lWindow);
}

}
