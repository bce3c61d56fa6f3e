#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/MetaGame/User.h"
#include "Game/RunFlow/GameFlow.h"
#include "Game/RunFlow/PickupHandler.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/Screens/BoostStartUIController.h"
#include "Game/Shared/PickupTypes.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

#include <gtest/gtest.h>

namespace
{
using Game::BoostStartUIController;
using Game::GameControllerState;
using Game::PanelState;

class BoostStartPanelTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        m_User = Add<Game::User>("User");
        m_Game = AddGameController("Game");
        m_Pickups = Add<Game::PickupManager>("Pickups");
        auto* boost = ScriptRuntime::New<Game::Pickup>();
        boost->m_Name = System::String::New("Pickup_BoostStart");
        boost->m_Type = Game::ePickups::BoostStart;
        boost->m_Duration = 4.0f;
        m_Pickups->m_Pickups = ScriptRuntime::ArrayOf<Game::Pickup*>::New(1);
        (*m_Pickups->m_Pickups)[0] = boost;
        Step(2);
    }
    // The panel with its boost offer (the count and the video offer) and its score-boost button.
    void AddPanel(int boosts, int scoreBoosts)
    {
        m_User->SetSetting(System::String::New("Boost_BoostStart"), boosts);
        m_User->SetSetting(System::String::New("Boost_ScoreBoost"), scoreBoosts);
        ScriptBehaviour* native = AddInactive("Start Boosts", ScriptRuntime::ClassOf<BoostStartUIController>());
        m_Panel = InstanceOf<BoostStartUIController>(native);
        OrrinEngine::Transform* root = m_Panel->get_transform().Get();
        OrrinEngine::Transform* offer = AddChild("BoostStart", root);
        AddChild("WatchVideo", offer);
        AddChild("Label BoostStarts", offer);
        AddChild("ScoreBoost", root);
        native->GetGameObjectPtr()->Activate();
    }
    void BeginRun(GameControllerState from = GameControllerState::Intro)
    {
        m_Game->SetState(from, false);
        m_Game->SetState(GameControllerState::Endless, false);
        Step(1);
    }
    bool OfferShown() { return m_Panel->m_StartBoostPanel->get_activeSelf(); }
    bool ScoreBoostShown() { return m_Panel->m_ScoreBoost->get_activeSelf(); }
    int32_t Setting(const char* key)
    {
        int32_t value = 0;
        m_User->GetSetting(System::String::New(key), value);
        return value;
    }

    Game::User* m_User = nullptr;
    Game::GameFlow* m_Game = nullptr;
    Game::PickupManager* m_Pickups = nullptr;
    BoostStartUIController* m_Panel = nullptr;
};

// Without boosts and without a video the panel stays hidden through its five seconds and then closes.
TEST_F(BoostStartPanelTest, NothingToOfferStaysHiddenAndCloses)
{
    AddPanel(0, 0);
    BeginRun();
    EXPECT_EQ(m_Panel->panelState, PanelState::Active);
    EXPECT_FALSE(OfferShown());
    EXPECT_FALSE(ScoreBoostShown());
    Step(50);
    EXPECT_EQ(m_Panel->panelState, PanelState::Inactive);
    EXPECT_FALSE(OfferShown());
}

// Boosts chain while more than 2 s of the running one remain, at most three in a run; each takes one from the
// stored count. The score boost goes away for the run after one use.
TEST_F(BoostStartPanelTest, BoostsChainUpToThreeAndTheScoreBoostOnce)
{
    AddPanel(5, 2);
    BeginRun();
    EXPECT_TRUE(OfferShown());
    EXPECT_TRUE(ScoreBoostShown());
    m_Panel->ActivateScoreBoost();
    Step(1);
    EXPECT_FALSE(ScoreBoostShown());
    EXPECT_EQ(Setting("Boost_ScoreBoost"), 1);
    Game::PickupHandler* running = nullptr;
    for (int boost = 1; boost <= 3; ++boost)
    {
        SCOPED_TRACE(boost);
        m_Panel->OnButtonBoostInventory();
        Step(1);
        EXPECT_EQ(m_Panel->panelState, PanelState::Boosting);
        EXPECT_EQ(m_Panel->m_BoostsUsedThisRun, boost);
        EXPECT_EQ(OfferShown(), boost < 3);
        running = m_Pickups->GetActivePickupHandler(Game::ePickups::BoostStart);
        ASSERT_NE(running, nullptr);
        if (boost == 2)
        {
            // Within the last 2 s of the running boost nothing more is offered.
            running->m_TimeLeft = 2.0f;
            Step(1);
            EXPECT_FALSE(OfferShown());
            running->m_TimeLeft = 2.5f;
            Step(1);
            EXPECT_TRUE(OfferShown());
        }
    }
    EXPECT_EQ(Setting("Boost_BoostStart"), 2);
    // The boost's end closes the panel.
    m_Pickups->EndPickup(Game::ePickups::BoostStart);
    m_Pickups->UpdatePickups();
    Step(1);
    EXPECT_EQ(m_Panel->panelState, PanelState::Inactive);
}

// A run resumed after a crash offers nothing; a video grants the boost only when it was watched.
TEST_F(BoostStartPanelTest, NoOfferAfterAResumeAndOnlyAWatchedVideoBoosts)
{
    AddPanel(3, 0);
    BeginRun(GameControllerState::Death);
    EXPECT_EQ(m_Panel->panelState, PanelState::Inactive);
    BeginRun();
    ASSERT_EQ(m_Panel->panelState, PanelState::Active);
    m_Panel->OnVideoWatched(true);
    EXPECT_EQ(m_Panel->m_BoostsUsedThisRun, 0);
    EXPECT_FALSE(m_Panel->m_WatchedVideoThisRun);
    m_Panel->OnVideoWatched(false);
    EXPECT_EQ(m_Panel->m_BoostsUsedThisRun, 1);
    EXPECT_TRUE(m_Panel->m_WatchedVideoThisRun);
    EXPECT_TRUE(m_Pickups->IsPickupEnabled(Game::ePickups::BoostStart));
    EXPECT_FALSE(m_Panel->VideoAvailable());
}
}
