/*
 * Lets the run tests read the hero's lane, height and score state straight from the controller's
 * own fields, and ask for a lane change. The controller is looked up afresh in each call, so with
 * no hero the queries answer null, false or zero.
 */
#include "Tests/Runs/HeroRunHooks.h"

#include "Game/RunFlow/GrumController.h"
#include "Game/RunFlow/GrumMotion.h"
#include "Game/RunFlow/GrumPickups.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Transform/Transform.h"

namespace HeroRunHooks
{

namespace
{
Game::GrumController* Hero()
{
    return Game::GrumController::get_Instance();
}
}

Game::TrackLane* TargetLane()
{
    return Hero() ? Hero()->m_Lanes.m_TargetLane : nullptr;
}

bool IsChangingLane()
{
    return Hero() && Hero()->m_Lanes.IsChanging();
}

bool MaySwitchLane()
{
    return Hero() && Game::MaySwitchLane(*Hero());
}

bool OnGround()
{
    return Hero() && Hero()->m_Height.m_OnGround;
}

bool Ducking()
{
    return Hero() && Hero()->m_Height.m_DuckingState;
}

bool CoinJumping()
{
    return Hero() && Hero()->m_Height.m_CoinJumpState;
}

int32_t StoredScoreMultiplier()
{
    return Hero() ? Game::StoredScoreMultiplier(*Hero()) : 0;
}

int32_t SessionScoreBoost()
{
    return Hero() ? Hero()->m_sessionScoreBoost : 0;
}

// With no hero the request is dropped, not kept for later.
void ChangeLane(bool left)
{
    if (Hero())
        Hero()->PipeLaneTrigger(System::String::New(left ? "Left" : "Right"));
}

// Straight-line distance, so offsets of 3 and 4 along two axes give 5. Zero can also mean that the
// hero or either transform is absent.
float BodyGap()
{
    Game::GrumController* hero = Hero();
    if (!hero || !hero->m_GrumCollisionTransform || !hero->m_GrumTransform)
        return 0.0f;
    return (hero->m_GrumCollisionTransform->get_position() - hero->m_GrumTransform->get_position()).get_magnitude();
}

}
