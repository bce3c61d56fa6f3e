#pragma once

#include "Game/MetaGame/RunState.h"
#include "Platform/ScriptRuntime/ClassOf.h"

#include <cstdint>

// The run's scoring, owned by the run flow so that a run counts the same with or without screens: the game
// controller holds one, the hero and the pickups add to it (and the HUD its spot and grind scores as they land),
// every rule and multiplier is applied here, and the screens read its record.

namespace Game
{

struct RunScore
{
    // The live game controller's, or null without one (nothing is counted then).
    static RunScore* Live();

    // Zeros, as a run begins and where the tutorial ends.
    void Reset() { m_Result = RunResult(); }
    // Points as they are: the HUD's spot scores and grind successes as they land.
    void AddScore(int32_t points);
    // Points times the hero's current score multiplier: the distance run and the coins.
    void AddScoreMultiplier(int32_t points);
    // The coins of one pickup as it lies on the track: doubled while the coin multiplier power-up runs, then
    // counted as AddCoins counts them.
    void AddPickupCoins(int32_t coins);
    // Coins after the pickup's own multiplier: doubled again by the double-coins flag; the coin missions and the
    // score count them without the flag.
    void AddCoins(int32_t coins);
    // Never below 0.
    void RemoveCoins(int32_t coins);
    // The hero's distance as his frame left it, in whole metres.
    void TakeDistance(float metres) { m_Result.m_Distance = int32_t(metres); }

    // The running daily event is the football one, whose coins score twice.
    static bool FootballCoinBonusRunning();

    RunResult m_Result;
    // Every coin counts twice while it is set (a store purchase sets it).
    bool m_DoubleCoins = false;
};
SCRIPT_STRUCT(RunScore);

}
