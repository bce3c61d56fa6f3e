/*
 * Runs the start-boost offer as a small state machine driven by run state changes and by the
 * per-frame Update. The start of a run makes it Active, which clears the per-run counters and
 * reloads the stock; Update then counts the offer down and decides what is visible. Spending stock
 * or watching a video to its end leads to TriggerBoost, which starts the pickup and moves to
 * Boosting. When the pickup ends or the run leaves Endless, the state falls back to Inactive and
 * the views hide. Awake has to come first, since it finds the panels and subscribes to the run.
 */
#include "Game/Screens/BoostStartUIController.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/GrumAdverts.h"
#include "Game/MetaGame/MetricsManager.h"
#include "Game/MetaGame/MissionManager.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/GameFlow.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/RunFlow/PickupHandler.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/Screens/HUDEndlessPage.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/Extensions/SceneExtensions.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Shared/PickupTypes.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UITable.h"

#include <string>

SCRIPT_DEFINE_ENUM_TABLE(Game, PanelState, "", "PanelState", Game::GetScriptImage, GRUM_ENUM_PanelState)

namespace Game
{

using ScriptRuntime::Literal;
using System::String;

namespace
{

void BoostStartShow(OrrinEngine::GameObject* object, bool shown)
{
    if (ObjectAlive(object) && object->get_activeSelf() != shown)
        object->SetActive(shown);
}

// Gives null when the parent or the child is missing; BoostStartShow accepts that null, so a scene
// without the part simply shows nothing there.
OrrinEngine::GameObject* BoostStartChild(OrrinEngine::GameObject* parent, const char* name)
{
    if (!ObjectAlive(parent))
        return nullptr;
    OrrinEngine::Transform* found = Transform_FindInChildren::FindInChildren(parent->get_transform().Get(), String::New(name));
    return found ? found->get_gameObject().Get() : nullptr;
}

bool BoostStartRunning()
{
    PickupManager* pickups = PickupManager::get_Instance();
    return pickups && pickups->IsPickupEnabled(ePickups::BoostStart);
}

int32_t BoostStartSetting(const char* key)
{
    int32_t value = 0;
    User* user = User::get_Instance();
    if (!user || !user->GetSetting(String::New(key), value))
        value = 0;
    return value;
}
}

void BoostStartUIController::Awake()
{
    SingletonScriptBehaviour<BoostStartUIController>::Awake();
    OrrinEngine::GameObject* self = get_gameObject().Get();
    m_StartBoostPanel = BoostStartChild(self, "BoostStart");
    m_ScoreBoost = BoostStartChild(self, "ScoreBoost");
    if (UI* ui = UI::get_Instance())
        m_StartBoostPanelGauge = ui->GetPanel(Literal<"BoostStartGauge">());
    SetState(PanelState::Inactive);
    if (ObjectAlive(m_tableLayout))
        m_tableLayout->set_repositionNow(true);
    // Without a run state m_Subscribed stays false, and OnDestroy then has nothing to remove. The
    // catch-up below passes Intro as the previous state so that OnGameStateChanged does not take
    // it for a return from Death, which opens no offer.
    if (IRunState* game = GetRunState(); game && !m_Subscribed)
    {
        game->AddOnDidBeginState(RunStateChange::FromMember<&BoostStartUIController::OnGameStateChanged, RunStateChange>(
            reinterpret_cast<System::Object*>(this)));
        m_Subscribed = true;
        // The HUD that holds the panel first shows, and wakes it, once the first run has begun: within the
        // offer's window it catches up on the run's start. A first run's HUD keeps the panel's group hidden
        // until the tutorial ends, long after that start, when there is nothing to offer.
        if (game->State() == GameControllerState::Endless && game->StateAge() < kSelectableSeconds)
            OnGameStateChanged(GameControllerState::Intro, GameControllerState::Endless);
    }
}

void BoostStartUIController::OnDestroy()
{
    if (IRunState* game = GetRunState(); game && m_Subscribed)
        game->RemoveOnDidBeginState(RunStateChange::FromMember<&BoostStartUIController::OnGameStateChanged, RunStateChange>(
            reinterpret_cast<System::Object*>(this)));
    SingletonScriptBehaviour<BoostStartUIController>::OnDestroy();
}

void BoostStartUIController::Reposition()
{
    if (ObjectAlive(m_tableLayout))
        m_tableLayout->set_repositionNow(true);
}

// Hides the views only. The state and the counters stay, so after a pause the next Update that
// finds time moving can show the offer again.
void BoostStartUIController::HideAll()
{
    BoostStartShow(m_StartBoostPanel, false);
    if (ObjectAlive(m_StartBoostPanelGauge))
        BoostStartShow(m_StartBoostPanelGauge->get_gameObject().Get(), false);
    BoostStartShow(m_ScoreBoost, false);
    Reposition();
}

void BoostStartUIController::SetState(PanelState state)
{
    switch (state)
    {
    case PanelState::Inactive:
        HideAll();
        break;
    case PanelState::Active:
    {
        // The per-run counters start again here and not in Boosting, so boosts chained within one
        // run keep counting towards the limit of three.
        m_SelectabilityCountdown = kSelectableSeconds;
        m_BoostsUsedThisRun = 0;
        m_ScoreBoostsUsedThisRun = 0;
        m_WatchedVideoThisRun = false;
        m_VideoAskedThisRun = false;
        m_BoostInventory = BoostStartSetting("Boost_BoostStart");
        m_ScoreBoostInventory = BoostStartSetting("Boost_ScoreBoost");
        if (UI* ui = UI::get_Instance())
        {
            ui->m_BoostStarts = m_BoostInventory;
            ui->m_ScoreBoosts = m_ScoreBoostInventory;
        }
        break;
    }
    case PanelState::Boosting:
        break;
    }
    panelState = state;
}

// Coming back to Endless from Death opens no new offer. A tutorial hero gets none either, and the
// state is then left as it was, while a missing hero does not prevent the offer. Each state other
// than Endless closes it.
void BoostStartUIController::OnGameStateChanged(GameControllerState previous, GameControllerState next)
{
    if (next == GameControllerState::Endless)
    {
        GrumHero* hero = GrumHero::Live();
        if (previous == GameControllerState::Death)
            SetState(PanelState::Inactive);
        else if (!hero || !hero->get_IsTutorialState())
            SetState(PanelState::Active);
        return;
    }
    if (panelState != PanelState::Inactive)
        SetState(PanelState::Inactive);
}

bool BoostStartUIController::VideoAvailable()
{
    return OrrinEngine::Application::get_internetReachability() != OrrinEngine::NetworkReachability::NotReachable &&
           !m_WatchedVideoThisRun && GrumAdverts::IsAdSectorAvailable(AdSector::START_BOOST);
}

// The order matters: settle a finished video, advance the state, hide the views if time stands
// still, then choose what to show. An inactive panel leaves before all of this, including the
// pending unpause.
void BoostStartUIController::Update()
{
    if (panelState == PanelState::Inactive)
        return;
    if (m_UnpauseNextFrame)
    {
        if (OrrinEngine::Time::get_timeScale() <= 0.0f)
            if (UI* ui = UI::get_Instance())
                ui->Unpause();
        m_UnpauseNextFrame = false;
    }
    if (panelState == PanelState::Boosting)
    {
        // TriggerBoost enters Boosting without checking the pickup, so this test ends the state
        // both when the boost runs out and when it never started.
        if (!BoostStartRunning())
        {
            SetState(PanelState::Inactive);
            return;
        }
    }
    else if (BoostStartRunning())
        SetState(PanelState::Boosting);
    else
    {
        m_SelectabilityCountdown -= OrrinEngine::Time::get_deltaTime();
        if (m_SelectabilityCountdown <= 0.0f)
        {
            SetState(PanelState::Inactive);
            return;
        }
    }
    if (OrrinEngine::Time::get_timeScale() <= 0.0f)
    {
        HideAll();
        return;
    }
    const bool video = VideoAvailable();
    PickupManager* pickups = PickupManager::get_Instance();
    PickupHandler* running = panelState == PanelState::Boosting && pickups ? pickups->GetActivePickupHandler(ePickups::BoostStart) : nullptr;
    // While a boost runs, another can be chained only if more than repeatMinTimeLeft remains: with
    // the default of 2, the offer stands at 2.5 seconds left and is gone at 2.0. In Active the
    // handler is not looked up, and the other branch is taken.
    if (panelState == PanelState::Boosting && (!running || running->get_TimeLeft() <= repeatMinTimeLeft))
    {
        BoostStartShow(m_StartBoostPanel, false);
        BoostStartShow(m_ScoreBoost, false);
    }
    else
    {
        // The limit is kept by hiding the panel. With 1 boost used, no stock and a video on hand,
        // offered is true; with 3 used it is false whatever the stock.
        const bool offered = m_BoostsUsedThisRun < kMaxBoostsPerRun && (m_BoostInventory > 0 || video);
        BoostStartShow(m_StartBoostPanel, offered);
        // Stock goes before video: with 2 boosts left and a video available, watch is false and
        // the stock label shows instead of WatchVideo.
        const bool watch = video && m_BoostInventory <= 0;
        BoostStartShow(BoostStartChild(m_StartBoostPanel, "WatchVideo"), watch);
        BoostStartShow(BoostStartChild(m_StartBoostPanel, "Label BoostStarts"), !watch);
        Reposition();
        BoostStartShow(m_ScoreBoost, m_ScoreBoostInventory > 0 && m_ScoreBoostsUsedThisRun == 0);
    }
    Reposition();
    if (ObjectAlive(m_StartBoostPanelGauge))
        BoostStartShow(m_StartBoostPanelGauge->get_gameObject().Get(), BoostStartRunning());
}

// Shared end of the stock and video routes; the caller has already settled the price. The count
// goes up first because the gauge is chosen by it.
void BoostStartUIController::TriggerBoost()
{
    ++m_BoostsUsedThisRun;
    if (MissionManager* missions = MissionManager::get_Instance())
        missions->IncrementMissionScore(EMissionType::k_boostStart, 1);
    UpdateStartBoostPanelGauge();
    if (PickupManager* pickups = PickupManager::get_Instance())
        pickups->OnPickup(nullptr, Literal<"Pickup_BoostStart">(), true);
    SetState(PanelState::Boosting);
}

// Shows the one sprite whose number equals the boosts used: at 2 the second is on, the first and
// third off. Names that UI does not know are skipped.
void BoostStartUIController::UpdateStartBoostPanelGauge()
{
    UI* ui = UI::get_Instance();
    if (!ui)
        return;
    for (int32_t i = 1; i <= kMaxBoostsPerRun; ++i)
        if (UiToolkit::UISprite* gauge = ui->GetSprite(String::New("ManagedSprite BoostStartGuage " + std::to_string(i))))
            BoostStartShow(gauge->get_gameObject().Get(), i == m_BoostsUsedThisRun);
}

// The stored setting, the local count and the count in UI go down together, because Active reloads
// both counts from the setting at the next run.
void BoostStartUIController::OnButtonBoostInventory()
{
    if (m_BoostInventory <= 0)
        return;
    if (User* user = User::get_Instance())
        user->DecrementSetting(Literal<"Boost_BoostStart">(), 1);
    --m_BoostInventory;
    if (UI* ui = UI::get_Instance())
        --ui->m_BoostStarts;
    TriggerBoost();
}

// Counting the use makes Update withhold the button for the rest of the run, even with more in
// stock. The multiplier is added only if the HUDEndless panel and its page are found.
void BoostStartUIController::ActivateScoreBoost()
{
    ++m_ScoreBoostsUsedThisRun;
    if (User* user = User::get_Instance())
        user->DecrementSetting(Literal<"Boost_ScoreBoost">(), 1);
    BoostStartShow(m_ScoreBoost, false);
    Reposition();
    if (UI* ui = UI::get_Instance())
        if (UiToolkit::UIPanel* panel = ui->GetPanel(Literal<"HUDEndless">()))
            if (auto* hud = panel->get_gameObject()->GetComponent<HUDEndlessPage>().Get())
                hud->AddToScoreMultiplier(kScoreBoostMultiplier);
}

// Pauses the run until the ad layer answers through OnVideoWatched. The video is marked as asked
// for before it starts, so the intro cues request no other even if this one is closed early.
void BoostStartUIController::OnButtonBoostVideo()
{
    m_VideoAskedThisRun = true;
    if (UI* ui = UI::get_Instance())
        ui->Pause();
    if (GameFlow* game = GameFlow::Live())
        game->SkipPauseOnNextResume();
    ScriptRuntime::Ref<BoostStartUIController> self = this;
    GrumAdverts::DisplayAdvert(AdSector::START_BOOST, AdCallback::FromLambda([self](AdDisplayResult result) {
                                   self->OnVideoWatched(result != AdDisplayResult::Complete);
                               }));
}

void BoostStartUIController::IntroCutsceneBoost1Callback()
{
    if (m_BoostInventory > 0)
        OnButtonBoostInventory();
    else if (IntroVideoAvailable())
        OnButtonBoostVideo();
}

void BoostStartUIController::IntroCutsceneBoost2Callback()
{
    if (IntroVideoAvailable())
        OnButtonBoostVideo();
}

// Only an open offer takes the video's answer and unpauses the game after it (an inactive panel does not update).
// A cue asks for no second video after one the player closed: the first one's resume would run the game on under
// it, with the hero out of the player's reach.
bool BoostStartUIController::IntroVideoAvailable()
{
    return panelState != PanelState::Inactive && !m_VideoAskedThisRun && VideoAvailable();
}

void BoostStartUIController::OnVideoWatched(bool skipped)
{
    // Set before the early return, so that a closed or failed video also lets Update resume the
    // run.
    m_UnpauseNextFrame = true;
    if (skipped)
        return;
    MetricsManager::LogEvent(Literal<"BoostStart_Video">(), false);
    // From here VideoAvailable is false until the next Active, so a run grants at most one boost
    // by video. The stock is not touched.
    m_WatchedVideoThisRun = true;
    TriggerBoost();
}

}

// Only repeatMinTimeLeft and m_tableLayout can come from scene data; the other fields are runtime
// state that the code fills in.
SCRIPT_DEFINE_CLASS(Game::BoostStartUIController, Game::SingletonBehaviourBase, "", "BoostStartUIController", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(repeatMinTimeLeft);
    SCRIPT_FIELD(m_tableLayout);
    SCRIPT_FIELD(m_StartBoostPanel, kFieldNotSerialized);
    SCRIPT_FIELD(m_StartBoostPanelGauge, kFieldNotSerialized);
    SCRIPT_FIELD(m_ScoreBoost, kFieldNotSerialized);
    SCRIPT_FIELD(panelState, kFieldNotSerialized);
    SCRIPT_FIELD(m_SelectabilityCountdown, kFieldNotSerialized);
    SCRIPT_FIELD(m_BoostsUsedThisRun, kFieldNotSerialized);
    SCRIPT_FIELD(m_ScoreBoostsUsedThisRun, kFieldNotSerialized);
    SCRIPT_FIELD(m_WatchedVideoThisRun, kFieldNotSerialized);
    SCRIPT_FIELD(m_BoostInventory, kFieldNotSerialized);
    SCRIPT_FIELD(m_ScoreBoostInventory, kFieldNotSerialized);
    SCRIPT_FIELD(m_UnpauseNextFrame, kFieldNotSerialized);
    SCRIPT_FIELD(m_Subscribed, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_VideoAskedThisRun, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(SetState);
    SCRIPT_METHOD(OnGameStateChanged);
    SCRIPT_METHOD(OnButtonBoostInventory);
    SCRIPT_METHOD(ActivateScoreBoost);
    SCRIPT_METHOD(OnButtonBoostVideo);
    SCRIPT_METHOD(IntroCutsceneBoost1Callback);
    SCRIPT_METHOD(IntroCutsceneBoost2Callback);
    SCRIPT_METHOD(OnVideoWatched);
    SCRIPT_METHOD(TriggerBoost);
    SCRIPT_METHOD(UpdateStartBoostPanelGauge);
}
