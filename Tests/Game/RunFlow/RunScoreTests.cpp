#include "Tests/Game/RunFlow/GrumTrackTest.h"

#include "Game/MetaGame/DailyEvent.h"
#include "Game/MetaGame/DailyEventManager.h"
#include "Game/RunFlow/GrumPickups.h"
#include "Game/RunFlow/RunScore.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

// The run's score counted by the run flow alone: these run under the null front end, where no screen counts.

namespace
{
using Game::ePickups;

class RunScoreTest : public GrumTrackTest
{
protected:
    void SetUp() override
    {
        GrumTrackTest::SetUp();
        m_Score = Game::RunScore::Live();
        ASSERT_NE(m_Score, nullptr);
        m_Pickups->m_Pickups = ScriptRuntime::ArrayOf<Game::Pickup*>::New(1);
        auto* coin = ScriptRuntime::New<Game::Pickup>();
        coin->m_Name = System::String::New("Pickup_CoinSmall");
        coin->m_Type = ePickups::Coin;
        coin->m_Value = 1;
        (*m_Pickups->m_Pickups)[0] = coin;
    }
    const Game::RunResult& Run() { return m_Score->m_Result; }
    void TakeCoin() { m_Pickups->OnPickup(nullptr, System::String::New("Pickup_CoinSmall"), false); }
    void SetPowerUp(ePickups kind, bool on)
    {
        const int32_t bit = 1 << int32_t(kind);
        m_Pickups->m_PickupBits = on ? m_Pickups->m_PickupBits | bit : m_Pickups->m_PickupBits & ~bit;
    }
    Game::RunScore* m_Score = nullptr;
};

// Double coins double the coins but not their points; the football bonus doubles the points only; coins taken
// away stop at none. Points go by the hero's multiplier.
TEST_F(RunScoreTest, CoinsCountWithTheirBonuses)
{
    const int32_t multiplier = Game::CurrentScoreMultiplier(*m_Hero);
    m_Score->AddCoins(1);
    EXPECT_EQ(Run().m_Coins, 1);
    EXPECT_EQ(Run().m_Score, 1 * multiplier);
    m_Score->m_DoubleCoins = true;
    m_Score->AddCoins(3);
    EXPECT_EQ(Run().m_Coins, 7);
    EXPECT_EQ(Run().m_Score, 4 * multiplier);
    m_Score->m_DoubleCoins = false;
    // The bonus is the running daily event's, not a flag of its own.
    auto* football = ScriptRuntime::New<Game::DailyEvent>();
    football->type = Game::eDailyEventType::FootballCoinBonus;
    Add<Game::DailyEventManager>("Daily Events")->set_currentEvent(football);
    m_Score->AddCoins(3);
    EXPECT_EQ(Run().m_Coins, 10);
    EXPECT_EQ(Run().m_Score, 10 * multiplier);
    m_Score->RemoveCoins(4);
    EXPECT_EQ(Run().m_Coins, 6);
    m_Score->RemoveCoins(10);
    EXPECT_EQ(Run().m_Coins, 0);
}

// A coin on the track counts through the pickups with every multiplier: the coin multiplier power-up doubles it
// (and its points), the double-coins flag doubles it again, and what a boost collects is counted apart.
TEST_F(RunScoreTest, TrackCoinsCountWithEveryMultiplier)
{
    const int32_t multiplier = Game::CurrentScoreMultiplier(*m_Hero);
    struct Case
    {
        bool coinMultiplier, doubleCoins, boosting;
        int32_t coins, boostCoins, points;
    };
    const Case cases[] = {{false, false, false, 1, 0, 1},
                          {true, false, false, 2, 0, 2},
                          {true, true, false, 4, 0, 2},
                          {false, true, true, 2, 2, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.coinMultiplier << c.doubleCoins << c.boosting);
        m_Score->Reset();
        SetPowerUp(ePickups::CoinMultiplier, c.coinMultiplier);
        SetPowerUp(ePickups::Rocket, c.boosting);
        m_Score->m_DoubleCoins = c.doubleCoins;
        TakeCoin();
        EXPECT_EQ(Run().m_Coins, c.coins);
        EXPECT_EQ(Run().m_BoostCoins, c.boostCoins);
        EXPECT_EQ(Run().m_Score, c.points * multiplier);
    }
}

// The hero's run scores its distance and the record takes the distance from his frame; the log's Result line
// prints what was counted; a new run counts from zero.
TEST_F(RunScoreTest, TheRunScoresItsDistanceAndCoins)
{
    PlaceHero(1, 400.0f);
    m_Hero->m_TutorialState = false;
    for (int frame = 0; frame < 60; ++frame)
        Frame();
    TakeCoin();
    ASSERT_GT(m_Hero->m_Distance, 20.0f);
    const int32_t multiplier = Game::CurrentScoreMultiplier(*m_Hero);
    EXPECT_EQ(Run().m_Distance, int32_t(m_Hero->m_Distance));
    const int32_t distancePoints = int32_t(m_Hero->m_OldDistance) * m_Hero->m_DistanceScoreMultiplier * multiplier;
    EXPECT_EQ(Run().m_Score, distancePoints + multiplier);
    EXPECT_EQ(Run().m_Coins, 1);

    LogCapture log;
    m_Game->SetState(RunState::Result, false);
    EXPECT_TRUE(log.ContainsPart("[GameController] Result: score " + std::to_string(Run().m_Score) + ", coins 1, distance " +
                             std::to_string(Run().m_Distance) + " m"));
    m_Game->SetState(RunState::Intro, false);
    EXPECT_EQ(Run().m_Score, 0);
    EXPECT_EQ(Run().m_Coins, 0);
    EXPECT_EQ(Run().m_Distance, 0);
}

}
