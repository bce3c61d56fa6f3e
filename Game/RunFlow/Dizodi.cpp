/*
 * Runs a boss that chases the hero, stepping it each frame from LateUpdate while
 * m_BossFollowPlayer is set. DizodiChaseMovement picks Approach or FallBack by m_DoChase. Both
 * move m_Distance, the progress of the chase up to 1, turn it into a trail distance through a
 * curve and pass that to FollowManager. Switching the chase off clears only m_DoChase, so FallBack
 * still gets its frames; DizodiEnd then clears the rest and hides the body.
 */
#include "Game/RunFlow/Dizodi.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/FollowManager.h"
#include "Game/Shared/Containers.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Track/RunnerView.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Animation/Animation.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>

namespace Game
{

using OrrinEngine::Object;
using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

namespace
{

// A curve that is not set reads as 0, so the boss then has no bob, or a trail distance of 0,
// instead of a crash.
float DizodiCurve(OrrinEngine::AnimationCurve* curve, float at)
{
    return curve != nullptr ? curve->Evaluate(at) : 0.0f;
}

void DizodiShow(OrrinEngine::Transform* transform, bool shown)
{
    if (ObjectAlive(transform))
        transform->get_gameObject()->SetActive(shown);
}
}

// m_Distance is left as it is, so a chase switched on again during a fall back closes in from
// where the boss had got to.
void Dizodi::set_BossFollowPlayer(bool value)
{
    if (value)
    {
        m_BossFollowPlayer = true;
        m_DizodiTimer = 0.0f;
    }
    // With false, m_BossFollowPlayer stays set on purpose: LateUpdate returns early without it,
    // and the fall back would freeze halfway.
    m_DoChase = value;
    CancelInvoke();
}

// Ends the chase at once, whatever its stage. Clearing m_DizodiActive makes the next Approach play
// its opening again, and m_Distance at 0 makes FallBack end straight away if nothing has moved the
// boss since.
void Dizodi::DizodiEnd()
{
    CancelInvoke();
    m_DizodiActive = false;
    m_BossFollowPlayer = false;
    m_DoChase = false;
    m_Distance = 0.0f;
    if (ObjectAlive(m_DizodiSub))
    {
        m_DizodiSub->set_localPosition(Vector3());
        DizodiShow(m_DizodiSub, false);
    }
    if (ObjectAlive(m_Animation))
        m_Animation->Stop();
    if (ObjectAlive(m_EngineSound))
        m_EngineSound->Stop();
    ResetDizodi();
}

// Undoes what a chase leaves on the three transforms, such as the bob offset and the turn towards
// the hero, so that each chase opens from the same rest pose.
void Dizodi::ResetDizodi()
{
    for (OrrinEngine::Transform* transform : {m_Dizodi, m_DizodiSub, m_AnimationRoot})
        if (ObjectAlive(transform))
        {
            transform->set_localPosition(Vector3());
            transform->set_localRotation(Quaternion::get_identity());
        }
}

void Dizodi::Awake()
{
    SingletonScriptBehaviour<Dizodi>::Awake();
    // Hidden until a chase shows it: at rest the body stands at the world's origin, inside the hero's legs on the
    // loading screen.
    DizodiShow(m_DizodiSub, false);
    ResetDizodi();
}

void Dizodi::Start()
{
    // The shuffle bag is built on an empty array when no clips are set; LateUpdate checks the
    // length before it draws from the bag.
    if (m_HornClips == nullptr)
        m_HornClips = ScriptRuntime::ArrayOf<OrrinEngine::AudioClip*>::New(0);
    m_AudioShuffle = ScriptRuntime::New<ShuffleBag<OrrinEngine::AudioClip*>>(m_HornClips);
}

void Dizodi::LateUpdate()
{
    IRunState* game = GetRunState();
    if (game == nullptr || game->State() != GameControllerState::Endless || !m_BossFollowPlayer)
        return;
    DizodiChaseMovement();
    // Both volumes follow the time scale: an engine volume of 0.8 plays at 0.4 in half-speed time
    // and is silent while time stands still.
    const float timeScale = OrrinEngine::Time::get_timeScale();
    if (ObjectAlive(m_EngineSound))
        m_EngineSound->set_volume(m_EngineVolume * timeScale);
    if (ObjectAlive(m_HornSound))
        m_HornSound->set_volume(m_HornVolume * timeScale);
    // Checked after the movement step, because that step may have just opened the chase or ended
    // it.
    if (!m_DizodiActive)
        return;
    // The countdown starts at 0, so the first horn sounds on the first active frame in which time
    // passes. DizodiEnd does not reset it, so a later chase goes on with the time that was left.
    m_HornTime -= OrrinEngine::Time::get_deltaTime();
    if (!(m_HornTime < 0.0f))
        return;
    m_HornTime = OrrinEngine::Random::Range(0.5f, 3.0f);
    // An empty bag has nothing to play; the next horn time is drawn all the same.
    if (m_AudioShuffle != nullptr && m_HornClips != nullptr && m_HornClips->get_Length() > 0 &&
        ObjectAlive(m_HornSound))
        m_HornSound->PlayOneShot(m_AudioShuffle->Next());
}

float Dizodi::DistanceAt(float approach)
{
    return DizodiCurve(m_DizodiDistanceCurve, approach);
}

// The first call opens the chase: pose, facing, visibility, animation and engine. Each call then
// closes in, or bobs once m_Distance has reached 1.
void Dizodi::Approach(float dt)
{
    if (!m_DizodiActive)
    {
        // Must come before LookAt, since the reset would wipe out the rotation that LookAt sets.
        ResetDizodi();
        m_DizodiActive = true;
        IRunnerView* hero = GetRunnerView();
        if (hero != nullptr && ObjectAlive(m_Dizodi) && ObjectAlive(hero->BodyTransform()))
            m_Dizodi->LookAt(hero->BodyTransform()->get_position());
        DizodiShow(m_DizodiSub, true);
        if (ObjectAlive(m_Animation))
        {
            m_Animation->set_wrapMode(OrrinEngine::WrapMode::Loop);
            m_Animation->Play(ScriptRuntime::Literal<"OnFoot_Cycle">());
        }
        if (ObjectAlive(m_EngineSound))
            m_EngineSound->Play();
    }
    if (m_Distance < 1.0f)
    {
        // A full approach from 0 takes m_ChaseDistanceTime seconds. With a start of 0.8 and a time
        // of 2, the remaining 0.2 takes 0.4 seconds. The clamp lands on exactly 1, which sends the
        // next frame to the bob branch.
        m_Distance = std::min(m_Distance + dt / m_ChaseDistanceTime, 1.0f);
        m_DizodiDistance = DistanceAt(m_Distance);
    }
    else
    {
        // One curve drives three motions at different speeds: after 5 seconds it is read at -0.5
        // for the trail distance, at 1 for the sideways sway and at 5 for the height. It therefore
        // needs useful values below 0 and beyond 1.
        m_DizodiTimer += dt;
        m_DizodiDistance = DistanceAt(m_Distance) + DizodiCurve(m_DizodiBob, -0.1f * m_DizodiTimer);
        if (ObjectAlive(m_DizodiSub))
            m_DizodiSub->set_localPosition(Vector3(DizodiCurve(m_DizodiBob, 0.2f * m_DizodiTimer),
                                                   0.1f * DizodiCurve(m_DizodiBob, m_DizodiTimer), 0.0f));
    }
    if (FollowManager* trail = FollowManager::get_Instance(); trail != nullptr && ObjectAlive(m_Dizodi))
        trail->UpdateDistance(m_DizodiDistance, m_Dizodi);
}

void Dizodi::FallBack(float dt)
{
    // Called off before it moved: nothing to fall back from, so it ends now rather than staying present unseen
    // (which would make the next side bump a hit).
    if (!(m_Distance > 0.0f))
    {
        DizodiEnd();
        return;
    }
    // Falls back by one unit a second, whatever m_ChaseDistanceTime is, so from full approach it
    // lasts one second.
    m_Distance -= dt;
    if (FollowManager* trail = FollowManager::get_Instance(); trail != nullptr && ObjectAlive(m_Dizodi))
        trail->UpdateDistance(DistanceAt(m_Distance), m_Dizodi);
    // Ends in the same frame that uses up the distance, so the body is not left showing at the far
    // end.
    if (!(m_Distance > 0.0f))
        DizodiEnd();
}

void Dizodi::DizodiChaseMovement()
{
    const float dt = OrrinEngine::Time::get_deltaTime();
    if (m_DoChase)
        Approach(dt);
    else
        FallBack(dt);
}

}

// Fields marked kFieldNotSerialized hold the state of the running chase; the others are references
// and tuning values kept with the object.
SCRIPT_DEFINE_CLASS(Game::Dizodi, Game::SingletonBehaviourBase, "", "Dizodi", Game::GetScriptImage)
{
    using Self = Game::Dizodi;
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    builder.Method<&Self::Awake>("Awake");
    SCRIPT_FIELD(m_Dizodi);
    SCRIPT_FIELD(m_DizodiSub);
    SCRIPT_FIELD(m_AnimationRoot);
    SCRIPT_FIELD(m_DizodiDistanceCurve);
    SCRIPT_FIELD(m_DizodiBob);
    SCRIPT_FIELD(m_Animation);
    SCRIPT_FIELD(m_StartDistance);
    SCRIPT_FIELD(m_EngineSound);
    SCRIPT_FIELD(m_HornSound);
    SCRIPT_FIELD(m_HornClips);
    SCRIPT_FIELD(m_EngineVolume);
    SCRIPT_FIELD(m_HornVolume);
    SCRIPT_FIELD(m_DizodiDistance, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_DizodiActive, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_DizodiTimer, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Distance, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_BossFollowPlayer, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_DoChase, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_ChaseDistanceTime);
    SCRIPT_FIELD(m_HornTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_DebugAutoPlay);
    SCRIPT_FIELD(m_DebugTimeToAttack);
    SCRIPT_FIELD(m_AudioShuffle, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_BossFollowPlayer);
    SCRIPT_METHOD(set_BossFollowPlayer);
    SCRIPT_METHOD(DizodiStartChase);
    SCRIPT_METHOD(DizodiEnd);
    SCRIPT_METHOD(ResetDizodi);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(LateUpdate);
    SCRIPT_METHOD(DizodiChaseMovement);
}
