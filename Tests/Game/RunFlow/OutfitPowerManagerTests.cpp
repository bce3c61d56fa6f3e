#include "Tests/Game/Shared/GameSceneTest.h"
#include "Tests/Support/ScopedFace.h"

#include "Game/RunFlow/OutfitPowerManager.h"
#include "Game/RunFlow/PickupHandler.h"
#include "Game/RunFlow/PickupManager.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Game/RunFlow/RunFrontEnd.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Core/GameObject.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

// The powers of worn clothing and board upgrades: sums per kind, the factors the run asks for, the upgrades a
// board's setting bits enable, and the point powers handed to the HUD.

namespace OutfitPowerManagerTestsLocal
{
using Game::eOutfitPower;
using Game::ePickups;
using Game::eSkateboardPower;
using Game::OutfitPowerManager;
using System::String;

std::vector<int32_t>& SubScores()
{
    static std::vector<int32_t> scores;
    return scores;
}
// The HUD page the front end hands out: any behaviour stands in for it, the manager only hands it back.
OrrinEngine::ScriptBehaviour*& HudPage()
{
    static OrrinEngine::ScriptBehaviour* page = nullptr;
    return page;
}

// Hands out the stand-in HUD page and keeps the sub-scores flown from it.
struct HudFrontEnd : Game::NullRunFrontEnd
{
    OrrinEngine::ScriptBehaviour* HUDEndlessPage() override { return HudPage(); }
    void SpawnSubScore(OrrinEngine::ScriptBehaviour* hud, int32_t points) override
    {
        if (hud == HudPage())
            SubScores().push_back(points);
    }
};

class OutfitPowerManagerTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        m_Manager = Add<OutfitPowerManager>("Powers");
        m_Manager->m_OutfitPowers = ScriptRuntime::New<System::Collections::Generic::List<Game::OutfitPower*>>();
        m_Manager->m_SkateboardPowers =
            ScriptRuntime::New<System::Collections::Generic::List<Game::SkateboardPower*>>();
        Power("Hat_Pirate", eOutfitPower::DizodiTimer, 20);
        Power("Torso_Pirate", eOutfitPower::DizodiTimer, 30);
        Power("Legs_Pirate", eOutfitPower::ScoreMultiplierTimer, 50);
        Power("Feet_Pirate", eOutfitPower::PointsDistance, 40);
        Power("Legs_Knight", eOutfitPower::CoinMultiplierTimer, 50);
        Power("Feet_Knight", eOutfitPower::ManualTimer, 25);
        Power("Hat_Knight", eOutfitPower::SkateboardCooldownTimer, 10);
        BoardPower("Rocket_Upgrade0", eSkateboardPower::TrailEffect, 0, 0);
        BoardPower("Rocket_Upgrade1", eSkateboardPower::JumpHeight, 1, 20);
        BoardPower("Rocket_Upgrade2", eSkateboardPower::SpeedBoost, 2, 10);
        BoardPower("Plain_Upgrade0", eSkateboardPower::Magnet, 0, 0);
        m_Trail = ScriptRuntime::New<OrrinEngine::GameObject>(String::New("Trail"));
        (*m_Manager->m_SkateboardPowers)[0]->m_Particles = m_Trail;
        SubScores().clear();
        HudPage() = Wrapper<OrrinEngine::ScriptBehaviour>(AddGameScript("HUD", "GenericFlicker"));
    }

    void Power(const char* name, eOutfitPower kind, int32_t value)
    {
        auto* power = ScriptRuntime::New<Game::OutfitPower>(String::New(name));
        power->m_PowerType = kind;
        power->m_Value = value;
        m_Manager->m_OutfitPowers->Add(power);
    }
    void BoardPower(const char* name, eSkateboardPower kind, int32_t upgrade, int32_t value)
    {
        auto* power = ScriptRuntime::New<Game::SkateboardPower>(String::New(name), upgrade);
        power->m_PowerType = kind;
        power->m_Value = value;
        m_Manager->m_SkateboardPowers->Add(power);
    }
    void Wear(std::initializer_list<std::pair<const char*, const char*>> items)
    {
        auto* outfit = ScriptRuntime::New<OutfitPowerManager::OutfitMap>();
        for (const auto& [segment, item] : items)
            outfit->Add(String::New(segment), String::New(item));
        m_Manager->RegisterOutfit(outfit);
    }

    OutfitPowerManager* m_Manager = nullptr;
    OrrinEngine::GameObject* m_Trail = nullptr;
    HudFrontEnd m_FrontEnd;
    ScopedFace<Game::RunFrontEnd> m_Installed{m_FrontEnd};
};

// Without a registered outfit or board every factor is 1, nothing is spawned or logged, and the board answers
// false, 0 and null; empty or unknown names find no power.
TEST_F(OutfitPowerManagerTest, NothingWornGrantsNothing)
{
    LogCapture log;
    for (int32_t kind = 0; kind < Game::kPickupKindCount; ++kind)
        EXPECT_FLOAT_EQ(m_Manager->PickupPower(ePickups(kind)), 1.0f) << kind;
    EXPECT_FLOAT_EQ(m_Manager->ManualPower(), 1.0f);
    EXPECT_FLOAT_EQ(m_Manager->DizodiPower(), 1.0f);
    EXPECT_FLOAT_EQ(m_Manager->SkateboardCooldownPower(), 1.0f);
    m_Manager->DistancePower();
    m_Manager->DuckJunmpPower();
    EXPECT_TRUE(SubScores().empty());
    EXPECT_FALSE(m_Manager->SkateboardPowerActive(eSkateboardPower::TrailEffect));
    EXPECT_EQ(m_Manager->SkateboardPowerValue(eSkateboardPower::JumpHeight), 0);
    EXPECT_EQ(m_Manager->SkateboardTrail(), nullptr);
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_EQ(m_Manager->GetPower(nullptr), nullptr);
    EXPECT_EQ(m_Manager->GetPower(String::New("")), nullptr);
    EXPECT_EQ(m_Manager->GetPower(String::New("Hat_Nobody")), nullptr);
    EXPECT_EQ(m_Manager->GetSkateboardPower(String::New("")), nullptr);
    EXPECT_NE(m_Manager->GetSkateboardPower(String::New("Rocket_Upgrade1")), nullptr);
}

// Two worn items of one kind sum (20 + 30 slows the chasers to 0.5) without changing the configured powers;
// a new registration replaces the sums as a whole.
TEST_F(OutfitPowerManagerTest, SameKindsSumAndRegistrationReplaces)
{
    Wear({{"Hat", "Hat_Pirate"}, {"Torso", "Torso_Pirate"}, {"Feet", "Feet_Knight"}, {"Legs", ""}});
    EXPECT_FLOAT_EQ(m_Manager->DizodiPower(), 0.5f);
    EXPECT_FLOAT_EQ(m_Manager->ManualPower(), 1.25f);
    EXPECT_EQ(m_Manager->GetPower(String::New("Hat_Pirate"))->m_Value, 20);
    Wear({{"Hat", "Hat_Knight"}});
    EXPECT_FLOAT_EQ(m_Manager->DizodiPower(), 1.0f);
    EXPECT_FLOAT_EQ(m_Manager->ManualPower(), 1.0f);
    EXPECT_FLOAT_EQ(m_Manager->SkateboardCooldownPower(), 0.9f);
}

// The coin multiplier is lengthened by the score multiplier's power, never by its own kind; a lengthened
// pickup logs once, the others log nothing.
TEST_F(OutfitPowerManagerTest, PickupFactorsFollowTheirTable)
{
    Wear({{"Legs", "Legs_Pirate"}});
    {
        LogCapture log;
        EXPECT_FLOAT_EQ(m_Manager->PickupPower(ePickups::CoinMultiplier), 1.5f);
        EXPECT_FLOAT_EQ(m_Manager->PickupPower(ePickups::ScoreMultiplier), 1.5f);
        EXPECT_EQ(log.Count("Pickup Powered up"), 2);
        for (ePickups other : {ePickups::Invincibility, ePickups::BoostStart, ePickups::Coin, ePickups::CoinJump,
                               ePickups::CoinBag, ePickups::Magnet})
            EXPECT_FLOAT_EQ(m_Manager->PickupPower(other), 1.0f) << int(other);
        EXPECT_EQ(log.Count("Pickup Powered up"), 2);
    }
    Wear({{"Legs", "Legs_Knight"}});
    EXPECT_FLOAT_EQ(m_Manager->PickupPower(ePickups::CoinMultiplier), 1.0f);
}

// Setting bits enable upgrades: 5 gives upgrades 0 and 2, 7 all three, 0 none; an upgrade without a power
// is skipped.
TEST_F(OutfitPowerManagerTest, BoardSettingsEnableUpgrades)
{
    struct
    {
        const char* board;
        int32_t settings;
        bool trail, jump, speed;
    } const cases[] = {
        {"Rocket", 5, true, false, true},
        {"Rocket", 7, true, true, true},
        {"Rocket", 0, false, false, false},
        {"Plain", 7, false, false, false},
    };
    for (const auto& c : cases)
    {
        m_Manager->RegisterSkateboard(String::New(c.board), c.settings);
        EXPECT_EQ(m_Manager->SkateboardPowerActive(eSkateboardPower::TrailEffect), c.trail) << c.settings;
        EXPECT_EQ(m_Manager->SkateboardPowerActive(eSkateboardPower::JumpHeight), c.jump) << c.settings;
        EXPECT_EQ(m_Manager->SkateboardPowerValue(eSkateboardPower::SpeedBoost), c.speed ? 10 : 0) << c.settings;
        EXPECT_EQ(m_Manager->SkateboardTrail(), c.trail ? m_Trail : nullptr) << c.settings;
    }
    EXPECT_TRUE(m_Manager->SkateboardPowerActive(eSkateboardPower::Magnet));
}

// Point powers hand their value to the HUD page found at the start, only while worn; without a HUD page nothing
// is spawned.
TEST_F(OutfitPowerManagerTest, PointPowersSpawnSubScores)
{
    Wear({{"Feet", "Feet_Pirate"}});
    m_Manager->DistancePower();
    EXPECT_TRUE(SubScores().empty()) << "no HUD page before the start";
    Step();
    EXPECT_EQ(m_Manager->m_HUDEndlessPage, HudPage());
    m_Manager->DistancePower();
    m_Manager->DuckJunmpPower();
    EXPECT_EQ(SubScores(), std::vector<int32_t>{40});
}

// The pickup manager asks the worn powers: the pickup factor lengthens the upgrades' share of a duration,
// and the skateboard's cooldown shrinks by the cooldown power.
TEST_F(OutfitPowerManagerTest, PickupManagerAppliesTheWornPowers)
{
    auto* pickups = Add<Game::PickupManager>("Pickups");
    auto* record = ScriptRuntime::New<Game::Pickup>();
    record->m_Name = String::New("Pickup_CoinMultiplier");
    record->m_Type = ePickups::CoinMultiplier;
    record->m_Duration = 10.0f;
    record->m_UpgradeDuration = 2.5f;
    pickups->m_Pickups = ScriptRuntime::ArrayOf<Game::Pickup*>::New(1);
    (*pickups->m_Pickups)[0] = record;
    pickups->m_Upgrades = ScriptRuntime::ArrayOf<int32_t>::New(Game::kPickupKindCount);
    (*pickups->m_Upgrades)[int(ePickups::CoinMultiplier)] = 2;
    EXPECT_FLOAT_EQ(pickups->GetUpgradedDuration(record), 15.0f);
    Wear({{"Legs", "Legs_Pirate"}, {"Hat", "Hat_Knight"}});
    EXPECT_FLOAT_EQ(pickups->GetUpgradedDuration(record), 17.5f);
    Game::PickupHandler* board = pickups->AddPickup(ePickups::Skateboard, nullptr, 5.0f, false, 10.0f);
    ASSERT_NE(board, nullptr);
    EXPECT_FLOAT_EQ(board->m_Cooldown, 9.0f);
}

}
