#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Core/Object.h"
#include "ScriptApi/TrackedReference.h"

#include <cstdint>

// The script faces of the legacy clip player: clips, the player component and its named states. They keep no
// state; every member is an internal call of the animation module.

namespace OrrinEngine
{

#define ORRIN_ENUM_WrapMode(ENTRY) \
    ENTRY(Default, 0) \
    ENTRY(Once, 1) \
    ENTRY(Clamp, 1) \
    ENTRY(Loop, 2) \
    ENTRY(PingPong, 4) \
    ENTRY(ClampForever, 8)
enum class WrapMode : int32_t
{
    ORRIN_ENUM_WrapMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(WrapMode);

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

class AnimationClip : public Object
{
    SCRIPT_CLASS(AnimationClip)
public:
    AnimationClip() {}
    float get_length();
};

class AnimationState : public TrackedReference
{
    SCRIPT_CLASS(AnimationState)
public:
    AnimationState() {}
    WrapMode get_wrapMode();
    void set_wrapMode(WrapMode value);
    float get_speed();
    void set_speed(float value);
    AnimationClip* get_clip();
    float get_length();
};

class Animation : public Behaviour
{
    SCRIPT_CLASS(Animation)
public:
    Animation() {}

    // The state of that name, or null.
    AnimationState* get_Item(System::String* name);
    void AddClip(AnimationClip* clip, System::String* newName);
    bool Play(System::String* animation, PlayMode mode);
    bool Play(System::String* animation) { return Play(animation, PlayMode::StopSameLayer); }
    void CrossFade(System::String* animation, float fadeLength, PlayMode mode);
    void CrossFade(System::String* animation, float fadeLength) { CrossFade(animation, fadeLength, PlayMode::StopSameLayer); }
    AnimationState* PlayQueued(System::String* animation, QueueMode queue, PlayMode mode);
    AnimationState* PlayQueued(System::String* animation)
    {
        return PlayQueued(animation, QueueMode::CompleteOthers, PlayMode::StopSameLayer);
    }
    AnimationState* CrossFadeQueued(System::String* animation, float fadeLength, QueueMode queue, PlayMode mode);
    AnimationState* CrossFadeQueued(System::String* animation, float fadeLength)
    {
        return CrossFadeQueued(animation, fadeLength, QueueMode::CompleteOthers, PlayMode::StopSameLayer);
    }
    bool IsPlaying(System::String* name);
    bool get_isPlaying();
    void Stop();
    void Stop(System::String* name);
    WrapMode get_wrapMode();
    void set_wrapMode(WrapMode value);
};

}
