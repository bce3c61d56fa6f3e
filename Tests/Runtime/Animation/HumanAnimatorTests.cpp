#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AnimatorControllerSource.h"
#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/EvaluationMemory.h"
#include "Runtime/Animation/HumanPoseOps.h"
#include "Runtime/Animation/HumanRetarget.h"
#include "Runtime/Animation/HumanSkeletonPose.h"
#include "Runtime/Animation/KinemoAnimation.h"
#include "Runtime/Animation/SampleAnimation.h"
#include "Runtime/Animation/SkeletonPoseOps.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/Renderer/SkinnedMeshRenderer.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Tests/Runtime/Animation/AnimationTestSupport.h"
#include "Tests/Runtime/Animation/HumanoidTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
namespace k = kinemo;

constexpr int kAnimatorCurveClass = 95;

// A humanoid hero over the rig, playing "Stride": its motion goes 1 m forward a second, its body root stays at
// the rest frame's height, its left upper leg swings forward (0.3, then 0.6 at 0.5 s).
class HumanAnimatorTest : public AnimationTest
{
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        RegisterTestClasses<Animator, AnimatorController, Avatar>();
        Animator::InitializeClass();
        std::string error;
        m_Avatar = HumanoidTestSupport::MakeHumanoidAvatar("Runner", &error);
        ASSERT_NE(m_Avatar, nullptr) << error;
        const k::xform& rest = m_Avatar->GetAvatarConstant()->m_Human->m_RootX;
        m_Stride = CreateObjectFromCode<AnimationClip>();
        m_Clips.push_back(m_Stride->GetInstanceID());
        m_Stride->SetName("Stride");
        m_Stride->SetWrapMode(2);
        m_Stride->SetAnimationType(AnimationClip::kHumanoid);
        AddFloatCurve(*m_Stride, "", kAnimatorCurveClass, "MotionT.z", {{0, 0}, {1, 1}});
        AddFloatCurve(*m_Stride, "", kAnimatorCurveClass, "RootT.y", {{0, rest.t.y}, {1, rest.t.y}});
        AddFloatCurve(*m_Stride, "", kAnimatorCurveClass, "RootT.z", {{0, 0}, {1, 1}});
        AddFloatCurve(*m_Stride, "", kAnimatorCurveClass, "Left Upper Leg Front-Back", {{0, 0.3f}, {0.5f, 0.6f}, {1, 0.3f}});
        ASSERT_TRUE(m_Stride->BuildAnimatorData());
    }
    void TearDown() override
    {
        AnimationTest::TearDown();
        if (m_Controller != nullptr)
            DestroyObjectNow(m_Controller);
        DestroyObjectNow(m_Avatar);
        Animator::CleanupClass();
    }
    AnimatorController* StrideController()
    {
        m_Controller = HumanoidTestSupport::MakeStrideController(*m_Stride, m_IKOnFeet, m_SecondLayer ? 2 : 1);
        EXPECT_NE(m_Controller, nullptr);
        return m_Controller;
    }
    // The hero and one child game object per rig node, at the rig's rest pose.
    Animator& Hero(bool hierarchy = true)
    {
        Orrin::GameObject* hero = Make("Hero");
        m_Nodes.clear();
        m_Nodes[""] = &T(hero);
        for (const Avatar::SourceNode& node : HumanoidTestSupport::HumanoidRig().nodes)
        {
            if (node.path.empty())
                continue;
            const size_t slash = node.path.rfind('/');
            Transform* parent = m_Nodes[slash == std::string::npos ? std::string() : node.path.substr(0, slash)];
            Orrin::GameObject* child =
                Make(node.path.substr(slash == std::string::npos ? 0 : slash + 1).c_str(), parent->GetGameObjectPtr());
            T(child).SetLocalPosition(node.position);
            m_Nodes[node.path] = &T(child);
        }
        auto* animator = Add<Animator>(hero);
        animator->SetHasTransformHierarchy(hierarchy);
        animator->SetAvatar(m_Avatar);
        animator->SetRuntimeAnimatorController(StrideController());
        animator->AwakeFromLoad(AwakeFromLoadMode(0));
        return *animator;
    }
    Transform& Node(const std::string& path) { return *m_Nodes[path]; }
    static float TurnFromRest(const Transform& t) { return 2 * std::acos(std::fmin(1.0f, std::fabs(t.GetLocalRotation().w))); }

    Avatar* m_Avatar = nullptr;
    AnimationClip* m_Stride = nullptr;
    AnimatorController* m_Controller = nullptr;
    std::map<std::string, Transform*> m_Nodes;
    bool m_IKOnFeet = false;
    bool m_SecondLayer = false;
};

// A humanoid Animator retargets the clip's muscles onto the skeleton and moves the object by the clip's motion.
TEST_F(HumanAnimatorTest, UpdateRetargetsTheMusclesAndMovesByTheMotion)
{
    Animator& animator = Hero();
    ASSERT_TRUE(animator.IsBound());
    ASSERT_TRUE(animator.EvaluatesHuman());
    animator.Update(0.25f);
    EXPECT_NEAR(T(animator.GetGameObjectPtr()).GetPosition().z, 0.25f, 1e-4f);
    const std::string leftLeg = "Hips/LeftUpperLeg", rightLeg = "Hips/RightUpperLeg";
    EXPECT_GT(TurnFromRest(Node(leftLeg)), 0.2f);
    EXPECT_LT(TurnFromRest(Node(rightLeg)), 1e-3f);
    // The body root follows the motion: the hips stay over the object.
    EXPECT_NEAR(Node("Hips").GetPosition().z, T(animator.GetGameObjectPtr()).GetPosition().z, 0.05f);
    const float swing = TurnFromRest(Node(leftLeg));
    animator.Update(0.25f);
    EXPECT_NEAR(T(animator.GetGameObjectPtr()).GetPosition().z, 0.5f, 1e-4f);
    EXPECT_GT(TurnFromRest(Node(leftLeg)), swing);
}

// Feet pinned by their state and stabilised stay where they stand once the clip holds still: the stored foot
// carries the spacing of its last solve, and a held foot once took it on again every frame, sliding outwards.
TEST_F(HumanAnimatorTest, StabilisedFeetHeldStillDoNotSlide)
{
    DestroyObjectNow(m_Avatar);
    std::string error;
    m_Avatar = HumanoidTestSupport::MakeHumanoidAvatar("Runner", &error, 0.05f);
    ASSERT_NE(m_Avatar, nullptr) << error;
    m_IKOnFeet = true;
    Animator& animator = Hero();
    animator.Update(0.1f);
    animator.SetStabilizeFeet(true);
    ASSERT_TRUE(animator.GetStabilizeFeet());
    for (int i = 0; i < 3; ++i)
        animator.Update(0.1f);
    animator.SetSpeed(0);
    animator.Update(0.1f);
    const std::string leftFoot = "Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot";
    const std::string rightFoot = "Hips/RightUpperLeg/RightLowerLeg/RightFoot";
    const Vector3f left = Node(leftFoot).GetPosition(), right = Node(rightFoot).GetPosition();
    for (int i = 0; i < 10; ++i)
        animator.Update(0.1f);
    EXPECT_LT(Magnitude(Node(leftFoot).GetPosition() - left), 1e-3f);
    EXPECT_LT(Magnitude(Node(rightFoot).GetPosition() - right), 1e-3f);
}

// A stabilised foot turns no faster than its clip turns it: turned slower than 10 degrees a second it is held,
// faster it follows at its clip's own speed (so the lag it took on while held stays), and past 100 degrees a
// second it may turn twice as fast and catches up. Here the left foot's goal turns about the vertical at 4, then
// 50, then 150 degrees a second, one second each.
TEST_F(HumanAnimatorTest, StabilisedFeetTurnNoFasterThanTheirClip)
{
    constexpr float kDegree = 0.0174532924f;
    const float rates[] = {4, 50, 150};
    const auto goalAngle = [&rates](int tenths) {
        float angle = 0;
        for (int k = 0; k < tenths; ++k)
            angle += rates[std::min(k / 10, 2)] * 0.1f;
        return angle;
    };
    auto* pivot = CreateObjectFromCode<AnimationClip>();
    m_Clips.push_back(pivot->GetInstanceID());
    pivot->SetName("Pivot");
    pivot->SetWrapMode(2);
    pivot->SetAnimationType(AnimationClip::kHumanoid);
    std::vector<std::pair<float, float>> y, w;
    for (int k = 0; k <= 30; ++k)
    {
        y.push_back({k * 0.1f, std::sin(goalAngle(k) * kDegree * 0.5f)});
        w.push_back({k * 0.1f, std::cos(goalAngle(k) * kDegree * 0.5f)});
    }
    const k::xform& rest = m_Avatar->GetAvatarConstant()->m_Human->m_RootX;
    AddFloatCurve(*pivot, "", kAnimatorCurveClass, "RootT.y", {{0, rest.t.y}, {3, rest.t.y}});
    AddFloatCurve(*pivot, "", kAnimatorCurveClass, "LeftFootQ.y", y);
    AddFloatCurve(*pivot, "", kAnimatorCurveClass, "LeftFootQ.w", w);
    ASSERT_TRUE(pivot->BuildAnimatorData());
    m_Stride = pivot;
    m_IKOnFeet = true;
    Animator& animator = Hero();
    animator.Update(0.1f);
    animator.SetStabilizeFeet(true);
    const k::xform& foot = animator.GetEvaluationState().m_Memory->m_LeftFootX;
    const auto footAngle = [&foot] { return 2 * std::atan2(foot.q.y, foot.q.w) / kDegree; };
    float previous = footAngle();
    for (int tenths = 2; tenths < 30; ++tenths)
    {
        animator.Update(0.1f);
        const float angle = footAngle(), turned = angle - previous, lag = goalAngle(tenths) - angle;
        previous = angle;
        SCOPED_TRACE(testing::Message() << "at " << tenths * 0.1f << " s the foot turned " << turned << ", lags " << lag);
        if (tenths < 10)
        {
            EXPECT_NEAR(turned, 0, 1e-3f);
        }
        else if (tenths > 10 && tenths < 20)
        {
            EXPECT_NEAR(turned, 5, 0.05f);
            EXPECT_GT(lag, 3);
        }
        else if (tenths > 21)
        {
            EXPECT_NEAR(lag, 0, 0.05f);
        }
    }
}

// Pass 2 sends "OnAnimatorIK" for each layer with an IK pass (here layer 0, not layer 1), to the scripts that
// answer it, once per update.
TEST_F(HumanAnimatorTest, OnAnimatorIKReachesScriptsOncePerIKLayer)
{
    m_SecondLayer = true;
    Animator& animator = Hero();
    AddBehaviour("Hero", ScriptRuntime::ClassOf<Game::AnimatorIKProbe>(), true, animator.GetGameObjectPtr());
    BehaviourLog().clear();
    animator.Update(0.25f);
    int layer0 = 0, layer1 = 0;
    for (const std::string& entry : BehaviourLog())
    {
        layer0 += entry == "Hero:OnAnimatorIK:0" ? 1 : 0;
        layer1 += entry == "Hero:OnAnimatorIK:1" ? 1 : 0;
    }
    EXPECT_EQ(layer0, 1);
    EXPECT_EQ(layer1, 0);
}

// SampleClip poses a humanoid at time 0 through its own state: parameters, layer weights and state times of the
// main state stay as they were.
TEST_F(HumanAnimatorTest, SampleClipPosesWithoutTouchingTheMainState)
{
    Animator& animator = Hero();
    animator.Update(0.25f);
    ASSERT_EQ(animator.SetFloatByID(k::StringToHash("Speed"), 0.75f), Animator::kParameterOK);
    Animator::StateInfo before{};
    ASSERT_TRUE(animator.GetStateInfo(0, true, before));
    Node("Hips/LeftUpperLeg").SetLocalRotation(Quaternionf(0, 0, 0, 1));
    EXPECT_TRUE(animator.SampleClip(*m_Stride, 0));
    EXPECT_GT(TurnFromRest(Node("Hips/LeftUpperLeg")), 0.1f);
    Animator::StateInfo after{};
    ASSERT_TRUE(animator.GetStateInfo(0, true, after));
    EXPECT_EQ(after.m_NormalizedTime, before.m_NormalizedTime);
    float speed = 0;
    EXPECT_EQ(animator.GetFloatByID(k::StringToHash("Speed"), speed), Animator::kParameterOK);
    EXPECT_EQ(speed, 0.75f);
    EXPECT_EQ(animator.GetLayerWeight(0), 1.0f);
    // A legacy clip is not the Animator's to sample.
    AnimationClip* legacy = MakeClip("Legacy");
    legacy->SetAnimationType(AnimationClip::kLegacy);
    EXPECT_FALSE(animator.SampleClip(*legacy, 0));
}

// SampleAnimation on an object without an Animator wraps the time (mode 2: 2.25 of [0, 1] is 0.25) and writes a
// rotation key of (0, 0, 0, 2) as the identity.
TEST_F(HumanAnimatorTest, SampleAnimationWrapsAndNormalisesLegacyCurves)
{
    Orrin::GameObject* box = Make("Box");
    Orrin::GameObject* lid = Make("Lid", box);
    AnimationClip* clip = MakeClip("Open");
    AddPositionCurve(*clip, "Lid", {{0, Vector3f(0, 0, 0)}, {1, Vector3f(0, 1, 0)}});
    AnimationClip::QuaternionCurve turn;
    turn.path = "Lid";
    turn.curve.AddKey(KeyframeTpl<Quaternionf>(0, Quaternionf(0, 0, 0, 2)));
    turn.curve.AddKey(KeyframeTpl<Quaternionf>(1, Quaternionf(0, 0, 0, 2)));
    clip->GetRotationCurves().push_back(turn);
    clip->ClipWasModified(false);
    T(lid).SetLocalRotation(Quaternionf(0.6f, 0, 0, 0.8f));
    SampleAnimation(*box, *clip, 2.25f, 2);
    EXPECT_NEAR(T(lid).GetLocalPosition().y, 0.25f, 1e-5f);
    const Quaternionf q = T(lid).GetLocalRotation();
    EXPECT_NEAR(q.w, 1.0f, 1e-6f);
    EXPECT_NEAR(q.x, 0.0f, 1e-6f);
}

// The skinning bridge: bone hashes bind to skeleton nodes until the first that is missing (-1, one error, false);
// before any evaluation the matrices come from the rest pose at the object; a job of one bone with identity root
// and bind pose writes the node's TRS, and a pose quaternion (0, 0, 0, 2) is the identity.
TEST_F(HumanAnimatorTest, SkinningBridgeBindsBonesAndWritesMatrices)
{
    Animator& animator = Hero(false);
    KinemoAnimation bridge;
    const uint32_t hashes[] = {k::StringToHash("Hips"), k::StringToHash("Hips/Spine"), k::StringToHash("Hips/Tail"),
                               k::StringToHash("Hips/Spine/Chest")};
    int16_t out[4] = {77, 77, 77, 77};
    {
        LogCapture log;
        EXPECT_FALSE(bridge.BindSkeletonBones(animator, hashes, 4, out));
        EXPECT_EQ(log.Count("The input bones do not match the skeleton of the Avatar(Runner)"), 1);
    }
    const k::Skeleton& skeleton = *m_Avatar->GetAvatarConstant()->m_AvatarSkeleton.Get();
    EXPECT_EQ(out[0], k::SkeletonFindNode(skeleton, hashes[0]));
    EXPECT_EQ(out[1], k::SkeletonFindNode(skeleton, hashes[1]));
    EXPECT_EQ(out[2], -1);
    EXPECT_EQ(out[3], 77);
    EXPECT_TRUE(bridge.BindSkeletonBones(animator, hashes, 0, out));

    T(animator.GetGameObjectPtr()).SetPosition(Vector3f(1, 2, 3));
    const uint16_t root = 0;
    Matrix4x4f world;
    ASSERT_TRUE(bridge.GetBoneMatrices(animator, &root, 1, &world));
    EXPECT_NEAR(world.GetPosition().x, 1.0f, 1e-6f);
    EXPECT_NEAR(world.GetPosition().z, 3.0f, 1e-6f);

    k::xform node = k::xform{{0.5f, -1, 2, 0}, {0, 0, 0, 2}, {1, 2, 1, 1}};
    k::SkeletonPose pose;
    pose.m_X.count = 1;
    pose.m_X.data.Set(&node);
    const uint16_t first = 0;
    const Matrix4x4f bind = Matrix4x4f::identity;
    Matrix4x4f skin;
    SkinningJobData job{&pose, &first, {}, 1, &bind, &skin};
    std::memcpy(job.rootMatrix, Matrix4x4f::identity.GetPtr(), sizeof(job.rootMatrix));
    EXPECT_EQ(ComputeSkinningMatrices(&job), 0);
    Matrix4x4f trs;
    trs.SetTRS(Vector3f(0.5f, -1, 2), Quaternionf(0, 0, 0, 1), Vector3f(1, 2, 1));
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(skin[i], trs[i], 1e-6f) << i;
    // A quaternion of zero length is no rotation, not not-a-number.
    node.q = {0, 0, 0, 0};
    ComputeSkinningMatrices(&job);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(skin[i], trs[i], 1e-6f) << i;
    EXPECT_NE(GetAnimationInterface(), nullptr);
}

// A skinned mesh without bones of its own below an Animator without a transform hierarchy takes the Animator's
// skeleton: before any evaluation the rest pose at the object, after one the evaluated pose; the binding goes when
// the Animator drops its state.
TEST_F(HumanAnimatorTest, SkinnedMeshTakesItsBonesFromTheAnimator)
{
    RegisterTestClasses<Mesh, SkinnedMeshRenderer>();
    Animator& animator = Hero(false);
    T(animator.GetGameObjectPtr()).SetPosition(Vector3f(2, 0, 0));
    auto* mesh = CreateObjectFromCode<Mesh>();
    const Matrix4x4f binds[2] = {Matrix4x4f::identity, Matrix4x4f::identity};
    mesh->SetBindposes(binds, 2);
    mesh->GetBoneNameHashes() = {k::StringToHash("Hips"), k::StringToHash("Hips/Spine/Chest")};
    Orrin::GameObject* skin = Make("Skin", animator.GetGameObjectPtr());
    auto* renderer = Add<SkinnedMeshRenderer>(skin);
    renderer->SetMesh(mesh->GetInstanceID());
    Matrix4x4f bones[2];
    ASSERT_TRUE(renderer->GetBoneWorldMatrices(bones, 2));
    EXPECT_TRUE(renderer->HasAnimatorBinding());
    EXPECT_NEAR(bones[0].GetPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(bones[0].GetPosition().y, 1.0f, 1e-5f);
    animator.Update(0.25f);
    ASSERT_NE(animator.GetEvaluatedSkeletonPose(), nullptr);
    ASSERT_TRUE(renderer->CalculateSkinMatrices(Matrix4x4f::identity, bones, 2));
    const k::xform& hips = animator.GetEvaluatedSkeletonPose()->m_X[uint32_t(
        k::SkeletonFindNode(*m_Avatar->GetAvatarConstant()->m_AvatarSkeleton.Get(), k::StringToHash("Hips")))];
    EXPECT_NEAR(bones[0].GetPosition().z, hips.t.z, 1e-5f);
    EXPECT_NEAR(hips.t.z, 0.25f, 0.05f);
    animator.SetAvatar(m_Avatar);
    EXPECT_FALSE(renderer->HasAnimatorBinding());
    // A bind pose without its bone name binds nothing and says so, naming the mesh.
    const Matrix4x4f three[3] = {Matrix4x4f::identity, Matrix4x4f::identity, Matrix4x4f::identity};
    mesh->SetBindposes(three, 3);
    {
        LogCapture log;
        EXPECT_FALSE(renderer->GetBoneWorldMatrices(bones, 2));
        EXPECT_FALSE(renderer->HasAnimatorBinding());
        const std::vector<LogCapture::Entry> entries = log.All();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].message, "Bones do not match bindpose.");
        EXPECT_EQ(entries[0].instanceID, mesh->GetInstanceID());
    }
    // The skin's object goes with the scene; the mesh is this test's own.
    renderer->SetMesh(0);
    DestroyObjectNow(mesh);
}

// Keeps each CPU skin job's bone matrices as the frame's pass hands the job to the device.
class SkinRecordingDevice : public NullGfxDevice
{
public:
    bool SkinMesh(SkinMeshInfo& skin, VBO* vbo) override
    {
        skinned.emplace_back(skin.boneMatrices, skin.boneMatrices + skin.boneCount);
        return NullGfxDevice::SkinMesh(skin, vbo);
    }
    std::vector<std::vector<Matrix4x4f>> skinned;
};

// The frame's skinning pass turns the Animator's evaluated pose into each mesh's skin matrices as jobs on the
// scheduler, all finished before the first mesh is skinned: every skin job carries the matrices the renderer
// computes on its own, with or without workers.
TEST_F(HumanAnimatorTest, TheFramePassPosesTheSkinsThroughJobs)
{
    RegisterTestClasses<Mesh, SkinnedMeshRenderer>();
    SkinnedMeshRenderer::InitializeClass(); // its visibility messages
    ResolveClassMessageHandlers();
    Animator& animator = Hero(false);
    auto* mesh = CreateObjectFromCode<Mesh>();
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    const Vector3f positions[4] = {{0, 0, 0}, {0.2f, 0, 0}, {0.2f, 0.5f, 0}, {0, 0.5f, 0}};
    const int32_t triangles[6] = {0, 1, 2, 0, 2, 3};
    mesh->SetVertices(positions, 4);
    mesh->SetTriangles(triangles, 6, 0);
    Matrix4x4f binds[2];
    binds[0].SetTranslate(Vector3f(0, -1, 0));
    binds[1].SetTranslate(Vector3f(0, -1.4f, 0));
    mesh->SetBindposes(binds, 2);
    mesh->GetBoneNameHashes() = {k::StringToHash("Hips"), k::StringToHash("Hips/Spine/Chest")};
    std::vector<BoneInfluence4> skin(4, BoneInfluence4{{1, 0, 0, 0}, {0, 0, 0, 0}});
    skin[2] = skin[3] = BoneInfluence4{{1, 0, 0, 0}, {1, 0, 0, 0}};
    mesh->SetBoneWeights(skin.data(), 4);
    std::vector<SkinnedMeshRenderer*> renderers;
    for (const char* name : {"Skin A", "Skin B", "Skin C"})
    {
        auto* renderer = Add<SkinnedMeshRenderer>(Make(name, animator.GetGameObjectPtr()));
        renderer->SetMesh(mesh->GetInstanceID());
        renderer->BecameVisible();
        renderers.push_back(renderer);
    }
    SkinRecordingDevice device;
    SetGfxDevice(&device);
    animator.Update(0.25f);
    ASSERT_NE(animator.GetEvaluatedSkeletonPose(), nullptr);
    ASSERT_EQ(SkinnedMeshRenderer::GetVisibleList().size(), 3u);
    std::vector<std::vector<Matrix4x4f>> expected;
    for (SkinnedMeshRenderer* renderer : renderers)
    {
        // The binding is made by the renderer's first skin, which takes the bone matrices instead.
        Matrix4x4f bones[2];
        ASSERT_TRUE(renderer->GetBoneWorldMatrices(bones, 2));
        ASSERT_TRUE(renderer->HasAnimatorBinding());
        std::vector<Matrix4x4f>& matrices = expected.emplace_back(2);
        ASSERT_TRUE(renderer->CalculateSkinMatrices(renderer->GetActualRootBone().GetWorldToLocalMatrixNoScale(),
                                                    matrices.data(), 2));
    }
    for (int workers : {0, 3})
    {
        SetJobWorkerCount(workers);
        CreateJobScheduler();
        device.skinned.clear();
        UpdateSkinnedMeshes();
        DestroyJobScheduler();
        ASSERT_EQ(device.skinned.size(), 3u) << workers;
        for (size_t r = 0; r < 3; ++r)
            for (int b = 0; b < 2; ++b)
                for (int i = 0; i < 16; ++i)
                    EXPECT_EQ(device.skinned[r][size_t(b)][i], expected[r][size_t(b)][i])
                        << workers << " workers, renderer " << r << ", bone " << b << ", element " << i;
    }
    SetJobWorkerCount(-1);
    // The renderers hand their vertex buffers back to the device that made them.
    DestroyAllGameObjects();
    SetGfxDevice(nullptr);
    DestroyObjectNow(mesh);
    SkinnedMeshRenderer::CleanupClass();
}

// An avatar whose human lacks a required bone (the head) animates as a generic one, with one warning on load;
// its Animator makes no human records.
TEST_F(HumanAnimatorTest, IncompleteHumanAnimatesAsGenericWithOneWarning)
{
    HumanoidTestSupport::Rig rig = HumanoidTestSupport::HumanoidRig();
    std::erase_if(rig.human.bones, [](const Avatar::SourceHumanBone& b) { return b.bone == "Head"; });
    auto* headless = CreateObjectFromCode<Avatar>();
    headless->SetName("Headless");
    std::string error;
    ASSERT_TRUE(headless->BuildGenericSkeleton(rig.nodes, error) && headless->BuildHuman(rig.human, error)) << error;
    {
        LogCapture log;
        headless->AwakeFromLoad(AwakeFromLoadMode(0));
        EXPECT_EQ(log.Count("The avatar 'Headless' lacks a required human bone"), 1);
    }
    EXPECT_TRUE(headless->HasHumanSkeleton());
    EXPECT_FALSE(headless->IsHuman());
    Animator& animator = Hero();
    animator.SetAvatar(headless);
    ASSERT_TRUE(animator.IsBound());
    EXPECT_FALSE(animator.EvaluatesHuman());
    EXPECT_EQ(animator.GetEvaluationState().m_Output->m_HumanPose, nullptr);
    animator.Update(0.25f);
    animator.SetAvatar(nullptr);
    DestroyObjectNow(headless);
}

// Writing the human skeleton skips human nodes the avatar lacks (-1 in the map) instead of writing before the
// pose; every other human node lands on its avatar node.
TEST_F(HumanAnimatorTest, SkeletonWriteSkipsUnmappedHumanNodes)
{
    auto& constant = const_cast<k::AvatarConstant&>(*m_Avatar->GetAvatarConstant());
    k::memory::KinemoAllocator allocator(kMemAnimation);
    k::AvatarScratch* scratch = k::CreateAvatarScratch(constant, allocator);
    k::AvatarFrameOutput* output = k::CreateAvatarFrameOutput(constant, true, allocator);
    k::AvatarRuntimeMemory* memory = k::CreateAvatarRuntimeMemory(constant, allocator);
    k::AvatarFrameInput* input = k::CreateAvatarFrameInput(allocator, 4);
    const k::Human& human = *constant.m_Human.Get();
    k::HumanPose neutral;
    k::InitHumanPose(neutral);
    neutral.m_RootX = human.m_RootX;
    neutral.m_DoFArray[18] = 0.5f;
    k::HumanPoseToSkeletonPose(human, neutral, nullptr, k::IdentityXform(), *output->m_HumanPose, *scratch->m_BodyPose,
                               *scratch->m_BodyPoseA);
    const int32_t leg = human.m_HumanBoneIndex[1];
    const int32_t avatarLeg = constant.m_HumanSkeletonIndexArray[uint32_t(leg)];
    const int32_t arm = human.m_HumanBoneIndex[13];
    const int32_t avatarArm = constant.m_HumanSkeletonIndexArray[uint32_t(arm)];
    constant.m_HumanSkeletonIndexArray[uint32_t(leg)] = -1;
    k::WriteHumanSkeletonPose(constant, *input, *output, *memory, *scratch);
    constant.m_HumanSkeletonIndexArray[uint32_t(leg)] = avatarLeg;
    const k::SkeletonPose& rest = *constant.m_AvatarSkeletonPose.Get();
    EXPECT_EQ(output->m_SkeletonPose->m_X[uint32_t(avatarLeg)].q.w, rest.m_X[uint32_t(avatarLeg)].q.w);
    EXPECT_EQ(output->m_SkeletonPose->m_X[uint32_t(avatarArm)].t.x, scratch->m_BodyPoseA->m_X[uint32_t(arm)].t.x);
    k::DestroyAvatarFrameInput(input, allocator);
    k::FreeKinemoRecord(memory, allocator);
    k::DestroyAvatarFrameOutput(output, allocator);
    k::DestroyAvatarScratch(scratch, allocator);
}

// An avatar made at run time over a built avatar's parts maps its human and avatar skeletons both ways as the
// builder did; without a human, a root-motion chain gets each node's place in the avatar skeleton.
TEST_F(HumanAnimatorTest, RuntimeAvatarConstantIndexesItsParts)
{
    const k::AvatarConstant& built = *m_Avatar->GetAvatarConstant();
    k::memory::KinemoAllocator allocator(kMemAnimation);
    k::Skeleton* skeleton = built.m_AvatarSkeleton.Get();
    k::AvatarConstant* made =
        k::CreateAvatarConstant(skeleton, built.m_AvatarSkeletonPose.Get(), built.m_DefaultPose.Get(),
                                built.m_Human.Get(), nullptr, -1, k::IdentityXform(), allocator);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->m_HumanSkeletonIndexArray.count, built.m_HumanSkeletonIndexArray.count);
    for (uint32_t i = 0; i < made->m_HumanSkeletonIndexArray.count; ++i)
        EXPECT_EQ(made->m_HumanSkeletonIndexArray[i], built.m_HumanSkeletonIndexArray[i]) << i;
    ASSERT_EQ(made->m_HumanSkeletonReverseIndexArray.count, skeleton->m_Count);
    for (uint32_t i = 0; i < skeleton->m_Count; ++i)
        EXPECT_EQ(made->m_HumanSkeletonReverseIndexArray[i], built.m_HumanSkeletonReverseIndexArray[i]) << i;
    EXPECT_EQ(made->m_RootMotionSkeletonIndexArray.count, 0u);
    EXPECT_TRUE(k::AvatarIsHuman(*made));
    k::DestroyAvatarConstant(made, allocator);

    // The avatar's own skeleton as a root-motion chain: node i is found at i.
    made = k::CreateAvatarConstant(skeleton, nullptr, nullptr, nullptr, skeleton, 1, k::IdentityXform(), allocator);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->m_RootMotionSkeletonIndexArray.count, skeleton->m_Count);
    for (uint32_t i = 0; i < skeleton->m_Count; ++i)
        EXPECT_EQ(made->m_RootMotionSkeletonIndexArray[i], int32_t(i));
    EXPECT_EQ(made->m_HumanSkeletonIndexArray.count, 0u);
    k::DestroyAvatarConstant(made, allocator);
}

} // namespace
