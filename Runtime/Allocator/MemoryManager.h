#pragma once

#include "Runtime/Allocator/TempStackRecord.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

// Labelled memory: every allocation names what it is for, and the label selects the allocator.
// Every pointer handed out is at least 16-byte aligned. The manager is usable from static initialisers.

using MemLabelId = int32_t;

// The global operator new and delete are the manager's (label 2), except in AddressSanitizer builds, which keep
// the sanitizer's checked operators so that heap errors in new'd objects are still caught.
#if defined(__SANITIZE_ADDRESS__)
#define ORRIN_REPLACES_NEW_DELETE 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORRIN_REPLACES_NEW_DELETE 0
#endif
#endif
#ifndef ORRIN_REPLACES_NEW_DELETE
#define ORRIN_REPLACES_NEW_DELETE 1
#endif

// Built-in labels; the numbers are fixed and printed by name in reports.
constexpr MemLabelId kMemDefault = 0;
constexpr MemLabelId kMemPermanent = 1;
constexpr MemLabelId kMemNewDelete = 2;
constexpr MemLabelId kMemMallocFree = 3;
constexpr MemLabelId kMemThread = 4;
constexpr MemLabelId kMemPVS = 5;
constexpr MemLabelId kMemManager = 6;
constexpr MemLabelId kMemDynamicGeometry = 7;
constexpr MemLabelId kMemVertexData = 8;
constexpr MemLabelId kMemImmediateGeometry = 9;
constexpr MemLabelId kMemGeometry = 10;
constexpr MemLabelId kMemBatchedGeometry = 11;
constexpr MemLabelId kMemParticles = 12;
constexpr MemLabelId kMemTexture = 13;
constexpr MemLabelId kMemShader = 14;
constexpr MemLabelId kMemTextureCache = 15;
constexpr MemLabelId kMemGfxDevice = 16;
constexpr MemLabelId kMemGfxThread = 17;
constexpr MemLabelId kMemAnimation = 18;
constexpr MemLabelId kMemAudio = 19;
constexpr MemLabelId kMemAudioData = 20;
constexpr MemLabelId kMemAudioProcessing = 21;
constexpr MemLabelId kMemAudioKit = 22;
constexpr MemLabelId kMemAudioKitStream = 23;
constexpr MemLabelId kMemAudioKitSample = 24;
constexpr MemLabelId kMemAudioKitExtraDSP = 25;
constexpr MemLabelId kMemFont = 26;
constexpr MemLabelId kMemPhysics = 27;
constexpr MemLabelId kMemSerialization = 28;
constexpr MemLabelId kMemInput = 29;
constexpr MemLabelId kMemIO = 30;
constexpr MemLabelId kMemIO2 = 31;
constexpr MemLabelId kMemThreadStack = 32;
constexpr MemLabelId kMemTextAsset = 33;
constexpr MemLabelId kMemGarbageCollector = 34;
constexpr MemLabelId kMemWindowLibrary = 35;
constexpr MemLabelId kMemWindowLibraryImage = 36;
constexpr MemLabelId kMemScripting = 37;
constexpr MemLabelId kMemScriptingCode = 38;
constexpr MemLabelId kMemBaseObject = 39;
constexpr MemLabelId kMemResource = 40;
constexpr MemLabelId kMemRenderer = 41;
constexpr MemLabelId kMemTransform = 42;
constexpr MemLabelId kMemFile = 43;
constexpr MemLabelId kMemTempOverflow = 44;
constexpr MemLabelId kMemNetwork = 45;
constexpr MemLabelId kMemWebCam = 46;
constexpr MemLabelId kMemProfiler = 47;
constexpr MemLabelId kMemMemoryProfiler = 48;
constexpr MemLabelId kMemMemoryProfilerString = 49;
constexpr MemLabelId kMemCulling = 50;
constexpr MemLabelId kMemSkinning = 51;
constexpr MemLabelId kMemTerrain = 52;
constexpr MemLabelId kMemShadow = 53;
constexpr MemLabelId kMemSTL = 54;
constexpr MemLabelId kMemString = 55;
constexpr MemLabelId kMemStaticString = 56;
constexpr MemLabelId kMemDynamicArray = 57;
constexpr MemLabelId kMemUTF16String = 58;
constexpr MemLabelId kMemUtility = 59;
constexpr MemLabelId kMemWebTransfer = 60;
constexpr MemLabelId kMemPoolAlloc = 61;
constexpr MemLabelId kMemNavigation = 62;
constexpr MemLabelId kMemAssetCache = 63;
constexpr MemLabelId kMemTypeTree = 64;
constexpr MemLabelId kMemScriptManager = 65;
constexpr MemLabelId kMemProceduralKit = 66;
constexpr MemLabelId kMemSprites = 67;
constexpr MemLabelId kMemClusterRenderer = 68;
constexpr MemLabelId kMemEditorGui = 69;
constexpr MemLabelId kMemEditorUtility = 70;
constexpr MemLabelId kMemVersionControl = 71;
constexpr MemLabelId kMemUndoBuffer = 72;
constexpr MemLabelId kMemUndo = 73;
constexpr MemLabelId kMemAssetDatabase = 74;
constexpr MemLabelId kMemPreviewImage = 75;
constexpr MemLabelId kMemAssetImporter = 76;
constexpr MemLabelId kMemModelImporter = 77;
// The calling thread's short-lived memory; free it on the same thread, in reverse order where possible.
constexpr MemLabelId kMemTempAlloc = 78;
constexpr MemLabelId kMemConsoleVideoMemory = 79;
constexpr MemLabelId kMemConsoleRingBuffers = 80;
constexpr MemLabelId kMemConsoleGpuBuffers = 81;
constexpr MemLabelId kMemConsoleDelayedRelease = 82;
constexpr MemLabelId kMemHandheldGpuBuffers = 83;
constexpr MemLabelId kMemHandheldGpuVertexData = 84;
constexpr MemLabelId kMemThreadLocalStorage = 85;
// One past the last built-in label; it has no allocator.
constexpr MemLabelId kMemLabelCount = 86;

// The label's report name; "Custom" for labels past the built-in ones.
const char* GetMemLabelName(MemLabelId label);

// Allocation option bits.
enum AllocateOptions : uint32_t
{
    kAllocateOptionNone = 0,
    // A failed allocation returns null quietly instead of printing the out-of-memory report.
    kAllocateOptionReturnNullIfOutOfMemory = 1,
};

// The manager's paths behind LabeledMalloc and LabeledFree; call those.
void* LabeledMallocOutOfLine(size_t size, size_t align, MemLabelId label, uint32_t options, const char* file,
                             int line);
void LabeledFreeOutOfLine(void* ptr, MemLabelId label);
// The label's allocator called with no bookkeeping in between; null when the manager must serve the request
// (temp memory, before the main allocators are up, out of memory).
void* LabeledMallocDirect(size_t size, size_t align, MemLabelId label);
// False when the manager must look for the block's owner (temp memory, before the main allocators are up, a block
// not of the label's allocator).
bool LabeledFreeDirect(void* ptr, MemLabelId label);

// Alignment is raised to a power of two of at least 16. Null only when memory runs out (reported).
// Temp memory that fits the calling thread's block is a bump on it, with no call.
inline void* LabeledMalloc(size_t size, size_t align, MemLabelId label, uint32_t options = 0, const char* file = "",
                           int line = 0)
{
    if (label == kMemTempAlloc)
    {
        if (TempStackRecord* stack = t_TempStack; stack != nullptr && align <= 16)
            if (void* p = stack->TryPush(size))
                return p;
    }
    else if (void* p = LabeledMallocDirect(size, align, label)) [[likely]]
        return p;
    return LabeledMallocOutOfLine(size, align, label, options, file, line);
}

// Null is ignored; a pointer freed under the wrong label is still found and freed by its owner.
// Freeing the calling thread's top temp allocation is a pop, with no call.
inline void LabeledFree(void* ptr, MemLabelId label)
{
    if (label == kMemTempAlloc)
        if (TempStackRecord* stack = t_TempStack)
            if (stack->TryPop(ptr))
                return;
    if (label != kMemTempAlloc && LabeledFreeDirect(ptr, label)) [[likely]]
        return;
    LabeledFreeOutOfLine(ptr, label);
}

// Null ptr allocates. On failure the old block stays valid and null is returned.
void* LabeledRealloc(void* ptr, size_t size, size_t align, MemLabelId label, uint32_t options = 0,
                     const char* file = "", int line = 0);

// For callers that carry the label as a two-word value; the second word is ignored.
void* LabeledMallocByValue(size_t size, MemLabelId label, int32_t reserved, size_t align, const char* file, int line);
void LabeledFreeByValue(void* ptr, MemLabelId label, int32_t reserved, size_t align);

// LabeledFree with kMemTempAlloc.
inline void FreeTempMemory(void* ptr) { LabeledFree(ptr, kMemTempAlloc); }

class AllocationManager;
// The process-wide manager, created by the first allocation of the process and never destroyed.
AllocationManager& GetAllocationManager();

#define ORRIN_MALLOC(label, size) LabeledMalloc((size), 16, (label), 0, __FILE__, __LINE__)
#define ORRIN_MALLOC_ALIGNED(label, size, align) LabeledMalloc((size), (align), (label), 0, __FILE__, __LINE__)
#define ORRIN_MALLOC_NULL(label, size) \
    LabeledMalloc((size), 16, (label), kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__)
#define ORRIN_REALLOC(label, ptr, size) LabeledRealloc((ptr), (size), 16, (label), 0, __FILE__, __LINE__)
#define ORRIN_REALLOC_ALIGNED(label, ptr, size, align) \
    LabeledRealloc((ptr), (size), (align), (label), 0, __FILE__, __LINE__)
#define ORRIN_FREE(label, ptr) LabeledFree((ptr), (label))

// ORRIN_NEW(Type, label)(constructor arguments): constructs in labelled memory; null when memory ran out.
#define ORRIN_NEW(Type, label) \
    new (LabeledMalloc(sizeof(Type), alignof(Type), (label), 0, __FILE__, __LINE__)) Type
#define ORRIN_DELETE(ptr, label) OrrinDelete((ptr), (label))

template <class T, class... Args>
T* OrrinNew(MemLabelId label, Args&&... args)
{
    void* p = LabeledMalloc(sizeof(T), alignof(T), label, 0, "OrrinNew", 0);
    if (p == nullptr)
        return nullptr;
    return new (p) T(std::forward<Args>(args)...);
}

// Destroys and frees an object made by OrrinNew or ORRIN_NEW; null is ignored.
template <class T>
void OrrinDelete(T* ptr, MemLabelId label)
{
    if (ptr == nullptr)
        return;
    ptr->~T();
    LabeledFree(const_cast<void*>(static_cast<const volatile void*>(ptr)), label);
}

// Storage for n values of T under the label, as a standard-library allocator hands it out: throws when the size
// overflows or the memory is not there.
template <class T>
T* LabeledAllocateArray(size_t n, MemLabelId label, const char* what)
{
    if (n > size_t(-1) / sizeof(T))
        throw std::bad_array_new_length();
    void* p = LabeledMalloc(n * sizeof(T), alignof(T) > 16 ? alignof(T) : 16, label, 0, what, 0);
    if (p == nullptr)
        throw std::bad_alloc();
    return static_cast<T*>(p);
}

// Standard-library allocator bound to a label, for containers: std::vector<int, StlAllocator<int, kMemSTL>>.
template <class T, MemLabelId Label>
class StlAllocator
{
public:
    using value_type = T;
    template <class U>
    struct rebind
    {
        using other = StlAllocator<U, Label>;
    };

    StlAllocator() noexcept = default;
    template <class U>
    StlAllocator(const StlAllocator<U, Label>&) noexcept
    {
    }

    T* allocate(size_t n) { return LabeledAllocateArray<T>(n, Label, "StlAllocator"); }
    void deallocate(T* p, size_t) noexcept { LabeledFree(p, Label); }

    template <class U>
    bool operator==(const StlAllocator<U, Label>&) const noexcept
    {
        return true;
    }
};
