#pragma once

#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/GameFlow.h"
#include "Game/RunFlow/RunScore.h"
#include "Game/Shared/SingletonScriptBehaviour.h"
#include "Game/Track/DecorationLevel.h"

#include "Platform/ScriptRuntime/Corlib/Delegate.h"

#include <cstdint>

#include "Platform/ScriptRuntime/Enumerator.h"

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace OrrinEngine
{
class Object;
}

namespace Game
{
class AssetPool;
class AssetToken;
struct ILoadPresentMessages;
class CameraController;
class Context;
class DailyBonusRewards;
class DebugWin;
class EndlessTrackController;
class EndlessTrackCriteriaData;
class EndlessTransitionCriteria;
class FacebookSigninRewards;
class Stats;
class TrackSectionListData;
class YieldTimer;
}

namespace OrrinEngine
{
class Camera;
}

namespace KelnetClient
{
class AuthenticatedKelnetter;
}
namespace Network
{
class IndicatorController;
class KelnetterLink;
}

// The run's state machine: loading, main menu, intro, the endless run, death and results. Every change runs the
// old state's exit actions before the new state's entry actions, and tells its subscribers, in the order
// OnWillExitState, OnDidExitState, OnWillBeginState, OnDidBeginState, the pair (old, new).

namespace Game
{

#define GRUM_ENUM_StartingTracksMode(ENTRY) \
    ENTRY(Tutorial, 0) \
    ENTRY(DefaultTracks, 1) \
    ENTRY(TestTracks, 2) \
    ENTRY(Benchmark, 3) \
    ENTRY(TransitionCasino, 4) \
    ENTRY(VegasNightTheme, 5) \
    ENTRY(BridgeNightToDay, 6) \
    ENTRY(BridgeDayToNight, 7) \
    ENTRY(BridgeDay, 8) \
    ENTRY(BridgeNight, 9) \
    ENTRY(TestCriteria, 10)
enum class StartingTracksMode : int32_t
{
    GRUM_ENUM_StartingTracksMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(StartingTracksMode);

// A latch counted down by Signal; OnZero is raised when the count passes from 1 to 0.
class CountdownEvent : public System::Object
{
    SCRIPT_CLASS(CountdownEvent)
public:
    CountdownEvent() {}
    explicit CountdownEvent(int32_t count) : InitialCount(count), CurrentCount(count) {}
    void Signal();
    void add_OnZero(System::Action<>* value) { OnZero.add(value); }
    void remove_OnZero(System::Action<>* value) { OnZero.remove(value); }

    int32_t InitialCount = 0;
    int32_t CurrentCount = 0;
    ScriptRuntime::Event<System::Action<>> OnZero;
};
class GameController : public SingletonScriptBehaviour<GameController>
{
    SCRIPT_CLASS(GameController)
public:
    using State = GameControllerState;
    using Character = GameControllerCharacter;

    using StateChange = RunStateChange;
    class EndlessStart : public ScriptRuntime::DelegateOf<void(Context*)>
    {
        SCRIPT_CLASS(EndlessStart)
    };
    using backButtonDelegate = BackButtonDelegate;

    // The day and night theme contexts the starting modes choose between.
    static Context* get_kVegasDayNeutral();
    static Context* get_kVegasNightNeutral();

    GameController() {}

    // Keeps the one instance and seeds the engine's random generator from the wall clock's milliseconds (a
    // headless run's clock is virtual, so its runs repeat).
    void Awake();
    // Points the camera rig at the hero, gives a first launch its boards and start boosts, and initializes.
    void Start();
    // Null with its events, the theme indexes, the saved records, then Loading and the loading coroutine.
    void Initialize();
    using ContextList = System::Collections::Generic::List<Context*>;
    // Makes the live track controller from the template, builds it (the first half of the progress) and shows
    // every pooled asset once (the second half), then the main menu.
    ScriptRuntime::Enumerator Load(ContextList* pAllThemes, ContextList* pLoadThemes, YieldTimer* pTimer,
                                   System::Action<float>* pOnProgressReport);
    using PresentReceivers = System::Collections::Generic::List<ILoadPresentMessages*>;
    // Shows one pool's instances in front of the camera and tells their components they are presented.
    void WarmUpPool(AssetPool* pool, System::Collections::Generic::List<AssetToken*>* preloadedInstances,
                    System::Collections::Generic::List<OrrinEngine::Object*>* createdInstances,
                    PresentReceivers* messageReceivers);
    // Warms the shaders a slice a frame from the second frame on, so the loading screen is drawn from the first
    // frame and keeps drawing; loading ends once it is done.
    ScriptRuntime::Enumerator WarmUpShaders(YieldTimer* pTimer);
    void FinishLoading();
    // The loading bar: the build's own progress fills the first half; each warmed pool of each group the rest.
    static float BuildProgress(float buildProgress);
    static float WarmUpProgress(int32_t groupsDone, int32_t poolsDone, int32_t poolsInGroup, int32_t groups);
    bool get_isLoading() { return isLoading; }
    // The gifts of a first launch: a setting that does not exist yet is raised by its amount, one that exists
    // (even at 0) is left alone.
    static void GiveFirstLaunchGifts();
    static constexpr int32_t kFirstLaunchBoards = 10;
    static constexpr int32_t kFirstLaunchStartBoosts = 3;

    State get_state() { return m_GameState; }
    float get_gameStateAge() { return gameStateAge; }
    void set_gameStateAge(float value) { gameStateAge = value; }

    // Entering the current state again does nothing unless forced.
    void SetState(State s, bool force);
    void MainMenu(bool force) { SetState(State::MainMenu, force); }
    void GameIntro() { SetState(State::Intro, false); }
    void StartEndless();
    void Death() { SetState(State::Death, false); }
    void Result() { SetState(State::Result, false); }
    void SaveMeResume() { SetState(State::Endless, false); }
    // Back to the main menu, the records saved, then the action (null for none).
    void ExitGame(System::Action<>* onDone);
    void RestartGame(System::Action<>* onDone);
    // A first run again: the tutorial flag and both distances cleared, the starting track made anew.
    void ResetTutorial();
    void ResetLaneItemsNextFixedUpdate() { resetLaneItemsPending = true; }
    // Returning from a video must not open the pause menu.
    void SkipPauseOnNextResume() { m_SkipPauseOnNextResume = true; }
    void Update();
    void FixedUpdate();
    void OnApplicationPause(bool paused);
    // -1 (never sleep) while the game plays or loads, -2 (the system's setting) in the menus.
    static int32_t GetSleepSettingsForState(State s);
    backButtonDelegate* get_BackButtonFN() { return BackButtonFN; }
    void set_BackButtonFN(backButtonDelegate* value) { BackButtonFN = value; }
    int32_t get_RunCount() { return RunCount; }
    void set_RunCount(int32_t value) { RunCount = value; }
    void set_isLoading(bool value) { isLoading = value; }
    EndlessTrackController* GetCurrentTrackController() { return endlessController; }
    OrrinEngine::Camera* GetCurrentCamera();
    Character get_CurrentCharacter();
    void set_CurrentCharacter(Character value) { m_CurrentCharacter = value; }
    // The bytes as lowercase hexadecimal text, two digits a byte.
    static System::String* ByteArrayToString(ScriptRuntime::ArrayOf<uint8_t>* bytes);
    // The social sign-in's rewards, once per player; false when they were granted before.
    bool FacebookConnected();
    void OnTrackScenesLoaded();
    // Registers the device for push notifications and, after the wait, takes its token for the backend client;
    // a device without a token is not registered.
    ScriptRuntime::Enumerator RegisterForPushNotifications(float waitTime);
    // The developer's starting mode: the first call turns it on, each further one moves to the next mode, and
    // past the last it goes off again; in the main menu the starting track is made anew.
    void ToggleDebugStart(bool init);
    void ToggleDebugStart() { ToggleDebugStart(false); }
    void AddVorrelFuncs() { ToggleDebugStart(true); }
    System::String* DebugStartToString();
    void ToggleDebugWindow();
    // The developer window's contents, for the overlay that shows it.
    void DrawWindow(int32_t id);
    void add_OnEndlessWillStart(EndlessStart* value) { OnEndlessWillStart.add(value); }
    void remove_OnEndlessWillStart(EndlessStart* value) { OnEndlessWillStart.remove(value); }
    // The camera rig's behaviour by name, when there is a rig.
    void SetCameraBehaviour(System::String* name, bool transition);
    void SetCameraBehaviour(System::String* name, float transitionTime);

    // How many of the transitions, each `transitionLength + exitZoneLength` long, a saved day distance has
    // already covered, stopping at the first that may not be skipped or at the end of the list; limit is where
    // the next one begins.
    static int32_t CountSkippedTransitions(float dayDistance, float startLimit, const float* lengths,
                                           const bool* skippable, int32_t count, float& limit);

    bool get_tutorialComplete() { return _tutorialComplete; }
    // A change is stored as the player setting "TutorialComplete".
    void set_tutorialComplete(bool value);

    // Queues the start of a run's track on the endless controller, the first theme transition placed past the
    // distance earlier runs covered.
    void AddEndlessStartingTracks(int32_t& cursor, bool tutorial);
    // The hero on the middle lane of the current node's first input, with the start theme's effects and the
    // menu's music.
    void SetGrumToEndlessCurrentNode(float lanePosition);
    static void UpdateMusicMainMenu();
    // Whether the primary connection link is known to be online; false without a link.
    bool get_HasInternet();
    // The fixed list, transition and theme context a starting mode begins with.
    TrackSectionListData* StartingTrackList(StartingTracksMode mode);
    EndlessTransitionCriteria* StartingTransition(StartingTracksMode mode);
    static Context* StartingContext(StartingTracksMode mode);
    // The hero on the middle lane of the current node's first child, which becomes current; without a child
    // there is nowhere to go and nothing changes.
    void MoveGrumToNextTrack();

    void add_OnWillExitState(StateChange* value) { OnWillExitState.add(value); }
    void remove_OnWillExitState(StateChange* value) { OnWillExitState.remove(value); }
    void add_OnDidExitState(StateChange* value) { OnDidExitState.add(value); }
    void remove_OnDidExitState(StateChange* value) { OnDidExitState.remove(value); }
    void add_OnWillBeginState(StateChange* value) { OnWillBeginState.add(value); }
    void remove_OnWillBeginState(StateChange* value) { OnWillBeginState.remove(value); }
    void add_OnDidBeginState(StateChange* value) { OnDidBeginState.add(value); }
    void remove_OnDidBeginState(StateChange* value) { OnDidBeginState.remove(value); }

    State m_GameState = State::Null;
    float gameStateAge = 0.0f;
    float m_runTime = 0.0f;
    // Seconds a frame of the loading coroutine may take.
    float yieldTime = 0.05f;
    int32_t m_FPSLimitInEditor = 60;
    bool m_FPSLimitInEditorEnabled = false;
    bool m_SkipPauseOnNextResume = false;
    TrackSectionListData* testTrackList = nullptr;
    TrackSectionListData* benchmarkTrackList = nullptr;
    EndlessTransitionCriteria* casinoTransitionData = nullptr;
    EndlessTransitionCriteria* bridgeData = nullptr;
    EndlessTransitionCriteria* bridgeNightToDayData = nullptr;
    EndlessTransitionCriteria* bridgeDayToNightData = nullptr;
    StartingTracksMode debugStartingMode = StartingTracksMode::Tutorial;
    bool debugStartingModeEnabled = false;
    EndlessTrackCriteriaData* testCriteria = nullptr;
    float hideRangeStart = 10.0f;
    float hideRangeTarget = 50.0f;
    float hideRangeVelocity = 25.0f;
    bool debugDisableRandom = false;
    ScriptRuntime::ArrayOf<DailyBonusRewards*>* dailyRewards = nullptr;
    ScriptRuntime::ArrayOf<FacebookSigninRewards*>* facebookLoginRewards = nullptr;
    int32_t dailyVideoGemRewards = 2;
    CameraController* m_CameraController = nullptr;
    Context* lastEndlessTheme = nullptr;
    // When the application was last sent away, in ticks.
    int64_t m_SystemTime = 0;
    float lastFrameTime = 0.0f;
    float m_lastSendTime = 0.0f;
    Character m_CurrentCharacter = Character::Any;
    bool resetLaneItemsPending = false;
    ScriptRuntime::Event<EndlessStart> OnEndlessWillStart;
    backButtonDelegate* BackButtonFN = nullptr;
    int32_t RunCount = 0;
    static inline DebugWin* debugProps = nullptr;
    // The device token the push registration found, for the backend client's device registration.
    System::String* lastPushDeviceToken = nullptr;
    float endlessTrackOffsetZ = -40.0f;
    // The template the live controller is made from (inactive in the scene), and the live one.
    EndlessTrackController* endlessControllerReference = nullptr;
    EndlessTrackController* endlessController = nullptr;
    bool isLoading = false;
    bool shadersWarmedUp = false;
    // At most this many shader combinations a frame, however fast the driver makes them.
    static constexpr int32_t kShaderWarmUpPerFrame = 32;
    // A frame shorter than this lets a screen's fade begin; the warm-up waits this many frames for one.
    static constexpr float kShaderWarmUpShortFrame = 0.2f;
    static constexpr int32_t kShaderWarmUpLongestWait = 30;
    // Frames the warm-up waits for the main menu to show.
    static constexpr int32_t kShaderWarmUpLongestMenuWait = 90;
    bool _tutorialComplete = false;
    // The fixed pieces a first run starts with; the endless streaming follows them.
    TrackSectionListData* tutorialTrackList = nullptr;
    // What the loading screen shows, from 0 to 1, once it exists.
    float loadingProgress = 0.0f;
    // Lifetime distances; loaded when the track is first prepared.
    Stats* stats = nullptr;
    // The run's one record of its score, coins and distance, and the rules that count into it.
    RunScore m_RunScore;
    ScriptRuntime::Event<StateChange> OnWillExitState;
    ScriptRuntime::Event<StateChange> OnDidExitState;
    ScriptRuntime::Event<StateChange> OnWillBeginState;
    ScriptRuntime::Event<StateChange> OnDidBeginState;
    DecorationLevel decorationLevel = DecorationLevel::Fantastic;
    // The game's backend client, through which the screens send their requests: null until the network start-up
    // makes it, which owns it. A plain C++ object, so not a script field.
    KelnetClient::AuthenticatedKelnetter* kelnetter = nullptr;
    // The offline indicator on the primary link, which owns it; null offline.
    Network::IndicatorController* OfflineIndicatorController = nullptr;
    Network::KelnetterLink* m_IndicatorLink = nullptr;
    // Listens to the primary link's connection events and makes the offline indicator on it.
    void SubscribeToPrimaryLink();
    // Once the backend is reachable: the push registration, the store catalogue online, the social session.
    void OnPrimaryConnectionUp();
    // Shows or hides the front end's "OfflineIndicator" panel.
    void OnConnectivityStatusDisplayChange(bool show);
    // The indicator may show in the menus, not during a run; ignored while there is none.
    void SetIndicatorZone(bool inside);

private:
    void EndState(State old, State next);
    void BeginState(State s);
    // The run's line in the log on entering Result.
    void LogResult();
};

}
