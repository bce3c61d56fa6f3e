/*
 * Declares a box-shaped collider that stores an unscaled size and centre and applies the object's
 * world scale when it needs real dimensions. The setters store the value and also update the
 * physics shape if one exists.
 */
#pragma once

#include "Runtime/Physics/Collider.h"

class BoxCollider : public Collider
{
    DECLARE_OBJECT_CLASS(BoxCollider, Collider, 65)
    DECLARE_TRANSFER_FUNCTIONS()

    BoxCollider(MemLabelId label, ObjectCreationMode mode);

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void SmartReset();
    void Create(Rigidbody* ignoreRigidbody) override;
    void ScaleChanged() override;
    PhysicsCCDSkeleton* CreateCCDSkeleton(float scale) override;
    bool GetRelativeToParentPositionAndRotation(Transform& transform, Transform& parent, Matrix4x4f& matrix) override;
    void TransformChanged(uint32_t mask) override;
    void FetchPoseFromTransform() override;

    const Vector3f& GetSize() const { return m_Size; }
    void SetSize(const Vector3f& size);
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    // |scale × size / 2| per axis.
    Vector3f GetScaledHalfExtents() const;

private:
    // Zero until Reset, a setter or loading fills it in, so a box created before that has no
    // volume.
    Vector3f m_Size{0, 0, 0};
    Vector3f m_Center{0, 0, 0};
};
