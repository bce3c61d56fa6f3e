/*
 * Registers fixed answers for the script calls of animation clips, states and players. Getters
 * return constants, setters discard their value, and nothing is stored between calls. One function
 * often serves several script methods with the same signature, so changing its answer changes all
 * of them. No argument is ever read, so a null object raises no exception here.
 */
#include "Runtime/ScriptBindings/BindingRegistration.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"

// The legacy animation module is not part of the engine yet, so no clip player can exist: the calls answer as
// for a player without states that plays nothing. The module replaces these when it lands.

namespace
{
float AnimationLengthAbsent(ScriptingObjectPtr) { return 0.0f; }
int32_t AnimationWrapModeAbsent(ScriptingObjectPtr) { return 0; }
void AnimationSetIntAbsent(ScriptingObjectPtr, int32_t) {}
// Speed answers 1 and not 0, so a script dividing length by speed gets 0 / 1 = 0 instead of NaN. A
// value written through set_speed is dropped and the next read still gives 1.
float AnimationSpeedAbsent(ScriptingObjectPtr) { return 1.0f; }
void AnimationSetFloatAbsent(ScriptingObjectPtr, float) {}
ScriptingObjectPtr AnimationObjectAbsent(ScriptingObjectPtr) { return nullptr; }
// Looking up a state by name gives null, so scripts must test the result before using it.
ScriptingObjectPtr AnimationItemAbsent(ScriptingObjectPtr, ScriptingStringPtr) { return nullptr; }
void AnimationAddClipAbsent(ScriptingObjectPtr, ScriptingObjectPtr, ScriptingStringPtr) {}
// False tells the caller that no playback started, in line with both playing queries below.
bool AnimationPlayAbsent(ScriptingObjectPtr, ScriptingStringPtr, int32_t) { return false; }
void AnimationCrossFadeAbsent(ScriptingObjectPtr, ScriptingStringPtr, float, int32_t) {}
ScriptingObjectPtr AnimationPlayQueuedAbsent(ScriptingObjectPtr, ScriptingStringPtr, int32_t, int32_t) { return nullptr; }
ScriptingObjectPtr AnimationCrossFadeQueuedAbsent(ScriptingObjectPtr, ScriptingStringPtr, float, int32_t, int32_t)
{
    return nullptr;
}
bool AnimationIsPlayingNameAbsent(ScriptingObjectPtr, ScriptingStringPtr) { return false; }
bool AnimationIsPlayingAbsent(ScriptingObjectPtr) { return false; }
void AnimationStopAbsent(ScriptingObjectPtr) {}
void AnimationStopNameAbsent(ScriptingObjectPtr, ScriptingStringPtr) {}
}

void RegisterAnimationBindings()
{
    REGISTER_BINDING("AnimationClip", "get_length", AnimationLengthAbsent);
    REGISTER_BINDING("AnimationState", "get_wrapMode", AnimationWrapModeAbsent);
    REGISTER_BINDING("AnimationState", "set_wrapMode", AnimationSetIntAbsent);
    REGISTER_BINDING("AnimationState", "get_speed", AnimationSpeedAbsent);
    REGISTER_BINDING("AnimationState", "set_speed", AnimationSetFloatAbsent);
    REGISTER_BINDING("AnimationState", "get_clip", AnimationObjectAbsent);
    REGISTER_BINDING("AnimationState", "get_length", AnimationLengthAbsent);
    REGISTER_BINDING("Animation", "get_Item", AnimationItemAbsent);
    REGISTER_BINDING("Animation", "AddClip", AnimationAddClipAbsent);
    REGISTER_BINDING("Animation", "Play", AnimationPlayAbsent);
    REGISTER_BINDING("Animation", "CrossFade", AnimationCrossFadeAbsent);
    REGISTER_BINDING("Animation", "PlayQueued", AnimationPlayQueuedAbsent);
    REGISTER_BINDING("Animation", "CrossFadeQueued", AnimationCrossFadeQueuedAbsent);
    REGISTER_BINDING("Animation", "IsPlaying", AnimationIsPlayingNameAbsent);
    REGISTER_BINDING("Animation", "get_isPlaying", AnimationIsPlayingAbsent);
    // Stop has two overloads, so the parameter list is part of the name to keep the registrations
    // apart.
    REGISTER_BINDING("Animation", "Stop()", AnimationStopAbsent);
    REGISTER_BINDING("Animation", "Stop(System.String)", AnimationStopNameAbsent);
    REGISTER_BINDING("Animation", "get_wrapMode", AnimationWrapModeAbsent);
    REGISTER_BINDING("Animation", "set_wrapMode", AnimationSetIntAbsent);
}
