#pragma once

#include "Platform/Host/HostInputEvent.h"
#include "Runtime/Core/Input/ScriptInputSnapshot.h"

#include <vector>

// Input events into a script input snapshot as the host application hands them over, for tests that play input
// scripts without one: a touch event becomes the host tracker's records (without a view, so the snapshot
// locates them on its screen), an acceleration reading a sample of the shell's accelerometer handler, every other
// event goes in as it is.
class HostInputFeed
{
public:
    explicit HostInputFeed(ScriptInputSnapshot& snapshot = GetScriptInputSnapshot()) : m_Snapshot(snapshot) {}

    void HandleEvent(const HostInputEvent& event)
    {
        if (event.type == HostInputEventType::kAcceleration)
        {
            HandleAccelerationSample(event.values[0], event.values[1], event.values[2], event.time);
            return;
        }
        if (event.type != HostInputEventType::kTouch)
        {
            m_Snapshot.HandleEvent(event);
            return;
        }
        HostTouch changed;
        std::vector<HostTouch> all;
        // The host drops a touch that does not fit the fingers down.
        if (m_Tracker.Apply(event, changed, all))
            m_Snapshot.HandleTouches({changed}, all);
    }

private:
    ScriptInputSnapshot& m_Snapshot;
    HostTouchTracker m_Tracker;
};
