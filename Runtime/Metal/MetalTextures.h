#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/Metal/MetalObject.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Image/TextureFormat.h"

class MetalDevice;
class MetalSamplerState;
class MetalTexture;

// A texture of the Metal device: the layer's texture and the sampling last set for it. The zero word and the
// four sampling bytes are the key of its sampler.
struct MetalTextureEntry
{
    MetalRef<MetalTexture> texture;
    uint32_t zero = 0;
    uint8_t filter = 0;     // 0 point, 1 bilinear, 2 trilinear
    uint8_t wrap = 0;       // 0 repeat, 1 clamp
    uint8_t anisotropy = 0; // 0 or 1 off
    uint8_t flags = 0;      // kMipFlag, kCompareFlag

    static constexpr uint8_t kMipFlag = 1;
    static constexpr uint8_t kCompareFlag = 2; // sampled with "less or equal" depth comparisons

    uint64_t SamplerKey() const;
};

// Entries in blocks of 255 with a free list through each block, so that registering a texture allocates nothing
// in the steady state.
class MetalTextureEntryPool
{
public:
    static constexpr int kBlockEntries = 255;

    MetalTextureEntry* Allocate();
    void Free(MetalTextureEntry* entry);
    size_t GetBlockCount() const { return m_Blocks.size(); }

private:
    struct Block
    {
        MetalTextureEntry entries[kBlockEntries];
        uint8_t next[kBlockEntries];
        uint8_t firstFree = 0;
        uint8_t freeCount = kBlockEntries;
        Block();
        bool Holds(const MetalTextureEntry* entry) const { return entry >= entries && entry < entries + kBlockEntries; }
    };
    std::vector<std::unique_ptr<Block>> m_Blocks;
    Block* m_LastAllocated = nullptr;
    Block* m_LastFreed = nullptr;
};

// The device's table from texture id to entry.
class MetalTextureTable
{
public:
    // Replaces the texture of a live id (its sampling stays), else enters a new entry with zero sampling.
    MetalTextureEntry& Register(TextureID id, MetalTexture* texture);
    MetalTextureEntry* Find(TextureID id);
    void SetSampling(TextureID id, int filter, int wrap, int anisotropy, bool flag);
    MetalTexture* GetNativeTexture(TextureID id);
    void SetLabel(TextureID id, const std::string& name);
    // Releases the texture and the entry; nothing for an id without one.
    void Release(TextureID id);
    size_t GetCount() const { return m_Entries.size(); }

private:
    MetalTextureEntryPool m_Pool;
    std::unordered_map<int32_t, MetalTextureEntry*> m_Entries;
};

// The device's samplers, one per sampler key, labelled "Sampler_flt<filter>_wrap<wrap>".
class MetalSamplerCache
{
public:
    MetalSamplerState* Get(MetalDevice& device, const MetalTextureEntry& entry);
    size_t GetCount() const { return m_Samplers.size(); }

private:
    std::map<uint64_t, MetalRef<MetalSamplerState>> m_Samplers;
};

// What a 2D upload writes: the levels skipped from the data, the size and number of the levels that remain, or
// the 1 x 1 replacement when even the smallest level is above the device's maximum.
struct MetalTextureUploadPlan
{
    int skippedLevels = 0;
    int skippedBytes = 0;
    int width = 0;
    int height = 0;
    int levels = 0;
    bool replacement = false;
};
constexpr int kMetalMaxTextureSize = 4096;
MetalTextureUploadPlan PlanMetalTexture2DUpload(int width, int height, TextureFormat format, int mipCount,
                                                int skipLevels, int maxSize = kMetalMaxTextureSize);
// The levels of a cube upload: down to the format's smallest level (16 for 4-bit PVRTC).
int MetalCubeUploadLevels(TextureFormat format, int mipCount);
