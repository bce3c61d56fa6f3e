/*
 * Checks how a controller merges the curves of its clips into one binding set, and how an override
 * controller swaps clips beneath the same controller constant. The fixture compiles a one-layer
 * controller over clips from the maker, and the tests then read the set through
 * GetAnimationSetBindings. In the set, bindings are split into transforms and floats, agreeing
 * constants are stored once, and each clip gets an entry that maps the merged slots back to its
 * own curves. Layer masks are indexed by those merged slots as well.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AnimatorControllerSource.h"
#include "Runtime/Animation/AnimatorOverrideController.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/ControllerConstant.h"
#include "Tests/Runtime/Animation/AnimatorAssetTestSupport.h"
#include "Tests/Support/ObjectTestSupport.h"

namespace
{
using namespace kinemo;
using Maker = AnimatorClipMaker;

// Owns the controllers a test makes, so tests can hold plain pointers and references into them
// until TearDown.
class ControllerBindingTest : public testing::Test
{
protected:
    void SetUp() override { EnsureEngineClassesRegistered(); }
    void TearDown() override
    {
        // Objects go in the order they were made, so a base controller goes before the override
        // that wraps it.
        for (Object* object : m_Objects)
            DestroyObjectNow(object);
    }
    // A controller of one layer (mask as given) over the clips.
    AnimatorController* Controller(const std::vector<AnimationClip*>& clips,
                                   std::vector<ControllerSource::MaskElement> mask = {})
    {
        ControllerSource source;
        source.layers.resize(1);
        source.layers[0].name = "Base";
        source.layers[0].mask = std::move(mask);
        source.layers[0].states.resize(1);
        source.layers[0].states[0].name = "S";
        // The only state uses motion 0, yet the binding set covers the whole clip list, so a test
        // can pass several clips without giving each a state.
        source.layers[0].states[0].motion = 0;
        auto* controller = CreateObjectFromCode<AnimatorController>();
        m_Objects.push_back(controller);
        RuntimeAnimatorController::ClipList list;
        for (AnimationClip* clip : clips)
            list.emplace_back(clip);
        // The clips must be set before compiling, because Compile takes the clip names from the
        // controller.
        controller->SetAnimationClips(list);
        std::map<uint32_t, std::string> names;
        std::string error;
        // The constant is built in the controller's own allocator and then handed to that same
        // controller.
        controller->AdoptConstant(source.Compile(controller->GetAllocator(), controller->GetAnimationClipNames(), names, error),
                                  names);
        // A source that does not compile fails the test with the compiler's message, but the
        // controller is still returned.
        EXPECT_TRUE(error.empty()) << error;
        return controller;
    }
    AnimatorOverrideController* Override(RuntimeAnimatorController* controller)
    {
        auto* result = CreateObjectFromCode<AnimatorOverrideController>();
        m_Objects.push_back(result);
        result->SetController(controller);
        return result;
    }
    Maker m_Clips;
    std::vector<Object*> m_Objects;
};

// Transforms come first, animated before constant; a constant stays constant only while every clip agrees.
TEST_F(ControllerBindingTest, TheUnionKeepsAgreeingConstantsAside)
{
    const GenericBinding position = Maker::Transform(7, 1);
    const GenericBinding rotation = Maker::Transform(7, 2);
    const GenericBinding weight = Maker::Float(9, 55);
    // Make takes the bindings, the number of animated curves and the values of the constant curves
    // after them. Here weight is animated curve 0, and position is constant in curves 1 to 3 with
    // the values 1, 2, 3.
    AnimationClip* a = m_Clips.Make({weight, position}, 1, {1, 2, 3});
    AnimationClip* b = m_Clips.Make({position}, 0, {1, 2, 3});
    AnimationClip* c = m_Clips.Make({rotation}, 0, {0, 0, 0, 1});
    AnimatorController* agreeing = Controller({a, b, c});
    ControllerBindingSet* set = agreeing->GetAnimationSetBindings();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->m_FloatCount, 1u);
    // Both clips with a position hold 1, 2, 3, and the only rotation is constant, so neither
    // transform counts as animated. Clip c, which has no position curve, does not break the
    // agreement.
    EXPECT_EQ(set->m_AnimatedTransformCount, 0u);
    ASSERT_EQ(set->m_TransformCount, 2u);
    EXPECT_EQ(set->m_TransformBindings[0].attribute, 1u);
    // The values lie in binding order: three for the position, then four for the rotation.
    EXPECT_EQ(std::vector<float>(set->m_ConstantValues, set->m_ConstantValues + set->m_ConstantValueCount),
              (std::vector<float>{1, 2, 3, 0, 0, 0, 1}));
    // The clip without a rotation curve has -1 there; the float is curve 0 of the first clip.
    const AnimationSet& evaluation = *set->m_EvaluationSet;
    EXPECT_EQ(evaluation.m_Entries[0].m_RotationIndex[0], -1);
    EXPECT_EQ(evaluation.m_Entries[0].m_FloatIndex[0], 0);
    // An index names the first curve of a binding in that clip: position follows the single float
    // curve in clip a, while rotation opens clip c.
    EXPECT_EQ(evaluation.m_Entries[0].m_PositionIndex[0], 1);
    EXPECT_EQ(evaluation.m_Entries[2].m_RotationIndex[0], 0);

    // Only z differs, 3 against 4, but a binding is constant as a whole or not at all, so all
    // three values leave the constant buffer.
    AnimationClip* differs = m_Clips.Make({position}, 0, {1, 2, 4});
    ControllerBindingSet* mixed = Controller({a, differs})->GetAnimationSetBindings();
    ASSERT_NE(mixed, nullptr);
    EXPECT_EQ(mixed->m_AnimatedTransformCount, 1u);
    EXPECT_EQ(mixed->m_ConstantValueCount, 0u);
}

// A transform binding of an attribute that is no position, rotation or scale is refused, not given a value.
TEST_F(ControllerBindingTest, TransformBindingsOutsideTheThreeAttributesAreRefused)
{
    AnimationClip* clip = m_Clips.Make({Maker::Transform(3, 9), Maker::Float(1, 2)}, 2, {});
    ControllerBindingSet* set = Controller({clip})->GetAnimationSetBindings();
    // One refused binding does not cost the clip its set; the others are still bound.
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->m_TransformCount, 0u);
    ASSERT_EQ(set->m_FloatCount, 1u);
    // The refused binding still takes its curve, so the float stays on curve 1.
    EXPECT_EQ(set->m_EvaluationSet->m_Entries[0].m_FloatIndex[0], 1);
}

// An empty mask enables everything; a mask enables transforms it weighs and leaves floats on.
TEST_F(ControllerBindingTest, LayerMasksFollowTheSkeletonMask)
{
    // Two positions of three curves each and one float make the 7 animated curves.
    AnimationClip* clip = m_Clips.Make({Maker::Transform(StringToHash("Hips"), 1), Maker::Transform(StringToHash("Arm"), 1),
                                        Maker::Float(5, 6)},
                                       7, {});
    const ValueMask& open = *Controller({clip})->GetAnimationSetBindings()->m_EvaluationSet->m_LayerMasks[0];
    EXPECT_EQ(std::vector<uint8_t>(open.m_PositionValues.Get(), open.m_PositionValues.Get() + 2),
              (std::vector<uint8_t>{1, 1}));
    const ValueMask& masked =
        *Controller({clip}, {{"Hips", 1}, {"Arm", 0}})->GetAnimationSetBindings()->m_EvaluationSet->m_LayerMasks[0];
    // The slots come from a third controller, without a mask, over the same clip. This works
    // because the merged order depends on the clips and not on the mask. Looking Hips up by its
    // hash avoids assuming which position comes first.
    const ValueArrayConstant& values = *Controller({clip})->GetAnimationSetBindings()->m_EvaluationSet->m_ValueConstant;
    const int32_t hips = FindValueIndex(&values, StringToHash("Hips"));
    // A failed lookup must stop here, since the index is cast to unsigned below and a negative one
    // would read far outside the array.
    ASSERT_GE(hips, 0);
    EXPECT_EQ(masked.m_PositionValues.Get()[values.m_ValueArray[uint32_t(hips)].m_Index], 1);
    // With just two position slots, 0 and 1, one minus the slot of Hips is the slot of Arm.
    EXPECT_EQ(masked.m_PositionValues.Get()[1 - values.m_ValueArray[uint32_t(hips)].m_Index], 0);
    // The mask names no float, and the float stays enabled.
    EXPECT_EQ(masked.m_FloatValues.Get()[0], 1);
}

TEST_F(ControllerBindingTest, OverridesReplaceClipsByTheFirstMatchingPair)
{
    // The clips need no curves, as only their identities are compared.
    AnimationClip* run = m_Clips.Make({}, 0, {});
    AnimationClip* jump = m_Clips.Make({}, 0, {});
    AnimationClip* sprint = m_Clips.Make({}, 0, {});
    AnimationClip* hop = m_Clips.Make({}, 0, {});
    AnimatorController* base = Controller({run, jump});
    AnimatorOverrideController* over = Override(base);
    // Comparing instance ids lets an empty reference show up as 0.
    const auto ids = [](const RuntimeAnimatorController::ClipList& clips) {
        std::vector<int> out;
        for (const auto& clip : clips)
            out.push_back(clip.GetInstanceID());
        return out;
    };
    // With no pairs in the table, the base clips pass through in their order.
    EXPECT_EQ(ids(over->GetAnimationClips()), ids(base->GetAnimationClips()));

    // Run has two pairs and the first wins, so sprint replaces it and hop is not used. Jump is
    // paired with nothing: GetAnimationClips keeps the original, while GetClipsForDependencies
    // reports the empty replacement as 0.
    over->GetClips().push_back({PPtr<AnimationClip>(run), PPtr<AnimationClip>(sprint)});
    over->GetClips().push_back({PPtr<AnimationClip>(run), PPtr<AnimationClip>(hop)});
    over->GetClips().push_back({PPtr<AnimationClip>(jump), PPtr<AnimationClip>()});
    EXPECT_EQ(ids(over->GetAnimationClips()), (std::vector<int>{sprint->GetInstanceID(), jump->GetInstanceID()}));
    EXPECT_EQ(ids(over->GetClipsForDependencies()), (std::vector<int>{sprint->GetInstanceID(), 0}));
    // The pointers are equal: overriding clips shares the base's constant instead of compiling
    // another.
    EXPECT_EQ(over->GetControllerConstant(), base->GetControllerConstant());
    ASSERT_NE(over->GetAnimationSetBindings(), nullptr);
    EXPECT_EQ(over->GetAnimationSetBindings()->m_EvaluationSet->m_ClipCount, 2u);

    // Without a controller there is nothing to override: the table empties on the next build.
    over->SetController(nullptr);
    // The explicit build matters, because clearing the table belongs to the build and not to
    // SetController.
    over->BuildBindingSet();
    EXPECT_EQ(over->GetAnimationSetBindings(), nullptr);
    EXPECT_TRUE(over->GetClips().empty());
    // Lookups by id also answer without a controller, with an empty string.
    EXPECT_EQ(over->StringFromID(1), "");
}
} // namespace
