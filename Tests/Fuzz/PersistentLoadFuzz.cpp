// libFuzzer target for the persistent manager's load of one file: the input is the bytes of a data file,
// opened as a memory stream, every object of it loaded on demand by instance ID, then unloaded again with
// its stream so each input starts from an empty manager.
#include <set>
#include <string>
#include <vector>

#include "Runtime/Serialize/Persistent/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
constexpr size_t kBlockSize = 102400;
constexpr char kStreamName[] = "fuzz.assets";

void Initialize()
{
    FuzzSupport::RegisterClassesQuietly();
    InitPersistentManager();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = (Initialize(), true);
    (void)initialized;

    FuzzSupport::InputBlocks blocks(data, size, kBlockSize);

    PersistentManager& manager = *GetPersistentManager();
    if (!manager.LoadStreamFromMemory(kStreamName, blocks.Get(), uint32_t(size), 0))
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
