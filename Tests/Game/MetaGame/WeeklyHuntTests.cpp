#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/Shared/Localisation.h"
#include "Game/MetaGame/User.h"
#include "Game/MetaGame/WeeklyHuntManager.h"
#include "Game/Screens/UI.h"
#include "Game/Screens/WeeklyHuntPage.h"
#include "Game/Screens/WeeklyHuntPrizePage.h"
#include "Game/RunFlow/CutsceneManager.h"
#include "ScriptApi/Rendering/Camera.h"
#include "Game/Shared/AccountExtensions.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Runtime/Core/TagManager.h"
#include "ScriptApi/Physics/Physics.h"
#include "UiToolkit/TweenAlpha.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UISprite.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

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

// The track never places hunt tokens: before the first day, while a week is still to collect, once its target is
// reached and after the third week alike.
TEST_F(WeeklyHuntTest, TheTrackPlacesNoTokens)
{
    const struct
    {
        int month, day, counter;
    } cases[] = {{2, 28, 0}, {3, 1, 0}, {3, 2, 19}, {3, 3, 20}, {3, 22, 0}};
    for (const auto& c : cases)
    {
        SetNow(System::DateTime(2026, c.month, c.day, 8, 0, 0));
        m_User->SetSetting(System::String::New("HuntCount1"), c.counter);
        WeeklyHuntManager* hunt = AddHunt();
        EXPECT_TRUE(hunt->IsComplete()) << c.month << "/" << c.day << " with " << c.counter;
    }
}

// The prize's name is the quantity, " x ", then the name for that many.
TEST_F(WeeklyHuntTest, PrizeNamesCarryTheQuantity)
{
    WeeklyHuntManager* hunt = AddHunt();
    EXPECT_EQ(ScriptRuntime::ToUtf8(hunt->GetPrizeName(3)).substr(0, 4), "5 x ");
}

// The hunt's page: three week blocks with their prize, progress and state, the current week's countdown.
class WeeklyHuntPageTest : public WeeklyHuntTest
{
protected:
    void SetUp() override
    {
        WeeklyHuntTest::SetUp();
        auto* texts = Add<Game::LocalisationManager>("Texts");
        texts->m_TextList = ScriptRuntime::New<System::Collections::Generic::Dictionary<System::String*, System::String*>>();
        for (const auto& [key, text] : std::map<std::string, std::string>{
                 {"WeeklyHuntWaitAndSee", "Wait and see"}, {"WeeklyHuntCollect", "Collect {0}"}, {"Days", "{0} days"},
                 {"Gem", "gems"}, {"MysteryBox_Coins", "coins"}, {"MysteryBox_Boards", "boards"}})
            texts->m_TextList->set_Item(System::String::New(key.c_str()), System::String::New(text.c_str()));
        OrrinEngine::Transform* page = AddChild("WeeklyHunt", nullptr);
        page->get_gameObject()->SetActive(false);
        m_Page = page->get_gameObject()->AddComponent<Game::WeeklyHuntPage>().Get();
        m_Page->currentWeek = OrrinEngine::Color{0.0f, 0.0f, 1.0f, 1.0f};
        m_Page->completedWeek = OrrinEngine::Color{0.0f, 1.0f, 0.0f, 1.0f};
        m_Page->otherWeek = OrrinEngine::Color{1.0f, 0.0f, 0.0f, 1.0f};
        for (int i = 0; i < 3; ++i)
        {
            Week& week = m_Weeks[i];
            OrrinEngine::Transform* block = AddChild(("Week " + std::to_string(i + 1)).c_str(), page);
            week.back = block->get_gameObject()->AddComponent<UiToolkit::UISprite>().Get();
            week.inner = Part<UiToolkit::UISprite>("Inner", block);
            // The texts sit one level down, as a laid-out block has them.
            OrrinEngine::Transform* body = AddChild("Body", block);
            week.name = Part<UiToolkit::UILabel>("HuntWeek", body);
            week.image = Part<UiToolkit::UISprite>("PrizeImage", body);
            week.progress = Part<UiToolkit::UILabel>("HuntProgress", body);
            week.countdown = AddChild("Countdown", body)->get_gameObject().Get();
            week.daysLeft = Part<UiToolkit::UILabel>("HuntDaysLeft", week.countdown->get_transform().Get());
            week.tick = AddChild("Tick", body)->get_gameObject().Get();
        }
        m_Over = AddChild("HuntOver", page)->get_gameObject().Get();
    }
    template <class T>
    T* Part(const char* name, OrrinEngine::Transform* parent)
    {
        return AddChild(name, parent)->get_gameObject()->AddComponent<T>().Get();
    }
    static std::string Text(UiToolkit::UILabel* label) { return label->get_text()->ToUtf8(); }
    static bool Is(const OrrinEngine::Color& colour, float r, float g, float b)
    {
        return colour.r == r && colour.g == g && colour.b == b;
    }
    struct Week
    {
        UiToolkit::UISprite* back = nullptr;
        UiToolkit::UISprite* inner = nullptr;
        UiToolkit::UILabel* name = nullptr;
        UiToolkit::UISprite* image = nullptr;
        UiToolkit::UILabel* progress = nullptr;
        OrrinEngine::GameObject* countdown = nullptr;
        UiToolkit::UILabel* daysLeft = nullptr;
        OrrinEngine::GameObject* tick = nullptr;
    };
    Game::WeeklyHuntPage* m_Page = nullptr;
    Week m_Weeks[3];
    OrrinEngine::GameObject* m_Over = nullptr;
};

// In week 2 with week 1 done and 25 of 30 tokens: week 1 ticked, week 2 current with its count and countdown,
// week 3 still hidden; a missed week 1 looks like one to come. The countdown shows days while more than one is
// left and the time on the last day, on the game's clock.
TEST_F(WeeklyHuntPageTest, WeeksShowTheirStateAndTheCountdown)
{
    m_User->SetSetting(System::String::New("HuntCount1"), 20);
    m_User->SetSetting(System::String::New("HuntCount2"), 25);
    SetNow(System::DateTime(2026, 3, 11, 22, 0, 0));
    AddHunt();
    m_Page->get_gameObject()->SetActive(true);

    EXPECT_TRUE(m_Weeks[0].tick->get_activeSelf());
    EXPECT_TRUE(Is(m_Weeks[0].inner->get_color(), 0, 1, 0));
    EXPECT_EQ(Text(m_Weeks[0].progress), "20/20");
    EXPECT_FALSE(m_Weeks[0].countdown->get_activeSelf());

    EXPECT_EQ(Text(m_Weeks[1].progress), "25/30");
    EXPECT_EQ(Text(m_Weeks[1].name), "200 x boards");
    EXPECT_FALSE(m_Weeks[1].tick->get_activeSelf());
    EXPECT_TRUE(Is(m_Weeks[1].inner->get_color(), 0, 0, 1));
    EXPECT_TRUE(m_Weeks[1].countdown->get_activeSelf());

    EXPECT_EQ(Text(m_Weeks[2].name), "Wait and see");
    EXPECT_EQ(m_Weeks[2].image->get_spriteName()->ToUtf8(), "ButtonIcon_SpinHand");
    EXPECT_EQ(Text(m_Weeks[2].progress), "Collect 40");
    EXPECT_TRUE(Is(m_Weeks[2].inner->get_color(), 1, 0, 0));
    EXPECT_FLOAT_EQ(m_Weeks[2].back->get_alpha(), 0.75f);
    EXPECT_FALSE(m_Over->get_activeSelf());

    // The week ends at midnight of the 15th: 3 days and 2 hours left show 4 days, 30 minutes 00:30:00.
    const struct
    {
        int day, hour, minute;
        const char* shown;
    } clock[] = {{11, 22, 0, "4 days"}, {13, 23, 59, "2 days"}, {14, 23, 30, "00:30:00"}, {14, 0, 0, "24:00:00"}};
    for (const auto& c : clock)
    {
        SetNow(System::DateTime(2026, 3, c.day, c.hour, c.minute, 0));
        m_Page->Update();
        EXPECT_EQ(Text(m_Weeks[1].daysLeft), c.shown) << c.day << " " << c.hour << ":" << c.minute;
    }

}

// A week that missed its target looks like one still to come: no tick, the other weeks' colour, faded.
TEST_F(WeeklyHuntPageTest, AMissedWeekLooksLikeTheOthers)
{
    m_User->SetSetting(System::String::New("HuntCount1"), 12);
    SetNow(System::DateTime(2026, 3, 9, 8, 0, 0));
    AddHunt();
    m_Page->get_gameObject()->SetActive(true);
    EXPECT_EQ(Text(m_Weeks[0].progress), "12/20");
    EXPECT_FALSE(m_Weeks[0].tick->get_activeSelf());
    EXPECT_TRUE(Is(m_Weeks[0].inner->get_color(), 1, 0, 0));
    EXPECT_FLOAT_EQ(m_Weeks[0].back->get_alpha(), 0.75f);
    EXPECT_FLOAT_EQ(m_Weeks[1].back->get_alpha(), 1.0f);
}

// Past the third week the page says the hunt is over and the countdown stays as it was.
TEST_F(WeeklyHuntPageTest, AfterTheThirdWeekTheHuntIsOver)
{
    SetNow(System::DateTime(2026, 3, 23, 10, 0, 0));
    AddHunt();
    m_Weeks[2].daysLeft->set_text(System::String::New("was"));
    m_Page->get_gameObject()->SetActive(true);
    m_Page->Update();
    EXPECT_TRUE(m_Over->get_activeSelf());
    EXPECT_EQ(Text(m_Weeks[2].daysLeft), "was");
    EXPECT_EQ(Text(m_Weeks[2].progress), "0/40");
}

// The prize page after a run: collect credits the week's prize at once, the amount counts up over two seconds,
// and continuing leaves for the results.
class WeeklyHuntPrizePageTest : public WeeklyHuntTest
{
protected:
    void SetUp() override
    {
        WeeklyHuntTest::SetUp();
        if (NameToLayer("Default") == -1)
            RegisterDefaultTagsAndLayers();
        auto* texts = Add<Game::LocalisationManager>("Texts");
        texts->m_TextList = ScriptRuntime::New<System::Collections::Generic::Dictionary<System::String*, System::String*>>();
        for (const auto& [key, text] : std::map<std::string, std::string>{
                 {"WeeklyHuntCollectPrompt", "Tap to collect"}, {"MysteryBox_Prize", "{0} {1}"}, {"Gem", "gem"}, {"Gems", "gems"}})
            texts->m_TextList->set_Item(System::String::New(key.c_str()), System::String::New(text.c_str()));
        OrrinEngine::Transform* root = AddChild("UI Root", nullptr);
        OrrinEngine::Transform* fade = AddChild("Fade", root);
        fade->get_gameObject()->AddComponent<UiToolkit::UIPanel>();
        AddChild("Sprite", fade)->get_gameObject()->AddComponent<UiToolkit::TweenAlpha>();
        for (const char* name : {"SaveMe", "Resume", "Result"})
            Panel(root, name);
        OrrinEngine::Transform* prize = Panel(root, "WeeklyHuntReward");
        m_Line = AddChild("ManagedLabel WeeklyHuntReward", prize)->get_gameObject()->AddComponent<UiToolkit::UILabel>().Get();
        LogCapture quiet;
        m_Collect = Button(prize, "ManagedButton HuntCollect Reward");
        m_Continue = Button(prize, "ManagedButton WeeklyHunt TapContinue");
        m_Page = prize->get_gameObject()->AddComponent<Game::WeeklyHuntPrizePage>().Get();
        m_Ui = AddChild("Controller", root)->get_gameObject()->AddComponent<Game::UI>().Get();
        m_MainCamera = AddChild("Main Camera", nullptr)->get_gameObject().Get();
        m_Ui->m_MainCameraGO = m_MainCamera;
        m_Cutscenes = Add<Game::CutsceneManager>("Cutscene Manager");
        OrrinEngine::Transform* camera = AddChild("Cutscene Camera", m_Cutscenes->get_transform().Get());
        m_Cutscenes->m_CutsceneCamera = camera->get_gameObject()->AddComponent<OrrinEngine::Camera>().Get();
        m_Cutscenes->m_CutsceneCameraGameObject = camera->get_gameObject().Get();
        m_Cutscenes->StopCutscene();
    }
    OrrinEngine::Transform* Panel(OrrinEngine::Transform* root, const char* name)
    {
        OrrinEngine::Transform* panel = AddChild(name, root);
        panel->get_gameObject()->SetActive(false);
        panel->get_gameObject()->AddComponent<UiToolkit::UIPanel>();
        m_Panels[name] = panel->get_gameObject().Get();
        return panel;
    }
    OrrinEngine::GameObject* Button(OrrinEngine::Transform* parent, const char* name)
    {
        OrrinEngine::Transform* button = AddChild(name, parent);
        button->get_gameObject()->AddComponent<OrrinEngine::BoxCollider>();
        button->get_gameObject()->AddComponent<UiToolkit::UIButton>();
        return button->get_gameObject().Get();
    }
    std::map<std::string, OrrinEngine::GameObject*> m_Panels;
    Game::WeeklyHuntPrizePage* m_Page = nullptr;
    Game::UI* m_Ui = nullptr;
    UiToolkit::UILabel* m_Line = nullptr;
    OrrinEngine::GameObject* m_Collect = nullptr;
    OrrinEngine::GameObject* m_Continue = nullptr;
    OrrinEngine::GameObject* m_MainCamera = nullptr;
    Game::CutsceneManager* m_Cutscenes = nullptr;
};

// A prize of 5 gems: credited on the tap, then 0, 1, 2, 3, 4 over the reveal and 5 at its end, when continue
// shows; continuing leaves the page for the results. The page stages the prize with the main camera off and the
// cutscene camera at depth 15, and leaving turns the main camera back on and the cutscene camera off.
TEST_F(WeeklyHuntPrizePageTest, ThePrizeIsCreditedThenCountsUp)
{
    m_User->SetSetting(System::String::New("HuntCount3"), 39);
    SetNow(System::DateTime(2026, 3, 16, 9, 0, 0));
    WeeklyHuntManager* hunt = AddHunt();
    hunt->TokenCollected();
    ASSERT_TRUE(hunt->get_WaitingToAwardPrize());
    LogCapture log;
    Game::WeeklyHuntPrizePage::OpenMenu();
    ASSERT_TRUE(m_Panels["WeeklyHuntReward"]->get_activeSelf());
    EXPECT_EQ(m_Line->get_text()->ToUtf8(), "Tap to collect");
    EXPECT_TRUE(m_Collect->get_activeSelf());
    EXPECT_FALSE(m_Continue->get_activeSelf());
    EXPECT_FALSE(m_MainCamera->get_activeSelf());
    EXPECT_TRUE(m_Cutscenes->m_CutsceneCameraGameObject->get_activeSelf());
    EXPECT_EQ(m_Cutscenes->m_CutsceneCamera->get_depth(), 15.0f);

    m_Page->WeeklyHuntCollect();
    EXPECT_EQ(Setting("Currency_Gems"), 5);
    EXPECT_FALSE(hunt->get_WaitingToAwardPrize());
    EXPECT_FALSE(m_Collect->get_activeSelf());
    std::vector<std::string> shown;
    for (int frame = 0; frame < 25 && !m_Continue->get_activeSelf(); ++frame)
    {
        Step(1, 0.1);
        if (shown.empty() || shown.back() != m_Line->get_text()->ToUtf8())
            shown.push_back(m_Line->get_text()->ToUtf8());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"0 gems", "1 gem", "2 gems", "3 gems", "4 gems", "5 gems"}));
    EXPECT_TRUE(m_Continue->get_activeSelf());
    EXPECT_EQ(Setting("Currency_Gems"), 5);

    m_Page->WeeklyHuntExitCallback();
    EXPECT_FALSE(m_Panels["WeeklyHuntReward"]->get_activeSelf());
    EXPECT_TRUE(m_Panels["Result"]->get_activeSelf());
    EXPECT_TRUE(m_MainCamera->get_activeSelf());
    EXPECT_FALSE(m_Cutscenes->m_CutsceneCameraGameObject->get_activeSelf());
}
}
