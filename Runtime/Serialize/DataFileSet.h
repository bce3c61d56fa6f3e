#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Serialize/SerializedFileWriter.h"

namespace Orrin
{
class GameObject;
}

// The data files of one build: each object gets a place (file, local ID), references between objects are
// stored as (file ID, path ID) through those places, and each file is written with the objects' own transfer
// code. The set owns the objects added to it and destroys those still alive with itself (or at
// DestroyObjects). The data builder writes the player's data with it, and tests their data files.
class DataFileSet
{
public:
    DataFileSet();
    ~DataFileSet();
    DataFileSet(const DataFileSet&) = delete;
    DataFileSet& operator=(const DataFileSet&) = delete;

    // The file of that name, created empty on first use.
    SerializedFileWriter& GetFile(const std::string& fileName);
    bool HasFile(const std::string& fileName) const;
    // Stores the object in the file under the local ID (0: one above the highest the file uses) and answers it;
    // 0 when the ID is taken or the object is stored already (logged).
    int32_t Add(const std::string& fileName, Object& object, int32_t localID = 0);
    // A game object with its components, then its children's, depth first.
    void AddHierarchy(const std::string& fileName, Orrin::GameObject& root);
    // A new object of class T stored in the file.
    template <class T>
    T* Create(const std::string& fileName)
    {
        T* object = CreateObjectFromCode<T>();
        if (object != nullptr)
            Add(fileName, *object);
        return object;
    }
    // An object the set destroys with the rest, stored in no file.
    void Own(Object& object);

    // The file's bytes as the player reads them.
    bool WriteToMemory(const std::string& fileName, std::vector<uint8_t>& bytes);
    // Writes the file to folder/fileName through a temporary name, so a failed write leaves no half file.
    bool WriteFile(const std::string& fileName, const std::string& folder);
    // Every file, in name order.
    bool WriteAll(const std::string& folder);
    // Destroys the objects: game objects as hierarchies, the rest alone.
    void DestroyObjects();

    std::vector<std::string> GetFileNames() const;
    int GetFileCount() const { return int(m_Files.size()); }
    int GetObjectCount() const;
    const ObjectLocationTable& GetLocations() const { return m_Locations; }

private:
    struct FileEntry
    {
        std::unique_ptr<SerializedFileWriter> writer;
        int32_t highestLocalID = 0;
    };

    std::map<std::string, FileEntry> m_Files;
    ObjectLocationTable m_Locations;
    // Instance IDs, so that an object its owner destroyed first is passed over.
    std::vector<int> m_Owned;
};

// Writes the bytes to the path through a temporary name, making the folders it lies in; false (logged) when
// that fails.
bool WriteDataFileAtomically(const std::string& path, const void* bytes, size_t size);
// Creates the folder and any missing parents.
bool MakeFolders(const std::string& folder);
