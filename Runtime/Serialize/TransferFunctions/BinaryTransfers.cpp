#include <algorithm>
#include <cstdint>

#include "Runtime/Core/PPtr.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

void BinaryWriteTransfer::TransferPPtr(PPtrBase& reference)
{
    int32_t fileID = reference.GetInstanceID();
    int32_t pathID = 0;
    if (UsesSerializedFileReferences())
        GetPersistentIdentifierForInstanceID(fileID, fileID, pathID);
    m_Writer.WriteValue(fileID);
    m_Writer.WriteValue(pathID);
}

void BinaryReadTransfer::TransferPPtr(PPtrBase& reference)
{
    int32_t fileID = 0;
    int32_t pathID = 0;
    m_Reader.ReadValue(fileID);
    m_Reader.ReadValue(pathID);
    const int instanceID = UsesSerializedFileReferences() ? GetInstanceIDForPersistentIdentifier(fileID, pathID) : fileID;
    reference.SetInstanceID(instanceID);
}

void BinaryReadTransfer::TransferTypelessData(uint32_t length, void* destination, uint32_t)
{
    if (length == 0)
        return;
    if (destination != nullptr)
        m_Reader.Read(destination, length);
    else
        m_Reader.Skip(length);
    m_Reader.Align();
}

int32_t BinaryReadTransfer::ReadElementCount(uint32_t minimumElementSize)
{
    int32_t count = 0;
    m_Reader.ReadValue(count);
    const uint32_t position = m_Reader.GetPosition();
    const uint32_t remaining = m_Reader.GetRangeEnd() > position ? m_Reader.GetRangeEnd() - position : 0;
    const uint32_t elementSize = minimumElementSize > 0 ? minimumElementSize : 1;
    if (count < 0 || uint32_t(count) > remaining / elementSize)
    {
        if (count != 0 && !m_Reader.HasError())
            ErrorString(FormatToString("Serialized element count %d does not fit in the %u bytes left of the object "
                                       "(%u bytes or more each)",
                                       count, remaining, elementSize));
        return 0;
    }
    return count;
}

bool BinaryReadTransfer::SkipByteArrayInFile(std::string& path, uint32_t& position, uint32_t& size)
{
    if (m_Reader.GetActiveResourceImage() != nullptr)
        return false;
    path = m_Reader.GetFilePath();
    if (path.empty())
        return false;
    const int32_t count = ReadElementCount(1);
    position = m_Reader.GetPosition();
    size = uint32_t(count);
    m_Reader.Skip(size);
    return true;
}

const uint8_t* BinaryReadTransfer::ReadResourceImageArray(uint32_t elementSize, int32_t& count)
{
    int32_t offset = 0;
    count = 0;
    m_Reader.ReadValue(count);
    m_Reader.ReadValue(offset);
    const uint64_t bytes = uint64_t(std::max(count, 0)) * elementSize;
    const uint8_t* data = nullptr;
    if (count >= 0 && offset >= 0 && bytes <= UINT32_MAX)
        data = m_Reader.GetResourceImageData(uint32_t(offset), uint32_t(bytes));
    else
        ErrorString(FormatToString("Resource image array of %d elements at offset %d is invalid", count, offset));
    m_Reader.SetActiveResourceImage(nullptr);
    if (data == nullptr)
        count = 0;
    return data;
}
