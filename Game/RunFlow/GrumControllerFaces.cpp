/*
 * Gives other code access to the hero through narrow interfaces, so that it need not know
 * GrumController. Two shared objects, one for the track and meta-game and one for the run, keep no
 * data of their own and pass calls on to the current GrumController instance. The functions that
 * hand them out return null when there is no instance, and that is the only check made. Callers
 * should therefore ask for the object when they need it and test it, not hold on to it past the
 * hero's life.
 */
#include "Game/RunFlow/GrumControllerPrivate.h"
#include "Game/RunFlow/GrumMotion.h"

#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/RunFlow/GameFlow.h"
#include "Game/RunFlow/GrumCrash.h"
#include "Game/RunFlow/RunFlowFaces.h"
#include "Game/Track/Endless/EndlessTrackController.h"
#include "Game/Track/RunnerView.h"
#include "ScriptApi/Transform/Transform.h"

// The hero's faces: the track's runner view and the meta-game's hero for the folders below him, and the run's
// own view of him for the objects around him, while there is a live hero.

namespace Game
{

namespace
{
// One object serves both interfaces because it has no state: the hero is looked up at the time of
// the call, so a new instance is picked up without any rewiring. The methods use the result of
// Live unchecked.
class HeroFaces final : public IRunnerView, public IRunHero
{
public:
    float Distance() override { return Live()->m_Distance; }
    float DistanceUnscaled() override { return Live()->m_DistanceUnscaled; }
    // The target speed; DrivingVelocity below is the one that moves him. The two differ while he
    // speeds up or slows down.
    float CurrentVelocity() override { return Live()->m_CurrentVelocity; }
    // The Game qualifier is needed, as the member of the same name hides the free function inside
    // the class. Going through that function keeps the debug top speed and the board's speed power
    // in force.
    void SetCurrentVelocity(float velocity) override { Game::SetCurrentVelocity(*Live(), velocity); }
    float DrivingVelocity() override { return Live()->m_DrivingVelocity; }
    float MinVelocity() override { return Live()->m_MinVelocity; }
    float MaxVelocity() override { return Live()->m_MaxVelocity; }
    float RocketBoostSpeed() override { return Live()->m_RocketBoostSpeed; }
    float SkyCoinsJumpDuration() override { return Live()->m_SkyCoinsJumpDuration; }
    float SkyCoinsHeight() override { return Live()->m_SkyCoins_Height; }
    float PipeTiltMax() override { return Live()->m_PipeTiltMax; }
    void PipeCurve(float tilt, OrrinEngine::Vector3& position, OrrinEngine::Quaternion& rotation) override
    {
        Game::PipeCurve(*Live(), tilt, position, rotation);
    }
    // Asks the endless track for its speed at that distance. Without a game flow or a track
    // controller it falls back to the present target speed, whatever distance was asked for.
    float SpeedAtDistance(float distance) override
    {
        GameFlow* game = GameFlow::Live();
        EndlessTrackController* endless = game != nullptr ? game->GetCurrentTrackController() : nullptr;
        return OrrinEngine::Object::op_Implicit(endless) ? endless->EvaluateSpeedAtDistance(distance)
                                                         : Live()->m_CurrentVelocity;
    }
    TrackLane* CurrentLane() override { return Live()->m_Lanes.m_CurrentLane; }
    TrackBase* CurrentTrackBase() override { return Game::GetCurrentTrackBase(*Live()); }
    OrrinEngine::Vector3 CollisionFront() override { return GetGrumCollisionFront(*Live()); }
    OrrinEngine::Vector3 Position() override { return Live()->get_transform()->get_position(); }
    OrrinEngine::Transform* BodyTransform() override { return Live()->m_GrumTransform; }
    // The time step comes from the hero's own jump curve, so callers give only the speed and the
    // jump type. The peak height comes back through maxHeight.
    System::Collections::Generic::List<OrrinEngine::Vector3>* JumpArc(float velocity, int32_t jumpType,
                                                                     float& maxHeight) override
    {
        GrumController* hero = Live();
        return CalculateApproxLocalJumpPositions(*hero, JumpCurveSampleTimestep(*hero), velocity, jumpType, true,
                                                 maxHeight);
    }

    bool Running() override { return Live()->m_State == eGrumState::Running; }
    int32_t MaxScoreMultiplier() override { return Live()->m_maxScoreMultiplier; }
    // Reads the stored value and writes it back one higher. No limit is applied here, so
    // MaxScoreMultiplier has to be compared by whoever needs it.
    void RaiseStoredScoreMultiplier() override
    {
        GrumController* hero = Live();
        SetStoredScoreMultiplier(*hero, StoredScoreMultiplier(*hero) + 1);
    }
    void AddRunMysteryBox() override
    {
        GrumController* hero = Live();
        ++hero->MysteryBoxesCollected;
    }

private:
    // Null without a hero, which is why the object must be fetched through RunnerViewSource or
    // RunHeroSource first.
    static GrumController* Live() { return GrumController::get_Instance(); }
};

HeroFaces s_HeroFaces;

}

// Null means there is no hero to look at. The returned pointer stays valid, but its methods may
// only be called while a hero exists.
IRunnerView* RunnerViewSource()
{
    return GrumController::get_Instance() ? &s_HeroFaces : nullptr;
}

// Hands out the same object as RunnerViewSource under its other interface, with the same rule
// about null.
IRunHero* RunHeroSource()
{
    return GrumController::get_Instance() ? &s_HeroFaces : nullptr;
}

namespace
{
// Looked up again on each call and not cached, so the forwarders below follow a change of
// instance. They dereference it unchecked and rely on GrumHero::Live having returned non-null.
GrumController* Hero()
{
    return GrumController::get_Instance();
}

GrumHero s_GrumHero;
}

// The gate for the forwarders below: it tests for the controller, but returns the shared stateless
// object.
GrumHero* GrumHero::Live()
{
    return GrumController::get_Instance() ? &s_GrumHero : nullptr;
}

eGrumState GrumHero::get_State() { return Hero()->get_State(); }
eBoostState GrumHero::get_BoostState() { return Hero()->get_BoostState(); }
bool GrumHero::get_IsTutorialState() { return Hero()->m_TutorialState; }
bool GrumHero::get_IsRunning() { return Hero()->get_IsRunning(); }
float GrumHero::get_Distance() { return Hero()->m_Distance; }
float GrumHero::get_DistanceUnscaled() { return Hero()->m_DistanceUnscaled; }
// The grind state does not hold the base multiplier, so it is passed in from the hero.
int32_t GrumHero::get_SubGrindComboScore() { return Hero()->m_Grind.SubComboScore(Hero()->m_GrindDistanceBaseMultiplier); }
float GrumHero::get_DrivingVelocity() { return Hero()->m_DrivingVelocity; }
// Based on the target speed, so it can read high while the hero is still picking up speed.
float GrumHero::get_NormalisedVelocity() { return NormalisedSpeed(*Hero()); }
// The body's offset above the lane, not a height in the world.
float GrumHero::get_Height() { return Hero()->m_GrumPos.y; }
bool GrumHero::get_OnGround() { return Hero()->m_Height.m_OnGround; }
float GrumHero::get_CoinJumpHeight() { return Hero()->m_CoinJumpHeight; }
float GrumHero::get_SkyCoinsHeight() { return Hero()->m_SkyCoins_Height; }
bool GrumHero::get_DebugAdvance() { return Hero()->m_DebugAdvance; }
void GrumHero::set_DebugInvincible(bool value) { Hero()->m_DebugInvincible = value; }
int32_t GrumHero::get_CurrentScoreMultiplier() { return CurrentScoreMultiplier(*Hero()); }
int32_t GrumHero::get_MaxScoreMultiplier() { return Hero()->m_maxScoreMultiplier; }
int32_t GrumHero::get_AirTime() { return Hero()->m_Height.WholeAirTime(); }
int32_t GrumHero::get_GrindTime() { return Hero()->m_Grind.WholeGrindTime(); }
int32_t GrumHero::get_GrindComboSessionMax() { return Hero()->m_Grind.GrindComboSessionMax; }
// Adds to the boost already there, so a negative amount takes some of it back.
void GrumHero::IncrementSessionScoreMultiplier(int32_t amount) { Hero()->m_sessionScoreBoost += amount; }
int32_t GrumHero::get_MysteryBoxesCollected() { return Hero()->MysteryBoxesCollected; }
void GrumHero::set_MysteryBoxesCollected(int32_t value) { Hero()->MysteryBoxesCollected = value; }
void GrumHero::AddTokens(int32_t amount, bool check) { Game::AddTokens(*Hero(), amount, check); }

// This point includes the camera height, so it can differ from the lane position below even while
// the hero is on the ground.
OrrinEngine::Vector3 GrumHero::get_FloorPosition() { return Hero()->m_FloorPosition; }
OrrinEngine::Vector3 GrumHero::get_InterpolatedLanePosition() { return Hero()->m_Lanes.m_InterpolatedLanePosition; }
OrrinEngine::Quaternion GrumHero::get_InterpolatedLaneOrientation()
{
    return Hero()->m_Lanes.m_InterpolatedLaneOrientation;
}
TrackLane* GrumHero::get_CurrentLane() { return Hero()->m_Lanes.m_CurrentLane; }
TrackBase* GrumHero::GetCurrentTrackBase() { return Game::GetCurrentTrackBase(*Hero()); }

// The controller's own transform. The lane pose is written to m_GrumTransformRoot instead when
// that is set, so use get_GrumTransformRoot for the object that UpdatePositions moves, and allow
// for it being unset.
OrrinEngine::Transform* GrumHero::get_transform() { return Hero()->get_transform().Get(); }
OrrinEngine::Transform* GrumHero::get_GrumTransformRoot() { return Hero()->m_GrumTransformRoot; }
OrrinEngine::Transform* GrumHero::get_GrumTransform() { return Hero()->m_GrumTransform; }
OrrinEngine::Transform* GrumHero::get_FloorTransform() { return Hero()->m_FloorTransform; }
OrrinEngine::Transform* GrumHero::get_GrumAnimationTransform() { return Hero()->m_GrumAnimationTransform; }
OrrinEngine::Transform* GrumHero::get_SkateboardTransform() { return Hero()->m_Board.m_SkateboardTransform; }
OrrinEngine::Collider* GrumHero::get_DamageCollider() { return Hero()->m_DamageCollider; }
OrrinEngine::GameObject* GrumHero::get_CutsceneMysteryBox() { return Hero()->m_CutsceneMysteryBox; }
OrrinEngine::ParticleSystem* GrumHero::get_TrailEmitter() { return Hero()->m_TrailEmitter; }
AnimationManager* GrumHero::get_GrumAnimationManager() { return Hero()->m_GrumAnimationManager; }

eAnimationPrefix GrumHero::get_AnimationPrefix() { return Hero()->m_AnimationPrefix; }
// Goes through the controller's setter and not the field, so whatever the setter does besides
// storing the value still happens.
void GrumHero::set_AnimationPrefix(eAnimationPrefix value) { Hero()->set_AnimationPrefix(value); }
// This and the calls below take a move name and leave it to ClipsOf to find the clip for it.
void GrumHero::PlayAnimation(System::String* move) { ClipsOf(*Hero()).Play(move); }
void GrumHero::PlayAnimationQueued(System::String* move) { ClipsOf(*Hero()).PlayQueued(move); }
void GrumHero::PlayAnimationInstant(System::String* move) { ClipsOf(*Hero()).PlayInstant(move); }
bool GrumHero::IsAnimationPlaying(System::String* move) { return ClipsOf(*Hero()).IsPlaying(move); }
// Returns the length of the move, not how far it has played.
float GrumHero::AnimationTime(System::String* move) { return ClipsOf(*Hero()).Length(move); }

void GrumHero::StartRunning() { Hero()->StartRunning(); }
void GrumHero::NewGame() { Hero()->NewGame(); }
bool GrumHero::get_UsingSkateboard() { return Hero()->m_Board.m_SkateboardState; }
void GrumHero::ResumeGame() { Hero()->ResumeGame(); }
// Sets the pose but not the lane, so the next Advance puts the hero back on his current lane's
// position.
void GrumHero::SetInitialPositionAndRotation(OrrinEngine::Vector3 position, OrrinEngine::Quaternion rotation)
{
    Hero()->SetInitialPositionAndRotation(position, rotation);
}
// Here and below the qualifier picks the free function that takes the hero; without it the name
// would find this member.
void GrumHero::StartGrumRecovery() { Game::StartGrumRecovery(*Hero()); }
void GrumHero::EndGame() { Game::EndGame(*Hero()); }
void GrumHero::SetSkateboardCallback() { Game::SetSkateboardCallback(*Hero()); }
void GrumHero::OnTriggerEnterInternal(OrrinEngine::Collider* other) { OnTriggerEnterDelegated(*Hero(), other); }
// The quality tools' shadow toggle: the hero has no switchable shadow.
void GrumHero::GrumShadow(bool) {}

}
