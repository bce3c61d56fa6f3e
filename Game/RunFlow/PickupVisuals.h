#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Vector3.h"

namespace OrrinEngine
{
class AnimationCurve;
class Transform;
}

// The small animators of pickup models, played from their own curves: a glow that faces the main camera while
// its "Glowy_1" child spins and pulses, a bob up and down (with an optional turn), and a roll about z.

namespace Game
{

class PickupGlow : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(PickupGlow)
public:
    PickupGlow() {}

    void OnEnable();
    // The first glow to start shares the camera rig's main camera with every other glow.
    void Start();
    void Update();

    OrrinEngine::AnimationCurve* m_ScaleCurve = nullptr;
    OrrinEngine::Transform* m_Transform = nullptr;
    OrrinEngine::Transform* m_TransformGlow1 = nullptr;
    float m_Spin1 = 0.0f;
    float m_Time = 0.0f;

    static inline OrrinEngine::Transform* m_Camera = nullptr;
    static inline OrrinEngine::Vector3 m_Rotation;
};

class PickupBob : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(PickupBob)
public:
    PickupBob() {}

    void OnEnable() { _animTime = 0.0f; }
    void Update();

    OrrinEngine::AnimationCurve* m_YAxisCurve = nullptr;
    OrrinEngine::AnimationCurve* m_YRotCurve = nullptr;
    OrrinEngine::Vector3 _scratchPos;
    float _animTime = 0.0f;
};

class PickupZRotate : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(PickupZRotate)
public:
    PickupZRotate() {}

    // Its time runs on across enables, unlike the bob's.
    void Update();

    OrrinEngine::AnimationCurve* m_ZRotate = nullptr;
    float m_ZRotateScale = 5.0f;
    float _animTime = 0.0f;
};

}
