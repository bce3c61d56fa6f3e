/*
 * Carries static and dynamic batching calls from the client to the worker's device through the
 * command stream. A writer packs its arguments into a block or a single value, and the Run
 * function of the same name takes the same type out and repeats the call on the real device.
 * Stream order preserves the sequence of begin, meshes and end that the client issued. Because
 * mesh data is passed by address, that memory must stay valid and unchanged until the worker has
 * run the command. A change to a block's type or to the amount written must be made on both sides,
 * or later commands are read from the wrong position.
 */
#pragma once

#include <cstring>
#include <type_traits>

#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Math/Color.h"
#include "Runtime/GfxThreaded/GfxClientRecords.h"
#include "Runtime/GfxThreaded/GfxCommandBlocks.h"
#include "Runtime/GfxThreaded/GfxCommandReader.h"
#include "Runtime/GfxThreaded/GfxDeviceClient.h"

// The batching commands: the worker's real device joins the meshes into its own buffers and draws them, as it
// would on the main thread. The meshes' vertices and indices travel as the caller's pointers. Each writer beside
// its reader; the rows are in GfxCommandTable.h.

namespace GfxCommands
{
// A block with its padding zeroed, so that the stream's bytes depend on the values alone.
template <class Block>
Block ZeroedBlock()
{
    // Clearing with memset and sending an object as raw bytes are only defined for trivially
    // copyable types.
    static_assert(std::is_trivially_copyable_v<Block>);
    Block block;
    // This also wipes any defaults the block's constructor has set, so a writer must assign each
    // field that is not meant to be zero.
    std::memset(static_cast<void*>(&block), 0, sizeof block);
    return block;
}

inline void WriteBeginStaticBatching(GfxDeviceClient& out, const VertexChannelMap& channels,
                                     GfxPrimitiveType topology)
{
    auto block = ZeroedBlock<GfxBeginStaticBatchBlock>();
    // The map is copied into the block, so the caller may rebind channels as soon as this returns.
    block.channels = channels;
    // Sent as a 32-bit integer, which fixes its width in the stream; the reader casts it back to
    // the enum.
    block.topology = int32_t(topology);
    out.Write(block);
}
inline void RunBeginStaticBatching(GfxCommandReader& in)
{
    const GfxBeginStaticBatchBlock b = in.Block<GfxBeginStaticBatchBlock>();
    in.device.BeginStaticBatching(b.channels, GfxPrimitiveType(b.topology));
}

inline void WriteStaticBatchMesh(GfxDeviceClient& out, uint32_t firstVertex, uint32_t vertexCount,
                                 const uint16_t* indexBase, uint32_t firstIndexByte, uint32_t indexCount)
{
    // The braces fill the block in declaration order. Several neighbouring values are plain 32-bit
    // counts, so swapping two of them would compile and go unnoticed.
    out.Write(GfxStaticBatchMeshBlock{firstVertex, vertexCount, indexBase, firstIndexByte, indexCount});
}
inline void RunStaticBatchMesh(GfxCommandReader& in)
{
    const GfxStaticBatchMeshBlock b = in.Block<GfxStaticBatchMeshBlock>();
    in.device.StaticBatchMesh(b.firstVertex, b.vertexCount, b.indexBase, b.firstIndexByte, b.indexCount);
    in.Release();
}

// The batch's vertex buffer travels as its handle cell.
inline void WriteEndStaticBatching(GfxDeviceClient& out, ClientHandleCell* cell, const Matrix4x4f& matrix,
                                   int transformType)
{
    auto block = ZeroedBlock<GfxEndStaticBatchBlock>();
    // Only the cell's address is stored. The real buffer is looked up when the worker gets here,
    // so it need not be known to the client at this point.
    block.handle = cell;
    block.matrix = matrix;
    block.transformType = transformType;
    out.Write(block);
}
inline void RunEndStaticBatching(GfxCommandReader& in)
{
    const GfxEndStaticBatchBlock b = in.Block<GfxEndStaticBatchBlock>();
    // Without a real buffer the device call is left out, but the block has already been taken from
    // the stream and is still released, so the next command is read from its proper place.
    if (VBO* vbo = GfxCommandReader::Buffer(static_cast<const ClientHandleCell*>(b.handle)))
        in.device.EndStaticBatching(*vbo, b.matrix, b.transformType);
    in.Release();
}

inline void WriteBeginDynamicBatching(GfxDeviceClient& out, const VertexChannelMap& channels, uint32_t channelMask,
                                      uint32_t maxVertices, uint32_t maxIndices, GfxPrimitiveType topology)
{
    auto block = ZeroedBlock<GfxBeginDynamicBatchBlock>();
    block.channels = channels;
    block.channelMask = channelMask;
    block.maxVertices = maxVertices;
    block.maxIndices = maxIndices;
    // The same integer form as in the static begin, undone by the cast in the reader below.
    block.topology = int32_t(topology);
    out.Write(block);
}
inline void RunBeginDynamicBatching(GfxCommandReader& in)
{
    const GfxBeginDynamicBatchBlock b = in.Block<GfxBeginDynamicBatchBlock>();
    in.device.BeginDynamicBatching(b.channels, b.channelMask, b.maxVertices, b.maxIndices,
                                   GfxPrimitiveType(b.topology));
}

// Written for every batched mesh of a frame: filled in place field by field (the ring is aligned to 4 only).
inline void WriteDynamicBatchMesh(GfxDeviceClient& out, const Matrix4x4f& matrix, const VertexBufferData& vertices,
                                  uint32_t firstVertex, uint32_t vertexCount, const uint16_t* indexBase,
                                  uint32_t firstIndexByte, uint32_t indexCount)
{
    // Raw bytes rather than a block pointer: the block holds pointers, which need 8-byte alignment
    // on 64-bit targets, and a typed store at an address aligned to 4 would be misaligned.
    auto* to = static_cast<uint8_t*>(out.ReserveDrawRecord(sizeof(GfxDynamicBatchMeshBlock)));
    // If no space could be reserved, the mesh is dropped without writing anything.
    if (to == nullptr)
        return;
    // Flattens the vertex description into a form that can be copied as bytes; VertexDataFromBlock
    // rebuilds it in the reader.
    const GfxVertexDataBlock layout = MakeVertexDataBlock(vertices);
    // One 8-byte copy fills firstVertex and the field after it, so vertexCount must directly
    // follow firstVertex in the block. The same holds for firstIndexByte and indexCount.
    const uint32_t counts[2] = {firstVertex, vertexCount};
    const uint32_t indexRange[2] = {firstIndexByte, indexCount};
    std::memcpy(to + offsetof(GfxDynamicBatchMeshBlock, matrix), &matrix, sizeof matrix);
    std::memcpy(to + offsetof(GfxDynamicBatchMeshBlock, vertices), &layout, sizeof layout);
    std::memcpy(to + offsetof(GfxDynamicBatchMeshBlock, firstVertex), counts, sizeof counts);
    // Copies the pointer itself, not the indices it points to.
    std::memcpy(to + offsetof(GfxDynamicBatchMeshBlock, indexBase), &indexBase, sizeof indexBase);
    std::memcpy(to + offsetof(GfxDynamicBatchMeshBlock, firstIndexByte), indexRange, sizeof indexRange);
}
inline void RunDynamicBatchMesh(GfxCommandReader& in)
{
    // A local copy has its natural alignment, so its fields can be used directly even though the
    // ring guarantees only 4 bytes.
    const GfxDynamicBatchMeshBlock b = in.Block<GfxDynamicBatchMeshBlock>();
    const VertexBufferData vertices = VertexDataFromBlock(b.vertices);
    in.device.DynamicBatchMesh(b.matrix, vertices, b.firstVertex, b.vertexCount, b.indexBase, b.firstIndexByte,
                               b.indexCount);
    in.Release();
}

inline void WriteDynamicBatchGeometry(GfxDeviceClient& out, const Matrix4x4f& matrix, const void* vertices,
                                      int vertexCount, const uint16_t* indices, int indexCount, ColorRGBA32 color)
{
    auto block = ZeroedBlock<GfxDynamicBatchGeometryBlock>();
    block.matrix = matrix;
    // Only addresses are stored for vertices and indices, so a temporary array freed right after
    // this call would leave the worker with dangling pointers.
    block.vertices = vertices;
    block.vertexCount = vertexCount;
    block.indices = indices;
    block.indexCount = indexCount;
    // The colour crosses as one 32-bit word, and FromUInt32 in the reader has to be the exact
    // inverse of GetUInt32.
    block.color = color.GetUInt32();
    out.Write(block);
}
inline void RunDynamicBatchGeometry(GfxCommandReader& in)
{
    const GfxDynamicBatchGeometryBlock b = in.Block<GfxDynamicBatchGeometryBlock>();
    in.device.DynamicBatchGeometry(b.matrix, b.vertices, b.vertexCount, b.indices, b.indexCount,
                                   ColorRGBA32::FromUInt32(b.color));
    in.Release();
}

inline void WriteEndDynamicBatching(GfxDeviceClient& out, int transformType)
{
    // A single value needs no block, but the explicit int32_t matters: the reader takes exactly
    // that type, and another width would shift everything after it.
    out.Write(int32_t(transformType));
}
inline void RunEndDynamicBatching(GfxCommandReader& in)
{
    in.device.EndDynamicBatching(in.Value<int32_t>());
    in.Release();
}

inline void WriteAddBatchingStats(GfxDeviceClient& out, int triangles, int vertices, int calls)
{
    // All three are plain integers matched by position, so their order here must agree with the
    // block's declaration.
    out.Write(GfxBatchingStatsBlock{triangles, vertices, calls});
}
inline void RunAddBatchingStats(GfxCommandReader& in)
{
    const GfxBatchingStatsBlock b = in.Block<GfxBatchingStatsBlock>();
    in.device.AddBatchingStats(b.triangles, b.vertices, b.calls);
    in.Release();
}
} // namespace GfxCommands
