/*
 * Gives scripts a transform's pose, its place in the hierarchy and conversions between spaces,
 * with the data held on the native side and reached by internal calls. Euler angles, axis
 * directions, Translate and the Euler forms of Rotate are worked out here: they read through the
 * basic getters and write back through the basic setters, so nothing is cached in the script
 * object. Axis-angle turns and LookAt go to native calls of their own. Children are walked by an
 * Enumerator that holds the transform and an index. The class tables at the end publish the
 * methods under their script names.
 */
#include "ScriptApi/Transform/Transform.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Services/Debug.h"

#include <string>

// Name has to be a string literal, because the prefix is joined to it at compile time:
// "get_childCount()" becomes "OrrinEngine.Transform::get_childCount()". The function type is
// written out separately at each use and must be kept in step with the signature in the name.
#define TRANSFORM_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.Transform::" Name)

namespace OrrinEngine
{

namespace
{
// Pi / 180, for the native turn call, which takes radians while scripts pass degrees: 90 becomes
// about 1.5708.
constexpr float kDegreesToRadians = 0.017453292f;

using GetVector = void (*)(Transform*, Vector3*);
using SetVector = void (*)(Transform*, const Vector3*);
using GetQuaternion = void (*)(Transform*, Quaternion*);
using SetQuaternion = void (*)(Transform*, const Quaternion*);
using MapVector = void (*)(Transform*, const Vector3*, Vector3*);
}

Vector3 Transform::get_position()
{
    Vector3 value;
    // The native side writes the result through the pointer into the local. The other getters that
    // return a vector, quaternion or matrix by internal call work the same way.
    TRANSFORM_CALL(GetVector, "INTERNAL_get_position(OrrinEngine.Vector3&)")(this, &value);
    return value;
}

void Transform::set_position(Vector3 value)
{
    // The pointer leads to this call's own copy of the argument, which is gone once the setter
    // returns, so the native side has to take the value during the call.
    TRANSFORM_CALL(SetVector, "INTERNAL_set_position(OrrinEngine.Vector3&)")(this, &value);
}

Vector3 Transform::get_localPosition()
{
    Vector3 value;
    TRANSFORM_CALL(GetVector, "INTERNAL_get_localPosition(OrrinEngine.Vector3&)")(this, &value);
    return value;
}

void Transform::set_localPosition(Vector3 value)
{
    TRANSFORM_CALL(SetVector, "INTERNAL_set_localPosition(OrrinEngine.Vector3&)")(this, &value);
}

Vector3 Transform::get_eulerAngles()
{
    // Worked out from the world rotation on each read. Several angle triples describe one
    // rotation, so the angles read back need not be the ones that were set.
    return get_rotation().get_eulerAngles();
}

void Transform::set_eulerAngles(Vector3 value)
{
    set_rotation(Quaternion::Euler(value));
}

void Transform::set_localEulerAngles(Vector3 value)
{
    // Unlike set_eulerAngles, this hands over the angles themselves and leaves the conversion to a
    // rotation to the native side.
    TRANSFORM_CALL(SetVector, "INTERNAL_set_localEulerAngles(OrrinEngine.Vector3&)")(this, &value);
}

Vector3 Transform::get_right()
{
    // Turns the fixed right axis by the world rotation. Scale plays no part, so the result keeps
    // unit length even under a scaled parent; get_up and get_forward follow the same pattern.
    return get_rotation() * Vector3::get_right();
}

Vector3 Transform::get_up()
{
    return get_rotation() * Vector3::get_up();
}

void Transform::set_up(Vector3 value)
{
    // The new rotation depends on value alone and replaces the old one entirely. Setting up to (0,
    // 1, 0) therefore gives no rotation at all, even if the transform was turned about the
    // vertical before.
    set_rotation(Quaternion::FromToRotation(Vector3::get_up(), value));
}

Vector3 Transform::get_forward()
{
    return get_rotation() * Vector3::get_forward();
}

void Transform::set_forward(Vector3 value)
{
    // As with set_up, the previous rotation does not enter, so any earlier roll about the forward
    // axis is lost.
    set_rotation(Quaternion::LookRotation(value));
}

Quaternion Transform::get_rotation()
{
    Quaternion value;
    TRANSFORM_CALL(GetQuaternion, "INTERNAL_get_rotation(OrrinEngine.Quaternion&)")(this, &value);
    return value;
}

void Transform::set_rotation(Quaternion value)
{
    TRANSFORM_CALL(SetQuaternion, "INTERNAL_set_rotation(OrrinEngine.Quaternion&)")(this, &value);
}

Quaternion Transform::get_localRotation()
{
    Quaternion value;
    TRANSFORM_CALL(GetQuaternion, "INTERNAL_get_localRotation(OrrinEngine.Quaternion&)")(this, &value);
    return value;
}

void Transform::set_localRotation(Quaternion value)
{
    TRANSFORM_CALL(SetQuaternion, "INTERNAL_set_localRotation(OrrinEngine.Quaternion&)")(this, &value);
}

Vector3 Transform::get_localScale()
{
    Vector3 value;
    TRANSFORM_CALL(GetVector, "INTERNAL_get_localScale(OrrinEngine.Vector3&)")(this, &value);
    return value;
}

void Transform::set_localScale(Vector3 value)
{
    TRANSFORM_CALL(SetVector, "INTERNAL_set_localScale(OrrinEngine.Vector3&)")(this, &value);
}

Vector3 Transform::get_lossyScale()
{
    Vector3 value;
    TRANSFORM_CALL(GetVector, "INTERNAL_get_lossyScale(OrrinEngine.Vector3&)")(this, &value);
    return value;
}

Matrix4x4 Transform::get_worldToLocalMatrix()
{
    Matrix4x4 value;
    TRANSFORM_CALL(void (*)(Transform*, Matrix4x4*), "INTERNAL_get_worldToLocalMatrix(OrrinEngine.Matrix4x4&)")(
        this, &value);
    return value;
}

Matrix4x4 Transform::get_localToWorldMatrix()
{
    Matrix4x4 value;
    TRANSFORM_CALL(void (*)(Transform*, Matrix4x4*), "INTERNAL_get_localToWorldMatrix(OrrinEngine.Matrix4x4&)")(
        this, &value);
    return value;
}

Transform* Transform::get_parent()
{
    return TRANSFORM_CALL(Transform* (*)(Transform*), "get_parentInternal()")(this);
}

// Rect transforms usually want their local layout kept, which only SetParent(parent, false) does.
void Transform::set_parent(Transform* value)
{
    // Compares the exact type by its full name, so an object of a class derived from RectTransform
    // gets no warning. The warning does not stop the change: the parent is set below in either
    // case.
    if (ScriptRuntime::ToUtf8(GetType()->get_FullName()) == "OrrinEngine.RectTransform")
        Debug::LogWarning(System::String::New(
                              "Parent of RectTransform is being set with parent property. Consider using the "
                              "SetParent method instead, with the worldPositionStays argument set to false. This "
                              "will retain local orientation and scale rather than world orientation and scale, "
                              "which can prevent common UI scaling issues."),
                          this);
    TRANSFORM_CALL(void (*)(Transform*, Transform*), "set_parentInternal(OrrinEngine.Transform)")(this, value);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    // With worldPositionStays false the local orientation and scale are kept, so the world pose
    // can change with the new parent.
    TRANSFORM_CALL(void (*)(Transform*, Transform*, bool), "SetParent(OrrinEngine.Transform,System.Boolean)")(
        this, parent, worldPositionStays);
}

Transform* Transform::get_root()
{
    // Starting from this transform means one without a parent is its own root, and the result is
    // never null. The climb makes one native call per level: for a child, its parent and a top
    // transform that is three, the last returning null.
    Transform* root = this;
    for (Transform* parent = root->get_parent(); parent != nullptr; parent = root->get_parent())
        root = parent;
    return root;
}

void Transform::Translate(Vector3 translation, Space relativeTo)
{
    // Both branches move the world position; Self first turns the offset from the transform's own
    // axes to world axes. With a turn of 90 degrees about y, Translate(0, 0, 1) in Self moves
    // along world +x, and in World along +z.
    if (relativeTo == Space::World)
        set_position(get_position() + translation);
    else
        set_position(get_position() + TransformDirection(translation));
}

// Without a space argument the offset is taken along the transform's own axes, and Rotate has the
// same default.
void Transform::Translate(Vector3 translation)
{
    Translate(translation, Space::Self);
}

void Transform::Translate(float x, float y, float z, Space relativeTo)
{
    Translate(Vector3(x, y, z), relativeTo);
}

void Transform::Translate(float x, float y, float z)
{
    Translate(Vector3(x, y, z), Space::Self);
}

void Transform::Rotate(Vector3 eulerAngles, Space relativeTo)
{
    const Quaternion e = Quaternion::Euler(eulerAngles.x, eulerAngles.y, eulerAngles.z);
    // Multiplying on the right applies e in the transform's own frame, so the order of the factors
    // decides which axes are used. In the other branch R * (inverse(R) * e * R) reduces to e * R,
    // a turn about the world axes. For a transform turned 90 degrees about y, a turn about x in
    // Self goes round world -z, in World round world +x. The rotation is read in full before the
    // setter runs.
    if (relativeTo == Space::Self)
        set_localRotation(get_localRotation() * e);
    else
        set_rotation(get_rotation() * (Quaternion::Inverse(get_rotation()) * e * get_rotation()));
}

void Transform::Rotate(Vector3 eulerAngles)
{
    Rotate(eulerAngles, Space::Self);
}

void Transform::Rotate(float xAngle, float yAngle, float zAngle, Space relativeTo)
{
    Rotate(Vector3(xAngle, yAngle, zAngle), relativeTo);
}

void Transform::Rotate(float xAngle, float yAngle, float zAngle)
{
    Rotate(Vector3(xAngle, yAngle, zAngle), Space::Self);
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo)
{
    // RotateAroundInternal expects a world axis, so an axis given in the transform's own space is
    // converted first. The parameter is a copy and the caller's vector stays as it was.
    if (relativeTo == Space::Self)
        axis = TransformDirection(axis);
    RotateAroundInternal(axis, angle * kDegreesToRadians);
}

void Transform::Rotate(Vector3 axis, float angle)
{
    Rotate(axis, angle, Space::Self);
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle)
{
    // The quaternion takes the angle in degrees, while the native turn below needs radians, hence
    // the conversion there and not here.
    const Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Swings the offset from the point, then the second call turns the transform by the same angle
    // so that it keeps the same side towards the point. With the point at the origin, position (0,
    // 0, 2) and 90 degrees about y, it ends at (2, 0, 0). Both steps use only the arguments for
    // the turn, so moving first does not alter it.
    set_position(point + q * (get_position() - point));
    RotateAroundInternal(axis, angle * kDegreesToRadians);
}

// Takes the axis in world space and the angle in radians; its callers convert both beforehand.
// Passing degrees would turn the transform about 57 times too far.
void Transform::RotateAroundInternal(Vector3 axis, float angle)
{
    TRANSFORM_CALL(void (*)(Transform*, const Vector3*, float),
                   "INTERNAL_CALL_RotateAroundInternal(OrrinEngine.Transform,OrrinEngine.Vector3&,System.Single)")(
        this, &axis, angle);
}

void Transform::LookAt(Transform* target, Vector3 worldUp)
{
    // Uses the engine's own object test and not a plain pointer check, because a destroyed engine
    // object counts as null. In that case the rotation is left alone.
    if (Object::op_Implicit(target))
        LookAt(target->get_position(), worldUp);
}

void Transform::LookAt(Transform* target)
{
    // Goes through the overload above so that the target test applies here too.
    LookAt(target, Vector3::get_up());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp)
{
    // The first vector is a point in world space to face, not a direction; the second is the up
    // direction to use.
    TRANSFORM_CALL(void (*)(Transform*, const Vector3*, const Vector3*),
                   "INTERNAL_CALL_LookAt(OrrinEngine.Transform,OrrinEngine.Vector3&,OrrinEngine.Vector3&)")(
        this, &worldPosition, &worldUp);
}

void Transform::LookAt(Vector3 worldPosition)
{
    LookAt(worldPosition, Vector3::get_up());
}

Vector3 Transform::TransformDirection(Vector3 direction)
{
    Vector3 result;
    // The result pointer comes last and is not among the parameters listed in the name. The other
    // mapping calls below share this shape.
    TRANSFORM_CALL(MapVector, "INTERNAL_CALL_TransformDirection(OrrinEngine.Transform,OrrinEngine.Vector3&)")(
        this, &direction, &result);
    return result;
}

Vector3 Transform::InverseTransformDirection(Vector3 direction)
{
    Vector3 result;
    TRANSFORM_CALL(MapVector,
                   "INTERNAL_CALL_InverseTransformDirection(OrrinEngine.Transform,OrrinEngine.Vector3&)")(
        this, &direction, &result);
    return result;
}

Vector3 Transform::TransformPoint(Vector3 position)
{
    Vector3 result;
    TRANSFORM_CALL(MapVector, "INTERNAL_CALL_TransformPoint(OrrinEngine.Transform,OrrinEngine.Vector3&)")(
        this, &position, &result);
    return result;
}

Vector3 Transform::TransformPoint(float x, float y, float z)
{
    return TransformPoint(Vector3(x, y, z));
}

Vector3 Transform::InverseTransformPoint(Vector3 position)
{
    Vector3 result;
    TRANSFORM_CALL(MapVector, "INTERNAL_CALL_InverseTransformPoint(OrrinEngine.Transform,OrrinEngine.Vector3&)")(
        this, &position, &result);
    return result;
}

Vector3 Transform::TransformVector(Vector3 vector)
{
    // Goes through the full matrix, so rotation and scale both apply, while MultiplyVector leaves
    // the translation out. With a world scale of 2 and no rotation, (1, 0, 0) becomes (2, 0, 0)
    // wherever the transform stands.
    return get_localToWorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::InverseTransformVector(Vector3 vector)
{
    // Uses the opposite matrix, so the scale is divided out: with a world scale of 2, (2, 0, 0)
    // comes back as (1, 0, 0).
    return get_worldToLocalMatrix().MultiplyVector(vector);
}

int32_t Transform::get_childCount()
{
    return TRANSFORM_CALL(int32_t (*)(Transform*), "get_childCount()")(this);
}

Transform* Transform::GetChild(int32_t index)
{
    return TRANSFORM_CALL(Transform* (*)(Transform*, int32_t), "GetChild(System.Int32)")(this, index);
}

int32_t Transform::get_hierarchyVersion()
{
    // No transform is passed to the native call, so the number does not belong to this transform
    // in particular.
    return TRANSFORM_CALL(int32_t (*)(), "get_hierarchyVersion()")();
}

void Transform::DetachChildren()
{
    TRANSFORM_CALL(void (*)(Transform*), "DetachChildren()")(this);
}

void Transform::SetAsFirstSibling()
{
    TRANSFORM_CALL(void (*)(Transform*), "SetAsFirstSibling()")(this);
}

Transform* Transform::Find(System::String* name)
{
    return TRANSFORM_CALL(Transform* (*)(Transform*, System::String*), "Find(System.String)")(this, name);
}

bool Transform::IsChildOf(Transform* parent)
{
    return TRANSFORM_CALL(bool (*)(Transform*, Transform*), "IsChildOf(OrrinEngine.Transform)")(this, parent);
}

bool Transform::get_hasChanged()
{
    return TRANSFORM_CALL(bool (*)(Transform*), "get_hasChanged()")(this);
}

void Transform::set_hasChanged(bool value)
{
    TRANSFORM_CALL(void (*)(Transform*, bool), "set_hasChanged(System.Boolean)")(this, value);
}

System::Collections::IEnumerator* Transform::GetEnumerator()
{
    // Each call makes a new enumerator with its own index, so nested loops over the same children
    // do not disturb each other.
    return ScriptRuntime::New<Enumerator>(this);
}

bool Transform::Enumerator::MoveNext()
{
    // Steps before testing, so the index has to stand at -1 beforehand for the first child, index
    // 0, to be visited.
    ++currentIndex;
    // The count is read again on each step, so changing the children inside a loop shifts what is
    // visited. With three children, detaching the first while it is current leaves two; the next
    // index, 1, is then the former third child, and the second is skipped.
    return currentIndex < outer->get_childCount();
}

System::Object* Transform::Enumerator::get_Current()
{
    // Meaningful only after MoveNext has returned true, since the index goes to GetChild as it
    // stands.
    return outer->GetChild(currentIndex);
}

}

SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, Space, "OrrinEngine", "Space", OrrinEngine::GetScriptImage, ORRIN_ENUM_Space)

SCRIPT_DEFINE_CLASS(OrrinEngine::Transform::Enumerator, System::Object, "OrrinEngine", "Transform/Enumerator",
                    OrrinEngine::GetScriptImage)
{
    using Enumerator = OrrinEngine::Transform::Enumerator;
    builder.Implements<System::Collections::IEnumerator>();
    builder.Field<&Enumerator::outer>("outer", ScriptRuntime::kFieldPrivate);
    builder.Field<&Enumerator::currentIndex>("currentIndex", ScriptRuntime::kFieldPrivate);
    builder.Method<&Enumerator::MoveNext>("MoveNext");
    builder.Method<&Enumerator::get_Current>("get_Current");
    builder.Method<&Enumerator::Reset>("Reset");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::Transform, OrrinEngine::Component, "OrrinEngine", "Transform",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Quaternion;
    using OrrinEngine::Space;
    using OrrinEngine::Transform;
    using OrrinEngine::Vector3;
    // Lets a script loop over a transform directly to visit its immediate children, by way of
    // GetEnumerator.
    builder.Implements<System::Collections::IEnumerable>();
    builder.Method<&Transform::get_position>("get_position");
    builder.Method<&Transform::set_position>("set_position");
    builder.Method<&Transform::get_localPosition>("get_localPosition");
    builder.Method<&Transform::set_localPosition>("set_localPosition");
    builder.Method<&Transform::get_eulerAngles>("get_eulerAngles");
    builder.Method<&Transform::set_eulerAngles>("set_eulerAngles");
    builder.Method<&Transform::set_localEulerAngles>("set_localEulerAngles");
    builder.Method<&Transform::get_right>("get_right");
    builder.Method<&Transform::get_up>("get_up");
    builder.Method<&Transform::set_up>("set_up");
    builder.Method<&Transform::get_forward>("get_forward");
    builder.Method<&Transform::set_forward>("set_forward");
    builder.Method<&Transform::get_rotation>("get_rotation");
    builder.Method<&Transform::set_rotation>("set_rotation");
    builder.Method<&Transform::get_localRotation>("get_localRotation");
    builder.Method<&Transform::set_localRotation>("set_localRotation");
    builder.Method<&Transform::get_localScale>("get_localScale");
    builder.Method<&Transform::set_localScale>("set_localScale");
    builder.Method<&Transform::get_lossyScale>("get_lossyScale");
    builder.Method<&Transform::get_worldToLocalMatrix>("get_worldToLocalMatrix");
    builder.Method<&Transform::get_localToWorldMatrix>("get_localToWorldMatrix");
    builder.Method<&Transform::get_parent>("get_parent");
    builder.Method<&Transform::set_parent>("set_parent");
    // The cast picks one overload, as the bare member name would be ambiguous. Overloads share a
    // script name and differ by parameter types, so a new one needs its own line here with its
    // exact signature.
    builder.Method<static_cast<void (Transform::*)(Transform*)>(&Transform::SetParent)>("SetParent");
    builder.Method<static_cast<void (Transform::*)(Transform*, bool)>(&Transform::SetParent)>("SetParent");
    builder.Method<&Transform::get_root>("get_root");
    builder.Method<static_cast<void (Transform::*)(Vector3, Space)>(&Transform::Translate)>("Translate");
    builder.Method<static_cast<void (Transform::*)(Vector3)>(&Transform::Translate)>("Translate");
    builder.Method<static_cast<void (Transform::*)(float, float, float, Space)>(&Transform::Translate)>("Translate");
    builder.Method<static_cast<void (Transform::*)(float, float, float)>(&Transform::Translate)>("Translate");
    builder.Method<static_cast<void (Transform::*)(Vector3, Space)>(&Transform::Rotate)>("Rotate");
    builder.Method<static_cast<void (Transform::*)(Vector3)>(&Transform::Rotate)>("Rotate");
    builder.Method<static_cast<void (Transform::*)(float, float, float, Space)>(&Transform::Rotate)>("Rotate");
    builder.Method<static_cast<void (Transform::*)(float, float, float)>(&Transform::Rotate)>("Rotate");
    builder.Method<static_cast<void (Transform::*)(Vector3, float, Space)>(&Transform::Rotate)>("Rotate");
    builder.Method<static_cast<void (Transform::*)(Vector3, float)>(&Transform::Rotate)>("Rotate");
    builder.Method<&Transform::RotateAround>("RotateAround");
    builder.Method<static_cast<void (Transform::*)(Transform*, Vector3)>(&Transform::LookAt)>("LookAt");
    builder.Method<static_cast<void (Transform::*)(Transform*)>(&Transform::LookAt)>("LookAt");
    builder.Method<static_cast<void (Transform::*)(Vector3, Vector3)>(&Transform::LookAt)>("LookAt");
    builder.Method<static_cast<void (Transform::*)(Vector3)>(&Transform::LookAt)>("LookAt");
    builder.Method<&Transform::TransformDirection>("TransformDirection");
    builder.Method<&Transform::InverseTransformDirection>("InverseTransformDirection");
    builder.Method<static_cast<Vector3 (Transform::*)(Vector3)>(&Transform::TransformPoint)>("TransformPoint");
    builder.Method<static_cast<Vector3 (Transform::*)(float, float, float)>(&Transform::TransformPoint)>(
        "TransformPoint");
    builder.Method<&Transform::InverseTransformPoint>("InverseTransformPoint");
    builder.Method<&Transform::TransformVector>("TransformVector");
    builder.Method<&Transform::InverseTransformVector>("InverseTransformVector");
    builder.Method<&Transform::get_childCount>("get_childCount");
    // Registered as private, so it is kept from ordinary script callers although it is bound like
    // the rest.
    builder.Method<&Transform::get_hierarchyVersion>("get_hierarchyVersion", ScriptRuntime::kMethodPrivate);
    builder.Method<&Transform::GetChild>("GetChild");
    builder.Method<&Transform::DetachChildren>("DetachChildren");
    builder.Method<&Transform::SetAsFirstSibling>("SetAsFirstSibling");
    builder.Method<&Transform::Find>("Find");
    builder.Method<&Transform::FindChild>("FindChild");
    builder.Method<&Transform::IsChildOf>("IsChildOf");
    builder.Method<&Transform::get_hasChanged>("get_hasChanged");
    builder.Method<&Transform::set_hasChanged>("set_hasChanged");
    builder.Method<&Transform::GetEnumerator>("GetEnumerator");
}
