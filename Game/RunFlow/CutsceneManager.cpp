/*
 * Plays one named sequence at a time through a camera whose projection it builds itself.
 * PlayCutscene finds the item, stops what was current, wakes the camera and the sequences and
 * starts the new one; StopCutscene puts all of that back to rest. The picture's centre offset goes
 * through UpdateCameraProjection and PerspectiveOffCenter into a stored matrix, which LateUpdate
 * hands to the camera.
 */
#include "Game/RunFlow/CutsceneManager.h"

#include "Game/GameImage.h"
#include "Game/Shared/Generic.h"
#include "Game/Sequencer/CsSequencer.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Transform/Transform.h"

#include <cmath>

namespace Game
{

using OrrinEngine::Object;
using ScriptRuntime::Literal;

namespace
{
// Behind the main camera's picture, which clears over it, unless a screen raises it.
constexpr float kCutsceneCameraDepth = -2.0f;
// The centre offset's unit: 1/800 of the near plane's extent.
constexpr float kCentreOffsetUnits = 800.0f;

void CutsceneManagerSetActive(OrrinEngine::GameObject* object, bool active)
{
    if (ObjectAlive(object))
        object->SetActive(active);
}
}

void CutsceneManager::Start()
{
    // The camera has to be found before StopCutscene runs, as that call resets it and builds the
    // first projection matrix from it.
    if (ObjectAlive(m_CutsceneCameraGameObject))
        m_CutsceneCamera = m_CutsceneCameraGameObject->GetComponent<OrrinEngine::Camera>().Get();
    StopCutscene();
}

void CutsceneManager::LateUpdate()
{
    // The camera is given the stored matrix every frame, so a new field of view, aspect or clip
    // plane shows only after UpdateCameraProjection has rebuilt it.
    if (ObjectAlive(m_CutsceneCamera))
        m_CutsceneCamera->set_projectionMatrix(m_PrjectionMatrix);
}

CutsceneItem* CutsceneManager::FindCutecene(System::String* name)
{
    if (m_CutsceneList == nullptr)
        return nullptr;
    for (CutsceneItem* item : *m_CutsceneList)
        if (item != nullptr && System::String::op_Equality(item->m_Name, name))
            return item;
    return nullptr;
}

void CutsceneManager::PlayCutscene(System::String* name)
{
    // Looked up before anything is stopped, so a wrong name leaves the current cutscene running.
    CutsceneItem* item = FindCutecene(name);
    if (item == nullptr)
    {
        OrrinEngine::Debug::LogError(reinterpret_cast<System::Object*>(System::String::Format(
            Literal<"Cut-Scene {0} not found!">(), reinterpret_cast<System::Object*>(name))));
        return;
    }
    // Must come before the camera and the sequences are woken below, because stopping puts both to
    // sleep.
    if (m_CurrentCutscene != nullptr)
        StopCutscene();
    if (ObjectAlive(m_CutsceneCamera))
    {
        m_CutsceneCamera->set_depth(kCutsceneCameraDepth);
        m_CutsceneCamera->get_gameObject()->SetActive(true);
        m_CutsceneCamera->set_clearFlags(OrrinEngine::CameraClearFlags::Depth);
    }
    CutsceneManagerSetActive(m_CutsceneSequences, true);
    // Set even if the item's sequence is gone, so get_IsPlaying then reports true until
    // StopCutscene.
    m_CurrentCutscene = item;
    if (ObjectAlive(item->m_Cutscene))
    {
        // Stopped first so that it starts afresh even if something else had left it running.
        item->m_Cutscene->Stop();
        item->m_Cutscene->Play();
    }
}

// The current cutscene is cleared here and not when its sequence runs out, so get_IsPlaying stays
// true until this is called. Everything after the first block runs with nothing playing too, which
// is how Start brings the scene to rest.
void CutsceneManager::StopCutscene()
{
    if (m_CurrentCutscene != nullptr)
    {
        if (ObjectAlive(m_CurrentCutscene->m_Cutscene))
            m_CurrentCutscene->m_Cutscene->Stop();
        m_CurrentCutscene = nullptr;
    }
    if (ObjectAlive(m_CutsceneObjects))
        Generic::HideChildren(m_CutsceneObjects, false);
    if (ObjectAlive(m_CutsceneCamera))
    {
        ScriptRuntime::Ref<OrrinEngine::Transform> camera = m_CutsceneCamera->get_transform();
        // Drops whatever local pose a sequence left on the camera, so the next one starts from its
        // parent's origin.
        camera->set_localRotation(OrrinEngine::Quaternion::get_identity());
        camera->set_localPosition(OrrinEngine::Vector3());
        m_CutsceneCamera->set_clearFlags(OrrinEngine::CameraClearFlags::Depth);
        // A screen may have sent the picture to a texture; null sends it back to the display.
        m_CutsceneCamera->set_targetTexture(nullptr);
        m_CutsceneCamera->set_depth(kCutsceneCameraDepth);
        m_CutsceneCamera->get_gameObject()->SetActive(false);
    }
    // The secondary camera may sit inside its object's rig (the magazine's stage): the rig is what sleeps.
    if (ObjectAlive(m_SubCutsceneCamera))
    {
        m_SubCutsceneCamera->set_targetTexture(nullptr);
        // With a rig present, the camera's own object stays active inside it and only the rig is
        // switched off below. Without one, the camera's object is switched off itself.
        if (!ObjectAlive(m_SubCutsceneCameraGameObject))
            m_SubCutsceneCamera->get_gameObject()->SetActive(false);
    }
    CutsceneManagerSetActive(m_SubCutsceneCameraGameObject, false);
    CutsceneManagerSetActive(m_CutsceneSequences, false);
    // Zeroed before the rebuild, so the matrix left behind is centred again.
    m_CenterFlocalPosition = OrrinEngine::Vector2();
    UpdateCameraProjection();
}

void CutsceneManager::PauseCutscene()
{
    if (m_CurrentCutscene != nullptr && ObjectAlive(m_CurrentCutscene->m_Cutscene))
        m_CurrentCutscene->m_Cutscene->Pause();
}

void CutsceneManager::ResumeCutscene()
{
    // Play comes without the Stop that PlayCutscene puts before it, because a paused sequence is
    // to carry on and not start over.
    if (m_CurrentCutscene != nullptr && ObjectAlive(m_CurrentCutscene->m_Cutscene))
        m_CurrentCutscene->m_Cutscene->Play();
}

void CutsceneManager::SetCutsceneTime(float seconds)
{
    if (m_CurrentCutscene != nullptr && ObjectAlive(m_CurrentCutscene->m_Cutscene))
        m_CurrentCutscene->m_Cutscene->set_RunningTime(seconds);
}

// Despite taking the form of a setter, it switches the object on or off and leaves the reference
// as it is.
void CutsceneManager::set_CutsceneCameraGameObject(bool active)
{
    CutsceneManagerSetActive(m_CutsceneCameraGameObject, active);
}

void CutsceneManager::set_SubCutsceneCameraGameObject(bool active)
{
    CutsceneManagerSetActive(m_SubCutsceneCameraGameObject, active);
}

void CutsceneManager::set_CameraCenterFlocalPosition(OrrinEngine::Vector2 value)
{
    m_CenterFlocalPosition = value;
    UpdateCameraProjection();
}

void CutsceneManager::UpdateCameraProjection()
{
    if (!ObjectAlive(m_CutsceneCamera))
        return;
    const float nearPlane = m_CutsceneCamera->get_nearClipPlane();
    const float farPlane = m_CutsceneCamera->get_farClipPlane();
    // Half the near plane's height; the last factor turns degrees into radians. With a near plane
    // of 0.3 and a field of view of 60, top is 0.3 * tan(30°), about 0.173, and at an aspect of
    // 16:9 right is about 0.308.
    const float top = nearPlane * std::tan(m_CutsceneCamera->get_fieldOfView() * 0.5f * 0.017453292f);
    const float bottom = -top;
    const float right = top * m_CutsceneCamera->get_aspect();
    const float left = -right;
    // An x offset of 80 is 80/800, a tenth of the near plane's width. Subtracting it from both
    // edges slides the window left, which moves the picture right by a tenth of its width; the
    // size of the window does not change.
    const float dx = m_CenterFlocalPosition.x * (right - left) / kCentreOffsetUnits;
    const float dy = m_CenterFlocalPosition.y * (2.0f * top) / kCentreOffsetUnits;
    PerspectiveOffCenter(left - dx, right - dx, bottom - dy, top - dy, nearPlane, farPlane);
}

void CutsceneManager::PerspectiveOffCenter(float left, float right, float bottom, float top, float nearPlane,
                                           float farPlane)
{
    // Each pair of opposite edges, and the two planes, must differ, as their differences are
    // divisors.
    OrrinEngine::Matrix4x4 m = OrrinEngine::Matrix4x4::get_identity();
    m.m00 = 2.0f * nearPlane / (right - left);
    m.m11 = 2.0f * nearPlane / (top - bottom);
    // Zero for a centred window. With the offset of 80 above it is -0.2, the sideways shift in a
    // clip space that is 2 wide.
    m.m02 = (right + left) / (right - left);
    m.m12 = (top + bottom) / (top - bottom);
    // Together with m23 this maps the near plane to -1 and the far plane to 1 after the divide.
    m.m22 = -(farPlane + nearPlane) / (farPlane - nearPlane);
    m.m23 = -(2.0f * farPlane * nearPlane) / (farPlane - nearPlane);
    // Makes w the distance in front of a camera that looks down negative z. m33 has to be cleared
    // as well, since the identity matrix starts it at 1.
    m.m32 = -1.0f;
    m.m33 = 0.0f;
    m_PrjectionMatrix = m;
}

}

SCRIPT_DEFINE_CLASS_FLAGS(Game::CutsceneItem, System::Object, "", "CutsceneItem", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(m_Name);
    SCRIPT_FIELD(m_Cutscene);
    SCRIPT_FIELD(m_Transform);
}

SCRIPT_DEFINE_CLASS(Game::CutsceneManager, Game::SingletonBehaviourBase, "", "CutsceneManager", Game::GetScriptImage)
{
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(m_CutsceneObjects);
    SCRIPT_FIELD(m_CutsceneCameraGameObject);
    SCRIPT_FIELD(m_SubCutsceneCameraGameObject);
    // Not saved, because Start fetches it from the camera object; the secondary camera is saved
    // and has to be assigned.
    SCRIPT_FIELD(m_CutsceneCamera, ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(m_SubCutsceneCamera);
    SCRIPT_FIELD(m_CutsceneList);
    SCRIPT_FIELD(m_CutsceneSequences);
    SCRIPT_FIELD(m_CurrentCutscene, ScriptRuntime::kFieldNotSerialized);
    // A saved offset does not last: Start calls StopCutscene, which zeroes it.
    SCRIPT_FIELD(m_CenterFlocalPosition);
    SCRIPT_FIELD(m_PrjectionMatrix, ScriptRuntime::kFieldNotSerialized);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(LateUpdate);
    SCRIPT_METHOD(PlayCutscene);
    SCRIPT_METHOD(StopCutscene);
    SCRIPT_METHOD(PauseCutscene);
    SCRIPT_METHOD(ResumeCutscene);
    SCRIPT_METHOD(SetCutsceneTime);
    SCRIPT_METHOD(RestartCutscene);
    SCRIPT_METHOD(FindCutecene);
    SCRIPT_METHOD(get_IsPlaying);
    SCRIPT_METHOD(get_CutsceneCamera);
    SCRIPT_METHOD(get_SubCutsceneCamera);
    SCRIPT_METHOD(set_CutsceneCameraGameObject);
    SCRIPT_METHOD(set_SubCutsceneCameraGameObject);
    SCRIPT_METHOD(get_CameraCenterFlocalPosition);
    SCRIPT_METHOD(set_CameraCenterFlocalPosition);
    SCRIPT_METHOD(UpdateCameraProjection);
    SCRIPT_METHOD(PerspectiveOffCenter);
}
