/*
 * Raw struct bytes serve as the stream's format here: the client puts a block into the ring and
 * GfxCommandReader::Block copies it out with memcpy, so the types have to stay trivially copyable.
 * The reader advances by the block's size, so a changed member changes what both ends must agree
 * on. Where a block holds an address, only that word travels, and its command's row in
 * GfxCommandTable.h has to say Pointers. Two converters pass between VertexBufferData and its
 * stream form.
 */
#pragma once

#include <cstdint>
#include <cstring>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"

// The fixed-size payloads the client writes in one piece and the worker reads in place. Pointers are machine
// words, so a stream is valid only between threads of one process.

struct GfxClearBlock
{
    uint32_t flags;
    float color[4];
    float depth;
    int32_t stencil;
};
// Seven 4-byte values, 4 + 16 + 4 + 4 = 28 bytes, leave no padding; a member added to the block
// stops the build here.
static_assert(sizeof(GfxClearBlock) == 28);

// The two flags and the two filler bytes make up one 4-byte word, so colorMaterial lies at offset
// 4 and no byte of the block is left to the compiler's padding.
struct GfxLightingBlock
{
    uint8_t on;
    uint8_t separateSpecular;
    uint8_t zero[2];
    int32_t colorMaterial;
};

struct GfxTextureBlock
{
    int32_t stage;
    int32_t unit;
    int32_t samplerUnit;
    int32_t texture;
    int32_t dimension;
    float bias;
};

struct GfxTextureParamsBlock
{
    int32_t texture;
    int32_t dimension;
    int32_t filter;
    int32_t wrap;
    int32_t aniso;
    uint8_t hasMipMap;
    // Named filler that keeps colorSpace at offset 24: five 4-byte values, the flag, then these
    // three bytes.
    uint8_t unspecified[3];
    int32_t colorSpace;
};
static_assert(sizeof(GfxTextureParamsBlock) == 28);

struct GfxTextureTransformBlock
{
    int32_t unit;
    int32_t dimension;
    int32_t texGen;
    int32_t identity;
    float matrix[16];
};
static_assert(sizeof(GfxTextureTransformBlock) == 80);

// The programs of the six stages, each with its parameters and the size of the value block that follows.
struct GfxCombinersBlock
{
    int32_t count;
    uint8_t firstFlag;
    uint8_t secondFlag;
    uint8_t padding[2];
};
static_assert(sizeof(GfxCombinersBlock) == 8);

// The three arrays run in parallel: one index picks a stage's program, its parameters and its
// size.
struct GfxShadersBlock
{
    GpuProgram* programs[kShaderTypeCount];
    const GpuProgramParameters* params[kShaderTypeCount];
    int32_t sizes[kShaderTypeCount];
};

// The pointers, result among them, are sent as bare addresses, so what they point at has to live
// until the worker has run the command.
struct GfxPrepareFogBlock
{
    GpuProgram* program;
    GpuProgramUniforms* uniforms;
    VertexChannelMap* channels;
    int32_t fogMode;
    int32_t* result;
};

struct GfxCreateProgramBlock
{
    const char* source;
    GpuProgramParameters* output;
    GpuProgram** result;
};

struct GfxRenderTargetsBlock
{
    void* colors[4];
    void* depth;
    int32_t count;
    int32_t mipLevel;
    int32_t face;
};

struct GfxColorSurfaceBlock
{
    int32_t texture;
    int32_t width;
    int32_t height;
    int32_t samples;
    int32_t depth;
    int32_t dimension;
    int32_t format;
    uint32_t createFlags;
};

struct GfxDepthSurfaceBlock
{
    int32_t texture;
    int32_t width;
    int32_t height;
    int32_t samples;
    int32_t dimension;
    int32_t depthFormat;
    uint32_t createFlags;
};

struct GfxUpload2DBlock
{
    int32_t texture;
    int32_t dimension;
    int32_t dataSize;
    int32_t width;
    int32_t height;
    int32_t format;
    int32_t mipCount;
    uint32_t uploadFlags;
    int32_t skipMipLevels;
    int32_t usageMode;
    int32_t colorSpace;
};
static_assert(sizeof(GfxUpload2DBlock) == 44);

struct GfxUploadSubBlock
{
    int32_t texture;
    int32_t dataSize;
    int32_t mipLevel;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    int32_t format;
    int32_t colorSpace;
};
static_assert(sizeof(GfxUploadSubBlock) == 36);

struct GfxUploadCubeBlock
{
    int32_t texture;
    int32_t dataSize;
    int32_t faceDataSize;
    int32_t size;
    int32_t format;
    int32_t mipCount;
    uint32_t uploadFlags;
    int32_t colorSpace;
};
static_assert(sizeof(GfxUploadCubeBlock) == 32);

struct GfxUpload3DBlock
{
    int32_t texture;
    int32_t dataSize;
    int32_t width;
    int32_t height;
    int32_t depth;
    int32_t format;
    int32_t mipCount;
    uint32_t uploadFlags;
};
static_assert(sizeof(GfxUpload3DBlock) == 32);

struct GfxTextureDataBlock
{
    int32_t args[4];
    int32_t dataSize;
    int32_t last;
};
static_assert(sizeof(GfxTextureDataBlock) == 24);

struct GfxSizeDefaultsBlock
{
    int32_t args[6];
    int32_t* result;
};

struct GfxPresentBlock
{
    uint8_t signal;
    uint8_t record;
    uint8_t zero[2];
    int32_t presentNumber;
};

// Both pixels and result are addresses in the caller's memory; no image bytes have room in the
// block itself.
struct GfxCaptureBlock
{
    int32_t left;
    int32_t bottom;
    int32_t width;
    int32_t height;
    uint8_t* pixels;
    uint8_t* result;
};

struct GfxReadbackBlock
{
    ImageReference* image;
    int32_t args[6];
    uint8_t* result;
};

struct GfxGrabBlock
{
    void* color;
    void* depth;
    int32_t args[4];
};

// A vertex buffer draw: the buffer's handle, the channel map and the five draw values.
struct GfxVboDrawBlock
{
    void* handle;
    VertexChannelMap channels;
    uint32_t firstIndexByte;
    uint32_t indexCount;
    int32_t topology;
    uint32_t firstVertex;
    uint32_t vertexCount;
};

// The block gives the number of indices but neither the indices nor an address for them.
struct GfxVboCustomIndexedBlock
{
    void* handle;
    VertexChannelMap channels;
    uint32_t indexCount;
    int32_t topology;
    uint32_t vertexRangeBegin;
    uint32_t vertexRangeEnd;
    uint32_t vertexCount;
};

struct GfxVboStreamBlock
{
    void* handle;
    int32_t stream;
    uint32_t size;
};

struct GfxDynamicChunkBlock
{
    uint32_t channelMask;
    uint32_t stride;
    uint32_t vertexCount;
    uint32_t indexCount;
    int32_t renderMode;
};
static_assert(sizeof(GfxDynamicChunkBlock) == 20);

// The vertex data description of a vertex upload or a batched mesh: the layout, then the data pointer and size.
struct GfxVertexDataBlock
{
    ChannelInfo channels[VertexBufferData::kChannelCount];
    StreamInfo streams[VertexBufferData::kStreamCount];
    const uint8_t* buffer;
    uint32_t bufferSize;
    uint32_t vertexCount;
};
// A member that makes VertexBufferData larger stops the build here, so that this block and both
// converters below are extended along with it.
static_assert(sizeof(GfxVertexDataBlock) == sizeof(VertexBufferData));

// No data means a size of 0.
inline GfxVertexDataBlock MakeVertexDataBlock(const VertexBufferData& data)
{
    GfxVertexDataBlock block;
    std::memcpy(block.channels, data.channels, sizeof block.channels);
    std::memcpy(block.streams, data.streams, sizeof block.streams);
    // Copies the address alone; the vertex bytes stay where they are.
    block.buffer = data.buffer;
    // A null buffer with a bufferSize of 4096 and a vertexCount of 128 gives a size of 0, while
    // the count of 128 is kept.
    block.bufferSize = data.buffer != nullptr ? data.bufferSize : 0;
    block.vertexCount = data.vertexCount;
    return block;
}

// Undoes MakeVertexDataBlock, except that a size dropped for a null buffer stays 0. The result
// borrows block.buffer and owns nothing, so it is usable only as long as that memory is.
inline VertexBufferData VertexDataFromBlock(const GfxVertexDataBlock& block)
{
    VertexBufferData data;
    std::memcpy(data.channels, block.channels, sizeof data.channels);
    std::memcpy(data.streams, block.streams, sizeof data.streams);
    data.buffer = block.buffer;
    data.bufferSize = block.bufferSize;
    data.vertexCount = block.vertexCount;
    return data;
}

// Batching: the calls' values as the device interface takes them. The pointers are the caller's mesh data, which
// it keeps until the fence it inserts after the batch has passed.
struct GfxBeginStaticBatchBlock
{
    VertexChannelMap channels;
    int32_t topology;
};

// The offset firstIndexByte is in bytes while indexBase steps in 16-bit indices: index number 6
// starts at byte 12.
struct GfxStaticBatchMeshBlock
{
    uint32_t firstVertex;
    uint32_t vertexCount;
    const uint16_t* indexBase;
    uint32_t firstIndexByte;
    uint32_t indexCount;
};

struct GfxEndStaticBatchBlock
{
    void* handle;
    Matrix4x4f matrix;
    int32_t transformType;
};

struct GfxBeginDynamicBatchBlock
{
    VertexChannelMap channels;
    uint32_t channelMask;
    uint32_t maxVertices;
    uint32_t maxIndices;
    int32_t topology;
};

// The matrix and the vertex layout travel by value, so the caller's copies may change once the
// command is written; vertices.buffer and indexBase still point into the mesh data.
struct GfxDynamicBatchMeshBlock
{
    Matrix4x4f matrix;
    GfxVertexDataBlock vertices;
    uint32_t firstVertex;
    uint32_t vertexCount;
    const uint16_t* indexBase;
    uint32_t firstIndexByte;
    uint32_t indexCount;
};

// The vertices are untyped and no stride or layout goes with them, so both ends have to agree on
// their form beforehand.
struct GfxDynamicBatchGeometryBlock
{
    Matrix4x4f matrix;
    const void* vertices;
    int32_t vertexCount;
    const uint16_t* indices;
    int32_t indexCount;
    uint32_t color;
};

struct GfxBatchingStatsBlock
{
    int32_t triangles;
    int32_t vertices;
    int32_t calls;
};
static_assert(sizeof(GfxBatchingStatsBlock) == 12);
