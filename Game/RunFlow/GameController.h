#pragma once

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
class Context;
class EndlessTrackController;
class Stats;
class TrackSectionListData;
class YieldTimer;
}

namespace KelnetClient
{
class AuthenticatedKelnetter;
}

// The run's state machine: loading, main menu, intro, the endless run, death and results. Every change runs the
// old state's exit actions before the new state's entry actions, and tells its subscribers, in the order
// OnWillExitState, OnDidExitState, OnWillBeginState, OnDidBeginState, the pair (old, new).

namespace Game
{

#define GRUM_ENUM_GameControllerState(ENTRY) \
    ENTRY(Null, 0) \
    ENTRY(Loading, 1) \
    ENTRY(MainMenu, 2) \
    ENTRY(Intro, 3) \
    ENTRY(Endless, 4) \
    ENTRY(Death, 5) \
    ENTRY(Result, 6) \
    ENTRY(ChangingEndlessTheme, 7)
enum class GameControllerState : int32_t
{
    GRUM_ENUM_GameControllerState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(GameControllerState);

class GameController : public SingletonScriptBehaviour<GameController>
{
    SCRIPT_CLASS(GameController)
public:
    using State = GameControllerState;

    class StateChange : public ScriptRuntime::DelegateOf<void(GameControllerState, GameControllerState)>
    {
        SCRIPT_CLASS(StateChange)
    };
    // The device back action of the moment; the screens set it as they change what back means.
    class backButtonDelegate : public ScriptRuntime::DelegateOf<void()>
    {
        SCRIPT_CLASS(backButtonDelegate)
    };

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
    void WarmUpPool(AssetPool* pool, System::Collections::Generic::List<AssetToken*>* preloadedInstances,
                    System::Collections::Generic::List<OrrinEngine::Object*>* createdInstances);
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
    void Update();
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
    // The hero on the middle lane of the current node's first input.
    void SetGrumToEndlessCurrentNode(float lanePosition);
    // The hero on the middle lane of the current node's first child, which becomes current; without a child
    // there is nowhere to go and nothing changes.
    void MoveGrumToNextTrack();

    void set_BackButtonFN(backButtonDelegate* value) { BackButtonFN = value; }
    backButtonDelegate* get_BackButtonFN() { return BackButtonFN; }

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
    float endlessTrackOffsetZ = -40.0f;
    // The template the live controller is made from (inactive in the scene), and the live one.
    EndlessTrackController* endlessControllerReference = nullptr;
    EndlessTrackController* endlessController = nullptr;
    bool isLoading = false;
    bool _tutorialComplete = false;
    // The fixed pieces a first run starts with; the endless streaming follows them.
    TrackSectionListData* tutorialTrackList = nullptr;
    // What the loading screen shows, from 0 to 1, once it exists.
    float loadingProgress = 0.0f;
    // Lifetime distances; loaded when the track is first prepared.
    Stats* stats = nullptr;
    ScriptRuntime::Event<StateChange> OnWillExitState;
    ScriptRuntime::Event<StateChange> OnDidExitState;
    ScriptRuntime::Event<StateChange> OnWillBeginState;
    ScriptRuntime::Event<StateChange> OnDidBeginState;
    // What the back key (Escape) does in this state: cleared by every state change; the run pauses in Endless,
    // and the screens install their own.
    backButtonDelegate* BackButtonFN = nullptr;
    // The gems a menu video pays once a day.
    int32_t dailyVideoGemRewards = 5;
    DecorationLevel decorationLevel = DecorationLevel::Fantastic;
    // The game's backend client, through which the screens send their requests: null until the network start-up
    // makes it, which owns it. A plain C++ object, so not a script field.
    KelnetClient::AuthenticatedKelnetter* kelnetter = nullptr;

private:
    void EndState(State old, State next);
    void BeginState(State s);
    // The run's line in the log on entering Result.
    void LogResult();
};

}
