/*
 * Carries the front end through an endless run: the start, pause and resume, zone changes, the
 * pages at the end, and the way back to a new run or the main menu. PlayEndlessStartCallback plays
 * the intro and schedules IntroCutsceneEndCallback, which starts the run proper. Restart and exit
 * both cover the screen first, take the run down in the fade's callback and finish once GameFlow
 * has the track built. FadeScreen requests a fade, a later FadeUpdate starts it and FadeCallback
 * runs what was to follow, sharing m_ScreenFade, m_FadeState and m_FadeCallback.
 */
#include "Game/Screens/UI.h"

#include "Game/Backend/Online/KQAchievementManager.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Game/MetaGame/ChallengeManager.h"
#include "Game/MetaGame/RunState.h"
#include "Game/MetaGame/User.h"
#include "Game/MetaGame/WeeklyHuntManager.h"
#include "Game/RunFlow/CameraBehaviourViews.h"
#include "Game/RunFlow/CameraController.h"
#include "ScriptApi/Rendering/Camera.h"
#include "Game/RunFlow/CutsceneManager.h"
#include "Game/RunFlow/EffectsManager.h"
#include "Game/RunFlow/GameFlow.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/RunFlow/RunScore.h"
#include "Game/RunFlow/SwipeInterpreter.h"
#include "Game/Screens/GrumVideoRecorder.h"
#include "Game/Screens/MysteryBoxRewardsPage.h"
#include "Game/Screens/PauseMenu.h"
#include "Game/Screens/ResultsPage.h"
#include "Game/Screens/WeeklyHuntPrizePage.h"
#include "Game/Shared/MusicBehaviour.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Shared/UIUtil.h"
#include "Game/Track/Endless/EndlessTrackController.h"
#include "Game/Track/Nodes/TrackNode.h"
#include "Platform/ScriptRuntime/Corlib/StackTrace.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/StackTraceUtility.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Text/TextMesh.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/TweenAlpha.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UISprite.h"

#include <string>

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;

namespace
{

// The screen on the Pause panel, or null where the panel has none.
PauseMenu* UIRunPauseScreen(UI* ui)
{
    // Looked up afresh at each call. PauseRun and ResumeRun both branch on the answer: with a
    // screen they leave the work to it, without one they pause and resume by themselves.
    Ref<UiToolkit::UIPanel> panel = ui->GetPanel(Literal<"Pause">());
    if (!ObjectAlive(panel.Get()))
        return nullptr;
    Ref<PauseMenu> screen = panel->get_gameObject()->GetComponent<PauseMenu>();
    return ObjectAlive(screen.Get()) ? screen.Get() : nullptr;
}

constexpr float kUIFadeLongestFrame = 0.2f;

// The zone of the track the run starts on, whose look the run starts with.
String* UIRunStartZone(GameFlow* game)
{
    // Null comes back when the effects manager, the track or its current node is missing. The
    // caller stores that null as the current zone, and ZoneEntered then treats the first gate as
    // telling only where the hero is.
    EffectsManager* effects = EffectsManager::get_Instance();
    EndlessTrackController* track = game->GetCurrentTrackController();
    TrackNode* node = effects && OrrinEngine::Object::op_Implicit(track) ? track->get_currentNode() : nullptr;
    return node ? effects->FindZoneName(node->get_themeContext()) : nullptr;
}
// The alpha given here never reaches the screen, because SetFadeSpriteColour replaces it with its
// own.
const OrrinEngine::Color kUIFadeBlack{0.0f, 0.0f, 0.0f, 1.0f};

// Where a fade was asked for, for the overlay's log: without file names, which would carry the build's folders.
System::Object* FadeStackTrace()
{
    // The 1 skips this helper's own frame, so the trace begins with the fade method that called
    // it.
    return reinterpret_cast<System::Object*>(OrrinEngine::StackTraceUtility::ExtractFormattedStackTrace(
        ScriptRuntime::New<System::Diagnostics::StackTrace>(1, false)));
}
}

UiToolkit::UISprite* UI::FadeSprite()
{
    return GetSprite(Literal<"ManagedSprite Fade">());
}

void UI::SetFadeSpriteColour(OrrinEngine::Color colour, float alpha)
{
    if (Ref<UiToolkit::UISprite> sprite = FadeSprite(); ObjectAlive(sprite.Get()))
    {
        // Colour and alpha come separately so that a caller can give any colour while the fade
        // decides how opaque it starts.
        colour.a = alpha;
        sprite->set_color(colour);
    }
}

void UI::FadeScreen(bool fadeIn, OrrinEngine::Color colour, UICallback* callback)
{
    // The slots follow the numbers in the format string, {0} to {3}; values that are not objects,
    // such as the flag, have to be boxed first.
    auto* parts = ScriptRuntime::ArrayOf<System::Object*>::New(4);
    (*parts)[0] = ScriptRuntime::Box(fadeIn);
    (*parts)[1] = reinterpret_cast<System::Object*>(colour.ToString());
    (*parts)[2] = reinterpret_cast<System::Object*>(callback);
    (*parts)[3] = FadeStackTrace();
    Vorrel::Log(String::Format(Literal<"FadeScreen {0} {1} {2}\n{3}">(), parts));
    // A pending callback is replaced without running: only the last request of a frame counts.
    m_FadeCallback = callback;
    if (!ObjectAlive(m_ScreenFade))
        return;
    // The tween is switched off and held at its start value until FadeUpdate sets it going, so
    // nothing moves during a long frame in between.
    m_ScreenFade->set_enabled(false);
    // "In" refers to the cover and not to the scene: a fade in starts almost clear at 0.01 and
    // hides the game, a fade out starts fully opaque at 1 and reveals it. That is why restart and
    // exit ask for true before taking the run down and for false afterwards.
    const float start = fadeIn ? 0.01f : 1.0f;
    m_ScreenFade->set_value(start);
    SetFadeSpriteColour(colour, start);
    m_FadeState = fadeIn ? eFadeState::FadeIn : eFadeState::FadeOut;
}

void UI::FadeUpdate()
{
    if (m_FadeState == eFadeState::None || !ObjectAlive(m_ScreenFade))
        return;
    Vorrel::Log(String::Format(m_FadeState == eFadeState::FadeIn ? Literal<"eFadeState.FadeIn {0} {1}\n{2}">()
                                                                 : Literal<"eFadeState.FadeOut {0} {1}\n{2}">(),
                               ScriptRuntime::Box(OrrinEngine::Time::get_deltaTime()),
                               ScriptRuntime::Box(m_ScreenFade->get_enabled()), FadeStackTrace()));
    // A long frame (a level load, a hitch) would eat the fade: wait for a normal one.
    if (OrrinEngine::Time::get_deltaTime() >= kUIFadeLongestFrame)
        return;
    const bool fadeIn = m_FadeState == eFadeState::FadeIn;
    // Cleared before the tween is started, so each request starts it once. The early returns above
    // leave the state alone, which is what makes the next call try again.
    m_FadeState = eFadeState::None;
    const bool forward = m_ScreenFade->get_direction() == UiToolkit::AnimationOrTweenDirection::Forward;
    // A fade in plays the tween in reverse and a fade out plays it forward, so equal flags mean
    // that it faces the wrong way. For a fade in with the tween facing forward, true equals true
    // and it is toggled. This comes before the rewind, so the rewind is done with the tween
    // already facing the way it will play.
    if (fadeIn == forward)
        m_ScreenFade->Toggle();
    m_ScreenFade->ResetToBeginning();
    if (fadeIn)
        m_ScreenFade->PlayReverse();
    else
        m_ScreenFade->PlayForward();
}

void UI::FadeCallback()
{
    if (!m_FadeCallback)
        return;
    // The callback is taken out and the field cleared before it runs. A callback may request
    // another fade, and clearing the field afterwards would wipe out the callback stored by that
    // request.
    Ref<UICallback> callback = m_FadeCallback;
    m_FadeCallback = nullptr;
    callback->Invoke();
}

void UI::FlashCallback()
{
    if (Ref<UiToolkit::UIPanel> flash = GetPanel(Literal<"Flash">()); ObjectAlive(flash.Get()))
        flash->get_gameObject()->SetActive(false);
}

// Starts a run from the menu and, through RestartGameTrackBuilt, after a restart too. The track
// must already be there; what happens here is the intro, the reset of the last run's state and the
// timer for the run proper.
void UI::PlayEndlessStartCallback()
{
    m_InterstitialPending = false;
    if (PickupManager* pickups = PickupManager::get_Instance())
        pickups->PreparePickups();
    if (CutsceneManager* cutscenes = CutsceneManager::get_Instance())
        cutscenes->PlayCutscene(Literal<"GameIntro">());
    // The intro lasts as long as the hero's start move: the run begins as he springs off.
    GrumHero* hero = GrumHero::Live();
    // Stays 0 when there is no live hero, so the end of the intro is then scheduled without any
    // delay.
    float startMove = 0.0f;
    if (hero != nullptr)
    {
        hero->PlayAnimationInstant(Literal<"GameStart">());
        startMove = hero->AnimationTime(Literal<"GameStart">());
    }
    // Found by name, so the string has to change along with the method.
    Invoke(Literal<"IntroCutsceneEndCallback">(), startMove);
    DisplayPanel(Literal<"MainMenu">(), false);
    if (ObjectAlive(m_CutsceneCameraBehaviour))
        m_CutsceneCameraBehaviour->set_CamersShake(false);
    // The shared state is reset before the hero begins his new game and the single-run challenge
    // counts are cleared, so nothing from the previous run carries into this one.
    ResetGame();
    if (hero != nullptr)
        hero->NewGame();
    if (ChallengeManager* challenges = ChallengeManager::get_Instance())
        challenges->ResetSingleRunStats();
    ++m_RunNumber;
    if (GameFlow* game = GameFlow::Live())
        game->GameIntro();
}

void UI::IntroCutsceneEndCallback()
{
    if (GameFlow* game = GameFlow::Live())
    {
        // The track is started before its zone is read, since the zone comes from the track's
        // current node.
        game->StartEndless();
        game->SetCameraBehaviour(Literal<"Follow">(), false);
        m_CurrentZone = UIRunStartZone(game);
        // The run starts in its zone's look and with its music and ambience, not the menu's.
        if (EffectsManager* effects = EffectsManager::get_Instance(); effects && m_CurrentZone)
            effects->DoEffect(m_CurrentZone, nullptr, true);
    }
    if (ChallengeManager* challenges = ChallengeManager::get_Instance())
        challenges->m_CanShowRewards = true;
    GrumVideoRecorder::WithRecorder([](GrumVideoRecorder& r) { r.StartRecording(); });
    // The score text hangs on a sign; hiding its parent takes the sign away together with the
    // text.
    if (ObjectAlive(m_ScoreTextMesh))
        if (Ref<OrrinEngine::Transform> sign = m_ScoreTextMesh->get_transform()->get_parent(); sign.Get())
            sign->get_gameObject()->SetActive(false);
    DisplayPanel(Literal<"HUDEndless">(), true);
}

void UI::GameIntroEndCallback()
{
    if (CutsceneManager* cutscenes = CutsceneManager::get_Instance())
        cutscenes->StopCutscene();
}

// Gives callers a result they can read at any time: with no run to report, they get a default-made
// one instead of a null.
const RunResult& UI::get_RunResult()
{
    static const RunResult none;
    const RunResult* run = GetRunResult();
    return run ? *run : none;
}

int32_t UI::get_BoostCoins()
{
    return get_RunResult().m_BoostCoins;
}

void UI::set_BoostCoins(int32_t value)
{
    // Reading goes through get_RunResult, but writing needs the live score itself. With no run
    // going the value is dropped, and the score and coin methods below behave the same way.
    if (RunScore* score = RunScore::Live())
        score->m_Result.m_BoostCoins = value;
}

void UI::AddScore(int32_t points)
{
    if (RunScore* score = RunScore::Live())
        score->AddScore(points);
}

void UI::AddScoreMultiplier(int32_t points)
{
    if (RunScore* score = RunScore::Live())
        score->AddScoreMultiplier(points);
}

void UI::AddCoins(int32_t coins)
{
    if (RunScore* score = RunScore::Live())
        score->AddCoins(coins);
}

void UI::RemoveCoins(int32_t coins)
{
    if (RunScore* score = RunScore::Live())
        score->RemoveCoins(coins);
}

void UI::StopSmashTheWitch()
{
    DisplayPanel(Literal<"SmashTheWitch">(), false);
}

// Spends one board from the stock and tells the caller whether there was one. Putting the hero on
// it is left to UseSkateboardCallback.
bool UI::UseSkateboard()
{
    if (m_Skateboards < 1)
        return false;
    ++m_UsedSkateboards;
    // The count held here is replaced by what the user's settings return, so the two stay in step.
    if (User* user = User::get_Instance())
        m_Skateboards = user->DecrementSetting(Literal<"Boost_Skateboard">(), 1);
    return true;
}

void UI::UseSkateboardCallback()
{
    if (GrumHero* hero = GrumHero::Live())
        hero->SetSkateboardCallback();
    User* user = User::get_Instance();
    if (user == nullptr)
        return;
    // A running total across runs, kept in the user's settings; the achievement is given that
    // total and not a single step.
    const int32_t taps = user->IncrementSetting(Literal<"Stat_Skateboards">(), 1);
    if (KQAchievementManager* achievements = KQAchievementManager::get_Instance(); ObjectAlive(achievements))
        achievements->CompleteChallenge(Literal<"BumpAndGrind">(), taps);
}

void UI::Pause()
{
    if (MusicBehaviour* music = MusicBehaviour::get_Instance())
        music->PauseMusic(true);
    GrumVideoRecorder::WithRecorder([](GrumVideoRecorder& r) { r.PauseRecording(); });
    // Stops scaled time altogether. A caller that wants the old speed back has to save it before
    // this, as PauseRun does.
    OrrinEngine::Time::set_timeScale(0.0f);
}

void UI::Unpause()
{
    if (MusicBehaviour* music = MusicBehaviour::get_Instance())
        music->PauseMusic(false);
    GrumVideoRecorder::WithRecorder([](GrumVideoRecorder& r) { r.ResumeOrRestartRecording(); });
    if (SwipeInterpreter* swipes = SwipeInterpreter::get_Instance())
        swipes->Reset();
    // The panel's tweens bring the time scale back; a tween that has finished stays still when its panel shows
    // again, so they are played from the start.
    if (Ref<UiToolkit::UIPanel> resume = DisplayPanel(Literal<"Resume">(), true); ObjectAlive(resume.Get()))
        UIUtil::PlayTweenGroup(resume->get_gameObject().Get(), 0);
}

void UI::PauseRun()
{
    GameFlow* game = GameFlow::Live();
    // The test for an open pause page also protects the saved time scale: a second call would
    // otherwise store the 0 set by the first. Outside an endless run the request is ignored.
    if (get_RunPaused() || game == nullptr || GetRunState()->State() != GameControllerState::Endless)
        return;
    m_RunPaused = true;
    m_TimeScaleBeforePause = OrrinEngine::Time::get_timeScale();
    // The pause page pauses the run itself and makes the back key ask about leaving it.
    if (UIRunPauseScreen(this))
    {
        PauseMenu::OpenMenu();
        return;
    }
    PauseMenuCallback();
    Pause();
    // The back key now resumes, and ResumeRun hands it back to PauseRun, so the two take turns.
    game->set_BackButtonFN(BackButtonDelegate::FromMember<&UI::ResumeRun, BackButtonDelegate>(this));
}

void UI::ResumeRun()
{
    if (!get_RunPaused())
        return;
    m_RunPaused = false;
    // Its resume button's way back: the resume panel's tween brings the time back.
    if (PauseMenu* screen = UIRunPauseScreen(this))
    {
        screen->PauseMenuBackCallback();
        return;
    }
    DisplayPanel(Literal<"Pause">(), false);
    Unpause();
    // Without a pause screen the saved speed is put back at once: a run paused at 1.2 goes on at
    // 1.2, not at 1. This has to follow Unpause, which shows the resume panel.
    OrrinEngine::Time::set_timeScale(m_TimeScaleBeforePause);
    if (GameFlow* game = GameFlow::Live(); game && GetRunState()->State() == GameControllerState::Endless)
        game->set_BackButtonFN(BackButtonDelegate::FromMember<&UI::PauseRun, BackButtonDelegate>(this));
}

bool UI::get_RunPaused()
{
    // Left by its own buttons too, so whether the page shows is what counts.
    Ref<UiToolkit::UIPanel> panel = GetPanel(Literal<"Pause">());
    // Only the panel's own active flag is read, so a hidden parent does not make the run count as
    // resumed. The m_RunPaused flag is not consulted.
    return ObjectAlive(panel.Get()) && panel->get_gameObject()->get_activeSelf();
}

void UI::PauseMenuRestartYesCallback()
{
    if (MusicBehaviour* music = MusicBehaviour::get_Instance())
    {
        music->set_playing(Music::None);
        music->set_PlayingAmbient(eAmbient::None);
    }
    // Nothing of the run is taken down yet; that waits for the callback, when the cover hides it.
    FadeScreen(true, kUIFadeBlack, UICallback::FromMember<&UI::RestartFadedOutCallback, UICallback>(this));
}

void UI::RestartFadedOutCallback()
{
    GrumVideoRecorder::WithRecorder([](GrumVideoRecorder& r) { r.StopRecording(nullptr); });
    // The run may have been paused at 0, and the new one has to start at normal speed.
    OrrinEngine::Time::set_timeScale(1.0f);
    ResetGame();
    LeaveRunForTheMenu();
    if (GameFlow* game = GameFlow::Live())
        game->RestartGame(System::Action<>::FromMember<&UI::RestartGameTrackBuilt>(this));
}

// The part that restart and exit share. Both call it from their fade's callback, so the panels and
// pickups vanish behind the cover.
void UI::LeaveRunForTheMenu()
{
    DisplayPanel(Literal<"Result">(), false);
    DisplayPanel(Literal<"Pause">(), false);
    // The panel is hidden here without going through ResumeRun, so the flag has to be cleared by
    // hand.
    m_RunPaused = false;
    DisplayPanel(Literal<"HUDEndless">(), false);
    if (PickupManager* pickups = PickupManager::get_Instance())
        pickups->ClearPickups();
    if (GrumHero* hero = GrumHero::Live())
        hero->EndGame();
}

void UI::RestartGameTrackBuilt()
{
    StartFrontend();
    if (ObjectAlive(m_CutsceneCameraBehaviour))
        m_CutsceneCameraBehaviour->set_CamersShake(false);
    // Lifts the cover. The null also replaces any callback still stored, so nothing further runs
    // when this fade ends.
    FadeScreen(false, kUIFadeBlack, nullptr);
    PlayEndlessStartCallback();
    if (GameFlow* game = GameFlow::Live())
        game->SetIndicatorZone(false);
}

void UI::PauseMenuExitYesCallback()
{
    // Time is set running before the fade, because the question is asked while the run is paused.
    OrrinEngine::Time::set_timeScale(1.0f);
    FadeScreen(true, kUIFadeBlack, UICallback::FromMember<&UI::ExitGameFadedOutCallback, UICallback>(this));
}

void UI::ExitGameFadedOutCallback()
{
    ShowInterstitial();
    LeaveRunForTheMenu();
    // The main menu's entry queues the new run's track at once, so it is built when the action runs.
    if (GameFlow* game = GameFlow::Live())
        game->ExitGame(System::Action<>::FromMember<&UI::ExitGameTrackBuilt>(this));
}

void UI::ExitGameTrackBuilt()
{
    StartFrontend();
    m_FirstBoot = true;
    MainMenuDisplay();
    FadeScreen(false, kUIFadeBlack, nullptr);
}

void UI::NextTrick(int32_t direction)
{
    Ref<UiToolkit::UISprite> sprite = GetSprite(Literal<"ManagedSprite SwipeDirection">());
    if (!ObjectAlive(sprite.Get()))
        return;
    // Each step of direction turns the arrow by 45 degrees, with 1 as the unturned position: 0
    // gives -45, 1 gives 0 and 3 gives 90.
    sprite->get_transform()->set_localEulerAngles(OrrinEngine::Vector3{0.0f, 0.0f, float(direction - 1) * 45.0f});
    // The animation is reached by message, so a sprite without one is simply turned and no error
    // is logged.
    sprite->SendMessage(Literal<"ResetToBeginning">(), nullptr, OrrinEngine::SendMessageOptions::DontRequireReceiver);
    sprite->SendMessage(Literal<"PlayForward">(), nullptr, OrrinEngine::SendMessageOptions::DontRequireReceiver);
}

void UI::TrickFlash()
{
    Ref<UiToolkit::UISprite> sprite = GetSprite(Literal<"ManagedSprite TrickCamera">());
    if (!ObjectAlive(sprite.Get()))
        return;
    sprite->SendMessage(Literal<"ResetToBeginning">(), nullptr, OrrinEngine::SendMessageOptions::DontRequireReceiver);
    sprite->SendMessage(Literal<"PlayForward">(), nullptr, OrrinEngine::SendMessageOptions::DontRequireReceiver);
}

void UI::NearMissCallback()
{
    DisplayPanel(Literal<"NearMiss">(), true);
}

// Takes both numbers counted from zero and shows them counted from one, so 0 and 2 read "Level 1"
// and "Zone 3".
void UI::ZoneName(int32_t level, int32_t zone)
{
    if (Ref<UiToolkit::UILabel> top = GetLabel(Literal<"ManagedLabel ZoneTopPanel">()); ObjectAlive(top.Get()))
        top->set_text(String::New("Level " + std::to_string(level + 1)));
    if (Ref<UiToolkit::UILabel> bottom = GetLabel(Literal<"ManagedLabel ZoneBottomPanel">()); ObjectAlive(bottom.Get()))
        bottom->set_text(String::New("Zone " + std::to_string(zone + 1)));
    DisplayPanel(Literal<"ZoneChange">(), true);
}

void UI::ZoneEntered(String* zone)
{
    // A tunnel inside the zone carries its gate again, which is no change; without the zone the run started in
    // the first gate only tells where the hero is.
    if (String::IsNullOrEmpty(zone) || (m_CurrentZone && ScriptRuntime::ToUtf8(m_CurrentZone) == ScriptRuntime::ToUtf8(zone)))
        return;
    const bool known = m_CurrentZone != nullptr;
    m_CurrentZone = zone;
    if (!known)
        return;
    ++m_ZonesEntered;
    // The 1 taken off here is added again by ZoneName, so the number shown equals m_ZonesEntered:
    // the first change of zone shows "Zone 1" when the count began at 0. The level is fixed at 0
    // and always reads "Level 1".
    ZoneName(0, m_ZonesEntered - 1);
}

void UI::DisplayMagazine(eMagazineState state, String* title)
{
    if (state != eMagazineState::Score)
    {
        int32_t best = 0;
        if (User* user = User::get_Instance())
            user->GetSetting(Literal<"BestScore">(), best);
        // A score above the stored best takes the cover over from whatever was asked for. With a
        // best of 400, a score of 500 switches to Score, while an equal 500 against 500 does not.
        // The stored best must therefore not yet include this run. Without a user, any score above
        // 0 counts.
        if (best < get_RunResult().m_Score)
            state = eMagazineState::Score;
    }
    // State and title are stored before the panel is shown, so they are already in place when it
    // comes up. The title is kept even if the state was changed above.
    m_MagazineState = state;
    m_MagazineTitle = title;
    DisplayPanel(Literal<"HUDEndless">(), false);
    DisplayPanel(Literal<"Magazine">(), true);
}

// Closes the magazine and opens exactly one page. The early returns set the order: mystery boxes
// first, then the weekly prize, then the plain results.
void UI::ResultInitCallback()
{
    DisplayPanel(Literal<"Magazine">(), false);
    if (GameFlow* game = GameFlow::Live())
        game->Result();
    // Boxes picked up in the run open first, over the panels as they are; their page goes on to the results.
    if (GrumHero* hero = GrumHero::Live(); hero && hero->get_MysteryBoxesCollected() > 0)
    {
        MysteryBoxRewardsPage::OpenMenu(true);
        return;
    }
    // A week's prize earned in the run is handed over next; its page goes on to the results.
    if (WeeklyHuntManager* hunt = WeeklyHuntManager::get_Instance(); hunt && hunt->get_WaitingToAwardPrize())
    {
        WeeklyHuntPrizePage::OpenMenu();
        return;
    }
    ResultsPage::OpenMenu();
}

void UI::set_MainCameraGO(bool active)
{
    if (ObjectAlive(m_MainCameraGO))
        m_MainCameraGO->SetActive(active);
    // The crash's cover turns off the camera alone (its object keeps the listener).
    if (active)
        if (CameraController* rig = CameraController::get_Instance(); rig && ObjectAlive(rig->mainCamera))
            rig->mainCamera->set_enabled(true);
}

}
