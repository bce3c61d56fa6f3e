/*
 * Opens a serialized file from disk or memory blocks, turns its metadata into a sorted object
 * table and a list of external references, and reads single objects on request. Both Initialize
 * methods create a reader, set the options and hand over to ReadSerializedFileHeader, which
 * locates the metadata, loads it as one block and parses it in the byte order the file gives.
 * Lookups by local ID use binary search, so the table must stay sorted and free of duplicates: the
 * parser refuses anything else, and MarkObjectDestroyed inserts in place. The functions at the end
 * judge the external names of files from outside.
 */
#include "Runtime/Serialize/SerializedFile.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/KnownClassIDs.h"
#include "Runtime/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/Serialize/FileCacherRead.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Utilities/ByteSwap.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/WordUtilities.h"

namespace
{
// Has to match the size of the blocks given to InitializeFromMemoryBlocks, because the caller
// passes only their total length.
constexpr int kMemoryFileBlockSize = 102400;
// Sets the low four bits.
constexpr int kAllHideFlags = 15;

// Assembles the value byte by byte, so neither the machine's byte order nor the alignment matters:
// 00 00 01 00 gives 256. The header's numbers are read this way whatever the byte order mark says.
uint32_t ReadBigEndian32(const uint8_t* bytes)
{
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | uint32_t(bytes[3]);
}

// A cursor over the packed metadata block. Every read is checked against the block's end: a block that
// is too short for what it announces fails the parse instead of being read past.
template <bool kSwap>
class MetadataCursor
{
public:
    // Keeps only pointers into the block, which therefore has to outlive the cursor.
    MetadataCursor(const uint8_t* block, uint32_t length) : m_Cursor(block), m_End(block + length) {}

    uint32_t Remaining() const { return uint32_t(m_End - m_Cursor); }

    template <class T>
    bool Read(T& value)
    {
        // A failed read leaves both the value and the cursor as they were.
        if (Remaining() < sizeof(T))
            return false;
        // The fields are packed and may follow a string of any length, so they can be unaligned;
        // copying avoids a misaligned access.
        std::memcpy(&value, m_Cursor, sizeof(T));
        m_Cursor += sizeof(T);
        if constexpr (kSwap)
            value = SwapBytes(value);
        return true;
    }

    // A wide id is 8 bytes of which only the low word counts.
    bool ReadLocalID(bool wide, int32_t& localID)
    {
        if (!wide)
            return Read(localID);
        if (Remaining() < 8)
            return false;
        // In a swapped block the low word is the second half of the eight bytes: 00 00 00 00 00 00
        // 00 07 is taken from offset 4 and swapped to 7. Otherwise the low word comes first.
        std::memcpy(&localID, m_Cursor + (kSwap ? 4 : 0), 4);
        if constexpr (kSwap)
            localID = SwapBytes(localID);
        // The unused high word is skipped as well, or the next field would be read from the wrong
        // place.
        m_Cursor += 8;
        return true;
    }

    // Up to the first NUL, or to the block's end when there is none; never fails.
    void ReadMetadataString(std::string& text)
    {
        // An empty block has no storage at all, and memchr must not be given a null pointer.
        const uint8_t* nul =
            Remaining() > 0 ? static_cast<const uint8_t*>(std::memchr(m_Cursor, 0, Remaining())) : nullptr;
        const uint8_t* stop = nul != nullptr ? nul : m_End;
        text.assign(reinterpret_cast<const char*>(m_Cursor), size_t(stop - m_Cursor));
        // The NUL is consumed but not stored: the bytes 'a', 'b', 0, 'c' give "ab" and leave the
        // cursor on 'c'.
        m_Cursor = nul != nullptr ? nul + 1 : m_End;
    }

private:
    const uint8_t* m_Cursor;
    const uint8_t* m_End;
};

int32_t RemapStoredClassID(int32_t id)
{
    return id == kRemappedStoredClassID ? kRemappedStoredClassIDTarget : id;
}

// The fewest bytes one external reference can take in a layout: its strings' terminators, GUID and type.
uint32_t MinimumExternalSize(uint32_t version)
{
    // This adds up to 22 bytes, so with 50 bytes left a count of 2 is accepted and a count of 3 is
    // refused.
    if (version >= 6)
        return 1 + 16 + 4 + 1;
    if (version >= 5)
        return 16 + 4 + 1;
    return 1;
}

// A text with a line feed is judged only by what follows the first one, which must be exactly "1":
// "x\n1" passes and "x\n2" does not. Without a line feed the whole text must equal the engine
// version.
bool PassesVersionRule(const std::string& versionText)
{
    const size_t lineFeed = versionText.find('\n');
    if (lineFeed != std::string::npos)
        return versionText.compare(lineFeed + 1, std::string::npos, "1") == 0;
    return versionText == kEngineVersionText;
}
} // namespace

// The target platform stays at -2 until metadata of version 8 or later supplies one.
SerializedFile::SerializedFile()
    : m_StartOffset(0),
      m_FileByteOrder(0),
      m_Dirty(0),
      m_MemoryBacked(0),
      m_StreamLoaded(0),
      m_Options(0),
      m_TargetPlatform(-2),
      m_Reader(nullptr)
{
}

SerializedFile::~SerializedFile()
{
    OrrinDelete(m_Reader, kMemFile);
    m_Reader = nullptr;
}

// The base option is added whatever the caller passes. The byte order derived here is provisional:
// ReadSerializedFileHeader replaces it with the file's own mark once the header is accepted.
void SerializedFile::SetOptions(uint32_t options)
{
    m_Options = options | kSerializedFileBaseOption;
    m_FileByteOrder = (m_Options & kSwapEndianessOption) != 0 ? 1 : 0;
}

bool SerializedFile::InitializeFromFile(const std::string& path, const ResourceImageGroup& resourceImages,
                                        int cacheBlockSize, int cacheBlockCount, uint32_t options,
                                        uint32_t startOffset)
{
    // A repeated call replaces the reader, so the old one is released first.
    OrrinDelete(m_Reader, kMemFile);
    m_Reader = OrrinNew<FileCacherRead>(kMemFile, path, cacheBlockSize, cacheBlockCount);
    m_StartOffset = startOffset;
    m_ResourceImages = resourceImages;
    // Options and start offset have to be in place before the parse: LocateMetadata adds the
    // offset to its positions, and ParseMetadata consults the options for the engine version
    // check.
    SetOptions(options);
    return ReadSerializedFileHeader(*this);
}

bool SerializedFile::InitializeFromMemoryBlocks(const std::string&, uint8_t** blocks, uint32_t totalLength,
                                                uint32_t startOffset, uint32_t options)
{
    // This route takes no resource images, so the group keeps what it held, which is three null
    // pointers after construction.
    m_MemoryBacked = 1;
    OrrinDelete(m_Reader, kMemFile);
    m_Reader = OrrinNew<MemoryCacherReadBlocks>(kMemFile, blocks, int(totalLength), kMemoryFileBlockSize);
    m_StartOffset = startOffset;
    SetOptions(options);
    return ReadSerializedFileHeader(*this);
}

bool SerializedFile::Refuse(std::string cause)
{
    if (m_LoadError.empty())
        m_LoadError = std::move(cause);
    return false;
}

namespace
{
// Finds the metadata block for both layouts. The newest version keeps it right behind the header;
// older ones keep it at the end of the file, with the byte order mark as its first byte.
// metadataStart is a position in the storage, whereas dataOffset and dataEnd count from the start
// offset. After a false return the outputs may be partly filled and must not be used.
bool LocateMetadata(SerializedFile& file, CacheReaderBase& reader, uint32_t& version, uint32_t& dataOffset,
                    uint64_t& metadataStart, uint32_t& metadataLength, uint32_t& dataEnd, uint8_t& byteOrder)
{
    // A negative length counts as zero and then fails the size check. The 64-bit types keep the
    // sums of offset and size below from wrapping.
    const uint64_t storageLength = uint64_t(std::max(0, reader.GetFileLength()));
    const uint64_t start = file.GetStartOffset();
    // The header must lie inside the storage behind the start offset, not merely inside the storage.
    if (start + kSerializedFileHeaderSize > storageLength)
        return file.Refuse(FormatToString("the file is %llu bytes long, too short for its %u-byte header",
                                          (unsigned long long)(storageLength > start ? storageLength - start : 0),
                                          unsigned(kSerializedFileHeaderSize)));
    uint8_t header[kSerializedFileHeaderSize];
    reader.DirectRead(header, uint32_t(start), kSerializedFileHeaderSize);
    const uint32_t metadataSize = ReadBigEndian32(header);
    const uint32_t fileSize = ReadBigEndian32(header + 4);
    version = ReadBigEndian32(header + 8);
    dataOffset = ReadBigEndian32(header + 12);
    if (metadataSize == kInvalidMetadataSize)
        return file.Refuse("the header marks the file as unfinished");
    if (version == 1 || version > kNewestSerializedFileVersion)
        return file.Refuse(FormatToString("the format version %u is not one this player reads", version));
    if (start + fileSize > storageLength)
        return file.Refuse(FormatToString("the header gives %u bytes but %llu are there", fileSize,
                                          (unsigned long long)(storageLength - start)));
    if (version == kNewestSerializedFileVersion)
    {
        // The stored metadata size must fit in the file behind the header.
        if (dataOffset > fileSize || uint64_t(kSerializedFileHeaderSize) + metadataSize > fileSize)
            return file.Refuse(FormatToString("the metadata (%u bytes) or the data offset (%u) lies outside the "
                                              "%u bytes of the file",
                                              metadataSize, dataOffset, fileSize));
        // The mark is a header byte in this layout, so the metadata length needs no correction for
        // it.
        byteOrder = header[16];
        metadataStart = start + kSerializedFileHeaderSize;
        metadataLength = metadataSize;
        dataEnd = fileSize;
    }
    else
    {
        // Zero is refused because the block must at least hold the byte order mark, and the length
        // minus one would wrap.
        if (metadataSize == 0 || metadataSize > fileSize)
            return file.Refuse(FormatToString("the metadata size %u does not fit in the %u bytes of the file",
                                              metadataSize, fileSize));
        // With a start offset of 0, a file size of 1000 and a metadata size of 200, the mark is at
        // 800, the metadata covers 801 to 999 and object data must end by 800.
        reader.DirectRead(&byteOrder, uint32_t(start + fileSize - metadataSize), 1);
        metadataStart = start + fileSize - metadataSize + 1;
        metadataLength = metadataSize - 1;
        // Object positions in this layout count from the start of the file, so the header's value
        // is dropped and nothing is added to them.
        dataOffset = 0;
        dataEnd = fileSize - metadataSize;
    }
    // The caller picks the parser by this value, so it is checked for both layouts before
    // returning.
    if (byteOrder > 1)
        return file.Refuse(FormatToString("the byte order mark is %u, not 0 or 1", unsigned(byteOrder)));
    return true;
}
} // namespace

// The reader must already exist, as it is dereferenced at once. A true result means that the
// object table and the externals are complete.
bool ReadSerializedFileHeader(SerializedFile& file)
{
    CacheReaderBase& reader = *file.m_Reader;
    file.m_LoadError.clear();
    uint32_t version = 0;
    uint32_t dataOffset = 0;
    uint64_t metadataStart = 0;
    uint32_t metadataLength = 0;
    uint32_t dataEnd = 0;
    uint8_t byteOrder = 0;
    // Header faults are refused quietly (their cause is kept); a metadata block that does not parse is
    // reported as corrupted.
    if (!LocateMetadata(file, reader, version, dataOffset, metadataStart, metadataLength, dataEnd, byteOrder))
        return false;
    // From here on the file's own mark counts; ReadObject uses it to decide whether object data
    // can be read at all.
    file.m_FileByteOrder = byteOrder;
    // The block is released on return, so whatever the parser keeps has to be copied out of it.
    std::vector<uint8_t, StlAllocator<uint8_t, kMemSerialization>> block(metadataLength);
    // An empty block is passed on unread; the parse then fails at the type tree flag, or at the
    // build target from version 8 on.
    if (metadataLength > 0)
        reader.DirectRead(block.data(), uint32_t(metadataStart), metadataLength);
    const bool parsed = byteOrder == 0
                            ? file.ReadMetadata(version, dataOffset, block.data(), metadataLength, dataEnd)
                            : file.ReadMetadataSwapped(version, dataOffset, block.data(), metadataLength, dataEnd);
    if (!parsed)
    {
        // The parse can stop halfway through either table, so both are emptied and no lookup finds
        // entries of a refused file.
        file.m_Objects.clear();
        file.m_Externals.clear();
        // Kept as a fallback, so that a more exact cause from the parser is not replaced.
        if (file.m_LoadError.empty())
            file.m_LoadError = "its metadata could not be read";
        ErrorString(FormatToString("Failed to read file '%s' because it is corrupted.", reader.GetPathName().c_str()));
        return false;
    }
    return true;
}

bool SerializedFile::ReadMetadata(uint32_t version, uint32_t dataOffset, const uint8_t* block, uint32_t blockLength,
                                  uint32_t dataEnd)
{
    return ParseMetadata<false>(version, dataOffset, block, blockLength, dataEnd);
}

bool SerializedFile::ReadMetadataSwapped(uint32_t version, uint32_t dataOffset, const uint8_t* block,
                                         uint32_t blockLength, uint32_t dataEnd)
{
    return ParseMetadata<true>(version, dataOffset, block, blockLength, dataEnd);
}

// Reads the fields in stored order: version text, build target, type tree flag, ID width, objects,
// externals. Each position depends on the fields before it, so a field that is not needed must
// still be consumed. A refusal can leave the tables partly filled; ReadSerializedFileHeader clears
// them.
template <bool kSwap>
bool SerializedFile::ParseMetadata(uint32_t version, uint32_t dataOffset, const uint8_t* block, uint32_t blockLength,
                                   uint32_t dataEnd)
{
    MetadataCursor<kSwap> cursor(block, blockLength);
    std::string versionText;
    if (version >= 7)
        cursor.ReadMetadataString(versionText);
    if (version >= 8)
    {
        if (!cursor.Read(m_TargetPlatform))
            return Refuse("the metadata ends before the build target");
        if (m_TargetPlatform != kSerializedFileTargetPlatform)
        {
            ErrorString(FormatToString(
                "The file can not be loaded because it was created for another build target that is not compatible "
                "with this platform.\nPlease make sure to build asset bundles using the build target platform that "
                "it is used by.\nFile's Build target is: %d\n",
                m_TargetPlatform));
            return Refuse(FormatToString("it was built for target %d", m_TargetPlatform));
        }
    }
    int32_t typeTreeWord = 0;
    if (!cursor.Read(typeTreeWord))
        return Refuse("the metadata ends before the type tree flag");
    // The type trees would follow here in a layout this player does not know, so nothing behind them could
    // be found reliably: the file is refused rather than parsed from the wrong place.
    if (typeTreeWord != 0)
    {
        ErrorString(FormatToString("Serialized file '%s' contains typetrees but the target can't use them; the "
                                   "file is not loaded.",
                                   m_Reader->GetPathName().c_str()));
        return Refuse("it holds type trees");
    }
    // Stays zero, meaning 4-byte IDs, for layouts before version 7, which do not store the field.
    int32_t wideLocalIDs = 0;
    if (version >= 7 && !cursor.Read(wideLocalIDs))
        return Refuse("the metadata ends before the local ID width");

    int32_t objectCount = 0;
    if (!cursor.Read(objectCount))
        return Refuse("the metadata ends before the object count");
    // An entry is a 4- or 8-byte ID plus 16 further bytes. With 100 bytes left, at most 5 narrow
    // or 4 wide entries can be announced.
    const uint32_t entrySize = wideLocalIDs != 0 ? 24 : 20;
    // Bounded by the bytes that must hold the entries before anything is sized from it.
    if (objectCount < 0 || uint32_t(objectCount) > cursor.Remaining() / entrySize)
        return Refuse(FormatToString("the object count %d does not fit in the %u bytes of metadata left", objectCount,
                                     cursor.Remaining()));
    m_Objects.clear();
    m_Objects.reserve(size_t(objectCount));
    for (int32_t i = 0; i < objectCount; ++i)
    {
        SerializedObjectEntry entry{};
        int32_t classID = 0;
        int16_t storedClassID = 0;
        if (!cursor.ReadLocalID(wideLocalIDs != 0, entry.localID) || !cursor.Read(entry.byteStart) ||
            !cursor.Read(entry.byteSize) || !cursor.Read(entry.typeID) || !cursor.Read(storedClassID) ||
            !cursor.Read(entry.destroyed))
            return Refuse(FormatToString("the object table ends inside entry %d", i));
        // Remapped before it is stored, so every later lookup sees the target ID rather than the
        // stored one.
        classID = RemapStoredClassID(storedClassID);
        entry.classID = int16_t(classID);
        entry.typeID = RemapStoredClassID(entry.typeID);
        // Calculated in 64 bits so that hostile or damaged values cannot wrap. With a data offset
        // of 4096, a byte start of 100 and a size of 50, the object covers 4196 up to 4246, which
        // passes for a data end of 4246 but not 4245.
        const int64_t position = int64_t(dataOffset) + entry.byteStart;
        if (position < 0 || entry.byteSize < 0 || position + entry.byteSize > int64_t(dataEnd) ||
            position > INT32_MAX)
            return Refuse(FormatToString("the data of object %d (entry %d) lies outside the file", entry.localID, i));
        // The entry now counts from the start of the file instead of the data offset, so
        // ReadObject adds only the start offset.
        entry.byteStart = int32_t(position);
        // Lookups search the table by local ID: an entry out of order or twice would hide objects silently.
        if (!m_Objects.empty() && entry.localID <= m_Objects.back().localID)
            return Refuse(entry.localID == m_Objects.back().localID
                              ? FormatToString("the object table lists local ID %d twice, at entry %d", entry.localID, i)
                              : FormatToString("the object table is not sorted at entry %d", i));
        m_Objects.push_back(entry);
    }

    // Tested after the object table because a file without objects is exempt from the rule, as is
    // one opened with the built-in resources option.
    if (!m_Objects.empty() && (m_Options & kBuiltinResourcesFileOption) == 0 && !PassesVersionRule(versionText))
    {
        ErrorString("Invalid serialized file version. File: \"" + m_Reader->GetPathName() +
                    "\". Expected version: " + kEngineVersionText + ". Actual version: " + versionText + ".");
        return Refuse("its engine version is " + versionText);
    }

    int32_t externalCount = 0;
    if (!cursor.Read(externalCount))
        return Refuse("the metadata ends before the external file count");
    if (externalCount < 0 || uint32_t(externalCount) > cursor.Remaining() / MinimumExternalSize(version))
        return Refuse(FormatToString("the external file count %d does not fit in the %u bytes of metadata left",
                                     externalCount, cursor.Remaining()));
    // Clearing first makes resize build every entry anew, so nothing from an earlier parse
    // survives in the fields that older layouts do not fill.
    m_Externals.clear();
    m_Externals.resize(size_t(externalCount));
    // Receives strings that are stored but not kept; they still have to be read to reach the field
    // behind them.
    std::string dropped;
    for (ExternalFileReference& reference : m_Externals)
    {
        if (version >= 6)
            cursor.ReadMetadataString(dropped);
        if (version >= 5)
        {
            // Read word by word so that each word is swapped on its own in a swapped file.
            for (uint32_t& word : reference.guid)
                if (!cursor.Read(word))
                    return Refuse("the external file table ends inside a GUID");
            if (!cursor.Read(reference.type))
                return Refuse("the external file table ends inside an entry");
        }
        cursor.ReadMetadataString(reference.pathName);
    }
    // This closing string may be absent: at the end of the block the read gives an empty text and
    // does not fail.
    if (version >= 5)
        cursor.ReadMetadataString(dropped);
    return true;
}

// Finds the first entry not below the ID and then compares. With IDs 2, 5 and 9, a search for 5
// returns its entry, while 6 stops at 9 and is turned into end().
SerializedFile::ObjectTable::const_iterator SerializedFile::FindEntry(int32_t localID) const
{
    auto it = std::lower_bound(m_Objects.begin(), m_Objects.end(), localID,
                               [](const SerializedObjectEntry& entry, int32_t id) { return entry.localID < id; });
    return it != m_Objects.end() && it->localID == localID ? it : m_Objects.end();
}

// Takes the entry's byte range, creates the object if the caller passed none, and lets it read
// itself through a transfer limited to that range. A missing or destroyed entry returns before the
// object is touched. A wrong byte count is only logged, and the object stays as it was read.
void SerializedFile::ReadObject(int32_t localID, int instanceID, ObjectCreationMode mode, bool isPersistent,
                                const TypeTree**, bool* typeTreeChanged, Object*& object)
{
    auto it = FindEntry(localID);
    if (m_Reader == nullptr || it == m_Objects.end() || it->destroyed != 0)
        return;
    // A copy: reads of referenced objects may re-enter and change the table.
    const SerializedObjectEntry entry = *it;
    if (object == nullptr)
    {
        object = Object::CreateByClassID(entry.classID, instanceID, kMemBaseObject, mode);
        if (object == nullptr)
        {
            ErrorString("Could not produce class with ID " + std::to_string(entry.classID));
            return;
        }
    }
    object->SetIsPersistent(isPersistent);

    if (m_FileByteOrder != 0)
    {
        // The object keeps its constructed state; say so rather than hand it out as if it had been read.
        ErrorString(FormatToString("The object %d of '%s' keeps its default values: big-endian object data "
                                   "cannot be read.",
                                   int(entry.localID), m_Reader->GetPathName().c_str()));
    }
    else
    {
        uint32_t flags = m_Options | kSerializedFileReferences;
        if (mode == kCreateObjectUnregistered)
            flags |= kLoadingThreadTransfer;
        BinaryReadTransfer transfer(flags);
        CachedStreamReader& reader = transfer.GetCachedReader();
        // The data offset is already part of byteStart, so the start offset alone turns it into a
        // position in the storage.
        const uint32_t start = m_StartOffset + uint32_t(entry.byteStart);
        reader.InitRead(*m_Reader, start, uint32_t(entry.byteSize));
        reader.SetResourceImageGroup(m_ResourceImages);
        object->ReadBinary(transfer);
        // Guarded so that the first fault stays on record when later objects report more.
        if (m_Damage.empty())
            m_Damage = reader.GetFault();
        // Both values are positions in the storage. A start of 4096 and an end of 4156 mean 60
        // bytes read, which is reported for an entry of 64.
        const int64_t bytesRead = int64_t(reader.EndRead()) - int64_t(start);
        if (bytesRead != entry.byteSize)
        {
            // The stored class ID is tested first, and the object itself is asked as well, so
            // either one is enough to choose the script message.
            if (entry.classID == kScriptBehaviourClassID || object->IsScriptBehaviour())
                ErrorString(FormatToString(
                    "A script behaviour has a different serialization layout when loading. (Read %d bytes but "
                    "expected %d bytes)\nDid you #ifdef ORRIN_EDITOR a section of your serialized properties in any "
                    "of your scripts?",
                    int(bytesRead), int(entry.byteSize)));
            else
                ErrorString(FormatToString("Mismatched serialization in the builtin class '%s'. (Read %d bytes but "
                                           "expected %d bytes)",
                                           ClassRegistry::GetClassName(object->GetClassIDOfInstance()),
                                           int(bytesRead), int(entry.byteSize)));
        }
        // Set only when data was read; for a big-endian file the caller's value stays untouched.
        if (typeTreeChanged != nullptr)
            *typeTreeChanged = false;
    }

    // Comes after both branches, so objects that kept their default values get the flags too.
    if ((m_Options & kBuiltinResourcesFileOption) != 0)
        object->SetHideFlags(kAllHideFlags);
}

bool SerializedFile::IsObjectAvailable(int32_t localID) const
{
    auto it = FindEntry(localID);
    return it != m_Objects.end() && it->destroyed == 0;
}

// Unlike IsObjectAvailable, this also answers for entries marked destroyed.
int SerializedFile::GetClassIDOfObject(int32_t localID) const
{
    auto it = FindEntry(localID);
    return it != m_Objects.end() ? int(it->classID) : -1;
}

void SerializedFile::CollectLoadableObjectIDs(std::vector<int>& out) const
{
    out.reserve(out.size() + m_Objects.size());
    for (const SerializedObjectEntry& entry : m_Objects)
    {
        if (entry.destroyed != 0)
            continue;
        // An ID is left out if its class is unregistered, has no factory or is abstract, since no
        // instance could be made for it.
        const ClassRecord* record = ClassRegistry::FindClass(entry.classID);
        if (record != nullptr && record->factory != nullptr && !record->isAbstract)
            out.push_back(entry.localID);
    }
}

// The last entry has the highest ID because the table is sorted in ascending order. Destroyed
// entries count too.
int SerializedFile::GetHighestLocalID() const
{
    return m_Objects.empty() ? 0 : m_Objects.back().localID;
}

// The search result doubles as the insertion point: with IDs 2, 5 and 9, marking 6 inserts it
// before 9 and keeps the order that FindEntry needs. The insertion can move entries, so iterators
// and references into the table do not survive this call. The file becomes dirty in both cases.
bool SerializedFile::MarkObjectDestroyed(int32_t localID)
{
    m_Dirty = 1;
    auto it = std::lower_bound(m_Objects.begin(), m_Objects.end(), localID,
                               [](const SerializedObjectEntry& entry, int32_t id) { return entry.localID < id; });
    if (it != m_Objects.end() && it->localID == localID)
    {
        it->destroyed = 1;
        return true;
    }
    SerializedObjectEntry entry{};
    entry.localID = localID;
    entry.destroyed = 1;
    m_Objects.insert(it, entry);
    return false;
}

void SerializedFile::AddExternalReference(const ExternalFileReference& reference)
{
    m_Externals.push_back(reference);
}

// The whole path has to match; a longer path that merely begins with one of these names does not
// count.
bool IsBuiltinResourcePath(const std::string& path)
{
    static const char* const kBuiltinPaths[] = {"library/orrin default resources", "library/orrin_web_old",
                                                "library/orrin editor resources"};
    for (const char* builtin : kBuiltinPaths)
        if (CompareStringIgnoreCase(path, builtin) == 0)
            return true;
    return false;
}

// Built-in paths are tried first because their slash would fail the character test below. The
// characters are taken as unsigned, so bytes above 0x7F are not mistaken for control characters
// where char is signed. "CAB-12" passes, while "CAB/x" fails on the slash.
bool IsPermittedExternalOfOutsideFile(const std::string& path)
{
    if (IsBuiltinResourcePath(path))
        return true;
    if (!StartsWith(path, "BuildPlayer-") && !StartsWith(path, "CustomAssetBundle") && !StartsWith(path, "CAB"))
        return false;
    // A plain name inside the bundle namespace: no folders, no way up, nothing the terminal or C APIs cut short.
    for (unsigned char c : path)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':')
            return false;
    // Single dots are allowed, as in "CAB.1", but two in a row refuse the name wherever they
    // stand.
    return path.find("..") == std::string::npos;
}

// Run this after the file has been opened successfully: the table is empty before that, and an
// empty table passes.
bool CheckExternalsOfOutsideFile(const SerializedFile& file, const std::string& fileName)
{
    for (const ExternalFileReference& reference : file.GetExternals())
    {
        if (IsPermittedExternalOfOutsideFile(reference.pathName))
            continue;
        ErrorString(FormatToString("The file '%s' refers to the file '%s', which a downloaded file may not name; "
                                   "the file is not loaded.",
                                   fileName.c_str(), reference.pathName.c_str()));
        return false;
    }
    return true;
}
