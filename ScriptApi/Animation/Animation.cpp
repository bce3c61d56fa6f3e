/*
 * Forwards the animation classes' methods to the engine: a method names its internal call by a
 * signature text, casts the result to a plain function pointer and calls it with this as the first
 * argument. Enums cross that border as int32_t and are cast back on return. The state enumerator
 * is the one piece with logic of its own, and it is built on GetStateCount and GetStateAtIndex.
 * The second half registers enums, classes, fields and methods with the script runtime, so a
 * method added above also needs an entry there before script can find it by name.
 */
#include "ScriptApi/Animation/Animation.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"

// Adjacent string literals are joined by the compiler, so Name must be a literal: "get_clip()"
// becomes "OrrinEngine.Animation::get_clip()". Nothing ties FunctionType to the text, so a change
// to one must be made by hand in the other.
#define ANIMATION_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.Animation::" Name)
// The same joining with the prefix of the state class; a state method passed through the other
// macro would ask for a signature of the wrong class.
#define ANIMATION_STATE_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.AnimationState::" Name)

namespace OrrinEngine
{

using System::String;

float AnimationClip::get_length()
{
    // Spelled out in full, since neither macro carries the clip class's prefix.
    return SCRIPT_INTERNAL_CALL(float (*)(AnimationClip*), "OrrinEngine.AnimationClip::get_length()")(this);
}

void AnimationState::set_enabled(bool value)
{
    ANIMATION_STATE_CALL(void (*)(AnimationState*, bool), "set_enabled(System.Boolean)")(this, value);
}

void AnimationState::set_weight(float value)
{
    ANIMATION_STATE_CALL(void (*)(AnimationState*, float), "set_weight(System.Single)")(this, value);
}

WrapMode AnimationState::get_wrapMode()
{
    // The call returns a bare int32_t. A result of 1 equals both WrapMode::Once and
    // WrapMode::Clamp, which cannot be told apart afterwards.
    return WrapMode(ANIMATION_STATE_CALL(int32_t (*)(AnimationState*), "get_wrapMode()")(this));
}

void AnimationState::set_wrapMode(WrapMode value)
{
    // The signature text names the script enum type while the function pointer takes an int32_t;
    // both describe the same argument, the enum's underlying integer.
    ANIMATION_STATE_CALL(void (*)(AnimationState*, int32_t), "set_wrapMode(OrrinEngine.WrapMode)")(this, int32_t(value));
}

float AnimationState::get_time()
{
    return ANIMATION_STATE_CALL(float (*)(AnimationState*), "get_time()")(this);
}

void AnimationState::set_time(float value)
{
    ANIMATION_STATE_CALL(void (*)(AnimationState*, float), "set_time(System.Single)")(this, value);
}

float AnimationState::get_speed()
{
    return ANIMATION_STATE_CALL(float (*)(AnimationState*), "get_speed()")(this);
}

void AnimationState::set_speed(float value)
{
    ANIMATION_STATE_CALL(void (*)(AnimationState*, float), "set_speed(System.Single)")(this, value);
}

float AnimationState::get_length()
{
    return ANIMATION_STATE_CALL(float (*)(AnimationState*), "get_length()")(this);
}

void AnimationState::set_layer(int32_t value)
{
    ANIMATION_STATE_CALL(void (*)(AnimationState*, int32_t), "set_layer(System.Int32)")(this, value);
}

AnimationClip* AnimationState::get_clip()
{
    return ANIMATION_STATE_CALL(AnimationClip* (*)(AnimationState*), "get_clip()")(this);
}

String* AnimationState::get_name()
{
    // Returns a script string object, not a C string, so the caller handles it as any other script
    // reference.
    return ANIMATION_STATE_CALL(String* (*)(AnimationState*), "get_name()")(this);
}

void AnimationState::set_blendMode(AnimationBlendMode value)
{
    ANIMATION_STATE_CALL(void (*)(AnimationState*, int32_t), "set_blendMode(OrrinEngine.AnimationBlendMode)")(
        this, int32_t(value));
}

bool Animation::Enumerator::MoveNext()
{
    // Steps first and tests afterwards, which fits the start index of -1. With two states the
    // calls see 0 and 1 and return true, then 2 and return false; with no states the first call
    // already returns false. The index goes on rising if the caller keeps calling after the end.
    ++m_CurrentIndex;
    return m_CurrentIndex < m_Outer->GetStateCount();
}

System::Object* Animation::Enumerator::get_Current()
{
    // Meaningful only after MoveNext has returned true: before the first step the index passed on
    // is -1, and after the last it is at or past the count. Neither is checked here. The state is
    // fetched anew on each call rather than remembered.
    return m_Outer->GetStateAtIndex(m_CurrentIndex);
}

AnimationClip* Animation::get_clip()
{
    return ANIMATION_CALL(AnimationClip* (*)(Animation*), "get_clip()")(this);
}

void Animation::set_wrapMode(WrapMode value)
{
    ANIMATION_CALL(void (*)(Animation*, int32_t), "set_wrapMode(OrrinEngine.WrapMode)")(this, int32_t(value));
}

void Animation::Stop()
{
    // Here the signature lists the Animation as an explicit parameter, unlike the instance forms
    // such as get_isPlaying(). The C++ side looks the same for both, because this is passed first
    // either way.
    ANIMATION_CALL(void (*)(Animation*), "INTERNAL_CALL_Stop(OrrinEngine.Animation)")(this);
}

void Animation::Stop(String* name)
{
    // The overload for one name goes to an internal call with a different name, so the two Stop
    // forms share no code here.
    ANIMATION_CALL(void (*)(Animation*, String*), "Internal_StopByName(System.String)")(this, name);
}

void Animation::Sample()
{
    ANIMATION_CALL(void (*)(Animation*), "INTERNAL_CALL_Sample(OrrinEngine.Animation)")(this);
}

bool Animation::get_isPlaying()
{
    return ANIMATION_CALL(bool (*)(Animation*), "get_isPlaying()")(this);
}

bool Animation::IsPlaying(String* name)
{
    return ANIMATION_CALL(bool (*)(Animation*, String*), "IsPlaying(System.String)")(this, name);
}

AnimationState* Animation::get_Item(String* name)
{
    // The script indexer: animation["walk"] arrives here and is answered by GetState, whose name
    // differs from the method's.
    return ANIMATION_CALL(AnimationState* (*)(Animation*, String*), "GetState(System.String)")(this, name);
}

bool Animation::Play(PlayMode mode)
{
    // Without a clip name the request goes to PlayDefaultAnimation rather than to Play. The
    // overload without arguments ends here too, with StopSameLayer.
    return ANIMATION_CALL(bool (*)(Animation*, int32_t), "PlayDefaultAnimation(OrrinEngine.PlayMode)")(this,
                                                                                                  int32_t(mode));
}

bool Animation::Play(String* animation, PlayMode mode)
{
    // The target of both Play overloads that take a name; the bool is the engine's answer, passed
    // back unchanged.
    return ANIMATION_CALL(bool (*)(Animation*, String*, int32_t), "Play(System.String,OrrinEngine.PlayMode)")(
        this, animation, int32_t(mode));
}

void Animation::CrossFade(String* animation, float fadeLength, PlayMode mode)
{
    // The three-argument form does the work for the shorter ones. The argument order must follow
    // the signature text: name, fade length, mode.
    ANIMATION_CALL(void (*)(Animation*, String*, float, int32_t),
                   "CrossFade(System.String,System.Single,OrrinEngine.PlayMode)")(this, animation, fadeLength,
                                                                                 int32_t(mode));
}

AnimationState* Animation::CrossFadeQueued(String* animation, float fadeLength, QueueMode queue, PlayMode mode)
{
    // Queue and mode both travel as int32_t, so swapping them would still compile; the order has
    // to match the signature, QueueMode before PlayMode.
    return ANIMATION_CALL(AnimationState* (*)(Animation*, String*, float, int32_t, int32_t),
                          "CrossFadeQueued(System.String,System.Single,OrrinEngine.QueueMode,OrrinEngine.PlayMode)")(
        this, animation, fadeLength, int32_t(queue), int32_t(mode));
}

AnimationState* Animation::PlayQueued(String* animation, QueueMode queue, PlayMode mode)
{
    // As in CrossFadeQueued, the two integers are told apart by position alone.
    return ANIMATION_CALL(AnimationState* (*)(Animation*, String*, int32_t, int32_t),
                          "PlayQueued(System.String,OrrinEngine.QueueMode,OrrinEngine.PlayMode)")(
        this, animation, int32_t(queue), int32_t(mode));
}

void Animation::AddClip(AnimationClip* clip, String* newName, int32_t firstFrame, int32_t lastFrame, bool addLoopFrame)
{
    // The shorter AddClip overloads end here with their defaults filled in. The frame numbers are
    // passed on without being ordered or clamped.
    ANIMATION_CALL(void (*)(Animation*, AnimationClip*, String*, int32_t, int32_t, bool),
                   "AddClip(OrrinEngine.AnimationClip,System.String,System.Int32,System.Int32,System.Boolean)")(
        this, clip, newName, firstFrame, lastFrame, addLoopFrame);
}

System::Collections::IEnumerator* Animation::GetEnumerator()
{
    // Each call makes a new enumerator at index -1, so two walks over the same player do not
    // disturb each other.
    return ScriptRuntime::New<Enumerator>(this);
}

AnimationState* Animation::GetStateAtIndex(int32_t index)
{
    // The index is handed over unchecked; callers keep it from 0 to GetStateCount() - 1, as the
    // enumerator does by testing in MoveNext.
    return ANIMATION_CALL(AnimationState* (*)(Animation*, int32_t), "GetStateAtIndex(System.Int32)")(this, index);
}

int32_t Animation::GetStateCount()
{
    return ANIMATION_CALL(int32_t (*)(Animation*), "GetStateCount()")(this);
}

}

// These tables expand the same ENTRY lists that define the C++ enums in the header, so names and
// values known to script stay in step with the compiled ones.
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, WrapMode, "OrrinEngine", "WrapMode", OrrinEngine::GetScriptImage, ORRIN_ENUM_WrapMode)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, PlayMode, "OrrinEngine", "PlayMode", OrrinEngine::GetScriptImage, ORRIN_ENUM_PlayMode)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, QueueMode, "OrrinEngine", "QueueMode", OrrinEngine::GetScriptImage, ORRIN_ENUM_QueueMode)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, AnimationBlendMode, "OrrinEngine", "AnimationBlendMode", OrrinEngine::GetScriptImage,
                         ORRIN_ENUM_AnimationBlendMode)

SCRIPT_DEFINE_CLASS(OrrinEngine::Motion, OrrinEngine::Object, "OrrinEngine", "Motion", OrrinEngine::GetScriptImage)
{
    builder.Constructor<>();
}

SCRIPT_DEFINE_CLASS(OrrinEngine::AnimationClip, OrrinEngine::Motion, "OrrinEngine", "AnimationClip",
                    OrrinEngine::GetScriptImage)
{
    builder.Constructor<>();
    // SCRIPT_METHOD is given only a name, which is enough for a method with a single overload.
    SCRIPT_METHOD(get_length);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::AnimationState, OrrinEngine::TrackedReference, "OrrinEngine", "AnimationState",
                    OrrinEngine::GetScriptImage)
{
    // No constructor is registered for this class, unlike the clip and the player; the methods of
    // the player are where states come from, for example get_Item or PlayQueued.
    SCRIPT_METHOD(set_enabled);
    SCRIPT_METHOD(set_weight);
    SCRIPT_METHOD(get_wrapMode);
    SCRIPT_METHOD(set_wrapMode);
    SCRIPT_METHOD(get_time);
    SCRIPT_METHOD(set_time);
    SCRIPT_METHOD(get_speed);
    SCRIPT_METHOD(set_speed);
    SCRIPT_METHOD(get_length);
    SCRIPT_METHOD(set_layer);
    SCRIPT_METHOD(get_clip);
    SCRIPT_METHOD(get_name);
    SCRIPT_METHOD(set_blendMode);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::Animation::Enumerator, System::Object, "OrrinEngine", "Animation/Enumerator",
                    OrrinEngine::GetScriptImage)
{
    using Enumerator = OrrinEngine::Animation::Enumerator;
    // The interface is declared along with the methods that fulfil it: MoveNext, get_Current and
    // Reset below.
    builder.Implements<System::Collections::IEnumerator>();
    // Both fields are public in C++ but registered as private, so script sees them as the
    // enumerator's own.
    builder.Field<&Enumerator::m_Outer>("m_Outer", ScriptRuntime::kFieldPrivate);
    builder.Field<&Enumerator::m_CurrentIndex>("m_CurrentIndex", ScriptRuntime::kFieldPrivate);
    builder.Method<&Enumerator::MoveNext>("MoveNext");
    builder.Method<&Enumerator::get_Current>("get_Current");
    builder.Method<&Enumerator::Reset>("Reset");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::Animation, OrrinEngine::Behaviour, "OrrinEngine", "Animation",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Animation;
    using OrrinEngine::AnimationClip;
    using OrrinEngine::AnimationState;
    using OrrinEngine::PlayMode;
    using OrrinEngine::QueueMode;
    using System::String;
    builder.Constructor<>();
    // Together with GetEnumerator below, this lets script walk a player's states with foreach.
    builder.Implements<System::Collections::IEnumerable>();
    SCRIPT_METHOD(get_clip);
    SCRIPT_METHOD(set_wrapMode);
    // The name of an overloaded method does not say which function is meant, so each cast picks
    // one by its exact parameter list. A changed signature in the header makes its cast fail to
    // compile.
    builder.Method<static_cast<void (Animation::*)()>(&Animation::Stop)>("Stop");
    builder.Method<static_cast<void (Animation::*)(String*)>(&Animation::Stop)>("Stop");
    SCRIPT_METHOD(Sample);
    SCRIPT_METHOD(get_isPlaying);
    SCRIPT_METHOD(IsPlaying);
    SCRIPT_METHOD(get_Item);
    // The short forms are registered as methods in their own right, because they are separate
    // overloads and not default arguments.
    builder.Method<static_cast<bool (Animation::*)()>(&Animation::Play)>("Play");
    builder.Method<static_cast<bool (Animation::*)(PlayMode)>(&Animation::Play)>("Play");
    builder.Method<static_cast<bool (Animation::*)(String*, PlayMode)>(&Animation::Play)>("Play");
    builder.Method<static_cast<bool (Animation::*)(String*)>(&Animation::Play)>("Play");
    builder.Method<static_cast<void (Animation::*)(String*, float, PlayMode)>(&Animation::CrossFade)>("CrossFade");
    builder.Method<static_cast<void (Animation::*)(String*, float)>(&Animation::CrossFade)>("CrossFade");
    builder.Method<static_cast<void (Animation::*)(String*)>(&Animation::CrossFade)>("CrossFade");
    builder.Method<static_cast<AnimationState* (Animation::*)(String*, float, QueueMode, PlayMode)>(
        &Animation::CrossFadeQueued)>("CrossFadeQueued");
    // The form without modes; the header supplies CompleteOthers and StopSameLayer.
    builder.Method<static_cast<AnimationState* (Animation::*)(String*, float)>(&Animation::CrossFadeQueued)>(
        "CrossFadeQueued");
    builder.Method<static_cast<AnimationState* (Animation::*)(String*, QueueMode, PlayMode)>(&Animation::PlayQueued)>(
        "PlayQueued");
    builder.Method<static_cast<AnimationState* (Animation::*)(String*)>(&Animation::PlayQueued)>("PlayQueued");
    builder.Method<static_cast<void (Animation::*)(AnimationClip*, String*, int32_t, int32_t, bool)>(
        &Animation::AddClip)>("AddClip");
    // Three AddClip entries share one name and differ in parameter count: five, four and two.
    builder.Method<static_cast<void (Animation::*)(AnimationClip*, String*, int32_t, int32_t)>(&Animation::AddClip)>(
        "AddClip");
    builder.Method<static_cast<void (Animation::*)(AnimationClip*, String*)>(&Animation::AddClip)>("AddClip");
    SCRIPT_METHOD(GetEnumerator);
    SCRIPT_METHOD(GetStateAtIndex);
    SCRIPT_METHOD(GetStateCount);
}
