#include "Tests/Game/RunFlow/GrumTrackTest.h"

#include "Game/MetaGame/AwardManager.h"
#include "Game/MetaGame/MissionManager.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/GameFlow.h"
#include "Game/RunFlow/GrumCrash.h"
#include "Game/RunFlow/GrumPickups.h"
#include "Game/RunFlow/OutfitPowerManager.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/RunFlow/RunFrontEnd.h"
#include "Game/Shared/AnimationManager.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/PhysicsTestSupport.h"
#include "Tests/Support/ScopedFace.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The board's start and end on the hero, the boosts' wingsuit and take-off, and the grind combo's growth of the
// spark effect.

namespace GrumSkateboardTestsLocal
{
namespace OE = OrrinEngine;
using Game::eAnimationPrefix;
using Game::eBoostState;
using Game::eGrumState;
using System::String;

// Everything the hero's steps touch is wired up directly in SetUp, without loading a level. Tests
// share the hero, and through him the animation manager and sparks, so each starts from its own
// call to the step under test.
class GrumSkateboardTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        // Classes and physics must be ready before the base SetUp and the objects added after it.
        EnsureEngineClassesRegistered();
        EnsurePhysicsStarted();
        GameSceneTest::SetUp();
        // A manager is made just when none is in the slot, so one left by an earlier step is
        // reused and not replaced.
        if (GetPhysicsManagerPtr() == nullptr)
            CreatePhysicsManagerInSlot();
        ::Animation::InitializeClass();
        Add<Game::User>("User");
        m_Game = AddGameController("Game");
        m_Hero = Add<Game::GrumController>("Hero");
        m_Hero->m_GrumTransform = AddChild("Grum", m_Hero->get_transform());
        m_Pickups = Add<Game::PickupManager>("Pickups");
        // The array has a single slot, holding the board's record. A test that needs other pickups
        // swaps in a longer array, as the upgrade test does.
        m_Pickups->m_Pickups = ScriptRuntime::ArrayOf<Game::Pickup*>::New(1);
        auto* board = ScriptRuntime::New<Game::Pickup>();
        board->m_Name = String::New("Pickup_Skateboard");
        board->m_Type = Game::ePickups::Skateboard;
        board->m_Duration = 10.0f;
        (*m_Pickups->m_Pickups)[0] = board;
        m_Pickups->m_PickupCollection = AddChild("Collection", nullptr);

        // The object is made inactive so that the manager's player and list can be filled in
        // first; it is activated once they are set.
        m_Native = AddInactive("Animations", ScriptRuntime::ClassOf<Game::AnimationManager>());
        m_Player = static_cast<::Animation*>(AddComponentToGameObject(m_Native->GetGameObjectPtr(), ::Animation::kClassID));
        m_Manager = InstanceOf<Game::AnimationManager>(m_Native);
        // The manager holds script-side wrappers, while the fixture keeps the native pointer. Both
        // refer to the same component.
        m_Manager->m_Animation = reinterpret_cast<OE::Animation*>(GetOrCreateScriptingWrapper(m_Player));
        m_Manager->m_AnimationList = ScriptRuntime::New<System::Collections::Generic::List<Game::AnimationItem*>>();
        // Names join an animation prefix to a move, as in Board_Cycle, and the tests compare
        // against these strings. The clips carry no curves, since only which one plays matters. A
        // step that plays another name needs it added here.
        for (const char* name : {"Wingsuit_TakeOff", "Wingsuit_Cycle", "Board_Cycle", "Sliding_Cycle", "OnFoot_Cycle",
                                 "OnFoot_JumpDescending", "Board_JumpDescending"})
        {
            auto* clip = CreateObjectFromCode<::AnimationClip>();
            clip->SetName(name);
            auto* item = ScriptRuntime::New<Game::AnimationItem>();
            item->m_Name = String::New(name);
            item->m_Clip = reinterpret_cast<OE::AnimationClip*>(GetOrCreateScriptingWrapper(clip));
            m_Manager->m_AnimationList->Add(item);
        }
        m_Native->GetGameObjectPtr()->Activate();
        m_Hero->m_GrumAnimationManager = m_Manager;

        // The sparks sit on an object the fixture makes itself, apart from the hero, and TearDown
        // destroys it by hand.
        m_Spark = NewObject("Sparks");
        m_Sparks = static_cast<::ParticleSystem*>(AddComponentToGameObject(m_Spark, ::ParticleSystem::kClassID));
        m_Hero->m_GrindEffect = reinterpret_cast<OE::ParticleSystem*>(GetOrCreateScriptingWrapper(m_Sparks));
        // One frame runs before the clips are preloaded, so the activated objects have had a step;
        // the list must already be complete when PreLoadAnimation is called.
        Step(1);
        m_Manager->PreLoadAnimation();
    }
    void TearDown() override
    {
        // The sparks go first, then the scene, then the clips, so the clips outlast the scene's
        // animation objects. Class cleanup comes last and pairs with InitializeClass in SetUp.
        DestroyObjectImmediately(m_Spark);
        GameSceneTest::TearDown();
        std::vector<Object*> clips;
        // The clips were created without an owner to destroy them, so they are looked up by class.
        // They are gathered into a list first, which keeps the destruction from disturbing the
        // search.
        Object::CollectObjectsOfClass(::AnimationClip::kClassID, &clips, false);
        for (Object* clip : clips)
            DestroyObjectImmediately(clip);
        ::Animation::CleanupClass();
    }
    // Gives the name the manager reports as current, or an empty string when it reports none, so a
    // comparison fails cleanly instead of reading through null.
    std::string Playing()
    {
        String* name = m_Manager->get_CurrentAnimation();
        return name != nullptr ? name->ToUtf8() : "";
    }

    Game::GameFlow* m_Game = nullptr;
    Game::GrumController* m_Hero = nullptr;
    Game::PickupManager* m_Pickups = nullptr;
    // The native side of the script component whose script instance is m_Manager.
    ScriptBehaviour* m_Native = nullptr;
    ::Animation* m_Player = nullptr;
    Game::AnimationManager* m_Manager = nullptr;
    Orrin::GameObject* m_Spark = nullptr;
    ::ParticleSystem* m_Sparks = nullptr;
};

// Each rail of a new group raises the combo and grows the sparks; the same group again changes nothing, and past
// five the sparks stay at their size for five.
TEST_F(GrumSkateboardTest, RailsOfNewGroupsRaiseTheCombo)
{
    OE::ParticleSystem* sparks = m_Hero->m_GrindEffect;
    // These read the native modules at the time of the call, so the same lambdas serve before and
    // after further rails. The scale is read through the script wrapper's transform instead.
    auto size = [&] { return m_Sparks->GetInitialModule().startSize.scalar; };
    auto rate = [&] { return m_Sparks->GetEmissionModule().rate.scalar; };
    Game::GrindStateReset(*m_Hero);
    // The second C belongs to the group just ridden, so four calls give a combo of 3.
    for (const char* group : {"A", "B", "C", "C"})
        Game::GrindCombo(*m_Hero, String::New(group));
    EXPECT_EQ(m_Hero->m_Grind.m_GrindRailCombo, 3);
    EXPECT_EQ(m_Hero->m_Grind.GrindComboSessionMax, 3);
    EXPECT_NEAR(size(), 0.45f, 1e-5f);
    EXPECT_NEAR(rate(), 80.0f, 1e-4f);
    EXPECT_NEAR(sparks->get_transform()->get_localScale().x, 1.6f, 1e-5f);
    // D, E and F take the combo from 3 to 6, but the effect stops at its value for 5. From 3 to 5
    // the size goes from 0.45 to 0.55, the rate from 80 to 120 and the scale from 1.6 to 2.0:
    // steps of 0.05, 20 and 0.2 for each rail. Without the limit the rate for 6 would be 140.
    for (const char* group : {"D", "E", "F"})
        Game::GrindCombo(*m_Hero, String::New(group));
    EXPECT_EQ(m_Hero->m_Grind.m_GrindRailCombo, 6);
    EXPECT_NEAR(size(), 0.55f, 1e-5f);
    EXPECT_NEAR(rate(), 120.0f, 1e-4f);
    EXPECT_NEAR(sparks->get_transform()->get_localScale().y, 2.0f, 1e-5f);
    Game::GrindStateReset(*m_Hero);
    EXPECT_EQ(m_Hero->m_Grind.m_GrindRailCombo, 0);
}

// A boost takes off from the ground but not from above the sky coins' height; it flies in the wingsuit with the
// board's time paused, and a start boost's end keeps the rocket flying.
TEST_F(GrumSkateboardTest, BoostsFlyTheWingsuit)
{
    // The hero is still at his starting height here, so the take-off clip plays first.
    Game::PickupCallback_Rocket(*m_Hero, true);
    EXPECT_EQ(m_Hero->m_AnimationPrefix, eAnimationPrefix::Wingsuit);
    EXPECT_EQ(m_Hero->get_BoostState(), eBoostState::RocketBoost);
    EXPECT_EQ(Playing(), "Wingsuit_TakeOff");
    // Ending a boost that is not the one running must not clear the state or the prefix; the
    // rocket's own end below does both.
    Game::PickupCallback_BoostStart(*m_Hero, false);
    EXPECT_EQ(m_Hero->get_BoostState(), eBoostState::RocketBoost);
    EXPECT_EQ(m_Hero->m_AnimationPrefix, eAnimationPrefix::Wingsuit);
    Game::PickupCallback_Rocket(*m_Hero, false);
    EXPECT_EQ(m_Hero->get_BoostState(), eBoostState::None);
    EXPECT_EQ(m_Hero->m_AnimationPrefix, eAnimationPrefix::OnFoot);

    // The height is set on the Grum child transform, not on the hero's own. At 17 the take-off is
    // skipped and the flight cycle plays at once.
    m_Hero->m_GrumTransform->set_localPosition(OE::Vector3(0.0f, 17.0f, 0.0f));
    Game::PickupCallback_BoostStart(*m_Hero, true);
    EXPECT_EQ(m_Hero->get_BoostState(), eBoostState::StartBoost);
    EXPECT_EQ(Playing(), "Wingsuit_Cycle");
    EXPECT_FLOAT_EQ(m_Hero->m_StartBoost_TargetVelocity, m_Hero->m_BoostStartPeakVelocity);
}

// The board starts on the hero's set, and ending it in the Skateboard state leaves the hero sliding and ducking;
// asking for a board while one runs takes none.
TEST_F(GrumSkateboardTest, TheBoardEndsInASlide)
{
    Game::SkateboardState(*m_Hero, true, false);
    EXPECT_TRUE(m_Hero->m_Board.m_SkateboardState);
    EXPECT_EQ(m_Hero->m_AnimationPrefix, eAnimationPrefix::Board);
    EXPECT_EQ(Playing(), "Board_Cycle");
    // The slide on ending depends on the hero being in the Skateboard state, so it is set before
    // the board is switched off.
    m_Hero->SetState(eGrumState::Skateboard, false);
    Game::SkateboardState(*m_Hero, false, false);
    EXPECT_EQ(m_Hero->m_AnimationPrefix, eAnimationPrefix::Sliding);
    EXPECT_TRUE(m_Hero->m_Height.m_DuckingState);

    m_Hero->m_TutorialState = false;
    m_Hero->SetState(eGrumState::Running, false);
    Game::SetSkateboard(*m_Hero, true);
    // This has to stop the test on null: otherwise the comparison after the second request could
    // pass with null on both sides.
    ASSERT_NE(m_Hero->m_Board.m_SkateboardPickupHandler, nullptr);
    EXPECT_TRUE(m_Pickups->get_Skateboard());
    Game::PickupHandler* handler = m_Hero->m_Board.m_SkateboardPickupHandler;
    // The pointer must be unchanged, which shows the running board was neither replaced nor
    // restarted under a new handler.
    Game::SetSkateboardCallback(*m_Hero);
    EXPECT_EQ(m_Hero->m_Board.m_SkateboardPickupHandler, handler);
    m_Hero->LooseSkateboard(false);
    EXPECT_EQ(m_Hero->m_Board.m_SkateboardPickupHandler, nullptr);
}
// Scripts still reach the board and multiplier steps that live beside the hero by his methods' names, each with
// its arguments in their order and its result.
TEST_F(GrumSkateboardTest, ScriptsReachTheStepsByTheHerosNames)
{
    ScriptRuntime::Class* klass = ScriptRuntime::ClassOf<Game::GrumController>();
    // Looks a method up by name and argument count among instance methods, then invokes it on the
    // hero. Arguments are passed as pointers to the values, so the variables must live through the
    // call. An unknown name records a failure and gives null, which lets the rest of the test go
    // on.
    auto call = [&](const char* name, std::vector<void*> arguments) {
        const ScriptRuntime::MethodInfo* method =
            ScriptRuntime::FindMethod(klass, name, int32_t(arguments.size()), ScriptRuntime::kFindInstanceOnly);
        EXPECT_NE(method, nullptr) << name;
        return method != nullptr ? ScriptRuntime::InvokeOrThrow(method, m_Hero, arguments.data(),
                                                                 int32_t(arguments.size()))
                                 : nullptr;
    };
    bool on = true;
    bool effects = false;
    call("SkateboardState", {&on, &effects});
    EXPECT_TRUE(m_Hero->m_Board.m_SkateboardState);
    EXPECT_EQ(Playing(), "Board_Cycle");
    // Value results come back boxed, so null is ruled out before unboxing, and the unboxed type
    // must match the method's return type.
    System::Object* prefix = call("get_AnimationPrefix", {});
    ASSERT_NE(prefix, nullptr);
    EXPECT_EQ(ScriptRuntime::Unbox<eAnimationPrefix>(prefix), eAnimationPrefix::Board);

    // The value makes a round trip through the setter and the getter, which checks both the
    // argument's passing and the result.
    int32_t stored = 7;
    call("set_CurrentScoreMultiplierRaw", {&stored});
    System::Object* read = call("get_CurrentScoreMultiplierRaw", {});
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(ScriptRuntime::Unbox<int32_t>(read), 7);
}

// The board's events reach the missions: a board the player takes counts (the run's own grant does not), a ride
// ends clean unless an obstacle knocked the board away (that hit is a soft one), and each rail of a new group feeds
// the combo and the awards' best grind multiplier.
TEST_F(GrumSkateboardTest, TheBoardAndTheRailsCountForTheMissions)
{
    m_Game->set_tutorialComplete(true);
    auto* missions = Add<Game::MissionManager>("Missions");
    missions->m_missionGroups = ScriptRuntime::ArrayOf<Game::MissionGroup*>::New(1);
    auto* group = ScriptRuntime::New<Game::MissionGroup>();
    // The order here fixes the counter indexes used below: 0 for boards used, 1 for rides without
    // a crash, 2 for the grind combo.
    const Game::EMissionType kinds[3] = {Game::EMissionType::k_useSkateboards, Game::EMissionType::k_skateboardNoCrash,
                                         Game::EMissionType::k_grindCombo};
    for (int i = 0; i < 3; ++i)
    {
        auto* mission = ScriptRuntime::New<Game::Mission>();
        mission->m_missionType = kinds[i];
        // The counts in this test reach 3 at most, well under 10.
        mission->m_param1 = 10;
        (*group->m_missions)[i] = mission;
    }
    (*missions->m_missionGroups)[0] = group;
    // The group must be in place first, as the active missions are loaded from it.
    missions->LoadActiveMission();
    // Fetches the active missions afresh on each call, so it shows the count at that moment.
    auto counter = [&](int i) { return int((*missions->GetActiveMissions())[i]->m_counter); };

    {
        // Answers yes when asked to use up a board, so the request goes through and counts as a
        // board taken by the player. The front end is declared before the scope that installs it
        // and so outlives it; both end with this block.
        struct OwnsBoards : Game::NullRunFrontEnd
        {
            bool UseSkateboard() override { return true; }
        } frontEnd;
        ScopedFace<Game::RunFrontEnd> installed(frontEnd);
        m_Hero->m_TutorialState = false;
        m_Hero->SetState(eGrumState::Running, false);
        Game::SetSkateboardCallback(*m_Hero);
    }
    EXPECT_EQ(counter(0), 1);

    // The first ride ends without a hit and counts as 1. The second has a soft hit between start
    // and end, so the counter stays at 1.
    Game::PickupCallback_Skateboard(*m_Hero, true);
    Game::PickupCallback_Skateboard(*m_Hero, false);
    EXPECT_EQ(counter(1), 1);
    Game::PickupCallback_Skateboard(*m_Hero, true);
    Game::SkateboardSoftHit();
    Game::PickupCallback_Skateboard(*m_Hero, false);
    EXPECT_EQ(counter(1), 1);

    auto* awards = Add<Game::AwardManager>("Awards");
    awards->awardData = ScriptRuntime::New<System::Collections::Generic::List<Game::AwardData*>>();
    auto* grind = ScriptRuntime::New<Game::AwardData>();
    grind->identifier = String::New("Grinder");
    grind->textTitle = grind->identifier;
    grind->conditionType = Game::eAwardConditionType::GrindMultiplierX;
    for (int i = 0; i < 3; ++i)
    {
        (*grind->conditions)[i] = ScriptRuntime::New<Game::AwardCondition>();
        (*grind->conditions)[i]->paramX = 10;
    }
    awards->awardData->Add(grind);
    awards->Load();
    Step(1);
    Game::GrindStateReset(*m_Hero);
    // The repeated B adds nothing, so four rails count as 3 for the mission and for the award
    // alike.
    for (const char* rail : {"A", "B", "B", "C"})
        Game::GrindCombo(*m_Hero, String::New(rail));
    EXPECT_EQ(counter(2), 3);
    EXPECT_EQ(awards->awardModels->get_Item(0)->counterA, 3);

    // Granting the board directly, not through SetSkateboardCallback, leaves the count of boards
    // used at 1.
    Game::SetSkateboard(*m_Hero, true);
    EXPECT_EQ(counter(0), 1);
}

// The powers of the board's upgrades start with the board as power-ups of their own records, and a board the run
// grants is no board used.
TEST_F(GrumSkateboardTest, TheBoardsUpgradePowersStartWithIt)
{
    const struct
    {
        const char* name;
        Game::ePickups kind;
    } variants[] = {{"Pickup_MagnetSkateboard", Game::ePickups::Magnet},
                    {"Pickup_InvincibilitySkateboard", Game::ePickups::Invincibility},
                    {"Pickup_CoinMultiplierSkateboard", Game::ePickups::CoinMultiplier}};
    // The first slot keeps the fixture's board record, and the three variants follow it, so
    // variant i lands in slot i + 1.
    auto* records = ScriptRuntime::ArrayOf<Game::Pickup*>::New(4);
    (*records)[0] = (*m_Pickups->m_Pickups)[0];
    for (int i = 0; i < 3; ++i)
    {
        auto* record = ScriptRuntime::New<Game::Pickup>();
        record->m_Name = String::New(variants[i].name);
        record->m_Type = variants[i].kind;
        record->m_Duration = 10.0f;
        (*records)[i + 1] = record;
    }
    m_Pickups->m_Pickups = records;
    auto* powers = Add<Game::OutfitPowerManager>("Powers");
    powers->m_OutfitPowers = ScriptRuntime::New<System::Collections::Generic::List<Game::OutfitPower*>>();
    powers->m_SkateboardPowers = ScriptRuntime::New<System::Collections::Generic::List<Game::SkateboardPower*>>();
    const Game::eSkateboardPower kinds[] = {Game::eSkateboardPower::Magnet, Game::eSkateboardPower::Invincibility,
                                            Game::eSkateboardPower::CoinMultiplier};
    for (int upgrade = 0; upgrade < 3; ++upgrade)
    {
        // Each power's name is made of the board's name and the upgrade's number, giving
        // Board_Upgrade0 to Board_Upgrade2, and the number is passed along as well.
        auto* power = ScriptRuntime::New<Game::SkateboardPower>(
            String::New("Board_Upgrade" + std::to_string(upgrade)), upgrade);
        power->m_PowerType = kinds[upgrade];
        powers->m_SkateboardPowers->Add(power);
    }
    Step(1);
    // The mask has one bit for each upgrade: 0b011 sets bits 0 and 1, so magnet and invincibility
    // are owned, and bit 2 is clear, so the coin multiplier must stay off.
    powers->RegisterSkateboard(String::New("Board"), 0b011);
    Game::SetSkateboard(*m_Hero, true);
    EXPECT_TRUE(m_Pickups->get_Skateboard());
    EXPECT_TRUE(m_Pickups->IsPickupEnabled(Game::ePickups::Magnet));
    EXPECT_TRUE(m_Pickups->IsPickupEnabled(Game::ePickups::Invincibility));
    EXPECT_FALSE(m_Pickups->IsPickupEnabled(Game::ePickups::CoinMultiplier)) << "its upgrade is not owned";
}

// Adds nothing to the track fixture; it gives the manual tests a group name of their own.
class GrumManualGaugeTest : public GrumTrackTest
{
};

// The manual balance's time left reaches the HUD's gauge each frame as a share of the full time, until it runs out
// and the manual ends; the gauge is shown when the manual starts and hidden when it ends.
TEST_F(GrumManualGaugeTest, TheGaugeFollowsTheManualsTimer)
{
    // Records the gauge's calls in order, so the test can look at the first and the last of them.
    struct Gauge : Game::NullRunFrontEnd
    {
        void GrindManualProgress(float share) override { shares.push_back(share); }
        void GrindManualEnabled(bool on) override { shown.push_back(on); }
        std::vector<float> shares;
        std::vector<bool> shown;
    } gauge;
    std::vector<float>& shares = gauge.shares;
    std::vector<bool>& shown = gauge.shown;
    // Held by pointer so that it can be taken out in the middle of the test, before the recorded
    // calls are checked.
    auto installed = std::make_unique<ScopedFace<Game::RunFrontEnd>>(gauge);
    PlaceHero(1);
    m_Hero->m_ManualTime = 0.5f;
    m_Hero->m_Grind.m_ManualTimer = 0.5f;
    m_Hero->GrindManual(true);
    // One frame of 0.1 takes the timer from 0.5 to 0.4, and 0.4 / 0.5 gives the share of 0.8.
    // Exactly one report is expected for the frame.
    Step(1, 0.1);
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_NEAR(shares[0], 0.8f, 1e-4f);
    // Five more frames carry the timer from 0.4 past zero. The last share reported is below zero,
    // so the gauge hears of the frame in which the time ran out.
    Step(5, 0.1);
    installed.reset();
    EXPECT_FALSE(m_Hero->m_Grind.m_GrindManualState);
    ASSERT_FALSE(shares.empty());
    EXPECT_LT(shares.back(), 0.0f);
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown.front());
    EXPECT_FALSE(shown.back());
}

// An outfit's manual power lengthens the manual: worn at 100 it doubles the full time the gauge measures against.
TEST_F(GrumManualGaugeTest, TheOutfitsManualPowerLengthensTheManual)
{
    auto* powers = Add<Game::OutfitPowerManager>("Powers");
    powers->m_OutfitPowers = ScriptRuntime::New<System::Collections::Generic::List<Game::OutfitPower*>>();
    powers->m_SkateboardPowers = ScriptRuntime::New<System::Collections::Generic::List<Game::SkateboardPower*>>();
    auto* power = ScriptRuntime::New<Game::OutfitPower>(String::New("Feet_Knight"));
    power->m_PowerType = Game::eOutfitPower::ManualTimer;
    power->m_Value = 100;
    powers->m_OutfitPowers->Add(power);
    m_Hero->m_ManualTime = 0.5f;
    // Checked before any outfit is registered: having the power in the list is not enough to
    // change the time.
    EXPECT_FLOAT_EQ(m_Hero->get_ManualTime(), 0.5f) << "nothing worn";
    auto* outfit = ScriptRuntime::New<Game::OutfitPowerManager::OutfitMap>();
    // The outfit maps a body slot to an item, and the item's name must match the power's for it to
    // apply.
    outfit->Add(String::New("Feet"), String::New("Feet_Knight"));
    powers->RegisterOutfit(outfit);
    // A value of 100 adds 100 percent: 0.5 + 0.5 = 1.0.
    EXPECT_FLOAT_EQ(m_Hero->get_ManualTime(), 1.0f);
    // A timer of 0.25 against the lengthened 1.0 gives 0.25; against the plain 0.5 it would give
    // 0.5, so the check tells the two apart.
    m_Hero->m_Grind.m_ManualTimer = 0.25f;
    EXPECT_FLOAT_EQ(m_Hero->m_Grind.ManualShare(m_Hero->get_ManualTime()), 0.25f);
}

}
