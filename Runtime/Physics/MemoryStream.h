#pragma once

#include <cstdint>

#include "Platform/Physics/PhysicsKit.h"

// A growable buffer that cooked meshes are written into and read back from. Reads stop at the bytes written: a
// read beyond them copies nothing and a typed read there answers 0.
class MemoryStream : public PhysicsStream
{
public:
    explicit MemoryStream(uint32_t capacity = 0);
    ~MemoryStream() override;
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    uint8_t ReadByte() override;
    uint16_t ReadWord() override;
    uint32_t ReadDword() override;
    float ReadFloat() override;
    double ReadDouble() override;
    void ReadBuffer(void* buffer, uint32_t size) override;
    PhysicsStream& StoreByte(uint8_t value) override;
    PhysicsStream& StoreWord(uint16_t value) override;
    PhysicsStream& StoreDword(uint32_t value) override;
    PhysicsStream& StoreFloat(float value) override;
    PhysicsStream& StoreDouble(double value) override;
    PhysicsStream& StoreBuffer(const void* buffer, uint32_t size) override;

    uint32_t GetReadPosition() const { return m_ReadPosition; }
    uint32_t GetWritePosition() const { return m_WritePosition; }
    uint32_t GetCapacity() const { return m_Capacity; }
    const uint8_t* GetBuffer() const { return m_Buffer; }
    void Rewind() { m_ReadPosition = 0; }

private:
    bool m_OwnsBuffer = true;
    uint32_t m_ReadPosition = 0;
    uint32_t m_WritePosition = 0;
    uint32_t m_Capacity = 0;
    uint8_t* m_Buffer = nullptr;
};
