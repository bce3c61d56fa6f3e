/*
 * Gives each thread its own allocator through a small thread-local array of slots, each pairing a
 * wrapper's id with that thread's allocator. ThreadInitializeInstance fills a slot and lists the
 * allocator in the wrapper's m_Table; allocation calls then find it through the slot without a
 * lock, while statistics and RedirectOverflow walk the table under m_TableLock. An allocator
 * leaves through ThreadCleanup or, if the thread ends without it, through the thread-exit
 * destructor, which consults the global list g_Live. Where both locks are needed, g_LiveLock is
 * taken before m_TableLock.
 */
#include "Runtime/Allocator/TLSAllocator.h"

#include "Runtime/Allocator/AllocationManager.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Allocator/StackAllocator.h"
#include "Runtime/Utilities/Logging.h"

constinit thread_local TLSAllocatorThreadState t_TLSAllocatorState = {};
constinit thread_local void* t_ProcessTempAllocator = nullptr;
constinit thread_local TempStackRecord* t_TempStack = nullptr;

namespace
{
std::atomic<int> g_TLSAllocatorCount{0};
// Ids start at 1 because 0 marks an empty entry, both in a thread's slots and in g_Live.
std::atomic<uint64_t> g_NextTLSAllocatorId{1};

// Live wrappers by id, so a thread that exits can tell whether the wrapper of its allocator still exists.
struct LiveWrapper
{
    uint64_t id;
    void* wrapper;
    void (*release)(void* wrapper, void* allocator);
};
constexpr int kMaxLiveWrappers = 16;
constinit AllocatorLock g_LiveLock;
LiveWrapper g_Live[kMaxLiveWrappers] = {};

// The caller holds g_LiveLock. Id 0 would match an empty entry, so ask only about ids that were
// really handed out.
bool IsLive(uint64_t id)
{
    for (const LiveWrapper& w : g_Live)
        if (w.id == id)
            return true;
    return false;
}

// Runs the thread's releases when it exits; armed by the first allocator the thread is given.
struct ThreadExitRelease
{
    // Nothing reads the value. Writing it is what makes the thread construct this object and so
    // register its destructor.
    bool armed = false;
    ~ThreadExitRelease()
    {
        for (TLSAllocatorSlot& slot : t_TLSAllocatorState.slots)
        {
            if (slot.allocator == nullptr)
                continue;
            // Held across the release call, so the wrapper found in g_Live cannot finish its
            // destructor while the release is using it.
            AllocatorLockScope lock(g_LiveLock);
            if (slot.allocator == t_ProcessTempAllocator)
            {
                t_ProcessTempAllocator = nullptr;
                t_TempStack = nullptr;
            }
            for (const LiveWrapper& w : g_Live)
                if (w.id == slot.id)
                    w.release(w.wrapper, slot.allocator);
            slot = {0, nullptr};
        }
    }
};
thread_local ThreadExitRelease t_ThreadExitRelease;
} // namespace

template <class T>
TLSAllocator<T>::TLSAllocator(const char* name) : BaseAllocator(name), m_Id(g_NextTLSAllocatorId.fetch_add(1))
{
    // The construction completes either way; the message is kept for those who read the log.
    if (g_TLSAllocatorCount.fetch_add(1) != 0)
        LogMessage("Only one instance of the TLS allocator is allowed because of TLS implementation", 0, "", 18,
                   kLogError);
    AllocatorLockScope lock(g_LiveLock);
    for (LiveWrapper& w : g_Live)
        if (w.id == 0)
        {
            w = {m_Id, this, &TLSAllocator::ReleaseAtThreadExit};
            break;
        }
}

template <class T>
TLSAllocator<T>::~TLSAllocator()
{
    // Once unlisted, no exiting thread can reach this object any more.
    {
        AllocatorLockScope lock(g_LiveLock);
        for (LiveWrapper& w : g_Live)
            if (w.id == m_Id)
                w = {0, nullptr, nullptr};
    }
    g_TLSAllocatorCount.fetch_sub(1);
}

template <class T>
int TLSAllocator<T>::GetInstanceCount()
{
    return g_TLSAllocatorCount.load();
}

template <class T>
T* TLSAllocator<T>::FindCurrentAllocator() const
{
    for (const TLSAllocatorSlot& slot : t_TLSAllocatorState.slots)
        if (slot.id == m_Id)
            return static_cast<T*>(slot.allocator);
    return nullptr;
}

// Null detaches the thread. False means that all of the thread's slots belong to other live
// wrappers.
template <class T>
bool TLSAllocator<T>::SetCurrentAllocator(T* allocator)
{
    if (m_PublishesProcessSlot)
    {
        t_ProcessTempAllocator = allocator;
        t_TempStack = allocator ? allocator->GetRecord() : nullptr;
    }
    TLSAllocatorSlot* free = nullptr;
    for (TLSAllocatorSlot& slot : t_TLSAllocatorState.slots)
    {
        if (slot.id == m_Id)
        {
            slot = allocator ? TLSAllocatorSlot{m_Id, allocator} : TLSAllocatorSlot{0, nullptr};
            return true;
        }
        // Only remembered: the scan goes on because this wrapper's own slot may lie behind an
        // empty one, and a second entry would leave two with the same id.
        if (free == nullptr && slot.id == 0)
            free = &slot;
    }
    if (allocator == nullptr)
        return true;
    if (free == nullptr)
    {
        // Slots of wrappers that no longer exist can be taken over.
        AllocatorLockScope lock(g_LiveLock);
        for (TLSAllocatorSlot& slot : t_TLSAllocatorState.slots)
            if (!IsLive(slot.id))
            {
                free = &slot;
                break;
            }
    }
    if (free == nullptr)
        return false;
    *free = {m_Id, allocator};
    t_ThreadExitRelease.armed = true;
    return true;
}

template <class T>
void* TLSAllocator<T>::Allocate(size_t size, size_t align)
{
    T* a = GetCurrentAllocator();
    return a ? a->Allocate(size, align) : nullptr;
}

template <class T>
void* TLSAllocator<T>::Reallocate(void* ptr, size_t size, size_t align)
{
    T* a = GetCurrentAllocator();
    if (a == nullptr || !a->Owns(ptr))
        return nullptr;
    return a->Reallocate(ptr, size, align);
}

// Unlike TryDeallocate this makes no ownership test, so ptr must come from the calling thread's
// allocator. On a thread without one the call does nothing.
template <class T>
void TLSAllocator<T>::Deallocate(void* ptr)
{
    if (T* a = GetCurrentAllocator())
        a->Deallocate(ptr);
}

template <class T>
bool TLSAllocator<T>::TryDeallocate(void* ptr)
{
    T* a = GetCurrentAllocator();
    if (a == nullptr || !a->Owns(ptr))
        return false;
    a->Deallocate(ptr);
    return true;
}

template <class T>
bool TLSAllocator<T>::Contains(const void* ptr) const
{
    T* a = GetCurrentAllocator();
    return a != nullptr && a->Contains(ptr);
}

// The lock keeps listed allocators from being destroyed, not from being used: their threads go on
// allocating during the walk, so the sum is no exact snapshot.
template <class T>
template <class F>
size_t TLSAllocator<T>::SumOverThreads(F f) const
{
    // Held so that no thread frees its allocator while it is being read.
    AllocatorLockScope lock(m_TableLock);
    size_t sum = 0;
    for (T* a : m_Table)
        if (a)
            sum += f(a);
    return sum;
}

template <class T>
size_t TLSAllocator<T>::GetUsedBytes() const
{
    return SumOverThreads([](T* a) { return a->GetUsedBytes(); });
}

template <class T>
size_t TLSAllocator<T>::GetUsedBytesWithOverhead() const
{
    return SumOverThreads([](T* a) { return a->GetUsedBytesWithOverhead(); });
}

template <class T>
size_t TLSAllocator<T>::GetReservedBytes() const
{
    return SumOverThreads([](T* a) { return a->GetReservedBytes(); });
}

template <class T>
int TLSAllocator<T>::GetLiveThreadCount() const
{
    return static_cast<int>(SumOverThreads([](T*) { return size_t(1); }));
}

template <class T>
bool TLSAllocator<T>::ThreadInitializeInstance(T* allocator)
{
    if (allocator == nullptr || GetCurrentAllocator() != nullptr || !SetCurrentAllocator(allocator))
        return false;
    AllocatorLockScope lock(m_TableLock);
    // With every slot taken the allocator still serves its thread; it is only left out of the statistics.
    for (T*& slot : m_Table)
        if (slot == nullptr)
        {
            slot = allocator;
            break;
        }
    return true;
}

// The cast is unchecked, so allocator must really be a T.
template <class T>
void TLSAllocator<T>::ThreadInitialize(BaseAllocator* allocator)
{
    ThreadInitializeInstance(static_cast<T*>(allocator));
}

// The table entry goes first, under the lock, so that a statistics walk or RedirectOverflow can no
// longer reach the allocator when it is destroyed. Destructor and free are separate steps because
// the memory goes back to a labelled allocator, not to operator delete.
template <class T>
void TLSAllocator<T>::Release(T* allocator)
{
    {
        AllocatorLockScope lock(m_TableLock);
        for (T*& slot : m_Table)
            if (slot == allocator)
                slot = nullptr;
    }
    allocator->~T();
    if (m_Manager)
        m_Manager->Deallocate(allocator, kMemManager);
    else
        LabeledFree(allocator, kMemManager);
}

// Takes untyped pointers so that the non-template list g_Live can hold it as a plain function
// pointer.
template <class T>
void TLSAllocator<T>::ReleaseAtThreadExit(void* wrapper, void* allocator)
{
    static_cast<TLSAllocator*>(wrapper)->Release(static_cast<T*>(allocator));
}

template <class T>
void TLSAllocator<T>::RedirectOverflow(BaseAllocator* overflow)
{
    AllocatorLockScope lock(m_TableLock);
    for (T* a : m_Table)
        if (a)
            a->SetOverflowAllocator(overflow);
}

template <class T>
void TLSAllocator<T>::ThreadCleanup()
{
    T* a = GetCurrentAllocator();
    if (a == nullptr)
        return;
    // Detached before the release, so the thread-exit destructor finds no slot and does not
    // release the allocator a second time.
    SetCurrentAllocator(nullptr);
    Release(a);
}

// The member definitions are visible only in this file, so another T needs its own line here.
template class TLSAllocator<StackAllocator>;
