#include "ScriptApi/Physics/Physics.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"

#define BOX_COLLIDER_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.BoxCollider::" Name)

namespace OrrinEngine
{

Bounds Collider::get_bounds()
{
    Bounds value;
    SCRIPT_INTERNAL_CALL(void (*)(Collider*, Bounds&), "OrrinEngine.Collider::INTERNAL_get_bounds(OrrinEngine.Bounds&)")(
        this, value);
    return value;
}

#define BOX_COLLIDER_VECTOR_PROPERTY(Name)                                                                      \
    Vector3 BoxCollider::get_##Name()                                                                           \
    {                                                                                                           \
        Vector3 value;                                                                                          \
        BOX_COLLIDER_CALL(void (*)(BoxCollider*, Vector3&), "INTERNAL_get_" #Name "(OrrinEngine.Vector3&)")(    \
            this, value);                                                                                       \
        return value;                                                                                           \
    }                                                                                                           \
    void BoxCollider::set_##Name(Vector3 value)                                                                 \
    {                                                                                                           \
        BOX_COLLIDER_CALL(void (*)(BoxCollider*, Vector3&), "INTERNAL_set_" #Name "(OrrinEngine.Vector3&)")(    \
            this, value);                                                                                       \
    }

BOX_COLLIDER_VECTOR_PROPERTY(center)
BOX_COLLIDER_VECTOR_PROPERTY(size)

bool Physics::CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, RaycastHit& hitInfo,
                          float distance, int32_t layerMask)
{
    return Internal_CapsuleCast(point1, point2, radius, direction, hitInfo, distance, layerMask);
}

bool Physics::Internal_CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                   RaycastHit& hitInfo, float distance, int32_t layerMask)
{
    using Fn = bool (*)(Vector3&, Vector3&, float, Vector3&, RaycastHit&, float, int32_t);
    return SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Physics::INTERNAL_CALL_Internal_CapsuleCast(OrrinEngine.Vector3&,"
                                    "OrrinEngine.Vector3&,System.Single,OrrinEngine.Vector3&,"
                                    "OrrinEngine.RaycastHit&,System.Single,System.Int32)")(
        point1, point2, radius, direction, hitInfo, distance, layerMask);
}

ScriptRuntime::ArrayOf<RaycastHit>* Physics::CapsuleCastAll(Vector3 point1, Vector3 point2, float radius,
                                                            Vector3 direction, float distance, int32_t layermask)
{
    using Fn = ScriptRuntime::ArrayOf<RaycastHit>* (*)(Vector3&, Vector3&, float, Vector3&, float, int32_t);
    return SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Physics::INTERNAL_CALL_CapsuleCastAll(OrrinEngine.Vector3&,"
                                    "OrrinEngine.Vector3&,System.Single,OrrinEngine.Vector3&,System.Single,"
                                    "System.Int32)")(point1, point2, radius, direction, distance, layermask);
}

void DeclarePhysicsClasses()
{
    ScriptRuntime::ClassOf<Collider>();
    ScriptRuntime::ClassOf<BoxCollider>();
    ScriptRuntime::ClassOf<RaycastHit>();
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::Collider, OrrinEngine::Component, "OrrinEngine", "Collider", OrrinEngine::GetScriptImage)
{
    builder.Constructor<>();
    SCRIPT_METHOD(get_bounds);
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
}
