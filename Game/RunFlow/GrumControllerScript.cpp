/*
 * Describes the hero class to the script runtime: its delegate type, its fields and the functions
 * callable on it. Small templates and macros turn member pointers and free functions into script
 * members, and thin wrappers fill in arguments the script does not pass, such as the frame's step
 * or the hero's tuning. Fields kept in his chase, grind, board, lane and height records are listed
 * as if they were his own. The class definition at the end runs the groups one after another on a
 * single builder, fields before functions.
 */
#include "Game/RunFlow/GrumControllerPrivate.h"
#include "Game/RunFlow/GrumCrash.h"
#include "Game/RunFlow/GrumMotion.h"
#include "Game/RunFlow/RunFrontEnd.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/MissionManager.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/AudioPool.h"
#include "Game/RunFlow/CameraController.h"
#include "Game/RunFlow/GameController.h"
#include "Game/RunFlow/InputController.h"
#include "Game/RunFlow/LetterPickupManager.h"
#include "Game/RunFlow/PickupHandler.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/RunFlow/SwipeInterpreter.h"
#include "Game/RunFlow/TrickDetails.h"
#include "Game/Shared/AnimationManager.h"
#include "Game/Shared/ExtensionMethods.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Game/Track/Pools/Context.h"
#include "Game/Track/TrackLane.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/NestedField.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <limits>
#include <string>
#include <utility>

// The hero as the script runtime sees him: his enums, his callback and his members, one group a concern.

SCRIPT_DEFINE_ENUM_TABLE(Game, eGrumState, "", "GrumController/eState", Game::GetScriptImage, GRUM_ENUM_eGrumState)
SCRIPT_DEFINE_ENUM_TABLE(Game, eDamageState, "", "GrumController/eDamageState", Game::GetScriptImage,
                         GRUM_ENUM_eDamageState)
SCRIPT_DEFINE_ENUM_TABLE(Game, eControlState, "", "GrumController/eControlState", Game::GetScriptImage,
                         GRUM_ENUM_eControlState)
SCRIPT_DEFINE_ENUM_TABLE(Game, eBoostState, "", "GrumController/eBoostState", Game::GetScriptImage,
                         GRUM_ENUM_eBoostState)
SCRIPT_DEFINE_ENUM_TABLE(Game, eAnimationPrefix, "", "GrumController/eAnimationPrefix", Game::GetScriptImage,
                         GRUM_ENUM_eAnimationPrefix)

SCRIPT_DEFINE_CLASS_FLAGS(Game::GrumController::BasicCallback, System::MulticastDelegate, "",
                          "GrumController/BasicCallback", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    // Gives the delegate an Invoke that takes nothing and returns nothing; a callback with another
    // signature needs its own delegate type.
    ScriptRuntime::DelegateOf<void()>::DefineInvoke<Game::GrumController::BasicCallback>(builder.GetClass());
}

// Run state is flagged private and not serialized, unlike the tuning and scene references, which
// use SCRIPT_FIELD with its default flags. Choose between the two by whether the value belongs to
// the level's data or to a single run.
#define GRUM_RUN_FIELD(name) SCRIPT_FIELD(name, kFieldPrivate | kFieldNotSerialized)
// Run fields the hero keeps in a collaborator keep their names and places in his field list.
#define GRUM_CHASE_FIELD(name) SCRIPT_NESTED_FIELD(m_Chase, name, kFieldPrivate | kFieldNotSerialized)
// This and the macros beside it differ only in the record they reach into. When a field moves from
// the hero to a record, change the macro on its line and leave the line where it is, so that its
// name and place hold.
#define GRUM_GRIND_FIELD(name) SCRIPT_NESTED_FIELD(m_Grind, name, kFieldPrivate | kFieldNotSerialized)
#define GRUM_BOARD_FIELD(name) SCRIPT_NESTED_FIELD(m_Board, name, kFieldPrivate | kFieldNotSerialized)
#define GRUM_LANE_FIELD(name) SCRIPT_NESTED_FIELD(m_Lanes, name, kFieldPrivate | kFieldNotSerialized)
#define GRUM_HEIGHT_FIELD(name) SCRIPT_NESTED_FIELD(m_Height, name, kFieldPrivate | kFieldNotSerialized)

namespace
{
using HeroBuilder = ScriptRuntime::ClassBuilder<Game::GrumController>;
using Game::GrumController;

// The script's plain reads and writes of a field of one of his records, as members of his.
template <auto Record, auto Field>
auto RecordRead(GrumController* hero)
{
    // The auto return type drops references, so the script gets a copy of the value and cannot
    // change the record through it.
    return (hero->*Record).*Field;
}
// V cannot be deduced when only the function's address is taken, so the macro below spells it out
// as the field's own type.
template <auto Record, auto Field, class V>
void RecordWrite(GrumController* hero, V value)
{
    (hero->*Record).*Field = value;
}
// The record must be held by value in GrumController: decltype of the member has to name a class
// whose field can be addressed, which a pointer member would not give.
#define GRUM_RECORD_READ(record, field, name)                                                                         \
    builder.InstanceFunction<&RecordRead<&GrumController::record, &decltype(GrumController::record)::field>>(name)
// The write is a bare assignment to one field. Nothing else in the record or on the hero follows
// it, so expose a field this way only where no other state has to change with it.
#define GRUM_RECORD_WRITE(record, field, name)                                                                        \
    builder.InstanceFunction<&RecordWrite<&GrumController::record, &decltype(GrumController::record)::field,         \
                                          decltype(decltype(GrumController::record)::field)>>(name)

// Plain reads and writes of his own run state, which no code of his needs as members.
template <auto Field>
auto OwnRead(GrumController* hero)
{
    // Returns a copy, as RecordRead does, but of a field held directly on the hero.
    return hero->*Field;
}
template <auto Field, class V>
void OwnWrite(GrumController* hero, V value)
{
    // Assigns and does nothing more. Setters with further work to do are registered through
    // GRUM_HERO_STEP or SCRIPT_METHOD instead.
    hero->*Field = value;
}
// The field must be accessible from this namespace, and name is the text the script sees, which
// often differs from the field's: m_State is read as get_GrumState.
#define GRUM_OWN_READ(field, name) builder.InstanceFunction<&OwnRead<&GrumController::field>>(name)
#define GRUM_OWN_WRITE(field, name)                                                                                   \
    builder.InstanceFunction<&OwnWrite<&GrumController::field, decltype(GrumController::field)>>(name)

// The steps over him in his concerns' files, as members of his.
template <auto Step>
struct HeroStep;
// Matches free functions whose first parameter is a mutable hero. The primary template is only
// declared, so a function with any other first parameter fails to compile here rather than being
// bound wrongly.
template <class R, class... A, R (*Step)(GrumController&, A...)>
struct HeroStep<Step>
{
    // Turns the instance pointer into the reference the step expects. Forwarding as A keeps
    // reference parameters as references, so the maxHeight output of
    // CalculateApproxLocalJumpPositions is written into the caller's variable and not into a copy.
    static R Call(GrumController* hero, A... arguments) { return Step(*hero, std::forward<A>(arguments)...); }
};
// The same for steps that only read the hero. A const reference is a different function type, so
// the specialisation above does not match it.
template <class R, class... A, R (*Step)(const GrumController&, A...)>
struct HeroStep<Step>
{
    static R Call(GrumController* hero, A... arguments) { return Step(*hero, std::forward<A>(arguments)...); }
};
// Game:: names the shared step even where a wrapper in this namespace has the same name. The step
// must not be overloaded, since an auto template argument cannot be chosen from a set of
// overloads.
#define GRUM_HERO_STEP(step, name) builder.InstanceFunction<&HeroStep<&Game::step>::Call>(name)
bool SessionScoreBoostActive(GrumController* hero)
{
    // The boost counts as active only above zero; a total brought to zero or below by negative
    // amounts reads as inactive.
    return hero->m_sessionScoreBoost > 0;
}
void IncrementSessionScoreMultiplier(GrumController* hero, int32_t amount)
{
    // Amounts add up: 2 and then 3 leave 5, until ResetSessionScoreMultiplier puts the total back
    // to 0.
    hero->m_sessionScoreBoost += amount;
}
void ResetSessionScoreMultiplier(GrumController* hero)
{
    hero->m_sessionScoreBoost = 0;
}
float JumpCurveSampleTimestep(GrumController* hero)
{
    // Passes on the shared calculation, so the script and the native code work with the same step,
    // including the 0 for a missing rate.
    return Game::JumpCurveSampleTimestep(*hero);
}
// The boss triggers' messages, which the hero does not act on.
void IgnoreBossTrigger(GrumController*, int32_t) {}
// The quality tools' shadow toggle: the hero has no switchable shadow.
void GrumShadow(GrumController*) {}
// The boss may chase him on foot in a run, and in the boss state.
bool DizodiChase(GrumController* hero)
{
    // The on-foot condition binds only to the Running state. Running under another animation
    // prefix gives false, while the Boss state gives true under every prefix.
    const bool onFoot = hero->m_AnimationPrefix == Game::eAnimationPrefix::OnFoot;
    return (hero->m_State == Game::eGrumState::Running && onFoot) || hero->m_State == Game::eGrumState::Boss;
}
float DrivingVelocityDelta(GrumController* hero)
{
    // The distance driven in this frame: 20 per second over a 0.05 s frame gives 1. With
    // m_DebugAdvance set it is 0 even though m_DrivingVelocity keeps its value, so a zero here
    // does not mean that the speed is zero.
    return hero->m_DebugAdvance ? 0.0f : hero->m_DrivingVelocity * Game::FrameTime();
}
System::String* CutsceneTheme(GrumController*, Game::Context* context)
{
    // The hero is not used; the parameter is there because an instance member is handed its object
    // first.
    return Game::CutsceneTheme(context);
}

// The script's other reads and writes of his records' state that his own code makes on the records themselves.
float LaneSwitchingProgress(GrumController* hero)
{
    // The lane-switch speed comes from the hero at the time of the call, so the lane record is
    // given it rather than asked for it.
    return hero->m_Lanes.Progress(hero->get_SwitchLaneSpeed());
}
float LaneSwitchingProgressCurve(GrumController* hero)
{
    // Needs the tuning as well as the speed, because the curves are the hero's fields;
    // LaneTuningOf gathers them in the form the lane record takes.
    return hero->m_Lanes.ProgressCurve(Game::LaneTuningOf(*hero), hero->get_SwitchLaneSpeed());
}
void CompleteLaneSwitch(GrumController* hero)
{
    hero->m_Lanes.CompleteChange();
}
int32_t GrindTime(GrumController* hero)
{
    return hero->m_Grind.WholeGrindTime();
}
int32_t SubGrindComboScore(GrumController* hero)
{
    // The base multiplier is a tuning field of the hero, not of the grind record, so it is passed
    // in with each call.
    return hero->m_Grind.SubComboScore(hero->m_GrindDistanceBaseMultiplier);
}
void ClearLaneChange(GrumController* hero)
{
    hero->m_Lanes.ClearChange();
}
void UpdateDrivingFrame(GrumController* hero)
{
    // The shared step takes any time step, but the script's UpdateDriving has no argument for one
    // and gets the frame's.
    Game::UpdateDriving(*hero, Game::FrameTime());
}
float ManualTimeNormalised(GrumController* hero)
{
    // The full manual time comes from the hero's getter, not straight from the m_ManualTime field,
    // so the share follows whatever that getter returns.
    return hero->m_Grind.ManualShare(hero->get_ManualTime());
}
int32_t AirTime(GrumController* hero)
{
    return hero->m_Height.WholeAirTime();
}
bool CalculateDistanceToTargetVelocity(GrumController*, float startVelocity, float targetVelocity, float acceleration,
                                       float timestep, float& distance, float& time)
{
    // Needs no hero at all, which is why GRUM_HERO_STEP cannot bind it and this wrapper drops the
    // instance. Distance and time are written through to the caller; the result is false when the
    // target is not reached, and a negative acceleration raises an argument exception.
    return Game::CalculateDistanceToTargetVelocity(startVelocity, targetVelocity, acceleration, timestep, distance,
                                                   time);
}

// His clips, which the script asks for by move.
System::String* AnimationName(GrumController* hero, System::String* move)
{
    // ClipsOf is asked anew on each call in this group, so the move is looked up in the set the
    // hero has at that moment and nothing here has to be refreshed when the set changes.
    return Game::ClipsOf(*hero).Name(move);
}
void PlayAnimation(GrumController* hero, System::String* move)
{
    Game::ClipsOf(*hero).Play(move);
}
void PlayAnimationQueued(GrumController* hero, System::String* move)
{
    Game::ClipsOf(*hero).PlayQueued(move);
}
void PlayAnimationInstant(GrumController* hero, System::String* move)
{
    Game::ClipsOf(*hero).PlayInstant(move);
}
bool IsAnimationPlaying(GrumController* hero, System::String* move)
{
    return Game::ClipsOf(*hero).IsPlaying(move);
}
bool IsAnimationOfTypePlaying(GrumController* hero, System::String* move)
{
    return Game::ClipsOf(*hero).IsTypePlaying(move);
}
float AnimationTime(GrumController* hero, System::String* move)
{
    // Returns the clip's length, not how far it has played, despite what the name may suggest.
    return Game::ClipsOf(*hero).Length(move);
}

// The scene references the level wires up.
void DefineHeroSceneReferences(HeroBuilder& builder)
{
    using namespace ScriptRuntime;
    // May be left empty in the scene: RootOf then answers with the hero's own transform, so native
    // code should ask RootOf rather than read this field.
    SCRIPT_FIELD(m_GrumTransformRoot);
    // Also optional for the debug cube, which tests it and falls back to RootOf.
    SCRIPT_FIELD(m_GrumTransform);
    SCRIPT_FIELD(m_GrumCollisionTransform);
    SCRIPT_FIELD(m_FloorTransform);
    SCRIPT_FIELD(m_GrumAnimationTransform);
    SCRIPT_FIELD(m_GrumRigTransformRoot);
    SCRIPT_FIELD(m_GrumAnimationManager);
    SCRIPT_FIELD(m_SlamEffect);
    SCRIPT_FIELD(m_SkateboardEffect);
    SCRIPT_FIELD(m_GrindEffect);
    SCRIPT_FIELD(m_DoubleJumpParticleEmitter);
    SCRIPT_FIELD(m_SkyCoinsEmitter);
    SCRIPT_FIELD(m_Reverb);
    SCRIPT_FIELD(m_RootAnimation);
    SCRIPT_FIELD(m_BobShadow);
    SCRIPT_FIELD(m_CutsceneMysteryBox);
    SCRIPT_FIELD(m_SkateboardRoot);
    SCRIPT_FIELD(m_Skateboard);
}

// The tuning of movement, jumps, probes and scoring.
void DefineHeroMovementTuning(HeroBuilder& builder)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(m_SlowCurve);
    SCRIPT_FIELD(m_ThemeExitThemeCurve);
    SCRIPT_FIELD(m_ThemeExitBossCurve);
    SCRIPT_FIELD(m_SkyCoins_Curve);
    // Read from 0 to 1 whatever the jump's duration, and multiplied by m_CoinJumpHeight. Keys
    // beyond 1 are never reached by the prediction.
    SCRIPT_FIELD(m_CoinJumpArc);
    SCRIPT_FIELD(m_CoinJumpCameraArc);
    // Unlike the coin arc, this one is read from 0 to the time of its last key, then scaled by
    // m_SkyCoinsJumpHeight. A curve ending at 2 is read at 1 halfway through the jump; with no
    // keys it is read at 0 throughout.
    SCRIPT_FIELD(m_SkyCoinsJumpArc);
    SCRIPT_FIELD(m_LaneChangePositionCurve);
    SCRIPT_FIELD(m_LaneChangeYRotationMax);
    SCRIPT_FIELD(m_LaneChangeYRotationCurve);
    SCRIPT_FIELD(m_LaneChangeZRotationMax);
    SCRIPT_FIELD(m_LaneChangeZRotationCurve);
    SCRIPT_FIELD(m_SwitchLaneSpeedGroundMin);
    SCRIPT_FIELD(m_SwitchLaneSpeedGroundMax);
    SCRIPT_FIELD(m_SwitchLaneSpeedAirMin);
    SCRIPT_FIELD(m_SwitchLaneSpeedAirMax);
    SCRIPT_FIELD(m_SwitchLaneVelocityCurve);
    SCRIPT_FIELD(m_MaxAdjacentLaneDistance);
    SCRIPT_FIELD(m_LaneChangeRadius);
    SCRIPT_FIELD(m_LaneChangeLength);
    SCRIPT_FIELD(m_LaneChangeSize);
    SCRIPT_FIELD(m_LaneChangePosition);
    SCRIPT_FIELD(m_NearMissDistance);
    SCRIPT_FIELD(m_NearMissRadius);
    SCRIPT_FIELD(m_NearMissPoints);
    SCRIPT_FIELD(m_SmashTheWitchBonus);
    SCRIPT_FIELD(m_maxScoreMultiplier);
    // The upward speed a predicted plain jump starts with. Gravity is taken off from the first
    // step, so a force below m_Mass times 9.8 never leaves the ground in the prediction.
    SCRIPT_FIELD(m_JumpForce);
    SCRIPT_FIELD(m_SwipeJumpForce);
    SCRIPT_FIELD(m_WallRideSwipeJumpForce);
    SCRIPT_FIELD(m_CoinJumpHeight);
    SCRIPT_FIELD(m_DoubleJumpForce);
    SCRIPT_FIELD(m_ThemeIntroJumpForce);
    // In seconds, and used directly by the prediction. The coin jump has no such field because its
    // duration comes from its pickup, upgrades included.
    SCRIPT_FIELD(m_SkyCoinsJumpDuration);
    SCRIPT_FIELD(m_SkyCoinsJumpHeight);
    // Multiplies gravity in the jump prediction, so a heavier hero falls faster there: a mass of 2
    // pulls at 19.6.
    SCRIPT_FIELD(m_Mass);
    // Scales how quickly the upward speed is lost in the prediction. At 0 the speed stays
    // constant, and a jump that starts to rise goes on rising until the step bound ends it.
    SCRIPT_FIELD(m_Drag);
    // Samples per second, not a time. Values of zero or less switch the sampled jump arc off,
    // leaving one point.
    SCRIPT_FIELD(m_JumpCurveSampleFPS);
    SCRIPT_FIELD(m_CameraPushHeight);
    SCRIPT_FIELD(m_JumpGraceTime);
    SCRIPT_FIELD(m_DoubleJumpHangTime);
    SCRIPT_FIELD(m_TunnleHeight);
    SCRIPT_FIELD(m_WalkableSphereRadius);
    SCRIPT_FIELD(m_OS_NormalPos);
    SCRIPT_FIELD(m_OS_NormalRadius);
    SCRIPT_FIELD(m_OS_DuckPos);
    SCRIPT_FIELD(m_OS_DuckPos2);
    SCRIPT_FIELD(m_OS_DuckRadius);
}

// The tuning of speeds, boosts, timers and pipes.
void DefineHeroSpeedTuning(HeroBuilder& builder)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(m_StartVelocity);
    SCRIPT_FIELD(m_MinVelocity);
    SCRIPT_FIELD(m_MaxVelocity);
    SCRIPT_FIELD(m_Acceleration);
    SCRIPT_FIELD(m_Deceleration);
    // This and m_DecelerationBoost are both positive sizes. The sky-coin prediction takes this one
    // when the hero is slower than m_RocketBoostSpeed and the other when he is as fast or faster.
    SCRIPT_FIELD(m_AccelerationBoost);
    SCRIPT_FIELD(m_DecelerationBoost);
    SCRIPT_FIELD(m_DebugVelocityOverride);
    SCRIPT_FIELD(m_RocketBoostSpeed);
    // Run state standing among the tuning, so it takes the run macro while keeping its place in
    // the field order.
    GRUM_RUN_FIELD(m_CurrentVelocity);
    SCRIPT_FIELD(m_DistanceScoreMultiplier);
    // Handed to the grind record each time the script asks for the sub-combo score.
    SCRIPT_FIELD(m_GrindDistanceBaseMultiplier);
    // The start boost climbs to this speed and then settles at m_BoostStartBaseVelocity, each leg
    // with its own rate. Both rates must be positive: zero leaves a leg without time or distance
    // unless the speeds are already equal, and a negative one raises an argument exception.
    SCRIPT_FIELD(m_BoostStartPeakVelocity);
    SCRIPT_FIELD(m_BoostStartAcceleration);
    SCRIPT_FIELD(m_BoostStartDeceleration);
    SCRIPT_FIELD(m_BoostStartBaseVelocity);
    SCRIPT_FIELD(m_BoostStartDistanceMultiplier);
    // The shortest time the sky-coin prediction allows before its delay begins. A longer ramp to
    // rocket speed replaces it; a shorter one is filled up to it at rocket speed.
    SCRIPT_FIELD(m_BoostIntroTime);
    SCRIPT_FIELD(m_SkyCoins_Height);
    SCRIPT_FIELD(m_DebugTriggerBoostStart);
    SCRIPT_FIELD(m_DuckingTime);
    SCRIPT_FIELD(m_SkateboardNotificationTime);
    SCRIPT_FIELD(m_HideParticleFillScreenTime);
    SCRIPT_FIELD(m_ManualTime);
    SCRIPT_FIELD(m_ManualTimeRecharge);
    SCRIPT_FIELD(m_DizodiChaseTime);
    SCRIPT_FIELD(m_SkateboardRecoveryTime);
    SCRIPT_FIELD(m_DebugTriggerSkateboardRecovery);
    SCRIPT_FIELD(m_Pipefloor);
    SCRIPT_FIELD(m_PipefloorAngle);
    SCRIPT_FIELD(m_PipeHeight);
    SCRIPT_FIELD(m_PipeAngle);
    SCRIPT_FIELD(m_PipeWidth);
    SCRIPT_FIELD(m_PipeTiltMax);
    SCRIPT_FIELD(m_PipeTiltSlideMax);
    SCRIPT_FIELD(m_PipeTiltSpeed);
    SCRIPT_FIELD(m_PipeRotationSpeed);
    SCRIPT_FIELD(m_TrailOffset);
    SCRIPT_FIELD(m_WallrightHeightOffset);
}

// The sounds, the links to the run and the developer switches.
void DefineHeroSounds(HeroBuilder& builder)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(m_AudioJump);
    SCRIPT_FIELD(m_AudioLand);
    SCRIPT_FIELD(m_AudioSlam);
    SCRIPT_FIELD(m_AudioDuck);
    SCRIPT_FIELD(m_AudioDoubleJump);
    SCRIPT_FIELD(m_AudioLaneSwap);
    SCRIPT_FIELD(m_AudioZandorLand);
    SCRIPT_FIELD(m_AudioZandorDuck);
    SCRIPT_FIELD(m_AudioSkateboardChange);
    SCRIPT_FIELD(m_AudioSkateboardMove);
    SCRIPT_FIELD(m_AudioSkateboardJump);
    SCRIPT_FIELD(m_AudioSkateboardLand);
    SCRIPT_FIELD(m_AudioSkateboardDuck);
    SCRIPT_FIELD(m_AudioSkateboardSlam);
    SCRIPT_FIELD(m_AudioSkateboardDoubleJump);
    SCRIPT_FIELD(m_AudioSkateboardLaneSwap);
    SCRIPT_FIELD(m_AudioSkateboardLandRail);
    SCRIPT_FIELD(m_AudioSkateboardGrind);
    SCRIPT_FIELD(m_AudioSkateboardGrindLaneSwap);
    SCRIPT_FIELD(m_AudioSkateboardGrindSlam);
    SCRIPT_FIELD(m_AudioWingSuitJump);
    SCRIPT_FIELD(m_AudioLaneBounce);
    SCRIPT_FIELD(m_AudioHit);
    SCRIPT_FIELD(m_AudioScoreIncrement);
    SCRIPT_FIELD(m_AudioMultiplierIncrement);
    // The spelling is part of the registered name, here and in the two fields after it. Correcting
    // it would give the script a different field.
    SCRIPT_FIELD(m_AudioGamOver_Caught);
    SCRIPT_FIELD(m_AudioGamOver_Obstacle);
    SCRIPT_FIELD(m_AudioGamOver_Vehicle);
    SCRIPT_FIELD(m_TrickList);
    SCRIPT_FIELD(m_HUD);
    SCRIPT_FIELD(m_DebugInvincible);
    SCRIPT_FIELD(m_DebugTopSpeed);
    // While set, get_DrivingVelocityDelta reports 0, whatever the driving speed.
    SCRIPT_FIELD(m_DebugAdvance);
}

// The run state: links, buffered input, distances and the lane placement.
void DefineHeroPlacementState(HeroBuilder& builder)
{
    using namespace ScriptRuntime;
    GRUM_RUN_FIELD(m_GameController);
    // Stored in m_Lanes though listed as the hero's own, like the other lane fields here. Native
    // code reaches it through the record.
    GRUM_LANE_FIELD(m_CurrentLane);
    GRUM_LANE_FIELD(m_TargetLane);
    GRUM_LANE_FIELD(m_BufferedLaneSwitch);
    GRUM_LANE_FIELD(m_CurrentLaneChangeDirection);
    // The buffered inputs do not live together: jump and duck are the hero's, the lane switch is
    // in m_Lanes and the skateboard in m_Board. Code that clears them all has to visit three
    // places.
    GRUM_RUN_FIELD(m_BufferedJumping);
    GRUM_RUN_FIELD(m_BufferedDucking);
    GRUM_BOARD_FIELD(m_BufferedSkateboard);
    GRUM_RUN_FIELD(m_StartBoost_TargetVelocity);
    GRUM_RUN_FIELD(m_StartBoost_CurrentAcceleration);
    GRUM_RUN_FIELD(m_StartBoost_CurrentDecceleration);
    // The scaled and unscaled distances are separate totals. CreateDebugCubeAtDistance subtracts
    // one or the other, so a distance must be compared with the total of its own kind.
    GRUM_RUN_FIELD(m_Distance);
    // The starting point of the boost and sky-coin predictions, whose distances along the run are
    // therefore unscaled as well.
    GRUM_RUN_FIELD(m_DistanceUnscaled);
    GRUM_RUN_FIELD(m_OldDistance);
    GRUM_LANE_FIELD(m_LaneSwitchingProgress);
    GRUM_LANE_FIELD(m_HasLanePositionOverride);
    GRUM_LANE_FIELD(m_LanePositionOverride);
    GRUM_LANE_FIELD(m_PrimaryLanePosition);
    GRUM_LANE_FIELD(m_PrimaryLaneOrientation);
    GRUM_LANE_FIELD(m_InterpolatedLanePosition);
    GRUM_LANE_FIELD(m_InterpolatedLaneOrientation);
    GRUM_LANE_FIELD(m_GrumLaneSwitchOrientation);
}

// The run state: the state flags, timers, the respawn point and the floor.
void DefineHeroMotionState(HeroBuilder& builder)
{
    using namespace ScriptRuntime;
    // Plain storage for the state machine. The script reads it as get_GrumState but is given no
    // bare write: changes go through SetState.
    GRUM_RUN_FIELD(m_State);
    GRUM_RUN_FIELD(m_DamageState);
    GRUM_RUN_FIELD(m_DamageCollisionCutsceneType);
    GRUM_RUN_FIELD(m_DamageCollider);
    GRUM_HEIGHT_FIELD(m_DuckingState);
    GRUM_HEIGHT_FIELD(m_SlammingState);
    // What the script reads as get_UsingSkateboard. It belongs to the board record, while the
    // skateboard objects it goes with are scene references on the hero.
    GRUM_BOARD_FIELD(m_SkateboardState);
    GRUM_LANE_FIELD(m_WallGrindState);
    GRUM_RUN_FIELD(m_BoostState);
    GRUM_RUN_FIELD(m_TutorialState);
    GRUM_HEIGHT_FIELD(m_ShockedState);
    GRUM_HEIGHT_FIELD(m_CoinJumpState);
    GRUM_HEIGHT_FIELD(m_SkyCoinJumpState);
    GRUM_GRIND_FIELD(m_GrindState);
    GRUM_GRIND_FIELD(m_GrindingState);
    GRUM_GRIND_FIELD(m_GrindManualState);
    GRUM_LANE_FIELD(m_WallGrindSwap);
    // The speed both boost predictions start from, and the one get_DrivingVelocityDelta multiplies
    // by the frame's step. It is a separate field from m_CurrentVelocity, and the script has a
    // getter for each.
    GRUM_RUN_FIELD(m_DrivingVelocity);
    GRUM_HEIGHT_FIELD(m_DuckingTimer);
    GRUM_HEIGHT_FIELD(m_DuckingEnd);
    GRUM_HEIGHT_FIELD(m_JumpVelocity);
    GRUM_HEIGHT_FIELD(m_CoinJumpStartY);
    GRUM_HEIGHT_FIELD(m_SkyCoinJumpTimer);
    GRUM_HEIGHT_FIELD(m_DoubleJumpTimer);
    GRUM_RUN_FIELD(m_RespawnSpline);
    GRUM_RUN_FIELD(m_RespawnSplineTf);
    GRUM_RUN_FIELD(m_RespawnDistanceUnscaled);
    GRUM_RUN_FIELD(m_TutorialRetryFrom);
    GRUM_RUN_FIELD(m_TutorialRetryObstacleAt);
    GRUM_HEIGHT_FIELD(m_OnGround);
    GRUM_LANE_FIELD(m_groundSwipe);
    GRUM_HEIGHT_FIELD(m_YPos);
}

// The run state: the probes, the pose, the views, the tricks, the per-frame scratch and the run's totals.
void DefineHeroFrameState(HeroBuilder& builder)
{
    using namespace ScriptRuntime;
    GRUM_HEIGHT_FIELD(m_RaycastHit);
    GRUM_HEIGHT_FIELD(m_RaycastHitList);
    GRUM_RUN_FIELD(m_ColliderHitList1);
    GRUM_RUN_FIELD(m_ColliderHitList2);
    GRUM_RUN_FIELD(m_RaycastOffset0);
    GRUM_RUN_FIELD(m_RaycastOffset1);
    GRUM_RUN_FIELD(m_RaycastOffset2);
    GRUM_RUN_FIELD(m_LastCollider);
    GRUM_RUN_FIELD(m_NewCollider);
    GRUM_LANE_FIELD(m_LaneSwipeDirection);
    GRUM_RUN_FIELD(m_GrumPos);
    GRUM_RUN_FIELD(m_GrumRot);
    GRUM_RUN_FIELD(m_GrumRotDestinationOld);
    GRUM_RUN_FIELD(m_GrumRotDestinationNew);
    GRUM_RUN_FIELD(m_GrumRotDestinationTime);
    GRUM_RUN_FIELD(m_FloorPosition);
    // Decides whether the boss may chase a running hero. The script reads it directly but writes
    // it through set_AnimationPrefix, so go through that setter too rather than storing here.
    GRUM_RUN_FIELD(m_AnimationPrefix);
    GRUM_RUN_FIELD(m_CameraHeight);
    GRUM_LANE_FIELD(m_Tilt);
    GRUM_LANE_FIELD(m_TiltPos);
    GRUM_RUN_FIELD(m_MovementAudio);
    GRUM_RUN_FIELD(m_MovementAudioPoolClip);
    GRUM_RUN_FIELD(m_MovementCycleName);
    GRUM_RUN_FIELD(m_SideView);
    GRUM_RUN_FIELD(m_TunnelView);
    GRUM_RUN_FIELD(m_DuckView);
    GRUM_RUN_FIELD(m_CameraName);
    GRUM_BOARD_FIELD(m_SkateboardCooldown);
    GRUM_RUN_FIELD(m_BoostStartVelocity);
    GRUM_RUN_FIELD(m_SlowDownTime);
    GRUM_RUN_FIELD(m_SlowDownDelta);
    GRUM_HEIGHT_FIELD(m_tFloorOffset);
    GRUM_BOARD_FIELD(m_SkateboardPickupHandler);
    GRUM_RUN_FIELD(m_tGrumRotation);
    GRUM_RUN_FIELD(m_GrumBossRotation);
    GRUM_RUN_FIELD(m_OldCollisionTransform);
    GRUM_RUN_FIELD(m_OldGrumTransform);
    GRUM_LANE_FIELD(m_PipeRotation);
    GRUM_HEIGHT_FIELD(m_GravityScale);
    GRUM_RUN_FIELD(m_ControlState);
    GRUM_RUN_FIELD(m_StartLaneSpline);
    GRUM_RUN_FIELD(m_StartLaneTf);
    GRUM_RUN_FIELD(m_CurrentAnimationCurve);
    GRUM_RUN_FIELD(m_CurrentAnimationTime);
    // Registered with this spelling; the field's name in the class and this line have to change
    // together or not at all.
    GRUM_RUN_FIELD(m_CurrentAnimatinoCallback);
    GRUM_RUN_FIELD(m_AnimationTime);
    GRUM_RUN_FIELD(m_AnimationPosOffset);
    GRUM_RUN_FIELD(m_CameraDrag);
    GRUM_LANE_FIELD(m_CancelLaneChange);
    GRUM_RUN_FIELD(m_TrickIndex);
    GRUM_RUN_FIELD(m_TrickDetails);
    GRUM_RUN_FIELD(m_TrickInput);
    GRUM_RUN_FIELD(m_TrickBonus);
    GRUM_RUN_FIELD(m_TrickBonusDirection);
    GRUM_HEIGHT_FIELD(m_Boost_JumpTimer);
    GRUM_HEIGHT_FIELD(m_Boost_StartHeight);
    GRUM_RUN_FIELD(m_InputController);
    GRUM_RUN_FIELD(m_TrackCollision);
    GRUM_LANE_FIELD(m_IsChangingLanesLeft);
    GRUM_HEIGHT_FIELD(m_Decending);
    GRUM_RUN_FIELD(m_RoofTransform);
    GRUM_RUN_FIELD(m_EndGamePosition);
    GRUM_RUN_FIELD(m_EndGameRotation);
    GRUM_LANE_FIELD(m_WallGrindHeight);
    GRUM_RUN_FIELD(m_Power_Distance);
    GRUM_RUN_FIELD(m_scoreMultiplierPickupActive);
    GRUM_RUN_FIELD(m_currentScoreMultiplier);
    // Changed by the script through the increment and reset functions, and reported to it only as
    // active or not.
    GRUM_RUN_FIELD(m_sessionScoreBoost);
    GRUM_RUN_FIELD(m_TrailEmitter);
    GRUM_HEIGHT_FIELD(m_AirTime);
    GRUM_RUN_FIELD(m_NearMisses);
    GRUM_GRIND_FIELD(m_GrindDistance);
    GRUM_GRIND_FIELD(m_OLDGrindDistance);
    GRUM_GRIND_FIELD(m_GrindTime);
    GRUM_GRIND_FIELD(m_GrindRailID);
    GRUM_GRIND_FIELD(m_GrindRailCombo);
    GRUM_GRIND_FIELD(m_ManualTimer);
    GRUM_RUN_FIELD(m_RecoveryTime);
    GRUM_RUN_FIELD(m_HideItemsTime);
    GRUM_HEIGHT_FIELD(m_JumpGraceTimer);
    GRUM_RUN_FIELD(m_IgnoreUpVector);
    // The one field listed from the chase record; the other chase members the script sees are
    // functions.
    GRUM_CHASE_FIELD(m_DizodiCooldownTimer);
    GRUM_BOARD_FIELD(m_SkateboardRootTransform);
    GRUM_BOARD_FIELD(m_SkateboardTransform);
    GRUM_LANE_FIELD(m_tPosition);
    GRUM_LANE_FIELD(m_tTrackDelta);
    GRUM_LANE_FIELD(m_tLanePos);
    GRUM_RUN_FIELD(m_tDistance);
    GRUM_LANE_FIELD(m_tTf);
    GRUM_LANE_FIELD(m_tTrackLaneBaked);
    GRUM_LANE_FIELD(m_tTrackLane);
    GRUM_LANE_FIELD(m_tRefPosition);
    GRUM_LANE_FIELD(m_tLane);
    GRUM_LANE_FIELD(m_tCurrentTrack);
    GRUM_LANE_FIELD(m_tInputTilt);
    GRUM_HEIGHT_FIELD(m_tFloorHit);
    GRUM_HEIGHT_FIELD(m_tRayLength);
    GRUM_RUN_FIELD(m_tFlags);
    GRUM_LANE_FIELD(m_tLaneSwipeBounce);
    // The script can both read and overwrite this count, so native code cannot rely on it only
    // growing.
    GRUM_RUN_FIELD(MysteryBoxesCollected);
    // Held in the grind record, and also open to the script's writes, without any check that a new
    // value is higher than the old one.
    GRUM_GRIND_FIELD(GrindComboSessionMax);
    GRUM_RUN_FIELD(m_DeathName);
    GRUM_RUN_FIELD(m_CrashRecord);
}

// The frame entries, the state machine and the run's counters.
void DefineHeroStateMachine(HeroBuilder& builder)
{
    using namespace ScriptRuntime;
    using Self = Game::GrumController;
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(LateUpdate);
    SCRIPT_METHOD(FixedUpdate);
    SCRIPT_METHOD(OnSceneTransposed);
    // The cast picks the overload taking a state and a flag. Without it the compiler could not
    // tell which SetState is meant.
    builder.Method<static_cast<bool (Self::*)(Game::eGrumState, bool)>(&Self::SetState)>("SetState");
    SCRIPT_METHOD(BeginState);
    SCRIPT_METHOD(EndState);
    SCRIPT_METHOD(NewGame);
    SCRIPT_METHOD(ResumeGame);
    GRUM_OWN_READ(m_State, "get_GrumState");
    SCRIPT_METHOD(get_BoostState);
    GRUM_OWN_READ(m_TutorialState, "get_IsTutorialState");
    GRUM_RECORD_READ(m_Board, m_SkateboardState, "get_UsingSkateboard");
    GRUM_OWN_READ(m_DamageCollider, "get_DamageCollider");
    // The registered name differs from the field in meaning and in spelling: the script's
    // get_OverrideVelocty is the start boost's target speed.
    GRUM_OWN_READ(m_StartBoost_TargetVelocity, "get_OverrideVelocty");
    GRUM_OWN_READ(m_NearMisses, "get_NearMisses");
    builder.InstanceFunction<&GrindTime>("get_GrindTime");
    builder.InstanceFunction<&SubGrindComboScore>("get_SubGrindComboScore");
    GRUM_RECORD_READ(m_Grind, GrindComboSessionMax, "get_GrindComboSessionMax");
    GRUM_RECORD_WRITE(m_Grind, GrindComboSessionMax, "set_GrindComboSessionMax");
    GRUM_OWN_READ(MysteryBoxesCollected, "get_MysteryBoxesCollected");
    GRUM_OWN_WRITE(MysteryBoxesCollected, "set_MysteryBoxesCollected");
    builder.InstanceFunction<&DizodiChase>("get_DizodiChase");
    SCRIPT_METHOD(EngageDizodi);
    GRUM_HERO_STEP(StartDizodiChase, "StartDizodiChase");
    SCRIPT_METHOD(StopDizodiChase);
    GRUM_HERO_STEP(StartIntroDizodiChase, "StartIntroDizodiChase");
    GRUM_RECORD_READ(m_Board, m_SkateboardPickupHandler, "get_SkateboardPickupHandler");
    builder.InstanceFunction<&SessionScoreBoostActive>("get_SessionScoreBoostActive");
    // Two readings of the multiplier are offered. This one is worked out by
    // CurrentScoreMultiplier, while the Raw pair reads and sets the stored value, so a value read
    // here should not be written back through the Raw setter.
    GRUM_HERO_STEP(CurrentScoreMultiplier, "get_CurrentScoreMultiplier");
    GRUM_HERO_STEP(StoredScoreMultiplier, "get_CurrentScoreMultiplierRaw");
    GRUM_HERO_STEP(SetStoredScoreMultiplier, "set_CurrentScoreMultiplierRaw");
    builder.InstanceFunction<&IncrementSessionScoreMultiplier>("IncrementSessionScoreMultiplier");
    // The registered name lacks an i that the function's name has; the script has to ask for it as
    // written in the string.
    builder.InstanceFunction<&ResetSessionScoreMultiplier>("ResetSessionScoreMultipler");
    GRUM_OWN_READ(m_SkateboardRoot, "get_SkateboardRoot");
    // Reading the root is a bare copy of the field, but setting it goes through a step. The same
    // split holds for the skateboard object and the trail emitter below, so do not turn their
    // setters into GRUM_OWN_WRITE.
    GRUM_HERO_STEP(SetSkateboardRoot, "set_SkateboardRoot");
    GRUM_OWN_READ(m_Skateboard, "get_Skateboard");
    GRUM_HERO_STEP(SetSkateboardObject, "set_Skateboard");
    GRUM_RECORD_READ(m_Board, m_SkateboardRootTransform, "get_SkateboardRootTransform");
    GRUM_RECORD_READ(m_Board, m_SkateboardTransform, "get_SkateboardTransform");
    GRUM_OWN_READ(m_TrailEmitter, "get_TrailEmitter");
    GRUM_HERO_STEP(SetTrailEmitter, "set_TrailEmitter");
    GRUM_OWN_READ(m_AnimationPrefix, "get_AnimationPrefix");
    SCRIPT_METHOD(set_AnimationPrefix);
}

// Clips by set and move, the movement sound, the scripted height curve, fades and pickup receivers.
void DefineHeroAnimation(HeroBuilder& builder)
{
    using namespace ScriptRuntime;
    builder.InstanceFunction<&AnimationName>("AnimationName");
    builder.InstanceFunction<&PlayAnimation>("PlayAnimation");
    builder.InstanceFunction<&PlayAnimationQueued>("PlayAnimationQueued");
    builder.InstanceFunction<&PlayAnimationInstant>("PlayAnimationInstant");
    builder.InstanceFunction<&IsAnimationPlaying>("IsAnimationPlaying");
    builder.InstanceFunction<&IsAnimationOfTypePlaying>("IsAnimationOfTypePlaying");
    // Bound to the clip's length in seconds, as the wrapper above returns it.
    builder.InstanceFunction<&AnimationTime>("AnimationTime");
    GRUM_HERO_STEP(MovementAudioChange, "MovementAudioChange");
    GRUM_HERO_STEP(MovementAudioStop, "MovementAudioStop");
    GRUM_HERO_STEP(SetMovementCycleName, "SetMovementCycleName");
    GRUM_HERO_STEP(PlayAnimationCurve, "PlayAnimationCurve");
    GRUM_HERO_STEP(PlayAnimationCurve_ThemeExitBoss, "PlayAnimationCurve_ThemeExitBoss");
    GRUM_HERO_STEP(PlayAnimationCurve_BossIntro, "PlayAnimationCurve_BossIntro");
    GRUM_HERO_STEP(FadeDelayBlack, "FadeDelayBlack");
    GRUM_HERO_STEP(FadeDelayWhite, "FadeDelayWhite");
    GRUM_HERO_STEP(OnThemeChangeComplete, "OnThemeChangeComplete");
    // Registered under a longer name than the function's, and called on the hero although the
    // answer depends only on the context passed in.
    builder.InstanceFunction<&CutsceneTheme>("GetCutsceneTheme");
    // Both boss messages share one function that does nothing. The names have to stay registered
    // so that a trigger sending them still finds a member to call.
    builder.InstanceFunction<&IgnoreBossTrigger>("TriggerBoss");
    builder.InstanceFunction<&IgnoreBossTrigger>("TriggerBossCallback");
    GRUM_HERO_STEP(AddTokens, "AddTokens");
    GRUM_HERO_STEP(SetSkateboardCallback, "SetSkateboardCallback");
    GRUM_HERO_STEP(SetSkateboard, "SetSkateboard");
    SCRIPT_METHOD(LooseSkateboard);
    GRUM_HERO_STEP(SkateboardState, "SkateboardState");
    GRUM_HERO_STEP(PauseSkateboard, "PauseSkateboard");
    GRUM_HERO_STEP(SetBoostState, "SetBoostState");
    SCRIPT_METHOD(GrindStateChange);
    GRUM_HERO_STEP(GrindCombo, "GrindCombo");
    GRUM_HERO_STEP(GrindStateReset, "GrindStateReset");
    SCRIPT_METHOD(GrindStateEnd);
    GRUM_HERO_STEP(PauseGrinding, "PauseGrinding");
    SCRIPT_METHOD(get_IsRunning);
    SCRIPT_METHOD(get_GameRunning);
}

// Driving and placement.
void DefineHeroDriving(HeroBuilder& builder)
{
    using namespace ScriptRuntime;
    GRUM_OWN_READ(m_Distance, "get_Distance");
    GRUM_OWN_READ(m_DistanceUnscaled, "get_DistanceUnscaled");
    GRUM_OWN_READ(m_DrivingVelocity, "get_DrivingVelocity");
    builder.InstanceFunction<&DrivingVelocityDelta>("get_DrivingVelocityDelta");
    GRUM_OWN_READ(m_CurrentVelocity, "get_CurrentVelocity");
    GRUM_HERO_STEP(SetCurrentVelocity, "set_CurrentVelocity");
    GRUM_HERO_STEP(DistanceScale, "get_DistanceScale");
    // One calculation under two names, speed and velocity, so both give the same answer; change
    // the step and both change.
    GRUM_HERO_STEP(NormalisedSpeed, "get_NormalisedSpeed");
    GRUM_HERO_STEP(NormalisedSpeed, "get_NormalisedVelocity");
    GRUM_OWN_READ(m_SlowDownTime, "get_SlowDownTime");
    GRUM_HERO_STEP(SetSlowDownTime, "set_SlowDownTime");
    // The same lane is offered as a property and, on the next line, as a plain function. Neither
    // takes a pending lane change into account beyond what m_CurrentLane already holds.
    GRUM_RECORD_READ(m_Lanes, m_CurrentLane, "get_CurrentLane");
    GRUM_RECORD_READ(m_Lanes, m_CurrentLane, "GetCurrentTrackLane");
    GRUM_HERO_STEP(GetCurrentTrackBase, "GetCurrentTrackBase");
    GRUM_HERO_STEP(GetGrumCollisionFront, "GetGrumCollisionFront");
    GRUM_RECORD_READ(m_Lanes, m_PrimaryLanePosition, "get_PrimaryLanePosition");
    GRUM_RECORD_READ(m_Lanes, m_PrimaryLaneOrientation, "get_PrimaryLaneOrientation");
    GRUM_RECORD_READ(m_Lanes, m_InterpolatedLanePosition, "get_InterpolatedLanePosition");
    GRUM_RECORD_READ(m_Lanes, m_InterpolatedLaneOrientation, "get_InterpolatedLaneOrientation");
    GRUM_OWN_READ(m_FloorPosition, "get_FloorPosition");
    // Goes to the wrapper rather than to the shared step, because the script passes no time step.
    builder.InstanceFunction<&UpdateDrivingFrame>("UpdateDriving");
    GRUM_HERO_STEP(NextDrivingVelocity, "NextDrivingVelocity");
    GRUM_HERO_STEP(Advance, "Advance");
    GRUM_HERO_STEP(AwardDistanceScore, "AwardDistanceScore");
    GRUM_HERO_STEP(UpdateMotion, "UpdateMotion");
    GRUM_HERO_STEP(UpdatePositions, "UpdatePositions");
    GRUM_HERO_STEP(UpdateCameraHeight, "UpdateCameraHeight");
    GRUM_HERO_STEP(SetPositionAndOrientation, "SetPositionAndOrientation");
    SCRIPT_METHOD(SetInitialPositionAndRotation);
    GRUM_HERO_STEP(ResetPosition, "ResetPosition");
    SCRIPT_METHOD(ResetDistance);
    GRUM_HERO_STEP(ResetVelocity, "ResetVelocity");
    SCRIPT_METHOD(ResetRespawn);
    GRUM_HERO_STEP(ResetCamera, "ResetCamera");
    SCRIPT_METHOD(StartRunning);
    SCRIPT_METHOD(StartRunningStartDelay);
    GRUM_HERO_STEP(StartRunningCameraChange, "StartRunningCameraChange");
    // Kept callable for the quality tools, with no effect on the hero.
    builder.InstanceFunction<&GrumShadow>("GrumShadow");
}

// Input and lanes.
void DefineHeroLanes(HeroBuilder& builder)
{
    using namespace ScriptRuntime;
    GRUM_OWN_READ(m_ControlState, "get_ControlState");
    // A bare store: setting the control state this way clears no buffered input.
    // ClearControlStates is a separate call.
    GRUM_OWN_WRITE(m_ControlState, "set_ControlState");
    GRUM_HERO_STEP(UpdateControllerInput, "UpdateControllerInput");
    SCRIPT_METHOD(ClearControlStates);
    // The same getter feeds both progress readings below, so a change to how the speed is chosen
    // shows up in them as well.
    SCRIPT_METHOD(get_SwitchLaneSpeed);
    builder.InstanceFunction<&LaneSwitchingProgress>("get_LaneSwitchingProgress");
    builder.InstanceFunction<&LaneSwitchingProgressCurve>("get_LaneSwitchingProgressCurve");
    GRUM_HERO_STEP(MaySwitchLane, "get_MaySwitchLane");
    GRUM_HERO_STEP(UpdateController_LaneChange, "UpdateController_LaneChange");
    builder.InstanceFunction<&ClearLaneChange>("ClearLaneChange");
    builder.InstanceFunction<&CompleteLaneSwitch>("CompleteLaneSwitch");
    GRUM_HERO_STEP(FindAdjacentLane, "FindAdjacentLane");
    GRUM_HERO_STEP(ForceEarlyLaneSwitch, "ForceEarlyLaneSwitch");
    SCRIPT_METHOD(PipeLaneTrigger);
    GRUM_HERO_STEP(PipeCurve, "PipeCurve");
    GRUM_HERO_STEP(SetWallGrindState, "SetWallGrindState");
}

// Height, views and predictions.
void DefineHeroHeight(HeroBuilder& builder)
{
    using namespace ScriptRuntime;
    SCRIPT_METHOD(SetJumping);
    GRUM_HERO_STEP(SetSwipeJumping, "SetSwipeJumping");
    GRUM_HERO_STEP(SetDucking, "SetDucking");
    GRUM_HERO_STEP(SetSlamming, "SetSlamming");
    SCRIPT_METHOD(DuckingState);
    GRUM_RECORD_READ(m_Height, m_DuckingState, "get_GetDuckingState");
    // Stores the flag in the height record and nothing else; the ducking timer and its end are
    // untouched. SetDucking is the separate entry for a duck.
    GRUM_RECORD_WRITE(m_Height, m_DuckingState, "set_GetDuckingState");
    GRUM_HERO_STEP(UpdateDucking, "UpdateDucking");
    SCRIPT_METHOD(SetTunnelView);
    SCRIPT_METHOD(SetDuckView);
    GRUM_OWN_READ(m_TunnelView, "get_TunnelView");
    GRUM_OWN_READ(m_DuckView, "get_DuckView");
    SCRIPT_METHOD(GrindManual);
    builder.InstanceFunction<&AirTime>("get_AirTime");
    GRUM_HERO_STEP(SkyCoinJumpTimeScale, "get_SkyCoinJumpTimeScale");
    SCRIPT_METHOD(get_ManualTime);
    // The misspelt name is the one the script knows.
    builder.InstanceFunction<&ManualTimeNormalised>("get_ManualTimeNomralised");
    SCRIPT_METHOD(StartSkyCoinsParticles);
    // This and TimeLerp are free functions without a hero parameter, so they are bound with Method
    // and not as instance functions. An angle of 190 comes back as -170.
    builder.Method<&Game::WrapAngle>("WrapAngle");
    builder.Method<&Game::TimeLerp>("TimeLerp");
    SCRIPT_METHOD(SetCameraState);
    // The m_ in the middle belongs to the registered name, though there is no such field: the
    // value is worked out from m_JumpCurveSampleFPS on each call.
    builder.InstanceFunction<&JumpCurveSampleTimestep>("get_m_JumpCurveSampleTimestep");
    // The script receives the list as the return value and the peak through the reference
    // parameter, which HeroStep passes on unchanged.
    GRUM_HERO_STEP(CalculateApproxLocalJumpPositions, "CalculateApproxLocalJumpPositions");
    // Bound through the wrapper above, since the shared function has no hero for HeroStep to
    // match.
    builder.InstanceFunction<&CalculateDistanceToTargetVelocity>("CalculateDistanceToTargetVelocity");
    GRUM_HERO_STEP(CalculateStartBoostDistances, "CalculateStartBoostDistances");
    GRUM_HERO_STEP(CalculateSkyCoinDistances, "CalculateSkyCoinDistances");
    GRUM_HERO_STEP(DrawJumpCurveGizmo, "DrawJumpCurveGizmo");
    GRUM_HERO_STEP(CreateDebugCubeAtDistance, "CreateDebugCubeAtDistance");
}


// Collisions, death and recovery.
void DefineHeroCollisions(HeroBuilder& builder)
{
    using namespace ScriptRuntime;
    // Several names in this group are misspelt in the functions as well as in the strings. The two
    // are written separately, so renaming a function does not rename the script's member, nor the
    // other way round.
    GRUM_HERO_STEP(UpdateCollisionObsticle, "UpdateCollisionObsticle");
    GRUM_HERO_STEP(UpdateCollisionRangeActivator, "UpdateCollisionRangeActivator");
    GRUM_HERO_STEP(ProcessProbeHits, "ProcessProbeHits");
    GRUM_HERO_STEP(CheckCollisions, "CheckCollisions");
    GRUM_HERO_STEP(OnTriggerEnterInternal, "OnTriggerEnterInternal");
    GRUM_HERO_STEP(OnTriggerEnterDelegated, "OnTriggerEnterDelegated");
    GRUM_HERO_STEP(TriggeObstacle, "TriggeObstacle");
    GRUM_HERO_STEP(ObstacleHit, "ObstacleHit");
    GRUM_HERO_STEP(TriggeEffect, "TriggeEffect");
    GRUM_HERO_STEP(TriggeRespawn, "TriggeRespawn");
    GRUM_HERO_STEP(TriggerExitTheme, "TriggerExitTheme");
    GRUM_HERO_STEP(TriggerExitThemeCallback, "TriggerExitThemeCallback");
    GRUM_HERO_STEP(SkateboardHit, "SkateboardHit");
    GRUM_HERO_STEP(IsRespawnStillValid, "IsRespawnStillValid");
    GRUM_HERO_STEP(StartGrumRecovery, "StartGrumRecovery");
    GRUM_HERO_STEP(HideLaneItems, "HideLaneItems");
    GRUM_HERO_STEP(EndGrumRecovery, "EndGrumRecovery");
    GRUM_HERO_STEP(CancelGrumRecorvery, "CancelGrumRecorvery");
    GRUM_HERO_STEP(Death, "Death");
    GRUM_HERO_STEP(CrashReaction, "CrashReaction");
    GRUM_HERO_STEP(HideRunCamera, "HideRunCamera");
    GRUM_HERO_STEP(EndGame, "EndGame");
    SCRIPT_METHOD(UpdateCollisionTransform);
}
}

// Registers the hero as a singleton behaviour. The groups run in the order called, and their
// fields enter his field list in that order, so moving a call or a line within a group moves
// fields. Add a new field to the group it belongs to and a new function to one of the later
// groups.
SCRIPT_DEFINE_CLASS(Game::GrumController, Game::SingletonBehaviourBase, "", "GrumController", Game::GetScriptImage)
{
    SCRIPT_SINGLETON_MEMBERS();
    DefineHeroSceneReferences(builder);
    DefineHeroMovementTuning(builder);
    DefineHeroSpeedTuning(builder);
    DefineHeroSounds(builder);
    // From here the fields are run state, written with the run and record macros; the groups
    // before hold level data, apart from m_CurrentVelocity.
    DefineHeroPlacementState(builder);
    DefineHeroMotionState(builder);
    DefineHeroFrameState(builder);
    // Functions begin here, after the last of the fields.
    DefineHeroStateMachine(builder);
    DefineHeroAnimation(builder);
    DefineHeroDriving(builder);
    DefineHeroLanes(builder);
    DefineHeroHeight(builder);
    DefineHeroCollisions(builder);
}
