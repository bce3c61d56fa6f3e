/*
 * Bridges the script-side physics classes to the engine: a method here builds the text signature
 * of an internal call, casts the call to a matching function pointer type and forwards its
 * arguments. Instance methods pass the object as the first argument, while the Physics queries are
 * static and pass none. Structs travel by reference and scalars by value. Ray and sphere queries
 * are reduced to a few shared calls, with a sphere handled as a capsule of zero length. The second
 * half, outside the namespace, describes these types to the script runtime: base class,
 * constructor, fields and callable methods. No state is kept here.
 */
#include "ScriptApi/Physics/Physics.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"

// Name has to be a string literal, because the prefix is joined to it by literal concatenation:
// "get_enabled()" in COLLIDER_CALL becomes "OrrinEngine.Collider::get_enabled()". The compiler
// can't compare this text with FunctionType, so a change to a parameter must be made in both.
#define PHYSICS_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.Physics::" Name)
#define RIGIDBODY_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.Rigidbody::" Name)
#define COLLIDER_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.Collider::" Name)

namespace OrrinEngine
{

// Shortens the return types below; ArrayOf is the runtime's array type, so the queries hand back
// script arrays rather than C++ containers.
template <class T>
using Array = ScriptRuntime::ArrayOf<T>;

// Property calls leave the object out of the signature text, yet the function type still takes it
// first. Calls named INTERNAL_CALL_ on an instance list it in both places.
void Rigidbody::set_useGravity(bool value)
{
    RIGIDBODY_CALL(void (*)(Rigidbody*, bool), "set_useGravity(System.Boolean)")(this, value);
}

void Rigidbody::set_isKinematic(bool value)
{
    RIGIDBODY_CALL(void (*)(Rigidbody*, bool), "set_isKinematic(System.Boolean)")(this, value);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode)
{
    // The vectors are by-value parameters bound to references, so anything the callee did to them
    // would touch only these local copies. The mode crosses as int32_t although the text names
    // ForceMode, hence the explicit cast.
    RIGIDBODY_CALL(void (*)(Rigidbody*, Vector3&, Vector3&, int32_t),
                   "INTERNAL_CALL_AddForceAtPosition(OrrinEngine.Rigidbody,OrrinEngine.Vector3&,"
                   "OrrinEngine.Vector3&,OrrinEngine.ForceMode)")(this, force, position, int32_t(mode));
}

Vector3 Rigidbody::get_position()
{
    // A struct result comes back through a reference argument instead of a return value, so a
    // local has to exist before the call for the engine to fill. The vector and bounds getters
    // below follow the same pattern.
    Vector3 value;
    RIGIDBODY_CALL(void (*)(Rigidbody*, Vector3&), "INTERNAL_get_position(OrrinEngine.Vector3&)")(this, value);
    return value;
}

void Rigidbody::MovePosition(Vector3 position)
{
    // Only the request is forwarded; there is no matching write to a cached position, since
    // get_position asks the engine again on each call.
    RIGIDBODY_CALL(void (*)(Rigidbody*, Vector3&),
                   "INTERNAL_CALL_MovePosition(OrrinEngine.Rigidbody,OrrinEngine.Vector3&)")(this, position);
}

void Rigidbody::MoveRotation(Quaternion rot)
{
    // Same shape as MovePosition, but the text and the function type both name Quaternion.
    // Changing only one of them would still compile.
    RIGIDBODY_CALL(void (*)(Rigidbody*, Quaternion&),
                   "INTERNAL_CALL_MoveRotation(OrrinEngine.Rigidbody,OrrinEngine.Quaternion&)")(this, rot);
}

void Rigidbody::Sleep()
{
    // With no struct to pass, the receiver is the sole argument, and it appears in the signature
    // text because this is an INTERNAL_CALL_ form.
    RIGIDBODY_CALL(void (*)(Rigidbody*), "INTERNAL_CALL_Sleep(OrrinEngine.Rigidbody)")(this);
}

void Rigidbody::WakeUp()
{
    RIGIDBODY_CALL(void (*)(Rigidbody*), "INTERNAL_CALL_WakeUp(OrrinEngine.Rigidbody)")(this);
}

bool Collider::get_enabled()
{
    // Scalars and object pointers are returned directly, without the reference argument that
    // struct results use.
    return COLLIDER_CALL(bool (*)(Collider*), "get_enabled()")(this);
}

void Collider::set_enabled(bool value)
{
    COLLIDER_CALL(void (*)(Collider*, bool), "set_enabled(System.Boolean)")(this, value);
}

Rigidbody* Collider::get_attachedRigidbody()
{
    // The pointer is passed on exactly as the engine gives it, with no check here.
    // RaycastHit::get_rigidbody relies on this method for its answer.
    return COLLIDER_CALL(Rigidbody* (*)(Collider*), "get_attachedRigidbody()")(this);
}

bool Collider::get_isTrigger()
{
    return COLLIDER_CALL(bool (*)(Collider*), "get_isTrigger()")(this);
}

void Collider::set_isTrigger(bool value)
{
    COLLIDER_CALL(void (*)(Collider*, bool), "set_isTrigger(System.Boolean)")(this, value);
}

PhysicMaterial* Collider::get_material()
{
    return COLLIDER_CALL(PhysicMaterial* (*)(Collider*), "get_material()")(this);
}

void Collider::set_material(PhysicMaterial* value)
{
    // The value is forwarded unchecked, null included, so what a null material means is decided by
    // the engine call and not here.
    COLLIDER_CALL(void (*)(Collider*, PhysicMaterial*), "set_material(OrrinEngine.PhysicMaterial)")(this, value);
}

Bounds Collider::get_bounds()
{
    // Bounds is a struct, so it takes the same route as get_position: a local filled through the
    // reference argument.
    Bounds value;
    COLLIDER_CALL(void (*)(Collider*, Bounds&), "INTERNAL_get_bounds(OrrinEngine.Bounds&)")(this, value);
    return value;
}

bool Collider::Raycast(Ray ray, RaycastHit& hitInfo, float distance)
{
    // Tests this collider alone, by handing itself to the static helper as an explicit argument.
    // The Physics::Raycast overloads use a different internal call, which takes no collider.
    return Internal_Raycast(this, ray, hitInfo, distance);
}

bool Collider::Internal_Raycast(Collider* col, Ray ray, RaycastHit& hitInfo, float distance)
{
    // The ray goes over whole, as one struct, unlike in Physics::Raycast, where it is split into
    // origin and direction. hitInfo refers to the caller's own variable, so the engine's result
    // lands there directly. Nothing here clears it when the call returns false.
    return COLLIDER_CALL(bool (*)(Collider*, Ray&, RaycastHit&, float),
                         "INTERNAL_CALL_Internal_Raycast(OrrinEngine.Collider,OrrinEngine.Ray&,"
                         "OrrinEngine.RaycastHit&,System.Single)")(col, ray, hitInfo, distance);
}

// Defines the getter and setter of a Vector3 property, deriving both C++ names and both signature
// texts from the macro arguments. VECTOR_PROPERTY(BoxCollider, center) yields
// BoxCollider::get_center, which calls
// "OrrinEngine.BoxCollider::INTERNAL_get_center(OrrinEngine.Vector3&)", and a set_center to match.
// Renaming a class or property in C++ therefore changes the text looked up as well.
#define VECTOR_PROPERTY(Class, Name)                                                                            \
    Vector3 Class::get_##Name()                                                                                 \
    {                                                                                                           \
        Vector3 value;                                                                                          \
        SCRIPT_INTERNAL_CALL(void (*)(Class*, Vector3&),                                                        \
                             "OrrinEngine." #Class "::INTERNAL_get_" #Name "(OrrinEngine.Vector3&)")(this, value); \
        return value;                                                                                           \
    }                                                                                                           \
    void Class::set_##Name(Vector3 value)                                                                       \
    {                                                                                                           \
        SCRIPT_INTERNAL_CALL(void (*)(Class*, Vector3&),                                                        \
                             "OrrinEngine." #Class "::INTERNAL_set_" #Name "(OrrinEngine.Vector3&)")(this, value); \
    }

// The counterpart for values that pass directly, so its calls carry no INTERNAL_ prefix and no
// reference. Signature is the script name of Type and must be kept in step with it by hand: float
// goes with "System.Single", bool with "System.Boolean", int32_t with "System.Int32". For
// SphereCollider's radius the setter's text becomes
// "OrrinEngine.SphereCollider::set_radius(System.Single)".
#define VALUE_PROPERTY(Class, Type, Name, Signature)                                                            \
    Type Class::get_##Name()                                                                                    \
    {                                                                                                           \
        return SCRIPT_INTERNAL_CALL(Type (*)(Class*), "OrrinEngine." #Class "::get_" #Name "()")(this);         \
    }                                                                                                           \
    void Class::set_##Name(Type value)                                                                          \
    {                                                                                                           \
        SCRIPT_INTERNAL_CALL(void (*)(Class*, Type), "OrrinEngine." #Class "::set_" #Name "(" Signature ")")(   \
            this, value);                                                                                       \
    }

// Each line defines two member functions, which the class headers must declare and the
// SCRIPT_METHOD lists further down register. A new property needs all three places.
VECTOR_PROPERTY(BoxCollider, center)
VECTOR_PROPERTY(BoxCollider, size)
VECTOR_PROPERTY(SphereCollider, center)
VALUE_PROPERTY(SphereCollider, float, radius, "System.Single")
VALUE_PROPERTY(MeshCollider, bool, convex, "System.Boolean")
VALUE_PROPERTY(MeshCollider, bool, smoothSphereCollisions, "System.Boolean")
VECTOR_PROPERTY(CapsuleCollider, center)
VALUE_PROPERTY(CapsuleCollider, float, radius, "System.Single")
VALUE_PROPERTY(CapsuleCollider, float, height, "System.Single")
VALUE_PROPERTY(CapsuleCollider, int32_t, direction, "System.Int32")

CollisionFlags CharacterController::Move(Vector3 motion)
{
    // The engine's answer arrives as a plain int32_t and is converted to CollisionFlags only here,
    // mirroring how AddForceAtPosition casts its enum on the way out.
    return CollisionFlags(SCRIPT_INTERNAL_CALL(int32_t (*)(CharacterController*, Vector3&),
                                               "OrrinEngine.CharacterController::INTERNAL_CALL_Move("
                                               "OrrinEngine.CharacterController,OrrinEngine.Vector3&)")(this, motion));
}

void CharacterController::set_stepOffset(float value)
{
    // Written out by hand because only a setter is provided; VALUE_PROPERTY would define a getter
    // too.
    SCRIPT_INTERNAL_CALL(void (*)(CharacterController*, float),
                         "OrrinEngine.CharacterController::set_stepOffset(System.Single)")(this, value);
}

// Derived from the collider on demand, not stored in the hit, so it reflects the collider's
// attachment at the time of asking rather than at the time of the cast.
Rigidbody* RaycastHit::get_rigidbody() const
{
    // The check goes through the engine's own object conversion instead of a bare pointer
    // comparison, and it must come first: the line after it calls a method on m_Collider. A hit
    // whose collider fails the test gives null.
    if (!Object::op_Implicit(m_Collider))
        return nullptr;
    return m_Collider->get_attachedRigidbody();
}

Vector3 Physics::get_gravity()
{
    // Gravity belongs to no object, so the reference to fill is the call's only argument.
    Vector3 value;
    PHYSICS_CALL(void (*)(Vector3&), "INTERNAL_get_gravity(OrrinEngine.Vector3&)")(value);
    return value;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float distance, int32_t layerMask)
{
    // Both Raycast overloads end in Internal_Raycast, which keeps the signature text in one place.
    return Internal_Raycast(origin, direction, hitInfo, distance, layerMask);
}

bool Physics::Raycast(Ray ray, RaycastHit& hitInfo, float distance, int32_t layerMask)
{
    // Splits the ray into its two vectors because the shared call takes them separately; the
    // values go through as they are, with no normalising of the direction here.
    return Internal_Raycast(ray.m_Origin, ray.m_Direction, hitInfo, distance, layerMask);
}

bool Physics::Internal_Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float distance,
                               int32_t layerMask)
{
    using Fn = bool (*)(Vector3&, Vector3&, RaycastHit&, float, int32_t);
    // The argument order of Fn, of the text and of the final call must agree. Distance and
    // layerMask are passed unchanged, with no range check on this side.
    return PHYSICS_CALL(Fn, "INTERNAL_CALL_Internal_Raycast(OrrinEngine.Vector3&,OrrinEngine.Vector3&,"
                            "OrrinEngine.RaycastHit&,System.Single,System.Int32)")(origin, direction, hitInfo,
                                                                                   distance, layerMask);
}

Array<RaycastHit>* Physics::RaycastAll(Ray ray, float distance, int32_t layerMask)
{
    // Resolves to the overload below, which takes two vectors, so the ray form adds no internal
    // call of its own.
    return RaycastAll(ray.m_Origin, ray.m_Direction, distance, layerMask);
}

Array<RaycastHit>* Physics::RaycastAll(Vector3 origin, Vector3 direction, float distance, int32_t layermask)
{
    using Fn = Array<RaycastHit>* (*)(Vector3&, Vector3&, float, int32_t);
    // The array is returned as received, neither checked nor sorted here, so callers shouldn't
    // read an order by distance into this code.
    return PHYSICS_CALL(Fn, "INTERNAL_CALL_RaycastAll(OrrinEngine.Vector3&,OrrinEngine.Vector3&,System.Single,"
                            "System.Int32)")(origin, direction, distance, layermask);
}

Array<Collider*>* Physics::OverlapSphere(Vector3 position, float radius, int32_t layerMask)
{
    using Fn = Array<Collider*>* (*)(Vector3&, float, int32_t);
    // Yields the colliders themselves rather than RaycastHit records, so there is no point, normal
    // or distance to read from the result.
    return PHYSICS_CALL(Fn, "INTERNAL_CALL_OverlapSphere(OrrinEngine.Vector3&,System.Single,System.Int32)")(
        position, radius, layerMask);
}

bool Physics::CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, RaycastHit& hitInfo,
                          float distance, int32_t layerMask)
{
    return Internal_CapsuleCast(point1, point2, radius, direction, hitInfo, distance, layerMask);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hitInfo, float distance,
                         int32_t layerMask)
{
    // Passing origin as both end points collapses the capsule to a sphere. With origin (0, 1, 0)
    // and radius 0.5, both ends sit at (0, 1, 0) and the swept shape is a ball of radius 0.5. A
    // change to Internal_CapsuleCast thus affects sphere casts too.
    return Internal_CapsuleCast(origin, origin, radius, direction, hitInfo, distance, layerMask);
}

bool Physics::Internal_CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                   RaycastHit& hitInfo, float distance, int32_t layerMask)
{
    using Fn = bool (*)(Vector3&, Vector3&, float, Vector3&, RaycastHit&, float, int32_t);
    // Two floats of the same type sit apart in this list: radius comes before direction and
    // distance after hitInfo. Swapping them would compile without complaint.
    return PHYSICS_CALL(Fn, "INTERNAL_CALL_Internal_CapsuleCast(OrrinEngine.Vector3&,"
                            "OrrinEngine.Vector3&,System.Single,OrrinEngine.Vector3&,"
                            "OrrinEngine.RaycastHit&,System.Single,System.Int32)")(
        point1, point2, radius, direction, hitInfo, distance, layerMask);
}

Array<RaycastHit>* Physics::CapsuleCastAll(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                           float distance, int32_t layermask)
{
    using Fn = Array<RaycastHit>* (*)(Vector3&, Vector3&, float, Vector3&, float, int32_t);
    // There is no hitInfo parameter, as the hits come back in the array. SphereCastAll depends on
    // this method as SphereCast does on Internal_CapsuleCast.
    return PHYSICS_CALL(Fn, "INTERNAL_CALL_CapsuleCastAll(OrrinEngine.Vector3&,"
                            "OrrinEngine.Vector3&,System.Single,OrrinEngine.Vector3&,System.Single,"
                            "System.Int32)")(point1, point2, radius, direction, distance, layermask);
}

Array<RaycastHit>* Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float distance,
                                          int32_t layerMask)
{
    // Same collapse to equal end points as in SphereCast, but through the public CapsuleCastAll,
    // as no separate helper stands behind it.
    return CapsuleCastAll(origin, origin, radius, direction, distance, layerMask);
}

void Physics::IgnoreCollision(Collider* collider1, Collider* collider2, bool ignore)
{
    // One call serves both directions: ignore is passed through, so false goes to the engine just
    // as true does. No record of the pair is kept on this side.
    PHYSICS_CALL(void (*)(Collider*, Collider*, bool),
                 "IgnoreCollision(OrrinEngine.Collider,OrrinEngine.Collider,System.Boolean)")(collider1, collider2,
                                                                                               ignore);
}

void Physics::IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore)
{
    PHYSICS_CALL(void (*)(int32_t, int32_t, bool), "IgnoreLayerCollision(System.Int32,System.Int32,System.Boolean)")(
        layer1, layer2, ignore);
}

}

// The registrations stand outside the namespace, so types are written with their full names. The
// enumerators come from the ORRIN_ENUM_ list macro, which leaves no second list of values to
// maintain here.
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, ForceMode, "OrrinEngine", "ForceMode", OrrinEngine::GetScriptImage,
                         ORRIN_ENUM_ForceMode)

SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, CollisionFlags, "OrrinEngine", "CollisionFlags", OrrinEngine::GetScriptImage,
                         ORRIN_ENUM_CollisionFlags)

SCRIPT_DEFINE_CLASS(OrrinEngine::PhysicMaterial, OrrinEngine::Object, "OrrinEngine", "PhysicMaterial",
                    OrrinEngine::GetScriptImage)
{
    builder.Constructor<>();
}

// The second argument is the script base class: Component here, Object for PhysicMaterial, and
// Collider for the collider shapes. Methods are registered on the class that declares them, so
// BoxCollider doesn't repeat get_enabled.
SCRIPT_DEFINE_CLASS(OrrinEngine::Rigidbody, OrrinEngine::Component, "OrrinEngine", "Rigidbody",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Rigidbody;
    builder.Constructor<>();
    SCRIPT_METHOD(set_useGravity);
    SCRIPT_METHOD(set_isKinematic);
    SCRIPT_METHOD(AddForceAtPosition);
    SCRIPT_METHOD(get_position);
    SCRIPT_METHOD(MovePosition);
    SCRIPT_METHOD(MoveRotation);
    SCRIPT_METHOD(Sleep);
    SCRIPT_METHOD(WakeUp);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::Collider, OrrinEngine::Component, "OrrinEngine", "Collider", OrrinEngine::GetScriptImage)
{
    builder.Constructor<>();
    SCRIPT_METHOD(get_enabled);
    SCRIPT_METHOD(set_enabled);
    SCRIPT_METHOD(get_attachedRigidbody);
    SCRIPT_METHOD(get_isTrigger);
    SCRIPT_METHOD(set_isTrigger);
    SCRIPT_METHOD(get_material);
    SCRIPT_METHOD(set_material);
    SCRIPT_METHOD(get_bounds);
    // Only the public Raycast is registered; Internal_Raycast stays a C++ helper and isn't in this
    // list.
    SCRIPT_METHOD(Raycast);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::BoxCollider, OrrinEngine::Collider, "OrrinEngine", "BoxCollider",
                    OrrinEngine::GetScriptImage)
{
    builder.Constructor<>();
    SCRIPT_METHOD(get_center);
    SCRIPT_METHOD(set_center);
    SCRIPT_METHOD(get_size);
    SCRIPT_METHOD(set_size);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::SphereCollider, OrrinEngine::Collider, "OrrinEngine", "SphereCollider",
                    OrrinEngine::GetScriptImage)
{
    builder.Constructor<>();
    SCRIPT_METHOD(get_center);
    SCRIPT_METHOD(set_center);
    SCRIPT_METHOD(get_radius);
    SCRIPT_METHOD(set_radius);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::MeshCollider, OrrinEngine::Collider, "OrrinEngine", "MeshCollider",
                    OrrinEngine::GetScriptImage)
{
    builder.Constructor<>();
    SCRIPT_METHOD(get_convex);
    SCRIPT_METHOD(set_convex);
    SCRIPT_METHOD(get_smoothSphereCollisions);
    SCRIPT_METHOD(set_smoothSphereCollisions);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::CapsuleCollider, OrrinEngine::Collider, "OrrinEngine", "CapsuleCollider",
                    OrrinEngine::GetScriptImage)
{
    builder.Constructor<>();
    SCRIPT_METHOD(get_center);
    SCRIPT_METHOD(set_center);
    SCRIPT_METHOD(get_radius);
    SCRIPT_METHOD(set_radius);
    SCRIPT_METHOD(get_height);
    SCRIPT_METHOD(set_height);
    SCRIPT_METHOD(get_direction);
    SCRIPT_METHOD(set_direction);
}

// Registered as a Collider, so a controller can be used wherever a Collider pointer is expected,
// for instance in IgnoreCollision.
SCRIPT_DEFINE_CLASS(OrrinEngine::CharacterController, OrrinEngine::Collider, "OrrinEngine", "CharacterController",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::CharacterController;
    builder.Constructor<>();
    SCRIPT_METHOD(Move);
    SCRIPT_METHOD(set_stepOffset);
}

// Derives from System::Object, not from the engine's Object: it is a plain data record and not a
// component. All seven fields are registered as private, but m_MoveDirection is the only one given
// an accessor in this table.
SCRIPT_DEFINE_CLASS(OrrinEngine::ControllerColliderHit, System::Object, "OrrinEngine", "ControllerColliderHit",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::ControllerColliderHit;
    builder.Constructor<>();
    builder.Field<&ControllerColliderHit::m_Controller>("m_Controller", ScriptRuntime::kFieldPrivate);
    builder.Field<&ControllerColliderHit::m_Collider>("m_Collider", ScriptRuntime::kFieldPrivate);
    builder.Field<&ControllerColliderHit::m_Point>("m_Point", ScriptRuntime::kFieldPrivate);
    builder.Field<&ControllerColliderHit::m_Normal>("m_Normal", ScriptRuntime::kFieldPrivate);
    builder.Field<&ControllerColliderHit::m_MoveDirection>("m_MoveDirection", ScriptRuntime::kFieldPrivate);
    builder.Field<&ControllerColliderHit::m_MoveLength>("m_MoveLength", ScriptRuntime::kFieldPrivate);
    builder.Field<&ControllerColliderHit::m_Push>("m_Push", ScriptRuntime::kFieldPrivate);
    builder.Method<&ControllerColliderHit::get_moveDirection>("get_moveDirection");
}

// Fields and accessors don't pair up one to one. m_FaceID and m_UV are described without a getter,
// while get_rigidbody has no field behind it and is worked out from m_Collider. The names are
// string literals separate from the member pointers, so renaming a member means editing both.
SCRIPT_DEFINE_STRUCT(OrrinEngine, RaycastHit, "OrrinEngine", "RaycastHit", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::RaycastHit;
    builder.Field<&RaycastHit::m_Point>("m_Point", ScriptRuntime::kFieldPrivate);
    builder.Field<&RaycastHit::m_Normal>("m_Normal", ScriptRuntime::kFieldPrivate);
    builder.Field<&RaycastHit::m_FaceID>("m_FaceID", ScriptRuntime::kFieldPrivate);
    builder.Field<&RaycastHit::m_Distance>("m_Distance", ScriptRuntime::kFieldPrivate);
    builder.Field<&RaycastHit::m_UV>("m_UV", ScriptRuntime::kFieldPrivate);
    builder.Field<&RaycastHit::m_Collider>("m_Collider", ScriptRuntime::kFieldPrivate);
    builder.Method<&RaycastHit::get_point>("get_point");
    builder.Method<&RaycastHit::get_normal>("get_normal");
    builder.Method<&RaycastHit::get_distance>("get_distance");
    builder.Method<&RaycastHit::get_collider>("get_collider");
    builder.Method<&RaycastHit::get_rigidbody>("get_rigidbody");
}

// Described as a struct, like RaycastHit, and therefore without a constructor entry. Here every
// registered field has its getter.
SCRIPT_DEFINE_STRUCT(OrrinEngine, ContactPoint, "OrrinEngine", "ContactPoint", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::ContactPoint;
    builder.Field<&ContactPoint::m_Point>("m_Point", ScriptRuntime::kFieldPrivate);
    builder.Field<&ContactPoint::m_Normal>("m_Normal", ScriptRuntime::kFieldPrivate);
    builder.Field<&ContactPoint::m_ThisCollider>("m_ThisCollider", ScriptRuntime::kFieldPrivate);
    builder.Field<&ContactPoint::m_OtherCollider>("m_OtherCollider", ScriptRuntime::kFieldPrivate);
    builder.Method<&ContactPoint::get_point>("get_point");
    builder.Method<&ContactPoint::get_normal>("get_normal");
    builder.Method<&ContactPoint::get_thisCollider>("get_thisCollider");
    builder.Method<&ContactPoint::get_otherCollider>("get_otherCollider");
}

// A class, unlike ContactPoint, so it also registers a constructor. The fields are described as
// private and are meant to be read through the four getters listed after them.
SCRIPT_DEFINE_CLASS(OrrinEngine::Collision, System::Object, "OrrinEngine", "Collision", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Collision;
    builder.Constructor<>();
    builder.Field<&Collision::m_RelativeVelocity>("m_RelativeVelocity", ScriptRuntime::kFieldPrivate);
    builder.Field<&Collision::m_Rigidbody>("m_Rigidbody", ScriptRuntime::kFieldPrivate);
    builder.Field<&Collision::m_Collider>("m_Collider", ScriptRuntime::kFieldPrivate);
    builder.Field<&Collision::m_Contacts>("m_Contacts", ScriptRuntime::kFieldPrivate);
    builder.Method<&Collision::get_relativeVelocity>("get_relativeVelocity");
    builder.Method<&Collision::get_rigidbody>("get_rigidbody");
    builder.Method<&Collision::get_collider>("get_collider");
    builder.Method<&Collision::get_contacts>("get_contacts");
}
