#pragma once

#include "Runtime/Allocator/AllocatorLock.h"
#include "Runtime/Allocator/BaseAllocator.h"

#include <cstdint>

class AllocationManager;

#if defined(__SANITIZE_ADDRESS__)
// Sanitized builds: once inlined, the null check reads the address of the thread-local state as null (a live
// thread's own variable never is), so the reader stays out of line and unchecked for null there.
#define TLS_STATE_READER __attribute__((noinline, no_sanitize("null")))
#else
#define TLS_STATE_READER
#endif

// Each thread's allocators of the live wrappers, by wrapper id. Ids are never reused, so a slot of a destroyed
// wrapper can never be mistaken for a live one's.
struct TLSAllocatorSlot
{
    uint64_t id;
    void* allocator;
};
struct TLSAllocatorThreadState
{
    static constexpr int kSlots = 4;
    TLSAllocatorSlot slots[kSlots];
};
extern constinit thread_local TLSAllocatorThreadState t_TLSAllocatorState;
// The calling thread's allocator of the process-wide manager's wrapper, for the shortest temp memory path.
extern constinit thread_local void* t_ProcessTempAllocator;

// Hands each thread its own allocator of type T (a StackAllocator): every operation acts on the calling
// thread's instance. A table of the live instances serves the statistics. A thread that ends without its
// cleanup call still gives its allocator back when it exits.
template <class T>
class TLSAllocator final : public BaseAllocator
{
public:
    static constexpr int kMaxThreads = 128;

    explicit TLSAllocator(const char* name);
    ~TLSAllocator() override;

    void* Allocate(size_t size, size_t align) override;
    void* Reallocate(void* ptr, size_t size, size_t align) override;
    void Deallocate(void* ptr) override;
    bool Contains(const void* ptr) const override;
    bool IsUsable() const override { return GetCurrentAllocator() != nullptr; }
    bool CheckIntegrity() override { return true; }
    size_t GetUsedBytes() const override;
    size_t GetUsedBytesWithOverhead() const override;
    size_t GetReservedBytes() const override;
    size_t SizeOfAllocation(const void* ptr) const override { return HeaderSize(ptr); }
    void* GetAllocationHeader(const void*) const override { return nullptr; }

    // Makes allocator the calling thread's own; a thread that already has one keeps it (false).
    bool ThreadInitializeInstance(T* allocator);
    void ThreadInitialize(BaseAllocator* allocator) override;
    // Detaches, destroys and frees (label 6) the calling thread's allocator.
    void ThreadCleanup() override;
    void FrameMaintenance(bool) override {}

    // Frees the pointer when the calling thread's allocator owns it.
    bool TryDeallocate(void* ptr) override;

    TLS_STATE_READER T* GetCurrentAllocator() const
    {
        const TLSAllocatorSlot& first = t_TLSAllocatorState.slots[0];
        if (first.id == m_Id)
            return static_cast<T*>(first.allocator);
        return FindCurrentAllocator();
    }
    int GetLiveThreadCount() const;

    static int GetInstanceCount();

    // The manager whose label 6 allocator made the per-thread objects; they go back there. Null: the global one.
    void SetManager(AllocationManager* manager) { m_Manager = manager; }
    // The process-wide manager's wrapper also keeps each thread's allocator in t_ProcessTempAllocator.
    void SetPublishesProcessSlot(bool publish) { m_PublishesProcessSlot = publish; }
    // Points every live thread allocator's overflow elsewhere, before the overflow allocator goes away.
    void RedirectOverflow(BaseAllocator* overflow);

private:
    template <class F>
    size_t SumOverThreads(F f) const;
    T* FindCurrentAllocator() const;
    bool SetCurrentAllocator(T* allocator);
    void Release(T* allocator);
    static void ReleaseAtThreadExit(void* wrapper, void* allocator);

    uint64_t m_Id;
    bool m_PublishesProcessSlot = false;
    AllocationManager* m_Manager = nullptr;
    mutable AllocatorLock m_TableLock;
    T* m_Table[kMaxThreads] = {};
};

class StackAllocator;
extern template class TLSAllocator<StackAllocator>;
