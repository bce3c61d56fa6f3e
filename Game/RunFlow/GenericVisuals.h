/*
 * Declares five script behaviours that share no state with one another: each keeps its settings
 * and its running values in public fields that begin at the defaults written here. The flicker is
 * the only one with a named state; the mover and the rotator have matching layouts, one in
 * distances and the other in angles. Three of them have a Start and an Update, the flash has
 * OnEnable in place of Start, and the animation trigger has no frame step and acts on a trigger
 * entry alone.
 */
#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

namespace OrrinEngine
{
class Animation;
class AnimationCurve;
class Collider;
class GameObject;
}

// Scene decorations without game logic: a target flickering in bursts, an object swinging along an axis or
// about one by a curve, random flashes, and a legacy animation started by a trigger.

namespace Game
{

// States and their numbers are written once, in this list, and the enum below is made by expanding
// it with SCRIPT_ENUM_VALUE. A new state belongs here, with a number not yet taken.
#define GRUM_ENUM_GenericFlickerState(ENTRY) \
    ENTRY(DELAY, 0) \
    ENTRY(FLICKER, 1)
enum class GenericFlickerState : int32_t
{
    GRUM_ENUM_GenericFlickerState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(GenericFlickerState);

class GenericFlicker : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(GenericFlicker)
public:
    GenericFlicker() {}
    void Start();
    void Update();

    float _flickerDelayTime = 0.0f;
    float _flickerToggleTime = 0.0f;
    int32_t _flickerToggleCount = 0;
    OrrinEngine::GameObject* _target = nullptr;
    float _timer = 0.0f;
    int32_t _flickerCounter = 0;
    GenericFlickerState _state = GenericFlickerState::DELAY;
};

class GenericMover : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(GenericMover)
public:
    GenericMover() {}
    void Start();
    void Update();

    OrrinEngine::Vector3 _axis;
    float _lowerDistance = 0.0f;
    float _upperDistance = 0.0f;
    // Begins at 1 while both distances begin at 0, so a mover left at its defaults has an empty
    // range but a non-zero time.
    float _movementTime = 1.0f;
    OrrinEngine::AnimationCurve* _movementCurve = nullptr;
    float _angle = 0.0f;
    float _timer = 0.0f;
    OrrinEngine::Vector3 _positionRoot;
    float _preCalculatedDistance = 0.0f;
    OrrinEngine::Vector3 _t_position;
};

class GenericRotator : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(GenericRotator)
public:
    GenericRotator() {}
    void Start();
    void Update();

    OrrinEngine::Vector3 _axis;
    float _minAngle = 0.0f;
    float _maxAngle = 0.0f;
    float _rotationTime = 1.0f;
    OrrinEngine::AnimationCurve* _rotationCurve = nullptr;
    float _angle = 0.0f;
    float _timer = 0.0f;
    OrrinEngine::Vector3 _rotationRoot;
    float _preCalculatedAngle = 0.0f;
    OrrinEngine::Vector3 _t_rotation;
};

class RandomFlash : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(RandomFlash)
public:
    RandomFlash() {}
    void OnEnable();
    void Update();

    // With the defaults the range runs from 1 to 3, so even its lower end is ten times the
    // duration of 0.1.
    float minTime = 1.0f;
    float maxTime = 3.0f;
    float duration = 0.1f;
    OrrinEngine::GameObject* target = nullptr;
    float countdown = 0.0f;
};

class AnimationTrigger : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(AnimationTrigger)
public:
    AnimationTrigger() {}
    void OnTriggerEnter(OrrinEngine::Collider* other);

    OrrinEngine::Animation* target = nullptr;
    System::String* triggerAnim = nullptr;
    System::String* defaultAnim = nullptr;
    float fadeLength = 1.0f;
};

}
