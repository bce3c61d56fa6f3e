/*
 * Declares the enums and classes through which script code drives the clip player. The player
 * hands out states by name, by index or from a queued start, and the state's own setters then
 * adjust that one playback. Short overloads are written inline and only fill in defaults before
 * calling the longest form, which makes the engine call. The enum values are passed to the engine
 * as raw integers, so they are part of that contract and must not be renumbered.
 */
#pragma once

#include "Platform/ScriptRuntime/Corlib/Interfaces.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Core/Object.h"
#include "ScriptApi/TrackedReference.h"

#include <cstdint>

// The script faces of the legacy clip player: clips, the player component and its named states. They keep no
// state; every member is an internal call of the animation module, the state enumerator aside.

namespace OrrinEngine
{

// The list is written once and expanded twice: here for the enum, and in the source file for the
// script table. Once and Clamp share the value 1, so the number alone cannot say which name was
// meant.
#define ORRIN_ENUM_WrapMode(ENTRY) \
    ENTRY(Default, 0) \
    ENTRY(Once, 1) \
    ENTRY(Clamp, 1) \
    ENTRY(Loop, 2) \
    ENTRY(PingPong, 4) \
    ENTRY(ClampForever, 8)
// The fixed int32_t type matches the integer parameter of the internal calls, so the casts there
// lose nothing.
enum class WrapMode : int32_t
{
    ORRIN_ENUM_WrapMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(WrapMode);

// The values are not consecutive: 0 and 4, with nothing between, so they cannot serve as an index.
#define ORRIN_ENUM_PlayMode(ENTRY) \
    ENTRY(StopSameLayer, 0) \
    ENTRY(StopAll, 4)
enum class PlayMode : int32_t
{
    ORRIN_ENUM_PlayMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(PlayMode);

#define ORRIN_ENUM_QueueMode(ENTRY) \
    ENTRY(CompleteOthers, 0) \
    ENTRY(PlayNow, 2)
enum class QueueMode : int32_t
{
    ORRIN_ENUM_QueueMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(QueueMode);

#define ORRIN_ENUM_AnimationBlendMode(ENTRY) \
    ENTRY(Blend, 0) \
    ENTRY(Additive, 1)
enum class AnimationBlendMode : int32_t
{
    ORRIN_ENUM_AnimationBlendMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(AnimationBlendMode);

// Adds nothing to Object; it is the script-visible base that AnimationClip derives from.
class Motion : public Object
{
    SCRIPT_CLASS(Motion)
public:
    Motion() {}
};

class AnimationClip : public Motion
{
    SCRIPT_CLASS(AnimationClip)
public:
    AnimationClip() {}
    float get_length();
};

// Derives from TrackedReference, not from Object as the clip does, so a state cannot be passed
// where an engine Object is expected.
class AnimationState : public TrackedReference
{
    SCRIPT_CLASS(AnimationState)
public:
    AnimationState() {}
    void set_enabled(bool value);
    void set_weight(float value);
    WrapMode get_wrapMode();
    void set_wrapMode(WrapMode value);
    // The unwrapped time: a looping state counts on past its length.
    float get_time();
    void set_time(float value);
    float get_speed();
    void set_speed(float value);
    float get_length();
    void set_layer(int32_t value);
    AnimationClip* get_clip();
    System::String* get_name();
    void set_blendMode(AnimationBlendMode value);
};

class Animation : public Behaviour, public System::Collections::IEnumerable
{
    SCRIPT_CLASS(Animation)
public:
    // Walks the states by index, asking for the count on every step, so states added or removed are seen.
    class Enumerator : public System::Object, public System::Collections::IEnumerator
    {
        SCRIPT_CLASS(Enumerator)
    public:
        // Starts one before the first state, because MoveNext advances before it tests.
        explicit Enumerator(Animation* outer) : m_Outer(outer), m_CurrentIndex(-1) {}
        bool MoveNext();
        System::Object* get_Current();
        // The interface asks for it; the walk is not restarted.
        void Reset() {}

        // The player being walked; it is used on every step without a null check.
        Animation* m_Outer;
        // The index of the current state: -1 before the first step, equal to the count when
        // MoveNext first answers false.
        int32_t m_CurrentIndex;
    };

    Animation() {}

    AnimationClip* get_clip();
    void set_wrapMode(WrapMode value);
    void Stop();
    void Stop(System::String* name);
    void Sample();
    bool get_isPlaying();
    bool IsPlaying(System::String* name);
    // The state of that name, or null.
    AnimationState* get_Item(System::String* name);
    // The default mode is StopSameLayer in every short overload of this class that leaves the mode
    // out.
    bool Play() { return Play(PlayMode::StopSameLayer); }
    bool Play(PlayMode mode);
    bool Play(System::String* animation, PlayMode mode);
    bool Play(System::String* animation) { return Play(animation, PlayMode::StopSameLayer); }
    void CrossFade(System::String* animation, float fadeLength, PlayMode mode);
    void CrossFade(System::String* animation, float fadeLength) { CrossFade(animation, fadeLength, PlayMode::StopSameLayer); }
    // The default fade length is 0.3, given here alone; the two-argument form takes the caller's
    // length.
    void CrossFade(System::String* animation) { CrossFade(animation, 0.3f, PlayMode::StopSameLayer); }
    AnimationState* CrossFadeQueued(System::String* animation, float fadeLength, QueueMode queue, PlayMode mode);
    AnimationState* CrossFadeQueued(System::String* animation, float fadeLength)
    {
        // CompleteOthers is the default queue mode, so a caller who wants PlayNow must use the
        // four-argument form.
        return CrossFadeQueued(animation, fadeLength, QueueMode::CompleteOthers, PlayMode::StopSameLayer);
    }
    AnimationState* PlayQueued(System::String* animation, QueueMode queue, PlayMode mode);
    AnimationState* PlayQueued(System::String* animation)
    {
        return PlayQueued(animation, QueueMode::CompleteOthers, PlayMode::StopSameLayer);
    }
    void AddClip(AnimationClip* clip, System::String* newName, int32_t firstFrame, int32_t lastFrame,
                 bool addLoopFrame);
    void AddClip(AnimationClip* clip, System::String* newName, int32_t firstFrame, int32_t lastFrame)
    {
        // Leaves out the extra loop frame; asking for it takes the five-argument form.
        AddClip(clip, newName, firstFrame, lastFrame, false);
    }
    // The whole clip.
    void AddClip(AnimationClip* clip, System::String* newName)
    {
        // The widest int32_t range leaves no frame number outside it: a clip with frames 0 to 60
        // lies wholly between the limits, so its length need not be known here.
        AddClip(clip, newName, INT32_MIN, INT32_MAX, false);
    }
    System::Collections::IEnumerator* GetEnumerator();
    // Used with GetStateCount by the enumerator, and registered for script as well.
    AnimationState* GetStateAtIndex(int32_t index);
    int32_t GetStateCount();
};

}
