#pragma once

#include "Runtime/Physics2D/Joint2D.h"

// Keeps the anchors at a distance, or with m_MaxDistanceOnly at most that far apart.
class DistanceJoint2D : public AnchoredJoint2D
{
    DECLARE_OBJECT_CLASS(DistanceJoint2D, AnchoredJoint2D, 232)
    DECLARE_TRANSFER_FUNCTIONS()

    DistanceJoint2D(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    void Create() override;

    float m_Distance = 1.0f;
    bool m_MaxDistanceOnly = false;
};
