#include "Game/RunFlow/GrumCrash.h"

#include "Game/RunFlow/GrumControllerPrivate.h"
#include "Game/MetaGame/MissionManager.h"
#include "Game/RunFlow/Dizodi.h"
#include "Game/RunFlow/RunFrontEnd.h"
#include "Game/Shared/AudioPoolClip.h"

#include "Game/RunFlow/CameraBehaviour.h"
#include "Game/RunFlow/CameraController.h"
#include "Game/RunFlow/GameFlow.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Game/RunFlow/OutfitPowerManager.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/Shared/ExtensionMethods.h"
#include "Game/Track/Endless/EndlessTrackController.h"
#include "Game/Track/Nodes/TrackNode.h"
#include "Game/Track/TrackLane.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Game/Track/Objects/TriggerObjectTrackView.h"
#include "Game/Track/Objects/TrackObjectModel.h"
#include "Game/Track/Objects/TrackSystemHelper.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <cmath>
#include <string>

namespace Game
{

using OrrinEngine::Collider;
using OrrinEngine::Vector3;
using IdList = System::Collections::Generic::List<int32_t>;
using ScriptRuntime::Literal;

namespace
{

// The probes' way through a long frame: a frame no longer than one and a half of the recorded runs' (30 a second)
// is probed once, as ever; a longer one every half metre of its way, less than a thin trigger and the probes' width.
// A step longer than the top speed's run in the longest frame the clock allows is a move to a new place.
constexpr float kProbeLongFrame = 1.5f / 30.0f;
constexpr float kProbeSpacing = 0.5f;
constexpr float kProbeLongestStep = 12.0f;

struct ObstacleTagValue
{
    const char* tag;
    int32_t value;
};

// The hero's situation picks the table an obstacle's tag is looked up in.
constexpr ObstacleTagValue kBoostObstacles[] = {{"ObstacleNoKill", 0}};
constexpr ObstacleTagValue kInvincibleObstacles[] = {{"ObstacleNoKill", 0},  {"Obstacle", 0},
                                                     {"ObstacleGrind", 0},   {"ObstacleExplode", 0},
                                                     {"ObstacleBearTrap", 0}, {"ObstacleGrindRail", 0}};
constexpr ObstacleTagValue kSkateboardObstacles[] = {{"ObstacleNoKill", 0},   {"Obstacle", 1},
                                                     {"ObstacleGrind", 1},    {"ObstacleExplode", 1},
                                                     {"ObstacleBearTrap", 1}, {"ObstacleGrindRail", 2}};
constexpr ObstacleTagValue kOnFootObstacles[] = {
    {"ObstacleIndestructable", 0}, {"ObstacleTrample", 1}, {"ObstacleTrain", 2},     {"ObstacleFall", 3},
    {"ObstacleExplode", 4},        {"ObstacleBearTrap", 5}, {"ObstacleNoKill", 6},    {"ObstacleGrindRail", 7},
    {"ObstacleGrind", 8},          {"ObstacleCroco", 9},   {"Obstacle", 10},         {"Glance", 10}};

template <size_t N>
int32_t FindObstacleValue(const ObstacleTagValue (&table)[N], System::String* tag)
{
    if (tag == nullptr)
        return -1;
    const std::string name = tag->ToUtf8();
    for (const ObstacleTagValue& entry : table)
        if (name == entry.tag)
            return entry.value;
    return -1;
}

int32_t LayerOf(Collider* collider)
{
    return collider->get_gameObject()->get_layer();
}

bool IdListContains(IdList* list, int32_t id)
{
    return list->Contains(id);
}

void PassThrough(Collider* other)
{
    other->BroadcastMessage(System::String::New("OnTriggerEnter"), reinterpret_cast<System::Object*>(other),
                            OrrinEngine::SendMessageOptions::DontRequireReceiver);
}

// One place's probes: the two spheres around the body standing at `p`.
void ProbeAt(GrumController& hero, Vector3 p)
{
    const Vector3 first = hero.m_Height.m_DuckingState ? hero.m_OS_DuckPos2 : hero.m_OS_NormalPos;
    const float firstRadius = hero.m_Height.m_DuckingState ? hero.m_OS_DuckRadius : hero.m_OS_NormalRadius;
    ProcessProbeHits(hero,
                     OrrinEngine::Physics::OverlapSphere(p + hero.m_tGrumRotation * first, firstRadius, hero.m_tFlags),
                     OrrinEngine::Physics::OverlapSphere(p + hero.m_tGrumRotation * hero.m_OS_DuckPos,
                                                         hero.m_OS_DuckRadius, hero.m_tFlags));
}

// The crash record of a damaging hit, with the track position of the hero on his lane.
void MakeCrashRecord(GrumController& hero)
{
    hero.m_CrashRecord =
        ScriptRuntime::New<System::Collections::Generic::Dictionary<System::String*, System::String*>>();
    GameFlow* game = GameFlow::Live();
    EndlessTrackController* endless = game != nullptr ? game->GetCurrentTrackController() : nullptr;
    TrackLane* lane = hero.m_Lanes.m_CurrentLane;
    TrackNode* node = lane != nullptr && lane->get_lane() != nullptr ? lane->GetTrackNode() : nullptr;
    // Off the endless track's live pieces (a stand-in piece, a test scene) there is no track position to keep.
    if (!OrrinEngine::Object::op_Implicit(endless) || node == nullptr ||
        node->GetLayerMgr(LayerMgrId::LaneItem) == nullptr)
        return;
    hero.m_CrashRecord->set_Item(
        Literal<"TrackData">(),
        endless->CreateTrackDataJSON(hero.get_transform()->get_position(), lane->get_lane(), lane->lanePosition));
}

void ShowCrack()
{
    ShowRunPanel(Literal<"Crack">(), true);
}

// The cover of the fatal hit's crash kind (-1 for none) and its sound.
int32_t CrashCover(const GrumController& hero, AudioPoolClip*& sound)
{
    // The crash cutscene kind of the fatal hit picks the sound and the results cover (Score 0, Death_Generic 1,
    // Death_Trample 2, Death_Obsticle 3); an unknown kind gets neither.
    sound = nullptr;
    switch (eCollisionCutsceneType(hero.m_DamageCollisionCutsceneType))
    {
    case eCollisionCutsceneType::Wall:
        sound = hero.m_AudioGamOver_Obstacle;
        return 3;
    case eCollisionCutsceneType::Train:
        sound = hero.m_AudioGamOver_Vehicle;
        return 2;
    case eCollisionCutsceneType::None:
    case eCollisionCutsceneType::Car:
    case eCollisionCutsceneType::Hurdle:
        sound = hero.m_AudioGamOver_Caught;
        return 1;
    }
    return -1;
}

}

void UpdateCollisionObsticle(GrumController& hero)
{
    ScriptRuntime::Ref<OrrinEngine::Transform> body(
        OrrinEngine::Object::op_Implicit(hero.m_GrumTransform) ? hero.m_GrumTransform : hero.get_transform().Get());
    hero.m_tGrumRotation = body->get_rotation();
    // Inverted controls turn the hero round, and his probes with him.
    if (hero.m_ControlState == eControlState::Invert)
        hero.m_tGrumRotation = hero.m_tGrumRotation * hero.m_GrumBossRotation;
    hero.m_tFlags = kCollisionLayerMask;
    const Vector3 p = body->get_position();
    // A long frame (a slow window: the frame clock runs in real time) carries the hero further than a trigger's
    // thickness and the probes' width, so he would pass a tutorial hint, a respawn point or an obstacle unseen.
    // Such a step is probed along its way too; the recorded runs' frames are never that long. A step longer than
    // any frame's run is a move to a new place (a respawn), not a way travelled.
    const Vector3 from = hero.m_OldGrumTransform;
    const float step = Vector3::Distance(from, p);
    if (OrrinEngine::Time::get_unscaledDeltaTime() > kProbeLongFrame && step > kProbeSpacing &&
        step < kProbeLongestStep)
    {
        const int32_t pieces = int32_t(std::ceil(step / kProbeSpacing));
        for (int32_t i = 1; i < pieces; ++i)
        {
            ProbeAt(hero, Vector3::Lerp(from, p, float(i) / float(pieces)));
            // A hit that ended the run or a respawn that moved the hero ends the way.
            if (hero.m_State == eGrumState::Damaged || hero.m_State == eGrumState::Stopped ||
                hero.m_OldGrumTransform != from)
                return;
        }
    }
    ProbeAt(hero, p);
}

void ProcessProbeHits(GrumController& hero, ScriptRuntime::ArrayOf<Collider*>* hits1,
                      ScriptRuntime::ArrayOf<Collider*>* hits2)
{
    if (hero.m_LastCollider == nullptr)
    {
        hero.m_LastCollider = ScriptRuntime::New<IdList>();
        hero.m_NewCollider = ScriptRuntime::New<IdList>();
    }
    hero.m_ColliderHitList1 = hits1;
    hero.m_ColliderHitList2 = hits2;
    const bool any = (hero.m_ColliderHitList1 != nullptr && hero.m_ColliderHitList1->get_Length() > 0) ||
                     (hero.m_ColliderHitList2 != nullptr && hero.m_ColliderHitList2->get_Length() > 0);
    if (!any)
    {
        hero.m_LastCollider->Clear();
        return;
    }
    hero.m_NewCollider->Clear();
    hero.m_TrackCollision = false;
    CheckCollisions(hero, hero.m_ColliderHitList1);
    CheckCollisions(hero, hero.m_ColliderHitList2);
    hero.m_LastCollider->Clear();
    for (int32_t i = 0; i < hero.m_NewCollider->get_Count(); ++i)
        hero.m_LastCollider->Add(hero.m_NewCollider->get_Item(i));
}

void CheckCollisions(GrumController& hero, ScriptRuntime::ArrayOf<Collider*>* hits)
{
    if (hits == nullptr)
        return;
    for (int32_t i = 0; i < hits->get_Length(); ++i)
        if (LayerOf((*hits)[i]) == 10)
        {
            hero.m_TrackCollision = true;
            break;
        }
    // A collider triggers once while it stays in contact, and again after one update without.
    for (int32_t i = 0; i < hits->get_Length(); ++i)
    {
        Collider* hit = (*hits)[i];
        const int32_t id = hit->GetInstanceID();
        if (IdListContains(hero.m_NewCollider, id))
            continue;
        if (!IdListContains(hero.m_LastCollider, id))
            OnTriggerEnterInternal(hero, hit);
        hero.m_NewCollider->Add(id);
    }
}

void OnTriggerEnterDelegated(GrumController& hero, Collider* other)
{
    if (hero.m_LastCollider == nullptr)
    {
        hero.m_LastCollider = ScriptRuntime::New<IdList>();
        hero.m_NewCollider = ScriptRuntime::New<IdList>();
    }
    // Without the shared list the body's report and the probes' next touch would each dispatch the contact: a
    // knocker would push twice and a side view would toggle back.
    const int32_t id = other->GetInstanceID();
    if (IdListContains(hero.m_LastCollider, id))
        return;
    hero.m_LastCollider->Add(id);
    OnTriggerEnterInternal(hero, other);
}

void UpdateCollisionRangeActivator(GrumController& hero)
{
    ScriptRuntime::Ref<OrrinEngine::Transform> body(
        OrrinEngine::Object::op_Implicit(hero.m_GrumTransform) ? hero.m_GrumTransform : hero.get_transform().Get());
    const OrrinEngine::Quaternion rotation = body->get_rotation();
    hero.m_RaycastOffset1 = Vector3(0.0f, 0.0f, 1.0f);
    const Vector3 origin = body->get_position() + hero.m_tGrumRotation * hero.m_RaycastOffset1;
    auto* hits = OrrinEngine::Physics::SphereCastAll(origin, 0.5f, rotation * Vector3::get_forward(), 1.0f,
                                                     kRangeActivatorLayerMask);
    if (hits == nullptr)
        return;
    for (int32_t i = 0; i < hits->get_Length(); ++i)
        if (Collider* collider = (*hits)[i].get_collider())
            collider->SendMessage(System::String::New("OnTriggerEnter"), nullptr,
                                  OrrinEngine::SendMessageOptions::DontRequireReceiver);
}

void OnTriggerEnterInternal(GrumController& hero, Collider* other)
{
    if (hero.m_State == eGrumState::Stopped || hero.m_State == eGrumState::Damaged)
        return;
    switch (LayerOf(other))
    {
    case 8:
    case 11:
    {
        if (hero.m_TrackCollision)
            return;
        System::String* tag = other->get_tag();
        const bool grindRail = tag != nullptr && tag->ToUtf8() == "ObstacleGrindRail";
        if (hero.m_Lanes.m_LaneSwitchingProgress > 0.0f && !hero.m_Lanes.m_CancelLaneChange && !grindRail)
        {
            // A side bump: the hero glances off and is slowed; the boss closes in, and a second bump while it
            // chases is a hit.
            hero.EngageDizodi(other);
            if (hero.m_Height.m_OnGround)
            {
                ClipsOf(hero).Play(hero.m_Lanes.m_IsChangingLanesLeft ? "GlanceL" : "GlanceR", true);
                ClipsOf(hero).Play("Cycle", false);
                PlaySound(hero.m_AudioLaneBounce);
                if (CameraController* rig = CameraController::get_Instance())
                    if (CameraBehaviour* behaviour = rig->get_CurrentBehaviour())
                        behaviour->set_CamersShake(true);
                if (hero.get_SwitchLaneSpeed() > 0.0f)
                    hero.m_DrivingVelocity *= 1.4f - hero.m_Lanes.m_LaneSwitchingProgress / hero.get_SwitchLaneSpeed();
            }
            return;
        }
        if (grindRail)
            return;
        if (hero.m_TutorialState && TutorialRespawnPoint(hero))
        {
            // The hit counts as the contact it was: the obstacle must be left before it can trigger again.
            TutorialRespawn(hero);
            return;
        }
        TriggeObstacle(hero, other);
        return;
    }
    case 14:
        TriggeEffect(hero, other);
        return;
    case 17:
        TriggeRespawn(hero, other);
        return;
    default:
        return;
    }
}

void TriggeObstacle(GrumController& hero, Collider* other)
{
    if (hero.m_State == eGrumState::Damaged || hero.m_Height.m_CoinJumpState ||
        !OrrinEngine::Mathf::Approximately(hero.m_RecoveryTime, 0.0f))
        return;
    ObstacleHit(hero, other->get_tag(), other);
}

void ObstacleHit(GrumController& hero, System::String* tag, Collider* other)
{
    hero.m_DamageState = eDamageState::None;
    PickupManager* pickups = PickupManager::get_Instance();
    if (hero.m_BoostState != eBoostState::None)
    {
        if (FindObstacleValue(kBoostObstacles, tag) >= 0)
            PassThrough(other);
    }
    else if (pickups != nullptr && pickups->get_Invincibility())
    {
        if (FindObstacleValue(kInvincibleObstacles, tag) >= 0)
            PassThrough(other);
        else
            StartGrumRecovery(hero);
    }
    else if (hero.m_Board.m_SkateboardState)
    {
        switch (FindObstacleValue(kSkateboardObstacles, tag))
        {
        case 0:
            PassThrough(other);
            break;
        case 2:
            ShowCrack();
            break;
        case 1:
            SkateboardHit(hero);
            ShowCrack();
            PassThrough(other);
            break;
        default:
            SkateboardHit(hero);
            StartGrumRecovery(hero);
            ShowCrack();
            break;
        }
    }
    else
    {
        switch (FindObstacleValue(kOnFootObstacles, tag))
        {
        case 0:
            hero.m_DamageState = eDamageState::Splat;
            break;
        case 1:
        case 2:
            hero.m_DamageState = eDamageState::Trample;
            break;
        case 3:
        case 4:
        case 5:
        case 9:
            hero.m_DamageState = eDamageState::Generic;
            break;
        case 6:
            CountObstacleAchievement("Stat_Hidden", "Juggernaut");
            PassThrough(other);
            break;
        case 7:
            break;
        case 8:
            hero.m_DamageState = eDamageState::Generic;
            ShowCrack();
            PassThrough(other);
            break;
        default:
            if (hero.m_DebugInvincible)
            {
                ShowCrack();
                PassThrough(other);
            }
            else
                hero.m_DamageState = eDamageState::Generic;
            break;
        }
    }
    if (hero.m_DebugInvincible)
    {
        hero.m_DamageState = eDamageState::None;
        return;
    }
    if (hero.m_DamageState == eDamageState::None)
        return;
    hero.m_DamageCollider = other;
    eCollisionCutsceneType cutscene = eCollisionCutsceneType::None;
    TrackSystemHelper::TryGetCutsceneType(other, cutscene);
    hero.m_DamageCollisionCutsceneType = int32_t(cutscene);
    auto* collision = reinterpret_cast<TrackObjectCollision*>(
        other->GetComponentInParent(ScriptRuntime::TypeObjectOf<TrackObjectCollision>()));
    hero.m_DeathName = OrrinEngine::Object::op_Implicit(collision) ? collision->metricDeathName : nullptr;
    if (System::String::IsNullOrEmpty(hero.m_DeathName))
        OrrinEngine::Debug::LogError(
            System::String::Concat(System::String::New("Expected metricDeathName this to have been setup already for: "),
                                   other->get_gameObject()->get_name()),
            reinterpret_cast<System::Object*>(other->get_gameObject().Get()));
    MakeCrashRecord(hero);
    hero.SetState(eGrumState::Damaged);
}

void TriggeRespawn(GrumController& hero, Collider* other)
{
    auto* view = reinterpret_cast<RespawnTriggerTrackView*>(
        other->GetComponent(ScriptRuntime::TypeObjectOf<RespawnTriggerTrackView>()));
    if (!OrrinEngine::Object::op_Implicit(view))
        return;
    // A trigger whose lane the piece does not have (logged by the view) keeps the last good point.
    TrackRefSpline* lane = view->GetRespawnSpline();
    if (lane == nullptr)
        return;
    hero.m_RespawnSpline = lane;
    hero.m_RespawnSplineTf = view->GetRespawnSplineTF();
    hero.m_RespawnDistanceUnscaled = hero.m_DistanceUnscaled;
    hero.m_TutorialRetryFrom = hero.m_DistanceUnscaled;
}

bool TutorialRespawnPoint(GrumController& hero)
{
    if (hero.m_RespawnSpline == nullptr)
        return false;
    // A point whose piece the track has recycled lies wherever the pool put the piece, or nowhere: respawning
    // there would leave the hero running off the track. Such a point is dropped and the hit is a hit.
    if (IsRespawnStillValid(hero))
        return true;
    hero.m_RespawnSpline = nullptr;
    hero.m_RespawnSplineTf = 0.0f;
    return false;
}

void TutorialRespawn(GrumController& hero)
{
    // The obstacle lies as far past the point as the hero ran from it. The swipe he is making as he hits is
    // kept: a late roll is the one the retry waits for.
    const float ahead = hero.m_DistanceUnscaled - hero.m_TutorialRetryFrom;
    const Vector3 hitAt = RootOf(hero)->get_position();
    hero.PlaceOnLane(hero.m_RespawnSpline, hero.m_RespawnSplineTf);
    hero.m_TutorialRetryFrom = hero.m_DistanceUnscaled;
    // A point on a lane clear of what he hit lets him through; one on its lane is a retry of the step, begun
    // from the start's speed so that the hint has time to be read again.
    const Vector3 side = RootOf(hero)->get_rotation() * Vector3::get_right();
    if (OrrinEngine::Mathf::Abs(Vector3::Dot(hitAt - RootOf(hero)->get_position(), side)) < kTutorialSameLaneMetres)
    {
        hero.m_TutorialRetryObstacleAt = hero.m_DistanceUnscaled + ahead;
        hero.m_DrivingVelocity = OrrinEngine::Mathf::Min(hero.m_DrivingVelocity, hero.m_StartVelocity);
    }
    ShowRunPanel(Literal<"Flash">(), true);
    if (Dizodi* boss = Dizodi::get_Instance())
        boss->DizodiEnd();
}

bool TutorialHoldsRoll(const GrumController& hero)
{
    if (hero.m_TutorialRetryObstacleAt <= 0.0f)
        return false;
    const float left = hero.m_TutorialRetryObstacleAt - hero.m_DistanceUnscaled;
    // A roll lasts m_DuckingTime: begun a little before the obstacle, it carries him under it.
    return left > hero.m_DrivingVelocity * kTutorialRollLeadSeconds;
}

bool IsRespawnStillValid(GrumController& hero)
{
    if (hero.m_RespawnSpline == nullptr)
        return false;
    if (hero.m_DistanceUnscaled - hero.m_RespawnDistanceUnscaled > kMaxRespawnDistanceUnscaled)
        return false;
    // The point's piece must still be on the track: a recycled piece has moved elsewhere. Without a track
    // builder nothing recycles pieces.
    GameFlow* game = GameFlow::Live();
    EndlessTrackController* endless = game != nullptr ? game->GetCurrentTrackController() : nullptr;
    if (!OrrinEngine::Object::op_Implicit(endless))
        return true;
    return endless->FindActiveNodeWithTrack(hero.m_RespawnSpline->GetTrackInstance()) != nullptr;
}

void SkateboardHit(GrumController& hero)
{
    SkateboardSoftHit();
    hero.LooseSkateboard(false);
    ClipsOf(hero).PlayInstant(Literal<"Hit">());
    hero.set_AnimationPrefix(eAnimationPrefix::OnFoot);
    ClipsOf(hero).PlayQueued(Literal<"Cycle">());
    if (hero.m_AudioHit != nullptr)
        hero.m_AudioHit->PlayClip(1.0f);
    hero.SetDuckView(false);
    hero.SetTunnelView(false);
}

void SkateboardSoftHit()
{
    if (MissionManager* missions = MissionManager::get_Instance())
    {
        missions->CancelSkateboard();
        missions->IncrementMissionScore(EMissionType::k_softHitObstacle, 1);
    }
}

void StartGrumRecovery(GrumController& hero)
{
    hero.m_RecoveryTime = hero.m_HideParticleFillScreenTime;
    hero.m_HideItemsTime = OrrinEngine::Time::get_unscaledTime() + hero.m_HideParticleFillScreenTime;
    OrrinEngine::Time::set_timeScale(0.0f);
    ShowRunPanel(Literal<"Smokescreen">(), true);
    // Game time: the smoke stays two seconds after the pause, not during it.
    hero.Invoke(Literal<"EndGrumRecovery">(), 2.0f);
}

void HideLaneItems(GrumController& hero)
{
    hero.m_HideItemsTime = 3.40282347e+38f;
    OrrinEngine::Time::set_timeScale(1.0f);
    // What the hero crashed into, and whatever the recovery's run-up would meet, goes, so he is not hit again.
    GameFlow* game = GameFlow::Live();
    EndlessTrackController* endless = game != nullptr ? game->GetCurrentTrackController() : nullptr;
    if (OrrinEngine::Object::op_Implicit(endless))
        endless->DestroyLaneItems(hero.m_CurrentVelocity * hero.m_SkateboardRecoveryTime, 3.40282347e+38f, 0.0f,
                                  DestroyType::SkateboardCollision, RangeType::Partial);
}

void EndGrumRecovery(GrumController&)
{
    ShowRunPanel(Literal<"Smokescreen">(), false);
}

void CancelGrumRecorvery(GrumController& hero)
{
    hero.CancelInvoke(Literal<"EndGrumRecovery">());
    hero.m_HideItemsTime = 3.40282347e+38f;
}

void CrashReaction(GrumController& hero)
{
    AudioPoolClip* sound = nullptr;
    CrashCover(hero, sound);
    if (sound != nullptr)
        PlaySound(sound);
    // He stops at what he hit rather than running on into it.
    hero.m_DrivingVelocity = 0.0f;
    ClipsOf(hero).Play("Hit", true);
    if (CameraController* rig = CameraController::get_Instance())
        if (CameraBehaviour* behaviour = rig->get_CurrentBehaviour())
            behaviour->set_CamersShake(true);
    ExtensionMethods::InvokeKQ(&hero, Literal<"Death">(), kCrashReactionSeconds, nullptr);
}

void Death(GrumController& hero)
{
    // The crash's sound played at the hit.
    AudioPoolClip* sound = nullptr;
    const int32_t cover = CrashCover(hero, sound);
    if (cover >= 0)
        RunFrontEnd::Get().DisplayMagazine(cover, hero.m_DeathName);
    EndGame(hero);
    // The cover holds the crash's picture; the world behind it stops drawing until a continue turns it back on.
    // It draws on for the cover's first frame, in which the cover's panel is not drawn yet.
    ExtensionMethods::InvokeFrameKQ(&hero, Literal<"HideRunCamera">(), 1, nullptr);
    if (GameFlow* game = GameFlow::Live())
        game->SetState(GameControllerState::Death, false);
}

void HideRunCamera(GrumController& hero)
{
    if (hero.m_State != eGrumState::Stopped)
        return;
    // Only the camera: its object holds the run's listener, so the save-me keeps the run's sound.
    if (CameraController* rig = CameraController::get_Instance())
        if (OrrinEngine::Object::op_Implicit(rig->mainCamera))
            rig->mainCamera->set_enabled(false);
}

void EndGame(GrumController& hero)
{
    hero.m_HideItemsTime = 3.40282347e+38f;
    hero.m_SlowDownTime = 0.0f;
    hero.m_DrivingVelocity = 0.0f;
    OrrinEngine::Time::set_timeScale(1.0f);
    // A tunnel roof the tunnel view hid comes back.
    if (OrrinEngine::Object::op_Implicit(hero.m_RoofTransform))
        hero.m_RoofTransform->get_gameObject()->SetActive(true);
    hero.m_RoofTransform = nullptr;
    ExtensionMethods::CancelInvokeKQ(&hero, Literal<"StartSkyCoinsParticles">());
    // A theme's exit or entry still pending would turn the screen white or restart the finished run's camera.
    hero.CancelInvoke(Literal<"FadeDelayWhite">());
    hero.CancelInvoke(Literal<"TriggerExitThemeCallback">());
    hero.CancelInvoke(Literal<"StartRunningCameraChange">());
    if (OrrinEngine::Object::op_Implicit(hero.m_GrindEffect))
        hero.m_GrindEffect->get_gameObject()->SetActive(false);
    if (OrrinEngine::Object::op_Implicit(hero.m_SkyCoinsEmitter))
        hero.m_SkyCoinsEmitter->Stop();
    if (OrrinEngine::Object::op_Implicit(hero.m_SkateboardEffect))
        hero.m_SkateboardEffect->Stop();
    if (Dizodi* boss = Dizodi::get_Instance())
        boss->DizodiEnd();
    hero.SetState(eGrumState::Stopped);
    RunFrontEnd::Get().StopRecording();
    hero.GrindStateEnd(true);
    ShowRunPanel(Literal<"Crack">(), false);
    ShowRunPanel(Literal<"SmashTheWitch">(), false);
    ShowRunPanel(Literal<"HUDEndless">(), false);
    RunFrontEnd::Get().HudEndGame();
    hero.m_Lanes.ClearChange();
    ScriptRuntime::Ref<OrrinEngine::Transform> root(RootOf(hero));
    hero.m_EndGamePosition = root->get_position();
    hero.m_EndGameRotation = root->get_rotation();
    hero.SetInitialPositionAndRotation(Vector3(), OrrinEngine::Quaternion::get_identity());
}

void ResetForNewRun(GrumController& hero)
{
    hero.m_Distance = 0.0f;
    hero.m_DistanceUnscaled = 0.0f;
    hero.ResetRespawn();
    hero.m_DeathName = nullptr;
    hero.m_CrashRecord = nullptr;
    hero.m_DamageCollider = nullptr;
    hero.m_RecoveryTime = 0.0f;
    if (hero.m_LastCollider != nullptr)
        hero.m_LastCollider->Clear();
}

}
