#include "Runtime/Physics2D/HingeJoint2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_revolute_joint.h>

#include <algorithm>

#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(HingeJoint2D)

HingeJoint2D::HingeJoint2D(MemLabelId label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}

template <class TransferFunction>
void HingeJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
    transfer.Transfer(m_UseLimits, "m_UseLimits");
    transfer.Align();
    transfer.Transfer(m_AngleLimits, "m_AngleLimits");
}

IMPLEMENT_TRANSFER_FUNCTIONS(HingeJoint2D)

void HingeJoint2D::Reset()
{
    Super::Reset();
    m_UseMotor = false;
    m_Motor = JointMotor2D();
    m_UseLimits = false;
    m_AngleLimits = JointAngleLimit2D();
}

void HingeJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Motor.m_MotorSpeed = ClampJoint2DValue(m_Motor.m_MotorSpeed, -1000000.0f, 1000000.0f);
    m_Motor.m_MaximumMotorForce = ClampJoint2DValue(m_Motor.m_MaximumMotorForce, 0.0f, 1000000.0f);
    m_AngleLimits.m_LowerAngle = ClampJoint2DValue(m_AngleLimits.m_LowerAngle, -1000000.0f, 1000000.0f);
    m_AngleLimits.m_UpperAngle = ClampJoint2DValue(m_AngleLimits.m_UpperAngle, -1000000.0f, 1000000.0f);
}

void HingeJoint2D::DestroyJoint(bool forget)
{
    if (forget)
        m_ReferenceAngleValid = false;
    else if (m_Joint != nullptr)
    {
        m_ReferenceAngle = static_cast<b2RevoluteJoint*>(m_Joint)->GetReferenceAngle();
        m_ReferenceAngleValid = true;
    }
    Super::DestroyJoint(forget);
}

void HingeJoint2D::Create()
{
    if (!CanCreate())
        return;
    b2Body* own = GetOwnBody();
    b2Body* connected = GetConnectedBody();
    if (own == nullptr || connected == nullptr)
        return;
    b2RevoluteJointDef def;
    const Vector2f a = LocalAnchorA();
    const Vector2f b = LocalAnchorB();
    def.localAnchorA.Set(a.x, a.y);
    def.localAnchorB.Set(b.x, b.y);
    def.referenceAngle = m_ReferenceAngleValid ? m_ReferenceAngle : connected->GetAngle() - own->GetAngle();
    def.enableLimit = m_UseLimits;
    def.lowerAngle = m_AngleLimits.m_LowerAngle * kDegreesToRadians2D;
    def.upperAngle = m_AngleLimits.m_UpperAngle * kDegreesToRadians2D;
    if (def.lowerAngle > def.upperAngle)
        std::swap(def.lowerAngle, def.upperAngle);
    def.enableMotor = m_UseMotor;
    def.motorSpeed = m_Motor.m_MotorSpeed * kDegreesToRadians2D;
    def.maxMotorTorque = m_Motor.m_MaximumMotorForce;
    CreateJoint(def);
}
