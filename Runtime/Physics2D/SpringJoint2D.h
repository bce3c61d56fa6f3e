#pragma once

#include "Runtime/Physics2D/Joint2D.h"

// A soft distance: a spring of a frequency and damping ratio.
class SpringJoint2D : public AnchoredJoint2D
{
    DECLARE_OBJECT_CLASS(SpringJoint2D, AnchoredJoint2D, 231)
    DECLARE_TRANSFER_FUNCTIONS()

    SpringJoint2D(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    void Create() override;

    float m_Distance = 1.0f;
    float m_DampingRatio = 0.0f;
    float m_Frequency = 1.0f;
};
