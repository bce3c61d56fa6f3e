#include "Platform/ScriptRuntime/ScriptRuntime.h"

#include "Platform/ScriptRuntime/CollectionPauses.h"
#include "Platform/ScriptRuntime/CollectorPrivate.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Platform/ScriptRuntime/ThreadPrivate.h"

#include <gc/gc_mark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

namespace ScriptRuntime
{

namespace Detail
{
constinit thread_local ThreadRecord* t_Thread = nullptr;

namespace
{
unsigned s_ScannedKind = 0;

// The pauses, from the collector's events. They come with the collector's lock held, one collection at a time.
std::atomic<uint64_t> s_Stops{0};
std::atomic<uint64_t> s_FullCollections{0};
std::atomic<uint64_t> s_PauseNanoseconds{0};
std::atomic<uint64_t> s_LongestPause{0};
std::atomic<uint64_t> s_LongestPauseProcessor{0};
std::atomic<uint64_t> s_MostPauseProcessor{0};
uint64_t s_StopStart = 0;
uint64_t s_StopProcessorStart = 0;

uint64_t PauseClock()
{
    return uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count());
}

uint64_t ProcessorClock()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return uint64_t(now.tv_sec) * 1000000000u + uint64_t(now.tv_nsec);
}

// Script objects live in the collector's heap, on stacks and in this program's own statics, never in the data
// of a shared library: with the graphics driver loaded that data is several times the program's, and every
// collection would scan it for nothing.
int GC_CALLBACK ScansStaticRoots(const char* library, void*, size_t)
{
    return library == nullptr || library[0] == '\0';
}

void GC_CALLBACK OnCollectionEvent(GC_EventType event)
{
    switch (event)
    {
    case GC_EVENT_START: // only a full collection starts so; an incremental cycle's steps do not
        s_FullCollections.fetch_add(1, std::memory_order_relaxed);
        break;
    case GC_EVENT_PRE_STOP_WORLD:
        s_StopProcessorStart = ProcessorClock();
        s_StopStart = PauseClock();
        break;
    case GC_EVENT_POST_START_WORLD:
    {
        const uint64_t pause = PauseClock() - s_StopStart;
        const uint64_t processor = ProcessorClock() - s_StopProcessorStart;
        s_PauseNanoseconds.fetch_add(pause, std::memory_order_relaxed);
        if (pause > s_LongestPause.load(std::memory_order_relaxed))
        {
            s_LongestPause.store(pause, std::memory_order_relaxed);
            s_LongestPauseProcessor.store(processor, std::memory_order_relaxed);
        }
        if (processor > s_MostPauseProcessor.load(std::memory_order_relaxed))
            s_MostPauseProcessor.store(processor, std::memory_order_relaxed);
        s_Stops.fetch_add(1, std::memory_order_release);
        break;
    }
    default:
        break;
    }
}
}

unsigned ScannedKind()
{
    return s_ScannedKind;
}

void EnsureCollector()
{
    static std::once_flag s_Once;
    std::call_once(s_Once, [] {
        // Finalisers touch main-thread state, so the collector only queues them; RunPendingFinalizers runs them.
        GC_set_finalize_on_demand(1);
        // One marker: a stop then lasts the marking's own work. A helper halves that work when it has a core, but
        // when it waits for one the whole world waits with it, and the longest stops were those waits.
        // GC_MARKERS in the environment still overrides it.
        GC_set_markers_count(1);
        GC_register_has_static_roots_callback(&ScansStaticRoots);
        GC_INIT();
        GC_set_on_collection_event(&OnCollectionEvent);
        GC_allow_register_threads();
        s_ScannedKind = GC_new_kind(GC_new_free_list(), GC_DS_LENGTH, 1, 1); // descriptor: the whole object
        // The collector makes a kind's sweep lists on its first allocation through its own allocator, which
        // the refills (GC_generic_malloc_many) never use. Without them a collection neither drops the kind's
        // global free list, where FreeMemory puts memory, nor sweeps its partly used blocks: blocks on that
        // list were freed and reused for other sizes while the list still handed them out. One allocation
        // makes them; the object is garbage at once.
        GC_generic_malloc(GC_GRANULE_BYTES, int(s_ScannedKind));
        // The collector stops the world only when the heap runs out. The first heap holds what the game's load
        // and a first run allocate (about 16 MiB live after loading and the garbage of a first run), so
        // the only stops before the first run ends are the ones the game asks for behind its loading screen;
        // pages of the heap not yet handed out take no memory. Once it is full, collections come after every
        // few MiB of allocation, or more for a bigger live heap.
        constexpr size_t kFirstHeap = 32u << 20;
        constexpr size_t kCollectionInterval = 4u << 20;
        GC_set_min_bytes_allocd(kCollectionInterval);
        GC_expand_hp(kFirstHeap);
    });
}
}

namespace
{
struct RuntimeState
{
    std::atomic<bool> initialized{false};
    std::thread::id mainThread;
    Domain domain{"Orrin Root Domain"};
    std::mutex mutex;
    std::vector<std::string> commandLine;
    std::string dataDirectory;
    std::atomic<int> attachedThreads{0};
    std::atomic<ErrorReporter> reporter{nullptr};
};

RuntimeState& State()
{
    static RuntimeState* s_State = new RuntimeState;
    return *s_State;
}

ThreadRecord* NewThreadRecord(bool isMain)
{
    // Freed again when the thread detaches, so a block of its own.
    ThreadRecord* record = new (AllocateUncollectable(sizeof(ThreadRecord))) ThreadRecord();
    record->id = std::this_thread::get_id();
    record->isMain = isMain;
    return record;
}

// Detaches a thread that ends while still attached.
struct ThreadExitGuard
{
    ~ThreadExitGuard()
    {
        if (Detail::t_Thread && !Detail::t_Thread->isMain)
            DetachThread(Detail::t_Thread);
    }
};
thread_local ThreadExitGuard t_ExitGuard;
}

void Initialize(const char* rootDomainName)
{
    static std::once_flag s_Once;
    std::call_once(s_Once, [rootDomainName] {
        Detail::EnsureCollector();
        RuntimeState& state = State();
        state.mainThread = std::this_thread::get_id();
        state.domain.name = PermanentString(rootDomainName ? rootDomainName : "Orrin Root Domain");
        GC_stack_base stackBase;
        if (GC_get_stack_base(&stackBase) == GC_SUCCESS)
            GC_register_my_thread(&stackBase); // already known when this is the process's first thread
        Detail::t_Thread = NewThreadRecord(true);
        state.attachedThreads.fetch_add(1);
        GetCorlibImage()->EnsurePopulated();
        System::String::GetEmpty();
        state.initialized.store(true, std::memory_order_release);
    });
}

bool IsInitialized()
{
    return State().initialized.load(std::memory_order_acquire);
}

bool IsMainThread()
{
    return IsInitialized() && std::this_thread::get_id() == State().mainThread;
}

Domain* GetRootDomain()
{
    Initialize();
    return &State().domain;
}

void SetCommandLine(int argc, const char* const* argv)
{
    RuntimeState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.commandLine.clear();
    for (int i = 0; i < argc && argv; ++i)
        state.commandLine.emplace_back(argv[i] ? argv[i] : "");
}

int GetCommandLineCount()
{
    RuntimeState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return int(state.commandLine.size());
}

const char* GetCommandLineArgument(int index)
{
    RuntimeState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (index < 0 || size_t(index) >= state.commandLine.size())
        return nullptr;
    return state.commandLine[size_t(index)].c_str();
}

void SetDataDirectory(const char* path)
{
    RuntimeState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.dataDirectory = path ? path : "";
}

const std::string& GetDataDirectory()
{
    return State().dataDirectory;
}

ThreadRecord* AttachCurrentThread()
{
    if (Detail::t_Thread)
        return Detail::t_Thread;
    Initialize();
    if (Detail::t_Thread)
        return Detail::t_Thread;
    GC_stack_base stackBase;
    if (GC_get_stack_base(&stackBase) != GC_SUCCESS)
        return nullptr;
    GC_register_my_thread(&stackBase);
    (void)&t_ExitGuard; // constructs the guard for this thread
    Detail::t_Thread = NewThreadRecord(false);
    State().attachedThreads.fetch_add(1);
    return Detail::t_Thread;
}

bool DetachThread(ThreadRecord* thread)
{
    if (!thread || thread != Detail::t_Thread || thread->isMain)
        return false;
    Detail::t_Thread = nullptr;
    // The objects left on its free lists become garbage with the record.
    thread->~ThreadRecord();
    FreeUncollectable(thread, sizeof(ThreadRecord));
    GC_unregister_my_thread();
    State().attachedThreads.fetch_sub(1);
    return true;
}

ThreadRecord* GetCurrentThread()
{
    return Detail::t_Thread;
}

int GetAttachedThreadCount()
{
    return State().attachedThreads.load();
}

namespace
{
struct OutsideCall
{
    void (*call)(void*);
    void* argument;
};

void* GC_CALLBACK RunOutsideCall(void* data)
{
    const OutsideCall* outside = static_cast<const OutsideCall*>(data);
    outside->call(outside->argument);
    return nullptr;
}
}

void CallOutsideCollections(void (*call)(void*), void* argument)
{
    if (!Detail::t_Thread)
    {
        call(argument);
        return;
    }
    OutsideCall outside{call, argument};
    GC_do_blocking(&RunOutsideCall, &outside);
}

void Collect()
{
    Initialize();
    GC_gcollect();
}

int RunPendingFinalizers()
{
    if (!IsMainThread())
        return 0;
    return GC_invoke_finalizers();
}

size_t GetHeapSize()
{
    return GC_get_heap_size();
}

size_t GetCollectionCount()
{
    return GC_get_gc_no();
}

size_t GetTotalAllocatedBytes()
{
    return GC_get_total_bytes();
}

CollectionPauses GetCollectionPauses()
{
    CollectionPauses pauses{};
    pauses.stops = Detail::s_Stops.load(std::memory_order_acquire);
    pauses.fullCollections = Detail::s_FullCollections.load(std::memory_order_relaxed);
    pauses.totalNanoseconds = Detail::s_PauseNanoseconds.load(std::memory_order_relaxed);
    pauses.longestNanoseconds = Detail::s_LongestPause.load(std::memory_order_relaxed);
    pauses.longestProcessorNanoseconds = Detail::s_LongestPauseProcessor.load(std::memory_order_relaxed);
    pauses.mostProcessorNanoseconds = Detail::s_MostPauseProcessor.load(std::memory_order_relaxed);
    return pauses;
}

void SetErrorReporter(ErrorReporter reporter)
{
    State().reporter.store(reporter);
}

void ReportError(const char* message)
{
    if (ErrorReporter reporter = State().reporter.load())
        reporter(message);
    else
        std::fprintf(stderr, "%s\n", message);
}

}
