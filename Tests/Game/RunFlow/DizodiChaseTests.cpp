#include "Tests/Game/RunFlow/GrumTrackTest.h"
#include "Tests/Support/ScopedFace.h"

#include "Game/RunFlow/Dizodi.h"
#include "Game/RunFlow/FireWall.h"
#include "Game/RunFlow/FollowManager.h"
#include "Game/RunFlow/FollowObject.h"
#include "Game/RunFlow/GrumCrash.h"
#include "Game/RunFlow/GrumPickups.h"
#include "Game/RunFlow/OutfitPowerManager.h"
#include "Game/RunFlow/RunFrontEnd.h"
#include "Game/Shared/PickupTypes.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <string>

// The boss chase on the hero's trail: side bumps start and escalate it, the cooldown ends it, the boss closes in
// and falls back, the trail samples the hero's body, and the fire wall runs ahead on his lane.

namespace DizodiChaseTestsLocal
{
namespace OE = OrrinEngine;
using Game::Dizodi;
using Game::eGrumState;
using Game::FollowManager;
using OE::Vector3;
using System::String;

class DizodiChaseTest : public GrumTrackTest
{
protected:
    void SetUp() override
    {
        GrumTrackTest::SetUp();
        m_Hero->m_GrumTransform = AddChild("Grum", m_Hero->get_transform());
        m_Pickups->m_Pickups = ScriptRuntime::ArrayOf<Game::Pickup*>::New(1);
        auto* board = ScriptRuntime::New<Game::Pickup>();
        board->m_Name = String::New("Pickup_Skateboard");
        board->m_Type = Game::ePickups::Skateboard;
        board->m_Duration = 10.0f;
        (*m_Pickups->m_Pickups)[0] = board;
        m_Pickups->m_PickupCollection = AddChild("Collection", nullptr);

        m_Boss = Add<Dizodi>("Boss");
        m_Boss->m_Dizodi = AddChild("Boss Root", m_Boss->get_transform());
        m_Boss->m_DizodiSub = AddChild("Boss Body", m_Boss->m_Dizodi);
        m_Boss->m_DizodiDistanceCurve = OE::AnimationCurve::Linear(0.0f, 12.0f, 1.0f, 4.0f);
        m_Trail = Add<FollowManager>("Trail");
        m_Block = AddCollider("Block", 8, "Obstacle", Vector3(10.0f, 0.0f, 0.0f));
        Step(1);
    }
    // The hero running on foot with no chase yet: the run's own intro chase is over.
    void RunOnFoot()
    {
        PlaceHero(1);
        // The run sets off on its board, which would take the bump; the pickup's end reaches the hero a frame later.
        m_Hero->LooseSkateboard(false);
        Game::SkateboardState(*m_Hero, false, false);
        m_Boss->DizodiEnd();
        m_Hero->m_Chase.m_DizodiCooldownTimer = 0.0f;
        m_Hero->m_TutorialState = false;
    }
    // Half-way through a lane change into the block.
    void SideBump()
    {
        m_Hero->m_TrackCollision = false;
        m_Hero->m_Lanes.m_LaneSwitchingProgress = 0.1f;
        m_Hero->m_Lanes.m_CancelLaneChange = false;
        Game::OnTriggerEnterInternal(*m_Hero, m_Block);
    }
    bool BossPresent() { return m_Boss->get_BossFollowPlayer(); }
    bool BodyShown() { return m_Boss->m_DizodiSub->get_gameObject()->get_activeSelf(); }

    Dizodi* m_Boss = nullptr;
    FollowManager* m_Trail = nullptr;
    Collider* m_Block = nullptr;
    // The last panel the front end was asked to show or hide.
    struct LastPanel : Game::NullRunFrontEnd
    {
        void DisplayPanel(String* name, bool) override { panel = name->ToUtf8(); }
        std::string panel;
    } m_FrontEnd;
    ScopedFace<Game::RunFrontEnd> m_Installed{m_FrontEnd};
};

// The run's start brings the boss up from its start distance on a trail that begins where the hero stands (not
// where he stood while the level loaded); a side bump on foot with no boss starts a chase, a second one while it
// chases is a "Glance" hit that kills.
TEST_F(DizodiChaseTest, ASecondBumpOnFootEndsTheRun)
{
    m_Hero->m_GrumTransform->set_position(Vector3(0.0f, 0.0f, 50.0f));
    m_Trail->ResetMovement();
    PlaceHero(1);
    EXPECT_TRUE(BossPresent());
    EXPECT_FLOAT_EQ(m_Boss->m_Distance, m_Boss->m_StartDistance);
    ASSERT_EQ(m_Trail->m_FollowList->get_Count(), 2);
    EXPECT_NEAR(m_Trail->m_FollowList->get_Item(0)->m_Position.z, m_Hero->m_GrumTransform->get_position().z, 1e-4f);
    RunOnFoot();
    SideBump();
    EXPECT_TRUE(BossPresent());
    EXPECT_FLOAT_EQ(m_Hero->m_Chase.m_DizodiCooldownTimer, m_Hero->m_DizodiChaseTime);
    EXPECT_EQ(m_Hero->get_State(), eGrumState::Running);
    SideBump();
    EXPECT_EQ(m_Hero->get_State(), eGrumState::Damaged);
    EXPECT_EQ(m_Hero->m_DamageCollider, m_Block);
}

// In the tutorial with a respawn point the second bump puts the hero back with a flash and sends the boss away.
TEST_F(DizodiChaseTest, TheTutorialRespawnsInsteadOfAGlance)
{
    RunOnFoot();
    m_Hero->m_TutorialState = true;
    m_Hero->m_RespawnSpline = m_Piece->laneSplines->get_Item(0);
    SideBump();
    ASSERT_TRUE(BossPresent());
    SideBump();
    EXPECT_EQ(m_Hero->get_State(), eGrumState::Running);
    EXPECT_EQ(m_FrontEnd.panel, "Flash");
    EXPECT_FALSE(BossPresent());
    EXPECT_FALSE(BodyShown());
    EXPECT_EQ(m_Hero->m_Lanes.m_CurrentLane->get_lane(), m_Piece->laneSplines->get_Item(0));
}

// On the board the first bump starts a chase and keeps the board; a second one before the cooldown runs out costs
// the board and calls the boss off, which then falls back rather than vanishing.
TEST_F(DizodiChaseTest, ASecondBumpOnTheBoardCostsTheBoard)
{
    RunOnFoot();
    Game::SetSkateboard(*m_Hero, true);
    ASSERT_TRUE(m_Hero->m_Board.m_SkateboardState);
    SideBump();
    EXPECT_TRUE(BossPresent());
    EXPECT_GT(m_Hero->m_Chase.m_DizodiCooldownTimer, 0.0f);
    EXPECT_TRUE(m_Hero->m_Board.m_SkateboardState);
    SideBump();
    EXPECT_FLOAT_EQ(m_Hero->m_Chase.m_DizodiCooldownTimer, 0.0f);
    EXPECT_EQ(m_Hero->m_Board.m_SkateboardPickupHandler, nullptr);
    EXPECT_TRUE(BossPresent());
    EXPECT_FALSE(m_Boss->m_DoChase);
    EXPECT_EQ(m_Hero->get_State(), eGrumState::Running);
}

// A board whose chase power is 40 shortens the outfit's chase (0.5 s x 0.8) by 0.4 x 0.5 s: the hero escapes
// after 0.2 s of game time, on the frame the cooldown passes zero.
TEST_F(DizodiChaseTest, TheBoardsPowerShortensTheChase)
{
    auto* powers = Add<Game::OutfitPowerManager>("Powers");
    powers->m_OutfitPowers = ScriptRuntime::New<System::Collections::Generic::List<Game::OutfitPower*>>();
    powers->m_SkateboardPowers = ScriptRuntime::New<System::Collections::Generic::List<Game::SkateboardPower*>>();
    auto* hat = ScriptRuntime::New<Game::OutfitPower>(String::New("Hat_Pirate"));
    hat->m_PowerType = Game::eOutfitPower::DizodiTimer;
    hat->m_Value = 20;
    powers->m_OutfitPowers->Add(hat);
    auto* upgrade = ScriptRuntime::New<Game::SkateboardPower>(String::New("Rocket_Upgrade1"), 1);
    upgrade->m_PowerType = Game::eSkateboardPower::DizodiTimer;
    upgrade->m_Value = 40;
    powers->m_SkateboardPowers->Add(upgrade);
    auto* outfit = ScriptRuntime::New<Game::OutfitPowerManager::OutfitMap>();
    outfit->Add(String::New("Hat"), String::New("Hat_Pirate"));
    powers->RegisterOutfit(outfit);
    powers->RegisterSkateboard(String::New("Rocket"), 2);

    RunOnFoot();
    Game::SetSkateboard(*m_Hero, true);
    SideBump();
    EXPECT_NEAR(m_Hero->m_Chase.m_DizodiCooldownTimer, 0.5f * 0.8f - 0.4f * 0.5f, 1e-6f);
    Step(5, 0.03);
    EXPECT_TRUE(m_Boss->m_DoChase);
    Step(2, 0.03);
    EXPECT_FALSE(m_Boss->m_DoChase);
    EXPECT_FLOAT_EQ(m_Hero->m_Chase.m_DizodiCooldownTimer, 0.0f);
}

// The boss closes in over its chase time along its distance curve, showing its body; called off, it falls back
// in game seconds and ends itself hidden.
TEST_F(DizodiChaseTest, TheBossClosesInAndFallsBack)
{
    RunOnFoot();
    m_Hero->m_DebugAdvance = true;
    m_Boss->set_BossFollowPlayer(true);
    m_Boss->m_ChaseDistanceTime = 0.5f;
    Step(1, 0.1);
    EXPECT_TRUE(m_Boss->m_DizodiActive);
    EXPECT_TRUE(BodyShown());
    EXPECT_NEAR(m_Boss->m_Distance, 0.2f, 1e-5f);
    EXPECT_NEAR(m_Boss->m_DizodiDistance, 12.0f - 8.0f * 0.2f, 1e-4f);
    Step(5, 0.1);
    EXPECT_FLOAT_EQ(m_Boss->m_Distance, 1.0f);
    EXPECT_NEAR(m_Boss->m_DizodiDistance, 4.0f, 1e-4f);
    m_Boss->set_BossFollowPlayer(false);
    EXPECT_TRUE(BossPresent());
    Step(9, 0.1);
    EXPECT_TRUE(BossPresent());
    Step(2, 0.1);
    EXPECT_FALSE(BossPresent());
    EXPECT_FALSE(m_Boss->m_DizodiActive);
    EXPECT_FALSE(BodyShown());
}

// A chase called off in the frame it began (a bump and a boost together) ends the boss at once: left present
// with nothing to fall back from, it would turn the next side bump into a hit.
TEST_F(DizodiChaseTest, AChaseCalledOffBeforeItMovedEnds)
{
    RunOnFoot();
    SideBump();
    m_Hero->StopDizodiChase();
    ASSERT_TRUE(BossPresent());
    Step(1, kGrumTrackFrame);
    EXPECT_FALSE(BossPresent());
    SideBump();
    EXPECT_EQ(m_Hero->get_State(), eGrumState::Running);
    EXPECT_TRUE(BossPresent());
}

// Standing still records nothing; a body moving 0.9 units a frame is sampled every second frame; the trail keeps
// at most 17 samples, newest first, each knowing its distance to the next older one.
TEST_F(DizodiChaseTest, TheTrailSamplesEveryUnitMoved)
{
    OE::Transform* body = m_Hero->m_GrumTransform;
    body->set_position(Vector3());
    m_Trail->ResetMovement();
    ASSERT_EQ(m_Trail->m_FollowList->get_Count(), 2);
    EXPECT_FLOAT_EQ(m_Trail->m_FollowList->get_Item(0)->m_Distance, 20.0f);
    for (int frame = 0; frame < 5; ++frame)
        m_Trail->RecordTrail();
    EXPECT_EQ(m_Trail->m_FollowList->get_Count(), 2);
    std::string recorded;
    for (int frame = 1; frame <= 6; ++frame)
    {
        body->set_position(Vector3(0.0f, 0.0f, 0.9f * float(frame)));
        const int32_t before = m_Trail->m_FollowList->get_Count();
        m_Trail->RecordTrail();
        recorded += m_Trail->m_FollowList->get_Count() > before ? '1' : '0';
    }
    EXPECT_EQ(recorded, "010101");
    EXPECT_NEAR(m_Trail->m_FollowList->get_Item(0)->m_Distance, 1.8f, 1e-5f);
    for (int frame = 1; frame <= 40; ++frame)
    {
        body->set_position(Vector3(0.0f, 0.0f, 5.4f + 2.0f * float(frame)));
        m_Trail->RecordTrail();
        ASSERT_LE(m_Trail->m_FollowList->get_Count(), FollowManager::kMaxSamples);
    }
    EXPECT_EQ(m_Trail->m_FollowList->get_Count(), FollowManager::kMaxSamples);
    EXPECT_NEAR(m_Trail->m_FollowList->get_Item(0)->m_Position.z, 85.4f, 1e-4f);
}

// A follower is placed between the samples that bracket its distance; a distance shorter than the gap to the
// newest sample puts it on that sample, and one beyond the trail leaves it where it was.
TEST_F(DizodiChaseTest, FollowersRideTheTrail)
{
    OE::Transform* body = m_Hero->m_GrumTransform;
    body->set_position(Vector3());
    m_Trail->ResetMovement();
    for (float z : {4.0f, 8.0f})
    {
        body->set_position(Vector3(0.0f, 0.0f, z));
        m_Trail->RecordTrail();
    }
    body->set_position(Vector3(0.0f, 0.0f, 10.0f));
    OE::Transform* follower = AddChild("Follower", nullptr);
    const struct
    {
        float distance;
        float z;
    } cases[] = {{5.0f, 5.0f}, {1.0f, 8.0f}, {12.0f, -2.0f}, {100.0f, -2.0f}};
    for (const auto& c : cases)
    {
        m_Trail->UpdateDistance(c.distance, follower);
        EXPECT_NEAR(follower->get_localPosition().z, c.z, 1e-4f) << c.distance;
    }
    auto* rider = follower->get_gameObject()->AddComponent<Game::FollowObject>().Get();
    rider->m_Distance = 3.0f;
    m_Hero->m_DebugAdvance = true;
    PlaceHero(1);
    m_Hero->m_DebugAdvance = true;
    body->set_position(Vector3(0.0f, 0.0f, 10.0f));
    m_Trail->ResetMovement();
    Step(1);
    EXPECT_NEAR(follower->get_localPosition().z, body->get_position().z - 3.0f, 1e-3f);
}

// A start boost begins the wall 10 units ahead on the hero's lane, where it ramps up over 2 s and runs; a further
// boost leaves it burning where it is, and the boost's end lets it burn out over 2 s.
TEST_F(DizodiChaseTest, AStartBoostBeginsTheFireWallAndItsEndEndsIt)
{
    auto* records = ScriptRuntime::ArrayOf<Game::Pickup*>::New(2);
    (*records)[0] = (*m_Pickups->m_Pickups)[0];
    auto* boost = ScriptRuntime::New<Game::Pickup>();
    boost->m_Name = String::New("Pickup_BoostStart");
    boost->m_Type = Game::ePickups::BoostStart;
    boost->m_Duration = 100.0f;
    (*records)[1] = boost;
    m_Pickups->m_Pickups = records;
    Orrin::GameObject* flames = NewObject("Flames");
    auto* particles = static_cast<::ParticleSystem*>(AddComponentToGameObject(flames, ::ParticleSystem::kClassID));
    auto* wall = Add<Game::FireWall>("Fire Wall");
    wall->m_Particles = Wrapper<OE::ParticleSystem>(particles);
    Step(1);
    RunOnFoot();
    m_Hero->m_DebugAdvance = true;
    const Vector3 heroAt = m_Hero->m_Lanes.m_CurrentLane->GetPosition(0.0f);
    m_Pickups->OnPickup(nullptr, String::New("Pickup_BoostStart"), false);
    Step(10, 0.1);
    EXPECT_EQ(wall->m_State, Game::eFireWallState::Start);
    EXPECT_NEAR(particles->GetEmissionModule().rate.scalar, 250.0f, 0.01f);
    EXPECT_NEAR(wall->get_transform()->get_position().z, heroAt.z + 10.0f, 0.05f);
    EXPECT_NEAR(wall->get_transform()->get_position().x, heroAt.x, 0.05f);
    Step(11, 0.1);
    EXPECT_EQ(wall->m_State, Game::eFireWallState::Running);
    m_Pickups->OnPickup(nullptr, String::New("Pickup_BoostStart"), false);
    Step(1, 0.1);
    EXPECT_EQ(wall->m_State, Game::eFireWallState::Running);
    EXPECT_NEAR(wall->get_transform()->get_position().z, heroAt.z + 10.0f, 0.05f);
    m_Pickups->EndPickup(Game::ePickups::BoostStart);
    Step(5, 0.1);
    EXPECT_EQ(wall->m_State, Game::eFireWallState::End);
    EXPECT_LT(particles->GetEmissionModule().rate.scalar, 2.0f * 250.0f);
    Step(20, 0.1);
    EXPECT_EQ(wall->m_State, Game::eFireWallState::Inactive);
    DestroyObjectImmediately(flames);
}

}
