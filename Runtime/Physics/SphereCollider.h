/*
 * Declares a sphere collider whose radius and centre are kept in local units, apart from the
 * scaled radius worked out on demand for the physics shape.
 */
#pragma once

#include "Runtime/Physics/Collider.h"

class SphereCollider : public Collider
{
    DECLARE_OBJECT_CLASS(SphereCollider, Collider, 135)
    DECLARE_TRANSFER_FUNCTIONS()

    SphereCollider(MemLabelId label, ObjectCreationMode mode);

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void SmartReset();
    AABB GetBounds() override;
    void Create(Rigidbody* ignoreRigidbody) override;
    void ScaleChanged() override;
    PhysicsCCDSkeleton* CreateCCDSkeleton(float scale) override;
    bool GetRelativeToParentPositionAndRotation(Transform& transform, Transform& parent, Matrix4x4f& matrix) override;
    void TransformChanged(uint32_t mask) override;
    void FetchPoseFromTransform() override;

    // The stored radius, before any scale: 0.5 stays 0.5 on an object scaled by 2, where
    // GetScaledRadius gives 1.
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    // The radius by the largest absolute scale, at least 0.00001.
    float GetScaledRadius() const;

private:
    float m_Radius = 0.5f;
    Vector3f m_Center{0, 0, 0};
};
