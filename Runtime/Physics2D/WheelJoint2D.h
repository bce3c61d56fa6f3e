#pragma once

#include "Runtime/Physics2D/Joint2D.h"

// A wheel on a suspension along an axis; made only with a connected rigid body.
class WheelJoint2D : public AnchoredJoint2D
{
    DECLARE_OBJECT_CLASS(WheelJoint2D, AnchoredJoint2D, 235)
    DECLARE_TRANSFER_FUNCTIONS()

    WheelJoint2D(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    void Create() override;

    JointSuspension2D m_Suspension;
    bool m_UseMotor = false;
    JointMotor2D m_Motor;
};
