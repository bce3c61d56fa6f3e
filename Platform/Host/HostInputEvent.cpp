/*
 * Keeps the list of fingers that are down and turns touch events into full touch records. Apply
 * starts, moves or ends one finger, then reports it together with the state of the others;
 * CancelAll empties the list at once. Events have to arrive in the order they happened, since
 * previous locations and tap counts come from what earlier calls left behind.
 */
#include "Platform/Host/HostInputEvent.h"

#include <cmath>

bool HostTouchTracker::Apply(const HostInputEvent& event, HostTouch& changed, std::vector<HostTouch>& all)
{
    if (event.type != HostInputEventType::kTouch)
        return false;
    auto it = m_Active.begin();
    while (it != m_Active.end() && it->sourceId != event.touchId)
        ++it;
    HostPoint at{event.x, event.y};
    if (event.phase == kHostTouchBegan)
    {
        if (it != m_Active.end())
            return false;
        Finger finger{event.touchId, HostTouch()};
        HostTouch& t = finger.touch;
        t.id = m_NextId++;
        t.phase = kHostTouchBegan;
        t.location = t.previousLocation = at;
        t.timestamp = event.time;
        float dx = at.x - m_LastTapPoint.x, dy = at.y - m_LastTapPoint.y;
        // After a lift at 1.0 s, a new touch at 1.3 s and 10 points away passes both limits, so a
        // count of 1 becomes 2.
        bool repeated =
            event.time - m_LastTapEnd <= kMultiTapSeconds && std::sqrt(dx * dx + dy * dy) <= kMultiTapPoints;
        t.tapCount = repeated ? m_LastTapCount + 1 : 1;
        m_Active.push_back(finger);
        it = m_Active.end() - 1;
    }
    else
    {
        if (it == m_Active.end())
            return false;
        HostTouch& t = it->touch;
        t.previousLocation = t.location;
        t.location = at;
        t.phase = event.phase;
        t.timestamp = event.time;
    }
    // Copied before the erase below removes the entry; `all` still lists a lifted finger for this
    // one event.
    changed = it->touch;
    all.clear();
    for (Finger& f : m_Active)
    {
        if (&f != &*it && f.touch.phase != kHostTouchStationary)
        {
            f.touch.phase = kHostTouchStationary;
            f.touch.previousLocation = f.touch.location;
        }
        all.push_back(f.touch);
    }
    if (changed.phase == kHostTouchEnded || changed.phase == kHostTouchCancelled)
    {
        if (changed.phase == kHostTouchEnded)
        {
            m_LastTapEnd = event.time;
            m_LastTapPoint = at;
            m_LastTapCount = changed.tapCount;
        }
        m_Active.erase(it);
    }
    return true;
}

std::vector<HostTouch> HostTouchTracker::CancelAll(double time)
{
    std::vector<HostTouch> cancelled;
    for (Finger& f : m_Active)
    {
        f.touch.phase = kHostTouchCancelled;
        f.touch.previousLocation = f.touch.location;
        f.touch.timestamp = time;
        cancelled.push_back(f.touch);
    }
    m_Active.clear();
    return cancelled;
}
