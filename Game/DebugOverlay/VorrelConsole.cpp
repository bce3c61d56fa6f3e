/*
 * Draws the captured log lines and the controls that choose which of them appear. Init_Log makes
 * Draw_Log the current page window and sizes it; Draw_Log then runs for each GUI event and shows
 * either the list or the filters, by tab. The filters write two bit sets, one for line types and
 * one for pages, and the list tests both before a line draws itself. Both tabs share one scroll
 * position and content rectangle, so a change of tab resets the scroll.
 */
#include "Game/DebugOverlay/VorrelPrivate.h"

#include "Platform/ScriptRuntime/Corlib/Primitives.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/GUI/Event.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/GUI/GUILayout.h"

// The console page: the captured lines in a scrolling list by type and page, and the filters.

namespace Game
{

using OrrinEngine::GUI;
using OrrinEngine::GUILayout;
using OrrinEngine::Rect;
using ScriptRuntime::Literal;
using System::String;

namespace
{
// Below the title bar and the tab bar.
constexpr float kConsoleListTop = 60;
// The content is narrower than the list by the vertical scroll bar.
constexpr float kConsoleScrollBarWidth = 34;
// Indexed by the numeric log type, which is also the bit number in m_FilterType, so the order here
// must match the enum's values.
constexpr const char* kConsoleTypeNames[] = {"Error", "Assert", "Warning", "Log", "Exception"};

// Control rectangles from the layout pass can be read back during repaint, so height measurements
// wait for that event.
bool ConsoleRepaint()
{
    return OrrinEngine::Event::get_current()->get_type() == OrrinEngine::EventType::Repaint;
}
}

// Gives the line with its chosen prefix: a time of 12.5 yields "12.50 ~ text". An unlisted passage
// gives null, which Display takes as nothing to draw.
String* ConsoleLog::PassageText(eLogPassage lLogPassage)
{
    switch (lLogPassage)
    {
    case eLogPassage::None:
        return m_Text;
    case eLogPassage::Time:
        return String::Format(Literal<"{0} ~ {1}">(),
                              reinterpret_cast<System::Object*>(ScriptRuntime::NumberToString(m_Time, Literal<"f2">())),
                              reinterpret_cast<System::Object*>(m_Text));
    case eLogPassage::Frame:
        return String::Format(Literal<"{0} ~ {1}">(),
                              reinterpret_cast<System::Object*>(ScriptRuntime::NumberToString(m_Frame, Literal<"f2">())),
                              reinterpret_cast<System::Object*>(m_Text));
    default:
        return nullptr;
    }
}

// The content colour stays set on return, even when nothing is drawn; Draw_Log puts it back to
// white after the list.
void ConsoleLog::Display(eLogPassage lLogPassage)
{
    GUI::set_contentColor(m_Color);
    String* text = PassageText(lLogPassage);
    if (!text)
        return;
    using OrrinEngine::LogType;
    switch (m_Type)
    {
    case LogType::Log:
        // The returned text is dropped, so typing in the area does not change the stored line.
        GUILayout::TextArea(text);
        break;
    case LogType::Error:
    case LogType::Assert:
    case LogType::Warning:
    case LogType::Exception:
        DisplayStack(text);
        break;
    default:
        break;
    }
}

void ConsoleLog::DisplayStack(String* lText)
{
    GUILayout::BeginHorizontal();
    GUILayout::TextArea(lText);
    if (GUILayout::Button(Literal<"Stack">(), OrrinEngine::MakeGUILayoutOptions({GUILayout::Width(80)})))
        m_Foldout = !m_Foldout;
    GUILayout::EndHorizontal();
    if (m_Foldout)
        GUILayout::TextArea(m_Stack);
}

void Vorrel::Init_Log()
{
    m_Compact = false;
    m_UpdateScreen = nullptr;
    // The cast picks the overload that takes a window ID, as Draw_Log also has a static form
    // without arguments.
    m_DrawScreen = Page<static_cast<void (Vorrel::*)(int32_t)>(&Vorrel::Draw_Log)>();
    ResizeLogWindow(Rect(0, 0, float(m_ScreenWidth), float(m_ScreenHeight)));
}

// Places the list under the two bars and restarts the scroll. A 700 by 400 window gets a 700 by
// 340 list at y 60, with content 666 wide and, until a repaint measures it, 680 high.
void Vorrel::ResizeLogWindow(Rect lWindow)
{
    m_WindowRect = lWindow;
    DoTitleBar();
    m_ScrollPos = OrrinEngine::Vector2(0, 0);
    m_ScrollPosRect = Rect(lWindow.get_x(), lWindow.get_y() + kConsoleListTop, lWindow.get_width(),
                           lWindow.get_height() - kConsoleListTop);
    m_ScrollViewRect =
        Rect(0, 0, m_ScrollPosRect.get_width() - kConsoleScrollBarWidth, m_ScrollPosRect.get_height() * 2);
    m_CalculateSize = true;
}

void Vorrel::Draw_Log(int32_t windowID)
{
    // An ID of zero or less draws the body alone, without title bar or size button.
    if (windowID > 0)
    {
        if (TopBar(Action<&Vorrel::Init_Menu>()))
            return;
        const float width = float(m_ScreenWidth);
        const float height = float(m_ScreenHeight);
        if (m_Compact)
        {
            if (GUI::Button(m_OptionRect, Literal<"<">()))
            {
                m_Compact = false;
                ResizeLogWindow(Rect(0, 0, width, height));
            }
        }
        else if (GUI::Button(m_OptionRect, Literal<">">()))
        {
            m_Compact = true;
            // Compact size halves the longer side: 700 by 400 becomes 350 by 360, and 700 by 1200
            // becomes 630 by 600.
            ResizeLogWindow(width > height ? Rect(0, 0, width * 0.5f, height * 0.9f)
                                           : Rect(0, 0, width * 0.9f, height * 0.5f));
        }
    }
    const int32_t tab = GUILayout::Toolbar(m_ToolbarIndex, m_LogToolbarLabels);
    if (tab != m_ToolbarIndex)
    {
        m_ScrollPos = OrrinEngine::Vector2(0, 0);
        m_CalculateSize = true;
    }
    m_ToolbarIndex = tab;
    if (m_ToolbarIndex == 0 || m_ToolbarIndex == 1)
    {
        m_ScrollPos = GUI::BeginScrollView(m_ScrollPosRect, m_ScrollPos, m_ScrollViewRect);
        GUILayout::BeginArea(m_ScrollViewRect);
        GUILayout::BeginVertical();
        if (m_ToolbarIndex == 0)
        {
            int32_t shown = 0;
            const int32_t count = m_ConsoleLog ? m_ConsoleLog->get_Count() : 0;
            for (m_tCount = 0; m_tCount < count; ++m_tCount)
            {
                ConsoleLog* line = m_ConsoleLog->get_Item(m_tCount);
                const int32_t type = int32_t(line->m_Type);
                // The range check keeps the shift valid. A line needs its type's bit and at least
                // one shared page bit: with m_FilterType 4 only type 2 passes, and with m_Filter 1
                // only lines whose m_Page has bit 0.
                if (type >= 0 && type < 32 && (m_FilterType >> type & 1) != 0 && (m_Filter & line->m_Page) != 0)
                {
                    line->Display(eLogPassage::Time);
                    ++shown;
                }
            }
            // The scroll range follows the list.
            if (shown > 0 && ConsoleRepaint())
                m_ScrollViewRect.set_height(OrrinEngine::GUILayoutUtility::GetLastRect().get_yMax() + 4);
            GUI::set_contentColor(OrrinEngine::Color::get_white());
        }
        else
            DrawLogFilter();
        GUILayout::EndVertical();
        GUILayout::EndArea();
        GUI::EndScrollView();
    }
    // At full size the window covers the virtual screen, so dragging is offered only in the
    // compact form.
    if (m_Compact)
        GUI::DragWindow();
}

void Vorrel::DrawBits(int32_t& bits, int32_t bit, String* caption)
{
    // The unsigned mask keeps bit 31 well defined. A click flips this bit alone: bits 1 with bit 3
    // clicked becomes 9.
    const uint32_t mask = 1u << bit;
    const bool on = (uint32_t(bits) & mask) != 0;
    if (GUILayout::Toggle(on, caption) != on)
        bits = int32_t(uint32_t(bits) ^ mask);
}

void Vorrel::DrawLogFilter()
{
    auto allInvertNone = [](const char* title, int32_t& bits) {
        GUILayout::BeginHorizontal();
        GUILayout::Label(String::New(title));
        if (GUILayout::Button(Literal<"All">()))
            bits = -1;
        if (GUILayout::Button(Literal<"Invert">()))
            bits = ~bits;
        if (GUILayout::Button(Literal<"None">()))
            bits = 0;
        GUILayout::EndHorizontal();
    };
    allInvertNone("Types:", m_FilterType);
    GUILayout::BeginHorizontal();
    GUILayout::Space(32);
    GUILayout::BeginVertical();
    for (int32_t type = 0; type < 5; ++type)
        DrawBits(m_FilterType, type, String::New(kConsoleTypeNames[type]));
    GUILayout::EndVertical();
    GUILayout::EndHorizontal();
    GUILayout::Space(10);
    allInvertNone("Pages:", m_Filter);
    GUILayout::BeginHorizontal();
    GUILayout::Space(32);
    GUILayout::BeginVertical();
    DrawBits(m_Filter, 0, Literal<"Default">());
    const int32_t pages = m_PageList ? m_PageList->get_Count() : 0;
    // Bit 0 belongs to Default, so page 0 of the list uses bit 1. The remainder keeps the shift
    // below 32; index 31 wraps round to bit 0.
    for (m_tCount = 0; m_tCount < pages; ++m_tCount)
        DrawBits(m_Filter, (m_tCount + 1) % 32, m_PageList->get_Item(m_tCount));
    GUILayout::EndVertical();
    GUILayout::EndHorizontal();
    // The filters' height is measured once per request, unlike the list's, which is measured at
    // each repaint that shows a line.
    if (m_CalculateSize && ConsoleRepaint())
    {
        m_CalculateSize = false;
        m_ScrollViewRect.set_height(OrrinEngine::GUILayoutUtility::GetLastRect().get_yMax() + 4);
    }
}

}
