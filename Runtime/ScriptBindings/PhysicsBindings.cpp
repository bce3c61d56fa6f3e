#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/ScriptBindings/BindingRegistration.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjects.h"

// The physics module is not part of the engine yet, so no collider can exist: the queries hit nothing, and a
// collider's calls refuse their object as the required-object conversion refuses any that is not a live
// collider. The module replaces these when it lands.

namespace
{
// The script hit record, as the queries write it.
struct AbsentRaycastHit
{
    Vector3f point;
    Vector3f normal;
    int32_t faceID;
    float distance;
    Vector2f uv;
    ScriptingObjectPtr collider;
};

bool Physics_CapsuleCastAbsent(const Vector3f&, const Vector3f&, float, const Vector3f&, AbsentRaycastHit& hit, float,
                               int32_t)
{
    hit.collider = nullptr;
    return false;
}

ScriptingArrayPtr Physics_CapsuleCastAllAbsent(const Vector3f&, const Vector3f&, float, const Vector3f&, float, int32_t)
{
    return ScriptingArrayNew(GetCommonScriptingClasses().raycastHit, int32_t(sizeof(AbsentRaycastHit)), 0);
}

void Collider_VectorAbsent(ScriptingObjectPtr, void*)
{
    RaiseNullReferenceExceptionEmpty();
}
}

void RegisterPhysicsBindings()
{
    REGISTER_BINDING("Physics", "INTERNAL_CALL_Internal_CapsuleCast", Physics_CapsuleCastAbsent);
    REGISTER_BINDING("Physics", "INTERNAL_CALL_CapsuleCastAll", Physics_CapsuleCastAllAbsent);
    REGISTER_BINDING("Collider", "INTERNAL_get_bounds", Collider_VectorAbsent);
    REGISTER_BINDING("BoxCollider", "INTERNAL_get_center", Collider_VectorAbsent);
    REGISTER_BINDING("BoxCollider", "INTERNAL_set_center", Collider_VectorAbsent);
    REGISTER_BINDING("BoxCollider", "INTERNAL_get_size", Collider_VectorAbsent);
    REGISTER_BINDING("BoxCollider", "INTERNAL_set_size", Collider_VectorAbsent);
}
