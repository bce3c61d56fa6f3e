#pragma once

// The internal calls of the script classes Animation, AnimationState, AnimationClip and AnimationEvent, and of
// GameObject.SampleAnimation, under "OrrinEngine.Class::Member".
void RegisterAnimationModuleBindings();

// The internal calls of the script classes Animator and AnimationInfo.
void RegisterAnimatorBindings();
