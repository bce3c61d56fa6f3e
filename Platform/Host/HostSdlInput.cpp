/*
 * Polls SDL's event queue from a run loop and turns what it finds into host input events for a
 * handler. The loop asks for the next deadline and calls Perform, which drains the queue through
 * Translate into a local list and then delivers that list in order. Translate carries state
 * between events: whether the mouse finger is down, and where it last was. The free functions at
 * the end switch SDL text input on and off, and do nothing until SDL's video subsystem runs.
 */
#include "Platform/Host/HostSdlInput.h"

#include "Platform/Host/HostKeys.h"

#include "Platform/Host/HostSdlLibrary.h"

HostSdlInputSource::HostSdlInputSource(Handler handler) : m_Handler(std::move(handler))
{
}

HostSdlInputSource::~HostSdlInputSource()
{
    // The loop holds a raw pointer to this source, so it must be taken out before the object goes
    // away.
    RemoveFromRunLoop();
}

void HostSdlInputSource::AddToRunLoop(HostRunLoop& loop)
{
    // Leaving the former loop first keeps the source registered with one loop at a time. The loop
    // must outlive that registration, since only its address is kept.
    RemoveFromRunLoop();
    m_Loop = &loop;
    // A negative time means not polled yet, which makes NextDeadline return 0 and the source due
    // at once.
    m_LastPoll = -1;
    loop.AddSource(this);
}

void HostSdlInputSource::RemoveFromRunLoop()
{
    if (m_Loop)
        m_Loop->RemoveSource(this);
    m_Loop = nullptr;
}

void HostSdlInputSource::SetMapping(float windowWidth, float windowHeight, float pointsWidth, float pointsHeight)
{
    // A size of zero or less on either side leaves that axis unscaled and avoids a division by
    // zero. A window 1280 wide showing 640 points gives 0.5, so x = 300 becomes 150.
    m_ScaleX = windowWidth > 0 && pointsWidth > 0 ? pointsWidth / windowWidth : 1;
    m_ScaleY = windowHeight > 0 && pointsHeight > 0 ? pointsHeight / windowHeight : 1;
}

double HostSdlInputSource::NextDeadline() const
{
    // After a poll at 2.000 the next one is due at 2.004.
    return m_LastPoll < 0 ? 0 : m_LastPoll + kPollInterval;
}

void HostSdlInputSource::Perform(double now)
{
    m_LastPoll = now;
    std::vector<HostInputEvent> events;
    // Events exist only once a window or the controllers opened SDL.
    const HostSdlFunctions* sdl = HostSdlIfLoaded();
    SDL_Event event;
    // Translation finishes before the first handler call, so handlers run with the queue already
    // drained into the local list.
    while (sdl && sdl->SDL_PollEvent(&event))
        Translate(&event, now, events);
    for (const HostInputEvent& e : events)
        m_Handler(e);
}

int HostSdlInputSource::KeyCodeFromSdl(int32_t key)
{
    // Printable keys and the control keys the engine names share their ASCII codes with SDL.
    if (key == SDLK_BACKSPACE || key == SDLK_TAB || key == SDLK_RETURN || key == SDLK_ESCAPE || key == SDLK_SPACE ||
        key == SDLK_DELETE)
        return key;
    // Codes 37 and 65 to 90 are left out here and end as 0 in the switch; SDL reports letter keys
    // by their lowercase codes.
    if ((key >= 33 && key <= 64 && key != 37) || (key >= 91 && key <= 122))
        return key;
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return kHostKeyF1 + (key - SDLK_F1);
    // SDL's codes for F13 to F15 do not follow on from F12, so they need their own range. F14
    // gives kHostKeyF1 + 13.
    if (key >= SDLK_F13 && key <= SDLK_F15)
        return kHostKeyF1 + 12 + (key - SDLK_F13);
    // SDL places keypad 0 after keypad 9, so only 1 to 9 can be computed and 0 has its own case
    // below. Keypad 5 gives kHostKeyKeypad0 + 5.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return kHostKeyKeypad0 + 1 + (key - SDLK_KP_1);
    switch (key)
    {
    case SDLK_CLEAR: return kHostKeyClear;
    case SDLK_PAUSE: return kHostKeyPause;
    case SDLK_KP_0: return kHostKeyKeypad0;
    case SDLK_KP_PERIOD: return kHostKeyKeypadPeriod;
    case SDLK_KP_DIVIDE: return kHostKeyKeypadDivide;
    case SDLK_KP_MULTIPLY: return kHostKeyKeypadMultiply;
    case SDLK_KP_MINUS: return kHostKeyKeypadMinus;
    case SDLK_KP_PLUS: return kHostKeyKeypadPlus;
    case SDLK_KP_ENTER: return kHostKeyKeypadEnter;
    case SDLK_KP_EQUALS: return kHostKeyKeypadEquals;
    case SDLK_UP: return kHostKeyUp;
    case SDLK_DOWN: return kHostKeyDown;
    case SDLK_RIGHT: return kHostKeyRight;
    case SDLK_LEFT: return kHostKeyLeft;
    case SDLK_INSERT: return kHostKeyInsert;
    case SDLK_HOME: return kHostKeyHome;
    case SDLK_END: return kHostKeyEnd;
    case SDLK_PAGEUP: return kHostKeyPageUp;
    case SDLK_PAGEDOWN: return kHostKeyPageDown;
    case SDLK_NUMLOCKCLEAR: return kHostKeyNumLock;
    case SDLK_CAPSLOCK: return kHostKeyCapsLock;
    case SDLK_SCROLLLOCK: return kHostKeyScrollLock;
    case SDLK_RSHIFT: return kHostKeyRightShift;
    case SDLK_LSHIFT: return kHostKeyLeftShift;
    case SDLK_RCTRL: return kHostKeyRightControl;
    case SDLK_LCTRL: return kHostKeyLeftControl;
    case SDLK_RALT: return kHostKeyRightAlt;
    case SDLK_LALT: return kHostKeyLeftAlt;
    case SDLK_RGUI: return kHostKeyRightCommand;
    case SDLK_LGUI: return kHostKeyLeftCommand;
    case SDLK_MODE: return kHostKeyAltGr;
    case SDLK_HELP: return kHostKeyHelp;
    case SDLK_PRINTSCREEN: return kHostKeyPrint;
    case SDLK_SYSREQ: return kHostKeySysReq;
    case SDLK_MENU: return kHostKeyMenu;
    case SDLK_POWER: return kHostKeyPower;
    case SDLK_UNDO: return kHostKeyUndo;
    default: return 0;
    }
}

void HostSdlInputSource::Translate(const void* sdlEvent, double now, std::vector<HostInputEvent>& out)
{
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    HostInputEvent e;
    e.time = now;
    // The id is asked afresh for each event, so a recreated window is followed. With no function
    // set, or an id of 0, events of every window pass.
    const uint32_t named = m_WindowId ? m_WindowId() : 0;
    auto ours = [&](uint32_t windowId) { return named == 0 || windowId == named; };
    auto touch = [&](HostTouchPhase phase, int x, int y) {
        e.type = HostInputEventType::kTouch;
        e.touchId = 0;
        e.phase = phase;
        e.x = float(x) * m_ScaleX;
        e.y = float(y) * m_ScaleY;
        // The scaled position is remembered because a window event carries no pointer position for
        // a later cancel.
        m_LastTouch = {e.x, e.y};
        out.push_back(e);
    };
    switch (event.type)
    {
    case SDL_QUIT:
        e.type = HostInputEventType::kQuit;
        out.push_back(e);
        break;
    case SDL_WINDOWEVENT:
        if (!ours(event.window.windowID))
            break;
        switch (event.window.event)
        {
        case SDL_WINDOWEVENT_CLOSE: e.type = HostInputEventType::kQuit; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: e.type = HostInputEventType::kFocusLost; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: e.type = HostInputEventType::kFocusGained; break;
        case SDL_WINDOWEVENT_MINIMIZED: e.type = HostInputEventType::kEnterBackground; break;
        case SDL_WINDOWEVENT_RESTORED: e.type = HostInputEventType::kEnterForeground; break;
        // Returning here, not breaking, skips the push below, which would otherwise emit an event
        // whose type was never set.
        default: return;
        }
        // A finger held when the window loses the mouse would otherwise never come up.
        if (m_MouseDown && e.type != HostInputEventType::kFocusGained &&
            e.type != HostInputEventType::kEnterForeground)
        {
            // The cancel copies the event's time and goes out before the window event itself, so
            // listeners end the touch first. Clearing the flag means a minimise followed by a
            // focus loss cancels once, and the late button-up is ignored.
            HostInputEvent cancel = e;
            cancel.type = HostInputEventType::kTouch;
            cancel.phase = kHostTouchCancelled;
            cancel.x = m_LastTouch.x;
            cancel.y = m_LastTouch.y;
            out.push_back(cancel);
            m_MouseDown = false;
        }
        out.push_back(e);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Mouse events that SDL synthesises from touch carry SDL_TOUCH_MOUSEID and are ignored in
        // all three mouse cases. A press while the finger is already down is dropped too, so began
        // and ended or cancelled alternate.
        if (ours(event.button.windowID) && event.button.button == SDL_BUTTON_LEFT && !m_MouseDown &&
            event.button.which != SDL_TOUCH_MOUSEID)
        {
            m_MouseDown = true;
            touch(kHostTouchBegan, event.button.x, event.button.y);
        }
        break;
    case SDL_MOUSEMOTION:
        // Motion without a held left button is plain hovering and produces no touch.
        if (ours(event.motion.windowID) && m_MouseDown && event.motion.which != SDL_TOUCH_MOUSEID)
            touch(kHostTouchMoved, event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONUP:
        if (ours(event.button.windowID) && event.button.button == SDL_BUTTON_LEFT && m_MouseDown &&
            event.button.which != SDL_TOUCH_MOUSEID)
        {
            m_MouseDown = false;
            touch(kHostTouchEnded, event.button.x, event.button.y);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat would look like a key pressed again without being released.
        if (!ours(event.key.windowID) || event.key.repeat)
            break;
        e.keyCode = KeyCodeFromSdl(event.key.keysym.sym);
        // Code 0 marks a key the engine does not name, so both its press and its release are
        // dropped.
        if (!e.keyCode)
            break;
        e.type = event.type == SDL_KEYDOWN ? HostInputEventType::kKeyDown : HostInputEventType::kKeyUp;
        out.push_back(e);
        break;
    case SDL_TEXTINPUT:
        if (!ours(event.text.windowID) || event.text.text[0] == '\0')
            break;
        e.type = HostInputEventType::kText;
        e.text = event.text.text;
        out.push_back(e);
        break;
    default: break;
    }
}

void HostStartTextInput()
{
    const HostSdlFunctions* sdl = HostSdlIfLoaded();
    // SDL may have been opened for controllers alone, so a loaded library does not by itself mean
    // that video is running.
    if (sdl && sdl->SDL_WasInit(SDL_INIT_VIDEO) != 0)
        sdl->SDL_StartTextInput();
}

void HostStopTextInput()
{
    const HostSdlFunctions* sdl = HostSdlIfLoaded();
    if (sdl && sdl->SDL_WasInit(SDL_INIT_VIDEO) != 0)
        sdl->SDL_StopTextInput();
}
