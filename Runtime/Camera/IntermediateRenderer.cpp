/*
 * Turns a request to draw a mesh into a short-lived renderer object and puts it on a camera's
 * list, or on the scene's list when no camera is given. The queue functions allocate the object
 * from a fixed-block pool, initialise it and add it with its world bounds, in that order, since
 * the bounds come out of the initialisation. While it lives, the renderer is registered as a user
 * of its mesh and hears when the mesh changes or is deleted. Drawing goes through one file-wide
 * function pointer that must be set first.
 */
#include "Runtime/Camera/IntermediateRenderer.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Utilities/FixedBlockPool.h"

namespace
{
constexpr int32_t kIntermediatePoolBubbleSize = 65536;
constexpr float kIntermediateScaleTolerance = 1e-5f;

MeshSubsetDrawer s_MeshSubsetDrawer = nullptr;

// Made on first use and kept for the program's life: renderers may be queued at any time after start-up.
FixedBlockPool& MeshIntermediatePool()
{
    static FixedBlockPool* pool = new FixedBlockPool("MeshIntermediateRenderer", sizeof(MeshIntermediateRenderer),
                                                     kIntermediatePoolBubbleSize, kMemRenderer);
    return *pool;
}

// A pool serves blocks of one size, so the sorted type, with its own size, has its own pool.
FixedBlockPool& SortedIntermediatePool()
{
    static FixedBlockPool* pool =
        new FixedBlockPool("MeshIntermediateRendererWithDistanceSortingOrder",
                           sizeof(MeshIntermediateRendererWithDistanceSortingOrder), kIntermediatePoolBubbleSize,
                           kMemRenderer);
    return *pool;
}

void IntermediateMeshUserCallback(void* userData, Mesh& /*mesh*/, bool deleted)
{
    // The pointer arrives as void*, so it must have been registered as exactly an
    // IntermediateRenderer*. That is why the mesh renderer casts itself to the base when adding
    // and removing the user.
    auto* renderer = static_cast<IntermediateRenderer*>(userData);
    if (deleted)
        renderer->OnAssetDeleted();
    else
        renderer->OnAssetChanged();
}

IntermediateRendererList& ListFor(Camera* camera)
{
    return camera != nullptr ? camera->GetIntermediateRenderers() : GetRendererScene().GetIntermediateRenderers();
}
} // namespace

IntermediateRenderer::IntermediateRenderer() : BaseRenderer(kRendererIntermediate) {}

IntermediateRenderer::~IntermediateRenderer() = default;

void IntermediateRenderer::Initialize(const Matrix4x4f& matrix, const AABB& localBounds, int materialInstanceID,
                                      int layer, bool castShadows, bool receiveShadows)
{
    m_Material = materialInstanceID;
    // Layers outside 0 to 31 fall back to 0, so 32 becomes 0 as does -1.
    m_Layer = layer >= 0 && layer < 32 ? layer : 0;
    m_CastShadows = castShadows;
    m_ReceiveShadows = receiveShadows;
    m_TransformInfo.worldMatrix = matrix;
    float scale = 1.0f;
    const MatrixScaleKind kind = ClassifyMatrixScale(matrix, kIntermediateScaleTolerance, scale);
    m_TransformInfo.transformType = kind == kNoScale ? 0 : kind == kUniformScale ? 1 : 2;
    // A scale of 2 gives 0.5; a scale of zero gives 1 rather than a division by zero.
    m_TransformInfo.invScale = scale != 0.0f ? 1.0f / scale : 1.0f;
    m_TransformInfo.localAABB = localBounds;
    TransformBox(localBounds, matrix, m_TransformInfo.worldAABB);
    BecameVisible();
    // The matrix and both boxes were filled in just above, so nothing is left to recompute.
    m_TransformDirty = m_BoundsDirty = false;
}

void IntermediateRenderer::SetPropertyBlock(const void* entries, int entryCount, int entrySize, const uint32_t* words,
                                            int wordCount)
{
    const auto* bytes = static_cast<const uint8_t*>(entries);
    // Copies the bytes, so the caller's buffers need not outlive the call. Three entries of 12
    // bytes make 36; widening before the multiplication keeps large products from overflowing int.
    m_PropertyEntries.assign(bytes, bytes + size_t(entryCount) * size_t(entrySize));
    m_PropertyWords.assign(words, words + wordCount);
    m_PropertyEntryCount = entryCount;
    ComputeCustomPropertiesHash(entryCount != 0 ? m_PropertyWords.data() : nullptr, wordCount);
}

MeshIntermediateRenderer::MeshIntermediateRenderer() = default;

MeshIntermediateRenderer::~MeshIntermediateRenderer()
{
    // Must name the same callback and pointer as the AddUser call; otherwise the mesh would go on
    // notifying a destroyed renderer.
    if (m_Mesh != nullptr)
        m_Mesh->RemoveUser(&IntermediateMeshUserCallback, static_cast<IntermediateRenderer*>(this));
}

void MeshIntermediateRenderer::Initialize(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds,
                                          int materialInstanceID, int layer, bool castShadows, bool receiveShadows,
                                          int subMeshIndex)
{
    m_Mesh = mesh;
    m_SubMeshIndex = subMeshIndex;
    if (mesh != nullptr)
    {
        mesh->AddUser(&IntermediateMeshUserCallback, static_cast<IntermediateRenderer*>(this));
        // An index past the end falls back to the first submesh: 5 on a mesh with two becomes 0.
        // Without a mesh there is no count to test against, so only negative values are corrected.
        if (subMeshIndex < 0 || subMeshIndex >= int(mesh->GetSubMeshCount()))
            m_SubMeshIndex = 0;
    }
    else if (subMeshIndex < 0)
        m_SubMeshIndex = 0;
    IntermediateRenderer::Initialize(matrix, localBounds, materialInstanceID, layer, castShadows, receiveShadows);
}

void MeshIntermediateRenderer::Render(int subsetIndex, const VertexChannelMap& channels)
{
    // Draws nothing without a mesh or before SetMeshSubsetDrawer has supplied a drawer.
    if (m_Mesh == nullptr || s_MeshSubsetDrawer == nullptr)
        return;
    s_MeshSubsetDrawer(*this, *m_Mesh, subsetIndex, channels);
}

// Routes plain new expressions to the pool; the matching delete below must return the memory to
// the same one.
void* MeshIntermediateRenderer::operator new(size_t size)
{
    return MeshIntermediatePool().Allocate(uint32_t(size));
}

void MeshIntermediateRenderer::operator delete(void* memory)
{
    MeshIntermediatePool().Deallocate(memory);
}

void* MeshIntermediateRendererWithDistanceSortingOrder::operator new(size_t size)
{
    return SortedIntermediatePool().Allocate(uint32_t(size));
}

void MeshIntermediateRendererWithDistanceSortingOrder::operator delete(void* memory)
{
    SortedIntermediatePool().Deallocate(memory);
}

void SetMeshSubsetDrawer(MeshSubsetDrawer drawer)
{
    s_MeshSubsetDrawer = drawer;
}

MeshIntermediateRenderer* QueueMeshDraw(const Matrix4x4f& matrix, Mesh* mesh, int materialInstanceID, int layer,
                                        bool castShadows, bool receiveShadows, int subMeshIndex, Camera* camera)
{
    auto* renderer = new MeshIntermediateRenderer();
    // A null mesh is still queued, with an empty box, and Render then skips it.
    const AABB bounds = mesh != nullptr ? mesh->GetBounds() : AABB::zero;
    renderer->Initialize(matrix, mesh, bounds, materialInstanceID, layer, castShadows, receiveShadows, subMeshIndex);
    ListFor(camera).Add(renderer, renderer->GetWorldAABB());
    return renderer;
}

// Unlike QueueMeshDraw, this takes the local bounds from the caller instead of the mesh, and fixes
// the sorting order at construction.
MeshIntermediateRenderer* QueueMeshDrawWithSortingOrder(const Matrix4x4f& matrix, Mesh* mesh, int sortingOrder,
                                                        const AABB& localBounds, int materialInstanceID, int layer,
                                                        bool castShadows, bool receiveShadows, int subMeshIndex,
                                                        Camera* camera)
{
    auto* renderer = new MeshIntermediateRendererWithDistanceSortingOrder(sortingOrder);
    renderer->Initialize(matrix, mesh, localBounds, materialInstanceID, layer, castShadows, receiveShadows,
                         subMeshIndex);
    ListFor(camera).Add(renderer, renderer->GetWorldAABB());
    return renderer;
}
