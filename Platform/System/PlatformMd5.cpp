/*
 * Computes MD5 over input that arrives in pieces of any size. Update runs each full 64-byte block
 * through Block, which folds it into the four state words, and keeps the remainder in the buffer.
 * Finish feeds the padding and the length through the same Update, then writes out the state, so
 * an object serves for one digest.
 */
#include "Platform/System/PlatformMd5.h"

#include <cstring>

namespace
{
constexpr uint32_t kMd5Sines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};
// Four shifts per round, used in turn: step 21 is in round 1 with i % 4 = 1, so it takes index 5,
// a shift of 9.
constexpr int kMd5Shifts[16] = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

uint32_t RotateLeft(uint32_t value, int bits)
{
    // bits must lie between 1 and 31, since shifting a 32-bit value by 32 is undefined.
    return (value << bits) | (value >> (32 - bits));
}
} // namespace

PlatformMd5::PlatformMd5() : m_State{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476}
{
}

void PlatformMd5::Block(const uint8_t block[64])
{
    uint32_t words[16];
    // Assembles the words low byte first by shifts, so the result does not depend on the machine's
    // byte order or the block's alignment.
    for (int i = 0; i < 16; ++i)
        words[i] = uint32_t(block[4 * i]) | uint32_t(block[4 * i + 1]) << 8 | uint32_t(block[4 * i + 2]) << 16 |
                   uint32_t(block[4 * i + 3]) << 24;
    uint32_t a = m_State[0], b = m_State[1], c = m_State[2], d = m_State[3];
    for (int i = 0; i < 64; ++i)
    {
        const int round = i / 16;
        uint32_t f;
        int word;
        if (round == 0)
        {
            f = (b & c) | (~b & d);
            word = i;
        }
        else if (round == 1)
        {
            f = (d & b) | (~d & c);
            // Each round visits all 16 words in its own order; here steps 16, 17 and 18 read words
            // 1, 6 and 11.
            word = (5 * i + 1) % 16;
        }
        else if (round == 2)
        {
            f = b ^ c ^ d;
            word = (3 * i + 5) % 16;
        }
        else
        {
            f = c ^ (b | ~d);
            word = (7 * i) % 16;
        }
        const uint32_t next = b + RotateLeft(a + f + kMd5Sines[i] + words[word], kMd5Shifts[round * 4 + i % 4]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    m_State[0] += a;
    m_State[1] += b;
    m_State[2] += c;
    m_State[3] += d;
}

void PlatformMd5::Update(const void* data, size_t size)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    // The fill of the buffer is not stored but follows from the total length, so it must be taken
    // before the length grows.
    size_t used = size_t(m_Length % 64);
    m_Length += size;
    if (used != 0)
    {
        // With 60 bytes waiting and 10 new ones, 4 complete the block and 6 go on to the code
        // below.
        const size_t take = size < 64 - used ? size : 64 - used;
        std::memcpy(m_Buffer + used, bytes, take);
        bytes += take;
        size -= take;
        if (used + take < 64)
            return;
        Block(m_Buffer);
    }
    for (; size >= 64; bytes += 64, size -= 64)
        Block(bytes);
    if (size != 0)
        std::memcpy(m_Buffer, bytes, size);
}

void PlatformMd5::Finish(uint8_t out[16])
{
    // Taken before the padding, because Update counts the padding into m_Length as well.
    const uint64_t bits = m_Length * 8;
    static const uint8_t kPadding[64] = {0x80};
    const size_t used = size_t(m_Length % 64);
    // Pads to 56 bytes past a block boundary, leaving 8 for the length: 3 used bytes get 53, 60
    // get 60. The most is 64, at 56 used, which is all kPadding holds.
    Update(kPadding, used < 56 ? 56 - used : 120 - used);
    uint8_t length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = uint8_t(bits >> (8 * i));
    Update(length, 8);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            out[4 * i + j] = uint8_t(m_State[i] >> (8 * j));
}

bool ComputeMD5(const void* data, uint32_t length, uint8_t digest[16])
{
    PlatformMd5 md5;
    md5.Update(data, length);
    md5.Finish(digest);
    return true;
}
