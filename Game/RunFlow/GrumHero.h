#pragma once

#include "Game/RunFlow/GrumStates.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

namespace OrrinEngine
{
class Collider;
class GameObject;
class ParticleSystem;
class Transform;
}

namespace System
{
class Object;
class String;
}

// What the run's other objects ask of the live hero, so that they need not include his class: a change inside
// the hero rebuilds his own files and the few that drive him, not every screen that reads his distance.

namespace Game
{

class AnimationManager;
class TrackBase;
class TrackLane;

class GrumHero
{
public:
    // The live hero's face, null while no hero holds his slot (from his Awake to his OnDestroy).
    static GrumHero* Live();

    eGrumState get_State();
    eBoostState get_BoostState();
    bool get_IsTutorialState();
    // Not stopped and not hit.
    bool get_IsRunning();
    // He rides a board (his own or a power-up's).
    bool get_UsingSkateboard();
    float get_Distance();
    // Metres along the track, where get_Distance counts them as the score does.
    float get_DistanceUnscaled();
    // The running grind combo's score, which the rail's carrier counts.
    int32_t get_SubGrindComboScore();
    float get_DrivingVelocity();
    float get_NormalisedVelocity();
    float get_Height();
    // On a floor, not between a take-off and a landing.
    bool get_OnGround();
    float get_CoinJumpHeight();
    // The height the rocket lifts the hero to, where the sky coins are.
    float get_SkyCoinsHeight();
    // The developer switch that holds the hero and the track where they are.
    bool get_DebugAdvance();
    // The developer switch that lets the hero run through what he hits.
    void set_DebugInvincible(bool value);
    // The multiplier the run scores with: the stored one, the run's boosts and the power-up's doubling.
    int32_t get_CurrentScoreMultiplier();
    // The most the score multiplier can reach.
    int32_t get_MaxScoreMultiplier();
    // The run's figures the results bank: seconds in the air and grinding, the longest grind combo.
    int32_t get_AirTime();
    int32_t get_GrindTime();
    int32_t get_GrindComboSessionMax();
    // Raises the multiplier for this run only; the next run starts without it.
    void IncrementSessionScoreMultiplier(int32_t amount);
    int32_t get_MysteryBoxesCollected();
    void set_MysteryBoxesCollected(int32_t value);
    // Adds to the current character's tokens; with check, unlocks what they now pay for.
    void AddTokens(int32_t amount, bool check);

    OrrinEngine::Vector3 get_FloorPosition();
    OrrinEngine::Vector3 get_InterpolatedLanePosition();
    OrrinEngine::Quaternion get_InterpolatedLaneOrientation();
    TrackLane* get_CurrentLane();
    // The piece of the lane the hero drives on; null before his first placement.
    TrackBase* GetCurrentTrackBase();

    OrrinEngine::Transform* get_transform();
    OrrinEngine::Transform* get_GrumTransformRoot();
    OrrinEngine::Transform* get_GrumTransform();
    OrrinEngine::Transform* get_FloorTransform();
    OrrinEngine::Transform* get_GrumAnimationTransform();
    OrrinEngine::Transform* get_SkateboardTransform();
    OrrinEngine::Collider* get_DamageCollider();
    OrrinEngine::GameObject* get_CutsceneMysteryBox();
    OrrinEngine::ParticleSystem* get_TrailEmitter();
    AnimationManager* get_GrumAnimationManager();

    eAnimationPrefix get_AnimationPrefix();
    // Shows or hides the board and swaps the movement sound and the trail for the new set.
    void set_AnimationPrefix(eAnimationPrefix value);
    // Moves are clip names without their set ("Idle" plays "{set}_Idle").
    void PlayAnimation(System::String* move);
    void PlayAnimationQueued(System::String* move);
    void PlayAnimationInstant(System::String* move);
    bool IsAnimationPlaying(System::String* move);
    // The clip's length in seconds; 0 without it.
    float AnimationTime(System::String* move);

    void StartRunning();
    // The per-run counters and speeds back at their start, as the intro of a run begins.
    void NewGame();
    // Back on the track after a continue: where the run ended, the main camera on again.
    void ResumeGame();
    // Every hero transform snapped to the pose, the motion state cleared.
    void SetInitialPositionAndRotation(OrrinEngine::Vector3 position, OrrinEngine::Quaternion rotation);
    void StartGrumRecovery();
    void EndGame();
    // The player asks for a board: taken when he may ride one, else the HUD says none is left.
    void SetSkateboardCallback();
    // What the hero's physics body ran into, dispatched as his probes' contacts are (once for both).
    void OnTriggerEnterInternal(OrrinEngine::Collider* other);
    void GrumShadow(bool on);
};

}
