#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"
#include "Game/Track/DecorationLevel.h"

#include "Platform/ScriptRuntime/Corlib/Delegate.h"

#include <cstdint>

namespace Game
{
class EndlessTrackController;
class Stats;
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

    GameController() {}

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

    // How many of the transitions, each `transitionLength + exitZoneLength` long, a saved day distance has
    // already covered, stopping at the first that may not be skipped or at the end of the list; limit is where
    // the next one begins.
    static int32_t CountSkippedTransitions(float dayDistance, float startLimit, const float* lengths,
                                           const bool* skippable, int32_t count, float& limit);

    // Queues the start of a run's track on the endless controller, the first theme transition placed past the
    // distance earlier runs covered.
    void AddEndlessStartingTracks(int32_t& cursor, bool tutorial);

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
    EndlessTrackController* endlessController = nullptr;
    // Lifetime distances; loaded when the track is first prepared.
    Stats* stats = nullptr;
    ScriptRuntime::Event<StateChange> OnWillExitState;
    ScriptRuntime::Event<StateChange> OnDidExitState;
    ScriptRuntime::Event<StateChange> OnWillBeginState;
    ScriptRuntime::Event<StateChange> OnDidBeginState;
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
