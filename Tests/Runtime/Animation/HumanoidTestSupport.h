#pragma once

#include <map>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AnimatorControllerSource.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/HumanTables.h"
#include "Runtime/Core/ObjectDestruction.h"

// A humanoid rig made in code (the same body as Tests/Fixtures/content/humanlab/HumanLab/Runner.asset): 24 human bones
// on a skeleton one metre to the hips, facing +z with the right side at +x, knees and elbows a little bent,
// every bone's axes pointing along it (limits ±60 degrees, type 1), and an index finger and a thumb of three
// phalanges on each hand.
namespace HumanoidTestSupport
{

struct RigBone
{
    const char* bone; // human bone or phalanx name, null for a node that is none
    const char* path;
    float x, y, z;
    char direction; // 'd' down, 'u' up, 'f' forward, 'l' left (-x), 'r' right (+x), 0 no axes
    float length;
};

// Left side only for the limbs; RigNodes mirrors them.
inline const std::vector<RigBone>& LeftSideRig()
{
    static const std::vector<RigBone> rig = {
        {"Hips", "Hips", 0, 1.0f, 0, 0, 0},
        {"LeftUpperLeg", "Hips/LeftUpperLeg", -0.1f, -0.05f, 0, 'd', 0.45f},
        {"LeftLowerLeg", "Hips/LeftUpperLeg/LeftLowerLeg", 0, -0.45f, 0.02f, 'd', 0.45f},
        {"LeftFoot", "Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot", 0, -0.45f, -0.02f, 'f', 0.1f},
        {"LeftToes", "Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot/LeftToes", 0, -0.05f, 0.12f, 'f', 0.05f},
        {"Spine", "Hips/Spine", 0, 0.1f, 0, 'u', 0.2f},
        {"Chest", "Hips/Spine/Chest", 0, 0.2f, 0, 'u', 0.25f},
        {"Neck", "Hips/Spine/Chest/Neck", 0, 0.25f, 0, 'u', 0.1f},
        {"Head", "Hips/Spine/Chest/Neck/Head", 0, 0.1f, 0, 'u', 0.2f},
        {"LeftEye", "Hips/Spine/Chest/Neck/Head/LeftEye", -0.03f, 0.06f, 0.08f, 'f', 0.02f},
        {"Jaw", "Hips/Spine/Chest/Neck/Head/Jaw", 0, -0.02f, 0.03f, 'f', 0.05f},
        {"LeftShoulder", "Hips/Spine/Chest/LeftShoulder", -0.05f, 0.2f, 0, 'l', 0.12f},
        {"LeftUpperArm", "Hips/Spine/Chest/LeftShoulder/LeftUpperArm", -0.12f, 0, 0, 'l', 0.28f},
        {"LeftLowerArm", "Hips/Spine/Chest/LeftShoulder/LeftUpperArm/LeftLowerArm", -0.28f, 0, -0.02f, 'l', 0.26f},
        {"LeftHand", "Hips/Spine/Chest/LeftShoulder/LeftUpperArm/LeftLowerArm/LeftHand", -0.26f, 0, 0.02f, 'l', 0.08f},
        {"LeftHand.Index.Proximal", ".../LeftIndex1", -0.08f, 0, 0.02f, 'l', 0.04f},
        {"LeftHand.Index.Intermediate", ".../LeftIndex1/LeftIndex2", -0.04f, 0, 0, 'l', 0.03f},
        {"LeftHand.Index.Distal", ".../LeftIndex1/LeftIndex2/LeftIndex3", -0.03f, 0, 0, 'l', 0.02f},
        {"LeftHand.Thumb.Proximal", ".../LeftThumb1", -0.02f, 0, 0.04f, 'l', 0.03f},
        {"LeftHand.Thumb.Intermediate", ".../LeftThumb1/LeftThumb2", -0.03f, 0, 0, 'l', 0.03f},
        {"LeftHand.Thumb.Distal", ".../LeftThumb1/LeftThumb2/LeftThumb3", -0.03f, 0, 0, 'l', 0.02f},
    };
    return rig;
}

inline std::string RigReplace(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

inline Quaternionf RigDirection(char direction)
{
    const float h = 0.70710678f;
    switch (direction)
    {
    case 'd': return Quaternionf(0, 0, -h, h);
    case 'u': return Quaternionf(0, 0, h, h);
    case 'f': return Quaternionf(0, -h, 0, h);
    case 'l': return Quaternionf(0, 1, 0, 0);
    default: return Quaternionf(0, 0, 0, 1);
    }
}

struct Rig
{
    std::vector<Avatar::SourceNode> nodes;
    Avatar::SourceHuman human;
};

// Both sides, with paths spelled out ("..." is the left hand's path) and the right side mirrored across x = 0.
inline Rig HumanoidRig()
{
    Rig rig;
    rig.nodes.push_back(Avatar::SourceNode{});
    const std::string hand = "Hips/Spine/Chest/LeftShoulder/LeftUpperArm/LeftLowerArm/LeftHand";
    for (const RigBone& left : LeftSideRig())
    {
        for (int side = 0; side < 2; ++side)
        {
            std::string bone = left.bone, path = RigReplace(left.path, "...", hand);
            if (side == 1 && bone.find("Left") == std::string::npos)
                break;
            if (side == 1)
            {
                bone = RigReplace(bone, "Left", "Right");
                path = RigReplace(path, "Left", "Right");
            }
            Avatar::SourceNode node;
            node.path = path;
            node.position = Vector3f(side == 1 ? -left.x : left.x, left.y, left.z);
            if (left.direction != 0)
            {
                const char direction = side == 1 && left.direction == 'l' ? 'r' : left.direction;
                node.axesType = 1;
                node.preRotation = node.postRotation = RigDirection(direction);
                node.limitMin = Vector3f(-60, -60, -60);
                node.limitMax = Vector3f(60, 60, 60);
                node.length = left.length;
            }
            rig.nodes.push_back(node);
            rig.human.bones.push_back(Avatar::SourceHumanBone{bone, path, -1});
        }
    }
    return rig;
}

// A humanoid avatar object with that rig and feet spacing (the caller destroys it); null, with the reason, when it
// does not build.
inline Avatar* MakeHumanoidAvatar(const char* name = "Runner", std::string* error = nullptr, float feetSpacing = 0)
{
    auto* avatar = CreateObjectFromCode<Avatar>();
    avatar->SetName(name);
    Rig rig = HumanoidRig();
    rig.human.feetSpacing = feetSpacing;
    std::string reason;
    if (avatar->BuildGenericSkeleton(rig.nodes, reason) && avatar->BuildHuman(rig.human, reason))
        return avatar;
    if (error != nullptr)
        *error = reason;
    DestroyObjectNow(avatar);
    return nullptr;
}

// A controller of one looping state "Stride" playing the clip per layer ("Base", with an IK pass when asked,
// then "Top" without), its feet pinned or not, with a float parameter "Speed" (the caller destroys it); null
// when it does not compile.
inline AnimatorController* MakeStrideController(AnimationClip& clip, bool ikOnFeet, int layers = 1, bool ikPass = true)
{
    ControllerSource source;
    source.parameters = {{"Speed", 1, 0.5f}};
    ControllerSource::Layer layer;
    layer.name = "Base";
    layer.ikPass = ikPass;
    layer.states.resize(1);
    layer.states[0].name = "Stride";
    layer.states[0].motion = 0;
    layer.states[0].loop = true;
    layer.states[0].ikOnFeet = ikOnFeet;
    for (int l = 0; l < layers; ++l)
    {
        source.layers.push_back(layer);
        layer.name = "Top";
        layer.ikPass = false;
    }
    auto* controller = CreateObjectFromCode<AnimatorController>();
    controller->SetAnimationClips({PPtr<AnimationClip>(&clip)});
    std::map<uint32_t, std::string> names;
    std::string error;
    controller->AdoptConstant(source.Compile(controller->GetAllocator(), controller->GetAnimationClipNames(), names, error), names);
    if (error.empty())
        return controller;
    DestroyObjectNow(controller);
    return nullptr;
}

} // namespace HumanoidTestSupport
