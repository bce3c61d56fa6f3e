/*
 * Small scenery behaviours driven by frame time: a flickering object, a cyclic mover and rotator,
 * a random flash, and an animation played on a trigger. The mover and rotator share the timer and
 * curve helpers and compute each pose from the one saved in Start, so errors do not build up over
 * time. The flicker and the flash run on while their target is gone and only skip switching it.
 * The blocks at the end register the classes with the script runtime.
 */
#include "Game/RunFlow/GenericVisuals.h"

#include "Game/GameImage.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Animation/Animation.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <cstdint>

SCRIPT_DEFINE_ENUM_TABLE(Game, GenericFlickerState, "", "GenericFlicker/STATE", Game::GetScriptImage,
                         GRUM_ENUM_GenericFlickerState)

namespace Game
{

namespace
{

// The cycle's timer: one subtraction keeps it in [0, period) for frames shorter than a cycle.
float GenericVisualAdvance(float timer, float period)
{
    // With a period of 2, a timer of 1.99 and a frame of 0.02 the result is about 0.01: the excess
    // carries over, so the cycle keeps its pace. With a period of 0 or less the timer just grows.
    timer += OrrinEngine::Time::get_deltaTime();
    if (period > 0.0f && timer >= period)
        timer -= period;
    return timer;
}

float GenericVisualCurve(OrrinEngine::AnimationCurve* curve, float timer, float period)
{
    // Turns the timer into a share of the cycle: 0.5 of a period of 2 gives 0.25. Without a curve
    // that share is used directly, a straight rise that jumps back at the end of the cycle. A
    // period of 0 or less holds the share at 0 and avoids the division.
    const float t = period > 0.0f ? timer / period : 0.0f;
    return curve != nullptr ? curve->Evaluate(t) : t;
}

// The flashes draw from a stream of their own: a draw from the game's random numbers would move everything
// decided after it (the pickups the track offers) with the scenery that happens to be in view.
float RandomFlashRange(float min, float max)
{
    // A xorshift generator shared by all flashes. The state must not start at zero, since the
    // shifts would then keep it there for good. The same start value gives the same sequence in
    // each launch.
    static uint32_t state = 0x2545F491u;
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The upper 24 bits fit a float exactly, and dividing by 2 to the 24th gives a fraction from 0
    // to just under 1. A fraction of 0.5 between 1 and 3 gives 2.
    return min + (max - min) * (float(state >> 8) / 16777216.0f);
}
}

void GenericFlicker::Start()
{
    _state = GenericFlickerState::DELAY;
    _timer = 0.0f;
}

void GenericFlicker::Update()
{
    _timer += OrrinEngine::Time::get_deltaTime();
    if (_state == GenericFlickerState::DELAY)
    {
        if (_timer >= _flickerDelayTime)
        {
            _state = GenericFlickerState::FLICKER;
            _flickerCounter = 0;
            // Starting with a full timer makes the first toggle come in the next frame that takes
            // any time, not one toggle interval later.
            _timer = _flickerToggleTime;
        }
        return;
    }
    if (_timer <= _flickerToggleTime)
        return;
    if (ObjectAlive(_target))
        _target->SetActive(!_target->get_activeInHierarchy());
    // Counted even when the target is gone, so the cycle still ends. The count rises before the
    // test, so a limit of 0 or 1 gives one toggle. Under active parents an even limit leaves the
    // target as it was, and an odd one leaves it switched.
    if (++_flickerCounter >= _flickerToggleCount)
    {
        _state = GenericFlickerState::DELAY;
        _timer = 0.0f;
        _flickerCounter = 0;
    }
    else
        _timer = 0.0f;
}

void GenericMover::Start()
{
    _positionRoot = get_transform()->get_localPosition();
    _t_position = _positionRoot;
    // Worked out once, so changing the upper distance later has no effect until Start runs again.
    _preCalculatedDistance = _upperDistance - _lowerDistance;
    _timer = 0.0f;
}

void GenericMover::Update()
{
    _timer = GenericVisualAdvance(_timer, _movementTime);
    // Despite its name this is a distance: from -1 to 3 the span is 4, and a curve value of 0.25
    // gives 0. The axis is not normalised here, so its length scales the movement.
    _angle = _lowerDistance + GenericVisualCurve(_movementCurve, _timer, _movementTime) * _preCalculatedDistance;
    _t_position = _positionRoot + _axis * _angle;
    get_transform()->set_localPosition(_t_position);
}

void GenericRotator::Start()
{
    _rotationRoot = get_transform()->get_localRotation().get_eulerAngles();
    _t_rotation = _rotationRoot;
    _preCalculatedAngle = _maxAngle - _minAngle;
    _timer = 0.0f;
}

void GenericRotator::Update()
{
    _timer = GenericVisualAdvance(_timer, _rotationTime);
    _angle = _minAngle + GenericVisualCurve(_rotationCurve, _timer, _rotationTime) * _preCalculatedAngle;
    // The turn is added to the starting Euler angles, component by component, and the sum replaces
    // the local rotation; a rotation set by other code is overwritten in the next Update.
    _t_rotation = _rotationRoot + _axis * _angle;
    get_transform()->set_localRotation(OrrinEngine::Quaternion::Euler(_t_rotation));
}

void RandomFlash::OnEnable()
{
    countdown = RandomFlashRange(minTime, maxTime);
}

void RandomFlash::Update()
{
    countdown -= OrrinEngine::Time::get_deltaTime();
    // Below zero the countdown measures how long the flash has been on: with a duration of 0.2 the
    // target is active until the value passes -0.2. The new delay is drawn after the switch, so
    // the target goes dark in the following Update.
    if (ObjectAlive(target))
        target->SetActive(countdown < 0.0f);
    if (countdown < -duration)
        countdown = RandomFlashRange(minTime, maxTime);
}

void AnimationTrigger::OnTriggerEnter(OrrinEngine::Collider*)
{
    // Any collider sets this off. While the trigger clip is playing further entries are ignored,
    // so it is not restarted and no second return to the default clip is queued.
    if (!ObjectAlive(target) || target->IsPlaying(triggerAnim))
        return;
    target->CrossFade(triggerAnim, fadeLength);
    target->CrossFadeQueued(defaultAnim, fadeLength);
}

}

SCRIPT_DEFINE_CLASS(Game::GenericFlicker, OrrinEngine::ScriptBehaviour, "", "GenericFlicker", Game::GetScriptImage)
{
    SCRIPT_FIELD(_flickerDelayTime);
    SCRIPT_FIELD(_flickerToggleTime);
    SCRIPT_FIELD(_flickerToggleCount);
    SCRIPT_FIELD(_target);
    // The three private fields are working state that Start or the cycle itself sets, so they are
    // kept out of the stored settings.
    SCRIPT_FIELD(_timer, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(_flickerCounter, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(_state, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}

SCRIPT_DEFINE_CLASS(Game::GenericMover, OrrinEngine::ScriptBehaviour, "", "GenericMover", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(_axis);
    SCRIPT_FIELD(_lowerDistance);
    SCRIPT_FIELD(_upperDistance);
    SCRIPT_FIELD(_movementTime);
    SCRIPT_FIELD(_movementCurve);
    SCRIPT_FIELD(_angle, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_timer, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_positionRoot, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_preCalculatedDistance, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_t_position, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}

SCRIPT_DEFINE_CLASS(Game::GenericRotator, OrrinEngine::ScriptBehaviour, "", "GenericRotator", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(_axis);
    SCRIPT_FIELD(_minAngle);
    SCRIPT_FIELD(_maxAngle);
    SCRIPT_FIELD(_rotationTime);
    SCRIPT_FIELD(_rotationCurve);
    SCRIPT_FIELD(_angle, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_timer, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_rotationRoot, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_preCalculatedAngle, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_t_rotation, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}

SCRIPT_DEFINE_CLASS(Game::RandomFlash, OrrinEngine::ScriptBehaviour, "", "RandomFlash", Game::GetScriptImage)
{
    SCRIPT_FIELD(minTime);
    SCRIPT_FIELD(maxTime);
    SCRIPT_FIELD(duration);
    SCRIPT_FIELD(target);
    // Drawn anew in OnEnable, so switching the component off and on starts a fresh delay.
    SCRIPT_FIELD(countdown, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(Update);
}

SCRIPT_DEFINE_CLASS(Game::AnimationTrigger, OrrinEngine::ScriptBehaviour, "", "AnimationTrigger",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(triggerAnim);
    SCRIPT_FIELD(defaultAnim);
    SCRIPT_FIELD(fadeLength);
    SCRIPT_METHOD(OnTriggerEnter);
}
