/*
 * Holds what the camera behaviours share: copying a computed pose to the behaviour's transform, a
 * timed shake and a bend of the world. A derived InternalUpdate sets position and rotation and may
 * then call DoShake, which shifts that position; BaseInterpolateUpdateResults writes the result
 * out afterwards. UpdateBentWorld stands apart from the pose and adds its share straight to the
 * bent world controller. Shake and bend each run on timers kept in the behaviour.
 */
#include "Game/RunFlow/CameraBehaviour.h"

#include "Game/GameImage.h"
#include "Game/RunFlow/CameraController.h"
#include "Game/RunFlow/GrumBentWorldController.h"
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
    // get_m_Transform returns null until this has run. Position is left as it was, and a derived
    // Reset that wants its own rotation must set it after this call.
    m_OwnTransform = get_transform().Get();
    rotation = Quaternion::get_identity();
}

void CameraBehaviour::set_CamersShake(bool value)
{
    m_UseShake = value;
    // The amount is the number of seconds left, so switching the shake on again while it runs
    // gives it its whole length back.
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
    // Adds to the pose, so position must be computed afresh each frame or the offsets pile up. The
    // cap at 1 keeps full strength until the last second: with m_ShakeFade at 3 the shake is whole
    // for two seconds, and with 0.4 seconds left it is scaled by 0.4.
    position = position + m_ShakePos * OrrinEngine::Mathf::Min(m_ShakeAmount, 1.0f);
}

namespace
{
// Maps a curve value of -1..1 onto min..max: with min 2 and max 6, -1 gives 2, 0 gives 4 and 1
// gives 6. The curve is read over 0..1 of the duration, and a duration of 0 skips the division.
float BendOf(OrrinEngine::AnimationCurve* curve, float timer, float duration, float min, float max)
{
    const float c = curve != nullptr && duration > 0.0f ? curve->Evaluate(timer / duration) : 0.0f;
    return (max - min) / 2.0f * (1.0f + c) + min;
}
}

void CameraBehaviour::UpdateBentWorld(GrumBentWorldController* bentWorld, float weight)
{
    if (weight >= 1.0f)
    {
        const float dt = OrrinEngine::Time::get_deltaTime();
        _xBendTimer += dt;
        _yBendTimer += dt;
    }
    if (_xBendTimer > XAxisBendDuration)
        _xBendTimer = 0.0f;
    if (_yBendTimer > YAxisBendDuration)
        _yBendTimer = 0.0f;
    if (!OrrinEngine::Object::op_Implicit(bentWorld))
        return;
    // Behaviours in a blend each add their weighted share, so both globals must be set back before
    // a frame's first share, or the bend would grow from frame to frame.
    bentWorld->_BW_X_Bend_Size_GLOBAL +=
        weight * BendOf(XAxisBendCurve, _xBendTimer, XAxisBendDuration, XAxisBendMin, XAxisBendMax);
    bentWorld->_BW_Y_Bend_Size_GLOBAL +=
        weight * BendOf(YAxisBendCurve, _yBendTimer, YAxisBendDuration, YAxisBendMin, YAxisBendMax);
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
    SCRIPT_FIELD(XAxisBendCurve);
    SCRIPT_FIELD(XAxisBendDuration);
    SCRIPT_FIELD(XAxisBendMax);
    SCRIPT_FIELD(XAxisBendMin);
    SCRIPT_FIELD(_xBendTimer, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(YAxisBendCurve);
    SCRIPT_FIELD(YAxisBendDuration);
    SCRIPT_FIELD(YAxisBendMax);
    SCRIPT_FIELD(YAxisBendMin);
    SCRIPT_FIELD(_yBendTimer, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(position, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(rotation, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(inUse, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(m_Controller, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_OwnTransform, kFieldPrivate | kFieldNotSerialized);
    // The plain names registered here are what the header's CallVirtual wrappers dispatch on; a
    // derived method takes part only when its class registers an Override under the same name.
    builder.Virtual<&Self::BaseInternalUpdate>("InternalUpdate");
    builder.Virtual<&Self::BaseInterpolateUpdateResults>("InterpolateUpdateResults");
    builder.Virtual<&Self::BaseReset>("Reset");
    builder.Virtual<&Self::BaseBeginUse>("BeginUse");
    builder.Virtual<&Self::BaseEndUse>("EndUse");
    SCRIPT_METHOD(get_CamersShake);
    SCRIPT_METHOD(set_CamersShake);
    SCRIPT_METHOD(ApplyReturnBehaviour);
    SCRIPT_METHOD(DoShake);
    SCRIPT_METHOD(UpdateBentWorld);
    SCRIPT_METHOD(get_controller);
    SCRIPT_METHOD(set_controller);
    SCRIPT_METHOD(get_m_Transform);
}
