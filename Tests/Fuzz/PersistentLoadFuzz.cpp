// libFuzzer target for the persistent manager's load of one file: the input is the bytes of a data file,
// opened as a memory stream, every object of it loaded on demand by instance ID, then unloaded again with
// its stream so each input starts from an empty manager.
#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineClassRegistration.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/SceneClassRegistration.h"
#include "Runtime/Serialize/Persistent/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
constexpr size_t kBlockSize = 102400;
constexpr char kStreamName[] = "fuzz.assets";

int SilentPrint(int, const char*, va_list)
{
    return 0;
}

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
    InitPersistentManager();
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

    PersistentManager& manager = *GetPersistentManager();
    if (!manager.LoadStreamFromMemory(kStreamName, blocks.data(), uint32_t(size), 0))
        return 0;
    if (SerializedFile* file = manager.FindLoadedFile(kStreamName))
    {
        std::vector<int> localIDs;
        file->CollectLoadableObjectIDs(localIDs);
        for (int localID : localIDs)
            manager.LoadObjectByInstanceID(manager.LookupInstanceID(kStreamName, localID));
    }
    std::set<int> loaded;
    manager.CollectLoadedInstanceIDsOfFile(kStreamName, loaded);
    for (int instanceID : loaded)
        UnloadObjectByInstanceID(instanceID);
    manager.UnloadStream(kStreamName);
    return 0;
}
