#include "Classes/ShellPlayerEngine.h"
#include "Classes/ShellServiceHooks.h"
#include "Classes/UI/Keyboard.h"
#include "Platform/Host/HostClock.h"
#include "Platform/Host/HostInputScript.h"
#include "Platform/Host/HostKeys.h"
#include "Platform/Host/HostRunLoop.h"
#include "Platform/Host/HostSdlInput.h"
#include "Runtime/ScriptBindings/OnScreenKeyboard.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <sstream>

namespace
{
class KeyboardTest : public testing::Test
{
protected:
    void SetUp() override
    {
        HostRunLoop::SetMain(&m_Loop);
        GetShellServiceHooks().mainView = [this] { return &m_MainView; };
        GetShellServiceHooks().statusBarHeight = [] { return 20.5f; };
        GetShellServiceHooks().screenDpi = [this] { return m_Dpi; };
        KeyboardDelegate::Initialize();
    }
    void TearDown() override
    {
        KeyboardDelegate::DestroyForTesting();
        KeyboardSystem::Shared().SetHostView(nullptr);
        GetShellServiceHooks() = ShellServiceHooks();
        HostRunLoop::SetMain(nullptr);
    }
    // Runs the queued work (showing the controls, the keyboard's notifications) with a bound.
    void Settle()
    {
        for (int i = 0; i < 10 && m_Loop.RunOneTurn(); ++i)
        {
        }
    }
    void Play(const std::string& script)
    {
        HostInputScript parsed = HostParseInputScript(script, "test");
        ASSERT_TRUE(parsed.Ok()) << parsed.errors[0];
        for (const HostInputEvent& e : parsed.events)
            KeyboardHandleInputEvent(e);
    }
    KeyboardDelegate& K() { return *KeyboardDelegate::Instance(); }

    float m_Dpi = 326;
    HostVirtualClock m_Clock;
    HostRunLoop m_Loop{m_Clock};
    HostView m_MainView{HostRect{{0, 0}, {375, 667}}};
};

// Once the shell's services are in, the engine's keyboards drive this view: the one shown last owns its text,
// shown again it starts empty with its own placeholder, and a level load closes it.
TEST_F(KeyboardTest, EngineKeyboardsDriveTheView)
{
    ShellPlayerEngine adapter("", nullptr);
    adapter.ShellInstallServices(ShellEngineServices());
    OnScreenKeyboard first("hi", "name", 0, true, false, false, false);
    Settle();
    EXPECT_TRUE(KeyboardIsActive());
    Play("0 text \" there\"\n");
    EXPECT_EQ(first.GetText(), "hi there");
    OnScreenKeyboard second("", "mail", 7, false, false, false, false);
    Settle();
    EXPECT_EQ(first.GetText(), "");
    EXPECT_EQ(K().textField().keyboardType, 7);
    first.SetActive(true);
    Settle();
    EXPECT_EQ(second.GetText(), "");
    EXPECT_EQ(K().textField().placeholder, "name");
    EXPECT_EQ(K().textField().keyboardType, 0);
    OnScreenKeyboard::Hide();
    Settle();
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsDone());
    adapter.ShellResetServices();
}

// One use of the keyboard, step by step: show, type (input script lines), close by return, done, cancel or
// hide, and what the engine then reads.
TEST_F(KeyboardTest, StateMachine)
{
    struct Case
    {
        const char* name;
        bool multiline;
        const char* script; // played after the keyboard came up
        const char* close;  // "", "done", "cancel", "hide", "reopen"
        bool active, done, canceled;
        const char* text;
    } cases[] = {
        {"open", false, "", "", true, false, false, "hi"},
        {"return closes", false, "0 text \" there\"\n0 key press return\n", "", false, true, false, "hi there"},
        {"escape cancels", false, "0 text \"x\"\n0 key press escape\n", "", false, true, true, "hi"},
        {"done button", false, "0 key press backspace\n0 text \"o\"\n", "done", false, true, false, "ho"},
        {"cancel button", false, "0 text \"!\"\n", "cancel", false, true, true, "hi"},
        {"engine hide", false, "0 text \"!\"\n", "hide", false, true, false, "hi!"},
        {"reopen clears done", false, "", "reopen", true, false, false, ""},
        {"multiline return types", true, "0 text \"a\"\n0 key press return\n0 text \"b\"\n", "done", false, true,
         false, "hia\nb"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KeyboardShow(0, true, c.multiline, false, false, "hi", "name");
        Settle();
        EXPECT_TRUE(KeyboardIsActive());
        Play(c.script);
        std::string close = c.close;
        if (close == "done")
            K().textInputDone();
        else if (close == "cancel")
            K().textInputCancel();
        else if (close == "hide")
            KeyboardHide();
        else if (close == "reopen")
        {
            KeyboardShow(0, true, c.multiline, false, false, nullptr, "");
            EXPECT_FALSE(KeyboardIsDone());
            Settle();
        }
        EXPECT_EQ(KeyboardIsActive(), c.active);
        EXPECT_EQ(KeyboardIsDone(), c.done);
        EXPECT_EQ(KeyboardWasCanceled(), c.canceled);
        std::string text;
        KeyboardGetText(&text);
        EXPECT_EQ(text, c.text);
        KeyboardHide();
        Settle();
    }
}

// The hide-input request hides the edit controls except for the number pads; a change while closed waits for
// the next opening, one while open applies at once.
TEST_F(KeyboardTest, HideInputRule)
{
    struct Case
    {
        int type;
        bool hidden;
    } cases[] = {{0, true}, {1, true}, {2, true}, {3, true}, {4, false}, {5, false}, {6, false}, {7, true}};
    KeyboardSetInputHidden(true);
    for (const Case& c : cases)
    {
        KeyboardShow(c.type, true, false, false, false, "", "");
        Settle();
        EXPECT_EQ(K().inputHidden(), c.hidden) << c.type;
        EXPECT_EQ(K().editView()->IsHidden(), c.hidden) << c.type;
        EXPECT_EQ(K().textField().returnKeyType, c.hidden ? 9 : 0) << c.type;
    }
    KeyboardSetInputHidden(false);
    EXPECT_FALSE(K().inputHidden());
    EXPECT_FALSE(K().editView()->IsHidden());
}

// The area is the keyboard's frame joined with the visible edit bar; a frame below the view's bottom clears
// it, hides the bar, and activity follows the control's editing state.
TEST_F(KeyboardTest, AreaAndFrameChanges)
{
    KeyboardShow(0, true, false, false, false, "", "");
    EXPECT_TRUE(KeyboardIsActive());
    EXPECT_EQ(K().queryArea().size.height, 0);
    Settle();
    HostRect bar = K().fieldToolbar().GetFrame();
    float top = 667 - KeyboardSystem::kPortraitHeight;
    EXPECT_FLOAT_EQ(bar.origin.y, top - 48 - 20);
    EXPECT_FLOAT_EQ(bar.size.width, 375);
    EXPECT_FLOAT_EQ(K().textField().GetFrame().size.width, 375 - 154);
    HostRect area = K().queryArea();
    EXPECT_FLOAT_EQ(area.origin.y, bar.origin.y);
    EXPECT_FLOAT_EQ(area.size.height, 667 - bar.origin.y);

    KeyboardSystem::Shared().ChangeFrame(HostRect{{0, 667}, {375, 216}});
    Settle();
    EXPECT_EQ(K().queryArea().size.height, 0);
    EXPECT_TRUE(K().editView()->IsHidden());
    EXPECT_TRUE(KeyboardIsActive()); // the field still edits
}

// The multi-line view is 75 points high above 300 DPI, otherwise 100, and its done and cancel bar rides on the
// keyboard's top edge; the single-line field carries its own bar and has no accessory.
TEST_F(KeyboardTest, MultilineHeightByDpi)
{
    for (float dpi : {326.0f, 163.0f})
    {
        m_Dpi = dpi;
        KeyboardShow(0, true, true, false, false, "", "");
        Settle();
        EXPECT_FLOAT_EQ(K().textView().GetFrame().size.height, dpi > 300 ? 75 : 100);
        ASSERT_EQ(KeyboardSystem::Shared().GetAccessoryView(), &K().viewToolbar());
        const HostRect keyboard = KeyboardSystem::Shared().KeyboardFrame();
        const HostRect bar = K().viewToolbar().GetFrame();
        EXPECT_FLOAT_EQ(bar.origin.y, keyboard.origin.y - 48);
        EXPECT_FLOAT_EQ(bar.size.width, keyboard.size.width);
        KeyboardHide();
    }
    KeyboardShow(0, true, false, false, false, "", "");
    Settle();
    EXPECT_EQ(KeyboardSystem::Shared().GetAccessoryView(), nullptr);
}

// A rotation while open hides the controls for the rotation and shows them after; while closed nothing.
TEST_F(KeyboardTest, Rotation)
{
    KeyboardDelegate::StartReorientation();
    EXPECT_FALSE(K().rotating());
    KeyboardShow(0, true, false, false, false, "", "");
    Settle();
    KeyboardDelegate::StartReorientation();
    EXPECT_TRUE(K().rotating());
    EXPECT_EQ(K().editView()->GetSuperview(), nullptr);
    KeyboardDelegate::FinishReorientation();
    EXPECT_FALSE(K().rotating());
    Settle();
    EXPECT_EQ(K().editView()->GetSuperview(), &m_MainView);
    EXPECT_FALSE(K().editView()->IsHidden());
    EXPECT_TRUE(KeyboardIsActive());
}

// Typed text from a window's SDL text events reaches the field; invalid UTF-8 is replaced, and typing goes on.
TEST_F(KeyboardTest, SdlTextAndInvalidUtf8)
{
    KeyboardShow(0, true, false, false, false, "", "");
    Settle();
    HostSdlInputSource sdl([](const HostInputEvent& e) { KeyboardHandleInputEvent(e); });
    std::vector<HostInputEvent> events;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "gr\xC3\xBCm");
    sdl.Translate(&text, 0, events);
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "\xFF\xC0\xAF!");
    sdl.Translate(&text, 0, events);
    for (const HostInputEvent& e : events)
        KeyboardHandleInputEvent(e);
    std::string out;
    KeyboardGetText(&out);
    EXPECT_EQ(out, "gr\xC3\xBCm\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD!");
    KeyboardSetText("ok\xE2\x82");
    KeyboardGetText(&out);
    EXPECT_EQ(out, "ok\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_TRUE(KeyboardIsActive());
}

// Queries before the keyboard exists answer false; events then go to the engine, not the keyboard.
TEST(KeyboardNoInstanceTest, QueriesFalse)
{
    EXPECT_FALSE(KeyboardIsActive());
    EXPECT_FALSE(KeyboardIsDone());
    EXPECT_FALSE(KeyboardWasCanceled());
    KeyboardHide();
    HostInputEvent e;
    e.type = HostInputEventType::kText;
    e.text = "x";
    EXPECT_FALSE(KeyboardHandleInputEvent(e));
}
} // namespace
