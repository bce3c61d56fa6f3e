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

enum class WrapMode : int32_t
{
    Default = 0,
    Once = 1,
    Clamp = 1,
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,
};
SCRIPT_ENUM(WrapMode);

enum class PlayMode : int32_t
{
    StopSameLayer = 0,
    StopAll = 4,
};
SCRIPT_ENUM(PlayMode);

enum class QueueMode : int32_t
{
    CompleteOthers = 0,
    PlayNow = 2,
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

void DeclareAnimationClasses();

}
