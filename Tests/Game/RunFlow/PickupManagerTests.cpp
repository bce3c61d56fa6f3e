#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/MetaGame/AwardManager.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/GameFlow.h"
#include "Game/RunFlow/GrumPickups.h"
#include "Game/RunFlow/PickupHandler.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/RunFlow/RunFrontEnd.h"
#include "Game/RunFlow/RunScore.h"
#include "Game/Track/Objects/CoinJumpUpgrade.h"
#include "Game/Track/Objects/PickupBase.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/TagManager.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/PhysicsTestSupport.h"
#include "Tests/Support/ScopedFace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// The pickup manager with its timed power-ups and its collection walk, the hero hearing their starts and ends.

namespace PickupManagerTestsLocal
{
using Game::ePickups;
using Game::PickupManager;
using OrrinEngine::Vector3;

Game::Pickup* PickupRecord(const char* name, ePickups kind, int value, float duration, float cooldown)
{
    auto* record = ScriptRuntime::New<Game::Pickup>();
    record->m_Name = System::String::New(name);
    record->m_Type = kind;
    record->m_Value = value;
    record->m_Duration = duration;
    record->m_UpgradeDuration = 2.5f;
    record->m_CoolDown = cooldown;
    record->m_PitchChange = kind == ePickups::Coin;
    return record;
}

class PickupManagerTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        EnsureEngineClassesRegistered();
        EnsurePhysicsStarted();
        GameSceneTest::SetUp();
        // The hero's probes ask the scene's physics every late update.
        if (GetPhysicsManagerPtr() == nullptr)
            CreatePhysicsManagerInSlot();
        m_Game = AddGameController("Game");
        m_Hero = Add<Game::GrumController>("Hero");
        m_FrontEnd.hero = m_Hero;
        m_Manager = Add<PickupManager>("Pickups");
        m_Manager->m_Pickups = ScriptRuntime::ArrayOf<Game::Pickup*>::New(5);
        (*m_Manager->m_Pickups)[0] = PickupRecord("Pickup_CoinSmall", ePickups::Coin, 1, 0.0f, 0.0f);
        (*m_Manager->m_Pickups)[1] = PickupRecord("Pickup_Magnet", ePickups::Magnet, 0, 10.0f, 0.0f);
        (*m_Manager->m_Pickups)[2] = PickupRecord("Pickup_DoubleJump", ePickups::DoubleJump, 0, 1.0f, 3.0f);
        (*m_Manager->m_Pickups)[3] = PickupRecord("Pickup_CoinMultiplier", ePickups::CoinMultiplier, 0, 10.0f, 0.0f);
        (*m_Manager->m_Pickups)[4] = PickupRecord("Pickup_ScoreMultiplier", ePickups::ScoreMultiplier, 0, 1.0f, 3.0f);
        m_Collection = AddChild("Collection", nullptr);
        m_Manager->m_PickupCollection = m_Collection;
        m_Manager->m_MagnetTransform = m_Collection;
        m_Manager->m_DoubleJumpTransform = m_Collection;
        // The game controller's loading ends in the main menu a frame after start: the intro begins from there.
        for (int frame = 0; frame < 10 && Game::GetRunState()->State() != Game::GameControllerState::MainMenu; ++frame)
            Step(1);
        // The manager works during the intro too; the hero stands, so no probes ask the physics.
        m_Game->SetState(Game::GameControllerState::Intro, false);
    }
    // How often the manager asks the front end to lay the power-up bars out, and what the hero heard of the score
    // multiplier power-up: his handler shows the multiplier's label, on or off.
    struct WatchesThePickups : Game::NullRunFrontEnd
    {
        void UpdatePickupBars() override { ++refreshes; }
        void SetLabel(System::String* name, System::String*) override
        {
            if (name->ToUtf8() == "ManagedLabel ScoreMultiplier")
                told.push_back(hero->m_scoreMultiplierPickupActive ? "on" : "off");
        }
        Game::GrumController* hero = nullptr;
        std::vector<std::string> told;
        int refreshes = 0;
    } m_FrontEnd;
    int32_t Coins() { return Game::RunScore::Live()->m_Result.m_Coins; }
    ScopedFace<Game::RunFrontEnd> m_Installed{m_FrontEnd};
    PickupManager* m_Manager = nullptr;
    Game::GameFlow* m_Game = nullptr;
    Game::GrumController* m_Hero = nullptr;
    OrrinEngine::Transform* m_Collection = nullptr;
};

// A second magnet while the first runs restarts its time at the base duration, with one handler only.
TEST_F(PickupManagerTest, SecondMagnetRestartsTheFirst)
{
    Game::PickupHandler* first = m_Manager->OnPickup(nullptr, System::String::New("Pickup_Magnet"), false);
    ASSERT_NE(first, nullptr);
    Step(20);
    EXPECT_NEAR(first->get_TimeLeft(), 8.0f, 0.01f);
    Game::PickupHandler* second = m_Manager->OnPickup(nullptr, System::String::New("Pickup_Magnet"), false);
    EXPECT_EQ(second, first);
    EXPECT_FLOAT_EQ(first->get_TimeLeft(), 10.0f);
    EXPECT_EQ(m_Manager->m_PickupList->get_Count(), 1);
}

// Coins are doubled while the coin multiplier runs, and so are their points.
TEST_F(PickupManagerTest, CoinMultiplierDoublesCoins)
{
    m_Manager->OnPickup(nullptr, System::String::New("Pickup_CoinSmall"), false);
    EXPECT_EQ(Coins(), 1);
    m_Manager->OnPickup(nullptr, System::String::New("Pickup_CoinMultiplier"), false);
    m_Manager->OnPickup(nullptr, System::String::New("Pickup_CoinSmall"), false);
    EXPECT_EQ(Coins(), 3);
    EXPECT_EQ(Game::RunScore::Live()->m_Result.m_Score, 3 * Game::CurrentScoreMultiplier(*m_Hero));
}

// Quick pickups climb in pitch by 0.01 up to 1.2; a second's pause starts again at 1.
TEST_F(PickupManagerTest, PitchClimbsOnQuickPickups)
{
    struct
    {
        float time;
        float pitch;
    } const steps[] = {{10.0f, 1.0f}, {10.5f, 1.01f}, {11.7f, 1.0f}};
    for (const auto& step : steps)
        EXPECT_NEAR(m_Manager->NextPickupPitch(step.time), step.pitch, 1e-5f) << step.time;
    for (int i = 0; i < 40; ++i)
        m_Manager->NextPickupPitch(12.0f + 0.1f * float(i));
    EXPECT_NEAR(m_Manager->m_Pitch, 1.2f, 1e-5f);
    // A pitched pickup that has no sound plays nothing, so the climb neither moves nor starts again.
    const float last = m_Manager->m_LastPickupTime;
    m_Manager->OnPickup(nullptr, System::String::New("Pickup_CoinSmall"), true);
    EXPECT_NEAR(m_Manager->m_Pitch, 1.2f, 1e-5f);
    EXPECT_EQ(m_Manager->m_LastPickupTime, last);
}

// The hero hears each start, a second pickup while one runs too. With a cooldown the end is told once, when the
// time runs out; the kind stays active for the cooldown and is then removed without telling him again.
TEST_F(PickupManagerTest, CooldownEndsWithOneMessage)
{
    m_Manager->OnPickup(nullptr, System::String::New("Pickup_ScoreMultiplier"), false);
    m_Manager->OnPickup(nullptr, System::String::New("Pickup_ScoreMultiplier"), false);
    Step(11);
    EXPECT_EQ(m_FrontEnd.told, (std::vector<std::string>{"on", "on", "off"}));
    EXPECT_TRUE(m_Manager->get_ScoreMultipler());
    Step(25);
    EXPECT_TRUE(m_Manager->get_ScoreMultipler());
    Step(10);
    EXPECT_FALSE(m_Manager->get_ScoreMultipler());
    EXPECT_EQ(m_Manager->m_PickupList->get_Count(), 0);
    EXPECT_EQ(m_FrontEnd.told.size(), 3u);
}

// A power-up of no time makes no bar that divides by zero, and a kind without a record has no duration.
TEST_F(PickupManagerTest, NoTimeIsNoTimedPowerUp)
{
    auto* handler = ScriptRuntime::New<Game::PickupHandler>(ePickups::Magnet, nullptr, 0.0f, 0.0f);
    EXPECT_EQ(handler->m_OOMaxTime, 0.0f);
    handler->Reset(0.0f);
    EXPECT_TRUE(std::isfinite(handler->m_OOMaxTime));
    handler->Update();
    EXPECT_EQ(handler->get_BarFill(), 0.0f);
    const float none = m_Manager->GetUpgradedDuration(ePickups::Rocket);
    EXPECT_EQ(none, -1.0f);
    EXPECT_EQ(m_Manager->AddPickup(ePickups::Rocket, nullptr, none, false, 0.0f), nullptr);
    EXPECT_FALSE(m_Manager->get_Boosting());
    EXPECT_EQ(m_Hero->get_BoostState(), Game::eBoostState::None);
}

// The magnet's pull grows with the hero's speed, from 50 at the slowest to 150 at the fastest.
TEST_F(PickupManagerTest, MagnetPullFollowsSpeed)
{
    const float speeds[] = {m_Hero->m_MinVelocity, m_Hero->m_MaxVelocity};
    const float pulls[] = {50.0f, 150.0f};
    for (int i = 0; i < 2; ++i)
    {
        m_Hero->m_CurrentVelocity = speeds[i];
        m_Manager->UpdateCollection();
        EXPECT_FLOAT_EQ(m_Manager->m_MagnetStrength, pulls[i]);
    }
}

// A coin inside the collection box is taken on the walk and counted; one outside is left.
TEST_F(PickupManagerTest, CoinCountedWhenTouched)
{
    auto* near = Add<Game::CoinPickup>("Near Coin");
    auto* far = Add<Game::CoinPickup>("Far Coin");
    if (NameToLayer("Default") == -1)
        RegisterDefaultTagsAndLayers();
    if (StringToTag("Pickup_CoinSmall") == -1)
        RegisterDefaultTag(kFirstUserTag + 210, "Pickup_CoinSmall");
    near->get_gameObject()->set_tag(System::String::New("Pickup_CoinSmall"));
    far->get_transform()->set_position(Vector3(0.0f, 0.0f, 10.0f));
    near->get_transform()->set_position(Vector3(0.2f, 0.5f, 0.5f));
    Step(1);
    EXPECT_EQ(Coins(), 1);
    EXPECT_FALSE(near->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(far->get_gameObject()->get_activeSelf());
}

// A ring the hero reaches is collected once as a whole and stays for its coins, which become collectable; placed
// again from its pool, it has its coins back at their places, out and not collectable.
TEST_F(PickupManagerTest, RingTakenOnceLetsItsCoinsGo)
{
    if (NameToLayer("Default") == -1)
        RegisterDefaultTagsAndLayers();
    auto* ring = Add<Game::RingPickup>("Ring");
    ring->SetFlag(Game::eBehaviour::DontDisableOnCollect, true);
    ring->get_transform()->set_position(Vector3(0.0f, 0.0f, 20.0f));
    std::vector<Game::CoinPickup*> coins;
    for (const float x : {-1.5f, 1.5f})
    {
        OrrinEngine::Transform* child = AddChild("Coin", ring->get_transform().Get());
        child->set_localPosition(Vector3(x, 0.0f, 0.0f));
        coins.push_back(child->get_gameObject()->AddComponent<Game::CoinPickup>().Get());
    }
    // Awake again, as a placed ring wakes with its coins already under it.
    ring->RingAwake();
    ring->get_gameObject()->SetActive(false);
    ring->get_gameObject()->SetActive(true);
    for (Game::CoinPickup* coin : coins)
        EXPECT_TRUE(coin->HasFlag(Game::eBehaviour::IgnoredByPickup));
    ring->get_transform()->set_position(Vector3(0.0f, 0.5f, 0.5f));
    Step(1);
    ASSERT_TRUE(ring->isPickedUp);
    EXPECT_TRUE(ring->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(ring->HasFlag(Game::eBehaviour::IgnoredByPickup)) << "taken again every frame the hero is inside";
    for (Game::CoinPickup* coin : coins)
        EXPECT_FALSE(coin->HasFlag(Game::eBehaviour::IgnoredByPickup));
    coins[0]->get_transform()->set_position(Vector3(5.0f, 0.0f, 0.0f));
    coins[1]->get_gameObject()->SetActive(false);
    ring->get_gameObject()->SetActive(false);
    ring->get_gameObject()->SetActive(true);
    EXPECT_FALSE(ring->isPickedUp);
    EXPECT_FALSE(ring->HasFlag(Game::eBehaviour::IgnoredByPickup));
    for (size_t i = 0; i < coins.size(); ++i)
    {
        EXPECT_TRUE(coins[i]->get_gameObject()->get_activeSelf()) << i;
        EXPECT_TRUE(coins[i]->HasFlag(Game::eBehaviour::IgnoredByPickup)) << i;
        EXPECT_NEAR(coins[i]->get_transform()->get_localPosition().x, i == 0 ? -1.5f : 1.5f, 1e-5f) << i;
    }
}

// A ring's coins are laid on a circle of radius 1.5 from the top, clockwise, their spins a half turn apart in all.
TEST_F(PickupManagerTest, RingArrangesItsCoins)
{
    auto* ring = Add<Game::RingPickup>("Ring");
    for (int i = 0; i < 4; ++i)
    {
        OrrinEngine::Transform* child = AddChild("Child", ring->get_transform().Get());
        child->get_gameObject()->AddComponent(ScriptRuntime::TypeObjectOf<Game::CoinPickup>());
    }
    ring->ArrangeChildCoins();
    const Vector3 positions[] = {{0, 1.5f, 0}, {1.5f, 0, 0}, {0, -1.5f, 0}, {-1.5f, 0, 0}};
    ASSERT_EQ(ring->coins->get_Length(), 4);
    for (int i = 0; i < 4; ++i)
    {
        Game::CoinPickup* coin = (*ring->coins)[i];
        const Vector3 at = coin->get_transform()->get_localPosition();
        EXPECT_NEAR(at.x, positions[i].x, 1e-5f) << i;
        EXPECT_NEAR(at.y, positions[i].y, 1e-5f) << i;
        EXPECT_FLOAT_EQ(coin->localRotOffset, 45.0f * float(i));
        EXPECT_EQ(coin->get_gameObject()->get_name()->ToUtf8(), "Coin " + std::to_string(i));
    }
}

// A coin jump's paths follow the weights of the player's level in a fixed pattern along the jump: entries below a
// weight of 1 are never chosen, and a level the table lacks gives none.
TEST_F(PickupManagerTest, CoinJumpPatternByWeight)
{
    auto entry = [](const char* path, int32_t weight) {
        auto* pickup = ScriptRuntime::New<Game::CoinJumpPickup>();
        pickup->m_PickupPath = System::String::New(path);
        pickup->m_PickupWeight = weight;
        return pickup;
    };
    auto* level = ScriptRuntime::New<Game::CoinJumpUpgrade>();
    level->m_Pickups = ScriptRuntime::ArrayOf<Game::CoinJumpPickup*>::New(3);
    (*level->m_Pickups)[0] = entry("Coin", 3);
    (*level->m_Pickups)[1] = entry("Never", 0);
    (*level->m_Pickups)[2] = entry("Gem", 1);
    m_Manager->m_CoinJumpUpgrades = ScriptRuntime::ArrayOf<Game::CoinJumpUpgrade*>::New(1);
    (*m_Manager->m_CoinJumpUpgrades)[0] = level;
    EXPECT_EQ(m_Manager->GetCoinJumpTotalWeight(0), 4);
    const struct
    {
        float along;
        const char* path;
    } cases[] = {{0.0f, "Coin"}, {0.5f, "Coin"}, {0.75f, "Coin"}, {0.8f, "Gem"}, {1.0f, "Gem"}, {1.5f, nullptr}};
    for (const auto& c : cases)
    {
        System::String* path = m_Manager->GetCoinJumpPickup(0, c.along);
        EXPECT_EQ(path != nullptr ? path->ToUtf8() : std::string("(none)"), c.path != nullptr ? c.path : "(none)")
            << c.along;
    }
    EXPECT_EQ(m_Manager->GetCoinJumpTotalWeight(1), 0);
    EXPECT_EQ(m_Manager->GetCoinJumpPickup(1, 0.5f), nullptr);
    EXPECT_EQ(m_Manager->GetCoinJumpPickup(-1, 0.5f), nullptr);
}

// The award conditions each kind of pickup feeds: a collect-type pickup taken on the track counts its value, a
// power-up counts as used whether taken or granted, and a coin feeds neither here. The run's power-ups count for
// the pickups statistic and for the "SupremePerformance" progress, which stops at 6.
TEST_F(PickupManagerTest, PickupsReachTheAwardsByKind)
{
    Game::User* user = Add<Game::User>("User");
    auto define = [](const char* id, Game::eAwardConditionType type, ePickups kind) {
        auto* data = ScriptRuntime::New<Game::AwardData>();
        data->identifier = System::String::New(id);
        data->textTitle = data->identifier;
        data->conditionType = type;
        for (int i = 0; i < 3; ++i)
        {
            auto* condition = ScriptRuntime::New<Game::AwardCondition>();
            condition->paramX = 100;
            condition->paramY = int32_t(kind);
            condition->paramZ = int32_t(Game::eAwardCollectType::Track);
            (*data->conditions)[i] = condition;
        }
        return data;
    };
    auto* awards = Add<Game::AwardManager>("Awards");
    awards->awardData = ScriptRuntime::New<System::Collections::Generic::List<Game::AwardData*>>();
    awards->awardData->Add(define("Boxes", Game::eAwardConditionType::CollectXOfPickupY, ePickups::MysteryBox));
    awards->awardData->Add(define("Coins", Game::eAwardConditionType::CollectXOfPickupY, ePickups::Coin));
    awards->awardData->Add(define("Magnets", Game::eAwardConditionType::UseXOfPickupY, ePickups::Magnet));
    auto* records = ScriptRuntime::ArrayOf<Game::Pickup*>::New(5);
    for (int i = 0; i < 4; ++i)
        (*records)[i] = (*m_Manager->m_Pickups)[i];
    (*records)[4] = PickupRecord("Pickup_MysteryBox", ePickups::MysteryBox, 2, 0.0f, 0.0f);
    (*records)[4]->m_Collect = true;
    m_Manager->m_Pickups = records;
    awards->Load();
    Step(1);
    auto counter = [&](int award) { return awards->awardModels->get_Item(award)->counterA; };
    auto touch = [&](const char* name) {
        auto* object = Add<Game::CoinPickup>(name);
        m_Manager->OnPickup(object, System::String::New(name), false);
    };
    touch("Pickup_MysteryBox");
    touch("Pickup_CoinSmall");
    EXPECT_EQ(counter(0), 2);
    EXPECT_EQ(counter(1), 0);
    m_Manager->OnPickup(nullptr, System::String::New("Pickup_Magnet"), false);
    touch("Pickup_Magnet");
    EXPECT_EQ(counter(2), 2);
    int32_t taken = 0;
    user->GetSetting(System::String::New("Stat_Pickups"), taken);
    // The second magnet only refreshes the first; the coin multiplier counts, the double jump does not.
    m_Manager->OnPickup(nullptr, System::String::New("Pickup_DoubleJump"), false);
    m_Manager->OnPickup(nullptr, System::String::New("Pickup_CoinMultiplier"), false);
    int32_t after = 0;
    user->GetSetting(System::String::New("Stat_Pickups"), after);
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(after, 2);
    for (int i = 0; i < 4; ++i)
        touch("Pickup_CoinSmall");
    EXPECT_EQ(m_Manager->m_MultiplierCount, 6);
    m_Manager->ClearPickups();
    EXPECT_EQ(m_Manager->m_MultiplierCount, 0);
    EXPECT_EQ(m_Manager->m_PickupBits, 0);
}

// The end of a run ends every running power-up at once, each telling the hero once.
TEST_F(PickupManagerTest, ClearPickupsEndsEveryPowerUp)
{
    m_Manager->OnPickup(nullptr, System::String::New("Pickup_Magnet"), false);
    m_Manager->OnPickup(nullptr, System::String::New("Pickup_ScoreMultiplier"), false);
    m_Manager->OnPickup(nullptr, System::String::New("Pickup_CoinMultiplier"), false);
    m_FrontEnd.told.clear();
    m_Manager->ClearPickups();
    EXPECT_EQ(m_FrontEnd.told, (std::vector<std::string>{"off"}));
    EXPECT_EQ(m_Manager->m_PickupList->get_Count(), 0);
    EXPECT_EQ(m_Manager->m_PickupBits, 0);
}

// A power-up's end lays the HUD's remaining bars out again.
TEST_F(PickupManagerTest, AnEndedPowerUpRefreshesTheBars)
{
    m_Manager->OnPickup(nullptr, System::String::New("Pickup_Magnet"), false);
    m_Manager->EndPickup(ePickups::Magnet);
    Step(2);
    EXPECT_FALSE(m_Manager->get_Magnet());
    EXPECT_EQ(m_FrontEnd.refreshes, 1);
}

}
