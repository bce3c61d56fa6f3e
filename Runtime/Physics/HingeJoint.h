/*
 * Declares the hinge as a joint that stores a spring, a motor and limits, each with its own
 * switch. The accessors work on the stored values alone, while the overrides pass them, or changed
 * frames and collision settings, on to the kit joint held by the base.
 */
#pragma once

#include "Runtime/Physics/Joint.h"
#include "Runtime/Physics/JointValues.h"

namespace Orrin
{
// One turn about the joint axis, with optional limits, a motor and a spring.
class HingeJoint : public Joint
{
    DECLARE_OBJECT_CLASS(HingeJoint, Joint, 59)
    DECLARE_TRANSFER_FUNCTIONS()

    HingeJoint(MemLabelId label, ObjectCreationMode mode);

    void Create() override;
    void UpdateFrames(int flags) override;
    void SetEnableCollision(bool enable) override;

    bool GetUseSpring() const { return m_UseSpring; }
    // This setter and the ones below only store; a live kit joint takes the values at the next
    // Create.
    void SetUseSpring(bool use) { m_UseSpring = use; }
    const JointSpring& GetSpring() const { return m_Spring; }
    void SetSpring(const JointSpring& spring) { m_Spring = spring; }
    bool GetUseMotor() const { return m_UseMotor; }
    void SetUseMotor(bool use) { m_UseMotor = use; }
    const JointMotor& GetMotor() const { return m_Motor; }
    void SetMotor(const JointMotor& motor) { m_Motor = motor; }
    bool GetUseLimits() const { return m_UseLimits; }
    void SetUseLimits(bool use) { m_UseLimits = use; }
    const JointLimits& GetLimits() const { return m_Limits; }
    void SetLimits(const JointLimits& limits) { m_Limits = limits; }

private:
    bool m_UseSpring = false;
    JointSpring m_Spring;
    bool m_UseMotor = false;
    JointMotor m_Motor;
    bool m_UseLimits = false;
    JointLimits m_Limits;
};
} // namespace Orrin
