/*
 * Manages the life of a kit joint for the concrete joint classes. A subclass's Create is expected
 * to read back the live descriptor, fill in its own part, call PrepareDescriptor and then Commit,
 * which reloads the existing kit joint or makes one. Setters for anchors and axes go through
 * UpdateFrames, which recomputes the chosen local frames and reloads. m_Joint is the shared state:
 * null means there is nothing live to update, and the authored fields wait for the next Create.
 */
#include "Runtime/Physics/Joint.h"

#include <cmath>
#include <limits>

#include "Platform/Physics/PhysicsJoint.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

namespace Orrin
{
IMPLEMENT_ABSTRACT_OBJECT_CLASS(Joint)

namespace
{
// The kit takes the largest finite float for a limit that never breaks.
float KitBreakLimit(float value)
{
    // Only positive infinity, the constructor's default, is replaced; a finite limit such as 500
    // passes unchanged.
    return std::isinf(value) && value > 0 ? kPhysicsMaxFloat : value;
}

// The rigid body of a game object that is there and active, made in the main scene and placed where its
// transform is; null otherwise.
PhysicsActor* PrepareBody(Rigidbody* body)
{
    // Null has two meanings for PrepareDescriptor: on the own side the joint cannot exist, on the
    // other side it is tied to the world.
    if (body == nullptr || body->GetGameObjectPtr() == nullptr || !body->GetGameObject().IsActiveInHierarchy())
        return nullptr;
    // The body is created before it is placed and its actor fetched, so the pointer returned
    // belongs to a body already at its transform's pose.
    body->Create(true);
    body->PlaceFromTransform();
    return body->GetActor();
}
} // namespace

Joint::Joint(MemLabelId label, ObjectCreationMode mode)
    : Orrin::Component(label, mode),
      m_BreakForce(std::numeric_limits<float>::infinity()),
      m_BreakTorque(std::numeric_limits<float>::infinity())
{
}

Joint::~Joint()
{
    // The kit joint's user data points at this object, so it must not outlive it.
    ReleaseKitJoint();
}

template <class TransferFunction>
void Joint::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TransferConnectedBody(transfer);
    TransferAnchors(transfer, true);
    TransferBreakFields(transfer);
}

IMPLEMENT_TRANSFER_FUNCTIONS(Joint)

void Joint::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Create also serves a joint that is already live, since Commit reloads it with the newly
    // loaded fields.
    if (GetGameObjectPtr() != nullptr && GetGameObject().IsActiveInHierarchy())
        Create();
    else
        ReleaseKitJoint();
}

void Joint::CheckConsistency()
{
    Super::CheckConsistency();
    // A joint cannot tie a body to itself; such a reference is cleared, which leaves the joint
    // tied to the world.
    Rigidbody* connected = m_ConnectedBody.Get();
    if (connected != nullptr && GetGameObjectPtr() != nullptr &&
        connected == GetGameObject().FindComponentDerivedFrom(Rigidbody::kClassID))
        m_ConnectedBody = nullptr;
}

void Joint::Reset()
{
    Super::Reset();
    AABB bounds;
    // The default anchor is the top of the local bounds at x and z 0: a centre y of 0.5 with an
    // extent y of 1 gives 1.5.
    if (GetGameObjectPtr() != nullptr && GetLocalBoundsFromRendererOrMesh(GetGameObject(), bounds))
        m_Anchor = Vector3f(0, bounds.GetCenter().y + bounds.GetExtent().y, 0);
    else
        m_Anchor = Vector3f(0, 0, 0);
    m_ConnectedAnchor = Vector3f(0, 0, 0);
    m_AutoConfigureConnectedAnchor = true;
    m_Axis = Vector3f(1, 0, 0);
}

void Joint::Deactivate(DeactivateOperation)
{
    ReleaseKitJoint();
}

void Joint::SetAxis(const Vector3f& axis)
{
    m_Axis = axis;
    // Only the axes are reloaded, so the anchors in the kit joint keep their values.
    UpdateFrames(kFrameAxes);
}

void Joint::SetAnchor(const Vector3f& anchor)
{
    m_Anchor = anchor;
    UpdateFrames(kFrameAnchors);
}

void Joint::SetConnectedAnchor(const Vector3f& anchor)
{
    m_ConnectedAnchor = anchor;
    // With auto-configuration on and a kit joint live, this update replaces the value just stored
    // with one derived from m_Anchor.
    UpdateFrames(kFrameAnchors);
}

void Joint::SetAutoConfigureConnectedAnchor(bool value)
{
    m_AutoConfigureConnectedAnchor = value;
    UpdateFrames(kFrameAll);
}

Rigidbody* Joint::GetConnectedBody() const
{
    return m_ConnectedBody.Get();
}

void Joint::SetConnectedBody(Rigidbody* body)
{
    // Stores the reference only; PrepareDescriptor picks up the new body at the next Create and
    // replaces the kit joint if the actor differs.
    m_ConnectedBody = body;
}

void Joint::ReleaseKitJoint()
{
    if (m_Joint == nullptr)
        return;
    // Looked up by its pointer alone: the joint may already have gone with its scene.
    if (PhysicsScene* scene = GetMainScene())
        scene->ReleaseJoint(*m_Joint);
    // Cleared even when there is no scene, so a second call does nothing and the next Commit
    // creates a new joint.
    m_Joint = nullptr;
}

void Joint::CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal)
{
    // An axis shorter than about 0.003 has no usable direction, so the x axis stands in for it.
    axis = SqrMagnitude(m_Axis) < 1e-5f ? Vector3f(1, 0, 0) : m_Axis;
    // The cross product gives a normal at right angles to the axis: axis (1,0,0) and anchor
    // (0,1,0) give (0,0,1). With the anchor at zero or along the axis it is zero, and the choice
    // of normal is left to OrthoNormalize.
    normal = Cross(axis, m_Anchor);
    OrthoNormalize(&axis, &normal);
    Transform& t = *GetGameObject().GetTransformComponent();
    anchor = t.TransformPoint(m_Anchor);
    axis = t.TransformDirection(axis);
    normal = t.TransformDirection(normal);
}

Vector3f Joint::CalculateConnectedAnchor()
{
    Rigidbody* connected = m_ConnectedBody.Get();
    Transform* c = connected != nullptr && connected->GetGameObjectPtr() != nullptr
                       ? connected->GetGameObject().GetTransformComponent()
                       : nullptr;
    if (m_AutoConfigureConnectedAnchor)
    {
        // Both anchors are made to meet at the same world point. The result is stored in the
        // connected body's space, or in world space without one, and replaces any authored value.
        const Vector3f w = GetGameObject().GetTransformComponent()->TransformPoint(m_Anchor);
        m_ConnectedAnchor = c != nullptr ? c->InverseTransformPoint(w) : w;
        return c != nullptr ? c->TransformPoint(m_ConnectedAnchor) : w;
    }
    return c != nullptr ? c->TransformPoint(m_ConnectedAnchor) : m_ConnectedAnchor;
}

void Joint::CalculateLocalFrames(PhysicsJointDesc& desc, int flags)
{
    Vector3f wA, wX, wN;
    CalculateGlobalFrame(wA, wX, wN);
    // Runs whatever the flags are, so with auto-configuration even an update of the axes alone
    // rewrites m_ConnectedAnchor.
    const Vector3f cA = CalculateConnectedAnchor();
    Transform& t = *GetGameObject().GetTransformComponent();
    // The scale is inside the world anchor already, so the kit's frames carry none.
    if (flags & kFrameAnchors)
        desc.localAnchor[0] = ToKit(t.InverseTransformDirection(wA - t.GetPosition()));
    if (flags & kFrameAxes)
    {
        desc.localNormal[0] = ToKit(t.InverseTransformDirection(wN));
        desc.localAxis[0] = ToKit(t.InverseTransformDirection(wX));
    }
    // The second side expresses the same world axis and normal in the connected body's space, so
    // the two frames line up in the current pose. Without a connected body, world values are used
    // as they are.
    Rigidbody* connected = m_ConnectedBody.Get();
    Transform* c = connected != nullptr && connected->GetGameObjectPtr() != nullptr
                       ? connected->GetGameObject().GetTransformComponent()
                       : nullptr;
    if (flags & kFrameAnchors)
        desc.localAnchor[1] = ToKit(c != nullptr ? c->InverseTransformDirection(cA - c->GetPosition()) : cA);
    if (flags & kFrameAxes)
    {
        desc.localNormal[1] = ToKit(c != nullptr ? c->InverseTransformDirection(wN) : wN);
        desc.localAxis[1] = ToKit(c != nullptr ? c->InverseTransformDirection(wX) : wX);
    }
    if (!SwapsFrames())
        return;
    // Swaps only what was computed above; the other entries came from the live descriptor and are
    // already at their actor's index.
    if (flags & kFrameAnchors)
        std::swap(desc.localAnchor[0], desc.localAnchor[1]);
    if (flags & kFrameAxes)
    {
        std::swap(desc.localNormal[0], desc.localNormal[1]);
        std::swap(desc.localAxis[0], desc.localAxis[1]);
    }
}

bool Joint::PrepareDescriptor(PhysicsJointDesc& desc, int ownIndex)
{
    desc.maxForce = KitBreakLimit(m_BreakForce);
    desc.maxTorque = KitBreakLimit(m_BreakTorque);
    desc.userData = this;
    // The bit is set or cleared explicitly because a descriptor read back from a live joint
    // carries its earlier state.
    if (m_EnableCollision)
        desc.jointFlags |= kPhysicsJointCollisionEnabled;
    else
        desc.jointFlags &= ~uint32_t(kPhysicsJointCollisionEnabled);

    // ownIndex must be 0 or 1, as the other side is found with 1 - ownIndex.
    PhysicsActor* own = PrepareBody(static_cast<Rigidbody*>(GetGameObject().FindComponentDerivedFrom(Rigidbody::kClassID)));
    if (own == nullptr)
    {
        ReleaseKitJoint();
        return false;
    }
    bool changed = false;
    if (desc.actor[ownIndex] != own)
    {
        desc.actor[ownIndex] = own;
        changed = true;
    }
    PhysicsActor* other = PrepareBody(m_ConnectedBody.Get());
    if (desc.actor[1 - ownIndex] != other)
    {
        desc.actor[1 - ownIndex] = other;
        changed = true;
    }
    // A kit joint cannot move to other actors: the caller makes a new one.
    if (changed)
        ReleaseKitJoint();
    // A live joint that keeps its actors also keeps the frames read back from it, so bodies that
    // have moved since do not shift its rest pose. After a release m_Joint is null and the frames
    // are computed afresh.
    if (!m_FramesInitialized || m_Joint == nullptr)
    {
        CalculateLocalFrames(desc, kFrameAll);
        m_FramesInitialized = true;
    }
    return true;
}

void Joint::ReadBack(PhysicsJointDesc& desc) const
{
    if (m_Joint != nullptr && m_Joint->GetState() == kPhysicsJointSimulating)
        m_Joint->SaveToDesc(desc);
}

void Joint::Commit(const PhysicsJointDesc& desc)
{
    if (m_Joint != nullptr)
    {
        m_Joint->LoadFromDesc(desc);
        return;
    }
    // Without a main scene m_Joint stays null, and a later Create can try again.
    if (PhysicsScene* scene = GetMainScene())
        m_Joint = scene->CreateJoint(desc);
}

void Joint::UpdateFramesWith(PhysicsJointDesc& desc, int flags)
{
    if (GetGameObjectPtr() == nullptr || !GetGameObject().IsActiveInHierarchy() || m_Joint == nullptr)
        return;
    // The full descriptor is read first because the reload writes everything back; limits, motor
    // and other settings would otherwise return to defaults.
    m_Joint->SaveToDesc(desc);
    // Lets a subclass adjust its state to the descriptor before the frames are computed.
    AfterReadBack(desc);
    CalculateLocalFrames(desc, flags);
    m_Joint->LoadFromDesc(desc);
}

void Joint::SetEnableCollisionWith(PhysicsJointDesc& desc, bool enable)
{
    if (m_Joint != nullptr)
    {
        m_Joint->SaveToDesc(desc);
        if (enable)
            desc.jointFlags |= kPhysicsJointCollisionEnabled;
        else
            desc.jointFlags &= ~uint32_t(kPhysicsJointCollisionEnabled);
        m_Joint->LoadFromDesc(desc);
    }
    // Stored even without a live joint, so that PrepareDescriptor applies it at the next Create.
    m_EnableCollision = enable;
}
} // namespace Orrin
