#include "Platform/Host/HostInputScript.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/ScriptPlatformServices.h"
#include "ScriptApi/OrrinException.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Input.h"
#include "ScriptApi/Services/TouchScreenKeyboard.h"
#include "Tests/ScriptApi/Services/ServicesTestSupport.h"
#include "Tests/Support/HostInputFeed.h"

#include <cstdio>
#include <string>

using namespace OrrinEngine;
using ScriptRuntime::Str;
using ScriptRuntime::ToUtf8;

namespace
{
class InputTest : public ServicesTest
{
protected:
    // Plays an input script: each frame takes the events before its end, then starts.
    void Play(const std::string& text, double until)
    {
        HostInputScript script = HostParseInputScript(text, "test");
        ASSERT_TRUE(script.Ok()) << script.errors[0];
        m_Events = script.events;
        m_Next = 0;
        m_Start = m_Clock;
        (void)until;
    }
    // One frame of the script: the events up to `scriptTime` go in, then the frame starts.
    void FrameAt(double scriptTime)
    {
        while (m_Next < m_Events.size() && m_Events[m_Next].time <= scriptTime)
            m_Host.HandleEvent(m_Events[m_Next++]);
        Frame(scriptTime + m_Start - m_Clock);
    }

    std::vector<HostInputEvent> m_Events;
    HostInputFeed m_Host;
    size_t m_Next = 0;
    double m_Start = 0;
};

HostInputEvent KeyEvent(int code, bool down)
{
    HostInputEvent e;
    e.type = down ? HostInputEventType::kKeyDown : HostInputEventType::kKeyUp;
    e.keyCode = code;
    return e;
}
}

// Key code 0 is no key; codes outside the table raise instead of reading past the bit sets.
TEST_F(InputTest, KeyCodeRange)
{
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
    EXPECT_FALSE(Input::GetKey(KeyCode(569)));
    for (int code : {570, -1, 100000})
    {
        EXPECT_EQ(RaisedMessage([&] { Input::GetKey(KeyCode(code)); }), "Invalid KeyCode enum.") << code;
        EXPECT_EQ(RaisedMessage([&] { Input::GetKeyDown(KeyCode(code)); }), "Invalid KeyCode enum.") << code;
        EXPECT_EQ(RaisedMessage([&] { Input::GetKeyUp(KeyCode(code)); }), "Invalid KeyCode enum.") << code;
    }
    EXPECT_EQ(RaisedClass([] { Input::GetKey(KeyCode(570)); }), "OrrinEngine.OrrinException");
}

// A key pressed and released within one frame reads held, down and up in that frame, and nothing in the next.
TEST_F(InputTest, KeyPressedAndReleasedInOneFrame)
{
    GetScriptInputSnapshot().HandleEvent(KeyEvent(32, true));
    GetScriptInputSnapshot().HandleEvent(KeyEvent(32, false));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyDown(Str("space")));
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_EQ(RaisedMessage([] { Input::GetKeyDown(Str("no such key")); }), "Input Key named: no such key is unknown");
}

// Mouse buttons map onto key codes 323 and up; numbers past the table, and negative ones that would read
// keyboard keys, answer false.
TEST_F(InputTest, MouseButtonsOutOfRangeAnswerFalse)
{
    m_Input->SetKeyState(322, 1);
    m_Input->SetKeyState(569, 1);
    m_Input->SetKeyState(324, 1);
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(246));
    EXPECT_FALSE(Input::GetMouseButton(-1));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
    for (int button : {247, 1000, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()})
    {
        EXPECT_FALSE(Input::GetMouseButton(button)) << button;
        EXPECT_FALSE(Input::GetMouseButtonDown(button)) << button;
        EXPECT_FALSE(Input::GetMouseButtonUp(button)) << button;
    }
}

TEST_F(InputTest, AxesMouseAndComposition)
{
    m_Input->MakeDefaultAxes();
    EXPECT_EQ(Input::GetAxis(Str("no axis")), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw(Str("no axis")), 0.0f);
    EXPECT_FALSE(Input::GetButton(Str("no button")));
    EXPECT_FALSE(Input::GetButtonDown(Str("no button")));
    m_Input->SetMousePosition(Vector2f(12, 34));
    m_Input->SetMouseScrollDelta(Vector2f(0, -3));
    EXPECT_TRUE(Input::get_mousePosition().Equals(Vector3(12, 34, 0)));
    EXPECT_TRUE(Input::get_mouseScrollDelta().Equals(Vector2(0, -3)));
    EXPECT_FALSE(Input::get_mousePresent());
    EXPECT_TRUE(Input::get_touchSupported());
    Input::set_imeCompositionMode(IMECompositionMode::On);
    EXPECT_EQ(m_Input->GetIMECompositionMode(), 1);
    Input::set_compositionCursorPos(Vector2(5, 6));
    EXPECT_EQ(m_Input->GetCompositionCursorPos().y, 6.0f);
    m_Input->SetCompositionString("ka");
    EXPECT_EQ(ToUtf8(Input::get_compositionString()), "ka");
    EXPECT_EQ(Input::GetJoystickNames()->get_Length(), 0);
    // The names are the shell's, asked for each call; one longer than the shell's buffer is cut at 127 bytes.
    ScriptPlatformServices& services = GetScriptPlatformServices();
    services.joystickCount = [] { return int32_t(2); };
    services.joystickName = [](int32_t index, char* buffer, size_t size) {
        if (index == 0)
            std::snprintf(buffer, size, "%s", "[basic,wired] joystick 1 by Pad");
        else
            std::snprintf(buffer, size, "%s", std::string(200, 'x').c_str());
    };
    ScriptRuntime::ArrayOf<System::String*>* names = Input::GetJoystickNames();
    ASSERT_EQ(names->get_Length(), 2);
    EXPECT_EQ(ToUtf8((*names)[0]), "[basic,wired] joystick 1 by Pad");
    EXPECT_EQ(ToUtf8((*names)[1]), std::string(127, 'x'));
    services.joystickCount = nullptr;
    services.joystickName = nullptr;
    EXPECT_EQ(Input::GetJoystickNames()->get_Length(), 0);
}

// An input script's touches, keys, text and sensor values show through the API in the frame after they
// happen, with the phases of a finger's life, pixel positions from the bottom-left and the emulated mouse.
TEST_F(InputTest, InputScriptReadInTheNextFrame)
{
    GetScriptInputSnapshot().SetScreen(667, 2);
    Play("0.00 touch down 0 100 200\n"
         "0.02 touch move 0 110 190\n"
         "0.02 key down space\n"
         "0.02 text \"hi\"\n"
         "0.02 accel 0.1 0.2 -1\n"
         "0.02 rotate landscapeleft\n"
         "0.05 touch up 0 110 190\n"
         "0.05 key up space\n",
         0.1);
    EXPECT_EQ(Input::get_touchCount(), 0);
    EXPECT_EQ(Input::get_touches()->get_Length(), 0);

    FrameAt(0.01);
    ASSERT_EQ(Input::get_touchCount(), 1);
    Touch began = Input::GetTouch(0);
    EXPECT_EQ(began.get_phase(), TouchPhase::Began);
    EXPECT_EQ(began.get_fingerId(), 0);
    EXPECT_TRUE(began.get_position().Equals(Vector2(200, 934)));
    EXPECT_EQ(began.get_tapCount(), 1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::get_mousePosition().Equals(Vector3(200, 934, 0)));
    EXPECT_FALSE(Input::get_mousePresent());
    EXPECT_EQ(RaisedMessage([] { Input::GetTouch(1); }), "Index out of bounds.");
    EXPECT_EQ(RaisedMessage([] { Input::GetTouch(-1); }), "Index out of bounds.");
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));

    FrameAt(0.03);
    Touch moved = Input::GetTouch(0);
    EXPECT_EQ(moved.get_phase(), TouchPhase::Moved);
    EXPECT_TRUE(moved.get_deltaPosition().Equals(Vector2(20, 20)));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_EQ(ToUtf8(Input::get_inputString()), "hi");
    EXPECT_TRUE(Input::get_acceleration().Equals(Vector3(0.1f, 0.2f, -1)));
    EXPECT_EQ(Input::get_deviceOrientation(), DeviceOrientation(4));

    FrameAt(0.04);
    EXPECT_EQ(Input::GetTouch(0).get_phase(), TouchPhase::Stationary);
    EXPECT_TRUE(Input::GetTouch(0).get_deltaPosition().Equals(Vector2(0, 0)));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_EQ(ToUtf8(Input::get_inputString()), "");

    FrameAt(0.06);
    ASSERT_EQ(Input::get_touches()->get_Length(), 1);
    EXPECT_EQ((*Input::get_touches())[0].get_phase(), TouchPhase::Ended);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    FrameAt(0.07);
    EXPECT_EQ(Input::get_touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

// Two fingers hold mouse buttons 0 and 1 and put the mouse between them; a tap that begins and ends within one
// frame shows as begun in that frame and as ended, without movement, in the next.
TEST_F(InputTest, TwoFingersAndQuickTap)
{
    GetScriptInputSnapshot().SetScreen(100, 1);
    Play("0.00 touch down 0 10 50\n"
         "0.00 touch down 1 30 50\n"
         "0.02 touch up 0 10 50\n"
         "0.02 touch up 1 30 50\n"
         "0.10 tap 60 20 0.001\n",
         0.2);
    FrameAt(0.01);
    ASSERT_EQ(Input::get_touchCount(), 2);
    EXPECT_NE(Input::GetTouch(0).get_fingerId(), Input::GetTouch(1).get_fingerId());
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(2));
    EXPECT_TRUE(Input::get_mousePosition().Equals(Vector3(20, 50, 0)));
    FrameAt(0.03);
    FrameAt(0.05);
    EXPECT_EQ(Input::get_touchCount(), 0);
    FrameAt(0.11);
    ASSERT_EQ(Input::get_touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).get_phase(), TouchPhase::Began);
    EXPECT_TRUE(Input::GetTouch(0).get_position().Equals(Vector2(60, 80)));
    FrameAt(0.13);
    ASSERT_EQ(Input::get_touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).get_phase(), TouchPhase::Ended);
    EXPECT_TRUE(Input::GetTouch(0).get_deltaPosition().Equals(Vector2(0, 0)));
}

// The on-screen keyboard takes the frame's typed text and the keys it uses; return finishes it, escape cancels it;
// with no keyboard shown the keys are the game's again.
TEST_F(InputTest, TouchKeyboard)
{
    EXPECT_TRUE(TouchScreenKeyboard::get_isSupported());
    TouchScreenKeyboard* keyboard = TouchScreenKeyboard::Open(Str("ab"));
    EXPECT_TRUE(keyboard->get_active());
    EXPECT_FALSE(keyboard->get_done());
    HostInputEvent text;
    text.type = HostInputEventType::kText;
    text.text = "cé";
    GetScriptInputSnapshot().HandleEvent(text);
    GetScriptInputSnapshot().HandleEvent(KeyEvent(8, true));
    Frame();
    EXPECT_EQ(ToUtf8(keyboard->get_text()), "abc");
    // What the keyboard takes does not reach the game as typed keys and text too (a field would submit twice).
    EXPECT_EQ(ToUtf8(Input::get_inputString()), "");
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Backspace));
    GetScriptInputSnapshot().HandleEvent(KeyEvent(13, true));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_TRUE(keyboard->get_done());
    EXPECT_FALSE(keyboard->get_wasCanceled());
    EXPECT_FALSE(keyboard->get_active());

    TouchScreenKeyboard* second = TouchScreenKeyboard::Open(Str(""), TouchScreenKeyboardType::URL, false, false);
    second->set_text(Str("typed"));
    GetScriptInputSnapshot().HandleEvent(KeyEvent(27, true));
    Frame();
    EXPECT_TRUE(second->get_wasCanceled());
    // A canceled edit reads as the text the keyboard was shown with.
    EXPECT_EQ(ToUtf8(second->get_text()), "");
    GetScriptInputSnapshot().HandleEvent(KeyEvent(13, true));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    TouchScreenKeyboard::set_hideInput(true);
    EXPECT_TRUE(GetStandInKeyboardInputHidden());
    TouchScreenKeyboard::set_hideInput(false);

    // Both keyboards read the one view: the last one shown.
    second->set_active(true);
    EXPECT_TRUE(keyboard->get_active());
    GetScriptInputSnapshot().HandleEvent(text);
    Frame();
    EXPECT_EQ(ToUtf8(keyboard->get_text()), "cé");
    // Shown again, a keyboard starts empty.
    second->set_active(true);
    EXPECT_EQ(ToUtf8(second->get_text()), "");
    EXPECT_TRUE(second->get_active());
    second->set_active(false);
    EXPECT_TRUE(second->get_done());

    // Destroyed keyboards read false and ignore writes; the view stays as it was.
    second->Destroy();
    EXPECT_EQ(second->m_Ptr, nullptr);
    second->set_active(true);
    EXPECT_FALSE(second->get_active());
    EXPECT_EQ(ToUtf8(second->get_text()), "");
    keyboard->FinalizeOverride();
}
