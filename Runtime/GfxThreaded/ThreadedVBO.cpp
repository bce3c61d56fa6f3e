/*
 * Routes vertex buffer work either into the client's command stream or straight to a real buffer,
 * a choice remade at each operation through Writing(). Sizes, stream modes and lost flags are kept
 * on the calling side, so they can be read without waiting for the worker. Lasting geometry is
 * uploaded whole or mapped and unmapped stream by stream, then drawn. Per-frame geometry goes
 * through GetChunk, ReleaseChunk and DrawChunk in that order, with the chunk arrays and last-chunk
 * fields carrying the state between them.
 */
#include "Runtime/GfxThreaded/ThreadedVBO.h"

#include <algorithm>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxThreaded/GfxCommandCodec.h"
#include "Runtime/GfxThreaded/GfxDeviceClient.h"
#include "Runtime/Utilities/VertexChannels.h"

namespace
{
const bool kThreadedVBOKeepAllStreams[3] = {true, true, true};
}

// The creation path is fixed here in m_CreatedThreaded, because the destructor has to undo exactly
// this path even if the client's mode has changed by then.
ThreadedVBO::ThreadedVBO(GfxDeviceClient& client)
    : m_Client(client), m_Handle(new ClientHandleCell()), m_CreatedThreaded(client.IsThreadedClient())
{
    if (m_CreatedThreaded)
    {
        m_Client.Send<GfxCommand::CreateVbo>(m_Handle);
        // Published at once, so the worker can start on the real buffer without waiting for a
        // later command to push this one out.
        m_Client.Publish();
        return;
    }
    // Without a real device m_RealBuffer stays null, and the direct branches of the other methods
    // then do nothing.
    if (GfxThreadableDevice* real = m_Client.GetRealDevice())
        m_RealBuffer = real->CreateVBO();
    // The cell gets the direct buffer too, so a command that carries this handle finds the same
    // buffer as a direct call.
    m_Handle->real = m_RealBuffer;
}

ThreadedVBO::~ThreadedVBO()
{
    // Ownership of the cell passes to the worker with this command, so m_Handle must not be
    // touched after the send.
    if (m_CreatedThreaded)
    {
        // The worker deletes the real buffer and the cell.
        m_Client.Send<GfxCommand::DeleteVbo>(m_Handle);
        return;
    }
    if (m_RealBuffer != nullptr)
        if (GfxThreadableDevice* real = m_Client.GetRealDevice())
            real->DeleteVBO(m_RealBuffer);
    delete m_Handle;
}

// Asked on every call rather than cached: a buffer that was created directly can still have later
// operations serialized.
bool ThreadedVBO::Writing() const
{
    return m_Client.IsSerializing();
}

// For a buffer created by command this stays null until the worker has filled the cell, so callers
// have to check the result.
VBO* ThreadedVBO::GetRealBuffer() const
{
    return m_RealBuffer != nullptr ? m_RealBuffer : static_cast<VBO*>(m_Handle->real.load());
}

void ThreadedVBO::UpdateVertexData(const VertexBufferData& data)
{
    for (int s = 0; s < kMaxStreams; ++s)
        m_Streams[s] = data.streams[s];
    if (Writing())
    {
        m_Client.Send<GfxCommand::VboUpdateVertexData>(m_Handle, data);
        // The copy follows what the worker got, so a later map on this thread starts from it.
        if (m_UnbufferAfterUpload)
            UnbufferVertexData();
        else
            BufferVertexData(data, kThreadedVBOKeepAllStreams);
    }
    else if (VBO* real = GetRealBuffer())
        real->UpdateVertexData(data);
    // Recorded whichever way the data went, so the sizes describe the last update requested and
    // not what the worker has finished.
    m_VertexDataSize = data.bufferSize;
    m_VertexCount = data.vertexCount;
    m_VertexDataLost = false;
}

void ThreadedVBO::UpdateIndexData(const uint16_t* indices, int indexCount)
{
    // Null indices or a negative count become an empty update, which still goes through and sets
    // the recorded size to 0.
    const int count = indices != nullptr ? std::max(indexCount, 0) : 0;
    if (Writing())
    {
        m_Client.Send<GfxCommand::VboUpdateIndexData>(m_Handle, indices, count);
    }
    else if (VBO* real = GetRealBuffer())
        real->UpdateIndexData(indices, count);
    // Indices are 16 bits wide, so 300 of them are recorded as 600 bytes.
    m_IndexDataSize = uint32_t(count) * 2;
    m_IndexDataLost = false;
}

void ThreadedVBO::DrawVBO(const VertexChannelMap& channels, uint32_t firstIndexByte, uint32_t indexCount,
                          GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount)
{
    m_Client.BeforeDrawCall(false);
    if (!Writing())
    {
        if (VBO* real = GetRealBuffer())
            real->DrawVBO(channels, firstIndexByte, indexCount, topology, firstVertex, vertexCount);
        return;
    }
    m_Client.Send<GfxCommand::VboDraw>(m_Handle, channels, firstIndexByte, indexCount, topology, firstVertex,
                                       vertexCount);
    m_Client.PublishAfterDraw();
}

void ThreadedVBO::DrawCustomIndexed(const VertexChannelMap& channels, const uint16_t* indices, uint32_t indexCount,
                                    GfxPrimitiveType topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                                    uint32_t vertexCount)
{
    m_Client.BeforeDrawCall(false);
    if (!Writing())
    {
        if (VBO* real = GetRealBuffer())
            real->DrawCustomIndexed(channels, indices, indexCount, topology, vertexRangeBegin, vertexRangeEnd,
                                    vertexCount);
        return;
    }
    // A null array sends a count of 0, so the command never announces indices that it has no
    // source for.
    const uint32_t count = indices != nullptr ? indexCount : 0;
    m_Client.Send<GfxCommand::VboDrawCustomIndexed>(m_Handle, channels, indices, count, topology, vertexRangeBegin,
                                                    vertexRangeEnd, vertexCount);
}

void ThreadedVBO::Recreate()
{
    if (!Writing())
    {
        if (VBO* real = GetRealBuffer())
            real->Recreate();
        return;
    }
    m_Client.Send<GfxCommand::VboRecreate>(m_Handle);
}

bool ThreadedVBO::MapVertexStream(VertexStreamData& outData, unsigned stream)
{
    if (stream >= kMaxStreams)
        return false;
    // While serializing, the map is served from the CPU copy, so the caller need not wait for the
    // worker's buffer.
    if (Writing())
        return BufferedVBO::MapVertexStream(outData, stream);
    VBO* real = GetRealBuffer();
    const bool mapped = real != nullptr && real->MapVertexStream(outData, stream);
    m_IsStreamMapped[stream] = mapped;
    return mapped;
}

void ThreadedVBO::UnmapVertexStream(unsigned stream)
{
    if (stream >= kMaxStreams)
        return;
    if (!Writing())
    {
        if (VBO* real = GetRealBuffer())
            real->UnmapVertexStream(stream);
        m_IsStreamMapped[stream] = false;
        return;
    }
    // The base class closes the map before the stream is read back and sent, so the command is
    // built from finished data.
    BufferedVBO::UnmapVertexStream(stream);
    m_IsStreamMapped[stream] = false;
    const StreamInfo& copy = GetCopyStream(stream);
    // The whole stream is sent, not just the part written: 100 vertices with a stride of 32 give
    // 3200 bytes. Without a copy the size is 0 and the pointer null.
    const uint32_t size = GetCopy() != nullptr ? GetCopyVertexCount() * copy.stride : 0;
    m_Client.Send<GfxCommand::VboWriteVertexStream>(m_Handle, stream, size != 0 ? GetStreamPointer(stream) : nullptr,
                                                    size);
}

// A buffer created by command answers from the local flag even once the cell is filled, which
// avoids querying the worker's object from this thread.
bool ThreadedVBO::IsVertexBufferLost() const
{
    return m_RealBuffer != nullptr ? m_RealBuffer->IsVertexBufferLost() : m_VertexDataLost;
}

bool ThreadedVBO::IsIndexBufferLost() const
{
    return m_RealBuffer != nullptr ? m_RealBuffer->IsIndexBufferLost() : m_IndexDataLost;
}

void ThreadedVBO::SetVertexStreamMode(unsigned stream, StreamMode mode)
{
    // The range test must come first because it guards the array read; an unchanged mode costs no
    // command.
    if (stream >= kMaxStreams || m_StreamModes[stream] == uint8_t(mode))
        return;
    m_StreamModes[stream] = uint8_t(mode);
    if (!Writing())
    {
        if (VBO* real = GetRealBuffer())
            real->SetVertexStreamMode(stream, mode);
        return;
    }
    m_Client.Send<GfxCommand::VboSetVertexStreamMode>(m_Handle, stream, mode);
}

void ThreadedVBO::SetIndicesDynamic(bool dynamic)
{
    if (m_IndicesDynamic == dynamic)
        return;
    m_IndicesDynamic = dynamic;
    if (!Writing())
    {
        if (VBO* real = GetRealBuffer())
            real->SetIndicesDynamic(dynamic);
        return;
    }
    m_Client.Send<GfxCommand::VboSetIndicesDynamic>(m_Handle, dynamic);
}

void ThreadedVBO::UseAsStreamOutput()
{
    if (!Writing())
    {
        if (VBO* real = GetRealBuffer())
            real->UseAsStreamOutput();
        return;
    }
    m_Client.Send<GfxCommand::VboUseAsStreamOutput>(m_Handle);
}

int ThreadedVBO::GetRuntimeMemorySize() const
{
    const VBO* real = GetRealBuffer();
    return real != nullptr ? real->GetRuntimeMemorySize() : 0;
}

// Only marks the contents as lost. The next UpdateVertexData or UpdateIndexData clears its own
// flag.
void ThreadedVBO::ForgetGpuBuffers()
{
    m_VertexDataLost = true;
    m_IndexDataLost = true;
}

void ThreadedVBO::UnloadBuffers()
{
    // One flag covers all streams, so a single dynamic stream marks the whole vertex data lost.
    // The index flag is left alone.
    for (int s = 0; s < kMaxStreams; ++s)
        if (m_StreamModes[s] == kStreamModeDynamic)
            m_VertexDataLost = true;
}

// The dynamic buffer: chunks live here until they are committed, then only their used part travels.

bool ThreadedDynamicVBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices,
                                  RenderMode renderMode, void** outVertices, void** outIndices)
{
    m_LendsChunk = true;
    // Unknown channel bits are dropped before the stride is computed, so the mask and stride sent
    // later agree.
    m_LastChunkChannels = channelMask & kVertexChannelMaskAll;
    m_LastRenderMode = renderMode;
    m_LastChunkStride = uint32_t(GetVertexStride(m_LastChunkChannels));
    m_LastChunkVertices = maxVertices;
    // The real buffers take no indices for strips and quads.
    m_RequestedIndices = maxIndices != 0 && renderMode != kDrawTriangleStrip && renderMode != kDrawQuads;
    m_LastChunkIndices = m_RequestedIndices ? maxIndices : 0;
    // The pointers handed out lead into these arrays and hold only until the next GetChunk resizes
    // them.
    m_Vertices.resize(size_t(maxVertices) * m_LastChunkStride);
    m_Indices.resize(m_LastChunkIndices);
    *outVertices = m_Vertices.data();
    if (outIndices != nullptr)
        *outIndices = m_RequestedIndices ? m_Indices.data() : nullptr;
    return true;
}

void ThreadedDynamicVBO::ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices)
{
    m_LendsChunk = false;
    // The caller may claim no more than it reserved: with 100 vertices reserved, a claim of 120 is
    // cut to 100.
    actualVertices = std::min<uint32_t>(actualVertices, m_LastChunkVertices);
    actualIndices = m_RequestedIndices ? std::min<uint32_t>(actualIndices, m_LastChunkIndices) : 0;
    // A chunk that asked for indices but used none counts as empty. Nothing is sent, and DrawChunk
    // skips until a later chunk has content.
    if (actualVertices == 0 || (m_RequestedIndices && actualIndices == 0))
    {
        m_HasChunkToDraw = false;
        return;
    }
    m_HasChunkToDraw = true;
    m_Client.Send<GfxCommand::DynamicVboSubmitChunk>(
        GfxDynamicChunkBlock{m_LastChunkChannels, m_LastChunkStride, actualVertices, actualIndices, m_LastRenderMode},
        m_Vertices.data(), m_Indices.data());
    m_Client.Publish();
}

void ThreadedDynamicVBO::DrawChunk(const VertexChannelMap& channels)
{
    // The flag is not cleared by drawing, so one released chunk can be drawn several times with
    // different channels.
    if (!m_HasChunkToDraw)
        return;
    m_Client.BeforeDrawCall(false);
    m_Client.Send<GfxCommand::DynamicVboDrawChunk>(channels);
    m_Client.PublishAfterDraw();
}
