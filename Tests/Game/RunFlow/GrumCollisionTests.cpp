#include "Tests/Game/RunFlow/GrumTrackTest.h"

#include "Game/MetaGame/User.h"
#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/GrumCrash.h"
#include "Game/RunFlow/PickupHandler.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/RunFlow/RunFrontEnd.h"
#include "Game/Track/Objects/TrackObjectModel.h"
#include "Game/Track/Objects/TriggerObjectData.h"
#include "Game/Track/Objects/TriggerObjectTrackView.h"
#include "Game/Track/TrackLane.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/TagManager.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScopedFace.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

// The hero's side of collisions: what a probe touches is dispatched once per contact, by layer, and an obstacle's
// tag and the hero's situation decide between passing through, a recovery pause and death.

namespace GrumCollisionTests
{
using Game::GrumController;

class GrumCollisionTest : public GrumTrackTest
{
protected:
    void SetUp() override
    {
        GrumTrackTest::SetUp();
        m_Hero->StartRunning();
    }
    static ScriptRuntime::ArrayOf<Collider*>* Hits(std::initializer_list<Collider*> colliders)
    {
        auto* hits = ScriptRuntime::ArrayOf<Collider*>::New(int32_t(colliders.size()));
        int32_t i = 0;
        for (Collider* collider : colliders)
            (*hits)[i++] = collider;
        return hits;
    }
    bool Damaged() { return m_Hero->get_State() == Game::eGrumState::Damaged; }
};

// The front end's calls as the hero makes them, in order ("show Crack", "hide HUDEndless", "hud end", ...), and
// the screen's fades ("over", "back"); the front end that was installed answers again when it goes.
class FrontEndCalls : public Game::NullRunFrontEnd
{
public:
    FrontEndCalls() { Calls().clear(); }
    void DisplayPanel(System::String* name, bool show) override
    {
        Calls().push_back((show ? "show " : "hide ") + name->ToUtf8());
    }
    void DisplayMagazine(int32_t cover, System::String*) override
    {
        Calls().push_back("cover " + std::to_string(cover));
    }
    void HudEndGame() override { Calls().push_back("hud end"); }
    void StopRecording() override { Calls().push_back("stop recording"); }
    void StopSmashTheWitch() override { Calls().push_back("stop smash"); }
    void TutorialDisplay(System::String* name) override { Calls().push_back("hint " + name->ToUtf8()); }
    void TutorialComplete() override { Calls().push_back("tutorial complete"); }
    void FadeScreen(bool over, OrrinEngine::Color) override { fades.push_back(over ? "over" : "back"); }
    static std::vector<std::string>& Calls()
    {
        static std::vector<std::string> calls;
        return calls;
    }
    static bool Has(const std::string& call)
    {
        return std::find(Calls().begin(), Calls().end(), call) != Calls().end();
    }
    std::vector<std::string> fades;

private:
    ScopedFace<Game::RunFrontEnd> m_Installed{*this};
};

// A contact held over several late updates triggers once; after one update without it, it triggers again.
TEST_F(GrumCollisionTest, HeldContactTriggersOnce)
{
    Collider* jump = AddCollider("Jump Trigger", 14, "Trigger_Action_Jump");
    const bool touching[] = {true, true, true, false, true, true};
    const bool expected[] = {true, false, false, false, true, false};
    for (int frame = 0; frame < 6; ++frame)
    {
        m_Hero->m_BufferedJumping = false;
        Game::ProcessProbeHits(*m_Hero, touching[frame] ? Hits({jump}) : Hits({}), Hits({}));
        EXPECT_EQ(m_Hero->m_BufferedJumping, expected[frame]) << "late update " << frame;
    }
}

// Track collision in the first sphere's list shields the obstacles of both lists; in the second list it comes
// too late for the first.
TEST_F(GrumCollisionTest, TrackCollisionShieldsObstacles)
{
    Collider* track = AddCollider("Track", 10, "Untagged");
    Collider* block = AddCollider("Block", 8, "Obstacle");
    Game::ProcessProbeHits(*m_Hero, Hits({track}), Hits({block}));
    EXPECT_FALSE(Damaged());
    Game::ProcessProbeHits(*m_Hero, Hits({}), Hits({}));
    Game::ProcessProbeHits(*m_Hero, Hits({block}), Hits({track}));
    EXPECT_TRUE(Damaged());
}

enum class HeroSituation
{
    OnFoot,
    Boost,
    Invincible,
    Skateboard,
};

struct ObstacleCase
{
    HeroSituation situation;
    const char* tag;
    bool damaged;
    bool recovery;
    bool boardLeft;
};

// The table of outcomes: a boost passes everything harmless, invincibility turns a kill into a recovery pause,
// the board is lost or kept by tag, and on foot an unlisted tag kills.
TEST_F(GrumCollisionTest, ObstacleOutcomeBySituation)
{
    const ObstacleCase cases[] = {
        {HeroSituation::OnFoot, "Obstacle", true, false, false},
        {HeroSituation::OnFoot, "ObstacleNoKill", false, false, false},
        {HeroSituation::OnFoot, "ObstacleGrindRail", false, false, false},
        {HeroSituation::OnFoot, "Unlisted", true, false, false},
        {HeroSituation::Boost, "ObstacleTrain", false, false, false},
        {HeroSituation::Invincible, "ObstacleTrain", false, true, false},
        {HeroSituation::Invincible, "Obstacle", false, false, false},
        {HeroSituation::Skateboard, "ObstacleGrindRail", false, false, true},
        {HeroSituation::Skateboard, "Obstacle", false, false, false},
        {HeroSituation::Skateboard, "Unlisted", false, true, false},
    };
    Collider* block = AddCollider("Block", 8, "Obstacle");
    for (const ObstacleCase& c : cases)
    {
        m_Hero->SetState(Game::eGrumState::Running);
        m_Hero->m_RecoveryTime = 0.0f;
        OrrinEngine::Time::set_timeScale(1.0f);
        m_Pickups->ClearPickups();
        m_Hero->m_BoostState = c.situation == HeroSituation::Boost ? Game::eBoostState::RocketBoost
                                                                   : Game::eBoostState::None;
        m_Hero->m_Board.m_SkateboardState = false;
        if (c.situation == HeroSituation::Skateboard)
            m_Pickups->AddPickup(Game::ePickups::Skateboard, nullptr, 10.0f, false, 0.0f);
        ASSERT_EQ(m_Hero->m_Board.m_SkateboardState, c.situation == HeroSituation::Skateboard);
        if (c.situation == HeroSituation::Invincible)
            m_Pickups->AddPickup(Game::ePickups::Invincibility, nullptr, 10.0f, false, 0.0f);
        Game::ObstacleHit(*m_Hero, System::String::New(c.tag), block);
        const std::string name = std::to_string(int(c.situation)) + " " + c.tag;
        EXPECT_EQ(Damaged(), c.damaged) << name;
        EXPECT_EQ(OrrinEngine::Time::get_timeScale() == 0.0f, c.recovery) << name;
        if (c.situation == HeroSituation::Skateboard)
        {
            // The board's power-up ends on the pickup manager's next update, after any recovery pause.
            OrrinEngine::Time::set_timeScale(1.0f);
            Step(1);
            EXPECT_EQ(m_Pickups->get_Skateboard(), c.boardLeft) << name;
        }
        EXPECT_EQ(m_Hero->m_Board.m_SkateboardState, c.boardLeft) << name;
    }
}

// Damage ends the run once the crash's knock has played: he stops where he hit, then the cover, then the end of the run on the front end (the crack,
// the smash-the-witch event and the HUD put away, the HUD's own end, the recording stopped), a tunnel's roof back,
// the hero back at the origin; the struck object without its death name is reported.
TEST_F(GrumCollisionTest, DeathAfterTheCrashesKnock)
{
    FrontEndCalls frontEnd;
    OrrinEngine::Transform* roof = AddChild("Roof", nullptr);
    roof->get_gameObject()->SetActive(false);
    m_Hero->m_RoofTransform = roof;
    Collider* block = AddCollider("Nameless Block", 8, "Obstacle");
    LogCapture log;
    Game::OnTriggerEnterInternal(*m_Hero, block);
    ASSERT_TRUE(Damaged());
    EXPECT_TRUE(log.ContainsPart("Expected metricDeathName this to have been setup already for: Nameless Block"));
    int frames = 0;
    while (Game::GetRunState()->State() == RunState::Endless && frames < 60)
    {
        Step(1, kGrumTrackFrame);
        ++frames;
        if (Game::GetRunState()->State() == RunState::Endless)
        {
            EXPECT_EQ(m_Hero->m_DrivingVelocity, 0.0f) << "frame " << frames;
        }
    }
    EXPECT_NEAR(frames, 15, 2) << "half a second of 30 frames a second";
    EXPECT_EQ(Game::GetRunState()->State(), RunState::Death);
    EXPECT_EQ(m_Hero->get_State(), Game::eGrumState::Stopped);
    const std::vector<std::string> expected = {"cover 1", "stop recording", "hide Crack", "hide SmashTheWitch",
                                               "hide HUDEndless", "hud end"};
    std::vector<std::string> ending;
    for (const std::string& call : FrontEndCalls::Calls())
        if (std::find(expected.begin(), expected.end(), call) != expected.end())
            ending.push_back(call);
    EXPECT_EQ(ending, expected);
    EXPECT_TRUE(roof->get_gameObject()->get_activeSelf());
    EXPECT_EQ(m_Hero->m_RoofTransform, nullptr);
    EXPECT_EQ(m_Hero->get_transform()->get_position(), Vector3());
}

// The fatal hit's crash cutscene picks the results cover: a train the trample cover, a wall the obstacle cover, a
// hurdle, a car or no cutscene at all the generic one.
TEST_F(GrumCollisionTest, DeathCoverFollowsTheCrashCutscene)
{
    FrontEndCalls frontEnd;
    const struct
    {
        bool hasCollision;
        Game::eCollisionCutsceneType type;
        int32_t cover;
    } cases[] = {{true, Game::eCollisionCutsceneType::Train, 2},  {true, Game::eCollisionCutsceneType::Wall, 3},
                 {true, Game::eCollisionCutsceneType::Hurdle, 1}, {true, Game::eCollisionCutsceneType::Car, 1},
                 {true, Game::eCollisionCutsceneType::None, 1},   {false, Game::eCollisionCutsceneType::None, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.type) * 2 + int(c.hasCollision));
        Collider* block = AddCollider("Block", 8, "Obstacle");
        if (c.hasCollision)
        {
            OrrinEngine::Transform* holder = AddChild("Block Collision", nullptr);
            auto* collision = holder->get_gameObject()->AddComponent<Game::TrackObjectCollision>().Get();
            collision->metricDeathName = System::String::New("Block");
            collision->cutsceneInfo = ScriptRuntime::New<Game::CollisionCutsceneInfo>();
            collision->cutsceneInfo->type = c.type;
            block->get_transform()->SetParent(holder);
        }
        FrontEndCalls::Calls().clear();
        m_Hero->SetState(Game::eGrumState::Running);
        LogCapture log;
        Game::ObstacleHit(*m_Hero, System::String::New("Obstacle"), block);
        ASSERT_TRUE(Damaged());
        EXPECT_EQ(m_Hero->m_DamageCollisionCutsceneType, int32_t(c.type));
        Game::Death(*m_Hero);
        std::vector<std::string> covers;
        std::copy_if(FrontEndCalls::Calls().begin(), FrontEndCalls::Calls().end(), std::back_inserter(covers),
                     [](const std::string& call) { return call.rfind("cover ", 0) == 0; });
        EXPECT_EQ(covers, std::vector<std::string>{"cover " + std::to_string(c.cover)});
    }
}

// A recovery stops the game under the smoke screen; while it runs down a second obstacle is ignored, though
// invincibility is already over; the smoke goes two seconds of game time after the pause, not during it.
TEST_F(GrumCollisionTest, RecoveryIgnoresTheNextHit)
{
    FrontEndCalls frontEnd;
    Collider* block = AddCollider("Block", 8, "Obstacle");
    m_Pickups->AddPickup(Game::ePickups::Invincibility, nullptr, 10.0f, false, 0.0f);
    Game::ObstacleHit(*m_Hero, System::String::New("Unlisted"), block);
    ASSERT_GT(m_Hero->m_RecoveryTime, 0.0f);
    EXPECT_EQ(OrrinEngine::Time::get_timeScale(), 0.0f);
    EXPECT_EQ(FrontEndCalls::Calls(), std::vector<std::string>{"show Smokescreen"});
    m_Pickups->ClearPickups();
    Game::TriggeObstacle(*m_Hero, block);
    EXPECT_FALSE(Damaged());
    // Frozen frames count no game time: the smoke stays through the pause, which ends on the unscaled clock, and
    // goes two seconds of game time after the hit.
    const float hitTime = OrrinEngine::Time::get_time();
    int frozen = 0;
    for (; frozen < 100 && OrrinEngine::Time::get_timeScale() == 0.0f; ++frozen)
        Step(1);
    ASSERT_EQ(OrrinEngine::Time::get_timeScale(), 1.0f);
    EXPECT_GT(frozen, 1);
    EXPECT_FALSE(FrontEndCalls::Has("hide Smokescreen"));
    for (int steps = 0; steps < 40 && !FrontEndCalls::Has("hide Smokescreen"); ++steps)
        Step(1);
    EXPECT_TRUE(FrontEndCalls::Has("hide Smokescreen"));
    EXPECT_NEAR(OrrinEngine::Time::get_time() - hitTime, 2.0f, 0.25f);
}

// The body's physics report and the probes' next touch of the same trigger act once: a knocker pushes one lane.
TEST_F(GrumCollisionTest, BodyReportAndProbeDispatchOnce)
{
    Collider* jump = AddCollider("Jump Trigger", 14, "Trigger_Action_Jump");
    Game::OnTriggerEnterDelegated(*m_Hero, jump);
    EXPECT_TRUE(m_Hero->m_BufferedJumping);
    m_Hero->m_BufferedJumping = false;
    Game::OnTriggerEnterDelegated(*m_Hero, jump);
    Game::ProcessProbeHits(*m_Hero, Hits({jump}), Hits({}));
    EXPECT_FALSE(m_Hero->m_BufferedJumping);
    // Once the contact is over, the next touch acts again.
    Game::ProcessProbeHits(*m_Hero, Hits({}), Hits({}));
    Game::OnTriggerEnterDelegated(*m_Hero, jump);
    EXPECT_TRUE(m_Hero->m_BufferedJumping);
}

// In the tutorial an obstacle puts the hero back on the lane and at the point the last respawn trigger named; a
// trigger naming a lane its piece lacks keeps the point before it; the point lapses 200 m on, and a hit after that
// is a hit.
TEST_F(GrumCollisionTest, TutorialRespawnInsteadOfDeath)
{
    Game::StaticTrack* piece = MakePiece(MakeReference("Straight"));
    Game::TrackRefSpline* left = piece->laneSplines->get_Item(0);
    auto respawnAt = [&](const char* name, float z, System::String* lane) {
        Collider* collider = AddCollider(name, Game::RespawnTriggerData::kRespawnTriggerLayer, "Respawn");
        collider->get_transform()->set_position(Vector3(-3.0f, 0.0f, z));
        auto* data = collider->get_gameObject()->AddComponent<Game::RespawnTriggerData>().Get();
        data->respawnLane = lane;
        auto* view = collider->get_gameObject()->AddComponent<Game::RespawnTriggerTrackView>().Get();
        view->data = data;
        view->track = piece;
        return collider;
    };
    Collider* respawn = respawnAt("Respawn", 6.0f, left->get_name());
    Collider* stray = respawnAt("Stray Respawn", 12.0f, System::String::New("No such lane"));
    Collider* block = AddCollider("Block", 8, "Obstacle");
    m_Hero->m_TutorialState = true;
    Game::OnTriggerEnterInternal(*m_Hero, respawn);
    EXPECT_TRUE(Game::IsRespawnStillValid(*m_Hero));
    {
        LogCapture log;
        Game::OnTriggerEnterInternal(*m_Hero, stray);
        EXPECT_TRUE(log.ContainsPart("[Track] Respawn trigger names no lane of its track: 'No such lane'"));
    }
    Game::SetPositionAndOrientation(*m_Hero, piece->laneSplines->get_Item(2), 0.5f);
    m_Hero->SetState(Game::eGrumState::Running);
    Game::OnTriggerEnterInternal(*m_Hero, block);
    EXPECT_FALSE(Damaged());
    ASSERT_NE(m_Hero->m_Lanes.m_CurrentLane, nullptr);
    EXPECT_EQ(m_Hero->m_Lanes.m_CurrentLane->get_lane(), left);
    EXPECT_NEAR(m_Hero->get_transform()->get_position().z, 6.0f, 0.05f);
    EXPECT_NEAR(m_Hero->get_transform()->get_position().x, -3.0f, 0.05f);
    m_Hero->m_DistanceUnscaled += 201.0f;
    EXPECT_FALSE(Game::IsRespawnStillValid(*m_Hero));
    // A point that no longer holds (lapsed, or on a piece the track has recycled) is dropped: the next hit is a
    // hit, not a move back to where the track no longer is.
    Game::OnTriggerEnterInternal(*m_Hero, AddCollider("Second Block", 8, "Obstacle"));
    EXPECT_TRUE(Damaged());
    EXPECT_EQ(m_Hero->m_RespawnSpline, nullptr);
}


// A tunnel's and a duck bar's Enter and Exit triggers hold their view of the camera between them; the tunnel's
// roof, beside its trigger, hides for the view and comes back after it; a duck bar lengthens a short duck only.
TEST_F(GrumCollisionTest, TunnelAndDuckTriggersHoldTheirViews)
{
    OrrinEngine::Transform* tunnel = AddChild("Tunnel", nullptr);
    OrrinEngine::Transform* roof = AddChild("Roof", AddChild("Walls", tunnel));
    Collider* enter = AddCollider("Tunnel_Enter", 14, "Trigger_Tunnel");
    enter->get_transform()->SetParent(tunnel);
    Game::OnTriggerEnterInternal(*m_Hero, enter);
    EXPECT_TRUE(m_Hero->m_TunnelView);
    EXPECT_FALSE(roof->get_gameObject()->get_activeSelf());
    Game::OnTriggerEnterInternal(*m_Hero, AddCollider("Tunnel_Exit", 14, "Trigger_Tunnel"));
    EXPECT_FALSE(m_Hero->m_TunnelView);
    EXPECT_TRUE(roof->get_gameObject()->get_activeSelf());

    const float timers[] = {0.1f, 0.2f};
    const float lengthened[] = {0.2f, 0.2f};
    for (int i = 0; i < 2; ++i)
    {
        m_Hero->m_Height.m_DuckingTimer = timers[i];
        Game::OnTriggerEnterInternal(*m_Hero, AddCollider("Duck_Enter", 14, "Trigger_Duck"));
        EXPECT_TRUE(m_Hero->m_DuckView);
        EXPECT_FLOAT_EQ(m_Hero->m_Height.m_DuckingTimer, lengthened[i]);
        Game::OnTriggerEnterInternal(*m_Hero, AddCollider("Duck_Exit", 14, "Trigger_Duck"));
        EXPECT_FALSE(m_Hero->m_DuckView);
    }
}

// A side-view trigger turns the side view on, the next one off again; a camera asked for meanwhile is the one
// the view returns to.
TEST_F(GrumCollisionTest, SideViewTriggersToggleTheView)
{
    Game::OnTriggerEnterInternal(*m_Hero, AddCollider("Side", 14, "Trigger_SideView"));
    EXPECT_TRUE(m_Hero->m_SideView);
    m_Hero->SetCameraState(System::String::New("FollowSkateboard"), true);
    EXPECT_EQ(m_Hero->m_CameraName->ToUtf8(), "FollowSkateboard");
    Game::OnTriggerEnterInternal(*m_Hero, AddCollider("Side", 14, "Trigger_SideView"));
    EXPECT_FALSE(m_Hero->m_SideView);
}

// The running-mode trigger ends a board's ride and otherwise sets the hero running; a theme change stops him.
TEST_F(GrumCollisionTest, RunningModeAndThemeChangeTriggers)
{
    const struct
    {
        const char* tag;
        Game::eGrumState before;
        Game::eGrumState after;
    } cases[] = {{"Trigger_RunningMode", Game::eGrumState::Skateboard, Game::eGrumState::SkateboardEnd},
                 {"Trigger_RunningMode", Game::eGrumState::Boss, Game::eGrumState::Running},
                 {"Trigger_ThemeChange", Game::eGrumState::Running, Game::eGrumState::Stopped}};
    for (const auto& c : cases)
    {
        FrontEndCalls frontEnd;
        m_Hero->SetState(c.before, true);
        Game::OnTriggerEnterInternal(*m_Hero, AddCollider("Trigger", 14, c.tag));
        EXPECT_EQ(m_Hero->get_State(), c.after) << c.tag << " " << int(c.before);
        // A board's ride ending on the trigger ends the smash-the-witch event with it.
        EXPECT_EQ(FrontEndCalls::Has("stop smash"), c.before == Game::eGrumState::Skateboard) << c.tag;
    }
}

// A theme's exit stops the hero, hides the HUD and turns the screen white; two seconds on he runs again in the next
// theme with his speed and his paused power-ups, the screen fading back and the HUD shown. A run ended during the
// exit stays ended: no white screen and no restart come after it.
TEST_F(GrumCollisionTest, AThemesExitLeadsIntoTheNextTheme)
{
    for (const bool endedMeanwhile : {false, true})
    {
        FrontEndCalls frontEnd;
        const std::vector<std::string>& fades = frontEnd.fades;
        m_Hero->SetState(Game::eGrumState::Running, true);
        m_Hero->m_CurrentVelocity = 20.0f;
        m_Pickups->AddPickup(Game::ePickups::Magnet, nullptr, 10.0f, false, 0.0f);
        Collider* gate = AddCollider("ThemeChange", 14, "Trigger_ThemeChange");
        Game::OnTriggerEnterInternal(*m_Hero, gate);
        // Out of the probes' reach, as the gate is once he leaps on.
        gate->get_gameObject()->SetActive(false);
        EXPECT_EQ(m_Hero->get_State(), Game::eGrumState::Stopped);
        EXPECT_TRUE(FrontEndCalls::Has("hide HUDEndless"));
        if (endedMeanwhile)
            Game::EndGame(*m_Hero);
        const float left = m_Pickups->GetActivePickupHandler(Game::ePickups::Magnet)->get_TimeLeft();
        Step(int(1.9f / kGrumTrackFrame), kGrumTrackFrame);
        EXPECT_EQ(m_Hero->get_State(), Game::eGrumState::Stopped) << endedMeanwhile;
        EXPECT_EQ(fades, endedMeanwhile ? std::vector<std::string>{} : std::vector<std::string>{"over"});
        Step(int(0.2f / kGrumTrackFrame), kGrumTrackFrame);
        if (endedMeanwhile)
        {
            EXPECT_EQ(m_Hero->get_State(), Game::eGrumState::Stopped);
            EXPECT_TRUE(fades.empty());
            continue;
        }
        EXPECT_EQ(m_Hero->get_State(), Game::eGrumState::Running);
        EXPECT_EQ(fades, (std::vector<std::string>{"over", "back"}));
        EXPECT_EQ(FrontEndCalls::Calls().back(), "show HUDEndless");
        EXPECT_FLOAT_EQ(m_Hero->m_DrivingVelocity, 20.0f);
        Step(3);
        EXPECT_LT(m_Pickups->GetActivePickupHandler(Game::ePickups::Magnet)->get_TimeLeft(), left);
    }
}

// A tutorial trigger shows its hint by its name without the copy's suffix and refills a running board; the
// board's end trigger ends the board, the tutorial's end trigger completes the tutorial on the front end and
// starts the run's distance from nothing.
TEST_F(GrumCollisionTest, TutorialTriggers)
{
    m_Hero->m_TutorialState = true;
    m_Pickups->AddPickup(Game::ePickups::Skateboard, nullptr, 10.0f, false, 0.0f);
    m_Hero->m_Board.m_SkateboardPickupHandler = m_Pickups->GetActivePickupHandler(Game::ePickups::Skateboard);
    ASSERT_NE(m_Hero->m_Board.m_SkateboardPickupHandler, nullptr);
    m_Hero->m_Board.m_SkateboardPickupHandler->AddTime(-6.0f);
    const float left = m_Hero->m_Board.m_SkateboardPickupHandler->get_TimeLeft();
    {
        FrontEndCalls frontEnd;
        Game::OnTriggerEnterInternal(*m_Hero, AddCollider("Tutorial_Jump(Clone)", 14, "Trigger_Tutorial"));
        EXPECT_EQ(FrontEndCalls::Calls(), std::vector<std::string>{"hint Tutorial_Jump"});
        EXPECT_GT(m_Hero->m_Board.m_SkateboardPickupHandler->get_TimeLeft(), left);
        EXPECT_TRUE(m_Hero->m_Board.m_SkateboardState);
    }
    Game::OnTriggerEnterInternal(*m_Hero, AddCollider("Tutorial_SkateboardEnd", 14, "Trigger_Tutorial"));
    EXPECT_EQ(m_Hero->m_Board.m_SkateboardPickupHandler, nullptr);
    Step(1);
    EXPECT_FALSE(m_Pickups->get_Skateboard());

    FrontEndCalls frontEnd;
    m_Hero->m_Distance = m_Hero->m_DistanceUnscaled = 180.0f;
    Game::OnTriggerEnterInternal(*m_Hero, AddCollider("Tutorial_End(Clone)", 14, "Trigger_Tutorial"));
    EXPECT_FALSE(m_Hero->m_TutorialState);
    EXPECT_TRUE(Game::GetRunState()->TutorialComplete());
    EXPECT_TRUE(FrontEndCalls::Has("tutorial complete"));
    EXPECT_EQ(m_Hero->m_Distance, 0.0f);
    EXPECT_EQ(m_Hero->m_DistanceUnscaled, 0.0f);
}

// Clearing a duck bar while ducking and any jump bar count up the player's stats for their achievements; a duck
// bar passed upright counts nothing.
TEST_F(GrumCollisionTest, ObstacleDetectionCountsStats)
{
    Game::User* user = Add<Game::User>("User");
    Step(1);
    m_Hero->m_Height.m_DuckingState = false;
    Game::OnTriggerEnterInternal(*m_Hero, AddCollider("Duck Bar", 14, "Trigger_DuckDetection"));
    Game::OnTriggerEnterInternal(*m_Hero, AddCollider("Jump Bar", 14, "Trigger_JumpDetection"));
    m_Hero->m_Height.m_DuckingState = true;
    Game::OnTriggerEnterInternal(*m_Hero, AddCollider("Duck Bar", 14, "Trigger_DuckDetection"));
    int32_t ducked = 0;
    int32_t jumped = 0;
    EXPECT_TRUE(user->GetSetting(System::String::New("Stat_DuckObsticle"), ducked));
    EXPECT_TRUE(user->GetSetting(System::String::New("Stat_JumpObsticle"), jumped));
    EXPECT_EQ(ducked, 1);
    EXPECT_EQ(jumped, 1);
}

}
