#pragma once

#include "Runtime/Physics/Collider.h"

class CapsuleCollider : public Collider
{
    DECLARE_OBJECT_CLASS(CapsuleCollider, Collider, 136)
    DECLARE_TRANSFER_FUNCTIONS()

    CapsuleCollider(MemLabelId label, ObjectCreationMode mode);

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

    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetHeight() const { return m_Height; }
    void SetHeight(float height);
    int GetDirection() const { return m_Direction; }
    void SetDirection(int direction);
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    // The kit radius and the length of the cylinder between the caps' centres, each at least 0.00001.
    void GetScaledRadiusAndHeight(float& radius, float& height) const;
    // The capsule's world matrix: the kit capsule lies along its local Y axis.
    Matrix4x4f GetWorldPose() const;

private:
    float m_Radius = 0.5f;
    float m_Height = 1.0f;
    int32_t m_Direction = 1;
    Vector3f m_Center{0, 0, 0};
};
