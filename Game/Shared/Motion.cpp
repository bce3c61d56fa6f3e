/*
 * Evaluates the easing curves and turns the spinning component. Callers use Get and GetVelocity,
 * which dispatch through the script class tables filled at the end, so a quadratic or cubic object
 * answers with its own polynomial. The coefficients come from the constructors and make each curve
 * end at 1.
 */
#include "Game/Shared/Motion.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>

namespace Game
{

namespace
{
float Clamped(float t)
{
    return std::clamp(t, 0.0f, 1.0f);
}
}

float Motion::Get(float t)
{
    // LinearGet names the slot, not the result: a subclass's override registered under "Get" runs
    // instead.
    return ScriptRuntime::CallVirtual<&Motion::LinearGet>(reinterpret_cast<System::Object*>(this), t);
}

float Motion::GetVelocity(float t)
{
    return ScriptRuntime::CallVirtual<&Motion::LinearVelocity>(reinterpret_cast<System::Object*>(this), t);
}

float Motion::LinearGet(float t)
{
    return Clamped(t);
}

float MotionQuadratic::QuadraticGet(float t)
{
    // With v = 2, a is -1 and b is 2, so t = 0.5 gives 1 - 0.25 = 0.75.
    t = Clamped(t);
    return b * t + a * t * t;
}

float MotionQuadratic::QuadraticVelocity(float t)
{
    t = Clamped(t);
    return b + 2.0f * a * t;
}

float MotionCubic::CubicGet(float t)
{
    t = Clamped(t);
    return c * t + b * t * t + a * t * t * t;
}

float MotionCubic::CubicVelocity(float t)
{
    // At t = 1 this is c + 2b + 3a, which the constructor's coefficients reduce to v, the slope at
    // the start.
    t = Clamped(t);
    return c + 2.0f * b * t + 3.0f * a * t * t;
}

void Rotate::Update()
{
    const float dt = OrrinEngine::Time::get_deltaTime();
    get_transform()->Rotate(OrrinEngine::Vector3(rotateSpeed.x * dt, rotateSpeed.y * dt, rotateSpeed.z * dt));
}

}

SCRIPT_DEFINE_CLASS(Game::Motion, System::Object, "", "Motion", Game::GetScriptImage)
{
    // The overrides below must use these same two names to replace the linear curve.
    builder.Virtual<&Game::Motion::LinearGet>("Get");
    builder.Virtual<&Game::Motion::LinearVelocity>("GetVelocity");
}

SCRIPT_DEFINE_CLASS(Game::MotionQuadratic, Game::Motion, "", "MotionQuadratic", Game::GetScriptImage)
{
    builder.Constructor<float>();
    SCRIPT_FIELD(a);
    SCRIPT_FIELD(b);
    builder.Override<&Game::MotionQuadratic::QuadraticGet>("Get");
    builder.Override<&Game::MotionQuadratic::QuadraticVelocity>("GetVelocity");
}

SCRIPT_DEFINE_CLASS(Game::MotionCubic, Game::Motion, "", "MotionCubic", Game::GetScriptImage)
{
    builder.Constructor<float>();
    SCRIPT_FIELD(a);
    SCRIPT_FIELD(b);
    SCRIPT_FIELD(c);
    builder.Override<&Game::MotionCubic::CubicGet>("Get");
    builder.Override<&Game::MotionCubic::CubicVelocity>("GetVelocity");
}

SCRIPT_DEFINE_CLASS(Game::Rotate, OrrinEngine::ScriptBehaviour, "", "Rotate", Game::GetScriptImage)
{
    SCRIPT_FIELD(rotateSpeed);
}
