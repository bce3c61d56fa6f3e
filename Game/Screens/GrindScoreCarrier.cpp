/*
 * Takes a pooled score label through one use: reset, kick, freeze, flight and hand-over. The HUD
 * sets m_clone and m_score and calls ResetPhysics; Update counts _timer down and then stops the
 * body. FinishAnimation starts the tweens, and AnimCompleteCallback gives the object back and
 * queues its score with the HUD. Instances are reused, so a new use must pass through ResetPhysics
 * to lose the last one's motion and tween state.
 */
#include "Game/Screens/GrindScoreCarrier.h"

#include "Game/GameImage.h"
#include "Game/Screens/HUDEndlessPage.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Physics/Physics2D.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/TweenPosition.h"
#include "UiToolkit/TweenRotation.h"
#include "UiToolkit/TweenScale.h"
#include "UiToolkit/UILabel.h"

#include <string>

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;

void GrindScoreCarrier::Awake()
{
    _rigidBody = GetComponent<OrrinEngine::Rigidbody2D>().Get();
    _text = GetComponent<UiToolkit::UILabel>().Get();
    _tweenPos = GetComponent<UiToolkit::TweenPosition>().Get();
    _tweenScale = GetComponent<UiToolkit::TweenScale>().Get();
    _tweenRotation = GetComponent<UiToolkit::TweenRotation>().Get();
    // The position and scale tweens belong to the final flight, so they are rewound and switched
    // off until FinishAnimation plays them.
    for (UiToolkit::UITweener* tween : {static_cast<UiToolkit::UITweener*>(_tweenPos),
                                        static_cast<UiToolkit::UITweener*>(_tweenScale)})
        if (ObjectAlive(tween))
        {
            tween->ResetToBeginning();
            tween->set_enabled(false);
        }
}

void GrindScoreCarrier::OnEnable()
{
    // A new instance has no m_clone when it is first activated and waits for the HUD's own
    // ResetPhysics call. A reused one still has it and is reset here too.
    if (ObjectAlive(m_clone))
        ResetPhysics();
}

// The order matters: the body is made dynamic and brought to rest, then placed on the template,
// and only then kicked.
void GrindScoreCarrier::ResetPhysics()
{
    if (ObjectAlive(_rigidBody))
    {
        // Undoes the freeze of the previous use: a kinematic body would not answer to the force.
        _rigidBody->set_isKinematic(false);
        _rigidBody->set_velocity(OrrinEngine::Vector2{});
        _rigidBody->set_angularVelocity(0.0f);
    }
    _timer = m_physicsTime;
    ResetAnimations();
    // Local positions agree because the HUD attaches the carrier to the template's own parent.
    if (ObjectAlive(m_clone))
        get_transform()->set_localPosition(m_clone->get_localPosition());
    ApplyForce();
    _isReady = true;
}

void GrindScoreCarrier::ResetAnimations()
{
    // Asking for the base type finds tweens of any kind, the rotation included, so that one is
    // switched on again after the loop.
    auto* tweens = reinterpret_cast<ScriptRuntime::ArrayOf<OrrinEngine::Component*>*>(
        GetComponents(ScriptRuntime::TypeObjectOf<UiToolkit::UITweener>()));
    for (int32_t i = 0; tweens && i < tweens->get_Length(); ++i)
    {
        auto* tween = reinterpret_cast<UiToolkit::UITweener*>((*tweens)[i]);
        tween->ResetToBeginning();
        tween->set_enabled(false);
    }
    if (ObjectAlive(_tweenRotation))
        _tweenRotation->set_enabled(true);
}

void GrindScoreCarrier::ApplyForce()
{
    // The axes are drawn separately, so the two vectors are opposite corners of a rectangle of
    // possible kicks.
    _scratchVector = OrrinEngine::Vector2{OrrinEngine::Random::Range(m_minVelocity.x, m_maxVelocity.x),
                                          OrrinEngine::Random::Range(m_minVelocity.y, m_maxVelocity.y)};
    // A kick to the right tumbles the other way; the flip stays on the pooled carrier.
    if (_scratchVector.x > 0.0f && ObjectAlive(_tweenRotation))
        _tweenRotation->to.z = -_tweenRotation->to.z;
    if (ObjectAlive(_rigidBody))
        _rigidBody->AddForce(_scratchVector);
}

void GrindScoreCarrier::Update()
{
    // Rewritten each frame because the HUD keeps changing m_score while the rail is being ground.
    if (ObjectAlive(_text))
        _text->set_text(System::String::New(std::to_string(m_score)));
    if (!_isReady || !ObjectAlive(_rigidBody))
        return;
    // When m_physicsTime seconds have passed the body turns kinematic and hangs in place. The
    // timer goes on falling and repeats the same setting until the next ResetPhysics.
    _timer -= OrrinEngine::Time::get_deltaTime();
    if (_timer < 0.0f)
        _rigidBody->set_isKinematic(true);
}

// The flag decides in AnimCompleteCallback where the score goes. It is not cleared again, so an
// instance stays a spot carrier; the HUD takes these from a separate pool.
void GrindScoreCarrier::SpotScore()
{
    _SpotScore = true;
    // The method is given by name, so renaming FinishAnimation means changing this literal.
    Invoke(Literal<"FinishAnimation">(), 1.0f);
}

void GrindScoreCarrier::FinishAnimation()
{
    if (ObjectAlive(_tweenPos))
    {
        // The flight must begin where the physics left the label; otherwise it would jump to the
        // tween's stored start.
        _tweenPos->PositionSetStartToCurrentValue();
        _tweenPos->PlayForward();
    }
    if (ObjectAlive(_tweenScale))
        _tweenScale->PlayForward();
    if (ObjectAlive(_tweenRotation))
        _tweenRotation->PlayReverse();
    // Without a flight the score is handed over at once.
    if (!ObjectAlive(_tweenPos))
        AnimCompleteCallback();
}

// The score and its flag are read after the object went back to its pool, so nothing before those
// reads may hand the same carrier out again. Without a HUD the tweens are still reset and the
// score is dropped.
void GrindScoreCarrier::AnimCompleteCallback()
{
    HUDEndlessPage* hud = HUDEndlessPage::Find();
    if (hud)
        hud->DestroyCarrier(get_gameObject().Get());
    ResetAnimations();
    if (!hud)
        return;
    if (_SpotScore)
        hud->QueueSpotScore(m_score);
    else
        hud->QueueGrindScore(m_score);
}

}

SCRIPT_DEFINE_CLASS(Game::GrindScoreCarrier, OrrinEngine::ScriptBehaviour, "", "GrindScoreCarrier",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(m_minVelocity);
    SCRIPT_FIELD(m_maxVelocity);
    SCRIPT_FIELD(m_physicsTime);
    SCRIPT_FIELD(m_clone);
    SCRIPT_FIELD(m_target);
    SCRIPT_FIELD(m_score);
    SCRIPT_FIELD(_scratchVector, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_rigidBody, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_tweenPos, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_tweenScale, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_tweenRotation, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_timer, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_text, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_isReady, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_SpotScore, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(ResetPhysics);
    SCRIPT_METHOD(ResetAnimations);
    SCRIPT_METHOD(ApplyForce);
    SCRIPT_METHOD(SpotScore);
    SCRIPT_METHOD(FinishAnimation);
    SCRIPT_METHOD(AnimCompleteCallback);
}
