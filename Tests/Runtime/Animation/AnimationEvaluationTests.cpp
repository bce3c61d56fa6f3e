/*
 * Blending as the Animation component does it, from clip curves to the values found on transforms.
 * Each test builds clips in code, gives them to a component, sets up its states and then calls
 * Sample or UpdateAnimation, reading the result back from the local transforms. Tests about
 * weights, layers and blend modes set their states by hand; tests about passing time go through
 * Play. Curves with an empty path animate the component's own game object and others a child found
 * by name. Where nothing may be written, a marker position is set first and must survive.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Math/Quaternion.h"
#include "Tests/Runtime/Animation/AnimationTestSupport.h"

namespace
{
// States of one component whose clips hold constant (or ramped) curves, blended by Sample.
class AnimationEvaluationTest : public AnimationTest
{
protected:
    struct StateRow
    {
        // Names both the clip and the state looked up after SetClips, so rows of one blend need
        // different names.
        const char* name;
        float weight;
        int layer;
        // Constant local x of the root; NaN for a state that animates another transform instead.
        float x;
    };

    // Works in two passes over the rows, because a state can only be set up once SetClips has
    // given the component its clips.
    Animation& MakeBlend(const std::vector<StateRow>& rows)
    {
        std::vector<AnimationClip*> clips;
        for (const StateRow& row : rows)
        {
            AnimationClip* clip = MakeClip(row.name);
            // NaN is the only float that differs from itself, so this is false just for the rows
            // marked with kNone. Both branches use two equal keys, since a curve with a single key
            // writes nothing.
            if (row.x == row.x)
                AddPositionCurve(*clip, "", {{0.0f, Vector3f(row.x, 0, 0)}, {1.0f, Vector3f(row.x, 0, 0)}});
            else
                AddPositionCurve(*clip, "Other", {{0.0f, Vector3f(1, 0, 0)}, {1.0f, Vector3f(1, 0, 0)}});
            clips.push_back(clip);
        }
        Animation* animation = MakePlayer("Hero", {}, false);
        // Made before the clips are set and sampled, so that the path of the kNone rows leads to a
        // real transform.
        Make("Other", animation->GetGameObjectPtr());
        std::vector<PPtr<AnimationClip>> list(clips.begin(), clips.end());
        animation->SetClips(list);
        for (const StateRow& row : rows)
            Playing(*animation, row.name, row.weight, row.layer);
        return *animation;
    }
    // Sets the state directly instead of through Play, so other states keep running and the weight
    // holds at once. The name must belong to a clip of the component, as the result of GetState is
    // dereferenced unchecked.
    static AnimationState& Playing(Animation& animation, const char* name, float weight, int layer = 0)
    {
        AnimationState& state = *animation.GetState(name);
        state.SetEnabled(true);
        state.SetWeight(weight);
        state.SetLayer(layer);
        return state;
    }
    static float RootX(Animation& animation) { return T(animation.GetGameObjectPtr()).GetLocalPosition().x; }
};

constexpr float kNone = __builtin_nanf("");

// Weights are normalised within a group, and a group on a lower layer gets what the higher ones
// leave. Half on layer 1 gives 0.5 * 10 + 0.5 * 20 = 15. In the last case 0.5 and 1 share one
// group, so X counts 1 / 1.5 and the result is about 16.67; a group of its own would have given
// 15.
TEST_F(AnimationEvaluationTest, WeightsShareByLayerAndGroup)
{
    struct Case
    {
        const char* what;
        std::vector<StateRow> states;
        float expected;
    };
    const Case cases[] = {
        {"a lone state gets its full sample", {{"A", 0.2f, 0, 10.0f}}, 10.0f},
        {"weights 1 and 1 count half each", {{"A", 1.0f, 0, 10.0f}, {"B", 1.0f, 0, 20.0f}}, 15.0f},
        {"half on layer 1 leaves half to layer 0", {{"A", 0.5f, 1, 10.0f}, {"B", 1.0f, 0, 20.0f}}, 15.0f},
        {"a full layer 1 leaves nothing below", {{"A", 1.0f, 1, 10.0f}, {"B", 1.0f, 0, 20.0f}}, 10.0f},
        // Sorted A (layer 2), Y (layer 1, another transform), X (layer 1): X's predecessor Y is on its layer, so
        // X stays in A's group, 0.5 : 1.
        {"a group opens at a layer change of the predecessor",
         {{"A", 0.5f, 2, 10.0f}, {"Y", 1.0f, 1, kNone}, {"X", 1.0f, 1, 20.0f}},
         10.0f / 3.0f + 40.0f / 3.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Animation* animation = &MakeBlend(c.states);
        animation->Sample();
        EXPECT_NEAR(RootX(*animation), c.expected, 1e-4f);
        // Each case makes its own Hero with its children, so the old one goes before the next
        // round. The clips stay until TearDown.
        DestroyObjectNow(animation->GetGameObjectPtr());
    }
}

// All weights are 1 on one layer, so the result is the plain mean of the indices. 33 states
// holding 0 to 32 give 16, and 32 states holding 0 to 31 give 15.5, which the additional unbound
// state must not pull down.
TEST_F(AnimationEvaluationTest, MoreThanThirtyTwoStatesBlendInTheSlowPass)
{
    for (int extra : {0, 1})
    {
        SCOPED_TRACE(extra);
        AnimationClip* clips[34];
        std::vector<PPtr<AnimationClip>> list;
        const int count = 33 - extra;
        for (int i = 0; i < count; ++i)
        {
            clips[i] = MakeClip(("S" + std::to_string(100 + i)).c_str());
            AddPositionCurve(*clips[i], "", {{0.0f, Vector3f(float(i), 0, 0)}, {1.0f, Vector3f(float(i), 0, 0)}});
            list.emplace_back(clips[i]);
        }
        // With one extra state, 32 contribute and one more plays an unbound curve only.
        if (extra != 0)
            list.emplace_back(MakeClip("S000"));
        Animation* animation = MakePlayer("Crowd", {}, false);
        animation->SetClips(list);
        // A state goes by its clip's name, so the list that was set also serves to enable every
        // state, S000 included.
        for (const PPtr<AnimationClip>& clip : list)
            Playing(*animation, clip->GetName(), 1.0f);
        animation->Sample();
        EXPECT_NEAR(RootX(*animation), float(count - 1) / 2.0f, 1e-4f);
        DestroyObjectNow(animation->GetGameObjectPtr());
    }
}

// The ramp runs from 0 to 10 over one second and its wrap mode stops it at the end. The update
// that passes the end disables the state but still writes the pose at time 1, or the object would
// be left short of its final position.
TEST_F(AnimationEvaluationTest, AStateThatEndsShowsItsLastPoseOnce)
{
    AnimationClip* clip = MakeClip("Ramp", 0.0f, 1.0f, 1);
    AddPositionCurve(*clip, "", {{0.0f, Vector3f(0, 0, 0)}, {1.0f, Vector3f(10, 0, 0)}});
    Animation* animation = MakePlayer("Hero", {clip}, false);
    animation->Play("Ramp", Animation::kStopSameLayer);
    animation->UpdateAnimation(0.5);
    EXPECT_NEAR(RootX(*animation), 5.0f, 1e-4f);
    animation->UpdateAnimation(1.2);
    EXPECT_FALSE(animation->GetState("Ramp")->IsEnabled());
    EXPECT_NEAR(RootX(*animation), 10.0f, 1e-4f);
    // Moves the object away from the final pose, so that a second write of 10 would show.
    T(animation->GetGameObjectPtr()).SetLocalPosition(Vector3f(-1, 0, 0));
    animation->UpdateAnimation(1.3);
    EXPECT_FLOAT_EQ(RootX(*animation), -1.0f);
}

TEST_F(AnimationEvaluationTest, SingleKeyCurvesAndStoppedStatesWriteNothing)
{
    AnimationClip* clip = MakeClip("Still");
    AddPositionCurve(*clip, "", {{0.0f, Vector3f(5, 0, 0)}});
    AnimationClip* moving = MakeClip("Moving");
    // Two keys make this curve able to write, so in the second half only the state being disabled
    // holds it back.
    AddPositionCurve(*moving, "", {{0.0f, Vector3f(5, 0, 0)}, {1.0f, Vector3f(5, 0, 0)}});
    Animation* animation = MakePlayer("Hero", {clip, moving}, false);
    T(animation->GetGameObjectPtr()).SetLocalPosition(Vector3f(-1, 0, 0));
    Playing(*animation, "Still", 1.0f);
    animation->Sample();
    EXPECT_FLOAT_EQ(RootX(*animation), -1.0f);
    animation->Stop();
    // Weight alone does not enable a state; after Stop this one has weight 1 and still must not be
    // sampled.
    animation->GetState("Moving")->SetWeight(1.0f);
    animation->Sample();
    EXPECT_FLOAT_EQ(RootX(*animation), -1.0f);
}

// At time 0.5 the position ramp reads 2 and it starts from 0, so 2 is added to the base's 1. The
// weight of 2 does not double the difference, which would give 5.
TEST_F(AnimationEvaluationTest, AdditiveStatesAddTheirDifferenceOnTransformsOnly)
{
    AnimationClip* base = MakeClip("Base");
    AddPositionCurve(*base, "", {{0.0f, Vector3f(1, 0, 0)}, {1.0f, Vector3f(1, 0, 0)}});
    AnimationClip* lean = MakeClip("Lean");
    AddPositionCurve(*lean, "", {{0.0f, Vector3f(0, 0, 0)}, {1.0f, Vector3f(4, 0, 0)}});
    // This curve would read 4 at the sampled time; the scale has to stay at 1 because float curves
    // of an additive state are not added.
    AddFloatCurve(*lean, "", 4, "m_LocalScale.y", {{0.0f, 0.0f}, {1.0f, 8.0f}});
    Animation* animation = MakePlayer("Hero", {base, lean}, false);
    Playing(*animation, "Base", 1.0f);
    AnimationState& additive = Playing(*animation, "Lean", 2.0f);
    additive.SetBlendMode(AnimationState::kAdditive);
    additive.SetTime(0.5f);
    animation->Sample();
    Transform& root = T(animation->GetGameObjectPtr());
    EXPECT_NEAR(root.GetLocalPosition().x, 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(root.GetLocalScale().y, 1.0f);
}

// A quaternion and its negative are the same rotation, here 45 degrees about y. Added with equal
// weights as they stand they would give zero, which cannot be normalised, so the blend has to
// bring them to the same sign first.
TEST_F(AnimationEvaluationTest, OppositeRotationSamplesDoNotCancel)
{
    const Quaternionf q = Normalize(Quaternionf(0.0f, 0.38268343f, 0.0f, 0.9238795f));
    AnimationClip* clips[2];
    for (int i = 0; i < 2; ++i)
    {
        clips[i] = MakeClip(i == 0 ? "Q" : "MinusQ");
        AnimationClip::QuaternionCurve record;
        const Quaternionf value = i == 0 ? q : -q;
        record.curve.AddKey(KeyframeTpl<Quaternionf>(0.0f, value));
        record.curve.AddKey(KeyframeTpl<Quaternionf>(1.0f, value));
        Linearise(record.curve);
        clips[i]->GetRotationCurves().push_back(record);
        clips[i]->ClipWasModified(false);
    }
    Animation* animation = MakePlayer("Hero", {clips[0], clips[1]}, false);
    Playing(*animation, "Q", 1.0f);
    Playing(*animation, "MinusQ", 1.0f);
    animation->Sample();
    const Quaternionf result = T(animation->GetGameObjectPtr()).GetLocalRotation();
    // The absolute value accepts either sign of the result, as both mean the same rotation.
    EXPECT_NEAR(std::fabs(Dot(result, q)), 1.0f, 1e-4f);
}

TEST_F(AnimationEvaluationTest, ChildPathsAnimateTheChildOnly)
{
    AnimationClip* clip = MakeClip("Arm");
    AddPositionCurve(*clip, "Body/Arm", {{0.0f, Vector3f(0, 0, 0)}, {1.0f, Vector3f(0, 2, 0)}});
    Animation* animation = MakePlayer("Hero", {clip}, false);
    // The children are added after the clips were set but before the first update, and the path
    // must still resolve. Body is only a step on the way, so it is neither moved nor listed as
    // affected.
    Orrin::GameObject* body = Make("Body", animation->GetGameObjectPtr());
    Orrin::GameObject* arm = Make("Arm", body);
    animation->Play("Arm", Animation::kStopSameLayer);
    animation->UpdateAnimation(0.5);
    EXPECT_NEAR(T(arm).GetLocalPosition().y, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(T(body).GetLocalPosition().y, 0.0f);
    ASSERT_EQ(animation->GetAffectedTransforms().size(), 1u);
    EXPECT_EQ(animation->GetAffectedTransforms()[0], &T(arm));
}

} // namespace

namespace
{
TEST_F(AnimationEvaluationTest, ADestroyedTargetIsReboundBeforeTheNextWrite)
{
    AnimationClip* clip = MakeClip("Arm");
    AddPositionCurve(*clip, "Arm", {{0.0f, Vector3f(0, 0, 0)}, {1.0f, Vector3f(0, 2, 0)}});
    Animation* animation = MakePlayer("Hero", {clip}, false);
    Orrin::GameObject* arm = Make("Arm", animation->GetGameObjectPtr());
    animation->Play("Arm", Animation::kStopSameLayer);
    animation->UpdateAnimation(0.5);
    EXPECT_NEAR(T(arm).GetLocalPosition().y, 1.0f, 1e-4f);

    // The object is gone at once, so the next update would write through a dangling target if the
    // bindings were not resolved again. With no child of that name left, nothing is affected.
    DestroyObjectImmediately(arm);
    animation->UpdateAnimation(0.6);
    EXPECT_TRUE(animation->GetAffectedTransforms().empty());
    Orrin::GameObject* again = Make("Arm", animation->GetGameObjectPtr());
    // A new child of the path is found once the bindings are built again.
    animation->AddClip(clip, "Arm");
    animation->Play("Arm", Animation::kStopSameLayer);
    // Sample does not advance time, so the pose is exactly the ramp at 0.75, 0.75 * 2 = 1.5.
    animation->GetState("Arm")->SetTime(0.75f);
    animation->Sample();
    EXPECT_NEAR(T(again).GetLocalPosition().y, 1.5f, 1e-4f);
}
} // namespace
