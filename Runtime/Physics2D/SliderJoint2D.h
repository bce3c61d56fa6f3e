#pragma once

#include "Runtime/Physics2D/Joint2D.h"

// Slides along an axis at m_Angle degrees in the body's frame, with an optional motor and limits. Removed
// without forgetting, it keeps its reference angle for the next joint, so re-enabling
// it does not take the current relative angle as its rest angle.
class SliderJoint2D : public AnchoredJoint2D
{
    DECLARE_OBJECT_CLASS(SliderJoint2D, AnchoredJoint2D, 234)
    DECLARE_TRANSFER_FUNCTIONS()

    SliderJoint2D(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    void Create() override;
    void DestroyJoint(bool forget) override;

    float m_Angle = 0.0f;
    bool m_UseMotor = false;
    JointMotor2D m_Motor;
    bool m_UseLimits = false;
    JointTranslationLimits2D m_TranslationLimits;

private:
    KeptReferenceAngle2D m_KeptAngle;
};
