#pragma once

#include "Platform/Host/HostView.h"

#include <string>
#include <vector>

enum class HostInputEventType
{
    kTouch,           // touchId, phase, x, y
    kKeyDown,         // keyCode
    kKeyUp,           // keyCode
    kText,            // text (UTF-8)
    kAcceleration,    // values[0..2]: x, y, z in g
    kRotationRate,    // values[0..2]: x, y, z in radians per second
    kLocation,        // values[0..4]: latitude, longitude, altitude, horizontal and vertical accuracy
    kHeading,         // values[0..1]: magnetic and true heading in degrees
    kOrientation,     // orientation: the device turned (HostInterfaceOrientation)
    kFocusLost,
    kFocusGained,
    kEnterBackground,
    kEnterForeground,
    kMemoryWarning,
    kOpenURL,         // text: the URL; source: the opening application, may be empty
    kQuit,            // the window was closed or the script ended the run
    kWait,            // an input script's wait: source is what to wait for ("log"), text its argument
};

// One input event from a window or an input script. Positions are in points of the main screen, origin
// top-left; key codes are the engine's (HostKeys.h).
struct HostInputEvent
{
    HostInputEventType type = HostInputEventType::kTouch;
    double time = 0;
    int touchId = 0;
    HostTouchPhase phase = kHostTouchBegan;
    float x = 0;
    float y = 0;
    int keyCode = 0;
    int orientation = 0;
    float values[5] = {0, 0, 0, 0, 0};
    std::string text;
    std::string source;
};

// Turns single-touch events into the platform's touch records: stable ids, previous locations, tap counts
// and the set of all touches of the event (the others stationary).
class HostTouchTracker
{
public:
    // Taps that start within this time and distance of the last tap's end count as a repeated tap.
    static constexpr double kMultiTapSeconds = 0.35;
    static constexpr float kMultiTapPoints = 25;

    // Returns false (and changes nothing) for a touch event that does not fit the touches down: a second
    // began for a finger that is down, or a later phase for one that is not.
    bool Apply(const HostInputEvent& event, HostTouch& changed, std::vector<HostTouch>& all);
    size_t GetActiveCount() const { return m_Active.size(); }
    // Fingers still down end as cancelled (focus lost, for example); the records are returned.
    std::vector<HostTouch> CancelAll(double time);

private:
    struct Finger
    {
        int sourceId;
        HostTouch touch;
    };
    std::vector<Finger> m_Active;
    uint64_t m_NextId = 1;
    double m_LastTapEnd = -1e9;
    HostPoint m_LastTapPoint;
    int m_LastTapCount = 0;
};
