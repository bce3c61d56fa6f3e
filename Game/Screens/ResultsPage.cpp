#include "Game/Screens/ResultsPage.h"

#include "Game/Backend/GrumRally2/GameLeaderboardMessages.h"
#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/Network/ConnectivityMonitor.h"
#include "Game/Backend/Network/KelnetterLink.h"
#include "Game/Backend/Online/KQAchievementManager.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/ChallengeManager.h"
#include "Game/MetaGame/ChallengeStats.h"
#include "Game/MetaGame/MetricsManager.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/GameController.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/Screens/GrumVideoRecorder.h"
#include "Game/Screens/MessageManager.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/MusicBehaviour.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UILabel.h"

#include <string>

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;

namespace
{
// The character whose statistics a run adds to; the only one there is.
constexpr const char* kResultsCharacter = "Grum";

void ResultsLabel(UIScreen* page, const char* name, const std::string& text)
{
    if (Ref<UiToolkit::UILabel> label = page->GetLabel(String::New(name)); OrrinEngine::Object::op_Implicit(label.Get()))
        label->set_text(String::New(text));
}
}

void ResultsPage::OpenMenu()
{
    if (UI* ui = UI::get_Instance())
        ui->DisplayPanel(Literal<"Result">(), true);
}

void ResultsPage::HideMenu()
{
    if (UI* ui = get_UiInstance())
        ui->DisplayPanel(Literal<"Result">(), false);
}

bool ResultsPage::CheckBests(String* key, int32_t value)
{
    User* user = User::get_Instance();
    if (!user)
        return false;
    int32_t best = 0;
    user->GetSetting(key, best);
    if (best >= value)
        return false;
    user->SetSetting(key, value);
    return true;
}

void ResultsPage::AddChallengeStats()
{
    ChallengeManager* challenges = ChallengeManager::get_Instance();
    UI* ui = get_UiInstance();
    if (!challenges || !challenges->m_CanShowRewards || !challenges->get_Stats() || !ui)
        return;
    GameController* game = GameController::get_Instance();
    String* character = game ? System::Enum::GetName(ScriptRuntime::ClassOf<GameControllerCharacter>(),
                                                     int64_t(game->get_CurrentCharacter()))
                             : nullptr;
    if (!character)
        character = String::New(kResultsCharacter);
    Vorrel::Log(String::Concat(Literal<"Adding challenge stats for character: ">(), character));
    ChallengeStats* stats = challenges->get_Stats();
    const auto add = [&](const char* goal, int32_t amount) {
        stats->AddToStats(String::Concat(String::New(goal), Literal<"_">(), character), amount);
    };
    add("Coins", ui->m_Coins);
    add("Distance", ui->m_Distance);
    add("Grind", ui->m_GrindDistance);
    add("Score", ui->m_Score);
    challenges->CheckStatsForRewards();
}

void ResultsPage::OnEnable()
{
    UIScreen::OnEnable();
    ResultInitCallbackOld();
    AddChallengeStats();
    if (PickupManager* pickups = PickupManager::get_Instance())
        pickups->ClearPickups();
    User* user = User::get_Instance();
    if (!user)
        return;
    int32_t counter = 0;
    user->GetSetting(Literal<"ResultsPageCounter">(), counter);
    if (counter + 1 < 4)
        user->SetSetting(Literal<"ResultsPageCounter">(), counter + 1);
    else
    {
        user->SetSetting(Literal<"ResultsPageCounter">(), 0);
        bool loggedIn = false;
        user->GetSetting(Literal<"FacebookLoggedIn">(), loggedIn);
        if (!loggedIn)
            if (MessageManager* messages = MessageManager::get_Instance())
                messages->CreateMessage(Literal<"FacebookUpsell">());
    }
}

void ResultsPage::ResultInitCallbackOld()
{
    UI* ui = get_UiInstance();
    if (!ui)
        return;
    // Shown again for the same run (back from a store page), the page only lays itself out again.
    if (m_BankedRun == ui->get_RunNumber())
    {
        ResultInitCallbackUI();
        return;
    }
    m_BankedRun = ui->get_RunNumber();
    GrumVideoRecorder::WithRecorder([](GrumVideoRecorder& r) { r.StopRecording(nullptr); });
    if (MusicBehaviour* music = MusicBehaviour::get_Instance())
    {
        music->set_playing(Music::Menu);
        music->set_PlayingAmbient(eAmbient::Theatre);
    }
    auto* submissions = ScriptRuntime::New<System::Collections::Generic::List<KelnetClient::KelnetRequest*>>();
    CheckBestsAndSubmitToServer(Literal<"BestScore">(), ui->m_Score, submissions);
    CheckBestsAndSubmitToServer(Literal<"BestDistance">(), ui->m_Distance, submissions);
    CheckBestsAndSubmitToServer(Literal<"BestCoins">(), ui->m_Coins, submissions);
    // Offline the submissions are dropped; the bests are kept here all the same.
    Network::KelnetterLink* link = Network::ConnectivityMonitor::Primary;
    if (KelnetClient::AuthenticatedKelnetter* client = Network::ConnectivityMonitor::PrimaryClient();
        client && link->get_CurrentlyOnline() && submissions->get_Count() > 0)
    {
        KelnetClient::BasicKelnetter::Options options;
        options.errorMode = KelnetClient::BasicKelnetter::ErrorMode::REPORT_ERROR;
        client->Send(submissions->ToArray(), &options);
    }
    MetricsManager::LogEvent(String::New(std::string("Run_Complete_") + kResultsCharacter), false);
    MetricsManager::LogEventWithParameter(Literal<"Run_Distance">(), Literal<"Distance">(),
                                          String::New(std::to_string(ui->m_Distance)));
    MetricsManager::LogEventWithParameter(Literal<"Run_Coins">(), Literal<"Coins">(),
                                          String::New(std::to_string(ui->m_Coins)));
    MetricsManager::LogEventWithParameter(Literal<"Run_Score">(), Literal<"Score">(),
                                          String::New(std::to_string(ui->m_Score)));
    MetricsManager::LogEventWithParameter(Literal<"Run_SkateboardsUsed">(), Literal<"Skateboards">(),
                                          String::New(std::to_string(ui->get_UsedSkateboards())));
    if (User* user = User::get_Instance())
    {
        user->IncrementSetting(Literal<"Currency_Coins">(), ui->m_Coins);
        user->IncrementSetting(Literal<"Stat_Coins">(), ui->m_Coins);
        user->IncrementSetting(Literal<"Stat_Score">(), ui->m_Score);
        user->IncrementSetting(Literal<"Stat_BoostCoins">(), ui->get_BoostCoins());
    }
    ResultInitCallbackUI();
    StorePlayerStats();
}

bool ResultsPage::CheckBestsAndSubmitToServer(String* key, int32_t value,
                                              System::Collections::Generic::List<KelnetClient::KelnetRequest*>* requests)
{
    auto* submission = ScriptRuntime::New<KelnetClient::GrumRally2::LeaderboardOverride::SubmitScore>();
    submission->Score = value;
    submission->LeaderboardKey = key;
    requests->Add(submission);
    if (KQAchievementManager* achievements = KQAchievementManager::get_Instance())
        achievements->UpdateLeaderboard(key, value);
    return CheckBests(key, value);
}

void ResultsPage::ResultInitCallbackUI()
{
    UI* ui = get_UiInstance();
    if (!ui)
        return;
    ui->DisplayPanel(Literal<"SaveMe">(), false);
    ui->DisplayPanel(Literal<"Resume">(), false);
    ui->DisplayPanel(Literal<"HUDEndless">(), false);
    if (Ref<UiToolkit::UIButton> replay = GetButton(Literal<"ManagedButton EveryPlayResult">());
        OrrinEngine::Object::op_Implicit(replay.Get()))
    {
        GrumVideoRecorder* recorder = GrumVideoRecorder::get_Instance();
        replay->get_gameObject()->SetActive(recorder && recorder->get_IsEveryplaySupported());
    }
    ResultsLabel(this, "ManagedLabel ResultScore", std::to_string(ui->m_Score));
    ResultsLabel(this, "ManagedLabel ResultCoins", std::to_string(ui->m_Coins));
    ResultsLabel(this, "ManagedLabel ResultDistance", std::to_string(ui->m_Distance) + "m");
    ResultsLabel(this, "ManagedLabel ResultBest", UI::CurrencyValue(Literal<"BestScore">())->ToUtf8());
}

void ResultsPage::StorePlayerStats()
{
    UI* ui = get_UiInstance();
    User* user = User::get_Instance();
    if (!ui || !user)
        return;
    const std::string prefix = std::string("GameStat_") + kResultsCharacter + "_";
    user->IncrementSetting(String::New(prefix + "TotalDistance"), ui->m_Distance);
    user->IncrementSetting(String::New(prefix + "TotalCoins"), ui->m_Coins);
    int32_t top = 0;
    user->GetSetting(String::New(prefix + "TopRun"), top);
    if (top < ui->m_Score)
        user->SetSetting(String::New(prefix + "TopRun"), ui->m_Score);
}

void ResultsPage::ResultRestartCallback()
{
    Vorrel::Log(Literal<"ResultRestartCallback">());
    if (UI* ui = get_UiInstance())
        ui->PauseMenuRestartYesCallback();
}

void ResultsPage::ResultExitCallback()
{
    if (UI* ui = get_UiInstance())
        ui->PauseMenuExitYesCallback();
    GrumVideoRecorder::WithRecorder([](GrumVideoRecorder& r) { r.StopRecording(nullptr); });
}

}

SCRIPT_DEFINE_CLASS(Game::ResultsPage, Game::UIScreen, "", "ResultsPage", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::ResultsPage;
    SCRIPT_FIELD(m_BankedRun, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(OpenMenu);
    SCRIPT_METHOD(HideMenu);
    builder.Override<&Self::OnEnable>("OnEnable");
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(ResultInitCallbackOld);
    SCRIPT_METHOD(ResultInitCallbackUI);
    SCRIPT_METHOD(StorePlayerStats);
    SCRIPT_METHOD(CheckBests);
    SCRIPT_METHOD(CheckBestsAndSubmitToServer);
    SCRIPT_METHOD(ResultRestartCallback);
    SCRIPT_METHOD(ResultExitCallback);
}
