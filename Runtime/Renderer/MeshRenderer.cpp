/*
 * Draws a game object's mesh, alone or in batches. SetSharedMesh and loading both lead to
 * UpdateCachedMesh, which signs the renderer up with the mesh, so that a later change marks the
 * bounds dirty and a deletion drops the pointer. Drawing asks GetMeshForRendering for the mesh
 * itself or, under non-uniform scale, a copy with that scale worked into its vertices; two flags,
 * m_CheckScale and m_ScaledCopyStale, decide whether that copy is looked at again. RenderMultiple
 * groups neighbouring items that fit together and falls back to single draws.
 */
#include "Runtime/Renderer/MeshRenderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"
#include "Runtime/Renderer/RendererProperties.h"

// The scale the copy was made with, kept to tell whether a later scale still matches, and the copy
// itself, which the renderer owns until FreeScaledMesh.
struct MeshRenderer::ScaledCopy
{
    Matrix4x4f scale;
    Mesh* mesh;
};

namespace
{
bool s_DynamicBatching = true;

constexpr uint32_t kMaxDynamicBatchIndices = 32000;
constexpr uint32_t kMaxDynamicBatchVertices = 65536;
constexpr uint32_t kMaxStaticBatchIndices = 0xC000;

// Strips join with three extra indices; a strip's own count carries one more.
uint32_t BatchIndexCount(const SubMesh& sub)
{
    // A strip of 10 indices counts as 11; joining a strip of 7 adds 8 + 3, which makes 22.
    return sub.indexCount + (sub.topology == kTopologyTriangleStrip ? 1u : 0u);
}

// Clamps the subset into the mesh's range: with 3 sub-meshes, 5 gives the last and -1 the first.
// Null means a mesh without sub-meshes.
const SubMesh* ItemSubMesh(Mesh& mesh, int subsetIndex)
{
    const uint32_t count = mesh.GetSubMeshCount();
    if (count == 0)
        return nullptr;
    return &mesh.GetSubMesh(std::clamp<uint32_t>(uint32_t(std::max(subsetIndex, 0)), 0, count - 1));
}

MeshRenderer& ItemRenderer(const BatchInstance& item)
{
    return static_cast<MeshRenderer&>(*item.renderer);
}

// Draws each item with its own matrix but with the first item's properties, so the items passed in
// must agree on them. Items without a mesh or a device buffer are skipped.
void DrawItemsOneByOne(BatchInstance* items, size_t count, const VertexChannelMap& channels, float scale)
{
    GfxDevice& device = GetGfxDevice();
    PropertyValueList* first = ItemRenderer(items[0]).GetCustomProperties();
    for (size_t i = 0; i < count; ++i)
    {
        MeshRenderer& renderer = ItemRenderer(items[i]);
        Mesh* mesh = renderer.GetMeshForRendering();
        if (mesh == nullptr || mesh->GetSharedVBO(channels.sourceMap) == nullptr)
            continue;
        if (first != nullptr)
            ApplyRendererProperties(*first);
        device.SetScaleParam(scale);
        SetDeviceWorldMatrix(items[i].xform, items[i].xformType);
        DrawMeshSubset(*mesh, items[i].subsetIndex, channels);
    }
}
} // namespace

IMPLEMENT_OBJECT_CLASS(MeshRenderer)

MeshRenderer::MeshRenderer(MemLabelId label, ObjectCreationMode mode) : Renderer(label, mode, kRendererMesh) {}

MeshRenderer::~MeshRenderer()
{
    FreeScaledMesh();
    if (m_CachedMesh != nullptr)
    {
        // The mesh holds this pointer in its user list and must drop it before the renderer is
        // gone.
        m_CachedMesh->RemoveUser(&MeshRenderer::OnCachedMeshUser, this);
        m_CachedMesh->RemoveMessageUser(*this);
    }
}

void MeshRenderer::InitializeClass()
{
    if (kOnTransformChanged.index < 0)
        return;
    AddMessageCallback(kClassID, kOnTransformChanged,
                       &MessageHandlerWithPayload<MeshRenderer, &MeshRenderer::OnTransformChanged>, kMessageParameterInt);
    AddMessageCallback(kClassID, kOnDidModifyMeshBounds,
                       &MessageHandlerNoPayload<MeshRenderer, &MeshRenderer::OnMeshBoundsChanged>, 0);
    AddMessageCallback(kClassID, kOnDidModifyMeshDelete,
                       &MessageHandlerNoPayload<MeshRenderer, &MeshRenderer::OnMeshDeleted>, Mesh::kClassID);
    AddMessageCallback(kClassID, kOnDidModifyMesh, &MessageHandlerNoPayload<MeshRenderer, &MeshRenderer::OnMeshChanged>,
                       0);
}

void MeshRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    UpdateCachedMesh();
}

void MeshRenderer::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    FreeScaledMesh();
}

void MeshRenderer::OnTransformChanged(MessagePayload& payload)
{
    // A move or turn leaves the scaled copy valid; a change of scale makes the next
    // GetMeshForRendering compare it again.
    if (payload.intValue & kScaleChanged)
        m_CheckScale = true;
    TransformChanged();
}

void MeshRenderer::OnMeshBoundsChanged()
{
    // The transform is marked too, because UpdateTransformInfo can leave a world matrix with the
    // non-uniform scale split off, and the new world box has to be made from the full one.
    SetTransformDirty();
    SetBoundsDirty();
}

void MeshRenderer::OnMeshDeleted()
{
    if (m_CachedMesh != nullptr)
        m_CachedMesh->RemoveUser(&MeshRenderer::OnCachedMeshUser, this);
    m_CachedMesh = nullptr;
}

void MeshRenderer::OnCachedMeshUser(void* renderer, Mesh& mesh, bool deleted)
{
    auto* self = static_cast<MeshRenderer*>(renderer);
    if (deleted && self->m_CachedMesh == &mesh)
    {
        mesh.RemoveMessageUser(*self);
        self->OnMeshDeleted();
    }
}

void MeshRenderer::OnMeshChanged()
{
    // The vertices may differ under the same scale, so this flag forces a new copy where comparing
    // scales would keep the old one.
    m_ScaledCopyStale = true;
    m_CheckScale = true;
    SetTransformDirty();
    SetBoundsDirty();
}

void MeshRenderer::SetSharedMesh(int meshInstanceID)
{
    m_MeshReference = meshInstanceID;
    UpdateCachedMesh();
}

void MeshRenderer::UpdateCachedMesh()
{
    Mesh* mesh = PPtr<Mesh>::FromInstanceID(m_MeshReference).Get();
    if (mesh == m_CachedMesh)
        return;
    if (m_CachedMesh != nullptr)
    {
        // The subset indices belong to the old mesh's sub-meshes, so a renderer that changes its
        // mesh leaves its static batch. On the first assignment there is no cached mesh, and
        // indices that were just loaded stay.
        ClearSubsetIndices();
        m_CachedMesh->RemoveUser(&MeshRenderer::OnCachedMeshUser, this);
        m_CachedMesh->RemoveMessageUser(*this);
    }
    m_CheckScale = true;
    m_ScaledCopyStale = true;
    m_CachedMesh = mesh;
    SetTransformDirty();
    SetBoundsDirty();
    if (mesh != nullptr)
    {
        mesh->AddMessageUser(*this);
        mesh->AddUser(&MeshRenderer::OnCachedMeshUser, this);
    }
}

void MeshRenderer::SetSubsetIndex(int index, int value)
{
    Renderer::SetSubsetIndex(index, value);
    // With subset indices the renderer follows its batch root's transform, so a copy scaled for
    // its own transform no longer fits.
    FreeScaledMesh();
}

int MeshRenderer::GetStaticBatchIndex() const
{
    return m_CachedMesh != nullptr && IsStaticBatched() ? m_CachedMesh->GetInstanceID() : 0;
}

int MeshRenderer::GetMeshBatchKey() const
{
    return m_CachedMesh != nullptr ? m_CachedMesh->GetMeshID() : 0;
}

void MeshRenderer::UpdateLocalAABB()
{
    AABB& local = m_TransformInfo.localAABB;
    if (m_CachedMesh == nullptr)
    {
        local = AABB::zero;
        return;
    }
    if (!IsStaticBatched())
    {
        local = m_CachedMesh->GetBounds();
        return;
    }
    // A subset past the mesh's sub-meshes adds nothing instead of reading outside the list.
    const uint32_t subMeshCount = m_CachedMesh->GetSubMeshCount();
    const float inf = std::numeric_limits<float>::infinity();
    // An inverted infinite box: the first sub-mesh box replaces both corners. If no subset is
    // valid, the result is the zero box and not this one.
    Vector3f lo(inf, inf, inf), hi(-inf, -inf, -inf);
    bool any = false;
    for (int i = 0; i < GetMaterialCount(); ++i)
    {
        const uint32_t subset = uint32_t(GetSubsetIndex(i));
        if (subset >= subMeshCount)
            continue;
        const AABB& box = m_CachedMesh->GetSubMesh(subset).localAABB;
        lo = Min(lo, box.GetMin());
        hi = Max(hi, box.GetMax());
        any = true;
    }
    local = any ? AABB((lo + hi) * 0.5f, (hi - lo) * 0.5f) : AABB::zero;
}

void MeshRenderer::FreeScaledMesh()
{
    if (m_ScaledCopy != nullptr)
    {
        DestroyObjectImmediately(m_ScaledCopy->mesh);
        delete m_ScaledCopy;
        m_ScaledCopy = nullptr;
    }
    m_CheckScale = false;
}

Mesh* MeshRenderer::GetMeshForRendering()
{
    if (m_CachedMesh == nullptr)
        return nullptr;
    if (!m_CheckScale || IsStaticBatched())
        return m_ScaledCopy != nullptr ? m_ScaledCopy->mesh : m_CachedMesh;
    // Cleared until something changes, so further calls return the same mesh without new work.
    // RenderMultiple relies on this when it asks for the meshes again while filling a batch.
    m_CheckScale = false;
    Matrix4x4f world, scale;
    float uniformScale = 1.0f;
    const int type = GetTransform().CalculateMatrixWithScaleDelta(world, scale, uniformScale);
    // Without non-uniform scale no copy is needed, and without vertex data in memory none can be
    // made; in both cases the cached mesh is drawn.
    if ((type & kNonUniformScaleTransform) == 0 || m_CachedMesh->GetVertexData().GetDataPtr() == nullptr)
    {
        FreeScaledMesh();
        m_ScaledCopyStale = false;
        return m_CachedMesh;
    }
    if (m_ScaledCopy != nullptr)
    {
        // A stale copy fails at once. Otherwise the 16 elements are compared with a tolerance of
        // 0.00001, so that rounding noise does not rebuild the vertices.
        bool same = !m_ScaledCopyStale;
        for (int i = 0; i < 16 && same; ++i)
            same = std::fabs(scale.m_Data[i] - m_ScaledCopy->scale.m_Data[i]) < 1e-5f;
        if (same)
            return m_ScaledCopy->mesh;
    }
    else
    {
        Mesh* copy = CreateObjectFromCode<Mesh>(GetMemoryLabel());
        copy->Reset();
        copy->AwakeFromLoad(AwakeFromLoadMode(4));
        copy->SetHideFlags(kHideAndDontSave);
        m_ScaledCopy = new ScaledCopy{scale, copy};
    }
    m_ScaledCopyStale = false;
    m_ScaledCopy->scale = scale;
    // The copy's mesh object is kept and refilled, so a new scale does not create another mesh.
    m_ScaledCopy->mesh->CopyTransformed(*m_CachedMesh, scale);
    return m_ScaledCopy->mesh;
}

void MeshRenderer::Render(int subsetIndex, const VertexChannelMap& channels)
{
    Mesh* mesh = GetMeshForRendering();
    if (mesh == nullptr)
        return;
    if (m_CustomProperties != nullptr)
        ApplyRendererProperties(*m_CustomProperties);
    DrawMeshSubset(*mesh, subsetIndex, channels);
}

void DrawMeshSubset(Mesh& mesh, int subsetIndex, const VertexChannelMap& channels)
{
    // The cast turns a negative index into a large number, so one test covers both ends.
    if (uint32_t(subsetIndex) >= mesh.GetSubMeshCount())
        return;
    VBO* vbo = mesh.GetSharedVBO(channels.sourceMap);
    if (vbo == nullptr)
        return;
    const SubMesh& sub = mesh.GetSubMesh(uint32_t(subsetIndex));
    vbo->DrawVBO(channels, sub.firstByte, sub.indexCount, GfxPrimitiveType(sub.topology), sub.firstVertex,
                 sub.vertexCount);
}

void SetDynamicBatchingEnabled(bool enabled)
{
    s_DynamicBatching = enabled;
}

// A mesh qualifies if its streams are uncompressed, its indices are in memory and it is small.
// Besides the cap of 300 vertices, vertices times channels may reach 900: 3 channels allow 300
// vertices, 4 allow 225 and 6 allow 150.
bool CanDynamicBatch(const Mesh& mesh, uint32_t channelMask, uint32_t vertexCount)
{
    if (mesh.GetStreamCompression() != 0 || mesh.GetIndexBuffer().empty() || vertexCount > 300)
        return false;
    return vertexCount * uint32_t(std::popcount(channelMask)) <= 900;
}

// Walks the items in runs. A run starts at i and grows to end while the next item fits with it; it
// is then drawn as one batch, or item by item when no batch can be started, and the walk goes on
// from end. Items that cannot be drawn are passed over.
void MeshRenderer::RenderMultiple(BatchInstance* items, size_t count, const VertexChannelMap& channels)
{
    if (count == 0)
        return;
    GfxDevice& device = GetGfxDevice();
    // A dynamic batch sets the scale to 1, so the value found on entry is kept for the single
    // draws.
    const float savedScale = device.GetBuiltinParamValues().GetInstanceVectorParam(kShaderInstanceVecOrrinScale).w;
    if (PropertyValueList* properties = ItemRenderer(items[0]).GetCustomProperties())
        ApplyRendererProperties(*properties);
    const uint32_t passMask = channels.sourceMap;

    size_t i = 0;
    while (i < count)
    {
        MeshRenderer& renderer = ItemRenderer(items[i]);
        Mesh* mesh = renderer.GetMeshForRendering();
        VBO* vbo = mesh != nullptr ? mesh->GetSharedVBO(passMask) : nullptr;
        const SubMesh* sub = mesh != nullptr ? ItemSubMesh(*mesh, items[i].subsetIndex) : nullptr;
        if (vbo == nullptr || sub == nullptr)
        {
            ++i;
            continue;
        }
        const int topology = sub->topology;
        // The channels that the pass reads and the mesh has. The items of a batch must agree on
        // them, because they are written with one vertex layout.
        const uint32_t uploaded = mesh->GetAvailableChannels() & passMask;
        size_t end = i + 1;
        if (!renderer.IsStaticBatched())
        {
            uint32_t vertices = sub->vertexCount;
            uint32_t indices = BatchIndexCount(*sub);
            const bool batchable = s_DynamicBatching && CanDynamicBatch(*mesh, passMask, sub->vertexCount) &&
                                   indices < kMaxDynamicBatchIndices && topology != kTopologyLineStrip;
            while (batchable && end < count && items[end].xformType == items[i].xformType)
            {
                MeshRenderer& next = ItemRenderer(items[end]);
                Mesh* nextMesh = next.IsStaticBatched() ? nullptr : next.GetMeshForRendering();
                const SubMesh* nextSub = nextMesh != nullptr ? ItemSubMesh(*nextMesh, items[end].subsetIndex) : nullptr;
                if (nextSub == nullptr || nextSub->topology != topology ||
                    !CanDynamicBatch(*nextMesh, passMask, nextSub->vertexCount))
                    break;
                const uint32_t addIndices = BatchIndexCount(*nextSub) + (topology == kTopologyTriangleStrip ? 3u : 0u);
                // A batch holds at most 65535 vertices and 32000 indices. At 31990 indices, a
                // triangle list of 12 ends the run and starts the next one.
                if (vertices + nextSub->vertexCount >= kMaxDynamicBatchVertices ||
                    indices + addIndices > kMaxDynamicBatchIndices || nextMesh->GetSharedVBO(passMask) == nullptr ||
                    (nextMesh->GetAvailableChannels() & passMask) != uploaded)
                    break;
                vertices += nextSub->vertexCount;
                indices += addIndices;
                ++end;
            }
            // A device may forbid batches of passes that read tangents; those passes then draw item by item.
            const bool tangentsForbidBatching =
                GetGraphicsCaps().meshFormatFlag && (passMask & (1u << kVertexChannelTangent)) != 0;
            // BeginDynamicBatching is tested last because, once it succeeds, the batch has to be
            // filled and ended. If it refuses, the run is drawn item by item below.
            if (batchable && !tangentsForbidBatching && end - i > 1 && vertices > 0 && indices > 0 &&
                device.BeginDynamicBatching(channels, uploaded, vertices, indices, GfxPrimitiveType(topology)))
            {
                // The fence is inserted after the batch, but its number is taken now, so that each
                // mesh can be marked as being read until the device reaches it.
                const uint32_t fence = device.GetNextCPUFence();
                int lastType = 0;
                for (size_t k = i; k < end; ++k)
                {
                    Mesh* m = ItemRenderer(items[k]).GetMeshForRendering();
                    const SubMesh* s = ItemSubMesh(*m, items[k].subsetIndex);
                    VertexBufferData vertexData;
                    m->GetVertexBufferData(vertexData, uploaded);
                    const uint16_t* indexBase = nullptr;
                    uint32_t indexCount = 0, topologyMask = 0;
                    m->GetIndexBufferData(indexBase, indexCount, topologyMask);
                    m->SetPendingDeviceRead(fence);
                    device.DynamicBatchMesh(items[k].xform, vertexData, s->firstVertex, s->vertexCount, indexBase,
                                            s->firstByte, s->indexCount);
                    lastType = items[k].xformType;
                }
                // Each item's matrix went in with its vertices, so the batch as a whole is drawn
                // at scale 1.
                device.SetScaleParam(1.0f);
                // The items of a run have the same transform type, so the last one stands for
                // them. With bit 0 set, the two low bits become 2: 5 turns into 6, while 4 stays
                // 4.
                if (lastType & 1)
                    lastType = (lastType & ~3) | 2;
                device.EndDynamicBatching(lastType);
                device.InsertCPUFence();
                i = end;
                continue;
            }
        }
        else
        {
            // Statically batched items already share one vertex buffer, so just their index ranges
            // are joined, up to 49152 indices. An item with another batch mesh, buffer, topology
            // or channel set ends the run.
            const int batchMesh = renderer.GetStaticBatchIndex();
            uint32_t indices = BatchIndexCount(*sub);
            while (end < count && items[end].xformType == items[i].xformType)
            {
                MeshRenderer& next = ItemRenderer(items[end]);
                Mesh* nextMesh = next.IsStaticBatched() && next.GetStaticBatchIndex() == batchMesh
                                     ? next.GetMeshForRendering()
                                     : nullptr;
                const SubMesh* nextSub = nextMesh != nullptr ? ItemSubMesh(*nextMesh, items[end].subsetIndex) : nullptr;
                if (nextSub == nullptr || nextSub->topology != topology || nextMesh->GetSharedVBO(passMask) != vbo ||
                    (nextMesh->GetAvailableChannels() & passMask) != uploaded)
                    break;
                const uint32_t addIndices = BatchIndexCount(*nextSub) + (topology == kTopologyTriangleStrip ? 3u : 0u);
                if (indices + addIndices > kMaxStaticBatchIndices)
                    break;
                indices += addIndices;
                ++end;
            }
            const uint16_t* indexBase = nullptr;
            uint32_t indexCount = 0, topologyMask = 0;
            mesh->GetIndexBufferData(indexBase, indexCount, topologyMask);
            if (end - i > 1 && indexBase != nullptr &&
                device.BeginStaticBatching(channels, GfxPrimitiveType(topology)))
            {
                for (size_t k = i; k < end; ++k)
                {
                    const SubMesh* s = ItemSubMesh(*mesh, items[k].subsetIndex);
                    device.StaticBatchMesh(s->firstVertex, s->vertexCount, indexBase, s->firstByte, s->indexCount);
                }
                // One matrix serves the whole run, that of its first item.
                device.EndStaticBatching(*vbo, items[i].xform, items[i].xformType);
                mesh->SetPendingDeviceRead(device.InsertCPUFence());
                i = end;
                continue;
            }
        }
        DrawItemsOneByOne(items + i, end - i, channels, savedScale);
        i = end;
    }
}
