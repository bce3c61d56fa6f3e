#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Vector3.h"

// Normalised easing curves over t in [0, 1] (t is clamped first), each running from 0 to 1, with their
// velocities; and a component that spins its object at a constant rate.

namespace Game
{

class Motion : public System::Object
{
    SCRIPT_CLASS(Motion)
public:
    Motion() {}
    // Virtual: the subclasses' curves.
    float Get(float t);
    float GetVelocity(float t);
    float LinearGet(float t);
    float LinearVelocity(float) { return 1.0f; }
};

// Starting slope v.
class MotionQuadratic : public Motion
{
    SCRIPT_CLASS(MotionQuadratic)
public:
    explicit MotionQuadratic(float v) : a(1.0f - v), b(v) {}
    float QuadraticGet(float t);
    float QuadraticVelocity(float t);
    float a;
    float b;
};

// Slope v at both ends.
class MotionCubic : public Motion
{
    SCRIPT_CLASS(MotionCubic)
public:
    explicit MotionCubic(float v) : a(2.0f * v - 2.0f), b(3.0f - 3.0f * v), c(v) {}
    float CubicGet(float t);
    float CubicVelocity(float t);
    float a;
    float b;
    float c;
};

// Degrees per second about the local x, y and z axes.
class Rotate : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(Rotate)
public:
    Rotate() {}
    void Update();
    OrrinEngine::Vector3 rotateSpeed;
};

}
