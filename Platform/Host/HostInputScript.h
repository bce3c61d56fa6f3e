#pragma once

#include "Platform/Host/HostInputEvent.h"
#include "Platform/Host/HostRunLoop.h"

#include <functional>
#include <string>
#include <vector>

// The input script of headless runs: timed input, one event per line.
//
//     # comment (a '#' outside quotes starts a comment anywhere on a line); blank lines are skipped
//     TIME COMMAND ARGUMENTS...
//
// TIME is seconds since the run started: a decimal number, 0 or more, never earlier than the line before.
// Positions are points of the main screen, origin top-left. Text arguments may be "quoted" (needed for
// spaces) with the escapes \" \\ \n \t.
//
//     touch down|move|up|cancel ID X Y    one finger, ID 0 to 127; down, then moves, then up or cancel
//     tap X Y [DURATION]                  a finger down and up DURATION later (default 0.1 s)
//     swipe X1 Y1 X2 Y2 DURATION          down, moves every 1/60 s along the line, up at the end
//     key down|up NAME                    NAME as the engine names keys: a, escape, space, "left shift"
//     key press NAME [DURATION]           down and up DURATION later (default 0.1 s)
//     text "TEXT"                         typed text
//     accel X Y Z                         accelerometer reading in g
//     gyro X Y Z                          rotation rate in radians per second
//     location LAT LON ALT HACC VACC      position in degrees and metres, accuracies in metres
//     heading MAGNETIC TRUE               compass heading in degrees
//     rotate portrait|portraitupsidedown|landscapeleft|landscaperight
//     focus lost|gained
//     background | foreground | memorywarning | quit
//     url "URL" ["SOURCE APPLICATION"]
//     wait log "TEXT"                     hold the lines after this one until a message holding TEXT has
//                                         been logged since the previous wait was passed (since the start
//                                         for the first); when that comes late, every later line comes as
//                                         much later. A wait already met at its time changes nothing.
//
// Taps and swipes take the lowest finger id that is free for their whole duration. DURATION is above 0 and
// at most 60 s. Everything is checked when the script is read: a touch or key that is not in the state a
// line needs (down twice, up without down) is an error of that line, like a bad number or a stray argument.
struct HostInputScript
{
    std::vector<HostInputEvent> events; // in time order; events of one time in line order
    std::vector<std::string> errors;    // "SOURCE:LINE: reason", every one found

    bool Ok() const { return errors.empty(); }
};

HostInputScript HostParseInputScript(const std::string& text, const std::string& sourceName);
// False with a message when the file cannot be read or has errors (the messages are in `script.errors`).
bool HostReadInputScript(const std::string& path, HostInputScript& script);

// Plays a script's events on a run loop at their times (measured from when the source is added), each to
// the handler, in order.
class HostInputScriptSource : public HostRunLoopSource
{
public:
    using Handler = std::function<void(const HostInputEvent&)>;
    // Answers whether a wait line's state has come; without one, a wait holds the script for good.
    using WaitMet = std::function<bool(const HostInputEvent& wait)>;
    static constexpr double kWaitLookSeconds = 1.0 / 120.0;

    HostInputScriptSource(std::vector<HostInputEvent> events, Handler handler);
    ~HostInputScriptSource() override;

    void SetWaitMet(WaitMet waitMet) { m_WaitMet = std::move(waitMet); }
    void AddToRunLoop(HostRunLoop& loop);
    void RemoveFromRunLoop();
    bool IsFinished() const { return m_Next >= m_Events.size(); }
    size_t GetDeliveredCount() const { return m_Next; }
    size_t GetWaitsPassed() const { return m_WaitsPassed; }
    // The wait the script is held at, or null.
    const HostInputEvent* GetPendingWait() const;

    double NextDeadline() const override;
    void Perform(double now) override;

private:
    std::vector<HostInputEvent> m_Events;
    Handler m_Handler;
    WaitMet m_WaitMet;
    HostRunLoop* m_Loop = nullptr;
    double m_Origin = 0;
    double m_LastLook = 0;
    size_t m_Next = 0;
    size_t m_WaitsPassed = 0;
    bool m_Waiting = false;
};
