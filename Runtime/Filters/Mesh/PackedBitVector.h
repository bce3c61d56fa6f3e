#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Quaternionf;

// Items of m_BitSize bits back to back, least significant bit first. The float form quantises values against
// [m_Start, m_Start + m_Range]; the integer form stores each value in the fewest bits that hold the largest.
class PackedBitVector
{
public:
    uint32_t m_NumItems = 0;
    float m_Range = 0;
    float m_Start = 0;
    uint8_t m_BitSize = 0;
    std::vector<uint8_t> m_Data;

    // chunkCount chunks of itemsPerChunk floats, chunk k at data + chunkStride * k bytes.
    void PackFloats(const float* data, int itemsPerChunk, int chunkStride, int chunkCount, int bitSize,
                    bool adjustBitSize);
    // chunkCount -1 unpacks every whole chunk; reading starts at item firstItem.
    void UnpackFloats(float* out, int itemsPerChunk, int chunkStride, int firstItem, int chunkCount) const;
    void PackInts(const uint32_t* values, uint32_t count);
    void PackInts(const uint16_t* values, uint32_t count);
    void UnpackInts(uint32_t* out) const;
    void UnpackInts(uint16_t* out) const;

    // True when m_Data holds every item the counts claim; damaged data is refused before unpacking.
    bool IsConsistent() const;
    void Clear() { *this = PackedBitVector(); }

    static const char* GetTypeString() { return "PackedBitVector"; }
    // The float form: count, range, start, data, bit size.
    template <class TransferFunction>
    void TransferFloat(TransferFunction& transfer);
    // The integer form: count, data, bit size.
    template <class TransferFunction>
    void TransferInt(TransferFunction& transfer);
};

// Unit quaternions in 32 bits each: the index of the largest component (plus 4 when negative), then the other
// three in 9, 10 and 10 bits.
class PackedQuatVector
{
public:
    uint32_t m_NumItems = 0;
    std::vector<uint8_t> m_Data;

    void Pack(const Quaternionf* quaternions, uint32_t count);
    void Unpack(Quaternionf* out) const;
    bool IsConsistent() const { return m_Data.size() >= size_t(m_NumItems) * 4; }

    static const char* GetTypeString() { return "PackedBitVector"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};
