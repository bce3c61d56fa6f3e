#include "Runtime/Camera/IntermediateRenderer.h"

#include <new>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Utilities/FixedBlockPool.h"

namespace
{
constexpr int32_t kIntermediatePoolBubbleSize = 65536;
constexpr float kIntermediateScaleTolerance = 1e-5f;

CameraIntermediateListGetter s_CameraListGetter = nullptr;
MeshSubsetDrawer s_MeshSubsetDrawer = nullptr;

// Made on first use and kept for the program's life: renderers may be queued at any time after start-up.
FixedBlockPool& MeshIntermediatePool()
{
    static FixedBlockPool* pool = new FixedBlockPool("MeshIntermediateRenderer", sizeof(MeshIntermediateRenderer),
                                                     kIntermediatePoolBubbleSize, kMemRenderer);
    return *pool;
}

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
    auto* renderer = static_cast<IntermediateRenderer*>(userData);
    if (deleted)
        renderer->OnAssetDeleted();
    else
        renderer->OnAssetChanged();
}

IntermediateRendererList& ListFor(Camera* camera)
{
    if (camera != nullptr && s_CameraListGetter != nullptr)
        return s_CameraListGetter(*camera);
    return GetSceneIntermediateRenderers();
}
} // namespace

IntermediateRenderer::IntermediateRenderer() : BaseRenderer(kRendererIntermediate) {}

IntermediateRenderer::~IntermediateRenderer() = default;

void IntermediateRenderer::Initialize(const Matrix4x4f& matrix, const AABB& localBounds, int materialInstanceID,
                                      int layer, bool castShadows, bool receiveShadows)
{
    m_Material = materialInstanceID;
    m_Layer = layer >= 0 && layer < 32 ? layer : 0;
    m_CastShadows = castShadows;
    m_ReceiveShadows = receiveShadows;
    m_TransformInfo.worldMatrix = matrix;
    float scale = 1.0f;
    const MatrixScaleKind kind = ClassifyMatrixScale(matrix, kIntermediateScaleTolerance, scale);
    m_TransformInfo.transformType = kind == kNoScale ? 0 : kind == kUniformScale ? 1 : 2;
    m_TransformInfo.invScale = scale != 0.0f ? 1.0f / scale : 1.0f;
    m_TransformInfo.localAABB = localBounds;
    TransformBox(localBounds, matrix, m_TransformInfo.worldAABB);
    BecameVisible();
    m_TransformDirty = m_BoundsDirty = false;
}

void IntermediateRenderer::SetPropertyBlock(const Vector4f* values, const int32_t* names, int count)
{
    m_PropertyValues.assign(values, values + count);
    m_PropertyNames.assign(names, names + count);
    ComputeCustomPropertiesHash(reinterpret_cast<const uint32_t*>(m_PropertyValues.data()), count * 4);
}

MeshIntermediateRenderer::MeshIntermediateRenderer() = default;

MeshIntermediateRenderer::~MeshIntermediateRenderer()
{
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
        if (subMeshIndex < 0 || subMeshIndex >= int(mesh->GetSubMeshCount()))
            m_SubMeshIndex = 0;
    }
    else if (subMeshIndex < 0)
        m_SubMeshIndex = 0;
    IntermediateRenderer::Initialize(matrix, localBounds, materialInstanceID, layer, castShadows, receiveShadows);
}

void MeshIntermediateRenderer::Render(int subsetIndex, const VertexChannelMap& channels)
{
    if (m_Mesh == nullptr || s_MeshSubsetDrawer == nullptr)
        return;
    if (HasPropertyBlock())
        GetGfxDevice().SetMaterialProperties(m_PropertyValues.data(), m_PropertyNames.data(), m_PropertyNames.size());
    s_MeshSubsetDrawer(*m_Mesh, subsetIndex, channels);
}

void MeshIntermediateRenderer::Destroy()
{
    this->~MeshIntermediateRenderer();
    MeshIntermediatePool().Deallocate(this);
}

void MeshIntermediateRendererWithDistanceSortingOrder::Destroy()
{
    this->~MeshIntermediateRendererWithDistanceSortingOrder();
    SortedIntermediatePool().Deallocate(this);
}

IntermediateRendererList& GetSceneIntermediateRenderers()
{
    return GetRendererScene().GetIntermediateRenderers();
}

void SetCameraIntermediateListGetter(CameraIntermediateListGetter getter)
{
    s_CameraListGetter = getter;
}

void SetMeshSubsetDrawer(MeshSubsetDrawer drawer)
{
    s_MeshSubsetDrawer = drawer;
}

MeshIntermediateRenderer* QueueMeshDraw(const Matrix4x4f& matrix, Mesh* mesh, int materialInstanceID, int layer,
                                        bool castShadows, bool receiveShadows, int subMeshIndex, Camera* camera)
{
    void* memory = MeshIntermediatePool().Allocate();
    if (memory == nullptr)
        return nullptr;
    auto* renderer = new (memory) MeshIntermediateRenderer();
    const AABB bounds = mesh != nullptr ? mesh->GetBounds() : AABB::zero;
    renderer->Initialize(matrix, mesh, bounds, materialInstanceID, layer, castShadows, receiveShadows, subMeshIndex);
    ListFor(camera).Add(renderer, renderer->GetWorldAABB());
    return renderer;
}

MeshIntermediateRenderer* QueueMeshDrawWithSortingOrder(const Matrix4x4f& matrix, Mesh* mesh, int sortingOrder,
                                                        const AABB& localBounds, int materialInstanceID, int layer,
                                                        bool castShadows, bool receiveShadows, int subMeshIndex,
                                                        Camera* camera)
{
    void* memory = SortedIntermediatePool().Allocate();
    if (memory == nullptr)
        return nullptr;
    auto* renderer = new (memory) MeshIntermediateRendererWithDistanceSortingOrder(sortingOrder);
    renderer->Initialize(matrix, mesh, localBounds, materialInstanceID, layer, castShadows, receiveShadows,
                         subMeshIndex);
    ListFor(camera).Add(renderer, renderer->GetWorldAABB());
    return renderer;
}
