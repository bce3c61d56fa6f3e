/*
 * Does arithmetic on whole human poses: clearing, copying, adding, scaling, mirroring and
 * blending, in part limited by a bit mask. The root and the goals are reached through one index, 0
 * being the root, and are combined as transforms. Body and finger muscles are plain numbers
 * visited by ForEachHumanPoseScalar, which also hands out the mask bit of each. Goal weights and
 * look-at data are left untouched throughout.
 */
#include "Runtime/Animation/HumanPoseOps.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "Runtime/Animation/HumanTables.h"
#include "Runtime/Animation/XformOps.h"

namespace kinemo
{
namespace
{
// A full mask uses 32 + 27 = 59 bits; the upper five bits of word1 stay clear.
constexpr uint32_t kHumanPoseFullWord1 = (1u << 27) - 1;

xform* HumanPoseXform(HumanPose& pose, int index)
{
    return index == 0 ? &pose.m_RootX : &pose.m_GoalArray[index - 1].m_X;
}
const xform* HumanPoseXform(const HumanPose& pose, int index)
{
    return index == 0 ? &pose.m_RootX : &pose.m_GoalArray[index - 1].m_X;
}
int HumanPoseXformBit(int index)
{
    return index == 0 ? kMaskRootBit : kMaskFirstGoalBit + index - 1;
}

float* HumanPoseFingers(HumanPose& pose, bool left)
{
    return left ? pose.m_LeftHandPose.m_DoFArray : pose.m_RightHandPose.m_DoFArray;
}
const float* HumanPoseFingers(const HumanPose& pose, bool left)
{
    return left ? pose.m_LeftHandPose.m_DoFArray : pose.m_RightHandPose.m_DoFArray;
}

// Every scalar muscle of the three records at once: body muscles, then both hands' fingers, with the mask bit
// that selects each.
template <class Fn>
void ForEachHumanPoseScalar(HumanPose& out, const HumanPose& a, const HumanPose* b, Fn&& fn)
{
    // The callback gets the old output value first, and each element is read before it is written,
    // so out may be the same pose as a or b.
    for (int k = 0; k < kHumanMuscleCount; ++k)
        out.m_DoFArray[k] = fn(out.m_DoFArray[k], a.m_DoFArray[k], b != nullptr ? b->m_DoFArray[k] : 0.0f,
                               kMaskFirstMuscleBit + k);
    for (bool left : {true, false})
    {
        float* o = HumanPoseFingers(out, left);
        const float* x = HumanPoseFingers(a, left);
        const float* y = b != nullptr ? HumanPoseFingers(*b, left) : nullptr;
        // All fingers of one hand share one mask bit, unlike body muscles, which have one each.
        for (int i = 0; i < kFingerMuscleTotal; ++i)
            o[i] = fn(o[i], x[i], y != nullptr ? y[i] : 0.0f, left ? kMaskLeftFingersBit : kMaskRightFingersBit);
    }
}
} // namespace

bool HumanPoseMaskBit(const HumanPoseMask& mask, int bit)
{
    return bit < 32 ? ((mask.word0 >> bit) & 1u) != 0 : ((mask.word1 >> (bit - 32)) & 1u) != 0;
}

void SetHumanPoseMaskBit(HumanPoseMask& mask, int bit, bool value)
{
    uint32_t& word = bit < 32 ? mask.word0 : mask.word1;
    const uint32_t flag = 1u << (bit < 32 ? bit : bit - 32);
    word = value ? (word | flag) : (word & ~flag);
}

void SetFullHumanPoseMask(HumanPoseMask& mask)
{
    mask.word0 = 0xFFFFFFFFu;
    mask.word1 = kHumanPoseFullWord1;
}

bool IsFullHumanPoseMask(const HumanPoseMask& mask)
{
    return mask.word0 == 0xFFFFFFFFu && mask.word1 == kHumanPoseFullWord1;
}

bool HumanPoseMaskHasLegs(const HumanPoseMask& mask)
{
    // Two runs of eight bits, 19 to 26 and 27 to 34; the second crosses into word1, where bit 32
    // is its bit 0.
    for (int i = 0; i < 8; ++i)
        if (!HumanPoseMaskBit(mask, 19 + i) || !HumanPoseMaskBit(mask, 27 + i))
            return false;
    return true;
}

void InitHandPose(HandPose& hand)
{
    hand.m_GrabX = IdentityXform();
    for (float& muscle : hand.m_DoFArray)
        muscle = 0;
    hand.m_Override = hand.m_CloseOpen = hand.m_InOut = hand.m_Grab = 0;
}

// Clears transforms and muscles only; the hands' grab fields keep their values, in contrast to
// InitHandPose.
void ResetHumanPose(HumanPose& pose)
{
    for (int i = 0; i <= kHumanGoalCount; ++i)
        *HumanPoseXform(pose, i) = IdentityXform();
    ForEachHumanPoseScalar(pose, pose, nullptr, [](float, float, float, int) { return 0.0f; });
}

void CopyHandPoseMuscles(const HandPose& source, HandPose& destination)
{
    for (int i = 0; i < kFingerMuscleTotal; ++i)
        destination.m_DoFArray[i] = source.m_DoFArray[i];
}

void CopyHumanPose(HumanPose& destination, const HumanPose& source, bool musclesOnly)
{
    if (!musclesOnly)
        for (int i = 0; i <= kHumanGoalCount; ++i)
            *HumanPoseXform(destination, i) = *HumanPoseXform(source, i);
    for (int k = 0; k < kHumanMuscleCount; ++k)
        destination.m_DoFArray[k] = source.m_DoFArray[k];
    CopyHandPoseMuscles(source.m_LeftHandPose, destination.m_LeftHandPose);
    CopyHandPoseMuscles(source.m_RightHandPose, destination.m_RightHandPose);
}

void CopyHumanPoseMasked(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask)
{
    if (IsFullHumanPoseMask(mask))
    {
        CopyHumanPose(destination, source, false);
        return;
    }
    // Entries the mask leaves out are cleared to zero or identity, not kept as
    // BlendHumanPoseMasked keeps them.
    ForEachHumanPoseScalar(destination, source, nullptr,
                  [&](float, float s, float, int bit) { return HumanPoseMaskBit(mask, bit) ? s : 0.0f; });
    for (int i = 0; i <= kHumanGoalCount; ++i)
        *HumanPoseXform(destination, i) = HumanPoseMaskBit(mask, HumanPoseXformBit(i)) ? *HumanPoseXform(source, i) : IdentityXform();
}

void AddHumanPose(HumanPose& out, const HumanPose& a, const HumanPose& b)
{
    for (int i = 0; i <= kHumanGoalCount; ++i)
        *HumanPoseXform(out, i) = XformMul(*HumanPoseXform(a, i), *HumanPoseXform(b, i));
    ForEachHumanPoseScalar(out, a, &b, [](float, float x, float y, int) { return x + y; });
}

// The inverse of AddHumanPose: adding the result to b, with b on the left, gives a again. The side
// matters because transforms do not commute.
void SubtractHumanPose(HumanPose& out, const HumanPose& a, const HumanPose& b)
{
    for (int i = 0; i <= kHumanGoalCount; ++i)
        *HumanPoseXform(out, i) = RelativeXform(*HumanPoseXform(b, i), *HumanPoseXform(a, i));
    ForEachHumanPoseScalar(out, a, &b, [](float, float x, float y, int) { return x - y; });
}

void ScaleHumanPose(HumanPose& out, const HumanPose& in, float w)
{
    for (int i = 0; i <= kHumanGoalCount; ++i)
        *HumanPoseXform(out, i) = WeightXform(*HumanPoseXform(in, i), w);
    ForEachHumanPoseScalar(out, in, nullptr, [w](float, float x, float, int) { return x * w; });
}

// Muscles 0 to 17 have no partner, so they stay in place and flip sign where the tables say -1;
// limb muscles (18 to 33 and 34 to 51) trade sides with their sign unchanged. Mirroring twice
// gives the pose back, up to rounding.
void MirrorHumanPose(HumanPose& pose)
{
    static const float kBodySigns[6] = {1, -1, -1, 1, -1, -1};
    static const float kHeadSigns[12] = {1, -1, -1, 1, -1, -1, 1, -1, 1, -1, 1, -1};
    float* m = pose.m_DoFArray;
    for (int k = 0; k < 6; ++k)
        m[k] *= kBodySigns[k];
    for (int k = 0; k < 12; ++k)
        m[6 + k] *= kHeadSigns[k];
    for (int k = 0; k < 9; ++k)
        std::swap(m[34 + k], m[43 + k]);
    for (int k = 0; k < 8; ++k)
        std::swap(m[18 + k], m[26 + k]);
    // Only the goal transforms trade places; each goal's weights stay at their index.
    std::swap(pose.m_GoalArray[0].m_X, pose.m_GoalArray[1].m_X);
    std::swap(pose.m_GoalArray[2].m_X, pose.m_GoalArray[3].m_X);
    for (int g = 0; g < kHumanGoalCount; ++g)
    {
        xform& x = pose.m_GoalArray[g].m_X;
        x.t.x = -x.t.x;
        // The goal frames of the limbs point their axes outward, so the reflected frame turns half a circle.
        const float4 half = g < 2 ? float4{0, 1, 0, 0} : float4{0, 0, 1, 0};
        x.q = QuatNormalize(QuatMul({x.q.x, -x.q.y, -x.q.z, x.q.w}, half));
    }
    pose.m_RootX.t.x = -pose.m_RootX.t.x;
    // Reflecting across the x = 0 plane keeps turns about x and reverses those about y and z: a
    // yaw of 30 degrees becomes -30.
    pose.m_RootX.q = {pose.m_RootX.q.x, -pose.m_RootX.q.y, -pose.m_RootX.q.z, pose.m_RootX.q.w};
    for (int i = 0; i < kFingerMuscleTotal; ++i)
        std::swap(pose.m_LeftHandPose.m_DoFArray[i], pose.m_RightHandPose.m_DoFArray[i]);
}

// Weights are used as given: translations, scales and muscles are plain weighted sums, so weights
// adding up to 0.7 leave them at 0.7 of the weighted average. The output is cleared first and must
// not be one of the input poses.
void BlendHumanPoses(HumanPose& out, const HumanPose* const* poses, const float* weights, int count)
{
    for (int i = 0; i <= kHumanGoalCount; ++i)
        *HumanPoseXform(out, i) = xform{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    ForEachHumanPoseScalar(out, out, nullptr, [](float, float, float, int) { return 0.0f; });
    float sum = 0;
    for (int p = 0; p < count; ++p)
    {
        const float w = weights[p];
        sum += w;
        const HumanPose& in = *poses[p];
        for (int i = 0; i <= kHumanGoalCount; ++i)
        {
            xform& x = *HumanPoseXform(out, i);
            const xform& v = *HumanPoseXform(in, i);
            x.t = Add4(x.t, Scale4(v.t, w));
            x.s = Add4(x.s, Scale4(v.s, w));
            // Flipping the sign when a quaternion lies opposite the running sum keeps q and -q,
            // the same rotation, from cancelling out.
            x.q = Add4(x.q, Scale4(v.q, Dot4(x.q, v.q) < 0 ? -w : w));
        }
        ForEachHumanPoseScalar(out, in, nullptr, [w](float o, float x, float, int) { return o + w * x; });
    }
    // Rotations fill missing weight with the identity: weights 0.3 and 0.4 leave r = 0.3, added to
    // w before normalising. Sums above 1 add nothing, and with no poses the rotations become the
    // identity.
    const float r = std::fmin(std::fmax(1.0f - sum, 0.0f), 1.0f);
    for (int i = 0; i <= kHumanGoalCount; ++i)
    {
        xform& x = *HumanPoseXform(out, i);
        x.q = QuatNormalize({x.q.x, x.q.y, x.q.z, x.q.w + r});
    }
}

void BlendHumanPoseMasked(HumanPose& destination, const HumanPose& source, float w, const HumanPoseMask& mask)
{
    // Written this way round so that a NaN weight also leaves the destination alone.
    if (!(w > 0))
        return;
    ForEachHumanPoseScalar(destination, source, nullptr, [&](float d, float s, float, int bit) {
        if (!HumanPoseMaskBit(mask, bit))
            return d;
        // At full weight the source is taken over exactly; below it, d = 10, s = 20 and w = 0.25
        // give 12.5.
        return w >= 1 ? s : (1 - w) * d + w * s;
    });
    for (int i = 0; i <= kHumanGoalCount; ++i)
        if (HumanPoseMaskBit(mask, HumanPoseXformBit(i)))
            *HumanPoseXform(destination, i) =
                w >= 1 ? *HumanPoseXform(source, i) : BlendXform(*HumanPoseXform(destination, i), *HumanPoseXform(source, i), w);
}

void AddHumanPoseMasked(HumanPose& destination, const HumanPose& source, float w, const HumanPoseMask& mask)
{
    if (!(w > 0))
        return;
    // The destination keeps its full value and the source goes on top, so w is not capped at 1: w
    // = 2 adds twice the muscle value.
    ForEachHumanPoseScalar(destination, source, nullptr,
                  [&](float d, float s, float, int bit) { return HumanPoseMaskBit(mask, bit) ? d + w * s : d; });
    for (int i = 0; i <= kHumanGoalCount; ++i)
        if (HumanPoseMaskBit(mask, HumanPoseXformBit(i)))
            *HumanPoseXform(destination, i) =
                XformMul(*HumanPoseXform(destination, i), WeightXform(*HumanPoseXform(source, i), w));
}

} // namespace kinemo
