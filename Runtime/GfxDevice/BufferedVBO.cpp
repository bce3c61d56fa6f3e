#include <cstring>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/VBO.h"

BufferedVBO::~BufferedVBO()
{
    UnbufferVertexData();
}

void BufferedVBO::BufferVertexData(const VertexBufferData& data, const bool modeFlags[3])
{
    std::memcpy(m_CopyChannels, data.channels, sizeof(m_CopyChannels));
    uint32_t length = 0;
    bool copied[VertexBufferData::kStreamCount] = {};
    for (int s = 0; s < VertexBufferData::kStreamCount; ++s)
    {
        const uint8_t mode = m_StreamModes[s];
        m_CopyStreams[s] = StreamInfo();
        if (mode > 2 || !modeFlags[mode] || data.streams[s].channelMask == 0)
            continue;
        copied[s] = true;
        m_CopyStreams[s] = data.streams[s];
        m_CopyStreams[s].offset = length;
        length = (data.streams[s].stride * data.vertexCount + length + 15) & ~15u;
    }
    if (length + 16 != m_AllocatedSize)
    {
        UnbufferVertexData();
        m_AllocatedSize = length + 16;
        m_Copy = static_cast<uint8_t*>(LabeledMalloc(m_AllocatedSize, 32, kMemVertexData, kAllocateOptionNone,
                                                     __FILE__, __LINE__));
    }
    m_UsedSize = length;
    m_CopyVertexCount = data.vertexCount;
    if (data.buffer == nullptr)
        return;
    for (int s = 0; s < VertexBufferData::kStreamCount; ++s)
    {
        if (!copied[s])
            continue;
        const uint64_t bytes = uint64_t(data.vertexCount) * data.streams[s].stride;
        // A description whose stream reaches past its own data is not copied from beyond it.
        if (data.streams[s].offset > data.bufferSize || bytes > data.bufferSize - data.streams[s].offset)
            continue;
        std::memcpy(m_Copy + m_CopyStreams[s].offset, data.buffer + data.streams[s].offset, size_t(bytes));
    }
}

void BufferedVBO::BufferAllVertexData(const VertexBufferData& data)
{
    const bool all[3] = {true, true, true};
    BufferVertexData(data, all);
}

void BufferedVBO::BufferDynamicVertexData(const VertexBufferData& data)
{
    const bool dynamic[3] = {false, true, true};
    BufferVertexData(data, dynamic);
}

void BufferedVBO::UnbufferVertexData()
{
    if (m_Copy != nullptr)
        LabeledFree(m_Copy, kMemVertexData);
    m_Copy = nullptr;
    m_AllocatedSize = 0;
}

bool BufferedVBO::MapVertexStream(VertexStreamData& outData, unsigned stream)
{
    if (stream >= unsigned(kMaxStreams) || m_StreamModes[stream] == kStreamModeNoAccess || m_Copy == nullptr)
        return false;
    outData.buffer = m_Copy + m_CopyStreams[stream].offset;
    outData.channelMask = m_CopyStreams[stream].channelMask;
    outData.stride = m_CopyStreams[stream].stride;
    outData.vertexCount = m_CopyVertexCount;
    m_IsStreamMapped[stream] = true;
    return true;
}

void BufferedVBO::UnmapVertexStream(unsigned stream)
{
    if (stream < unsigned(kMaxStreams))
        m_IsStreamMapped[stream] = false;
}

uint8_t* BufferedVBO::GetChannelPointer(unsigned channel, uint32_t& outStride) const
{
    const ChannelInfo& info = m_CopyChannels[channel];
    if (info.dimension == 0)
    {
        outStride = 0;
        return nullptr;
    }
    const StreamInfo& stream = m_CopyStreams[info.stream];
    outStride = stream.stride;
    return m_Copy + stream.offset + info.offset;
}

void BufferedVBO::GetChannelPointers(uint8_t* outPointers[6], uint32_t outStrides[6]) const
{
    for (unsigned c = 0; c < 6; ++c)
        outPointers[c] = GetChannelPointer(c, outStrides[c]);
}

void BufferedVBO::GetChannelOffsets(uint32_t outOffsets[6], uint32_t outStrides[6]) const
{
    for (unsigned c = 0; c < 6; ++c)
    {
        const ChannelInfo& info = m_CopyChannels[c];
        const StreamInfo& stream = m_CopyStreams[info.stream];
        outOffsets[c] = stream.offset + info.offset;
        outStrides[c] = stream.stride;
    }
}
