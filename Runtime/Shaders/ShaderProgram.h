#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/VertexChannelMap.h"
#include "Runtime/Tintora/ShaderErrors.h"

class GfxThreadableDevice;
class GpuProgram;
class GpuProgramParameters;
class GpuProgramUniforms;

namespace Tintora
{
class Pass;
class PropertySheet;

// One compiled variant of a program, for one set of shader keywords.
class SubProgram
{
public:
    // Asks the device for the GPU program; compile errors replace the contents of errors.
    SubProgram(const char* source, ShaderErrors& errors);
    ~SubProgram();
    SubProgram(const SubProgram&) = delete;
    SubProgram& operator=(const SubProgram&) = delete;

    GpuProgram* GetGpuProgram() const { return m_GpuProgram; }
    // The device's parameter set for a variant selector (0-3, the device's fog mode).
    GpuProgramParameters& GetParameters(int set = 0) const { return *m_Parameters[set & 3]; }
    GpuProgramUniforms& GetUniforms(int set = 0) const;
    // Has the device build the program's variant for the fog mode on first use; returns the set to draw with:
    // the fog mode, or 0 when the program has no variant of its own for it (or building it failed).
    int PrepareSet(int fogMode);
    // The same through the device given (a threaded client prepares through its worker).
    int PrepareSet(int fogMode, GfxThreadableDevice& device);
    VertexChannelMap& GetChannels() { return m_Channels; }
    const VertexChannelMap& GetChannels() const { return m_Channels; }
    // Set when the GPU program exists but exceeds what the device can bind.
    void MarkFailed() { m_Failed = true; }
    bool HasFailed() const { return m_Failed; }

private:
    // One description serves every variant selector, unless the device's program has fog variants of its own.
    GpuProgramParameters* m_Parameters[4] = {};
    VertexChannelMap m_Channels;
    GpuProgram* m_GpuProgram = nullptr;
    bool m_Failed = false;
};

// The variants of one program slot of a pass, with the choice of variant cached per keyword set.
class Program
{
public:
    Program(int expectedCount, int programType);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void Retain() { m_RefCount.fetch_add(1, std::memory_order_acq_rel); }
    void Release();
    int GetRefCount() const { return m_RefCount.load(); }

    // Takes the sub-program; a variant the device cannot run is destroyed and makes the program unusable.
    void AddSubProgram(SubProgram* subProgram, uint64_t keywordMask);
    bool IsUsable() const { return (m_HasSubPrograms || m_DefaultIndex != -1) && !m_RejectedSubProgram; }
    SubProgram* GetSubProgram(uint64_t keywords);
    uint32_t GetChannelMask();
    bool UsesShadowKeywords();

    int GetSubProgramCount() const { return int(m_SubPrograms.size()); }
    SubProgram* GetSubProgramAt(int index) const { return m_SubPrograms[size_t(index)]; }
    uint64_t GetKeywordMaskAt(int index) const { return m_KeywordMasks[size_t(index)]; }
    int GetProgramType() const { return m_ProgramType; }
    void SetDefaultIndex(int index) { m_DefaultIndex = index; }
    // Entries in the variant cache (tests).
    int GetCachedVariantCount() const { return m_CacheCount; }

private:
    struct CacheEntry
    {
        uint64_t key;
        SubProgram* value;
    };
    static constexpr uint64_t kEmptyKey = ~uint64_t(0);

    CacheEntry* FindCacheSlot(uint64_t key);
    void InsertCached(uint64_t key, SubProgram* value);

    std::atomic<int> m_RefCount{1};
    std::vector<SubProgram*> m_SubPrograms;
    std::vector<uint64_t> m_KeywordMasks;
    std::vector<CacheEntry> m_Cache;
    int m_CacheCount = 0;
    int m_DefaultIndex = -1;
    int m_ProgramType;
    bool m_HasSubPrograms = false;
    bool m_RejectedSubProgram = false;
    bool m_UsesShadowKeywords = false;
};

// The bytes of a sub-program's value block, and writing it from a property sheet (own, global, built-in);
// returns the end of what was written.
int GetValueBlockSize(const SubProgram& subProgram);
uint8_t* PrepareValueBlock(const SubProgram& subProgram, const PropertySheet& props, uint8_t* destination);
// The same for a uniform description of its own.
uint8_t* PrepareValueBlock(GpuProgramUniforms& uniforms, const PropertySheet& props, uint8_t* destination);

// The best variant for the keyword set: +1 per active keyword a variant has, -16 per keyword it needs that is
// off; the first wins a tie. -1 for an empty list.
int SelectBestSubProgram(const uint64_t* masks, int count, uint64_t keywords);

// MurmurHash2A with the shaders' seed 0x9747B28C.
uint32_t MurmurHash2A(const void* data, size_t length, uint32_t seed = 0x9747B28C);
// The hash of the float values of the listed properties (own, global, built-in); 0 for an empty list.
uint32_t HashPropertyValues(const std::vector<int>& names, const PropertySheet& props);
// The hash of the uniform values a pass would upload for the current global keywords.
uint32_t HashPassUniforms(const Pass& pass, uint32_t word0, uint32_t word1, const PropertySheet& props);
} // namespace Tintora
