#pragma once

#include <cstdint>

#include "Runtime/Core/Component.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

class PhysicsJoint;
struct PhysicsJointDesc;

namespace Orrin
{
// Ties the rigid body of its game object to the connected body, or to a point in the world when there is none,
// through a kit joint of the concrete class's kind. The base turns the authored anchor and axes into the kit's
// local frames, picks the two actors and carries the break limits. Main thread.
class Joint : public Orrin::Component
{
    DECLARE_OBJECT_CLASS(Joint, Orrin::Component, 57)
    DECLARE_TRANSFER_FUNCTIONS()

    enum FrameFlags
    {
        kFrameAxes = 1,
        kFrameAnchors = 2,
        kFrameAll = 3,
    };

    Joint(MemLabelId label, ObjectCreationMode mode);
    ~Joint() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;

    const Vector3f& GetAxis() const { return m_Axis; }
    void SetAxis(const Vector3f& axis);
    const Vector3f& GetAnchor() const { return m_Anchor; }
    void SetAnchor(const Vector3f& anchor);
    const Vector3f& GetConnectedAnchor() const { return m_ConnectedAnchor; }
    void SetConnectedAnchor(const Vector3f& anchor);
    bool GetAutoConfigureConnectedAnchor() const { return m_AutoConfigureConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool value);
    bool GetEnableCollision() const { return m_EnableCollision; }
    virtual void SetEnableCollision(bool enable) = 0;
    Rigidbody* GetConnectedBody() const;
    void SetConnectedBody(Rigidbody* body);
    float GetBreakForce() const { return m_BreakForce; }
    void SetBreakForce(float force) { m_BreakForce = force; }
    float GetBreakTorque() const { return m_BreakTorque; }
    void SetBreakTorque(float torque) { m_BreakTorque = torque; }

    // World anchor, world axis and world normal of the joint's own side.
    virtual void CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal);
    // The world point of the connected anchor; with auto-configuration it is recomputed from the anchor first.
    Vector3f CalculateConnectedAnchor();
    virtual void Create() = 0;
    virtual void UpdateFrames(int flags) = 0;
    void ReleaseKitJoint();

    PhysicsJoint* GetKitJoint() const { return m_Joint; }
    // The break report: the kit has released the joint already.
    void ForgetKitJoint() { m_Joint = nullptr; }

protected:
    template <class TransferFunction>
    void TransferConnectedBody(TransferFunction& transfer);
    template <class TransferFunction>
    void TransferAnchors(TransferFunction& transfer, bool withAxis);
    template <class TransferFunction>
    void TransferBreakFields(TransferFunction& transfer);

    // The frames of both sides: index 0 is always the own body's.
    void CalculateLocalFrames(PhysicsJointDesc& desc, int flags);
    // The common part of the descriptor: break limits, user data, collision flag, the two actors (own at
    // ownIndex) and, when the actors changed or no kit joint is left, fresh frames. False when the game object
    // has no rigid body to attach.
    bool PrepareDescriptor(PhysicsJointDesc& desc, int ownIndex);
    // The live joint's descriptor when it simulates; the defaults otherwise.
    void ReadBack(PhysicsJointDesc& desc) const;
    // Reloads the kit joint, or creates one when there is none.
    void Commit(const PhysicsJointDesc& desc);
    // The frame update protocol with a default descriptor of the class's kind.
    void UpdateFramesWith(PhysicsJointDesc& desc, int flags);
    void SetEnableCollisionWith(PhysicsJointDesc& desc, bool enable);
    // A swapped configurable joint keeps each side's frame at its actor's index.
    virtual bool SwapsFrames() const { return false; }
    virtual void AfterReadBack(PhysicsJointDesc&) {}

    PPtr<Rigidbody> m_ConnectedBody;
    Vector3f m_Anchor{0, 0, 0};
    Vector3f m_Axis{1, 0, 0};
    bool m_AutoConfigureConnectedAnchor = true;
    Vector3f m_ConnectedAnchor{0, 0, 0};
    float m_BreakForce;
    float m_BreakTorque;
    bool m_EnableCollision = false;

    PhysicsJoint* m_Joint = nullptr;
    bool m_FramesInitialized = false;
};

// Degrees to radians and back, as the joints convert their angles.
inline float JointRadians(float degrees)
{
    return degrees / 360.0f * 6.2831855f;
}

template <class TransferFunction>
void Joint::TransferConnectedBody(TransferFunction& transfer)
{
    transfer.Transfer(m_ConnectedBody, "m_ConnectedBody", 0x800);
}

template <class TransferFunction>
void Joint::TransferAnchors(TransferFunction& transfer, bool withAxis)
{
    transfer.Transfer(m_Anchor, "m_Anchor", 0x800);
    if (withAxis)
        transfer.Transfer(m_Axis, "m_Axis", 0x800);
    transfer.Transfer(m_AutoConfigureConnectedAnchor, "m_AutoConfigureConnectedAnchor", 0x800);
    transfer.Align();
    transfer.Transfer(m_ConnectedAnchor, "m_ConnectedAnchor", 0x800);
}

template <class TransferFunction>
void Joint::TransferBreakFields(TransferFunction& transfer)
{
    transfer.Transfer(m_BreakForce, "m_BreakForce");
    transfer.Transfer(m_BreakTorque, "m_BreakTorque");
    transfer.Transfer(m_EnableCollision, "m_EnableCollision");
    transfer.Align();
}
} // namespace Orrin
