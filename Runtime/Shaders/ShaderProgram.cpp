/*
 * Picks the compiled variant of a shader program for a set of keywords and turns a property sheet
 * into the uniform bytes and hashes that go with it. A Program owns its SubPrograms beside a
 * parallel list of keyword masks; a lookup tries a hash cache first and scores the masks only on a
 * miss. A SubProgram holds the GPU program and its parameter sets, which are one shared object
 * unless the device reports uniforms per fog variant. HashPassUniforms joins these parts: it looks
 * up the variants for the global keywords, writes their value blocks end to end and hashes the
 * bytes. Cached choices are not revisited, so variants have to be added before the lookups meant
 * to find them.
 */
#include "Runtime/Shaders/ShaderProgram.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/SheetValueCache.h"
#include "Runtime/Tintora/ShaderKeywords.h"

namespace Tintora
{
namespace
{
// Lets uniform code pull values through the GpuProgramValueSource interface from one property
// sheet. It keeps only a reference, so the sheet must outlive it; PrepareValueBlock builds one on
// the stack for a single call.
class SheetValueSource : public GpuProgramValueSource
{
public:
    explicit SheetValueSource(const PropertySheet& props) : m_Props(props) {}

    float GetFloatValueProp(int name, int* source) const override { return *m_Props.GetFloatValueProp(name, source); }
    Vector4f GetVectorValueProp(int name, int* source) const override
    {
        return *m_Props.GetVectorValueProp(name, source);
    }
    int GetMatrixValueProp(int name, int floatCount, float* out, int* source) const override
    {
        int count = 0;
        const float* values = m_Props.GetMatrixValueProp(name, floatCount, &count, source);
        // The sheet reports how many floats it has through count, and that number, not floatCount,
        // sets the size of the copy.
        std::memcpy(out, values, sizeof(float) * size_t(count));
        return count;
    }
    bool FillTextureBinding(int name, int dimension, int location, TexEnvBindingRecord& out) const override
    {
        int source = kPropSourceMissing;
        TexEnv* env = m_Props.GetTexEnv(name, dimension, &source);
        // The record is filled whether or not the property was found; the return value alone tells
        // the two cases apart.
        env->FillBindingInfo(location, -1, &m_Props, out);
        return source != kPropSourceMissing;
    }
    int32_t GetBufferValueProp(int name, int* source) const override
    {
        return *m_Props.GetBufferValueProp(name, source);
    }
    // One call per list instead of one per value.
    uint8_t* WriteValueParams(const GpuProgramValueParam* params, size_t count, uint8_t* out) const override
    {
        for (const GpuProgramValueParam* param = params; param != params + count; ++param)
            out = WriteSheetValueParam(m_Props, *param, out);
        return out;
    }
    // The loop every draw runs: the values the program's parameters resolve to in this sheet are kept.
    uint8_t* WriteValueBlock(const GpuProgramUniforms& uniforms, uint8_t* out) const override
    {
        return m_Props.GetValueCache().Write(uniforms, m_Props, out);
    }

private:
    const PropertySheet& m_Props;
};

bool IsNullDevice()
{
    // Having no device counts as the null device, and testing that first keeps GetGfxDevice from
    // being called without one.
    return !IsGfxDeviceCreated() || GetGfxDevice().GetRenderer() == kGfxRendererNull;
}

// Folds the 64-bit keyword mask to 32 bits so that high keywords also affect the bucket.
uint32_t CacheBucket(uint64_t key, size_t bucketCount)
{
    const uint64_t t = key * 4097 + 0x7ED55D16;
    uint32_t h = uint32_t(t) ^ uint32_t(t >> 19);
    h ^= 0xC761C23C;
    h = h * 33 + 0x165667B1;
    // Masking replaces a modulo and works only for a power of two: with 32 buckets it keeps the
    // low five bits, giving 0 to 31.
    return h & uint32_t(bucketCount - 1);
}
} // namespace

int GetValueBlockSize(const SubProgram& subProgram)
{
    return subProgram.GetUniforms().GetValueSize();
}

uint8_t* PrepareValueBlock(const SubProgram& subProgram, const PropertySheet& props, uint8_t* destination)
{
    return PrepareValueBlock(subProgram.GetUniforms(), props, destination);
}

uint8_t* PrepareValueBlock(GpuProgramUniforms& uniforms, const PropertySheet& props, uint8_t* destination)
{
    // What PrepareValues does, with the values taken from the sheet's kept resolutions directly: this runs
    // for every stage of every pass applied.
    uniforms.MakeReadyIfNeeded();
    uint8_t* out = props.GetValueCache().Write(uniforms, props, destination);
    // The resource values continue where the plain values ended, so the source object is needed
    // only when there are such parameters.
    if (!uniforms.HasResourceParams())
        return out;
    SheetValueSource source(props);
    return uniforms.PrepareResourceValues(source, out, nullptr);
}

// ---- SubProgram ----

SubProgram::SubProgram(const char* source, ShaderErrors& errors)
{
    // The unique_ptr owns the parameters until release() below, so an exception while the program
    // is created does not leak them.
    auto output = std::make_unique<GpuProgramParameters>();
    m_GpuProgram = IsGfxDeviceCreated() ? GetGfxDevice().CreateGpuProgram(source, *output)
                                        : CreateGpuProgramFromSource(source, *output);
    if (output->GetChannelMap())
        m_Channels = *output->GetChannelMap();
    if (output->GetErrors() && !output->GetErrors()->empty())
        errors = *output->GetErrors();
    // Later code dereferences GetUniforms() unchecked, so set 0 gets a description even when the
    // device supplied none.
    if (output->GetUniforms() == nullptr)
        output->CreateUniforms();
    const bool perVariant = output->GetStatus() == GpuProgramParameters::kPerVariantUniforms;
    GpuProgramParameters* shared = output.release();
    m_Parameters[0] = shared;
    for (int set = 1; set < 4; ++set)
    {
        // Each fog variant is its own linked program, with uniform locations of its own, described when the
        // device builds it.
        if (perVariant)
            (m_Parameters[set] = new GpuProgramParameters())->CreateUniforms();
        else
            m_Parameters[set] = shared;
    }
}

SubProgram::~SubProgram()
{
    // The way to delete is chosen by whether a device exists now, not by whether one existed at
    // construction.
    if (m_GpuProgram)
    {
        if (IsGfxDeviceCreated())
            GetGfxDevice().DeleteDeviceObject(m_GpuProgram);
        else
            delete m_GpuProgram;
    }
    // Sets 1 to 3 may be aliases of set 0, and those must not be deleted twice. Set 0 goes last
    // because its pointer is what the others are compared with.
    for (int set = 1; set < 4; ++set)
        if (m_Parameters[set] != m_Parameters[0])
            delete m_Parameters[set];
    delete m_Parameters[0];
}

int SubProgram::PrepareSet(int fogMode)
{
    // Nothing can be built on this path, so a fog set is returned only if it is separate and
    // already described. Fog mode 2 gives 2 when set 2 has left kStateNew, and 0 when it is still
    // new or shared with set 0. The cast below is unchecked and is reached only for a device that
    // applies shader uniforms.
    if (!IsGfxDeviceCreated() || !GetGfxDevice().AppliesShaderUniforms())
        return fogMode <= 0 || fogMode > 3 || m_Parameters[fogMode] == m_Parameters[0] ||
                       m_Parameters[fogMode]->GetUniforms()->GetState() == GpuProgramUniforms::kStateNew
                   ? 0
                   : fogMode;
    return PrepareSet(fogMode, static_cast<GfxThreadableDevice&>(GetGfxDevice()));
}

int SubProgram::PrepareSet(int fogMode, GfxThreadableDevice& device)
{
    if (fogMode <= 0 || fogMode > 3 || m_Parameters[fogMode] == m_Parameters[0])
        return 0;
    GpuProgramUniforms& uniforms = *m_Parameters[fogMode]->GetUniforms();
    // A set that has left kStateNew was described earlier, so the device is asked only while the
    // set is new.
    if (uniforms.GetState() != GpuProgramUniforms::kStateNew)
        return fogMode;
    if (m_GpuProgram == nullptr)
        return 0;
    return device.PrepareFogVariant(m_GpuProgram, fogMode, uniforms, m_Channels) == fogMode ? fogMode : 0;
}

GpuProgramUniforms& SubProgram::GetUniforms(int set) const
{
    // The mask keeps the index within the four sets; 4 wraps to 0.
    return *m_Parameters[set & 3]->GetUniforms();
}

// ---- Program ----

Program::Program(int expectedCount, int programType) : m_ProgramType(programType)
{
    // A negative count is clamped first, since converted to size_t it would become a huge
    // reservation.
    m_SubPrograms.reserve(size_t(std::max(expectedCount, 0)));
    m_KeywordMasks.reserve(size_t(std::max(expectedCount, 0)));
    // The bucket count must stay a power of two for the masking in CacheBucket and FindCacheSlot;
    // InsertCached keeps it so by doubling.
    m_Cache.assign(32, CacheEntry{kEmptyKey, nullptr});
}

Program::~Program()
{
    for (SubProgram* sub : m_SubPrograms)
    {
        // The device is told while the sub-program still exists, because the pointer is invalid
        // after the delete.
        if (IsGfxDeviceCreated())
            GetGfxDevice().DestroySubProgram(sub);
        delete sub;
    }
}

void Program::Release()
{
    // fetch_sub returns the count before the decrement, so 1 means this was the last reference.
    // The acquire-release order makes writes by other releasing threads visible before the delete.
    // The object must come from new, and a caller must not touch it after giving up its reference.
    if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

void Program::AddSubProgram(SubProgram* subProgram, uint64_t keywordMask)
{
    m_HasSubPrograms = true;
    GpuProgram* gpu = subProgram->GetGpuProgram();
    // Without a real device a variant is kept even if it has no GPU program, so keyword selection
    // still works.
    if ((gpu != nullptr && gpu->IsSupported()) || IsNullDevice())
    {
        // Both lists grow together, as the index SelectBestSubProgram finds in the masks is used
        // to index the sub-programs.
        m_SubPrograms.push_back(subProgram);
        m_KeywordMasks.push_back(keywordMask);
        return;
    }
    m_RejectedSubProgram = true;
    // Ownership passed in with the call, so the caller's pointer is dangling after a rejection.
    delete subProgram;
}

// Returns the bucket holding the key, or the empty one where it belongs. The loop has no other
// exit and relies on InsertCached keeping at least half of the buckets empty.
Program::CacheEntry* Program::FindCacheSlot(uint64_t key)
{
    const size_t mask = m_Cache.size() - 1;
    size_t bucket = CacheBucket(key, m_Cache.size());
    for (size_t step = 1;; ++step)
    {
        CacheEntry& entry = m_Cache[bucket];
        if (entry.key == key || entry.key == kEmptyKey)
            return &entry;
        // The step grows by one each time, so the offsets from the first bucket are 1, 3, 6, 10
        // and so on. In a table whose size is a power of two this sequence reaches every bucket.
        bucket = (bucket + step) & mask;
    }
}

void Program::InsertCached(uint64_t key, SubProgram* value)
{
    // With 32 buckets the 17th key doubles the table to 64. Entries are placed afresh because
    // their bucket depends on the table size, and the count stays as it was.
    if (size_t(m_CacheCount + 1) > m_Cache.size() / 2)
    {
        std::vector<CacheEntry> old(m_Cache.size() * 2, CacheEntry{kEmptyKey, nullptr});
        old.swap(m_Cache);
        for (const CacheEntry& entry : old)
            if (entry.key != kEmptyKey)
                *FindCacheSlot(entry.key) = entry;
    }
    // Looked up only after any growth, since the swap leaves earlier slot pointers aimed at the
    // old table.
    CacheEntry* slot = FindCacheSlot(key);
    if (slot->key == kEmptyKey)
        ++m_CacheCount;
    *slot = CacheEntry{key, value};
}

SubProgram* Program::GetSubProgram(uint64_t keywords)
{
    if (m_SubPrograms.empty() && m_DefaultIndex == -1)
        return nullptr;
    // The all-ones key marks empty buckets, so that one set is never cached.
    if (keywords != kEmptyKey)
    {
        CacheEntry* slot = FindCacheSlot(keywords);
        // The stored value may be null: a lookup that found no variant is cached like any other.
        if (slot->key == keywords)
            return slot->value;
    }
    const int best = SelectBestSubProgram(m_KeywordMasks.data(), int(m_KeywordMasks.size()), keywords);
    SubProgram* result = best >= 0 ? m_SubPrograms[size_t(best)] : nullptr;
    if (keywords != kEmptyKey)
        InsertCached(keywords, result);
    return result;
}

uint32_t Program::GetChannelMask()
{
    // Called for its side effect of refreshing m_UsesShadowKeywords; the result is not needed
    // here.
    UsesShadowKeywords();
    uint32_t mask = 0;
    for (SubProgram* sub : m_SubPrograms)
        mask |= sub->GetChannels().sourceMap;
    return mask;
}

bool Program::UsesShadowKeywords()
{
    // The keyword indices are resolved once, on the first call, while the flag below is recomputed
    // from the masks on each call.
    static const uint64_t shadowMask = ShaderKeywordMask(GetShaderKeywordIndex("SHADOWS_DEPTH")) |
                                       ShaderKeywordMask(GetShaderKeywordIndex("SHADOWS_CUBE")) |
                                       ShaderKeywordMask(GetShaderKeywordIndex("SHADOWS_SCREEN"));
    m_UsesShadowKeywords = false;
    for (uint64_t mask : m_KeywordMasks)
        if (mask & shadowMask)
            m_UsesShadowKeywords = true;
    return m_UsesShadowKeywords;
}

int SelectBestSubProgram(const uint64_t* masks, int count, uint64_t keywords)
{
    int best = -1;
    int bestScore = 0;
    for (int i = 0; i < count; ++i)
    {
        // For keywords 0b011, mask 0b001 scores 1, mask 0 scores 0 and mask 0b111 scores 2 - 16 =
        // -14, so the first wins.
        const int score = std::popcount(keywords & masks[i]) - 16 * std::popcount(masks[i] & ~keywords);
        // Testing best == -1 lets the first variant in even with a negative score, so a non-empty
        // list always yields an index.
        if (best == -1 || score > bestScore)
        {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

uint32_t MurmurHash2A(const void* data, size_t length, uint32_t seed)
{
    constexpr uint32_t m = 0x5bd1e995;
    constexpr int r = 24;
    auto mix = [](uint32_t& h, uint32_t k) {
        k *= m;
        k ^= k >> r;
        k *= m;
        h *= m;
        h ^= k;
    };
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    uint32_t l = uint32_t(length);
    uint32_t h = seed;
    size_t len = length;
    while (len >= 4)
    {
        uint32_t k;
        // Copied rather than read through a cast pointer, as the data need not be aligned to four
        // bytes.
        std::memcpy(&k, bytes, 4);
        mix(h, k);
        bytes += 4;
        len -= 4;
    }
    uint32_t t = 0;
    // The cases fall through to gather the tail: for 7 bytes, one word is mixed above and bytes 4,
    // 5 and 6 land in bits 0, 8 and 16 of t.
    switch (len)
    {
    case 3:
        t ^= uint32_t(bytes[2]) << 16;
        [[fallthrough]];
    case 2:
        t ^= uint32_t(bytes[1]) << 8;
        [[fallthrough]];
    case 1:
        t ^= bytes[0];
    }
    // The tail is mixed in even when it is empty and t is 0; leaving that step out would change
    // the hash of inputs whose length is a multiple of four.
    mix(h, t);
    mix(h, l);
    h ^= h >> 13;
    h *= m;
    h ^= h >> 15;
    return h;
}

uint32_t HashPropertyValues(const std::vector<int>& names, const PropertySheet& props)
{
    if (names.empty())
        return 0;
    constexpr size_t kStackWords = 1984 / 4;
    uint32_t stackWords[kStackWords];
    std::unique_ptr<uint32_t[]> heap;
    uint32_t* words = stackWords;
    // The stack array holds 496 words, so the 497th name moves the work to the heap.
    if (names.size() > kStackWords)
    {
        heap.reset(new uint32_t[names.size()]);
        words = heap.get();
    }
    // The raw float bits are hashed in list order, so reordering the names changes the result, and
    // 0.0 and -0.0 count as different.
    for (size_t i = 0; i < names.size(); ++i)
        std::memcpy(&words[i], props.GetFloatValueProp(names[i], nullptr), 4);
    return MurmurHash2A(words, names.size() * 4);
}

uint32_t HashPassUniforms(const Pass& pass, uint32_t word0, uint32_t word1, const PropertySheet& props)
{
    const ShaderKeywordSet keywords = GetGlobalShaderKeywords();
    SubProgram* subs[6] = {};
    // Starts with the header written below, the pass address and two words: 16 bytes with 8-byte
    // pointers. Value blocks of 100 and 60 bytes would make it 176, which fits the stack buffer.
    size_t size = sizeof(const Pass*) + 8;
    for (int slot = 0; slot < 6; ++slot)
        if (Program* program = pass.GetState().GetProgram(slot))
            if ((subs[slot] = program->GetSubProgram(keywords)) != nullptr)
                size += size_t(GetValueBlockSize(*subs[slot]));
    alignas(16) uint8_t stackBuffer[1984];
    std::unique_ptr<uint8_t[]> heap;
    uint8_t* buffer = stackBuffer;
    if (size > sizeof stackBuffer)
    {
        heap.reset(new uint8_t[size + 16]);
        buffer = heap.get();
    }
    // Hashing the address keeps passes with equal values apart, but it also means the hash has no
    // meaning outside this run.
    const Pass* address = &pass;
    uint8_t* out = buffer;
    std::memcpy(out, &address, sizeof address);
    out += sizeof address;
    std::memcpy(out, &word0, 4);
    std::memcpy(out + 4, &word1, 4);
    out += 8;
    for (SubProgram* sub : subs)
        if (sub)
            out = PrepareValueBlock(*sub, props, out);
    // Hashes only the bytes written, up to out, since the rest of the buffer is uninitialised.
    return MurmurHash2A(buffer, size_t(out - buffer));
}
} // namespace Tintora
