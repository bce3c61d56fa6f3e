/*
 * Checks a texture's way from upload to sampling: which mip levels are sent, how an ID leads to a
 * native texture and its sampling values, and which sampler those values select. Upload plans are
 * worked out from numbers alone, so their test needs no device. The table keeps one entry per ID,
 * the sampler cache goes by the values in an entry, and a pool hands out entries in blocks.
 */
#include "Platform/Metal/MetalDevice.h"
#include "Runtime/Metal/MetalTextures.h"
#include "Tests/Support/MetalTestDevice.h"

namespace
{
using MetalTexturesTest = MetalDeviceTest;

TEST(MetalTextureUploads, LevelsAreSkippedByTheRequestAndTheMaximumSize)
{
    // Levels are dropped on request or because the top one is too large. 256x64 with a skip of 2
    // starts at 64x16 and keeps 9 - 2 = 7 levels; 8192 with 14 levels drops one. A lone level
    // cannot be dropped: 64x64 ignores its skip of 5, and 8192 becomes a 1x1 replacement.
    const struct
    {
        int width, height, mips, skip;
        int skipped, topWidth, levels;
        bool replacement;
    } rows[] = {
        // Skipping 3 of 16x16 would leave 2x2: only one level is skipped (level 2 would be 4x4).
        {16, 16, 5, 3, 1, 8, 4, false},
        {8192, 8192, 14, 0, 1, 4096, 13, false},
        {8192, 8192, 1, 0, 0, 1, 1, true},
        {256, 64, 9, 2, 2, 64, 7, false},
        {64, 64, 1, 5, 0, 64, 1, false},
    };
    for (const auto& row : rows)
    {
        const MetalTextureUploadPlan plan =
            PlanMetalTexture2DUpload(row.width, row.height, TextureFormat::ARGB32, row.mips, row.skip);
        EXPECT_EQ(plan.skippedLevels, row.skipped) << row.width << " " << row.skip;
        EXPECT_EQ(plan.width, row.topWidth) << row.width << " " << row.skip;
        EXPECT_EQ(plan.levels, row.levels) << row.width << " " << row.skip;
        EXPECT_EQ(plan.replacement, row.replacement) << row.width << " " << row.skip;
    }
    // Only level 0 is skipped, at four bytes a pixel.
    EXPECT_EQ(PlanMetalTexture2DUpload(8192, 8192, TextureFormat::ARGB32, 14, 0).skippedBytes, 8192 * 8192 * 4);
    // A 4-bit PVRTC cube of 256 with 9 levels stops at 16 x 16; formats down to 1 x 1 upload all.
    EXPECT_EQ(MetalCubeUploadLevels(TextureFormat::PVRTC_RGB4, 9), 5);
    // Three levels mean a cube of 4, already below the 16 x 16 stop, yet one level is still
    // uploaded: the count does not fall to 0.
    EXPECT_EQ(MetalCubeUploadLevels(TextureFormat::PVRTC_RGBA4, 3), 1);
    EXPECT_EQ(MetalCubeUploadLevels(TextureFormat::ARGB32, 9), 9);
}

TEST_F(MetalTexturesTest, TheTableKeepsSamplingAcrossRegistrationsAndSamplersAreShared)
{
    MetalTextureTable table;
    MetalRef<MetalTexture> a = NewTexture(kMetalPixelFormatRGBA8Unorm, 4, 4);
    MetalRef<MetalTexture> b = NewTexture(kMetalPixelFormatRGBA8Unorm, 8, 8);
    const TextureID id(7), unknown(8);
    MetalTextureEntry& entry = table.Register(id, a.Get());
    EXPECT_EQ(entry.SamplerKey(), 0u);
    table.SetSampling(id, 2, 1, 32, true);
    // Setting values for an ID that was never registered creates no entry.
    table.SetSampling(unknown, 1, 1, 1, false);
    EXPECT_EQ(table.Find(unknown), nullptr);
    // Registering the ID again swaps the texture but keeps the entry and its sampling values, so
    // they need not be set a second time.
    EXPECT_EQ(&table.Register(id, b.Get()), &entry);
    EXPECT_EQ(table.GetNativeTexture(id), b.Get());
    EXPECT_EQ(entry.filter, 2);
    EXPECT_EQ(entry.flags, 1);
    table.SetLabel(id, "grass");
    EXPECT_EQ(b->GetLabel(), "grass");

    MetalSamplerCache samplers;
    MetalSamplerState* sampler = samplers.Get(*m_Device, entry);
    ASSERT_TRUE(sampler);
    EXPECT_EQ(sampler->GetDescriptor().label, "Sampler_flt2_wrap1");
    // The requested 32 is clamped to 16, the most that Metal accepts.
    EXPECT_EQ(sampler->GetDescriptor().maxAnisotropy, 16u);
    EXPECT_EQ(sampler->GetDescriptor().mipFilter, kMetalSamplerMipFilterLinear);
    EXPECT_EQ(sampler->GetDescriptor().sAddressMode, kMetalSamplerAddressModeClampToEdge);
    // Samplers are shared by filter, wrap, anisotropy and flags, not by the entry's address. A
    // second entry with equal values gets the same sampler, and changing flags alone gives
    // another.
    MetalTextureEntry same = MetalTextureEntry();
    same.filter = 2, same.wrap = 1, same.anisotropy = 32, same.flags = 1;
    EXPECT_EQ(samplers.Get(*m_Device, same), sampler);
    same.flags = 0;
    EXPECT_NE(samplers.Get(*m_Device, same), sampler);
    MetalTextureEntry point;
    const MetalSamplerDescriptor& repeat = samplers.Get(*m_Device, point)->GetDescriptor();
    EXPECT_EQ(repeat.label, "Sampler_flt0_wrap0");
    EXPECT_EQ(repeat.minFilter, kMetalSamplerMinMagFilterNearest);
    EXPECT_EQ(repeat.tAddressMode, kMetalSamplerAddressModeRepeat);
    EXPECT_EQ(repeat.maxAnisotropy, 1u);
    EXPECT_EQ(samplers.GetCount(), 3u);

    table.Release(id);
    table.Release(unknown);
    EXPECT_EQ(table.Find(id), nullptr);
    EXPECT_EQ(table.GetCount(), 0u);
    EXPECT_EQ(b->GetReferenceCount(), 1) << "the table let its texture go";
}

TEST(MetalTextureEntries, ThePoolHandsOutBlocksOf255)
{
    MetalTextureEntryPool pool;
    std::vector<MetalTextureEntry*> entries;
    for (int i = 0; i < 300; ++i)
        entries.push_back(pool.Allocate());
    EXPECT_EQ(pool.GetBlockCount(), 2u);
    EXPECT_EQ(entries[1] - entries[0], 1);
    // Freed entries of the block in use come back first, last freed first.
    pool.Free(entries[299]);
    pool.Free(entries[298]);
    EXPECT_EQ(pool.Allocate(), entries[298]);
    EXPECT_EQ(pool.Allocate(), entries[299]);
    // One freed in the first block is found once the block in use is full, before a new block is made.
    pool.Free(entries[10]);
    // The first 300 allocations left 510 - 300 = 210 entries of the second block, and this loop
    // takes exactly those.
    for (int i = 300; i < 2 * MetalTextureEntryPool::kBlockEntries; ++i)
        pool.Allocate();
    EXPECT_EQ(pool.GetBlockCount(), 2u);
    EXPECT_EQ(pool.Allocate(), entries[10]);
    pool.Allocate();
    EXPECT_EQ(pool.GetBlockCount(), 3u);
}
} // namespace
