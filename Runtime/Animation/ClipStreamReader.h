#pragma once

#include <cstdint>
#include <string>

#include "Runtime/Core/PPtr.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"

// Reading of the clip's stored form from outside data: every count is checked against the bytes left before
// anything is sized to it, and the first fault stops the read, so a damaged clip costs one report and no
// allocation beyond its own bytes. Private to the animation module.
class ClipStreamReader
{
public:
    explicit ClipStreamReader(BinaryReadTransfer& transfer) : m_Transfer(transfer), m_Reader(transfer.GetCachedReader())
    {
    }

    BinaryReadTransfer& GetTransfer() { return m_Transfer; }
    CachedStreamReader& GetReader() { return m_Reader; }
    // False once a count did not fit, a resource-image range was refused or the data ended early.
    bool Sound() const { return !m_Damaged && !m_Reader.HasError(); }
    // True when the fault is one that nothing has reported yet (a count that did not fit); the reader itself
    // reports data that ends early and refused resource-image ranges.
    bool HasUnreportedFault() const { return m_Damaged && !m_Reported && !m_Reader.HasError(); }
    void MarkDamaged() { m_Damaged = true; }

    // Once the read is damaged every further step does nothing, so nothing reads past the fault.
    template <class T>
    void Value(T& value)
    {
        if (Sound())
            m_Reader.ReadValue(value);
    }
    void Bool(bool& value)
    {
        uint8_t byte = 0;
        if (Sound())
            m_Reader.ReadValue(byte);
        value = byte != 0;
    }
    void Align()
    {
        if (Sound())
            m_Reader.Align();
    }
    uint32_t BytesLeft() const
    {
        const uint32_t position = m_Reader.GetPosition();
        return m_Reader.GetRangeEnd() > position ? m_Reader.GetRangeEnd() - position : 0;
    }
    // 0 (and damaged) when count elements of at least elementSize bytes cannot lie in what is left.
    uint32_t Count(uint32_t elementSize)
    {
        uint32_t count = 0;
        if (!Sound())
            return 0;
        m_Reader.ReadValue(count);
        if (!m_Reader.HasError() && count <= BytesLeft() / (elementSize > 0 ? elementSize : 1))
            return count;
        m_Damaged = true;
        return 0;
    }
    // True when the next array lies in the active resource image; the image is then consumed by the caller.
    bool ResourceImageActive() const { return m_Reader.GetActiveResourceImage() != nullptr; }
    // The (count, offset) pair of an array in the active resource image, the image cleared: the checked
    // address of count elements of elementSize bytes, or null (count 0). A refused range marks the read
    // damaged; the reader has logged it.
    const uint8_t* ResourceImageArray(uint32_t elementSize, uint32_t& count)
    {
        uint32_t offset = 0;
        count = 0;
        if (!Sound())
            return nullptr;
        m_Reader.ReadValue(count);
        m_Reader.ReadValue(offset);
        const uint64_t bytes = uint64_t(count) * elementSize;
        const uint8_t* data = nullptr;
        if (bytes > UINT32_MAX)
            m_Damaged = true;
        else if (bytes > 0 && (data = m_Reader.GetResourceImageData(offset, uint32_t(bytes))) == nullptr)
            m_Damaged = m_Reported = true;
        m_Reader.SetActiveResourceImage(nullptr);
        if (data == nullptr)
            count = 0;
        return data;
    }
    // Length, bytes, align. Met with an active resource image it consumes (length, offset) and keeps the
    // string as it was.
    void String(std::string& text)
    {
        if (ResourceImageActive())
        {
            uint32_t unused[2];
            Value(unused[0]);
            Value(unused[1]);
            m_Reader.SetActiveResourceImage(nullptr);
            Align();
            return;
        }
        const uint32_t length = Count(1);
        text.resize(length);
        if (length > 0)
            m_Reader.Read(text.data(), length);
        Align();
    }
    void Reference(PPtrBase& reference)
    {
        if (Sound())
            m_Transfer.TransferPPtr(reference);
    }
    void Skip(uint32_t bytes)
    {
        if (Sound())
            m_Reader.Skip(bytes);
    }
    void Read(void* destination, uint32_t bytes)
    {
        if (Sound())
            m_Reader.Read(destination, bytes);
    }

private:
    BinaryReadTransfer& m_Transfer;
    CachedStreamReader& m_Reader;
    bool m_Damaged = false;
    bool m_Reported = false;
};
