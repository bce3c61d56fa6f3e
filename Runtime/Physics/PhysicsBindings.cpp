/*
 * Exposes the physics engine to scripts as internal calls. RegisterPhysicsInternalCalls binds each
 * function to a script method name; a call then finds the native object behind the script object
 * through Self, or the manager for scene-wide queries, and forwards to it. Results go back as
 * plain values, through reference parameters for structs, or as script wrappers. Hit records need
 * the most care: the engine writes a native collider pointer into the slot where scripts expect an
 * object, and on a hit it is replaced before the call returns. Scene-wide calls without a physics
 * manager give defaults, misses or empty arrays, or do nothing.
 */
#include "Runtime/Physics/PhysicsBindings.h"

#include <cstring>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"

// Native side of OrrinEngine.Physics, Rigidbody, Collider and the shape colliders. Nothing is kept here but the
// manager's shared hit lists, which each all-hit query refills.

namespace
{
constexpr float kMinimumDirection = 0.00001f;

// The script hit record: the engine's with the collider replaced by its script object.
struct ScriptRaycastHit
{
    // Order and types must follow RaycastHit field by field, since whole records are copied or
    // cast between the two.
    Vector3f point;
    Vector3f normal;
    int32_t faceID;
    float distance;
    Vector2f uv;
    // Holds a native Collider pointer until ToScriptHit swaps in the script object.
    ScriptingObjectPtr collider;
};
// Compares sizes only; a reordering of equal-sized fields would still compile.
static_assert(sizeof(ScriptRaycastHit) == sizeof(RaycastHit), "the hit records are copied whole");

// The functions below use the reference without a null check, so they depend on this conversion
// refusing an object with no native T behind it.
template <class T>
T& Self(ScriptingObjectPtr self)
{
    return *ScriptingObjectToNativeOrThrow<T>(self);
}

// False for a direction too short to have one; else it is made of unit length.
bool NormalizeDirection(Vector3f& direction)
{
    const float length = Magnitude(direction);
    // Written as a negated greater-than so that a NaN length fails too.
    if (!(length > kMinimumDirection))
        return false;
    direction = direction / length;
    return true;
}

// Must run exactly once for each hit: it reads the slot as a native Collider, so a second run
// would treat a script object as one.
void ToScriptHit(ScriptRaycastHit& hit)
{
    hit.collider = PhysicsWrapperOf(reinterpret_cast<Collider*>(hit.collider));
}

// Turns a hit list into a new script array. Null and an empty list both give an array of length
// zero, so scripts can loop over the result without a null check.
ScriptingArrayPtr HitArray(const std::vector<RaycastHit>* hits)
{
    const int32_t count = hits != nullptr ? int32_t(hits->size()) : 0;
    ScriptingArrayPtr array =
        ScriptingArrayNew(GetCommonScriptingClasses().raycastHit, int32_t(sizeof(ScriptRaycastHit)), count);
    if (count == 0)
        return array;
    auto* out = static_cast<ScriptRaycastHit*>(ScriptingArrayElementAddress(array, 0, sizeof(ScriptRaycastHit)));
    // The whole block is copied first, then each element's collider is converted in the copy; the
    // manager's own list keeps its native pointers.
    std::memcpy(static_cast<void*>(out), hits->data(), sizeof(RaycastHit) * size_t(count));
    for (int32_t i = 0; i < count; ++i)
        ToScriptHit(out[i]);
    return array;
}

// The struct result goes out through the reference. With no manager, scripts still read a downward
// gravity of 9.81.
void Physics_INTERNAL_get_gravity(Vector3f& value)
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    value = manager != nullptr ? manager->GetGravity() : Vector3f(0, -9.81f, 0);
}

bool Physics_Internal_Raycast(Vector3f& origin, Vector3f& direction, ScriptRaycastHit& hit, float distance,
                              int32_t layerMask)
{
    // Cleared first, so a direction rejected below leaves no collider in the script's record.
    hit.collider = nullptr;
    // Normalises a copy, since direction refers to the caller's own vector. Distance is thus
    // independent of the direction's length: direction (0, 0, 10) with distance 5 is passed on as
    // (0, 0, 1) and 5.
    Vector3f unit = direction;
    if (!NormalizeDirection(unit))
        return false;
    // Without the 3D physics manager (a run that never loaded its settings) nothing is hit.
    PhysicsManager* manager = GetPhysicsManagerPtr();
    // The manager writes straight into the script's record through the cast, which is why the
    // layouts have to match.
    if (manager == nullptr ||
        !manager->Raycast(Ray(origin, unit), distance, reinterpret_cast<RaycastHit&>(hit), layerMask))
        return false;
    ToScriptHit(hit);
    return true;
}

bool Physics_Internal_CapsuleCast(Vector3f& point1, Vector3f& point2, float radius, Vector3f& direction,
                                  ScriptRaycastHit& hit, float distance, int32_t layerMask)
{
    hit.collider = nullptr;
    Vector3f unit = direction;
    if (!NormalizeDirection(unit))
        return false;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager == nullptr ||
        !manager->CapsuleCast(point1, point2, radius, unit, distance, reinterpret_cast<RaycastHit&>(hit), layerMask))
        return false;
    ToScriptHit(hit);
    return true;
}

// Follows the raycast's direction rule, but a missing manager or a too-short direction gives an
// empty array. The manager returns a reference to its shared list, so HitArray copies it out
// before another query can refill it.
ScriptingArrayPtr Physics_RaycastAll(Vector3f& origin, Vector3f& direction, float distance, int32_t layerMask)
{
    Vector3f unit = direction;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager == nullptr || !NormalizeDirection(unit))
        return HitArray(nullptr);
    return HitArray(&manager->RaycastAll(Ray(origin, unit), distance, layerMask));
}

ScriptingArrayPtr Physics_CapsuleCastAll(Vector3f& point1, Vector3f& point2, float radius, Vector3f& direction,
                                         float distance, int32_t layerMask)
{
    Vector3f unit = direction;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager == nullptr || !NormalizeDirection(unit))
        return HitArray(nullptr);
    return HitArray(&manager->CapsuleCastAll(point1, point2, radius, unit, distance, layerMask));
}

ScriptingArrayPtr Physics_OverlapSphere(Vector3f& position, float radius, int32_t layerMask)
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    // Looked up before the manager check because the empty array needs its element class too.
    ScriptingClassPtr klass = GetScriptingManager().GetScriptingClassForClassID(Collider::kClassID);
    if (manager == nullptr)
        return ScriptingArrayNew(klass, int32_t(sizeof(ScriptingObjectPtr)), 0);
    const std::vector<Collider*>& colliders = manager->OverlapSphere(position, radius, layerMask);
    const int32_t count = int32_t(colliders.size());
    ScriptingArrayPtr array = ScriptingArrayNew(klass, int32_t(sizeof(ScriptingObjectPtr)), count);
    for (int32_t i = 0; i < count; ++i)
        ScriptingArraySetReference(array, i, PhysicsWrapperOf(colliders[size_t(i)]));
    return array;
}

// Both script objects are resolved before the manager is looked up, so their conversion runs even
// when there is no manager and the rest does nothing.
void Physics_IgnoreCollision(ScriptingObjectPtr a, ScriptingObjectPtr b, bool ignore)
{
    Collider& first = Self<Collider>(a);
    Collider& second = Self<Collider>(b);
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->IgnoreCollision(first, second, ignore);
}

void Physics_IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore)
{
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->IgnoreLayerCollision(layer1, layer2, ignore);
}

// The Rigidbody calls keep no state or rules of their own: each resolves self and forwards, so how
// a value is limited or applied is up to Rigidbody.
void Rigidbody_set_useGravity(ScriptingObjectPtr self, bool value)
{
    Self<Rigidbody>(self).SetUseGravity(value);
}

void Rigidbody_set_isKinematic(ScriptingObjectPtr self, bool value)
{
    Self<Rigidbody>(self).SetIsKinematic(value);
}

void Rigidbody_AddForceAtPosition(ScriptingObjectPtr self, Vector3f& force, Vector3f& position, int32_t mode)
{
    Self<Rigidbody>(self).AddForceAtPosition(force, position, mode);
}

void Rigidbody_INTERNAL_get_position(ScriptingObjectPtr self, Vector3f& value)
{
    value = Self<Rigidbody>(self).GetPosition();
}

void Rigidbody_MovePosition(ScriptingObjectPtr self, Vector3f& position)
{
    Self<Rigidbody>(self).MovePosition(position);
}

void Rigidbody_MoveRotation(ScriptingObjectPtr self, Quaternionf& rotation)
{
    Self<Rigidbody>(self).MoveRotation(rotation);
}

void Rigidbody_Sleep(ScriptingObjectPtr self)
{
    Self<Rigidbody>(self).Sleep();
}

void Rigidbody_WakeUp(ScriptingObjectPtr self)
{
    Self<Rigidbody>(self).WakeUp();
}

bool Collider_get_enabled(ScriptingObjectPtr self)
{
    return Self<Collider>(self).GetEnabled();
}

void Collider_set_enabled(ScriptingObjectPtr self, bool value)
{
    Self<Collider>(self).SetEnabled(value);
}

// A collider without a body gives a null script object, through the null case of PhysicsWrapperOf.
ScriptingObjectPtr Collider_get_attachedRigidbody(ScriptingObjectPtr self)
{
    return PhysicsWrapperOf(Self<Collider>(self).GetAttachedRigidbody());
}

bool Collider_get_isTrigger(ScriptingObjectPtr self)
{
    return Self<Collider>(self).GetIsTrigger();
}

void Collider_set_isTrigger(ScriptingObjectPtr self, bool value)
{
    Self<Collider>(self).SetIsTrigger(value);
}

// Reading the material can change the collider. If the stored material belongs to another owner,
// or there is none, GetInstantiatedMaterial makes a copy owned by this collider, which is then
// stored; the next read finds that owner and returns the same object. Two colliders sharing one
// material therefore end up with a copy each once both have been read.
ScriptingObjectPtr Collider_get_material(ScriptingObjectPtr self)
{
    Collider& collider = Self<Collider>(self);
    PhysicMaterial* stored = collider.GetMaterial();
    PhysicMaterial* instance = PhysicMaterial::GetInstantiatedMaterial(stored, collider);
    if (instance != stored && instance != nullptr)
        collider.SetMaterial(instance->GetInstanceID());
    return PhysicsWrapperOf(instance);
}

// Assigns the given material itself and makes no instance here; a null script object becomes
// instance ID 0, meaning none.
void Collider_set_material(ScriptingObjectPtr self, ScriptingObjectPtr material)
{
    Collider& collider = Self<Collider>(self);
    collider.SetMaterial(material != nullptr ? ScriptingObjectToInstanceID(material) : 0);
}

void Collider_INTERNAL_get_bounds(ScriptingObjectPtr self, AABB& value)
{
    value = Self<Collider>(self).GetBounds();
}

// Tests this one collider, with no need of the manager. The ray is used as the script built it,
// without the direction check of the scene queries.
bool Collider_Internal_Raycast(ScriptingObjectPtr self, Ray& ray, ScriptRaycastHit& hit, float distance)
{
    Collider& collider = Self<Collider>(self);
    hit.collider = nullptr;
    if (!collider.Raycast(ray, distance, reinterpret_cast<RaycastHit&>(hit)))
    {
        // Cleared again because the native call may have written to the record before it reported
        // a miss.
        hit.collider = nullptr;
        return false;
    }
    // The hit can only be on this collider, so self replaces the native pointer and no wrapper
    // lookup is needed.
    hit.collider = self;
    return true;
}

// One body serves the box, sphere and capsule colliders; T is fixed at registration, and Self
// converts to that type.
template <class T>
void GetCenter(ScriptingObjectPtr self, Vector3f& value)
{
    value = Self<T>(self).GetCenter();
}

template <class T>
void SetCenter(ScriptingObjectPtr self, Vector3f& value)
{
    Self<T>(self).SetCenter(value);
}

template <class T>
float GetRadius(ScriptingObjectPtr self)
{
    return Self<T>(self).GetRadius();
}

template <class T>
void SetRadius(ScriptingObjectPtr self, float value)
{
    Self<T>(self).SetRadius(value);
}

void BoxCollider_INTERNAL_get_size(ScriptingObjectPtr self, Vector3f& value)
{
    value = Self<BoxCollider>(self).GetSize();
}

void BoxCollider_INTERNAL_set_size(ScriptingObjectPtr self, Vector3f& value)
{
    Self<BoxCollider>(self).SetSize(value);
}

bool MeshCollider_get_convex(ScriptingObjectPtr self)
{
    return Self<MeshCollider>(self).GetConvex();
}

void MeshCollider_set_convex(ScriptingObjectPtr self, bool value)
{
    Self<MeshCollider>(self).SetConvex(value);
}

bool MeshCollider_get_smoothSphereCollisions(ScriptingObjectPtr self)
{
    return Self<MeshCollider>(self).GetSmoothSphereCollisions();
}

void MeshCollider_set_smoothSphereCollisions(ScriptingObjectPtr self, bool value)
{
    Self<MeshCollider>(self).SetSmoothSphereCollisions(value);
}

float CapsuleCollider_get_height(ScriptingObjectPtr self)
{
    return Self<CapsuleCollider>(self).GetHeight();
}

void CapsuleCollider_set_height(ScriptingObjectPtr self, float value)
{
    Self<CapsuleCollider>(self).SetHeight(value);
}

int32_t CapsuleCollider_get_direction(ScriptingObjectPtr self)
{
    return Self<CapsuleCollider>(self).GetDirection();
}

void CapsuleCollider_set_direction(ScriptingObjectPtr self, int32_t value)
{
    Self<CapsuleCollider>(self).SetDirection(value);
}

int32_t CharacterController_Move(ScriptingObjectPtr self, Vector3f& motion)
{
    return int32_t(Self<CharacterController>(self).Move(motion));
}

void CharacterController_set_stepOffset(ScriptingObjectPtr self, float value)
{
    Self<CharacterController>(self).SetStepOffset(value);
}

// F is deduced from each function, so the compiler doesn't compare a native signature with the
// script's declaration; change the two together.
template <class F>
void Register(const char* name, F* function)
{
    RegisterInternalCall(name, function);
}
} // namespace

// Adds the field's offset to the object's address, so the result points inside the script object
// and must not outlive it. The name has to exist in the object's class, and the T chosen in
// PhysicsScriptFieldOf has to match the field's type.
void* PhysicsScriptField(ScriptingObjectPtr object, const char* name)
{
    ScriptingFieldPtr field = ScriptingClassGetFieldByName(ScriptingObjectGetClass(object), name);
    return reinterpret_cast<char*>(object) + ScriptingFieldGetOffset(field);
}

// Accepting null lets callers pass an optional object straight through, as the attached rigidbody
// getter does.
ScriptingObjectPtr PhysicsWrapperOf(Object* object)
{
    return object != nullptr ? GetOrCreateScriptingWrapper(object) : nullptr;
}

// Each string joins class and method name and is what the script side is matched by, so renaming a
// script method means changing it here too. The functions above are local to this file, and
// scripts reach them through this table.
void RegisterPhysicsInternalCalls()
{
    Register("OrrinEngine.Physics::INTERNAL_get_gravity", &Physics_INTERNAL_get_gravity);
    Register("OrrinEngine.Physics::INTERNAL_CALL_Internal_Raycast", &Physics_Internal_Raycast);
    Register("OrrinEngine.Physics::INTERNAL_CALL_Internal_CapsuleCast", &Physics_Internal_CapsuleCast);
    Register("OrrinEngine.Physics::INTERNAL_CALL_RaycastAll", &Physics_RaycastAll);
    Register("OrrinEngine.Physics::INTERNAL_CALL_OverlapSphere", &Physics_OverlapSphere);
    Register("OrrinEngine.Physics::INTERNAL_CALL_CapsuleCastAll", &Physics_CapsuleCastAll);
    Register("OrrinEngine.Physics::IgnoreCollision", &Physics_IgnoreCollision);
    Register("OrrinEngine.Physics::IgnoreLayerCollision", &Physics_IgnoreLayerCollision);

    Register("OrrinEngine.Rigidbody::set_useGravity", &Rigidbody_set_useGravity);
    Register("OrrinEngine.Rigidbody::set_isKinematic", &Rigidbody_set_isKinematic);
    Register("OrrinEngine.Rigidbody::INTERNAL_CALL_AddForceAtPosition", &Rigidbody_AddForceAtPosition);
    Register("OrrinEngine.Rigidbody::INTERNAL_get_position", &Rigidbody_INTERNAL_get_position);
    Register("OrrinEngine.Rigidbody::INTERNAL_CALL_MovePosition", &Rigidbody_MovePosition);
    Register("OrrinEngine.Rigidbody::INTERNAL_CALL_MoveRotation", &Rigidbody_MoveRotation);
    Register("OrrinEngine.Rigidbody::INTERNAL_CALL_Sleep", &Rigidbody_Sleep);
    Register("OrrinEngine.Rigidbody::INTERNAL_CALL_WakeUp", &Rigidbody_WakeUp);

    Register("OrrinEngine.Collider::get_enabled", &Collider_get_enabled);
    Register("OrrinEngine.Collider::set_enabled", &Collider_set_enabled);
    Register("OrrinEngine.Collider::get_attachedRigidbody", &Collider_get_attachedRigidbody);
    Register("OrrinEngine.Collider::get_isTrigger", &Collider_get_isTrigger);
    Register("OrrinEngine.Collider::set_isTrigger", &Collider_set_isTrigger);
    Register("OrrinEngine.Collider::get_material", &Collider_get_material);
    Register("OrrinEngine.Collider::set_material", &Collider_set_material);
    Register("OrrinEngine.Collider::INTERNAL_get_bounds", &Collider_INTERNAL_get_bounds);
    Register("OrrinEngine.Collider::INTERNAL_CALL_Internal_Raycast", &Collider_Internal_Raycast);

    // Taking the address of a template instance here is what generates it for the given shape.
    Register("OrrinEngine.BoxCollider::INTERNAL_get_center", &GetCenter<BoxCollider>);
    Register("OrrinEngine.BoxCollider::INTERNAL_set_center", &SetCenter<BoxCollider>);
    Register("OrrinEngine.BoxCollider::INTERNAL_get_size", &BoxCollider_INTERNAL_get_size);
    Register("OrrinEngine.BoxCollider::INTERNAL_set_size", &BoxCollider_INTERNAL_set_size);

    Register("OrrinEngine.SphereCollider::INTERNAL_get_center", &GetCenter<SphereCollider>);
    Register("OrrinEngine.SphereCollider::INTERNAL_set_center", &SetCenter<SphereCollider>);
    Register("OrrinEngine.SphereCollider::get_radius", &GetRadius<SphereCollider>);
    Register("OrrinEngine.SphereCollider::set_radius", &SetRadius<SphereCollider>);

    Register("OrrinEngine.MeshCollider::get_convex", &MeshCollider_get_convex);
    Register("OrrinEngine.MeshCollider::set_convex", &MeshCollider_set_convex);
    Register("OrrinEngine.MeshCollider::get_smoothSphereCollisions", &MeshCollider_get_smoothSphereCollisions);
    Register("OrrinEngine.MeshCollider::set_smoothSphereCollisions", &MeshCollider_set_smoothSphereCollisions);

    Register("OrrinEngine.CapsuleCollider::INTERNAL_get_center", &GetCenter<CapsuleCollider>);
    Register("OrrinEngine.CapsuleCollider::INTERNAL_set_center", &SetCenter<CapsuleCollider>);
    Register("OrrinEngine.CapsuleCollider::get_radius", &GetRadius<CapsuleCollider>);
    Register("OrrinEngine.CapsuleCollider::set_radius", &SetRadius<CapsuleCollider>);
    Register("OrrinEngine.CapsuleCollider::get_height", &CapsuleCollider_get_height);
    Register("OrrinEngine.CapsuleCollider::set_height", &CapsuleCollider_set_height);
    Register("OrrinEngine.CapsuleCollider::get_direction", &CapsuleCollider_get_direction);
    Register("OrrinEngine.CapsuleCollider::set_direction", &CapsuleCollider_set_direction);

    Register("OrrinEngine.CharacterController::INTERNAL_CALL_Move", &CharacterController_Move);
    Register("OrrinEngine.CharacterController::set_stepOffset", &CharacterController_set_stepOffset);
}
