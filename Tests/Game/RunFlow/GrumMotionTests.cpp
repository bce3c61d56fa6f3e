#include "Tests/Game/RunFlow/GrumTrackTest.h"

#include "Game/MetaGame/MissionManager.h"
#include "Game/RunFlow/GrumControllerPrivate.h"
#include "Game/RunFlow/GrumMotion.h"
#include "Game/RunFlow/OutfitPowerManager.h"
#include "Game/RunFlow/PickupHandler.h"
#include "Game/Shared/AnimationManager.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Maths/Mathf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// The hero's motion on a straight of the scene: lane changes between the lane splines (buffering, reversal, the
// cancel toggle, the wall ride and the bounce, forced switches), the jumps and their grace, the enhanced jump's
// hang, the slam, and the floor his probe finds.

namespace
{
using Game::GrumController;
using OrrinEngine::Vector3;

class GrumMotionTest : public GrumTrackTest
{
protected:
    // Frames of a whole change at the run's switch time, and a few more.
    int ChangeFrames() { return int(m_Hero->get_SwitchLaneSpeed() * 30.0f) + 3; }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
};

// The hero with his clips on a legacy animation player, for what he plays while he moves.
class GrumClipTest : public GrumMotionTest
{
protected:
    void SetUp() override
    {
        GrumMotionTest::SetUp();
        ::Animation::InitializeClass();
        ScriptBehaviour* native = AddInactive("Animations", ScriptRuntime::ClassOf<Game::AnimationManager>());
        auto* player =
            static_cast<::Animation*>(AddComponentToGameObject(native->GetGameObjectPtr(), ::Animation::kClassID));
        m_Clips = InstanceOf<Game::AnimationManager>(native);
        m_Clips->m_Animation = reinterpret_cast<OrrinEngine::Animation*>(GetOrCreateScriptingWrapper(player));
        m_Clips->m_AnimationList = ScriptRuntime::New<System::Collections::Generic::List<Game::AnimationItem*>>();
        for (const char* name : {"Board_Cycle", "Board_SwitchL", "Board_SwitchR", "Board_Hit", "Board_JumpDescending",
                                 "OnFoot_Cycle", "OnFoot_SwitchL", "OnFoot_SwitchR", "OnFoot_Hit",
                                 "OnFoot_JumpDescending"})
        {
            auto* clip = CreateObjectFromCode<::AnimationClip>();
            clip->SetName(name);
            auto* item = ScriptRuntime::New<Game::AnimationItem>();
            item->m_Name = System::String::New(name);
            item->m_Clip = reinterpret_cast<OrrinEngine::AnimationClip*>(GetOrCreateScriptingWrapper(clip));
            m_Clips->m_AnimationList->Add(item);
        }
        native->GetGameObjectPtr()->Activate();
        m_Hero->m_GrumAnimationManager = m_Clips;
        Step(1);
        m_Clips->PreLoadAnimation();
    }
    void TearDown() override
    {
        GrumMotionTest::TearDown();
        std::vector<Object*> clips;
        Object::CollectObjectsOfClass(::AnimationClip::kClassID, &clips, false);
        for (Object* clip : clips)
            DestroyObjectImmediately(clip);
        ::Animation::CleanupClass();
    }
    Game::AnimationGrouping* Group(const char* move)
    {
        return m_Clips->FindAnimation(Game::ClipsOf(*m_Hero).Name(System::String::New(move)));
    }

    Game::AnimationManager* m_Clips = nullptr;
};

// The switch clip of a lane change runs faster the faster the hero drives: its group plays at 1 + the normalised
// speed. (With no clip playing, a change may always start its clip.)
TEST_F(GrumClipTest, TheSwitchClipFollowsTheSpeed)
{
    PlaceHero(1);
    m_Hero->m_CurrentVelocity = 0.5f * (m_Hero->m_MinVelocity + m_Hero->m_MaxVelocity);
    m_Clips->Stop();
    Frame(-1);
    ASSERT_TRUE(m_Hero->m_Lanes.IsChanging());
    ASSERT_NE(Group("SwitchL"), nullptr);
    EXPECT_NEAR(Group("SwitchL")->anim->m_Speed, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(Group("SwitchR")->anim->m_Speed, 1.0f) << "only the clip played";
}

// The hero's checks on what plays go through his clip set: with the cycle playing under the current prefix a lane
// change plays its switch clip, and a landing from a descent hands the falling clip back to the cycle.
TEST_F(GrumClipTest, TheChecksOnWhatPlaysSeeThePrefixedClips)
{
    PlaceHero(1);
    Game::ClipsOf(*m_Hero).PlayInstant(System::String::New("Cycle"));
    Frame();
    ASSERT_TRUE(Game::ClipsOf(*m_Hero).IsPlaying(System::String::New("Cycle")));
    Frame(-1);
    ASSERT_TRUE(m_Hero->m_Lanes.IsChanging());
    EXPECT_TRUE(Game::ClipsOf(*m_Hero).IsPlaying(System::String::New("SwitchL"))) << "the cycle gives way to a switch";

    Frames(ChangeFrames());
    ASSERT_TRUE(m_Hero->SetJumping());
    int frames = 0;
    while (!m_Hero->m_Height.m_Decending && frames++ < 120)
        Frame();
    ASSERT_TRUE(m_Hero->m_Height.m_Decending);
    ASSERT_TRUE(Game::ClipsOf(*m_Hero).IsPlaying(System::String::New("JumpDescending")));
    while (!m_Hero->m_Height.m_OnGround && frames++ < 240)
        Frame();
    ASSERT_TRUE(m_Hero->m_Height.m_OnGround);
    EXPECT_EQ(ScriptRuntime::ToUtf8(m_Clips->get_CurrentAnimation()),
              ScriptRuntime::ToUtf8(Game::ClipsOf(*m_Hero).Name(System::String::New("Cycle"))))
        << "a landing ends the descent's clip";
}

// A hit reaction is not cut short by the fall that follows it: while the current clip is a hit, sinking off an edge
// is no descent and leaves no grace to jump; once another clip plays, the fall counts.
TEST_F(GrumClipTest, AFallDuringAHitIsNoDescent)
{
    PlaceHero(1);
    const float z = m_Hero->m_Lanes.m_InterpolatedLanePosition.z;
    AddCollider("Ledge", 10, "Untagged", Vector3(0.0f, 0.5f, z + 6.0f), Vector3(3.0f, 1.0f, 10.0f));
    int frames = 0;
    while (m_Hero->m_GrumPos.y < 0.999f && frames++ < 60)
        Frame();
    ASSERT_NEAR(m_Hero->m_GrumPos.y, 1.0f, 1e-3f);
    while (m_Hero->m_Height.m_OnGround && frames++ < 120)
    {
        m_Clips->m_CurrentAnimation = Game::ClipsOf(*m_Hero).Name(System::String::New("Hit"));
        Frame();
    }
    ASSERT_FALSE(m_Hero->m_Height.m_OnGround);
    Frame();
    ASSERT_FALSE(m_Hero->m_Height.m_OnGround);
    EXPECT_FALSE(m_Hero->m_Height.m_Decending);
    EXPECT_LE(m_Hero->m_Height.m_JumpGraceTimer, 0.0f);
    m_Clips->m_CurrentAnimation = Game::ClipsOf(*m_Hero).Name(System::String::New("Cycle"));
    Frame();
    ASSERT_FALSE(m_Hero->m_Height.m_OnGround);
    EXPECT_TRUE(m_Hero->m_Height.m_Decending);
}

// A change ends on the neighbouring lane spline; a request with no lane on its side is dropped; one in the
// change's own direction waits for it; one against it turns it back and a second turns it forward again (the
// side of a change stays the one it started with); a cancelled change stays on its lane.
TEST_F(GrumMotionTest, LaneChangesBufferReverseAndCancel)
{
    PlaceHero(1);
    Frame(-1);
    ASSERT_TRUE(m_Hero->m_Lanes.IsChanging());
    EXPECT_EQ(LaneIndex(m_Hero->m_Lanes.m_TargetLane), 0);
    Frames(ChangeFrames());
    EXPECT_EQ(LaneIndex(m_Hero->m_Lanes.m_CurrentLane), 0);
    EXPECT_FALSE(m_Hero->m_Lanes.IsChanging());
    EXPECT_NEAR(m_Hero->m_Lanes.m_InterpolatedLanePosition.x, -3.0f, 1e-3f);

    Frame(-1);
    EXPECT_FALSE(m_Hero->m_Lanes.IsChanging()) << "no lane on the left";
    EXPECT_EQ(m_Hero->m_Lanes.m_BufferedLaneSwitch, 0);

    Frame(1);
    Frame(1);
    EXPECT_EQ(m_Hero->m_Lanes.m_BufferedLaneSwitch, 1) << "a request the same way waits";
    Frames(ChangeFrames());
    Frames(ChangeFrames());
    EXPECT_EQ(LaneIndex(m_Hero->m_Lanes.m_CurrentLane), 2) << "and then runs";
    EXPECT_EQ(m_Hero->m_Lanes.m_BufferedLaneSwitch, 0);

    Frame(-1);
    Frames(2);
    const float halfway = m_Hero->m_Lanes.m_InterpolatedLanePosition.x;
    Frame(1);
    EXPECT_TRUE(m_Hero->m_Lanes.m_CancelLaneChange);
    Frame();
    EXPECT_GT(m_Hero->m_Lanes.m_InterpolatedLanePosition.x, halfway) << "going back";
    Frame(1);
    EXPECT_FALSE(m_Hero->m_Lanes.m_CancelLaneChange) << "the toggle";
    Frame(-1);
    EXPECT_EQ(m_Hero->m_Lanes.m_BufferedLaneSwitch, -1) << "the change's own way waits";
    m_Hero->m_Lanes.m_BufferedLaneSwitch = 0;
    Frames(ChangeFrames());
    EXPECT_EQ(LaneIndex(m_Hero->m_Lanes.m_CurrentLane), 1);

    Frame(1);
    Frame(-1);
    Frames(ChangeFrames());
    EXPECT_EQ(LaneIndex(m_Hero->m_Lanes.m_CurrentLane), 1) << "a cancelled change stays on its lane";
    EXPECT_FALSE(m_Hero->m_Lanes.IsChanging());
    EXPECT_TRUE(m_Hero->m_Lanes.m_CancelLaneChange) << "the flag waits for the next change";
    Frame(1);
    EXPECT_TRUE(m_Hero->m_Lanes.IsChanging());
    EXPECT_FALSE(m_Hero->m_Lanes.m_CancelLaneChange) << "which clears it as it starts";
}

// The same-lane mission counts the time since the hero last reached another lane: it starts again when a change
// arrives, not when it sets off, and a change turned back before arriving keeps it.
TEST_F(GrumMotionTest, OnlyAnArrivedLaneChangeRestartsTheSameLaneRun)
{
    auto* missions = Add<Game::MissionManager>("Missions");
    auto* group = ScriptRuntime::New<Game::MissionGroup>();
    auto* sameLane = ScriptRuntime::New<Game::Mission>();
    sameLane->m_missionType = Game::EMissionType::k_runInSameLane;
    sameLane->m_param1 = 1000;
    (*group->m_missions)[0] = sameLane;
    missions->m_activeMission = group;
    m_Game->set_tutorialComplete(true);
    PlaceHero(1);
    Frames(10);
    ASSERT_GT(sameLane->m_counter, 0.2f) << "the run's start starts the count";

    Frame(-1);
    Frames(2);
    Frame(1);
    Frames(ChangeFrames());
    ASSERT_EQ(LaneIndex(m_Hero->m_Lanes.m_CurrentLane), 1);
    EXPECT_GT(sameLane->m_counter, 0.5f) << "a change turned back";

    Frame(-1);
    const float setOff = sameLane->m_counter;
    Frames(2);
    EXPECT_GT(sameLane->m_counter, setOff) << "still counting on the way";
    Frames(ChangeFrames());
    ASSERT_EQ(LaneIndex(m_Hero->m_Lanes.m_CurrentLane), 0);
    EXPECT_LT(sameLane->m_counter, 0.25f) << "arrived: counting again from 0";
    EXPECT_LT(sameLane->m_counter, setOff);
}

// The nearest lane on the requested side wins, the first of two equally near ones; one exactly at the largest
// distance is taken, one beyond it is not.
TEST_F(GrumMotionTest, AdjacentLaneSearch)
{
    struct Case
    {
        std::vector<float> lanes;
        int expected;
    };
    const Case cases[] = {{{0.0f, -3.0f, -3.0f}, 1}, {{0.0f, -4.0f}, 1}, {{0.0f, -4.01f}, -1}, {{0.0f, -6.0f, -2.0f}, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lanes[1]);
        Shape shape;
        shape.lanes = c.lanes;
        m_Piece = MakePiece(MakeReference("Straight", shape));
        Game::SetPositionAndOrientation(*m_Hero, m_Piece->laneSplines->get_Item(0), 0.0f);
        float lanePosition = 0.0f;
        Game::TrackRefSpline* found = Game::FindAdjacentLane(*m_Hero, -1, lanePosition);
        EXPECT_EQ(found ? m_Piece->laneSplines->IndexOf(found) : -1, c.expected);
        EXPECT_EQ(Game::FindAdjacentLane(*m_Hero, 1, lanePosition), nullptr);
    }
}

// A change into a wall tagged for riding holds there, the hero beside the wall and above the lane, until the wall
// ends; the change is then cancelled back to his lane. A change into an obstacle bounces off its side: the change
// turns back and the hero is not hurt.
TEST_F(GrumMotionTest, WallRideAndBounce)
{
    PlaceHero(1);
    Collider* wall = AddCollider("Wall", 8, "Trigger_WallGrind", Vector3(-2.3f, 1.25f, 12.0f), Vector3(0.4f, 2.5f, 12.0f));
    int frames = 0;
    while (m_Hero->m_Lanes.m_InterpolatedLanePosition.z < 7.0f && frames++ < 100)
        Frame();
    Frame(-1);
    frames = 0;
    while (!m_Hero->m_Lanes.m_WallGrindState && frames++ < 20)
        Frame();
    ASSERT_TRUE(m_Hero->m_Lanes.m_WallGrindState);
    const float held = m_Hero->m_Lanes.m_LaneSwitchingProgress;
    Frames(3);
    EXPECT_EQ(m_Hero->m_Lanes.m_LaneSwitchingProgress, held) << "the change holds on the wall";
    EXPECT_NEAR(m_Hero->m_Lanes.m_InterpolatedLanePosition.x, -2.1f + m_Hero->m_LaneChangeSize, 1e-3f);
    EXPECT_NEAR(m_Hero->m_GrumPos.y, 1.25f + m_Hero->m_WallrightHeightOffset, 1e-3f);
    for (frames = 0; m_Hero->m_Lanes.m_WallGrindState && frames < 120; ++frames)
        Frame();
    EXPECT_FALSE(m_Hero->m_Lanes.m_WallGrindState) << "past the wall's end";
    EXPECT_LT(m_Hero->m_Distance - 18.0f, 2.0f);
    Frames(ChangeFrames() + 30);
    EXPECT_EQ(LaneIndex(m_Hero->m_Lanes.m_CurrentLane), 1);
    EXPECT_TRUE(m_Hero->m_Height.m_OnGround);
    (void)wall;

    const float z = m_Hero->m_Lanes.m_InterpolatedLanePosition.z;
    Collider* block = AddCollider("Block", 8, "Obstacle", Vector3(3.0f, 1.0f, z + 4.0f), Vector3(2.6f, 2.0f, 4.0f));
    Frame(1);
    for (frames = 0; !m_Hero->m_Lanes.m_CancelLaneChange && frames < 10; ++frames)
        Frame();
    EXPECT_TRUE(m_Hero->m_Lanes.m_CancelLaneChange) << "bounced";
    EXPECT_NEAR(m_Hero->m_Height.m_RaycastHit.get_point().x, 3.0f - 1.3f, 1e-3f) << "off the block's side";
    (void)block;
    Frames(ChangeFrames());
    EXPECT_EQ(LaneIndex(m_Hero->m_Lanes.m_CurrentLane), 1);
    EXPECT_EQ(m_Hero->get_State(), Game::eGrumState::Running) << "a bounce does not hurt";
}

// A knocker's switch during a change its way ends the change at once and asks for the next lane; one the other
// way turns the change round from where it stands; without a change it waits as a request, and a forced switch
// that finds no change under way does the same rather than lose the lane.
TEST_F(GrumMotionTest, ForcedSwitches)
{
    PlaceHero(1);
    m_Hero->PipeLaneTrigger(System::String::New("Knocker Left"));
    EXPECT_EQ(m_Hero->m_Lanes.m_BufferedLaneSwitch, -1);
    Frame();
    ASSERT_TRUE(m_Hero->m_Lanes.IsChanging());
    m_Hero->PipeLaneTrigger(System::String::New("Knocker Left"));
    EXPECT_EQ(LaneIndex(m_Hero->m_Lanes.m_CurrentLane), 0) << "the change ends at once";
    EXPECT_FALSE(m_Hero->m_Lanes.IsChanging());
    EXPECT_EQ(m_Hero->m_Lanes.m_BufferedLaneSwitch, -1) << "and the next lane is asked for";
    Frame();
    EXPECT_FALSE(m_Hero->m_Lanes.IsChanging()) << "there is none";
    ASSERT_NE(m_Hero->m_Lanes.m_CurrentLane, nullptr);

    Frame(1);
    Frames(2);
    ASSERT_TRUE(m_Hero->m_Lanes.IsChanging());
    const float left = m_Hero->m_Lanes.m_LaneSwitchingProgress;
    const float x = m_Hero->m_Lanes.m_InterpolatedLanePosition.x;
    m_Hero->PipeLaneTrigger(System::String::New("Knocker Left"));
    EXPECT_EQ(LaneIndex(m_Hero->m_Lanes.m_CurrentLane), 1);
    EXPECT_EQ(LaneIndex(m_Hero->m_Lanes.m_TargetLane), 0) << "turned round";
    EXPECT_FLOAT_EQ(m_Hero->m_Lanes.m_LaneSwitchingProgress, m_Hero->get_SwitchLaneSpeed() - left);
    Frame();
    EXPECT_LT(m_Hero->m_Lanes.m_InterpolatedLanePosition.x, x) << "from where he stands";
    Frames(ChangeFrames());
    EXPECT_EQ(LaneIndex(m_Hero->m_Lanes.m_CurrentLane), 0);

    m_Hero->m_Lanes.m_CurrentLaneChangeDirection = 1;
    Game::ForceEarlyLaneSwitch(*m_Hero, 1);
    EXPECT_NE(m_Hero->m_Lanes.m_CurrentLane, nullptr);
    EXPECT_EQ(m_Hero->m_Lanes.m_BufferedLaneSwitch, 1);
}

// A jump needs the ground or the grace after walking off an edge, and spends the grace; one asked for while
// falling waits for the landing; the enhanced jump hangs at its apex; a slam comes down sooner and lands as a roll.
TEST_F(GrumMotionTest, JumpsGraceBufferHangAndSlam)
{
    PlaceHero(1);
    auto airFrames = [&](bool slamAtTop) {
        m_Hero->m_BufferedJumping = true;
        int frames = 0, hang = 0;
        Frame();
        EXPECT_FALSE(m_Hero->m_BufferedJumping);
        for (; frames < 200 && !m_Hero->m_Height.m_OnGround; ++frames)
        {
            if (m_Hero->m_Height.m_JumpVelocity == m_Hero->m_Height.m_GravityScale && m_Hero->m_Height.m_DoubleJumpTimer > 0.0f)
                ++hang;
            if (slamAtTop && m_Hero->m_Height.m_Decending && !m_Hero->m_Height.m_SlammingState && !m_Hero->m_Height.m_DuckingState)
                m_Hero->m_BufferedDucking = true;
            Frame();
        }
        Frames(20);
        return std::make_pair(frames, hang);
    };
    const auto plain = airFrames(false);
    EXPECT_GT(plain.first, 10);
    EXPECT_EQ(plain.second, 0);
    const auto slam = airFrames(true);
    EXPECT_LT(slam.first, plain.first);
    m_Pickups->AddPickup(Game::ePickups::DoubleJump, nullptr, 100.0f, false, 0.0f);
    const auto enhanced = airFrames(false);
    EXPECT_GE(enhanced.second, int(m_Hero->m_DoubleJumpHangTime * 30.0f) - 1) << "the enhanced jump hangs";
    m_Pickups->ClearPickups();
    // The board's jump-height upgrade gives the same jump without the power-up.
    auto* powers = Add<Game::OutfitPowerManager>("Powers");
    powers->m_SkateboardPowers = ScriptRuntime::New<System::Collections::Generic::List<Game::SkateboardPower*>>();
    auto* springs = ScriptRuntime::New<Game::SkateboardPower>(System::String::New("Board_Upgrade1"), 1);
    springs->m_PowerType = Game::eSkateboardPower::JumpHeight;
    powers->m_SkateboardPowers->Add(springs);
    powers->RegisterSkateboard(System::String::New("Board"), 2);
    const auto upgraded = airFrames(false);
    EXPECT_GE(upgraded.second, int(m_Hero->m_DoubleJumpHangTime * 30.0f) - 1) << "the board's upgrade hangs too";
    powers->RegisterSkateboard(System::String::New("Board"), 0);

    // Off the end of a raised floor: a moment of grace, then a jump asked for waits for the landing.
    const float z = m_Hero->m_Lanes.m_InterpolatedLanePosition.z;
    AddCollider("Ledge", 10, "Untagged", Vector3(0.0f, 0.5f, z + 6.0f), Vector3(3.0f, 1.0f, 10.0f));
    int frames = 0;
    while (m_Hero->m_GrumPos.y < 0.9f && frames++ < 60)
        Frame();
    ASSERT_NEAR(m_Hero->m_GrumPos.y, 1.0f, 1e-3f) << "the floor rising ahead lifts him";
    while (m_Hero->m_Height.m_JumpGraceTimer <= 0.0f && frames++ < 90)
        Frame();
    ASSERT_GT(m_Hero->m_Height.m_JumpGraceTimer, 0.0f);
    EXPECT_FALSE(m_Hero->m_Height.m_OnGround);
    EXPECT_TRUE(m_Hero->SetJumping()) << "within the grace";
    EXPECT_FALSE(m_Hero->SetJumping()) << "the grace is spent";
    while (!m_Hero->m_Height.m_Decending && frames++ < 120)
        Frame();
    m_Hero->m_BufferedJumping = true;
    Frame();
    EXPECT_TRUE(m_Hero->m_BufferedJumping) << "waiting for the landing";
    while (!m_Hero->m_Height.m_OnGround && frames++ < 200)
        Frame();
    Frame();
    EXPECT_FALSE(m_Hero->m_BufferedJumping);
    EXPECT_FALSE(m_Hero->m_Height.m_OnGround) << "jumped on landing";
}

// A coin jump carries the hero along its arc over the power-up's time: the first level's parabola puts him
// m_CoinJumpHeight up at its middle, blended in over the first tenth, and back down at its end, where he lands.
TEST_F(GrumMotionTest, CoinJumpFollowsItsArc)
{
    auto* arc = ScriptRuntime::New<OrrinEngine::AnimationCurve>();
    arc->AddKey(OrrinEngine::Keyframe(0.0f, 0.0f, 4.0f, 4.0f));
    arc->AddKey(OrrinEngine::Keyframe(0.5f, 1.0f, 0.0f, 0.0f));
    arc->AddKey(OrrinEngine::Keyframe(1.0f, 0.0f, -4.0f, -4.0f));
    m_Hero->m_CoinJumpArc = arc;
    PlaceHero(1);
    Frames(5);
    ASSERT_TRUE(m_Hero->m_Height.m_OnGround);
    m_Pickups->AddPickup(Game::ePickups::CoinJump, nullptr, 3.0f, false, 0.0f);
    ASSERT_TRUE(m_Hero->m_Height.m_CoinJumpState);
    float highest = 0.0f;
    int frames = 0;
    for (; frames < 150 && m_Hero->m_Height.m_CoinJumpState; ++frames)
    {
        Frame();
        highest = std::max(highest, m_Hero->m_GrumPos.y);
        if (frames == 44)
        {
            EXPECT_NEAR(m_Hero->m_GrumPos.y, m_Hero->m_CoinJumpHeight, 0.2f) << "the middle of the jump";
        }
        if (frames == 4)
        {
            // A sixth of a second in, still blending in: off the ground, below the arc's 4.2 m.
            EXPECT_GT(m_Hero->m_GrumPos.y, 1.0f);
            EXPECT_LT(m_Hero->m_GrumPos.y, arc->Evaluate(5.0f / 90.0f) * m_Hero->m_CoinJumpHeight);
        }
    }
    EXPECT_NEAR(frames, 90, 2) << "three seconds";
    EXPECT_NEAR(highest, m_Hero->m_CoinJumpHeight, 0.05f);
    Frames(30);
    EXPECT_TRUE(m_Hero->m_Height.m_OnGround);
    EXPECT_NEAR(m_Hero->m_GrumPos.y, 0.0f, 1e-3f);
}

// Entering the current state again changes nothing without force; with force the running state's exit clears
// the side view. A damaging hit ends the run once the crash's knock has played (half a second), not at once.
TEST_F(GrumMotionTest, StatesAndTheDelayedDeath)
{
    PlaceHero(1);
    m_Hero->m_SideView = true;
    EXPECT_FALSE(m_Hero->SetState(Game::eGrumState::Running, false));
    EXPECT_TRUE(m_Hero->m_SideView);
    EXPECT_TRUE(m_Hero->SetState(Game::eGrumState::Running, true));
    EXPECT_FALSE(m_Hero->m_SideView);
    m_Hero->m_TutorialState = false;
    m_Hero->SetState(Game::eGrumState::Damaged);
    int frames = 0;
    while (Game::GetRunState()->State() == RunState::Endless && frames < 60)
    {
        Frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 15, 2) << "half a second of 30 frames a second";
    EXPECT_EQ(Game::GetRunState()->State(), RunState::Death);
    EXPECT_EQ(m_Hero->get_State(), Game::eGrumState::Stopped);
}

// The stored multiplier is held to its largest value and shown; the run's boost adds to it and the pickup doubles
// the sum; a new game with the developer top speed starts at the largest speed.
TEST_F(GrumMotionTest, ScoreMultiplierAndNewGame)
{
    Game::SetStoredScoreMultiplier(*m_Hero, 50);
    EXPECT_EQ(Game::StoredScoreMultiplier(*m_Hero), 30);
    Game::SetStoredScoreMultiplier(*m_Hero, 3);
    m_Hero->m_sessionScoreBoost += 2;
    m_Hero->m_scoreMultiplierPickupActive = true;
    EXPECT_EQ(Game::CurrentScoreMultiplier(*m_Hero), 10);
    m_Hero->m_DebugTopSpeed = true;
    m_Hero->NewGame();
    EXPECT_EQ(m_Hero->m_CurrentVelocity, m_Hero->m_MaxVelocity);
    EXPECT_EQ(m_Hero->m_DrivingVelocity, m_Hero->m_MaxVelocity);
    EXPECT_FALSE(m_Hero->m_scoreMultiplierPickupActive);
}

// The speed prediction arrives exactly at the target, refuses a negative acceleration, and ends instead of
// looping with no acceleration or no step; the plain arc always has its start and lands on the ground; the coin
// and sky-coin arcs hold n + 1 points, the last at their whole length.
TEST_F(GrumMotionTest, PredictionsAreBounded)
{
    float distance = -1.0f;
    float time = -1.0f;
    EXPECT_TRUE(Game::CalculateDistanceToTargetVelocity(10.0f, 10.0f, 5.0f, 1.0f / 30.0f, distance, time));
    EXPECT_EQ(distance, 0.0f);
    EXPECT_EQ(time, 0.0f);
    EXPECT_TRUE(Game::CalculateDistanceToTargetVelocity(0.0f, 10.0f, 10.0f, 1.0f / 30.0f, distance, time));
    EXPECT_NEAR(time, 1.0f, 1e-3f);
    EXPECT_NEAR(distance, 5.0f, 0.2f);
    EXPECT_TRUE(Game::CalculateDistanceToTargetVelocity(30.0f, 20.0f, 10.0f, 1.0f / 30.0f, distance, time));
    EXPECT_NEAR(time, 1.0f, 1e-3f);
    EXPECT_NEAR(distance, 25.0f, 0.2f);
    EXPECT_FALSE(Game::CalculateDistanceToTargetVelocity(0.0f, 10.0f, 0.0f, 1.0f / 30.0f, distance, time));
    EXPECT_FALSE(Game::CalculateDistanceToTargetVelocity(0.0f, 10.0f, 10.0f, 0.0f, distance, time));
    EXPECT_THROW(Game::CalculateDistanceToTargetVelocity(0.0f, 10.0f, -1.0f, 1.0f / 30.0f, distance, time),
                 ScriptRuntime::ScriptException);

    float top = 0.0f;
    auto* arc = Game::CalculateApproxLocalJumpPositions(*m_Hero, 1.0f / 30.0f, 20.0f, 0, true, top);
    ASSERT_GE(arc->get_Count(), 3);
    EXPECT_EQ(arc->get_Item(0).y, 0.0f);
    EXPECT_EQ(arc->get_Item(arc->get_Count() - 1).y, 0.0f);
    EXPECT_GT(top, 1.0f);
    m_Hero->m_SkyCoinsJumpDuration = 2.0f;
    arc = Game::CalculateApproxLocalJumpPositions(*m_Hero, 0.5f, 10.0f, 2, false, top);
    ASSERT_EQ(arc->get_Count(), 5);
    EXPECT_FLOAT_EQ(arc->get_Item(4).z, 20.0f);
    // With no mass the arc never comes down: it stops at the bound.
    m_Hero->m_Mass = 0.0f;
    arc = Game::CalculateApproxLocalJumpPositions(*m_Hero, 1.0f / 30.0f, 20.0f, 0, false, top);
    EXPECT_LE(arc->get_Count(), 100001);
    arc = Game::CalculateApproxLocalJumpPositions(*m_Hero, 0.0f, 20.0f, 0, false, top);
    EXPECT_EQ(arc->get_Count(), 1);
}

}

namespace
{
// The half-pipe's profile holds the tilt to its largest, lifts the hero by the floor curve and banks him towards
// the middle on the side he is tilted to.
TEST_F(GrumMotionTest, PipeCurveHoldsTheTilt)
{
    auto* rising = ScriptRuntime::New<OrrinEngine::AnimationCurve>();
    rising->AddKey(OrrinEngine::Keyframe(-1.0f, 1.0f, 0.0f, 0.0f));
    rising->AddKey(OrrinEngine::Keyframe(0.0f, 0.0f, 0.0f, 0.0f));
    rising->AddKey(OrrinEngine::Keyframe(1.0f, 1.0f, 0.0f, 0.0f));
    m_Hero->m_Pipefloor = rising;
    m_Hero->m_PipefloorAngle = rising;
    struct Case
    {
        float tilt, x;
        float bank;
    };
    const Case cases[] = {{0.0f, 0.0f, 0.0f}, {2.0f, 0.94f * 4.0f, 1.0f}, {-2.0f, -0.94f * 4.0f, -1.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tilt);
        Vector3 position;
        OrrinEngine::Quaternion rotation;
        Game::PipeCurve(*m_Hero, c.tilt, position, rotation);
        EXPECT_NEAR(position.x, c.x, 1e-4f);
        EXPECT_NEAR(position.y, rising->Evaluate(OrrinEngine::Mathf::Clamp(c.tilt, -0.94f, 0.94f)) * 3.5f, 1e-4f);
        const float z = Game::WrapAngle(rotation.get_eulerAngles().z);
        EXPECT_NEAR(z * c.bank, std::fabs(z), 1e-3f);
        if (c.bank != 0.0f)
        {
            EXPECT_GT(std::fabs(z), 10.0f);
        }
    }
}
}
