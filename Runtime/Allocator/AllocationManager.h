#pragma once

#include "Runtime/Allocator/DynamicHeapAllocator.h"
#include "Runtime/Allocator/IphoneNewLabelAllocator.h"
#include "Runtime/Allocator/LowLevelAllocator.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Allocator/OrrinDefaultAllocator.h"
#include "Runtime/Allocator/StackAllocator.h"
#include "Runtime/Allocator/TLSAllocator.h"
#include "Runtime/Allocator/TempString.h"

#include <atomic>

// Maps every label to one allocator and routes allocation, reallocation and free through it. Until the
// main allocators exist (and again after the main thread's final cleanup) one fallback allocator serves
// every label. All allocators are built by placement in the manager's own storage, since the heap cannot be
// used to build the heap. The process-wide instance comes from GetAllocationManager(); further instances
// are independent managers (tests build their own).
class AllocationManager
{
public:
    using DefaultAllocator = OrrinDefaultAllocator<LowLevelAllocator>;
    using FallbackAllocator = DynamicHeapAllocator<LowLevelAllocator>;
    using TempAllocator = TLSAllocator<StackAllocator>;

    static constexpr int kMaxAllocators = 16;
    static constexpr size_t kMainThreadTempSize = 512 * 1024;
    static constexpr size_t kWorkerThreadTempSize = 64 * 1024;

    // The process-wide manager treats the process's initial thread as the main thread; other instances the
    // thread that builds them.
    explicit AllocationManager(bool processWide = false);
    ~AllocationManager();
    AllocationManager(const AllocationManager&) = delete;
    AllocationManager& operator=(const AllocationManager&) = delete;

    // Temp memory that fits the calling thread's block is served inline: a bump, or a pop of the top.
    void* Allocate(size_t size, size_t align, MemLabelId label, uint32_t options, const char* file, int line)
    {
        if (label == kMemTempAlloc)
            if (StackAllocator* stack = GetThreadStackAllocator())
                if (void* p = stack->TryAllocateInBlock(size, RoundAllocationAlignment(align)))
                    return p;
        return AllocateSlow(size, align, label, options, file, line);
    }
    // The allocator that serves the label without the manager's bookkeeping: null until the main allocators are
    // up, and for temp memory.
    BaseAllocator* DirectAllocator(MemLabelId label) const
    {
        if (label == kMemTempAlloc || unsigned(label) >= unsigned(kMemLabelCount) || !IsActive())
            return nullptr;
        return m_LabelTable[label].load(std::memory_order_acquire);
    }
    // Temp memory is popped inline as above; other labels go straight to their allocator once the main
    // allocators are up.
    void Deallocate(void* ptr, MemLabelId label)
    {
        if (label == kMemTempAlloc)
        {
            if (StackAllocator* stack = GetThreadStackAllocator())
                if (stack->TryPopTop(ptr))
                    return;
        }
        else if (BaseAllocator* direct = ptr != nullptr ? DirectAllocator(label) : nullptr)
        {
            if (!direct->TryDeallocate(ptr))
                DeallocateFromOwner(ptr);
            return;
        }
        DeallocateSlow(ptr, label);
    }
    void* Reallocate(void* ptr, size_t size, size_t align, MemLabelId label, uint32_t options, const char* file,
                     int line);

    // Labels 0..85 from the label table; any other label has none.
    BaseAllocator* GetAllocator(MemLabelId label) const;
    BaseAllocator* FindAllocatorContaining(const void* ptr) const;
    // Frees through whichever allocator owns the pointer; a pointer nobody owns is logged and left alone.
    void DeallocateFromOwner(void* ptr);

    void InitializeMainAllocators();
    // Gives the calling thread its temp stack allocator; size 0 picks the default for the thread.
    void SetupThreadTempAllocator(size_t size);
    // Releases the calling thread's temp allocator only.
    void ReleaseThreadTempAllocator();
    // End of an engine thread; on the main thread also the final shutdown of the main allocators.
    void ThreadCleanup();
    // Resizes the calling thread's temp block; refused while temp allocations live on it.
    bool SetThreadTempAllocatorSize(size_t size);
    void EndFrame(bool cleanup);

    size_t GetTotalAllocatedMemory() const;
    size_t GetTotalReservedMemory() const;

    void ReportOutOfMemory(size_t size, size_t align, MemLabelId label, int line, const char* file);
    void PrintMemoryOverview(TempString& text) const;

    bool IsActive() const { return m_Active.load(std::memory_order_acquire); }
    bool AreMainAllocatorsCreated() const { return m_MainAllocatorsCreated; }
    bool IsMainThread() const;
    int GetAllocatorCount() const { return m_NumAllocators; }
    BaseAllocator* GetListedAllocator(int index) const;
    FallbackAllocator* GetFallbackAllocator() const { return m_FallbackAllocator; }
    TempAllocator* GetTempAllocator() const { return m_TempAllocator.load(std::memory_order_acquire); }
    // The calling thread's stack allocator, or null.
    StackAllocator* GetThreadStackAllocator() const
    {
        TempAllocator* t = GetTempAllocator();
        return t ? t->GetCurrentAllocator() : nullptr;
    }

private:
    void* AllocateSlow(size_t size, size_t align, MemLabelId label, uint32_t options, const char* file, int line);
    void DeallocateSlow(void* ptr, MemLabelId label);
    template <class T, class... Args>
    T* Place(Args&&... args);
    BaseAllocator* RouteAllocator(MemLabelId label) const;
    void AppendAllocator(BaseAllocator* allocator);
    void SetLabel(MemLabelId label, BaseAllocator* allocator);
    void Shutdown();
    void ReportUnownedPointer(const void* ptr, const char* operation) const;
    void* MoveOutOfDetached(BaseAllocator& owner, void* ptr, size_t size, size_t align);

    static constexpr size_t kStorageBytes = sizeof(FallbackAllocator) + sizeof(TempAllocator) +
                                            4 * sizeof(DefaultAllocator) + sizeof(IphoneNewLabelAllocator) +
                                            7 * 16;

    std::atomic<bool> m_Active{false};
    bool m_ProcessWide;
    bool m_MainAllocatorsCreated = false;
    bool m_ShutDown = false;
    int m_NumAllocators = 0;
    int m_MainThreadId = 0;
    std::atomic<TempAllocator*> m_TempAllocator{nullptr};
    FallbackAllocator* m_FallbackAllocator = nullptr;
    TempAllocator* m_TempAllocatorObject = nullptr;
    BaseAllocator* m_Allocators[kMaxAllocators] = {};
    // The process-wide manager's allocators after its shutdown: they serve nothing new but take back their own
    // blocks, so what is freed after it (at exit, by a start after it in the same process) is not lost.
    int m_NumDetached = 0;
    BaseAllocator* m_Detached[kMaxAllocators] = {};
    std::atomic<BaseAllocator*> m_LabelTable[kMemLabelCount];
    size_t m_StorageUsed = 0;
    alignas(16) unsigned char m_Storage[kStorageBytes];
};
