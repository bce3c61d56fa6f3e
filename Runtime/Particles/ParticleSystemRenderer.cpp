/*
 * Holds the drawing settings, bounds and mesh copies of a particle system's renderer, and passes
 * visibility changes on to the system. Bounds arrive through SetBounds, which puts the renderer on
 * the update list; UpdateRenderer then makes it renderable and marks its bounds dirty, and
 * UpdateLocalAABB supplies the stored box. Meshes are copied into a cache on load, and the
 * renderer registers as a user of each, so that a deletion message can clear the matching entries.
 * The two hierarchy walks cover the child systems that have no renderer of their own.
 */
#include "Runtime/Particles/ParticleSystemRenderer.h"

#include <algorithm>

#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(ParticleSystemRenderer)

ParticleSystemRenderer::ParticleSystemRenderer(MemLabelId label, ObjectCreationMode mode)
    : Renderer(label, mode, kRendererParticleSystem)
{
    // Renderable once its system reports bounds (the per-frame renderer update).
    SetRenderable(false);
}

ParticleSystemRenderer::~ParticleSystemRenderer()
{
    // A mesh can outlive this renderer, and would otherwise keep a destroyed object on its list of
    // users.
    UnlinkCachedMeshes();
}

void ParticleSystemRenderer::InitializeClass()
{
    if (kOnDidModifyMeshDelete.index < 0)
        return;
    AddMessageCallback(kClassID, kOnDidModifyMeshDelete,
                       &MessageHandlerWithPayload<ParticleSystemRenderer, &ParticleSystemRenderer::OnMeshDeleted>,
                       Mesh::kClassID);
}

// Restores the same values as the member initialisers in the class, so a changed default has to be
// changed in both places.
void ParticleSystemRenderer::Reset()
{
    Super::Reset();
    m_RenderMode = kBillboard;
    m_SortMode = kSortNone;
    m_MaxParticleSize = 0.5f;
    m_CameraVelocityScale = 0.0f;
    m_VelocityScale = 0.0f;
    m_LengthScale = 2.0f;
    m_SortingFudge = 0.0f;
    m_NormalDirection = 1.0f;
    for (PPtr<Mesh>& mesh : m_Mesh)
        mesh = nullptr;
    m_LocalBounds = AABB::zero;
}

void ParticleSystemRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    // Written as a negated comparison so that NaN, which fails every ordering test, becomes 0 just
    // as a negative size does.
    if (!(m_MaxParticleSize > 0.0f))
        m_MaxParticleSize = 0.0f;
    m_NormalDirection = m_NormalDirection < 0.0f ? 0.0f : std::min(m_NormalDirection, 1.0f);
}

// The names and their order form the stored layout, so keep both as they are: the first slot has
// no number in its name, and the sort mode comes after the normal direction. Bounds and cached
// meshes are not stored, since they are rebuilt at run time.
template <class TransferFunction>
void ParticleSystemRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_MaxParticleSize, "m_MaxParticleSize");
    transfer.Transfer(m_CameraVelocityScale, "m_CameraVelocityScale");
    transfer.Transfer(m_VelocityScale, "m_VelocityScale");
    transfer.Transfer(m_LengthScale, "m_LengthScale");
    transfer.Transfer(m_SortingFudge, "m_SortingFudge");
    transfer.Transfer(m_NormalDirection, "m_NormalDirection");
    transfer.Transfer(m_SortMode, "m_SortMode");
    transfer.Transfer(m_Mesh[0], "m_Mesh");
    transfer.Transfer(m_Mesh[1], "m_Mesh1");
    transfer.Transfer(m_Mesh[2], "m_Mesh2");
    transfer.Transfer(m_Mesh[3], "m_Mesh3");
}

IMPLEMENT_TRANSFER_FUNCTIONS(ParticleSystemRenderer)

void ParticleSystemRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Has to follow the transfer of the settings, because the cache is built from the mesh slots
    // that it fills.
    UpdateCachedMeshes();
}

void ParticleSystemRenderer::UpdateLocalAABB()
{
    m_TransformInfo.localAABB = m_LocalBounds;
}

// With a system present, the bounds are marked dirty so that the box last given to SetBounds gets
// picked up. Without one, the renderer leaves the update list until SetBounds puts it back. The
// base update runs last and so sees the flags set here.
void ParticleSystemRenderer::UpdateRenderer()
{
    if (GetGameObject().QueryComponent<ParticleSystem>() != nullptr)
    {
        SetRenderable(true);
        SetBoundsDirty();
    }
    else
        SetInUpdateList(false);
    Super::UpdateRenderer();
}

void ParticleSystemRenderer::BecameVisible()
{
    Super::BecameVisible();
    if (ParticleSystem* system = GetGameObject().QueryComponent<ParticleSystem>())
        system->RendererBecameVisible();
}

void ParticleSystemRenderer::BecameInvisible()
{
    Super::BecameInvisible();
    if (ParticleSystem* system = GetGameObject().QueryComponent<ParticleSystem>())
        system->RendererBecameInvisible();
}

void ParticleSystemRenderer::SetBounds(const AABB& bounds)
{
    m_LocalBounds = bounds;
    SetInUpdateList(true);
}

// Drops only the registrations and pointers; the entries and their copied vertices remain. Cleared
// entries are skipped, so a second call does nothing.
void ParticleSystemRenderer::UnlinkCachedMeshes()
{
    for (CachedMesh& cached : m_CachedMeshes)
        if (cached.mesh != nullptr)
        {
            cached.mesh->RemoveMessageUser(*this);
            cached.mesh = nullptr;
        }
}

void ParticleSystemRenderer::OnMeshDeleted(MessagePayload& payload)
{
    // The copied indices and vertices stay until the next rebuild; drawing stops at the cleared slot.
    Object* deleted = static_cast<Object*>(payload.pointerValue);
    // There is no early exit, because the same mesh may sit in several slots, each with its own
    // cache entry and registration.
    for (CachedMesh& cached : m_CachedMeshes)
        if (cached.mesh != nullptr && cached.mesh == deleted)
        {
            cached.mesh->RemoveMessageUser(*this);
            cached.mesh = nullptr;
        }
}

void ParticleSystemRenderer::UpdateCachedMeshes()
{
    // Must come before the clear, which would lose the pointers needed to take the renderer off
    // the meshes' user lists.
    UnlinkCachedMeshes();
    m_CachedMeshes.clear();
    // Skipped slots leave no gap, so a cache index is not a slot index: slots A, empty, B, empty
    // give the cache A, B. A mesh with two or more submeshes is left out entirely.
    for (const PPtr<Mesh>& slot : m_Mesh)
    {
        Mesh* mesh = slot.Get();
        if (mesh == nullptr || mesh->GetSubMeshCount() != 1)
            continue;
        CachedMesh cached;
        cached.mesh = mesh;
        // The mesh tells its users when it goes (the message handler above).
        mesh->AddMessageUser(*this);
        // Triangle lists and strips give a triangle list; any other topology no indices, and no message.
        const int32_t topology = mesh->GetSubMesh(0).topology;
        if (topology == kTopologyTriangles || topology == kTopologyTriangleStrip)
        {
            std::vector<int32_t> triangles;
            mesh->GetTrianglesOfSubMesh(triangles, 0);
            cached.indices.assign(triangles.begin(), triangles.end());
        }
        const uint32_t n = mesh->GetVertexCount();
        const uint32_t channels = mesh->GetAvailableChannels();
        cached.positions.resize(n);
        mesh->GetVertices(cached.positions.data());
        // Optional channels the mesh lacks leave their vector empty, so check for that before
        // indexing by vertex.
        if (channels & kVertexChannelBitNormal)
        {
            cached.normals.resize(n);
            mesh->GetNormals(cached.normals.data());
        }
        if (channels & kVertexChannelBitUV0)
        {
            // Two floats per vertex: 100 vertices need 200 floats.
            cached.uvs.resize(2 * size_t(n));
            mesh->GetUv(0, cached.uvs.data());
        }
        if (channels & kVertexChannelBitColor)
        {
            cached.colors.resize(n);
            mesh->GetColors32(cached.colors.data());
        }
        m_CachedMeshes.push_back(std::move(cached));
    }
}

// May be less than the size of the cache: three entries with one mesh deleted count as 2. The
// cleared entry can be anywhere, so this count is no bound for indexing.
int ParticleSystemRenderer::GetCachedMeshCount() const
{
    int count = 0;
    for (const CachedMesh& cached : m_CachedMeshes)
        count += cached.mesh != nullptr ? 1 : 0;
    return count;
}

// Start the walk with isRoot true: the root overwrites minimum and maximum, and the children then
// widen them. A child with its own renderer ends the descent there, so systems below it are left
// out too, as are those below a child without a particle system.
void ParticleSystemRenderer::ComputeHierarchyBounds(ParticleSystem& system, Vector3f& minimum, Vector3f& maximum,
                                                    bool isRoot)
{
    Orrin::GameObject* gameObject = system.GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    if (!isRoot && gameObject->QueryComponent<ParticleSystemRenderer>() != nullptr)
        return;
    const ParticleSystemRuntime& runtime = system.GetRuntime();
    // From corners to centre and half size: 2 to 6 on an axis becomes centre 4, extent 2.
    AABB box((runtime.boundsMin + runtime.boundsMax) * 0.5f, (runtime.boundsMax - runtime.boundsMin) * 0.5f);
    if (!system.GetSettings().moveWithTransform)
    {
        // World particles are drawn in this renderer's space (position and rotation only).
        const Transform& transform = *GetGameObject().GetTransformComponent();
        // The transform is that of this renderer's object, not of the system being visited, so
        // world boxes from the whole walk end up in one space.
        AABB local;
        InverseTransformBox(box, transform.GetPosition(), transform.GetRotation(), local);
        box = local;
    }
    if (isRoot)
    {
        minimum = box.GetMin();
        maximum = box.GetMax();
    }
    else
    {
        minimum = Min(minimum, box.GetMin());
        maximum = Max(maximum, box.GetMax());
    }
    const Transform* transform = gameObject->GetTransformComponent();
    for (int i = 0; transform != nullptr && i < transform->GetChildrenCount(); ++i)
        if (Transform* child = transform->GetChild(i))
            if (ParticleSystem* childSystem = child->GetGameObject().QueryComponent<ParticleSystem>())
                ComputeHierarchyBounds(*childSystem, minimum, maximum, false);
}

// Visits the same children as ComputeHierarchyBounds; a change to which children are drawn must be
// made in both walks.
void ParticleSystemRenderer::EnsureAxisOfRotationInHierarchy(ParticleSystem& system)
{
    system.EnsureAxisOfRotationArrays();
    const Transform* transform = system.GetGameObject().GetTransformComponent();
    for (int i = 0; transform != nullptr && i < transform->GetChildrenCount(); ++i)
        if (Transform* child = transform->GetChild(i))
        {
            Orrin::GameObject& gameObject = child->GetGameObject();
            if (gameObject.QueryComponent<ParticleSystemRenderer>() != nullptr)
                continue;
            if (ParticleSystem* childSystem = gameObject.QueryComponent<ParticleSystem>())
                EnsureAxisOfRotationInHierarchy(*childSystem);
        }
}
