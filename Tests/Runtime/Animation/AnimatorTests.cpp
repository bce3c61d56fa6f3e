#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AnimatorControllerSource.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animation/KinemoData.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Tests/Runtime/Animation/AnimationTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
constexpr float kNoStartTime = -std::numeric_limits<float>::infinity();

uint32_t Hash(const char* name)
{
    return kinemo::StringToHash(name);
}

// Animators on a hero with a "Hips" child. Clips: "Rise" moves the hips up by 1 a second, "High" holds them at
// 2. The controller's base layer plays Rise ("Idle", looping) and goes to High ("Done") on the trigger "Go";
// a second layer, when asked for, plays Rise or High over it.
class AnimatorTest : public AnimationTest
{
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        RegisterTestClasses<Animator, AnimatorController>();
        Animator::InitializeClass();
        m_Rise = Clip("Rise", {{0, Vector3f(0, 0, 0)}, {1, Vector3f(0, 1, 0)}}, true);
        m_High = Clip("High", {{0, Vector3f(0, 2, 0)}, {1, Vector3f(0, 2, 0)}}, false);
        AddEvents(*m_Rise, {{0.25f, 1}});
        m_Rise->BuildAnimatorData();
    }
    void TearDown() override
    {
        AnimationTest::TearDown();
        for (AnimatorController* controller : m_Controllers)
            DestroyObjectNow(controller);
        Animator::CleanupClass();
    }

    AnimationClip* Clip(const char* name, std::initializer_list<std::pair<float, Vector3f>> keys, bool loop)
    {
        auto* clip = CreateObjectFromCode<AnimationClip>();
        m_Clips.push_back(clip->GetInstanceID());
        clip->SetName(name);
        clip->SetWrapMode(loop ? 2 : 0);
        AddPositionCurve(*clip, "Hips", keys);
        clip->SetAnimationType(AnimationClip::kGeneric);
        clip->BuildAnimatorData();
        return clip;
    }

    ControllerSource::Layer Layer(const char* name, int playing, float weight = 1, int blending = 0)
    {
        ControllerSource::Layer layer;
        layer.name = name;
        layer.weight = weight;
        layer.blending = blending;
        layer.states.resize(2);
        layer.states[0].name = "Idle";
        layer.states[0].motion = playing;
        layer.states[0].loop = true;
        layer.states[1].name = "Done";
        layer.states[1].motion = 1;
        ControllerSource::Transition go;
        go.to = "Done";
        go.conditions.push_back({1, "Go", 0, 0});
        layer.states[0].transitions.push_back(go);
        return layer;
    }
    AnimatorController* Controller(std::vector<ControllerSource::Layer> layers)
    {
        ControllerSource source;
        source.parameters = {{"Speed", 1, 0.5f}, {"Count", 3, 2}, {"Go", 9, 0}};
        source.layers = std::move(layers);
        auto* controller = CreateObjectFromCode<AnimatorController>();
        m_Controllers.push_back(controller);
        controller->SetAnimationClips({PPtr<AnimationClip>(m_Rise), PPtr<AnimationClip>(m_High)});
        std::map<uint32_t, std::string> names;
        std::string error;
        controller->AdoptConstant(source.Compile(controller->GetAllocator(), controller->GetAnimationClipNames(), names, error), names);
        EXPECT_TRUE(error.empty()) << error;
        return controller;
    }
    Animator& Hero(AnimatorController* controller, const char* name = "Hero", bool probe = false)
    {
        Orrin::GameObject* hero = Make(name);
        m_Hips = Make("Hips", hero);
        if (probe)
            AddBehaviour(name, ScriptRuntime::ClassOf<Game::LifecycleProbe>(), true, hero);
        auto* animator = Add<Animator>(hero);
        animator->SetRuntimeAnimatorController(controller);
        animator->AwakeFromLoad(AwakeFromLoadMode(0));
        return *animator;
    }
    float HipsY() { return T(m_Hips).GetLocalPosition().y; }

    AnimationClip* m_Rise = nullptr;
    AnimationClip* m_High = nullptr;
    Orrin::GameObject* m_Hips = nullptr;
    std::vector<AnimatorController*> m_Controllers;
};

// One update samples the state's clip into the hierarchy and moves its normalized time; names match by name
// and by full path.
TEST_F(AnimatorTest, AnUpdateSamplesTheClipIntoTheHierarchy)
{
    Animator& animator = Hero(Controller({Layer("Base", 0)}));
    ASSERT_TRUE(animator.IsBound());
    animator.Update(0.5f);
    EXPECT_NEAR(HipsY(), 0.5f, 1e-4f);
    Animator::StateInfo info{};
    ASSERT_TRUE(animator.GetStateInfo(0, true, info));
    EXPECT_NEAR(info.m_NormalizedTime, 0.5f, 1e-5f);
    EXPECT_EQ(uint32_t(info.m_Name), Hash("Idle"));
    EXPECT_EQ(uint32_t(info.m_Path), Hash("Base.Idle"));
    EXPECT_EQ(info.m_Loop, 1);
    animator.Update(0.75f); // loops: 1.25 of the clip is 0.25
    EXPECT_NEAR(HipsY(), 0.25f, 1e-4f);
}

// The name hash is zlib's CRC-32, 0 for nothing.
TEST_F(AnimatorTest, StringToHashIsTheCrc32)
{
    EXPECT_EQ(kinemo::StringToHash(nullptr), 0u);
    EXPECT_EQ(kinemo::StringToHash(""), 0u);
    EXPECT_EQ(kinemo::StringToHash("Idle"), 2081823275u);
}

// Layer weights: layer 0 is always full whatever its stored weight; an override layer blends towards its
// clip, an additive one adds its clip less the clip's start.
TEST_F(AnimatorTest, OverrideAndAdditiveLayers)
{
    struct Case
    {
        const char* name;
        int blending;
        int playing;
        float expected;
    } cases[] = {{"override", 0, 1, 0.5f + 0.5f * (2 - 0.5f)}, {"additive", 1, 0, 0.5f + 0.5f * 0.5f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Animator& animator = Hero(Controller({Layer("Base", 0), Layer("Top", c.playing, 0.5f, c.blending)}), c.name);
        animator.SetLayerWeight(0, 0);
        animator.Update(0.5f);
        EXPECT_NEAR(HipsY(), c.expected, 1e-4f);
    }
}

// A trigger that the first layer's state machine consumes is still set for the second one in the same pass,
// and reads false afterwards.
TEST_F(AnimatorTest, ATriggerReachesEveryStateMachineOfThePass)
{
    Animator& animator = Hero(Controller({Layer("Base", 0), Layer("Top", 0)}));
    ASSERT_EQ(animator.SetBoolByID(Hash("Go"), true), Animator::kParameterOK);
    animator.Update(0.1f);
    Animator::StateInfo base{}, top{};
    animator.GetStateInfo(0, true, base);
    animator.GetStateInfo(1, true, top);
    EXPECT_EQ(uint32_t(base.m_Name), Hash("Done"));
    EXPECT_EQ(uint32_t(top.m_Name), Hash("Done"));
    bool go = true;
    animator.GetBoolByID(Hash("Go"), go);
    EXPECT_FALSE(go);
}

// Parameters answer by type and existence, without a word; layers out of range log once and answer 0; an
// unbound animator answers 1 for layer 0 and 0 otherwise, silently.
TEST_F(AnimatorTest, ParameterAndLayerAccess)
{
    LogCapture log;
    Animator& animator = Hero(Controller({Layer("Base", 0), Layer("Top", 0)}));
    EXPECT_EQ(animator.SetFloatByID(Hash("Count"), 9), Animator::kParameterTypeMismatch);
    int32_t count = 0;
    EXPECT_EQ(animator.GetIntegerByID(Hash("Count"), count), Animator::kParameterOK);
    EXPECT_EQ(count, 2);
    float missing = 5;
    EXPECT_EQ(animator.GetFloatByID(Hash("Nope"), missing), Animator::kParameterDoesNotExist);
    EXPECT_EQ(missing, 0.0f);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(5), 0.0f);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Invalid Layer Index"});

    Animator& unbound = Hero(nullptr, "Unbound");
    EXPECT_FLOAT_EQ(unbound.GetLayerWeight(0), 1.0f);
    EXPECT_FLOAT_EQ(unbound.GetLayerWeight(1), 0.0f);
    EXPECT_EQ(unbound.GetLayerCount(), 0);
    EXPECT_EQ(log.Errors().size(), 1u);

    // The failure report names the parameter by hash or by name; an unbound animator and success say nothing.
    animator.ReportParameterIDError(Animator::kParameterTypeMismatch, 7);
    animator.ReportParameterError(Animator::kParameterDoesNotExist, "Jump");
    animator.ReportParameterError(Animator::kParameterIsControlledByCurve, "Speed");
    animator.ReportParameterError(Animator::kAnimatorNotBound, "Jump");
    animator.ReportParameterError(Animator::kParameterOK, "Jump");
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"Parameter type 'Hash 7' does not match.",
                                                       "Parameter 'Jump' does not exist.",
                                                       "Parameter 'Speed' is controlled by a curve."}));
}

// Play with no start time keeps a state that already plays; a start time restarts it; CrossFade runs a goto
// transition; a state no layer has logs both errors and changes nothing.
TEST_F(AnimatorTest, PlayAndCrossFade)
{
    LogCapture log;
    Animator& animator = Hero(Controller({Layer("Base", 0)}));
    animator.Update(0.4f);
    animator.GotoState(-1, Hash("Idle"), kNoStartTime, 0, 0);
    animator.Update(0.1f);
    Animator::StateInfo info{};
    animator.GetStateInfo(0, true, info);
    EXPECT_NEAR(info.m_NormalizedTime, 0.5f, 1e-5f);
    animator.GotoState(-1, Hash("Idle"), 0, 0, 0);
    animator.Update(0.1f);
    animator.GetStateInfo(0, true, info);
    EXPECT_NEAR(info.m_NormalizedTime, 0.1f, 1e-5f);

    animator.GotoState(-1, Hash("Done"), 0, 0.5f, 0);
    animator.Update(0.1f);
    Animator::StateInfo next{};
    EXPECT_TRUE(animator.GetStateInfo(0, false, next));
    EXPECT_EQ(uint32_t(next.m_Name), Hash("Done"));
    std::vector<Animator::ClipInfo> clips;
    ASSERT_TRUE(animator.GetClipInfos(0, true, clips));
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].m_ClipInstanceID, m_Rise->GetInstanceID());
    EXPECT_NEAR(clips[0].m_Weight, 1 - 0.1f / 0.5f, 1e-5f);

    animator.GotoState(-1, Hash("Nowhere"), 0, 0, 0);
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"Animator.GotoState: State could not be found", "Invalid Layer Index"}));
}

// Culled by renderers it has none of: the state machine moves on, the pose is never written.
TEST_F(AnimatorTest, CulledWithoutRenderersRunsOnlyThePassOne)
{
    Animator& animator = Hero(Controller({Layer("Base", 0)}));
    animator.SetCullingMode(Animator::kCullBasedOnRenderers);
    EXPECT_FALSE(animator.IsVisible());
    animator.Update(0.5f);
    EXPECT_FLOAT_EQ(HipsY(), 0.0f);
    Animator::StateInfo info{};
    animator.GetStateInfo(0, true, info);
    EXPECT_NEAR(info.m_NormalizedTime, 0.5f, 1e-5f);
}

// An animator that its own event destroys is dropped from the rest of both passes; the others go on.
TEST_F(AnimatorTest, AnAnimatorDestroyedInItsOwnEvent)
{
    AnimatorController* controller = Controller({Layer("Base", 0)});
    Animator& doomed = Hero(controller, "Doomed", true);
    Animator& other = Hero(controller, "Other");
    Game::LifecycleProbe::s_Hook = [&doomed](Game::LifecycleProbe& probe, const std::string& entry)
    {
        if (entry == "TakesInt:1" && probe.OwnerName() == "Doomed")
            DestroyObjectNow(&doomed);
    };
    AnimatorManager& manager = *GetAnimatorManager();
    ASSERT_EQ(manager.GetAnimators().size(), 2u);
    AnimatorManager::EvaluateAnimators(manager.GetAnimators().data(), 2, 0.5f, true, true, 0);
    Game::LifecycleProbe::s_Hook = nullptr;
    EXPECT_EQ(manager.GetAnimators().size(), 1u);
    EXPECT_EQ(manager.GetAnimators()[0], &other);
    EXPECT_NEAR(HipsY(), 0.5f, 1e-4f);
}

// An event script that gives a clip its first event is heard by the animators after it in the same frame, also
// those whose controller was found without events before the script ran.
TEST_F(AnimatorTest, AnEventAddedByAnEventScriptFiresLaterInTheFrame)
{
    AnimationClip* still = Clip("Still", {{0, Vector3f(0, 0, 0)}, {1, Vector3f(0, 0, 0)}}, true);
    AnimatorController* quiet = Controller({Layer("Base", 0)});
    quiet->SetAnimationClips({PPtr<AnimationClip>(still), PPtr<AnimationClip>(m_High)});
    AnimatorController* loud = Controller({Layer("Base", 0)});
    Hero(quiet, "Before", true);
    Hero(loud, "Mover", true);
    Hero(quiet, "After", true);
    std::vector<std::string> heard;
    Game::LifecycleProbe::s_Hook = [&](Game::LifecycleProbe& probe, const std::string& entry)
    {
        if (entry.rfind("TakesInt:", 0) != 0)
            return;
        heard.push_back(probe.OwnerName() + " " + entry);
        if (probe.OwnerName() == "Mover")
        {
            AnimationEvent event;
            event.time = 0.25f;
            event.functionName = "TakesInt";
            event.intParameter = 7;
            still->GetEvents().push_back(event);
        }
    };
    AnimatorManager& manager = *GetAnimatorManager();
    ASSERT_EQ(manager.GetAnimators().size(), 3u);
    AnimatorManager::EvaluateAnimators(manager.GetAnimators().data(), 3, 0.5f, true, true, 0);
    Game::LifecycleProbe::s_Hook = nullptr;
    EXPECT_EQ(heard, (std::vector<std::string>{"Mover TakesInt:1", "After TakesInt:7"}));
}

// A frame under time scale 0 (a scaled time of 0, a real one of 0.1 s): the normal animator stands still, the
// unscaled one moves by the real frame time.
TEST_F(AnimatorTest, UpdateModesUnderTimeScaleZero)
{
    AnimatorController* controller = Controller({Layer("Base", 0)});
    Animator& normal = Hero(controller, "Normal");
    Animator& unscaled = Hero(controller, "Unscaled");
    unscaled.SetUpdateMode(Animator::kUpdateUnscaledTime);
    AnimatorManager& manager = *GetAnimatorManager();
    ASSERT_EQ(manager.GetAnimators().size(), 2u);
    AnimatorManager::EvaluateAnimators(manager.GetAnimators().data(), 2, 0, true, true, 0.1f);
    Animator::StateInfo info{};
    ASSERT_TRUE(normal.GetStateInfo(0, true, info));
    EXPECT_FLOAT_EQ(info.m_NormalizedTime, 0.0f);
    ASSERT_TRUE(unscaled.GetStateInfo(0, true, info));
    EXPECT_NEAR(info.m_NormalizedTime, 0.1f, 1e-5f);
    EXPECT_NEAR(HipsY(), 0.1f, 1e-4f);
}

// Removing from the middle moves the last animator into the gap and renumbers it.
TEST_F(AnimatorTest, ManagerListsSwapWithTheLast)
{
    AnimatorController* controller = Controller({Layer("Base", 0)});
    Animator& a = Hero(controller, "A");
    Animator& b = Hero(controller, "B");
    Animator& c = Hero(controller, "C");
    b.SetUpdateMode(Animator::kUpdateAnimatePhysics);
    EXPECT_EQ(b.m_ManagerIndex, -1);
    EXPECT_EQ(b.m_FixedManagerIndex, 0);
    EXPECT_EQ(c.m_ManagerIndex, 1);
    a.RemoveFromManager();
    EXPECT_EQ(c.m_ManagerIndex, 0);
    EXPECT_EQ(GetAnimatorManager()->GetAnimators()[0], &c);
}

// On four workers the transform changes reach every world position, for side-by-side heroes (whose jobs send
// them) and for a hero riding on another's hips (whose changes reach a listener and so wait for the main thread).
TEST_F(AnimatorTest, TransformChangesReachWorldPositionsOnWorkers)
{
    AnimatorController* controller = Controller({Layer("Base", 0)});
    std::vector<Orrin::GameObject*> hips;
    for (int i = 0; i < 8; ++i)
    {
        Hero(controller, ("Hero" + std::to_string(i)).c_str());
        hips.push_back(m_Hips);
    }
    Orrin::GameObject* carrier = hips[0];
    Animator& rider = Hero(controller, "Rider");
    T(rider.GetGameObjectPtr()).SetParent(&T(carrier));
    Orrin::GameObject* riderHips = m_Hips;
    SetJobWorkerCount(4);
    CreateJobScheduler();
    AnimatorManager& manager = *GetAnimatorManager();
    for (int frame = 1; frame <= 3; ++frame)
    {
        for (Orrin::GameObject* h : hips)
        {
            T(h).GetLocalToWorldMatrix(); // caches that the frame must invalidate
            T(h).SetHasChanged(false);
        }
        T(riderHips).GetLocalToWorldMatrix();
        AnimatorManager::EvaluateAnimators(manager.GetAnimators().data(), uint32_t(manager.GetAnimators().size()),
                                           0.25f, true, true, 0);
        for (Orrin::GameObject* h : hips)
        {
            EXPECT_NEAR(T(h).GetLocalToWorldMatrix().GetPosition().y, 0.25f * float(frame), 1e-4f);
            EXPECT_TRUE(T(h).GetHasChanged());
            EXPECT_EQ(T(h).GetPendingChangeMask(), 0);
        }
        EXPECT_NEAR(T(riderHips).GetLocalToWorldMatrix().GetPosition().y, 0.5f * float(frame), 1e-4f);
    }
    DestroyJobScheduler();
}

// The same scene of 200 animators ends in the same pose with one worker and with four.
TEST_F(AnimatorTest, OneStateForAnyWorkerCount)
{
    AnimatorController* controller = Controller({Layer("Base", 0), Layer("Top", 1, 0.3f)});
    std::vector<Orrin::GameObject*> hips;
    for (int i = 0; i < 200; ++i)
    {
        Animator& animator = Hero(controller, ("Hero" + std::to_string(i)).c_str());
        animator.SetSpeed(0.5f + float(i % 7) * 0.1f);
        hips.push_back(m_Hips);
    }
    const auto run = [&](int workers)
    {
        SetJobWorkerCount(workers);
        CreateJobScheduler();
        AnimatorManager& manager = *GetAnimatorManager();
        std::vector<float> state;
        for (int frame = 0; frame < 20; ++frame)
            AnimatorManager::EvaluateAnimators(manager.GetAnimators().data(), uint32_t(manager.GetAnimators().size()),
                                               0.05f, true, true, 0);
        for (Orrin::GameObject* h : hips)
            state.push_back(T(h).GetLocalPosition().y);
        DestroyJobScheduler();
        return state;
    };
    const std::vector<float> one = run(1);
    for (Animator* animator : GetAnimatorManager()->GetAnimators())
        animator->ClearBindings();
    const std::vector<float> four = run(4);
    ASSERT_EQ(one.size(), four.size());
    EXPECT_EQ(std::memcmp(one.data(), four.data(), one.size() * sizeof(float)), 0);
}

} // namespace
