/*
 * Carries vertex buffer work from the client to the real device, as pairs of a writer and a reader
 * that must agree on the order and size of what they pass. Most records start with the address of
 * a handle cell; the reader turns it into the real buffer with GfxCommandReader::Buffer and skips
 * the buffer call when that gives null. Data that follows a record is still taken from the stream
 * in that case, so the next command is found in the right place. The cell lives from the create
 * command to the delete command, while the dynamic buffer needs no cell and is reached through
 * in.device.
 */
#pragma once

#include <cstddef>
#include <cstring>

#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxThreaded/GfxClientRecords.h"
#include "Runtime/GfxThreaded/GfxCommandBlocks.h"
#include "Runtime/GfxThreaded/GfxCommandReader.h"
#include "Runtime/GfxThreaded/GfxDeviceClient.h"
#include "Runtime/Utilities/Logging.h"

// The vertex buffer commands of the client's buffer proxies and its dynamic buffer. A buffer travels as its handle
// cell, which the worker fills when it makes the real buffer, so commands written before then still reach it. Each
// writer beside its reader; the rows are in GfxCommandTable.h.

namespace GfxCommands
{
inline void WriteCreateVbo(GfxDeviceClient& out, ClientHandleCell* cell)
{
    // The pointer is written, not the cell's contents, so the cell must stay allocated until
    // RunDeleteVbo frees it.
    out.Write(cell);
}
inline void RunCreateVbo(GfxCommandReader& in)
{
    auto* cell = in.Value<ClientHandleCell*>();
    // From here on Buffer can find the real object through the cell. Commands that use the buffer
    // must therefore come later in the stream than this one.
    cell->real = in.device.CreateVBO();
}

// The worker deletes the real buffer and the cell.
inline void WriteDeleteVbo(GfxDeviceClient& out, ClientHandleCell* cell)
{
    out.Write(cell);
}
inline void RunDeleteVbo(GfxCommandReader& in)
{
    auto* cell = in.Value<ClientHandleCell*>();
    // The cell may hold no real buffer; then only the cell is deleted.
    if (VBO* vbo = GfxCommandReader::Buffer(cell))
        in.device.DeleteVBO(vbo);
    // This ends the cell's life, so no later command in the stream may carry its address.
    delete cell;
}

// The layout, then the bytes as a data block when there are any.
inline void WriteVboUpdateVertexData(GfxDeviceClient& out, ClientHandleCell* cell, const VertexBufferData& data)
{
    out.Write(cell);
    // The layout goes first because the reader needs its buffer and bufferSize fields to know
    // whether a data block follows and how long it is.
    out.Write(MakeVertexDataBlock(data));
    if (data.buffer != nullptr)
        out.WriteDataBlock(data.buffer, data.bufferSize);
}
inline void RunVboUpdateVertexData(GfxCommandReader& in)
{
    auto* cell = in.Value<ClientHandleCell*>();
    const GfxVertexDataBlock block = in.Block<GfxVertexDataBlock>();
    VertexBufferData data = VertexDataFromBlock(block);
    // block.buffer is the writer's address and serves only as a flag here: non-null means a data
    // block follows. The pointer handed to the buffer is the one the reader returns.
    data.buffer = block.buffer != nullptr ? static_cast<const uint8_t*>(in.DataBlock(block.bufferSize)) : nullptr;
    // Tested only after the data block has been taken, so a missing buffer doesn't leave its bytes
    // in the stream.
    if (VBO* vbo = GfxCommandReader::Buffer(cell))
        vbo->UpdateVertexData(data);
    in.Release();
}

// The count, a zero word, then the indices as a data block.
inline void WriteVboUpdateIndexData(GfxDeviceClient& out, ClientHandleCell* cell, const uint16_t* indices, int count)
{
    out.Write(cell);
    out.Write(int32_t(count));
    out.Write(int32_t(0));
    // Each index is two bytes, so 6 indices make a block of 12 bytes. The reader repeats this sum
    // from the count.
    out.WriteDataBlock(indices, uint32_t(count) * 2);
}
inline void RunVboUpdateIndexData(GfxCommandReader& in)
{
    auto* cell = in.Value<ClientHandleCell*>();
    const int32_t count = in.Value<int32_t>();
    // Takes the zero word and drops it; without this read the data block would be looked for four
    // bytes too early.
    in.Value<int32_t>();
    const auto* indices = static_cast<const uint16_t*>(in.DataBlock(uint32_t(count) * 2));
    if (VBO* vbo = GfxCommandReader::Buffer(cell))
        vbo->UpdateIndexData(indices, count);
    in.Release();
}

// The most written record of a frame, filled in place field by field (the ring is aligned to 4 only).
inline void WriteVboDraw(GfxDeviceClient& out, ClientHandleCell* cell, const VertexChannelMap& channels,
                         uint32_t firstIndexByte, uint32_t indexCount, GfxPrimitiveType topology, uint32_t firstVertex,
                         uint32_t vertexCount)
{
    // If no space is handed out the draw is not recorded, and nothing is written.
    if (auto* to = static_cast<uint8_t*>(out.ReserveDrawRecord(sizeof(GfxVboDrawBlock))))
    {
        // These five values are copied in one go from firstIndexByte onwards, 5 * 4 = 20 bytes.
        // The matching fields of GfxVboDrawBlock must stay next to each other and in this order.
        const uint32_t values[5] = {firstIndexByte, indexCount, uint32_t(topology), firstVertex, vertexCount};
        // Copied with memcpy because a pointer can need eight-byte alignment, which the ring
        // doesn't promise.
        std::memcpy(to + offsetof(GfxVboDrawBlock, handle), &cell, sizeof cell);
        std::memcpy(to + offsetof(GfxVboDrawBlock, channels), &channels, sizeof channels);
        std::memcpy(to + offsetof(GfxVboDrawBlock, firstIndexByte), values, sizeof values);
    }
}
inline void RunVboDraw(GfxCommandReader& in)
{
    const GfxVboDrawBlock b = in.Block<GfxVboDrawBlock>();
    if (VBO* vbo = GfxCommandReader::Buffer(static_cast<const ClientHandleCell*>(b.handle)))
        vbo->DrawVBO(b.channels, b.firstIndexByte, b.indexCount, GfxPrimitiveType(b.topology), b.firstVertex,
                     b.vertexCount);
    in.Release();
}

// The block, then the indices as a large block.
inline void WriteVboDrawCustomIndexed(GfxDeviceClient& out, ClientHandleCell* cell, const VertexChannelMap& channels,
                                      const uint16_t* indices, uint32_t count, GfxPrimitiveType topology,
                                      uint32_t vertexRangeBegin, uint32_t vertexRangeEnd, uint32_t vertexCount)
{
    out.Write(GfxVboCustomIndexedBlock{cell, channels, count, int32_t(topology), vertexRangeBegin, vertexRangeEnd,
                                       vertexCount});
    out.WriteLargeBlock(indices, count * 2);
}
inline void RunVboDrawCustomIndexed(GfxCommandReader& in)
{
    const GfxVboCustomIndexedBlock b = in.Block<GfxVboCustomIndexedBlock>();
    // The byte count is worked out again from the block's indexCount, and must match the count * 2
    // of the writer.
    const auto* indices = reinterpret_cast<const uint16_t*>(in.LargeBlock(b.indexCount * 2));
    if (VBO* vbo = GfxCommandReader::Buffer(static_cast<const ClientHandleCell*>(b.handle)))
        vbo->DrawCustomIndexed(b.channels, indices, b.indexCount, GfxPrimitiveType(b.topology), b.vertexRangeBegin,
                               b.vertexRangeEnd, b.vertexCount);
}

inline void WriteVboRecreate(GfxDeviceClient& out, ClientHandleCell* cell)
{
    out.Write(cell);
}
inline void RunVboRecreate(GfxCommandReader& in)
{
    // The cell is read inside the condition, so its bytes are used up whether or not there is a
    // buffer to recreate.
    if (VBO* vbo = GfxCommandReader::Buffer(in.Value<ClientHandleCell*>()))
        vbo->Recreate();
}

// A stream's bytes after an unmap on the client, as a large block; the worker maps the real stream for them.
inline void WriteVboWriteVertexStream(GfxDeviceClient& out, ClientHandleCell* cell, unsigned stream, const void* data,
                                      uint32_t size)
{
    out.Write(GfxVboStreamBlock{cell, int32_t(stream), size});
    out.WriteLargeBlock(data, size);
}
inline void RunVboWriteVertexStream(GfxCommandReader& in)
{
    in.Release();
    const GfxVboStreamBlock b = in.Block<GfxVboStreamBlock>();
    VBO* vbo = GfxCommandReader::Buffer(static_cast<const ClientHandleCell*>(b.handle));
    VertexStreamData mapped;
    void* into = nullptr;
    // The stream is mapped only when there is a buffer and the device is ready; in other cases
    // into stays null.
    if (vbo != nullptr && in.device.IsReadyToBeginFrame())
    {
        if (vbo->MapVertexStream(mapped, unsigned(b.stream)))
            into = mapped.buffer;
        else
            ErrorString("Failed to map vertex stream!");
    }
    // Runs even when into is null, because the large block is in the stream either way and has to
    // be taken out before the next command.
    in.stream.ReadLargeBlock(into, b.size, 4, 4096);
    // A non-null into means that the map succeeded, so vbo needs no null test of its own here.
    if (into != nullptr)
        vbo->UnmapVertexStream(unsigned(b.stream));
}

inline void WriteVboSetVertexStreamMode(GfxDeviceClient& out, ClientHandleCell* cell, unsigned stream,
                                        VBO::StreamMode mode)
{
    out.Write(cell);
    out.Write(int32_t(stream));
    out.Write(int32_t(mode));
}
inline void RunVboSetVertexStreamMode(GfxCommandReader& in)
{
    auto* cell = in.Value<ClientHandleCell*>();
    // The values are read into locals one by one, since C++ doesn't fix the order in which the
    // arguments of a call are evaluated.
    const int32_t index = in.Value<int32_t>();
    const int32_t mode = in.Value<int32_t>();
    if (VBO* vbo = GfxCommandReader::Buffer(cell))
        vbo->SetVertexStreamMode(unsigned(index), VBO::StreamMode(mode));
}

inline void WriteVboSetIndicesDynamic(GfxDeviceClient& out, ClientHandleCell* cell, bool dynamic)
{
    out.Write(cell);
    // The flag is widened to four bytes, the size the reader takes.
    out.Write(int32_t(dynamic));
}
inline void RunVboSetIndicesDynamic(GfxCommandReader& in)
{
    auto* cell = in.Value<ClientHandleCell*>();
    const int32_t dynamic = in.Value<int32_t>();
    if (VBO* vbo = GfxCommandReader::Buffer(cell))
        vbo->SetIndicesDynamic(dynamic != 0);
}

inline void WriteVboUseAsStreamOutput(GfxDeviceClient& out, ClientHandleCell* cell)
{
    out.Write(cell);
}
inline void RunVboUseAsStreamOutput(GfxCommandReader& in)
{
    if (VBO* vbo = GfxCommandReader::Buffer(in.Value<ClientHandleCell*>()))
        vbo->UseAsStreamOutput();
}

// The dynamic buffer: a committed chunk's used vertices and indices, each a large block, into a chunk of the real
// device's dynamic buffer.
inline void WriteDynamicVboSubmitChunk(GfxDeviceClient& out, const GfxDynamicChunkBlock& chunk, const void* vertices,
                                       const void* indices)
{
    out.Write(chunk);
    // The size comes from the chunk itself: 4 vertices with a stride of 24 give 96 bytes, and the
    // reader makes the same product.
    out.WriteLargeBlock(vertices, chunk.vertexCount * chunk.stride);
    // The index block is left out when there are no indices; the reader decides by the same field.
    if (chunk.indexCount != 0)
        out.WriteLargeBlock(indices, chunk.indexCount * 2);
}
inline void RunDynamicVboSubmitChunk(GfxCommandReader& in)
{
    const GfxDynamicChunkBlock b = in.Block<GfxDynamicChunkBlock>();
    DynamicVBO& vbo = in.device.GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    // Without indices GetChunk gets null in place of an address to fill, and the indices pointer
    // stays null.
    const bool acquired = vbo.GetChunk(b.channelMask, b.vertexCount, b.indexCount, DynamicVBO::RenderMode(b.renderMode),
                                       &vertices, b.indexCount != 0 ? &indices : nullptr);
    // If no chunk was acquired the blocks are still read, with a null target, to keep the stream
    // in step.
    in.stream.ReadLargeBlock(acquired ? vertices : nullptr, b.vertexCount * b.stride, 4, 4096);
    if (b.indexCount != 0)
        in.stream.ReadLargeBlock(acquired ? indices : nullptr, b.indexCount * 2, 4, 4096);
    // Only an acquired chunk is released, and only after both copies into it are done.
    if (acquired)
        vbo.ReleaseChunk(b.vertexCount, b.indexCount);
    in.Release();
}

inline void WriteDynamicVboDrawChunk(GfxDeviceClient& out, const VertexChannelMap& channels)
{
    out.Write(channels);
}
inline void RunDynamicVboDrawChunk(GfxCommandReader& in)
{
    // Draws from the same dynamic buffer that RunDynamicVboSubmitChunk fills, so the submit must
    // come earlier in the stream.
    in.device.GetDynamicVBO().DrawChunk(in.Block<VertexChannelMap>());
    in.Release();
}
} // namespace GfxCommands
