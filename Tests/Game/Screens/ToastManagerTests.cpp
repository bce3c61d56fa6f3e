#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/RunFlow/GameController.h"
#include "Game/Screens/ToastManager.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Game::LayoutType;
using Game::ToastManager;
using Game::ToastMessageData;

class ToastTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        m_Toasts = Add<ToastManager>("Toasts");
        m_Game = Add<Game::GameController>("Game");
    }
    ToastMessageData* Toast(const char* name)
    {
        std::vector<std::string>* shown = &m_Shown;
        return ToastMessageData::CreateMissionComplete(
            System::String::New(name),
            System::Action<>::FromLambda([shown, name] { shown->push_back(name); }));
    }
    ToastManager* m_Toasts = nullptr;
    Game::GameController* m_Game = nullptr;
    std::vector<std::string> m_Shown;
};

// Toasts queued while loading wait for a state that shows them to be a second old, then go one a frame, in
// order, each finishing (its action run once) before the next starts.
TEST_F(ToastTest, QueuedToastsWaitAndShowInOrder)
{
    for (const char* name : {"one", "two", "three"})
        ToastManager::QueueToast(Toast(name));
    Step(2);
    ASSERT_EQ(m_Game->get_state(), Game::GameControllerState::MainMenu);
    Step(5);
    EXPECT_TRUE(m_Shown.empty());
    m_Game->SetState(Game::GameControllerState::Intro, false);
    Step(15);
    EXPECT_TRUE(m_Shown.empty());
    m_Game->SetState(Game::GameControllerState::Endless, false);
    Step(8);
    EXPECT_TRUE(m_Shown.empty());
    Step(6);
    EXPECT_EQ(m_Shown, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(m_Toasts->Queue()->get_Count(), 0);
    EXPECT_EQ(m_Toasts->m_activeType, Game::eToastType::None);
}

// Each factory picks its layout; a plain message keeps its reward line and background flag.
TEST_F(ToastTest, FactoriesChooseTheLayout)
{
    EXPECT_EQ(ToastMessageData::CreateAward(System::String::New("a"), nullptr)->layout, LayoutType::Award);
    EXPECT_EQ(Toast("m")->layout, LayoutType::MissionComplete);
    ToastMessageData* word = ToastMessageData::CreateDailyWord(System::String::New("w"), false, nullptr);
    EXPECT_EQ(word->layout, LayoutType::Auto);
    EXPECT_FALSE(word->completeBackgroundColor);
    ToastMessageData* plain = ToastMessageData::CreateMessage(System::String::New("p"), System::String::New("Icon"),
                                                              nullptr, System::String::New("x2"), true, nullptr);
    EXPECT_EQ(plain->layout, LayoutType::Auto);
    EXPECT_EQ(ScriptRuntime::ToUtf8(plain->rewardDesc), "x2");
    EXPECT_TRUE(ScriptRuntime::New<ToastMessageData>()->completeBackgroundColor);
}
}
