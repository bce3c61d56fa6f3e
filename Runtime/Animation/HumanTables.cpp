/*
 * Holds the numbering that the humanoid code shares: bone and muscle order, which muscle turns
 * which axis, and default masses. The curve functions translate between a clip's curve positions
 * and attribute names built from the same tables, and the init functions put a human or a hand
 * into its empty state. The order of entries is the contract, since other code uses plain numbers
 * for bones and muscles.
 */
#include "Runtime/Animation/HumanTables.h"

#include "Runtime/Animation/AvatarConstant.h"

namespace kinemo
{
namespace
{
// From the upper legs to the upper arms and on to the toes, left and right bones alternate.
// BoneCenter relies on this when it steps by 2 along a limb, so entries cannot be reordered alone.
const char* const kBoneNames[kHumanBoneCount] = {
    "Hips", "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg", "LeftFoot", "RightFoot", "Spine",
    "Chest", "Neck", "Head", "LeftShoulder", "RightShoulder", "LeftUpperArm", "RightUpperArm", "LeftLowerArm",
    "RightLowerArm", "LeftHand", "RightHand", "LeftToes", "RightToes", "LeftEye", "RightEye", "Jaw",
};

// The index here is the muscle number in kBoneMuscleAxes and m_DoFArray, and plus 42 it is the
// curve position. The spelling matters too, because curves are looked up by exact name.
const char* const kMuscleNames[kHumanMuscleCount] = {
    "Spine Front-Back", "Spine Left-Right", "Spine Twist Left-Right", "Chest Front-Back", "Chest Left-Right",
    "Chest Twist Left-Right", "Neck Nod Down-Up", "Neck Tilt Left-Right", "Neck Turn Left-Right",
    "Head Nod Down-Up", "Head Tilt Left-Right", "Head Turn Left-Right", "Left Eye Down-Up", "Left Eye In-Out",
    "Right Eye Down-Up", "Right Eye In-Out", "Jaw Close", "Jaw Left-Right", "Left Upper Leg Front-Back",
    "Left Upper Leg In-Out", "Left Upper Leg Twist In-Out", "Left Lower Leg Stretch",
    "Left Lower Leg Twist In-Out", "Left Foot Up-Down", "Left Foot Twist In-Out", "Left Toes Up-Down",
    "Right Upper Leg Front-Back", "Right Upper Leg In-Out", "Right Upper Leg Twist In-Out",
    "Right Lower Leg Stretch", "Right Lower Leg Twist In-Out", "Right Foot Up-Down", "Right Foot Twist In-Out",
    "Right Toes Up-Down", "Left Shoulder Down-Up", "Left Shoulder Front-Back", "Left Arm Down-Up",
    "Left Arm Front-Back", "Left Arm Twist In-Out", "Left Forearm Stretch", "Left Forearm Twist In-Out",
    "Left Hand Down-Up", "Left Hand In-Out", "Right Shoulder Down-Up", "Right Shoulder Front-Back",
    "Right Arm Down-Up", "Right Arm Front-Back", "Right Arm Twist In-Out", "Right Forearm Stretch",
    "Right Forearm Twist In-Out", "Right Hand Down-Up", "Right Hand In-Out",
};

const char* const kFingerNames[kFingerCount] = {"Thumb", "Index", "Middle", "Ring", "Little"};
const char* const kPhalanxNames[kPhalanxCount] = {"Proximal", "Intermediate", "Distal"};
const char* const kFingerMuscleNames[kFingerMuscleCount] = {"1 Stretched", "Spread", "2 Stretched", "3 Stretched"};
} // namespace

// Rows follow kBoneNames. Row 13, the left upper arm, has twist 38 on x, front-back 37 on y and
// down-up 36 on z. The 52 muscles appear once each; lower limb twist sits on the lower leg and
// forearm, not on the foot or hand.
const int8_t kBoneMuscleAxes[kHumanBoneCount][3] = {
    {-1, -1, -1}, {20, 19, 18}, {28, 27, 26}, {22, -1, 21}, {30, -1, 29}, {-1, 24, 23}, {-1, 32, 31},
    {2, 1, 0},    {5, 4, 3},    {8, 7, 6},    {11, 10, 9},  {-1, 35, 34}, {-1, 44, 43}, {38, 37, 36},
    {47, 46, 45}, {40, -1, 39}, {49, -1, 48}, {-1, 42, 41}, {-1, 51, 50}, {-1, -1, 25}, {-1, -1, 33},
    {-1, 13, 12}, {-1, 15, 14}, {-1, 17, 16},
};

// The proximal phalanx spreads on y and stretches on z; the other two just stretch on z.
const int8_t kPhalanxMuscleAxes[kPhalanxCount][3] = {{-1, 1, 0}, {-1, -1, 2}, {-1, -1, 3}};

// Relative weights that add up to 82.5; InitHuman divides by the sum, which makes the hips 12 /
// 82.5, about 0.145. Eyes and jaw weigh nothing and so do not move the centre of mass.
const float kDefaultBoneMass[kHumanBoneCount] = {12, 10, 10, 4, 4, 0.8f, 0.8f, 2.5f, 24, 1, 4, 0.5f,
                                                 0.5f, 2, 2, 1.5f, 1.5f, 0.5f, 0.5f, 0.2f, 0.2f, 0, 0, 0};

const char* HumanBoneName(int bone) { return kBoneNames[bone]; }
const char* MuscleName(int muscle) { return kMuscleNames[muscle]; }
const char* FingerName(int finger) { return kFingerNames[finger]; }
const char* PhalanxName(int phalanx) { return kPhalanxNames[phalanx]; }
const char* FingerMuscleName(int muscle) { return kFingerMuscleNames[muscle]; }

std::string MuscleCurveName(int position)
{
    static const char* const kAxes[7] = {"T.x", "T.y", "T.z", "Q.x", "Q.y", "Q.z", "Q.w"};
    // The goals in order are left foot, right foot, left hand and right hand, as bone numbers.
    static const int kGoalBones[4] = {5, 6, 17, 18};
    if (position < 7)
        return std::string("Motion") + kAxes[position];
    if (position < 14)
        return std::string("Root") + kAxes[position - 7];
    // Seven curves to a goal: position 21 gives goal 1 and component 0, hence "RightFootT.x".
    if (position < 42)
        return std::string(kBoneNames[kGoalBones[(position - 14) / 7]]) + kAxes[(position - 14) % 7];
    if (position < 94)
        return kMuscleNames[position - 42];
    // The remainder lets both hands share one calculation: 99 and 119 both give 5, which is finger
    // 1, muscle 1, so "LeftHand.Index.Spread" and "RightHand.Index.Spread".
    const int finger = (position - 94) % 20;
    return std::string(position < 114 ? "LeftHand." : "RightHand.") + kFingerNames[finger / 4] + "." +
           kFingerMuscleNames[finger % 4];
}

// A clip's index array holds one curve per position.
static_assert(MuscleCurveCount == kClipMuscleIndexCount);

// Builds and compares up to 134 names for one lookup, so the result is worth keeping rather than
// asking again for the same curve.
int FindMuscleCurvePosition(const std::string& attribute)
{
    for (int position = 0; position < MuscleCurveCount; ++position)
        if (MuscleCurveName(position) == attribute)
            return position;
    return -1;
}

// Overwrites the pointers without releasing what they referred to; that remains with whoever owns
// the memory.
void InitHuman(Human& human)
{
    human.m_RootX = IdentityXform();
    human.m_Skeleton.Set(nullptr);
    human.m_SkeletonPose.Set(nullptr);
    human.m_LeftHand.Set(nullptr);
    human.m_RightHand.Set(nullptr);
    human.m_Handles.count = 0;
    human.m_Handles.data.Set(nullptr);
    human.m_ColliderArray.count = 0;
    human.m_ColliderArray.data.Set(nullptr);
    float total = 0;
    for (float mass : kDefaultBoneMass)
        total += mass;
    for (int i = 0; i < kHumanBoneCount; ++i)
    {
        // -1 marks a bone as absent, which HumanHasBone tests; 0 would name the skeleton's first
        // node.
        human.m_HumanBoneIndex[i] = -1;
        human.m_ColliderIndex[i] = -1;
        human.m_HumanBoneMass[i] = kDefaultBoneMass[i] / total;
    }
    human.m_Scale = 1;
    human.m_ArmTwist = human.m_ForeArmTwist = human.m_UpperLegTwist = human.m_LegTwist = 0.5f;
    human.m_ArmStretch = human.m_LegStretch = 0.05f;
    human.m_FeetSpacing = 0;
    human.m_HasLeftHand = human.m_HasRightHand = false;
}

// Negative entries make ApplyHandPoseMuscles skip the phalanx, so an initialised hand moves
// nothing until it is given nodes.
void InitHand(Hand& hand)
{
    for (int32_t& index : hand.m_HandBoneIndex)
        index = -1;
}
} // namespace kinemo
