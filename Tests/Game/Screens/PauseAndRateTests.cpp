#include "Game/MetaGame/MissionManager.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/GrumController.h"
#include "Game/RunFlow/LetterPickupManager.h"
#include "Game/RunFlow/GameFlow.h"
#include "Tests/Game/RunFlow/GameControllerHooks.h"
#include "Game/RunFlow/RunFrontEnd.h"
#include "Game/Screens/PauseMenu.h"
#include "Game/Screens/RateMeScreen.h"
#include "Game/Screens/TweenTime.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/AccountExtensions.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/TagManager.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Game/Shared/GameSceneTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"
#include "UiToolkit/TweenAlpha.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIProgressBar.h"
#include "UiToolkit/UISprite.h"

#include <map>
#include <utility>
#include <string>

// The pause page and the rating prompt: the back key pauses a run and, paused, asks to quit; resuming brings the
// time scale back through the resume panel; the missions' bars and the daily countdown; and which answers stop
// the rating prompt.

namespace PauseAndRateTestsLocal
{
using Game::PauseMenu;
using Game::UI;

class PauseAndRateTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        if (NameToLayer("Default") == -1)
            RegisterDefaultTagsAndLayers();
        m_User = Add<Game::User>("User");
        OrrinEngine::Transform* root = AddChild("UI Root", nullptr);
        OrrinEngine::Transform* fade = AddChild("Fade", root);
        fade->get_gameObject()->AddComponent<UiToolkit::UIPanel>();
        AddChild("Sprite", fade)->get_gameObject()->AddComponent<UiToolkit::TweenAlpha>();
        for (const char* name : {"HUDEndless", "Resume", "Pause", "RateThisApp"})
            Panel(root, name);
        // The pause page's word labels, in place before the controller collects the managed ones.
        for (const char* name : {"ManagedLabel PauseMultiplier", "ManagedLabel PauseDailyWord",
                                 "ManagedLabel PauseDailyWordComplete", "ManagedLabel PauseDCComplete",
                                 "ManagedLabel PauseDCTimer"})
            AddChild(name, m_Panels["Pause"]->get_transform().Get())->get_gameObject()->AddComponent<UiToolkit::UILabel>();
        m_ResumeTween = m_Panels["Resume"]->AddComponent<Game::TweenTime>().Get();
        m_ResumeTween->from = 0.0f;
        m_ResumeTween->to = 1.0f;
        m_ResumeTween->duration = 1.0f;
        m_ResumeTween->set_enabled(false);
        m_Pause = m_Panels["Pause"]->AddComponent<PauseMenu>().Get();
        m_Rate = m_Panels["RateThisApp"]->AddComponent<Game::RateMeScreen>().Get();
        {
            LogCapture quiet;
            m_Ui = AddChild("Controller", root)->get_gameObject()->AddComponent<UI>().Get();
        }
        m_Game = GameControllerHooks::Hold(AddInactive("Game", GameControllerHooks::Class()), true);
    }
    void TearDown() override
    {
        OrrinEngine::Time::set_timeScale(1.0f);
        // Woken by hand on an inactive object, the controller never hears its destruction.
        GameControllerHooks::Release();
        GameSceneTest::TearDown();
    }
    void Panel(OrrinEngine::Transform* root, const char* name)
    {
        OrrinEngine::Transform* panel = AddChild(name, root);
        // Hidden, as the controller keeps every panel until it shows one.
        panel->get_gameObject()->SetActive(false);
        panel->get_gameObject()->AddComponent<UiToolkit::UIPanel>();
        m_Panels[name] = panel->get_gameObject().Get();
    }
    template <class T>
    T* Inactive(const char* name)
    {
        return InstanceOf<T>(AddInactive(name, ScriptRuntime::ClassOf<T>()));
    }
    bool Shown(const char* name) { return m_Panels[name]->get_activeSelf(); }
    // The page's three mission bars, each with its "ProgressBar", "Name" and hidden "Tick".
    void MissionBars()
    {
        m_Pause->m_missionBars = ScriptRuntime::ArrayOf<UiToolkit::UIProgressBar*>::New(3);
        for (int i = 0; i < 3; ++i)
        {
            OrrinEngine::Transform* bar = AddChild(("Mission" + std::to_string(i)).c_str(), m_Pause->get_transform().Get());
            (*m_Pause->m_missionBars)[i] = bar->get_gameObject()->AddComponent<UiToolkit::UIProgressBar>().Get();
            AddChild("ProgressBar", bar)->get_gameObject()->AddComponent<UiToolkit::UISprite>();
            AddChild("Name", bar)->get_gameObject()->AddComponent<UiToolkit::UILabel>();
            OrrinEngine::Transform* tick = AddChild("Tick", bar);
            tick->get_gameObject()->AddComponent<UiToolkit::UISprite>();
            tick->get_gameObject()->SetActive(false);
        }
    }
    std::string LabelText(const char* name)
    {
        ScriptRuntime::Ref<UiToolkit::UILabel> label = m_Ui->GetLabel(Str(name));
        return label.Get() && label->get_text() ? label->get_text()->ToUtf8() : std::string();
    }
    // The back key, as the game controller runs it.
    void Back()
    {
        ScriptRuntime::Ref<Game::BackButtonDelegate> action = GameControllerHooks::BackButton();
        ASSERT_NE(action.Get(), nullptr);
        action->Invoke();
    }

    std::map<std::string, OrrinEngine::GameObject*> m_Panels;
    Game::User* m_User = nullptr;
    UI* m_Ui = nullptr;
    PauseMenu* m_Pause = nullptr;
    Game::RateMeScreen* m_Rate = nullptr;
    Game::TweenTime* m_ResumeTween = nullptr;
    Game::GameFlow* m_Game = nullptr;
};

// The run's back key opens the pause page (time scale 0, HUD hidden); there it asks to quit, and a second press
// while the question shows confirms. Resuming shows the HUD, and the resume panel's tween brings the time
// back; the back key pauses again.
TEST_F(PauseAndRateTest, BackKeyPausesAndResumeBringsTheTimeBack)
{
    LogCapture log;
    m_Ui->DisplayPanel(Str("HUDEndless"), true);
    // A run: its back key opens the pause page.
    m_Game->SetState(Game::GameControllerState::Endless, false);
    Back();
    EXPECT_TRUE(Shown("Pause"));
    EXPECT_FALSE(Shown("HUDEndless"));
    EXPECT_FLOAT_EQ(OrrinEngine::Time::get_timeScale(), 0.0f);
    EXPECT_TRUE(Game::RunFrontEnd::Get().IsRunPaused());

    Back();
    ASSERT_NE(GameControllerHooks::BackButton(), nullptr);
    EXPECT_EQ(GameControllerHooks::BackButton()->get_Target(), reinterpret_cast<System::Object*>(m_Ui));

    Game::RunFrontEnd::Get().ResumeRun();
    EXPECT_FALSE(Shown("Pause"));
    EXPECT_TRUE(Shown("HUDEndless"));
    EXPECT_TRUE(Shown("Resume"));
    EXPECT_TRUE(m_ResumeTween->get_enabled());
    Step(12, 0.1);
    EXPECT_FLOAT_EQ(OrrinEngine::Time::get_timeScale(), 1.0f);
    // Resuming when the page is not up changes nothing.
    Game::RunFrontEnd::Get().ResumeRun();
    EXPECT_TRUE(Shown("HUDEndless"));
    Back();
    EXPECT_TRUE(Shown("Pause"));
}

// Missions at 0, 5 and 10 of 10 fill the bars 0, 0.5 and 1, the finished one tinted, ticked and named without a
// suffix; the page shows half done. A grind-combo mission names its best; at the highest multiplier the
// multiplier label is empty.
TEST_F(PauseAndRateTest, MissionBarsShowEachMissionsShare)
{
    LogCapture log;
    m_Pause->m_UiInstance = m_Ui;
    MissionBars();
    m_Pause->m_missionCompleteColour = OrrinEngine::Color{0.0f, 1.0f, 0.0f, 1.0f};
    m_Pause->m_missionInProgressColour = OrrinEngine::Color{0.0f, 0.0f, 1.0f, 1.0f};
    const PauseMenu::MissionLine missions[] = {{10, 10, false, false, Str("Run")},
                                               {10, 5, true, false, Str("Grind")},
                                               {10, 0, false, true, Str("Jump")}};
    EXPECT_FLOAT_EQ(m_Pause->FillMissionBars(missions, 3, 0, 2), 0.5f);
    auto bar = [&](int i) { return (*m_Pause->m_missionBars)[i]; };
    auto child = [&](int i, const char* name) { return bar(i)->get_transform()->Find(Str(name)); };
    EXPECT_FLOAT_EQ(bar(0)->get_value(), 0.0f);
    EXPECT_FLOAT_EQ(bar(1)->get_value(), 0.5f);
    EXPECT_FLOAT_EQ(bar(2)->get_value(), 1.0f);
    EXPECT_EQ(child(2, "ProgressBar")->GetComponent<UiToolkit::UISprite>()->get_color(), m_Pause->m_missionCompleteColour);
    EXPECT_EQ(child(0, "ProgressBar")->GetComponent<UiToolkit::UISprite>()->get_color(),
              m_Pause->m_missionInProgressColour);
    EXPECT_EQ(child(2, "Name")->GetComponent<UiToolkit::UILabel>()->get_text()->ToUtf8(), "Jump");
    // The localised suffixes read "MISSING TEXT" in a test without texts; which one is used shows in its key.
    EXPECT_NE(child(0, "Name")->GetComponent<UiToolkit::UILabel>()->get_text()->ToUtf8().find("Run - "),
              std::string::npos);
    EXPECT_TRUE(child(2, "Tick")->get_gameObject()->get_activeSelf());
}

// Paused in a run, the page shows what the level's managers hold: the mission manager's active set (one mission
// done, one half way, one untouched) with the multiplier of its index, and the hero's own word still to spell.
// Fed nothing, the bars would stay empty and the page would say there is no word today.
TEST_F(PauseAndRateTest, PausePageShowsTheManagersMissionsAndWord)
{
    LogCapture log;
    m_Pause->m_UiInstance = m_Ui;
    MissionBars();
    m_Pause->m_dailyChallengeActive = AddChild("DailyChallengeActive", m_Pause->get_transform().Get())->get_gameObject().Get();
    m_Pause->m_dailyChallengeComplete =
        AddChild("DailyChallengeComplete", m_Pause->get_transform().Get())->get_gameObject().Get();
    m_Game->set_tutorialComplete(true);
    auto* missions = Add<Game::MissionManager>("Missions");
    auto* group = ScriptRuntime::New<Game::MissionGroup>();
    const std::pair<Game::EMissionType, int32_t> kinds[] = {
        {Game::EMissionType::k_jump, 2}, {Game::EMissionType::k_roll, 4}, {Game::EMissionType::k_grindCombo, 5}};
    for (int i = 0; i < 3; ++i)
    {
        auto* mission = ScriptRuntime::New<Game::Mission>();
        mission->m_missionType = kinds[i].first;
        mission->m_param1 = kinds[i].second;
        (*group->m_missions)[i] = mission;
    }
    missions->m_missionGroups = ScriptRuntime::ArrayOf<Game::MissionGroup*>::New(1);
    (*missions->m_missionGroups)[0] = group;
    Game::GrumController* hero = Add<Game::GrumController>("Hero");
    hero->m_maxScoreMultiplier = 3;
    Add<Game::LetterPickupManager>("Letters");
    Step(2);
    missions->IncrementMissionScore(Game::EMissionType::k_jump, 2);
    missions->IncrementMissionScore(Game::EMissionType::k_roll, 2);

    m_Game->SetState(Game::GameControllerState::Endless, false);
    Back();
    ASSERT_TRUE(Shown("Pause"));
    auto bar = [&](int i) { return (*m_Pause->m_missionBars)[i]; };
    EXPECT_FLOAT_EQ(bar(0)->get_value(), 1.0f);
    EXPECT_FLOAT_EQ(bar(1)->get_value(), 0.5f);
    EXPECT_FLOAT_EQ(bar(2)->get_value(), 0.0f);
    EXPECT_TRUE(bar(0)->get_transform()->Find(Str("Tick"))->get_gameObject()->get_activeSelf());
    EXPECT_EQ(LabelText("ManagedLabel PauseMultiplier"), "x" + std::to_string(missions->get_missionIndex() + 1));
    // The hero's word before he is unlocked: its group shown with the letters to collect, no countdown to the next
    // word (the texts themselves are the shipped ones, which a test without texts does not have).
    EXPECT_TRUE(m_Pause->m_dailyChallengeActive->get_activeSelf());
    EXPECT_FALSE(m_Pause->m_dailyChallengeComplete->get_activeSelf());
    EXPECT_FALSE(LabelText("ManagedLabel PauseDCComplete").empty());
    EXPECT_FALSE(m_Ui->GetLabel(Str("ManagedLabel PauseDCTimer"))->get_gameObject()->get_activeSelf());
    EXPECT_NE(LabelText("ManagedLabel PauseDailyWord").find('G'), std::string::npos);
}

// Past the target the countdown stays at zero; 45 minutes and 15 hours before midnight show as such.
TEST_F(PauseAndRateTest, DailyCountdownShowsHoursMinutesAndSeconds)
{
    const System::DateTime now(2026, 3, 4, 23, 15, 0, System::DateTimeKind::Utc);
    const System::DateTime midnight = PauseMenu::NextMidnight(now);
    EXPECT_EQ(midnight.get_Day(), 5);
    EXPECT_EQ(PauseMenu::CountdownText(midnight, now)->ToUtf8(), "00:45:00");
    EXPECT_EQ(PauseMenu::CountdownText(midnight, System::DateTime(2026, 3, 4, 9, 0, 0, System::DateTimeKind::Utc))->ToUtf8(),
              "15:00:00");
    EXPECT_EQ(PauseMenu::CountdownText(midnight, midnight.Add(System::TimeSpan::FromHours(1.0)))->ToUtf8(), "00:00:00");
    EXPECT_EQ(PauseMenu::CountdownText(midnight, System::DateTime(2026, 3, 4, 18, 52, 51, System::DateTimeKind::Utc))->ToUtf8(),
              "05:07:09");
}

// No stops the prompt for good; Yes and Later leave it armed, so it comes again six menus later.
TEST_F(PauseAndRateTest, OnlyNoEndsTheRatingPrompts)
{
    LogCapture log;
    // Plain functions: member pointers in a braced list came out corrupt in the sanitizer build.
    struct Answer
    {
        void (*press)(Game::RateMeScreen*);
        int prompts;
    };
    const Answer answers[] = {{[](Game::RateMeScreen* r) { r->RateYesCallback(); }, 2},
                              {[](Game::RateMeScreen* r) { r->RateLaterCallback(); }, 2},
                              {[](Game::RateMeScreen* r) { r->RateNoCallback(); }, 0}};
    for (const Answer& answer : answers)
    {
        Game::RateMeScreen::OpenMenu();
        ASSERT_TRUE(Shown("RateThisApp"));
        answer.press(m_Rate);
        EXPECT_FALSE(Shown("RateThisApp"));
        int prompts = 0;
        for (int i = 0; i < 12; ++i)
            Game::RateThisApp::OpenOrResume(System::Action<>::FromLambda([&prompts] { ++prompts; }));
        EXPECT_EQ(prompts, answer.prompts);
    }
}

}
