/*
 * Plays one clip for an animation component: it advances time, fires the clip's events, fades the
 * weight and holds the curve slots and mixing list. Init binds the state to a clip, and UpdateTime
 * then does the work of a frame. Two clocks run together: m_UnwrappedTime grows without limit,
 * while m_Time is its position inside the clip under the wrap mode. FireEvents follows the event
 * list with a cursor, which the setters reset when time or direction changes; that reset is also
 * how it notices that a handler has interfered.
 */
#include "Runtime/Animation/AnimationState.h"

#include <cmath>
#include <limits>

#include "Platform/ScriptRuntime/ScriptRuntimeFwd.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationModuleConstants.h"
#include "Runtime/Core/Component.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
using AnimationModule::kInfinity;
// Flags that survive Init's reset. kOwnsCurves must be among them because Init leaves m_Curves
// alone, and losing the flag would leak the array.
constexpr uint16_t kKeptByInit = AnimationState::kOwnsCurves | AnimationState::kClipHasEvents |
                                 AnimationState::kQueuedClone;

int SignOf(float value)
{
    return value > 0.0f ? 1 : (value < 0.0f ? -1 : 0);
}

// Modes that finish at the stop time and fade out there. Mode 8 also clamps its time but does not
// end.
bool EndsAtStop(int wrapMode)
{
    return wrapMode == 0 || wrapMode == 1;
}
} // namespace

// Maps a time into [start, stop] for modes 1, 8, 2 and 4; other modes get it back unchanged. With
// the range 0 to 2 and t = 2.5, modes 1 and 8 give 2, mode 2 gives 0.5 and mode 4, on its way
// back, gives 1.5. At exactly t = 2, mode 2 is already back at 0 while mode 4 is at 2.
float WrapAnimationTime(float t, float start, float stop, int wrapMode)
{
    const bool clamps = wrapMode == 1 || wrapMode == 8;
    if (stop <= t)
    {
        if (clamps)
            return stop;
    }
    else if (start <= t)
        return t;
    else if (clamps)
        return start;

    const float length = stop - start;
    if (wrapMode != 2 && wrapMode != 4)
        return t;
    // An empty range has no cycle: the time rests at its start (the division would give NaN).
    if (!(length > 0.0f))
        return start;
    const float offset = t - start;
    if (wrapMode == 2)
        return start + offset - length * std::floor(offset / length);
    const float twice = length * 2.0f;
    const float m = offset - twice * std::floor(offset / twice);
    return start + length - std::fabs(m - length);
}

AnimationState::AnimationState()
    : m_ScriptWrapper(0),
      m_Curves(nullptr),
      m_Weight(0.0f),
      m_Time(0.0f),
      m_UnwrappedTime(0.0),
      m_LastGlobalTime(0.0),
      m_Layer(0),
      m_Speed(1.0f),
      m_PlaybackSpeed(1.0f),
      m_StopTime(0.0f),
      m_PlayFadeLength(0.0f),
      m_TargetWeight(0.0f),
      m_Flags(0),
      m_EventIndex(-1),
      m_DirtyMask(0),
      m_WrapMode(0),
      m_BlendMode(kBlend),
      m_FadeSpeed(0.0f),
      m_StoppedAtTime(0.0f),
      m_SavedWeight(0.0f),
      m_Range(0.0f, 0.0f),
      m_Clip(nullptr),
      m_ClipUserNode(this)
{
}

AnimationState::~AnimationState()
{
    m_MixingTransforms.clear();
    FreeCurveSlots();
    // Takes the state out of the clip's list of users, which would otherwise keep a node of a
    // destroyed state.
    m_ClipUserNode.Unlink();
    ReleaseScriptWrapper();
}

void AnimationState::ReleaseScriptWrapper()
{
    if (m_ScriptWrapper == 0)
        return;
    // Later script calls on the wrapper find no state and raise.
    if (ScriptingObjectPtr wrapper = GCHandleGetTarget(m_ScriptWrapper))
        *reinterpret_cast<void**>(reinterpret_cast<char*>(wrapper) + ScriptRuntime::kObjectHeaderSize) = nullptr;
    // The handle is freed only after the wrapper's native pointer has been cleared, because the
    // wrapper is reached through it.
    ScriptingGCHandleFree(m_ScriptWrapper);
    m_ScriptWrapper = 0;
}

// Sets playback back to the beginning for the given clip and joins the clip's list of states. The
// curve slots, mixing transforms and script wrapper are not touched.
void AnimationState::Init(const std::string& name, AnimationClip* clip, double globalTime, int wrapMode,
                          bool queuedClone)
{
    m_Clip = clip;
    m_Flags = uint16_t(m_Flags & ~(kClipHasEvents | kQueuedClone));
    SetFlag(kQueuedClone, queuedClone);
    m_Name = name;
    m_Range = std::make_pair(0.0f, 0.0f);
    if (clip != nullptr)
    {
        m_Range = clip->GetRange();
        clip->GetAnimationStates().PushBack(m_ClipUserNode);
        SetFlag(kClipHasEvents, clip->HasEvents());
    }
    m_BlendMode = kBlend;
    m_Weight = 0.0f;
    m_Time = 0.0f;
    m_PlayFadeLength = 0.0f;
    m_EventIndex = -1;
    m_UnwrappedTime = 0.0;
    m_LastGlobalTime = globalTime;
    m_Layer = 0;
    m_Speed = 1.0f;
    m_PlaybackSpeed = 1.0f;
    m_Flags = uint16_t(m_Flags & kKeptByInit);
    SetEventCursor(kCursorSearch);
    // Needs the range and speed set above, since it derives both m_Time and the stop time from
    // them.
    SetWrapMode(wrapMode);
    m_UnwrappedTime = 0.0;
    m_Time = WrapAnimationTime(0.0f, m_Range.first, m_Range.second, m_WrapMode);
    SetEventCursor(kCursorSearch);
    m_DirtyMask = kRebindDirty | kResortDirty;
}

// A non-null clip only refreshes the cached range and event flag; m_Clip is not reassigned. Null
// drops the clip but keeps the last range. Either way the curves must be bound again.
void AnimationState::ClipChanged(AnimationClip* clip)
{
    if (clip != nullptr)
    {
        m_Range = clip->GetRange();
        SetFlag(kClipHasEvents, clip->HasEvents());
    }
    else
    {
        m_Clip = nullptr;
        SetFlag(kClipHasEvents, false);
    }
    m_DirtyMask |= kRebindDirty;
}

int AnimationState::CycleOf(double unwrapped) const
{
    const double length = double(m_Range.second) - double(m_Range.first);
    if (!(length > 0.0))
        return 0;
    float q = float((unwrapped - m_Range.first) / length);
    // The conversion to int cuts toward zero, so negative quotients are shifted first: -0.25
    // becomes about -1.25 and then -1.
    if (q < 0.0f)
        q -= 0.99999994f;
    // Larger values would not fit an int, and a NaN also fails this comparison.
    if (!(std::fabs(q) < 2.0e9f))
        return q < 0.0f ? -1 : 0;
    return int(q);
}

// Moves the state to globalTime and returns true if a fade stopped it during this step. Events
// fire before the new m_Time is stored, so handlers still see the old position.
bool AnimationState::UpdateTime(double globalTime, Orrin::Component& component)
{
    const float dt = float(globalTime - m_LastGlobalTime);
    m_LastGlobalTime = globalTime;
    const float delta = m_PlaybackSpeed * dt;
    bool stopped = false;

    if (delta != 0.0f)
    {
        const double previousUnwrapped = m_UnwrappedTime;
        m_UnwrappedTime += delta;
        const double T = m_UnwrappedTime;
        const float t0 = m_Time;
        const float k0 = t0 + delta;
        const float start = m_Range.first;
        const float stop = m_Range.second;
        const float length = stop - start;
        const double lengthD = double(length);
        const bool forward = m_PlaybackSpeed >= 0.0f;
        const bool events = HasFlag(kClipHasEvents) && m_Clip != nullptr && !m_Clip->GetEvents().empty();
        const int eventCount = m_Clip != nullptr ? int(m_Clip->GetEvents().size()) : 0;
        float k = k0;

        switch (m_WrapMode)
        {
        case 0:
            k = k0;
            if (events)
                FireEvents(k, forward, component, start, start, false);
            break;
        case 1:
        case 8:
            // The sampled time is held within the range, while the events are compared with the
            // unclamped time.
            k = T < start ? start : (T > stop ? stop : float(T));
            if (events)
                FireEvents(float(T), forward, component, start, start, false);
            break;
        case 2:
            if (start <= k0 && k0 < stop)
            {
                k = k0;
                if (events)
                    FireEvents(k, forward, component, start, float(T - (double(k) - start)), false);
            }
            else
            {
                k = lengthD > 0.0 ? float(start + (T - start) - lengthD * std::floor((T - start) / lengthD)) : start;
                if (!events)
                    break;
                if (k0 >= stop)
                {
                    // Unwrapped time at which the cycle being left began. With the range 0 to 2
                    // and a step from 3.75 to 4.5, k is 0.5 and c1 is 2, so an event at 1.8
                    // belongs to 3.8. The second leg starts from 4.
                    const double c1 = T - (double(k) - start) - lengthD;
                    if (FireEvents(stop, forward, component, start, float(c1), false))
                    {
                        m_EventIndex = 0;
                        SetEventCursor(kCursorValid);
                        FireEvents(k, forward, component, start, float(c1 + lengthD), false);
                    }
                }
                else
                {
                    // The same split when running backward: from 2.25 to 1.5, k is 1.5 and c1 is
                    // 2, the start of the cycle being left. The second leg then begins at the last
                    // event.
                    const double c1 = T + (double(stop) - k);
                    if (FireEvents(start, forward, component, start, float(c1), false))
                    {
                        m_EventIndex = eventCount - 1;
                        SetEventCursor(kCursorValid);
                        FireEvents(k, forward, component, start, float(c1 - lengthD), false);
                    }
                }
            }
            break;
        case 4:
        {
            k = WrapAnimationTime(float(T), start, stop, 4);
            if (!events)
                break;
            const int oldCycle = CycleOf(previousUnwrapped);
            const int newCycle = CycleOf(T);
            const bool speedPositive = m_PlaybackSpeed >= 0.0f;
            // Odd cycles run from stop to start, so there a positive speed moves m_Time backward
            // and a negative one moves it forward.
            const bool movingForward = speedPositive != ((newCycle & 1) != 0);
            if (oldCycle == newCycle)
            {
                FireEvents(k, movingForward, component, start, float(T - (double(k) - start)), false);
                break;
            }
            const std::vector<AnimationEvent>& list = m_Clip->GetEvents();
            if (movingForward)
            {
                // Bounced at the start.
                const double t0c = speedPositive ? T - (double(k) - start) : T + (double(k) - start);
                // First leg, back down to the start. From 3.75 to 4.5 in the range 0 to 2, t0c is
                // 4, the unwrapped time of the bounce. A false result means a handler took over,
                // and the second leg is dropped.
                if (FireEvents(start, false, component, start, float(t0c), speedPositive))
                {
                    // An event exactly at the start has already fired on the way in, so the way
                    // out begins with the one after it.
                    m_EventIndex = list.front().time == start ? 1 : 0;
                    SetEventCursor(kCursorValid);
                    FireEvents(k, true, component, stop, float(t0c), !speedPositive);
                }
            }
            else
            {
                // Bounced at the stop.
                const double t1c = speedPositive ? T - (double(stop) - k) : T + (double(stop) - k);
                if (FireEvents(stop, true, component, stop, float(t1c), !speedPositive))
                {
                    // Likewise, an event exactly at the stop is not fired a second time; a lone
                    // event there gives -1, which leaves the second leg nothing to do.
                    m_EventIndex = list.back().time == stop ? eventCount - 2 : eventCount - 1;
                    SetEventCursor(kCursorValid);
                    FireEvents(k, false, component, start, float(t1c), speedPositive);
                }
            }
            break;
        }
        default:
            ErrorString("Unknown wrapMode");
            k = k0;
            if (events)
                FireEvents(k, forward, component, start, start, false);
            break;
        }

        // If a handler, or FireEvents resting at an event, has moved m_Time, that position stands
        // and the computed one is dropped.
        if (m_Time == t0)
            m_Time = k;
    }

    if (!HasFlag(kFadeOutStarted) && EndsAtStop(m_WrapMode))
    {
        // Time past the point where the fade-out has to begin so that it ends at the stop. With a
        // stop of 2, a fade of 0.5 and forward play at 1.6, this is 0.1. A negative speed measures
        // toward the range's start instead.
        const float over = m_Speed >= 0.0f ? float(m_UnwrappedTime - double(m_StopTime - m_PlayFadeLength))
                                           : float(double(m_StopTime + m_PlayFadeLength) - m_UnwrappedTime);
        if (over > 0.0f)
        {
            StartFade(0.0f, m_PlayFadeLength, true);
            // Must follow StartFade, which clears this flag; otherwise the fade would be started
            // again on the next update.
            SetFlag(kFadeOutStarted, true);
            stopped |= UpdateFading(over, m_PlayFadeLength == 0.0f);
        }
    }
    if (HasFlag(kFading))
        stopped |= UpdateFading(dt, false);
    return stopped;
}

// Fires the events from the cursor up to and including target, in the direction of travel. Returns
// false once a handler has changed time or direction, and the caller must then not go on. The list
// has to be sorted by time. The reference pair ties a clip time to its unwrapped time, and
// mirrored means the two run in opposite directions.
bool AnimationState::FireEvents(float target, bool forward, Orrin::Component& component, float referenceTime,
                                float referenceUnwrapped, bool mirrored)
{
    if (m_Clip == nullptr)
        return true;
    std::vector<AnimationEvent>& events = m_Clip->GetEvents();
    const int count = int(events.size());
    // Finds the next event from m_Time, including one exactly there: the first at or after it
    // going forward, the last at or before it going backward.
    if (GetEventCursor() == kCursorSearch)
    {
        int found = -1;
        if (forward)
        {
            for (int i = 0; i < count && found < 0; ++i)
                if (events[i].time >= m_Time)
                    found = i;
        }
        else
        {
            for (int i = count - 1; i >= 0 && found < 0; --i)
                if (events[i].time <= m_Time)
                    found = i;
        }
        if (found >= 0)
        {
            m_EventIndex = found;
            SetEventCursor(kCursorValid);
        }
        else
            SetEventCursor(kCursorNoneFound);
    }
    if (m_EventIndex < 0)
        return true;

    const int speedSign = SignOf(m_PlaybackSpeed);
    const float timeBefore = m_Time;
    while (m_EventIndex < int(events.size()))
    {
        const float eventTime = events[m_EventIndex].time;
        if (forward ? eventTime > target : eventTime < target)
            return true;
        AnimationEvent::Fire(events[m_EventIndex], this, component);
        // The cursor was valid before the call, so a search state here means the handler called
        // something like SetTime, SetSpeed or Stop on this state.
        if (GetEventCursor() == kCursorSearch)
        {
            if (SignOf(m_PlaybackSpeed) == speedSign || m_Time != timeBefore)
                return false;
            // The handler only reversed or zeroed the speed: the state rests at the event.
            const double offset = double(eventTime) - double(referenceTime);
            // With start 0 tied to the unwrapped time 4, an event at 0.25 gives 4.25, or 3.75 when
            // mirrored.
            m_UnwrappedTime = mirrored ? double(referenceUnwrapped) - offset : double(referenceUnwrapped) + offset;
            m_Time = eventTime;
            if (m_PlaybackSpeed != 0.0f)
            {
                // Steps against the old direction, so the event that has just fired is not the
                // first one met on the way back.
                m_EventIndex += forward ? -1 : 1;
                SetEventCursor(kCursorValid);
            }
            else
                SetEventCursor(kCursorPaused);
            return false;
        }
        m_EventIndex += forward ? 1 : -1;
        if (m_EventIndex < 0)
            return true;
    }
    return true;
}

// Turns the distance to the target into weight per second: from 1 to 0 over 0.5 seconds gives -2.
// Lengths up to 0.001 use a huge factor instead of a division.
void AnimationState::StartFade(float target, float length, bool stopWhenFaded)
{
    float change = target - m_Weight;
    if (double(length) > 0.001)
        change /= length;
    else
        change *= 100000.0f;
    // A faster fade already heading for the same target keeps its speed, so a repeated request
    // cannot slow it down.
    const bool sameTarget = HasFlag(kFading) && std::fabs(m_TargetWeight - target) < 0.0001f;
    if (!(sameTarget && std::fabs(m_FadeSpeed) > std::fabs(change)))
        m_FadeSpeed = change;
    // With no distance left, a large positive speed makes the next step of ordinary length
    // overshoot, which is what completes the fade.
    if (std::fabs(m_FadeSpeed) < 0.0001f)
        m_FadeSpeed = 100000.0f;
    m_TargetWeight = target;
    m_Flags = uint16_t(m_Flags & ~(kFading | kStopWhenFaded | kFadeOutStarted));
    SetFlag(kStopWhenFaded, stopWhenFaded);
    SetFlag(kFading, true);
}

void AnimationState::SetWeightImmediate(float weight, bool stopWhenFaded)
{
    m_Weight = weight;
    m_Flags = uint16_t(m_Flags & ~(kFading | kStopWhenFaded | kFadeOutStarted));
    SetFlag(kStopWhenFaded, stopWhenFaded);
}

// Returns true only if the finished fade also stopped the state. The weight has to pass the
// target, not merely reach it, unless force is set; it is then set to the target exactly.
bool AnimationState::UpdateFading(float deltaTime, bool force)
{
    m_Weight += m_FadeSpeed * deltaTime;
    const bool complete =
        force || (m_FadeSpeed > 0.0f ? m_Weight > m_TargetWeight : m_Weight < m_TargetWeight);
    if (!complete)
        return false;
    m_Weight = m_TargetWeight;
    m_Flags = uint16_t(m_Flags & ~(kFading | kFadeOutStarted));
    if (!HasFlag(kStopWhenFaded))
        return false;
    // Saved before Stop rewinds m_Time, because BeginFinalSample needs the position where playback
    // ended.
    m_StoppedAtTime = m_Time;
    Stop();
    return true;
}

// Rewinds and disables the state but leaves its weight alone. The removal mark depends on the
// state still being enabled, so that test comes before the flag is cleared.
void AnimationState::Stop()
{
    if (IsEnabled() && HasFlag(kAutoCleanup))
        SetFlag(kMarkedForRemoval, true);
    SetFlag(kEnabled, false);
    m_UnwrappedTime = 0.0;
    m_Time = WrapAnimationTime(0.0f, m_Range.first, m_Range.second, m_WrapMode);
    m_Flags = uint16_t(m_Flags & ~(kFading | kStopWhenFaded));
    SetEventCursor(kCursorSearch);
}

void AnimationState::SetTime(float time)
{
    m_UnwrappedTime = time;
    m_Time = WrapAnimationTime(time, m_Range.first, m_Range.second, m_WrapMode);
    SetEventCursor(kCursorSearch);
}

// Playing backward ends at the start of the range. Modes that do not end get an infinity in the
// direction of play.
void AnimationState::RecomputeStopTime()
{
    if (EndsAtStop(m_WrapMode))
        m_StopTime = m_Speed < 0.0f ? m_Range.first : m_Range.second;
    else
        m_StopTime = m_Speed < 0.0f ? -kInfinity : kInfinity;
}

void AnimationState::SetSpeed(float speed)
{
    // The state rests on an event that has already fired, so resuming moves the cursor one past
    // it. In an odd cycle of mode 4 a positive speed runs backward, and the step is turned around.
    if (GetEventCursor() == kCursorPaused)
    {
        if (speed != 0.0f)
        {
            bool forward = speed > 0.0f;
            if (m_WrapMode == 4 && (CycleOf(m_UnwrappedTime) & 1) != 0)
                forward = !forward;
            SetEventCursor(kCursorValid);
            m_EventIndex += forward ? 1 : -1;
        }
    }
    else if (SignOf(speed) != SignOf(m_Speed))
        SetEventCursor(kCursorSearch);
    m_Speed = speed;
    m_PlaybackSpeed = speed;
    RecomputeStopTime();
}

void AnimationState::SetWrapMode(int wrapMode)
{
    m_WrapMode = wrapMode;
    m_Time = WrapAnimationTime(float(m_UnwrappedTime), m_Range.first, m_Range.second, m_WrapMode);
    RecomputeStopTime();
}

void AnimationState::SetEnabled(bool enabled)
{
    // Restarting the clock on the change from disabled to enabled keeps the time spent disabled
    // out of the next UpdateTime step.
    if (enabled && !IsEnabled())
    {
        if (TimeManager* time = GetTimeManager())
            m_LastGlobalTime = time->GetCurTime();
    }
    SetFlag(kEnabled, enabled);
}

// Puts a stopped state back at the time where it ended, enabled and with a tiny weight, for one
// more sample. EndFinalSample must follow, since its second swap and the saved weight undo this.
void AnimationState::BeginFinalSample()
{
    std::swap(m_Time, m_StoppedAtTime);
    m_SavedWeight = m_Weight;
    m_Weight = 0.0001001f;
    SetFlag(kEnabled, true);
}

void AnimationState::EndFinalSample()
{
    std::swap(m_Time, m_StoppedAtTime);
    m_Weight = m_SavedWeight;
    SetFlag(kEnabled, false);
}

// Replaces the slots with count null pointers, or with no array when count is zero or less.
void AnimationState::AllocateCurveSlots(int count)
{
    FreeCurveSlots();
    m_Curves = count > 0 ? new void*[size_t(count)]() : nullptr;
    SetFlag(kOwnsCurves, true);
}

void AnimationState::FreeCurveSlots()
{
    if (HasFlag(kOwnsCurves))
        delete[] m_Curves;
    m_Curves = nullptr;
}

// Borrows the other state's array, which stays valid only until that state frees or replaces it.
// The state's own array is released first, while the ownership flag still describes it.
void AnimationState::ShareCurveSlots(AnimationState& other)
{
    FreeCurveSlots();
    SetFlag(kOwnsCurves, false);
    m_Curves = other.m_Curves;
}

// An empty list lets every transform through. Otherwise a recursive entry accepts what IsChildOf
// reports as below it, and a plain entry needs the same instance ID. Recursive entries whose
// transform no longer resolves are passed over.
bool AnimationState::ShouldMixTransform(Transform* transform) const
{
    if (m_MixingTransforms.empty())
        return true;
    const int transformID = transform != nullptr ? transform->GetInstanceID() : 0;
    for (const auto& [instanceID, recursive] : m_MixingTransforms)
    {
        if (recursive)
        {
            auto* mixing = static_cast<Transform*>(PPtr<Transform>::FromInstanceID(instanceID).Get());
            if (mixing != nullptr && transform != nullptr && transform->IsChildOf(mixing))
                return true;
        }
        else if (instanceID == transformID)
            return true;
    }
    return false;
}
