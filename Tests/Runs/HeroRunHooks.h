#pragma once

#include <cstdint>

namespace Game
{
class TrackLane;
}

// What the run tests read and ask of the live hero beyond his face (Game::GrumHero), named, so that they need not
// include his class. Each acts on the hero in his slot; without one it answers false, 0 or null.

namespace HeroRunHooks
{

// The lane a change takes him to; null while he changes none.
Game::TrackLane* TargetLane();
bool IsChangingLane();
// Running or in the boss chase: a lane change may start.
bool MaySwitchLane();
bool OnGround();
bool Ducking();
bool CoinJumping();
// The score multiplier the player keeps, and the run's own boost to it.
int32_t StoredScoreMultiplier();
int32_t SessionScoreBoost();
// Moves him a lane to that side, as a track trigger does.
void ChangeLane(bool left);
// How far the object that carries his physics body is from his body; 0 without either.
float BodyGap();

}
