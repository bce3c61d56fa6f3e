#pragma once

#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/JointValues.h"

struct PhysicsTireFunction;

// A tire's force curve: rising to the extremum, falling to the asymptote, all times the stiffness factor.
struct WheelFrictionCurve
{
    float extremumSlip = 1.0f;
    float extremumValue = 20000.0f;
    float asymptoteSlip = 2.0f;
    float asymptoteValue = 10000.0f;
    float stiffnessFactor = 1.0f;

    bool operator==(const WheelFrictionCurve&) const = default;
    static const char* GetTypeString() { return "WheelFrictionCurve"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(extremumSlip, "extremumSlip", 0x800);
        transfer.Transfer(extremumValue, "extremumValue", 0x800);
        transfer.Transfer(asymptoteSlip, "asymptoteSlip", 0x800);
        transfer.Transfer(asymptoteValue, "asymptoteValue", 0x800);
        transfer.Transfer(stiffnessFactor, "stiffnessFactor", 0x800);
    }
};

// A vehicle wheel on its rigid body's actor: a suspension spring down the local Y axis and two tire force
// curves. Without a rigid body it has no shape. It takes no material and is never a trigger.
class WheelCollider : public Collider
{
    DECLARE_OBJECT_CLASS(WheelCollider, Collider, 146)
    DECLARE_TRANSFER_FUNCTIONS()

    WheelCollider(MemLabelId label, ObjectCreationMode mode);

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void SmartReset();
    bool SupportsMaterial() const override { return false; }
    void Create(Rigidbody* ignoreRigidbody) override;
    void ScaleChanged() override;
    bool GetRelativeToParentPositionAndRotation(Transform& transform, Transform& parent, Matrix4x4f& matrix) override;
    void TransformChanged(uint32_t mask) override;
    void FetchPoseFromTransform() override;

    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetSuspensionDistance() const { return m_SuspensionDistance; }
    void SetSuspensionDistance(float distance);
    const JointSpring& GetSuspensionSpring() const { return m_SuspensionSpring; }
    void SetSuspensionSpring(const JointSpring& spring);
    const WheelFrictionCurve& GetForwardFriction() const { return m_ForwardFriction; }
    void SetForwardFriction(const WheelFrictionCurve& curve);
    const WheelFrictionCurve& GetSidewaysFriction() const { return m_SidewaysFriction; }
    void SetSidewaysFriction(const WheelFrictionCurve& curve);
    float GetMass() const { return m_Mass; }
    void SetMass(float mass);

    // The kit's values: radius and travel scaled by the Y scale, the inverse of the mass.
    float GetScaledRadius() const;
    float GetScaledSuspensionDistance() const;
    float GetInverseMass() const;

private:
    void WakeActor();

    Vector3f m_Center{0, 0, 0};
    JointSpring m_SuspensionSpring;
    WheelFrictionCurve m_ForwardFriction;
    WheelFrictionCurve m_SidewaysFriction;
    float m_Radius = 1.0f;
    float m_SuspensionDistance = 0.1f;
    float m_Mass = 1.0f;
};

// The kit's tire function of a curve.
PhysicsTireFunction ToKitTireFunction(const WheelFrictionCurve& curve);
