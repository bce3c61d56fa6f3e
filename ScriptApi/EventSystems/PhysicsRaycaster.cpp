/*
 * Turns a pointer position into a ray through the event camera and appends a RaycastResult for
 * each collider it hits. The 3D version sorts its hits by distance, while the 2D version keeps the
 * order of the query and adds sprite sorting data. Both use the same camera lookup and the same
 * layer mask, and both add nothing when there is no camera. Results go onto a list that may
 * already hold entries, so each index is the position in the whole list.
 */
#include "ScriptApi/EventSystems/PhysicsRaycaster.h"

#include <algorithm>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Core/Object.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/EventSystems/PointerEventData.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Physics/Physics2D.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Sprite.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Transform/Transform.h"

namespace OrrinEngine::EventSystems
{
namespace
{
// Fills the fields that 3D and 2D hits have in common; the sorting fields keep their defaults
// unless the caller sets them.
RaycastResult PhysicsRaycasterHit(BaseRaycaster* module, GameObject* hit, float distance, Vector3 point, Vector3 normal,
                                  int32_t index)
{
    RaycastResult result;
    result.m_GameObject = hit;
    result.module = module;
    result.distance = distance;
    result.worldPosition = point;
    result.worldNormal = normal;
    result.index = float(index);
    return result;
}
} // namespace

// Looks for a camera on the same object and remembers it. When there is none, the main camera is
// fetched anew on each call and not stored, so a change of main camera is followed.
Camera* PhysicsRaycaster::get_eventCamera()
{
    if (!OrrinEngine::Object::op_Implicit(m_EventCamera))
        m_EventCamera = GetComponent<Camera>().Get();
    return m_EventCamera ? m_EventCamera : Camera::get_main();
}

int32_t PhysicsRaycaster::get_depth()
{
    // Called through the virtual slot so that a derived raycaster's own camera is used; the other
    // methods here do the same.
    Camera* camera = ScriptRuntime::CallVirtual<&BaseRaycaster::get_eventCamera>(this);
    // The cast cuts toward zero, so a depth of 2.7 gives 2 and -1.5 gives -1.
    return OrrinEngine::Object::op_Implicit(camera) ? int32_t(camera->get_depth()) : 0xFFFFFF;
}

int32_t PhysicsRaycaster::get_finalEventMask()
{
    Camera* camera = ScriptRuntime::CallVirtual<&BaseRaycaster::get_eventCamera>(this);
    // A layer must be both drawn by the camera and allowed by the event mask: culling bits 0111
    // and event bits 0101 leave 0101. The default event mask of -1 has every bit set and so leaves
    // the culling mask as it is.
    return OrrinEngine::Object::op_Implicit(camera) ? camera->get_cullingMask() & m_EventMask.m_Mask : kNoEventMaskSet;
}

void PhysicsRaycaster::Raycast(PointerEventData* eventData, RaycastResultList* resultAppendList)
{
    Camera* camera = ScriptRuntime::CallVirtual<&BaseRaycaster::get_eventCamera>(this);
    if (!OrrinEngine::Object::op_Implicit(camera))
        return;
    const Ray ray = camera->ScreenPointToRay(Vector3(eventData->position.x, eventData->position.y, 0));
    // The ray's length is the depth between the clip planes: 0.3 and 1000 give 999.7.
    const float distance = camera->get_farClipPlane() - camera->get_nearClipPlane();
    ScriptRuntime::ArrayOf<RaycastHit>* hits = Physics::RaycastAll(ray, distance, get_finalEventMask());
    // Puts the nearest hit first, so that the indexes given below rise with distance. Hits at
    // equal distance may come out in either order.
    if (hits->get_Length() > 1)
        std::sort(hits->Data(), hits->Data() + hits->get_Length(),
                  [](const RaycastHit& a, const RaycastHit& b) { return a.m_Distance < b.m_Distance; });
    for (int32_t i = 0; i < hits->get_Length(); ++i)
    {
        const RaycastHit& hit = hits->Data()[i];
        // The count is read before the result is added, so it is the slot the result will take:
        // with two entries already present, the first hit gets index 2 and the next 3.
        resultAppendList->Add(PhysicsRaycasterHit(this, hit.m_Collider->get_gameObject().Get(), hit.m_Distance,
                                                  hit.m_Point, hit.m_Normal, resultAppendList->get_Count()));
    }
}

void Physics2DRaycaster::Raycast(PointerEventData* eventData, RaycastResultList* resultAppendList)
{
    Camera* camera = ScriptRuntime::CallVirtual<&BaseRaycaster::get_eventCamera>(this);
    if (!OrrinEngine::Object::op_Implicit(camera))
        return;
    const Ray ray = camera->ScreenPointToRay(Vector3(eventData->position.x, eventData->position.y, 0));
    const float distance = camera->get_farClipPlane() - camera->get_nearClipPlane();
    // Only x and y of the ray are passed on; the 2D query has no depth axis.
    ScriptRuntime::ArrayOf<RaycastHit2D>* hits =
        Physics2D::RaycastAll(Vector2(ray.m_Origin.x, ray.m_Origin.y), Vector2(ray.m_Direction.x, ray.m_Direction.y),
                              distance, get_finalEventMask());
    for (int32_t i = 0; i < hits->get_Length(); ++i)
    {
        const RaycastHit2D& hit = hits->Data()[i];
        GameObject* hitObject = hit.get_collider()->get_gameObject().Get();
        // Measured to the hit's body (or collider), not to the point the ray met.
        const float toHit =
            Vector3::Distance(camera->get_transform()->get_position(), hit.get_transform()->get_position());
        // The 2D point and normal get a z of 0 to fit the shared 3D fields.
        RaycastResult result = PhysicsRaycasterHit(this, hitObject, toHit, Vector3(hit.get_point().x, hit.get_point().y, 0),
                                                   Vector3(hit.get_normal().x, hit.get_normal().y, 0),
                                                   resultAppendList->get_Count());
        // Only a sprite renderer on the hit object itself supplies sorting values.
        if (SpriteRenderer* sprite = hitObject->GetComponent<SpriteRenderer>().Get())
        {
            result.sortingLayer = sprite->get_sortingLayerID();
            result.sortingOrder = sprite->get_sortingOrder();
        }
        resultAppendList->Add(result);
    }
}
} // namespace OrrinEngine::EventSystems

SCRIPT_DEFINE_CLASS(OrrinEngine::EventSystems::PhysicsRaycaster, OrrinEngine::EventSystems::BaseRaycaster,
                    "OrrinEngine.EventSystems", "PhysicsRaycaster", OrrinEngine::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Raycaster = OrrinEngine::EventSystems::PhysicsRaycaster;
    builder.Constant("kNoEventMaskSet", Raycaster::kNoEventMaskSet);
    // The cached camera is left out of serialized data, so a loaded component looks it up again.
    builder.Field<&Raycaster::m_EventCamera>("m_EventCamera", kFieldFamily | kFieldNotSerialized);
    // The mask is not a public field, so it carries the attribute that has it saved all the same.
    builder.Field<&Raycaster::m_EventMask>("m_EventMask", kFieldFamily).Attribute<OrrinEngine::SerializeField>();
    builder.Override<&Raycaster::get_eventCamera>("get_eventCamera");
    builder.Virtual<&Raycaster::get_depth>("get_depth");
    SCRIPT_METHOD(get_finalEventMask);
    SCRIPT_METHOD(get_eventMask);
    SCRIPT_METHOD(set_eventMask);
    builder.Override<&Raycaster::Raycast>("Raycast");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::EventSystems::Physics2DRaycaster, OrrinEngine::EventSystems::PhysicsRaycaster,
                    "OrrinEngine.EventSystems", "Physics2DRaycaster", OrrinEngine::GetScriptImage)
{
    // Raycast is the only override; camera, depth and mask come from PhysicsRaycaster.
    builder.Override<&OrrinEngine::EventSystems::Physics2DRaycaster::Raycast>("Raycast");
}
