// libFuzzer target for the serialized-file reader: the input is the bytes of a data file, opened as a
// memory-backed file the way downloaded bundle files are. A file that opens has its table queried, its
// externals checked and every loadable object read through its class's transfer code.
#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineClassRegistration.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/PersistentObjectStore.h"
#include "Runtime/Core/SceneClassRegistration.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
constexpr size_t kBlockSize = 102400;

int SilentPrint(int, const char*, va_list)
{
    return 0;
}

// References in the data become instance IDs without loading anything.
class FuzzStore : public PersistentObjectStore
{
public:
    Object* LoadObjectByInstanceID(int) override { return nullptr; }
    Object* ReadObjectThreaded(int) override { return nullptr; }
    void DetachObjectFromFile(int, bool) override {}
    bool IsInstanceIDLoadable(int) override { return false; }
    bool InstanceIDToFileReference(int, int&, int&) override { return false; }
    int FileReferenceToInstanceID(int fileID, int localID) override
    {
        return int((uint32_t(fileID) * 7919u + uint32_t(localID)) * 2u) | 2;
    }
};

void Initialize()
{
    SetLogPrintHook(&SilentPrint);
    Object::StaticInitialize();
    RegisterAllEngineClasses();
    ClassRegistry::RunClassRegistrations();
    if (!ClassRegistry::IsRegistered(Orrin::GameObject::kClassID))
        RegisterSceneClasses();
    ClassRegistry::RunClassRegistrations();
    ClassRegistry::RunClassInitializations();
    static FuzzStore store;
    SetPersistentObjectStore(&store);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = (Initialize(), true);
    (void)initialized;

    // Blocks of exactly the data, the last one short, so reads past the data land outside any allocation.
    std::vector<std::vector<uint8_t>> storage;
    std::vector<uint8_t*> blocks;
    for (size_t start = 0; start < size; start += kBlockSize)
    {
        storage.emplace_back(data + start, data + std::min(size, start + kBlockSize));
        blocks.push_back(storage.back().data());
    }
    if (blocks.empty())
    {
        storage.emplace_back();
        blocks.push_back(nullptr);
    }

    SerializedFile file;
    if (!file.InitializeFromMemoryBlocks("fuzz", blocks.data(), uint32_t(size), 0, 0))
        return 0;
    CheckExternalsOfOutsideFile(file, "fuzz");
    std::vector<int> ids;
    file.CollectLoadableObjectIDs(ids);
    file.GetHighestLocalID();
    for (int id : ids)
    {
        file.GetClassIDOfObject(id);
        Object* object = nullptr;
        bool changed = true;
        // Unregistered, so the object is freed without the scene's destruction walks.
        file.ReadObject(id, 2, kCreateObjectUnregistered, true, nullptr, &changed, object);
        DeleteObjectWithoutUnregistering(object);
    }
    return 0;
}
