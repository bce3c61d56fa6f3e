// libFuzzer target for the serialized-file reader: the input is the bytes of a data file, opened as a
// memory-backed file the way downloaded bundle files are. A file that opens has its table queried, its
// externals checked and every loadable object read through its class's transfer code.
#include <string>
#include <vector>

#include "Runtime/Core/PersistentObjectStore.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
constexpr size_t kBlockSize = 102400;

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
    FuzzSupport::RegisterClassesQuietly();
    static FuzzStore store;
    SetPersistentObjectStore(&store);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = (Initialize(), true);
    (void)initialized;

    FuzzSupport::InputBlocks blocks(data, size, kBlockSize);

    SerializedFile file;
    if (!file.InitializeFromMemoryBlocks("fuzz", blocks.Get(), uint32_t(size), 0, 0))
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
