#include "Runtime/Core/PooledString.h"

#include <cstring>

namespace
{
// Texts that are shared instead of copied; most names of a scene are one of these. The low bit of the
// word tags owned blocks, so the shared texts must sit at even addresses.
alignas(4) const char kEmptyText[] = "";
alignas(4) const char kGameObjectText[] = "GameObject";
alignas(4) const char kNewGameObjectText[] = "New Game Object";
alignas(4) const char kMainCameraText[] = "Main Camera";
alignas(4) const char kDirectionalLightText[] = "Directional Light";
const char* const kCommonStrings[] = {kEmptyText, kGameObjectText, kNewGameObjectText, kMainCameraText,
                                      kDirectionalLightText};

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

void PooledString::Retain()
{
    if (!IsOwned())
        return;
    uint32_t* header = Header(m_Word);
    // A full count is left saturated: the block then lives on rather than being freed early.
    if ((*header & kCountMask) != kCountMask)
        ++*header;
}

void PooledString::Release()
{
    if (IsOwned())
    {
        uint32_t* header = Header(m_Word);
        uint32_t count = *header & kCountMask;
        if (count != kCountMask)
        {
            if (count <= 1)
                LabeledFree(header, MemLabelId(*header >> 16));
            else
                --*header;
        }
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
