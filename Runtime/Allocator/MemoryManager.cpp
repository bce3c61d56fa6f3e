/*
 * Labelled allocation and free calls end up here, and the process's single manager is built on
 * demand. The inline LabeledMalloc and LabeledFree in the header first try the direct functions,
 * which call the label's allocator without the manager's bookkeeping; when those give null or
 * false, the out-of-line functions go through Manager(), which builds the manager if it is not
 * there yet. The global operator new and delete take the same route with a fixed label. All paths
 * share g_Manager, which stays null until construction has finished.
 */
#include "Runtime/Allocator/MemoryManager.h"

#include "Runtime/Allocator/AllocationManager.h"
#include "Runtime/Allocator/MemoryLabelIdentifiers.h"

#include <atomic>
#include <new>

namespace
{
// Indexed by label value, so the order must follow the kMem constants: entry 2 is "NewDelete"
// because kMemNewDelete is 2. A new label needs its name at the same position; a missing string
// would leave a null pointer at the end of the table.
constexpr const char* kMemLabelNames[kMemLabelCount] = {
    "Default", "Permanent", "NewDelete", "MallocFree", "Thread", "PVS", "Manager", "DynamicGeometry",
    "VertexData", "ImmediateGeometry", "Geometry", "BatchedGeometry", "Particles", "Texture", "Shader",
    "TextureCache", "GfxDevice", "GfxThread", "Animation", "Audio", "AudioData", "AudioProcessing", "AudioKit",
    "AudioKitStream", "AudioKitSample", "AudioKitExtraDSP", "Font", "Physics", "Serialization", "Input", "IO",
    "IO2", "ThreadStack", "TextAsset", "GarbageCollector", "WindowLibrary", "WindowLibraryImage", "Scripting", "ScriptingCode",
    "BaseObject", "Resource", "Renderer", "Transform", "File", "TempOverflow", "Network", "WebCam", "Profiler",
    "MemoryProfiler", "MemoryProfilerString", "Culling", "Skinning", "Terrain", "Shadow", "STL", "String",
    "StaticString", "DynamicArray", "UTF16String", "Utility", "WebTransfer", "PoolAlloc", "Navigation",
    "AssetCache", "TypeTree", "ScriptManager", "ProceduralKit", "Sprites", "ClusterRenderer", "EditorGui",
    "EditorUtility", "VersionControl", "UndoBuffer", "Undo", "AssetDatabase", "PreviewImage", "AssetImporter",
    "ModelImporter", "TempAlloc", "ConsoleVideoMemory", "ConsoleRingBuffers", "ConsoleGpuBuffers", "ConsoleDelayedRelease",
    "HandheldGpuBuffers", "HandheldGpuVertexData", "ThreadLocalStorage",
};

// The manager is built into this zero-initialised buffer by the first allocation of the process, before any
// constructor could have run, and is never destroyed.
alignas(AllocationManager) unsigned char g_ManagerStorage[sizeof(AllocationManager)];
// Constant initialisation matters: a dynamic initialiser could run after the first allocation and
// reset the pointer to null.
constinit std::atomic<AllocationManager*> g_Manager{nullptr};

AllocationManager* BuildManager()
{
    // Nothing run from here may call Manager(): that would re-enter the initialisation of
    // s_Manager on the same thread, which the language leaves undefined.
    InitializeMemoryLabels();
    return new (g_ManagerStorage) AllocationManager(true);
}

AllocationManager& CreateManager()
{
    // Thread-safe once: the first callers of any thread wait here until it is built.
    static AllocationManager* const s_Manager = BuildManager();
    // Several first callers may each store here, but it is the same pointer every time. The
    // release order publishes the finished object to the acquire loads below.
    g_Manager.store(s_Manager, std::memory_order_release);
    return *s_Manager;
}

inline AllocationManager& Manager()
{
    // Once the pointer is visible, this skips the guard of the function-local static.
    AllocationManager* m = g_Manager.load(std::memory_order_acquire);
    return m ? *m : CreateManager();
}
} // namespace

// Zero until InitializeMemoryLabels runs; afterwards each word equals its own index, so word 54
// holds 54.
constinit MemLabelId g_MemLabelIdentifiers[kMemLabelCount] = {};

void InitializeMemoryLabels()
{
    for (MemLabelId label = 0; label < kMemLabelCount; ++label)
        g_MemLabelIdentifiers[label] = label;
}

const char* GetMemLabelName(MemLabelId label)
{
    // Negative values also get "Custom", so no label can index outside the table.
    return label >= 0 && label < kMemLabelCount ? kMemLabelNames[label] : "Custom";
}

AllocationManager& GetAllocationManager() { return Manager(); }

void* LabeledMallocOutOfLine(size_t size, size_t align, MemLabelId label, uint32_t options, const char* file,
                             int line)
{
    return Manager().Allocate(size, align, label, options, file, line);
}

void* LabeledMallocDirect(size_t size, size_t align, MemLabelId label)
{
    // A tail call when the allocator is there: the failure path (the manager's report) is the caller's.
    AllocationManager* m = g_Manager.load(std::memory_order_acquire);
    // A null manager is not built here. The caller gets null and falls back to the out-of-line
    // path, which builds it.
    BaseAllocator* allocator = m != nullptr ? m->DirectAllocator(label) : nullptr;
    return allocator != nullptr ? allocator->Allocate(size, RoundAllocationAlignment(align)) : nullptr;
}

// Asks only the label's own allocator. False means the block was not freed here, and LabeledFree
// then hands it to the manager.
bool LabeledFreeDirect(void* ptr, MemLabelId label)
{
    AllocationManager* m = g_Manager.load(std::memory_order_acquire);
    BaseAllocator* allocator = m != nullptr ? m->DirectAllocator(label) : nullptr;
    return allocator != nullptr && allocator->TryDeallocate(ptr);
}

void LabeledFreeOutOfLine(void* ptr, MemLabelId label)
{
    // The null test comes first, so freeing null never builds the manager.
    if (ptr != nullptr)
        Manager().Deallocate(ptr, label);
}

void* LabeledRealloc(void* ptr, size_t size, size_t align, MemLabelId label, uint32_t options, const char* file,
                     int line)
{
    return Manager().Reallocate(ptr, size, align, label, options, file, line);
}

// The alignment comes after the ignored word here, unlike in LabeledMalloc, where it follows the
// size.
void* LabeledMallocByValue(size_t size, MemLabelId label, int32_t, size_t align, const char* file, int line)
{
    return LabeledMalloc(size, align, label, 0, file, line);
}

void LabeledFreeByValue(void* ptr, MemLabelId label, int32_t, size_t) { LabeledFree(ptr, label); }

// The process's global operator new and delete, under label 2. They live in this file so that whatever links
// the entry points also links them, whatever the order of libraries on the link line. AddressSanitizer builds
// keep the sanitizer's own checked operators instead.
#if ORRIN_REPLACES_NEW_DELETE
namespace
{
void* AllocateOrThrow(size_t size, size_t align, const char* text)
{
    for (;;)
    {
        if (void* p = LabeledMalloc(size, align, kMemNewDelete, 0, text, 0))
            return p;
        // The throwing forms must never return null: the new-handler may free memory, else bad_alloc.
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr)
            throw std::bad_alloc();
        // A handler that returns leads to another attempt, so one that can free nothing more must
        // throw, end the process or uninstall itself.
        handler();
    }
}
} // namespace

// A zero-byte request is raised to 4 bytes before it reaches the allocator.
void* operator new(size_t size) { return AllocateOrThrow(size ? size : 4, 16, "Overloaded New"); }

void* operator new[](size_t size) { return AllocateOrThrow(size ? size : 4, 16, "Overloaded New[]"); }

// Failure comes back as null, with no retry loop and no exception.
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return LabeledMalloc(size, 16, kMemNewDelete, 0, "Overloaded New", 0);
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return LabeledMalloc(size, 16, kMemNewDelete, 0, "Overloaded New[]", 0);
}

// Chosen by the compiler for types aligned beyond the default new alignment; the requested
// alignment replaces the fixed 16.
void* operator new(size_t size, std::align_val_t align)
{
    return AllocateOrThrow(size ? size : 4, static_cast<size_t>(align), "Overloaded New");
}

void* operator new[](size_t size, std::align_val_t align)
{
    return AllocateOrThrow(size ? size : 4, static_cast<size_t>(align), "Overloaded New[]");
}

void* operator new(size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    return LabeledMalloc(size, static_cast<size_t>(align), kMemNewDelete, 0, "Overloaded New", 0);
}

void* operator new[](size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    return LabeledMalloc(size, static_cast<size_t>(align), kMemNewDelete, 0, "Overloaded New[]", 0);
}

// Every form of delete frees by pointer and label alone; the size and alignment arguments are
// ignored, so aligned and plain blocks take the same path.
void operator delete(void* ptr) noexcept { LabeledFree(ptr, kMemNewDelete); }
void operator delete[](void* ptr) noexcept { LabeledFree(ptr, kMemNewDelete); }
void operator delete(void* ptr, const std::nothrow_t&) noexcept { LabeledFree(ptr, kMemNewDelete); }
void operator delete[](void* ptr, const std::nothrow_t&) noexcept { LabeledFree(ptr, kMemNewDelete); }
void operator delete(void* ptr, size_t) noexcept { LabeledFree(ptr, kMemNewDelete); }
void operator delete[](void* ptr, size_t) noexcept { LabeledFree(ptr, kMemNewDelete); }
void operator delete(void* ptr, std::align_val_t) noexcept { LabeledFree(ptr, kMemNewDelete); }
void operator delete[](void* ptr, std::align_val_t) noexcept { LabeledFree(ptr, kMemNewDelete); }
void operator delete(void* ptr, size_t, std::align_val_t) noexcept { LabeledFree(ptr, kMemNewDelete); }
void operator delete[](void* ptr, size_t, std::align_val_t) noexcept { LabeledFree(ptr, kMemNewDelete); }
void operator delete(void* ptr, std::align_val_t, const std::nothrow_t&) noexcept { LabeledFree(ptr, kMemNewDelete); }
void operator delete[](void* ptr, std::align_val_t, const std::nothrow_t&) noexcept { LabeledFree(ptr, kMemNewDelete); }
#endif
