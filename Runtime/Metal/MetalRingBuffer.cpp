/*
 * Hands out CPU-writable GPU memory that is refilled frame by frame, and builds plain buffers and
 * the index list that draws quads as triangles. Selecting a frame rewinds one of three rings; a
 * reservation yields space at its offset, which the caller moves on after writing. Reserving can
 * replace the buffer and reset the offset, so both must be read afterwards.
 */
#include "Runtime/Metal/MetalRingBuffer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Platform/Metal/MetalDevice.h"

uint8_t* MetalRingBuffer::Reserve(MetalDevice& device, size_t bytes)
{
    const size_t padded = Padded(bytes);
    // With a capacity of 256 and the offset at 192, 100 bytes pad to 128; 320 is too much, so a
    // 320-byte buffer starts at offset 0.
    if (!buffer || offset + padded > capacity)
    {
        // The old buffer stays alive while queued commands use it.
        buffer = MetalRef<MetalBuffer>::Adopt(device.NewBuffer(offset + padded));
        capacity = offset + padded;
        offset = 0;
    }
    return Contents() + offset;
}

uint8_t* MetalRingBuffer::Contents() const
{
    return buffer ? static_cast<uint8_t*>(buffer->Contents()) : nullptr;
}

MetalRingBuffer& SelectMetalRing(MetalRingBuffer (&rings)[MetalRingBuffer::kCopies], int64_t frame,
                                 int64_t lastCompletedFrame)
{
    // Frame 7 picks copy 1, which frame 4 used. If only frame 3 has completed, the capacity of 0
    // forces a new buffer.
    MetalRingBuffer& ring = rings[size_t(frame % MetalRingBuffer::kCopies)];
    if (ring.frame > lastCompletedFrame)
        ring.capacity = 0;
    ring.frame = frame;
    ring.offset = 0;
    return ring;
}

MetalBuffer* CreateMetalBuffer(MetalDevice& device, const void* bytes, size_t length)
{
    return bytes ? device.NewBuffer(bytes, length) : device.NewBuffer(length);
}

void CreateOrUpdateMetalBuffer(MetalDevice& device, MetalRef<MetalBuffer>& buffer, const void* bytes, size_t length,
                               size_t* outLength)
{
    // With no bytes and an equal length, the present contents stay.
    if (!buffer || buffer->Length() != length)
        buffer = MetalRef<MetalBuffer>::Adopt(CreateMetalBuffer(device, bytes, length));
    else if (bytes)
        std::memcpy(buffer->Contents(), bytes, length);
    if (outLength)
        *outLength = buffer->Length();
}

uint16_t* MetalIndexScratch::Reserve(MetalDevice& device, size_t count, size_t* bytes)
{
    // A longer request is cut, not refused, so the caller must write no more than *bytes.
    const size_t size = std::min(count * 2, kMaxBytes);
    MetalRingBuffer& ring = *m_Current;
    if (!ring.buffer)
    {
        ring.buffer = MetalRef<MetalBuffer>::Adopt(device.NewBuffer(std::max(size, kMinimumBuffer)));
        ring.capacity = ring.buffer->Length();
        ring.offset = 0;
    }
    uint8_t* at = ring.Reserve(device, size);
    if (bytes)
        *bytes = size;
    return reinterpret_cast<uint16_t*>(at);
}

void MetalIndexScratch::Release()
{
    for (MetalRingBuffer& ring : m_Rings)
        ring = MetalRingBuffer();
    m_Current = &m_Rings[0];
}

MetalBuffer* CreateMetalQuadIndexBuffer(MetalDevice& device)
{
    std::vector<uint16_t> indices(size_t(kMetalQuadIndexQuads) * 6);
    for (int q = 0; q < kMetalQuadIndexQuads; ++q)
    {
        // The last quad ends at vertex 65519, so every index fits in 16 bits.
        const uint16_t v = uint16_t(4 * q);
        const uint16_t quad[6] = {uint16_t(v + 1), uint16_t(v + 2), v, uint16_t(v + 2), uint16_t(v + 3), v};
        std::memcpy(&indices[size_t(q) * 6], quad, sizeof quad);
    }
    return device.NewBuffer(indices.data(), indices.size() * sizeof(uint16_t));
}
