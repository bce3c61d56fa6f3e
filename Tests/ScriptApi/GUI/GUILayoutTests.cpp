#include "Tests/ScriptApi/Behaviours/BehaviourFrameTest.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/GUI/Event.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/GUI/GUILayout.h"
#include "ScriptApi/GUI/GUILayoutEntry.h"
#include "ScriptApi/GUI/GUISkin.h"
#include "Tests/ScriptApi/GUI/GUIPlayerFrames.h"
#include "Tests/Support/LogCapture.h"

// Layout, sliders, text fields and windows as a game script's OnGUI drives them on the player's frames. The
// probe's OnGUI and window body run whatever the test installs (kept outside the script class, which holds only
// registered fields).
namespace GUILayoutTestGame
{
ScriptRuntime::Image* Image();

std::function<void()> g_Body;
std::function<void(int32_t)> g_WindowBody;
// The rectangles the body recorded, by the event type it saw.
std::map<int32_t, std::vector<OrrinEngine::Rect>> g_Rects;

void Record(OrrinEngine::Rect rect)
{
    g_Rects[int32_t(OrrinEngine::Event::get_current()->get_type())].push_back(rect);
}

class LayoutProbe : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(LayoutProbe)
public:
    void OnGUI()
    {
        SCRIPT_FRAME();
        if (g_Body)
            g_Body();
    }
    void DrawBody(int32_t id)
    {
        if (g_WindowBody)
            g_WindowBody(id);
    }
    OrrinEngine::WindowFunction* Body()
    {
        using OrrinEngine::WindowFunction;
        return WindowFunction::FromMember<&LayoutProbe::DrawBody, WindowFunction>(
            reinterpret_cast<System::Object*>(this));
    }
};

void Populate()
{
    ScriptRuntime::ClassOf<LayoutProbe>();
}
SCRIPT_DEFINE_IMAGE(Image, "GUILayoutTestGame.dll", Populate)
} // namespace GUILayoutTestGame

SCRIPT_DEFINE_CLASS(GUILayoutTestGame::LayoutProbe, OrrinEngine::ScriptBehaviour, "GUILayoutTestGame", "LayoutProbe",
                    GUILayoutTestGame::Image)
{
    builder.Constructor<>();
    builder.Method<&GUILayoutTestGame::LayoutProbe::DrawBody>("DrawBody");
}

namespace GUILayoutTestsLocal
{
using GUILayoutTestGame::g_Rects;
using GUILayoutTestGame::LayoutProbe;
using GUILayoutTestGame::Record;
using OrrinEngine::EventType;
using OrrinEngine::GUI;
using OrrinEngine::GUILayout;
using OrrinEngine::GUILayoutOption;
using OrrinEngine::GUILayoutOptionType;
using OrrinEngine::GUILayoutUtility;
using OrrinEngine::GUIStyle;
using OrrinEngine::GUIUtility;
using OrrinEngine::MakeGUILayoutOptions;
using OrrinEngine::Rect;

class GUILayoutTest : public BehaviourFrameTest, protected GUIPlayerFrames
{
protected:
    void SetUp() override
    {
        SetUpWithImages({GUILayoutTestGame::Image()});
        GUILayoutTestGame::g_Body = nullptr;
        GUILayoutTestGame::g_WindowBody = nullptr;
        g_Rects.clear();
        StartGUI();
        ASSERT_NE(m_Skin, nullptr);
        m_Probe = InstanceOf<LayoutProbe>(AddBehaviour("Probe", ScriptRuntime::ClassOf<LayoutProbe>()));
    }
    void TearDown() override
    {
        GUILayoutTestGame::g_Body = nullptr;
        GUILayoutTestGame::g_WindowBody = nullptr;
        StopGUI();
        BehaviourFrameTest::TearDown();
    }
    std::vector<Rect>& Seen(EventType type) { return g_Rects[int32_t(type)]; }

    LayoutProbe* m_Probe = nullptr;
};

void ExpectRect(const Rect& rect, float x, float y, float width, float height)
{
    EXPECT_FLOAT_EQ(rect.get_x(), x);
    EXPECT_FLOAT_EQ(rect.get_y(), y);
    EXPECT_FLOAT_EQ(rect.get_width(), width);
    EXPECT_FLOAT_EQ(rect.get_height(), height);
}

// An entry of a width range that stretches with the weight (0: not at all), 20 high.
Rect RangeEntry(float minWidth, float maxWidth, int32_t weight, GUIStyle* style = nullptr)
{
    GUILayoutOption* stretch =
        ScriptRuntime::New<GUILayoutOption>(GUILayoutOptionType::stretchWidth, ScriptRuntime::Box<int32_t>(weight));
    const Rect rect = GUILayoutUtility::DoGetRect(
        minWidth, maxWidth, 20, 20, style != nullptr ? style : GUIStyle::get_none(), MakeGUILayoutOptions({stretch}));
    Record(rect);
    return rect;
}

GUIStyle* StyleWithMargins(int32_t left, int32_t right)
{
    GUIStyle* style = ScriptRuntime::New<GUIStyle>();
    auto* native = static_cast<::GUIStyle*>(style->m_Ptr);
    native->m_Margin.left = left;
    native->m_Margin.right = right;
    return style;
}

GUIStyle* StyleWithPadding(int32_t left, int32_t right)
{
    GUIStyle* style = ScriptRuntime::New<GUIStyle>();
    auto* native = static_cast<::GUIStyle*>(style->m_Ptr);
    native->m_Padding.left = left;
    native->m_Padding.right = right;
    return style;
}

struct RowCase
{
    const char* name;
    float groupWidth;
    std::function<void()> row;
    std::vector<float> xs;
    std::vector<float> widths;
    // The row's own style; none when null.
    std::function<GUIStyle*()> groupStyle = nullptr;
};

// A horizontal group of a fixed width shares it out: between a range's ends by the same fraction, the room
// beyond the maxima by stretch weight, flexible space (weight 10000) taking nearly all of it, spaces without
// margins, and the larger of two touching margins between neighbours. Each row is also replayed in the repaint
// exactly as the mouse event saw it, and the layout event only ever hands out the placeholder.
TEST_F(GUILayoutTest, AHorizontalGroupSharesItsWidth)
{
    const std::vector<RowCase> cases = {
        {"range and stretching entry",
         300,
         []
         {
             RangeEntry(50, 100, 0);
             RangeEntry(50, 50, 1);
         },
         {0, 100},
         {100, 200}},
        {"flexible space pushes the last entry to the right edge",
         300,
         []
         {
             RangeEntry(40, 40, 0);
             GUILayout::FlexibleSpace();
             RangeEntry(40, 40, 0);
         },
         {0, 260},
         {40, 40}},
        {"two flexible spaces share equally",
         300,
         []
         {
             RangeEntry(40, 40, 0);
             GUILayout::FlexibleSpace();
             RangeEntry(40, 40, 0);
             GUILayout::FlexibleSpace();
             RangeEntry(40, 40, 0);
         },
         {0, 130, 260},
         {40, 40, 40}},
        {"too narrow: every entry at its minimum",
         300,
         []
         {
             RangeEntry(200, 250, 0);
             RangeEntry(200, 250, 0);
         },
         {0, 200},
         {200, 200}},
        {"halfway between minima and maxima",
         150,
         []
         {
             RangeEntry(50, 100, 0);
             RangeEntry(50, 100, 0);
         },
         {0, 75},
         {75, 75}},
        {"a space adds its width and no margin of its own",
         300,
         []
         {
             RangeEntry(40, 40, 0, StyleWithMargins(4, 4));
             GUILayout::Space(10);
             RangeEntry(40, 40, 0, StyleWithMargins(4, 4));
         },
         {0, 54},
         {40, 40}},
        {"the larger of touching margins",
         300,
         []
         {
             RangeEntry(50, 50, 0, StyleWithMargins(0, 4));
             RangeEntry(50, 50, 0, StyleWithMargins(8, 0));
         },
         {0, 58},
         {50, 50}},
        {"a styled row keeps its padding or a larger outer margin (right 9), halves rounding up",
         300,
         []
         {
             RangeEntry(50, 50, 1, StyleWithMargins(2, 0));
             RangeEntry(50, 50, 1, StyleWithMargins(0, 9));
         },
         {6, 149},
         {143, 143},
         [] { return StyleWithPadding(6, 4); }},
    };
    for (const RowCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        g_Rects.clear();
        GUILayoutTestGame::g_Body = [&row]
        {
            GUILayout::BeginHorizontal(row.groupStyle ? row.groupStyle() : GUIStyle::get_none(),
                                       MakeGUILayoutOptions({GUILayout::Width(row.groupWidth)}));
            row.row();
            GUILayout::EndHorizontal();
        };
        LogCapture log;
        PlayerFrame({Mouse(InputEvent::kMouseDown, 900, 900)});
        EXPECT_TRUE(log.Errors().empty()) << (log.Errors().empty() ? "" : log.Errors().front());
        const std::vector<Rect>& placed = Seen(EventType::Repaint);
        ASSERT_EQ(placed.size(), row.xs.size());
        for (size_t i = 0; i < placed.size(); ++i)
        {
            EXPECT_FLOAT_EQ(placed[i].get_x(), row.xs[i]) << i;
            EXPECT_FLOAT_EQ(placed[i].get_width(), row.widths[i]) << i;
        }
        const std::vector<Rect>& mouse = Seen(EventType::MouseDown);
        ASSERT_EQ(mouse.size(), placed.size());
        for (size_t i = 0; i < placed.size(); ++i)
            EXPECT_TRUE(mouse[i] == placed[i]) << i;
        for (const Rect& rect : Seen(EventType::Layout))
            ExpectRect(rect, 0, 0, 1, 1);
    }
}

// A label and two buttons stacked in the top-level group: each starts below the one before plus the larger of
// the touching margins (the buttons' 4); the buttons sit inside their margins, the label spans the width.
TEST_F(GUILayoutTest, AVerticalStackKeepsMarginsBetweenControls)
{
    GUILayoutTestGame::g_Body = []
    {
        GUILayout::Label(System::String::New("Heading"));
        Record(GUILayoutUtility::GetLastRect());
        GUILayout::Button(System::String::New("One"));
        Record(GUILayoutUtility::GetLastRect());
        GUILayout::Button(System::String::New("Two"));
        Record(GUILayoutUtility::GetLastRect());
    };
    LogCapture log;
    PlayerFrame();
    EXPECT_TRUE(log.Errors().empty()) << (log.Errors().empty() ? "" : log.Errors().front());
    const std::vector<Rect>& placed = Seen(EventType::Repaint);
    ASSERT_EQ(placed.size(), 3u);
    const Rect& label = placed[0];
    EXPECT_FLOAT_EQ(label.get_x(), 0);
    EXPECT_FLOAT_EQ(label.get_y(), 0);
    EXPECT_GT(label.get_height(), 0);
    for (size_t i = 1; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(placed[i].get_y(), placed[i - 1].get_yMax() + 4) << i;
        EXPECT_FLOAT_EQ(placed[i].get_x(), label.get_x() + 4) << i;
        EXPECT_FLOAT_EQ(placed[i].get_width(), label.get_width() - 8) << i;
        EXPECT_GT(placed[i].get_height(), 0) << i;
    }
    for (const Rect& rect : Seen(EventType::Layout))
        ExpectRect(rect, 0, 0, 1, 1);
}

// A repaint that asks for more rectangles than its layout event recorded fails with the layout's message and
// leaves the next frame working.
TEST_F(GUILayoutTest, AskingForMoreRectanglesThanRecordedFails)
{
    bool extra = true;
    GUILayoutTestGame::g_Body = [&extra]
    {
        RangeEntry(30, 30, 0);
        if (extra && OrrinEngine::Event::get_current()->get_type() == EventType::Repaint)
            GUILayoutUtility::GetRect(30, 10);
    };
    {
        LogCapture log;
        PlayerFrame();
        bool found = false;
        for (const std::string& error : log.Errors())
            found = found || error.find("Getting control 1's position in a group with only 1 controls when doing "
                                        "Repaint") != std::string::npos;
        EXPECT_TRUE(found);
    }
    extra = false;
    g_Rects.clear();
    LogCapture log;
    PlayerFrame();
    EXPECT_TRUE(log.Errors().empty());
    ASSERT_EQ(Seen(EventType::Repaint).size(), 1u);
    ExpectRect(Seen(EventType::Repaint)[0], 0, 0, 30, 20);
}

// The skin's slider has no padding and a thumb 12 wide, so on 112 pixels one pixel is one unit from 0 to 100:
// dragging the thumb moves the value by the mouse's travel, clamped at both ends; pressing beside the thumb
// jumps to the value under the mouse; once released, drags change nothing.
TEST_F(GUILayoutTest, ASliderFollowsTheDraggedThumbWithinItsEnds)
{
    float value = 0;
    GUILayoutTestGame::g_Body = [this, &value]
    {
        value = GUI::HorizontalSlider(Rect(20, 20, 112, 12), value, 0, 100, m_Skin->get_horizontalSlider(),
                                      m_Skin->get_horizontalSliderThumb());
    };
    PlayerFrame();
    struct Step
    {
        int type;
        float x;
        float expected;
    };
    const Step steps[] = {
        {InputEvent::kMouseDown, 26, 0},  {InputEvent::kMouseDrag, 56, 30}, {InputEvent::kMouseDrag, 400, 100},
        {InputEvent::kMouseDrag, -50, 0}, {InputEvent::kMouseDrag, 46, 20}, {InputEvent::kMouseUp, 46, 20},
        {InputEvent::kMouseDown, 86, 60}, {InputEvent::kMouseUp, 86, 60},   {InputEvent::kMouseDrag, 30, 60},
    };
    for (const Step& step : steps)
    {
        PlayerFrame({Mouse(step.type, step.x, 26)});
        EXPECT_FLOAT_EQ(value, step.expected) << "event " << step.type << " at " << step.x;
    }
}

// A slider whose ends are equal (a slider from -1 to count - 1 over an empty list) draws its thumb at the start
// and ignores presses, instead of placing its thumb at an infinite position.
TEST_F(GUILayoutTest, ASliderWithEqualEndsStaysPut)
{
    float value = -1;
    GUILayoutTestGame::g_Body = [this, &value]
    {
        value = GUI::HorizontalSlider(Rect(20, 20, 112, 12), value, -1, -1, m_Skin->get_horizontalSlider(),
                                      m_Skin->get_horizontalSliderThumb());
    };
    LogCapture log;
    PlayerFrame();
    PlayerFrame({Mouse(InputEvent::kMouseDown, 80, 26)});
    PlayerFrame({Mouse(InputEvent::kMouseDrag, 120, 26), Mouse(InputEvent::kMouseUp, 120, 26)});
    EXPECT_FLOAT_EQ(value, -1);
    EXPECT_EQ(GUIUtility::get_hotControl(), 0);
    EXPECT_TRUE(log.Errors().empty()) << (log.Errors().empty() ? "" : log.Errors().front());
}

// A click into a text field opens the keyboard that typed text reaches: characters are appended, backspace
// removes the last one, and the field hands back the keyboard's text; return closes the keyboard.
TEST_F(GUILayoutTest, ATextFieldTakesTypedTextAfterAClick)
{
    System::String* text = System::String::New("7");
    Rect field;
    GUILayoutTestGame::g_Body = [&text, &field]
    {
        text = GUILayout::TextField(text, MakeGUILayoutOptions({GUILayout::Width(120)}));
        if (OrrinEngine::Event::get_current()->get_type() == EventType::Repaint)
            field = GUILayoutUtility::GetLastRect();
    };
    PlayerFrame();
    ASSERT_GT(field.get_height(), 0);
    Type("12");
    EXPECT_EQ(text->ToUtf8(), "7") << "typing before the field has focus goes nowhere";

    Click(field.get_x() + 5, field.get_y() + field.get_height() / 2);
    ASSERT_TRUE(IsOnScreenKeyboardViewActive());
    Type("42");
    EXPECT_EQ(text->ToUtf8(), "742");
    Type("", {kKeyBackspace});
    EXPECT_EQ(text->ToUtf8(), "74");
    Type("", {kKeyReturn});
    EXPECT_EQ(text->ToUtf8(), "74");
    PlayerFrame();
    EXPECT_EQ(text->ToUtf8(), "74");
}

// The window's drag handle takes the mouse on a press inside the window; each drag keeps the grab point under
// the mouse, and the next declaration with the script's old rectangle answers the dragged one.
TEST_F(GUILayoutTest, AWindowMovesWithDragWindow)
{
    Rect window(10, 10, 200, 100);
    int32_t bodyCalls = 0;
    GUILayoutTestGame::g_WindowBody = [&bodyCalls](int32_t)
    {
        ++bodyCalls;
        GUI::DragWindow();
    };
    GUILayoutTestGame::g_Body = [this, &window]
    { window = GUI::Window(7, window, m_Probe->Body(), System::String::New("Drag me")); };
    LogCapture log;
    PlayerFrame();
    EXPECT_GT(bodyCalls, 0);
    PlayerFrame({Mouse(InputEvent::kMouseDown, 50, 15)});
    PlayerFrame({Mouse(InputEvent::kMouseDrag, 100, 40)});
    PlayerFrame({Mouse(InputEvent::kMouseDrag, 150, 65)});
    PlayerFrame({Mouse(InputEvent::kMouseUp, 150, 65)});
    ExpectRect(window, 110, 60, 200, 100);
    // Released: a later drag leaves it where it is.
    PlayerFrame({Mouse(InputEvent::kMouseDrag, 300, 300)});
    ExpectRect(window, 110, 60, 200, 100);
    EXPECT_TRUE(log.Errors().empty()) << (log.Errors().empty() ? "" : log.Errors().front());
}

// A laid-out window sizes itself to its content: as wide as it was asked to be and as tall as its controls.
TEST_F(GUILayoutTest, ALaidOutWindowFitsItsContent)
{
    Rect window(10, 10, 150, 0);
    GUILayoutTestGame::g_WindowBody = [](int32_t)
    {
        Record(GUILayoutUtility::GetRect(60, 30));
        Record(GUILayoutUtility::GetRect(60, 30));
    };
    GUILayoutTestGame::g_Body = [this, &window]
    { window = GUILayout::Window(8, window, m_Probe->Body(), System::String::New("Fits")); };
    LogCapture log;
    PlayerFrame();
    PlayerFrame();
    EXPECT_TRUE(log.Errors().empty()) << (log.Errors().empty() ? "" : log.Errors().front());
    auto* style = static_cast<::GUIStyle*>(m_Skin->get_window()->m_Ptr);
    const float top = float(style->m_Padding.top);
    const float bottom = float(style->m_Padding.bottom);
    ExpectRect(window, 10, 10, 150, top + 30 + 30 + bottom);
    const std::vector<Rect>& placed = Seen(EventType::Repaint);
    ASSERT_GE(placed.size(), 2u);
    EXPECT_FLOAT_EQ(placed[0].get_y(), top);
    EXPECT_FLOAT_EQ(placed[1].get_y(), top + 30);
}

// The debug text: each entry's type, style and spans on one line, a group's children indented by 4 inside braces,
// and the shared indentation back where it was afterwards.
TEST_F(GUILayoutTest, TheDebugTextIndentsEachGroupsEntries)
{
    GUIStyle* style = ScriptRuntime::New<GUIStyle>();
    style->set_name(System::String::New("box"));
    auto* inner = ScriptRuntime::New<OrrinEngine::GUILayoutGroup>();
    auto* entry = ScriptRuntime::New<OrrinEngine::GUILayoutEntry>(10.0f, 20.5f, 5.0f, 5.0f, style);
    entry->rect = Rect(2, 3, 10, 5);
    entry->stretchWidth = 1;
    inner->Add(entry);
    auto* outer = ScriptRuntime::New<OrrinEngine::GUILayoutGroup>();
    outer->m_Style = nullptr;
    outer->Add(inner);
    const std::string text = ScriptRuntime::ToUtf8(reinterpret_cast<System::Object*>(outer)->ToString());
    EXPECT_EQ(text, "OrrinEngine.GUILayoutGroup-NULL (x:0-0, y:0-0)   -   W: 0-0+, H: 0-0 Margins: 100 {\n"
                    "    OrrinEngine.GUILayoutGroup- (x:0-0, y:0-0)   -   W: 0-0+, H: 0-0 Margins: 100 {\n"
                    "        OrrinEngine.GUILayoutEntry-box (x:2-12, y:3-8)   -   W: 10-20.5+, H: 5-5\n"
                    "    }\n"
                    "}");
    EXPECT_EQ(OrrinEngine::GUILayoutEntry::indent, 0);
}

} // namespace GUILayoutTestsLocal
