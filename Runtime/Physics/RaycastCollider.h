#pragma once

#include "Runtime/Physics/Collider.h"

// A thin probe along the local Y axis, from the centre down by the length: a foot or a simple wheel. It touches
// like any collider but adds nothing to its body's mass.
class RaycastCollider : public Collider
{
    DECLARE_OBJECT_CLASS(RaycastCollider, Collider, 140)
    DECLARE_TRANSFER_FUNCTIONS()

    RaycastCollider(MemLabelId label, ObjectCreationMode mode);

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void SmartReset();
    void Create(Rigidbody* ignoreRigidbody) override;
    void ScaleChanged() override;
    bool GetRelativeToParentPositionAndRotation(Transform& transform, Transform& parent, Matrix4x4f& matrix) override;
    void TransformChanged(uint32_t mask) override;
    void FetchPoseFromTransform() override;

    float GetLength() const { return m_Length; }
    void SetLength(float length);
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    // The probe's middle, half the length below the centre, turned upside down.
    Matrix4x4f GetPose() const;
    float GetScaledLength() const;

private:
    Vector3f m_Center{0, 0, 0};
    float m_Length = 1.0f;
};
