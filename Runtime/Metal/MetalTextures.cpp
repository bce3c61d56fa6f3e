/*
 * Tracks the device's textures by id, makes samplers to match their settings, and works out which
 * mip levels an upload writes. The table maps an id to an entry from the pool; entries do not
 * move, so a pointer to one stays valid until its release. The sampling settings are packed into a
 * key, and the cache makes a sampler the first time it meets a key, so textures with equal
 * settings share one. The upload functions only calculate and touch no texture.
 */
#include "Runtime/Metal/MetalTextures.h"

#include <algorithm>
#include <cstring>

#include "Platform/Metal/MetalDevice.h"
#include "Runtime/Utilities/FormatToString.h"

uint64_t MetalTextureEntry::SamplerKey() const
{
    // Filter 2, wrap 1, anisotropy 4 and flags 1, after a zero word of 0, give 0x02010401.
    uint8_t bytes[8];
    std::memcpy(bytes, &zero, 4);
    bytes[4] = filter;
    bytes[5] = wrap;
    bytes[6] = anisotropy;
    bytes[7] = flags;
    // Big-endian packing keeps the maps' order that of the bytes.
    uint64_t key = 0;
    for (uint8_t b : bytes)
        key = key << 8 | b;
    return key;
}

MetalTextureEntryPool::Block::Block()
{
    // Each slot links to the one after it. The last holds 255, which is no slot, but freeCount
    // reaches 0 before that link would be followed.
    for (int i = 0; i < kBlockEntries; ++i)
        next[i] = uint8_t(i + 1);
}

MetalTextureEntry* MetalTextureEntryPool::Allocate()
{
    // The block used last is tried before a scan of them all, and a new one is added only when
    // none has room. Blocks are never removed.
    Block* block = m_LastAllocated && m_LastAllocated->freeCount ? m_LastAllocated : nullptr;
    for (size_t i = 0; !block && i < m_Blocks.size(); ++i)
        if (m_Blocks[i]->freeCount)
            block = m_Blocks[i].get();
    if (!block)
    {
        m_Blocks.push_back(std::make_unique<Block>());
        block = m_Blocks.back().get();
    }
    m_LastAllocated = block;
    const uint8_t index = block->firstFree;
    block->firstFree = block->next[index];
    --block->freeCount;
    return &block->entries[index];
}

void MetalTextureEntryPool::Free(MetalTextureEntry* entry)
{
    Block* block = m_LastFreed && m_LastFreed->Holds(entry) ? m_LastFreed : nullptr;
    for (size_t i = 0; !block && i < m_Blocks.size(); ++i)
        if (m_Blocks[i]->Holds(entry))
            block = m_Blocks[i].get();
    // An entry from no block is ignored. A known one must be freed just once, or its slot would be
    // in the free list twice.
    if (!block)
        return;
    m_LastFreed = block;
    *entry = MetalTextureEntry();
    // The freed slot becomes the head of the list, so it is the next one this block gives out.
    const uint8_t index = uint8_t(entry - block->entries);
    block->next[index] = block->firstFree;
    block->firstFree = index;
    ++block->freeCount;
}

MetalTextureEntry& MetalTextureTable::Register(TextureID id, MetalTexture* texture)
{
    MetalTextureEntry*& entry = m_Entries[id.m_ID];
    if (!entry)
        entry = m_Pool.Allocate();
    entry->texture = MetalRef<MetalTexture>(texture);
    return *entry;
}

MetalTextureEntry* MetalTextureTable::Find(TextureID id)
{
    const auto found = m_Entries.find(id.m_ID);
    return found == m_Entries.end() ? nullptr : found->second;
}

void MetalTextureTable::SetSampling(TextureID id, int filter, int wrap, int anisotropy, bool flag)
{
    if (MetalTextureEntry* entry = Find(id))
    {
        entry->filter = uint8_t(filter);
        entry->wrap = uint8_t(wrap);
        entry->anisotropy = uint8_t(anisotropy);
        const unsigned mip = MetalTextureEntry::kMipFlag;
        // Replaces the mip flag alone; a compare flag set before survives.
        entry->flags = uint8_t((entry->flags & ~mip) | (flag ? mip : 0u));
    }
}

MetalTexture* MetalTextureTable::GetNativeTexture(TextureID id)
{
    MetalTextureEntry* entry = Find(id);
    return entry ? entry->texture.Get() : nullptr;
}

void MetalTextureTable::SetLabel(TextureID id, const std::string& name)
{
    if (MetalTexture* texture = GetNativeTexture(id))
        texture->SetLabel(name);
}

void MetalTextureTable::Release(TextureID id)
{
    const auto found = m_Entries.find(id.m_ID);
    if (found == m_Entries.end())
        return;
    // The entry goes back to the pool first, because erasing the map's element loses the pointer.
    m_Pool.Free(found->second);
    m_Entries.erase(found);
}

MetalSamplerState* MetalSamplerCache::Get(MetalDevice& device, const MetalTextureEntry& entry)
{
    MetalRef<MetalSamplerState>& slot = m_Samplers[entry.SamplerKey()];
    if (slot)
        return slot.Get();
    MetalSamplerDescriptor d;
    const MetalSamplerMinMagFilter filter =
        entry.filter == 0 ? kMetalSamplerMinMagFilterNearest : kMetalSamplerMinMagFilterLinear;
    d.minFilter = d.magFilter = filter;
    d.mipFilter = entry.filter == 2 ? kMetalSamplerMipFilterLinear : kMetalSamplerMipFilterNearest;
    // Metal takes 1 to 16 here, so 0 leaves the descriptor's default and larger values are cut.
    if (entry.anisotropy != 0)
        d.maxAnisotropy = std::min<uint32_t>(entry.anisotropy, 16);
    const MetalSamplerAddressMode address =
        entry.wrap == 0 ? kMetalSamplerAddressModeRepeat : kMetalSamplerAddressModeClampToEdge;
    d.sAddressMode = d.tAddressMode = d.rAddressMode = address;
    if ((entry.flags & MetalTextureEntry::kCompareFlag) != 0)
    {
        d.compareEnabled = true;
        d.compareFunction = kMetalCompareFunctionLessEqual;
    }
    d.label = FormatToString("Sampler_flt%i_wrap%i", int(entry.filter), int(entry.wrap));
    slot = MetalRef<MetalSamplerState>::Adopt(device.NewSamplerState(d));
    return slot.Get();
}

MetalTextureUploadPlan PlanMetalTexture2DUpload(int width, int height, TextureFormat format, int mipCount,
                                                int skipLevels, int maxSize)
{
    MetalTextureUploadPlan plan;
    plan.width = width;
    plan.height = height;
    // At least one level is kept. For 64 x 16 with 7 levels and 3 to skip, skipping 3 or 2 would
    // leave a height of 2 or 4, so one is skipped: 32 x 8 with 6 levels.
    int skip = std::max(0, std::min(skipLevels, mipCount - 1));
    // Skipping never leaves a top level below 8 texels.
    while (skip > 0 && ((width >> skip) < 8 || (height >> skip) < 8))
        --skip;
    const auto skipOne = [&] {
        // The size has to be added before the halving, as it belongs to the level being passed
        // over.
        plan.skippedBytes += TextureFormat::CalculateImageSize(plan.width, plan.height, format);
        plan.width = std::max(1, plan.width / 2);
        plan.height = std::max(1, plan.height / 2);
        ++plan.skippedLevels;
    };
    while (plan.skippedLevels < skip)
        skipOne();
    // The size limit outranks the 8-texel rule: with a maximum of 4096, 8192 x 8 becomes 4096 x 4.
    // The last level is never skipped, so 8192 x 8192 with a single level ends as the replacement.
    while (plan.skippedLevels < mipCount - 1 && (plan.width > maxSize || plan.height > maxSize))
        skipOne();
    plan.levels = std::max(1, mipCount - plan.skippedLevels);
    if (plan.width > maxSize || plan.height > maxSize)
    {
        plan.replacement = true;
        plan.width = plan.height = 1;
        plan.levels = 1;
    }
    return plan;
}

int MetalCubeUploadLevels(TextureFormat format, int mipCount)
{
    const int minimum = (format == 32 || format == 33) ? 16 : GetMinimumMipSizeForFormat(format);
    // A minimum of 16 has a chain of 5 levels, so 8 levels from 128 down give 8 - 5 + 1 = 4: 128,
    // 64, 32 and 16. A shorter chain still uploads one level.
    const int minimumLevels = CalculateMipMapCount(minimum, minimum, 1);
    return mipCount < minimumLevels ? 1 : mipCount - minimumLevels + 1;
}
