/*
 * Merges small meshes into fewer draw calls in two ways. The static path gathers the meshes'
 * indices into scratch memory and draws them from a vertex buffer that already holds the vertices.
 * The dynamic path writes vertices, transformed to world space, and rebased indices into a chunk
 * of the dynamic vertex buffer. Both keep their state in m_Batch between a Begin and an End call,
 * and mesh calls outside that span do nothing. When a dynamic chunk fills up, it is drawn and the
 * batch goes on in a fresh one, while totals for the statistics keep adding up until the End call.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Runtime/GfxDevice/GfxDevicePrivate.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Simd/VertexTransformKernels.h"
#include "Runtime/Utilities/AbsoluteTime.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/VertexChannels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
// The dynamic buffer's draw mode for each topology.
constexpr DynamicVBO::RenderMode kRenderModes[kPrimitiveTypeCount] = {
    DynamicVBO::kDrawIndexedTriangles, DynamicVBO::kDrawIndexedTriangleStrip, DynamicVBO::kDrawIndexedQuads,
    DynamicVBO::kDrawIndexedLines,     DynamicVBO::kDrawIndexedTriangles,     DynamicVBO::kDrawIndexedPoints,
};

// Decides which topology gets joining and padding indices; runs of the others can be laid end to
// end.
bool IsStrip(int topology)
{
    return topology == kPrimitiveTriangleStripDeprecated;
}

// Quads are written as two triangles each; strips are joined to what the chunk holds. Counts past the 32-bit
// range come back as its top, which no chunk takes, instead of wrapping into small ones.
uint32_t DynamicIndicesNeeded(int topology, uint32_t chunkVertices, uint32_t n)
{
    // A strip of 5 indices takes 5 + 2 + 1 = 8 in a chunk that holds vertices and 6 in an empty
    // one. Ten quad indices make two whole quads, so 12 are needed and the odd two are dropped.
    // The sum must cover what CopyRebasedIndices writes, since that has no bounds check of its
    // own.
    uint64_t needed = n;
    if (topology == kPrimitiveQuads)
        needed = uint64_t(n / 4) * 6;
    else if (IsStrip(topology))
        needed += (chunkVertices > 0 && n > 0 ? 2 : 0) + (n & 1);
    return needed > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(needed);
}

// BatchMeshInNewLayoutOrChunk turns quads into triangles before they reach the chunk, so the
// chunk's index count has to be read as that of a triangle list: one quad is 6 indices.
int DynamicPrimitiveTopology(int topology)
{
    return topology == kPrimitiveQuads ? kPrimitiveTriangles : topology;
}

// Checks what a mesh's layout allows once, for every later mesh of the same layout: meshes of one batch
// usually share it, and the checks cost more than transforming a small mesh. Kept out of line, off the path
// of the meshes that share a layout.
__attribute__((noinline)) void BuildDynamicMeshLayout(DynamicMeshLayout& layout, const VertexBufferData& data, uint32_t mask)
{
    // Set before the checks, so that a rejected layout is remembered too: the next mesh with the
    // same layout finds usable false without the checks running again.
    layout.valid = true;
    layout.mask = mask;
    std::memcpy(layout.channels, data.channels, sizeof layout.channels);
    std::memcpy(layout.streams, data.streams, sizeof layout.streams);
    layout.usable = true;
    std::fill(std::begin(layout.streamExtent), std::end(layout.streamExtent), 0u);
    layout.usedStreamCount = 0;
    // The returns below that come before a kernel is chosen leave these values in place, and
    // TransformVertices then goes channel by channel.
    layout.kernel = -1;
    layout.kernelFunction = nullptr;
    for (int channel = 0; channel < VertexBufferData::kChannelCount; ++channel)
    {
        const ChannelInfo& info = data.channels[channel];
        // A channel the mesh lacks is no error: it adds nothing to the extents and is filled with
        // zeros later.
        if ((mask & (1u << channel)) == 0 || info.dimension == 0)
            continue;
        // The stream number is tested first because it indexes streamExtent just below. Format and
        // dimension matter because the transform reads a fixed number of bytes per channel,
        // whatever the mesh declares; a smaller channel would be read past its end.
        if (info.stream >= VertexBufferData::kStreamCount || info.format != GetVertexChannelFormat(channel) ||
            info.dimension < GetVertexChannelDimension(channel))
        {
            layout.usable = false;
            return;
        }
        // The furthest byte read within one vertex of this stream. Positions at offset 0 and
        // normals at offset 12, 12 bytes each, give 24.
        uint32_t& extent = layout.streamExtent[info.stream];
        extent = std::max(extent, uint32_t(info.offset) + uint32_t(GetVertexChannelByteSize(channel)));
    }
    for (int s = 0; s < VertexBufferData::kStreamCount; ++s)
    {
        // Streams without a channel in use are left out, so the per-mesh test in DynamicMeshFits
        // loops over as few as possible.
        if (layout.streamExtent[s] == 0)
            continue;
        layout.usedStreamStride[layout.usedStreamCount] = data.streams[s].stride;
        // Where vertex 0 ends in the buffer; vertex v ends v strides later.
        layout.usedStreamEnd[layout.usedStreamCount++] = uint64_t(data.streams[s].offset) + layout.streamExtent[s];
    }

    // The one-pass kernel fits when the mesh keeps the mask's channels interleaved in one stream in their own
    // order (position, then the normal right after it, then the colour and texture coordinates together).
    const bool normals = (mask & (1u << kVertexChannelNormal)) != 0;
    const bool tangents = (mask & (1u << kVertexChannelTangent)) != 0;
    // No kernel is chosen for a mask without positions, or for one with tangents but no normals.
    if ((mask & (1u << kVertexChannelVertex)) == 0 || (tangents && !normals))
        return;
    const ChannelInfo& position = data.channels[kVertexChannelVertex];
    int extraOffset = -1;
    int extraBytes = 0;
    for (int channel = 0; channel < VertexBufferData::kChannelCount; ++channel)
    {
        const ChannelInfo& info = data.channels[channel];
        if ((mask & (1u << channel)) == 0)
            continue;
        // A missing channel needs zeros written, and a second stream needs another base pointer;
        // the kernel call provides for neither.
        if (info.dimension == 0 || info.stream != position.stream)
            return;
        // Colour and texture coordinates must follow one another without gaps, as the kernel gets
        // one pointer for all of them. With a 4-byte colour at offset 24, the first texture
        // coordinate has to be at 28.
        if (channel >= kVertexChannelColor && channel <= kVertexChannelTexCoord1)
        {
            if (extraOffset < 0)
                extraOffset = info.offset;
            else if (info.offset != extraOffset + extraBytes)
                return;
            extraBytes += GetVertexChannelByteSize(channel);
        }
    }
    // The kernel is passed no pointer for normals, so they must sit right behind the 12 bytes of
    // the position.
    if (normals && data.channels[kVertexChannelNormal].offset != position.offset + 12)
        return;
    layout.kernel = TransformVerticesKernelIndex(normals, tangents, extraBytes);
    layout.positionOffset = position.offset;
    // Where the mask has no such channel, the position's offset stands in, so the pointers built
    // from these offsets still lie within the vertex.
    layout.extraOffset = extraOffset >= 0 ? uint32_t(extraOffset) : position.offset;
    layout.tangentOffset = tangents ? data.channels[kVertexChannelTangent].offset : position.offset;
    const StreamInfo& stream = data.streams[position.stream];
    layout.kernelStreamOffset = stream.offset;
    layout.kernelStride = stream.stride;
    // The choice depends on the distance between position and extras and on the stride, both fixed
    // for a layout, so it is made once here and not per mesh.
    layout.kernelFunction =
        SelectTransformVerticesKernel(layout.kernel, int(layout.extraOffset) - int(position.offset), stream.stride);
}

// Compares how the vertices are laid out, not the buffer, its size or the vertex range. Those can
// differ between meshes of one layout, so DynamicMeshFits still has to run for each mesh.
__attribute__((always_inline)) inline bool SameDynamicMeshLayout(const DynamicMeshLayout& layout,
                                                                 const VertexBufferData& data, uint32_t mask)
{
    if (!layout.valid || layout.mask != mask)
        return false;
#if defined(__SSE2__)
    // The 72 bytes of channels and streams in 16-byte compares: this runs for every batched mesh.
    static_assert(sizeof data.channels == 24 && sizeof data.streams == 48);
    const auto load = [](const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); };
    const uint8_t* c = reinterpret_cast<const uint8_t*>(data.channels);
    const uint8_t* l = reinterpret_cast<const uint8_t*>(layout.channels);
    const uint8_t* st = reinterpret_cast<const uint8_t*>(data.streams);
    const uint8_t* ls = reinterpret_cast<const uint8_t*>(layout.streams);
    // The 24 channel bytes are covered by two loads at 0 and 8. They overlap in bytes 8 to 15,
    // which avoids reading beyond the array.
    __m128i same = _mm_cmpeq_epi8(load(c), load(l));
    same = _mm_and_si128(same, _mm_cmpeq_epi8(load(c + 8), load(l + 8)));
    same = _mm_and_si128(same, _mm_cmpeq_epi8(load(st), load(ls)));
    same = _mm_and_si128(same, _mm_cmpeq_epi8(load(st + 16), load(ls + 16)));
    same = _mm_and_si128(same, _mm_cmpeq_epi8(load(st + 32), load(ls + 32)));
    // The mask has one bit per byte lane, and a lane stays set if it matched in all five compares,
    // so 0xFFFF means no byte differs.
    return _mm_movemask_epi8(same) == 0xFFFF;
#else
    return std::memcmp(layout.channels, data.channels, sizeof layout.channels) == 0 &&
           std::memcmp(layout.streams, data.streams, sizeof layout.streams) == 0;
#endif
}

// Whether the vertices [first, first + count) of every channel lie inside the mesh's memory.
__attribute__((always_inline)) inline bool DynamicMeshFits(const DynamicMeshLayout& layout,
                                                           const VertexBufferData& data, uint32_t first, uint32_t count)
{
    // A null buffer is acceptable when no stream is read, as when the mesh lacks all the mask's
    // channels and zeros are written instead.
    if (!layout.usable || (data.buffer == nullptr && layout.usedStreamCount > 0))
        return false;
    // In 64 bits: a first vertex near the top of the range must not wrap back into the buffer.
    const uint64_t lastVertex = uint64_t(first) + count - 1;
    // The last vertex reaches furthest, so one test per stream covers the range. With first 100,
    // count 10, stride 24 and end 24, the last vertex is 109 and 109 * 24 + 24 = 2640 bytes must
    // be there. The count must not be 0, or the subtraction above would name a vertex before the
    // first; callers check that.
    for (int i = 0; i < layout.usedStreamCount; ++i)
        if (lastVertex * layout.usedStreamStride[i] + layout.usedStreamEnd[i] > data.bufferSize)
            return false;
    return true;
}

// n indices shifted by delta, eight at a time; 16-bit lanes wrap exactly as the scalar sum does.
inline void RebaseIndexList(uint16_t* out, const uint16_t* source, uint32_t n, uint16_t delta)
{
    uint32_t i = 0;
#if defined(__SSE2__)
    const __m128i add = _mm_set1_epi16(int16_t(delta));
    const auto rebase8 = [&](uint32_t at) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at),
                         _mm_add_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source + at)), add));
    };
    // Sixteen a step: the loop's own steps cost as much as an addition.
    for (; i + 16 <= n; i += 16)
    {
        rebase8(i);
        rebase8(i + 8);
    }
    if (i + 8 <= n)
    {
        rebase8(i);
        i += 8;
    }
    // The last few again as one group ending at n: they rewrite what they wrote, instead of a scalar tail.
    if (i < n && n >= 8)
    {
        // For n = 27 the steps above cover 0 to 23, and this group covers 19 to 26. It reads
        // source again for 19 to 23, so out must not be the same memory as source: the delta would
        // be added twice there.
        rebase8(n - 8);
        i = n;
    }
#endif
    // With SSE2 this runs for lists shorter than 8 indices; without it, for the whole list.
    for (; i < n; ++i)
        out[i] = uint16_t(source[i] + delta);
}

void TransformVerticesByChannel(const Matrix4x4f& m, const VertexBufferData& data, const DynamicMeshLayout& layout,
                                uint32_t firstVertex, uint32_t count, uint8_t* dst, uint32_t dstStride);

// Writes the mesh's channels of the mask interleaved into dst: positions through the matrix, normals and
// tangents through its 3x3 part, the rest copied. Channels the mesh lacks are written as zeros.
inline void TransformVertices(const Matrix4x4f& m, const VertexBufferData& data, const DynamicMeshLayout& layout,
                              uint32_t firstVertex, uint32_t count, uint8_t* dst, uint32_t dstStride)
{
    // Callers skip DynamicMeshFits for a mesh without vertices, so its buffer and layout may be
    // unusable here and must not be touched.
    if (count == 0)
        return;
    if (layout.kernelFunction != nullptr)
    {
        // Position, extras and tangent share this base, the first vertex wanted in the kernel's
        // stream. The second kernel argument is the end of the input, count strides past the first
        // position.
        const uint8_t* base = data.buffer + layout.kernelStreamOffset + size_t(firstVertex) * layout.kernelStride;
        const uint8_t* in = base + layout.positionOffset;
        layout.kernelFunction(in, in + size_t(count) * layout.kernelStride, base + layout.extraOffset, m, dst,
                              int(layout.kernelStride), base + layout.tangentOffset);
        return;
    }
    TransformVerticesByChannel(m, data, layout, firstVertex, count, dst, dstStride);
}

// The layouts the one-pass kernels do not take, one channel at a time.
__attribute__((noinline)) void TransformVerticesByChannel(const Matrix4x4f& m, const VertexBufferData& data,
                                                          const DynamicMeshLayout& layout, uint32_t firstVertex,
                                                          uint32_t count, uint8_t* dst, uint32_t dstStride)
{
    const uint32_t mask = layout.mask;
    uint32_t dstOffset = 0;
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
    {
        if ((mask & (1u << channel)) == 0)
            continue;
        const uint32_t size = GetVertexChannelByteSize(channel);
        uint8_t* out = dst + dstOffset;
        // Moves on even when the mesh lacks the channel, so that later channels keep their place
        // in the vertex. A mask of position, normal and one texture coordinate puts them at 0, 12
        // and 24.
        dstOffset += size;
        const ChannelInfo& info = data.channels[channel];
        if (info.dimension == 0)
        {
            for (uint32_t v = 0; v < count; ++v)
                std::memset(out + v * dstStride, 0, size);
            continue;
        }
        const StreamInfo& stream = data.streams[info.stream];
        const uint8_t* in = data.buffer + stream.offset + info.offset + size_t(firstVertex) * stream.stride;
        const uint32_t inStride = stream.stride;
        switch (channel)
        {
        case kVertexChannelVertex:
            TransformPoints3x4(m, reinterpret_cast<const Vector3f*>(in), inStride, reinterpret_cast<Vector3f*>(out),
                               dstStride, int(count));
            break;
        case kVertexChannelNormal:
        case kVertexChannelTangent:
            TransformDirections3x3(m, reinterpret_cast<const Vector3f*>(in), inStride, reinterpret_cast<Vector3f*>(out),
                                   dstStride, int(count));
            // The fourth component is no part of the direction, so it is copied as it is, behind
            // the three transformed floats.
            if (channel == kVertexChannelTangent)
                for (uint32_t v = 0; v < count; ++v)
                    std::memcpy(out + v * dstStride + 12, in + v * inStride + 12, 4);
            break;
        default:
            // Copies the channel's fixed size, so components the mesh holds beyond that are left
            // behind.
            for (uint32_t v = 0; v < count; ++v)
                std::memcpy(out + v * dstStride, in + v * inStride, size);
            break;
        }
    }
}
} // namespace

// The static scratch comes from std::aligned_alloc, so it has to go back through std::free and not
// through delete[].
void GfxDevice::BatchState::AlignedFree::operator()(uint16_t* p) const
{
    std::free(p);
}

// How many indices a static batch takes before StaticBatchMesh opens an overflow part.
uint32_t GetStaticBatchIndexCapacity()
{
    return kStaticBatchIndexCapacity;
}

// Here count is what the destination already holds and n what is to be added. The result must
// match what AppendStripIndices writes, because StaticBatchMesh checks the space with this and
// then appends without a further test.
uint32_t StripIndicesNeeded(uint32_t count, uint32_t n, bool strip)
{
    if (!strip)
        return n;
    return n + (count > 0 && n > 0 ? 2 : 0) + (n & 1);
}

// Joins a strip to the previous one by repeating the last index and the first new one, which makes
// triangles of zero area between them. Appending 4 5 6 to 0 1 2 3 writes 3 4 4 5 6 6 and returns
// 6. The return value counts the extra indices as well, so the caller can add it to its index
// count.
uint32_t AppendStripIndices(uint16_t* destination, uint32_t count, const uint16_t* source, uint32_t n, bool strip)
{
    uint16_t* out = destination + count;
    if (strip && count > 0 && n > 0)
    {
        *out++ = destination[count - 1];
        *out++ = source[0];
    }
    std::memcpy(out, source, n * sizeof(uint16_t));
    out += n;
    // A strip's triangles alternate in winding, so the next strip has to start at an even
    // position. Repeating the last index of an odd run keeps the total even.
    if (strip && (n & 1))
    {
        *out = out[-1];
        ++out;
    }
    return uint32_t(out - (destination + count));
}

// Does the work of AppendStripIndices, but shifts the indices to where the mesh's vertices land in
// the chunk. The destination is the next free slot here, not the start of the buffer, so joining a
// strip reads the index just before it.
uint32_t CopyRebasedIndices(uint16_t* destination, const uint16_t* source, uint32_t n, uint32_t firstVertex,
                            uint32_t vertexCountSoFar, bool strip)
{
    // May wrap below zero, which is harmless in 16 bits: with firstVertex 100 and 40 vertices so
    // far, delta is 65476, and index 103 becomes 43.
    const uint16_t delta = uint16_t(vertexCountSoFar - firstVertex);
    uint16_t* out = destination;
    if (strip && vertexCountSoFar != 0 && n > 0)
    {
        // The index already in the chunk was rebased when it was written; the new one still needs
        // the delta.
        out[0] = destination[-1];
        out[1] = uint16_t(source[0] + delta);
        out += 2;
    }
    RebaseIndexList(out, source, n, delta);
    out += n;
    if (strip && (n & 1))
    {
        *out = out[-1];
        ++out;
    }
    return uint32_t(out - destination);
}

// Combines how normals must be corrected for the matrix's scale with a separate bit, 4, for a
// negative determinant, which means the matrix mirrors and so reverses the triangles' winding. The
// scale factor itself is not used.
int ComputeTransformType(const Matrix4x4f& matrix)
{
    float uniformScale = 1.0f;
    int type = 0;
    switch (ClassifyMatrixScale(matrix, 0.00001f, uniformScale))
    {
    case kUniformScale:
        type = kNormalizationRescale;
        break;
    case kNonUniformScale:
        type = kNormalizationFull;
        break;
    default:
        break;
    }
    if (Determinant4x4Double(matrix) < 0.0)
        type |= 4;
    return type;
}

// The time runs up to this call, so it has to come after the draws for their cost to be counted.
void GfxDevice::FinishBatchStats(int primitives, int vertexCount, int meshCount, uint64_t startTicks)
{
    m_Stats.AddBatch(primitives, vertexCount, meshCount, GetAbsoluteTime() - startTicks);
}

bool GfxDevice::BeginStaticBatching(const VertexChannelMap& channels, GfxPrimitiveType topology)
{
    BatchState& b = *m_Batch;
    // Allocated for the first batch and kept for later ones. std::aligned_alloc expects a size
    // that is a multiple of the alignment, which a changed capacity has to respect.
    if (!b.staticScratch)
        b.staticScratch.reset(
            static_cast<uint16_t*>(std::aligned_alloc(32, kStaticBatchIndexCapacity * sizeof(uint16_t))));
    b.staticStartTicks = GetAbsoluteTime();
    b.staticChannels = channels;
    b.staticTopology = topology;
    b.staticVertexCount = 0;
    b.staticMeshCount = 0;
    // Starts with one part over the scratch; its index count and vertex range come from the
    // segment's own defaults.
    b.staticSegments.assign(1, StaticBatchSegment{b.staticScratch.get(), kStaticBatchIndexCapacity});
    b.staticOverflow.clear();
    b.staticInBatch = true;
    return true;
}

// Indices are copied without a shift, because the vertices stay where they are in the buffer that
// EndStaticBatching draws from. The start of the indices is given in bytes, not in elements.
void GfxDevice::StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const uint16_t* indexBase,
                                uint32_t firstIndexByte, uint32_t indexCount)
{
    BatchState& b = *m_Batch;
    if (!b.staticInBatch || indexBase == nullptr)
        return;
    const bool strip = IsStrip(b.staticTopology);
    const uint16_t* source =
        reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(indexBase) + firstIndexByte);
    StaticBatchSegment* segment = &b.staticSegments.back();
    if (segment->indexCount + StripIndicesNeeded(segment->indexCount, indexCount, strip) > segment->capacity)
    {
        // Past the scratch: the batch goes on in a part of its own, drawn separately.
        const uint32_t capacity = std::max(kStaticBatchIndexCapacity, StripIndicesNeeded(0, indexCount, strip));
        // Sized for the larger of the usual capacity and this mesh, so the mesh fits its new part.
        // The new part is empty, hence the count of 0 for the joining indices. staticOverflow owns
        // the array, and the segment keeps a bare pointer into it.
        b.staticOverflow.emplace_back(new uint16_t[capacity]);
        b.staticSegments.push_back(StaticBatchSegment{b.staticOverflow.back().get(), capacity});
        // Adding a segment may have moved the others in memory, so the pointer is taken again.
        segment = &b.staticSegments.back();
    }
    b.staticVertexCount += vertexCount;
    // The range spans the part's meshes and the gaps between them: vertices 100 to 140 and 300 to
    // 320 give 100 to 320.
    segment->firstVertex = std::min(segment->firstVertex, firstVertex);
    segment->vertexEnd = std::max(segment->vertexEnd, firstVertex + vertexCount);
    segment->indexCount += AppendStripIndices(segment->indices, segment->indexCount, source, indexCount, strip);
    ++b.staticMeshCount;
}

void GfxDevice::EndStaticBatching(VBO& vbo, const Matrix4x4f& matrix, int transformType)
{
    BatchState& b = *m_Batch;
    if (!b.staticInBatch)
        return;
    SetWorldMatrixAndType(matrix, transformType);
    int primitives = 0;
    for (const StaticBatchSegment& segment : b.staticSegments)
    {
        // The first part stays empty when no mesh was added or when the first one was already too
        // large for the scratch.
        if (segment.indexCount == 0)
            continue;
        vbo.DrawCustomIndexed(b.staticChannels, segment.indices, segment.indexCount, GfxPrimitiveType(b.staticTopology),
                              segment.firstVertex, segment.vertexEnd, b.staticVertexCount);
        primitives += GetPrimitiveCount(int(segment.indexCount), b.staticTopology);
    }
    // Recorded once for the whole batch, even when overflow parts made it several draws.
    FinishBatchStats(primitives, int(b.staticVertexCount), int(b.staticMeshCount), b.staticStartTicks);
    b.staticSegments.clear();
    // Frees the overflow arrays the draws above read from; the scratch is kept for the next batch.
    b.staticOverflow.clear();
    b.staticInBatch = false;
}

bool GfxDevice::BeginDynamicBatching(const VertexChannelMap& channels, uint32_t channelMask, uint32_t maxVertices,
                                     uint32_t maxIndices, GfxPrimitiveType topology)
{
    BatchState& b = *m_Batch;
    b.dynamicStartTicks = GetAbsoluteTime();
    b.dynamicChannels = channels;
    // Bits outside the known channels are dropped, so the stride and the chunk request go by the
    // same set.
    b.dynamicChannelMask = channelMask & kVertexChannelMaskAll;
    b.dynamicMaxVertices = maxVertices;
    // Room for quads is given in quad indices but used as triangles: 400 become 600.
    b.dynamicMaxIndices = topology == kPrimitiveQuads ? maxIndices / 4 * 6 : maxIndices;
    // Caps what one chunk may take at what its 16-bit indices can address, even if the caller
    // asked for more vertices.
    b.dynamicVertexLimit = std::min(maxVertices, kMaxIndexedVertices);
    b.chunkVertexCount = b.chunkIndexCount = 0;
    b.dynamicVertexCount = b.dynamicMeshCount = 0;
    // Forgets the last batch's layout, which sends the first mesh through
    // BatchMeshInNewLayoutOrChunk to have its own checked.
    b.dynamicMeshLayout.valid = false;
    b.dynamicPrimitives = 0;
    b.dynamicTopology = topology;
    b.dynamicStride = GetVertexStride(b.dynamicChannelMask);
    b.dynamicRenderMode = topology >= 0 && topology < kPrimitiveTypeCount ? kRenderModes[topology] : 0;
    // Comes last because the request reads the mask, sizes and render mode set above. On false the
    // batch is not open, and mesh calls are ignored.
    return AcquireDynamicChunk();
}

// Whether a chunk was obtained is also whether the batch is open, so a failure in mid-batch turns
// the mesh and End calls that follow into no-ops. The chunk counts are not reset here:
// BeginDynamicBatching and DrawDynamicChunk have zeroed them before.
bool GfxDevice::AcquireDynamicChunk()
{
    BatchState& b = *m_Batch;
    void* vertices = nullptr;
    void* indices = nullptr;
    b.dynamicInBatch = GetDynamicVBO().GetChunk(b.dynamicChannelMask, b.dynamicMaxVertices, b.dynamicMaxIndices,
                                                DynamicVBO::RenderMode(b.dynamicRenderMode), &vertices, &indices);
    b.dynamicVertexWrite = static_cast<uint8_t*>(vertices);
    b.dynamicIndexWrite = static_cast<uint16_t*>(indices);
    return b.dynamicInBatch;
}

// Whether `vertexCount` more vertices and `indexCount` more indices fit the open chunk; when they would fit
// an empty one, the chunk is drawn and a fresh one taken. False when the geometry cannot be batched at all.
bool GfxDevice::MakeRoomInDynamicBatch(uint32_t vertexCount, uint32_t indexCount, uint32_t indexCountIfEmpty)
{
    BatchState& b = *m_Batch;
    // Room left, by subtraction: a sum of the counts could wrap and let huge geometry in.
    if (vertexCount <= b.dynamicVertexLimit - b.chunkVertexCount &&
        indexCount <= b.dynamicMaxIndices - b.chunkIndexCount)
        return true;
    // The index need for an empty chunk is passed separately because a strip needs no joining
    // indices there; it may fit a fresh chunk with two fewer than it needs in this one.
    if (vertexCount > b.dynamicVertexLimit || indexCountIfEmpty > b.dynamicMaxIndices)
    {
        ErrorString("Geometry is larger than its dynamic batch; it is not drawn");
        return false;
    }
    // The type meant for the batch's end is not known yet, so the last mesh written supplies it.
    // Something has been written by now, since geometry that fits an empty chunk would have fitted
    // this one otherwise.
    DrawDynamicChunk(ComputeTransformType(b.lastMatrix));
    if (!AcquireDynamicChunk())
        ErrorString("The dynamic vertex buffer has no room to go on with a batch");
    return b.dynamicInBatch;
}

void GfxDevice::DrawDynamicChunk(int transformType)
{
    BatchState& b = *m_Batch;
    DynamicVBO& vbo = GetDynamicVBO();
    // The chunk was requested at full size, so it is closed with the counts really written before
    // it is drawn.
    vbo.ReleaseChunk(b.chunkVertexCount, b.chunkIndexCount);
    // The vertices are in world space already.
    SetWorldMatrixAndType(Matrix4x4f::identity, transformType);
    vbo.DrawChunk(b.dynamicChannels);
    // The totals must be taken before the counts are zeroed below; they carry over from chunk to
    // chunk for the final statistics.
    b.dynamicPrimitives += GetPrimitiveCount(int(b.chunkIndexCount), DynamicPrimitiveTopology(b.dynamicTopology));
    b.dynamicVertexCount += b.chunkVertexCount;
    b.chunkVertexCount = b.chunkIndexCount = 0;
}

namespace
{
// After a mesh's indices, its vertices into the open chunk, once it is known to fit: the counts move first, so
// the vertices are written last, as a tail call into the kernel. (A template: the state is the device's own.)
template <class BatchState>
inline void WriteDynamicMesh(BatchState& b, const Matrix4x4f& matrix, const VertexBufferData& vertices,
                             uint32_t firstVertex, uint32_t vertexCount, uint32_t written)
{
    // Kept before the write pointer moves on, as the vertices go where it points now. Pointers and
    // counts must advance together, or the next mesh's indices would not match its vertices.
    uint8_t* vertexOut = b.dynamicVertexWrite;
    b.dynamicIndexWrite += written;
    b.dynamicVertexWrite += size_t(vertexCount) * b.dynamicStride;
    b.chunkIndexCount += written;
    b.chunkVertexCount += vertexCount;
    ++b.dynamicMeshCount;
    // Needed by MakeRoomInDynamicBatch if the next mesh forces this chunk to be drawn.
    b.lastMatrix = matrix;
    TransformVertices(matrix, vertices, b.dynamicMeshLayout, firstVertex, vertexCount, vertexOut, b.dynamicStride);
}
} // namespace

// The path of most meshes: the layout of the mesh before, a triangle list, room in the open chunk. It calls
// nothing before the kernel, which it enters as a tail call; everything else takes the full path.
void GfxDevice::DynamicBatchMesh(const Matrix4x4f& matrix, const VertexBufferData& vertices, uint32_t firstVertex,
                                 uint32_t vertexCount, const uint16_t* indexBase, uint32_t firstIndexByte,
                                 uint32_t indexCount)
{
    BatchState& b = *m_Batch;
    if (!b.dynamicInBatch || indexBase == nullptr)
        return;
    const DynamicMeshLayout& layout = b.dynamicMeshLayout;
    // Room is compared by subtraction, which cannot wrap because the chunk's counts stay within
    // their limits. Strips and quads leave here since they need more indices than they bring or a
    // conversion.
    if (b.dynamicTopology != kPrimitiveTriangles || !SameDynamicMeshLayout(layout, vertices, b.dynamicChannelMask) ||
        vertexCount > b.dynamicVertexLimit - b.chunkVertexCount ||
        indexCount > b.dynamicMaxIndices - b.chunkIndexCount)
        return BatchMeshInNewLayoutOrChunk(matrix, vertices, firstVertex, vertexCount, indexBase, firstIndexByte,
                                           indexCount);
    // Also turns away layouts remembered as unusable, since a matching layout says nothing about
    // its being valid.
    if (vertexCount > 0 && !DynamicMeshFits(layout, vertices, firstVertex, vertexCount))
    {
        ErrorString("A batched mesh's vertex data does not hold the channels it names; it is not drawn");
        return;
    }
    // With 500 vertices in the chunk and firstVertex 20, each index goes up by 480, so 20 becomes
    // 500. This has to precede WriteDynamicMesh, which moves both the index pointer and the vertex
    // count used here.
    RebaseIndexList(b.dynamicIndexWrite,
                    reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(indexBase) + firstIndexByte),
                    indexCount, uint16_t(b.chunkVertexCount - firstVertex));
    WriteDynamicMesh(b, matrix, vertices, firstVertex, vertexCount, indexCount);
}

void GfxDevice::BatchMeshInNewLayoutOrChunk(const Matrix4x4f& matrix, const VertexBufferData& vertices,
                                            uint32_t firstVertex, uint32_t vertexCount, const uint16_t* indexBase,
                                            uint32_t firstIndexByte, uint32_t indexCount)
{
    BatchState& b = *m_Batch;
    DynamicMeshLayout& layout = b.dynamicMeshLayout;
    // Tested again because a mesh also comes here for its topology or for lack of room, with a
    // layout that may still match.
    if (!SameDynamicMeshLayout(layout, vertices, b.dynamicChannelMask))
        BuildDynamicMeshLayout(layout, vertices, b.dynamicChannelMask);
    // Checked before room is made, so a mesh that will be rejected does not cause the open chunk
    // to be drawn.
    if (vertexCount > 0 && !DynamicMeshFits(layout, vertices, firstVertex, vertexCount))
    {
        ErrorString("A batched mesh's vertex data does not hold the channels it names; it is not drawn");
        return;
    }
    const int topology = b.dynamicTopology;
    const uint32_t indicesNeeded = DynamicIndicesNeeded(topology, b.chunkVertexCount, indexCount);
    if ((vertexCount > b.dynamicVertexLimit - b.chunkVertexCount ||
         indicesNeeded > b.dynamicMaxIndices - b.chunkIndexCount) &&
        !MakeRoomInDynamicBatch(vertexCount, indicesNeeded, DynamicIndicesNeeded(topology, 0, indexCount)))
        return;

    // The chunk may be a fresh one from here on, so the rebasing below reads chunkVertexCount
    // anew; a strip at the start of an empty chunk then gets no joining indices.
    const uint16_t* source =
        reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(indexBase) + firstIndexByte);
    uint32_t written;
    if (topology == kPrimitiveTriangles)
    {
        RebaseIndexList(b.dynamicIndexWrite, source, indexCount, uint16_t(b.chunkVertexCount - firstVertex));
        written = indexCount;
    }
    else if (topology == kPrimitiveQuads)
    {
        // Rounds down to whole quads: 8 to 11 indices give 12. The converted list goes to scratch
        // first because it still has to be rebased.
        const uint32_t triangleIndices = indexCount / 4 * 6;
        b.quadScratch.resize(triangleIndices);
        ConvertQuadIndicesToTriangles(b.quadScratch.data(), triangleIndices * sizeof(uint16_t), source,
                                      int(indexCount / 4));
        written = CopyRebasedIndices(b.dynamicIndexWrite, b.quadScratch.data(), triangleIndices, firstVertex,
                                     b.chunkVertexCount, false);
    }
    else
    {
        // Topologies other than strips are copied one for one, without extra indices.
        written = CopyRebasedIndices(b.dynamicIndexWrite, source, indexCount, firstVertex, b.chunkVertexCount,
                                     IsStrip(topology));
    }
    WriteDynamicMesh(b, matrix, vertices, firstVertex, vertexCount, written);
}

// Batches geometry of one fixed vertex format, with indices that count from its own first vertex.
// Returns the number of meshes in the batch so far; a refused call leaves that number unchanged,
// which is how a caller can tell.
int GfxDevice::DynamicBatchGeometry(const Matrix4x4f& matrix, const void* vertices, int vertexCount,
                                    const uint16_t* indices, int indexCount, ColorRGBA32 color)
{
    BatchState& b = *m_Batch;
    if (!b.dynamicInBatch || vertices == nullptr || indices == nullptr || vertexCount < 0 || indexCount < 0)
        return int(b.dynamicMeshCount);
    // The negative counts are gone by now, so the casts keep their values. The indices are copied
    // one for one, so the need is the same in an empty chunk.
    if (!MakeRoomInDynamicBatch(uint32_t(vertexCount), uint32_t(indexCount), uint32_t(indexCount)))
        return int(b.dynamicMeshCount);

    // Source vertices: position (3 floats), then a texture coordinate (2 floats).
    constexpr uint32_t kSourceStride = 20;
    const uint8_t* in = static_cast<const uint8_t*>(vertices);
    // The geometry brings no normals or tangents, so all its vertices share one of each, taken
    // from fixed directions and transformed once.
    const Vector3f normal = matrix.MultiplyVector3(Vector3f(0, 0, -1));
    const Vector3f tangent = matrix.MultiplyVector3(Vector3f(1, 0, 0));
    const uint32_t mask = b.dynamicChannelMask;
    for (int v = 0; v < vertexCount; ++v, in += kSourceStride)
    {
        // Channels outside the mask take up no space, so out moves on just for those written.
        // Position, normal, colour and one texture coordinate land at 0, 12, 24 and 28.
        uint8_t* out = b.dynamicVertexWrite + size_t(v) * b.dynamicStride;
        if (mask & (1u << kVertexChannelVertex))
        {
            Vector3f position;
            std::memcpy(&position, in, sizeof position);
            position = matrix.MultiplyPoint3(position);
            std::memcpy(out, &position, sizeof position);
            out += 12;
        }
        if (mask & (1u << kVertexChannelNormal))
        {
            std::memcpy(out, &normal, sizeof normal);
            out += 12;
        }
        if (mask & (1u << kVertexChannelColor))
        {
            std::memcpy(out, &color, 4);
            out += 4;
        }
        for (int uv = kVertexChannelTexCoord0; uv <= kVertexChannelTexCoord1; ++uv)
        {
            if (mask & (1u << uv))
            {
                // The source has a single texture coordinate, behind the 12 bytes of position, so
                // both sets receive the same one.
                std::memcpy(out, in + 12, 8);
                out += 8;
            }
        }
        if (mask & (1u << kVertexChannelTangent))
        {
            const float t[4] = {tangent.x, tangent.y, tangent.z, -1.0f};
            std::memcpy(out, t, sizeof t);
        }
    }
    const uint16_t base = uint16_t(b.chunkVertexCount);
    for (int i = 0; i < indexCount; ++i)
        b.dynamicIndexWrite[i] = uint16_t(indices[i] + base);

    // Moved after both loops, which write relative to the old pointers and take their index base
    // from the old vertex count.
    b.dynamicIndexWrite += indexCount;
    b.dynamicVertexWrite += size_t(vertexCount) * b.dynamicStride;
    b.chunkIndexCount += uint32_t(indexCount);
    b.chunkVertexCount += uint32_t(vertexCount);
    b.lastMatrix = matrix;
    return int(++b.dynamicMeshCount);
}

void GfxDevice::EndDynamicBatching(int transformType)
{
    BatchState& b = *m_Batch;
    if (!b.dynamicInBatch)
        return;
    // The last chunk is drawn with the caller's type. It has to come before the statistics, since
    // it adds this chunk's counts to the totals.
    DrawDynamicChunk(transformType);
    FinishBatchStats(b.dynamicPrimitives, int(b.dynamicVertexCount), int(b.dynamicMeshCount), b.dynamicStartTicks);
    b.dynamicInBatch = false;
}

// Adds a batch counted by the caller; no time was measured for it, so it is entered with 0 ticks.
void GfxDevice::AddBatchingStats(int batchedTris, int batchedVerts, int batchedCalls)
{
    m_Stats.AddBatch(batchedTris, batchedVerts, batchedCalls, 0);
}
