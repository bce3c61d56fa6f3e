#pragma once

#include <cstdint>
#include <string>

// The bytes of a serialized data file: a 20-byte big-endian header, a packed metadata block (object table
// and external references) and the data of the objects. Shared by the reader and the writer.

constexpr uint32_t kSerializedFileHeaderSize = 20;
// Layouts 0 and 2 to 9 are read; 9 is the newest, with the metadata right behind the header.
constexpr uint32_t kNewestSerializedFileVersion = 9;
constexpr uint32_t kInvalidMetadataSize = 0xFFFFFFFF;
// The only build target whose files this player reads.
constexpr int32_t kSerializedFileTargetPlatform = 9;
// Positions of objects are multiples of this, so the transfers' alignment steps land where they did when
// the object was written.
constexpr uint32_t kSerializedObjectAlignment = 4;

// The engine's version text; a file passes the version rule when its text is exactly this, or when it
// carries the compatibility marker "\n1".
constexpr const char kEngineVersionText[] = "3.0.0f1";

// Options word of a serialized file.
enum SerializedFileOptions : uint32_t
{
    // Added by both initialisations.
    kSerializedFileBaseOption = 0x100,
    // The file's byte order is the opposite of the reader's.
    kSwapEndianessOption = 0x200,
    // A built-in resources file: no version rule, and every object read from it is hidden.
    kBuiltinResourcesFileOption = 0x1000000,
};

// Class and type ids stored as this value are read as the next lower one.
constexpr int32_t kRemappedStoredClassID = 1012;
constexpr int32_t kRemappedStoredClassIDTarget = 1011;

// One entry of the object table, as held in memory: byteStart is already relative to the start of the
// serialized file.
struct SerializedObjectEntry
{
    int32_t localID;
    int32_t byteStart;
    int32_t byteSize;
    int32_t typeID;
    int16_t classID;
    uint16_t destroyed;
};

// A reference to another serialized file; only the path name is used to resolve it.
struct ExternalFileReference
{
    std::string pathName;
    int32_t type = 0;
    uint32_t guid[4] = {0, 0, 0, 0};
};
