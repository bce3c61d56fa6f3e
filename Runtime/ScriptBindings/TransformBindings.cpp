/*
 * Lets scripts read and change native transforms through free functions, which
 * RegisterTransformBindings ties to script method names. A call brings in a script object, which
 * is resolved to its Transform before the work is handed on; the hierarchy version is the one
 * query that takes no object. Vectors, quaternions and matrices pass through pointers in both
 * directions, while bools, integers and floats pass by value. Transforms returned to scripts go
 * through GetOrCreateScriptingWrapper. Nothing is stored here between calls, so all lasting state
 * sits in the transforms themselves.
 */
#include "Runtime/ScriptBindings/BindingRegistration.h"

#include <string>

#include "Runtime/Core/HierarchyVersion.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"

namespace
{
// Callers use the returned reference without a null check, because the lookup throws instead of
// handing back null. In the getters the lookup comes before the store through the result pointer,
// so when it throws, the caller's output keeps its old contents.
Transform& TransformSelf(ScriptingObjectPtr self)
{
    return *ScriptingObjectToNativeOrThrow<Transform>(self);
}

void Transform_INTERNAL_get_position(ScriptingObjectPtr self, Vector3f* value)
{
    *value = TransformSelf(self).GetPosition();
}

void Transform_INTERNAL_set_position(ScriptingObjectPtr self, const Vector3f* value)
{
    TransformSelf(self).SetPosition(*value);
}

void Transform_INTERNAL_get_localPosition(ScriptingObjectPtr self, Vector3f* value)
{
    *value = TransformSelf(self).GetLocalPosition();
}

void Transform_INTERNAL_set_localPosition(ScriptingObjectPtr self, const Vector3f* value)
{
    TransformSelf(self).SetLocalPosition(*value);
}

void Transform_INTERNAL_set_localEulerAngles(ScriptingObjectPtr self, const Vector3f* degrees)
{
    // No unit conversion happens here or in RotateAroundInternal, so the caller must supply the
    // right unit: degrees for these angles, radians for that rotation.
    TransformSelf(self).SetLocalEulerAngles(*degrees);
}

void Transform_INTERNAL_get_rotation(ScriptingObjectPtr self, Quaternionf* value)
{
    *value = TransformSelf(self).GetRotation();
}

void Transform_INTERNAL_set_rotation(ScriptingObjectPtr self, const Quaternionf* value)
{
    // World rotations are written through SetRotationNormalized, the same setter LookAt ends with.
    // The local rotation setter below uses plain SetLocalRotation, so the two are not
    // interchangeable.
    TransformSelf(self).SetRotationNormalized(*value);
}

void Transform_INTERNAL_get_localRotation(ScriptingObjectPtr self, Quaternionf* value)
{
    *value = TransformSelf(self).GetLocalRotation();
}

void Transform_INTERNAL_set_localRotation(ScriptingObjectPtr self, const Quaternionf* value)
{
    TransformSelf(self).SetLocalRotation(*value);
}

void Transform_INTERNAL_get_localScale(ScriptingObjectPtr self, Vector3f* value)
{
    *value = TransformSelf(self).GetLocalScale();
}

void Transform_INTERNAL_set_localScale(ScriptingObjectPtr self, const Vector3f* value)
{
    TransformSelf(self).SetLocalScale(*value);
}

// The scale is read only at this level: no matching setter is registered, and scripts change scale
// through localScale.
void Transform_INTERNAL_get_lossyScale(ScriptingObjectPtr self, Vector3f* value)
{
    *value = TransformSelf(self).GetWorldScaleLossy();
}

ScriptingObjectPtr Transform_get_parentInternal(ScriptingObjectPtr self)
{
    // The parent is passed on without a null check, so a transform with no parent takes the same
    // path as one that has a parent.
    return GetOrCreateScriptingWrapper(TransformSelf(self).GetParent());
}

void Transform_set_parentInternal(ScriptingObjectPtr self, ScriptingObjectPtr parent)
{
    // Resolving self in its own statement fixes the order: a bad self throws before the parent is
    // looked at or the hierarchy is touched.
    Transform& transform = TransformSelf(self);
    // The parent uses the non-throwing lookup on purpose of accepting null: SetParent with nullptr
    // is how a transform leaves its parent, as DetachChildren also does. This form has no flag and
    // keeps the world position. The bool that SetParent returns is not passed on to the script.
    transform.SetParent(ScriptingObjectToNative<Transform>(parent), Transform::kWorldPositionStays);
}

void Transform_SetParent(ScriptingObjectPtr self, ScriptingObjectPtr parent, bool worldPositionStays)
{
    Transform& transform = TransformSelf(self);
    // The script's bool picks the mode: true keeps the world position, exactly as
    // set_parentInternal does, and false keeps the local one. A null parent is let through here
    // too.
    transform.SetParent(ScriptingObjectToNative<Transform>(parent),
                        worldPositionStays ? Transform::kWorldPositionStays : Transform::kLocalPositionStays);
}

void Transform_INTERNAL_get_worldToLocalMatrix(ScriptingObjectPtr self, Matrix4x4f* value)
{
    *value = TransformSelf(self).GetWorldToLocalMatrix();
}

void Transform_INTERNAL_get_localToWorldMatrix(ScriptingObjectPtr self, Matrix4x4f* value)
{
    *value = TransformSelf(self).GetLocalToWorldMatrix();
}

void Transform_INTERNAL_CALL_RotateAroundInternal(ScriptingObjectPtr self, const Vector3f* axis, float radians)
{
    TransformSelf(self).RotateAround(*axis, radians);
}

// Turns the transform so that its forward axis, +Z, points at a world position. The up vector is
// used in the first attempt only; if that fails, a plain turn from +Z to the target direction
// takes its place, and the roll is then whatever that turn gives.
void Transform_INTERNAL_CALL_LookAt(ScriptingObjectPtr self, const Vector3f* worldPosition, const Vector3f* worldUp)
{
    Transform& transform = TransformSelf(self);
    // The direction is the target minus the current position and is not yet unit length. From (1,
    // 2, 3) to (1, 7, 3) it is (0, 5, 0).
    const Vector3f forward = *worldPosition - transform.GetPosition();
    // Left unset on purpose: either the first attempt or the matrix fallback fills it before it is
    // used, and the early return never reads it.
    Quaternionf rotation;
    if (!LookRotationToQuaternion(forward, *worldUp, &rotation))
    {
        const float length = Magnitude(forward);
        // A target at or almost at the transform's own position gives no usable direction.
        // Returning here leaves the rotation as it was and avoids dividing by a length near zero
        // below.
        if (length <= 0.00001f)
            return;
        Matrix3x3f m;
        // Dividing by the length gives the unit vector this turn needs: (0, 5, 0) has length 5 and
        // becomes (0, 1, 0), so the matrix turns (0, 0, 1) onto (0, 1, 0).
        m.FromToRotation(Vector3f(0.0f, 0.0f, 1.0f), forward / length);
        MatrixToQuaternion(m, rotation);
    }
    transform.SetRotationNormalized(rotation);
}

void Transform_INTERNAL_CALL_TransformDirection(ScriptingObjectPtr self, const Vector3f* direction, Vector3f* result)
{
    *result = TransformSelf(self).TransformDirection(*direction);
}

void Transform_INTERNAL_CALL_InverseTransformDirection(ScriptingObjectPtr self, const Vector3f* direction,
                                                       Vector3f* result)
{
    *result = TransformSelf(self).InverseTransformDirection(*direction);
}

void Transform_INTERNAL_CALL_TransformPoint(ScriptingObjectPtr self, const Vector3f* point, Vector3f* result)
{
    *result = TransformSelf(self).TransformPoint(*point);
}

void Transform_INTERNAL_CALL_InverseTransformPoint(ScriptingObjectPtr self, const Vector3f* point, Vector3f* result)
{
    *result = TransformSelf(self).InverseTransformPoint(*point);
}

int32_t Transform_get_hierarchyVersion()
{
    // The number belongs to no single transform, which is why there is no self and no lookup that
    // could throw. The cast fits it to the 32-bit integer the script side receives.
    return int32_t(GetHierarchyVersion());
}

int32_t Transform_get_childCount(ScriptingObjectPtr self)
{
    // This is the same count that GetChild checks its index against, so valid indices run from 0
    // to one less than this value.
    return TransformSelf(self).GetChildrenCount();
}

void Transform_SetAsFirstSibling(ScriptingObjectPtr self)
{
    TransformSelf(self).SetAsFirstSibling();
}

// A null name is the empty path, which is the transform itself.
ScriptingObjectPtr Transform_Find(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    Transform& transform = TransformSelf(self);
    // The named string keeps the UTF-8 buffer alive while FindByPath reads it through c_str.
    // Because a C string is passed, the path ends at the first zero character.
    const std::string path = ScriptingStringToUTF8(name);
    return GetOrCreateScriptingWrapper(transform.FindByPath(path.c_str()));
}

bool Transform_IsChildOf(ScriptingObjectPtr self, ScriptingObjectPtr parent)
{
    Transform& transform = TransformSelf(self);
    // Unlike the parent setters, this uses the throwing lookup for the parent as well, so null is
    // an error here and not a question answered with false.
    return transform.IsChildOf(ScriptingObjectToNativeOrThrow<Transform>(parent));
}

bool Transform_get_hasChanged(ScriptingObjectPtr self)
{
    return TransformSelf(self).GetHasChanged();
}

void Transform_set_hasChanged(ScriptingObjectPtr self, bool value)
{
    // The script's value is stored as given, so a script can clear the flag with false after
    // handling a change, or raise it with true.
    TransformSelf(self).SetHasChanged(value);
}

ScriptingObjectPtr Transform_GetChild(ScriptingObjectPtr self, int32_t index)
{
    Transform& transform = TransformSelf(self);
    // With three children, indices 0, 1 and 2 pass, while -1 and 3 raise the exception. The raise
    // must not return, since the native GetChild below would otherwise receive the bad index.
    if (index < 0 || index >= transform.GetChildrenCount())
        RaiseOrrinException("Transform child out of bounds");
    return GetOrCreateScriptingWrapper(transform.GetChild(index));
}
} // namespace

// DetachChildren is registered with the hierarchy bindings.
void RegisterTransformBindings()
{
    // Each row gives the script class, the script method name and the native function. The name is
    // only a string, so the compiler cannot catch a spelling that differs from the script
    // declaration. When a function's parameters change, the script declaration has to change with
    // it.
    REGISTER_BINDING("Transform", "INTERNAL_get_position", Transform_INTERNAL_get_position);
    REGISTER_BINDING("Transform", "INTERNAL_set_position", Transform_INTERNAL_set_position);
    REGISTER_BINDING("Transform", "INTERNAL_get_localPosition", Transform_INTERNAL_get_localPosition);
    REGISTER_BINDING("Transform", "INTERNAL_set_localPosition", Transform_INTERNAL_set_localPosition);
    REGISTER_BINDING("Transform", "INTERNAL_set_localEulerAngles", Transform_INTERNAL_set_localEulerAngles);
    REGISTER_BINDING("Transform", "INTERNAL_get_rotation", Transform_INTERNAL_get_rotation);
    REGISTER_BINDING("Transform", "INTERNAL_set_rotation", Transform_INTERNAL_set_rotation);
    REGISTER_BINDING("Transform", "INTERNAL_get_localRotation", Transform_INTERNAL_get_localRotation);
    REGISTER_BINDING("Transform", "INTERNAL_set_localRotation", Transform_INTERNAL_set_localRotation);
    REGISTER_BINDING("Transform", "INTERNAL_get_localScale", Transform_INTERNAL_get_localScale);
    REGISTER_BINDING("Transform", "INTERNAL_set_localScale", Transform_INTERNAL_set_localScale);
    REGISTER_BINDING("Transform", "get_parentInternal", Transform_get_parentInternal);
    REGISTER_BINDING("Transform", "set_parentInternal", Transform_set_parentInternal);
    REGISTER_BINDING("Transform", "SetParent", Transform_SetParent);
    REGISTER_BINDING("Transform", "INTERNAL_get_worldToLocalMatrix", Transform_INTERNAL_get_worldToLocalMatrix);
    REGISTER_BINDING("Transform", "INTERNAL_get_localToWorldMatrix", Transform_INTERNAL_get_localToWorldMatrix);
    REGISTER_BINDING("Transform", "INTERNAL_CALL_RotateAroundInternal", Transform_INTERNAL_CALL_RotateAroundInternal);
    REGISTER_BINDING("Transform", "INTERNAL_CALL_LookAt", Transform_INTERNAL_CALL_LookAt);
    REGISTER_BINDING("Transform", "INTERNAL_CALL_TransformDirection", Transform_INTERNAL_CALL_TransformDirection);
    REGISTER_BINDING("Transform", "INTERNAL_CALL_InverseTransformDirection",
                     Transform_INTERNAL_CALL_InverseTransformDirection);
    REGISTER_BINDING("Transform", "INTERNAL_CALL_TransformPoint", Transform_INTERNAL_CALL_TransformPoint);
    REGISTER_BINDING("Transform", "INTERNAL_CALL_InverseTransformPoint", Transform_INTERNAL_CALL_InverseTransformPoint);
    REGISTER_BINDING("Transform", "get_childCount", Transform_get_childCount);
    // This one is registered like the others although its function takes no self, so its script
    // declaration has to be static.
    REGISTER_BINDING("Transform", "get_hierarchyVersion", Transform_get_hierarchyVersion);
    REGISTER_BINDING("Transform", "SetAsFirstSibling", Transform_SetAsFirstSibling);
    REGISTER_BINDING("Transform", "Find", Transform_Find);
    REGISTER_BINDING("Transform", "INTERNAL_get_lossyScale", Transform_INTERNAL_get_lossyScale);
    REGISTER_BINDING("Transform", "IsChildOf", Transform_IsChildOf);
    REGISTER_BINDING("Transform", "get_hasChanged", Transform_get_hasChanged);
    REGISTER_BINDING("Transform", "set_hasChanged", Transform_set_hasChanged);
    REGISTER_BINDING("Transform", "GetChild", Transform_GetChild);
}
