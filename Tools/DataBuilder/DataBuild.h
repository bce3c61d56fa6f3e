#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Serialize/SerializedFileWriter.h"

// Names of the player's data files.
constexpr const char kMainDataFile[] = "mainData";
constexpr const char kFirstSharedAssetsFile[] = "sharedassets0.assets";
constexpr const char kDefaultResourcesFile[] = "orrin default resources";
constexpr const char kBuiltinExtraResourcesFile[] = "Resources/orrin_builtin_extra";

// The data files of one build. Content functions create engine objects in memory and add them to a file;
// each file numbers its objects from 1 in the order they are added. Writing runs the objects' own transfer
// code, with references between objects stored as (file ID, path ID).
class DataBuild
{
public:
    DataBuild();
    // Destroys every object the build made.
    ~DataBuild();
    DataBuild(const DataBuild&) = delete;
    DataBuild& operator=(const DataBuild&) = delete;

    // The engine classes registered and initialised as the player's start-up does it; once per process.
    static void InitializeEngine();

    // The file of that name, created empty on first use; files are written in the order of first use.
    SerializedFileWriter& GetFile(const std::string& fileName);
    // Stores the object in the file under the file's next local id and returns that id.
    int32_t Add(const std::string& fileName, Object& object);
    // A new object of class T stored in the file; the build destroys it.
    template <class T>
    T* Create(const std::string& fileName)
    {
        T* object = CreateObjectFromCode<T>();
        if (object != nullptr)
        {
            Own(object);
            Add(fileName, *object);
        }
        return object;
    }
    // Hands an object made elsewhere (a game object made with its components) to the build to destroy.
    void Own(Object* object);

    // Writes every file into the folder, each through a temporary name so a failed build leaves no half file.
    bool WriteAll(const std::string& folder);

    int GetFileCount() const { return int(m_Files.size()); }
    int GetObjectCount() const;

private:
    struct FileEntry
    {
        std::unique_ptr<SerializedFileWriter> writer;
        int32_t nextLocalID;
    };
    FileEntry& Entry(const std::string& fileName);

    std::vector<FileEntry> m_Files;
    ObjectLocationTable m_Locations;
    std::vector<Object*> m_Owned;
};
