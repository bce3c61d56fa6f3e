#pragma once

#include "Runtime/Physics2D/Joint2D.h"

// Turns about the anchors, with an optional motor and angle limits (degrees). Removed without forgetting, it
// keeps its reference angle for the next joint, so re-enabling
// it does not take the current relative angle as its rest angle.
class HingeJoint2D : public AnchoredJoint2D
{
    DECLARE_OBJECT_CLASS(HingeJoint2D, AnchoredJoint2D, 233)
    DECLARE_TRANSFER_FUNCTIONS()

    HingeJoint2D(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    void Create() override;
    void DestroyJoint(bool forget) override;

    bool m_UseMotor = false;
    JointMotor2D m_Motor;
    bool m_UseLimits = false;
    JointAngleLimit2D m_AngleLimits;

private:
    KeptReferenceAngle2D m_KeptAngle;
};
