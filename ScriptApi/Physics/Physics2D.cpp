/*
 * Carries the script-side 2D physics calls into the engine and registers the types involved with
 * the script runtime. Each wrapper finds its engine function by the full text of a managed
 * signature and passes vectors, rays and hit records by reference and scalars by value. The
 * queries go through EnsureStatics before the engine call, which stands in for a script static
 * constructor. A hit record is filled by the engine and resolves its body and transform later,
 * when asked. The second half lists the fields and methods that the class builder exposes under
 * their script names.
 */
#include "ScriptApi/Physics/Physics2D.h"

#include <cmath>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Transform/Transform.h"

// Name has to be a string literal, because the class prefix is joined to it by literal
// concatenation. "INTERNAL_CALL_OverlapPoint(...)" becomes
// "OrrinEngine.Physics2D::INTERNAL_CALL_OverlapPoint(...)".
#define PHYSICS2D_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.Physics2D::" Name)

namespace OrrinEngine
{

template <class T>
using Array = ScriptRuntime::ArrayOf<T>;

// The vector arrives by value, so the reference handed to the engine is to this function's own
// copy and the caller's vector cannot change. The C++ function type and the signature text are
// written separately and must be changed together.
void Rigidbody2D::set_velocity(Vector2 value)
{
    SCRIPT_INTERNAL_CALL(void (*)(Rigidbody2D*, Vector2&),
                         "OrrinEngine.Rigidbody2D::INTERNAL_set_velocity(OrrinEngine.Vector2&)")(this, value);
}

void Rigidbody2D::set_angularVelocity(float value)
{
    SCRIPT_INTERNAL_CALL(void (*)(Rigidbody2D*, float),
                         "OrrinEngine.Rigidbody2D::set_angularVelocity(System.Single)")(this, value);
}

void Rigidbody2D::set_isKinematic(bool value)
{
    SCRIPT_INTERNAL_CALL(void (*)(Rigidbody2D*, bool), "OrrinEngine.Rigidbody2D::set_isKinematic(System.Boolean)")(
        this, value);
}

// Fixes the mode to Force; the by-value parameter gives the helper below something to refer to.
void Rigidbody2D::AddForce(Vector2 force)
{
    INTERNAL_CALL_AddForce(this, force, ForceMode2D::Force);
}

// A static call in the script's terms: the body is an explicit first argument in the signature
// text instead of an implied one. The mode crosses as int32_t, the underlying type of ForceMode2D,
// though the text names the enum.
void Rigidbody2D::INTERNAL_CALL_AddForce(Rigidbody2D* self, Vector2& force, ForceMode2D mode)
{
    SCRIPT_INTERNAL_CALL(void (*)(Rigidbody2D*, Vector2&, int32_t),
                         "OrrinEngine.Rigidbody2D::INTERNAL_CALL_AddForce(OrrinEngine.Rigidbody2D,"
                         "OrrinEngine.Vector2&,OrrinEngine.ForceMode2D)")(self, force, int32_t(mode));
}

void Collider2D::set_isTrigger(bool value)
{
    SCRIPT_INTERNAL_CALL(void (*)(Collider2D*, bool), "OrrinEngine.Collider2D::set_isTrigger(System.Boolean)")(this,
                                                                                                              value);
}

Rigidbody2D* Collider2D::get_attachedRigidbody()
{
    return SCRIPT_INTERNAL_CALL(Rigidbody2D* (*)(Collider2D*), "OrrinEngine.Collider2D::get_attachedRigidbody()")(
        this);
}

void BoxCollider2D::set_center(Vector2 value)
{
    SCRIPT_INTERNAL_CALL(void (*)(BoxCollider2D*, Vector2&),
                         "OrrinEngine.BoxCollider2D::INTERNAL_set_center(OrrinEngine.Vector2&)")(this, value);
}

void BoxCollider2D::set_size(Vector2 value)
{
    SCRIPT_INTERNAL_CALL(void (*)(BoxCollider2D*, Vector2&),
                         "OrrinEngine.BoxCollider2D::INTERNAL_set_size(OrrinEngine.Vector2&)")(this, value);
}

Rigidbody2D* RaycastHit2D::get_rigidbody() const
{
    // The script Object's own truth test is used instead of a pointer comparison, so a collider
    // that is no longer live counts as none. It has to come before the call below, which goes
    // through the collider.
    if (!Object::op_Implicit(m_Collider))
        return nullptr;
    return m_Collider->get_attachedRigidbody();
}

// Prefers the body over the collider. If a collider sits on a child object and its rigid body on
// the parent, the result is the parent's transform and not the child's.
Transform* RaycastHit2D::get_transform() const
{
    if (Rigidbody2D* body = get_rigidbody())
        return body->get_transform().Get();
    // get_rigidbody gives null both for no live collider and for a collider without a body, so the
    // collider has to be tested again before it is used.
    if (Object::op_Implicit(m_Collider))
        return m_Collider->get_transform().Get();
    return nullptr;
}

// Stays null until the first query runs EnsureStatics.
System::Collections::Generic::List<Rigidbody2D*>* Physics2D::m_LastDisabledRigidbody2D = nullptr;

// The null test makes the list once; later calls cost one comparison. A new query that reaches the
// engine should call this first, as the others do.
void Physics2D::EnsureStatics()
{
    if (m_LastDisabledRigidbody2D == nullptr)
        m_LastDisabledRigidbody2D = ScriptRuntime::New<System::Collections::Generic::List<Rigidbody2D*>>();
}

// Opens the depth range at both ends and leaves EnsureStatics to the longer overload.
RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask)
{
    return Raycast(origin, direction, distance, layerMask, -INFINITY, INFINITY);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                                float maxDepth)
{
    EnsureStatics();
    // The record starts with a null collider and zero distance and fraction, so if the engine
    // writes nothing the caller still gets a hit that reads as empty. Test the collider, not the
    // distance, to tell a hit from a miss.
    RaycastHit2D hit;
    Internal_Raycast(origin, direction, distance, layerMask, minDepth, maxDepth, hit);
    return hit;
}

// hit is the output and comes last; the engine writes straight into the caller's record, which
// must therefore match the engine's layout.
void Physics2D::Internal_Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                                 float maxDepth, RaycastHit2D& hit)
{
    using Fn = void (*)(Vector2&, Vector2&, float, int32_t, float, float, RaycastHit2D&);
    PHYSICS2D_CALL(Fn, "INTERNAL_CALL_Internal_Raycast(OrrinEngine.Vector2&,OrrinEngine.Vector2&,System.Single,"
                       "System.Int32,System.Single,System.Single,OrrinEngine.RaycastHit2D&)")(
        origin, direction, distance, layerMask, minDepth, maxDepth, hit);
}

Array<RaycastHit2D>* Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int32_t layerMask)
{
    EnsureStatics();
    // The same open depth range that the short Raycast passes: no depth is excluded.
    float minDepth = -INFINITY;
    float maxDepth = INFINITY;
    using Fn = Array<RaycastHit2D>* (*)(Vector2&, Vector2&, float, int32_t, float, float);
    return PHYSICS2D_CALL(Fn, "INTERNAL_CALL_RaycastAll(OrrinEngine.Vector2&,OrrinEngine.Vector2&,System.Single,"
                              "System.Int32,System.Single,System.Single)")(origin, direction, distance, layerMask,
                                                                          minDepth, maxDepth);
}

// Unlike the other queries here, this one takes a Ray with 3D origin and direction and passes no
// depth limits. The caller supplies the array, so repeated calls can reuse one instead of getting
// a new array each time.
int32_t Physics2D::GetRayIntersectionNonAlloc(Ray ray, Array<RaycastHit2D>* results, float distance,
                                              int32_t layerMask)
{
    EnsureStatics();
    using Fn = int32_t (*)(Ray&, Array<RaycastHit2D>*, float, int32_t);
    return PHYSICS2D_CALL(Fn, "INTERNAL_CALL_GetRayIntersectionNonAlloc(OrrinEngine.Ray&,"
                              "OrrinEngine.RaycastHit2D[],System.Single,System.Int32)")(ray, results, distance,
                                                                                       layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int32_t layerMask)
{
    EnsureStatics();
    using Fn = Collider2D* (*)(Vector2&, int32_t, float, float);
    // The infinities fill the minimum and maximum depth, in that order, so a collider at any depth
    // can hold the point.
    return PHYSICS2D_CALL(Fn, "INTERNAL_CALL_OverlapPoint(OrrinEngine.Vector2&,System.Int32,System.Single,"
                              "System.Single)")(point, layerMask, -INFINITY, INFINITY);
}

// Passes the same arguments as OverlapPoint but returns an array of colliders instead of a single
// one.
Array<Collider2D*>* Physics2D::OverlapPointAll(Vector2 point, int32_t layerMask)
{
    EnsureStatics();
    using Fn = Array<Collider2D*>* (*)(Vector2&, int32_t, float, float);
    return PHYSICS2D_CALL(Fn, "INTERNAL_CALL_OverlapPointAll(OrrinEngine.Vector2&,System.Int32,System.Single,"
                              "System.Single)")(point, layerMask, -INFINITY, INFINITY);
}

} // namespace OrrinEngine

// Abstract and sealed together are how the runtime's metadata marks a static class, which is why
// no constructor is registered.
SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::Physics2D, System::Object, "OrrinEngine", "Physics2D", OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeAbstract | ScriptRuntime::kTypeSealed)
{
    using OrrinEngine::Physics2D;
    // Private to scripts, although the C++ member is public.
    builder.StaticField<&Physics2D::m_LastDisabledRigidbody2D>("m_LastDisabledRigidbody2D",
                                                               ScriptRuntime::kFieldPrivate);
}

// Expands the same ORRIN_ENUM_ForceMode2D list that defines the C++ enum, so an entry added there
// reaches both.
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, ForceMode2D, "OrrinEngine", "ForceMode2D", OrrinEngine::GetScriptImage,
                         ORRIN_ENUM_ForceMode2D)

SCRIPT_DEFINE_CLASS(OrrinEngine::Rigidbody2D, OrrinEngine::Component, "OrrinEngine", "Rigidbody2D",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Rigidbody2D;
    builder.Constructor<>();
    SCRIPT_METHOD(set_velocity);
    SCRIPT_METHOD(set_angularVelocity);
    SCRIPT_METHOD(set_isKinematic);
    SCRIPT_METHOD(AddForce);
}

// The base named here has to agree with the C++ declaration: Behaviour for colliders, where
// Rigidbody2D derives from Component directly.
SCRIPT_DEFINE_CLASS(OrrinEngine::Collider2D, OrrinEngine::Behaviour, "OrrinEngine", "Collider2D",
                    OrrinEngine::GetScriptImage)
{
    builder.Constructor<>();
    SCRIPT_METHOD(set_isTrigger);
    SCRIPT_METHOD(get_attachedRigidbody);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::BoxCollider2D, OrrinEngine::Collider2D, "OrrinEngine", "BoxCollider2D",
                    OrrinEngine::GetScriptImage)
{
    builder.Constructor<>();
    SCRIPT_METHOD(set_center);
    SCRIPT_METHOD(set_size);
}

// The fields follow the order of the C++ struct, which mirrors the engine's record. m_Centroid and
// m_Distance are listed even though no getter for them is registered, since the script type needs
// the whole layout.
SCRIPT_DEFINE_STRUCT(OrrinEngine, RaycastHit2D, "OrrinEngine", "RaycastHit2D", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::RaycastHit2D;
    builder.Field<&RaycastHit2D::m_Centroid>("m_Centroid", ScriptRuntime::kFieldPrivate);
    builder.Field<&RaycastHit2D::m_Point>("m_Point", ScriptRuntime::kFieldPrivate);
    builder.Field<&RaycastHit2D::m_Normal>("m_Normal", ScriptRuntime::kFieldPrivate);
    builder.Field<&RaycastHit2D::m_Distance>("m_Distance", ScriptRuntime::kFieldPrivate);
    builder.Field<&RaycastHit2D::m_Fraction>("m_Fraction", ScriptRuntime::kFieldPrivate);
    builder.Field<&RaycastHit2D::m_Collider>("m_Collider", ScriptRuntime::kFieldPrivate);
    builder.Method<&RaycastHit2D::get_point>("get_point");
    builder.Method<&RaycastHit2D::get_normal>("get_normal");
    builder.Method<&RaycastHit2D::get_fraction>("get_fraction");
    builder.Method<&RaycastHit2D::get_collider>("get_collider");
    builder.Method<&RaycastHit2D::get_rigidbody>("get_rigidbody");
    builder.Method<&RaycastHit2D::get_transform>("get_transform");
}

SCRIPT_DEFINE_STRUCT(OrrinEngine, ContactPoint2D, "OrrinEngine", "ContactPoint2D", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::ContactPoint2D;
    builder.Field<&ContactPoint2D::m_Point>("m_Point", ScriptRuntime::kFieldPrivate);
    builder.Field<&ContactPoint2D::m_Normal>("m_Normal", ScriptRuntime::kFieldPrivate);
    builder.Field<&ContactPoint2D::m_Collider>("m_Collider", ScriptRuntime::kFieldPrivate);
    builder.Field<&ContactPoint2D::m_OtherCollider>("m_OtherCollider", ScriptRuntime::kFieldPrivate);
    builder.Method<&ContactPoint2D::get_point>("get_point");
    builder.Method<&ContactPoint2D::get_normal>("get_normal");
    builder.Method<&ContactPoint2D::get_collider>("get_collider");
    builder.Method<&ContactPoint2D::get_otherCollider>("get_otherCollider");
}

// A class and not a struct like the two records above, so it also registers a constructor. Scripts
// reach the private fields through the four getters.
SCRIPT_DEFINE_CLASS(OrrinEngine::Collision2D, System::Object, "OrrinEngine", "Collision2D", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Collision2D;
    builder.Constructor<>();
    builder.Field<&Collision2D::m_Rigidbody>("m_Rigidbody", ScriptRuntime::kFieldPrivate);
    builder.Field<&Collision2D::m_Collider>("m_Collider", ScriptRuntime::kFieldPrivate);
    builder.Field<&Collision2D::m_Contacts>("m_Contacts", ScriptRuntime::kFieldPrivate);
    builder.Field<&Collision2D::m_RelativeVelocity>("m_RelativeVelocity", ScriptRuntime::kFieldPrivate);
    builder.Method<&Collision2D::get_rigidbody>("get_rigidbody");
    builder.Method<&Collision2D::get_collider>("get_collider");
    builder.Method<&Collision2D::get_contacts>("get_contacts");
    builder.Method<&Collision2D::get_relativeVelocity>("get_relativeVelocity");
}
