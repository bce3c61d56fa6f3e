#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/ClipEvaluation.h"
#include "Runtime/Animation/ClipMotion.h"
#include "Runtime/Animation/EvaluationMemory.h"
#include "Runtime/Animation/HumanPoseOps.h"
#include "Runtime/Animation/RootMotionOps.h"
#include "Runtime/Animation/XformOps.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Tests/Support/ObjectTestSupport.h"

namespace
{
namespace k = kinemo;

k::xform MotionXf(float tx, float ty, float tz, k::float4 q)
{
    return k::xform{{tx, ty, tz, 0}, k::QuatNormalize(q), {1, 1, 1, 1}};
}

// Two records whose every xform and gravity differ, and the groups of the avatar kinds.
struct RootMotionPair
{
    RootMotionPair()
    {
        k::InitRootMotionRecord(a);
        k::InitRootMotionRecord(b);
        int i = 0;
        for (k::xform k::RootMotionRecord::*field :
             {&k::RootMotionRecord::m_DX, &k::RootMotionRecord::m_MotionX, &k::RootMotionRecord::m_MotionStartX,
              &k::RootMotionRecord::m_MotionStopX, &k::RootMotionRecord::m_PrevRootX,
              &k::RootMotionRecord::m_PrevLeftFootX, &k::RootMotionRecord::m_PrevRightFootX,
              &k::RootMotionRecord::m_TargetX})
        {
            a.*field = MotionXf(float(i), 1, 0, {0.1f * float(i), 0, 0, 1});
            b.*field = MotionXf(-1, float(i), 2, {0, 0.2f, 0.1f * float(i), -1});
            ++i;
        }
        a.m_GravityWeight = 0.2f;
        b.m_GravityWeight = 0.8f;
    }
    k::RootMotionRecord a, b;
};

k::HumanPoseMask FullMask()
{
    k::HumanPoseMask mask;
    k::SetFullHumanPoseMask(mask);
    return mask;
}

// The N-way blend of 0.3 and 0.3: translations summed as they are, rotations filled up with 0.4 of the identity,
// the gravity weight the weighted mean.
TEST(RootMotionRecords, TwoWayBlendFillsTheMissingWeightWithTheIdentity)
{
    RootMotionPair pair;
    const k::RootMotionRecord* sources[] = {&pair.a, &pair.b};
    const float weights[] = {0.3f, 0.3f};
    k::RootMotionRecord out;
    k::BlendRootMotionRecords(out, sources, weights, 2, {false, true, FullMask()});
    EXPECT_NEAR(out.m_DX.t.x, 0.3f * (pair.a.m_DX.t.x + pair.b.m_DX.t.x), 1e-6f);
    EXPECT_NEAR(out.m_TargetX.t.z, 0.3f * (pair.a.m_TargetX.t.z + pair.b.m_TargetX.t.z), 1e-6f);
    const k::float4 qa = pair.a.m_PrevRootX.q, qb = pair.b.m_PrevRootX.q;
    const float sign = k::Dot4(k::Scale4(qa, 0.3f), qb) < 0 ? -1.0f : 1.0f;
    const k::float4 expected =
        k::QuatNormalize(k::Add4(k::Add4(k::Scale4(qa, 0.3f), k::Scale4(qb, 0.3f * sign)), {0, 0, 0, 0.4f}));
    EXPECT_NEAR(std::fabs(k::Dot4(out.m_PrevRootX.q, expected)), 1.0f, 1e-6f);
    EXPECT_NEAR(out.m_GravityWeight, (0.3f * 0.2f + 0.3f * 0.8f) / 0.6f, 1e-6f);
    // No records: no motion and the identity rotation.
    k::BlendRootMotionRecords(out, sources, weights, 0, {false, true, FullMask()});
    EXPECT_EQ(out.m_DX.t.x, 0.0f);
    EXPECT_EQ(out.m_DX.q.w, 1.0f);
    EXPECT_EQ(out.m_GravityWeight, 0.0f);
}

// A generic avatar with a root-motion bone uses the delta, gravity and motion xforms only: copies and both layer
// blends leave the previous root, feet and target alone.
TEST(RootMotionRecords, GenericRootMotionTouchesOnlyTheDeltaAndMotionGroups)
{
    const k::RootMotionGroups generic{true, false, k::HumanPoseMask{}};
    const auto check = [](const k::RootMotionRecord& out, const k::RootMotionRecord& before, const char* what) {
        EXPECT_EQ(out.m_PrevRootX.t.y, before.m_PrevRootX.t.y) << what;
        EXPECT_EQ(out.m_PrevLeftFootX.q.x, before.m_PrevLeftFootX.q.x) << what;
        EXPECT_EQ(out.m_TargetX.t.x, before.m_TargetX.t.x) << what;
        EXPECT_NE(out.m_DX.t.x, before.m_DX.t.x) << what;
        EXPECT_NE(out.m_MotionStopX.t.y, before.m_MotionStopX.t.y) << what;
        EXPECT_NE(out.m_GravityWeight, before.m_GravityWeight) << what;
    };
    RootMotionPair pair;
    k::RootMotionRecord out = pair.a;
    k::CopyRootMotionRecord(out, pair.b, generic);
    check(out, pair.a, "copy");
    out = pair.a;
    k::BlendRootMotionRecordOverride(out, pair.b, 0.5f, generic);
    check(out, pair.a, "override");
    out = pair.a;
    k::BlendRootMotionRecordAdditive(out, pair.b, 0.5f, generic);
    check(out, pair.a, "additive");
    // A human layer lacking one leg muscle does not carry the previous feet.
    k::HumanPoseMask legless = FullMask();
    k::SetHumanPoseMaskBit(legless, k::kMaskFirstMuscleBit + 30, false);
    out = pair.a;
    k::CopyRootMotionRecord(out, pair.b, {false, true, legless});
    EXPECT_EQ(out.m_PrevRightFootX.t.y, pair.a.m_PrevRightFootX.t.y);
    EXPECT_EQ(out.m_TargetX.t.y, pair.b.m_TargetX.t.y);
}

// Clips for the Animator with curves on the Animator's muscle attributes (linear keys), their curve memory and
// one evaluation's values.
class ClipMotionTest : public testing::Test
{
protected:
    void SetUp() override { EnsureEngineClassesRegistered(); }
    void TearDown() override
    {
        for (k::ClipMemory* memory : m_Memories)
            k::DestroyClipMemory(memory, m_Allocator);
        for (AnimationClip* clip : m_Clips)
            DestroyObjectNow(clip);
    }
    using Keys = std::initializer_list<std::pair<float, float>>;
    const k::ClipMuscleConstant& Clip(std::initializer_list<std::pair<const char*, Keys>> curves,
                                      const AnimationClip::MuscleSettings& settings = {}, bool loop = true)
    {
        auto* clip = CreateObjectFromCode<AnimationClip>();
        m_Clips.push_back(clip);
        clip->SetAnimationType(AnimationClip::kHumanoid);
        clip->SetWrapMode(loop ? 2 : 0);
        for (const auto& [attribute, keys] : curves)
        {
            AnimationClip::FloatCurve record;
            record.classID = 95;
            record.attribute = attribute;
            std::vector<std::pair<float, float>> list(keys);
            for (size_t i = 0; i < list.size(); ++i)
            {
                const float slope = list.size() < 2 ? 0.0f
                                    : i + 1 < list.size()
                                        ? (list[i + 1].second - list[i].second) / (list[i + 1].first - list[i].first)
                                        : (list[i].second - list[i - 1].second) / (list[i].first - list[i - 1].first);
                AnimationCurve::Keyframe key(list[i].first, list[i].second);
                key.inSlope = key.outSlope = slope;
                record.curve.AddKey(key);
            }
            clip->GetFloatCurves().push_back(record);
        }
        clip->GetMuscleSettings() = settings;
        EXPECT_TRUE(clip->BuildAnimatorData());
        const k::ClipMuscleConstant& muscle = *clip->GetMuscleClip();
        m_Memories.push_back(k::CreateClipMemory(*muscle.m_Clip.Get(), k::GetClipCurveCount(muscle), m_Allocator));
        return muscle;
    }
    k::ClipMemory& Memory() { return *m_Memories.back(); }
    // The leaf's motion from previousTime to time (normalized), after its previous root and feet were sampled.
    k::RootMotionRecord Human(const k::ClipMuscleConstant& clip, float previousTime, float time, bool mirror = false,
                              int targetIndex = 0, float targetTime = 1.0f, k::HumanPose* poseOut = nullptr)
    {
        const k::ClipMotionInput input{time, previousTime, targetIndex, targetTime, false, mirror, 0};
        k::RootMotionRecord record;
        k::InitRootMotionRecord(record);
        k::SamplePreviousRootAndFeet(clip, input, record, Memory());
        float position = 0, cycles = 0;
        const float at = k::ComputeClipTime(time, clip.m_StartTime, clip.m_StopTime, clip.m_CycleOffset, clip.m_LoopTime,
                                            false, position, cycles);
        std::vector<float> values(k::GetClipCurveCount(clip));
        k::ClipOutput output{values.data()};
        k::EvaluateClip(*clip.m_Clip.Get(), at, Memory(), output);
        k::HumanPose pose;
        k::InitHumanPose(pose);
        k::EvaluateHumanClipMotion(clip, input, values.data(), uint32_t(values.size()), record, pose, Memory());
        if (poseOut != nullptr)
            *poseOut = pose;
        return record;
    }

    k::memory::KinemoAllocator m_Allocator{kMemAnimation};
    std::vector<AnimationClip*> m_Clips;
    std::vector<k::ClipMemory*> m_Memories;
};

// A looping clip whose motion goes 1 m forward per cycle: 0.9 → 0.1 crosses the seam forward (0.2 m), 0.1 → 0.9
// backward (-0.2 m), 0.25 → 0.75 is exactly 0.5 apart and no crossing (0.5 m).
TEST_F(ClipMotionTest, SeamCrossingsTakeTheStepOverTheLoopsEnd)
{
    const k::ClipMuscleConstant& clip = Clip({{"MotionT.z", {{0, 0}, {1, 1}}}});
    struct Case
    {
        float from, to, step;
    };
    for (const Case c : {Case{0.9f, 1.1f, 0.2f}, Case{1.1f, 0.9f, -0.2f}, Case{0.25f, 0.75f, 0.5f}, Case{0.5f, 0.5f, 0}})
    {
        const k::RootMotionRecord record = Human(clip, c.from, c.to);
        EXPECT_NEAR(record.m_DX.t.z, c.step, 1e-4f) << c.from << " to " << c.to;
        EXPECT_GE(record.m_DX.q.w, 0.0f);
    }
}

// The effective mirror is the XOR of the clip's and the leaf's flags: a mirrored clip on a mirrored leaf moves as
// the clip does.
TEST_F(ClipMotionTest, MirrorIsTheXorOfClipAndLeaf)
{
    AnimationClip::MuscleSettings mirrored;
    mirrored.mirror = true;
    const Keys sideways = {{0, 0}, {1, 1}};
    const float plain = Human(Clip({{"MotionT.x", sideways}}), 0.2f, 0.4f).m_DX.t.x;
    EXPECT_NEAR(plain, 0.2f, 1e-4f);
    EXPECT_NEAR(Human(Clip({{"MotionT.x", sideways}}), 0.2f, 0.4f, true).m_DX.t.x, -plain, 1e-6f);
    EXPECT_NEAR(Human(Clip({{"MotionT.x", sideways}}, mirrored), 0.2f, 0.4f).m_DX.t.x, -plain, 1e-6f);
    EXPECT_NEAR(Human(Clip({{"MotionT.x", sideways}}, mirrored), 0.2f, 0.4f, true).m_DX.t.x, plain, 1e-6f);
}

// Without motion curves the motion follows the body root: m_Level lifts the motion xforms, not the step; an
// orientation offset past ±180 degrees clamps its half angle before the tangent.
TEST_F(ClipMotionTest, RootDerivedMotionTakesTheLevelAndAClampedOffset)
{
    // The body root walks 2 m a cycle at a height of 1.
    const auto walk = [this](const AnimationClip::MuscleSettings& settings) -> const k::ClipMuscleConstant& {
        return Clip({{"RootT.y", {{0, 1}, {1, 1}}}, {"RootT.z", {{0, 0}, {1, 2}}}}, settings);
    };
    const k::RootMotionRecord level0 = Human(walk({}), 0.2f, 0.4f);
    AnimationClip::MuscleSettings lifted;
    lifted.level = 0.7f;
    const k::RootMotionRecord level = Human(walk(lifted), 0.2f, 0.4f);
    EXPECT_NEAR(level.m_MotionX.t.y, level0.m_MotionX.t.y + 0.7f, 1e-5f);
    EXPECT_NEAR(level.m_DX.t.y, level0.m_DX.t.y, 1e-6f);
    EXPECT_NEAR(level.m_DX.t.z, 0.4f, 1e-4f);

    AnimationClip::MuscleSettings turned;
    turned.orientationOffsetY = 400;
    const k::float4 heading = Human(walk(turned), 0.2f, 0.4f).m_MotionX.q;
    const k::float4 clamped = k::QuatNormalize({0, std::tan(1.5707954f), 0, 1});
    EXPECT_NEAR(std::fabs(k::Dot4(heading, clamped)), 1.0f, 1e-6f);
}

// Match targets: a target time of exactly 1.0 is the clip's stop (no sampling); with loop blending a target 2.3
// seen from 0.4 lies two whole cycles on, at the motion of position 0.3.
TEST_F(ClipMotionTest, MatchTargetsAtTheEndAndCyclesLater)
{
    const k::ClipMuscleConstant& clip = Clip({{"MotionT.z", {{0, 0}, {1, 1}}}});
    EXPECT_NEAR(Human(clip, 0.3f, 0.4f).m_TargetX.t.z, 0.6f, 1e-4f);
    AnimationClip::MuscleSettings blend;
    blend.loopBlend = true;
    const k::ClipMuscleConstant& blended = Clip({{"MotionT.z", {{0, 0}, {1, 1}}}}, blend);
    EXPECT_NEAR(Human(blended, 0.3f, 0.4f, false, 0, 2.3f).m_TargetX.t.z, 1.9f, 1e-4f);
}

// Generic clip motion: a clip without a "MotionT.x" curve leaves the step and motion at the identity and the
// start and stop as they were, even with other motion curves.
TEST_F(ClipMotionTest, GenericMotionNeedsTheMotionTranslationCurve)
{
    const k::ClipMuscleConstant& clip = Clip({{"MotionT.z", {{0, 0}, {1, 1}}}, {"MotionQ.y", {{0, 0}, {1, 0.2f}}}});
    k::RootMotionRecord record;
    k::InitRootMotionRecord(record);
    record.m_MotionStartX.t.x = 7;
    k::EvaluateGenericClipMotion(clip, {0.4f, 0.2f, 0, 1.0f, false, false, 0}, record, Memory());
    EXPECT_EQ(record.m_DX.t.z, 0.0f);
    EXPECT_EQ(record.m_DX.q.w, 1.0f);
    EXPECT_EQ(record.m_MotionStartX.t.x, 7.0f);

    const k::ClipMuscleConstant& moving = Clip({{"MotionT.x", {{0, 0}, {1, 0}}}, {"MotionT.z", {{0, 0}, {1, 1}}}});
    k::EvaluateGenericClipMotion(moving, {0.4f, 0.2f, 0, 1.0f, false, false, 0}, record, Memory());
    EXPECT_NEAR(record.m_DX.t.z, 0.2f, 1e-5f);
    EXPECT_NEAR(record.m_MotionX.t.z, 0.4f, 1e-5f);
    EXPECT_NEAR(record.m_MotionStopX.t.z, 1.0f, 1e-5f);
}

} // namespace
