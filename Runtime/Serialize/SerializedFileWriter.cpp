#include "Runtime/Serialize/SerializedFileWriter.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/PersistentObjectStore.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Utilities/ByteSwap.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
uint32_t AlignFileOffset(uint32_t value, uint32_t alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}

// Packed metadata in the file's byte order.
class MetadataBuffer
{
public:
    explicit MetadataBuffer(bool bigEndian) : m_BigEndian(bigEndian) {}

    template <class T>
    void Write(T value)
    {
        if (m_BigEndian)
            value = SwapBytes(value);
        const size_t at = m_Bytes.size();
        m_Bytes.resize(at + sizeof(T));
        std::memcpy(m_Bytes.data() + at, &value, sizeof(T));
    }
    void WriteString(const std::string& text)
    {
        m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
        m_Bytes.push_back(0);
    }
    std::vector<uint8_t>& Bytes() { return m_Bytes; }

private:
    bool m_BigEndian;
    std::vector<uint8_t> m_Bytes;
};

void PutBigEndian32(uint8_t* out, uint32_t value)
{
    out[0] = uint8_t(value >> 24);
    out[1] = uint8_t(value >> 16);
    out[2] = uint8_t(value >> 8);
    out[3] = uint8_t(value);
}
} // namespace

bool ObjectLocationTable::Add(int instanceID, const std::string& pathName, int32_t localID)
{
    return m_Locations.emplace(instanceID, Location{pathName, localID}).second;
}

const ObjectLocationTable::Location* ObjectLocationTable::Find(int instanceID) const
{
    auto it = m_Locations.find(instanceID);
    return it != m_Locations.end() ? &it->second : nullptr;
}

// Stands in for the persistent manager while objects are written: references become (file ID, path ID) in the
// numbering of the file being written. Everything else goes to the store it replaced, if any.
class SerializedFileWriter::ReferenceResolver : public PersistentObjectStore
{
public:
    ReferenceResolver(SerializedFileWriter& writer, const ObjectLocationTable& locations)
        : m_Writer(writer), m_Locations(locations), m_Previous(GetPersistentObjectStore()), m_Current(nullptr)
    {
        SetPersistentObjectStore(this);
    }
    ~ReferenceResolver() override { SetPersistentObjectStore(m_Previous); }
    ReferenceResolver(const ReferenceResolver&) = delete;
    ReferenceResolver& operator=(const ReferenceResolver&) = delete;

    void SetCurrentObject(const Object* object) { m_Current = object; }

    bool InstanceIDToFileReference(int instanceID, int& fileID, int& localID) override
    {
        const ObjectLocationTable::Location* location = m_Locations.Find(instanceID);
        if (location == nullptr)
        {
            WarningString(FormatToString("'%s': the object %d (%s) refers to the object %d, which no file of the "
                                         "build holds; the reference is stored as null.",
                                         m_Writer.m_PathName.c_str(), m_Current ? m_Current->GetInstanceID() : 0,
                                         m_Current ? m_Current->GetClassName() : "", instanceID));
            return false;
        }
        localID = location->localID;
        if (location->pathName == m_Writer.m_PathName)
            fileID = 0;
        else
        {
            ExternalFileReference reference;
            reference.pathName = location->pathName;
            fileID = m_Writer.AddExternalReference(reference);
        }
        return true;
    }
    int FileReferenceToInstanceID(int fileID, int localID) override
    {
        return m_Previous ? m_Previous->FileReferenceToInstanceID(fileID, localID) : 0;
    }
    Object* LoadObjectByInstanceID(int instanceID) override
    {
        return m_Previous ? m_Previous->LoadObjectByInstanceID(instanceID) : nullptr;
    }
    Object* ReadObjectThreaded(int instanceID) override
    {
        return m_Previous ? m_Previous->ReadObjectThreaded(instanceID) : nullptr;
    }
    void DetachObjectFromFile(int instanceID, bool removeFromFileTable) override
    {
        if (m_Previous)
            m_Previous->DetachObjectFromFile(instanceID, removeFromFileTable);
    }
    bool IsInstanceIDLoadable(int instanceID) override
    {
        return m_Previous ? m_Previous->IsInstanceIDLoadable(instanceID) : false;
    }

private:
    SerializedFileWriter& m_Writer;
    const ObjectLocationTable& m_Locations;
    PersistentObjectStore* m_Previous;
    const Object* m_Current;
};

SerializedFileWriter::SerializedFileWriter(std::string pathName, SerializedFileWriteOptions options)
    : m_PathName(std::move(pathName)), m_Options(std::move(options))
{
    if (m_Options.dataAlignment < kSerializedObjectAlignment || m_Options.dataAlignment % kSerializedObjectAlignment)
        m_Options.dataAlignment =
            AlignFileOffset(std::max(m_Options.dataAlignment, kSerializedObjectAlignment), kSerializedObjectAlignment);
}

bool SerializedFileWriter::HasLocalID(int32_t localID) const
{
    return m_LocalIDs.count(localID) != 0;
}

bool SerializedFileWriter::AddObject(int32_t localID, Object& object)
{
    if (localID == 0 || HasLocalID(localID))
    {
        ErrorString(FormatToString("'%s': the local id %d is 0 or already used", m_PathName.c_str(), int(localID)));
        return false;
    }
    m_Objects.push_back(PendingObject{localID, object.GetClassIDOfInstance(), &object, {}});
    m_LocalIDs.insert(localID);
    return true;
}

bool SerializedFileWriter::AddObjectData(int32_t localID, int classID, std::vector<uint8_t> data)
{
    if (localID == 0 || HasLocalID(localID))
    {
        ErrorString(FormatToString("'%s': the local id %d is 0 or already used", m_PathName.c_str(), int(localID)));
        return false;
    }
    m_Objects.push_back(PendingObject{localID, classID, nullptr, std::move(data)});
    m_LocalIDs.insert(localID);
    return true;
}

int SerializedFileWriter::AddExternalReference(const ExternalFileReference& reference)
{
    for (size_t i = 0; i < m_Externals.size(); ++i)
        if (m_Externals[i].pathName == reference.pathName)
            return int(i) + 1;
    m_Externals.push_back(reference);
    return int(m_Externals.size());
}

bool SerializedFileWriter::SerializeObjects(const ObjectLocationTable& locations)
{
    ReferenceResolver resolver(*this, locations);
    m_StreamedResourceImage.clear();
    for (PendingObject& pending : m_Objects)
    {
        if (pending.object == nullptr)
            continue;
        resolver.SetCurrentObject(pending.object);
        pending.data.clear();
        MemoryCacheWriter cache(pending.data);
        BinaryWriteTransfer transfer(kSerializedFileReferences);
        if (m_Options.streamedResources)
            transfer.SetStreamedResourceImage(&m_StreamedResourceImage);
        transfer.GetCachedWriter().InitWrite(cache);
        pending.object->WriteBinary(transfer);
        if (!transfer.GetCachedWriter().CompleteWriting())
        {
            ErrorString(FormatToString("'%s': the object %d could not be serialized", m_PathName.c_str(),
                                       int(pending.localID)));
            return false;
        }
    }
    return true;
}

std::vector<uint8_t> SerializedFileWriter::BuildMetadata(const std::vector<uint32_t>& byteStarts) const
{
    const uint32_t version = m_Options.formatVersion;
    MetadataBuffer meta(m_Options.bigEndian);
    if (version >= 7)
        meta.WriteString(m_Options.versionText);
    if (version >= 8)
        meta.Write<int32_t>(m_Options.targetPlatform);
    meta.Write<int32_t>(0);
    const bool wide = version >= 7 && m_Options.wideLocalIDs;
    if (version >= 7)
        meta.Write<int32_t>(wide ? 1 : 0);
    meta.Write<int32_t>(int32_t(m_Objects.size()));
    for (size_t i = 0; i < m_Objects.size(); ++i)
    {
        const PendingObject& pending = m_Objects[i];
        if (wide)
            meta.Write<int64_t>(pending.localID);
        else
            meta.Write<int32_t>(pending.localID);
        meta.Write<int32_t>(int32_t(byteStarts[i]));
        meta.Write<int32_t>(int32_t(pending.data.size()));
        meta.Write<int32_t>(pending.classID);
        meta.Write<int16_t>(int16_t(pending.classID));
        meta.Write<uint16_t>(0);
    }
    meta.Write<int32_t>(int32_t(m_Externals.size()));
    for (const ExternalFileReference& reference : m_Externals)
    {
        if (version >= 6)
            meta.WriteString(std::string());
        if (version >= 5)
        {
            for (uint32_t word : reference.guid)
                meta.Write<uint32_t>(word);
            meta.Write<int32_t>(reference.type);
        }
        meta.WriteString(reference.pathName);
    }
    if (version >= 5)
        meta.WriteString(m_Options.userInformation);
    return std::move(meta.Bytes());
}

void SerializedFileWriter::Layout(std::vector<uint8_t>& bytes) const
{
    const uint32_t version = m_Options.formatVersion;
    // Object positions relative to the start of the object data.
    std::vector<uint32_t> relative;
    uint32_t dataLength = 0;
    for (const PendingObject& pending : m_Objects)
    {
        const uint32_t at = AlignFileOffset(dataLength, kSerializedObjectAlignment);
        relative.push_back(at);
        dataLength = at + uint32_t(pending.data.size());
    }

    uint32_t dataOffset = 0;
    uint32_t dataStart = 0;
    std::vector<uint8_t> metadata;
    uint32_t metadataSize = 0;
    uint32_t fileSize = 0;
    std::vector<uint32_t> positions(relative);
    if (version >= kNewestSerializedFileVersion)
    {
        metadata = BuildMetadata(relative);
        metadataSize = uint32_t(metadata.size());
        dataOffset = AlignFileOffset(kSerializedFileHeaderSize + metadataSize, m_Options.dataAlignment);
        dataStart = dataOffset;
        fileSize = dataOffset + dataLength;
    }
    else
    {
        // Older layouts count positions from the file's start and keep the metadata at its end, behind an
        // endianness byte.
        dataStart = AlignFileOffset(kSerializedFileHeaderSize, m_Options.dataAlignment);
        for (uint32_t& position : positions)
            position += dataStart;
        metadata = BuildMetadata(positions);
        metadata.insert(metadata.begin(), uint8_t(m_Options.bigEndian ? 1 : 0));
        metadataSize = uint32_t(metadata.size());
        fileSize = dataStart + dataLength + metadataSize;
    }

    bytes.assign(fileSize, 0);
    PutBigEndian32(&bytes[0], metadataSize);
    PutBigEndian32(&bytes[4], fileSize);
    PutBigEndian32(&bytes[8], version);
    if (version >= kNewestSerializedFileVersion)
    {
        PutBigEndian32(&bytes[12], dataOffset);
        bytes[16] = m_Options.bigEndian ? 1 : 0;
        std::copy(metadata.begin(), metadata.end(), bytes.begin() + kSerializedFileHeaderSize);
    }
    else
        std::copy(metadata.begin(), metadata.end(), bytes.begin() + (fileSize - metadataSize));
    for (size_t i = 0; i < m_Objects.size(); ++i)
        std::copy(m_Objects[i].data.begin(), m_Objects[i].data.end(), bytes.begin() + (dataStart + relative[i]));
}

bool SerializedFileWriter::WriteToMemory(const ObjectLocationTable& locations, std::vector<uint8_t>& bytes)
{
    if (!SerializeObjects(locations))
        return false;
    // The reader finds entries by binary search.
    std::stable_sort(m_Objects.begin(), m_Objects.end(),
                     [](const PendingObject& a, const PendingObject& b) { return a.localID < b.localID; });
    Layout(bytes);
    return true;
}

bool SerializedFileWriter::WriteToFile(const ObjectLocationTable& locations, const std::string& filePath)
{
    std::vector<uint8_t> bytes;
    if (!WriteToMemory(locations, bytes))
        return false;
    if (!WriteBytesToFile(bytes.data(), int32_t(bytes.size()), filePath))
    {
        ErrorString(FormatToString("Could not write the serialized file '%s'", filePath.c_str()));
        return false;
    }
    return true;
}
