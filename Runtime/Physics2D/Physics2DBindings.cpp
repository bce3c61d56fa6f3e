/*
 * Binds script-visible physics calls to the native manager, bodies and colliders. Queries run into
 * native hit records, which are copied bytewise into script records before the collider pointer in
 * each is exchanged for a script object. Property calls resolve their script object through Self
 * and forward the value. Queries tolerate a missing manager and return an empty result.
 * RegisterPhysics2DInternalCalls has to run before scripts use any of these entry points.
 */
#include "Runtime/Physics2D/Physics2DBindings.h"

#include <cstring>
#include <vector>

#include "Runtime/Math/Ray.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"

// Native side of the 2D physics script classes. Hits come back with native colliders, which become their script
// objects in the records the scripts see.

namespace
{
// The script hit record: the engine's with the collider replaced by its script object.
struct ScriptRaycastHit2D
{
    Vector2f centroid;
    Vector2f point;
    Vector2f normal;
    float distance;
    float fraction;
    // Between the bytewise copy and ToScriptHit this slot holds the native Collider2D pointer, not
    // a script object.
    ScriptingObjectPtr collider;
};
// This checks the size only. The order and types of the fields must also be kept in step with
// RaycastHit2D by hand, or the copy would put values in the wrong members.
static_assert(sizeof(ScriptRaycastHit2D) == sizeof(RaycastHit2D), "the hit records are copied whole");

struct ScriptRay
{
    Vector3f origin;
    Vector3f direction;
};

// Throws into the script when the script object has no native counterpart, so the callers below
// can use the reference without a null check.
template <class T>
T& Self(ScriptingObjectPtr self)
{
    return *ScriptingObjectToNativeOrThrow<T>(self);
}

// Call it exactly once per copied record: it reads the slot as a native pointer, and after the
// exchange that reading would be false. A null collider stays null.
void ToScriptHit(ScriptRaycastHit2D& hit)
{
    hit.collider = Physics2DWrapperOf(reinterpret_cast<Collider2D*>(hit.collider));
}

Physics2DManager* Manager()
{
    return GetPhysics2DManager();
}

// Asks for one hit at most. On a miss, or without a manager, the record is left untouched, so the
// caller must pass in one that already reads as no hit.
void Physics2D_Internal_Raycast(Vector2f& origin, Vector2f& direction, float distance, int32_t layerMask,
                                float minDepth, float maxDepth, ScriptRaycastHit2D& hit)
{
    RaycastHit2D native;
    if (Manager() == nullptr ||
        Manager()->Raycast(origin, direction, distance, layerMask, minDepth, maxDepth, &native, 1) != 1)
        return;
    std::memcpy(static_cast<void*>(&hit), &native, sizeof(native));
    ToScriptHit(hit);
}

// No hits give an array of length zero, not null, so scripts can loop over the result without a
// check.
ScriptingArrayPtr HitArray(const std::vector<RaycastHit2D>& hits)
{
    const int32_t count = int32_t(hits.size());
    ScriptingArrayPtr array =
        ScriptingArrayNew(GetCommonScriptingClasses().raycastHit2D, int32_t(sizeof(ScriptRaycastHit2D)), count);
    for (int32_t i = 0; i < count; ++i)
    {
        auto* out = static_cast<ScriptRaycastHit2D*>(
            ScriptingArrayElementAddress(array, i, int32_t(sizeof(ScriptRaycastHit2D))));
        // The element is filled in place, first with the raw record and then with the script
        // collider, so both steps must stay together for each index.
        std::memcpy(static_cast<void*>(out), &hits[size_t(i)], sizeof(RaycastHit2D));
        ToScriptHit(*out);
    }
    return array;
}

ScriptingArrayPtr Physics2D_RaycastAll(Vector2f& origin, Vector2f& direction, float distance, int32_t layerMask,
                                       float minDepth, float maxDepth)
{
    std::vector<RaycastHit2D> hits;
    if (Manager() != nullptr)
        Manager()->RaycastAll(origin, direction, distance, layerMask, minDepth, maxDepth, hits);
    return HitArray(hits);
}

// Fills an array owned by the script and returns how many elements were written. With four
// elements and two hits it returns 2, and elements 2 and 3 keep their old contents, so scripts
// must read only up to the count.
int32_t Physics2D_GetRayIntersectionNonAlloc(ScriptRay& ray, ScriptingArrayPtr results, float distance,
                                             int32_t layerMask)
{
    // A null array counts as capacity zero and ends the call with 0, like an empty one.
    const int32_t capacity = results != nullptr ? ScriptingArrayLength(results) : 0;
    if (capacity == 0 || Manager() == nullptr)
        return 0;
    // The manager writes native records, so they are collected in a temporary buffer of the same
    // capacity and converted afterwards.
    std::vector<RaycastHit2D> hits(static_cast<size_t>(capacity));
    const int32_t count =
        Manager()->GetRayIntersection(ray.origin, ray.direction, distance, layerMask, hits.data(), capacity);
    for (int32_t i = 0; i < count; ++i)
    {
        auto* out = static_cast<ScriptRaycastHit2D*>(
            ScriptingArrayElementAddress(results, i, int32_t(sizeof(ScriptRaycastHit2D))));
        std::memcpy(static_cast<void*>(out), &hits[size_t(i)], sizeof(RaycastHit2D));
        ToScriptHit(*out);
    }
    return count;
}

ScriptingObjectPtr Physics2D_OverlapPoint(Vector2f& point, int32_t layerMask, float minDepth, float maxDepth)
{
    return Manager() != nullptr ? Physics2DWrapperOf(Manager()->OverlapPoint(point, layerMask, minDepth, maxDepth)) : nullptr;
}

ScriptingArrayPtr Physics2D_OverlapPointAll(Vector2f& point, int32_t layerMask, float minDepth, float maxDepth)
{
    std::vector<Collider2D*> colliders;
    if (Manager() != nullptr)
        Manager()->OverlapPointAll(point, layerMask, minDepth, maxDepth, colliders);
    // The array is typed by the Collider2D script class, while its elements may wrap any derived
    // collider.
    ScriptingClassPtr klass = GetScriptingManager().GetScriptingClassForClassID(Collider2D::kClassID);
    ScriptingArrayPtr array =
        ScriptingArrayNew(klass, int32_t(sizeof(ScriptingObjectPtr)), int32_t(colliders.size()));
    // Elements are object references, so the stride is the size of a pointer and not that of a hit
    // record.
    for (size_t i = 0; i < colliders.size(); ++i)
        *static_cast<ScriptingObjectPtr*>(ScriptingArrayElementAddress(array, int32_t(i), sizeof(ScriptingObjectPtr))) =
            Physics2DWrapperOf(colliders[i]);
    return array;
}

void Rigidbody2D_set_velocity(ScriptingObjectPtr self, Vector2f& value)
{
    Self<Rigidbody2D>(self).SetVelocity(value);
}

void Rigidbody2D_set_angularVelocity(ScriptingObjectPtr self, float value)
{
    Self<Rigidbody2D>(self).SetAngularVelocity(value);
}

void Rigidbody2D_set_isKinematic(ScriptingObjectPtr self, bool value)
{
    Self<Rigidbody2D>(self).SetIsKinematic(value);
}

void Rigidbody2D_AddForce(ScriptingObjectPtr self, Vector2f& force, int32_t mode)
{
    // The mode is passed on as a plain integer; no range check happens here.
    Self<Rigidbody2D>(self).AddForce(force, mode);
}

void Collider2D_set_isTrigger(ScriptingObjectPtr self, bool value)
{
    Self<Collider2D>(self).SetIsTrigger(value);
}

ScriptingObjectPtr Collider2D_get_attachedRigidbody(ScriptingObjectPtr self)
{
    // A collider without an attached body gives the script null.
    return Physics2DWrapperOf(Self<Collider2D>(self).GetAttachedRigidbody());
}

void BoxCollider2D_set_center(ScriptingObjectPtr self, Vector2f& value)
{
    Self<BoxCollider2D>(self).SetCenter(value);
}

void BoxCollider2D_set_size(ScriptingObjectPtr self, Vector2f& value)
{
    Self<BoxCollider2D>(self).SetSize(value);
}
} // namespace

ScriptingObjectPtr Physics2DWrapperOf(Object* object)
{
    // Null is handled here so that query results and property getters can be passed in unchecked.
    return object != nullptr ? GetOrCreateScriptingWrapper(object) : nullptr;
}

void RegisterPhysics2DInternalCalls()
{
    // Each name must match the script-side declaration, and the function's parameters must match
    // its signature, since the binding is by string. Functions that take a vector or ray by
    // reference are registered with an INTERNAL_ prefix on the member name; those with plain
    // values use the bare accessor name.
    RegisterInternalCall("OrrinEngine.Physics2D::INTERNAL_CALL_Internal_Raycast", &Physics2D_Internal_Raycast);
    RegisterInternalCall("OrrinEngine.Physics2D::INTERNAL_CALL_RaycastAll", &Physics2D_RaycastAll);
    RegisterInternalCall("OrrinEngine.Physics2D::INTERNAL_CALL_GetRayIntersectionNonAlloc",
                         &Physics2D_GetRayIntersectionNonAlloc);
    RegisterInternalCall("OrrinEngine.Physics2D::INTERNAL_CALL_OverlapPoint", &Physics2D_OverlapPoint);
    RegisterInternalCall("OrrinEngine.Physics2D::INTERNAL_CALL_OverlapPointAll", &Physics2D_OverlapPointAll);
    RegisterInternalCall("OrrinEngine.Rigidbody2D::INTERNAL_set_velocity", &Rigidbody2D_set_velocity);
    RegisterInternalCall("OrrinEngine.Rigidbody2D::set_angularVelocity", &Rigidbody2D_set_angularVelocity);
    RegisterInternalCall("OrrinEngine.Rigidbody2D::set_isKinematic", &Rigidbody2D_set_isKinematic);
    RegisterInternalCall("OrrinEngine.Rigidbody2D::INTERNAL_CALL_AddForce", &Rigidbody2D_AddForce);
    RegisterInternalCall("OrrinEngine.Collider2D::set_isTrigger", &Collider2D_set_isTrigger);
    RegisterInternalCall("OrrinEngine.Collider2D::get_attachedRigidbody", &Collider2D_get_attachedRigidbody);
    RegisterInternalCall("OrrinEngine.BoxCollider2D::INTERNAL_set_center", &BoxCollider2D_set_center);
    RegisterInternalCall("OrrinEngine.BoxCollider2D::INTERNAL_set_size", &BoxCollider2D_set_size);
}
