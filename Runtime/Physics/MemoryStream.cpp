/*
 * Keeps a contiguous byte buffer with separate read and write positions. The typed stores and
 * reads all pass through StoreBuffer and ReadBuffer, which copy raw bytes in the machine's own
 * order without tags or padding. Reads must therefore repeat the order and widths of the stores.
 */
#include "Runtime/Physics/MemoryStream.h"

#include <cstring>
#include <new>

namespace
{
constexpr std::align_val_t kAlignment{16};
constexpr uint32_t kGrowth = 4096;

uint8_t* Allocate(uint32_t size)
{
    return size == 0 ? nullptr : static_cast<uint8_t*>(::operator new(size, kAlignment));
}

void Free(uint8_t* buffer)
{
    // Must pass the same alignment as Allocate, as aligned new and delete have to match.
    if (buffer != nullptr)
        ::operator delete(buffer, kAlignment);
}
} // namespace

MemoryStream::MemoryStream(uint32_t capacity) : m_Capacity(capacity), m_Buffer(Allocate(capacity)) {}

MemoryStream::~MemoryStream()
{
    if (m_OwnsBuffer)
        Free(m_Buffer);
}

void MemoryStream::ReadBuffer(void* buffer, uint32_t size)
{
    // Bounded by what was written: the bytes past it up to the capacity were never stored.
    if (uint64_t(m_ReadPosition) + size > m_WritePosition)
        return;
    if (size != 0)
        std::memcpy(buffer, m_Buffer + m_ReadPosition, size);
    m_ReadPosition += size;
}

PhysicsStream& MemoryStream::StoreBuffer(const void* buffer, uint32_t size)
{
    // An exact fill grows too: capacity 8 with 4 bytes written and 4 more to store becomes 4104.
    if (uint64_t(m_WritePosition) + size >= m_Capacity)
    {
        // Small stores add 4096 bytes, larger ones twice their size: 5000 adds 10000.
        const uint32_t growth = size <= kGrowth ? kGrowth : 2 * size;
        uint8_t* grown = Allocate(m_Capacity + growth);
        if (m_WritePosition != 0)
            std::memcpy(grown, m_Buffer, m_WritePosition);
        // Pointers from GetBuffer go stale here, and the source must not lie in this buffer, since
        // it is copied only afterwards.
        Free(m_Buffer);
        m_Buffer = grown;
        m_Capacity += growth;
    }
    if (size != 0)
        std::memcpy(m_Buffer + m_WritePosition, buffer, size);
    m_WritePosition += size;
    return *this;
}

namespace
{
template <class T>
T ReadValue(MemoryStream& stream)
{
    // Zeroed first, so a refused read returns 0.
    T value{};
    stream.ReadBuffer(&value, sizeof(T));
    return value;
}
} // namespace

uint8_t MemoryStream::ReadByte()
{
    return ReadValue<uint8_t>(*this);
}

uint16_t MemoryStream::ReadWord()
{
    return ReadValue<uint16_t>(*this);
}

uint32_t MemoryStream::ReadDword()
{
    return ReadValue<uint32_t>(*this);
}

float MemoryStream::ReadFloat()
{
    return ReadValue<float>(*this);
}

double MemoryStream::ReadDouble()
{
    return ReadValue<double>(*this);
}

PhysicsStream& MemoryStream::StoreByte(uint8_t value)
{
    return StoreBuffer(&value, sizeof value);
}

PhysicsStream& MemoryStream::StoreWord(uint16_t value)
{
    return StoreBuffer(&value, sizeof value);
}

PhysicsStream& MemoryStream::StoreDword(uint32_t value)
{
    return StoreBuffer(&value, sizeof value);
}

PhysicsStream& MemoryStream::StoreFloat(float value)
{
    return StoreBuffer(&value, sizeof value);
}

PhysicsStream& MemoryStream::StoreDouble(double value)
{
    return StoreBuffer(&value, sizeof value);
}
