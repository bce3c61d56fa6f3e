#pragma once

#include "Platform/Host/HostInputEvent.h"
#include "Platform/Host/HostRunLoop.h"

#include <cstdint>
#include <functional>
#include <vector>

// Input from SDL in a window: the left mouse button is finger 0 (down, drag, up), keys are the engine's key
// codes, typed text comes as text, closing the window is quit, focus and minimising are focus lost/gained
// and background/foreground. Positions are turned from window coordinates into points of the main screen.
// SDL's video subsystem must be running (a GLWindow does that).
class HostSdlInputSource : public HostRunLoopSource
{
public:
    using Handler = std::function<void(const HostInputEvent&)>;

    // How often the event queue is read while nothing else is due.
    static constexpr double kPollInterval = 0.004;

    explicit HostSdlInputSource(Handler handler);
    ~HostSdlInputSource() override;

    void AddToRunLoop(HostRunLoop& loop);
    void RemoveFromRunLoop();

    // Events of other windows are ignored once a window is named (0 takes every window's).
    void SetWindow(uint32_t windowId) { m_WindowId = [windowId] { return windowId; }; }
    // The same for a window that may be made again (its id asked at each event).
    void SetWindow(std::function<uint32_t()> windowId) { m_WindowId = std::move(windowId); }
    // Window size in window coordinates and the screen size in points it shows.
    void SetMapping(float windowWidth, float windowHeight, float pointsWidth, float pointsHeight);

    double NextDeadline() const override;
    void Perform(double now) override;

    // The engine key code of an SDL keycode, 0 for keys the engine does not name.
    static int KeyCodeFromSdl(int32_t sdlKey);
    // The host events of one SDL event (none for events it does not map).
    void Translate(const void* sdlEvent, double now, std::vector<HostInputEvent>& out);

private:
    Handler m_Handler;
    HostRunLoop* m_Loop = nullptr;
    double m_LastPoll = -1;
    std::function<uint32_t()> m_WindowId;
    float m_ScaleX = 1;
    float m_ScaleY = 1;
    bool m_MouseDown = false;
    HostPoint m_LastTouch;
};

// The window's text input (an input method and text events) while an on-screen keyboard is up; nothing
// happens without a window.
void HostStartTextInput();
void HostStopTextInput();
