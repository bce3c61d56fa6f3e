/*
 * Lets tests open serialized files from byte vectors and read their objects with references
 * resolved, without the real persistent manager. Bytes are cut into blocks, a file is opened over
 * them, and the store keeps both under a path name. A load turns a path and local ID into an
 * instance ID, reads the object from its file, and during that read turns file references into
 * further instance IDs, which can trigger nested loads. The store is installed globally while it
 * lives, so stores must be destroyed in reverse order of creation.
 */
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/PersistentObjectStore.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Serialize/SerializedFile.h"

// A serialized file's bytes split into the 102400-byte blocks that memory-backed files are read through.
class MemoryFileBlocks
{
public:
    static constexpr size_t kBlockSize = 102400;

    explicit MemoryFileBlocks(const std::vector<uint8_t>& bytes) : m_Size(uint32_t(bytes.size()))
    {
        // An empty input still gets one zeroed block, so there is a pointer to hand out. Otherwise
        // blocks are added until the bytes run out: 102400 bytes make one block, 102401 make two.
        for (size_t start = 0; start < bytes.size() || m_Storage.empty(); start += kBlockSize)
        {
            std::vector<uint8_t> block(kBlockSize);
            // The last block is filled only in part and stays zero behind the data: of 250000
            // bytes the third block takes 45200. The true length is kept in m_Size.
            const size_t count = std::min(kBlockSize, bytes.size() - std::min(bytes.size(), start));
            std::copy_n(bytes.begin() + ptrdiff_t(std::min(bytes.size(), start)), count, block.begin());
            m_Storage.push_back(std::move(block));
            if (bytes.empty())
                break;
        }
        // These point into the buffers of m_Storage, so a copy of this object would still point at
        // the original's blocks; pass it by reference.
        for (auto& block : m_Storage)
            m_Pointers.push_back(block.data());
    }
    uint8_t** Blocks() { return m_Pointers.data(); }
    uint32_t Size() const { return m_Size; }

private:
    std::vector<std::vector<uint8_t>> m_Storage;
    std::vector<uint8_t*> m_Pointers;
    uint32_t m_Size;
};

// Opens bytes as a memory-backed serialized file (start offset 0 unless given).
inline bool OpenSerializedFile(SerializedFile& file, MemoryFileBlocks& blocks, uint32_t options = 0,
                               uint32_t startOffset = 0)
{
    return file.InitializeFromMemoryBlocks("test", blocks.Blocks(), blocks.Size(), startOffset, options);
}

// Destroys objects read or made by a test: root game objects with their hierarchies, then the rest.
inline void DestroyTestObjects(const std::vector<Object*>& objects)
{
    // Everything is sorted before anything is destroyed, because the sorting asks objects for
    // their parents and owners, which may be gone once a root is destroyed.
    std::vector<Object*> roots;
    std::vector<Object*> others;
    for (Object* object : objects)
    {
        if (auto* gameObject = dynamic_pptr_cast<Orrin::GameObject>(object))
        {
            Transform* transform = gameObject->GetTransformComponent();
            // A child game object goes with its root and is left out here, so the list has to
            // contain that root as well.
            if (transform == nullptr || transform->GetParent() == nullptr)
                roots.push_back(gameObject);
        }
        else if (auto* component = dynamic_pptr_cast<Orrin::Component>(object))
        {
            // A component on a game object goes with it; listing it too would destroy it twice.
            if (component->GetGameObjectPtr() == nullptr)
                others.push_back(object);
        }
        else
            others.push_back(object);
    }
    for (Object* root : roots)
        DestroyObjectImmediately(root, true);
    for (Object* object : others)
        DestroyObjectNow(object);
}

// Plays the persistent manager's part for reading in tests: serialized files registered under path names,
// objects named by (path, local id) with even instance IDs handed out on first use, and references in the
// data being read resolved against the file being read (its externals by path name). Objects that are not
// loaded yet are read on demand, as reference resolution asks for them.
class TestPersistentStore : public PersistentObjectStore
{
public:
    TestPersistentStore() : m_Previous(GetPersistentObjectStore()) { SetPersistentObjectStore(this); }
    ~TestPersistentStore() override
    {
        // The body runs before the members are destroyed, so the files are still open and this
        // store still installed while the objects go. The pointers are used here, so a test must
        // not destroy a loaded object itself.
        DestroyTestObjects(m_Loaded);
        SetPersistentObjectStore(m_Previous);
    }

    bool AddFile(const std::string& pathName, const std::vector<uint8_t>& bytes, uint32_t options = 0)
    {
        auto entry = std::make_unique<FileEntry>(bytes);
        if (!OpenSerializedFile(entry->file, entry->blocks, options))
            return false;
        // Only a file that opened is registered. A name used again replaces the earlier file,
        // while instance IDs already handed out for that name stay valid.
        m_Files[pathName] = std::move(entry);
        return true;
    }
    SerializedFile* GetFile(const std::string& pathName)
    {
        auto it = m_Files.find(pathName);
        return it != m_Files.end() ? &it->second->file : nullptr;
    }
    // Gives the same ID for the same place each time: the first gets 1000002, the next 1000004. It
    // doesn't check that the file or object exists; that shows only on loading. Both maps are
    // filled together, as each is the other's inverse.
    int InstanceIDFor(const std::string& pathName, int32_t localID)
    {
        auto key = std::make_pair(pathName, localID);
        auto it = m_IDs.find(key);
        if (it != m_IDs.end())
            return it->second;
        const int id = m_NextID;
        m_NextID += 2;
        m_IDs[key] = id;
        m_Places[id] = key;
        return id;
    }
    Object* Load(const std::string& pathName, int32_t localID)
    {
        return LoadObjectByInstanceID(InstanceIDFor(pathName, localID));
    }
    // Every object of the file, in table order.
    std::vector<Object*> LoadAll(const std::string& pathName)
    {
        std::vector<Object*> objects;
        // The path must have been added before. An object that can't be read leaves a null in the
        // result, and one already loaded through an earlier object's reference is returned, not
        // read again.
        for (const SerializedObjectEntry& entry : GetFile(pathName)->GetObjectTable())
            objects.push_back(Load(pathName, entry.localID));
        return objects;
    }
    // Where an instance ID points, ("", 0) when it has no place.
    std::pair<std::string, int32_t> PlaceOf(int instanceID) const
    {
        auto it = m_Places.find(instanceID);
        return it != m_Places.end() ? it->second : std::make_pair(std::string(), 0);
    }

    Object* LoadObjectByInstanceID(int instanceID) override
    {
        if (Object* loaded = FindLoadedObject(instanceID))
            return loaded;
        auto place = m_Places.find(instanceID);
        if (place == m_Places.end())
            return nullptr;
        SerializedFile* file = GetFile(place->second.first);
        if (file == nullptr)
            return nullptr;
        Object* object = nullptr;
        bool changed = true;
        // References are resolved against the top of this stack. If reading a file A loads an
        // object from B, B is pushed for the nested read and popped afterwards, so A's remaining
        // references resolve against A again.
        m_Active.push_back(place->second.first);
        file->ReadObject(place->second.second, instanceID, kCreateObjectRegistered, true, nullptr, &changed, object);
        m_Active.pop_back();
        if (object != nullptr)
            m_Loaded.push_back(object);
        return object;
    }
    Object* ReadObjectThreaded(int) override { return nullptr; }
    void DetachObjectFromFile(int, bool) override {}
    bool IsInstanceIDLoadable(int instanceID) override
    {
        auto place = m_Places.find(instanceID);
        SerializedFile* file = place != m_Places.end() ? GetFile(place->second.first) : nullptr;
        return file != nullptr && file->IsObjectAvailable(place->second.second);
    }
    bool InstanceIDToFileReference(int, int&, int&) override { return false; }
    int FileReferenceToInstanceID(int fileID, int localID) override
    {
        // Outside a read there is no file to resolve against, and local ID 0 is the null
        // reference.
        if (m_Active.empty() || localID == 0)
            return 0;
        const std::string& current = m_Active.back();
        if (fileID == 0)
            return InstanceIDFor(current, localID);
        SerializedFile* file = GetFile(current);
        // File IDs of externals count from 1, so the external count itself is still valid: with
        // two externals, 1 and 2 name entries 0 and 1, and 3 gives 0.
        if (file == nullptr || fileID < 0 || fileID > file->GetExternalCount())
            return 0;
        return InstanceIDFor(file->GetExternal(fileID - 1).pathName, localID);
    }

private:
    struct FileEntry
    {
        explicit FileEntry(const std::vector<uint8_t>& bytes) : blocks(bytes) {}
        // Declared before the file so that it is destroyed after it, since the file is opened on
        // pointers into these blocks.
        MemoryFileBlocks blocks;
        SerializedFile file;
    };

    PersistentObjectStore* m_Previous;
    std::map<std::string, std::unique_ptr<FileEntry>> m_Files;
    std::map<std::pair<std::string, int32_t>, int> m_IDs;
    std::map<int, std::pair<std::string, int32_t>> m_Places;
    std::vector<std::string> m_Active;
    std::vector<Object*> m_Loaded;
    int m_NextID = 1000002;
};
