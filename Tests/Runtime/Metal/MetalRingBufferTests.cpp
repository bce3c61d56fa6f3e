/*
 * Checks how memory for GPU data is handed out: a ring that pads and grows, three copies of it
 * rotated by frame number, index scratch space, and plain buffers. Taking memory has two steps,
 * Reserve for the address and Advance to commit, so the tests follow offset and capacity between
 * the two. Buffer pointers are compared to tell reuse from replacement.
 */
#include <cstring>

#include "Platform/Metal/MetalDevice.h"
#include "Runtime/Metal/MetalRingBuffer.h"
#include "Tests/Support/MetalTestDevice.h"

namespace
{
using MetalRingBufferTest = MetalDeviceTest;

TEST_F(MetalRingBufferTest, ReservationsPadTo64AndGrowIntoAFreshBuffer)
{
    MetalRingBuffer ring;
    ASSERT_TRUE(ring.Reserve(*m_Device, 256));
    MetalBuffer* first = ring.buffer.Get();
    EXPECT_EQ(ring.capacity, 256u);
    const struct
    {
        size_t bytes;
        size_t offsetAfter;
    } steps[] = {{1, 64}, {64, 128}, {65, 256}};
    for (const auto& step : steps)
    {
        // Reserve leaves offset where it is; Advance moves it by the size rounded up to 64. From
        // 128, the 65 bytes count as 128 and fill the buffer exactly to 256.
        uint8_t* at = ring.Reserve(*m_Device, step.bytes);
        EXPECT_EQ(at, ring.Contents() + ring.offset);
        ring.Advance(step.bytes);
        EXPECT_EQ(ring.offset, step.offsetAfter) << step.bytes;
        EXPECT_EQ(ring.buffer.Get(), first);
    }
    // Full: the next reservation takes a buffer of the offset plus the padded size and starts it at 0.
    ring.Reserve(*m_Device, 100);
    EXPECT_NE(ring.buffer.Get(), first);
    EXPECT_EQ(ring.capacity, 256u + 128u);
    EXPECT_EQ(ring.buffer->Length(), 384u);
    EXPECT_EQ(ring.offset, 0u);
}

TEST_F(MetalRingBufferTest, ACopyIsReusedOnlyOnceItsFrameCompleted)
{
    MetalRingBuffer rings[3];
    for (int64_t frame = 0; frame < 3; ++frame)
    {
        // The last argument is the newest completed frame, and -1 means that none has completed.
        // Copies rotate by frame modulo 3, so frames 3 and 4 below come back to copies 0 and 1.
        MetalRingBuffer& ring = SelectMetalRing(rings, frame, -1);
        EXPECT_EQ(&ring, &rings[frame]);
        ring.Reserve(*m_Device, 1000);
        ring.Advance(1000);
    }
    // Frame 3 takes copy 0, whose frame 0 has completed: the same buffer from offset 0.
    MetalBuffer* kept = rings[0].buffer.Get();
    MetalRingBuffer& reused = SelectMetalRing(rings, 3, 0);
    EXPECT_EQ(&reused, &rings[0]);
    EXPECT_EQ(reused.offset, 0u);
    reused.Reserve(*m_Device, 1000);
    EXPECT_EQ(reused.buffer.Get(), kept);
    // Frame 4 takes copy 1, whose frame 1 the GPU may still read: a fresh buffer.
    MetalBuffer* busy = rings[1].buffer.Get();
    MetalRingBuffer& fresh = SelectMetalRing(rings, 4, 0);
    EXPECT_EQ(fresh.capacity, 0u);
    fresh.Reserve(*m_Device, 10);
    EXPECT_NE(fresh.buffer.Get(), busy);
    EXPECT_EQ(fresh.frame, 4);
}

TEST_F(MetalRingBufferTest, ScratchIndicesAreCappedAndQuadsIndexedAsTriangles)
{
    MetalIndexScratch scratch;
    scratch.Select(0, -1);
    size_t bytes = 0;
    // The request is cut to 64000 indices of two bytes each. The granted size comes back in bytes,
    // and a caller must not write more than that.
    uint16_t* indices = scratch.Reserve(*m_Device, 70000, &bytes);
    ASSERT_TRUE(indices);
    EXPECT_EQ(bytes, 128000u);
    EXPECT_EQ(scratch.Current().buffer->Length(), 131072u);
    scratch.Current().Advance(bytes);
    scratch.Reserve(*m_Device, 10, &bytes);
    EXPECT_EQ(bytes, 20u);
    EXPECT_EQ(scratch.Current().offset, 128000u);
    scratch.Release();

    MetalRef<MetalBuffer> quads = MetalRef<MetalBuffer>::Adopt(CreateMetalQuadIndexBuffer(*m_Device));
    // At six 16-bit indices a quad, 196560 bytes hold 16380 quads, whose highest index, 4 * 16380
    // - 1 = 65519, still fits in 16 bits. A wrong length stops the test before the comparisons
    // read the last quad.
    ASSERT_EQ(quads->Length(), 196560u);
    const uint16_t* q = static_cast<const uint16_t*>(quads->Contents());
    const uint16_t firstQuad[6] = {1, 2, 0, 2, 3, 0};
    EXPECT_EQ(std::memcmp(q, firstQuad, sizeof firstQuad), 0);
    const uint16_t last = uint16_t(4 * (kMetalQuadIndexQuads - 1));
    const uint16_t lastQuad[6] = {uint16_t(last + 1), uint16_t(last + 2), last, uint16_t(last + 2), uint16_t(last + 3), last};
    EXPECT_EQ(std::memcmp(q + 6 * (kMetalQuadIndexQuads - 1), lastQuad, sizeof lastQuad), 0);

    // A buffer of the same length is written in place; another length replaces it.
    MetalRef<MetalBuffer> buffer;
    size_t length = 0;
    const uint32_t a[4] = {1, 2, 3, 4}, b[2] = {5, 6};
    CreateOrUpdateMetalBuffer(*m_Device, buffer, a, sizeof a, &length);
    MetalBuffer* made = buffer.Get();
    EXPECT_EQ(length, 16u);
    // Going from 16 to 8 bytes replaces the buffer too, although the data would fit in the old
    // one.
    CreateOrUpdateMetalBuffer(*m_Device, buffer, b, 8, &length);
    EXPECT_NE(buffer.Get(), made);
    EXPECT_EQ(length, 8u);
    made = buffer.Get();
    const uint32_t c[2] = {7, 8};
    CreateOrUpdateMetalBuffer(*m_Device, buffer, c, 8, &length);
    EXPECT_EQ(buffer.Get(), made);
    EXPECT_EQ(std::memcmp(buffer->Contents(), c, 8), 0);
}
} // namespace
