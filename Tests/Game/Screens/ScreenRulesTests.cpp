#include "Game/Backend/Network/ConnectivityMonitor.h"
#include "Game/Backend/Online/FacebookLoginManager.h"
#include "Game/MetaGame/GoogleAnalyticsV3.h"
#include "Game/MetaGame/MetricsManager.h"
#include "Game/MetaGame/User.h"
#include "Game/Screens/AspectControl.h"
#include "Game/Screens/LoadingPage.h"
#include "Game/Screens/Magazine.h"
#include "Game/Screens/Message.h"
#include "Game/Screens/MessageManager.h"
#include "Game/Screens/ResultsPage.h"
#include "Game/Screens/SaveMeScreen.h"
#include "Game/RunFlow/GameFlow.h"
#include "Game/RunFlow/RunFrontEnd.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/BuildConfig.h"
#include "Game/Shared/FaceSlot.h"
#include "Game/Shared/Localisation.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/Services/AnalyticsService.h"
#include "Platform/Services/FlurryClient.h"
#include "Runtime/Core/TagManager.h"
#include "ScriptApi/Animation/Animation.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Game/RunFlow/GameControllerHooks.h"
#include "Tests/Game/Shared/GameSceneTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"
#include "Tests/Support/TempFolder.h"
#include "UiToolkit/TweenAlpha.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIProgressBar.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UITable.h"

#include <functional>
#include <string>
#include <vector>

// The screens' rules that do not need the whole interface: version checks, the aspect and capture sizes, the
// loading hints, the analytics limits, the continue offer's countdown and prices, and the run's coins.

namespace ScreenRulesTestsLocal
{
using Game::UI;

class ScreenRulesTest : public GameSceneTest
{
protected:
    // The controller under "UI Root" with its fade panel (and another panel when named, filled by `fill` before
    // the controller wakes), woken as its component is added.
    UI* WakeController(const char* panel = nullptr, const std::function<void(OrrinEngine::Transform*)>& fill = {})
    {
        if (NameToLayer("Default") == -1)
            RegisterDefaultTagsAndLayers();
        OrrinEngine::Transform* root = AddChild("UI Root", nullptr);
        OrrinEngine::Transform* fade = AddChild("Fade", root);
        fade->get_gameObject()->AddComponent<UiToolkit::UIPanel>();
        m_FadeTween = AddChild("Sprite", fade)->get_gameObject()->AddComponent<UiToolkit::TweenAlpha>().Get();
        if (panel != nullptr)
        {
            OrrinEngine::Transform* added = AddChild(panel, root);
            added->get_gameObject()->AddComponent<UiToolkit::UIPanel>();
            if (fill)
                fill(added);
        }
        LogCapture quiet;
        return AddChild("Controller", root)->get_gameObject()->AddComponent<UI>().Get();
    }
    template <class T>
    T* Inactive(const char* name)
    {
        return InstanceOf<T>(AddInactive(name, ScriptRuntime::ClassOf<T>()));
    }
    // The results page with the friends' and top-run lists its leaderboard base lays out.
    Game::ResultsPage* InactiveResults()
    {
        Game::ResultsPage* results = Inactive<Game::ResultsPage>("Results");
        OrrinEngine::Transform* page = results->get_transform().Get();
        results->FriendsGrid = AddChild("Friends", page)->get_gameObject()->AddComponent<UiToolkit::UIGrid>().Get();
        results->TopRunGrid = AddChild("TopRun", page)->get_gameObject()->AddComponent<UiToolkit::UITable>().Get();
        return results;
    }

    UiToolkit::TweenAlpha* m_FadeTween = nullptr;
};

std::vector<std::string> g_ScreenRulesFades;

UI::UICallback* ScreenRulesFadeRecorder(const char* name)
{
    return UI::UICallback::FromLambda<UI::UICallback>([name] { g_ScreenRulesFades.push_back(name); });
}

// A fade waits out frames of 0.2 s or longer and starts on the next normal one; of two requests only the later
// callback runs, once.
TEST_F(ScreenRulesTest, FadesWaitForANormalFrameAndKeepTheLastCallback)
{
    g_ScreenRulesFades.clear();
    UI* ui = WakeController();
    ASSERT_EQ(ui->m_ScreenFade, m_FadeTween);
    LogCapture log;
    ui->FadeScreen(false, OrrinEngine::Color{0.0f, 0.0f, 0.0f, 1.0f}, ScreenRulesFadeRecorder("first"));
    ui->FadeScreen(false, OrrinEngine::Color{0.0f, 0.0f, 0.0f, 1.0f}, ScreenRulesFadeRecorder("second"));
    EXPECT_FALSE(m_FadeTween->get_enabled());
    Step(1, 0.25);
    EXPECT_EQ(ui->m_FadeState, Game::eFadeState::FadeOut);
    EXPECT_FALSE(m_FadeTween->get_enabled());
    Step(1, 0.1);
    EXPECT_EQ(ui->m_FadeState, Game::eFadeState::None);
    EXPECT_TRUE(m_FadeTween->get_enabled());
    EXPECT_EQ(m_FadeTween->get_direction(), UiToolkit::AnimationOrTweenDirection::Forward);
    ui->FadeCallback();
    ui->FadeCallback();
    EXPECT_EQ(g_ScreenRulesFades, std::vector<std::string>{"second"});
}

// A required version at or below the client's passes, part by part numerically; a newer one, or one that is not
// numbers, does not; no requirement passes.
// The main menu's animations start from rest at each showing: every legacy animation under the panel, those of
// hidden children too, is stopped and its object back at full size; objects without one keep their scale.
TEST_F(ScreenRulesTest, ResetAnimatorsStopsEveryAnimationUnderTheMenu)
{
    OrrinEngine::Transform* menu = AddChild("MainMenu", nullptr);
    OrrinEngine::Transform* shown = AddChild("Shown", menu);
    OrrinEngine::Transform* hidden = AddChild("Hidden", AddChild("Box", menu));
    OrrinEngine::Transform* plain = AddChild("Plain", menu);
    hidden->get_parent()->get_gameObject()->SetActive(false);
    for (OrrinEngine::Transform* animated : {shown, hidden})
        animated->get_gameObject()->AddComponent<OrrinEngine::Animation>();
    for (OrrinEngine::Transform* scaled : {shown, hidden, plain})
        scaled->set_localScale(OrrinEngine::Vector3(0.2f, 1.5f, 3.0f));
    UI::ResetAnimators(menu->get_gameObject().Get());
    for (OrrinEngine::Transform* animated : {shown, hidden})
    {
        const OrrinEngine::Vector3 scale = animated->get_localScale();
        EXPECT_EQ(scale.x, 1.0f);
        EXPECT_EQ(scale.y, 1.0f);
        EXPECT_EQ(scale.z, 1.0f);
    }
    EXPECT_EQ(plain->get_localScale().y, 1.5f);
    UI::ResetAnimators(nullptr);
}

TEST_F(ScreenRulesTest, VersionChecksCompareEachPart)
{
    struct Case
    {
        const char* required;
        bool passes;
    };
    const Case cases[] = {{"0.09.00.3543", true}, {"0.9.0.3543", true}, {"0.08.99.9999", true}, {"0.09.00.3544", false},
                          {"0.10", false},        {"1", false},         {"0.x", false},          {"0.09.00.3543.1", false},
                          {"0.09.00.3543.0", true}, {"", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.required);
        LogCapture log;
        EXPECT_EQ(UI::CheckVersionAgainst(Str(c.required)), c.passes);
    }
    EXPECT_TRUE(UI::CheckVersionAgainst(nullptr));
}

// 0 at 4:3 or narrower, 1 at 16:9 or wider, in either orientation; a screen without a short side counts as square.
TEST_F(ScreenRulesTest, AspectDeltaLiesBetweenFourThreeAndSixteenNine)
{
    float aspect = 0.0f;
    EXPECT_FLOAT_EQ(Game::AspectControl::AspectDeltaFor(1024, 768, aspect), 0.0f);
    EXPECT_FLOAT_EQ(Game::AspectControl::AspectDeltaFor(1920, 1080, aspect), 1.0f);
    EXPECT_FLOAT_EQ(Game::AspectControl::AspectDeltaFor(1080, 1920, aspect), 1.0f);
    EXPECT_NEAR(aspect, 1.7777778f, 1e-6f);
    EXPECT_NEAR(Game::AspectControl::AspectDeltaFor(15556, 10000, aspect), 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(Game::AspectControl::AspectDeltaFor(2436, 1125, aspect), 1.0f);
    EXPECT_FLOAT_EQ(Game::AspectControl::AspectDeltaFor(500, 500, aspect), 0.0f);
    EXPECT_FLOAT_EQ(Game::AspectControl::AspectDeltaFor(0, 0, aspect), 0.0f);
    EXPECT_FLOAT_EQ(aspect, 1.0f);
}

// The cover capture follows the device's performance level; an unknown level keeps the size it had.
TEST_F(ScreenRulesTest, CaptureSizeFollowsThePerformanceLevel)
{
    EXPECT_EQ(Game::Magazine::CaptureSizeFor(0, 64), 512);
    EXPECT_EQ(Game::Magazine::CaptureSizeFor(1, 64), 256);
    EXPECT_EQ(Game::Magazine::CaptureSizeFor(2, 64), 512);
    EXPECT_EQ(Game::Magazine::CaptureSizeFor(3, 64), 1024);
    EXPECT_EQ(Game::Magazine::CaptureSizeFor(7, 64), 64);
}

// Each stretch of the bar shows the shuffled entry for its threshold; thresholds beyond the hints, and progress
// past the last threshold, keep the hint shown.
TEST_F(ScreenRulesTest, LoadingHintsFollowTheThresholds)
{
    Game::LoadingPage* page = Inactive<Game::LoadingPage>("Loading");
    EXPECT_EQ(page->HintIndexFor(0.5f), -1);
    page->hintPercentagePositions = ScriptRuntime::ArrayOf<float>::New(3);
    (*page->hintPercentagePositions)[0] = 0.25f;
    (*page->hintPercentagePositions)[1] = 0.5f;
    (*page->hintPercentagePositions)[2] = 0.75f;
    EXPECT_EQ(page->HintIndexFor(0.1f), -1);
    page->hintIndexes = ScriptRuntime::ArrayOf<int32_t>::New(2);
    (*page->hintIndexes)[0] = 4;
    (*page->hintIndexes)[1] = 2;
    EXPECT_EQ(page->HintIndexFor(0.0f), 4);
    EXPECT_EQ(page->HintIndexFor(0.25f), 4);
    EXPECT_EQ(page->HintIndexFor(0.3f), 2);
    EXPECT_EQ(page->HintIndexFor(0.6f), -1);
    EXPECT_EQ(page->HintIndexFor(0.9f), -1);
    EXPECT_EQ(Game::LoadingPage::HintId(3)->ToUtf8(), "Hint_3");
}

Game::MetricsManager::Parameters* MetricsParameters(int count, int valueLength)
{
    auto* parameters = ScriptRuntime::New<Game::MetricsManager::Parameters>();
    for (int i = 0; i < count; ++i)
        parameters->Add(Str(("Key" + std::to_string(i)).c_str()), Str(std::string(valueLength, 'v').c_str()));
    return parameters;
}

int MetricsLines(const LogCapture& log)
{
    int lines = 0;
    for (const LogCapture::Entry& entry : log.All())
        lines += entry.message.starts_with("[Metrics] ") ? 1 : 0;
    return lines;
}

// Ten parameters are sent and eleven refused; a value of 255 characters passes quietly and one of 256 is
// reported but sent.
TEST_F(ScreenRulesTest, MetricsLimitParametersAndReportLongValues)
{
    {
        LogCapture log;
        Game::MetricsManager::LogEventWithParameters(Str("Ten"), MetricsParameters(10, 255), false);
        EXPECT_TRUE(log.Errors().empty());
        EXPECT_EQ(MetricsLines(log), 1);
    }
    {
        LogCapture log;
        Game::MetricsManager::LogEventWithParameters(Str("Eleven"), MetricsParameters(11, 1), false);
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_TRUE(log.Errors()[0].starts_with("Max parameters for flurry (10) exceeded for event:Eleven"));
        EXPECT_EQ(MetricsLines(log), 0);
    }
    {
        LogCapture log;
        Game::MetricsManager::LogEventWithParameters(Str("Long"), MetricsParameters(1, 256), false);
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_TRUE(log.Errors()[0].starts_with("Event parameter length is longer than 255! Parameter: Key0"));
        EXPECT_EQ(MetricsLines(log), 1);
    }
}

// The manager's start makes the analytics client with the build's identity and opens its session; events go to it
// as hits (a parameter that reads as a number is the hit's value, under its key as the label), nothing while the
// application is in the background, and a timed event's end as a timing hit.
TEST_F(ScreenRulesTest, MetricsSendTheirEventsToTheAnalyticsSession)
{
    AnalyticsService::Shared().Reset();
    auto* metrics = Add<Game::MetricsManager>("Metrics");
    metrics->Start();
    Game::GoogleAnalyticsV3* client = Game::MetricsManager::m_GoogleAnalytics;
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->get_gameObject()->get_name()->ToUtf8(), "GAv3");
    EXPECT_EQ(client->logLevel, Game::GALogLevel::WARNING);
    EXPECT_EQ(client->bundleVersion->ToUtf8(), "0.09.00.3543");
    EXPECT_TRUE(AnalyticsService::Shared().SessionRunning());
    EXPECT_EQ(AnalyticsService::Shared().Identity().bundleVersion, "0.09.00.3543");

    Game::MetricsManager::LogEvent(Str("Plain"), false);
    auto* parameters = ScriptRuntime::New<Game::MetricsManager::Parameters>();
    parameters->Add(Str("Count"), Str("250"));
    parameters->Add(Str("Kind"), Str("12a"));
    Game::MetricsManager::LogEventWithParameters(Str("Shop"), parameters, false);
    metrics->OnApplicationPause(true);
    Game::MetricsManager::LogEvent(Str("Hidden"), false);
    metrics->OnApplicationPause(false);
    Game::MetricsManager::LogEvent(Str("Timed"), true);
    Game::MetricsManager::EndTimedEvent(Str("Timed"), nullptr);

    const std::vector<AnalyticsHit>& hits = AnalyticsService::Shared().Hits();
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].category, "Plain");
    EXPECT_EQ(hits[0].action, "");
    EXPECT_FALSE(hits[0].value.has_value());
    EXPECT_EQ(hits[1].action, "Count");
    EXPECT_EQ(hits[1].label, "Count");
    EXPECT_EQ(hits[1].value, 250);
    EXPECT_EQ(hits[2].label, "12a");
    EXPECT_FALSE(hits[2].value.has_value());
    EXPECT_EQ(hits[3].kind, AnalyticsHit::Kind::Timing);
    EXPECT_EQ(hits[3].category, "Timed");
    Game::MetricsManager::OnDispose();
    EXPECT_FALSE(AnalyticsService::Shared().SessionRunning());
    Game::MetricsManager::m_GoogleAnalytics = nullptr;
    AnalyticsService::Shared().Reset();
}

// The manager's start also opens the Flurry session with the build's key; every event goes to it with its
// parameters and timed flag (the background stops only the other session), a timed event's end, the user's age
// and store purchases, which the other service never hears of. An event refused for its parameters reaches neither.
TEST_F(ScreenRulesTest, MetricsSendTheirEventsToTheFlurrySession)
{
    TempFolder folder;
    ASSERT_TRUE(Game::BuildConfig::LoadSettings(folder.Write("BuildConfig.txt", "FlurryKey = flurry-test-key\n"), nullptr));
    AnalyticsService& flurry = FlurryClient::Shared().Analytics();
    flurry.Reset();
    AnalyticsService::Shared().Reset();
    auto* metrics = Add<Game::MetricsManager>("Metrics");
    metrics->Start();
    EXPECT_TRUE(flurry.SessionRunning());
    EXPECT_EQ(flurry.Identity().trackingCode, "flurry-test-key");

    Game::MetricsManager::LogEvent(Str("Plain"), false);
    auto* parameters = ScriptRuntime::New<Game::MetricsManager::Parameters>();
    parameters->Add(Str("Count"), Str("250"));
    parameters->Add(Str("Kind"), Str("12a"));
    Game::MetricsManager::LogEventWithParameters(Str("Shop"), parameters, false);
    auto* tooMany = ScriptRuntime::New<Game::MetricsManager::Parameters>();
    for (int i = 0; i < 11; ++i)
        tooMany->Add(Str("K" + std::to_string(i)), Str("v"));
    LogCapture log;
    Game::MetricsManager::LogEventWithParameters(Str("Refused"), tooMany, false);
    metrics->OnApplicationPause(true);
    Game::MetricsManager::LogEvent(Str("Hidden"), false);
    metrics->OnApplicationPause(false);
    Game::MetricsManager::LogEvent(Str("Timed"), true);
    Game::MetricsManager::EndTimedEvent(Str("Timed"), nullptr);
    Game::MetricsManager::LogStorePurchase(Str("Coins"), Str("USD"), 0.99);
    Game::MetricsManager::SetAge(31);

    using Parameters = std::vector<std::pair<std::string, std::string>>;
    const std::vector<AnalyticsHit>& hits = flurry.Hits();
    ASSERT_EQ(hits.size(), 6u);
    EXPECT_EQ(hits[0].category, "Plain");
    EXPECT_TRUE(hits[0].parameters.empty());
    EXPECT_EQ(hits[1].category, "Shop");
    EXPECT_EQ(hits[1].parameters, (Parameters{{"Count", "250"}, {"Kind", "12a"}}));
    EXPECT_EQ(hits[2].category, "Hidden");
    EXPECT_TRUE(hits[3].timed);
    EXPECT_EQ(hits[4].kind, AnalyticsHit::Kind::Timing);
    EXPECT_EQ(hits[4].category, "Timed");
    EXPECT_EQ(hits[4].value, 0);
    EXPECT_EQ(hits[5].category, "StorePurchase");
    EXPECT_FALSE(hits[5].timed);
    EXPECT_EQ(hits[5].parameters, (Parameters{{"Product", "Coins"}, {"Currency", "USD"}, {"Value", "0.99"}}));
    EXPECT_EQ(flurry.Identity().age, 31);
    // Not the purchase, not the hidden event: three hits and the timing.
    EXPECT_EQ(AnalyticsService::Shared().Hits().size(), 4u);

    Game::MetricsManager::OnDispose();
    Game::MetricsManager::m_GoogleAnalytics = nullptr;
    AnalyticsService::Shared().Reset();
    flurry.Reset();
    Game::BuildConfig::LoadSettings(folder.Write("Empty.txt", ""), nullptr);
}

// The countdown runs down the bar over its duration, a skip takes a second off, and at the end the offer stops.
TEST_F(ScreenRulesTest, SaveMeCountdownDrivesTheBar)
{
    UiToolkit::UIProgressBar* bar = Add<UiToolkit::UIProgressBar>("Bar");
    Game::SaveMeScreen* screen = Inactive<Game::SaveMeScreen>("SaveMe");
    screen->m_SaveMeSlider = bar;
    screen->get_gameObject()->SetActive(true);
    screen->ResetTime();
    EXPECT_FLOAT_EQ(bar->get_value(), 1.0f);
    Step(20);
    EXPECT_NEAR(bar->get_value(), 0.5f, 1e-4f);
    EXPECT_TRUE(screen->m_saveMeActive);
    screen->SaveMeSkip();
    Step(1);
    EXPECT_NEAR(screen->m_saveMeTimer, 0.9f, 1e-4f);
    Step(10);
    EXPECT_FALSE(screen->m_saveMeActive);
    EXPECT_FLOAT_EQ(bar->get_value(), 0.0f);
    // A video that did not finish brings the offer back with a full countdown.
    screen->WatchVideoSaveMeCallback(Game::AdDisplayResult::Failed);
    EXPECT_TRUE(screen->m_saveMeActive);
    EXPECT_FLOAT_EQ(screen->m_saveMeTimer, 4.0f);
    EXPECT_FALSE(screen->m_WatchedSaveMeVideo);
}

Game::MessageTypePriority* ScreenRulesMessageType(const char* name, const char* screen, float blackoutHours)
{
    auto* type = ScriptRuntime::New<Game::MessageTypePriority>();
    type->typeName = Str(name);
    type->activeScreens = ScriptRuntime::New<System::Collections::Generic::List<System::String*>>();
    type->activeScreens->Add(Str(screen));
    type->param1 = Str(name);
    type->displayBlackout = blackoutHours;
    return type;
}

// A type is queued once; on a screen where several may show, the first type in the list goes first; a shown
// type waits out its blackout from the stored time of its last display.
TEST_F(ScreenRulesTest, MessagesQueueOnceInTypeOrderAndWaitOutTheirBlackout)
{
    Game::User* user = Add<Game::User>("User");
    Game::MessageManager* messages = Add<Game::MessageManager>("Messages");
    messages->MessageTypes = ScriptRuntime::New<System::Collections::Generic::List<Game::MessageTypePriority*>>();
    messages->MessageTypes->Add(ScreenRulesMessageType("RateMe", "MainMenu", 24.0f));
    messages->MessageTypes->Add(ScreenRulesMessageType("FacebookUpsell", "MainMenu", 0.0f));
    messages->_managerActive = true;
    messages->_activeScreen = Str("MainMenu");
    LogCapture log;

    messages->CreateMessage(Str("FacebookUpsell"));
    messages->CreateMessage(Str("RateMe"));
    messages->CreateMessage(Str("RateMe"));
    ASSERT_EQ(messages->_messageQueue->get_Count(), 2);
    messages->Update();
    ASSERT_NE(messages->GetActiveMessage(), nullptr);
    EXPECT_EQ(messages->GetActiveMessage()->messageTypeName->ToUtf8(), "RateMe");
    int64_t shown = 0;
    ASSERT_TRUE(user->GetSetting(Str("MM_RateMe"), shown));
    EXPECT_LE(Game::MessageManager::NowMillis() - shown, 1000);

    messages->CancelMessage(messages->GetActiveMessage());
    messages->CreateMessage(Str("RateMe"));
    messages->Update();
    ASSERT_NE(messages->GetActiveMessage(), nullptr);
    EXPECT_EQ(messages->GetActiveMessage()->messageTypeName->ToUtf8(), "FacebookUpsell");
    messages->CancelMessage(messages->GetActiveMessage());
    messages->Update();
    EXPECT_EQ(messages->GetActiveMessage(), nullptr);

    user->SetSetting(Str("MM_RateMe"), int64_t(Game::MessageManager::NowMillis() - 25LL * 3600 * 1000));
    messages->Update();
    ASSERT_NE(messages->GetActiveMessage(), nullptr);
    EXPECT_EQ(messages->GetActiveMessage()->messageTypeName->ToUtf8(), "RateMe");
    // Not on a screen of its type, a message waits.
    messages->CancelMessage(messages->GetActiveMessage());
    messages->CreateMessage(Str("FacebookUpsell"));
    messages->_activeScreen = Str("Result");
    messages->Update();
    EXPECT_EQ(messages->GetActiveMessage(), nullptr);
}

// The results bank a run's coins, statistics and bests once and count the run: shown again for the same run they
// only lay themselves out; the next run banks and counts again. Without a character manager the run is the first
// character's.
TEST_F(ScreenRulesTest, ResultsBankEachRunOnce)
{
    UI* ui = WakeController();
    AddGameController("Game");
    Game::User* user = Add<Game::User>("User");
    user->SetSetting(Str("Currency_Coins"), 5);
    Game::ResultsPage* results = InactiveResults();
    ui->m_RunNumber = 1;
    Game::GetRunState()->Result() = Game::RunResult{120, 15, 0, 300};
    LogCapture log;
    auto setting = [&](const char* key) {
        int32_t value = 0;
        user->GetSetting(Str(key), value);
        return value;
    };
    results->get_gameObject()->SetActive(true);
    EXPECT_EQ(setting("Currency_Coins"), 20);
    EXPECT_EQ(setting("BestScore"), 120);
    EXPECT_EQ(setting("BestDistance"), 300);
    EXPECT_EQ(setting("GameStat_Grum_TotalDistance"), 300);
    EXPECT_EQ(setting("GameStat_Grum_TopRun"), 120);
    EXPECT_EQ(Game::GetRunState()->RunCount(), 1);
    results->get_gameObject()->SetActive(false);
    results->get_gameObject()->SetActive(true);
    EXPECT_EQ(setting("Currency_Coins"), 20);
    EXPECT_EQ(setting("Stat_Score"), 120);
    EXPECT_EQ(setting("GameStat_Grum_TotalDistance"), 300);
    EXPECT_EQ(Game::GetRunState()->RunCount(), 1);

    results->get_gameObject()->SetActive(false);
    ui->m_RunNumber = 2;
    Game::GetRunState()->Result().m_Score = 80;
    results->get_gameObject()->SetActive(true);
    EXPECT_EQ(setting("Currency_Coins"), 35);
    EXPECT_EQ(setting("Stat_Score"), 200);
    EXPECT_EQ(setting("BestScore"), 120);
    EXPECT_EQ(setting("GameStat_Grum_TopRun"), 120);
    EXPECT_EQ(Game::GetRunState()->RunCount(), 2);
}

// The results' tabs: tab 0 shows the friends' tab sprite, tab 1 the top runs'; any other value keeps both as they
// are, and every tab asks both lists to lay out again. Offline the signed-out forms show and nothing is asked of
// the backend.
TEST_F(ScreenRulesTest, ResultsTabsSwitchTheirSpritesAndRepositionBothLists)
{
    UI* ui = WakeController("Result", [this](OrrinEngine::Transform* panel) {
        AddChild("ManagedSprite FastestRun Tab", panel)->get_gameObject()->AddComponent<UiToolkit::UISprite>();
        AddChild("ManagedSprite TopRun Tab", panel)->get_gameObject()->AddComponent<UiToolkit::UISprite>();
    });
    Game::ResultsPage* results = InactiveResults();
    results->m_UiInstance = ui;
    results->m_HighScoresSignedIn = AddChild("In", results->get_transform().Get())->get_gameObject();
    results->m_HighScoresSignedOut = AddChild("Out", results->get_transform().Get())->get_gameObject();
    results->m_HighScoresSignedOut->SetActive(false);
    results->ShowBoards(Game::ResultsPage::SignedIn());
    EXPECT_FALSE(results->m_HighScoresSignedIn->get_activeSelf());
    EXPECT_TRUE(results->m_HighScoresSignedOut->get_activeSelf());
    auto shown = [&](const char* name) { return ui->GetSprite(Str(name))->get_gameObject()->get_activeSelf(); };
    struct Case
    {
        int32_t tab;
        bool friends, topRun;
    };
    for (const Case& c : {Case{1, false, true}, Case{2, false, true}, Case{0, true, false}, Case{-1, true, false}})
    {
        SCOPED_TRACE(c.tab);
        results->FriendsGrid->mReposition = false;
        results->TopRunGrid->mReposition = false;
        results->ResultSetLeaderboardTab(c.tab);
        EXPECT_EQ(shown("ManagedSprite FastestRun Tab"), c.friends);
        EXPECT_EQ(shown("ManagedSprite TopRun Tab"), c.topRun);
        EXPECT_TRUE(results->FriendsGrid->mReposition);
        EXPECT_TRUE(results->TopRunGrid->mReposition);
    }
}

// Gems buy a continue at 2, then 4, then 8; without the gems nothing is spent and the price stays.
TEST_F(ScreenRulesTest, SaveMePricesDouble)
{
    Game::User* user = Add<Game::User>("User");
    user->SetSetting(Str("Currency_Gems"), 7);
    Game::SaveMeScreen* screen = Inactive<Game::SaveMeScreen>("SaveMe");
    LogCapture log;
    int32_t gems = 0;
    screen->SaveMe1Callback();
    ASSERT_TRUE(user->GetSetting(Str("Currency_Gems"), gems));
    EXPECT_EQ(gems, 5);
    EXPECT_EQ(screen->SaveMeCount, 4);
    screen->SaveMe1Callback();
    ASSERT_TRUE(user->GetSetting(Str("Currency_Gems"), gems));
    EXPECT_EQ(gems, 1);
    EXPECT_EQ(screen->SaveMeCount, 8);
    screen->SaveMe1Callback();
    ASSERT_TRUE(user->GetSetting(Str("Currency_Gems"), gems));
    EXPECT_EQ(gems, 1);
    EXPECT_EQ(screen->SaveMeCount, 8);
    screen->UIResetValues();
    EXPECT_EQ(screen->SaveMeCount, 2);
}

// The HUD's run displays: a tutorial hint that asks for a swipe turns the arrow its way (up unturned, down a half
// turn) and restarts its tweens, a hint without one leaves it; the zone panel names the run's zones as the hero's
// gates lead into new ones, a tunnel inside the zone he is in naming nothing.
TEST_F(ScreenRulesTest, TutorialSwipesTurnTheArrowAndGatesNameNewZones)
{
    UiToolkit::UISprite* arrow = nullptr;
    UiToolkit::TweenAlpha* fade = nullptr;
    UiToolkit::UILabel* top = nullptr;
    UiToolkit::UILabel* bottom = nullptr;
    UI* ui = WakeController("HUDEndless", [&](OrrinEngine::Transform* hud) {
        OrrinEngine::Transform* sprite = AddChild("ManagedSprite SwipeDirection", hud);
        arrow = sprite->get_gameObject()->AddComponent<UiToolkit::UISprite>().Get();
        fade = sprite->get_gameObject()->AddComponent<UiToolkit::TweenAlpha>().Get();
        fade->set_enabled(false);
        OrrinEngine::Transform* zone = AddChild("ZoneChange", hud);
        zone->get_gameObject()->AddComponent<UiToolkit::UIPanel>();
        top = AddChild("ManagedLabel ZoneTopPanel", zone)->get_gameObject()->AddComponent<UiToolkit::UILabel>().Get();
        bottom = AddChild("ManagedLabel ZoneBottomPanel", zone)->get_gameObject()->AddComponent<UiToolkit::UILabel>().Get();
        zone->get_gameObject()->SetActive(false);
    });
    ui->DisplayPanel(Str("HUDEndless"), true);
    ASSERT_NE(Game::FaceSlot<Game::RunFrontEnd>::Get(), nullptr) << "the controller's front end answers";
    Game::RunFrontEnd& frontEnd = Game::RunFrontEnd::Get();
    frontEnd.TutorialDisplay(Str("Tutorial_Roll"));
    EXPECT_NEAR(arrow->get_transform()->get_up().y, -1.0f, 1e-4f);
    EXPECT_TRUE(fade->get_enabled());
    frontEnd.TutorialDisplay(Str("Tutorial_Jump"));
    EXPECT_NEAR(arrow->get_transform()->get_up().y, 1.0f, 1e-4f);
    fade->set_enabled(false);
    frontEnd.TutorialDisplay(Str("Tutorial_Steer"));
    EXPECT_FALSE(fade->get_enabled());

    ui->ResetValues();
    ui->m_CurrentZone = Str("Core");
    OrrinEngine::GameObject* panel = top->get_transform()->get_parent()->get_gameObject().Get();
    frontEnd.ZoneEntered(Str("Core"));
    EXPECT_FALSE(panel->get_activeSelf());
    frontEnd.ZoneEntered(Str("VegasNight"));
    EXPECT_TRUE(panel->get_activeSelf());
    EXPECT_EQ(top->get_text()->ToUtf8(), "Level 1");
    EXPECT_EQ(bottom->get_text()->ToUtf8(), "Zone 2");
    frontEnd.ZoneEntered(Str("VegasNight"));
    frontEnd.ZoneEntered(Str("Core"));
    EXPECT_EQ(bottom->get_text()->ToUtf8(), "Zone 3");
    // A new run counts from its own first zone again.
    ui->ResetValues();
    frontEnd.ZoneEntered(Str("Core"));
    EXPECT_EQ(bottom->get_text()->ToUtf8(), "Zone 3");
    frontEnd.ZoneEntered(Str("VegasNight"));
    EXPECT_EQ(bottom->get_text()->ToUtf8(), "Zone 2");
}

// A skateboard is used only when one is held, and the held count comes from the player's store.
TEST_F(ScreenRulesTest, SkateboardsAreUsedOnlyWhenHeld)
{
    UI* ui = WakeController();
    Game::User* user = Add<Game::User>("User");
    EXPECT_FALSE(ui->UseSkateboard());
    user->SetSetting(Str("Boost_Skateboard"), 2);
    ui->m_Skateboards = 2;
    EXPECT_TRUE(ui->UseSkateboard());
    EXPECT_EQ(ui->m_Skateboards, 1);
    EXPECT_EQ(ui->get_UsedSkateboards(), 1);
    EXPECT_TRUE(ui->UseSkateboard());
    EXPECT_FALSE(ui->UseSkateboard());
    EXPECT_EQ(ui->get_UsedSkateboards(), 2);
}

}

namespace ScreenRulesTestsLocal
{
// The run's back key shows the Pause panel over a stopped game, the next one hides it and gives back the time
// scale it found: a run stopped for a recovery stays stopped.
TEST_F(ScreenRulesTest, BackKeyPausesAndResumesTheRun)
{
    UI* ui = WakeController("Pause");
    Game::GameFlow* game = AddGameController("Game");
    Step(2);
    game->StartEndless();
    for (const float before : {1.0f, 0.0f})
    {
        SCOPED_TRACE(before);
        OrrinEngine::Time::set_timeScale(before);
        GameControllerHooks::BackButton()->Invoke();
        EXPECT_TRUE(ui->get_RunPaused());
        EXPECT_EQ(OrrinEngine::Time::get_timeScale(), 0.0f);
        EXPECT_TRUE(ui->GetPanel(System::String::New("Pause"))->get_gameObject()->get_activeSelf());
        GameControllerHooks::BackButton()->Invoke();
        EXPECT_FALSE(ui->get_RunPaused());
        EXPECT_EQ(OrrinEngine::Time::get_timeScale(), before);
        EXPECT_FALSE(ui->GetPanel(System::String::New("Pause"))->get_gameObject()->get_activeSelf());
    }
    OrrinEngine::Time::set_timeScale(1.0f);
}
}

namespace ScreenRulesTestsLocal
{
// Offline, the social login from a screen says so and starts nothing: the question is the popup's simple one with
// the connectivity error, and the login manager counts no attempt.
TEST_F(ScreenRulesTest, SocialLoginOfflineSaysSoAndStartsNothing)
{
    auto* texts = Add<Game::LocalisationManager>("Texts");
    texts->m_TextList = ScriptRuntime::New<System::Collections::Generic::Dictionary<System::String*, System::String*>>();
    texts->m_TextList->set_Item(Str("Error_Connectivity"), Str("No connection"));
    auto* login = Add<Game::FacebookLoginManager>("Social");
    OrrinEngine::Transform* message = nullptr;
    UiToolkit::UILabel* text = nullptr;
    UI* ui = WakeController("Message", [&](OrrinEngine::Transform* panel) {
        message = panel;
        panel->get_gameObject()->SetActive(false);
        panel->get_gameObject()->AddComponent<Game::Message>();
        text = AddChild("ManagedLabel MessageMessage", panel)->get_gameObject()->AddComponent<UiToolkit::UILabel>().Get();
    });
    ASSERT_EQ(Network::ConnectivityMonitor::Primary, nullptr);
    LogCapture log;
    ui->MainMenuFacebookCallback(nullptr, nullptr);
    EXPECT_TRUE(message->get_gameObject()->get_activeSelf());
    ASSERT_NE(text->get_text(), nullptr);
    EXPECT_EQ(text->get_text()->ToUtf8(), "No connection");
    EXPECT_EQ(login->m_LoginAttempt, 0);
}
}
