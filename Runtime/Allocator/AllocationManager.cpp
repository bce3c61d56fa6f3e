/*
 * Routes memory requests by label to a set of allocators and searches for a pointer's owner when
 * the label does not lead to it. Before start-up and after shutdown the fallback allocator serves
 * requests; in between m_LabelTable picks the allocator, and temp memory tries the temp allocator
 * first. The first SetupThreadTempAllocator on the main thread starts that middle stage;
 * ThreadCleanup on the same thread, or the destructor, ends it. m_Allocators is the list searched
 * for owners; the fallback and temp allocators are not in it and are checked separately.
 */
#include "Runtime/Allocator/AllocationManager.h"

#include "Platform/System/PlatformThread.h"
#include "Runtime/Allocator/MemoryLabelIdentifiers.h"
#include "Runtime/Utilities/Logging.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace
{
// Guards against reports that would recurse: the report itself allocates.
constinit thread_local bool t_Reporting = false;
} // namespace

AllocationManager::AllocationManager(bool processWide) : m_ProcessWide(processWide)
{
    m_MainThreadId = PlatformThreadSystemId();
    m_FallbackAllocator = Place<FallbackAllocator>(size_t(1024 * 1024), size_t(0), true, "ALLOC_FALLBACK");
    // Every label has a valid target from the start, so routing never meets a null entry before
    // start-up. Relaxed order is enough while no other thread can know the object.
    for (auto& entry : m_LabelTable)
        entry.store(m_FallbackAllocator, std::memory_order_relaxed);
}

AllocationManager::~AllocationManager()
{
    if (m_MainAllocatorsCreated && !m_ShutDown)
    {
        // Must come before Shutdown, which withdraws the temp allocator pointer.
        if (TempAllocator* t = GetTempAllocator())
            t->ThreadCleanup();
        Shutdown();
    }
    // These objects were made by placement new in m_Storage, so their destructors are called by
    // hand. The temp allocator goes first because Shutdown pointed its overflow at the fallback.
    if (m_TempAllocatorObject)
        m_TempAllocatorObject->~TempAllocator();
    m_FallbackAllocator->~FallbackAllocator();
}

template <class T, class... Args>
T* AllocationManager::Place(Args&&... args)
{
    // Rounds up to T's alignment: with 20 bytes used and an alignment of 16, (20 + 15) & ~15 = 32.
    const size_t offset = (m_StorageUsed + alignof(T) - 1) & ~(alignof(T) - 1);
    // The set of objects placed here is fixed and the storage is sized from them.
    if (offset + sizeof(T) > kStorageBytes)
        __builtin_trap();
    m_StorageUsed = offset + sizeof(T);
    return new (m_Storage + offset) T(std::forward<Args>(args)...);
}

bool AllocationManager::IsMainThread() const
{
    // The process's initial thread has the process's id, also in a forked child.
    if (m_ProcessWide)
        return PlatformThreadIsProcessInitial();
    return PlatformThreadSystemId() == m_MainThreadId;
}

// Null for a label out of range, where RouteAllocator substitutes label 0.
BaseAllocator* AllocationManager::GetAllocator(MemLabelId label) const
{
    if (label < 0 || label >= kMemLabelCount)
        return nullptr;
    return m_LabelTable[label].load(std::memory_order_acquire);
}

BaseAllocator* AllocationManager::RouteAllocator(MemLabelId label) const
{
    // Labels without an allocator of their own are served like label 0 rather than crashing the caller.
    if (label < 0 || label >= kMemLabelCount)
        label = kMemDefault;
    return m_LabelTable[label].load(std::memory_order_acquire);
}

BaseAllocator* AllocationManager::GetListedAllocator(int index) const
{
    return index >= 0 && index < m_NumAllocators ? m_Allocators[index] : nullptr;
}

// Temp requests try the temp allocator and, when it is absent or gives null, go on as kMemDefault.
// Null comes back silently with the return-null option, otherwise after a report.
void* AllocationManager::AllocateSlow(size_t size, size_t align, MemLabelId label, uint32_t options,
                                      const char* file, int line)
{
    align = RoundAllocationAlignment(align);
    if (!IsActive())
        return m_FallbackAllocator->Allocate(size, align);
    // The report should name the label the caller used, not the one substituted below.
    const MemLabelId requested = label;
    if (label == kMemTempAlloc)
    {
        if (TempAllocator* t = GetTempAllocator())
            if (void* p = t->Allocate(size, align))
                return p;
        label = kMemDefault;
    }
    void* p = RouteAllocator(label)->Allocate(size, align);
    if (p != nullptr || (options & kAllocateOptionReturnNullIfOutOfMemory))
        return p;
    ReportOutOfMemory(size, align, requested, line, file);
    return nullptr;
}

// Tries the allocator the label leads to first, which takes a single test; a pointer that came
// from another allocator is found by the longer search in DeallocateFromOwner. While the manager
// is inactive only that search is used.
void AllocationManager::DeallocateSlow(void* ptr, MemLabelId label)
{
    if (ptr == nullptr)
        return;
    if (!IsActive())
    {
        DeallocateFromOwner(ptr);
        return;
    }
    if (label == kMemTempAlloc)
    {
        if (TempAllocator* t = GetTempAllocator())
            if (t->TryDeallocate(ptr))
                return;
        label = g_MemLabelIdentifiers[kMemDefault];
    }
    if (RouteAllocator(label)->TryDeallocate(ptr))
        return;
    DeallocateFromOwner(ptr);
}

void AllocationManager::DeallocateFromOwner(void* ptr)
{
    if (ptr == nullptr)
        return;
    // The same search as FindAllocatorContaining, each candidate freeing in the same step as its test.
    for (int i = 0; i < m_NumAllocators; ++i)
    {
        BaseAllocator* a = m_Allocators[i];
        if (a->IsUsable() && a->TryDeallocate(ptr))
            return;
    }
    if (m_FallbackAllocator->TryDeallocate(ptr))
        return;
    TempAllocator* t = GetTempAllocator();
    if (t && t->TryDeallocate(ptr))
        return;
    // Detached allocators exist only after a process-wide shutdown; blocks handed out before it
    // can still be freed here.
    for (int i = 0; i < m_NumDetached; ++i)
        if (m_Detached[i]->TryDeallocate(ptr))
            return;
    // Memory no allocator owns came from the system heap. Before start-up and after shutdown (where the
    // destroyed allocators' memory ends up) it is left alone.
    if (IsActive())
        free(ptr);
}

BaseAllocator* AllocationManager::FindAllocatorContaining(const void* ptr) const
{
    if (ptr == nullptr)
        return nullptr;
    for (int i = 0; i < m_NumAllocators; ++i)
    {
        BaseAllocator* a = m_Allocators[i];
        if (a->IsUsable() && a->Contains(ptr))
            return a;
    }
    if (m_FallbackAllocator->Contains(ptr))
        return m_FallbackAllocator;
    TempAllocator* t = GetTempAllocator();
    if (t && t->Contains(ptr))
        return t;
    return nullptr;
}

// A null pointer makes this a plain allocation. Otherwise the block stays with the label's
// allocator when that one owns it; a block owned elsewhere is copied into newly allocated memory
// and then freed at its owner. When the move cannot get memory, the old block is left untouched.
void* AllocationManager::Reallocate(void* ptr, size_t size, size_t align, MemLabelId label, uint32_t options,
                                    const char* file, int line)
{
    if (ptr == nullptr)
        return Allocate(size, align, label, options, file, line);
    align = RoundAllocationAlignment(align);
    if (!IsActive())
    {
        // After shutdown the detached allocators are not grown any more: their blocks move to the
        // fallback allocator on reallocation.
        for (int i = 0; i < m_NumDetached; ++i)
            if (m_Detached[i]->Contains(ptr))
                return MoveOutOfDetached(*m_Detached[i], ptr, size, align);
        return m_FallbackAllocator->Reallocate(ptr, size, align);
    }
    const MemLabelId requested = label;
    if (label == kMemTempAlloc)
    {
        // If ptr is temp memory and this gives null, the owner search further down finds the temp
        // allocator and the block is copied out of it.
        if (TempAllocator* t = GetTempAllocator())
            if (void* p = t->Reallocate(ptr, size, align))
                return p;
        label = kMemDefault;
    }
    BaseAllocator* a = RouteAllocator(label);
    if (a->Contains(ptr))
    {
        void* p = a->Reallocate(ptr, size, align);
        if (p == nullptr && !(options & kAllocateOptionReturnNullIfOutOfMemory))
            ReportOutOfMemory(size, align, requested, line, file);
        return p;
    }
    BaseAllocator* owner = FindAllocatorContaining(ptr);
    if (owner == nullptr)
    {
        ReportUnownedPointer(ptr, "reallocate");
        return nullptr;
    }
    void* moved = Allocate(size, align, label, options, file, line);
    if (moved == nullptr)
        return nullptr;
    // Copies only what both blocks hold: growing 100 to 160 bytes copies 100, shrinking 100 to 40
    // copies 40.
    const size_t old = owner->SizeOfAllocation(ptr);
    memcpy(moved, ptr, old < size ? old : size);
    owner->Deallocate(ptr);
    return moved;
}

void* AllocationManager::MoveOutOfDetached(BaseAllocator& owner, void* ptr, size_t size, size_t align)
{
    void* moved = m_FallbackAllocator->Allocate(size, align);
    if (moved == nullptr)
        return nullptr;
    const size_t old = owner.SizeOfAllocation(ptr);
    memcpy(moved, ptr, old < size ? old : size);
    owner.Deallocate(ptr);
    return moved;
}

// The release store pairs with the acquire loads in GetAllocator and RouteAllocator, so a thread
// that sees the pointer also sees the constructed allocator. The label must already be in range.
void AllocationManager::SetLabel(MemLabelId label, BaseAllocator* allocator)
{
    m_LabelTable[label].store(allocator, std::memory_order_release);
}

void AllocationManager::AppendAllocator(BaseAllocator* allocator) { m_Allocators[m_NumAllocators++] = allocator; }

// Does its work once: m_MainAllocatorsCreated stays set through Shutdown, so the allocators are
// not created a second time.
void AllocationManager::InitializeMainAllocators()
{
    if (m_MainAllocatorsCreated)
        return;
    m_TempAllocatorObject = Place<TempAllocator>("ALLOC_TEMP_THREAD");
    m_TempAllocatorObject->SetManager(this);
    m_TempAllocatorObject->SetPublishesProcessSlot(m_ProcessWide);

    BaseAllocator* defaultAllocator = Place<DefaultAllocator>("ALLOC_DEFAULT");
    AppendAllocator(defaultAllocator);
    // Every label gets the default allocator first; the assignments below then override single
    // labels, so this loop has to stay ahead of them.
    for (MemLabelId label = 0; label < kMemLabelCount; ++label)
        SetLabel(label, defaultAllocator);
    SetLabel(kMemTempAlloc, m_TempAllocatorObject);
    SetLabel(kMemStaticString, m_FallbackAllocator);

    BaseAllocator* newDelete = Place<IphoneNewLabelAllocator>();
    AppendAllocator(newDelete);
    SetLabel(kMemNewDelete, newDelete);

    BaseAllocator* gameObject = Place<DefaultAllocator>("ALLOC_GAMEOBJECT");
    AppendAllocator(gameObject);
    SetLabel(kMemBaseObject, gameObject);

    BaseAllocator* gfx = Place<DefaultAllocator>("ALLOC_GFX");
    AppendAllocator(gfx);
    for (MemLabelId label : {kMemDynamicGeometry, kMemVertexData, kMemImmediateGeometry, kMemGeometry,
                             kMemBatchedGeometry, kMemTexture})
        SetLabel(label, gfx);

    BaseAllocator* profiler = Place<DefaultAllocator>("ALLOC_PROFILER");
    AppendAllocator(profiler);
    for (MemLabelId label : {kMemProfiler, kMemMemoryProfiler, kMemMemoryProfilerString})
        SetLabel(label, profiler);

    // m_Active is set last: a thread that sees it true with acquire order finds the temp pointer
    // and the label table complete.
    m_TempAllocator.store(m_TempAllocatorObject, std::memory_order_release);
    m_MainAllocatorsCreated = true;
    m_Active.store(true, std::memory_order_release);
}

// Gives the calling thread its temp stack, starting the main allocators first if they do not exist
// and this is the main thread. A thread that already has a stack keeps it, whatever size is asked
// for.
void AllocationManager::SetupThreadTempAllocator(size_t size)
{
    bool createdMain = false;
    if (!m_MainAllocatorsCreated && IsMainThread())
    {
        InitializeMainAllocators();
        createdMain = true;
    }
    TempAllocator* t = GetTempAllocator();
    // Before start-up (or after shutdown) there is no wrapper: temp memory is then served as label 0.
    if (t == nullptr || t->GetCurrentAllocator() != nullptr)
        return;
    // Size 0 selects a default: the main-thread size only in the call that also created the main
    // allocators, the worker size otherwise.
    const size_t blockSize = size != 0 ? size : (createdMain ? kMainThreadTempSize : kWorkerThreadTempSize);
    void* memory = Allocate(sizeof(StackAllocator), alignof(StackAllocator), kMemManager, 0, __FILE__, __LINE__);
    if (memory == nullptr)
        return;
    StackAllocator* stack = new (memory) StackAllocator(blockSize, RouteAllocator(kMemTempOverflow), "ALLOC_TEMP_THREAD");
    // On refusal the stack is destroyed by hand, as placement new requires, and its memory
    // returned under the label it came from.
    if (!t->ThreadInitializeInstance(stack))
    {
        stack->~StackAllocator();
        Deallocate(memory, kMemManager);
    }
}

void AllocationManager::ReleaseThreadTempAllocator()
{
    if (TempAllocator* t = GetTempAllocator())
        t->ThreadCleanup();
}

bool AllocationManager::SetThreadTempAllocatorSize(size_t size)
{
    StackAllocator* stack = GetThreadStackAllocator();
    if (stack == nullptr)
        return false;
    if (!stack->ResizeBlock(size))
    {
        // Moving a block that still holds allocations would leave their pointers dangling.
        ErrorString("Cannot resize the temp allocator while temporary allocations are alive");
        return false;
    }
    return true;
}

// On the main thread this also ends the manager. Shutdown has to come last because it empties the
// list the loop walks and withdraws the temp allocator.
void AllocationManager::ThreadCleanup()
{
    for (int i = 0; i < m_NumAllocators; ++i)
        m_Allocators[i]->ThreadCleanup();
    if (TempAllocator* t = GetTempAllocator())
        t->ThreadCleanup();
    if (IsMainThread() && m_MainAllocatorsCreated && !m_ShutDown)
        Shutdown();
}

void AllocationManager::Shutdown()
{
    // Engine threads have ended by now; the wrapper object stays so a late thread exit can still release
    // its allocator.
    m_TempAllocator.store(nullptr, std::memory_order_release);
    m_Active.store(false, std::memory_order_release);
    // Labels and temp overflow are turned to the fallback before the loop below destroys or
    // detaches their old targets, so later requests are not routed to them.
    for (auto& entry : m_LabelTable)
        entry.store(m_FallbackAllocator, std::memory_order_release);
    if (m_TempAllocatorObject)
        m_TempAllocatorObject->RedirectOverflow(m_FallbackAllocator);
    m_ShutDown = true;
    for (int i = m_NumAllocators - 1; i >= 0; --i)
    {
        // The process-wide allocators are only detached: a thread outside the engine (a collector's finaliser,
        // say) may still be inside one of them, and their storage is never reused anyway.
        if (!m_ProcessWide)
            m_Allocators[i]->~BaseAllocator();
        else
            m_Detached[m_NumDetached++] = m_Allocators[i];
        m_Allocators[i] = nullptr;
    }
    m_NumAllocators = 0;
}

void AllocationManager::EndFrame(bool cleanup)
{
    if (TempAllocator* t = GetTempAllocator())
        t->FrameMaintenance(cleanup);
    for (int i = 0; i < m_NumAllocators; ++i)
        m_Allocators[i]->FrameMaintenance(cleanup);
}

// Counts the temp allocator and the listed ones; the fallback allocator's memory is not included.
size_t AllocationManager::GetTotalAllocatedMemory() const
{
    TempAllocator* t = GetTempAllocator();
    size_t total = t ? t->GetUsedBytes() : 0;
    for (int i = 0; i < m_NumAllocators; ++i)
        total += m_Allocators[i]->GetUsedBytes();
    return total;
}

size_t AllocationManager::GetTotalReservedMemory() const
{
    TempAllocator* t = GetTempAllocator();
    size_t total = t ? t->GetReservedBytes() : 0;
    for (int i = 0; i < m_NumAllocators; ++i)
        total += m_Allocators[i]->GetReservedBytes();
    return total;
}

void AllocationManager::PrintMemoryOverview(TempString& text) const
{
    text += "Memory overview\n\n";
    TempString line;
    for (int i = 0; i < m_NumAllocators; ++i)
    {
        BaseAllocator* a = m_Allocators[i];
        FormatTempString(line, "\n[ %s ] used: %zuB | peak: %zuB | reserved: %zuB \n", a->GetName(),
                         a->GetUsedBytes(), a->GetPeakUsedBytes(), a->GetReservedBytes());
        text += line;
    }
}

void AllocationManager::ReportOutOfMemory(size_t size, size_t align, MemLabelId label, int line, const char* file)
{
    if (t_Reporting)
        return;
    t_Reporting = true;
    try
    {
        TempString text;
        text.reserve(30720);
        TempString part;
        FormatTempString(part, "Could not allocate memory: System out of memory!\n");
        text += part;
        FormatTempString(part, "Trying to allocate: %zuB with %d alignment. MemoryLabel: %s\n", size,
                         static_cast<int>(align), GetMemLabelName(label));
        text += part;
        FormatTempString(part, "Allocation happend at: Line:%d in %s\n", line, file ? file : "");
        text += part;
        PrintMemoryOverview(text);
        LogPrintf("%s", text.c_str());
        LogMessage(text.c_str(), 0, "", 920, 0x8011, 0, 0);
    }
    catch (const std::bad_alloc&)
    {
        // Not even the report fits: say the least that can be said without memory.
        LogPrintf("Could not allocate memory: System out of memory!\n");
    }
    // Reached after the catch as well, so a report that failed does not silence later ones on this
    // thread.
    t_Reporting = false;
}

void AllocationManager::ReportUnownedPointer(const void* ptr, const char* operation) const
{
    if (t_Reporting)
        return;
    t_Reporting = true;
    // A fixed buffer, so the message text itself needs no allocation; snprintf cuts it at 159
    // characters.
    char text[160];
    snprintf(text, sizeof text, "Memory manager: %s of %p, which no allocator owns; the pointer is ignored",
             operation, ptr);
    try
    {
        LogMessage(text, 0, "", 0, kLogError);
    }
    catch (const std::bad_alloc&)
    {
    }
    t_Reporting = false;
}
