#pragma once

#include <cstdint>

// The frame step of one Animator's evaluation: every state machine of the controller, then every layer with
// its clips sampled and blended into the animated values, then the root motion into the avatar xform. Runs
// inside a job: it touches only the Animator's own records and reads the shared constants.
namespace AnimatorGenericBindings
{
struct AnimatorBindingState;
}

namespace kinemo
{
struct AnimationSet;
struct AvatarConstant;
struct AvatarFrameInput;
struct AvatarFrameOutput;
struct AvatarRuntimeMemory;
struct AvatarScratch;
struct ClipMemorySet;
struct ControllerConstant;
struct AnimationSetClip;
struct ValueArray;
struct ValueMask;

// The destination's values from one clip evaluation (samples[i] for curve i below sampleCount) through the
// clip record's index tables; values the clip has no curve for take the defaults, with mask 0.
void ValuesFromClipSample(const ValueArray& defaults, const AnimationSetClip& record, const float* samples,
                          uint32_t sampleCount, ValueArray& out, ValueMask& mask);
void EvaluateStateMachines(const AvatarConstant& avatar, AvatarFrameInput& input, AvatarFrameOutput& output,
                           AvatarRuntimeMemory& memory, AvatarScratch& scratch, const ControllerConstant& controller,
                           const AnimationSet* clips);
void EvaluateLayers(const AnimatorGenericBindings::AnimatorBindingState& bindings, AvatarFrameInput& input,
                    AvatarFrameOutput& output, AvatarRuntimeMemory& memory, AvatarScratch& scratch,
                    ClipMemorySet& clipMemory);
void IntegrateRootMotion(const AvatarConstant& avatar, const AvatarFrameInput& input, AvatarFrameOutput& output,
                         AvatarRuntimeMemory& memory);

} // namespace kinemo
