#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/MetaGame/MissionManager.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/GameFlow.h"
#include "Game/RunFlow/GrumPickups.h"
#include "Game/Screens/ToastManager.h"
#include "Game/Shared/JSONBuilder.h"
#include "Game/Shared/PickupTypes.h"
#include "Platform/Host/PreferencesStore.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Game::EMissionLength;
using Game::EMissionType;
using Game::Mission;
using Game::MissionGroup;
using Game::MissionManager;

System::String* MissionStr(const char* text)
{
    return System::String::New(text);
}

Mission* NewMission(EMissionType type, int32_t target, EMissionLength length = EMissionLength::k_multipleSessions)
{
    auto* mission = ScriptRuntime::New<Mission>();
    mission->m_missionType = type;
    mission->m_param1 = target;
    mission->m_missionLength = length;
    return mission;
}

// Sets named "Set 1".."Set N": a jump, a coin and a roll mission each (the coin mission lasts one run).
MissionGroup* NewSet(int32_t number)
{
    auto* group = ScriptRuntime::New<MissionGroup>();
    group->m_debugName = System::String::New("Set " + std::to_string(number));
    (*group->m_missions)[0] = NewMission(EMissionType::k_jump, 2);
    (*group->m_missions)[1] = NewMission(EMissionType::k_collectCoins, 10, EMissionLength::k_oneSession);
    (*group->m_missions)[2] = NewMission(EMissionType::k_roll, 3);
    return group;
}

class MissionTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        m_User = Add<Game::User>("User");
        m_Toasts = Add<Game::ToastManager>("Toasts");
        m_Game = AddGameController("Game");
        m_Missions = Add<MissionManager>("Missions");
        m_Missions->m_missionGroups = ScriptRuntime::ArrayOf<MissionGroup*>::New(kSets);
        for (int32_t i = 0; i < kSets; ++i)
            (*m_Missions->m_missionGroups)[i] = NewSet(i + 1);
        m_Game->set_tutorialComplete(true);
    }

    // The hero's Start loads the active set.
    void AddHero(int32_t maxMultiplier = 2)
    {
        m_Hero = Add<Game::GrumController>("Hero");
        m_Hero->m_maxScoreMultiplier = maxMultiplier;
        Step(2);
    }

    std::string ActiveName() { return ScriptRuntime::ToUtf8(m_Missions->get_activeMissionGroup()->m_debugName); }
    Mission* Active(int32_t index) { return (*m_Missions->GetActiveMissions())[index]; }

    void FinishSet()
    {
        m_Missions->IncrementMissionScore(EMissionType::k_jump, 2);
        m_Missions->IncrementMissionScore(EMissionType::k_collectCoins, 10);
        m_Missions->IncrementMissionScore(EMissionType::k_roll, 3);
    }

    int StoredInt(const char* key)
    {
        PreferencesStore fresh;
        return fresh.Open(m_Folder / "prefs") ? fresh.GetInt(key, -1) : -1;
    }

    int32_t Setting(const char* key)
    {
        int32_t value = -1;
        m_User->GetSetting(MissionStr(key), value);
        return value;
    }

    static constexpr int32_t kSets = 4;
    Game::User* m_User = nullptr;
    Game::ToastManager* m_Toasts = nullptr;
    Game::GameFlow* m_Game = nullptr;
    Game::GrumController* m_Hero = nullptr;
    MissionManager* m_Missions = nullptr;
};

// A fresh player is at level 1 with the first set; finishing it stores level 2 and the second set, raises the
// score multiplier and queues a toast per mission.
TEST_F(MissionTest, AFreshPlayerFinishesTheFirstSet)
{
    LogCapture log;
    AddHero();
    EXPECT_TRUE(log.Contains("[Mission] No active mission in player data, loading from prefab"));
    EXPECT_EQ(m_Missions->get_missionLevel(), 1);
    EXPECT_EQ(m_Missions->get_missionIndex(), 1);
    EXPECT_EQ(ActiveName(), "Set 1");
    const int32_t multiplier = Game::StoredScoreMultiplier(*m_Hero);

    m_Missions->IncrementMissionScore(EMissionType::k_jump, 2);
    m_Missions->IncrementMissionScore(EMissionType::k_collectCoins, 10);
    EXPECT_EQ(m_Missions->GetCompleteMissionsInCurrentSet(), 2);
    EXPECT_EQ(m_Missions->GetTotalCompleteMissions(), 2);
    EXPECT_TRUE(m_Missions->IncrementMissionScore(EMissionType::k_roll, 3));

    EXPECT_EQ(m_Missions->get_missionLevel(), 2);
    EXPECT_EQ(m_Missions->get_missionIndex(), 2);
    EXPECT_EQ(ActiveName(), "Set 2");
    EXPECT_EQ(Game::StoredScoreMultiplier(*m_Hero), multiplier + 1);
    EXPECT_EQ(m_Missions->GetCompleteMissionsInCurrentSet(), 0);
    EXPECT_EQ(m_Missions->GetTotalCompleteMissions(), 3);
    EXPECT_EQ(m_Toasts->Queue()->get_Count(), 3);
    EXPECT_EQ(m_Toasts->Queue()->get_Item(0)->layout, Game::LayoutType::MissionComplete);
    Step(1);
    EXPECT_EQ(StoredInt("MissionLevel"), 2);
    EXPECT_NE(StoredText("MissionActive").find("\"m_debugName\":\"Set 2\""), std::string::npos);
    // The finished set's missions start again for the next time it comes round.
    EXPECT_EQ((*(*m_Missions->m_missionGroups)[0]->m_missions)[0]->m_counter, 0.0f);
}

// Past the maximum multiplier M the sets from M on repeat in a cycle of G - M; with G not above M no set can be
// named past M.
TEST_F(MissionTest, LevelsPastTheMaximumCycleThroughTheLastSets)
{
    struct Case
    {
        int32_t level, max, sets, set;
    };
    const Case cases[] = {{1, 30, 40, 1},   {30, 30, 40, 30}, {31, 30, 40, 31}, {39, 30, 40, 39},
                          {40, 30, 40, 30}, {41, 30, 40, 31}, {5, 2, 4, 3},     {6, 2, 4, 2},
                          {2, 5, 5, 2},     {6, 5, 5, 0},     {7, 5, 3, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(MissionManager::SetNumberFor(c.level, c.max, c.sets), c.set)
            << "level " << c.level << ", M " << c.max << ", G " << c.sets;
}

// Below the maximum a finished set raises the multiplier; at or above it, a mystery box: counted into the run
// during a run.
TEST_F(MissionTest, AtTheMaximumAFinishedSetGivesAMysteryBox)
{
    m_User->SetSetting(MissionStr("MissionLevel"), 2);
    AddHero(2);
    EXPECT_EQ(ActiveName(), "Set 2");
    const int32_t multiplier = Game::StoredScoreMultiplier(*m_Hero);
    m_Game->SetState(Game::GameControllerState::Endless, false);
    const int32_t boxes = m_Hero->MysteryBoxesCollected;
    FinishSet();
    EXPECT_EQ(m_Hero->MysteryBoxesCollected, boxes + 1);
    EXPECT_EQ(Game::StoredScoreMultiplier(*m_Hero), multiplier);
    EXPECT_EQ(m_Missions->get_missionLevel(), 3);
    EXPECT_EQ(ActiveName(), "Set 3");
    FinishSet();
    // Level 4 with M 2 and G 4: set 2 + (2 mod 2) = 2.
    EXPECT_EQ(ActiveName(), "Set 2");
}

// Reports of 0 and reports to complete missions change nothing, counters stop at the target, one-run missions
// start again with each run, and nothing counts before the tutorial is done.
TEST_F(MissionTest, ReportsAreCappedAndGated)
{
    AddHero();
    m_Missions->IncrementMissionScore(EMissionType::k_roll, 0);
    EXPECT_EQ(Active(2)->m_counter, 0.0f);
    m_Missions->IncrementMissionScore(EMissionType::k_collectCoins, 25);
    EXPECT_EQ(Active(1)->m_counter, 10.0f);
    EXPECT_TRUE(Active(1)->m_complete);
    m_Missions->IncrementMissionScore(EMissionType::k_roll, 2);
    EXPECT_EQ(Active(2)->GetRemain(true), 1);
    m_Missions->ResetSessionProgress();
    EXPECT_EQ(Active(1)->m_counter, 10.0f);

    Mission* coins = NewMission(EMissionType::k_collectCoins, 10, EMissionLength::k_oneSession);
    coins->m_counter = 4;
    EXPECT_EQ(coins->GetRemain(true), 6);
    EXPECT_EQ(coins->GetRemain(false), 10);

    m_Game->set_tutorialComplete(false);
    EXPECT_FALSE(m_Missions->IncrementMissionScore(EMissionType::k_roll, 1));
    EXPECT_EQ(Active(2)->m_counter, 2.0f);
}

// A ride ending in a crash adds nothing; a clean ride adds exactly one, once.
// A one-run mission keeps its progress through a save-me continue (the run goes on) and loses it only when the
// game goes back to the menu; a continue that reset it would take away what the player had in this run.
TEST_F(MissionTest, ARunsProgressLastsThroughASaveMeContinue)
{
    using State = Game::GameControllerState;
    AddHero();
    m_Game->StartEndless();
    m_Missions->IncrementMissionScore(EMissionType::k_collectCoins, 4);
    m_Game->Death();
    m_Game->SaveMeResume();
    ASSERT_EQ(Game::GetRunState()->State(), State::Endless);
    EXPECT_EQ(Active(1)->m_counter, 4.0f);
    m_Game->Result();
    m_Game->ExitGame(nullptr);
    ASSERT_EQ(Game::GetRunState()->State(), State::MainMenu);
    EXPECT_EQ(Active(1)->m_counter, 0.0f);
}

TEST_F(MissionTest, OnlyACleanSkateboardRideCounts)
{
    AddHero();
    (*m_Missions->GetActiveMissions())[0] = NewMission(EMissionType::k_skateboardNoCrash, 5);
    m_Missions->StartSkateboard();
    m_Missions->CancelSkateboard();
    m_Missions->IncrementMissionScore(EMissionType::k_skateboardNoCrash, 1);
    EXPECT_EQ(Active(0)->m_counter, 0.0f);
    m_Missions->StartSkateboard();
    m_Missions->IncrementMissionScore(EMissionType::k_skateboardNoCrash, 1);
    m_Missions->IncrementMissionScore(EMissionType::k_skateboardNoCrash, 1);
    EXPECT_EQ(Active(0)->m_counter, 1.0f);
}

// A skip costs 1600 + 200 per level above 1 and counts towards the spend missions, except its own; too few coins
// change nothing.
TEST_F(MissionTest, SkippingCostsCoinsAndCountsAsSpending)
{
    m_User->SetSetting(MissionStr("MissionLevel"), 3);
    AddHero(10);
    (*m_Missions->GetActiveMissions())[2] = NewMission(EMissionType::k_spendCoins, 5000);
    EXPECT_EQ(m_Missions->get_CurrentCost(), 2000);

    m_User->SetSetting(MissionStr("Currency_Coins"), 1999);
    EXPECT_FALSE(m_Missions->MissionSkipCallback(0, nullptr));
    EXPECT_EQ(Setting("Currency_Coins"), 1999);
    EXPECT_FALSE(Active(0)->IsComplete());

    m_User->SetSetting(MissionStr("Currency_Coins"), 5000);
    EXPECT_TRUE(m_Missions->MissionSkipCallback(0, nullptr));
    EXPECT_EQ(Setting("Currency_Coins"), 3000);
    EXPECT_TRUE(Active(0)->IsComplete());
    EXPECT_EQ(Active(2)->m_counter, 2000.0f);

    EXPECT_TRUE(m_Missions->MissionSkipCallback(2, nullptr));
    EXPECT_EQ(Setting("Currency_Coins"), 1000);
    EXPECT_EQ(Active(2)->m_counter, 5000.0f);
    EXPECT_EQ(m_Missions->GetCompleteMissionsInCurrentSet(), 2);
    EXPECT_FALSE(m_Missions->MissionSkipCallback(7, nullptr));
}

// The stored set reads back as it was written (a counter of 12 as 12.0); a stored text that is not such a set
// falls back to the level's authored set, said in the log.
TEST_F(MissionTest, TheStoredSetSurvivesARestartAndACorruptOneFallsBack)
{
    AddHero();
    m_Missions->IncrementMissionScore(EMissionType::k_roll, 2);
    Active(0)->m_counter = 12;
    Active(0)->m_param1 = 20;
    m_Missions->SaveActiveMissionGroup(false);
    Step(1);
    const std::string stored = StoredText("MissionActive");
    EXPECT_EQ(stored, "{\"kVersion\":1,\"m_debugName\":\"Set 1\",\"m_missions\":["
                      "{\"m_missionType\":2,\"m_missionLength\":1,\"m_param1\":20,\"m_param2\":1,\"m_param3\":1,"
                      "\"m_counter\":12.0,\"m_complete\":false},"
                      "{\"m_missionType\":6,\"m_missionLength\":0,\"m_param1\":10,\"m_param2\":1,\"m_param3\":1,"
                      "\"m_counter\":0.0,\"m_complete\":false},"
                      "{\"m_missionType\":9,\"m_missionLength\":1,\"m_param1\":3,\"m_param2\":1,\"m_param3\":1,"
                      "\"m_counter\":2.0,\"m_complete\":false}]}");
    m_Missions->LoadActiveMission();
    EXPECT_NE(m_Missions->get_activeMissionGroup(), (*m_Missions->m_missionGroups)[0]);
    EXPECT_EQ(Active(0)->m_counter, 12.0f);
    EXPECT_EQ(Active(2)->m_counter, 2.0f);
    m_Missions->jsonBuilder->Clear();
    m_Missions->get_activeMissionGroup()->ToJSON(m_Missions->jsonBuilder);
    EXPECT_EQ(ScriptRuntime::ToUtf8(m_Missions->jsonBuilder->BuilderText()), stored);

    const char* const corrupt[] = {"{\"kVersion\":1,", "[1,2,3]", "{\"m_debugName\":\"x\",\"m_missions\":[]}",
                                   "{\"m_debugName\":\"x\",\"m_missions\":[{},{},{}]}",
                                   "{\"m_debugName\":\"x\",\"m_missions\":[{\"m_missionType\":99,\"m_missionLength\":1,"
                                   "\"m_param1\":1,\"m_param2\":1,\"m_param3\":1,\"m_counter\":0.0,\"m_complete\":false},"
                                   "{},{}]}"};
    for (const char* text : corrupt)
    {
        SCOPED_TRACE(text);
        m_User->SetSetting(MissionStr("MissionActive"), MissionStr(text));
        LogCapture log;
        m_Missions->LoadActiveMission();
        EXPECT_TRUE(log.Contains("[Mission] The stored mission set cannot be read, loading from prefab"));
        EXPECT_EQ(m_Missions->get_activeMissionGroup(), (*m_Missions->m_missionGroups)[0]);
    }
}

// Texts come from the kind's key, with "OneRun" for one-run missions; an unknown kind uses "Null".
TEST_F(MissionTest, MissionTextKeys)
{
    EXPECT_STREQ(Mission::TextKey(EMissionType::k_runInSameLane), "Missions_StaySameLane");
    EXPECT_STREQ(Mission::TextKey(EMissionType::k_grindCombo), "Missions_GrindCombo");
    EXPECT_EQ(Mission::TextKey(EMissionType(18)), nullptr);
    LogCapture log;
    NewMission(EMissionType(40), 1)->GetMissionText();
    EXPECT_TRUE(log.Contains("Mission without text description"));
}

}
