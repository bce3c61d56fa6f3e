#pragma once

#include "Runtime/Physics/Joint.h"
#include "Runtime/Physics/JointValues.h"

struct PhysicsSoftLimit;

namespace Orrin
{
// A ball and socket for ragdoll limbs: no linear motion, a limited twist about the axis and limited swings
// about the swing axis and the axis across both.
class CharacterJoint : public Joint
{
    DECLARE_OBJECT_CLASS(CharacterJoint, Joint, 144)
    DECLARE_TRANSFER_FUNCTIONS()

    CharacterJoint(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    void CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) override;
    void Create() override;
    void UpdateFrames(int flags) override;
    void SetEnableCollision(bool enable) override;

    const Vector3f& GetSwingAxis() const { return m_SwingAxis; }
    void SetSwingAxis(const Vector3f& axis);
    const SoftJointLimit& GetLowTwistLimit() const { return m_LowTwistLimit; }
    void SetLowTwistLimit(const SoftJointLimit& limit) { m_LowTwistLimit = limit; }
    const SoftJointLimit& GetHighTwistLimit() const { return m_HighTwistLimit; }
    void SetHighTwistLimit(const SoftJointLimit& limit) { m_HighTwistLimit = limit; }
    const SoftJointLimit& GetSwing1Limit() const { return m_Swing1Limit; }
    void SetSwing1Limit(const SoftJointLimit& limit) { m_Swing1Limit = limit; }
    const SoftJointLimit& GetSwing2Limit() const { return m_Swing2Limit; }
    void SetSwing2Limit(const SoftJointLimit& limit) { m_Swing2Limit = limit; }

protected:
    void AfterReadBack(PhysicsJointDesc& desc) override;

private:
    Vector3f m_SwingAxis{0, 1, 0};
    SoftJointLimit m_LowTwistLimit{-20.0f, 0, 0, 0};
    SoftJointLimit m_HighTwistLimit{70.0f, 0, 0, 0};
    SoftJointLimit m_Swing1Limit{40.0f, 0, 0, 0};
    SoftJointLimit m_Swing2Limit;
};

// A limit as the kit takes it: the angle in radians, the bounciness as its restitution.
PhysicsSoftLimit ToKitAngularLimit(const SoftJointLimit& limit);
} // namespace Orrin
