#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Component.h"
#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Ray.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// The script faces of 3D physics: the queries, rigid bodies, colliders and the records of hits and collisions.
// They keep no state; every member is an internal call of the physics module or reads a record's fields.

namespace OrrinEngine
{

#define ORRIN_ENUM_ForceMode(ENTRY) \
    ENTRY(Force, 0) \
    ENTRY(Impulse, 1) \
    ENTRY(VelocityChange, 2) \
    ENTRY(Acceleration, 5)
enum class ForceMode : int32_t
{
    ORRIN_ENUM_ForceMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(ForceMode);

// What a character controller's move touched; a bit set.
#define ORRIN_ENUM_CollisionFlags(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(Sides, 1) \
    ENTRY(Above, 2) \
    ENTRY(Below, 4) \
    ENTRY(CollidedSides, 1) \
    ENTRY(CollidedAbove, 2) \
    ENTRY(CollidedBelow, 4)
enum class CollisionFlags : int32_t
{
    ORRIN_ENUM_CollisionFlags(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(CollisionFlags);

class PhysicMaterial : public Object
{
    SCRIPT_CLASS(PhysicMaterial)
public:
    PhysicMaterial() {}
};

class Rigidbody : public Component
{
    SCRIPT_CLASS(Rigidbody)
public:
    Rigidbody() {}
    void set_useGravity(bool value);
    void set_isKinematic(bool value);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode);
    Vector3 get_position();
    // A kinematic body moves there during the next step; any other is placed at once.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rot);
    void Sleep();
    void WakeUp();
};

struct RaycastHit;

class Collider : public Component
{
    SCRIPT_CLASS(Collider)
public:
    Collider() {}
    bool get_enabled();
    void set_enabled(bool value);
    Rigidbody* get_attachedRigidbody();
    bool get_isTrigger();
    void set_isTrigger(bool value);
    // The collider's own copy of its material, made on first read.
    PhysicMaterial* get_material();
    void set_material(PhysicMaterial* value);
    // The world box of the collider.
    Bounds get_bounds();
    // Against this collider alone.
    bool Raycast(Ray ray, RaycastHit& hitInfo, float distance);

private:
    static bool Internal_Raycast(Collider* col, Ray ray, RaycastHit& hitInfo, float distance);
};

class BoxCollider : public Collider
{
    SCRIPT_CLASS(BoxCollider)
public:
    BoxCollider() {}
    // The box in the collider's own space; each read is a fresh value.
    Vector3 get_center();
    void set_center(Vector3 value);
    Vector3 get_size();
    void set_size(Vector3 value);
};

class SphereCollider : public Collider
{
    SCRIPT_CLASS(SphereCollider)
public:
    SphereCollider() {}
    Vector3 get_center();
    void set_center(Vector3 value);
    float get_radius();
    void set_radius(float value);
};

class MeshCollider : public Collider
{
    SCRIPT_CLASS(MeshCollider)
public:
    MeshCollider() {}
    bool get_convex();
    void set_convex(bool value);
    bool get_smoothSphereCollisions();
    void set_smoothSphereCollisions(bool value);
};

class CapsuleCollider : public Collider
{
    SCRIPT_CLASS(CapsuleCollider)
public:
    CapsuleCollider() {}
    Vector3 get_center();
    void set_center(Vector3 value);
    float get_radius();
    void set_radius(float value);
    float get_height();
    void set_height(float value);
    // 0, 1 or 2 for the X, Y or Z axis.
    int32_t get_direction();
    void set_direction(int32_t value);
};

// A capsule moved by its script, sliding along what it meets and climbing steps and slopes.
class CharacterController : public Collider
{
    SCRIPT_CLASS(CharacterController)
public:
    CharacterController() {}
    CollisionFlags Move(Vector3 motion);
    void set_stepOffset(float value);
};

// The argument of "OnControllerColliderHit": what the move touched, where, and how it was moving.
class ControllerColliderHit : public System::Object
{
    SCRIPT_CLASS(ControllerColliderHit)
public:
    ControllerColliderHit() {}

    Vector3 get_moveDirection() const { return m_MoveDirection; }

    CharacterController* m_Controller = nullptr;
    Collider* m_Collider = nullptr;
    Vector3 m_Point;
    Vector3 m_Normal;
    Vector3 m_MoveDirection;
    float m_MoveLength = 0.0f;
    int32_t m_Push = 0;
};

// Laid out as the engine's hit record, which the physics module copies whole.
struct RaycastHit
{
    Vector3 m_Point;
    Vector3 m_Normal;
    int32_t m_FaceID = 0;
    float m_Distance = 0.0f;
    Vector2 m_UV;
    Collider* m_Collider = nullptr;

    Vector3 get_point() const { return m_Point; }
    Vector3 get_normal() const { return m_Normal; }
    float get_distance() const { return m_Distance; }
    Collider* get_collider() const { return m_Collider; }
    // Null for a hit without a live collider, else the collider's attached body.
    Rigidbody* get_rigidbody() const;
};
SCRIPT_STRUCT(RaycastHit);

// One point of a collision, as seen by the side receiving it.
struct ContactPoint
{
    Vector3 m_Point;
    Vector3 m_Normal;
    Collider* m_ThisCollider = nullptr;
    Collider* m_OtherCollider = nullptr;

    Vector3 get_point() const { return m_Point; }
    Vector3 get_normal() const { return m_Normal; }
    Collider* get_thisCollider() const { return m_ThisCollider; }
    Collider* get_otherCollider() const { return m_OtherCollider; }
};
SCRIPT_STRUCT(ContactPoint);

// The argument of the collision messages: the other side and the points of contact.
class Collision : public System::Object
{
    SCRIPT_CLASS(Collision)
public:
    Collision() {}

    Vector3 get_relativeVelocity() const { return m_RelativeVelocity; }
    Rigidbody* get_rigidbody() const { return m_Rigidbody; }
    Collider* get_collider() const { return m_Collider; }
    ScriptRuntime::ArrayOf<ContactPoint>* get_contacts() const { return m_Contacts; }

    Vector3 m_RelativeVelocity;
    Rigidbody* m_Rigidbody = nullptr;
    Collider* m_Collider = nullptr;
    ScriptRuntime::ArrayOf<ContactPoint>* m_Contacts = nullptr;
};

class Physics
{
public:
    static Vector3 get_gravity();

    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float distance, int32_t layerMask);
    // Every layer but layer 2.
    static bool Raycast(Ray ray, RaycastHit& hitInfo, float distance) { return Raycast(ray, hitInfo, distance, -5); }
    static bool Raycast(Ray ray, RaycastHit& hitInfo, float distance, int32_t layerMask);
    // Every hit in the order found, not sorted; an empty array, never null, when nothing is hit.
    static ScriptRuntime::ArrayOf<RaycastHit>* RaycastAll(Ray ray, float distance, int32_t layerMask);
    static ScriptRuntime::ArrayOf<RaycastHit>* RaycastAll(Vector3 origin, Vector3 direction, float distance,
                                                          int32_t layermask);
    static ScriptRuntime::ArrayOf<Collider*>* OverlapSphere(Vector3 position, float radius, int32_t layerMask);
    // The direction need not be of unit length; one of no length hits nothing.
    static bool CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, RaycastHit& hitInfo,
                            float distance, int32_t layerMask);
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hitInfo, float distance,
                           int32_t layerMask);
    static ScriptRuntime::ArrayOf<RaycastHit>* CapsuleCastAll(Vector3 point1, Vector3 point2, float radius,
                                                              Vector3 direction, float distance, int32_t layermask);
    static ScriptRuntime::ArrayOf<RaycastHit>* SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                                             float distance, int32_t layerMask);
    static void IgnoreCollision(Collider* collider1, Collider* collider2, bool ignore);
    static void IgnoreCollision(Collider* collider1, Collider* collider2) { IgnoreCollision(collider1, collider2, true); }
    static void IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore);
    static void IgnoreLayerCollision(int32_t layer1, int32_t layer2) { IgnoreLayerCollision(layer1, layer2, true); }

private:
    static bool Internal_Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float distance,
                                 int32_t layerMask);
    static bool Internal_CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                     RaycastHit& hitInfo, float distance, int32_t layerMask);
};

}
