#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Serialize/ResourceImage.h"
#include "Runtime/Serialize/SerializedFileFormat.h"

class CacheReaderBase;
class TypeTree;

// One opened serialized file: it owns the reader of its bytes, parses header and metadata once when it is
// opened, keeps the object table and the external references, and creates and reads single objects on
// request. It has no lock: the persistent manager serializes every call.
class SerializedFile
{
public:
    using ObjectTable = std::vector<SerializedObjectEntry, StlAllocator<SerializedObjectEntry, kMemSerialization>>;
    // Entries never move once added.
    using ExternalTable = std::deque<ExternalFileReference, StlAllocator<ExternalFileReference, kMemSerialization>>;

    SerializedFile();
    ~SerializedFile();
    SerializedFile(const SerializedFile&) = delete;
    SerializedFile& operator=(const SerializedFile&) = delete;

    // Opens the file through a block cache and parses it; false for a file that is missing, truncated,
    // corrupt, made for another target or another engine version, or carries type trees.
    bool InitializeFromFile(const std::string& path, const ResourceImageGroup& resourceImages, int cacheBlockSize,
                            int cacheBlockCount, uint32_t options, uint32_t startOffset = 0);
    // The same over the caller's memory blocks of 102400 bytes (totalLength bytes in all), which must outlive
    // the file. The path is not used.
    bool InitializeFromMemoryBlocks(const std::string& path, uint8_t** blocks, uint32_t totalLength,
                                    uint32_t startOffset, uint32_t options);

    // Creates (when object is null) and reads the object stored under localID. Nothing happens for an id
    // the table lacks or marks destroyed; object stays null when its class cannot be produced. The type-tree
    // slot is never written; *typeTreeChanged is set to false after the data was read.
    void ReadObject(int32_t localID, int instanceID, ObjectCreationMode mode, bool isPersistent,
                    const TypeTree** typeTree, bool* typeTreeChanged, Object*& object);

    bool IsObjectAvailable(int32_t localID) const;
    // The stored class id; -1 for an id that is not in the table.
    int GetClassIDOfObject(int32_t localID) const;
    // Appends, in table order, every entry not destroyed whose class can be produced.
    void CollectLoadableObjectIDs(std::vector<int>& out) const;
    // The local id of the last entry; 0 for an empty table.
    int GetHighestLocalID() const;
    // False (and a destroyed entry inserted at its sorted place) when the id was not in the table.
    bool MarkObjectDestroyed(int32_t localID);
    void AddExternalReference(const ExternalFileReference& reference);

    int GetExternalCount() const { return int(m_Externals.size()); }
    const ExternalFileReference& GetExternal(int index) const { return m_Externals[size_t(index)]; }
    const ExternalTable& GetExternals() const { return m_Externals; }
    const ObjectTable& GetObjectTable() const { return m_Objects; }
    uint32_t GetOptions() const { return m_Options; }
    uint32_t GetStartOffset() const { return m_StartOffset; }
    int32_t GetTargetPlatform() const { return m_TargetPlatform; }
    bool IsBigEndian() const { return m_FileByteOrder != 0; }
    bool IsDirty() const { return m_Dirty != 0; }
    bool IsMemoryBacked() const { return m_MemoryBacked != 0; }
    bool IsStreamLoaded() const { return m_StreamLoaded != 0; }
    void SetStreamLoaded(bool loaded) { m_StreamLoaded = loaded ? 1 : 0; }
    CacheReaderBase* GetReader() const { return m_Reader; }
    const ResourceImageGroup& GetResourceImageGroup() const { return m_ResourceImages; }
    // Why the last initialisation refused the file ("the object table is not sorted at entry 7"); empty after
    // a success.
    const std::string& GetLoadError() const { return m_LoadError; }
    // Records the cause of a refusal (the first one counts); always false, so a check reads "return Refuse(...)".
    bool Refuse(std::string cause);
    // The first fault its objects' reads found (a read out of bounds, a resource image range past its end),
    // naming the file; empty while there is none.
    const std::string& GetDamage() const { return m_Damage; }

    // Header, metadata location and metadata parse of an initialised reader.
    friend bool ReadSerializedFileHeader(SerializedFile& file);
    bool ReadMetadata(uint32_t version, uint32_t dataOffset, const uint8_t* block, uint32_t blockLength,
                      uint32_t dataEnd);
    bool ReadMetadataSwapped(uint32_t version, uint32_t dataOffset, const uint8_t* block, uint32_t blockLength,
                             uint32_t dataEnd);

private:
    template <bool kSwap>
    bool ParseMetadata(uint32_t version, uint32_t dataOffset, const uint8_t* block, uint32_t blockLength,
                       uint32_t dataEnd);
    ObjectTable::const_iterator FindEntry(int32_t localID) const;
    void SetOptions(uint32_t options);

    uint32_t m_StartOffset;
    ObjectTable m_Objects;
    uint8_t m_FileByteOrder;
    uint8_t m_Dirty;
    uint8_t m_MemoryBacked;
    uint8_t m_StreamLoaded;
    uint32_t m_Options;
    int32_t m_TargetPlatform;
    ExternalTable m_Externals;
    CacheReaderBase* m_Reader;
    ResourceImageGroup m_ResourceImages;
    std::string m_LoadError;
    std::string m_Damage;
};

bool ReadSerializedFileHeader(SerializedFile& file);

// The built-in resource files: "library/orrin default resources" and its two siblings, in any letter case.
bool IsBuiltinResourcePath(const std::string& path);
// What an external reference of a file that came from outside the data folder (a downloaded or streamed
// bundle) may name: a built-in resource file or another bundle file ("BuildPlayer-", "CustomAssetBundle" and
// "CAB" names), as a plain name. Anything else would let the file make the player open an arbitrary path.
bool IsPermittedExternalOfOutsideFile(const std::string& path);
// Checks every external of such a file; logs the first one refused and answers false.
bool CheckExternalsOfOutsideFile(const SerializedFile& file, const std::string& fileName);
