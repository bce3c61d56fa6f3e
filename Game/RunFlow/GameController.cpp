/*
 * Runs the game's state machine and the steps that take the hero from menu to run and back.
 * SetState ends the old state and begins the new one, raising will-exit, did-exit, will-begin and
 * did-begin events in that order. Entering the main menu resets the hero, lays the starting track
 * and puts him on its middle lane. During a run Update adds up the day distance in stats, and the
 * next starting track reads it to decide how many transitions are already behind him.
 */
#include "Game/RunFlow/GameController.h"

#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/Network/ConnectivityMonitor.h"
#include "Game/Backend/Network/GameClient.h"
#include "Game/Backend/Network/IndicatorController.h"
#include "Game/Backend/Network/KelnetterLink.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "ScriptApi/Core/GameObject.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/DailyRewards.h"
#include "Game/MetaGame/MissionManager.h"
#include "Game/MetaGame/RewardRecords.h"
#include "Game/MetaGame/Stats.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/RunFlowFaces.h"
#include "Game/RunFlow/RunFrontEnd.h"
#include "Game/RunFlow/CameraController.h"
#include "Game/RunFlow/GrumController.h"
#include "Game/RunFlow/GrumCrash.h"
#include "Game/RunFlow/GrumMotion.h"
#include "Game/RunFlow/InputController.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/RunFlow/SwipeInterpreter.h"
#include "Game/Track/Endless/EndlessTrackController.h"
#include "Game/Track/Endless/EndlessTrackData.h"
#include "Game/Track/Nodes/TrackNode.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pieces/TrackRefBase.h"
#include "Game/Track/Pieces/TrackRefConnectionPoint.h"
#include "Game/RunFlow/EffectsManager.h"
#include "Game/Shared/MusicBehaviour.h"
#include "Game/Shared/ExtensionMethods.h"
#include "Game/Track/Pools/AssetPool.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Game/Track/Pools/Context.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Input.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Services/Screen.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <memory>
#include <string>
#include <vector>

SCRIPT_DEFINE_ENUM_TABLE(Game, StartingTracksMode, "", "GameController/StartingTracksMode", Game::GetScriptImage,
                         GRUM_ENUM_StartingTracksMode)

namespace Game
{

using ScriptRuntime::Literal;

namespace
{
// The controller's faces for the folders below it, while there is a live controller.
class GameControllerFaces final : public IRunState, public IGameClientHolder, public IDailyRewards
{
public:
    GameControllerState State() override { return Live()->get_state(); }
    float StateAge() override { return Live()->get_gameStateAge(); }
    bool Loading() override { return Live()->get_isLoading(); }
    bool TutorialComplete() override { return Live()->get_tutorialComplete(); }
    int32_t RunCount() override { return Live()->get_RunCount(); }
    GameControllerCharacter CurrentCharacter() override { return Live()->get_CurrentCharacter(); }
    Stats* RunStats() override { return Live()->stats; }
    RunResult& Result() override { return Live()->m_RunScore.m_Result; }
    void AddOnWillExitState(RunStateChange* handler) override { Live()->add_OnWillExitState(handler); }
    void RemoveOnWillExitState(RunStateChange* handler) override { Live()->remove_OnWillExitState(handler); }
    void AddOnDidExitState(RunStateChange* handler) override { Live()->add_OnDidExitState(handler); }
    void RemoveOnDidExitState(RunStateChange* handler) override { Live()->remove_OnDidExitState(handler); }
    void AddOnWillBeginState(RunStateChange* handler) override { Live()->add_OnWillBeginState(handler); }
    void RemoveOnWillBeginState(RunStateChange* handler) override { Live()->remove_OnWillBeginState(handler); }
    void AddOnDidBeginState(RunStateChange* handler) override { Live()->add_OnDidBeginState(handler); }
    void RemoveOnDidBeginState(RunStateChange* handler) override { Live()->remove_OnDidBeginState(handler); }
    KelnetClient::AuthenticatedKelnetter* Client() override { return Live()->kelnetter; }
    bool HasInternet() override { return Live()->get_HasInternet(); }
    ScriptRuntime::ArrayOf<DailyBonusRewards*>* Rewards() override { return Live()->dailyRewards; }
    int32_t VideoGems() override { return Live()->dailyVideoGemRewards; }

private:
    // The methods above use this without a null test. Callers must get the face from one of the
    // source functions below, which return null without a controller, and must not keep it beyond
    // the controller's life.
    static GameController* Live() { return GameController::get_Instance(); }
};

// Holds no state of its own, so one object can serve all three interfaces.
GameControllerFaces s_Faces;
}

IRunState* RunStateSource()
{
    return GameController::get_Instance() ? &s_Faces : nullptr;
}

IGameClientHolder* GameClientHolderSource()
{
    return GameController::get_Instance() ? &s_Faces : nullptr;
}

IDailyRewards* DailyRewardsSource()
{
    return GameController::get_Instance() ? &s_Faces : nullptr;
}

void GameController::Awake()
{
    SingletonScriptBehaviour<GameController>::Awake();
    // The millisecond part of the clock runs from 0 to 999, so there are at most a thousand
    // different seeds.
    OrrinEngine::Random::set_seed(System::DateTime::get_Now().get_Millisecond());
    // The developer overlay beside the controller stays off in a build for players.
    if (Vorrel* overlay = get_gameObject()->GetComponent<Vorrel>().Get())
    {
        overlay->m_State = eBehaviors::Off;
        overlay->set_enabled(false);
    }
}

void GameController::Start()
{
    ToggleDebugStart(true);
    OrrinEngine::Time::set_timeScale(1.0f);
    m_CameraController = CameraController::get_Instance();
    // The camera follows the hero's root transform where he has one, otherwise his own. With no
    // hero the rig keeps the focus it had.
    if (CameraController* rig = m_CameraController)
        if (GrumController* hero = GrumController::get_Instance())
            rig->focusTransform = OrrinEngine::Object::op_Implicit(hero->m_GrumTransformRoot)
                                      ? hero->m_GrumTransformRoot
                                      : hero->get_transform().Get();
    GiveFirstLaunchGifts();
    Initialize();
}

void GameController::GiveFirstLaunchGifts()
{
    User* user = User::get_Instance();
    if (!user)
        return;
    int32_t held = 0;
    // The gift depends on whether the setting is found, not on the count read into held, so a
    // stored count of 0 is not topped up.
    if (!user->GetSetting(ScriptRuntime::Literal<"Boost_Skateboard">(), held))
        user->IncrementSetting(ScriptRuntime::Literal<"Boost_Skateboard">(), kFirstLaunchBoards);
    if (!user->GetSetting(ScriptRuntime::Literal<"Boost_BoostStart">(), held))
        user->IncrementSetting(ScriptRuntime::Literal<"Boost_BoostStart">(), kFirstLaunchStartBoosts);
}

void GameController::SetState(State s, bool force)
{
    // With force, the current state is ended and begun again, and handlers get the same state as
    // old and new.
    if (s == m_GameState && !force)
        return;
    // m_GameState still holds the old state throughout EndState; BeginState is what changes it.
    EndState(m_GameState, s);
    BeginState(s);
}

void GameController::StartEndless()
{
    Vorrel::Log(System::String::New("[GameController] StartEndless"));
    SetState(State::Endless, false);
}

void GameController::EndState(State old, State next)
{
    OnWillExitState.Invoke(old, next);
    // Saving here covers every way out of the run, whether to death, results or the menu.
    if (old == State::Endless)
    {
        if (stats)
            stats->SaveStats();
        m_runTime = 0.0f;
    }
    else if (old == State::Intro)
    {
        // The hero starts running when the intro ends, whatever follows it.
        if (GrumController* hero = GrumController::get_Instance())
            hero->StartRunning();
    }
    OnDidExitState.Invoke(old, next);
}

void GameController::BeginState(State s)
{
    // Kept because m_GameState is overwritten below, while OnDidBeginState still has to report the
    // state that was left.
    const State previous = m_GameState;
    OnWillBeginState.Invoke(previous, s);
    // Handlers of OnWillBeginState still read the old state from the controller; those of
    // OnDidBeginState read the new one.
    m_GameState = s;
    gameStateAge = 0.0f;
    // Cleared on every entry so that a handler from the last state cannot fire in this one. A
    // state that wants the back key must set it again in its case below.
    BackButtonFN = nullptr;
    switch (s)
    {
    case State::Endless:
        // The back key pauses the run.
        BackButtonFN = backButtonDelegate::FromLambda<backButtonDelegate>([] {
            RunFrontEnd::Get().PauseMenu();
        });
        if (SwipeInterpreter* swipes = SwipeInterpreter::get_Instance())
            if (InputController* input = swipes->get_InputController())
                input->Reset();
        m_runTime = 0.0f;
        break;
    case State::Intro:
        // The run counts from zero, with or without a front end that zeroed its counters.
        m_RunScore.Reset();
        SetCameraBehaviour(Literal<"FollowCutscene">(), true);
        // Hidden during the run.
        SetIndicatorZone(false);
        // The event carries the current node's theme context, so it is not raised when there is no
        // node to take one from.
        if (EndlessTrackController* controller = endlessController; OrrinEngine::Object::op_Implicit(controller))
            if (TrackNode* node = controller->get_currentNode())
                OnEndlessWillStart.Invoke(node->get_themeContext());
        break;
    case State::MainMenu:
        // The hero is reset before the track is laid, because AddEndlessStartingTracks ends by
        // placing him on it. Resetting him afterwards could undo that placement.
        if (GrumController* hero = GrumController::get_Instance())
        {
            ResetForNewRun(*hero);
            ResetCamera(*hero);
            hero->ResetDistance();
            hero->ResetRespawn();
            ResetVelocity(*hero);
            hero->m_sessionScoreBoost = 0;
        }
        // Here, not on entering the run: a save-me continue keeps the run's one-session mission progress.
        if (MissionManager* missions = MissionManager::get_Instance())
            missions->ResetSessionProgress();
        if (PickupManager* pickups = PickupManager::get_Instance())
            pickups->ClearPickups();
        {
            int32_t cursor = 0;
            // Until the tutorial has been completed, the starting track is the tutorial's, unless
            // a debug starting mode overrides it.
            AddEndlessStartingTracks(cursor, !_tutorialComplete);
        }
        // Back in the menus, from the results as from the pause menu: the offline box may show again.
        SetIndicatorZone(true);
        break;
    case State::Result:
        LogResult();
        // The run's garbage goes behind the results, so the collector's next stop comes a run's allocation later
        // and not inside the next run.
        ScriptRuntime::Collect();
        break;
    default:
        break;
    }
    OrrinEngine::Screen::set_sleepTimeout(GetSleepSettingsForState(s));
    // Raised after the entry work, so in the main menu, for example, handlers find the starting
    // track already requested and the hero's resets done.
    OnDidBeginState.Invoke(previous, s);
}

int32_t GameController::GetSleepSettingsForState(State s)
{
    // The states from loading through the run and death share one timeout, and the rest take the
    // other. A new state falls into the default unless it is added here.
    switch (s)
    {
    case State::Loading:
    case State::Intro:
    case State::Endless:
    case State::Death:
    case State::ChangingEndlessTheme:
        return -1;
    default:
        return -2;
    }
}

void GameController::ExitGame(System::Action<>* onDone)
{
    Vorrel::Log(Literal<"[GameController] ExitGame">());
    // SetState does nothing when the main menu is already the current state, so the back handler,
    // the stats save and the indicator zone are handled here as well as in the state change.
    BackButtonFN = nullptr;
    SetState(State::MainMenu, false);
    if (stats)
        stats->SaveStats();
    SetIndicatorZone(true);
    // Called after the state change, so the callback may start from a menu that has been fully
    // entered.
    if (onDone)
        onDone->Invoke();
}

void GameController::RestartGame(System::Action<>* onDone)
{
    // Goes no further than the main menu; starting the next run is left to the caller or to
    // onDone.
    ExitGame(onDone);
}

void GameController::ResetTutorial()
{
    set_tutorialComplete(false);
    if (!stats)
        stats = ScriptRuntime::New<Stats>();
    // Zeroed before the tracks are laid, since AddEndlessStartingTracks reads vegasDayDistance to
    // decide how many transitions to skip.
    stats->endlessDistanceSinceTutorial = 0.0f;
    stats->vegasDayDistance = 0.0f;
    stats->SaveStats();
    int32_t cursor = 0;
    AddEndlessStartingTracks(cursor, true);
}

OrrinEngine::Camera* GameController::GetCurrentCamera()
{
    return ScriptRuntime::Ref<CameraController>(m_CameraController)->mainCamera;
}

GameController::Character GameController::get_CurrentCharacter()
{
    // Any means the character has not been looked up yet. After the first lookup the cached value
    // is returned, so a later change to the setting is not seen here while the cache holds.
    // Without a User it stays Any and the next call tries again.
    if (m_CurrentCharacter != Character::Any)
        return m_CurrentCharacter;
    if (User* user = User::get_Instance())
    {
        int32_t index = 0;
        if (!user->GetSetting(Literal<"Outfit_Character">(), index))
            index = 0;
        m_CurrentCharacter = Character(index);
    }
    return m_CurrentCharacter;
}

void GameController::Update()
{
    // Unscaled time keeps the state's age growing while the time scale is 0.
    gameStateAge += OrrinEngine::Time::get_unscaledDeltaTime();
    if (m_GameState == State::Endless && OrrinEngine::Time::get_timeScale() > 0.0f)
        if (GrumController* hero = GrumController::get_Instance())
        {
            // Distance is speed times frame time: at 10 units a second and a frame of 0.02 s, d is
            // 0.2. Movement under m_DebugAdvance counts as 0.
            const float d = hero->m_DebugAdvance ? 0.0f : hero->m_DrivingVelocity * OrrinEngine::Time::get_deltaTime();
            if (!stats)
                stats = ScriptRuntime::New<Stats>();
            if (_tutorialComplete)
                stats->endlessDistanceSinceTutorial += d;
            // When there is no current node, lastEndlessTheme keeps its earlier value and the
            // distance goes on counting under that theme.
            if (OrrinEngine::Object::op_Implicit(endlessController))
                if (TrackNode* node = endlessController->get_currentNode())
                    lastEndlessTheme = node->get_themeContext();
            // Reaching the night theme clears the day distance, so the next starting track counts
            // its transitions from zero. The day theme adds to it, scaled by DistanceScale, unlike
            // the distance since the tutorial. Under other themes the sum stands still.
            if (lastEndlessTheme != nullptr && lastEndlessTheme->Equals(get_kVegasNightNeutral()))
                stats->vegasDayDistance = 0.0f;
            if (lastEndlessTheme != nullptr && lastEndlessTheme->Equals(get_kVegasDayNeutral()))
                stats->vegasDayDistance += d * DistanceScale(*hero);
        }
    // Acts on the key's release, so holding it down does not repeat the handler.
    if (OrrinEngine::Input::GetKeyUp(OrrinEngine::KeyCode::Escape) && BackButtonFN != nullptr)
        BackButtonFN->Invoke();
}

void GameController::FixedUpdate()
{
    if (!resetLaneItemsPending)
        return;
    // Cleared before the reset runs, so a request raised during ResetLaneItems is kept for the
    // next fixed step. Without a track controller the request is dropped.
    resetLaneItemsPending = false;
    if (OrrinEngine::Object::op_Implicit(endlessController))
        endlessController->ResetLaneItems();
}

void GameController::OnApplicationPause(bool paused)
{
    if (paused)
    {
        Vorrel::Log(Literal<"[AdvertTest] System Paused">());
        m_SystemTime = System::DateTime::get_Now().get_Ticks();
        if (m_GameState != State::Null && stats)
            stats->SaveStats();
        return;
    }
    RunCount = 0;
    // A tick is 100 nanoseconds, so a minute has 600,000,000 of them: 90 seconds away is
    // 900,000,000 ticks, or 1.5 minutes.
    const double minutes = double(System::DateTime::get_Now().get_Ticks() - m_SystemTime) / 600000000.0;
    Vorrel::Log(System::String::Format(Literal<"[AdvertTest] System Resume Delay = {0} Minutes">(),
                                       ScriptRuntime::Box(minutes)));
    // A run that was interrupted comes back to the pause menu instead of straight into play,
    // provided the hero was running.
    if (!m_SkipPauseOnNextResume && m_GameState == State::Endless)
        if (GrumController* hero = GrumController::get_Instance(); hero && hero->get_IsRunning())
            RunFrontEnd::Get().PauseMenu();
    // Good for one resume: it is cleared even when the game was not in a run and there was nothing
    // to skip.
    m_SkipPauseOnNextResume = false;
}

Context* GameController::get_kVegasDayNeutral()
{
    // Built on first use and then shared by all callers, so the returned context must not be
    // altered.
    static ScriptRuntime::Ref<Context> day;
    if (!day)
    {
        auto* names = ScriptRuntime::ArrayOf<System::String*>::New(3);
        (*names)[0] = Literal<"Core">();
        (*names)[1] = Literal<"Blocks">();
        (*names)[2] = Literal<"VegasDay">();
        day = ScriptRuntime::New<Context>(names);
    }
    return day.Get();
}

Context* GameController::get_kVegasNightNeutral()
{
    static ScriptRuntime::Ref<Context> night;
    if (!night)
    {
        // The night holds all the day's names plus its own, so looking for VegasDay alone would
        // match both. Telling them apart takes a comparison of the whole context.
        auto* names = ScriptRuntime::ArrayOf<System::String*>::New(4);
        (*names)[0] = Literal<"Core">();
        (*names)[1] = Literal<"Blocks">();
        (*names)[2] = Literal<"VegasDay">();
        (*names)[3] = Literal<"VegasNight">();
        night = ScriptRuntime::New<Context>(names);
    }
    return night.Get();
}

// From a count of 2, the first call leaves 1 and the second leaves 0 and raises OnZero. A third
// leaves -1 and raises nothing. The count is already 0 when the handlers run.
void CountdownEvent::Signal()
{
    // Only the step from 1 to 0 raises the event.
    if (CurrentCount-- == 1 && CurrentCount == 0)
        OnZero.Invoke();
}

void GameController::LogResult()
{
    GrumController* hero = GrumController::get_Instance();
    System::String* death = hero != nullptr ? hero->m_DeathName : nullptr;
    // The finished run can still be read here, because BeginState clears m_RunScore on entering
    // the intro and not on leaving the run.
    const RunResult& run = m_RunScore.m_Result;
    const std::string line = "[GameController] Result: score " + std::to_string(run.m_Score) + ", coins " +
                             std::to_string(run.m_Coins) + ", distance " + std::to_string(run.m_Distance) +
                             " m, death " + (death != nullptr ? death->ToUtf8() : std::string("none"));
    Vorrel::Log(System::String::New(line));
}

void GameController::SetCameraBehaviour(System::String* name, bool transition)
{
    if (CameraController* rig = CameraController::get_Instance())
        rig->BeginUse(name, transition);
}

// Between this overload and the one above, a plain 0 or 1 converts equally well to bool and float
// and will not compile. Pass true or false for the one, and a float such as 0.5f for the other.
void GameController::SetCameraBehaviour(System::String* name, float transitionTime)
{
    if (CameraController* rig = CameraController::get_Instance())
        rig->BeginUse(name, transitionTime);
}

// Starts at the distance of the first transition and moves limit on by one length for each
// transition the saved distance has passed. With a start of 1000, lengths 500 and 700, both
// skippable, and a day distance of 1200, limit becomes 1500 and the result is 1. A transition that
// is not skippable stops the count even if the distance lies beyond it, which leaves limit below
// dayDistance.
int32_t GameController::CountSkippedTransitions(float dayDistance, float startLimit, const float* lengths,
                                                const bool* skippable, int32_t count, float& limit)
{
    limit = startLimit;
    int32_t skipped = 0;
    // The list may end before the saved distance does: every transition it has is then behind the hero.
    while (dayDistance > limit && skipped < count && skippable[skipped])
        limit += lengths[skipped++];
    return skipped;
}

void GameController::set_tutorialComplete(bool value)
{
    if (value == _tutorialComplete)
        return;
    // Without a User the flag still changes in memory but is not stored.
    if (User* user = User::get_Instance())
        user->SetSetting(ScriptRuntime::Literal<"TutorialComplete">(), value);
    _tutorialComplete = value;
}

TrackSectionListData* GameController::StartingTrackList(StartingTracksMode mode)
{
    switch (mode)
    {
    case StartingTracksMode::Tutorial:
        return tutorialTrackList;
    case StartingTracksMode::TestTracks:
        return testTrackList;
    case StartingTracksMode::Benchmark:
        return benchmarkTrackList;
    default:
        return nullptr;
    }
}

EndlessTransitionCriteria* GameController::StartingTransition(StartingTracksMode mode)
{
    switch (mode)
    {
    case StartingTracksMode::TransitionCasino:
        return casinoTransitionData;
    case StartingTracksMode::BridgeNightToDay:
        return bridgeNightToDayData;
    case StartingTracksMode::BridgeDayToNight:
        return bridgeDayToNightData;
    // Both modes use the same bridge data; what sets them apart is the theme from StartingContext,
    // day for the one and night for the other.
    case StartingTracksMode::BridgeDay:
    case StartingTracksMode::BridgeNight:
        return bridgeData;
    default:
        return nullptr;
    }
}

Context* GameController::StartingContext(StartingTracksMode mode)
{
    switch (mode)
    {
    case StartingTracksMode::VegasNightTheme:
    // A bridge from night to day has to start in the night theme, so it belongs here and not with
    // the default.
    case StartingTracksMode::BridgeNightToDay:
    case StartingTracksMode::BridgeNight:
        return get_kVegasNightNeutral();
    default:
        return get_kVegasDayNeutral();
    }
}

namespace
{
// The base theme alone, the context of a level's base style.
Context* CoreThemeContext()
{
    static ScriptRuntime::Ref<Context> core;
    if (!core)
    {
        auto* names = ScriptRuntime::ArrayOf<System::String*>::New(1);
        (*names)[0] = Literal<"Core">();
        core = ScriptRuntime::New<Context>(names);
    }
    return core.Get();
}
}

void GameController::AddEndlessStartingTracks(int32_t& cursor, bool tutorial)
{
    EndlessTrackController* controller = endlessController;
    if (!OrrinEngine::Object::op_Implicit(controller))
        return;
    // Loaded before anything is laid, because the saved day distance decides below how many
    // transitions are skipped.
    if (!stats)
    {
        stats = ScriptRuntime::New<Stats>();
        stats->LoadStats();
    }
    const float dayDistance = stats->vegasDayDistance;
    controller->Reset();
    // A debug starting mode wins over the tutorial, even for a player who has not finished it.
    const StartingTracksMode mode = debugStartingModeEnabled ? debugStartingMode
                                    : tutorial               ? StartingTracksMode::Tutorial
                                                             : StartingTracksMode::DefaultTracks;
    Context* context = StartingContext(mode);
    // A level whose controller has no style for the mode's themes starts in its base style (Core alone) where it has
    // one, so the run does not start in whichever zone the styles' shuffle put first; else it keeps the style it has.
    if (controller->GetThemeStyleIdx(context) >= 0)
        controller->SetThemeStyleByThemeContext(context);
    else if (controller->GetThemeStyleIdx(CoreThemeContext()) >= 0)
        controller->SetThemeStyleByThemeContext(CoreThemeContext());
    auto* dimensions = controller->transitionDimensions;
    const int32_t count = dimensions ? dimensions->get_Length() : 0;
    std::vector<float> lengths(size_t(count), 0.0f);
    // A plain bool array, because std::vector<bool> packs its bits and cannot hand out a bool
    // pointer. It starts all false, so a null entry in the dimensions is not skippable and ends
    // the count.
    std::unique_ptr<bool[]> skippable(new bool[size_t(count) + 1]());
    for (int32_t i = 0; i < count; ++i)
        if (TransitionDimensions* dimension = (*dimensions)[i])
        {
            // A transition is behind the hero only when its exit zone is too, so both lengths
            // count.
            lengths[size_t(i)] = dimension->transitionLength + dimension->exitZoneLength;
            skippable[size_t(i)] = dimension->isSkippable;
        }
    float limit = 0.0f;
    const int32_t skipped = CountSkippedTransitions(dayDistance, controller->intialTransitionDistance,
                                                    lengths.data(), skippable.get(), count, limit);
    // What is left before the next transition. With limit 1500 and a day distance of 1200 that is
    // 300. The minimum distance replaces it when it is smaller, or negative because an unskippable
    // transition stopped the count.
    const float next = limit - dayDistance;
    controller->EnqueueStartTrack(cursor, next > controller->transitionMinDistance ? next
                                                                                   : controller->transitionMinDistance,
                                  skipped);
    // The extra pieces are queued after the start track, sharing its cursor, in the order
    // criteria, transition, list. A mode without one of them gets null from its lookup and skips
    // that step.
    if (mode != StartingTracksMode::DefaultTracks)
    {
        if (mode == StartingTracksMode::TestCriteria && testCriteria != nullptr)
            controller->EnqueueTrack(cursor, context, testCriteria, -1.0f, 1);
        if (EndlessTransitionCriteria* transition = StartingTransition(mode); OrrinEngine::Object::op_Implicit(transition))
            controller->EnqueueTransition(cursor, transition, 500.0f, -1);
        if (TrackSectionListData* list = StartingTrackList(mode); OrrinEngine::Object::op_Implicit(list))
        {
            controller->EnqueueTestTracks(cursor, list);
            // Test and benchmark runs end with their list; the tutorial carries on into the streamed track.
            if (mode != StartingTracksMode::Tutorial)
                controller->SetTrackQueueState(TrackQueueState::Manual);
        }
    }
    controller->UpdateLayersAhead(cursor, -1);
    // Must follow the calls that lay the track: it returns without a word when there is no current
    // node with a track instance.
    SetGrumToEndlessCurrentNode(0.0f);
}

namespace
{
TrackRefSpline* MiddleLane(TrackRefConnectionPoint* point)
{
    if (!OrrinEngine::Object::op_Implicit(point))
        return nullptr;
    // Integer division picks the middle: lane 1 of 3, and of an even count the upper of the two
    // middle ones, lane 2 of 4.
    return point->GetLane(point->get_laneCount() / 2);
}
}

void GameController::SetGrumToEndlessCurrentNode(float lanePosition)
{
    EndlessTrackController* controller = endlessController;
    GrumController* hero = GrumController::get_Instance();
    TrackNode* node = OrrinEngine::Object::op_Implicit(controller) ? controller->get_currentNode() : nullptr;
    if (!hero || node == nullptr || !OrrinEngine::Object::op_Implicit(node->trackInstance))
        return;
    // The zone effect and the menu music are set before the piece's inputs are checked, so they
    // change even when the hero cannot be placed for want of an input.
    if (EffectsManager* effects = EffectsManager::get_Instance())
        effects->DoEffect(effects->FindZoneName(node->get_themeContext()), nullptr, false);
    UpdateMusicMainMenu();
    TrackRefBase* instance = node->trackInstance->get_instance();
    if (!OrrinEngine::Object::op_Implicit(instance) || !instance->inputs || instance->inputs->get_Count() == 0)
        return;
    SetPositionAndOrientation(*hero, MiddleLane(instance->inputs->get_Item(0)), lanePosition);
}

void GameController::UpdateMusicMainMenu()
{
    if (MusicBehaviour* music = MusicBehaviour::get_Instance())
    {
        music->set_playing(Music::Menu);
        music->set_PlayingAmbient(eAmbient::Theatre);
    }
}

bool GameController::get_HasInternet()
{
    // With no monitor the game counts as offline, and the error is logged on every call.
    if (Network::ConnectivityMonitor::Primary == nullptr)
    {
        OrrinEngine::Debug::LogError(reinterpret_cast<System::Object*>(Literal<"ConnectivityMonitor.Primary == null">()));
        return false;
    }
    return Network::ConnectivityMonitor::Primary->get_CurrentlyOnline();
}

void GameController::MoveGrumToNextTrack()
{
    EndlessTrackController* controller = endlessController;
    GrumController* hero = GrumController::get_Instance();
    TrackNode* node = OrrinEngine::Object::op_Implicit(controller) ? controller->get_currentNode() : nullptr;
    if (!hero || node == nullptr || !node->childNodes)
        return;
    int32_t index = 0;
    TrackNode* child = nullptr;
    // The index matters as much as the child, because it also picks the output below. If slot 0 is
    // empty and slot 1 holds a node, the hero leaves through output 1.
    for (; index < node->childNodes->get_Length(); ++index)
        if (OrrinEngine::Object::op_Implicit((*node->childNodes)[index]))
        {
            child = (*node->childNodes)[index];
            break;
        }
    TrackRefBase* instance = OrrinEngine::Object::op_Implicit(node->trackInstance) ? node->trackInstance->get_instance()
                                                                                   : nullptr;
    // Everything is checked before anything moves, so on failure both the hero and the current
    // node stay as they were.
    if (child == nullptr || !OrrinEngine::Object::op_Implicit(instance) || !instance->outputs ||
        index >= instance->outputs->get_Count())
    {
        Vorrel::LogWarning(ScriptRuntime::Literal<"[GameController] MoveGrumToNextTrack: the current node has no next node">());
        return;
    }
    TrackRefConnectionPoint* output = instance->outputs->get_Item(index);
    // The output belongs to the current piece; the point on its other side supplies the middle
    // lane the hero is put on, at its start.
    SetPositionAndOrientation(*hero, MiddleLane(OrrinEngine::Object::op_Implicit(output) ? output->other : nullptr),
                              0.0f);
    // Keeps the controller's current node in step with the hero, so the next call moves on from
    // the child.
    controller->SetCurrentNode(child);
}

}
