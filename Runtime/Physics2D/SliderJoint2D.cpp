/*
 * Turns stored slider settings into a Box2D prismatic joint. Loading, resetting and clamping work
 * on the fields alone; Create copies them into a joint definition, so a changed setting takes
 * effect when a joint is next created. DestroyJoint and Create share m_KeptAngle, which carries
 * the reference angle from one joint to the next.
 */
#include "Runtime/Physics2D/SliderJoint2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_prismatic_joint.h>

#include <algorithm>
#include <cmath>

#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(SliderJoint2D)

SliderJoint2D::SliderJoint2D(MemLabelId label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}

template <class TransferFunction>
void SliderJoint2D::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    Super::Transfer(transfer);
    transfer.Transfer(m_Angle, "m_Angle");
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    // The bool before this takes one byte, so the stream is padded before the motor's wider
    // fields; reading and writing must pad at the same points.
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
    transfer.Transfer(m_UseLimits, "m_UseLimits");
    transfer.Align();
    transfer.Transfer(m_TranslationLimits, "m_TranslationLimits");
}

IMPLEMENT_TRANSFER_FUNCTIONS(SliderJoint2D)

void SliderJoint2D::Reset()
{
    Super::Reset();
    m_Angle = 0.0f;
    m_UseMotor = false;
    m_Motor = JointMotor2D();
    m_UseLimits = false;
    m_TranslationLimits = JointTranslationLimits2D();
}

void SliderJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Motor.m_MotorSpeed = ClampJoint2DValue(m_Motor.m_MotorSpeed, -1000000.0f, 1000000.0f);
    m_Motor.m_MaximumMotorForce = ClampJoint2DValue(m_Motor.m_MaximumMotorForce, 0.0f, 1000000.0f);
    JointTranslationLimits2D& limits = m_TranslationLimits;
    limits.m_LowerTranslation = ClampJoint2DValue(limits.m_LowerTranslation, -1000000.0f, 1000000.0f);
    limits.m_UpperTranslation = ClampJoint2DValue(limits.m_UpperTranslation, -1000000.0f, 1000000.0f);
    // Raises the upper limit to the lower one, which is already clamped: 3 and 1 become 3 and 3.
    limits.m_UpperTranslation = std::max(limits.m_UpperTranslation, limits.m_LowerTranslation);
    m_Angle = ClampJoint2DValue(m_Angle, -1000000.0f, 1000000.0f);
}

void SliderJoint2D::DestroyJoint(bool forget)
{
    const auto* joint = static_cast<b2PrismaticJoint*>(m_Joint);
    // The angle has to be read before the base call takes the joint down.
    m_KeptAngle.Update(forget, joint, joint != nullptr ? joint->GetReferenceAngle() : 0.0f);
    Super::DestroyJoint(forget);
}

void SliderJoint2D::Create()
{
    b2Body* own = nullptr;
    b2Body* connected = nullptr;
    if (!FindBodies(own, connected))
        return;
    b2PrismaticJointDef def;
    WriteAnchors(def.localAnchorA, def.localAnchorB);
    const float angle = m_Angle * kDegreesToRadians2D;
    def.localAxisA.Set(std::cos(angle), std::sin(angle));
    def.referenceAngle = m_KeptAngle.For(*own, *connected);
    def.enableLimit = m_UseLimits;
    def.lowerTranslation = m_TranslationLimits.m_LowerTranslation;
    def.upperTranslation = m_TranslationLimits.m_UpperTranslation;
    // Box2D requires lower <= upper, and fields set since the last CheckConsistency may be
    // reversed. Here 3 and 1 become 1 and 3, while the stored limits keep their values.
    if (def.lowerTranslation > def.upperTranslation)
        std::swap(def.lowerTranslation, def.upperTranslation);
    def.enableMotor = m_UseMotor;
    def.maxMotorForce = m_Motor.m_MaximumMotorForce;
    def.motorSpeed = m_Motor.m_MotorSpeed * kDegreesToRadians2D;
    CreateJoint(def);
}
