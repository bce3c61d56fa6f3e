#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "Runtime/Animation/AnimationStateList.h"
#include "Runtime/Scripting/ScriptingTypes.h"

class AnimationClip;
class Transform;
namespace Orrin
{
class Component;
}

// The unwrapped time at t mapped into [start, stop] by the wrap mode: Once and ClampForever clamp, Loop
// repeats, PingPong bounces, every other mode leaves t alone. An empty range (start = stop) gives start.
float WrapAnimationTime(float t, float start, float stop, int wrapMode);

// The playback record of one clip in an Animation component: time, speed, weight and its fade, wrap mode,
// layer, blend mode, the event cursor, and the curve slots the evaluation samples. Main thread only.
class AnimationState
{
public:
    enum Flags : uint16_t
    {
        kFading = 0x1,
        kEnabled = 0x2,
        kStopWhenFaded = 0x4,
        // A stop marks the state for removal (queued clones).
        kAutoCleanup = 0x8,
        kOwnsCurves = 0x10,
        kFadeOutStarted = 0x20,
        kMarkedForRemoval = 0x40,
        kClipHasEvents = 0x80,
        kQueuedClone = 0x100,
    };
    enum EventCursor
    {
        kCursorValid = 0,
        // The next event must be searched from the time.
        kCursorSearch = 1,
        kCursorNoneFound = 2,
        // Stopped at an event by a zero speed.
        kCursorPaused = 3,
    };
    enum DirtyBits
    {
        kRebindDirty = 1,
        kResortDirty = 2,
    };
    enum BlendMode
    {
        kBlend = 0,
        kAdditive = 1,
    };

    AnimationState();
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    void Init(const std::string& name, AnimationClip* clip, double globalTime, int wrapMode, bool queuedClone);
    // One step to the global time (enabled states only): advances the time by wrap mode, fires the events
    // crossed, starts the end-of-clip fade-out, advances fades. True when a completed fade stopped the state.
    bool UpdateTime(double globalTime, Orrin::Component& component);
    // One event pass up to target (inclusive); false when a handler set the time, reversed or stopped the
    // state, so the rest of the step is skipped.
    bool FireEvents(float target, bool forward, Orrin::Component& component, float referenceTime,
                    float referenceUnwrapped, bool mirrored);

    void SetTime(float time);
    void SetSpeed(float speed);
    void SetWrapMode(int wrapMode);
    void SetEnabled(bool enabled);
    void StartFade(float target, float length, bool stopWhenFaded);
    void SetWeightImmediate(float weight, bool stopWhenFaded);
    void SetPlayFadeLength(float length) { m_PlayFadeLength = length; }
    // True when the fade completed and stopped the state.
    bool UpdateFading(float deltaTime, bool force);
    void Stop();
    void BeginFinalSample();
    void EndFinalSample();

    void AllocateCurveSlots(int count);
    void FreeCurveSlots();
    void ShareCurveSlots(AnimationState& other);
    void** GetCurveSlots() const { return m_Curves; }
    bool ShouldMixTransform(Transform* transform) const;
    // Transforms this state may animate; the bool includes the descendants.
    std::map<int, bool>& GetMixingTransforms() { return m_MixingTransforms; }

    // Clip bookkeeping for the clip-modified callback.
    void ClipChanged(AnimationClip* clip);
    AnimationListNode<AnimationState>& GetClipUserNode() { return m_ClipUserNode; }

    bool IsEnabled() const { return (m_Flags & kEnabled) != 0; }
    bool HasFlag(uint16_t flag) const { return (m_Flags & flag) != 0; }
    void SetFlag(uint16_t flag, bool on) { m_Flags = on ? uint16_t(m_Flags | flag) : uint16_t(m_Flags & ~flag); }
    uint16_t GetFlags() const { return m_Flags; }
    EventCursor GetEventCursor() const { return EventCursor((m_Flags >> 9) & 3); }
    void SetEventCursor(EventCursor cursor) { m_Flags = uint16_t((m_Flags & ~0x600) | (cursor << 9)); }
    int GetEventIndex() const { return m_EventIndex; }
    void SetEventIndex(int index) { m_EventIndex = index; }
    // A state counts as playing with a clip, enabled, and a weight above 0.0001.
    bool IsPlaying() const { return m_Clip != nullptr && IsEnabled() && m_Weight > 0.0001f; }

    float GetWeight() const { return m_Weight; }
    void SetWeight(float weight) { m_Weight = weight; }
    float GetTargetWeight() const { return m_TargetWeight; }
    float GetFadeSpeed() const { return m_FadeSpeed; }
    float GetTime() const { return m_Time; }
    double GetUnwrappedTime() const { return m_UnwrappedTime; }
    void SetUnwrappedTime(double time) { m_UnwrappedTime = time; }
    double GetLastGlobalTime() const { return m_LastGlobalTime; }
    int GetLayer() const { return m_Layer; }
    // Dirty bit 2: the component re-sorts its states.
    void SetLayer(int layer)
    {
        m_Layer = layer;
        m_DirtyMask |= kResortDirty;
    }
    float GetSpeed() const { return m_Speed; }
    float GetPlaybackSpeed() const { return m_PlaybackSpeed; }
    void SetPlaybackSpeed(float speed) { m_PlaybackSpeed = speed; }
    float GetStopTime() const { return m_StopTime; }
    float GetPlayFadeLength() const { return m_PlayFadeLength; }
    int GetWrapMode() const { return m_WrapMode; }
    int GetBlendMode() const { return m_BlendMode; }
    void SetBlendMode(int mode) { m_BlendMode = mode; }
    float GetStoppedAtTime() const { return m_StoppedAtTime; }
    std::pair<float, float> GetRange() const { return m_Range; }
    float GetLength() const { return m_Range.second; }
    AnimationClip* GetClip() const { return m_Clip; }
    const std::string& GetName() const { return m_Name; }
    const std::string& GetParentName() const { return m_ParentName; }
    void SetParentName(const std::string& name) { m_ParentName = name; }
    // Only for a state about to be removed: its name no longer finds it.
    void SetName(const std::string& name) { m_Name = name; }
    int GetDirtyMask() const { return m_DirtyMask; }
    void SetDirtyMask(int mask) { m_DirtyMask = mask; }
    // The handle of the script object that stands for the state (first word, see GetOrCreateCachedScriptStruct).
    ScriptingGCHandle& GetScriptWrapperHandle() { return m_ScriptWrapper; }

private:
    void RecomputeStopTime();
    void ReleaseScriptWrapper();
    int CycleOf(double unwrapped) const;

    // Must stay the first member: the script bridge keeps the wrapper's handle in the record's first word.
    ScriptingGCHandle m_ScriptWrapper;
    void** m_Curves;
    float m_Weight;
    float m_Time;
    double m_UnwrappedTime;
    double m_LastGlobalTime;
    int32_t m_Layer;
    float m_Speed;
    float m_PlaybackSpeed;
    float m_StopTime;
    float m_PlayFadeLength;
    float m_TargetWeight;
    uint16_t m_Flags;
    int32_t m_EventIndex;
    int32_t m_DirtyMask;
    int32_t m_WrapMode;
    int32_t m_BlendMode;
    float m_FadeSpeed;
    float m_StoppedAtTime;
    float m_SavedWeight;
    std::pair<float, float> m_Range;
    AnimationClip* m_Clip;
    AnimationListNode<AnimationState> m_ClipUserNode;
    std::string m_Name;
    std::string m_ParentName;
    std::map<int, bool> m_MixingTransforms;
};
