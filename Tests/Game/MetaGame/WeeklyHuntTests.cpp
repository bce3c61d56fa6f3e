#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/MetaGame/User.h"
#include "Game/MetaGame/WeeklyHuntManager.h"
#include "Game/Shared/AccountExtensions.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Game::WeeklyHuntData;
using Game::WeeklyHuntManager;

int64_t g_WeeklyHuntNowTicks = 0;

int64_t WeeklyHuntNow(void*)
{
    return g_WeeklyHuntNowTicks;
}

class WeeklyHuntTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        SetNow(System::DateTime(2026, 3, 10, 12, 0, 0));
        System::DateTime::SetUtcNowSource(&WeeklyHuntNow, nullptr);
        m_User = Add<Game::User>("User");
    }
    void TearDown() override
    {
        System::DateTime::SetUtcNowSource(nullptr, nullptr);
        GameSceneTest::TearDown();
    }
    // The game's clock at a local time.
    static void SetNow(System::DateTime local)
    {
        g_WeeklyHuntNowTicks = System::DateTime::SpecifyKind(local, System::DateTimeKind::Local).ToUniversalTime().get_Ticks();
    }
    // A hunt from 1 March: weeks of 20, 30 and 40 tokens paying coins, boards and gems.
    WeeklyHuntManager* AddHunt()
    {
        WeeklyHuntManager* hunt = Add<WeeklyHuntManager>("Hunt");
        hunt->HuntStartDate->Year = 2026;
        hunt->HuntStartDate->Month = 3;
        hunt->HuntStartDate->Day = 1;
        const char* const ids[] = {"MysteryBox_Coin", "MysteryBox_Board", "Gem"};
        for (int32_t i = 0; i < 3; ++i)
        {
            auto* week = ScriptRuntime::New<WeeklyHuntData>();
            week->m_Id = System::String::New(ids[i]);
            week->m_tokenQuantity = 20 + 10 * i;
            week->m_rewardQuantity = i == 2 ? 5 : 100 * (i + 1);
            (*hunt->m_huntData)[i] = week;
        }
        Step(1);
        return hunt;
    }
    int32_t Setting(const char* key)
    {
        int32_t value = -1;
        m_User->GetSetting(System::String::New(key), value);
        return value;
    }
    Game::User* m_User = nullptr;
};

// From a start on 1 March the weeks turn at midnight of the 8th, 15th and 22nd.
TEST_F(WeeklyHuntTest, WeeksTurnAtMidnight)
{
    WeeklyHuntManager* hunt = AddHunt();
    const struct
    {
        int day, hour, minute, week;
    } cases[] = {{20, 0, 0, 1}, {1, 0, 0, 1}, {7, 23, 59, 1}, {8, 0, 0, 2}, {14, 23, 59, 2},
                 {15, 0, 0, 3}, {21, 23, 59, 3}, {22, 0, 0, 4}};
    for (const auto& c : cases)
    {
        SetNow(System::DateTime(2026, c.day == 20 ? 2 : 3, c.day, c.hour, c.minute, 0));
        EXPECT_EQ(hunt->GetCurrentWeek(), c.week) << c.day << " " << c.hour << ":" << c.minute;
    }
}

// The week's counter stops at its target; the token that reaches it earns the prize once, kept in the settings,
// so a restart of the game still grants it. Collecting grants the quantity and the counters stay.
TEST_F(WeeklyHuntTest, TheTargetEarnsThePrizeOnceAndItSurvivesARestart)
{
    m_User->SetSetting(System::String::New("HuntCount2"), 28);
    WeeklyHuntManager* hunt = AddHunt();
    ASSERT_EQ(hunt->_week, 2);
    EXPECT_EQ(hunt->GetCounter(1), 28);
    EXPECT_EQ(hunt->GetTarget(2), 30);
    hunt->TokenCollected();
    EXPECT_FALSE(hunt->get_WaitingToAwardPrize());
    hunt->TokenCollected();
    EXPECT_EQ(hunt->GetCounter(1), 30);
    EXPECT_TRUE(hunt->get_WaitingToAwardPrize());
    hunt->CollectPrize();
    EXPECT_EQ(Setting("Boost_Skateboard"), 200);
    hunt->TokenCollected();
    EXPECT_EQ(hunt->GetCounter(1), 30);
    EXPECT_FALSE(hunt->get_WaitingToAwardPrize());
    EXPECT_EQ(Setting("HuntCount2"), 30);

    // Week 3: 39 + 1 tokens, then the game restarts before the prize page.
    SetNow(System::DateTime(2026, 3, 16, 9, 0, 0));
    m_User->SetSetting(System::String::New("HuntCount3"), 39);
    WeeklyHuntManager* again = AddHunt();
    ASSERT_EQ(again->_week, 3);
    again->TokenCollected();
    EXPECT_EQ(again->GetCounter(2), 40);
    WeeklyHuntManager* restarted = AddHunt();
    EXPECT_TRUE(restarted->get_WaitingToAwardPrize());
    EXPECT_EQ(restarted->GetCounter(2), 40);
    restarted->CollectPrize();
    EXPECT_EQ(Setting("Currency_Gems"), 5);
    EXPECT_EQ(Setting("HuntPrizeEarned"), 0);
}

// After the third week tokens are refused with a warning; an unknown prize grants nothing and still clears the
// waiting prize; the debug completion fills the week.
TEST_F(WeeklyHuntTest, OverHuntsRefuseTokensAndUnknownPrizesGrantNothing)
{
    SetNow(System::DateTime(2026, 3, 22, 0, 0, 0));
    WeeklyHuntManager* over = AddHunt();
    LogCapture log;
    over->TokenCollected();
    EXPECT_TRUE(log.Contains("Should not be here. We can't collect tokens at the moment"));

    SetNow(System::DateTime(2026, 3, 2, 0, 0, 0));
    WeeklyHuntManager* hunt = AddHunt();
    (*hunt->m_huntData)[0]->m_Id = System::String::New("Trophy");
    hunt->DebugCompleteWeeklyHunt();
    EXPECT_EQ(hunt->GetCounter(0), 20);
    EXPECT_TRUE(hunt->get_WaitingToAwardPrize());
    hunt->CollectPrize();
    EXPECT_FALSE(hunt->get_WaitingToAwardPrize());
    EXPECT_EQ(Setting("Currency_Coins"), 0);
    EXPECT_TRUE(hunt->IsComplete());
}

// The prize's name is the quantity, " x ", then the name for that many.
TEST_F(WeeklyHuntTest, PrizeNamesCarryTheQuantity)
{
    WeeklyHuntManager* hunt = AddHunt();
    EXPECT_EQ(ScriptRuntime::ToUtf8(hunt->GetPrizeName(3)).substr(0, 4), "5 x ");
}
}
