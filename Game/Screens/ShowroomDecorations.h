#pragma once

#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

namespace OrrinEngine
{
class ParticleSystem;
class Transform;
}

// Small behaviours that decorate the front-end screens: a target turned by dragging across a widget, a cloud
// drifting to and fro, a cloud layer moving with a scroll view as a looping parallax, and particle effects that go
// on in real time while the game is paused.

namespace Game
{

class UIRotation : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIRotation)
public:
    UIRotation() {}

    void Awake();
    // The drag's own delta is not used: the mouse axis drives the turn.
    void OnDrag(OrrinEngine::Vector2 delta);

    OrrinEngine::Vector3 m_Speed;
    OrrinEngine::Transform* m_Transform = nullptr;
    OrrinEngine::Vector3 m_Rot;
    float m_ScreedDelta = 0.0f;
};

class UICloudDrifter : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UICloudDrifter)
public:
    UICloudDrifter() {}

    void Start();
    void Update();

    OrrinEngine::Transform* n_Transform = nullptr;
    bool m_Direction = false;
    OrrinEngine::Vector3 m_Position;
    float m_Speed = 3.0f;
    float m_MaxX = 0.0f;
};

class UICloudScroller : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UICloudScroller)
public:
    UICloudScroller() {}

    void Start();
    void Update();

    OrrinEngine::Transform* m_ScrollView = nullptr;
    float m_Speed = 2.0f;
    float m_LoopOffset = 1280.0f;
    OrrinEngine::Vector3 m_Pos;
    OrrinEngine::Transform* m_Transform = nullptr;
};

class UnscaledTimeParticles : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UnscaledTimeParticles)
public:
    UnscaledTimeParticles() {}

    void Awake();
    void Update();

    float speed = 1.0f;
    ScriptRuntime::ArrayOf<OrrinEngine::ParticleSystem*>* systems = nullptr;
};

}
