/*
 * Follows GL data buffers through their life: acquired from the manager, marked as used, released,
 * held as pending while recently used, then pooled for reuse until they are retired. All of this
 * is timed by the manager's frame counter, which the tests step by hand. Sizes and frame numbers
 * sit right at the limits where the behaviour changes. The fixture creates the render target
 * before a test touches any buffer.
 */
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include "Runtime/Core/Allocator/OutsideAllocationRegistry.h"
#include "Runtime/GfxDevice/GLES/DataBufferGLES30.h"
#include "Support/ImageTest.h"
#include "Support/LogCapture.h"

namespace
{
class DataBuffers : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(target.Create(4, 4, &error)) << error;
    }
    // Steps one frame at a time, so the manager does its per-frame work for each frame in between.
    // Does nothing if the frame has already been reached.
    void AdvanceTo(uint32_t frame)
    {
        while (manager.GetFrame() < frame)
            manager.AdvanceFrame();
    }
    // Declared before the manager, so the manager is destroyed first, while the target still
    // exists.
    ImageTestTarget target;
    DataBufferManagerGLES30 manager;
};

TEST_F(DataBuffers, ABufferUsedLastFrameWaitsAFrameBeforeItIsPooled)
{
    AdvanceTo(5);
    DataBufferGLES30* buffer = manager.AcquireBuffer(64, 0);
    buffer->MarkUsed();
    AdvanceTo(6);
    buffer->Release();
    // Used in frame 5 and released in frame 6, the buffer is one frame old and has to wait; in
    // frame 7 it is two frames old and moves to the pool.
    EXPECT_EQ(manager.GetPendingCount(), 1u);
    EXPECT_EQ(manager.GetPooledCount(0), 0u);
    AdvanceTo(7);
    EXPECT_EQ(manager.GetPendingCount(), 0u);
    EXPECT_EQ(manager.GetPooledCount(0), 1u);
    // Back out of the pool for a request it fits.
    EXPECT_EQ(manager.AcquireBuffer(40, 0), buffer);
    buffer->Release();
}

TEST_F(DataBuffers, APooledBufferServesRequestsDownToJustOverHalfItsSize)
{
    DataBufferGLES30* a = manager.AcquireBuffer(1999, 3);
    DataBufferGLES30* b = manager.AcquireBuffer(2000, 3);
    AdvanceTo(3);
    a->Release();
    b->Release();
    // A pooled buffer fits when it is smaller than twice the request: 1999 < 2 * 1000 is taken,
    // while 2000 is not and stays in the pool, so the next request gets a new buffer.
    EXPECT_EQ(manager.AcquireBuffer(1000, 3), a);
    DataBufferGLES30* fresh = manager.AcquireBuffer(1000, 3);
    EXPECT_NE(fresh, b);
    EXPECT_EQ(fresh->GetSize(), 1000);
    // Another binding's pool is never searched.
    DataBufferGLES30* other = manager.AcquireBuffer(2000, 0);
    EXPECT_NE(other, b);
    for (DataBufferGLES30* buffer : {a, fresh, other})
        buffer->Release();
}

TEST_F(DataBuffers, LargeBuffersAreRetiredSoonerThanSmallOnes)
{
    AdvanceTo(100);
    DataBufferGLES30* large = manager.AcquireBuffer(600000, 1);
    DataBufferGLES30* small = manager.AcquireBuffer(60, 1);
    large->SetStorage(600000, nullptr);
    OutsideAllocation record;
    // The registry knows a buffer's storage by its GL name with the top two bits set.
    EXPECT_TRUE(FindOutsideAllocation(large->GetName() | 0xC0000000u, record));
    large->MarkUsed();
    small->MarkUsed();
    large->Release();
    small->Release();
    // Both were last used in frame 100. The large one is still pooled after 9 frames and gone
    // after 10; the small one is still there after 50 and gone after 60.
    AdvanceTo(109);
    EXPECT_EQ(manager.GetPooledCount(1), 2u);
    AdvanceTo(110);
    EXPECT_EQ(manager.GetPooledCount(1), 1u);
    AdvanceTo(150);
    EXPECT_EQ(manager.GetPooledCount(1), 1u);
    AdvanceTo(160);
    EXPECT_EQ(manager.GetPooledCount(1), 0u);
}

TEST_F(DataBuffers, StorageUpdatesAndTheFallbackBinding)
{
    DataBufferGLES30* buffer = manager.AcquireBuffer(16, 0);
    const uint8_t bytes[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // A first update of the whole buffer allocates it with the data.
    buffer->Update(0, 16, bytes);
    EXPECT_TRUE(buffer->HasStorage());
    // Storage grows but does not shrink: asking for 8 keeps the 16 bytes, asking for 32 enlarges
    // them.
    buffer->EnsureStorage(8);
    EXPECT_EQ(buffer->GetSize(), 16);
    buffer->EnsureStorage(32);
    EXPECT_EQ(buffer->GetSize(), 32);
    buffer->Release();

    LogCapture log;
    DataBufferManagerGLES30 other;
    // 7 is rejected twice, as binding and as usage, yet a usable buffer comes back with a fallback
    // target and usage.
    DataBufferGLES30* invalid = other.AcquireBuffer(4, 7);
    EXPECT_EQ(log.Console(), "ERROR: Invalid DataBufferGLES30 binding: 7\nERROR: Invalid DataBufferGLES30 usage: 7\n");
    EXPECT_EQ(invalid->GetTarget(), unsigned(GL_COPY_WRITE_BUFFER));
    EXPECT_EQ(invalid->GetUsage(), unsigned(GL_DYNAMIC_DRAW));
    // Deleted directly instead of released, so the manager is not asked to pool a buffer under
    // binding 7.
    delete invalid;
}

TEST_F(DataBuffers, AContextLossFreesEveryHeldBufferWithoutTouchingGL)
{
    AdvanceTo(4);
    DataBufferGLES30* pending = manager.AcquireBuffer(8, 5);
    DataBufferGLES30* pooled = manager.AcquireBuffer(8, 6);
    // Marking just one of the two puts one buffer in each list, so the call below has to empty
    // both.
    pending->MarkUsed();
    pending->Release();
    pooled->Release();
    EXPECT_EQ(manager.GetPendingCount(), 1u);
    EXPECT_EQ(manager.GetPooledCount(6), 1u);
    manager.ForgetAllBuffers();
    EXPECT_EQ(manager.GetPendingCount(), 0u);
    EXPECT_EQ(manager.GetPooledCount(5) + manager.GetPooledCount(6), 0u);
}
} // namespace
