/*
 * Turns a canvas's element records into batched meshes in three passes. OrderElements gives each
 * record a sort key from the overlap groups built so far and sorts pointers to the records;
 * FormBatches cuts that order into runs of one material and texture; BuildMesh writes a span of
 * batches into one mesh, moving vertices and tinting colours on the way. The passes hand data on
 * through a per-thread scratch whose pointers reach into the caller's array and into the scratch
 * itself, so results last until the next ordering on that thread.
 */
#include "Runtime/UI/CanvasBatchBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Fonts/TextLayout.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Simd/SimdFloat4.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Shaders/MaterialProperties.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace UI
{
namespace
{
// Indices are 16 bits wide, so a mesh has to stay below this count; the highest vertex number is
// then 65534.
constexpr int kMaxBatchGroupsVertices = 65536;
// Bounds the member-by-member scan in ConflictKey for a mixed group; a group of one look may grow
// past it.
constexpr int kMixedGroupLimit = 8;

// The sort entry of one record. Sorting moves the pair, so index keeps the way back to the record
// in the caller's array.
struct LayerPair
{
    int32_t index;
    // -1 for a record that is not drawn, 0 when no conflict was found, otherwise one more than the
    // key of the group it conflicts with.
    int32_t key;
};

// The members of every group sit in one flat array; only the group being built ever gains members, so each
// group's members are one contiguous run of it.
struct OverlapGroup
{
    int32_t firstMember = 0;
    int32_t memberCount = 0;
    // The highest ownerIndex among the members so far; a conflicting record gets this value plus
    // one as its own key.
    int32_t key = 0;
    // Lets ConflictKey dismiss the whole group with one test before it looks at members.
    float rect[4] = {0, 0, 0, 0};
    // Set when a record of another look, or a nested canvas, turns up after the head. While it is
    // false, the head's look stands for the whole group.
    bool mixed = false;
};

// Scratch kept between rebuilds so a steady canvas allocates nothing; canvases batch on one thread at a time,
// but each thread gets its own to stay safe.
struct BatchScratch
{
    std::vector<LayerPair> pairs;
    std::vector<OverlapGroup> groups;
    std::vector<int32_t> members;
    // Points into the caller's records, so it must not be used after the build that filled it.
    std::vector<const ElementRecord*> order;
    // Their elements pointers lead into order, so refilling order makes them stale.
    std::vector<Batch> batches;
    std::vector<uint16_t> indices;
};

BatchScratch& Scratch()
{
    thread_local BatchScratch scratch;
    return scratch;
}

// The compares are strict, so rects that merely touch count as overlapping: x 0 with width 10
// against x 10 asks 10 < 10, which is false.
bool RectsApart(const float* a, const float* b)
{
    return a[0] + a[2] < b[0] || b[0] + b[2] < a[0] || a[1] + a[3] < b[1] || b[1] + b[3] < a[1];
}

bool SameLook(const ElementRecord& a, const ElementRecord& b)
{
    return a.material == b.material && a.texture == b.texture;
}

// Returns the group's key if the record must be layered above it, else -1. The tests run from
// cheap to costly: key, group rect, shared look, then the members' rects. A mixed group skips the
// look test, so there an overlap counts even with a member of the same look.
int ConflictKey(const OverlapGroup& group, const int32_t* members, const LayerPair& pair, const ElementRecord* e)
{
    const ElementRecord& c = e[pair.index];
    if (group.key > pair.index)
        return -1;
    if (RectsApart(group.rect, c.canvasRect))
        return -1;
    const int32_t* first = members + group.firstMember;
    if (!group.mixed)
    {
        const ElementRecord& head = e[first[0]];
        if (&head == &c || (SameLook(head, c) && !c.nestedCanvas))
            return -1;
    }
    for (int32_t m = 0; m < group.memberCount; ++m)
        if (!RectsApart(e[first[m]].canvasRect, c.canvasRect))
            return group.key;
    return -1;
}

inline bool ComputeElementKey(LayerPair& pair, const BatchScratch& scratch, const ElementRecord* e, int i)
{
    pair.index = i;
    // A nested canvas needs a place in the order even without vertices or a material, so it is let
    // through here.
    if ((e[i].vertexCount == 0 || e[i].material == 0) && !e[i].nestedCanvas)
    {
        pair.key = -1;
        return false;
    }
    pair.key = 0;
    const std::vector<OverlapGroup>& groups = scratch.groups;
    int g = int(groups.size()) - 1;
    if (g >= 0 && !groups[g].mixed)
        --g;
    // Groups are searched from newest to oldest and the first conflict settles the key; older ones
    // are then not consulted.
    for (; g >= 0; --g)
    {
        const int r = ConflictKey(groups[g], scratch.members.data(), pair, e);
        if (r >= 0)
        {
            // A group key of 4 gives the record 5, so it sorts after records whose key is 4 or
            // less.
            pair.key = r + 1;
            break;
        }
    }
    return true;
}

// A rect growing by others, kept as its edges so each step is four compares.
struct GrowingRect
{
    float xMin, yMin, xMax, yMax;

    explicit GrowingRect(const float* r) : xMin(r[0]), yMin(r[1]), xMax(r[0] + r[2]), yMax(r[1] + r[3]) {}
    void Add(const float* r)
    {
        xMin = std::min(xMin, r[0]);
        yMin = std::min(yMin, r[1]);
        xMax = std::max(xMax, r[0] + r[2]);
        yMax = std::max(yMax, r[1] + r[3]);
    }
    void StoreTo(float* r) const
    {
        r[0] = xMin;
        r[1] = yMin;
        r[2] = xMax - xMin;
        r[3] = yMax - yMin;
    }
};

// The drawable records in drawing order, as pointers into the caller's array.
void OrderElements(const ElementRecord* e, int n, BatchScratch& scratch)
{
    std::vector<LayerPair>& pairs = scratch.pairs;
    // Until the sort, pairs[i] belongs to e[i]; ComputeElementKey overwrites both fields.
    pairs.assign(size_t(n), LayerPair{0, 0});
    scratch.groups.clear();
    scratch.members.clear();
    int i = 0;
    while (i < n)
    {
        // The key is worked out before the group is added, so a head is not tested against itself.
        // A record that is not drawn opens no group.
        if (!ComputeElementKey(pairs[i], scratch, e, i))
        {
            ++i;
            continue;
        }
        // The reference stays valid for the whole round, because no further group is added until
        // the loop comes back here.
        OverlapGroup& group = scratch.groups.emplace_back();
        group.firstMember = int32_t(scratch.members.size());
        group.memberCount = 1;
        scratch.members.push_back(i);
        group.key = e[i].ownerIndex;
        std::memcpy(group.rect, e[i].canvasRect, sizeof(group.rect));
        if (e[i].nestedCanvas)
        {
            // The span runs from about -1.7e38 to +1.7e38, so the test on the group's rect does
            // not dismiss an ordinary rect; the nested record's own canvasRect then decides in the
            // member scan.
            group.rect[0] = group.rect[1] = -1.7014117e38f;
            group.rect[2] = group.rect[3] = 3.4028235e38f;
            ++i;
            continue;
        }
        const ElementRecord& head = e[i];
        // The rect grows in a local copy; the group's own is read only once the group is mixed (and so is
        // looked at by the keys of its later members).
        GrowingRect rect(group.rect);
        int c = i + 1;
        for (; c < n; ++c)
        {
            if (group.mixed && group.memberCount >= kMixedGroupLimit)
                break;
            if (!SameLook(e[c], head) || e[c].nestedCanvas)
            {
                // A run of one look that has reached the limit is closed by a different look
                // instead of becoming mixed; a shorter run becomes mixed and goes on.
                if (group.memberCount >= kMixedGroupLimit)
                    break;
                group.mixed = true;
            }
            // ConflictKey reads the group's rect for this record next, so it must already enclose
            // the earlier members.
            if (group.mixed)
                rect.StoreTo(group.rect);
            // Example with ownerIndex equal to position: record 0 has look A, 1 has look B and
            // overlaps 0, 2 has look A and is clear of both. The keys come out as 0, 1, 0, so the
            // order is 0, 2, 1 and the two A records can share a batch.
            if (ComputeElementKey(pairs[c], scratch, e, c))
            {
                scratch.members.push_back(c);
                ++group.memberCount;
                group.key = std::max(group.key, e[c].ownerIndex);
                rect.Add(e[c].canvasRect);
            }
        }
        rect.StoreTo(group.rect);
        // The record that stopped the inner loop has no key yet; it is taken up next as a possible
        // head.
        i = c;
    }
    // std::sort is not stable, so the index breaks ties and keeps records of one layer in their
    // original order.
    const auto byKeyThenIndex = [](const LayerPair& a, const LayerPair& b) {
        return a.key != b.key ? a.key < b.key : a.index < b.index;
    };
    // A canvas without overlaps between looks keeps every key 0: already in order.
    if (!std::is_sorted(pairs.begin(), pairs.end(), byKeyThenIndex))
        std::sort(pairs.begin(), pairs.end(), byKeyThenIndex);
    scratch.order.clear();
    for (const LayerPair& pair : pairs)
        if (pair.key != -1)
            scratch.order.push_back(e + pair.index);
}

// Measures the run that starts at first, which must differ from end because it is read at once.
// The result is at least 1, so FormBatches moves forward on each round.
int MergeBatchRun(const ElementRecord* const* first, const ElementRecord* const* end, Batch& batch)
{
    batch.vertexCount = 0;
    batch.elements = first;
    // A nested canvas splits the run even between equal looks, since what it stands for must be
    // drawn between its neighbours.
    if ((*first)->nestedCanvas)
    {
        batch.drawable = false;
        batch.elementCount = 1;
        return 1;
    }
    int count = 0;
    for (const ElementRecord* const* r = first; r != end && !(*r)->nestedCanvas && SameLook(**r, **first); ++r)
    {
        batch.vertexCount += (*r)->vertexCount;
        ++count;
    }
    batch.drawable = true;
    batch.elementCount = count;
    return count;
}

void FormBatches(const ElementRecord* const* from, const ElementRecord* const* to, std::vector<Batch>& batches)
{
    batches.clear();
    while (from != to)
    {
        Batch batch;
        from += MergeBatchRun(from, to, batch);
        batches.push_back(batch);
    }
}

// An existing mesh is kept. ClearBatchTable nulls the pointer, which is what makes a new build
// create a new mesh.
void EnsureBatchedMesh(BatchGroup& group)
{
    if (group.mesh != nullptr)
        return;
    group.mesh = CreateMeshObject(4);
    group.mesh->SetHideFlags(kHideAndDontSave);
    group.mesh->SetName("BatchedMesh");
}

// Clamping comes before the cast, so a value above 1 cannot wrap round the byte: 1.2 gives 255,
// and 0.5 gives 127.5 + 0.5 = 128.
uint8_t ColorByte(float c)
{
    return uint8_t(std::min(std::max(c, 0.0f), 1.0f) * 255.0f + 0.5f);
}

// Byte to linear colour component, for the 256 byte values: the same figures GammaToLinearComponent gives.
const float* LinearByteTable()
{
    // Filled on first use; the language makes this initialisation safe when several threads arrive
    // together.
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[size_t(i)] = GammaToLinearComponent(float(i) / 255.0f);
        return t;
    }();
    return table.data();
}

// Takes raw addresses from the mesh's vertex data, so it has to be made after FormatVertices has
// set up the channels. Channels 0 to 5 are position, normal, colour, uv0, uv1 and tangent.
struct ChannelWriter
{
    uint8_t* base[6];
    uint32_t stride[6];
    // The mesh's one stream is laid out exactly as UIVertex, so whole vertices can be written at once.
    UIVertex* packed = nullptr;

    explicit ChannelWriter(Mesh& mesh)
    {
        const VertexData& data = mesh.GetVertexData();
        for (int c = 0; c < 6; ++c)
        {
            base[c] = data.GetChannelPointer(c);
            stride[c] = data.GetChannelStride(c);
        }
        static const size_t kOffsets[6] = {offsetof(UIVertex, position), offsetof(UIVertex, normal),
                                           offsetof(UIVertex, color),    offsetof(UIVertex, uv0),
                                           offsetof(UIVertex, uv1),      offsetof(UIVertex, tangent)};
        // One differing stride or offset leaves packed null, and the writers then go channel by
        // channel through At.
        bool matches = base[0] != nullptr;
        for (int c = 0; c < 6 && matches; ++c)
            matches = stride[c] == sizeof(UIVertex) && base[c] == base[0] + kOffsets[c];
        if (matches)
            packed = reinterpret_cast<UIVertex*>(base[0]);
    }
    template <class T>
    T& At(int channel, uint32_t vertex)
    {
        return *reinterpret_cast<T*>(base[channel] + size_t(vertex) * stride[channel]);
    }
};

// Elements run column by column, with the translation in 12 to 14. The compares are exact, so a
// basis even slightly off identity takes the full transform.
inline bool HasIdentityBasis(const Matrix4x4f& m)
{
    const float* d = m.m_Data;
    return d[0] == 1 && d[1] == 0 && d[2] == 0 && d[4] == 0 && d[5] == 1 && d[6] == 0 && d[8] == 0 && d[9] == 0 &&
           d[10] == 1;
}

enum class ColorMode
{
    // Gamma space under a white tint: the vertex colour passes unchanged.
    Plain,
    Gamma,
    Linear,
};

// A record's colour tint, worked out once for all its vertices; neighbours of the same colour share it.
struct RecordTint
{
    float tint[4];
    // The tint over 255, so gamma-space bytes scale in one multiply.
    float byteScale[4];
    ColorMode mode;
};

// These are the record's only inputs to PrepareTint, and the canvas tint and colour space are
// fixed within one mesh, so a match lets the tint be reused. A mismatch in bits merely costs
// another PrepareTint.
bool SameTint(const ElementRecord& a, const ElementRecord& b)
{
    return std::memcmp(a.color, b.color, sizeof(a.color)) == 0 && a.groupAlpha == b.groupAlpha;
}

// Expects the canvas tint already in the working colour space. Alpha is not gamma-encoded, hence k
// < 3, and also takes the group alpha: colour alpha 0.5, group alpha 0.5 and canvas alpha 1 give
// 0.25.
void PrepareTint(const ElementRecord& record, const float* canvasTint, bool linear, RecordTint& out)
{
    float t[4];
    for (int k = 0; k < 4; ++k)
        t[k] = ((linear && k < 3) ? GammaToLinearComponent(record.color[k]) : record.color[k]) * canvasTint[k];
    t[3] *= record.groupAlpha;
    for (int k = 0; k < 4; ++k)
    {
        out.tint[k] = t[k];
        out.byteScale[k] = t[k] / 255.0f;
    }
    // In linear space even a white tint leaves the bytes to be converted, so Plain is not
    // considered there.
    out.mode = linear                                            ? ColorMode::Linear
               : (t[0] == 1 && t[1] == 1 && t[2] == 1 && t[3] == 1) ? ColorMode::Plain
                                                                    : ColorMode::Gamma;
}

template <ColorMode Mode>
ColorRGBA32 TintColor(ColorRGBA32 color, const RecordTint& t)
{
    if constexpr (Mode == ColorMode::Plain)
        return color;
    // Indexing from r relies on r, g, b and a lying in adjacent bytes in that order.
    const uint8_t* src = &color.r;
    if constexpr (Mode == ColorMode::Linear)
    {
        const float* toLinear = LinearByteTable();
        const float* c = t.tint;
        return ColorRGBA32(ColorByte(toLinear[src[0]] * c[0]), ColorByte(toLinear[src[1]] * c[1]),
                           ColorByte(toLinear[src[2]] * c[2]), ColorByte(src[3] / 255.0f * c[3]));
    }
    const float* s = t.byteScale;
    return ColorRGBA32(ColorByte(src[0] * s[0]), ColorByte(src[1] * s[1]), ColorByte(src[2] * s[2]),
                       ColorByte(src[3] * s[3]));
}

// Positions only move; normals and tangents stay as they are.
template <ColorMode Mode>
void WriteTranslated(const UIVertex* in, int count, const Vector3f& translation, const RecordTint& tint,
                     ChannelWriter& out, uint32_t write, MinMaxAABB& box)
{
    if (UIVertex* dst = out.packed)
    {
        // The write position counts from the start of the mesh, while the input index counts from
        // the start of the record.
        dst += write;
        for (int v = 0; v < count; ++v)
        {
            UIVertex vertex = in[v];
            vertex.position = vertex.position + translation;
            vertex.color = TintColor<Mode>(vertex.color, tint);
            dst[v] = vertex;
            box.Encapsulate(vertex.position);
        }
        return;
    }
    for (int v = 0; v < count; ++v, ++write)
    {
        const UIVertex& vertex = in[v];
        const Vector3f p = vertex.position + translation;
        out.At<Vector3f>(0, write) = p;
        out.At<Vector3f>(1, write) = vertex.normal;
        out.At<ColorRGBA32>(2, write) = TintColor<Mode>(vertex.color, tint);
        out.At<Vector2f>(3, write) = vertex.uv0;
        out.At<Vector2f>(4, write) = vertex.uv1;
        out.At<Vector4f>(5, write) = vertex.tangent;
        box.Encapsulate(p);
    }
}

// Kept out of line: the common moved-only path stays small in the caller's loop.
template <ColorMode Mode>
__attribute__((noinline)) void WriteTransformed(const UIVertex* in, int count, const Matrix4x4f& matrix, const RecordTint& tint,
                      ChannelWriter& out, uint32_t write, MinMaxAABB& box)
{
    // Normals and tangents turn with the upper 3x3 divided by the length of its first column.
    const float scale = Magnitude(Vector3f(matrix.Get(0, 0), matrix.Get(1, 0), matrix.Get(2, 0)));
    // A first column of nearly zero length leaves the basis undivided, which avoids a division by
    // zero. A column (2, 0, 0) gives an inverse of 0.5.
    const bool rescale = scale > 1e-6f;
    const float inverse = rescale ? 1.0f / scale : 1.0f;
    if (UIVertex* dst = out.packed)
    {
        // Four lanes a column, summed in the order the scalar products use, so the results are the same bits;
        // the fourth lane is never stored.
        using namespace simd;
        const float* m = matrix.m_Data;
        const float4 c0 = Load4(m), c1 = Load4(m + 4), c2 = Load4(m + 8), c3 = Load4(m + 12);
        const float4 n0 = rescale ? Mul(c0, Splat(inverse)) : c0;
        const float4 n1 = rescale ? Mul(c1, Splat(inverse)) : c1;
        const float4 n2 = rescale ? Mul(c2, Splat(inverse)) : c2;
        dst += write;
        for (int v = 0; v < count; ++v)
        {
            const UIVertex& src = in[v];
            UIVertex& d = dst[v];
            // The full copy brings over uv0, uv1 and the tangent's w, which the three-lane stores
            // below leave alone.
            d = src;
            const float4 p = Add(Add(Add(Mul(c0, Splat(src.position.x)), Mul(c1, Splat(src.position.y))),
                                     Mul(c2, Splat(src.position.z))),
                                 c3);
            const float4 normal = Add(Add(Mul(n0, Splat(src.normal.x)), Mul(n1, Splat(src.normal.y))),
                                      Mul(n2, Splat(src.normal.z)));
            const float4 tangent = Add(Add(Mul(n0, Splat(src.tangent.x)), Mul(n1, Splat(src.tangent.y))),
                                       Mul(n2, Splat(src.tangent.z)));
            Store3(&d.position.x, p);
            Store3(&d.normal.x, normal);
            Store3(&d.tangent.x, tangent);
            d.color = TintColor<Mode>(src.color, tint);
            box.Encapsulate(d.position);
        }
        return;
    }
    Matrix3x3f normalMatrix(matrix);
    if (rescale)
        for (int k = 0; k < 9; ++k)
            normalMatrix.Get(k % 3, k / 3) *= inverse;
    for (int v = 0; v < count; ++v, ++write)
    {
        const UIVertex& vertex = in[v];
        const Vector3f p = matrix.MultiplyPoint3(vertex.position);
        out.At<Vector3f>(0, write) = p;
        out.At<Vector3f>(1, write) = normalMatrix.MultiplyVector3(vertex.normal);
        out.At<ColorRGBA32>(2, write) = TintColor<Mode>(vertex.color, tint);
        out.At<Vector2f>(3, write) = vertex.uv0;
        out.At<Vector2f>(4, write) = vertex.uv1;
        const Vector3f t = normalMatrix.MultiplyVector3(Vector3f(vertex.tangent.x, vertex.tangent.y, vertex.tangent.z));
        // The direction turns with the basis; w passes through as it came.
        out.At<Vector4f>(5, write) = Vector4f(t.x, t.y, t.z, vertex.tangent.w);
        box.Encapsulate(p);
    }
}

template <ColorMode Mode>
void WriteRecord(const ElementRecord& record, const RecordTint& tint, ChannelWriter& out, uint32_t write,
                 MinMaxAABB& box)
{
    // The matrix is copied: the channel writes could otherwise alias the record's floats and force reloads.
    const Matrix4x4f matrix = record.matrix;
    // With an identity basis each position needs one addition, and normals and tangents would come
    // out unchanged anyway.
    if (HasIdentityBasis(matrix))
        WriteTranslated<Mode>(record.vertices, record.vertexCount,
                              Vector3f(matrix.m_Data[12], matrix.m_Data[13], matrix.m_Data[14]), tint, out, write,
                              box);
    else
        WriteTransformed<Mode>(record.vertices, record.vertexCount, matrix, tint, out, write, box);
}

// Writes one record's vertices from `write` on and grows the box by their positions.
void WriteRecordVertices(const ElementRecord& record, const RecordTint& tint, ChannelWriter& out, uint32_t write,
                         MinMaxAABB& box)
{
    // The mode is chosen once per record, so the vertex loops carry no branch on it.
    switch (tint.mode)
    {
    case ColorMode::Plain:
        WriteRecord<ColorMode::Plain>(record, tint, out, write, box);
        break;
    case ColorMode::Gamma:
        WriteRecord<ColorMode::Gamma>(record, tint, out, write, box);
        break;
    case ColorMode::Linear:
        WriteRecord<ColorMode::Linear>(record, tint, out, write, box);
        break;
    }
}

// Replaces the contents of indices with two triangles for each four vertices, numbered from the
// start of the mesh. For first 8 and last 16 that is 8, 9, 10, 10, 11, 8 and then 12, 13, 14, 14,
// 15, 12. One to three left-over vertices get no indices.
void AppendQuadIndices(uint32_t first, uint32_t last, std::vector<uint16_t>& indices)
{
    indices.clear();
    const uint32_t quads = (last - first) / 4;
    indices.resize(size_t(quads) * 6);
    uint16_t* w = indices.data();
    for (uint32_t q = 0; q < quads; ++q, w += 6)
    {
        const uint16_t v = uint16_t(first + q * 4);
        w[0] = v;
        w[1] = uint16_t(v + 1);
        w[2] = uint16_t(v + 2);
        w[3] = uint16_t(v + 2);
        w[4] = uint16_t(v + 3);
        w[5] = v;
    }
}

// What the mesh would work out from the indices: the range the quads use (none for fewer than four vertices)
// and the box of the vertices they index.
void SetBatchRange(Mesh& mesh, uint32_t submesh, uint32_t first, uint32_t end, const MinMaxAABB& box)
{
    // Integer division rounds down to whole quads: 10 vertices give 8, and 3 give 0.
    const uint32_t indexed = (end - first) / 4 * 4;
    if (indexed == 0)
    {
        mesh.SetSubMeshRange(submesh, 0, 0, AABB::zero);
        return;
    }
    if (indexed == end - first)
    {
        mesh.SetSubMeshRange(submesh, first, indexed, AABB(box.GetCenter(), box.GetExtent()));
        return;
    }
    // Trailing vertices no quad uses stay out of the box, as a walk of the indices would leave them.
    MinMaxAABB used;
    const VertexData& data = mesh.GetVertexData();
    const uint8_t* positions = data.GetChannelPointer(kVertexChannelVertex);
    const uint32_t stride = data.GetChannelStride(kVertexChannelVertex);
    // Reads back what the writers stored, so these positions are already in canvas space.
    for (uint32_t v = first; v < first + indexed; ++v)
    {
        Vector3f p;
        std::memcpy(&p, positions + size_t(v) * stride, sizeof(p));
        used.Encapsulate(p);
    }
    mesh.SetSubMeshRange(submesh, first, indexed, AABB(used.GetCenter(), used.GetExtent()));
}

// Writes one sub-mesh per batch, then the per-batch arrays. The group's mesh must exist, and old
// property blocks must be deleted beforehand, because assign overwrites their pointers.
void BuildMesh(const Batch* batches, int m, BatchGroup& group, float alpha, BatchScratch& scratch)
{
    int64_t total = 0;
    for (int j = 0; j < m; ++j)
        total += batches[j].vertexCount;
    if (total >= kMaxBatchGroupsVertices)
    {
        ErrorString(FormatToString("Canvas element contains more than %d vertices. This is not supported",
                                   kMaxBatchGroupsVertices - 1));
    }
    else
    {
        Mesh& mesh = *group.mesh;
        mesh.FormatVertices(uint32_t(total), 0x3F);
        mesh.SetSubMeshCount(uint32_t(m), false);
        const bool linear = IsLinearColorSpace();
        // Canvas alpha is rounded to a byte step first: 0.5 becomes 128, and the tint then uses
        // 128 / 255, about 0.502.
        const int a8 = std::clamp(int(alpha * 255.0f + 0.5f), 0, 255);
        float tint[4] = {1, 1, 1, float(a8) / 255.0f};
        if (linear)
            for (int k = 0; k < 3; ++k)
                tint[k] = GammaToLinearComponent(tint[k]);
        ChannelWriter out(mesh);
        MinMaxAABB meshBox;
        RecordTint recordTint;
        // The record that recordTint was worked out for; it carries over from batch to batch,
        // since a new batch need not mean a new colour.
        const ElementRecord* tinted = nullptr;
        uint32_t write = 0;
        for (int j = 0; j < m; ++j)
        {
            const Batch& batch = batches[j];
            const uint32_t first = write;
            MinMaxAABB box;
            // A nested batch writes no vertices but still gets its empty sub-mesh, so sub-mesh
            // numbers stay in step with the arrays filled below.
            if (batch.drawable)
            {
                for (int el = 0; el < batch.elementCount; ++el)
                {
                    const ElementRecord& record = *batch.elements[el];
                    if (record.vertexCount == 0)
                        continue;
                    if (!tinted || !SameTint(*tinted, record))
                    {
                        PrepareTint(record, tint, linear, recordTint);
                        tinted = &record;
                    }
                    WriteRecordVertices(record, recordTint, out, write, box);
                    write += uint32_t(record.vertexCount);
                }
            }
            AppendQuadIndices(first, write, scratch.indices);
            // The range and box of the batch are known here, so the mesh need not walk its indices again.
            mesh.SetSubMeshIndices(scratch.indices.data(), uint32_t(scratch.indices.size()), uint32_t(j),
                                   kTopologyTriangles, Mesh::kIndices16Bit | Mesh::kKnownRange);
            SetBatchRange(mesh, uint32_t(j), first, write, box);
            // The box of a batch without vertices has taken in no point, so it is kept out of the
            // mesh's box.
            if (write > first)
                meshBox.Encapsulate(box);
        }
        mesh.SetBounds(write > 0 ? AABB(meshBox) : AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0)));
        mesh.SetChannelsDirty(0x3F, true);
    }
    // These are sized on the error path too, so the batch count matches the batches passed in even
    // when no vertices were written.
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
        // The first element can speak for the batch because MergeBatchRun admits one material and
        // texture per run.
        group.materials[j] = batch.elements[0]->material;
        // A texture id that resolves to no object leaves the block null. The group owns the
        // blocks, and ClearBatchTable deletes them.
        if (Texture* texture = PPtr<Texture>::FromInstanceID(batch.elements[0]->texture).Get())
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

// Zero and negative input stays on the straight segment, away from pow. Both power branches give 1
// at x = 1, so there is no jump where they meet; 0.5 comes out as about 0.214.
float GammaToLinearComponent(float x)
{
    if (x <= 0.04045f)
        return x / 12.92f;
    if (x < 1.0f)
        return std::pow((x + 0.055f) / 1.055f, 2.4f);
    return std::pow(x, 2.4f);
}

// Reset runs before AwakeFromLoad, so the mesh wakes with its fields set. For a batch group,
// ClearBatchTable later destroys the mesh.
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
        // Swapping with an empty temporary gives the storage back, where clear would keep the
        // capacity.
        std::vector<int32_t>().swap(group.materials);
        // The vector holds raw owning pointers, so the blocks must be deleted before it is
        // dropped.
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

// Runs the ordering pass alone. The out array must not overlap e: the order points into e, and an
// early write could replace a record still to be copied.
int AssignBatchLayers(const ElementRecord* e, int n, ElementRecord* out)
{
    BatchScratch& scratch = Scratch();
    OrderElements(e, n, scratch);
    int written = 0;
    for (const ElementRecord* record : scratch.order)
        out[written++] = *record;
    return written;
}

void BuildBatches(const ElementRecord* elements, int n, float alpha, BatchTable& table)
{
    ClearBatchTable(table);
    BatchScratch& scratch = Scratch();
    OrderElements(elements, n, scratch);
    const ElementRecord* const* order = scratch.order.data();
    FormBatches(order, order + scratch.order.size(), scratch.batches);
    const std::vector<Batch>& batches = scratch.batches;
    int g = 0;
    // Group 0 gets a mesh even when there is nothing to draw.
    EnsureBatchedMesh(table[g]);
    int64_t sum = 0;
    size_t first = 0;
    for (size_t w = 0; w < batches.size(); ++w)
    {
        sum += batches[w].vertexCount;
        // Batches are not split: the one that reaches the limit moves to the next group. With
        // 40000 and 30000 vertices the sum is 70000, so the first fills group 0 and the second
        // opens group 1. A batch at the limit by itself ends in BuildMesh's error branch.
        if (sum >= kMaxBatchGroupsVertices)
        {
            BuildMesh(batches.data() + first, int(w - first), table[g], alpha, scratch);
            ++g;
            EnsureBatchedMesh(table[g]);
            first = w;
            // The batch at w was left out of the mesh just built, so the new count starts with its
            // vertices.
            sum = batches[w].vertexCount;
        }
    }
    // The loop builds a group when the next batch overflows it, so the last group is still waiting
    // here.
    if (!batches.empty())
        BuildMesh(batches.data() + first, int(batches.size() - first), table[g], alpha, scratch);
}
} // namespace UI
