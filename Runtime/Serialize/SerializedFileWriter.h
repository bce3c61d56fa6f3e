#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Runtime/Serialize/SerializedFileFormat.h"

class Object;

// Where every object of a build of data files is stored: the path name of its file (as other files name it in
// their externals) and its local id there. Writers turn object references into (file ID, path ID) with it.
class ObjectLocationTable
{
public:
    struct Location
    {
        std::string pathName;
        int32_t localID;
    };

    // False (and nothing changed) when the instance ID already has a place.
    bool Add(int instanceID, const std::string& pathName, int32_t localID);
    // Null for an instance ID that no file of the build holds.
    const Location* Find(int instanceID) const;

private:
    std::unordered_map<int, Location> m_Locations;
};

// The layout a writer produces. The defaults are what this player reads: the newest layout, little-endian,
// the engine's own version text and build target.
struct SerializedFileWriteOptions
{
    uint32_t formatVersion = kNewestSerializedFileVersion;
    bool bigEndian = false;
    bool wideLocalIDs = false;
    std::string versionText = kEngineVersionText;
    int32_t targetPlatform = kSerializedFileTargetPlatform;
    std::string userInformation;
    // Object data begins at a multiple of this (a multiple of 4); objects follow each other 4-aligned.
    uint32_t dataAlignment = 16;
    // Objects that stream from disk put their data in the file's streamed-resource image ("resS") instead of
    // in place; only where that image is written beside the file.
    bool streamedResources = false;
};

// Writes one serialized file: header, metadata (object table in ascending local id order, externals), and
// each object's data exactly as its class's WriteBinary produces it, at 4-aligned positions.
class SerializedFileWriter
{
public:
    explicit SerializedFileWriter(std::string pathName, SerializedFileWriteOptions options = {});

    const std::string& GetPathName() const { return m_PathName; }
    const SerializedFileWriteOptions& GetOptions() const { return m_Options; }
    int GetObjectCount() const { return int(m_Objects.size()); }
    const std::vector<ExternalFileReference>& GetExternals() const { return m_Externals; }

    // The object is serialized when the file is written, so it may refer to objects added to other files
    // later. False for a local id of 0 or one already used.
    bool AddObject(int32_t localID, Object& object);
    // Bytes as a class's ReadBinary reads them, for data made without a live object.
    bool AddObjectData(int32_t localID, int classID, std::vector<uint8_t> data);
    // The file ID (1 on) that references to objects of that file are stored under; a path already listed
    // keeps its ID.
    int AddExternalReference(const ExternalFileReference& reference);
    void SetWritesStreamedResources(bool enabled) { m_Options.streamedResources = enabled; }

    // The streamed-resource image of the last write; empty when no object streams (no image goes beside it).
    const std::vector<uint8_t>& GetStreamedResourceImage() const { return m_StreamedResourceImage; }

    // Serializes the objects, storing each reference as (file ID, path ID) through the table; a reference to
    // an object that no file holds is stored as null with a warning. Externals are added as references need
    // them. False when an object cannot be serialized.
    bool WriteToMemory(const ObjectLocationTable& locations, std::vector<uint8_t>& bytes);
    // The same, then the bytes go to the file at filePath.
    bool WriteToFile(const ObjectLocationTable& locations, const std::string& filePath);

private:
    struct PendingObject
    {
        int32_t localID;
        int classID;
        Object* object;
        std::vector<uint8_t> data;
    };
    class ReferenceResolver;

    bool HasLocalID(int32_t localID) const;
    bool SerializeObjects(const ObjectLocationTable& locations);
    void Layout(std::vector<uint8_t>& bytes) const;
    // Byte starts as stored: from the data offset (newest layout) or from the file's start.
    std::vector<uint8_t> BuildMetadata(const std::vector<uint32_t>& byteStarts) const;

    std::string m_PathName;
    SerializedFileWriteOptions m_Options;
    std::vector<PendingObject> m_Objects;
    // The local ids of m_Objects, so that adding a level of many objects stays linear.
    std::unordered_set<int32_t> m_LocalIDs;
    std::vector<ExternalFileReference> m_Externals;
    std::vector<uint8_t> m_StreamedResourceImage;
};
