/*
 * Gathers host input events as they arrive and publishes them once per frame, so what scripts read
 * does not move under them. HandleEvent updates the finger list and the pending keys, text and
 * sensor values. BeginFrame then turns these into the frame's touches, key list and text, and
 * passes keys and text on to the input manager. The touch queries read only the published copy in
 * m_Frame, so an event handled after BeginFrame stays unseen until the next call.
 */
#include "Runtime/ScriptBindings/ScriptInputSnapshot.h"

#include <algorithm>

#include "Runtime/Core/Input/InputManager.h"

static_assert(sizeof(ScriptInputSnapshot::Touch) == 40);

void ScriptInputSnapshot::SetScreen(float heightInPoints, float scale)
{
    m_ScreenHeight = heightInPoints;
    m_Scale = scale;
}

// Flips y and scales to pixels: with a height of 480 and a scale of 2, the point (10, 30) becomes
// (20, 900).
Vector2f ScriptInputSnapshot::ToScreen(float x, float y) const
{
    return Vector2f(x * m_Scale, (m_ScreenHeight - y) * m_Scale);
}

bool ScriptInputSnapshot::HandleEvent(const HostInputEvent& event)
{
    switch (event.type)
    {
    case HostInputEventType::kTouch:
    {
        HostTouch changed;
        std::vector<HostTouch> all;
        if (!m_Tracker.Apply(event, changed, all))
            return true;
        // An ended finger stays listed until it has been published, so a host id that returns in
        // the same frame must not match it and gets its own entry.
        auto it = std::find_if(m_Fingers.begin(), m_Fingers.end(),
                               [&](const Finger& f) { return f.id == changed.id && !f.ended; });
        Vector2f position = ToScreen(float(changed.location.x), float(changed.location.y));
        if (it == m_Fingers.end())
        {
            Finger finger{};
            finger.id = changed.id;
            finger.touch.fingerId = m_NextFingerId++;
            finger.touch.rawPosition = position;
            // Starting from the touch-down position makes the first positionDelta cover only
            // movement since then.
            finger.framePosition = position;
            finger.touch.phase = 0;
            finger.began = true;
            finger.lastChange = event.time;
            m_Fingers.push_back(finger);
            it = m_Fingers.end() - 1;
        }
        Finger& finger = *it;
        finger.touch.position = position;
        finger.touch.tapCount = changed.tapCount;
        // Time since this finger's previous event; 0 for a new finger, whose lastChange was just
        // set.
        finger.touch.timeDelta = float(event.time - finger.lastChange);
        finger.lastChange = event.time;
        if (changed.phase == kHostTouchEnded || changed.phase == kHostTouchCancelled)
        {
            // 3 is ended and 4 cancelled. Either replaces phase 0, so a tap that starts and ends
            // within one frame is published once, as ended.
            finger.touch.phase = changed.phase == kHostTouchEnded ? 3 : 4;
            finger.ended = true;
        }
        else if (!finger.began)
            finger.touch.phase = 1;
        finger.changed = true;
        return true;
    }
    case HostInputEventType::kKeyDown:
    case HostInputEventType::kKeyUp:
        m_PendingKeys.push_back({event.keyCode, event.type == HostInputEventType::kKeyDown});
        return true;
    case HostInputEventType::kText:
        m_PendingText += event.text;
        return true;
    case HostInputEventType::kAcceleration:
        m_PendingAcceleration = Vector3f(event.values[0], event.values[1], event.values[2]);
        return true;
    case HostInputEventType::kOrientation:
        m_PendingOrientation = event.orientation;
        return true;
    default:
        return false;
    }
}

void ScriptInputSnapshot::BeginFrame(double time, InputManager* input)
{
    // Fingers published as ended last frame are gone; the rest either changed or stood still.
    m_Fingers.erase(std::remove_if(m_Fingers.begin(), m_Fingers.end(),
                                   [](const Finger& f) { return f.ended && !f.changed; }),
                    m_Fingers.end());
    m_Frame.clear();
    for (Finger& finger : m_Fingers)
    {
        if (!finger.changed)
        {
            // No event since the last frame: the finger is stationary, and its time runs from its
            // last change.
            finger.touch.phase = 2;
            finger.touch.timeDelta = float(time - finger.lastChange);
        }
        // Measured from the last published position, so several moves in a frame add up: 10 to 14
        // to 19 gives 9.
        finger.touch.positionDelta = finger.touch.position - finger.framePosition;
        finger.framePosition = finger.touch.position;
        m_Frame.push_back(finger.touch);
        // Clearing this after the copy lets the next call drop a finger that has ended.
        finger.changed = false;
        finger.began = false;
    }
    // An ended finger is still listed in the frame that publishes it, so numbering restarts one
    // frame later at the earliest.
    if (m_Fingers.empty())
        m_NextFingerId = 0;

    m_FrameKeysDown.clear();
    m_FrameText.swap(m_PendingText);
    m_PendingText.clear();
    if (input)
    {
        for (const KeyEvent& key : m_PendingKeys)
            input->SetKeyState(key.code, key.down ? 1 : 0);
        input->AppendInputString(m_FrameText);
    }
    for (const KeyEvent& key : m_PendingKeys)
        if (key.down)
            m_FrameKeysDown.push_back(key.code);
    m_PendingKeys.clear();
    m_Acceleration = m_PendingAcceleration;
    // -1 means that no orientation event came, and the last known orientation stays.
    if (m_PendingOrientation >= 0)
        m_Orientation = m_PendingOrientation;
    m_PendingOrientation = -1;
}

bool ScriptInputSnapshot::GetTouch(int index, Touch& out) const
{
    if (index < 0 || index >= int(m_Frame.size()))
        return false;
    out = m_Frame[size_t(index)];
    return true;
}

int ScriptInputSnapshot::GetTouchesDownCount() const
{
    return int(
        std::count_if(m_Frame.begin(), m_Frame.end(), [](const Touch& t) { return t.phase != 3 && t.phase != 4; }));
}

void ScriptInputSnapshot::Reset()
{
    *this = ScriptInputSnapshot();
}

ScriptInputSnapshot& GetScriptInputSnapshot()
{
    static ScriptInputSnapshot snapshot;
    return snapshot;
}
