#include <string>
#include <vector>

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Fonts/TextLayout.h"
#include "Runtime/IMGUI/GUIEventQueue.h"
#include "Runtime/ScriptBindings/ScriptApplication.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "ScriptApi/Canvas/Canvas.h"
#include "ScriptApi/Canvas/Text.h"
#include "ScriptApi/CanvasControls/InputField.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/EventSystems/EventSystem.h"
#include "ScriptApi/EventSystems/StandaloneInputModule.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/Services/Input.h"
#include "Tests/ScriptApi/Canvas/CanvasUITest.h"

namespace
{
namespace SE = OrrinEngine;
using SE::KeyCode;
using SE::UI::CharacterValidation;
using SE::UI::InputContentType;
using SE::UI::InputField;
using SE::UI::LineType;
using ScriptRuntime::Str;
using Strings = std::vector<std::string>;

std::string Utf8(System::String* text)
{
    return text ? ScriptRuntime::ToUtf8(text) : std::string("(null)");
}

// An input field 300 x 40 with its text in DejaVu Sans 20 at the canvas centre, under an event system with the
// standalone module (which sends the selected object its per-frame update). Unless a test says otherwise the
// platform answers a desktop code, so keys are applied in place; the log records both events.
class InputFieldTest : public CanvasUITest
{
protected:
    void SetUp() override
    {
        SetScriptPlatform(13);
        CanvasUITest::SetUp();
        SE::UI::InputField::m_Keyboard = nullptr;
        if (!GetGUIEventQueuePtr())
            CreateGUIEventQueue();
        GetGUIEventQueue().Clear();
        AddEventSystem();
        AddScript<SE::EventSystems::StandaloneInputModule>(NativeObject(m_EventSystem->get_gameObject().Get()))
            ->set_allowActivationOnMobileDevice(true);
        m_Field = MakeField("Field");
    }
    void TearDown() override
    {
        GetGUIEventQueue().Clear();
        SE::UI::InputField::m_Keyboard = nullptr;
        CanvasUITest::TearDown();
        SetScriptPlatform(8);
    }
    InputField* MakeField(const char* name, float y = 0, float height = 40)
    {
        Orrin::GameObject* go = MakeObject(name);
        Place(go, 0, y, 300, height);
        auto* text = AddGraphic<SE::UI::Text>("Text", go);
        Place(NativeObject(text->get_gameObject().Get()), 0, 0, 300, height);
        text->set_font(ScriptTestFont());
        text->set_fontSize(20);
        auto* field = AddScript<InputField>(go);
        field->set_textComponent(text);
        field->set_enabled(false);
        field->set_enabled(true);
        field->get_onValueChange()->AddListener(SE::Events::OrrinAction<System::String*>::FromLambda(
            [this](System::String* value) { m_Log.push_back("change " + Utf8(value)); }));
        field->get_onEndEdit()->AddListener(SE::Events::OrrinAction<System::String*>::FromLambda(
            [this](System::String* value) { m_Log.push_back("end " + Utf8(value)); }));
        return field;
    }
    // Selects the field and asks for the focus as a click does; the next frame focuses it.
    void Focus(InputField* field)
    {
        m_EventSystem->SetSelectedGameObject(field->get_gameObject().Get());
        field->ActivateInputField();
        Step();
        ASSERT_TRUE(field->get_isFocused());
    }
    // Key presses for the next frame, typed characters with the key code None.
    static void Key(KeyCode code, char16_t character = 0, int modifiers = 0)
    {
        InputEvent event;
        event.type = InputEvent::kKeyDown;
        event.keyCode = uint16_t(code);
        event.character = character;
        event.modifiers = modifiers;
        GetGUIEventQueue().Push(event);
    }
    static void Type(const std::u16string& text)
    {
        for (char16_t c : text)
            Key(KeyCode::None, c);
    }
    Strings TakeLog()
    {
        Strings log = m_Log;
        m_Log.clear();
        return log;
    }
    int CaretVertices(InputField* field)
    {
        auto* renderer = ScriptingObjectToNative<UI::CanvasRenderer>(
            reinterpret_cast<ScriptingObjectPtr>(field->m_CachedInputRenderer));
        return renderer ? renderer->GetVertexCount() : -1;
    }

    InputField* m_Field = nullptr;
    Strings m_Log;
};

// Guards the built-in validation, one table: a minus only first and never in front of one, one decimal point,
// ASCII letters and digits, names with capitals after spaces and one apostrophe, and e-mail addresses with one
// "@", no ".." and the special characters.
TEST_F(InputFieldTest, ValidationTable)
{
    struct Case
    {
        CharacterValidation validation;
        const char16_t* text;
        int32_t pos;
        char16_t typed, expected;
    };
    using V = CharacterValidation;
    const Case cases[] = {
        {V::Integer, u"", 0, '-', '-'},      {V::Integer, u"12", 2, '-', 0},       {V::Integer, u"-1", 0, '5', 0},
        {V::Integer, u"-1", 1, '5', '5'},    {V::Integer, u"1", 1, '.', 0},        {V::Decimal, u"1", 1, '.', '.'},
        {V::Decimal, u"1.5", 3, '.', 0},     {V::Alphanumeric, u"", 0, 'q', 'q'},  {V::Alphanumeric, u"", 0, '-', 0},
        {V::Name, u"", 0, 'j', 'J'},         {V::Name, u"Jo", 2, 'H', 'h'},        {V::Name, u"Jo", 2, ' ', ' '},
        {V::Name, u"Jo ", 3, ' ', 0},        {V::Name, u"Jo", 2, '\'', '\''},      {V::Name, u"O'Ne", 4, '\'', 0},
        {V::Name, u"Jo", 2, '1', 0},         {V::EmailAddress, u"a", 1, '@', '@'}, {V::EmailAddress, u"a@b", 3, '@', 0},
        {V::EmailAddress, u"a.", 2, '.', 0}, {V::EmailAddress, u"a", 1, '+', '+'}, {V::EmailAddress, u"a", 1, '~', '~'},
        {V::EmailAddress, u"a", 1, ' ', 0},
    };
    for (const Case& c : cases)
    {
        m_Field->set_characterValidation(c.validation);
        EXPECT_EQ(int(m_Field->Validate(System::String::NewUtf16(c.text), c.pos, c.typed)), int(c.expected))
            << int(c.validation) << " " << Utf8(System::String::NewUtf16(c.text)) << " " << char(c.typed);
    }
}

// Guards the presets: Pin is a single-line password field on the number pad with integer validation, and a later
// keyboard type turns it Custom keeping the rest; a new line type keeps Standard but turns an e-mail field Custom.
TEST_F(InputFieldTest, ContentTypePresets)
{
    m_Field->set_lineType(LineType::MultiLineNewline);
    m_Field->set_contentType(InputContentType::Pin);
    EXPECT_EQ(m_Field->get_lineType(), LineType::SingleLine);
    EXPECT_EQ(m_Field->get_inputType(), SE::UI::InputType::Password);
    EXPECT_EQ(m_Field->get_keyboardType(), SE::TouchScreenKeyboardType::NumberPad);
    EXPECT_EQ(m_Field->get_characterValidation(), CharacterValidation::Integer);
    m_Field->set_keyboardType(SE::TouchScreenKeyboardType::Default);
    EXPECT_EQ(m_Field->get_contentType(), InputContentType::Custom);
    EXPECT_EQ(m_Field->get_inputType(), SE::UI::InputType::Password);
    m_Field->set_contentType(InputContentType::Standard);
    m_Field->set_lineType(LineType::MultiLineNewline);
    EXPECT_EQ(m_Field->get_contentType(), InputContentType::Standard);
    m_Field->set_contentType(InputContentType::EmailAddress);
    m_Field->set_lineType(LineType::MultiLineNewline);
    EXPECT_EQ(m_Field->get_contentType(), InputContentType::Custom);
    EXPECT_TRUE(m_Field->get_shouldHideMobileInput()) << "a desktop platform never shows the keyboard's own box";
}

// Guards in-place editing: typing replaces the selection the focus made, Return ends with one end-edit, Escape
// restores the text of the activation (one value change, then the end-edit with it), the limit blocks typing, a
// paste drops tabs and line feeds, and the setter keeps a long text whole and raises nothing for the same one.
TEST_F(InputFieldTest, KeysEditInPlace)
{
    m_Field->set_text(Str("old"));
    TakeLog();
    Focus(m_Field);
    Type(u"ab");
    Key(KeyCode::Return, u'\n');
    Step();
    EXPECT_FALSE(m_Field->get_isFocused());
    EXPECT_EQ(TakeLog(), (Strings{"change a", "change ab", "end ab"}));

    Focus(m_Field);
    Type(u"x");
    Step();
    Key(KeyCode::Escape, 27);
    Step();
    EXPECT_EQ(Utf8(m_Field->get_text()), "ab");
    EXPECT_EQ(TakeLog(), (Strings{"change x", "change ab", "end ab"}));

    m_Field->set_characterLimit(2);
    m_Field->set_text(Str("abcd"));
    EXPECT_EQ(Utf8(m_Field->get_text()), "abcd") << "the setter applies no limit";
    m_Field->set_text(Str("abcd"));
    EXPECT_EQ(TakeLog(), (Strings{"change abcd"}));
    m_Field->set_text(Str(""));
    Focus(m_Field);
    Type(u"xyz");
    Step();
    EXPECT_EQ(Utf8(m_Field->get_text()), "xy");
    m_Field->set_characterLimit(0);

    SE::GUIUtility::set_systemCopyBuffer(Str("p\tq\nr"));
    Key(KeyCode::End);
    Key(KeyCode::V, 0, InputEvent::kControl);
    Step();
    EXPECT_EQ(Utf8(m_Field->get_text()), "xypqr");
    Key(KeyCode::A, 0, InputEvent::kControl);
    Key(KeyCode::C, 0, InputEvent::kControl);
    Step();
    EXPECT_EQ(Utf8(SE::GUIUtility::get_systemCopyBuffer()), "xypqr");
}

// Guards word and line movement: ctrl-left from index 1 goes to 0, ctrl-right from 0 stops after the comma at
// index 2, shift extends the selection, and up from the end of a single line goes to the start.
TEST_F(InputFieldTest, CaretMovesByWordsAndLines)
{
    m_Field->set_text(Str("ab,cd ef"));
    Focus(m_Field);
    m_Field->set_caretPosition(1);
    Key(KeyCode::LeftArrow, 0, InputEvent::kControl);
    Step();
    EXPECT_EQ(m_Field->get_caretPosition(), 0);
    Key(KeyCode::RightArrow, 0, InputEvent::kControl);
    Step();
    EXPECT_EQ(m_Field->get_caretPosition(), 3);
    Key(KeyCode::RightArrow, 0, InputEvent::kControl | InputEvent::kShift);
    Step();
    EXPECT_EQ(m_Field->get_selectionAnchorPosition(), 3);
    EXPECT_EQ(m_Field->get_selectionFocusPosition(), 6);
    m_Field->set_caretPosition(8);
    Key(KeyCode::UpArrow);
    Step();
    EXPECT_EQ(m_Field->get_caretPosition(), 0);
}

// Guards the caret blink and the highlight: at the default rate the caret shows for about 0.294 s from the blink
// start and then hides as long; a rate of 0 keeps it steady; a selection over three lines draws three quads.
TEST_F(InputFieldTest, CaretBlinksAndSelectionsDrawPerLine)
{
    Focus(m_Field);
    const double start = Now();
    auto visibleAt = [&](double t) {
        StepFor(start + t - Now());
        return m_Field->m_CaretVisible;
    };
    EXPECT_TRUE(visibleAt(0.25));
    EXPECT_FALSE(visibleAt(0.34));
    EXPECT_FALSE(visibleAt(0.55));
    EXPECT_TRUE(visibleAt(0.64));
    m_Field->set_caretBlinkRate(0);
    m_Field->DeactivateInputField();
    Focus(m_Field);
    StepFor(0.5);
    EXPECT_TRUE(m_Field->m_CaretVisible);
    EXPECT_EQ(CaretVertices(m_Field), 4) << "one caret quad";

    InputField* lines = MakeField("Lines", -100, 120);
    lines->set_lineType(LineType::MultiLineNewline);
    lines->set_text(Str("first\nsecond\nthird"));
    Focus(lines);
    Step();
    EXPECT_EQ(CaretVertices(lines), 12) << "select-all over three lines";
    lines->set_selectionAnchorPosition(1);
    lines->set_selectionFocusPosition(3);
    StepFor(0.6);
    EXPECT_EQ(CaretVertices(lines), 4) << "the next blink draws the new selection";
}

// Guards the keyboard path of a handheld: focusing opens the shared keyboard, typed text reaches the field through
// it (cut to the limit in both), and the keyboard's done ends the edit with one end-edit.
TEST_F(InputFieldTest, TheOnScreenKeyboardEditsTheText)
{
    SetScriptPlatform(8);
    m_Field->set_characterLimit(4);
    Focus(m_Field);
    ASSERT_NE(InputField::m_Keyboard, nullptr);
    Play("0 text \"hello\"\n0.1 key press return\n");
    Step();
    EXPECT_EQ(Utf8(m_Field->get_text()), "hell");
    EXPECT_EQ(Utf8(InputField::m_Keyboard->get_text()), "hell");
    StepFor(0.3);
    EXPECT_FALSE(m_Field->get_isFocused());
    EXPECT_EQ(InputField::m_Keyboard, nullptr);
    EXPECT_EQ(TakeLog(), (Strings{"change hell", "end hell"}));
}
// Guards the caret's place on a scaled canvas: the generator's records are in its pixels, so both coordinates
// are divided by the text's pixels per unit; the caret's top stays at the top of the line (y 20 in the 40-high
// text) instead of twice as far up.
TEST_F(InputFieldTest, TheCaretStaysOnItsLineOnAScaledCanvas)
{
    m_Field->get_textComponent()->get_canvas()->set_scaleFactor(2);
    m_Field->set_caretBlinkRate(0);
    Focus(m_Field);
    Step();
    auto* renderer = ScriptingObjectToNative<UI::CanvasRenderer>(
        reinterpret_cast<ScriptingObjectPtr>(m_Field->m_CachedInputRenderer));
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(renderer->GetVertexCount(), 4);
    float top = -1e9f;
    for (int i = 0; i < 4; ++i)
        top = std::max(top, renderer->GetVertices()[i].position.y);
    EXPECT_NEAR(top, 20, 1);
}
} // namespace
