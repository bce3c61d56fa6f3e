#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Core/Component.h"
#include "ScriptApi/Maths/Ray.h"
#include "ScriptApi/Maths/Vector2.h"

#include <cstdint>

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

// The script faces of 2D physics: the queries, the hit record, rigid bodies, colliders and the collision record.
// Every member is an internal call of the 2D physics module or reads a record's fields.

namespace OrrinEngine
{

class Transform;

#define ORRIN_ENUM_ForceMode2D(ENTRY) \
    ENTRY(Force, 0) \
    ENTRY(Impulse, 1)
enum class ForceMode2D : int32_t
{
    ORRIN_ENUM_ForceMode2D(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(ForceMode2D);

class Rigidbody2D : public Component
{
    SCRIPT_CLASS(Rigidbody2D)
public:
    Rigidbody2D() {}
    void set_velocity(Vector2 value);
    // Degrees per second.
    void set_angularVelocity(float value);
    void set_isKinematic(bool value);
    // In the Force mode.
    void AddForce(Vector2 force);

private:
    static void INTERNAL_CALL_AddForce(Rigidbody2D* self, Vector2& force, ForceMode2D mode);
};

class Collider2D : public Behaviour
{
    SCRIPT_CLASS(Collider2D)
public:
    Collider2D() {}
    void set_isTrigger(bool value);
    // Null when the collider sits on no rigid body.
    Rigidbody2D* get_attachedRigidbody();
};

class BoxCollider2D : public Collider2D
{
    SCRIPT_CLASS(BoxCollider2D)
public:
    BoxCollider2D() {}
    void set_center(Vector2 value);
    // Sizes at or below 0.0001 become 0.0001.
    void set_size(Vector2 value);
};

// Laid out as the engine's hit record, which the module copies whole.
struct RaycastHit2D
{
    Vector2 m_Centroid;
    Vector2 m_Point;
    Vector2 m_Normal;
    float m_Distance = 0.0f;
    float m_Fraction = 0.0f;
    Collider2D* m_Collider = nullptr;

    Vector2 get_point() const { return m_Point; }
    Vector2 get_normal() const { return m_Normal; }
    float get_fraction() const { return m_Fraction; }
    Collider2D* get_collider() const { return m_Collider; }
    // Null for a hit without a live collider, else the collider's rigid body.
    Rigidbody2D* get_rigidbody() const;
    // The rigid body's transform, else the collider's, else null.
    Transform* get_transform() const;
};
SCRIPT_STRUCT(RaycastHit2D);

// One point of a 2D collision, as seen by the side receiving it.
struct ContactPoint2D
{
    Vector2 m_Point;
    Vector2 m_Normal;
    Collider2D* m_Collider = nullptr;
    Collider2D* m_OtherCollider = nullptr;

    Vector2 get_point() const { return m_Point; }
    Vector2 get_normal() const { return m_Normal; }
    Collider2D* get_collider() const { return m_Collider; }
    Collider2D* get_otherCollider() const { return m_OtherCollider; }
};
SCRIPT_STRUCT(ContactPoint2D);

// The argument of the 2D collision messages: the other side, the points, the velocity of the receiver's body
// relative to the other's.
class Collision2D : public System::Object
{
    SCRIPT_CLASS(Collision2D)
public:
    Collision2D() {}

    Rigidbody2D* get_rigidbody() const { return m_Rigidbody; }
    Collider2D* get_collider() const { return m_Collider; }
    ScriptRuntime::ArrayOf<ContactPoint2D>* get_contacts() const { return m_Contacts; }
    Vector2 get_relativeVelocity() const { return m_RelativeVelocity; }

    Rigidbody2D* m_Rigidbody = nullptr;
    Collider2D* m_Collider = nullptr;
    ScriptRuntime::ArrayOf<ContactPoint2D>* m_Contacts = nullptr;
    Vector2 m_RelativeVelocity;
};

// The overloads without depths take every depth.
class Physics2D : public System::Object
{
    SCRIPT_CLASS(Physics2D)
public:
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask);
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                                float maxDepth);
    // An empty array, never null, when nothing is hit.
    static ScriptRuntime::ArrayOf<RaycastHit2D>* RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                            int32_t layerMask);
    // The hits written into results, nearest along the ray's depth first.
    static int32_t GetRayIntersectionNonAlloc(Ray ray, ScriptRuntime::ArrayOf<RaycastHit2D>* results, float distance,
                                              int32_t layerMask);
    // The nearest in depth of the colliders holding the point, or null.
    static Collider2D* OverlapPoint(Vector2 point, int32_t layerMask);
    static ScriptRuntime::ArrayOf<Collider2D*>* OverlapPointAll(Vector2 point, int32_t layerMask);

    // Made empty with the class's statics; nothing reads it.
    static System::Collections::Generic::List<Rigidbody2D*>* m_LastDisabledRigidbody2D;


private:
    // The static constructor's work, done on first use.
    static void EnsureStatics();
    static void Internal_Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                                 float maxDepth, RaycastHit2D& hit);
};

} // namespace OrrinEngine
