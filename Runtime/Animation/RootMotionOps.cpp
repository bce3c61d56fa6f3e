/*
 * Copies and blends root-motion records through one shared selection of fields. The groups are
 * first turned into a list of member pointers plus a gravity flag, and each operation then loops
 * over that list, so they agree on which fields count. The weighted sum builds its destination
 * from scratch, while the override and additive blends change what the destination already holds.
 */
#include "Runtime/Animation/RootMotionOps.h"

#include <cmath>
#include <initializer_list>

#include "Runtime/Animation/HumanPoseOps.h"
#include "Runtime/Animation/XformOps.h"

namespace kinemo
{
namespace
{
// The xforms of the used groups, with whether the delta-and-gravity group is among them.
struct RootMotionFields
{
    // Eight is exactly the largest selection: one delta, three motion xforms, three previous
    // xforms and one target. A new field in any group needs a larger array.
    xform RootMotionRecord::*fields[8];
    int count = 0;
    bool gravity = false;
};

RootMotionFields UsedRootMotionFields(const RootMotionGroups& groups)
{
    RootMotionFields used;
    const bool root = HumanPoseMaskBit(groups.mask, kMaskRootBit);
    // The delta serves both generic and human motion, so one condition covers both and it is
    // listed once even when both apply.
    if (groups.rootMotion || (groups.human && root))
    {
        used.fields[used.count++] = &RootMotionRecord::m_DX;
        used.gravity = true;
    }
    if (groups.rootMotion)
        for (xform RootMotionRecord::*f :
             {&RootMotionRecord::m_MotionX, &RootMotionRecord::m_MotionStartX, &RootMotionRecord::m_MotionStopX})
            used.fields[used.count++] = f;
    if (groups.human && HumanPoseMaskHasLegs(groups.mask))
        for (xform RootMotionRecord::*f :
             {&RootMotionRecord::m_PrevRootX, &RootMotionRecord::m_PrevLeftFootX, &RootMotionRecord::m_PrevRightFootX})
            used.fields[used.count++] = f;
    if (groups.human && root)
        used.fields[used.count++] = &RootMotionRecord::m_TargetX;
    return used;
}
} // namespace

void CopyRootMotionRecord(RootMotionRecord& destination, const RootMotionRecord& source, const RootMotionGroups& groups)
{
    const RootMotionFields used = UsedRootMotionFields(groups);
    for (int i = 0; i < used.count; ++i)
        destination.*used.fields[i] = source.*used.fields[i];
    if (used.gravity)
        destination.m_GravityWeight = source.m_GravityWeight;
}

void BlendRootMotionRecords(RootMotionRecord& destination, const RootMotionRecord* const* sources, const float* weights,
                            int count, const RootMotionGroups& groups)
{
    // The rotation starts as all zeros rather than identity because weighted quaternions are
    // summed into it; the scale stays 1 as the sum never touches it.
    const xform cleared{{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}};
    // This reset covers the xforms of unused groups too, and it runs before the sources are read,
    // so the destination must not be one of them.
    destination.m_DX = destination.m_MotionX = destination.m_MotionStartX = destination.m_MotionStopX = cleared;
    destination.m_PrevRootX = destination.m_PrevLeftFootX = destination.m_PrevRightFootX = cleared;
    destination.m_TargetX = cleared;
    destination.m_GravityWeight = 0;
    const RootMotionFields used = UsedRootMotionFields(groups);
    float sum = 0;
    for (int n = 0; n < count; ++n)
    {
        const float w = weights[n];
        sum += w;
        for (int i = 0; i < used.count; ++i)
        {
            xform& d = destination.*used.fields[i];
            const xform& s = sources[n]->*used.fields[i];
            d.t = Add4(d.t, Scale4(s.t, w));
            // Each source is flipped to the side of the sum so far, since opposite signs of the
            // same rotation would cancel. The first one meets a zero sum and keeps its sign.
            d.q = Add4(d.q, Scale4(s.q, Dot4(d.q, s.q) < 0 ? -w : w));
        }
        if (used.gravity)
            destination.m_GravityWeight += w * sources[n]->m_GravityWeight;
    }
    // Weights adding up to 0.6 add 0.4 of identity; a sum of 1 or more adds nothing, and a sum of
    // 0 leaves pure identity.
    const float fill = std::fmin(std::fmax(1 - sum, 0.0f), 1.0f);
    for (int i = 0; i < used.count; ++i)
    {
        float4& q = (destination.*used.fields[i]).q;
        q = QuatNormalize({q.x, q.y, q.z, q.w + fill});
    }
    // Weights 0.5 and 0.25 on gravity values 1 and 0 give 0.5 / 0.75, about 0.67. With no weight
    // at all the value stays 0 instead of being divided by zero.
    if (used.gravity && sum > 0)
        destination.m_GravityWeight /= sum;
}

void BlendRootMotionRecordOverride(RootMotionRecord& destination, const RootMotionRecord& source, float weight,
                                   const RootMotionGroups& groups)
{
    // Full weight takes the source exactly, with no rounding from a blend.
    if (weight >= 1)
    {
        CopyRootMotionRecord(destination, source, groups);
        return;
    }
    const RootMotionFields used = UsedRootMotionFields(groups);
    for (int i = 0; i < used.count; ++i)
        destination.*used.fields[i] = BlendXform(destination.*used.fields[i], source.*used.fields[i], weight);
    if (used.gravity)
        destination.m_GravityWeight += weight * (source.m_GravityWeight - destination.m_GravityWeight);
}

void BlendRootMotionRecordAdditive(RootMotionRecord& destination, const RootMotionRecord& source, float weight,
                                   const RootMotionGroups& groups)
{
    const RootMotionFields used = UsedRootMotionFields(groups);
    // The source is first scaled down by the weight and then composed onto the destination, so the
    // order of the operands matters.
    for (int i = 0; i < used.count; ++i)
        destination.*used.fields[i] = XformMul(destination.*used.fields[i], WeightXform(source.*used.fields[i], weight));
    if (used.gravity)
        destination.m_GravityWeight += weight * source.m_GravityWeight;
}

} // namespace kinemo
