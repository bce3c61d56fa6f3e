/*
 * How an animator's bindings are resolved against a hierarchy of game objects and written to it.
 * Clips made in code go into a compiled controller, whose binding set is matched by path hash with
 * the transforms below a root; values are then applied through the resulting bindings. Other tests
 * cover the search for an avatar's skeleton, the avatar's own nodes and a controller's links to
 * its clips. Bindings are destroyed by the test that made them, with the same allocator, while
 * avatars, controllers and meshes are left to the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AnimatorControllerSource.h"
#include "Runtime/Animation/AnimatorGenericBindings.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/AvatarRootSearch.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/KinemoMemory.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Renderer/SkinnedMeshRenderer.h"
#include "Tests/Runtime/Animation/AnimatorAssetTestSupport.h"
#include "Tests/Support/SceneTestSupport.h"

namespace
{
using namespace kinemo;
using namespace AnimatorGenericBindings;
using Maker = AnimatorClipMaker;
using Orrin::GameObject;

// Keeps the objects that are not part of the scene and destroys them before the scene itself. The
// clips belong to a member and go later, with the fixture, so they outlive the controllers that
// use them.
class AnimatorBindingTest : public SceneTest
{
protected:
    void TearDown() override
    {
        for (Object* object : m_Objects)
            DestroyObjectNow(object);
        m_Objects.clear();
        SceneTest::TearDown();
    }
    // Root -> Armature -> Hips -> Spine.
    void Chain()
    {
        m_Root = Make("Root");
        m_Armature = Make("Armature", m_Root);
        m_Hips = Make("Hips", m_Armature);
        m_Spine = Make("Spine", m_Hips);
    }
    // Builds a skeleton whose nodes are numbered in the order of the paths, which the tests rely
    // on when they expect a node index. Paths are listed with parents before children, starting
    // with the empty path of the root.
    Avatar* AvatarOf(std::vector<const char*> paths)
    {
        auto* avatar = CreateObjectFromCode<Avatar>();
        m_Objects.push_back(avatar);
        std::vector<Avatar::SourceNode> nodes;
        for (const char* path : paths)
            nodes.push_back({path});
        std::string error;
        EXPECT_TRUE(avatar->BuildGenericSkeleton(nodes, error)) << error;
        return avatar;
    }
    // Takes clips through the whole route to a binding set: a source with one layer and one state
    // playing the first clip, compiled into the controller's constant. The controller is also kept
    // in m_Controller, since creating the bindings needs its constant; a later call replaces it
    // there, while the earlier one stays in m_Objects.
    ControllerBindingSet* SetOf(const std::vector<AnimationClip*>& clips)
    {
        ControllerSource source;
        source.layers.resize(1);
        source.layers[0].states.resize(1);
        source.layers[0].states[0].name = "S";
        source.layers[0].states[0].motion = 0;
        auto* controller = CreateObjectFromCode<AnimatorController>();
        m_Objects.push_back(controller);
        RuntimeAnimatorController::ClipList list;
        for (AnimationClip* clip : clips)
            list.emplace_back(clip);
        // Must come before the compilation, which is given the clip names the controller reports.
        controller->SetAnimationClips(list);
        std::map<uint32_t, std::string> names;
        std::string error;
        controller->AdoptConstant(source.Compile(controller->GetAllocator(), controller->GetAnimationClipNames(), names, error),
                                  names);
        m_Controller = controller;
        return controller->GetAnimationSetBindings();
    }

    GameObject* m_Root = nullptr;
    GameObject* m_Armature = nullptr;
    GameObject* m_Hips = nullptr;
    GameObject* m_Spine = nullptr;
    AnimatorController* m_Controller = nullptr;
    std::vector<Object*> m_Objects;
    Maker m_Clips;
    memory::KinemoAllocator m_Allocator{kMemAnimation};
};

// The avatar's bones may sit below the Animator: the best match is found by path or by child names.
TEST_F(AnimatorBindingTest, RootSearchFindsTheSkeletonBelowTheAnimator)
{
    Chain();
    Avatar* avatar = AvatarOf({"", "Hips", "Hips/Spine"});
    const AvatarConstant& c = *avatar->GetAvatarConstant();
    const Skeleton& skeleton = *c.m_AvatarSkeleton.Get();
    const uint32_t* names = &c.m_SkeletonNameIDArray[0];
    // The score is the number of skeleton nodes matched below the start. From Armature these are
    // Hips and Spine, so 2; from Root the only child is Armature, which the skeleton does not
    // know, so nothing below it counts.
    EXPECT_EQ(AvatarRootSearch::MatchSkeletonBelow(T(m_Armature), skeleton, 0, AvatarRootSearch::kEmptyPathState), 2);
    EXPECT_EQ(AvatarRootSearch::MatchSkeletonBelow(T(m_Root), skeleton, 0, AvatarRootSearch::kEmptyPathState), 0);
    // Both values of the last argument must lead to Armature, although the search begins one level
    // higher.
    EXPECT_EQ(AvatarRootSearch::FindAvatarRoot(skeleton, names, T(m_Root), 1), &T(m_Armature));
    EXPECT_EQ(AvatarRootSearch::FindAvatarRoot(skeleton, names, T(m_Root), 0), &T(m_Armature));

    // Equal scores: the earlier candidate in pre-order wins.
    GameObject* other = Make("Other", m_Root);
    Make("Hips", other);
    EXPECT_EQ(AvatarRootSearch::FindAvatarRoot(skeleton, names, T(m_Root), 0), &T(m_Armature));
    // Nothing matches: no result, the caller keeps its own transform.
    Avatar* stranger = AvatarOf({"", "Tail"});
    const AvatarConstant& s = *stranger->GetAvatarConstant();
    EXPECT_EQ(AvatarRootSearch::FindAvatarRoot(*s.m_AvatarSkeleton.Get(), &s.m_SkeletonNameIDArray[0], T(m_Root), 1),
              nullptr);
}

// Children stored in another order than the skeleton's are still found: the search wraps around.
TEST_F(AnimatorBindingTest, RootSearchWrapsAroundTheChildren)
{
    GameObject* root = Make("Root");
    // The skeleton lists A before B. A is found as the second child, so the search for B has to go
    // on from the beginning of the children; stopping at the end would score 1.
    Make("B", root);
    Make("A", root);
    Avatar* avatar = AvatarOf({"", "A", "B"});
    const Skeleton& skeleton = *avatar->GetAvatarConstant()->m_AvatarSkeleton.Get();
    EXPECT_EQ(AvatarRootSearch::MatchSkeletonBelow(T(root), skeleton, 0, AvatarRootSearch::kEmptyPathState), 2);
}

// The root's own values are written apart from the rest; equal-named siblings bind the first.
TEST_F(AnimatorBindingTest, TransformsBindByPathWithTheRootApart)
{
    Chain();
    // Has the same path hash as the first Hips but comes after it. The position 9 shows later that
    // it was never written.
    GameObject* twin = Make("Hips", m_Armature);
    T(twin).SetLocalPosition(Vector3f(9, 9, 9));
    const uint32_t hips = StringToHash("Armature/Hips");
    // Two positions of three curves each make the 6 animated ones, so there are no constants. Path
    // 0 is the animator's own transform.
    AnimationClip* clip = m_Clips.Make({Maker::Transform(0, 1), Maker::Transform(hips, 1)}, 6, {});
    ControllerBindingSet* set = SetOf({clip});
    ASSERT_NE(set, nullptr);
    AnimatorBindings* bindings = CreateAnimatorBindings(*set, T(m_Root), nullptr, m_Controller->GetControllerConstant(),
                                                        false, m_Allocator);
    ASSERT_NE(bindings, nullptr);
    ASSERT_EQ(bindings->transformCount, 2);
    EXPECT_TRUE(HasRootTransformBinding(*bindings));
    EXPECT_EQ(bindings->rootPositionIndex, 0);
    EXPECT_EQ(bindings->transformProperties[1].targetObject, &T(m_Hips));
    EXPECT_EQ(bindings->transformMask, 3);

    // The default values stand in for an evaluated frame: they are overwritten in place and then
    // applied.
    ValueArray& values = *bindings->state.defaultValues;
    ASSERT_EQ(values.m_PositionCount, 2u);
    values.m_PositionValues.Get()[0] = float4{1, 0, 0, 0};
    values.m_PositionValues.Get()[1] = float4{0, 2, 0, 0};
    ApplyTransformValues(*bindings, values, &T(m_Root));
    DispatchTransformChanges(T(m_Root), bindings, nullptr);
    // The general write passes over the root's value even though it is in the same array, so x
    // stays 0 until the separate root write below.
    EXPECT_EQ(T(m_Root).GetLocalPosition().x, 0.0f);
    EXPECT_EQ(T(m_Hips).GetLocalPosition().y, 2.0f);
    EXPECT_EQ(T(twin).GetLocalPosition().y, 9.0f);
    ApplyRootTransformValues(*bindings, values, T(m_Root));
    EXPECT_EQ(T(m_Root).GetLocalPosition().x, 1.0f);
    DestroyAnimatorBindings(bindings, m_Allocator);
}

// With constant sampling, trailing constants the transforms already hold are dropped; one that differs keeps all.
TEST_F(AnimatorBindingTest, ConstantSamplingDropsConstantsThatAlreadyMatch)
{
    // The clip has one animated binding of four curves, then six constants: the position of Hips,
    // (1, 2, 3 + offset), and of Spine, (offset, 0, 0). With offset 0 both equal what the
    // transforms hold, so only the animated binding is kept. With offset 5 they become (1, 2, 8)
    // and (5, 0, 0), and all three stay.
    Chain();
    // Set before the bindings are created, because the constants are compared with the transforms
    // at that moment.
    T(m_Hips).SetLocalPosition(Vector3f(1, 2, 3));
    const uint32_t hips = StringToHash("Armature/Hips");
    const uint32_t spine = StringToHash("Armature/Hips/Spine");
    struct Case
    {
        float offset;
        int32_t kept;
        uint8_t match;
    };
    // Both constants differ in the second case, so whichever the set lists last needs writing.
    for (const Case& c : {Case{0, 1, 1}, Case{5, 3, 0}})
    {
        AnimationClip* clip = m_Clips.Make({Maker::Transform(hips, 2), Maker::Transform(hips, 1), Maker::Transform(spine, 1)},
                                           4, {1, 2, 3 + c.offset, c.offset, 0, 0});
        ControllerBindingSet* set = SetOf({clip});
        ASSERT_NE(set, nullptr);
        // The animated binding comes first in the set, and it is never a candidate for dropping.
        ASSERT_EQ(set->m_AnimatedTransformCount, 1u);
        AnimatorBindings* bindings = CreateAnimatorBindings(*set, T(m_Root), nullptr,
                                                            m_Controller->GetControllerConstant(), true, m_Allocator);
        ASSERT_NE(bindings, nullptr);
        EXPECT_EQ(bindings->transformCount, c.kept) << c.offset;
        EXPECT_EQ(bindings->constantsMatch, c.match) << c.offset;
        // The value layout shrinks together with the bindings, so both keep the same number of
        // entries.
        EXPECT_EQ(bindings->state.valueConstant->m_ValueArray.count, uint32_t(c.kept));
        DestroyAnimatorBindings(bindings, m_Allocator);
    }
}

// A destroyed target's properties are cleared in place, so the next write skips them.
TEST_F(AnimatorBindingTest, ADestroyedTargetIsSkipped)
{
    Chain();
    const uint32_t spine = StringToHash("Armature/Hips/Spine");
    AnimationClip* clip = m_Clips.Make({Maker::Transform(spine, 3)}, 3, {});
    ControllerBindingSet* set = SetOf({clip});
    AnimatorBindings* bindings = CreateAnimatorBindings(*set, T(m_Root), nullptr, m_Controller->GetControllerConstant(),
                                                        false, m_Allocator);
    ASSERT_NE(bindings, nullptr);
    ASSERT_EQ(bindings->transformProperties[0].targetObject, &T(m_Spine));
    EXPECT_EQ(bindings->transformMask, 11);
    // The bindings hold a plain pointer to this transform, so the destruction itself has to clear
    // it; no rebuild happens between here and the write below.
    DestroyObjectImmediately(m_Spine);
    m_Spine = nullptr;
    EXPECT_EQ(bindings->transformProperties[0].targetObject, nullptr);
    // Must pass over the cleared entry. Writing through it would be a null access.
    ApplyTransformValues(*bindings, *bindings->state.defaultValues, nullptr);
    DestroyAnimatorBindings(bindings, m_Allocator);
}

// Avatar nodes: without a human map nothing is needed; the exposed children bind by their name ids.
TEST_F(AnimatorBindingTest, AvatarTransformsAndExposedChildren)
{
    Chain();
    Avatar* avatar = AvatarOf({"", "Armature", "Armature/Hips"});
    // There is an entry for each of the avatar's three nodes, yet no flag is set, as nothing asks
    // for the transforms to be bound.
    AvatarTransformBindings* nodes = CreateAvatarTransformBindings(T(m_Root), avatar->GetAvatarConstant(), m_Allocator);
    ASSERT_NE(nodes, nullptr);
    EXPECT_EQ(nodes->nodeCount, 3);
    EXPECT_EQ(nodes->boundFlags, 0);
    DestroyAvatarTransformBindings(nodes, m_Allocator);

    // A skinned child that is no avatar node follows its mesh's root bone; a plain one is not bound.
    GameObject* body = Make("Body", m_Root);
    Make("Prop", m_Root);
    auto* mesh = CreateObjectFromCode<Mesh>();
    m_Objects.push_back(mesh);
    // Gives the body its place in the skeleton: the hash is that of node 2, the third path of the
    // avatar.
    mesh->SetRootBoneNameHash(StringToHash("Armature/Hips"));
    Add<SkinnedMeshRenderer>(body)->SetMesh(mesh->GetInstanceID());
    AvatarTransformBindings* exposed = CreateExposedTransformBindings(T(m_Root), avatar->GetAvatarConstant(), m_Allocator);
    ASSERT_NE(exposed, nullptr);
    // Only direct children of the root are listed: Armature, which is itself node 1, and the
    // skinned body. Prop has neither a node nor a mesh, and Hips lies deeper.
    ASSERT_EQ(exposed->exposedCount, 2);
    EXPECT_EQ(exposed->exposed[0].transform, &T(m_Armature));
    EXPECT_EQ(exposed->exposed[0].skeletonNode, 1);
    EXPECT_EQ(exposed->exposed[1].transform, &T(body));
    EXPECT_EQ(exposed->exposed[1].skeletonNode, 2);
    // The body's own name is not among the avatar's names, so it has a node to follow but no name
    // index.
    EXPECT_EQ(exposed->exposed[1].nameIDIndex, -1);
    DestroyAvatarTransformBindings(exposed, m_Allocator);
    // The renderer goes before its mesh.
    DestroyObjectImmediately(body);
}

// The controller is linked once with each clip that resolves, and lets go of its users when it goes.
TEST_F(AnimatorBindingTest, ControllersLinkTheirClipsOnceAndReleaseTheirUsers)
{
    AnimationClip* clip = m_Clips.Make({}, 0, {});
    ControllerBindingSet* set = SetOf({clip});
    ASSERT_NE(set, nullptr);
    RuntimeAnimatorController::ClipList clips = m_Controller->GetAnimationClips();
    // An empty reference resolves to no clip and must not add a link.
    clips.emplace_back();
    m_Controller->SetAnimationClips(clips);
    m_Controller->RebuildClipDependencies();
    // Rebuilding has to replace the links of the first call; adding to them would give a count of
    // 2.
    m_Controller->RebuildClipDependencies();
    EXPECT_EQ(m_Controller->GetClipLinks().GetCount(), 1);

    GameObject* user = Make("User");
    MessageRecorder* recorder = AddRecorder(user);
    // The link outlives the controller whose user list it joins, so the list must detach it when
    // the controller is destroyed. Otherwise the link would still refer to a list that is gone.
    DependencyLink link(recorder);
    DependencyLink::Attach(m_Controller->GetUsers(), link);
    DestroyObjectNow(m_Controller);
    // The controller is already destroyed, and TearDown destroys everything left in m_Objects. The
    // pointer serves only to find the entry.
    m_Objects.erase(std::find(m_Objects.begin(), m_Objects.end(), static_cast<Object*>(m_Controller)));
    EXPECT_EQ(link.GetList(), nullptr);
}
} // namespace
