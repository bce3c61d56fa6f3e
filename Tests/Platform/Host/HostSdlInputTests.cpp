/*
 * Queues hand-built SDL events and checks the host events that HostSdlInputSource makes of them.
 * The fixture opens a hidden 100 by 200 window, whose id its helpers stamp on the events they
 * build. The source hands its results to a callback that logs each as a short string, so one
 * comparison of lists covers content, order and the absence of extras. Window id and mapping are
 * set before the source performs the queue.
 */
#include "Platform/GL/GLWindow.h"
#include "Platform/Host/HostKeys.h"
#include "Platform/Host/HostSdlInput.h"
#include "Tests/Support/DisplayTest.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{
// Needs a display for SDL's video subsystem; scripts/with-xvfb provides one.
class HostSdlInputTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // A skip raised in the base SetUp returns only from that function, so without this check
        // the window would still be created.
        if (IsSkipped())
            return;
        GLWindow::Options options;
        options.width = 100;
        options.height = 200;
        options.visible = false;
        std::string error;
        m_Window = GLWindow::Create(options, &error);
        ASSERT_NE(m_Window, nullptr) << error;
    }
    // SDL copies the event into its queue, so the by-value parameter may die on return. A failed
    // assertion ends only this helper, not the calling test.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT)
    {
        SDL_Event e;
        memset(&e, 0, sizeof e);
        e.type = type;
        // SDL_Event is a union whose motion and button records place x and y differently, so the
        // type decides which one is filled. Motion ignores the button argument and leaves its
        // state field at zero, even during a drag.
        if (type == SDL_MOUSEMOTION)
        {
            e.motion.windowID = m_Window->GetId();
            e.motion.x = x;
            e.motion.y = y;
        }
        else
        {
            e.button.windowID = m_Window->GetId();
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0)
    {
        SDL_Event e;
        memset(&e, 0, sizeof e);
        e.type = type;
        e.key.windowID = m_Window->GetId();
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    }
    SDL_Event Window(Uint8 what)
    {
        SDL_Event e;
        memset(&e, 0, sizeof e);
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = m_Window->GetId();
        e.window.event = what;
        return e;
    }

    std::unique_ptr<GLWindow> m_Window;
};

std::string DescribeSdlEvent(const HostInputEvent& e)
{
    switch (e.type)
    {
    case HostInputEventType::kTouch:
        // The casts drop fractions, so 37.5 is logged as 37.
        return "touch " + std::to_string((int)e.phase) + " " + std::to_string((int)e.x) + "," +
               std::to_string((int)e.y);
    case HostInputEventType::kKeyDown: return "down " + HostKeyName(e.keyCode);
    case HostInputEventType::kKeyUp: return "up " + HostKeyName(e.keyCode);
    case HostInputEventType::kText: return "text " + e.text;
    case HostInputEventType::kFocusLost: return "focus lost";
    case HostInputEventType::kQuit: return "quit";
    default: return "other " + std::to_string((int)e.type);
    }
}
} // namespace

// SDL's events become host events: the left button drives finger 0 in screen points, other buttons and key
// repeats are ignored, keys carry the engine's codes, losing focus with the button held cancels the finger,
// and closing the window quits; other windows' events are not ours.
TEST_F(HostSdlInputTest, TranslatesMouseKeysTextAndWindowEvents)
{
    std::vector<std::string> seen;
    HostSdlInputSource source([&](const HostInputEvent& e) { seen.push_back(DescribeSdlEvent(e)); });
    source.SetWindow(m_Window->GetId());
    source.SetMapping(100, 200, 375, 750);
    source.Perform(0); // whatever the server sent while the window was made
    // The callback has already logged those start-up events; left in, they would break the exact
    // comparison below.
    seen.clear();

    Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT));
    Push(Mouse(SDL_MOUSEMOTION, 20, 40));
    Push(Mouse(SDL_MOUSEBUTTONUP, 20, 40));
    Push(Mouse(SDL_MOUSEMOTION, 30, 40)); // not held: no touch
    Push(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Push(Key(SDL_KEYDOWN, SDLK_ESCAPE, 1));
    Push(Key(SDL_KEYUP, SDLK_ESCAPE));
    Push(Key(SDL_KEYDOWN, SDLK_LSHIFT));
    Push(Key(SDL_KEYDOWN, SDLK_AUDIOPLAY)); // no engine name
    SDL_Event text;
    memset(&text, 0, sizeof text);
    text.type = SDL_TEXTINPUT;
    text.text.windowID = m_Window->GetId();
    strcpy(text.text.text, "h\xC3\xA9");
    Push(text);
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 50, 50));
    Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    SDL_Event other = Window(SDL_WINDOWEVENT_CLOSE);
    // An id that differs from the window's own; were this close accepted, a second quit would be
    // logged.
    other.window.windowID = m_Window->GetId() + 100;
    Push(other);
    Push(Window(SDL_WINDOWEVENT_CLOSE));
    source.Perform(1);

    // The mapping scales both axes by 3.75 (375/100 and 750/200), so 10,20 becomes 37.5,75 and
    // 50,50 becomes 187.5,187.5. Losing focus logs two entries, the finger's phase 4 and then the
    // focus event.
    const std::vector<std::string> expected = {
        "touch 0 37,75", "touch 1 75,150", "touch 3 75,150", "down escape", "up escape", "down left shift",
        "text h\xC3\xA9", "touch 0 187,187", "touch 4 187,187", "focus lost", "quit",
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(HostSdlInputSource::KeyCodeFromSdl(SDLK_KP_5), 261);
    EXPECT_EQ(HostSdlInputSource::KeyCodeFromSdl(SDLK_F15), 296);
    EXPECT_EQ(HostSdlInputSource::KeyCodeFromSdl(SDLK_PERCENT), 0);
}
