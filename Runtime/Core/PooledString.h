#pragma once

#include <cstdint>

#include "Runtime/Allocator/MemoryManager.h"

// An object name held in one tagged word: the shared copy of a common text (low bit clear), or an owned
// reference-counted block (low bit set) of a 32-bit header (count in the low 16 bits, label in the high
// 16 bits), the bytes and a terminating zero.
class PooledString
{
public:
    PooledString();
    PooledString(const PooledString& other);
    PooledString& operator=(const PooledString& other);
    ~PooledString();

    // Releases the current text, then shares a common text or copies the text under the label.
    void Assign(const char* text, MemLabelId label);
    const char* c_str() const;
    bool IsOwned() const { return (m_Word & 1u) != 0; }
    // References to an owned block (it saturates at 65535); 0 for a shared text.
    int GetReferenceCount() const;

private:
    void Release();
    void Retain();

    uintptr_t m_Word;
};
