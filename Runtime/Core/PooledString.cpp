#include "Runtime/Core/PooledString.h"

#include <cstring>

#include "Runtime/Threads/AtomicOps.h"

namespace
{
// Texts that are shared instead of copied; most names of a scene are one of these. The low bit of the
// word tags owned blocks, so the shared texts must sit at even addresses.
alignas(4) const char kEmptyText[] = "";
alignas(4) const char kGameObjectText[] = "GameObject";
alignas(4) const char kNewGameObjectText[] = "New Game Object";
alignas(4) const char kMainCameraText[] = "Main Camera";
alignas(4) const char kDirectionalLightText[] = "Directional Light";
alignas(4) const char kTextMeshText[] = "TextMesh";
const char* const kCommonStrings[] = {kEmptyText,      kGameObjectText,       kNewGameObjectText,
                                      kMainCameraText, kDirectionalLightText, kTextMeshText};

constexpr uint32_t kCountMask = 0xFFFFu;

uint32_t* Header(uintptr_t word)
{
    return reinterpret_cast<uint32_t*>(word & ~uintptr_t(1));
}
} // namespace

PooledString::PooledString() : m_Word(reinterpret_cast<uintptr_t>(kCommonStrings[0]))
{
}

PooledString::PooledString(const PooledString& other) : m_Word(other.m_Word)
{
    Retain();
}

PooledString& PooledString::operator=(const PooledString& other)
{
    if (this != &other)
    {
        Release();
        m_Word = other.m_Word;
        Retain();
    }
    return *this;
}

PooledString::~PooledString()
{
    Release();
}

// Copies may be released on any thread, so the header changes by compare-and-swap. A full count is left
// saturated: the block then lives on rather than the 16-bit count wrapping into the label and freeing it early.
void PooledString::Retain()
{
    if (!IsOwned())
        return;
    int32_t* header = reinterpret_cast<int32_t*>(Header(m_Word));
    int32_t old = AtomicLoad(header);
    while ((uint32_t(old) & kCountMask) != kCountMask && !AtomicCompareExchange(header, old + 1, old))
        old = AtomicLoad(header);
}

void PooledString::Release()
{
    if (IsOwned())
    {
        int32_t* header = reinterpret_cast<int32_t*>(Header(m_Word));
        int32_t old = AtomicLoad(header);
        while ((uint32_t(old) & kCountMask) != kCountMask && !AtomicCompareExchange(header, old - 1, old))
            old = AtomicLoad(header);
        if ((uint32_t(old) & kCountMask) == 1)
            LabeledFree(header, MemLabelId(uint32_t(old) >> 16));
    }
    m_Word = reinterpret_cast<uintptr_t>(kCommonStrings[0]);
}

void PooledString::Assign(const char* text, MemLabelId label)
{
    if (text == nullptr)
        text = "";
    // Copy first: the text may be this string's own.
    for (const char* common : kCommonStrings)
    {
        if (std::strcmp(common, text) == 0)
        {
            Release();
            m_Word = reinterpret_cast<uintptr_t>(common);
            return;
        }
    }
    size_t length = std::strlen(text);
    uint32_t* header = static_cast<uint32_t*>(
        LabeledMalloc(sizeof(uint32_t) + length + 1, 16, label, kAllocateOptionReturnNullIfOutOfMemory, __FILE__,
                      __LINE__));
    if (header == nullptr)
    {
        Release();
        return;
    }
    *header = 1u | (uint32_t(label & 0xFFFF) << 16);
    std::memcpy(header + 1, text, length + 1);
    Release();
    m_Word = reinterpret_cast<uintptr_t>(header) | 1u;
}

const char* PooledString::c_str() const
{
    if (IsOwned())
        return reinterpret_cast<const char*>(Header(m_Word) + 1);
    return reinterpret_cast<const char*>(m_Word);
}

int PooledString::GetReferenceCount() const
{
    if (!IsOwned())
        return 0;
    return int(uint32_t(AtomicLoad(reinterpret_cast<const int32_t*>(Header(m_Word)))) & kCountMask);
}
