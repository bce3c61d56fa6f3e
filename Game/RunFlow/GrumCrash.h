#pragma once

namespace OrrinEngine
{
class Collider;
}

namespace System
{
class String;
}

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// What the hero runs into and what follows: the probes of each late update, the dispatch of their contacts by
// layer (obstacles, effect triggers, respawn points), the hit an obstacle's tag makes of his situation, the
// recovery pause, the crash and the end of the run. They act on the hero's run state and the run's objects
// around him, so they take the hero.

namespace Game
{

class GrumController;

// The probes of one late update along the way he moved, each contact dispatched as it begins.
void UpdateCollisionObsticle(GrumController& hero);
// Tells the range activators just ahead of him that he is near.
void UpdateCollisionRangeActivator(GrumController& hero);
// One place's dispatch of what the two probe spheres touched: a contact triggers once while it lasts, and the
// track in the first list shields him from the obstacles of both.
void ProcessProbeHits(GrumController& hero, ScriptRuntime::ArrayOf<OrrinEngine::Collider*>* hits1,
                      ScriptRuntime::ArrayOf<OrrinEngine::Collider*>* hits2);
void CheckCollisions(GrumController& hero, ScriptRuntime::ArrayOf<OrrinEngine::Collider*>* hits);
// A contact by the layer of what he touched; nothing while he is stopped or hit.
void OnTriggerEnterInternal(GrumController& hero, OrrinEngine::Collider* other);
// The physics body's report of a contact: dispatched once, as the probes' first touch would be, unless the
// probes hold it already; the probes then count it as held.
void OnTriggerEnterDelegated(GrumController& hero, OrrinEngine::Collider* other);
void TriggeObstacle(GrumController& hero, OrrinEngine::Collider* other);
// The obstacle's tag under his situation (boost, invincible, board, on foot): passed through, a recovery, the
// board lost or the fatal hit.
void ObstacleHit(GrumController& hero, System::String* tag, OrrinEngine::Collider* other);
// The effect triggers along the track (layer 14), by their tag.
void TriggeEffect(GrumController& hero, OrrinEngine::Collider* other);
// A respawn trigger's point becomes the one a tutorial hit goes back to.
void TriggeRespawn(GrumController& hero, OrrinEngine::Collider* other);
// Leaving a theme through its trigger: the hero stops, the end-of-theme camera and the fade to white.
void TriggerExitTheme(GrumController& hero);
// Two seconds into a theme's exit, behind the white screen: the run goes on in the next theme.
void TriggerExitThemeCallback(GrumController& hero);
// The tutorial's respawn point, when it is still on the track; one that is not is dropped.
bool TutorialRespawnPoint(GrumController& hero);
// A tutorial hit with a point to go back to: the step starts again from there at the start's speed, and a move
// the player made as he hit, or makes on the way back, counts.
void TutorialRespawn(GrumController& hero);
// The respawn point is near enough behind him and its piece still on the track.
bool IsRespawnStillValid(GrumController& hero);
// In a tutorial retry, a roll waits until the step's obstacle is near enough for it to pass under.
bool TutorialHoldsRoll(const GrumController& hero);
// The hero falls off the board: its power-up ends, he lands on foot and the views of the track let go.
void SkateboardHit(GrumController& hero);
// An obstacle that knocks the board away: survived, and the ride no longer counts as clean.
void SkateboardSoftHit();
// The recovery pause: the world stops for a moment behind a smoke screen, and what he hit goes.
void StartGrumRecovery(GrumController& hero);
void HideLaneItems(GrumController& hero);
void EndGrumRecovery(GrumController& hero);
void CancelGrumRecorvery(GrumController& hero);
// The fatal hit seen before the cover: he is knocked back where he hit, the camera shakes and the crash sounds;
// Death follows once the knock has played.
void CrashReaction(GrumController& hero);
void Death(GrumController& hero);
// The run's camera put away behind the cover.
void HideRunCamera(GrumController& hero);
void EndGame(GrumController& hero);
// Back to the start of a run: distances, respawn point and the last hit cleared.
void ResetForNewRun(GrumController& hero);

}
