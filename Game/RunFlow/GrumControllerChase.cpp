/*
 * Starts, times and ends the boss's chase, and decides what a side bump costs the hero. On foot,
 * the first bump starts the chase and another while the boss follows is a hit or a tutorial
 * respawn; on the board, a bump during the cooldown costs the board instead.
 */
#include "Game/RunFlow/GrumControllerPrivate.h"

#include "Game/MetaGame/AwardManager.h"
#include "Game/MetaGame/MissionManager.h"
#include "Game/RunFlow/Dizodi.h"
#include "Game/RunFlow/GrumCrash.h"
#include "Game/RunFlow/OutfitPowerManager.h"
#include "Game/RunFlow/RunFrontEnd.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

namespace Game
{

using ScriptRuntime::Literal;

namespace
{
void GrumChaseCountSoftHit()
{
    if (MissionManager* missions = MissionManager::get_Instance())
        missions->IncrementMissionScore(EMissionType::k_softHitObstacle, 1);
}
}

void StartDizodiChase(GrumController& hero)
{
    if (Dizodi* boss = Dizodi::get_Instance())
        boss->set_BossFollowPlayer(true);
    OutfitPowerManager* powers = OutfitPowerManager::get_Instance();
    const float chaseTime = hero.m_DizodiChaseTime;
    // The board's percentage is taken from the base time, not the scaled one: time 10, power 1.5
    // and board value 20 give 15 - 2 = 13.
    hero.m_Chase.m_DizodiCooldownTimer = chaseTime * (powers != nullptr ? powers->DizodiPower() : 1.0f);
    if (hero.m_Board.m_SkateboardState && powers != nullptr)
        hero.m_Chase.m_DizodiCooldownTimer -=
            chaseTime * float(powers->SkateboardPowerValue(eSkateboardPower::DizodiTimer)) / 100.0f;
    GrumChaseCountSoftHit();
}

void GrumController::StopDizodiChase()
{
    // Cleared even when no boss follows; the escape award below needs a boss that was following.
    m_Chase.m_DizodiCooldownTimer = 0.0f;
    Dizodi* boss = Dizodi::get_Instance();
    if (boss == nullptr || !boss->get_BossFollowPlayer())
        return;
    boss->set_BossFollowPlayer(false);
    if (AwardManager* awards = AwardManager::get_Instance())
        awards->OnEscapedFromSculla();
}

void StartIntroDizodiChase(GrumController& hero)
{
    StartDizodiChase(hero);
    // Must come after StartDizodiChase, which sets the timer itself.
    if (hero.m_TutorialState)
        hero.m_Chase.m_DizodiCooldownTimer = 1.0f;
    if (Dizodi* boss = Dizodi::get_Instance())
        boss->DizodiStartChase();
}

void GrumController::EngageDizodi(OrrinEngine::Collider* other)
{
    if (m_AnimationPrefix == eAnimationPrefix::Wingsuit || m_Height.m_CoinJumpState || m_DebugInvincible)
        return;
    if (m_Board.m_SkateboardState)
    {
        if (m_Chase.IsCoolingDown())
        {
            StopDizodiChase();
            LooseSkateboard(false);
        }
        else
            StartDizodiChase(*this);
        GrumChaseCountSoftHit();
        return;
    }
    Dizodi* boss = Dizodi::get_Instance();
    if (boss == nullptr || !boss->get_BossFollowPlayer())
    {
        StartDizodiChase(*this);
        return;
    }
    // The check also drops a stale respawn point, and the bump then counts as a hit.
    if (m_TutorialState && TutorialRespawnPoint(*this))
    {
        TutorialRespawn(*this);
        return;
    }
    // On foot, "Glance" is looked up like a plain "Obstacle" and does generic damage.
    ObstacleHit(*this, Literal<"Glance">(), other);
}

}
