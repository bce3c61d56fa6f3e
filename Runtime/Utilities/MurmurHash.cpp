/*
 * Hashes a byte range by folding it into a running value, 4 bytes at a time for the 32-bit result
 * and 8 for the 64-bit one. Left-over bytes form a last partial block, and closing shifts and
 * multiplications spread the late input over the whole value. The arithmetic is unsigned, so
 * overflow wraps by definition.
 */
#include "Runtime/Utilities/MurmurHash.h"

namespace
{
constexpr uint32_t kMultiplier32 = 0x5bd1e995u;
constexpr int kShift32 = 24;
constexpr uint64_t kMultiplier64 = 0xc6a4a7935bd1e995ull;
constexpr int kShift64 = 47;

// Assembles the word from single bytes, so the data needs no alignment.
uint32_t Read32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint64_t Read64(const uint8_t* p)
{
    return uint64_t(Read32(p)) | uint64_t(Read32(p + 4)) << 32;
}

void Mix32(uint32_t& hash, uint32_t block)
{
    block *= kMultiplier32;
    block ^= block >> kShift32;
    block *= kMultiplier32;
    hash *= kMultiplier32;
    hash ^= block;
}
} // namespace

uint32_t MurmurHash2A(const void* data, size_t length, uint32_t seed)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    uint32_t hash = seed;
    size_t remaining = length;
    for (; remaining >= 4; remaining -= 4, bytes += 4)
        Mix32(hash, Read32(bytes));
    uint32_t tail = 0;
    // The cases fall through to collect every left-over byte: 01 02 03 gives 0x030201.
    switch (remaining)
    {
    case 3:
        tail ^= uint32_t(bytes[2]) << 16;
        [[fallthrough]];
    case 2:
        tail ^= uint32_t(bytes[1]) << 8;
        [[fallthrough]];
    case 1:
        tail ^= uint32_t(bytes[0]);
        break;
    default:
        break;
    }
    // The tail is mixed in even when it is zero. The length then separates inputs with equal
    // tails, such as "a" and "a" followed by a zero byte.
    Mix32(hash, tail);
    Mix32(hash, uint32_t(length));
    hash ^= hash >> 13;
    hash *= kMultiplier32;
    hash ^= hash >> 15;
    return hash;
}

uint64_t MurmurHash64A(const void* data, size_t length, uint64_t seed)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    uint64_t hash = seed ^ (uint64_t(length) * kMultiplier64);
    size_t remaining = length;
    for (; remaining >= 8; remaining -= 8, bytes += 8)
    {
        uint64_t block = Read64(bytes);
        block *= kMultiplier64;
        block ^= block >> kShift64;
        block *= kMultiplier64;
        hash ^= block;
        hash *= kMultiplier64;
    }
    if (remaining > 0)
    {
        uint64_t tail = 0;
        // Runs from the last byte down, so the first ends up lowest, as in Read64.
        for (size_t i = remaining; i-- > 0;)
            tail = tail << 8 | bytes[i];
        hash ^= tail;
        hash *= kMultiplier64;
    }
    hash ^= hash >> kShift64;
    hash *= kMultiplier64;
    hash ^= hash >> kShift64;
    return hash;
}
