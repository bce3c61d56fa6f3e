#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/Metal/MetalObject.h"

class MetalBuffer;
class MetalDevice;

// A per-frame sub-allocator of shared GPU memory. Every ring exists three times and the copy of the frame is
// picked by frame index modulo 3, so the CPU never writes bytes the GPU may still read.
struct MetalRingBuffer
{
    static constexpr size_t kAlignment = 64;
    static constexpr int kCopies = 3;

    MetalRef<MetalBuffer> buffer;
    // Bytes of the buffer that may be used; 0 makes the next reservation take a fresh buffer.
    size_t capacity = 0;
    size_t offset = 0;
    // The frame that last selected this copy; -1 before any.
    int64_t frame = -1;

    static size_t Padded(size_t bytes) { return (bytes + kAlignment - 1) / kAlignment * kAlignment; }

    // Room for `bytes` at Contents() + offset, growing into a buffer of its own when the frame needs more; the
    // caller advances the offset by the padded size of what it wrote.
    uint8_t* Reserve(MetalDevice& device, size_t bytes);
    uint8_t* Contents() const;
    void Advance(size_t bytes) { offset += Padded(bytes); }
};

// The copy of the frame from three: one the GPU may still read (its frame not yet completed) gets a fresh buffer
// at its next reservation; its offset starts at 0.
MetalRingBuffer& SelectMetalRing(MetalRingBuffer (&rings)[MetalRingBuffer::kCopies], int64_t frame,
                                 int64_t lastCompletedFrame);

// A buffer of shared memory with the bytes, or zero-filled when there are none.
MetalBuffer* CreateMetalBuffer(MetalDevice& device, const void* bytes, size_t length);
// A new buffer when there is none or its length differs (the old one released), else the bytes copied into it.
void CreateOrUpdateMetalBuffer(MetalDevice& device, MetalRef<MetalBuffer>& buffer, const void* bytes, size_t length,
                               size_t* outLength);

// Index data made on the fly (quads as triangles, custom indices): three rings shared by all buffers.
class MetalIndexScratch
{
public:
    static constexpr size_t kMaxBytes = 128000;
    static constexpr size_t kMinimumBuffer = 131072;

    // Room for `count` 16-bit indices, at most 64000; *bytes gets the bytes reserved.
    uint16_t* Reserve(MetalDevice& device, size_t count, size_t* bytes);
    void Select(int64_t frame, int64_t lastCompletedFrame) { m_Current = &SelectMetalRing(m_Rings, frame, lastCompletedFrame); }
    MetalRingBuffer& Current() { return *m_Current; }
    void Release();

private:
    MetalRingBuffer m_Rings[MetalRingBuffer::kCopies];
    MetalRingBuffer* m_Current = &m_Rings[0];
};

// 16380 quads as triangles: quad q (vertices 4q to 4q + 3) as (4q + 1, 4q + 2, 4q) and (4q + 2, 4q + 3, 4q).
constexpr int kMetalQuadIndexQuads = 16380;
MetalBuffer* CreateMetalQuadIndexBuffer(MetalDevice& device);
