/*
 * Works out which object lies under the mouse in three categories and turns changes since the last
 * frame into messages. DoSendMouseEvents clears m_CurrentHit, lets the cameras fill it in array
 * order, later ones overwriting earlier ones, then calls SendEvents once per category. SendEvents
 * checks the hit against m_MouseDownHit for the button and m_LastHit for hovering, then stores it
 * as the next m_LastHit. SendEvents reads arrays that EnsureState makes, so it has to be reached
 * through DoSendMouseEvents.
 */
#include "ScriptApi/Services/SendMouseEvents.h"

#include <cmath>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/GUI/GUIElement.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Maths/Rect.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Physics/Physics2D.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Input.h"

namespace OrrinEngine
{

void HitInfo::SendMessage(System::String* name)
{
    ScriptRuntime::NullCheck(target)->SendMessage(name, nullptr, SendMessageOptions::DontRequireReceiver);
}

bool HitInfo::op_Implicit(HitInfo exists)
{
    return OrrinEngine::Object::op_Implicit(reinterpret_cast<OrrinEngine::Object*>(exists.target)) &&
           OrrinEngine::Object::op_Implicit(reinterpret_cast<OrrinEngine::Object*>(exists.camera));
}

bool HitInfo::Compare(HitInfo lhs, HitInfo rhs)
{
    // Two empty hits compare equal, which keeps SendEvents quiet while the pointer stays over
    // nothing. The same target found by another camera compares unequal.
    return OrrinEngine::Object::op_Equality(reinterpret_cast<OrrinEngine::Object*>(lhs.target),
                                            reinterpret_cast<OrrinEngine::Object*>(rhs.target)) &&
           OrrinEngine::Object::op_Equality(reinterpret_cast<OrrinEngine::Object*>(lhs.camera),
                                            reinterpret_cast<OrrinEngine::Object*>(rhs.camera));
}

ScriptRuntime::ArrayOf<HitInfo>* SendMouseEvents::m_LastHit = nullptr;
ScriptRuntime::ArrayOf<HitInfo>* SendMouseEvents::m_MouseDownHit = nullptr;
ScriptRuntime::ArrayOf<HitInfo>* SendMouseEvents::m_CurrentHit = nullptr;
ScriptRuntime::ArrayOf<Camera*>* SendMouseEvents::m_Cameras = nullptr;
ScriptRuntime::ArrayOf<RaycastHit2D>* SendMouseEvents::m_MouseRayHits2D = nullptr;

void SendMouseEvents::EnsureState()
{
    // m_LastHit alone tells whether the arrays exist, so the four are made together. The length 3
    // covers the category indices 0 to 2.
    if (m_LastHit != nullptr)
        return;
    m_LastHit = ScriptRuntime::ArrayOf<HitInfo>::New(3);
    m_MouseDownHit = ScriptRuntime::ArrayOf<HitInfo>::New(3);
    m_CurrentHit = ScriptRuntime::ArrayOf<HitInfo>::New(3);
    m_MouseRayHits2D = ScriptRuntime::ArrayOf<RaycastHit2D>::New(1);
}

void SendMouseEvents::DoSendMouseEvents(int32_t mouseUsed, int32_t skipRTCameras)
{
    EnsureState();
    const Vector3 mousePosition = Input::get_mousePosition();
    const int32_t count = Camera::get_allCamerasCount();
    // The array is reused while the camera count is steady, which avoids an allocation each frame.
    if (m_Cameras == nullptr || m_Cameras->get_Length() != count)
        m_Cameras = ScriptRuntime::ArrayOf<Camera*>::New(count);
    const int32_t filled = Camera::GetAllCameras(m_Cameras);
    HitInfo* current = m_CurrentHit->Data();
    // Clearing first means that a category no camera fills ends as nothing, so an object hovered
    // last frame gets OnMouseExit.
    for (int32_t i = 0; i < 3; ++i)
        current[i] = HitInfo();

    // When the GUI has used the mouse the hits stay empty, but SendEvents still runs below, so a
    // hovered object gets its exit and a pressed one its drag or release.
    if (mouseUsed == 0)
    {
        for (int32_t i = 0; i < filled; ++i)
        {
            Camera* camera = m_Cameras->Data()[i];
            if (!OrrinEngine::Object::op_Implicit(camera))
                continue;
            if (skipRTCameras != 0 &&
                OrrinEngine::Object::op_Implicit(reinterpret_cast<OrrinEngine::Object*>(camera->get_targetTexture())))
                continue;
            if (!camera->get_pixelRect().Contains(mousePosition))
                continue;
            // This comes before the event mask test, so a camera with a zero mask still finds GUI
            // elements. A layer that hits nothing erases an earlier camera's element, while a
            // camera without a layer leaves it.
            if (GUILayer* layer = camera->GetComponent<GUILayer>().Get())
            {
                if (GUIElement* element = layer->HitTest(mousePosition))
                    current[m_HitIndexGUI] = HitInfo{element->get_gameObject().Get(), camera};
                else
                    current[m_HitIndexGUI] = HitInfo();
            }
            if (camera->get_eventMask() == 0)
                continue;
            const Ray ray = camera->ScreenPointToRay(mousePosition);
            const float dz = ray.get_direction().z;
            // Turns the depth between the clip planes into a length along the ray: near 1, far 101
            // and a direction z of 0.5 give 100 / 0.5 = 200. A z of about 0 would make the
            // division useless, so the ray is unlimited instead.
            const float distance = Mathf::Approximately(0.0f, dz)
                                       ? INFINITY
                                       : std::fabs((camera->get_farClipPlane() - camera->get_nearClipPlane()) / dz);
            // Layer 2 is "Ignore Raycast".
            const int32_t mask = camera->get_cullingMask() & camera->get_eventMask() & ~4;
            const CameraClearFlags clear = camera->get_clearFlags();
            // A camera that clears to skybox or colour covers what earlier cameras drew, so its
            // miss also erases their hit. With other clear flags a miss leaves the earlier hit in
            // place.
            const bool clears = clear == CameraClearFlags::Skybox || clear == CameraClearFlags::SolidColor;

            RaycastHit hit;
            if (Physics::Raycast(ray, hit, distance + 1.0f, mask))
            {
                // The body's object goes before the collider's, so a body with several child
                // colliders gets its messages as one object.
                Rigidbody* body = hit.get_rigidbody();
                GameObject* target = body != nullptr ? body->get_gameObject().Get()
                                                     : hit.get_collider()->get_gameObject().Get();
                current[m_HitIndexPhysics3D] = HitInfo{target, camera};
            }
            else if (clears)
                current[m_HitIndexPhysics3D] = HitInfo();

            if (m_MouseRayHits2D == nullptr)
                m_MouseRayHits2D = ScriptRuntime::ArrayOf<RaycastHit2D>::New(1);
            if (Physics2D::GetRayIntersectionNonAlloc(ray, m_MouseRayHits2D, distance, mask) == 1)
            {
                const RaycastHit2D& hit2D = m_MouseRayHits2D->Data()[0];
                Rigidbody2D* body = hit2D.get_rigidbody();
                GameObject* target = body != nullptr ? body->get_gameObject().Get()
                                                     : hit2D.get_collider()->get_gameObject().Get();
                current[m_HitIndexPhysics2D] = HitInfo{target, camera};
            }
            else if (clears)
                current[m_HitIndexPhysics2D] = HitInfo();
        }
    }
    for (int32_t i = 0; i < 3; ++i)
        SendEvents(i, m_CurrentHit->Data()[i]);
}

void SendMouseEvents::SendEvents(int32_t i, HitInfo hit)
{
    using ScriptRuntime::Str;
    const bool down = Input::GetMouseButtonDown(0);
    const bool held = Input::GetMouseButton(0);
    HitInfo* pressed = &m_MouseDownHit->Data()[i];
    if (down)
    {
        if (HitInfo::op_Implicit(hit))
        {
            *pressed = hit;
            pressed->SendMessage(Str("OnMouseDown"));
        }
    }
    else if (!held)
    {
        // A target or camera destroyed during the press fails this test, so no release is sent for
        // it.
        if (HitInfo::op_Implicit(*pressed))
        {
            // OnMouseUpAsButton needs the release to be over the pressed object, seen by the same
            // camera, and goes out before OnMouseUp.
            if (HitInfo::Compare(hit, *pressed))
                pressed->SendMessage(Str("OnMouseUpAsButton"));
            pressed->SendMessage(Str("OnMouseUp"));
            *pressed = HitInfo();
        }
    }
    else if (HitInfo::op_Implicit(*pressed))
    {
        // Goes to the object that was pressed, not the one now under the pointer. After a press on
        // A and a move onto B, A gets OnMouseDrag and OnMouseExit, then B gets OnMouseEnter and
        // OnMouseOver.
        pressed->SendMessage(Str("OnMouseDrag"));
    }

    HitInfo* last = &m_LastHit->Data()[i];
    if (HitInfo::Compare(hit, *last))
    {
        if (HitInfo::op_Implicit(hit))
            hit.SendMessage(Str("OnMouseOver"));
    }
    else
    {
        if (HitInfo::op_Implicit(*last))
            last->SendMessage(Str("OnMouseExit"));
        if (HitInfo::op_Implicit(hit))
        {
            hit.SendMessage(Str("OnMouseEnter"));
            hit.SendMessage(Str("OnMouseOver"));
        }
    }
    // Stored last, because the hover comparison above needs the previous frame's hit.
    m_LastHit->Data()[i] = hit;
}

} // namespace OrrinEngine

SCRIPT_DEFINE_STRUCT(OrrinEngine, HitInfo, "OrrinEngine", "HitInfo", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::HitInfo;
    builder.Field<&HitInfo::target>("target");
    builder.Field<&HitInfo::camera>("camera");
    builder.Method<&HitInfo::SendMessage>("SendMessage");
    builder.Method<&HitInfo::op_Implicit>("op_Implicit");
    builder.Method<&HitInfo::Compare>("Compare");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::SendMouseEvents, System::Object, "OrrinEngine", "SendMouseEvents",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::SendMouseEvents;
    using ScriptRuntime::kFieldPrivate;
    builder.Constant<int32_t>("m_HitIndexGUI", SendMouseEvents::m_HitIndexGUI, kFieldPrivate);
    builder.Constant<int32_t>("m_HitIndexPhysics3D", SendMouseEvents::m_HitIndexPhysics3D, kFieldPrivate);
    builder.Constant<int32_t>("m_HitIndexPhysics2D", SendMouseEvents::m_HitIndexPhysics2D, kFieldPrivate);
    builder.StaticField<&SendMouseEvents::m_LastHit>("m_LastHit", kFieldPrivate);
    builder.StaticField<&SendMouseEvents::m_MouseDownHit>("m_MouseDownHit", kFieldPrivate);
    builder.StaticField<&SendMouseEvents::m_CurrentHit>("m_CurrentHit", kFieldPrivate);
    builder.StaticField<&SendMouseEvents::m_Cameras>("m_Cameras", kFieldPrivate);
    builder.StaticField<&SendMouseEvents::m_MouseRayHits2D>("m_MouseRayHits2D", kFieldPrivate);
    // EnsureState is not registered; DoSendMouseEvents calls it itself, so a script caller has
    // nothing to prepare.
    builder.Method<&SendMouseEvents::DoSendMouseEvents>("DoSendMouseEvents");
    builder.Method<&SendMouseEvents::SendEvents>("SendEvents", ScriptRuntime::kMethodPrivate);
}
