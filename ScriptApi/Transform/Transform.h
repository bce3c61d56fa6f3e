#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
#include <cstdint>

#include "Platform/ScriptRuntime/Corlib/Interfaces.h"
#include "ScriptApi/Core/Component.h"

// OrrinEngine.Transform: a game object's position, rotation, scale and place in the hierarchy. All state is
// the engine transform's; plain members are internal calls, the others are composed here from them.

namespace OrrinEngine
{

struct Matrix4x4;

// The values of Space, for the enum and its script class.
#define ORRIN_ENUM_Space(ENTRY) \
    ENTRY(World, 0) \
    ENTRY(Self, 1)
enum class Space : int32_t
{
    ORRIN_ENUM_Space(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(Space);

class Transform : public Component, public System::Collections::IEnumerable
{
    SCRIPT_CLASS(Transform)
public:
    // Walks the children by index, reading the count on every step so that changes while iterating are seen.
    class Enumerator : public System::Object, public System::Collections::IEnumerator
    {
        SCRIPT_CLASS(Enumerator)
    public:
        explicit Enumerator(Transform* outer) : outer(outer), currentIndex(-1) {}
        bool MoveNext();
        System::Object* get_Current();
        void Reset() { currentIndex = -1; }

        Transform* outer;
        int32_t currentIndex;
    };

    Transform() {}

    Vector3 get_position();
    void set_position(Vector3 value);
    Vector3 get_localPosition();
    void set_localPosition(Vector3 value);
    Vector3 get_eulerAngles();
    void set_eulerAngles(Vector3 value);
    void set_localEulerAngles(Vector3 value);
    Vector3 get_right();
    Vector3 get_up();
    void set_up(Vector3 value);
    Vector3 get_forward();
    void set_forward(Vector3 value);
    Quaternion get_rotation();
    void set_rotation(Quaternion value);
    Quaternion get_localRotation();
    void set_localRotation(Quaternion value);
    Vector3 get_localScale();
    void set_localScale(Vector3 value);
    Vector3 get_lossyScale();
    Matrix4x4 get_worldToLocalMatrix();
    Matrix4x4 get_localToWorldMatrix();

    Transform* get_parent();
    // Keeps world placement.
    void set_parent(Transform* value);
    void SetParent(Transform* parent) { SetParent(parent, true); }
    void SetParent(Transform* parent, bool worldPositionStays);
    Transform* get_root();

    void Translate(Vector3 translation, Space relativeTo);
    void Translate(Vector3 translation);
    void Translate(float x, float y, float z, Space relativeTo);
    void Translate(float x, float y, float z);
    void Rotate(Vector3 eulerAngles, Space relativeTo);
    void Rotate(Vector3 eulerAngles);
    void Rotate(float xAngle, float yAngle, float zAngle, Space relativeTo);
    void Rotate(float xAngle, float yAngle, float zAngle);
    void Rotate(Vector3 axis, float angle, Space relativeTo);
    void Rotate(Vector3 axis, float angle);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    void LookAt(Transform* target, Vector3 worldUp);
    void LookAt(Transform* target);
    void LookAt(Vector3 worldPosition, Vector3 worldUp);
    void LookAt(Vector3 worldPosition);

    Vector3 TransformDirection(Vector3 direction);
    Vector3 InverseTransformDirection(Vector3 direction);
    Vector3 TransformPoint(Vector3 position);
    Vector3 TransformPoint(float x, float y, float z);
    Vector3 InverseTransformPoint(Vector3 position);
    // Scale and rotation, no translation, composed from the point transforms.
    Vector3 TransformVector(Vector3 vector);
    Vector3 InverseTransformVector(Vector3 vector);

    int32_t get_childCount();
    Transform* GetChild(int32_t index);
    // Moves whenever any hierarchy changes shape (parents, sibling order, components, activation): what a
    // hierarchy query answered still holds while it stays the same.
    static int32_t get_hierarchyVersion();
    void DetachChildren();
    void SetAsFirstSibling();
    Transform* Find(System::String* name);
    Transform* FindChild(System::String* name) { return Find(name); }
    bool IsChildOf(Transform* parent);
    bool get_hasChanged();
    void set_hasChanged(bool value);
    System::Collections::IEnumerator* GetEnumerator();

private:
    // Angle in radians, axis in world space.
    void RotateAroundInternal(Vector3 axis, float angle);
};

}
