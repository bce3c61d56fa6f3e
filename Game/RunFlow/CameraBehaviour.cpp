#include "Game/RunFlow/CameraBehaviour.h"

#include "Game/GameImage.h"
#include "Game/RunFlow/CameraController.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

void CameraBehaviour::BaseInterpolateUpdateResults()
{
    ScriptRuntime::Ref<OrrinEngine::Transform> own(get_transform());
    own->set_localPosition(position);
    own->set_localRotation(rotation);
}

void CameraBehaviour::BaseReset()
{
    m_OwnTransform = get_transform().Get();
    rotation = Quaternion::get_identity();
}

void CameraBehaviour::set_CamersShake(bool value)
{
    m_UseShake = value;
    m_ShakeAmount = m_ShakeFade;
}

void CameraBehaviour::ApplyReturnBehaviour()
{
    if (OrrinEngine::Object::op_Implicit(returnBehaviour) && OrrinEngine::Object::op_Implicit(m_Controller))
        m_Controller->BeginUse(returnBehaviour, true);
}

void CameraBehaviour::DoShake()
{
    if (!m_UseShake)
        return;
    const float dt = OrrinEngine::Time::get_deltaTime();
    m_ShakeAmount -= dt;
    if (m_ShakeAmount < 0.0f)
    {
        m_ShakeAmount = 0.0f;
        m_UseShake = false;
    }
    m_ShakeTime = m_ShakeTime + m_TimeAmplify * dt;
    // Without a curve the shake has no shape: it leaves the pose alone.
    if (!m_Shake)
        return;
    OrrinEngine::AnimationCurve* curve = m_Shake;
    m_ShakePos = Vector3(m_ShakeAmplify.x * curve->Evaluate(m_ShakeTime.x), m_ShakeAmplify.y * curve->Evaluate(m_ShakeTime.y),
                         m_ShakeAmplify.z * curve->Evaluate(m_ShakeTime.z));
    position = position + m_ShakePos * OrrinEngine::Mathf::Min(m_ShakeAmount, 1.0f);
}

}

SCRIPT_DEFINE_CLASS(Game::CameraBehaviour, OrrinEngine::ScriptBehaviour, "", "CameraBehaviour", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::CameraBehaviour;
    SCRIPT_FIELD(fieldOfView);
    SCRIPT_FIELD(transitionTime);
    SCRIPT_FIELD(returnBehaviour);
    SCRIPT_FIELD(m_Shake);
    SCRIPT_FIELD(m_ShakeAmplify);
    SCRIPT_FIELD(m_TimeAmplify);
    SCRIPT_FIELD(m_ShakeFade);
    SCRIPT_FIELD(m_ShakeTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_ShakePos, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_UseShake, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_ShakeAmount, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(position, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(rotation, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(inUse, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(m_Controller, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_OwnTransform, kFieldPrivate | kFieldNotSerialized);
    builder.Virtual<&Self::BaseInternalUpdate>("InternalUpdate");
    builder.Virtual<&Self::BaseInterpolateUpdateResults>("InterpolateUpdateResults");
    builder.Virtual<&Self::BaseReset>("Reset");
    builder.Virtual<&Self::BaseBeginUse>("BeginUse");
    builder.Virtual<&Self::BaseEndUse>("EndUse");
    SCRIPT_METHOD(get_CamersShake);
    SCRIPT_METHOD(set_CamersShake);
    SCRIPT_METHOD(ApplyReturnBehaviour);
    SCRIPT_METHOD(DoShake);
    SCRIPT_METHOD(get_controller);
    SCRIPT_METHOD(set_controller);
    SCRIPT_METHOD(get_m_Transform);
}
