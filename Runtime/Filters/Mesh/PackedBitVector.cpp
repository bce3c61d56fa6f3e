/*
 * Packs floats, unsigned integers and unit quaternions into bit streams, restores them, and
 * serialises the packed forms. The packers settle a width, fill m_Data with zeros and append items
 * through WriteBits; the unpackers walk the same bit positions through ReadBits. Count and width
 * therefore have to agree with the bytes, which IsConsistent checks and the unpackers take for
 * granted. Floats are reduced to evenly spaced steps over their range, while integers come back
 * exactly if the output type can hold them.
 */
#include "Runtime/Filters/Mesh/PackedBitVector.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/Filters/Mesh/MeshTransferSupport.h"
#include "Runtime/Math/Quaternion.h"

namespace
{
// Rounds up to whole bytes: 3 items of 5 bits are 15 bits, so 2 bytes. The product is taken in 64
// bits because 134217728 items of 32 bits would already wrap a 32-bit one.
size_t ByteCount(uint32_t items, uint32_t bitSize)
{
    return size_t((uint64_t(items) * bitSize + 7) / 8);
}

// Only sets bits and never clears them, so the target must be zero beforehand. Writing 5 at
// position 6 sets bit 6 of byte 0 and bit 0 of byte 1.
void WriteBits(std::vector<uint8_t>& data, uint64_t bitPosition, uint32_t value, int bits)
{
    for (int b = 0; b < bits; ++b, ++bitPosition)
        if ((value >> b) & 1u)
            data[size_t(bitPosition >> 3)] |= uint8_t(1u << (bitPosition & 7));
}

// The caller keeps the position inside data and bits at 32 or less, as a wider shift of a 32-bit
// value is undefined.
uint32_t ReadBits(const std::vector<uint8_t>& data, uint64_t bitPosition, int bits)
{
    uint32_t value = 0;
    for (int b = 0; b < bits; ++b, ++bitPosition)
        if ((data[size_t(bitPosition >> 3)] >> (bitPosition & 7)) & 1u)
            value |= 1u << b;
    return value;
}

uint32_t MaxValue(int bits)
{
    return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u;
}

// Counts up until 2^bits exceeds the value: 5 needs 3 bits, 255 needs 8, and 0 needs none.
int BitsFor(uint32_t largest)
{
    int bits = 0;
    while (bits < 32 && (uint64_t(1) << bits) <= largest)
        ++bits;
    return bits;
}

template <class T>
void PackIntsImpl(PackedBitVector& v, const T* values, uint32_t count)
{
    uint32_t largest = 0;
    for (uint32_t i = 0; i < count; ++i)
        largest = std::max<uint32_t>(largest, values[i]);
    v.m_NumItems = count;
    // All-zero input gets width 0 and no bytes; the count alone then restores the zeros. The
    // values 1, 5, 2 get 3 bits each, 9 in all, so 2 bytes.
    v.m_BitSize = uint8_t(count == 0 ? 0 : BitsFor(largest));
    v.m_Data.assign(ByteCount(count, v.m_BitSize), 0);
    for (uint32_t i = 0; i < count; ++i)
        WriteBits(v.m_Data, uint64_t(i) * v.m_BitSize, values[i], v.m_BitSize);
}

template <class T>
void UnpackIntsImpl(const PackedBitVector& v, T* out)
{
    // The read is capped at 32 bits, but positions still advance by the stored width.
    const int bits = std::min<int>(v.m_BitSize, 32);
    for (uint32_t i = 0; i < v.m_NumItems; ++i)
        out[i] = T(ReadBits(v.m_Data, uint64_t(i) * v.m_BitSize, bits));
}
} // namespace

void PackedBitVector::PackFloats(const float* data, int itemsPerChunk, int chunkStride, int chunkCount, int bitSize,
                                 bool adjustBitSize)
{
    // Starting from opposite infinities lets the first number replace both. A NaN fails both
    // comparisons and so leaves the range alone.
    float low = std::numeric_limits<float>::infinity(), high = -std::numeric_limits<float>::infinity();
    auto item = [&](int chunk, int i) {
        float value;
        std::memcpy(&value, reinterpret_cast<const uint8_t*>(data) + size_t(chunk) * chunkStride + size_t(i) * 4, 4);
        return value;
    };
    for (int c = 0; c < chunkCount; ++c)
        for (int i = 0; i < itemsPerChunk; ++i)
        {
            low = std::min(low, item(c, i));
            high = std::max(high, item(c, i));
        }
    // Without items the infinities would survive and make the range infinite.
    if (chunkCount <= 0 || itemsPerChunk <= 0)
        low = high = 0;
    m_Range = high - low;
    m_Start = low;
    // Here bitSize means precision for a range of 1, and the range's magnitude is added to keep
    // the step size similar. A range of 5 adds 3 bits (log2 is about 2.32), so 10 becomes 13; a
    // range of 0.25 takes 2 away.
    if (adjustBitSize)
    {
        // A zero range gives minus infinity and damaged values an infinite or NaN range: no bits to add, and no
        // conversion of a value an int cannot hold.
        const float rangeBits = std::ceil(std::log2(m_Range));
        if (std::isfinite(rangeBits))
            bitSize += int(std::clamp(rangeBits, -64.0f, 64.0f));
    }
    // Zero or fewer bits cannot hold a number; such a range (below one step) keeps one bit.
    bitSize = std::clamp(bitSize, 1, 32);
    m_NumItems = uint32_t(std::max(0, itemsPerChunk * chunkCount));
    m_BitSize = uint8_t(bitSize);
    m_Data.assign(ByteCount(m_NumItems, m_BitSize), 0);
    // A double holds 4294967295 exactly; a float would round it up to 2^32, which does not fit the
    // uint32_t conversion below.
    const double maxValue = double(MaxValue(bitSize));
    const float inv = m_Range != 0 ? 1.0f / m_Range : 0.0f;
    uint64_t position = 0;
    for (int c = 0; c < chunkCount; ++c)
        for (int i = 0; i < itemsPerChunk; ++i, position += uint64_t(bitSize))
        {
            // Written so that a NaN (from infinite or NaN values) packs as 0.
            const float scaled = (item(c, i) - m_Start) * inv;
            const float unit = scaled > 0.0f ? std::min(scaled, 1.0f) : 0.0f;
            // The conversion truncates: with 8 bits, the midpoint of the range gives 127.5 and is
            // stored as 127.
            const uint32_t q = m_Range != 0 ? uint32_t(double(unit) * maxValue) : 0u;
            WriteBits(m_Data, position, q, bitSize);
        }
}

// An explicit firstItem and chunkCount must stay within m_NumItems, since nothing here checks them
// against the data.
void PackedBitVector::UnpackFloats(float* out, int itemsPerChunk, int chunkStride, int firstItem, int chunkCount) const
{
    if (itemsPerChunk <= 0 || m_BitSize == 0)
        return;
    // Integer division drops an incomplete last chunk: 7 items in chunks of 3 give 2 chunks.
    if (chunkCount == -1)
        chunkCount = int(m_NumItems / uint32_t(itemsPerChunk));
    const int bits = std::min<int>(m_BitSize, 32);
    const float inv = 1.0f / m_Range;
    const float scale = inv * float(MaxValue(bits));
    uint64_t position = uint64_t(firstItem) * m_BitSize;
    for (int c = 0; c < chunkCount; ++c)
    {
        float* chunk = reinterpret_cast<float*>(reinterpret_cast<uint8_t*>(out) + size_t(c) * chunkStride);
        for (int i = 0; i < itemsPerChunk; ++i, position += m_BitSize)
        {
            const uint32_t q = ReadBits(m_Data, position, bits);
            // A zero range gives the start (q is 0; 0 / inf would be NaN otherwise).
            const float value = m_Range == 0 ? m_Start : float(q) / scale + m_Start;
            std::memcpy(chunk + i, &value, 4);
        }
    }
}

void PackedBitVector::PackInts(const uint32_t* values, uint32_t count)
{
    PackIntsImpl(*this, values, count);
}

void PackedBitVector::PackInts(const uint16_t* values, uint32_t count)
{
    PackIntsImpl(*this, values, count);
}

void PackedBitVector::UnpackInts(uint32_t* out) const
{
    UnpackIntsImpl(*this, out);
}

void PackedBitVector::UnpackInts(uint16_t* out) const
{
    UnpackIntsImpl(*this, out);
}

// The unpackers index m_Data unchecked, so this must hold before they run on data that was read
// in.
bool PackedBitVector::IsConsistent() const
{
    return m_BitSize <= 32 && m_Data.size() >= ByteCount(m_NumItems, m_BitSize);
}

// The order of the calls is the stored layout, so reads and writes share it. m_Data may end on any
// byte and m_BitSize is a single byte, hence an Align after each.
template <class TransferFunction>
void PackedBitVector::TransferFloat(TransferFunction& transfer)
{
    transfer.Transfer(m_NumItems, "m_NumItems");
    transfer.Transfer(m_Range, "m_Range");
    transfer.Transfer(m_Start, "m_Start");
    transfer.Transfer(m_Data, "m_Data");
    transfer.Align();
    transfer.Transfer(m_BitSize, "m_BitSize");
    transfer.Align();
}

template <class TransferFunction>
void PackedBitVector::TransferInt(TransferFunction& transfer)
{
    transfer.Transfer(m_NumItems, "m_NumItems");
    transfer.Transfer(m_Data, "m_Data");
    transfer.Align();
    transfer.Transfer(m_BitSize, "m_BitSize");
    transfer.Align();
}

// The transfer templates are defined in this source file, so other sources can link only to the
// kinds instantiated here; a new kind needs its own line.
#define INSTANTIATE_PACKED(Kind)                                                     \
    template void PackedBitVector::TransferFloat(Kind&);                             \
    template void PackedBitVector::TransferInt(Kind&);                               \
    template void PackedQuatVector::Transfer(Kind&);
INSTANTIATE_PACKED(BinaryWriteTransfer)
INSTANTIATE_PACKED(BinaryReadTransfer)
INSTANTIATE_PACKED(PPtrRemapTransfer)
INSTANTIATE_PACKED(TypeTreeBuilder)
INSTANTIATE_PACKED(TextReadTransfer)
INSTANTIATE_PACKED(TextWriteTransfer)

void PackedQuatVector::Pack(const Quaternionf* quaternions, uint32_t count)
{
    m_NumItems = count;
    // Each quaternion takes 3 + 9 + 10 + 10 = 32 bits, exactly four bytes.
    m_Data.assign(size_t(count) * 4, 0);
    uint64_t position = 0;
    for (uint32_t q = 0; q < count; ++q)
    {
        const float c[4] = {quaternions[q].x, quaternions[q].y, quaternions[q].z, quaternions[q].w};
        // The component left out is the one with the greatest magnitude, the first of them on a
        // tie. Unpack rebuilds it from unit length, so the input must be normalised.
        int largest = 0;
        for (int i = 1; i < 4; ++i)
            if (std::fabs(c[i]) > std::fabs(c[largest]))
                largest = i;
        // Bits 0 and 1 hold the index and bit 2 the sign, which the square root in Unpack cannot
        // recover.
        const uint32_t code = uint32_t(largest) | (c[largest] < 0 ? 4u : 0u);
        WriteBits(m_Data, position, code, 3);
        position += 3;
        for (int i = 0; i < 4; ++i)
        {
            if (i == largest)
                continue;
            // The component cyclically after the dropped one gets the 9 bits; Unpack must use the
            // same rule. For (0, 0, 0, 1) w is dropped, x is stored as 255 of 511, and y and z as
            // 511 of 1023.
            const int bits = i == (largest + 1) % 4 ? 9 : 10;
            // A NaN component (a damaged key) packs as 0 like the float vector's, not as an undefined conversion.
            const float unit = std::isnan(c[i]) ? 0.5f : std::clamp((c[i] + 1.0f) * 0.5f, 0.0f, 1.0f);
            WriteBits(m_Data, position, uint32_t(unit * float(MaxValue(bits))), bits);
            position += uint64_t(bits);
        }
    }
}

void PackedQuatVector::Unpack(Quaternionf* out) const
{
    uint64_t position = 0;
    for (uint32_t q = 0; q < m_NumItems; ++q)
    {
        const uint32_t code = ReadBits(m_Data, position, 3);
        position += 3;
        const int largest = int(code & 3u);
        float c[4] = {0, 0, 0, 0};
        float sum = 0;
        for (int i = 0; i < 4; ++i)
        {
            if (i == largest)
                continue;
            const int bits = i == (largest + 1) % 4 ? 9 : 10;
            const uint32_t stored = ReadBits(m_Data, position, bits);
            position += uint64_t(bits);
            c[i] = float(double(stored) / (double(MaxValue(bits)) * 0.5) - 1.0);
            sum += c[i] * c[i];
        }
        // Components that were not from a unit quaternion can have squares summing above 1; the
        // clamp keeps the root from becoming NaN.
        c[largest] = std::sqrt(std::max(0.0f, 1.0f - sum));
        if ((code & 4u) != 0)
            c[largest] = -c[largest];
        out[q] = Quaternionf(c[0], c[1], c[2], c[3]);
    }
}

template <class TransferFunction>
void PackedQuatVector::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_NumItems, "m_NumItems");
    transfer.Transfer(m_Data, "m_Data");
    transfer.Align();
}
