/*
 * Closes a finished run: it banks the run's score, coins and distance, then lays out the result
 * page with the hero posed before the cutscene camera. OnEnable leads into ResultInitCallbackOld,
 * which compares the UI's run number with m_BankedRun so that a run is counted once, while the
 * layout may be repeated as often as the page is shown. The hero's layer, the crash photo and the
 * cutscene are borrowed for the showing, and OnDisable gives them back or destroys them. Shop
 * popups opened from here hide the cutscene scene and bring it back through a handler that removes
 * itself on closing.
 */
#include "Game/Screens/ResultsPage.h"

#include "Game/Backend/GrumRally2/GameLeaderboardMessages.h"
#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/Network/ConnectivityMonitor.h"
#include "Game/Backend/Network/GameClient.h"
#include "Game/Backend/Network/KelnetterLink.h"
#include "Game/Backend/Online/KQAchievementManager.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/ChallengeManager.h"
#include "Game/MetaGame/ChallengeStats.h"
#include "Game/MetaGame/MetricsManager.h"
#include "Game/MetaGame/RunState.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/CharacterManager.h"
#include "Game/RunFlow/CutsceneManager.h"
#include "Game/RunFlow/GameFlow.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/RunFlow/LetterPickupManager.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/Screens/GrumVideoRecorder.h"
#include "Game/Screens/MessageManager.h"
#include "Game/Screens/ShopBase.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/Generic.h"
#include "Game/Shared/MusicBehaviour.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UITable.h"
#include "UiToolkit/UITexture.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Texture.h"

#include <iterator>
#include <string>

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;

namespace
{
// The platform achievements a new best reaches, by character index (Grum 0, Zandor 1); other characters have none.
struct ResultsBestAchievements
{
    // Serves both as the user setting that holds the best and as the leaderboard key sent to the
    // server.
    const char* key;
    const char* byIndex[2];
};
// The rows are matched by position with the values array in SubmitBests, so a row added or moved
// here needs the same change there.
constexpr ResultsBestAchievements kResultsBests[] = {{"BestScore", {"Travelled Troll", "Flying Footballer"}},
                                                      {"BestDistance", {"RunGrumRun", "RunZandorRun"}},
                                                      {"BestCoins", {"Grums Fortune", "Zandors Fortune"}}};

void ResultsLogTally(const char* name, const char* parameter, int32_t value)
{
    // The tally travels as decimal text, since the event takes its parameter as a string.
    MetricsManager::LogEventWithParameter(String::New(name), String::New(parameter), String::New(std::to_string(value)));
}

// The cutscene manager's object, whose results scene draws behind the page.
void ResultsSceneShown(bool shown)
{
    if (CutsceneManager* cutscenes = CutsceneManager::get_Instance())
        cutscenes->get_gameObject()->SetActive(shown);
}

// The closing handler is a template argument, so each popup is tied to its own member function;
// that same function must later take itself off the shop's event.
template <auto Closed>
void OpenPopupOverResults(ResultsPage* page, const char* panelName)
{
    // Without the panel nothing is subscribed and the scene behind the results stays visible.
    Ref<UiToolkit::UIPanel> panel = page->DisplayPanel(String::New(panelName), true);
    if (!OrrinEngine::Object::op_Implicit(panel.Get()))
        return;
    if (Ref<ShopBase> shop = panel->get_gameObject()->GetComponent<ShopBase>(); OrrinEngine::Object::op_Implicit(shop.Get()))
        shop->add_OnHidden(ShopBase::HiddenHandler::FromMember<Closed, ShopBase::HiddenHandler>(page));
    ResultsSceneShown(false);
}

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

// Stores the value and returns true only if it beats the saved one. With 500 saved, another 500
// changes nothing and returns false, while 501 is stored and returns true. Without a user there is
// nowhere to keep a best, so the answer is false.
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
    // The run adds to the challenge only while rewards can be shown; otherwise these amounts are
    // not counted for it at all.
    if (!challenges || !challenges->m_CanShowRewards || !challenges->get_Stats() || !ui)
        return;
    IRunState* game = GetRunState();
    String* character = game ? System::Enum::GetName(ScriptRuntime::ClassOf<GameControllerCharacter>(),
                                                     int64_t(game->CurrentCharacter()))
                             : nullptr;
    // Covers both a missing run state and a character value for which the enum has no name; the
    // stat keys below cannot do without a name.
    if (!character)
        character = CharacterManager::CurrentCharacterName();
    Vorrel::Log(String::Concat(Literal<"Adding challenge stats for character: ">(), character));
    ChallengeStats* stats = challenges->get_Stats();
    // Stats are kept per goal and character, the two joined by an underscore: the run's coins go
    // under "Coins_" followed by the character's name.
    const auto add = [&](const char* goal, int32_t amount) {
        stats->AddToStats(String::Concat(String::New(goal), Literal<"_">(), character), amount);
    };
    add("Coins", UI::get_RunResult().m_Coins);
    add("Distance", UI::get_RunResult().m_Distance);
    add("Grind", ui->m_GrindDistance);
    add("Score", UI::get_RunResult().m_Score);
    // Comes after all four amounts, so that rewards are judged on totals that already include this
    // run.
    challenges->CheckStatsForRewards();
}

void ResultsPage::OnEnable()
{
    LeaderboardBaseCore::OnEnable();
    ResultInitCallbackOld();
    // Read after the init call, which is what sets m_BankedRun. OnDisable undoes the page's
    // changes only when this flag is set.
    m_Shown = m_BankedRun != 0;
    if (PickupManager* pickups = PickupManager::get_Instance())
        pickups->ClearPickups();
    if (GrumHero* hero = GrumHero::Live())
    {
        hero->set_AnimationPrefix(eAnimationPrefix::Outfits);
        hero->PlayAnimation(Literal<"Idle">());
    }
    if (User* user = User::get_Instance())
    {
        int32_t counter = 0;
        user->GetSetting(Literal<"ResultsPageCounter">(), counter);
        // Every fourth showing is special: from 0 the counter is saved as 1, 2 and 3, and then 3 +
        // 1 fails the test and it returns to 0. Only on that showing is the login looked up and,
        // if the user is not logged in, the upsell message queued. Coming back to the page for the
        // same run counts as a showing too.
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
    ResultSetLeaderboardTab(0);
}

// Banks the run on its first showing and lays the page out on every one. Without a UI it returns
// before marking the run, so a later showing can still bank it.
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
    // Marked before the work below, so that a second call for this run takes the layout branch and
    // adds nothing again.
    m_BankedRun = ui->get_RunNumber();
    if (LetterPickupManager* word = LetterPickupManager::get_Instance())
        word->GetWordFromServer();
    if (CutsceneManager* cutscenes = CutsceneManager::get_Instance())
        cutscenes->StopCutscene();
    GrumVideoRecorder::WithRecorder([](GrumVideoRecorder& r) { r.StopRecording(nullptr); });
    if (MusicBehaviour* music = MusicBehaviour::get_Instance())
    {
        music->set_playing(Music::Menu);
        music->set_PlayingAmbient(eAmbient::Theatre);
    }
    SubmitBests();
    // The raised count is written through the live game flow, so without one the count stays as it
    // was.
    if (GameFlow* game = GameFlow::Live())
        game->set_RunCount(GetRunState()->RunCount() + 1);
    LogRun(ui);
    BankRun(ui);
    AddChallengeStats();
    ResultInitCallbackUI();
    // Here rather than in the layout: the layout is drawn again after a sign-in, and the totals would count twice.
    StorePlayerStats();
}

void ResultsPage::SubmitBests()
{
    // Collects the requests of all three tallies so that they go out in a single send.
    auto* submissions = ScriptRuntime::New<System::Collections::Generic::List<KelnetClient::KelnetRequest*>>();
    const RunResult& run = UI::get_RunResult();
    // Same order as the rows of kResultsBests: score, distance, coins.
    const int32_t values[] = {run.m_Score, run.m_Distance, run.m_Coins};
    const int32_t character = CharacterIndex();
    KQAchievementManager* achievements = KQAchievementManager::get_Instance();
    // The call stands first in the condition on purpose: it queues the request and saves the best,
    // which must happen even without an achievement manager or for a character with no
    // achievements. The index test keeps the lookup within the two entries of byIndex. Character 1
    // with a new best in coins reaches "Zandors Fortune".
    for (size_t i = 0; i < std::size(kResultsBests); ++i)
        if (CheckBestsAndSubmitToServer(String::New(kResultsBests[i].key), values[i], submissions) && achievements &&
            (character == 0 || character == 1))
            achievements->CompleteChallenge(String::New(kResultsBests[i].byIndex[character]), values[i]);
    // Offline the submissions are dropped; the bests are kept here all the same.
    IGameClientHolder* holder = GetGameClientHolder();
    // Sending takes a client, a holder that reports internet and at least one request.
    if (KelnetClient::AuthenticatedKelnetter* client = Network::ConnectivityMonitor::PrimaryClient();
        client && holder && holder->HasInternet() && submissions->get_Count() > 0)
    {
        KelnetClient::BasicKelnetter::Options options;
        options.errorMode = KelnetClient::BasicKelnetter::ErrorMode::REPORT_ERROR;
        client->Send(submissions->ToArray(), &options);
    }
}

void ResultsPage::LogRun(UI* ui)
{
    MetricsManager::LogEvent(String::Concat(Literal<"Run_Complete_">(), CharacterManager::CurrentCharacterName()), false);
    ResultsLogTally("Run_Distance", "Distance", UI::get_RunResult().m_Distance);
    ResultsLogTally("Run_Coins", "Coins", UI::get_RunResult().m_Coins);
    ResultsLogTally("Run_Score", "Score", UI::get_RunResult().m_Score);
    ResultsLogTally("Run_SkateboardsUsed", "Skateboards", ui->get_UsedSkateboards());
    GrumHero* hero = GrumHero::Live();
    // With no live hero the event is still logged, with a combo of 0.
    ResultsLogTally("Run_MaxGrindCombo", "Combo", hero ? hero->get_GrindComboSessionMax() : 0);
}

// Adds the run to the user's running totals. It has no guard of its own against a second call;
// ResultInitCallbackOld's run number check is what keeps a run from being added twice.
void ResultsPage::BankRun(UI* ui)
{
    User* user = User::get_Instance();
    if (!user)
        return;
    GrumHero* hero = GrumHero::Live();
    KQAchievementManager* achievements = KQAchievementManager::get_Instance();
    // The achievement is given the total after the addition, not the run's own amount: 900 stored
    // and 150 earned report 1050. A null achievement name only adds to the setting.
    const auto total = [&](const char* key, int32_t amount, const char* achievement) {
        const int32_t sum = user->IncrementSetting(String::New(key), amount);
        if (achievements && achievement)
            achievements->CompleteChallenge(String::New(achievement), sum);
    };
    // The coins are added to two separate settings; of the two, only Stat_Coins counts towards an
    // achievement.
    total("Currency_Coins", UI::get_RunResult().m_Coins, nullptr);
    total("Stat_Coins", UI::get_RunResult().m_Coins, "Millionaire");
    total("Stat_Score", UI::get_RunResult().m_Score, "Dynamo");
    // Air and grind time come from the hero, so if he is gone they add 0, and the achievement is
    // still told the unchanged total.
    total("Stat_AirTime", hero ? hero->get_AirTime() : 0, "FallingWithStyle");
    total("Stat_GrindTime", hero ? hero->get_GrindTime() : 0, "Boardslider");
    total("Stat_BoostCoins", ui->get_BoostCoins(), "FastMoney");
}

// Falls back to 0 without a character manager, which SubmitBests treats as the first character.
// ChangeCharacter uses -1 instead, so that no mark is chosen.
int32_t ResultsPage::CharacterIndex()
{
    CharacterManager* characters = CharacterManager::get_Instance();
    return characters ? characters->get_CharacterIndex() : 0;
}

// Queues a submission for every run, best or not, and passes the value to the achievement manager
// as well; only the return value tells whether it was a new best. Nothing is sent from here: the
// caller owns the list and sends it.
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

// Draws the page from the current run result and adds nothing to the user's totals itself, which
// is why it may run several times for one run.
void ResultsPage::ResultInitCallbackUI()
{
    UI* ui = get_UiInstance();
    if (!ui)
        return;
    // The run camera goes off here, and PrepareCutsceneCharacter at the end switches the cutscene
    // camera on to take its place.
    ui->set_MainCameraGO(false);
    ui->DisplayPanel(Literal<"SaveMe">(), false);
    ui->DisplayPanel(Literal<"Resume">(), false);
    ui->DisplayPanel(Literal<"HUDEndless">(), false);
    if (Ref<UiToolkit::UIButton> replay = GetButton(Literal<"ManagedButton EveryPlayResult">());
        OrrinEngine::Object::op_Implicit(replay.Get()))
    {
        GrumVideoRecorder* recorder = GrumVideoRecorder::get_Instance();
        // Hidden both when there is no recorder and when the recorder lacks support on this
        // device.
        replay->get_gameObject()->SetActive(recorder && recorder->get_IsEveryplaySupported());
    }
    ResultsLabel(this, "ManagedLabel ResultScore", std::to_string(UI::get_RunResult().m_Score));
    ResultsLabel(this, "ManagedLabel ResultCoins", std::to_string(UI::get_RunResult().m_Coins));
    ResultsLabel(this, "ManagedLabel ResultDistance", std::to_string(UI::get_RunResult().m_Distance) + "m");
    ResultsLabel(this, "ManagedLabel ResultBest", UI::CurrencyValue(Literal<"BestScore">())->ToUtf8());
    ShowBoards(SignedIn());
    PrepareCutsceneCharacter();
}

void ResultsPage::PrepareCutsceneCharacter()
{
    // Everything in this block needs the cutscene manager; the hero's pose after it does not.
    if (CutsceneManager* cutscenes = CutsceneManager::get_Instance())
    {
        cutscenes->StopCutscene();
        cutscenes->set_CutsceneCameraGameObject(true);
        if (OrrinEngine::Object::op_Implicit(cutscenes->get_CutsceneCamera()))
            cutscenes->get_CutsceneCamera()->set_depth(15.0f);
        cutscenes->set_CameraCenterFlocalPosition(m_CameraFocalPostion);
        // The run camera is off: the hero joins the layer the cutscene camera stages, so that it draws him and
        // nothing else of the world around him.
        GrumHero* hero = GrumHero::Live();
        OrrinEngine::Camera* camera = cutscenes->get_CutsceneCamera();
        if (hero && OrrinEngine::Object::op_Implicit(camera) &&
            OrrinEngine::Object::op_Implicit(hero->get_GrumAnimationTransform()))
        {
            // Read as unsigned because the mask is a set of layer bits, and the top bit would
            // otherwise make it negative.
            const uint32_t staged = uint32_t(camera->get_cullingMask());
            Ref<OrrinEngine::GameObject> model = hero->get_GrumAnimationTransform()->get_gameObject();
            // An empty mask has no layer to offer, and counting trailing zeros of 0 is undefined.
            // The second test keeps a repeated layout from saving the staged layer as the hero's
            // own, which OnDisable would then restore by mistake.
            if (staged != 0 && m_HeroLayerBefore < 0)
            {
                m_HeroLayerBefore = model->get_layer();
                // The lowest layer the camera draws is taken: a mask of 0x600 has bits 9 and 10
                // set, so the model moves to layer 9.
                Generic::ForceLayer(model.Get(), __builtin_ctz(staged));
            }
        }
    }
    ChangeCharacter();
}

// Puts the hero on the mark for his character and starts him idling. The model is switched on here
// because OnDisable switches it off when the page closes.
void ResultsPage::ChangeCharacter()
{
    GrumHero* hero = GrumHero::Live();
    if (!hero)
        return;
    if (OrrinEngine::Transform* grum = hero->get_GrumTransform(); OrrinEngine::Object::op_Implicit(grum))
    {
        if (Ref<OrrinEngine::Transform> root = grum->get_parent(); OrrinEngine::Object::op_Implicit(root.Get()))
        {
            // The root is reset before the mark is applied: moving a parent carries its child
            // along, so doing it afterwards would shift the hero off his mark.
            root->set_localPosition(OrrinEngine::Vector3(0.0f, 0.0f, 0.0f));
            root->set_localRotation(OrrinEngine::Quaternion::get_identity());
        }
        CharacterManager* characters = CharacterManager::get_Instance();
        // With no manager, -1 fails the range test below and the hero keeps his place.
        const int32_t index = characters ? characters->m_CharacterIndex : -1;
        // A character without a mark keeps the pose he has.
        if (m_CharacterPosition && index >= 0 && index < m_CharacterPosition->get_Length())
            if (OrrinEngine::Transform* mark = (*m_CharacterPosition)[index]; OrrinEngine::Object::op_Implicit(mark))
            {
                // World position and rotation are copied, so the marks need not share a parent
                // with the hero.
                grum->set_position(mark->get_position());
                grum->set_rotation(mark->get_rotation());
            }
    }
    if (OrrinEngine::Transform* animation = hero->get_GrumAnimationTransform(); OrrinEngine::Object::op_Implicit(animation))
    {
        animation->set_localRotation(OrrinEngine::Quaternion::get_identity());
        hero->set_AnimationPrefix(eAnimationPrefix::Outfits);
        // Switched on before the animation starts, so that the idle plays on an active model.
        animation->get_gameObject()->SetActive(true);
        hero->PlayAnimationInstant(Literal<"Idle">());
    }
}

void ResultsPage::WatchReplayResults()
{
    MetricsManager::LogEvent(Literal<"Watch_Everyplay_Results">(), false);
    GrumVideoRecorder::WithRecorder([](GrumVideoRecorder& r) { r.PlayLastRecording(); });
}

// Keeps totals and the best score for each character apart. Like BankRun it adds on every call, so
// it belongs in the part of ResultInitCallbackOld that runs once for a run.
void ResultsPage::StorePlayerStats()
{
    UI* ui = get_UiInstance();
    User* user = User::get_Instance();
    if (!ui || !user)
        return;
    // Every key carries the character's name, in the form GameStat_, name, _TotalDistance.
    const std::string prefix = "GameStat_" + CharacterManager::CurrentCharacterName()->ToUtf8() + "_";
    user->IncrementSetting(String::New(prefix + "TotalDistance"), UI::get_RunResult().m_Distance);
    user->IncrementSetting(String::New(prefix + "TotalCoins"), UI::get_RunResult().m_Coins);
    int32_t top = 0;
    user->GetSetting(String::New(prefix + "TopRun"), top);
    // The top run is compared by score, not distance, and an equal score writes nothing.
    if (top < UI::get_RunResult().m_Score)
        user->SetSetting(String::New(prefix + "TopRun"), UI::get_RunResult().m_Score);
}

void ResultsPage::OnDisable()
{
    // The interface hides every panel as it wakes, this one included: before a run has ended here the hero and the
    // intro's cutscene are left as they are.
    if (!m_Shown)
        return;
    // Cleared first, so a second disable without a new showing does nothing.
    m_Shown = false;
    // Quitting while the page shows destroys its lists first: there is nothing left to clear.
    if (OrrinEngine::Object::op_Implicit(FriendsGrid.Get()) && OrrinEngine::Object::op_Implicit(TopRunGrid.Get()))
        LeaderboardBaseCore::OnDisable();
    // The page owns the crash photo, so it has to destroy the texture itself; the pointer is then
    // cleared so that the next photo is not compared with a dead one.
    if (OrrinEngine::Object::op_Implicit(m_GrumPhoto))
        OrrinEngine::Object::DestroyObject(m_GrumPhoto);
    m_GrumPhoto = nullptr;
    if (GrumHero* hero = GrumHero::Live();
        hero && OrrinEngine::Object::op_Implicit(hero->get_GrumAnimationTransform()))
    {
        Ref<OrrinEngine::GameObject> model = hero->get_GrumAnimationTransform()->get_gameObject();
        // A negative value means the layer was never changed in this showing, so there is nothing
        // to restore.
        if (m_HeroLayerBefore >= 0)
            Generic::ForceLayer(model.Get(), m_HeroLayerBefore);
        model->SetActive(false);
    }
    // Reset even when the hero is gone, so that the next showing saves his layer afresh.
    m_HeroLayerBefore = -1;
    if (CutsceneManager* cutscenes = CutsceneManager::get_Instance())
    {
        cutscenes->StopCutscene();
    }
}

// Tab 1 shows the top run sprite and tab 0 the friends one. Any other number leaves both sprites
// as they are but still asks the grids to lay themselves out again.
void ResultsPage::ResultSetLeaderboardTab(int32_t tab)
{
    if (tab == 0 || tab == 1)
    {
        if (Ref<UiToolkit::UISprite> topRun = GetSprite(Literal<"ManagedSprite TopRun Tab">());
            OrrinEngine::Object::op_Implicit(topRun.Get()))
            topRun->get_gameObject()->SetActive(tab == 1);
        if (Ref<UiToolkit::UISprite> friends = GetSprite(Literal<"ManagedSprite FastestRun Tab">());
            OrrinEngine::Object::op_Implicit(friends.Get()))
            friends->get_gameObject()->SetActive(tab == 0);
    }
    // Either grid may be missing, so each is tested on its own.
    if (OrrinEngine::Object::op_Implicit(TopRunGrid.Get()))
        TopRunGrid->set_repositionNow(true);
    if (OrrinEngine::Object::op_Implicit(FriendsGrid.Get()))
        FriendsGrid->set_repositionNow(true);
}

void ResultsPage::OpenShopPopup()
{
    OpenPopupOverResults<&ResultsPage::OnShopPopupClosed>(this, "MiniShop");
}

void ResultsPage::OpenBoostsPopup()
{
    OpenPopupOverResults<&ResultsPage::OnBoostsPopupClosed>(this, "MiniBoosts");
}

void ResultsPage::OnShopPopupClosed(ShopBase* shop)
{
    // Removed on each closing because each opening subscribes again; left in place, the handlers
    // would pile up. The handler is rebuilt from the same member and page as the one that was
    // added, which is what lets it be matched.
    shop->remove_OnHidden(ShopBase::HiddenHandler::FromMember<&ResultsPage::OnShopPopupClosed, ShopBase::HiddenHandler>(this));
    ResultsSceneShown(true);
}

void ResultsPage::OnBoostsPopupClosed(ShopBase* shop)
{
    // Must name this function and not OnShopPopupClosed, as OpenBoostsPopup subscribed this one.
    shop->remove_OnHidden(ShopBase::HiddenHandler::FromMember<&ResultsPage::OnBoostsPopupClosed, ShopBase::HiddenHandler>(this));
    ResultsSceneShown(true);
}

// Takes ownership of the photo: it is destroyed here when another replaces it, or in OnDisable
// when the page closes. Being handed the same photo twice is harmless, as the comparison keeps it
// from being destroyed while still in use.
void ResultsPage::ActionShotCalback(OrrinEngine::Texture2D* photo)
{
    // A later crash of the same run (after a continue) brings a new shot: the one it replaces is the page's.
    if (m_GrumPhoto != photo && OrrinEngine::Object::op_Implicit(m_GrumPhoto))
        OrrinEngine::Object::DestroyObject(m_GrumPhoto);
    // Stored before the UI is looked up, so the page keeps hold of the photo even when there is
    // nowhere to show it.
    m_GrumPhoto = photo;
    // The shot comes at the crash, before the page has first been shown and has woken.
    UI* ui = get_UiInstance() ? get_UiInstance() : UI::get_Instance();
    if (!ui)
        return;
    if (Ref<UiToolkit::UITexture> shot = ui->GetTexture(Literal<"ManagedTexture ActionShot">());
        OrrinEngine::Object::op_Implicit(shot.Get()))
    {
        shot->TextureSetMainTexture(photo);
        shot->get_gameObject()->SetActive(true);
    }
}

// Leaves the restart itself to the UI's handler for a confirmed restart; without a UI only the log
// line is written.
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
    // Stops the recording after the UI has handled the exit, and also when there is no UI.
    GrumVideoRecorder::WithRecorder([](GrumVideoRecorder& r) { r.StopRecording(nullptr); });
}

}

SCRIPT_DEFINE_CLASS(Game::ResultsPage, Game::LeaderboardBaseCore, "", "ResultsPage", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::ResultsPage;
    SCRIPT_LEADERBOARD_MEMBERS();
    SCRIPT_FIELD(m_runScore);
    SCRIPT_FIELD(m_runCoins);
    SCRIPT_FIELD(m_CharacterPosition);
    SCRIPT_FIELD(m_CameraFocalPostion);
    SCRIPT_FIELD(m_character);
    SCRIPT_FIELD(m_HighScoresSignedIn);
    SCRIPT_FIELD(m_HighScoresSignedOut);
    SCRIPT_FIELD(m_TopRunSignedIn);
    SCRIPT_FIELD(m_TopRunSignedOut);
    // Runtime bookkeeping, kept out of the serialized data so that a stored page cannot bring back
    // an old run number.
    SCRIPT_FIELD(m_BankedRun, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(OpenMenu);
    SCRIPT_METHOD(HideMenu);
    // Registered as overrides, so that the engine's calls reach this page's versions, which call
    // the leaderboard base themselves.
    builder.Override<&Self::OnEnable>("OnEnable");
    builder.Override<&Self::OnDisable>("OnDisable");
    SCRIPT_METHOD(ResultInitCallbackOld);
    SCRIPT_METHOD(ResultInitCallbackUI);
    SCRIPT_METHOD(StorePlayerStats);
    SCRIPT_METHOD(CheckBests);
    SCRIPT_METHOD(CheckBestsAndSubmitToServer);
    SCRIPT_FIELD(m_GrumPhoto, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_HeroLayerBefore, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Shown, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(SignedIn);
    SCRIPT_METHOD(ShowBoards);
    SCRIPT_METHOD(ResultFacebookCallback);
    SCRIPT_METHOD(ResubmitRun);
    SCRIPT_METHOD(ResultRestartCallback);
    SCRIPT_METHOD(ResultExitCallback);
    SCRIPT_METHOD(ResultSetLeaderboardTab);
    SCRIPT_METHOD(SetTabHighScores);
    SCRIPT_METHOD(SetTabTopRun);
    SCRIPT_METHOD(OpenShopPopup);
    SCRIPT_METHOD(OpenBoostsPopup);
    SCRIPT_METHOD(OnShopPopupClosed);
    SCRIPT_METHOD(OnBoostsPopupClosed);
    SCRIPT_METHOD(ActionShotCalback);
    SCRIPT_METHOD(PrepareCutsceneCharacter);
    SCRIPT_METHOD(ChangeCharacter);
    SCRIPT_METHOD(WatchReplayResults);
    SCRIPT_METHOD(ResultShareCallback);
    SCRIPT_METHOD(UploadFacebookPhotoAsync);
    SCRIPT_METHOD(PhotoUploadAnswered);
    SCRIPT_FIELD(m_PhotoAnswered, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_PhotoRetried, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_PhotoError, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_PhotoResponse, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(ResultsChallengeButtonPressed);
    SCRIPT_METHOD(InvokeActionShot);
    SCRIPT_METHOD(ResultsFriendsDisplayFacebookLoginMessage);
}
