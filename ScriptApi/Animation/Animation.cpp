#include "ScriptApi/Animation/Animation.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"

#define ANIMATION_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.Animation::" Name)
#define ANIMATION_STATE_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.AnimationState::" Name)

namespace OrrinEngine
{

using System::String;

float AnimationClip::get_length()
{
    return SCRIPT_INTERNAL_CALL(float (*)(AnimationClip*), "OrrinEngine.AnimationClip::get_length()")(this);
}

WrapMode AnimationState::get_wrapMode()
{
    return WrapMode(ANIMATION_STATE_CALL(int32_t (*)(AnimationState*), "get_wrapMode()")(this));
}

void AnimationState::set_wrapMode(WrapMode value)
{
    ANIMATION_STATE_CALL(void (*)(AnimationState*, int32_t), "set_wrapMode(OrrinEngine.WrapMode)")(this, int32_t(value));
}

float AnimationState::get_speed()
{
    return ANIMATION_STATE_CALL(float (*)(AnimationState*), "get_speed()")(this);
}

void AnimationState::set_speed(float value)
{
    ANIMATION_STATE_CALL(void (*)(AnimationState*, float), "set_speed(System.Single)")(this, value);
}

AnimationClip* AnimationState::get_clip()
{
    return ANIMATION_STATE_CALL(AnimationClip* (*)(AnimationState*), "get_clip()")(this);
}

float AnimationState::get_length()
{
    return ANIMATION_STATE_CALL(float (*)(AnimationState*), "get_length()")(this);
}

AnimationState* Animation::get_Item(String* name)
{
    return ANIMATION_CALL(AnimationState* (*)(Animation*, String*), "get_Item(System.String)")(this, name);
}

void Animation::AddClip(AnimationClip* clip, String* newName)
{
    ANIMATION_CALL(void (*)(Animation*, AnimationClip*, String*), "AddClip(OrrinEngine.AnimationClip,System.String)")(
        this, clip, newName);
}

bool Animation::Play(String* animation, PlayMode mode)
{
    return ANIMATION_CALL(bool (*)(Animation*, String*, int32_t), "Play(System.String,OrrinEngine.PlayMode)")(
        this, animation, int32_t(mode));
}

void Animation::CrossFade(String* animation, float fadeLength, PlayMode mode)
{
    ANIMATION_CALL(void (*)(Animation*, String*, float, int32_t),
                   "CrossFade(System.String,System.Single,OrrinEngine.PlayMode)")(this, animation, fadeLength,
                                                                                 int32_t(mode));
}

AnimationState* Animation::PlayQueued(String* animation, QueueMode queue, PlayMode mode)
{
    return ANIMATION_CALL(AnimationState* (*)(Animation*, String*, int32_t, int32_t),
                          "PlayQueued(System.String,OrrinEngine.QueueMode,OrrinEngine.PlayMode)")(
        this, animation, int32_t(queue), int32_t(mode));
}

AnimationState* Animation::CrossFadeQueued(String* animation, float fadeLength, QueueMode queue, PlayMode mode)
{
    return ANIMATION_CALL(AnimationState* (*)(Animation*, String*, float, int32_t, int32_t),
                          "CrossFadeQueued(System.String,System.Single,OrrinEngine.QueueMode,OrrinEngine.PlayMode)")(
        this, animation, fadeLength, int32_t(queue), int32_t(mode));
}

bool Animation::IsPlaying(String* name)
{
    return ANIMATION_CALL(bool (*)(Animation*, String*), "IsPlaying(System.String)")(this, name);
}

bool Animation::get_isPlaying()
{
    return ANIMATION_CALL(bool (*)(Animation*), "get_isPlaying()")(this);
}

void Animation::Stop()
{
    ANIMATION_CALL(void (*)(Animation*), "Stop()")(this);
}

void Animation::Stop(String* name)
{
    ANIMATION_CALL(void (*)(Animation*, String*), "Stop(System.String)")(this, name);
}

WrapMode Animation::get_wrapMode()
{
    return WrapMode(ANIMATION_CALL(int32_t (*)(Animation*), "get_wrapMode()")(this));
}

void Animation::set_wrapMode(WrapMode value)
{
    ANIMATION_CALL(void (*)(Animation*, int32_t), "set_wrapMode(OrrinEngine.WrapMode)")(this, int32_t(value));
}

}

SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, WrapMode, "OrrinEngine", "WrapMode", OrrinEngine::GetScriptImage, ORRIN_ENUM_WrapMode)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, PlayMode, "OrrinEngine", "PlayMode", OrrinEngine::GetScriptImage, ORRIN_ENUM_PlayMode)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, QueueMode, "OrrinEngine", "QueueMode", OrrinEngine::GetScriptImage, ORRIN_ENUM_QueueMode)

SCRIPT_DEFINE_CLASS(OrrinEngine::AnimationClip, OrrinEngine::Object, "OrrinEngine", "AnimationClip",
                    OrrinEngine::GetScriptImage)
{
    builder.Constructor<>();
    SCRIPT_METHOD(get_length);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::AnimationState, OrrinEngine::TrackedReference, "OrrinEngine", "AnimationState",
                    OrrinEngine::GetScriptImage)
{
    SCRIPT_METHOD(get_wrapMode);
    SCRIPT_METHOD(set_wrapMode);
    SCRIPT_METHOD(get_speed);
    SCRIPT_METHOD(set_speed);
    SCRIPT_METHOD(get_clip);
    SCRIPT_METHOD(get_length);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::Animation, OrrinEngine::Behaviour, "OrrinEngine", "Animation",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Animation;
    using System::String;
    builder.Constructor<>();
    SCRIPT_METHOD(get_Item);
    SCRIPT_METHOD(AddClip);
    builder.Method<static_cast<bool (Animation::*)(String*, OrrinEngine::PlayMode)>(&Animation::Play)>("Play");
    builder.Method<static_cast<void (Animation::*)(String*, float, OrrinEngine::PlayMode)>(&Animation::CrossFade)>(
        "CrossFade");
    builder.Method<static_cast<OrrinEngine::AnimationState* (Animation::*)(String*, OrrinEngine::QueueMode,
                                                                           OrrinEngine::PlayMode)>(
        &Animation::PlayQueued)>("PlayQueued");
    builder.Method<static_cast<OrrinEngine::AnimationState* (Animation::*)(String*, float, OrrinEngine::QueueMode,
                                                                           OrrinEngine::PlayMode)>(
        &Animation::CrossFadeQueued)>("CrossFadeQueued");
    SCRIPT_METHOD(IsPlaying);
    SCRIPT_METHOD(get_isPlaying);
    builder.Method<static_cast<void (Animation::*)()>(&Animation::Stop)>("Stop");
    builder.Method<static_cast<void (Animation::*)(String*)>(&Animation::Stop)>("Stop");
    SCRIPT_METHOD(get_wrapMode);
    SCRIPT_METHOD(set_wrapMode);
}
