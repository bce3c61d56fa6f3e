#pragma once

#include "Game/Shared/FaceSlot.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/EnumTable.h"

#include <cstdint>

// The run as the meta-game and the track follow it: the state of the game controller's machine and its changes,
// and the hero as the missions reward him. Each face is there while the run flow's game controller or hero is
// (Game/Shared/FaceSlot.h).

namespace Game
{

class Stats;

// The run's tallies, kept by the run flow while its game controller lives: the run's score counts into it
// (Game/RunFlow/RunScore.h), the HUD shows it, the results page banks it and the log's Result line prints it, so
// all of them agree. The values stay until the next run resets them.
struct RunResult
{
    int32_t m_Score = 0;
    // Already multiplied by the double-coins flag; m_BoostCoins is the part of them collected during a boost.
    int32_t m_Coins = 0;
    int32_t m_BoostCoins = 0;
    int32_t m_Distance = 0;
};
SCRIPT_STRUCT(RunResult);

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

#define GRUM_ENUM_GameControllerCharacter(ENTRY) \
    ENTRY(Any, -1) \
    ENTRY(Grum, 0) \
    ENTRY(Grumlina, 1)
enum class GameControllerCharacter : int32_t
{
    GRUM_ENUM_GameControllerCharacter(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(GameControllerCharacter);

// A change of state, told as the pair (old, new).
class RunStateChange : public ScriptRuntime::DelegateOf<void(GameControllerState, GameControllerState)>
{
    SCRIPT_CLASS(RunStateChange)
};

class IRunState
{
public:
    virtual GameControllerState State() = 0;
    // Seconds since the current state began.
    virtual float StateAge() = 0;
    // From the start of loading to the main menu.
    virtual bool Loading() = 0;
    virtual bool TutorialComplete() = 0;
    // How many runs reached their results since the game started.
    virtual int32_t RunCount() = 0;
    // The character played: the one chosen, else the player's stored one.
    virtual GameControllerCharacter CurrentCharacter() = 0;
    // The lifetime distances; null until the track is first prepared.
    virtual Stats* RunStats() = 0;
    // The run's record (the run's score counts into it), kept until the next run resets it.
    virtual RunResult& Result() = 0;
    // A change tells its subscribers in the order OnWillExitState, OnDidExitState, OnWillBeginState,
    // OnDidBeginState.
    virtual void AddOnWillExitState(RunStateChange* handler) = 0;
    virtual void RemoveOnWillExitState(RunStateChange* handler) = 0;
    virtual void AddOnDidExitState(RunStateChange* handler) = 0;
    virtual void RemoveOnDidExitState(RunStateChange* handler) = 0;
    virtual void AddOnWillBeginState(RunStateChange* handler) = 0;
    virtual void RemoveOnWillBeginState(RunStateChange* handler) = 0;
    virtual void AddOnDidBeginState(RunStateChange* handler) = 0;
    virtual void RemoveOnDidBeginState(RunStateChange* handler) = 0;

protected:
    ~IRunState() = default;
};

// The hero as the missions reward him.
class IRunHero
{
public:
    // In the running state: on his way, not in a cutscene, a boost or a hit.
    virtual bool Running() = 0;
    // The highest stored score multiplier the missions raise.
    virtual int32_t MaxScoreMultiplier() = 0;
    // The stored multiplier one higher (kept in the player's settings).
    virtual void RaiseStoredScoreMultiplier() = 0;
    // One more mystery box for this run's result.
    virtual void AddRunMysteryBox() = 0;

protected:
    ~IRunHero() = default;
};

inline IRunState* GetRunState()
{
    return FaceSlot<IRunState>::Get();
}
// The run's tallies; null without a game controller to keep them.
inline RunResult* GetRunResult()
{
    IRunState* run = GetRunState();
    return run ? &run->Result() : nullptr;
}
inline IRunHero* GetRunHero()
{
    return FaceSlot<IRunHero>::Get();
}
// The run is in its endless part: false without a game controller.
bool RunInEndless();

}
