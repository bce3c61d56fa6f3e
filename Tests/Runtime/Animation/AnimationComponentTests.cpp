/*
 * These tests play, fade, queue and stop named states on an Animation component, and check when
 * the component belongs to the legacy animation manager. Some call the component's update directly
 * with a time; others advance the clock by a frame and let the manager visit its lists. Queued
 * plays work on clones of a state, and a removed clone leaves the state list only at the next
 * update, so several tests update before they count states. The last test copies states to and
 * from fixed-size network records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>

#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Renderer/MeshRenderer.h"
#include "Tests/Runtime/Animation/AnimationTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using StringList = std::vector<std::string>;

// "Walk" and "Run" on layer 0, "Wave" on layer 1 and "Jump", all one second long.
class AnimationComponentTest : public AnimationTest
{
protected:
    Animation& MakeHero()
    {
        Animation* animation = MakePlayer("Hero", {MakeClip("Walk"), MakeClip("Run"), MakeClip("Wave"),
                                                   MakeClip("Jump")});
        // Wave gets a layer of its own so that tests can tell stopping one layer from stopping all
        // of them.
        animation->GetState("Wave")->SetLayer(1);
        return *animation;
    }
    static AnimationState& S(Animation& animation, const char* name) { return *animation.GetState(name); }
    static StringList StateNames(const Animation& animation)
    {
        StringList names;
        for (const AnimationState* state : animation.GetStates())
            names.push_back(state->GetName());
        return names;
    }
    // The list is circular and its head is a sentinel without a component, so the walk ends on
    // returning to the head. In an empty list the head's next is the head itself, and the answer
    // is false.
    static bool InList(AnimationList<Animation>& list, Animation& animation)
    {
        for (AnimationListNode<Animation>* node = list.Head().next; node != &list.Head(); node = node->next)
            if (node->owner == &animation)
                return true;
        return false;
    }
    // This looks at the normal list only; a component animated with physics is in the other list
    // and would not be found here.
    static bool InManager(Animation& animation)
    {
        return InList(GetLegacyAnimationManager()->GetNormalList(), animation);
    }
};

// Playing Walk stops Run, which shares layer 0, and resets its weight to 0, but leaves Wave on
// layer 1 running until everything is stopped.
TEST_F(AnimationComponentTest, PlayStopsTheOtherStatesOfItsLayerOrOfAllLayers)
{
    Animation& hero = MakeHero();
    hero.Play("Run", Animation::kStopSameLayer);
    hero.Play("Wave", Animation::kStopSameLayer);
    hero.Play("Walk", Animation::kStopSameLayer);
    EXPECT_TRUE(S(hero, "Walk").IsEnabled());
    EXPECT_FLOAT_EQ(S(hero, "Walk").GetWeight(), 1.0f);
    EXPECT_FALSE(S(hero, "Run").IsEnabled());
    EXPECT_FLOAT_EQ(S(hero, "Run").GetWeight(), 0.0f);
    EXPECT_TRUE(S(hero, "Wave").IsEnabled());

    hero.Play("Walk", Animation::kStopAll);
    EXPECT_FALSE(S(hero, "Wave").IsEnabled());
    EXPECT_TRUE(S(hero, "Walk").IsEnabled());
}

// A fade starts the new state at weight 0 with target 1. The old state stays enabled with target 0
// and is flagged to stop once faded, so both are active during the fade.
TEST_F(AnimationComponentTest, CrossFadeFadesTheLayerAndATinyLengthPlaysAtOnce)
{
    Animation& hero = MakeHero();
    hero.Play("Run", Animation::kStopSameLayer);
    hero.CrossFade("Walk", 0.5f, Animation::kStopSameLayer);
    EXPECT_TRUE(S(hero, "Walk").HasFlag(AnimationState::kFading));
    EXPECT_FLOAT_EQ(S(hero, "Walk").GetTargetWeight(), 1.0f);
    EXPECT_FLOAT_EQ(S(hero, "Walk").GetWeight(), 0.0f);
    EXPECT_FLOAT_EQ(S(hero, "Run").GetTargetWeight(), 0.0f);
    EXPECT_TRUE(S(hero, "Run").HasFlag(AnimationState::kStopWhenFaded));
    EXPECT_TRUE(S(hero, "Run").IsEnabled());

    // A fade of a millisecond counts as none: Run takes full weight at once without the fading
    // flag, and Walk is stopped.
    hero.CrossFade("Run", 0.001f, Animation::kStopSameLayer);
    EXPECT_FLOAT_EQ(S(hero, "Run").GetWeight(), 1.0f);
    EXPECT_FALSE(S(hero, "Run").HasFlag(AnimationState::kFading));
    EXPECT_FALSE(S(hero, "Walk").IsEnabled());
}

// Play returns true even for a missing name, so the logged error is the sign of failure; queueing
// returns null instead. Lookup is case-sensitive, so "walk" does not find "Walk".
TEST_F(AnimationComponentTest, MissingNamesAreLoggedAndGetStateIsExact)
{
    Animation& hero = MakeHero();
    LogCapture log;
    EXPECT_TRUE(hero.Play("Missing", Animation::kStopSameLayer));
    EXPECT_EQ(hero.QueueCrossFade("Missing", 0.3f, Animation::kCompleteOthers, Animation::kStopSameLayer), nullptr);
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(log.Errors()[0], "The animation state Missing could not be played because it couldn't be found!\n"
                               "Please attach an animation clip with the name 'Missing' or call this function only "
                               "for existing animations.");
    EXPECT_EQ(hero.GetState("walk"), nullptr);
    AnimationState* clone = hero.QueueCrossFade("Jump", 0.0f, Animation::kCompleteOthers, Animation::kStopSameLayer);
    EXPECT_EQ(hero.GetState("Jump - Queued Clone"), clone);
}

// Queueing never enables the original Jump; a clone is added as a fifth state and plays in its
// place.
TEST_F(AnimationComponentTest, QueuedPlaysCloneTheStateAndWaitOrStartAtOnce)
{
    Animation& hero = MakeHero();
    hero.Play("Walk", Animation::kStopSameLayer);
    hero.UpdateAnimation(0.0);
    AnimationState* waiting =
        hero.QueueCrossFade("Jump", 0.0f, Animation::kCompleteOthers, Animation::kStopSameLayer);
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(hero.GetStates().size(), 5u);
    EXPECT_EQ(waiting->GetName(), "Jump - Queued Clone");
    EXPECT_NE(hero.GetDirtyMask() & Animation::kResortDirty, 0u);
    ASSERT_EQ(hero.GetQueue().size(), 1u);
    EXPECT_FALSE(waiting->IsEnabled());
    // A waiting clone does not count as playing, although its entry is in the queue.
    EXPECT_FALSE(hero.IsPlaying("Jump"));

    // Play now: the clone starts, and the layer's waiting entry goes with its clone.
    AnimationState* now = hero.QueueCrossFade("Jump", 0.0f, Animation::kPlayNow, Animation::kStopSameLayer);
    EXPECT_TRUE(now->IsEnabled());
    EXPECT_TRUE(hero.GetQueue().empty());
    // The replaced clone is only marked here and stays in the state list until the update below
    // removes it.
    EXPECT_TRUE(waiting->HasFlag(AnimationState::kMarkedForRemoval));
    // The clone answers for the name it was cloned from, while the original state stays disabled.
    EXPECT_TRUE(hero.IsPlaying("Jump"));
    EXPECT_FALSE(S(hero, "Jump").IsEnabled());
    hero.UpdateAnimation(0.1);
    const StringList names = StateNames(hero);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Jump - Queued Clone"), 1);
}

// With wrap mode 1 the one-second Walk ends instead of looping, which is what the queue waits for.
// It is still running at the first update and over by the second, so the clone starts then.
TEST_F(AnimationComponentTest, AQueuedStateStartsWhenItsLayerEnds)
{
    Animation& hero = MakeHero();
    S(hero, "Walk").SetWrapMode(1);
    hero.Play("Walk", Animation::kStopSameLayer);
    AnimationState* clone =
        hero.QueueCrossFade("Jump", 0.0f, Animation::kCompleteOthers, Animation::kStopSameLayer);
    hero.UpdateAnimation(0.5);
    EXPECT_FALSE(clone->IsEnabled());
    hero.UpdateAnimation(1.1);
    EXPECT_TRUE(clone->IsEnabled());
    EXPECT_TRUE(hero.GetQueue().empty());
}

// The clone waits on layer 0, so only an action that touches that layer, all layers or the name
// Jump removes it. Playing Wave on layer 1 or stopping Walk by name leaves it queued.
TEST_F(AnimationComponentTest, PlaysAndStopsTakeTheWaitingClonesAway)
{
    struct Case
    {
        const char* what;
        std::function<void(Animation&)> act;
        size_t queueLeft;
    };
    const Case cases[] = {
        {"Play on the layer", [](Animation& a) { a.Play("Run", Animation::kStopSameLayer); }, 0},
        {"Play on another layer", [](Animation& a) { a.Play("Wave", Animation::kStopSameLayer); }, 1},
        {"CrossFade of all layers", [](Animation& a) { a.CrossFade("Wave", 0.2f, Animation::kStopAll); }, 0},
        {"Stop by name", [](Animation& a) { a.StopNamed("Jump"); }, 0},
        {"Stop by another name", [](Animation& a) { a.StopNamed("Walk"); }, 1},
        {"Stop", [](Animation& a) { a.Stop(); }, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Animation& hero = MakeHero();
        hero.Play("Walk", Animation::kStopSameLayer);
        hero.QueueCrossFade("Jump", 0.0f, Animation::kCompleteOthers, Animation::kStopSameLayer);
        c.act(hero);
        EXPECT_EQ(hero.GetQueue().size(), c.queueLeft);
        // Clones taken out of the queue are still in the state list until this update, so the
        // names are counted after it.
        hero.UpdateAnimation(0.1);
        const StringList names = StateNames(hero);
        EXPECT_EQ(std::count(names.begin(), names.end(), "Jump - Queued Clone"), int(c.queueLeft));
        // The next case builds another Hero, so this one is destroyed first.
        DestroyObjectNow(hero.GetGameObjectPtr());
    }
}

// Stopping by the original's name reaches the clone too, and the update then brings the list back
// to the four built states.
TEST_F(AnimationComponentTest, StopByNameStopsThePlayingClone)
{
    Animation& hero = MakeHero();
    hero.QueueCrossFade("Jump", 0.0f, Animation::kPlayNow, Animation::kStopSameLayer);
    EXPECT_TRUE(hero.IsPlaying("Jump"));
    hero.StopNamed("Jump");
    EXPECT_FALSE(hero.IsPlaying("Jump"));
    hero.UpdateAnimation(0.1);
    EXPECT_EQ(hero.GetStates().size(), 4u);
}

TEST_F(AnimationComponentTest, AddClipValidatesCopiesAndReplaces)
{
    Animation& hero = MakeHero();
    AnimationClip* generic = MakeClip("Generic");
    generic->SetAnimationType(AnimationClip::kGeneric);
    {
        LogCapture log;
        hero.AddClip(generic, "Generic");
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_EQ(log.Warnings()[0], "The AnimationClip 'Generic' used by the Animation component 'Hero' must be "
                                     "marked as Legacy.");
    }
    // The clip that is not legacy was refused, so only the four original clips remain.
    EXPECT_EQ(hero.GetClips().size(), 4u);

    AnimationClip* kick = MakeClip("Kick");
    hero.AddClip(kick, "Kick");
    EXPECT_EQ(hero.GetState("Kick")->GetClip(), kick);

    // Kick already has its own name, so adding it as "Other" makes a renamed copy; adding it under
    // its own name above used the clip itself.
    hero.AddClip(kick, "Other");
    AnimationClip* other = hero.GetState("Other")->GetClip();
    ASSERT_NE(other, kick);
    m_Clips.push_back(other->GetInstanceID());
    EXPECT_STREQ(other->GetName(), "Other");

    // Frames 10 to 20 at 30 per second of a two-second ramp: the copy covers 1/3 s to 2/3 s, from time 0.
    AnimationClip* ramp = CreateObjectFromCode<AnimationClip>();
    m_Clips.push_back(ramp->GetInstanceID());
    ramp->SetName("Ramp");
    ramp->SetSampleRate(30.0f);
    // The ramp rises by 10 per second, so the cut must start at 10/3 and end at 20/3, with new
    // keys made at both cut points.
    AddFloatCurve(*ramp, "", 4, "m_Ramp", {{0.0f, 0.0f}, {2.0f, 20.0f}});
    hero.AddClip(ramp, "Cut", 10, 20, false);
    AnimationClip* cut = hero.GetState("Cut")->GetClip();
    m_Clips.push_back(cut->GetInstanceID());
    ASSERT_EQ(cut->GetFloatCurves().size(), 1u);
    const AnimationCurve& curve = cut->GetFloatCurves()[0].curve;
    ASSERT_EQ(curve.GetKeyCount(), 2);
    EXPECT_NEAR(curve.GetKey(0).value, 10.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(curve.GetKey(1).time, 1.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(curve.GetKey(1).value, 20.0f / 3.0f, 1e-4f);

    // A name already built: the old state goes, a new one ends the list.
    EXPECT_EQ(StateNames(hero).front(), "Walk");
    hero.AddClip(kick, "Walk");
    const StringList names = StateNames(hero);
    EXPECT_EQ(names.back(), "Walk");
    EXPECT_EQ(std::count(names.begin(), names.end(), "Walk"), 1);
    // Kick was added under another name, so this state plays a copy with an ID of its own.
    m_Clips.push_back(hero.GetStates().back()->GetClip()->GetInstanceID());
    // Four original states plus Kick, Other and Cut make seven; the second Walk replaced the first
    // and adds none.
    EXPECT_EQ(hero.GetStates().size(), 7u);
}

TEST_F(AnimationComponentTest, WrapModeAppliesToTheBuiltStatesOnly)
{
    AnimationClip* once = MakeClip("Once", 0.0f, 1.0f, 1);
    Animation* animation = MakePlayer("Hero", {MakeClip("Walk")});
    // Called for its side effect: the states have to be built before the wrap mode is set, or
    // there would be nothing for it to apply to.
    animation->GetStateCount();
    animation->SetWrapMode(2);
    EXPECT_EQ(animation->GetState("Walk")->GetWrapMode(), 2);
    animation->AddClip(once, "Once");
    // The clip added afterwards keeps its own wrap mode of 1 instead of taking the component's 2.
    EXPECT_EQ(animation->GetState("Once")->GetWrapMode(), 1);
}

TEST_F(AnimationComponentTest, AnEmptyComponentNeverJoinsTheManager)
{
    Animation* animation = MakePlayer("Empty", {});
    EXPECT_EQ(animation->GetStateCount(), 0);
    EXPECT_FALSE(InManager(*animation));
}

TEST_F(AnimationComponentTest, DeactivationLeavesTheManager)
{
    Animation& hero = MakeHero();
    EXPECT_TRUE(InManager(hero));
    hero.GetGameObjectPtr()->SetActive(false);
    EXPECT_FALSE(InManager(hero));
    hero.GetGameObjectPtr()->SetActive(true);
    EXPECT_TRUE(InManager(hero));
}

TEST_F(AnimationComponentTest, PlayAutomaticallyPlaysTheDefaultClipOnLoad)
{
    Animation& hero = MakeHero();
    // Wave is enabled by hand to show that loading stops what was running before it plays the
    // default clip.
    S(hero, "Wave").SetEnabled(true);
    hero.SetClip(hero.GetState("Run")->GetClip());
    hero.SetPlayAutomatically(true);
    hero.AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_TRUE(S(hero, "Run").IsEnabled());
    EXPECT_FALSE(S(hero, "Wave").IsEnabled());

    // This clip was never added to the component, so no state can play it and the load logs that
    // instead.
    hero.SetClip(MakeClip("Elsewhere"));
    LogCapture log;
    hero.AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_TRUE(log.Contains("Default clip could not be found in attached animations list."));
}

TEST_F(AnimationComponentTest, RendererCullingFollowsVisibility)
{
    Animation& hero = MakeHero();
    AnimationClip* clip = hero.GetState("Walk")->GetClip();
    AddPositionCurve(*clip, "", {{0.0f, Vector3f(0, 0, 0)}, {1.0f, Vector3f(10, 0, 0)}});
    Orrin::GameObject* body = Make("Body", hero.GetGameObjectPtr());
    auto* renderer = Add<MeshRenderer>(body);
    hero.SetCullingType(Animation::kBasedOnRenderers);
    EXPECT_FALSE(InManager(hero));

    hero.Play("Walk", Animation::kStopSameLayer);
    // The component is in no list during this frame, so its pose does not move until the renderer
    // becomes visible.
    NextFrame();
    // Joining updates the pose in the same frame.
    renderer->BecameVisible();
    EXPECT_TRUE(InManager(hero));
    EXPECT_GT(T(hero.GetGameObjectPtr()).GetLocalPosition().x, 0.5f);
    renderer->BecameInvisible();
    EXPECT_FALSE(InManager(hero));
}

// A pass has to cope with the list changing under it: a component removed before its turn is
// skipped, and one added during the pass waits for the next.
TEST_F(AnimationComponentTest, TheManagerVisitsInOrderAndSkipsWhatLeaves)
{
    // A's events run at 0.05: the hook then removes B and adds C.
    AnimationClip* withEvent = MakeClip("Event");
    AddEvents(*withEvent, {{0.05f, 1}});
    Animation* a = MakePlayer("A", {withEvent});
    // B and C take part only through the hook, so their states' times show whether the pass
    // reached them.
    Animation* b = MakePlayer("B", {MakeClip("Walk")}, false);
    Animation* c = MakePlayer("C", {MakeClip("Walk")}, false);
    c->GetGameObjectPtr()->SetActive(false);
    a->Play("Event", Animation::kStopSameLayer);
    b->Play("Walk", Animation::kStopSameLayer);
    // The hook runs inside A's update, in the middle of the manager's pass. It captures the two
    // pointers by value, and the entry check keeps it from acting on other log entries.
    Game::LifecycleProbe::s_Hook = [b, c](Game::LifecycleProbe&, const std::string& entry) {
        if (entry != "TakesInt:1")
            return;
        b->GetGameObjectPtr()->SetActive(false);
        c->GetGameObjectPtr()->SetActive(true);
        c->Play("Walk", Animation::kStopSameLayer);
    };
    NextFrame();
    EXPECT_EQ(Fired("A"), (StringList{"1"}));
    EXPECT_FLOAT_EQ(a->GetState("Event")->GetTime(), 0.1f);
    EXPECT_FLOAT_EQ(b->GetState("Walk")->GetTime(), 0.0f);
    EXPECT_FLOAT_EQ(c->GetState("Walk")->GetTime(), 0.0f);
    // The hook is static and holds pointers to this test's components, so it is cleared before
    // anything else can call it.
    Game::LifecycleProbe::s_Hook = nullptr;
    NextFrame();
    EXPECT_NEAR(c->GetState("Walk")->GetTime(), 0.1f, 1e-5f);
}

// The ordinary frame must leave the time at 0. The fixed steps then make up the same 0.1 seconds
// in several smaller updates.
TEST_F(AnimationComponentTest, AnimatePhysicsUpdatesInEachFixedStepOnly)
{
    Animation& hero = MakeHero();
    hero.SetAnimatePhysics(true);
    hero.Play("Walk", Animation::kStopSameLayer);
    EXPECT_TRUE(InList(GetLegacyAnimationManager()->GetPhysicsList(), hero));
    NextFrame();
    EXPECT_FLOAT_EQ(S(hero, "Walk").GetTime(), 0.0f);
    int steps = 0;
    while (m_Time->StepFixedTime())
    {
        GetLegacyAnimationManager()->Update();
        ++steps;
    }
    // More than one step is needed to show that the time adds up over the steps.
    EXPECT_GT(steps, 1);
    EXPECT_NEAR(S(hero, "Walk").GetTime(), 0.1f, 1e-5f);
}

// The frame loop reaches the manager only through the module's frame steps: slots 12 and 13 both run its pass
// (the animator's passes take slots 0 to 3).
TEST_F(AnimationComponentTest, TheModulesFrameStepsRunTheManagersPass)
{
    Animation& hero = MakeHero();
    hero.Play("Walk", Animation::kStopSameLayer);
    std::vector<int> slots;
    for (const EngineFrameStep& step : GetAnimationModule().frameSteps)
    {
        slots.push_back(step.hookSlot);
        ASSERT_NE(step.function, nullptr);
        // Slots below 12 belong to the animator and are recorded but not run.
        if (step.hookSlot < 12)
            continue;
        // The clock moves 0.1 before each of the two manager steps, so Walk ends at 0.2 only if
        // both of them update it.
        AdvanceClock(0.1);
        step.function();
    }
    EXPECT_EQ(slots, (std::vector<int>{12, 13, 0, 1, 2, 3}));
    EXPECT_NEAR(S(hero, "Walk").GetTime(), 0.2f, 1e-5f);
}

TEST_F(AnimationComponentTest, DestroyingAClipDetachesItsStates)
{
    AnimationClip* shared = MakeClip("Shared");
    AddEvents(*shared, {{0.5f, 1}});
    Animation* first = MakePlayer("First", {shared}, false);
    Animation* second = MakePlayer("Second", {shared}, false);
    AnimationState* a = first->GetState("Shared");
    AnimationState* b = second->GetState("Shared");
    // The masks are cleared first, so a rebind flag seen later must come from destroying the clip.
    for (AnimationState* state : {a, b})
        state->SetDirtyMask(0);
    DestroyObjectNow(shared);
    for (AnimationState* state : {a, b})
    {
        EXPECT_EQ(state->GetClip(), nullptr);
        EXPECT_NE(state->GetDirtyMask() & AnimationState::kRebindDirty, 0);
        EXPECT_FALSE(state->HasFlag(AnimationState::kClipHasEvents));
    }
    // Playing what is left writes nothing and does not fail.
    first->Play("Shared", Animation::kStopSameLayer);
    first->UpdateAnimation(0.5);
}

// Each record takes 12 bytes: an enabled byte at 0, the weight as a float at 4 and the time as a
// float at 8.
TEST_F(AnimationComponentTest, NetworkRecordsAreClampedToTheStates)
{
    IAnimationStateNetworkProvider* provider = GetAnimationStateNetworkProvider();
    ASSERT_NE(provider, nullptr);
    Animation& hero = MakeHero();
    EXPECT_EQ(provider->GetStateCount(hero), 4);
    hero.Play("Run", Animation::kStopSameLayer);

    // Room for six records, every byte marked: four are written, the rest left alone.
    uint8_t records[6 * 12];
    std::memset(records, 0xAB, sizeof(records));
    provider->WriteStates(hero, records, 6);
    // Four states fill bytes 0 to 47, so byte 48 still holds the marker if writing stopped in
    // time.
    EXPECT_EQ(records[4 * 12], 0xAB);
    int enabled = 0;
    for (int i = 0; i < 4; ++i)
        enabled += records[i * 12];
    // The enabled bytes are 0 or 1, so their sum counts the running states; only Run was played.
    EXPECT_EQ(enabled, 1);

    uint8_t none[12];
    std::memset(none, 0xCD, sizeof(none));
    provider->WriteStates(hero, none, 0);
    EXPECT_EQ(none[0], 0xCD);

    // Reading enables a stopped state at the current time; a count past the states reads no further.
    AdvanceClock(0.5);
    std::memset(records, 0, sizeof(records));
    const float weight = 0.75f;
    const float time = 0.25f;
    for (int i = 0; i < 6; ++i)
    {
        records[i * 12] = 1;
        std::memcpy(records + i * 12 + 4, &weight, 4);
        std::memcpy(records + i * 12 + 8, &time, 4);
    }
    provider->ReadStates(hero, records, 6);
    for (AnimationState* state : hero.GetStates())
    {
        EXPECT_TRUE(state->IsEnabled());
        EXPECT_FLOAT_EQ(state->GetWeight(), 0.75f);
        EXPECT_FLOAT_EQ(state->GetTime(), 0.25f);
    }
    // The last global time is moved to the current time as well, so the half second spent stopped
    // is not added at the next update.
    EXPECT_DOUBLE_EQ(S(hero, "Walk").GetLastGlobalTime(), m_Time->GetCurTime());
}

} // namespace
