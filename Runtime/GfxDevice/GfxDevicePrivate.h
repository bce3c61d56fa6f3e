#pragma once

// The device's open batches and skinning jobs. Private to the device's own code.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"
#include "Runtime/Math/Simd/VertexTransformKernels.h"

constexpr uint32_t kStaticBatchIndexCapacity = 0xC000;

// 16-bit indices reach this many vertices of one draw.
constexpr uint32_t kMaxIndexedVertices = 0x10000;

struct StaticBatchSegment
{
    uint16_t* indices = nullptr;
    uint32_t capacity = 0;
    uint32_t indexCount = 0;
    uint32_t firstVertex = 0xFFFFFFFFu;
    uint32_t vertexEnd = 0;
};

// A batched mesh's channel layout and what it allows, kept while the following meshes share it.
struct DynamicMeshLayout
{
    bool valid = false;
    uint32_t mask = 0;
    ChannelInfo channels[VertexBufferData::kChannelCount];
    StreamInfo streams[VertexBufferData::kStreamCount];
    // The channels' formats and streams are what the mask needs.
    bool usable = false;
    // Per stream, the bytes past a vertex's start that the mask's channels reach (0: stream unused).
    uint32_t streamExtent[VertexBufferData::kStreamCount] = {};
    // For each stream the mask's channels use, its stride and its offset plus its extent: the bound check of
    // every mesh walks only these.
    int usedStreamCount = 0;
    uint64_t usedStreamStride[VertexBufferData::kStreamCount] = {};
    uint64_t usedStreamEnd[VertexBufferData::kStreamCount] = {};
    // The one-pass transform kernel and its input offsets in the position's stream, or -1 and null.
    int kernel = -1;
    TransformVerticesKernel kernelFunction = nullptr;
    uint32_t kernelStreamOffset = 0;
    uint32_t kernelStride = 0;
    uint32_t positionOffset = 0;
    uint32_t extraOffset = 0;
    uint32_t tangentOffset = 0;
};

struct GfxDevice::BatchState
{
    struct AlignedFree
    {
        void operator()(uint16_t* p) const;
    };

    // Static batching.
    bool staticInBatch = false;
    uint64_t staticStartTicks = 0;
    VertexChannelMap staticChannels;
    int staticTopology = 0;
    uint32_t staticVertexCount = 0;
    uint32_t staticMeshCount = 0;
    // Allocated with the first static batch and kept until the device goes.
    std::unique_ptr<uint16_t, AlignedFree> staticScratch;
    std::vector<StaticBatchSegment> staticSegments;
    // Parts of a batch beyond the scratch; freed when the batch ends.
    std::vector<std::unique_ptr<uint16_t[]>> staticOverflow;

    // Dynamic batching.
    bool dynamicInBatch = false;
    uint64_t dynamicStartTicks = 0;
    VertexChannelMap dynamicChannels;
    uint32_t dynamicChannelMask = 0;
    uint32_t dynamicMaxVertices = 0;
    uint32_t dynamicMaxIndices = 0;
    // The vertices one chunk may take: the batch's maximum, at most what 16-bit indices reach.
    uint32_t dynamicVertexLimit = 0;
    int dynamicTopology = 0;
    int dynamicRenderMode = 0;
    uint32_t dynamicStride = 0;
    uint8_t* dynamicVertexWrite = nullptr;
    uint16_t* dynamicIndexWrite = nullptr;
    // This chunk's counts, and the batch's over every chunk drawn so far.
    uint32_t chunkVertexCount = 0;
    uint32_t chunkIndexCount = 0;
    uint32_t dynamicVertexCount = 0;
    uint32_t dynamicMeshCount = 0;
    int dynamicPrimitives = 0;
    // The last mesh's transform, which a split draw takes its transform type from.
    Matrix4x4f lastMatrix = Matrix4x4f::identity;
    std::vector<uint16_t> quadScratch;
    DynamicMeshLayout dynamicMeshLayout;
};

struct GfxDevice::SkinningState
{
    struct Entry
    {
        SkinMeshInfo info;
        VBO* vbo;
    };

    int group = -1;
    // A deque: workers hold pointers to entries while more are appended.
    std::deque<Entry> entries;
};

// Appends n indices to a strip or list of count indices, with two degenerate joins between strips and one
// repeat after an odd strip. Returns the indices written.
uint32_t AppendStripIndices(uint16_t* destination, uint32_t count, const uint16_t* source, uint32_t n, bool strip);
// How many indices AppendStripIndices writes.
uint32_t StripIndicesNeeded(uint32_t count, uint32_t n, bool strip);
// Copies n indices shifted by (vertexCountSoFar - firstVertex), strips joined as above. destination[-1] is read
// when joining; source and destination must not overlap. Returns the indices written.
uint32_t CopyRebasedIndices(uint16_t* destination, const uint16_t* source, uint32_t n, uint32_t firstVertex,
                            uint32_t vertexCountSoFar, bool strip);
// The transform type of a matrix: the normal-scaling mode in bits 0-1, bit 2 for a mirroring one.
int ComputeTransformType(const Matrix4x4f& matrix);
