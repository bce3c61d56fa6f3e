#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Vector2.h"

#include <cstdint>

namespace OrrinEngine
{
class Rigidbody2D;
class Transform;
}
namespace UiToolkit
{
class TweenPosition;
class TweenRotation;
class TweenScale;
class UILabel;
}

// A score label that pops out of the grind panel with a kick under 2D physics, tumbles, freezes, then flies to
// the grind total and hands its score to the HUD: a rail's score to the grind total, a spot score straight to
// the run's score.

namespace Game
{

class GrindScoreCarrier : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(GrindScoreCarrier)
public:
    GrindScoreCarrier() {}

    void Awake();
    void Start() { ResetPhysics(); }
    void OnEnable();
    void Update();
    void ResetPhysics();
    void ResetAnimations();
    void ApplyForce();
    // Marks a spot score and sends it off a second later.
    void SpotScore();
    void FinishAnimation();
    // The end of the flight, bound to the position tween in the prefab.
    void AnimCompleteCallback();

    OrrinEngine::Vector2 m_minVelocity;
    OrrinEngine::Vector2 m_maxVelocity;
    float m_physicsTime = 0.5f;
    OrrinEngine::Transform* m_clone = nullptr;
    OrrinEngine::Transform* m_target = nullptr;
    int32_t m_score = 0;
    OrrinEngine::Vector2 _scratchVector;
    OrrinEngine::Rigidbody2D* _rigidBody = nullptr;
    UiToolkit::TweenPosition* _tweenPos = nullptr;
    UiToolkit::TweenScale* _tweenScale = nullptr;
    UiToolkit::TweenRotation* _tweenRotation = nullptr;
    float _timer = 0.0f;
    UiToolkit::UILabel* _text = nullptr;
    bool _isReady = false;
    bool _SpotScore = false;
};

}
