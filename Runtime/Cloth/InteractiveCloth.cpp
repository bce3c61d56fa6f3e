/*
 * Adds friction, pressure, collision response, attachments and tearing to the base cloth. Create
 * is the centre: it drops the old kit cloth, sets up the mesh buffers, fills the descriptor, makes
 * the new cloth and attaches the colliders. The setters store a checked value and push it to a
 * live kit cloth, or go back to Create where the kit cannot change the property in place. Tearing
 * is noticed afterwards, from the growth of the kit's vertex count.
 */
#include "Runtime/Cloth/InteractiveCloth.h"

#include "Platform/Physics/PhysicsCloth.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/Logging.h"

namespace Orrin
{
IMPLEMENT_OBJECT_CLASS(InteractiveCloth)

InteractiveCloth::InteractiveCloth(MemLabelId label, ObjectCreationMode mode) : Cloth(label, mode) {}

InteractiveCloth::~InteractiveCloth() = default;

template <class TransferFunction>
void InteractiveCloth::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(m_Friction, "m_Friction");
    transfer.Transfer(m_Density, "m_Density");
    transfer.Transfer(m_Pressure, "m_Pressure");
    transfer.Transfer(m_CollisionResponse, "m_CollisionResponse");
    transfer.Transfer(m_AttachmentTearFactor, "m_AttachmentTearFactor");
    transfer.Transfer(m_AttachmentResponse, "m_AttachmentResponse");
    transfer.Transfer(m_TearFactor, "m_TearFactor");
    transfer.Transfer(m_AttachedColliders, "m_AttachedColliders");
}

IMPLEMENT_TRANSFER_FUNCTIONS(InteractiveCloth)

void InteractiveCloth::Reset()
{
    Super::Reset();
    // Only these numbers are restored here; the mesh and the collider list are not touched.
    m_Friction = 0.5f;
    m_Density = 1.0f;
    m_Pressure = 0.0f;
    m_CollisionResponse = 0.0f;
    m_AttachmentTearFactor = 0.5f;
    m_AttachmentResponse = 0.2f;
    m_TearFactor = 0.0f;
}

void InteractiveCloth::ReapplyParameters()
{
    // Comparing instance IDs shows whether the cloth was made from another mesh. The rebuild comes
    // first, so the setters below act on the new cloth; running stored values through them also
    // clamps what was loaded.
    if (m_Mesh.GetInstanceID() != m_CreatedMesh.GetInstanceID())
        Create();
    SetFriction(m_Friction);
    SetPressure(m_Pressure);
    SetCollisionResponse(m_CollisionResponse);
    SetAttachmentTearFactor(m_AttachmentTearFactor);
    SetAttachmentResponse(m_AttachmentResponse);
    SetTearFactor(m_TearFactor);
    SetDensity(m_Density);
    Cloth::ReapplyParameters();
}

void InteractiveCloth::CheckTorn()
{
    // Tearing splits vertices, so more from the kit than were processed means a tear: 102 against
    // 100, for example.
    if (m_NumVerticesFromKit <= m_NumVertices)
        return;
    // Stays set until the next Create, and SetPressure keeps the pressure off meanwhile.
    m_Torn = true;
    SetKitFlag(kPhysicsClothPressure, false);
}

void InteractiveCloth::FixedUpdate()
{
    // Second try for colliders that had no shape when the cloth was made. The index is tested
    // because the list may have become shorter since.
    if (m_Cloth != nullptr)
        for (size_t i : m_PendingAttachments)
            if (i < m_AttachedColliders.size())
                Attach(m_AttachedColliders[i]);
    // Emptied whether or not the attachments succeeded, so there is just this one retry.
    m_PendingAttachments.clear();
    Cloth::FixedUpdate();
    CheckTorn();
}

void InteractiveCloth::UpdateRenderData()
{
    // Checked before the base takes over the kit's data, while the two counts can still be
    // compared.
    CheckTorn();
    Cloth::UpdateRenderData();
}

void InteractiveCloth::Suspend()
{
    // A suspended cloth is also made static and non-colliding; Resume clears the same two flags,
    // so the pair must stay matched.
    Cloth::Suspend();
    SetKitFlag(kPhysicsClothStatic, true);
    SetKitFlag(kPhysicsClothDisableCollision, true);
}

void InteractiveCloth::Resume()
{
    Cloth::Resume();
    SetKitFlag(kPhysicsClothStatic, false);
    SetKitFlag(kPhysicsClothDisableCollision, false);
}

void InteractiveCloth::Create()
{
    Release();
    // The negated test also catches NaN. SetDensity calls Create while a kit cloth exists, so this
    // has to follow Release or the two could call each other.
    if (!(m_Density > 0))
        SetDensity(m_Density);
    m_PendingAttachments.clear();
    // Recorded before the early returns, so that a failed attempt does not make ReapplyParameters
    // try the same mesh again.
    m_CreatedMesh = m_Mesh.Get();
    PhysicsScene* scene = GetMainScene();
    if (m_CreatedMesh.Get() == nullptr || scene == nullptr)
        return;
    // The new cloth starts whole from the mesh, so pressure is allowed again.
    m_Torn = false;
    const bool tearable = m_TearFactor > 0;
    // The vertices are set up in world space, which ClothRenderer relies on when it draws with an
    // identity matrix. A tearable cloth asks for a capacity of 2 instead of 1.
    if (!SetupMeshData(true, false, tearable ? 2 : 1))
        return;
    PhysicsClothDesc desc;
    FillCommonDescriptor(desc, true);
    desc.density = m_Density;
    desc.pressure = m_Pressure;
    desc.friction = m_Friction;
    if (tearable)
        desc.tearFactor = m_TearFactor + 1;
    desc.collisionResponseCoefficient = m_CollisionResponse;
    // The kit's factor is the stored one plus 1, as for tearing above: 0.5 is passed as 1.5.
    desc.attachmentTearFactor = m_AttachmentTearFactor + 1;
    desc.attachmentResponseCoefficient = m_AttachmentResponse;
    if (m_Pressure > 0)
        desc.flags |= kPhysicsClothPressure;
    if (m_CollisionResponse > 0)
        desc.flags |= kPhysicsClothCollisionTwoWay;
    if (tearable)
        desc.flags |= kPhysicsClothTearable;
    if (!CreateKitCloth(*scene, desc))
        return;
    // Loading a level awakes the colliders in no fixed order, some after the cloth.
    for (size_t i = 0; i < m_AttachedColliders.size(); ++i)
        if (!Attach(m_AttachedColliders[i]) && m_AttachedColliders[i].m_Collider.Get() != nullptr)
            m_PendingAttachments.push_back(i);
}

// Needs a live kit cloth, which both callers make sure of. After a false result Create
// distinguishes two cases: an empty reference is dropped, while a collider without a shape is
// queued for FixedUpdate.
bool InteractiveCloth::Attach(const ClothAttachment& a)
{
    Collider* collider = a.m_Collider.Get();
    if (collider == nullptr || collider->GetShape() == nullptr)
        return false;
    m_Cloth->AttachToShape(*collider->GetShape(), (a.m_TwoWayInteraction ? kPhysicsClothAttachmentTwoWay : 0u) |
                                                     (a.m_Tearable ? kPhysicsClothAttachmentTearable : 0u));
    m_WakeNeeded = true;
    return true;
}

void InteractiveCloth::AttachToCollider(Collider* collider, bool twoWay, bool tearable)
{
    ClothAttachment a;
    a.m_Collider = collider;
    a.m_TwoWayInteraction = twoWay;
    a.m_Tearable = tearable;
    m_AttachedColliders.push_back(a);
}

void InteractiveCloth::SetFriction(float value)
{
    StoreParameter(m_Friction, Clamped(value, 0, true, 1));
    if (m_Cloth != nullptr)
        m_Cloth->SetFriction(m_Friction);
}

void InteractiveCloth::SetDensity(float value)
{
    // The kit refuses a cloth of no mass, and the cloth would vanish: a density of 0 or less (from a script or
    // from data) becomes a small one instead.
    constexpr float kLeastDensity = 0.001f;
    // Written as a negation so that NaN is replaced too. A value of -2 is reported and stored as
    // 0.001.
    if (!(value > 0))
    {
        ErrorString("value must be greater than 0");
        value = kLeastDensity;
    }
    StoreParameter(m_Density, value);
    // The kit takes a density only when the cloth is made.
    if (m_Cloth != nullptr && m_Cloth->GetDensity() != m_Density)
        Create();
}

void InteractiveCloth::SetPressure(float value)
{
    StoreParameter(m_Pressure, Clamped(value, 0, true, kNoUpperBound));
    if (m_Cloth == nullptr)
        return;
    // A torn cloth keeps its stored pressure but does not apply it. At 0 the flag alone is
    // cleared, and no value is sent to the kit.
    const bool on = m_Pressure > 0 && !m_Torn;
    if (on)
        m_Cloth->SetPressure(m_Pressure);
    SetKitFlag(kPhysicsClothPressure, on);
}

void InteractiveCloth::SetCollisionResponse(float value)
{
    StoreParameter(m_CollisionResponse, Clamped(value, 0, true, kNoUpperBound));
    if (m_Cloth == nullptr)
        return;
    // Zero means one-way collision: the flag goes off and the coefficient is not sent.
    if (m_CollisionResponse > 0)
        m_Cloth->SetCollisionResponseCoefficient(m_CollisionResponse);
    SetKitFlag(kPhysicsClothCollisionTwoWay, m_CollisionResponse > 0);
}

void InteractiveCloth::SetAttachmentTearFactor(float value)
{
    StoreParameter(m_AttachmentTearFactor, Clamped(value, 0, true, kNoUpperBound));
    if (m_Cloth != nullptr && m_AttachmentTearFactor > 0)
        m_Cloth->SetAttachmentTearFactor(m_AttachmentTearFactor + 1);
}

void InteractiveCloth::SetAttachmentResponse(float value)
{
    StoreParameter(m_AttachmentResponse, Clamped(value, 0, true, 1));
    if (m_Cloth != nullptr)
        m_Cloth->SetAttachmentResponseCoefficient(m_AttachmentResponse);
}

void InteractiveCloth::SetTearFactor(float value)
{
    // Four cases follow for a live cloth. Not tearable with 0.3 rebuilds, tearable with 0
    // rebuilds, tearable with 0.3 sends 1.3 to the kit, and not tearable with 0 does nothing.
    StoreParameter(m_TearFactor, Clamped(value, 0, true, kNoUpperBound));
    if (m_Cloth == nullptr)
        return;
    // A cloth becomes tearable only when made with the room for it.
    if (((m_Cloth->GetFlags() & kPhysicsClothTearable) != 0) != (m_TearFactor > 0))
        Create();
    else if (m_TearFactor > 0)
        m_Cloth->SetTearFactor(m_TearFactor + 1);
}
} // namespace Orrin
