/*
 * Keeps a wall of particles on the track ahead of the hero while a BoostStart pickup is running.
 * The pickup event reaches OnPickupStateChanged, and BeginFireWall sets the state and the ramp
 * timer. Update then ramps the emission, takes a place on the hero's lane if it has none, and
 * carries the wall forward at the hero's speed. The states run from Inactive through Start,
 * Running and End back to Inactive.
 */
#include "Game/RunFlow/FireWall.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Objects/SplineWalkerController.h"
#include "Game/Track/Objects/TrackSplineWalker.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Game/Track/TrackLane.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using OrrinEngine::Object;

namespace
{
// The factor 0.5 in Ramp is one over this value, so the two have to change together.
constexpr float kFireWallRampSeconds = 2.0f;
}

void FireWall::Start()
{
    m_Transform = get_transform();
    SetEmission(0.0f);
    Subscribe(true);
}

void FireWall::OnDestroy()
{
    SingletonScriptBehaviour<FireWall>::OnDestroy();
    Subscribe(false);
}

void FireWall::Subscribe(bool on)
{
    PickupManager* pickups = PickupManager::get_Instance();
    if (pickups == nullptr)
        return;
    // A new delegate is built for adding and for removing, so the removal depends on a match by
    // target and method, not on the same object.
    auto* handler = PickupStateChanged::FromMember<&FireWall::OnPickupStateChanged, PickupStateChanged>(
        reinterpret_cast<System::Object*>(this));
    if (on)
        pickups->AddPickupEventDelegate(ePickups::BoostStart, handler);
    else
        pickups->RemovePickupEventDelegate(ePickups::BoostStart, handler);
}

void FireWall::OnPickupStateChanged(ePickups, bool enabled)
{
    // A further boost refreshes the running one: the wall already burning keeps its place.
    const bool burning = m_State == eFireWallState::Start || m_State == eFireWallState::Running;
    // Also drops a stop that arrives when the wall is fading or out; passing it on would refill
    // the timer and bring up the emission again.
    if (enabled != burning)
        BeginFireWall(enabled);
}

void FireWall::SetEmission(float rate)
{
    if (Object::op_Implicit(m_Particles))
        m_Particles->set_emissionRate(rate);
}

void FireWall::BeginFireWall(bool start)
{
    m_Timer = kFireWallRampSeconds;
    if (start)
    {
        m_State = eFireWallState::Start;
        // Forgetting the lane makes Update pick a new place ahead of the hero. An ending wall
        // keeps its lane and goes on moving while it fades.
        m_Lane = nullptr;
    }
    else
        m_State = eFireWallState::End;
}

// With an m_ParticelCount of 100 and 1.5 seconds on the timer, a fading wall emits 75 and a
// starting one 25. The state changes on the first call that finds the timer used up.
void FireWall::Ramp(float dt)
{
    if (m_State == eFireWallState::End)
    {
        if (!(m_Timer > 0.0f))
            m_State = eFireWallState::Inactive;
        else
        {
            m_Timer -= dt;
            SetEmission(m_Timer * m_ParticelCount * 0.5f);
        }
    }
    else if (m_State == eFireWallState::Start)
    {
        if (!(m_Timer > 0.0f))
            m_State = eFireWallState::Running;
        else
        {
            m_Timer -= dt;
            SetEmission(m_ParticelCount * 0.5f * (kFireWallRampSeconds - m_Timer));
        }
    }
}

// Leaves m_Lane null when there is no hero, lane or baked spline, and Update tries again on the
// next frame.
void FireWall::TakeHeroLane()
{
    GrumHero* hero = GrumHero::Live();
    TrackLane* lane = hero != nullptr ? hero->get_CurrentLane() : nullptr;
    if (lane == nullptr || !Object::op_Implicit(lane->get_lane()) || lane->get_laneBaked() == nullptr)
        return;
    // The hero's lane position is a spline parameter, while WalkSpline works in distance, so it is
    // converted first.
    const float distance = lane->get_laneBaked()->TFToDistance(lane->lanePosition);
    TrackRefSpline* reached = lane->get_lane();
    float reachedDistance = distance;
    // Walks m_BoostStartFireRange ahead of the hero, which may end on a different spline from the
    // hero's; hence both the spline and the distance come back.
    TrackSplineWalker::WalkSpline(lane->get_lane(), distance, m_BoostStartFireRange, reached, reachedDistance);
    m_Lane = reached;
    m_LaneDistance = reachedDistance;
}

void FireWall::PlaceOnLane()
{
    IBendyBaked* baked = SplineWalkerController::GetCachedSpline(m_Lane);
    // Without a baked spline the wall keeps its last pose.
    if (baked == nullptr)
        return;
    const float t = baked->DistanceToTF(m_LaneDistance);
    OrrinEngine::Transform* transform = get_transform().Get();
    transform->set_localPosition(baked->InterpolateFast(t));
    transform->set_localRotation(baked->GetOrientationFast(t));
}

void FireWall::Update()
{
    IRunState* game = GetRunState();
    if (game == nullptr || game->State() != GameControllerState::Endless || m_State == eFireWallState::Inactive)
        return;
    const float dt = OrrinEngine::Time::get_deltaTime();
    // Runs before the lane checks, so the emission ramps on time even while no lane has been
    // found.
    Ramp(dt);
    if (m_Lane == nullptr)
        TakeHeroLane();
    if (m_Lane == nullptr)
        return;
    GrumHero* hero = GrumHero::Live();
    // Moving at the hero's own speed holds the gap: at a velocity of 12 and a frame of 0.02
    // seconds the wall advances 0.24. Without a hero, or with debug advance on, it stands still.
    const float advance = hero != nullptr && !hero->get_DebugAdvance() ? hero->get_DrivingVelocity() * dt : 0.0f;
    TrackRefSpline* reached = m_Lane;
    float reachedDistance = m_LaneDistance;
    TrackSplineWalker::WalkSpline(m_Lane, m_LaneDistance, advance, reached, reachedDistance);
    m_Lane = reached;
    m_LaneDistance = reachedDistance;
    PlaceOnLane();
}

}

SCRIPT_DEFINE_ENUM_TABLE(Game, eFireWallState, "", "eFireWallState", Game::GetScriptImage, GRUM_ENUM_eFireWallState)

SCRIPT_DEFINE_CLASS(Game::FireWall, Game::SingletonBehaviourBase, "", "FireWall", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    // The range, the particle system and the particle count are kept with the object; the timer,
    // state and lane belong to the running wall.
    SCRIPT_FIELD(m_BoostStartFireRange);
    SCRIPT_FIELD(m_Particles);
    SCRIPT_FIELD(m_ParticelCount);
    SCRIPT_FIELD(m_Timer, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_State, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Lane, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_LaneDistance, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnPickupStateChanged);
    SCRIPT_METHOD(BeginFireWall);
}
