/*
 * Builds a physics shape from a mesh and tracks who owns the cooked data behind it. Create chooses
 * between the mesh's shared kit mesh and one cooked privately, links to the mesh for its deletion
 * message, and hands over to CreateShape. Cleanup undoes this and releases the kit mesh only if it
 * was private. m_SharedMesh records that ownership, and m_BuiltMesh the mesh last used, so that a
 * changed reference can be noticed.
 */
#include "Runtime/Physics/MeshCollider.h"

#include "Platform/Physics/PhysicsKit.h"
#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Physics/MeshCooking.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(MeshCollider)

MeshCollider::MeshCollider(MemLabelId label, ObjectCreationMode mode) : Collider(label, mode) {}

MeshCollider::~MeshCollider()
{
    UnlinkFromMesh();
    MeshCollider::Cleanup();
}

void MeshCollider::InitializeClass()
{
    // The data builder registers classes without a message table.
    if (kOnTransformChanged.index < 0)
        return;
    // The message reaches only colliders that LinkToMesh has registered with their mesh.
    AddMessageCallback(kClassID, kOnDidModifyMeshDelete,
                       &MessageHandlerNoPayload<MeshCollider, &MeshCollider::OnMeshDeleted>, 0);
}

template <class TransferFunction>
void MeshCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_SmoothSphereCollisions, "m_SmoothSphereCollisions");
    transfer.Transfer(m_Convex, "m_Convex");
    transfer.Align();
    transfer.Transfer(m_Mesh, "m_Mesh");
}

IMPLEMENT_TRANSFER_FUNCTIONS(MeshCollider)

void MeshCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (m_Shape != nullptr)
    {
        // Loading writes the fields without the setters, so the live shape is compared with them
        // and rebuilt where they differ. Create can leave no shape, hence the repeated null tests.
        if (m_Convex != (m_Shape->GetType() == kPhysicsConvexShape))
            Create(nullptr);
        if (m_Shape != nullptr && ((m_Shape->GetMeshFlags() & 1) != 0) != m_SmoothSphereCollisions)
            Create(nullptr);
        // Passing the collider's own reference works because SetSharedMesh compares it with
        // m_BuiltMesh, not with m_Mesh.
        if (m_Shape != nullptr)
            SetSharedMesh(m_Mesh.GetInstanceID());
    }
    Super::AwakeFromLoad(mode);
}

void MeshCollider::Reset()
{
    Super::Reset();
    // Only an empty reference is filled from the mesh filter; a mesh already chosen survives the
    // reset.
    if (GetGameObjectPtr() != nullptr && m_Mesh.GetInstanceID() == 0)
        if (const int filterMesh = GetMeshFilterMeshID(GetGameObject()); filterMesh != m_Mesh.GetInstanceID())
        {
            m_Mesh.SetInstanceID(filterMesh);
            if (IsActiveInHierarchy())
                Create(nullptr);
        }
    m_SmoothSphereCollisions = false;
    m_Convex = false;
}

void MeshCollider::SetConvex(bool convex)
{
    m_Convex = convex;
    // Without a shape the flag is just stored, and the next Create reads it.
    if (m_Shape != nullptr)
        Create(nullptr);
}

void MeshCollider::SetSmoothSphereCollisions(bool smooth)
{
    m_SmoothSphereCollisions = smooth;
    if (m_Shape != nullptr)
        Create(nullptr);
}

void MeshCollider::SetSharedMesh(int meshInstanceID)
{
    if (meshInstanceID == m_BuiltMesh)
        return;
    m_Mesh.SetInstanceID(meshInstanceID);
    if (IsActiveInHierarchy())
        Create(nullptr);
}

void MeshCollider::Create(Rigidbody* ignoreRigidbody)
{
    if (m_Shape != nullptr)
        Cleanup();
    Mesh* mesh = m_Mesh.Get();
    if (mesh == nullptr)
    {
        m_BuiltMesh = 0;
        return;
    }
    // Recorded before the tests below, so an empty mesh also counts as the one last tried.
    m_BuiltMesh = mesh->GetInstanceID();
    if (mesh->GetVertexCount() == 0 || mesh->GetPrimitiveCount() == 0)
        return;
    Matrix4x4f scale;
    const int scaleKind = GetGameObject().GetTransformComponent()->GetScaleDeltaMatrix(scale);
    // Only the scale part goes into cooking; position is handled by the shape's pose.
    scale.SetPosition(Vector3f(0, 0, 0));
    void* kitMesh;
    // Shared data fits only an unscaled collider whose mesh needs no collision rebuild. In other
    // cases this collider cooks its own copy and must release it.
    if (scaleKind != 0 || mesh->CollisionNeedsRebuild())
    {
        m_SharedMesh = false;
        kitMesh = CreateKitMeshFromMesh(*mesh, m_Convex, scale, scaleKind);
    }
    else
    {
        m_SharedMesh = true;
        kitMesh = reinterpret_cast<void*>(m_Convex ? mesh->GetSharedConvexCollisionMesh()
                                                   : mesh->GetSharedTriangleCollisionMesh());
    }
    // Leaves the collider without a shape and unlinked; TransformChanged tries again later.
    if (kitMesh == nullptr)
        return;
    LinkToMesh(mesh);
    CreateShape(kitMesh, ignoreRigidbody);
}

void MeshCollider::CreateShape(void* kitMesh, Rigidbody* ignoreRigidbody)
{
    PhysicsShapeDesc desc;
    if (m_Convex)
    {
        desc.type = kPhysicsConvexShape;
        desc.convexMesh = static_cast<PhysicsConvexMesh*>(kitMesh);
    }
    else
    {
        desc.type = kPhysicsTriangleMeshShape;
        desc.triangleMesh = static_cast<PhysicsTriangleMesh*>(kitMesh);
    }
    // Bit 0 is the one AwakeFromLoad reads back to detect a changed setting.
    desc.meshFlags = m_SmoothSphereCollisions ? 1 : 0;
    FinalizeCreate(desc, true, ignoreRigidbody);
    // A private mesh the shape did not take is ours to let go.
    if (m_Shape == nullptr && !m_SharedMesh)
    {
        if (m_Convex)
            ReleasePhysicsConvexMesh(desc.convexMesh);
        else
            ReleasePhysicsTriangleMesh(desc.triangleMesh);
    }
}

void MeshCollider::Cleanup()
{
    UnlinkFromMesh();
    if (m_Shape == nullptr)
        return;
    // Both pointers are fetched before the base cleanup lets the shape go, and released after it,
    // when the shape no longer uses them. The shape is asked rather than m_Convex, because
    // SetConvex changes the flag before Create gets here.
    PhysicsConvexMesh* convex = m_Shape->GetConvexMesh();
    PhysicsTriangleMesh* triangles = m_Shape->GetTriangleMesh();
    Collider::Cleanup();
    if (m_SharedMesh)
        return;
    if (convex != nullptr)
        ReleasePhysicsConvexMesh(convex);
    if (triangles != nullptr)
        ReleasePhysicsTriangleMesh(triangles);
}

void MeshCollider::ReCreate()
{
    if (m_Shape == nullptr)
        return;
    void* kitMesh = m_Convex ? static_cast<void*>(m_Shape->GetConvexMesh()) : m_Shape->GetTriangleMesh();
    // The base version is called on purpose: this class's Cleanup would also unlink from the mesh
    // and release a private kit mesh that the new shape needs.
    Collider::Cleanup();
    CreateShape(kitMesh, nullptr);
}

void MeshCollider::TransformChanged(uint32_t mask)
{
    Collider::TransformChanged(mask);
    if (m_Shape == nullptr)
    {
        // A collider whose mesh was missing tries again.
        if (IsActiveInHierarchy() && m_Enabled)
            Create(nullptr);
        return;
    }
    if (Rigidbody* body = GetAttachedRigidbody())
    {
        Matrix4x4f matrix;
        // On a rigid body the shape's pose is relative to the body, so it is derived from the two
        // transforms rather than from the world pose.
        if (Collider::GetRelativeToParentPositionAndRotation(*GetGameObject().GetTransformComponent(),
                                                             *body->GetGameObject().GetTransformComponent(), matrix))
            m_Shape->SetLocalPose(PoseFromMatrix(matrix));
        // A collider on the body's own object moves along with it, so only a scale change affects
        // the mass there; on another object any move can shift it.
        if (body->GetGameObjectPtr() != GetGameObjectPtr() || (mask & kScaleChanged))
            RecomputeRigidbodyMass();
    }
    else
    {
        FetchPoseFromTransform();
    }
    // Comes last because it replaces the shape: scale is baked into the cooked vertices, so a new
    // one has to be built.
    if (mask & kScaleChanged)
        ScaleChanged();
}

void MeshCollider::LinkToMesh(Mesh* mesh)
{
    // Registers once per mesh, however often Create runs.
    if (m_LinkedMesh == mesh->GetInstanceID())
        return;
    UnlinkFromMesh();
    mesh->AddMessageUser(*this);
    m_LinkedMesh = mesh->GetInstanceID();
}

void MeshCollider::UnlinkFromMesh()
{
    if (m_LinkedMesh == 0)
        return;
    // The mesh is found by ID rather than through a kept pointer, as it may be gone already; then
    // only the record is cleared.
    if (Mesh* mesh = dynamic_cast<Mesh*>(Object::IDToPointer(m_LinkedMesh)))
        mesh->RemoveMessageUser(*this);
    m_LinkedMesh = 0;
}

void MeshCollider::OnMeshDeleted()
{
    // The shape may be using kit data owned by the mesh, so it has to go before the mesh does.
    Cleanup();
}
