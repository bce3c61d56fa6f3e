/*
 * Builds a wheel shape on a rigid body's actor and keeps its radius, suspension, tire curves and
 * mass in step with the serialized fields. Create fills the whole descriptor at once; later each
 * setter stores its value and, if a shape exists, pushes it to the kit and wakes the actor.
 * Lengths are kept unscaled and go through the scaled getters on their way out. Create needs a
 * rigid body, and without one it logs an error and builds no shape.
 */
#include "Runtime/Physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "Platform/Physics/PhysicsKit.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/Logging.h"

IMPLEMENT_OBJECT_CLASS(WheelCollider)

namespace
{
constexpr float kWheelMinimumSize = 0.00001f;
// The inverse of kWheelMinimumSize, 1 / 0.00001, so the cap meets the ordinary 1 / mass at the
// cutoff without a jump.
constexpr float kLargestInverseMass = 100000.0f;
constexpr float kWheelWakeCounter = 0.4f;
// The scene's second material, which has no friction: the tire curves are the wheel's friction.
constexpr int kFrictionlessMaterial = 2;
constexpr uint32_t kWheelFlags = kPhysicsWheelLateralSlipVelocity | kPhysicsWheelLongitudinalSlipVelocity;
// What a new component holds before Reset.
const WheelFrictionCurve kFactoryCurve{1.0f, 0.02f, 2.0f, 0.01f, 1000000.0f};
// Both curves describe the same peak force: the factory curve's 0.02 times a stiffness of 1000000
// is the 20000 that this one holds with a stiffness of 1.
const WheelFrictionCurve kDefaultCurve{};
} // namespace

PhysicsTireFunction ToKitTireFunction(const WheelFrictionCurve& c)
{
    PhysicsTireFunction f;
    f.extremumSlip = c.extremumSlip;
    f.extremumValue = c.extremumValue;
    f.asymptoteSlip = c.asymptoteSlip;
    f.asymptoteValue = c.asymptoteValue;
    f.stiffnessFactor = c.stiffnessFactor;
    return f;
}

WheelCollider::WheelCollider(MemLabelId label, ObjectCreationMode mode)
    : Collider(label, mode), m_ForwardFriction(kFactoryCurve), m_SidewaysFriction(kFactoryCurve)
{
}

template <class TransferFunction>
void WheelCollider::Transfer(TransferFunction& transfer)
{
    // The component's fields only: a wheel has neither a material nor a trigger flag.
    Orrin::Component::Transfer(transfer);
    transfer.Transfer(m_Center, "m_Center");
    transfer.Transfer(m_Radius, "m_Radius", 0x800);
    transfer.Transfer(m_SuspensionDistance, "m_SuspensionDistance", 0x800);
    transfer.Transfer(m_SuspensionSpring, "m_SuspensionSpring", 0x800);
    transfer.Transfer(m_Mass, "m_Mass", 0x800);
    transfer.Transfer(m_ForwardFriction, "m_ForwardFriction");
    transfer.Transfer(m_SidewaysFriction, "m_SidewaysFriction");
    transfer.Transfer(m_Enabled, "m_Enabled", 0x101);
    transfer.Align();
}

IMPLEMENT_TRANSFER_FUNCTIONS(WheelCollider)

void WheelCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (m_Shape != nullptr)
    {
        // The fields already hold the loaded values, so the setters have nothing new to store;
        // what counts is that they still push to the shape after the comparison. An early return
        // on equal values would leave the shape with its old settings.
        SetCenter(m_Center);
        SetRadius(m_Radius);
        SetSuspensionDistance(m_SuspensionDistance);
        SetSuspensionSpring(m_SuspensionSpring);
        SetForwardFriction(m_ForwardFriction);
        SetSidewaysFriction(m_SidewaysFriction);
        SetMass(m_Mass);
    }
    Super::AwakeFromLoad(mode);
}

void WheelCollider::Reset()
{
    Super::Reset();
    m_Center = Vector3f(0, 0, 0);
    m_SuspensionSpring = JointSpring{1.0f, 0.0f, 0.0f};
    m_ForwardFriction = kDefaultCurve;
    m_SidewaysFriction = kDefaultCurve;
    m_Radius = 1.0f;
    m_SuspensionDistance = 0.1f;
    m_Mass = 1.0f;
}

void WheelCollider::SmartReset()
{
    AABB bounds;
    if (GetGameObjectPtr() != nullptr && GetLocalBoundsFromRendererOrMesh(GetGameObject(), bounds))
    {
        SetCenter(bounds.GetCenter());
        // Only the half height counts: a half height of 0.4 gives a radius of 0.4 and a travel of
        // 0.04.
        SetRadius(bounds.GetExtent().y);
        SetSuspensionDistance(0.1f * bounds.GetExtent().y);
    }
    else
    {
        SetCenter(Vector3f(0, 0, 0));
        SetRadius(1.0f);
        SetSuspensionDistance(0.1f);
    }
    // Mass and suspension spring are left as they are in this method; Reset is what sets those.
    SetForwardFriction(kDefaultCurve);
    SetSidewaysFriction(kDefaultCurve);
}

float WheelCollider::GetScaledRadius() const
{
    const float sy = GetGameObject().GetTransformComponent()->GetWorldScaleLossy().y;
    // The sign of a mirrored scale is dropped: radius 0.5 at scale -2 gives 1. A zero scale gives
    // the minimum instead of 0.
    return std::max(std::fabs(m_Radius * sy), kWheelMinimumSize);
}

float WheelCollider::GetScaledSuspensionDistance() const
{
    const float sy = GetGameObject().GetTransformComponent()->GetWorldScaleLossy().y;
    return std::max(std::fabs(m_SuspensionDistance * sy), kWheelMinimumSize);
}

float WheelCollider::GetInverseMass() const
{
    // Loading can bring in a mass that SetMass did not clamp. A mass of 0 gives 100000 here
    // instead of a division by zero, and a mass of 2 gives 0.5.
    return m_Mass < kWheelMinimumSize ? kLargestInverseMass : 1.0f / m_Mass;
}

void WheelCollider::WakeActor()
{
    // A sleeping body would not respond to a changed wheel until something else woke it.
    if (m_Shape != nullptr)
        m_Shape->GetActor().WakeUp(kWheelWakeCounter);
}

void WheelCollider::SetCenter(const Vector3f& center)
{
    if (center != m_Center)
        m_Center = center;
    // The shape's pose includes the centre, so a new centre is handled like a move of the
    // transform, which wakes the actor as well.
    if (m_Shape != nullptr)
        TransformChanged(kPositionChanged | kRotationChanged);
}

void WheelCollider::SetRadius(float radius)
{
    if (radius != m_Radius)
        m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetRadius(GetScaledRadius());
    WakeActor();
}

void WheelCollider::SetSuspensionDistance(float distance)
{
    if (distance != m_SuspensionDistance)
        m_SuspensionDistance = distance;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetSuspensionTravel(GetScaledSuspensionDistance());
    WakeActor();
}

void WheelCollider::SetSuspensionSpring(const JointSpring& spring)
{
    if (!(spring == m_SuspensionSpring))
        m_SuspensionSpring = spring;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetSuspension({spring.spring, spring.damper, spring.targetPosition});
    WakeActor();
}

void WheelCollider::SetForwardFriction(const WheelFrictionCurve& curve)
{
    if (!(curve == m_ForwardFriction))
        m_ForwardFriction = curve;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetLongitudinalTireForceFunction(ToKitTireFunction(curve));
    WakeActor();
}

void WheelCollider::SetSidewaysFriction(const WheelFrictionCurve& curve)
{
    if (!(curve == m_SidewaysFriction))
        m_SidewaysFriction = curve;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetLateralTireForceFunction(ToKitTireFunction(curve));
    WakeActor();
}

void WheelCollider::SetMass(float mass)
{
    // The clamp applies to a value that differs from the field; the kit's value below comes from
    // the field through GetInverseMass, not from the argument.
    if (mass != m_Mass)
        m_Mass = std::max(mass, kWheelMinimumSize);
    if (m_Shape == nullptr)
        return;
    m_Shape->SetInverseWheelMass(GetInverseMass());
    WakeActor();
}

void WheelCollider::Create(Rigidbody* ignoreRigidbody)
{
    // Cleanup comes before the rigid body check, so a wheel that has lost its body ends up without
    // a shape rather than with the former one.
    if (m_Shape != nullptr)
        Cleanup();
    PhysicsShapeDesc desc;
    desc.type = kPhysicsWheelShape;
    desc.wheel.radius = GetScaledRadius();
    desc.wheel.suspensionTravel = GetScaledSuspensionDistance();
    desc.wheel.suspension = {m_SuspensionSpring.spring, m_SuspensionSpring.damper, m_SuspensionSpring.targetPosition};
    desc.wheel.longitudinal = ToKitTireFunction(m_ForwardFriction);
    desc.wheel.lateral = ToKitTireFunction(m_SidewaysFriction);
    desc.wheel.inverseWheelMass = GetInverseMass();
    desc.wheel.wheelFlags = kWheelFlags;
    desc.materialIndex = kFrictionlessMaterial;
    m_IsTrigger = false;
    if (FindNewAttachedRigidbody(ignoreRigidbody) == nullptr)
    {
        ErrorStringObject("WheelCollider requires an attached Rigidbody to function.", GetInstanceID());
        return;
    }
    FinalizeCreate(desc, false, ignoreRigidbody);
}

void WheelCollider::ScaleChanged()
{
    if (m_Shape == nullptr)
        return;
    // Radius and travel both depend on the Y scale, so they are sent together; the fields stay
    // unscaled, and repeated scale changes don't add up.
    m_Shape->SetRadius(GetScaledRadius());
    m_Shape->SetSuspensionTravel(GetScaledSuspensionDistance());
    WakeActor();
}

bool WheelCollider::GetRelativeToParentPositionAndRotation(Transform& transform, Transform& parent, Matrix4x4f& matrix)
{
    return GetRelativePoseWithCenter(transform, parent, m_Center, matrix);
}

void WheelCollider::FetchPoseFromTransform()
{
    FetchPoseFromTransformWithCenter(m_Center);
}

void WheelCollider::TransformChanged(uint32_t mask)
{
    // Not the base's: a new parent does not make the wheel again.
    FollowTransform(mask, &Collider::GetRelativeToParentPositionAndRotation, false);
    WakeActor();
}
