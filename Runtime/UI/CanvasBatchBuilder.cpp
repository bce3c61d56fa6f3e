#include "Runtime/UI/CanvasBatchBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Fonts/TextLayout.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Shaders/MaterialProperties.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace UI
{
namespace
{
constexpr int kMaxBatchGroupsVertices = 65536;
constexpr int kMixedGroupLimit = 8;

struct LayerPair
{
    int32_t index;
    int32_t key;
};

struct OverlapGroup
{
    std::vector<int32_t> members;
    int32_t key = 0;
    float rect[4] = {0, 0, 0, 0};
    bool mixed = false;
};

bool RectsApart(const float* a, const float* b)
{
    return a[0] + a[2] < b[0] || b[0] + b[2] < a[0] || a[1] + a[3] < b[1] || b[1] + b[3] < a[1];
}

bool SameLook(const ElementRecord& a, const ElementRecord& b)
{
    return a.material == b.material && a.texture == b.texture;
}

int ConflictKey(const OverlapGroup& group, const LayerPair& pair, const ElementRecord* e)
{
    const ElementRecord& c = e[pair.index];
    if (group.key > pair.index)
        return -1;
    if (RectsApart(group.rect, c.canvasRect))
        return -1;
    if (!group.mixed)
    {
        const ElementRecord& first = e[group.members[0]];
        if (&first == &c || (SameLook(first, c) && !c.nestedCanvas))
            return -1;
    }
    for (int32_t member : group.members)
        if (!RectsApart(e[member].canvasRect, c.canvasRect))
            return group.key;
    return -1;
}

bool ComputeElementKey(LayerPair& pair, const std::vector<OverlapGroup>& groups, const ElementRecord* e, int i)
{
    pair.index = i;
    if ((e[i].vertexCount == 0 || e[i].material == 0) && !e[i].nestedCanvas)
    {
        pair.key = -1;
        return false;
    }
    pair.key = 0;
    int g = int(groups.size()) - 1;
    if (g >= 0 && !groups[g].mixed)
        --g;
    for (; g >= 0; --g)
    {
        const int r = ConflictKey(groups[g], pair, e);
        if (r >= 0)
        {
            pair.key = r + 1;
            break;
        }
    }
    return true;
}

void UnionRect(float* into, const float* other)
{
    const float xMin = std::min(into[0], other[0]);
    const float yMin = std::min(into[1], other[1]);
    const float xMax = std::max(into[0] + into[2], other[0] + other[2]);
    const float yMax = std::max(into[1] + into[3], other[1] + other[3]);
    into[0] = xMin;
    into[1] = yMin;
    into[2] = xMax - xMin;
    into[3] = yMax - yMin;
}

int MergeBatchRun(const ElementRecord* first, const ElementRecord* end, Batch& batch)
{
    batch.vertexCount = 0;
    batch.firstElement = first;
    if (first->nestedCanvas)
    {
        batch.drawable = false;
        batch.elementCount = 1;
        return 1;
    }
    int count = 0;
    for (const ElementRecord* r = first; r != end && !r->nestedCanvas && SameLook(*r, *first); ++r)
    {
        batch.vertexCount += r->vertexCount;
        ++count;
    }
    batch.drawable = true;
    batch.elementCount = count;
    return count;
}

void FormBatches(const ElementRecord* from, const ElementRecord* to, std::vector<Batch>& batches)
{
    while (from != to)
    {
        Batch batch;
        from += MergeBatchRun(from, to, batch);
        batches.push_back(batch);
    }
}

void EnsureBatchedMesh(BatchGroup& group)
{
    if (group.mesh != nullptr)
        return;
    group.mesh = CreateMeshObject(4);
    group.mesh->SetHideFlags(kHideAndDontSave);
    group.mesh->SetName("BatchedMesh");
}

uint8_t ColorByte(float c)
{
    return uint8_t(std::min(std::max(c, 0.0f), 1.0f) * 255.0f + 0.5f);
}

struct ChannelWriter
{
    uint8_t* base[6];
    uint32_t stride[6];

    explicit ChannelWriter(Mesh& mesh)
    {
        const VertexData& data = mesh.GetVertexData();
        for (int c = 0; c < 6; ++c)
        {
            base[c] = data.GetChannelPointer(c);
            stride[c] = data.GetChannelStride(c);
        }
    }
    template <class T>
    T& At(int channel, uint32_t vertex)
    {
        return *reinterpret_cast<T*>(base[channel] + size_t(vertex) * stride[channel]);
    }
};

void BuildMesh(const Batch* batches, int m, BatchGroup& group, float alpha)
{
    int64_t total = 0;
    for (int j = 0; j < m; ++j)
        total += batches[j].vertexCount;
    Mesh& mesh = *group.mesh;
    if (total >= kMaxBatchGroupsVertices)
    {
        ErrorString(FormatToString("Canvas element contains more than %d vertices. This is not supported",
                                   kMaxBatchGroupsVertices - 1));
    }
    else
    {
        mesh.FormatVertices(uint32_t(total), 0x3F);
        mesh.SetSubMeshCount(uint32_t(m), false);
        const bool linear = IsLinearColorSpace();
        const int a8 = std::clamp(int(alpha * 255.0f + 0.5f), 0, 255);
        float tint[4] = {1, 1, 1, float(a8) / 255.0f};
        if (linear)
            for (int k = 0; k < 3; ++k)
                tint[k] = GammaToLinearComponent(tint[k]);
        ChannelWriter out(mesh);
        MinMaxAABB meshBox;
        std::vector<uint16_t> indices;
        uint32_t write = 0;
        for (int j = 0; j < m; ++j)
        {
            const Batch& batch = batches[j];
            const uint32_t first = write;
            MinMaxAABB box;
            if (batch.drawable)
            {
                for (int el = 0; el < batch.elementCount; ++el)
                {
                    const ElementRecord& record = batch.firstElement[el];
                    if (record.vertexCount == 0)
                        continue;
                    float c[4];
                    for (int k = 0; k < 4; ++k)
                        c[k] = (linear && k < 3) ? GammaToLinearComponent(record.color[k]) : record.color[k];
                    for (int k = 0; k < 4; ++k)
                        c[k] *= tint[k];
                    c[3] *= record.groupAlpha;
                    // Copies: the channel writes could otherwise alias the record's floats and force reloads.
                    const Matrix4x4f matrix = record.matrix;
                    Matrix3x3f normalMatrix(matrix);
                    const float scale = Magnitude(Vector3f(matrix.Get(0, 0), matrix.Get(1, 0), matrix.Get(2, 0)));
                    if (scale > 1e-6f)
                    {
                        const float inverse = 1.0f / scale;
                        for (int k = 0; k < 9; ++k)
                            normalMatrix.Get(k % 3, k / 3) *= inverse;
                    }
                    // The vertex colour's bytes scaled straight to the tint in gamma space.
                    float byteScale[4];
                    for (int k = 0; k < 4; ++k)
                        byteScale[k] = c[k] / 255.0f;
                    const UIVertex* in = record.vertices;
                    const int count = record.vertexCount;
                    for (int v = 0; v < count; ++v, ++write)
                    {
                        const UIVertex& vertex = in[v];
                        const Vector3f p = matrix.MultiplyPoint3(vertex.position);
                        out.At<Vector3f>(0, write) = p;
                        out.At<Vector3f>(1, write) = normalMatrix.MultiplyVector3(vertex.normal);
                        const uint8_t* src = &vertex.color.r;
                        ColorRGBA32 color;
                        if (linear)
                        {
                            float f[4];
                            for (int k = 0; k < 4; ++k)
                            {
                                f[k] = src[k] / 255.0f;
                                if (k < 3)
                                    f[k] = GammaToLinearComponent(f[k]);
                            }
                            color = ColorRGBA32(ColorByte(f[0] * c[0]), ColorByte(f[1] * c[1]), ColorByte(f[2] * c[2]),
                                                ColorByte(f[3] * c[3]));
                        }
                        else
                            color = ColorRGBA32(ColorByte(src[0] * byteScale[0]), ColorByte(src[1] * byteScale[1]),
                                                ColorByte(src[2] * byteScale[2]), ColorByte(src[3] * byteScale[3]));
                        out.At<ColorRGBA32>(2, write) = color;
                        out.At<Vector2f>(3, write) = vertex.uv0;
                        out.At<Vector2f>(4, write) = vertex.uv1;
                        const Vector3f t = normalMatrix.MultiplyVector3(
                            Vector3f(vertex.tangent.x, vertex.tangent.y, vertex.tangent.z));
                        out.At<Vector4f>(5, write) = Vector4f(t.x, t.y, t.z, vertex.tangent.w);
                        box.Encapsulate(p);
                    }
                }
            }
            indices.clear();
            const uint32_t quads = (write - first) / 4;
            indices.reserve(quads * 6);
            for (uint32_t q = 0; q < quads; ++q)
            {
                const uint16_t v = uint16_t(first + q * 4);
                const uint16_t quad[6] = {v, uint16_t(v + 1), uint16_t(v + 2), uint16_t(v + 2), uint16_t(v + 3), v};
                indices.insert(indices.end(), quad, quad + 6);
            }
            mesh.SetSubMeshIndices(indices.data(), uint32_t(indices.size()), uint32_t(j), kTopologyTriangles,
                                   Mesh::kIndices16Bit);
            if (write > first)
                meshBox.Encapsulate(box);
        }
        mesh.SetBounds(write > 0 ? AABB(meshBox) : AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0)));
        mesh.SetChannelsDirty(0x3F, true);
    }
    group.materials.assign(size_t(m), 0);
    group.propertyBlocks.assign(size_t(m), nullptr);
    group.nestedMarkers.assign(size_t(m), 0);
    static const int kMainTex = FastPropertyName("_MainTex").index;
    for (int j = 0; j < m; ++j)
    {
        const Batch& batch = batches[j];
        if (!batch.drawable)
        {
            group.nestedMarkers[j] = 1;
            continue;
        }
        group.materials[j] = batch.firstElement->material;
        if (Texture* texture = PPtr<Texture>::FromInstanceID(batch.firstElement->texture).Get())
        {
            auto* block = new PropertyValueList();
            block->SetTexture(kMainTex, texture->GetDimension(), texture->GetTextureID().m_ID);
            group.propertyBlocks[j] = block;
        }
    }
}
} // namespace

bool IsLinearColorSpace()
{
    auto* settings = static_cast<PlayerSettings*>(GetManagerFromSlot(kPlayerSettingsSlot));
    return settings != nullptr && settings->GetActiveColorSpace() == 1;
}

float GammaToLinearComponent(float x)
{
    if (x <= 0.04045f)
        return x / 12.92f;
    if (x < 1.0f)
        return std::pow((x + 0.055f) / 1.055f, 2.4f);
    return std::pow(x, 2.4f);
}

Mesh* CreateMeshObject(int awakeMode)
{
    Mesh* mesh = CreateObjectFromCode<Mesh>();
    mesh->Reset();
    mesh->AwakeFromLoad(AwakeFromLoadMode(awakeMode));
    return mesh;
}

void ClearBatchTable(BatchTable& table)
{
    for (auto& [key, group] : table)
    {
        if (group.mesh != nullptr)
            DestroySingleObject(group.mesh);
        group.mesh = nullptr;
        std::vector<int32_t>().swap(group.materials);
        for (PropertyValueList* block : group.propertyBlocks)
            delete block;
        std::vector<PropertyValueList*>().swap(group.propertyBlocks);
        std::vector<uint8_t>().swap(group.nestedMarkers);
    }
}

void GetBatchGroupBounds(const BatchGroup& group, Vector3f& center, Vector3f& extent)
{
    if (group.mesh == nullptr)
    {
        center = extent = Vector3f(0, 0, 0);
        return;
    }
    center = group.mesh->GetBounds().GetCenter();
    extent = group.mesh->GetBounds().GetExtent();
}

int AssignBatchLayers(const ElementRecord* e, int n, ElementRecord* out)
{
    std::vector<LayerPair> pairs(size_t(n), LayerPair{0, 0});
    std::vector<OverlapGroup> groups;
    int i = 0;
    while (i < n)
    {
        if (!ComputeElementKey(pairs[i], groups, e, i))
        {
            ++i;
            continue;
        }
        OverlapGroup& group = groups.emplace_back();
        group.members.push_back(i);
        group.key = e[i].ownerIndex;
        std::memcpy(group.rect, e[i].canvasRect, sizeof(group.rect));
        if (e[i].nestedCanvas)
        {
            group.rect[0] = group.rect[1] = -1.7014117e38f;
            group.rect[2] = group.rect[3] = 3.4028235e38f;
            ++i;
            continue;
        }
        int c = i + 1;
        for (; c < n; ++c)
        {
            if (group.mixed && group.members.size() >= size_t(kMixedGroupLimit))
                break;
            if (!SameLook(e[c], e[group.members[0]]) || e[c].nestedCanvas)
            {
                if (group.members.size() >= size_t(kMixedGroupLimit))
                    break;
                group.mixed = true;
            }
            if (ComputeElementKey(pairs[c], groups, e, c))
            {
                group.members.push_back(c);
                group.key = std::max(group.key, e[c].ownerIndex);
                UnionRect(group.rect, e[c].canvasRect);
            }
        }
        i = c;
    }
    std::sort(pairs.begin(), pairs.end(), [](const LayerPair& a, const LayerPair& b) {
        return a.key != b.key ? a.key < b.key : a.index < b.index;
    });
    int written = 0;
    for (const LayerPair& pair : pairs)
        if (pair.key != -1)
            out[written++] = e[pair.index];
    return written;
}

void BuildBatches(const ElementRecord* elements, int n, float alpha, BatchTable& table)
{
    ClearBatchTable(table);
    std::unique_ptr<ElementRecord[]> scratch(new ElementRecord[size_t(std::max(n, 1))]);
    const int k = AssignBatchLayers(elements, n, scratch.get());
    std::vector<Batch> batches;
    FormBatches(scratch.get(), scratch.get() + k, batches);
    int g = 0;
    EnsureBatchedMesh(table[g]);
    int64_t sum = 0;
    size_t first = 0;
    for (size_t w = 0; w < batches.size(); ++w)
    {
        sum += batches[w].vertexCount;
        if (sum >= kMaxBatchGroupsVertices)
        {
            BuildMesh(batches.data() + first, int(w - first), table[g], alpha);
            ++g;
            EnsureBatchedMesh(table[g]);
            first = w;
            sum = batches[w].vertexCount;
        }
    }
    if (!batches.empty())
        BuildMesh(batches.data() + first, int(batches.size() - first), table[g], alpha);
}
} // namespace UI
