/*
 * Counts a run's points and coins into one record and reports gains to the missions. Pickup coins
 * pass through AddPickupCoins, AddCoins, AddScoreMultiplier and AddScore in turn, each applying
 * its own factor, so a caller that enters the chain later skips the earlier factors. A missing
 * manager or hero leaves its factor at one.
 */
#include "Game/RunFlow/RunScore.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/DailyEvent.h"
#include "Game/MetaGame/DailyEventManager.h"
#include "Game/MetaGame/MissionManager.h"
#include "Game/RunFlow/GameController.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/RunFlow/PickupManager.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"

#include <algorithm>

namespace Game
{

RunScore* RunScore::Live()
{
    // The result points into the controller itself, so it must not be kept beyond the controller's
    // life.
    GameController* game = GameController::get_Instance();
    return game ? &game->m_RunScore : nullptr;
}

void RunScore::AddScore(int32_t points)
{
    m_Result.m_Score += points;
    if (MissionManager* missions = MissionManager::get_Instance())
        missions->IncrementMissionScore(EMissionType::k_collectPoints, points);
}

void RunScore::AddScoreMultiplier(int32_t points)
{
    GrumHero* hero = GrumHero::Live();
    AddScore(points * (hero ? hero->get_CurrentScoreMultiplier() : 1));
}

void RunScore::AddPickupCoins(int32_t coins)
{
    PickupManager* pickups = PickupManager::get_Instance();
    AddCoins(pickups && pickups->get_CoinMultipler() ? coins * 2 : coins);
}

void RunScore::AddCoins(int32_t coins)
{
    PickupManager* pickups = PickupManager::get_Instance();
    // Only the coin totals take the doubled amount. A 5-coin pickup with both doublings arrives
    // here as 10, adds 20 coins, counts 10 for the missions and scores 10 times the hero's
    // multiplier, or 20 times during the football event.
    const int32_t gain = m_DoubleCoins ? coins * 2 : coins;
    m_Result.m_Coins += gain;
    if (pickups && pickups->get_Boosting())
        m_Result.m_BoostCoins += gain;
    if (MissionManager* missions = MissionManager::get_Instance())
    {
        missions->IncrementMissionScore(EMissionType::k_collectCoins, coins);
        if (pickups && pickups->get_Magnet())
            missions->IncrementMissionScore(EMissionType::k_coinMagnet, coins);
    }
    AddScoreMultiplier(FootballCoinBonusRunning() ? coins * 2 : coins);
}

void RunScore::RemoveCoins(int32_t coins)
{
    m_Result.m_Coins = std::max(m_Result.m_Coins - coins, 0);
}

bool RunScore::FootballCoinBonusRunning()
{
    DailyEventManager* events = DailyEventManager::get_Instance();
    DailyEvent* running = events ? events->get_currentEvent() : nullptr;
    return running && running->get_type() == eDailyEventType::FootballCoinBonus;
}

}

SCRIPT_DEFINE_STRUCT(Game, RunScore, "", "RunScore", Game::GetScriptImage)
{
    SCRIPT_FIELD(m_Result);
    SCRIPT_FIELD(m_DoubleCoins);
}
