/*
 * Keeps a table of camera behaviours, each giving a position, rotation and field of view, and once
 * a frame puts the current one's pose, or a weighted mix of two, on the main camera. Start fills
 * the table and picks the default; BeginUse then changes which behaviours are current and last,
 * and LateUpdate reads the pair and moves the weight from 0 to 1. The pair, the weight and
 * m_InTransition describe one blend and have to change together. The fog and LOD functions stand
 * apart from the blend and write straight to the bent-world controller and the two cameras.
 */
#include "Game/RunFlow/CameraController.h"

#include "Game/GameImage.h"
#include "Game/RunFlow/CameraBehaviour.h"
#include "Game/RunFlow/GrumBentWorldController.h"
#include "Game/Shared/TransitionList.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using OrrinEngine::Color;
using OrrinEngine::Mathf;
using ScriptRuntime::Ref;

void CameraController::Start()
{
    if (OrrinEngine::Object::op_Implicit(mainCameraSkyQuad))
        mainCameraSkyQuad->get_gameObject()->SetActive(true);
    // The table has to be filled before the default behaviour is looked up below, since BeginUse
    // ignores a null result.
    m_CameraBehaviours = ScriptRuntime::New<BehaviourMap>();
    auto* found = reinterpret_cast<ScriptRuntime::ArrayOf<CameraBehaviour*>*>(
        GetComponentsInChildren(ScriptRuntime::TypeObjectOf<CameraBehaviour>(), false));
    for (CameraBehaviour* behaviour : *found)
    {
        // Children named "Camera_Follow_A" and "Camera_Follow_B" both give "Follow": the first one
        // found is registered, the second is logged and left out, and gets neither a controller
        // nor a Reset.
        System::String* key = BehaviourKey(behaviour->get_gameObject()->get_name());
        // A name without the key, or a key taken already, would make the rig's choice depend on child order.
        if (key == nullptr || m_CameraBehaviours->ContainsKey(key))
        {
            OrrinEngine::Debug::LogError(reinterpret_cast<System::Object*>(System::String::Concat(
                ScriptRuntime::Literal<"[CameraController] Camera behaviour without a unique name key: ">(),
                behaviour->get_gameObject()->get_name())));
            continue;
        }
        m_CameraBehaviours->Add(key, behaviour);
        // The controller is set before Reset, so that a Reset which reads it finds this rig.
        behaviour->set_controller(this);
        behaviour->Reset();
    }
    // When this object has no such component, a controller given earlier through
    // set_BentWorldController stays in place.
    if (GrumBentWorldController* world = get_gameObject()->GetComponent<GrumBentWorldController>().Get())
        m_BentWorldController = world;
    // A default name that no registered child carries leaves the rig without a current behaviour,
    // and LateUpdate then does not touch the main camera.
    BeginUse(GetBehaviour(defaultBehaviour), false);
    m_AspectScale = 1.5f;
    // The first level has one camera so far: the whole range stays on it.
    if (OrrinEngine::Object::op_Implicit(m_LodCamera))
        CameraLod(m_LodDistance);
}

System::String* CameraController::BehaviourKey(System::String* objectName)
{
    if (objectName == nullptr)
        return nullptr;
    // "Camera" splits into one part and gives null, while "Camera_" splits into two and gives an
    // empty string, which is a valid key.
    auto* parts = objectName->Split(u'_');
    return parts->get_Length() > 1 ? (*parts)[1] : nullptr;
}

CameraBehaviour* CameraController::GetBehaviour(System::String* name)
{
    CameraBehaviour* behaviour = nullptr;
    // The map is null until Start has run, and a dictionary lookup throws on a null key, so both
    // are tested before TryGetValue.
    if (m_CameraBehaviours == nullptr || name == nullptr || !m_CameraBehaviours->TryGetValue(name, behaviour))
        return nullptr;
    return behaviour;
}

void CameraController::BeginUse(CameraBehaviour* b, bool transition)
{
    if (!OrrinEngine::Object::op_Implicit(b))
        return;
    // Asking again for the current behaviour never calls its BeginUse a second time, and asking
    // with transition set lets a running blend go on from its present weight.
    if (b == m_CurrentBehaviour)
    {
        // A cut to the camera already being blended into ends the blend: the run's board begins a blend to the
        // follow camera just before the intro's end cuts to it, and the blend from the intro's camera, which faces
        // the hero, swings through a view without him.
        if (!transition && m_InTransition)
        {
            m_InTransition = false;
            m_TransitionWeight = 1.0f;
            if (OrrinEngine::Object::op_Implicit(m_LastBehaviour))
                m_LastBehaviour->EndUse();
        }
        return;
    }
    // When a switch to C interrupts a blend from A to B, A is ended here, because m_LastBehaviour
    // is about to be overwritten with B. It has to happen before b->BeginUse: if C is A again, the
    // opposite order would end the behaviour just begun.
    if (m_InTransition && OrrinEngine::Object::op_Implicit(m_LastBehaviour))
        m_LastBehaviour->EndUse();
    b->BeginUse();
    // The new pose exists before the first blend reads it.
    b->InternalUpdate();
    // The pair moves only after b has begun, so code called from b's BeginUse still sees the
    // outgoing behaviour as current.
    m_LastBehaviour = m_CurrentBehaviour;
    m_CurrentBehaviour = b;
    const bool hasLast = OrrinEngine::Object::op_Implicit(m_LastBehaviour);
    m_InTransition = transition && hasLast;
    m_TransitionWeight = 0.0f;
    m_TransitionTime = b->transitionTime;
    // Without a transition, without a last behaviour or with a time of zero or less, the new pose
    // counts in full from the next LateUpdate. The test on the time also keeps that zero from
    // becoming the divisor of the weight's step.
    if (!(transition && hasLast && b->transitionTime > 0.0f))
    {
        m_TransitionWeight = 1.0f;
        // Still set only when a blend was asked for but its time is not positive. No LateUpdate
        // will finish that blend, so the last behaviour is ended here.
        if (m_InTransition)
        {
            m_InTransition = false;
            m_LastBehaviour->EndUse();
        }
    }
}

void CameraController::BeginUse(System::String* name, bool transition)
{
    // An unknown name resolves to null, which leaves the current behaviour in use.
    BeginUse(GetBehaviour(name), transition);
}

void CameraController::BeginUse(System::String* name, float transitionTime)
{
    BeginUse(GetBehaviour(name), true);
    // Written after the call, because BeginUse has just stored the behaviour's own transitionTime
    // in the same field.
    m_TransitionTime = transitionTime;
}

void CameraController::EndUse(CameraBehaviour* b)
{
    // Passes the call on without changing m_CurrentBehaviour: if b is the current one, LateUpdate
    // goes on updating it and using its pose.
    if (OrrinEngine::Object::op_Implicit(b))
        b->EndUse();
}

void CameraController::OnSceneTransposed(OrrinEngine::Vector3 offset)
{
    Ref<OrrinEngine::Transform> rig(get_transform());
    rig->set_localPosition(rig->get_localPosition() - offset);
}

void CameraController::LateUpdate()
{
    // Runs ahead of the early return below, so the screen is cleared even while no behaviour is
    // current. The enabled flag is written only when it changes.
    if (OrrinEngine::Object::op_Implicit(m_ScreenClearCamera) && OrrinEngine::Object::op_Implicit(mainCamera))
    {
        const bool off = !mainCamera->get_gameObject()->get_activeInHierarchy();
        if (m_ScreenClearCamera->get_enabled() != off)
            m_ScreenClearCamera->set_enabled(off);
    }
    if (!OrrinEngine::Object::op_Implicit(m_CurrentBehaviour))
        return;
    // The behaviours in use bend the world between them, at their weights.
    if (OrrinEngine::Object::op_Implicit(m_BentWorldController))
    {
        // Both sizes start from zero each frame, ahead of the UpdateBentWorld calls, so that no
        // bend is carried over from the frame before.
        m_BentWorldController->_BW_X_Bend_Size_GLOBAL = 0.0f;
        m_BentWorldController->_BW_Y_Bend_Size_GLOBAL = 0.0f;
    }
    Ref<CameraBehaviour> current(m_CurrentBehaviour);
    current->InternalUpdate();
    current->InterpolateUpdateResults();
    current->UpdateBentWorld(m_BentWorldController, m_TransitionWeight);
    Ref<OrrinEngine::Transform> camera(mainCameraTransform);
    Ref<OrrinEngine::Camera> main(mainCamera);
    if (m_InTransition && OrrinEngine::Object::op_Implicit(m_LastBehaviour))
    {
        // The outgoing behaviour is updated too, so the blend starts from where it would be now
        // and not from a frozen pose.
        Ref<CameraBehaviour> last(m_LastBehaviour);
        last->InternalUpdate();
        last->InterpolateUpdateResults();
        // One weight serves the bend, the pose and the field of view of this frame; it is advanced
        // only after all of them have used it.
        const float w = m_TransitionWeight;
        last->UpdateBentWorld(m_BentWorldController, 1.0f - w);
        camera->set_localPosition(OrrinEngine::Vector3::Lerp(last->position, current->position, w));
        camera->set_localRotation(OrrinEngine::Quaternion::Lerp(last->rotation, current->rotation, w));
        // At w = 0.25, with 60 degrees for the current and 40 for the last behaviour, this gives
        // 15 + 30 = 45.
        main->set_fieldOfView(w * current->fieldOfView + (1.0f - w) * last->fieldOfView);
        // With a time of 1 second and frames of 0.25, the weights drawn are 0, 0.25, 0.5 and 0.75.
        // The fourth frame brings the weight to 1 and ends the blend, and the fifth takes the
        // current pose directly.
        m_TransitionWeight += OrrinEngine::Time::get_deltaTime() / m_TransitionTime;
        if (m_TransitionWeight >= 1.0f)
        {
            m_InTransition = false;
            m_TransitionWeight = 1.0f;
            last->EndUse();
        }
    }
    else
    {
        camera->set_localPosition(current->position);
        camera->set_localRotation(current->rotation);
        main->set_fieldOfView(current->fieldOfView);
    }
    // Both cameras draw parts of one view, so the LOD camera needs the angle just set, blended or
    // not; otherwise the picture would not meet at the split.
    if (OrrinEngine::Object::op_Implicit(m_LodCamera))
        m_LodCamera->set_fieldOfView(main->get_fieldOfView());
}

bool CameraController::get_BendWorld()
{
    return OrrinEngine::Object::op_Implicit(m_BentWorldController) && m_BentWorldController->bIsDisabled;
}

void CameraController::set_BendWorld(bool value)
{
    // Without a controller the value is dropped, and get_BendWorld goes on returning false.
    if (OrrinEngine::Object::op_Implicit(m_BentWorldController))
        m_BentWorldController->bIsDisabled = value;
}

// Both records and the bent-world controller must exist. With fogEnd at 80 in the first record and
// 40 in the second, t = 0.25 sets 70.
void CameraController::LerpFog(TransitionList* from, TransitionList* to, float t)
{
    Ref<TransitionList> a(from);
    Ref<TransitionList> b(to);
    Ref<GrumBentWorldController> world(m_BentWorldController);
    // The switch cannot be blended: it takes the target's value from the first call on, even at t
    // = 0.
    world->enableFog = b->fogActive;
    world->_BW_Fog_Color_GLOBAL = Color::Lerp(a->fogColor, b->fogColor, t);
    world->_BW_Fog_Density_GLOBAL = Mathf::Lerp(a->fogDensity, b->fogDensity, t);
    world->_BW_Fog_Start_GLOBAL = Mathf::Lerp(a->fogStart, b->fogStart, t);
    world->_BW_Fog_End_GLOBAL = Mathf::Lerp(a->fogEnd, b->fogEnd, t);
    world->_Fog_2_Color_GLOBAL = Color::Lerp(a->fog2Color, b->fog2Color, t);
    world->_Fog_2_Density_GLOBAL = Mathf::Lerp(a->fog2Density, b->fog2Density, t);
    world->_Fog_2_Start_GLOBAL = Mathf::Lerp(a->fog2Start, b->fog2Start, t);
    world->_Fog_2_End_GLOBAL = Mathf::Lerp(a->fog2End, b->fog2End, t);
    // The first band reaches the shaders through the controller's own update; the second has no such update.
    world->UpdateVars();
}

// Reads the same nine values that LerpFog writes, so a saved record can serve as either end of a
// later blend. A fog value added to one function has to be added to the other.
void CameraController::SaveFog(TransitionList* into)
{
    Ref<TransitionList> record(into);
    Ref<GrumBentWorldController> world(m_BentWorldController);
    record->fogActive = world->enableFog;
    record->fogColor = world->_BW_Fog_Color_GLOBAL;
    record->fogDensity = world->_BW_Fog_Density_GLOBAL;
    record->fogStart = world->_BW_Fog_Start_GLOBAL;
    record->fogEnd = world->_BW_Fog_End_GLOBAL;
    record->fog2Color = world->_Fog_2_Color_GLOBAL;
    record->fog2Density = world->_Fog_2_Density_GLOBAL;
    record->fog2Start = world->_Fog_2_Start_GLOBAL;
    record->fog2End = world->_Fog_2_End_GLOBAL;
}

void CameraController::CameraLod(float split)
{
    Ref<OrrinEngine::Camera> main(mainCamera);
    Ref<OrrinEngine::Camera> lod(m_LodCamera);
    constexpr float kOverlap = 0.01f;
    // With a split of 15 and a far distance of 120, the main camera draws from m_NearDistance to
    // 15.01 and the LOD camera from 15 to 120. The overlap keeps a gap from opening between the
    // two ranges.
    if (split > 0.0f && split <= m_FarDistance)
    {
        main->set_enabled(true);
        lod->set_enabled(true);
        lod->set_nearClipPlane(split);
        lod->set_farClipPlane(m_FarDistance);
        main->set_nearClipPlane(m_NearDistance);
        main->set_farClipPlane(split + kOverlap);
    }
    else if (split > m_FarDistance)
    {
        lod->set_nearClipPlane(m_NearDistance);
        lod->set_farClipPlane(m_FarDistance);
        main->set_enabled(false);
    }
    else
    {
        // Debug_ToogleLod(false) arrives here with -1. The planes are set again because an earlier
        // split left the main camera's far plane just past that split.
        main->set_nearClipPlane(m_NearDistance);
        main->set_farClipPlane(m_FarDistance);
        lod->set_enabled(false);
    }
}

}

SCRIPT_DEFINE_CLASS(Game::CameraController, Game::SingletonBehaviourBase, "", "CameraController", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    using Self = Game::CameraController;
    SCRIPT_FIELD(focusTransform);
    SCRIPT_FIELD(defaultBehaviour);
    SCRIPT_FIELD(mainCamera);
    SCRIPT_FIELD(mainCameraTransform);
    SCRIPT_FIELD(mainCameraSkyQuad);
    SCRIPT_FIELD(m_LodCamera);
    SCRIPT_FIELD(m_ScreenClearCamera);
    SCRIPT_FIELD(m_LodDistance);
    SCRIPT_FIELD(m_NearDistance);
    SCRIPT_FIELD(m_FarDistance);
    // From here on the fields are marked as not serialized: they hold state that is set while the
    // game runs, unlike the references and distances above, which come with the data.
    SCRIPT_FIELD(m_TransitionWeight, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_TransitionTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_LastBehaviour, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CurrentBehaviour, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CameraBehaviours, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_AspectScale, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_BentWorldController, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_InTransition, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(LateUpdate);
    SCRIPT_METHOD(OnSceneTransposed);
    // The three overloads share one script name, and each cast picks one of them by signature; a
    // bare &Self::BeginUse would be ambiguous.
    builder.Method<static_cast<void (Self::*)(Game::CameraBehaviour*, bool)>(&Self::BeginUse)>("BeginUse");
    builder.Method<static_cast<void (Self::*)(System::String*, bool)>(&Self::BeginUse)>("BeginUse");
    builder.Method<static_cast<void (Self::*)(System::String*, float)>(&Self::BeginUse)>("BeginUse");
    SCRIPT_METHOD(EndUse);
    SCRIPT_METHOD(GetBehaviour);
    SCRIPT_METHOD(BehaviourKey);
    SCRIPT_METHOD(get_AspectScale);
    SCRIPT_METHOD(get_InTransition);
    SCRIPT_METHOD(set_InTransition);
    SCRIPT_METHOD(get_FarDistance);
    SCRIPT_METHOD(set_FarDistance);
    SCRIPT_METHOD(get_CurrentBehaviour);
    SCRIPT_METHOD(get_BentWorldController);
    SCRIPT_METHOD(set_BentWorldController);
    SCRIPT_METHOD(get_BendWorld);
    SCRIPT_METHOD(set_BendWorld);
    SCRIPT_METHOD(LerpFog);
    SCRIPT_METHOD(SaveFog);
    SCRIPT_METHOD(CameraLod);
    SCRIPT_METHOD(Debug_ToogleLod);
}
