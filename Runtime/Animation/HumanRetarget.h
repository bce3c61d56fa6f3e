#pragma once

// A humanoid Animator's human pose brought onto its skeleton after the layer pass: retargeted (with the feet
// pinned when a state asks for IK on feet), bent by the IK goals and look-at, and written into the avatar
// skeleton pose the transform write-back reads. Each does nothing for an avatar that is not human.
namespace kinemo
{
struct AvatarConstant;
struct AvatarFrameInput;
struct AvatarFrameOutput;
struct AvatarRuntimeMemory;
struct AvatarScratch;
struct ControllerConstant;

// Nothing without a controller.
void RetargetHumanPose(const AvatarConstant& avatar, const AvatarFrameInput& input, AvatarFrameOutput& output,
                       AvatarRuntimeMemory& memory, AvatarScratch& scratch, const ControllerConstant* controller);
// The foot's goal at full weight, moved from last frame's foot at a limited speed when the feet are stabilised,
// then offset by the feet spacing.
void StabilizeFoot(bool left, const AvatarConstant& avatar, const AvatarFrameInput& input,
                   AvatarRuntimeMemory& memory, AvatarScratch& scratch, AvatarFrameOutput& output);
// Goals and look-at last for one solve: their weights are cleared afterwards. Nothing without a controller.
void EvaluateHumanIK(const AvatarConstant& avatar, const AvatarFrameInput& input, AvatarFrameOutput& output,
                     AvatarRuntimeMemory& memory, AvatarScratch& scratch, const ControllerConstant* controller);
void WriteHumanSkeletonPose(const AvatarConstant& avatar, const AvatarFrameInput& input, AvatarFrameOutput& output,
                            AvatarRuntimeMemory& memory, AvatarScratch& scratch);

} // namespace kinemo
