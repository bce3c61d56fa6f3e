/*
 * Lets a camera cull with a wider field of view than it draws with, and moves another object along
 * behind or before a target. OnPreCull stores the camera's own angle, sets preCullFOV and raises
 * the LOD bias to match; OnWillRenderObject undoes both before the picture is drawn.
 * CameraCullHackScript passes that second call up from a child object to the controller.
 * FollowGameObject shares no state with the culling and works on transforms alone.
 */
#include "Game/RunFlow/CameraCullController.h"

#include "Game/GameImage.h"
#include "Game/Shared/PerformanceDetector.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/RenderSettings.h"
#include "ScriptApi/Transform/Transform.h"

#include <cmath>

namespace Game
{

using OrrinEngine::Object;
using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

void CameraCullController::Start()
{
    // Stays null on an object without a camera, and the two culling calls then leave the angles
    // alone.
    m_MainCamera = get_gameObject()->GetComponent<OrrinEngine::Camera>().Get();
}

namespace
{
// The bias the game runs with, or 0 when it has none to give back.
float CullLodBias()
{
    PerformanceDetector* detector = PerformanceDetector::get_Instance();
    return detector != nullptr ? detector->get_lodBias() : 0.0f;
}
}

void CameraCullController::OnPreCull()
{
    if (!m_EnableOverdraw || !Object::op_Implicit(m_MainCamera))
        return;
    // OnWillRenderObject has to run before the next OnPreCull: the angle is read from the camera
    // itself, so one still at preCullFOV would be stored as its own.
    _fovCache = m_MainCamera->get_fieldOfView();
    m_MainCamera->set_fieldOfView(preCullFOV);
    // The level of detail is chosen in the same cull, from the same angle: at the wide angle everything looks a
    // hundredth of its size and small objects (the verges' shrubs) drop out of a picture drawn at the camera's
    // own. The bias scaled by the angles' ratio chooses as the own angle would.
    if (const float bias = CullLodBias(); bias > 0.0f)
    {
        // Turns a full angle in degrees into half of it in radians: 90 becomes about 0.785.
        constexpr float kHalfDegreesToRadians = 3.14159265f / 360.0f;
        // With preCullFOV at 90 and an own angle of 60, this is 1 / 0.577, about 1.73, so a bias
        // of 1 is raised to 1.73.
        const float ratio = std::tan(preCullFOV * kHalfDegreesToRadians) / std::tan(_fovCache * kHalfDegreesToRadians);
        // An own angle of 0 makes the ratio infinite; the bias then stays as it is.
        if (std::isfinite(ratio) && ratio > 0.0f)
        {
            OrrinEngine::QualitySettings::set_lodBias(bias * ratio);
            // Also serves as the flag that a bias is waiting to be restored. It holds the
            // detector's value, not the one in force, so repeated raises do not multiply.
            m_LodBiasRaisedFrom = bias;
        }
    }
}

void CameraCullController::OnWillRenderObject()
{
    // Comes before the test of m_EnableOverdraw, so a raised bias is given back even if overdraw
    // was switched off since the cull. Further calls in the same frame find 0 and skip it.
    if (m_LodBiasRaisedFrom > 0.0f)
    {
        OrrinEngine::QualitySettings::set_lodBias(m_LodBiasRaisedFrom);
        m_LodBiasRaisedFrom = 0.0f;
    }
    if (!m_EnableOverdraw || !Object::op_Implicit(m_MainCamera))
        return;
    // Culling kept what the wide angle sees; the picture is drawn with the camera's own.
    m_MainCamera->set_fieldOfView(_fovCache);
    // The resets follow the angle, so that the matrices are worked out again from the restored
    // value.
    m_MainCamera->ResetWorldToCameraMatrix();
    m_MainCamera->ResetProjectionMatrix();
}

void CameraCullHackScript::Awake()
{
    parentController = reinterpret_cast<CameraCullController*>(
        GetComponentInParent(ScriptRuntime::TypeObjectOf<CameraCullController>()));
}

void CameraCullHackScript::OnWillRenderObject()
{
    if (Object::op_Implicit(parentController))
        parentController->OnWillRenderObject();
}

void FollowGameObject::Update()
{
    if (!Object::op_Implicit(followGameObject))
        return;
    ScriptRuntime::Ref<OrrinEngine::Transform> own(get_transform());
    const Vector3 up(0.0f, height, 0.0f);
    const Vector3 target = followGameObject->get_localPosition();
    // The height is taken off before measuring, so it does not count towards the distance. With
    // the target at the origin, height 2, distance 5 and this object at (0, 2, 10), dir is (0, 0,
    // 1) and the new position (0, 2, 5). Both positions are local, so the distance holds only
    // under a common parent.
    const Vector3 dir = Vector3::Normalize((own->get_localPosition() - up) - target);
    own->set_localPosition(target + dir * distance + up);
    // Since dir leaves the height out, the view runs parallel to the line to the target's own
    // level and does not tilt down by the height.
    own->set_localRotation(Quaternion::LookRotation(-dir));
}

void FollowGameObject::SetInitialPositionAndOrientation()
{
    if (!Object::op_Implicit(followGameObject))
        return;
    ScriptRuntime::Ref<OrrinEngine::Transform> own(get_transform());
    // Takes the target's own rotation, so both face the same way; the next Update turns this
    // object to look back along dir.
    own->set_localRotation(followGameObject->get_localRotation());
    own->set_localPosition(followGameObject->get_localPosition() + followGameObject->get_forward() * distance +
                           Vector3(0.0f, height, 0.0f));
}

}

SCRIPT_DEFINE_CLASS(Game::CameraCullController, Game::SingletonBehaviourBase, "", "CameraCullController",
                    Game::GetScriptImage)
{
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(preCullFOV);
    SCRIPT_FIELD(m_EnableOverdraw, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(m_MainCamera, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(_fovCache, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(m_LodBiasRaisedFrom, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnPreCull);
    SCRIPT_METHOD(OnWillRenderObject);
    SCRIPT_METHOD(set_EnableOverdraw);
    SCRIPT_METHOD(get_EnableOverdraw);
}

SCRIPT_DEFINE_CLASS(Game::CameraCullHackScript, OrrinEngine::ScriptBehaviour, "", "CameraCullHackScript",
                    Game::GetScriptImage)
{
    // Awake overwrites whatever value the data brings for this field.
    SCRIPT_FIELD(parentController);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnWillRenderObject);
}

SCRIPT_DEFINE_CLASS(Game::FollowGameObject, OrrinEngine::ScriptBehaviour, "", "FollowGameObject", Game::GetScriptImage)
{
    SCRIPT_FIELD(followGameObject);
    SCRIPT_FIELD(distance);
    SCRIPT_FIELD(height);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(SetInitialPositionAndOrientation);
}
