/*
 * Ties the lifetime of a library joint to the state of its component. The entry points that make a
 * joint go through Recreate, which destroys the old joint and calls the subclass's Create if the
 * component is active and enabled. The helpers here serve such a Create: FindBodies, WriteAnchors,
 * then CreateJoint, which fills in the shared fields and stores the result in m_Joint. The library
 * copies the definition, so a changed field takes effect only through a rebuild.
 */
#include "Runtime/Physics2D/Joint2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

IMPLEMENT_ABSTRACT_OBJECT_CLASS(Joint2D)
IMPLEMENT_ABSTRACT_OBJECT_CLASS(AnchoredJoint2D)

namespace
{
// Makes the library body on demand, so a joint can be built before its rigid body has otherwise
// received one. The result can still be null, and callers check for that.
b2Body* BodyOf(Rigidbody2D* rigidbody)
{
    if (rigidbody == nullptr)
        return nullptr;
    if (rigidbody->GetBody() == nullptr)
        rigidbody->CreateBody();
    return rigidbody->GetBody();
}

// A missing component counts as scale (1, 1), which leaves an anchor on the ground body in world
// units.
Vector2f ScaleOf(const Orrin::Component* component)
{
    if (component == nullptr)
        return Vector2f(1, 1);
    const Vector3f s = component->GetGameObject().GetTransformComponent()->GetWorldScaleLossy();
    return Vector2f(s.x, s.y);
}

bool Finite(const Vector2f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}
} // namespace

float ClampJoint2DValue(float value, float low, float high)
{
    return std::clamp(value, low, high);
}

Joint2D::Joint2D(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

Joint2D::~Joint2D() = default;

template <class TransferFunction>
void Joint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_CollideConnected, "m_CollideConnected");
    transfer.Align();
    transfer.Transfer(m_ConnectedRigidBody, "m_ConnectedRigidBody");
}

IMPLEMENT_TRANSFER_FUNCTIONS(Joint2D)

void Joint2D::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (int(mode) == 0)
        Recreate(false);
}

void Joint2D::Reset()
{
    Super::Reset();
    // The joint goes first and is not rebuilt here. Passing true drops a kept reference angle, so
    // the next joint starts from the current pose.
    DestroyJoint(true);
    m_ConnectedRigidBody = PPtr<Rigidbody2D>();
    m_CollideConnected = false;
}

void Joint2D::Deactivate(DeactivateOperation operation)
{
    // Operations 2 and 3 forget the kept reference angle; the others keep it for the next
    // activation.
    DestroyJoint(operation == 2 || operation == 3);
    Super::Deactivate(operation);
}

void Joint2D::AddToManager()
{
    Recreate(false);
}

void Joint2D::RemoveFromManager()
{
    DestroyJoint(false);
}

void Joint2D::DestroyJoint(bool)
{
    if (m_Joint == nullptr)
        return;
    // Without a world there is nothing to call: the library frees a world's joints with it, so
    // only the pointer is cleared.
    if (b2World* world = GetPhysics2DWorld())
        world->DestroyJoint(m_Joint);
    m_Joint = nullptr;
}

void Joint2D::Recreate(bool forget)
{
    // Destroying comes before creating because an override may save state from the old joint, such
    // as its reference angle, that the new one starts from.
    DestroyJoint(forget);
    if (IsActiveInHierarchy() && GetEnabled())
        Create();
}

void Joint2D::SetConnectedBody(Rigidbody2D* body)
{
    m_ConnectedRigidBody = body;
    // An active, enabled component without a joint gets another try here, since the earlier
    // connected body may have been what prevented creation.
    if (m_Joint != nullptr || (IsActiveInHierarchy() && GetEnabled()))
        Recreate(false);
}

b2Body* Joint2D::GetOwnBody()
{
    return BodyOf(static_cast<Rigidbody2D*>(GetGameObject().FindComponentOfExactClass(Rigidbody2D::kClassID)));
}

b2Body* Joint2D::GetConnectedBody()
{
    Rigidbody2D* connected = m_ConnectedRigidBody.Get();
    return connected != nullptr ? BodyOf(connected) : GetPhysics2DGroundBody();
}

bool Joint2D::CanCreate() const
{
    if (!IsActiveInHierarchy())
        return false;
    Rigidbody2D* connected = m_ConnectedRigidBody.Get();
    return connected == nullptr || connected->IsActiveInHierarchy();
}

void Joint2D::CreateJoint(b2JointDef& def)
{
    b2World* world = GetPhysics2DWorld();
    if (!IsActiveInHierarchy() || world == nullptr)
        return;
    b2Body* a = GetOwnBody();
    b2Body* b = GetConnectedBody();
    // A joint needs a rigid body on its own game object.
    if (a == nullptr || b == nullptr)
        return;
    // The library requires two different bodies, so a self-connection is reported and m_Joint
    // stays null.
    if (a == b)
    {
        WarningStringObject(FormatToString("Cannot create 2D joint on '%s' as it connects to itself.\n",
                                           GetGameObject().GetName())
                                .c_str(),
                            GetInstanceID());
        return;
    }
    def.bodyA = a;
    def.bodyB = b;
    def.collideConnected = m_CollideConnected;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_Joint = world->CreateJoint(&def);
    // A sleeping body would not respond to the new constraint, so both are woken.
    a->SetAwake(true);
    b->SetAwake(true);
}

AnchoredJoint2D::AnchoredJoint2D(MemLabelId label, ObjectCreationMode mode) : Joint2D(label, mode) {}

template <class TransferFunction>
void AnchoredJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Anchor, "m_Anchor");
    transfer.Transfer(m_ConnectedAnchor, "m_ConnectedAnchor");
}

IMPLEMENT_TRANSFER_FUNCTIONS(AnchoredJoint2D)

void AnchoredJoint2D::Reset()
{
    Super::Reset();
    m_Anchor = Vector2f(0, 0);
    m_ConnectedAnchor = Vector2f(0, 0);
}

void AnchoredJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    // One bad component resets the whole anchor: (NaN, 2) becomes (0, 0).
    if (!Finite(m_Anchor))
        m_Anchor = Vector2f(0, 0);
    if (!Finite(m_ConnectedAnchor))
        m_ConnectedAnchor = Vector2f(0, 0);
}

void AnchoredJoint2D::SetAnchor(const Vector2f& anchor)
{
    m_Anchor = anchor;
    if (m_Joint != nullptr)
        Recreate(false);
}

void AnchoredJoint2D::SetConnectedAnchor(const Vector2f& anchor)
{
    m_ConnectedAnchor = anchor;
    if (m_Joint != nullptr)
        Recreate(false);
}

bool AnchoredJoint2D::FindBodies(b2Body*& own, b2Body*& connected)
{
    if (!CanCreate())
        return false;
    own = GetOwnBody();
    connected = GetConnectedBody();
    return own != nullptr && connected != nullptr;
}

void AnchoredJoint2D::WriteAnchors(b2Vec2& localAnchorA, b2Vec2& localAnchorB) const
{
    // Library bodies carry no scale, so it is multiplied in here: anchor (0.5, 1) under scale (2,
    // 3) becomes (1, 3).
    const Vector2f a = ScaleOf(this);
    const Vector2f b = ScaleOf(m_ConnectedRigidBody.Get());
    localAnchorA.Set(m_Anchor.x * a.x, m_Anchor.y * a.y);
    localAnchorB.Set(m_ConnectedAnchor.x * b.x, m_ConnectedAnchor.y * b.y);
}

void KeptReferenceAngle2D::Update(bool forget, const b2Joint* joint, float current)
{
    // Forgetting wins even when a joint exists. With neither forget nor a joint, an angle kept
    // earlier survives.
    if (forget)
        valid = false;
    else if (joint != nullptr)
    {
        angle = current;
        valid = true;
    }
}

float KeptReferenceAngle2D::For(const b2Body& own, const b2Body& connected) const
{
    // With nothing kept, an own body at 0.2 rad and a connected one at 0.5 rad give 0.3 rad.
    return valid ? angle : connected.GetAngle() - own.GetAngle();
}
