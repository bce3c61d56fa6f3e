/*
 * Offers to continue a crashed run for gems or for a watched video while a countdown runs.
 * ResetTime starts the countdown and Update runs it down, asking UI for the results when it ends.
 * Both ways of paying clear m_saveMeActive to stop it and meet in ResumeGame, which puts the hero,
 * recorder, game flow and panels back into the run. The gem price and the watched-video mark
 * outlive a single offer and go back to their start through Reset or UIResetValues.
 */
#include "Game/Screens/SaveMeScreen.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/MetricsManager.h"
#include "Game/MetaGame/MissionManager.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/CutsceneManager.h"
#include "Game/RunFlow/GameFlow.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/Screens/GrumVideoRecorder.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/Extensions/SceneExtensions.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIProgressBar.h"

#include <string>

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;

void SaveMeScreen::OpenMenu()
{
    if (UI* ui = UI::get_Instance())
        ui->DisplayPanel(Literal<"SaveMe">(), true);
}

// Reaches the screen through UI's panel, so the caller needs no reference to it; if the UI, panel
// or component is missing, nothing is reset.
void SaveMeScreen::Reset()
{
    UI* ui = UI::get_Instance();
    if (!ui)
        return;
    Ref<UiToolkit::UIPanel> panel = ui->GetPanel(Literal<"SaveMe">());
    if (!ObjectAlive(panel.Get()))
        return;
    Ref<SaveMeScreen> screen = panel->get_gameObject()->GetComponent<SaveMeScreen>();
    if (!ObjectAlive(screen.Get()))
        return;
    Vorrel::Log(Literal<"[UI] Resetting the SaveMe count to 2, and re-enabling video save me.">());
    screen->m_WatchedSaveMeVideo = false;
    screen->SaveMeCount = kFirstPrice;
}

void SaveMeScreen::UIResetValues()
{
    SaveMeCount = kFirstPrice;
    m_WatchedSaveMeVideo = false;
}

// Lays out the offer from the current price and video state but does not start the countdown,
// which is ResetTime's part.
void SaveMeScreen::OnEnable()
{
    UIScreen::OnEnable();
    // The run's music plays on under the offer: paused, the four seconds of the countdown were silent. The
    // video pauses it itself while it plays.
    if (ObjectAlive(m_WatchVideoButton))
    {
        // The video is offered until one has been watched to its end, and then just while an
        // advert is available for this spot.
        const bool offered = !m_WatchedSaveMeVideo && GrumAdverts::IsAdSectorAvailable(AdSector::SAVE_ME);
        Ref<OrrinEngine::Transform> button = m_WatchVideoButton->get_transform();
        Ref<OrrinEngine::Transform> parent = button->get_parent();
        // Detached, the button leaves the grid to the gem button alone.
        if (offered && !parent.Get())
            button->set_parent(m_WatchVideoButtonParent);
        else if (!offered && parent.Get())
        {
            // The parent is noted before the button is detached, because a later offer needs it to
            // put the button back into the grid.
            m_WatchVideoButtonParent = parent.Get();
            button->set_parent(nullptr);
        }
        m_WatchVideoButton->get_gameObject()->SetActive(offered);
    }
    // Written on each showing, since the price may have doubled since the last one.
    Ref<OrrinEngine::Transform> cost =
        Transform_FindInChildren::FindInChildren(get_transform().Get(), Literal<"SaveMe Gems Cost">());
    if (cost.Get())
        if (Ref<UiToolkit::UILabel> label = cost->GetComponent<UiToolkit::UILabel>(); ObjectAlive(label.Get()))
            label->set_text(System::String::New(std::to_string(SaveMeCount)));
    // Asked for after the video button has been attached or detached, so that the grid spaces the
    // buttons it now holds.
    if (ObjectAlive(m_grid))
        m_grid->set_repositionNow(true);
}

// Fills the bar and starts the countdown from its full length, also when one is already running.
void SaveMeScreen::ResetTime()
{
    if (ObjectAlive(m_SaveMeSlider))
        m_SaveMeSlider->set_value(1.0f);
    m_saveMeTimer = m_SaveMeDuration;
    m_saveMeActive = true;
}

void SaveMeScreen::Update()
{
    if (!m_saveMeActive)
        return;
    m_saveMeTimer -= OrrinEngine::Time::get_deltaTime();
    // The flag is cleared before the results are asked for, so they are asked for once per
    // countdown. The timer is set to 0 so the bar below ends empty, not negative.
    if (!(m_saveMeTimer > 0.0f))
    {
        m_saveMeTimer = 0.0f;
        m_saveMeActive = false;
        if (UI* ui = get_UiInstance())
            ui->ResultInitCallback();
    }
    // With a duration of 4 and 3 seconds left the bar stands at 0.75. A duration of 0 gives an
    // empty bar instead of a division by zero.
    if (ObjectAlive(m_SaveMeSlider))
        m_SaveMeSlider->set_value(m_SaveMeDuration > 0.0f ? m_saveMeTimer / m_SaveMeDuration : 0.0f);
}

void SaveMeScreen::HideOffer()
{
    if (UI* ui = get_UiInstance())
    {
        ui->DisplayPanel(Literal<"SaveMe">(), false);
        ui->DisplayPanel(Literal<"Magazine">(), false);
    }
}

// Takes the gems first and resumes the run only when that worked.
void SaveMeScreen::SaveMe1Callback()
{
    User* user = User::get_Instance();
    // A negative answer means the gems were not taken: the offer stays up, the price stays the
    // same and the countdown goes on.
    if (!user || user->DecrementSetting(Literal<"Currency_Gems">(), SaveMeCount) < 0)
        return;
    ResumeGame();
    HideOffer();
    // Each paid revival doubles the next price, so 2 is followed by 4 and then 8. A revival by
    // video leaves the price alone.
    SaveMeCount *= 2;
    m_saveMeActive = false;
    MetricsManager::LogEventWithParameter(Literal<"SaveMe_Gems">(), Literal<"SaveMeCount">(),
                                          System::String::New(std::to_string(SaveMeCount)));
}

// Clears the screen for the video and leaves the outcome to WatchVideoSaveMeCallback; nothing is
// granted here.
void SaveMeScreen::SaveMe2Callback()
{
    if (m_WatchedSaveMeVideo)
        return;
    // Paused so the recording does not run on during the advert; ResumeGame picks it up again.
    GrumVideoRecorder::WithRecorder([](GrumVideoRecorder& r) { r.PauseRecording(); });
    HideOffer();
    // Paused and not stopped, because a video that is not completed brings the offer and its
    // cutscene back.
    if (CutsceneManager* cutscenes = CutsceneManager::get_Instance())
        cutscenes->PauseCutscene();
    // Stops the countdown, which could otherwise run out during the video and bring up the
    // results.
    m_saveMeActive = false;
    Ref<SaveMeScreen> self = this;
    GrumAdverts::DisplayAdvert(AdSector::SAVE_ME, AdCallback::FromLambda([self](AdDisplayResult result) {
                                   self->WatchVideoSaveMeCallback(result);
                               }));
}

void SaveMeScreen::WatchVideoSaveMeCallback(AdDisplayResult result)
{
    // Any result but Complete earns nothing. m_WatchedSaveMeVideo stays false, so the video can be
    // chosen again.
    if (result != AdDisplayResult::Complete)
    {
        if (CutsceneManager* cutscenes = CutsceneManager::get_Instance())
            cutscenes->ResumeCutscene();
        // The run would otherwise stay stopped behind hidden panels: the offer comes back with a full countdown.
        if (UI* ui = get_UiInstance())
        {
            ui->DisplayPanel(Literal<"Magazine">(), true);
            ui->DisplayPanel(Literal<"SaveMe">(), true);
        }
        ResetTime();
        return;
    }
    MetricsManager::LogEventWithParameter(Literal<"SaveMe_Video">(), Literal<"SaveMeCount">(),
                                          System::String::New(std::to_string(SaveMeCount)));
    // Set on completion alone, and before the run resumes: SaveMe2Callback then ignores further
    // presses and OnEnable withdraws the button until a reset.
    m_WatchedSaveMeVideo = true;
    ResumeGame();
}

// Shared by the gem and video paths, and it changes neither the price nor the countdown, which its
// callers see to. Each manager is skipped when it is not there.
void SaveMeScreen::ResumeGame()
{
    if (CutsceneManager* cutscenes = CutsceneManager::get_Instance())
        cutscenes->StopCutscene();
    if (MissionManager* missions = MissionManager::get_Instance())
        missions->IncrementMissionScore(EMissionType::k_triggerRevivals, 1);
    // The cover under the offer has the hero staged apart for its photo: it goes first, so he is back where
    // he crashed before the run resumes from there.
    if (UI* ui = get_UiInstance())
        ui->DisplayPanel(Literal<"Magazine">(), false);
    if (GrumHero* hero = GrumHero::Live())
    {
        // The end of the run put the hero at the origin and stopped the main camera: he resumes where he crashed.
        hero->ResumeGame();
        hero->StartRunning();
        hero->StartGrumRecovery();
    }
    // The hero is running again before the recorder is told to go on, and the game flow resumes
    // after both.
    GrumVideoRecorder::WithRecorder([](GrumVideoRecorder& r) { r.ResumeOrRestartRecording(); });
    if (GameFlow* game = GameFlow::Live())
        game->SaveMeResume();
    if (UI* ui = get_UiInstance())
    {
        ui->DisplayPanel(Literal<"Resume">(), true);
        ui->DisplayPanel(Literal<"Pause">(), false);
        ui->DisplayPanel(Literal<"HUDEndless">(), true);
    }
}

}

// Registers the screen with the script runtime. The fields marked kFieldNotSerialized hold the
// state of the offers during play and are set by the methods above; the others are set up with the
// scene.
SCRIPT_DEFINE_CLASS(Game::SaveMeScreen, Game::UIScreen, "", "SaveMeScreen", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::SaveMeScreen;
    SCRIPT_FIELD(m_SaveMeDuration);
    SCRIPT_FIELD(m_SaveMeSlider);
    SCRIPT_FIELD(m_WatchVideoButton);
    SCRIPT_FIELD(m_grid);
    SCRIPT_FIELD(m_saveMeTimer, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_saveMeActive, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_WatchedSaveMeVideo, kFieldPrivate | kFieldNotSerialized);
    // Public to scripts yet not serialized, so the price comes from kFirstPrice and the doubling,
    // not from stored scene data.
    SCRIPT_FIELD(SaveMeCount, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(m_WatchVideoButtonParent, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(OpenMenu);
    SCRIPT_METHOD(Reset);
    SCRIPT_METHOD(UIResetGame);
    SCRIPT_METHOD(UIResetValues);
    builder.Override<&Self::OnEnable>("OnEnable");
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(ResetTime);
    SCRIPT_METHOD(SaveMeSkip);
    SCRIPT_METHOD(SaveMe1Callback);
    SCRIPT_METHOD(SaveMe2Callback);
    SCRIPT_METHOD(WatchVideoSaveMeCallback);
    SCRIPT_METHOD(ResumeGame);
}
