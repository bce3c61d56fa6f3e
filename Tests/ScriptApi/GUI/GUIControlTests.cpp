#include "Tests/ScriptApi/Behaviours/BehaviourFrameTest.h"

#include <functional>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/GUI/Event.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/GUI/GUIGridSizer.h"
#include "ScriptApi/GUI/GUILayout.h"
#include "ScriptApi/GUI/GUIScrollGroup.h"
#include "ScriptApi/GUI/GUISkin.h"
#include "Tests/ScriptApi/GUI/GUIPlayerFrames.h"
#include "Tests/Support/LogCapture.h"

// Toggles, repeat buttons, toolbars, grids, password fields and texture placement as a game script's OnGUI drives
// them on the player's frames. The probe's OnGUI runs whatever the test installs.
namespace GUIControlTestGame
{
ScriptRuntime::Image* Image();

std::function<void()> g_ControlBody;

class ControlProbe : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(ControlProbe)
public:
    void OnGUI()
    {
        SCRIPT_FRAME();
        if (g_ControlBody)
            g_ControlBody();
    }
};

void Populate()
{
    ScriptRuntime::ClassOf<ControlProbe>();
}
SCRIPT_DEFINE_IMAGE(Image, "GUIControlTestGame.dll", Populate)
} // namespace GUIControlTestGame

SCRIPT_DEFINE_CLASS(GUIControlTestGame::ControlProbe, OrrinEngine::ScriptBehaviour, "GUIControlTestGame",
                    "ControlProbe", GUIControlTestGame::Image)
{
    builder.Constructor<>();
}

namespace GUIControlTestsLocal
{
namespace OE = OrrinEngine;
using GUIControlTestGame::ControlProbe;

class GUIControlTest : public BehaviourFrameTest, protected GUIPlayerFrames
{
protected:
    void SetUp() override
    {
        SetUpWithImages({GUIControlTestGame::Image()});
        GUIControlTestGame::g_ControlBody = nullptr;
        StartGUI();
        ASSERT_NE(m_Skin, nullptr);
        AddBehaviour("Probe", ScriptRuntime::ClassOf<ControlProbe>());
    }
    void TearDown() override
    {
        GUIControlTestGame::g_ControlBody = nullptr;
        StopGUI();
        BehaviourFrameTest::TearDown();
    }
};

OE::GUIStyle* GridStyle(const char* name, int32_t margin)
{
    OE::GUIStyle* style = ScriptRuntime::New<OE::GUIStyle>();
    style->set_name(System::String::New(name));
    auto* native = static_cast<::GUIStyle*>(style->m_Ptr);
    native->m_Margin.left = native->m_Margin.right = native->m_Margin.top = native->m_Margin.bottom = margin;
    return style;
}

ScriptRuntime::ArrayOf<OE::GUIContent*>* Contents(std::initializer_list<const char*> texts)
{
    auto* contents = ScriptRuntime::ArrayOf<OE::GUIContent*>::New(int32_t(texts.size()));
    int32_t i = 0;
    for (const char* text : texts)
        (*contents)[i++] = ScriptRuntime::New<OE::GUIContent>(System::String::New(text));
    return contents;
}

void ExpectGridRect(const OE::Rect& rect, float x, float y, float width, float height)
{
    EXPECT_FLOAT_EQ(rect.get_x(), x);
    EXPECT_FLOAT_EQ(rect.get_y(), y);
    EXPECT_FLOAT_EQ(rect.get_width(), width);
    EXPECT_FLOAT_EQ(rect.get_height(), height);
}

// A click flips the toggle and marks the GUI changed; every other event hands the value back as it was.
TEST_F(GUIControlTest, AToggleFlipsOnAClickOnly)
{
    bool value = false;
    int32_t changes = 0;
    GUIControlTestGame::g_ControlBody = [&]
    {
        OE::GUI::set_changed(false);
        value = OE::GUI::Toggle(OE::Rect(10, 10, 80, 20), value, System::String::New("Sound"));
        changes += OE::GUI::get_changed() ? 1 : 0;
    };
    PlayerFrame();
    EXPECT_FALSE(value);
    Click(20, 15);
    EXPECT_TRUE(value);
    EXPECT_EQ(changes, 1);
    Click(200, 15);
    EXPECT_TRUE(value);
    Click(20, 15);
    EXPECT_FALSE(value);
    EXPECT_EQ(changes, 2);
}

// Held over it, the repeat button is true in each repaint; dragged off while still held it is false, and the
// release over it is true once more.
TEST_F(GUIControlTest, ARepeatButtonRepeatsWhileHeldOverIt)
{
    std::vector<bool> repaints;
    int32_t releases = 0;
    GUIControlTestGame::g_ControlBody = [&]
    {
        const bool pressed =
            OE::GUI::RepeatButton(OE::Rect(10, 10, 50, 30), OE::GUIContent::Temp(static_cast<System::String*>(nullptr)), m_Skin->get_button());
        const OE::EventType type = OE::Event::get_current()->get_type();
        if (type == OE::EventType::Repaint)
            repaints.push_back(pressed);
        else if (pressed)
            ++releases;
    };
    PlayerFrame({Mouse(InputEvent::kMouseDown, 20, 20)});
    PlayerFrame();
    PlayerFrame({Mouse(InputEvent::kMouseDrag, 120, 20)});
    PlayerFrame({Mouse(InputEvent::kMouseDrag, 30, 20)});
    PlayerFrame({Mouse(InputEvent::kMouseUp, 30, 20)});
    PlayerFrame();
    EXPECT_EQ(repaints, (std::vector<bool>{true, true, false, true, false, false}));
    EXPECT_EQ(releases, 1);
}

// Toolbar styles come from the style's name: left and right where the skin has them (custom styles found without
// regard to case), the style itself for a missing middle; a style the skin lacks is warned of and drawn red.
// Enumerating the skin gives each filed style once.
TEST_F(GUIControlTest, AToolbarFindsItsOuterStylesByName)
{
    OE::GUIStyle* left = GridStyle("ButtonLeft", 0);
    OE::GUIStyle* right = GridStyle("buttonright", 0);
    auto* custom = ScriptRuntime::ArrayOf<OE::GUIStyle*>::New(2);
    (*custom)[0] = left;
    (*custom)[1] = right;
    m_Skin->set_customStyles(custom);
    OE::GUIStyle* button = m_Skin->get_button();
    GUIControlTestGame::g_ControlBody = [&]
    {
        OE::GUIStyle* style = button;
        OE::GUIStyle* first = nullptr;
        OE::GUIStyle* mid = nullptr;
        OE::GUIStyle* last = nullptr;
        OE::GUI::FindStyles(style, first, mid, last);
        EXPECT_EQ(first, left);
        EXPECT_EQ(mid, button);
        EXPECT_EQ(last, right);
        EXPECT_EQ(m_Skin->FindStyle(System::String::New("BUTTON")), button);
        EXPECT_EQ(m_Skin->FindStyle(System::String::New("buttonmid")), nullptr);
        if (OE::Event::get_current()->get_type() != OE::EventType::Repaint)
            return;
        LogCapture log;
        OE::GUIStyle* error = m_Skin->GetStyle(System::String::New("x"));
        EXPECT_EQ(error, OE::GUISkin::get_error());
        EXPECT_TRUE(error->get_stretchHeight());
        EXPECT_FALSE(error->get_normal()->get_textColor() != OE::Color(1, 0, 0, 1));
        EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"Unable to find style 'x' in skin '" +
                                                            ScriptRuntime::ToUtf8(m_Skin->get_name()) + "' Repaint"}));
    };
    PlayerFrame();
    int count = 0;
    bool sawLeft = false;
    for (System::Collections::IEnumerator* styles = m_Skin->GetEnumerator(); styles->MoveNext(); ++count)
        sawLeft |= styles->get_Current() == reinterpret_cast<System::Object*>(left);
    EXPECT_EQ(count, 22);
    EXPECT_TRUE(sawLeft);
    m_Skin->set_customStyles(ScriptRuntime::ArrayOf<OE::GUIStyle*>::New(1));
}

// Custom styles are filed after the built-in ones: one named like a built-in style takes its place in the lookup
// (the built-in field keeps its own), of two with one name the later wins, and an empty slot adds nothing.
TEST_F(GUIControlTest, LaterStylesWinInTheSkinsLookup)
{
    OE::GUIStyle* button = m_Skin->get_button();
    OE::GUIStyle* replacement = GridStyle("Button", 1);
    OE::GUIStyle* first = GridStyle("extra", 1);
    OE::GUIStyle* second = GridStyle("EXTRA", 2);
    auto* custom = ScriptRuntime::ArrayOf<OE::GUIStyle*>::New(4);
    (*custom)[0] = replacement;
    (*custom)[1] = first;
    (*custom)[2] = nullptr;
    (*custom)[3] = second;
    m_Skin->set_customStyles(custom);
    EXPECT_EQ(m_Skin->FindStyle(System::String::New("button")), replacement);
    EXPECT_EQ(m_Skin->get_button(), button);
    EXPECT_EQ(m_Skin->FindStyle(System::String::New("Extra")), second);
    int count = 0;
    for (System::Collections::IEnumerator* styles = m_Skin->GetEnumerator(); styles->MoveNext(); ++count)
    {
    }
    EXPECT_EQ(count, 21) << "twenty built-in names and one more";
    m_Skin->set_customStyles(ScriptRuntime::ArrayOf<OE::GUIStyle*>::New(1));
}

// A style's line height is its font's line spacing rounded half up.
TEST_F(GUIControlTest, LineHeightRoundsHalfUp)
{
    struct Case
    {
        float spacing;
        float lineHeight;
    };
    for (const Case& c : {Case{12.5f, 13}, Case{12.49f, 12}})
    {
        Font* font = MakeFixedBitmapFont();
        font->SetLineSpacing(c.spacing);
        OE::GUIStyle* style = ScriptRuntime::New<OE::GUIStyle>();
        style->set_font(reinterpret_cast<OE::Font*>(GetOrCreateScriptingWrapper(font)));
        EXPECT_FLOAT_EQ(style->get_lineHeight(), c.lineHeight) << c.spacing;
        DestroyObjectNow(font);
    }
}

// A 2 x 2 grid of 100 x 50 whose style has margins of 4: buttons of 48 x 23, the second at x 52, the third at
// (0, 27); a three-wide toolbar spaces its buttons by the larger touching margin and rounds their edges.
TEST_F(GUIControlTest, GridButtonsSpaceByTheirMargins)
{
    GUIControlTestGame::g_ControlBody = [&]
    {
        OE::GUIStyle* style = GridStyle("grid", 4);
        auto* rects = OE::GUI::CalcMouseRects(OE::Rect(0, 0, 100, 50), 4, 2, 48, 23, style, style, style, style);
        ExpectGridRect((*rects)[0], 0, 0, 48, 23);
        ExpectGridRect((*rects)[1], 52, 0, 48, 23);
        ExpectGridRect((*rects)[2], 0, 27, 48, 23);
        ExpectGridRect((*rects)[3], 52, 27, 48, 23);
        OE::GUIStyle* first = GridStyle("first", 2);
        OE::GUIStyle* last = GridStyle("last", 6);
        auto* row = OE::GUI::CalcMouseRects(OE::Rect(0, 0, 100, 20), 3, 3, 30.5f, 20, style, first, style, last);
        ExpectGridRect((*row)[0], 0, 0, 31, 20);
        ExpectGridRect((*row)[1], 35, 0, 30, 20);
        ExpectGridRect((*row)[2], 71, 0, 31, 20);

        struct Hit
        {
            float x, y;
            bool nearest;
            int32_t expected;
        };
        const Hit hits[] = {{10, 10, false, 0}, {52, 0, false, 1},  {50, 10, false, -1}, {50, 10, true, 0},
                            {99, 49, true, 3},  {500, 30, true, 3}, {1e5f, 0, true, -1}};
        for (const Hit& hit : hits)
            EXPECT_EQ(OE::GUI::GetButtonGridMouseSelection(rects, OE::Vector2(hit.x, hit.y), hit.nearest), hit.expected)
                << hit.x << ", " << hit.y;
    };
    PlayerFrame();
}

// A grid pressed on a button and released outside it selects the nearest button; a press outside the grid does
// not take it, and a grid without columns warns and keeps its selection.
TEST_F(GUIControlTest, ASelectionGridPicksTheNearestButtonOnRelease)
{
    int32_t selected = 0;
    int32_t xCount = 2;
    GUIControlTestGame::g_ControlBody = [&]
    {
        selected = OE::GUI::SelectionGrid(OE::Rect(100, 100, 100, 50), selected, Contents({"a", "b", "c", "d"}), xCount,
                                          m_Skin->get_button());
    };
    PlayerFrame();
    PlayerFrame({Mouse(InputEvent::kMouseDown, 190, 140), Mouse(InputEvent::kMouseUp, 400, 140)});
    EXPECT_EQ(selected, 3);
    PlayerFrame({Mouse(InputEvent::kMouseDown, 20, 20), Mouse(InputEvent::kMouseUp, 110, 110)});
    EXPECT_EQ(selected, 3);
    LogCapture log;
    xCount = 0;
    PlayerFrame({Mouse(InputEvent::kMouseDown, 110, 110), Mouse(InputEvent::kMouseUp, 110, 110)});
    EXPECT_EQ(selected, 3);
    EXPECT_TRUE(log.ContainsPart("Set xCount to a positive value."));
}

// The password shows as mask characters only where it is drawn or pressed.
TEST_F(GUIControlTest, APasswordIsMaskedInRepaintsOnly)
{
    std::vector<std::string> shown;
    GUIControlTestGame::g_ControlBody = [&]
    {
        const OE::EventType type = OE::Event::get_current()->get_type();
        if (type == OE::EventType::Repaint || type == OE::EventType::KeyDown)
            shown.push_back(
                ScriptRuntime::ToUtf8(OE::GUI::PasswordFieldGetStrToShow(System::String::New("abc"), u'*')));
    };
    InputEvent key;
    key.type = InputEvent::kKeyDown;
    key.keyCode = 'a';
    PlayerFrame({key});
    EXPECT_EQ(shown, (std::vector<std::string>{"abc", "***"}));
}

// State objects of controls that came and went are let go past a bound; the hot control's survives.
TEST_F(GUIControlTest, StateObjectsStayBounded)
{
    GUIControlTestGame::g_ControlBody = [&]
    {
        OE::SliderState* held = OE::GUIUtility::GetStateObject<OE::SliderState>(-7);
        held->dragStartPos = 42;
        OE::GUIUtility::set_hotControl(-7);
        for (int32_t id = 1; id <= 3000; ++id)
            OE::GUIUtility::GetStateObject<OE::SliderState>(-100 - id);
        EXPECT_LE(OE::GUIStateObjects::s_StateCache->get_Count(), 1024);
        EXPECT_EQ(OE::GUIUtility::GetStateObject<OE::SliderState>(-7), held);
        OE::GUIUtility::set_hotControl(0);
    };
    PlayerFrame();
}

// A script can make current only an event record an Event made, and ask a style only for its four offsets.
TEST_F(GUIControlTest, NativeRecordsAreChecked)
{
    InputEvent stray;
    EXPECT_THROW(SCRIPT_INTERNAL_CALL(void (*)(void*), "OrrinEngine.Event::Internal_SetNativeEvent")(&stray),
                 ScriptRuntime::ScriptException);
    OE::Event* event = ScriptRuntime::New<OE::Event>();
    EXPECT_NO_THROW(SCRIPT_INTERNAL_CALL(void (*)(void*), "OrrinEngine.Event::Internal_SetNativeEvent")(event->m_Ptr));
    SCRIPT_INTERNAL_CALL(void (*)(void*), "OrrinEngine.Event::Internal_SetNativeEvent")(nullptr);
    OE::GUIStyle* style = ScriptRuntime::New<OE::GUIStyle>();
    using OffsetFn = void* (*)(OE::GUIStyle*, int32_t);
    EXPECT_NE(SCRIPT_INTERNAL_CALL(OffsetFn, "OrrinEngine.GUIStyle::GetRectOffsetPtr")(style, 3), nullptr);
    for (int32_t index : {-1, 4})
        EXPECT_THROW(SCRIPT_INTERNAL_CALL(OffsetFn, "OrrinEngine.GUIStyle::GetRectOffsetPtr")(style, index),
                     ScriptRuntime::ScriptException);
}

// An area lays its contents out from its own corner, as wide as the area, and closes its group in every event, also when a control
// inside it used the event.
TEST_F(GUIControlTest, AnAreaLaysOutInsideItsRectangle)
{
    std::vector<OE::Rect> placed;
    std::vector<int32_t> unbalanced;
    int32_t clicks = 0;
    GUIControlTestGame::g_ControlBody = [&]
    {
        const int32_t before = OE::GUILayoutUtility::current->layoutGroups->get_Count();
        OE::GUILayout::BeginArea(OE::Rect(50, 60, 200, 100));
        const OE::Rect rect = OE::GUILayoutUtility::GetRect(40, 20);
        if (OE::Event::get_current()->get_type() == OE::EventType::Repaint)
            placed.push_back(rect);
        if (OE::GUI::Button(OE::Rect(0, 0, 40, 20), System::String::New("in")))
            ++clicks;
        OE::GUILayout::EndArea();
        if (OE::GUILayoutUtility::current->layoutGroups->get_Count() != before)
            unbalanced.push_back(int32_t(OE::Event::get_current()->get_type()));
    };
    PlayerFrame();
    Click(60, 70);
    ASSERT_FALSE(placed.empty());
    ExpectGridRect(placed.back(), 0, 0, 200, 20);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(unbalanced.empty());
}

// GUI.matrix scales where the controls are hit; a matrix that cannot be inverted is refused with a message.
TEST_F(GUIControlTest, TheGUIMatrixScalesTheControls)
{
    int32_t clicks = 0;
    bool singular = false;
    GUIControlTestGame::g_ControlBody = [&]
    {
        if (singular)
            OE::GUI::set_matrix(OE::Matrix4x4::Scale(OE::Vector3(1, 1, 0)));
        else
            OE::GUI::set_matrix(OE::Matrix4x4::Scale(OE::Vector3(2, 2, 1)));
        if (OE::GUI::Button(OE::Rect(10, 10, 20, 20), System::String::New("x")))
            ++clicks;
        OE::GUI::set_matrix(OE::Matrix4x4::get_identity());
    };
    PlayerFrame();
    Click(15, 15);
    EXPECT_EQ(clicks, 0);
    Click(50, 50);
    EXPECT_EQ(clicks, 1);
    LogCapture log;
    singular = true;
    PlayerFrame();
    EXPECT_TRUE(log.ContainsPart("the matrix needs to be invertible"));
}

OE::TextEditor* EditorOn(const char* text, int32_t pos, int32_t selectPos)
{
    OE::TextEditor* editor = ScriptRuntime::New<OE::TextEditor>();
    editor->content->set_text(System::String::New(text));
    editor->pos = pos;
    editor->selectPos = selectPos;
    editor->position = OE::Rect(0, 0, 200, 20);
    return editor;
}

// Deleting and replacing the selection, either way round and past the end; copying (never from a password) and
// pasting over a selection; focus selecting a single line's text; clamping.
TEST_F(GUIControlTest, TheTextEditorEditsItsSelection)
{
    GUIControlTestGame::g_ControlBody = [&]
    {
        if (OE::Event::get_current()->get_type() != OE::EventType::Repaint)
            return;
        struct Edit
        {
            const char* text;
            int32_t pos, selectPos;
            const char* replace; // null: delete only
            const char* expected;
            int32_t expectedPos;
        };
        const Edit edits[] = {
            {"abcdefghij", 7, 2, nullptr, "abhij", 2}, {"abcdefghij", 2, 7, nullptr, "abhij", 2},
            {"abc", 9, 12, nullptr, "abc", 3},         {"abcdef", 3, 3, "xy", "abcxydef", 5},
            {"abcdef", 1, 4, "Z", "aZef", 2},
        };
        for (const Edit& edit : edits)
        {
            OE::TextEditor* editor = EditorOn(edit.text, edit.pos, edit.selectPos);
            if (edit.replace == nullptr)
                EXPECT_EQ(editor->DeleteSelection(), std::string(edit.text) != edit.expected) << edit.text;
            else
                editor->ReplaceSelection(System::String::New(edit.replace));
            EXPECT_EQ(ScriptRuntime::ToUtf8(editor->content->get_text()), edit.expected);
            EXPECT_EQ(editor->pos, edit.expectedPos);
            EXPECT_EQ(editor->selectPos, edit.expectedPos);
        }

        OE::GUIUtility::set_systemCopyBuffer(System::String::New("before"));
        OE::TextEditor* secret = EditorOn("hunter2", 0, 7);
        secret->isPasswordField = true;
        secret->Copy();
        EXPECT_EQ(ScriptRuntime::ToUtf8(OE::GUIUtility::get_systemCopyBuffer()), "before");
        OE::TextEditor* source = EditorOn("copy me", 5, 0);
        source->Copy();
        EXPECT_EQ(ScriptRuntime::ToUtf8(OE::GUIUtility::get_systemCopyBuffer()), "copy ");
        OE::TextEditor* target = EditorOn("abcdef", 1, 3);
        EXPECT_TRUE(target->Paste());
        EXPECT_EQ(ScriptRuntime::ToUtf8(target->content->get_text()), "acopy def");
        EXPECT_EQ(target->pos, 6);
        OE::GUIUtility::set_systemCopyBuffer(System::String::New(""));
        EXPECT_FALSE(target->Paste());
        EXPECT_EQ(ScriptRuntime::ToUtf8(target->content->get_text()), "acopy def");

        OE::TextEditor* field = EditorOn("focus", 2, -4);
        field->controlID = 4242;
        const int32_t keyboard = OE::GUIUtility::get_keyboardControl();
        OE::GUIUtility::set_keyboardControl(4242);
        field->ClampPos();
        EXPECT_EQ(field->pos, 0);
        EXPECT_EQ(field->selectPos, 5);
        OE::GUIUtility::set_keyboardControl(keyboard);
        field->selectPos = -3;
        field->ClampPos();
        EXPECT_EQ(field->selectPos, 0);
        EXPECT_EQ(field->m_iAltCursorPos, -1);
        // Text narrower than the field never scrolls sideways.
        field->scrollOffset = OE::Vector2(30, 0);
        field->UpdateScrollOffset();
        EXPECT_FLOAT_EQ(field->scrollOffset.x, 0);
    };
    PlayerFrame();
}

OE::GUIStyle* FixedStyle(float width, float height, int32_t margin)
{
    OE::GUIStyle* style = GridStyle("fixed", margin);
    style->set_fixedWidth(width);
    style->set_fixedHeight(height);
    return style;
}

// The arrows step the scroller by 10 a click; whichever way it runs, its value stays within its ends less the thumb.
TEST_F(GUIControlTest, AScrollerStaysWithinItsEndsLessTheThumb)
{
    struct Case
    {
        float left, right, start;
        float clickX;
        float expected;
    };
    // The decreasing arrow is at the left, the increasing one at the right of a 200-wide scroller.
    const Case cases[] = {
        {0, 100, 75, 195, 80}, {0, 100, 5, 5, 0},   {0, 100, 40, 195, 50},
        {100, 0, 75, 5, 80},   {100, 0, 5, 195, 0}, {100, 0, 40, 195, 30},
    };
    OE::GUIStyle* arrow = FixedStyle(10, 10, 0);
    OE::GUIStyle* trough = FixedStyle(0, 10, 0);
    OE::GUIStyle* thumb = FixedStyle(0, 10, 0);
    for (const Case& c : cases)
    {
        float value = c.start;
        GUIControlTestGame::g_ControlBody = [&]
        {
            value = OE::GUI::Scroller(OE::Rect(0, 0, 200, 10), value, 20, c.left, c.right, trough, thumb, arrow, arrow,
                                      true);
        };
        PlayerFrame();
        Click(c.clickX, 5);
        EXPECT_FLOAT_EQ(value, c.expected) << c.left << ".." << c.right << " from " << c.start;
    }
}

// The wheel over a scroll view moves it 20 a unit at the next pass, clamped to the content less what shows; ScrollTo
// brings a content rectangle into view the shortest way; an EndScrollView without its Begin is refused.
TEST_F(GUIControlTest, TheWheelAndScrollToMoveAScrollView)
{
    OE::Vector2 scroll(0, 0);
    std::function<void()> inside;
    GUIControlTestGame::g_ControlBody = [&]
    {
        scroll = OE::GUI::BeginScrollView(OE::Rect(10, 10, 100, 100), scroll, OE::Rect(0, 0, 100, 300), false, false,
                                          OE::GUIStyle::get_none(), OE::GUIStyle::get_none(), OE::GUIStyle::get_none());
        if (inside)
            inside();
        OE::GUI::EndScrollView();
    };
    auto wheel = [&](float x, float y, float delta)
    {
        InputEvent event = Mouse(InputEvent::kScrollWheel, x, y);
        event.deltaY = delta;
        PlayerFrame({event});
        PlayerFrame();
    };
    wheel(50, 50, 3);
    EXPECT_FLOAT_EQ(scroll.y, 60);
    wheel(50, 50, 100);
    EXPECT_FLOAT_EQ(scroll.y, 200);
    wheel(500, 50, -1);
    EXPECT_FLOAT_EQ(scroll.y, 200);
    wheel(50, 50, -1);
    EXPECT_FLOAT_EQ(scroll.y, 180);
    EXPECT_FLOAT_EQ(scroll.x, 0);

    struct Target
    {
        OE::Rect rect;
        float expected;
    };
    const Target targets[] = {{OE::Rect(0, 190, 10, 10), 180}, {OE::Rect(0, 20, 10, 10), 20},
                              {OE::Rect(0, 250, 10, 20), 170}, {OE::Rect(0, 10, 10, 500), 10},
                              {OE::Rect(0, 400, 10, 10), 200}};
    for (const Target& target : targets)
    {
        bool asked = false;
        inside = [&]
        {
            if (!asked)
                OE::GUI::ScrollTo(target.rect);
            asked = true;
        };
        PlayerFrame();
        inside = nullptr;
        PlayerFrame();
        EXPECT_FLOAT_EQ(scroll.y, target.expected) << target.rect.get_y();
    }

    GUIControlTestGame::g_ControlBody = [] { EXPECT_THROW(OE::GUI::EndScrollView(), ScriptRuntime::ScriptException); };
    PlayerFrame();
}

// A scroll group measures its content without the view's limits: 500 wide in a view of 200 needs a horizontal bar
// and scrolls 500; taller content than the view is placed again beside the vertical bar; a view that always shows
// its vertical bar gives the content the rest of its width.
TEST_F(GUIControlTest, AScrollGroupFindsTheScrollbarsItNeeds)
{
    struct Case
    {
        float contentWidth, contentHeight;
        bool alwaysVertical;
        bool needsHorizontal;
        float clientWidth, clientHeight;
    };
    const Case cases[] = {
        {500, 20, false, true, 500, 88},
        {100, 500, false, false, 186, 500},
        {100, 20, true, false, 186, 100},
    };
    for (const Case& c : cases)
    {
        auto* group = ScriptRuntime::New<OE::GUIScrollGroup>();
        group->horizontalScrollbar = FixedStyle(0, 12, 0);
        group->verticalScrollbar = FixedStyle(12, 0, 2);
        group->needsVerticalScrollbar = c.alwaysVertical;
        group->Add(ScriptRuntime::New<OE::GUILayoutEntry>(c.contentWidth, c.contentWidth, c.contentHeight,
                                                            c.contentHeight, OE::GUIStyle::get_none()));
        group->CalcWidth();
        EXPECT_LE(group->minWidth, 32);
        EXPECT_FLOAT_EQ(group->calcMinWidth, c.contentWidth);
        group->SetHorizontal(0, 200);
        group->CalcHeight();
        group->SetVertical(0, 100);
        EXPECT_EQ(group->needsHorizontalScrollbar, c.needsHorizontal) << c.contentWidth;
        EXPECT_FLOAT_EQ(group->clientWidth, c.clientWidth) << c.contentWidth;
        EXPECT_FLOAT_EQ(group->clientHeight, c.clientHeight) << c.contentWidth;
        EXPECT_FLOAT_EQ(group->rect.get_width(), 200);
        EXPECT_FLOAT_EQ(group->rect.get_height(), 100);
    }
}

// A grid sizer is one entry for all its buttons: 4 of 50 x 20 in rows of 2 with margins 4/6/2/3 take 106 x 43; a
// width option shares itself out among the columns; without columns the options alone size it.
TEST_F(GUIControlTest, AGridSizerSizesTheWholeGrid)
{
    OE::GUIStyle* style = FixedStyle(50, 20, 0);
    auto* native = static_cast<::GUIStyle*>(style->m_Ptr);
    native->m_Margin = {4, 6, 2, 3};
    OE::GUIStyle* loose = GridStyle("loose", 0);
    static_cast<::GUIStyle*>(loose->m_Ptr)->m_Margin = {4, 6, 2, 3};
    struct Case
    {
        int32_t buttons, xCount;
        OE::GUIStyle* style;
        OE::GUILayoutOptions* options;
        float minWidth, maxWidth, minHeight;
        int32_t rows;
    };
    const Case cases[] = {
        {4, 2, style, nullptr, 106, 106, 43, 2},
        {5, 2, style, nullptr, 106, 106, 66, 3},
        {4, 2, loose, OE::MakeGUILayoutOptions({OE::GUILayout::Width(206), OE::GUILayout::Height(43)}), 206, 206, 43, 2},
        {4, 0, style, OE::MakeGUILayoutOptions({OE::GUILayout::Width(30)}), 30, 30, 0, 0},
    };
    for (const Case& c : cases)
    {
        std::vector<const char*> texts(size_t(c.buttons), "");
        auto* contents = ScriptRuntime::ArrayOf<OE::GUIContent*>::New(c.buttons);
        for (int32_t i = 0; i < c.buttons; ++i)
            (*contents)[i] = ScriptRuntime::New<OE::GUIContent>(System::String::New(""));
        auto* sizer = ScriptRuntime::New<OE::GUIGridSizer>(contents, c.xCount, c.style, c.options);
        EXPECT_FLOAT_EQ(sizer->minWidth, c.minWidth) << c.buttons << " by " << c.xCount;
        EXPECT_FLOAT_EQ(sizer->maxWidth, c.maxWidth) << c.buttons << " by " << c.xCount;
        EXPECT_FLOAT_EQ(sizer->minHeight, c.minHeight) << c.buttons << " by " << c.xCount;
        EXPECT_EQ(sizer->get_rows(), c.rows);
    }
    EXPECT_EQ(ScriptRuntime::New<OE::GUIGridSizer>(Contents({"a", "b", "c", "d"}), 2, loose,
                                                   OE::MakeGUILayoutOptions({OE::GUILayout::Width(206)}))
                  ->minButtonWidth,
              100);
}

// The layout forms: a grid and a scroll view take their rectangles from the layout, the scroll view's content
// measured without its limits; a group of a type that is not a layout group is refused.
TEST_F(GUIControlTest, LaidOutGridsAndScrollViews)
{
    OE::GUIStyle* style = FixedStyle(50, 20, 0);
    static_cast<::GUIStyle*>(style->m_Ptr)->m_Margin = {4, 6, 2, 3};
    OE::GUIStyle* bar = OE::GUIStyle::get_none();
    std::vector<OE::Rect> grids;
    std::vector<OE::Vector2> clients;
    int32_t selected = 0;
    GUIControlTestGame::g_ControlBody = [&]
    {
        const bool repaint = OE::Event::get_current()->get_type() == OE::EventType::Repaint;
        selected = OE::GUILayout::SelectionGrid(selected, Contents({"a", "b", "c", "d"}), 2, style, nullptr);
        if (repaint)
            grids.push_back(OE::GUILayoutUtility::GetLastRect());
        OE::GUILayout::BeginScrollView(OE::Vector2(0, 0), false, false, bar, bar, OE::GUIStyle::get_none(),
                                       OE::MakeGUILayoutOptions({OE::GUILayout::Width(200), OE::GUILayout::Height(100)}));
        auto* group = reinterpret_cast<OE::GUIScrollGroup*>(OE::GUILayoutUtility::current->topLevel.Get());
        OE::GUILayoutUtility::GetRect(500, 300);
        if (repaint)
            clients.emplace_back(group->clientWidth, group->clientHeight);
        OE::GUILayout::EndScrollView();
    };
    PlayerFrame();
    ASSERT_FALSE(grids.empty());
    // The top group has no style, so the grid's top margin becomes the group's own.
    ExpectGridRect(grids.back(), 4, 0, 106, 43);
    ASSERT_FALSE(clients.empty());
    EXPECT_FLOAT_EQ(clients.back().x, 500);
    EXPECT_FLOAT_EQ(clients.back().y, 300);
    Click(4 + 56 + 10, 23 + 10);
    EXPECT_EQ(selected, 3);

    EXPECT_EQ(ScriptRuntime::ClassOf<OE::GUIScrollGroup>(),
              reinterpret_cast<System::Object*>(OE::GUILayoutUtility::CreateGUILayoutGroupInstanceOfType(
                                                    ScriptRuntime::TypeObjectOf<OE::GUIScrollGroup>()))
                  ->GetClass());
    try
    {
        OE::GUILayoutUtility::CreateGUILayoutGroupInstanceOfType(ScriptRuntime::TypeObjectOf<OE::GUIStyle>());
        ADD_FAILURE() << "a style is not a layout group";
    }
    catch (const ScriptRuntime::ScriptException& error)
    {
        EXPECT_NE(std::string(error.what()).find("LayoutType needs to be of type GUILayoutGroup"), std::string::npos);
    }
}

// A laid-out toolbar asks for its widest button times the count plus the margins between and around them: buttons
// measuring 40, 60 and 50 with margins of 2 take 60 x 3 + 8 = 188; one button takes its own style's width and
// margins.
TEST_F(GUIControlTest, ALaidOutToolbarAsksForItsWidestButtonEachTime)
{
    auto named = [](const char* name, float width)
    {
        OE::GUIStyle* style = FixedStyle(width, 20, 2);
        style->set_name(System::String::New(name));
        style->set_stretchWidth(false);
        return style;
    };
    OE::GUIStyle* bar = named("bar", 60);
    auto* custom = ScriptRuntime::ArrayOf<OE::GUIStyle*>::New(2);
    (*custom)[0] = named("barleft", 40);
    (*custom)[1] = named("barright", 50);
    m_Skin->set_customStyles(custom);
    std::vector<float> widths;
    GUIControlTestGame::g_ControlBody = [&]
    {
        OE::GUILayout::Toolbar(0, Contents({"a", "b", "c"}), bar, nullptr);
        if (OE::Event::get_current()->get_type() == OE::EventType::Repaint)
            widths.push_back(OE::GUILayoutUtility::GetLastRect().get_width());
        OE::GUILayout::Toolbar(0, Contents({"a"}), bar, nullptr);
        if (OE::Event::get_current()->get_type() == OE::EventType::Repaint)
            widths.push_back(OE::GUILayoutUtility::GetLastRect().get_width());
    };
    PlayerFrame();
    EXPECT_EQ(widths, (std::vector<float>{188, 64}));
    m_Skin->set_customStyles(ScriptRuntime::ArrayOf<OE::GUIStyle*>::New(1));
}

// Offsets grow and shrink a rectangle by their four sides, made empty or from four values.
TEST_F(GUIControlTest, RectOffsetsGrowAndShrinkARect)
{
    OE::RectOffset* given = ScriptRuntime::New<OE::RectOffset>(1, 2, 3, 4);
    EXPECT_EQ(given->Add(OE::Rect(10, 10, 100, 100)), OE::Rect(9, 7, 103, 107));
    EXPECT_EQ(given->Remove(OE::Rect(10, 10, 100, 100)), OE::Rect(11, 13, 97, 93));
    EXPECT_EQ(ScriptRuntime::ToUtf8(given->ToStringOverride()), "RectOffset (l:1 r:2 t:3 b:4)");

    OE::RectOffset* offset = ScriptRuntime::New<OE::RectOffset>();
    EXPECT_EQ(offset->get_horizontal(), 0);
    EXPECT_EQ(offset->get_vertical(), 0);
    offset->set_left(3);
    offset->set_right(5);
    offset->set_top(2);
    offset->set_bottom(7);
    EXPECT_EQ(offset->get_horizontal(), 8);
    EXPECT_EQ(offset->get_vertical(), 9);
    const OE::Rect rect(10, 20, 100, 50);
    const OE::Rect grown = offset->Add(rect);
    EXPECT_EQ(grown, OE::Rect(7, 18, 108, 59));
    EXPECT_EQ(offset->Remove(grown), rect);
}

// A new content has empty text and tooltip, not null ones (a text editor edits it at once); a copy takes all three.
TEST_F(GUIControlTest, ContentsStartEmptyAndCopyWhole)
{
    auto* empty = ScriptRuntime::New<OE::GUIContent>();
    ASSERT_NE(empty->get_text(), nullptr);
    ASSERT_NE(empty->get_tooltip(), nullptr);
    EXPECT_EQ(empty->get_text()->get_Length(), 0);
    EXPECT_EQ(empty->get_tooltip()->get_Length(), 0);
    auto* named = ScriptRuntime::New<OE::GUIContent>(System::String::New("Play"));
    named->m_Tooltip = System::String::New("Starts the run");
    auto* copy = ScriptRuntime::New<OE::GUIContent>(named);
    EXPECT_EQ(ScriptRuntime::ToUtf8(copy->get_text()), "Play");
    EXPECT_EQ(ScriptRuntime::ToUtf8(copy->get_tooltip()), "Starts the run");
    EXPECT_EQ(copy->get_image(), named->get_image());
}

// An image of aspect 2 in a 100 x 100 square: fit letterboxes it, crop takes the middle half of the source.
TEST(GUITextureRects, ScaleModesPlaceTheImage)
{
    struct Case
    {
        OE::ScaleMode mode;
        float aspect;
        OE::Rect screen;
        OE::Rect source;
    };
    const Case cases[] = {
        {OE::ScaleMode::StretchToFill, 2, OE::Rect(10, 10, 100, 100), OE::Rect(0, 0, 1, 1)},
        {OE::ScaleMode::ScaleToFit, 2, OE::Rect(10, 35, 100, 50), OE::Rect(0, 0, 1, 1)},
        {OE::ScaleMode::ScaleAndCrop, 2, OE::Rect(10, 10, 100, 100), OE::Rect(0.25f, 0, 0.5f, 1)},
        {OE::ScaleMode::ScaleToFit, 0.5f, OE::Rect(35, 10, 50, 100), OE::Rect(0, 0, 1, 1)},
        {OE::ScaleMode::ScaleAndCrop, 0.5f, OE::Rect(10, 10, 100, 100), OE::Rect(0, 0.25f, 1, 0.5f)},
    };
    for (const Case& c : cases)
    {
        OE::Rect screen;
        OE::Rect source;
        ASSERT_TRUE(OE::GUI::CalculateScaledTextureRects(OE::Rect(10, 10, 100, 100), c.mode, c.aspect, screen, source));
        ExpectGridRect(screen, c.screen.get_x(), c.screen.get_y(), c.screen.get_width(), c.screen.get_height());
        ExpectGridRect(source, c.source.get_x(), c.source.get_y(), c.source.get_width(), c.source.get_height());
    }
    OE::Rect screen;
    OE::Rect source;
    EXPECT_FALSE(OE::GUI::CalculateScaledTextureRects(OE::Rect(0, 0, 1, 1), OE::ScaleMode(7), 1, screen, source));
}

} // namespace GUIControlTestsLocal
