/*
 * Each animator adds frame time to a clock of its own, reads its curve at that time and overwrites
 * local transform values with the result, so a frame's pose does not build on the pose before it.
 * The glow also needs its Start to have run, because Update works from the transforms cached
 * there. Glows share two statics, the camera and a scratch rotation; the other two classes share
 * nothing. The blocks at the end register all three with the script runtime.
 */
#include "Game/RunFlow/PickupVisuals.h"

#include "Game/GameImage.h"
#include "Game/RunFlow/CameraController.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

namespace
{
// Degrees per second: a full turn of the glow takes 360 / 50 = 7.2 seconds.
constexpr float kPickupGlowSpinSpeed = 50.0f;

// A missing curve reads as 0, which leaves the bob at its parent's origin and the roll at angle 0.
// The glow does not use this helper for its scale, where 0 would shrink the child to nothing.
float PickupVisualsEvaluate(OrrinEngine::AnimationCurve* curve, float time)
{
    return curve != nullptr ? curve->Evaluate(time) : 0.0f;
}
}

void PickupGlow::OnEnable()
{
    // Restarts the spin and the pulse on each enable, so a reused pickup begins from the same
    // pose.
    m_Spin1 = 0.0f;
    m_Time = 0.0f;
}

void PickupGlow::Start()
{
    m_Transform = get_transform().Get();
    m_TransformGlow1 = m_Transform->Find(System::String::New("Glowy_1"));
    // Skipped when an earlier glow has already filled the static. With no camera rig the static
    // stays empty, and Update still spins and pulses but does not turn the glow to face anything.
    if (!OrrinEngine::Object::op_Implicit(m_Camera))
        if (CameraController* rig = CameraController::get_Instance())
            m_Camera = rig->mainCameraTransform;
}

void PickupGlow::Update()
{
    if (!OrrinEngine::Object::op_Implicit(m_Transform))
        return;
    const float deltaTime = OrrinEngine::Time::get_deltaTime();
    if (OrrinEngine::Object::op_Implicit(m_Camera))
        m_Transform->LookAt(m_Camera->get_position());
    if (OrrinEngine::Object::op_Implicit(m_TransformGlow1))
    {
        // Keeps the child's x and y angles and replaces z alone. The angle comes from m_Spin1 and
        // is not read back from the transform. The static m_Rotation is filled and used within one
        // call, so no glow relies on what another left in it.
        m_Rotation = m_TransformGlow1->get_localRotation().get_eulerAngles();
        m_Spin1 += deltaTime * kPickupGlowSpinSpeed;
        m_Rotation.z = m_Spin1;
        m_TransformGlow1->set_localRotation(Quaternion::Euler(m_Rotation));
        // Without a curve the scale is 1, the model's plain size. The clock advances after this
        // read, so the first frame samples the curve at time 0.
        const float scale = m_ScaleCurve != nullptr ? m_ScaleCurve->Evaluate(m_Time) : 1.0f;
        m_TransformGlow1->set_localScale(Vector3(scale, scale, scale));
    }
    m_Time += deltaTime;
}

void PickupBob::Update()
{
    _animTime += OrrinEngine::Time::get_deltaTime();
    ScriptRuntime::Ref<OrrinEngine::Transform> transform(get_transform());
    // Writes the whole local position, forcing x and z to 0. The object's place in the world must
    // therefore come from its parent.
    _scratchPos = Vector3(0.0f, PickupVisualsEvaluate(m_YAxisCurve, _animTime), 0.0f);
    transform->set_localPosition(_scratchPos);
    // The curve counts in whole turns: a value of 0.25 gives 90 degrees. Without it the local
    // rotation is left as it was, unlike the position above.
    if (m_YRotCurve != nullptr)
        transform->set_localRotation(Quaternion::Euler(0.0f, 360.0f * m_YRotCurve->Evaluate(_animTime), 0.0f));
}

void PickupZRotate::Update()
{
    _animTime += OrrinEngine::Time::get_deltaTime();
    // The curve value times the scale is an angle in degrees: with the default scale of 5, a value
    // of 2 gives 10 degrees. Local x and y angles are reset to 0.
    get_transform()->set_localRotation(
        Quaternion::Euler(0.0f, 0.0f, PickupVisualsEvaluate(m_ZRotate, _animTime) * m_ZRotateScale));
}

}

SCRIPT_DEFINE_CLASS(Game::PickupGlow, OrrinEngine::ScriptBehaviour, "", "PickupGlow", Game::GetScriptImage)
{
    using Self = Game::PickupGlow;
    using namespace ScriptRuntime;
    SCRIPT_FIELD(m_ScaleCurve);
    SCRIPT_FIELD(m_Transform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_TransformGlow1, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Spin1, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Time, kFieldPrivate | kFieldNotSerialized);
    // Static members need the builder's StaticField call with an explicit name, as they belong to
    // the class and not to one glow.
    builder.StaticField<&Self::m_Camera>("m_Camera", kFieldPrivate);
    builder.StaticField<&Self::m_Rotation>("m_Rotation", kFieldPrivate);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}

SCRIPT_DEFINE_CLASS(Game::PickupBob, OrrinEngine::ScriptBehaviour, "", "PickupBob", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(m_YAxisCurve);
    SCRIPT_FIELD(m_YRotCurve);
    SCRIPT_FIELD(_scratchPos, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_animTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(Update);
}

SCRIPT_DEFINE_CLASS(Game::PickupZRotate, OrrinEngine::ScriptBehaviour, "", "PickupZRotate", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(m_ZRotate);
    SCRIPT_FIELD(m_ZRotateScale);
    SCRIPT_FIELD(_animTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Update);
}
