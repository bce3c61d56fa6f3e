#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Component.h"
#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// The script faces of the physics queries and colliders. They keep no state; every member is an internal call
// of the physics module.

namespace OrrinEngine
{

class Collider : public Component
{
    SCRIPT_CLASS(Collider)
public:
    Collider() {}
    // The world box of the collider.
    Bounds get_bounds();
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
};
SCRIPT_STRUCT(RaycastHit);

class Physics
{
public:
    // The direction need not be of unit length; one of no length hits nothing.
    static bool CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, RaycastHit& hitInfo,
                            float distance, int32_t layerMask);
    // Every hit of the sweep; an empty array, never null, when nothing is hit.
    static ScriptRuntime::ArrayOf<RaycastHit>* CapsuleCastAll(Vector3 point1, Vector3 point2, float radius,
                                                              Vector3 direction, float distance, int32_t layermask);

private:
    static bool Internal_CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                     RaycastHit& hitInfo, float distance, int32_t layerMask);
};

// Every class of the physics group, so that lookups by name find them.
void DeclarePhysicsClasses();

}
