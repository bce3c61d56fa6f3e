/*
 * Runs the crocodile's part of a chase as a small state machine that Update polls every frame. A
 * fresh boss chase calls Begin, which sets the walker off ahead of the hero. The walker's finished
 * callback, OnWalkerDone, launches the projectile, and once that has gone quiet Finish hides both
 * props and returns to Waiting. Leaving the endless run ends a chase from whichever state it is
 * in. Progress therefore comes partly from polling and partly from callbacks, with m_State as the
 * link between them.
 */
#include "Game/RunFlow/CrocoChase.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/Dizodi.h"
#include "Game/RunFlow/ElCrocoSplineWalker.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/RunFlow/ReturnFireObject.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Objects/TrackSplineWalker.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Game/Track/TrackLane.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using OrrinEngine::Object;
using OrrinEngine::Vector3;
using ScriptRuntime::Literal;

namespace
{
// The run's opening chase begins as the hero sets off; a chase begun further on is one a bump brought.
constexpr float kOpeningChaseMetres = 5.0f;
}

void CrocoChase::Start()
{
    Show(false, false);
}

// Each prop is tested on its own, so if one is unset or destroyed the other is still switched.
void CrocoChase::Show(bool walker, bool projectile)
{
    if (Object::op_Implicit(m_Walker))
        m_Walker->get_gameObject()->SetActive(walker);
    if (Object::op_Implicit(m_ReturnFire))
        m_ReturnFire->get_gameObject()->SetActive(projectile);
}

void CrocoChase::Update()
{
    IRunState* game = GetRunState();
    if (game == nullptr || game->State() != GameControllerState::Endless)
    {
        // Forgetting the boss here means that one already following when the endless run begins
        // counts as a fresh chase; the distance test below then sorts out the opening one.
        m_BossWasChasing = false;
        if (m_State != eCrocoChaseState::Waiting)
            Finish();
        return;
    }
    Dizodi* boss = Dizodi::get_Instance();
    const bool chasing = boss != nullptr && boss->get_BossFollowPlayer();
    // True only on the frame the boss starts to follow: following false, true, true gives begun
    // false, true, false. The edge is used up whatever m_State is, so a chase that starts while
    // the props are busy is not queued.
    const bool begun = chasing && !m_BossWasChasing;
    m_BossWasChasing = chasing;
    GrumHero* hero = GrumHero::Live();
    switch (m_State)
    {
    case eCrocoChaseState::Waiting:
        // A chase that begins at 3 metres is passed over for good: the edge is spent, so the
        // walker does not appear later when the hero gets beyond 5.
        if (begun && hero != nullptr && hero->get_Distance() > kOpeningChaseMetres)
            Begin();
        break;
    case eCrocoChaseState::Running:
        if (m_Walker->animState == EAnimStates::Rolling)
        {
            m_State = eCrocoChaseState::Rolling;
            Vorrel::Log(Literal<"[Chase] El Croco rolls in">());
        }
        break;
    case eCrocoChaseState::Rolling:
        break;
    case eCrocoChaseState::Firing:
        // The projectile goes quiet a while after its explosion; then the props hide until the next chase.
        if (!m_ReturnFire->started)
            Finish();
        break;
    }
}

void CrocoChase::Begin()
{
    GrumHero* hero = GrumHero::Live();
    TrackLane* lane = hero->get_CurrentLane();
    // Update has already checked the hero. Giving up here leaves the state at Waiting, and the
    // next try comes only with another fresh chase.
    if (!Object::op_Implicit(m_Walker) || !Object::op_Implicit(m_ReturnFire) || lane == nullptr ||
        !Object::op_Implicit(lane->get_lane()) || lane->get_laneBaked() == nullptr)
        return;
    const float heroDistance = lane->get_laneBaked()->TFToDistance(lane->lanePosition);
    // The walk starts from the hero's own spline and distance, so a hero 12 along with the default
    // lead of 30 asks for the point 42 along, counted from the start of his spline.
    TrackRefSpline* start = lane->get_lane();
    float startDistance = heroDistance;
    TrackSplineWalker::WalkSpline(lane->get_lane(), heroDistance, m_LeadDistance, start, startDistance);
    Show(true, false);
    // Set before the callback is handed over, because OnWalkerDone ignores calls that arrive in
    // Waiting.
    m_State = eCrocoChaseState::Running;
    m_Walker->Initialise(start, startDistance, m_WalkDistance,
                         SplineWalkerController::MaxDistanceReached::FromMember<&CrocoChase::OnWalkerDone>(
                             reinterpret_cast<System::Object*>(this)));
    Vorrel::Log(Literal<"[Chase] El Croco runs">());
}

void CrocoChase::OnWalkerDone(SplineWalkerController*)
{
    GrumHero* hero = GrumHero::Live();
    // A walker that finishes after Finish has put the props away must not fire. Running is
    // accepted as well as Rolling, so the roll need not have been seen first.
    if (hero == nullptr || m_State == eCrocoChaseState::Waiting)
        return;
    m_State = eCrocoChaseState::Firing;
    Show(true, true);
    OrrinEngine::Transform* from = Object::op_Implicit(m_Walker->model) ? m_Walker->model : m_Walker->get_transform().Get();
    // The height is added along the world's vertical axis, whatever way the walker is turned: a
    // model at height 0.5 fires from 1.5 by default.
    m_ReturnFire->get_transform()->set_position(from->get_position() + Vector3(0.0f, m_FireHeight, 0.0f));
    m_ReturnFire->StartReturnFire(m_FireCurve, m_FireDuration, hero->get_GrumTransform(),
                                  ReturnFireObject::AttackComplete::FromMember<&CrocoChase::OnReturnFireHit>(
                                      reinterpret_cast<System::Object*>(this)));
    Vorrel::Log(Literal<"[Chase] El Croco fires back">());
}

// The hit is only logged. The state stays Firing until Update sees the projectile's started flag
// drop.
void CrocoChase::OnReturnFireHit(ReturnFireObject*)
{
    Vorrel::Log(Literal<"[Chase] Return fire hit the hero">());
}

// Also reached before anything was fired, when the run ends early. m_BossWasChasing is left alone,
// so a boss who is still following does not set off a second walker.
void CrocoChase::Finish()
{
    if (Object::op_Implicit(m_ReturnFire))
        m_ReturnFire->End();
    m_State = eCrocoChaseState::Waiting;
    Show(false, false);
}

}

SCRIPT_DEFINE_ENUM_TABLE(Game, eCrocoChaseState, "", "CrocoChase/eCrocoChaseState", Game::GetScriptImage,
                         GRUM_ENUM_eCrocoChaseState)

SCRIPT_DEFINE_CLASS(Game::CrocoChase, OrrinEngine::ScriptBehaviour, "", "CrocoChase", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(m_Walker);
    SCRIPT_FIELD(m_ReturnFire);
    SCRIPT_FIELD(m_LeadDistance);
    SCRIPT_FIELD(m_WalkDistance);
    SCRIPT_FIELD(m_FireCurve);
    SCRIPT_FIELD(m_FireDuration);
    SCRIPT_FIELD(m_FireHeight);
    SCRIPT_FIELD(m_State, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_BossWasChasing, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnWalkerDone);
    SCRIPT_METHOD(OnReturnFireHit);
}
