/*
 * Checks the memory and curve readers used for clip playback, then the stored form of a clip. The
 * allocator tests follow block counts and capacities as requests arrive. The sampler tests lay a
 * clip by hand over a local vector and compare samples with values that can be worked out on
 * paper. The streamed sampler keeps its scan position between calls, so the order of its Sample
 * calls is part of the test. The last test writes a clip, patches the bytes, reads them into a
 * second clip and writes that one again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "Runtime/Animation/ClipMuscleConstant.h"
#include "Runtime/Animation/KinemoMemory.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Tests/Runtime/Animation/AnimationTestSupport.h"

namespace
{
using kinemo::memory::ChainedAllocator;

TEST(ChainedAllocator, GrowsByBlocksAndFitsWithTheLargestAlignmentGap)
{
    ChainedAllocator allocator(4096);
    EXPECT_NE(allocator.Allocate(1, 1), nullptr);
    ASSERT_EQ(allocator.GetBlockCount(), 1);
    EXPECT_EQ(allocator.GetBlockCapacity(0), 4096u);

    // Larger than a block: a block of its own, then a new block for what follows.
    EXPECT_NE(allocator.Allocate(5000, 1), nullptr);
    ASSERT_EQ(allocator.GetBlockCount(), 2);
    EXPECT_EQ(allocator.GetBlockCapacity(1), 5000u);
    // Block 0 still has 4095 bytes free, but only the newest block is tried, and its 5000 bytes
    // are all taken.
    EXPECT_NE(allocator.Allocate(8, 1), nullptr);
    EXPECT_EQ(allocator.GetBlockCount(), 3);
    EXPECT_EQ(allocator.GetBlockCapacity(2), 4096u);

    allocator.ReleaseAll();
    EXPECT_EQ(allocator.GetBlockCount(), 0);
    allocator.Reserve(0);
    EXPECT_EQ(allocator.GetBlockCount(), 0);
    // A reserve opens a block of exactly the size asked for, even below the 4096 default.
    allocator.Reserve(100);
    ASSERT_EQ(allocator.GetBlockCount(), 1);
    EXPECT_EQ(allocator.GetBlockCapacity(0), 100u);

    // 48 of 64 bytes used: 16 more would fit after aligning, but the test keeps 15 bytes of slack.
    ChainedAllocator small(64);
    // With the slack, the third request needs 32 + 16 + 15 = 63 of the 64 bytes and stays; the
    // fourth needs 48 + 16 + 15 = 79 and opens a second block.
    for (int i = 0; i < 3; ++i)
    {
        void* p = small.Allocate(16, 16);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
    }
    EXPECT_EQ(small.GetBlockCount(), 1);
    void* p = small.Allocate(16, 16);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
    EXPECT_EQ(small.GetBlockCount(), 2);
    // These sizes end off a multiple of 16, so the pointer after each is aligned only if padding
    // goes in before it.
    for (uint32_t size : {1u, 3u, 7u, 13u})
        EXPECT_EQ(reinterpret_cast<uintptr_t>(small.Allocate(size, 16)) % 16, 0u);
}

TEST(ChainedAllocator, BytesUsedReservedAgainHoldTheSameRequestsInOneBlock)
{
    // The 100-byte request alone exceeds the 64-byte block, so the chain must span several.
    const std::vector<std::pair<uint32_t, uint32_t>> requests = {{40, 16}, {3, 1}, {100, 4}, {64, 16}, {7, 8}};
    ChainedAllocator chain(64);
    for (const auto& [size, alignment] : requests)
        ASSERT_NE(chain.Allocate(size, alignment), nullptr);
    EXPECT_GT(chain.GetBlockCount(), 1);

    ChainedAllocator one(64);
    // The extra 15 bytes are the slack of the fit check; without them the last request could open
    // a second block.
    one.Reserve(chain.GetBytesUsed() + 15);
    for (const auto& [size, alignment] : requests)
    {
        void* p = one.Allocate(size, alignment);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignment, 0u);
    }
    EXPECT_EQ(one.GetBlockCount(), 1);
    EXPECT_EQ(ChainedAllocator(64).GetBytesUsed(), 0u);
}

// Gives a float's bit pattern, since the stream keeps times and coefficients in the same 32-bit
// words as key counts and curve indices. Copying the bytes avoids breaking the aliasing rules.
uint32_t Bits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

// A frame is its time and key count, then five words a key: the curve index and four coefficients,
// the third being the slope and the last the value at the key's time. The frames take 7, 2 and 12
// words, so the scan stands at 28, 36 and 84 bytes after them.
TEST(StreamedClipSampler, ScansFramesForwardAndRestartsWhenTimeGoesBack)
{
    // Frames: at 0 curve 0 rises with slope 1; at 0.5 no keys; at 1 curve 0 holds 7 and a key of curve 9
    // (past the clip's curves) is skipped.
    std::vector<uint32_t> words = {Bits(0.0f), 1, 0, Bits(0.0f), Bits(0.0f), Bits(1.0f), Bits(0.0f),
                                   Bits(0.5f), 0,
                                   Bits(1.0f), 2, 0, Bits(0.0f), Bits(0.0f), Bits(0.0f), Bits(7.0f),
                                   9, Bits(0.0f), Bits(0.0f), Bits(0.0f), Bits(1.0f)};
    kinemo::StreamedClip clip;
    clip.curveCount = 1;
    clip.data.count = uint32_t(words.size());
    clip.data.data.Set(words.data());
    kinemo::StreamedClipSampler sampler(clip);
    float value = -1.0f;
    sampler.Sample(0.25f, &value);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(sampler.GetScanPosition(), 28u);
    // The frame without keys takes 8 bytes of the scan.
    sampler.Sample(0.6f, &value);
    EXPECT_EQ(sampler.GetScanPosition(), 36u);
    // The key from time 0 stays in force through the empty frame: 0 + 1 * 0.6, not measured anew
    // from 0.5.
    EXPECT_FLOAT_EQ(value, 0.6f);
    sampler.Sample(2.0f, &value);
    EXPECT_FLOAT_EQ(value, 7.0f);
    EXPECT_EQ(sampler.GetScanPosition(), uint32_t(words.size() * 4));
    // The curve now holds 7 from the last frame, so going back works only by reading the stream
    // from its start again.
    sampler.Sample(0.1f, &value);
    EXPECT_FLOAT_EQ(value, 0.1f);

    // A frame claiming more keys than remain ends the scan at the data's end.
    words[1] = 1000;
    // A new sampler meets the changed first frame: 1000 keys would take 20000 bytes where 76
    // follow the frame's header.
    kinemo::StreamedClipSampler damaged(clip);
    damaged.Sample(5.0f, &value);
    EXPECT_EQ(damaged.GetScanPosition(), uint32_t(words.size() * 4));
}

// The frame position is time * 10. At -0.05 it is -0.5, and frames 0 and 1 are extended backwards:
// 0 - 0.5 * 10 = -5. From one whole frame before the start, the first sample is held; past frame
// 2, the last.
TEST(DenseClip, SamplesClampedFramesAndExtrapolatesJustBeforeTheStart)
{
    std::vector<float> samples = {0.0f, 10.0f, 20.0f};
    kinemo::DenseClip clip{};
    clip.m_FrameCount = 3;
    clip.m_CurveCount = 1;
    clip.m_SampleRate = 10.0f;
    clip.m_BeginTime = 0.0f;
    clip.m_SampleArray.count = 3;
    clip.m_SampleArray.data.Set(samples.data());
    struct Case
    {
        float time, expected;
    };
    for (const Case& c : {Case{-0.2f, 0.0f}, Case{-0.1f, 0.0f}, Case{-0.05f, -5.0f}, Case{0.15f, 15.0f},
                          Case{0.2f, 20.0f}, Case{0.5f, 20.0f}})
        EXPECT_NEAR(kinemo::SampleDenseCurve(clip, 0, c.time), c.expected, 1e-4f) << c.time;
    // Counts the samples cannot hold use only the whole frames.
    clip.m_FrameCount = 50;
    // Time 4 is frame 40, inside the claimed 50, but three samples of one curve make three frames,
    // so the last one answers.
    EXPECT_NEAR(kinemo::SampleDenseCurve(clip, 0, 4.0f), 20.0f, 1e-4f);
    // Curve 1 is past the curve count and reads as 0.
    EXPECT_EQ(kinemo::SampleDenseCurve(clip, 1, 0.1f), 0.0f);
}

class ClipBlobTest : public AnimationTest
{
};

TEST_F(ClipBlobTest, AClipWithoutItsRecordsStoresThemZeroedAndReadsThemBack)
{
    auto* clip = CreateObjectFromCode<AnimationClip>();
    m_Clips.push_back(clip->GetInstanceID());
    clip->SetAnimationType(AnimationClip::kGeneric);
    std::vector<uint8_t> bytes;
    WriteObjectToBuffer(*clip, bytes, 0);
    // The stored size (after the empty name and the fields before it) made non-zero so the blob is kept.
    const uint32_t size = 1;
    // The offset 68 is tied to the stored layout of an unnamed clip: a field added before the size
    // moves it, and this copy would then patch something else.
    std::memcpy(bytes.data() + 68, &size, 4);
    auto* read = CreateObjectFromCode<AnimationClip>();
    m_Clips.push_back(read->GetInstanceID());
    ReadObjectFromBuffer(*read, bytes, 0);
    kinemo::ClipMuscleConstant* muscle = read->GetMuscleClip();
    ASSERT_NE(muscle, nullptr);
    ASSERT_NE(muscle->m_Clip.Get(), nullptr);
    const kinemo::Clip& records = *muscle->m_Clip.Get();
    EXPECT_EQ(records.m_StreamedClip.data.count, 0u);
    EXPECT_TRUE(records.m_StreamedClip.data.data.IsNull());
    EXPECT_EQ(records.m_DenseClip.m_FrameCount, 0);
    EXPECT_EQ(records.m_ConstantClip.data.count, 0u);
    ASSERT_NE(records.m_Binding.Get(), nullptr);
    EXPECT_EQ(records.m_Binding->m_ValueArray.count, 0u);
    // Not every default is zero: the stop time is 1, which the clip's length matches, and the
    // index entry is -1.
    EXPECT_FLOAT_EQ(muscle->m_StopTime, 1.0f);
    EXPECT_EQ(muscle->m_IndexArray[0], -1);
    EXPECT_FLOAT_EQ(read->GetLength(), 1.0f);

    // And writes the same bytes again.
    std::vector<uint8_t> again;
    // The comparison is with the patched bytes, so the size of 1 has to survive the round trip
    // too.
    WriteObjectToBuffer(*read, again, 0);
    EXPECT_EQ(again, bytes);
}

} // namespace
