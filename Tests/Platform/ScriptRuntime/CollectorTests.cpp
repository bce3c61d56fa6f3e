#include "Tests/Platform/ScriptRuntime/TestClasses.h"

#include "Platform/ScriptRuntime/CollectionPauses.h"
#include "Platform/ScriptRuntime/Corlib/Reflection.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/GCHandle.h"
#include "Platform/ScriptRuntime/Heap.h"

#include <gc/gc.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>
#include <vector>

using namespace ScriptRuntime;

namespace ScriptTests
{

namespace
{
// Watches an object without keeping it alive: the collector clears the link when it frees the object.
struct Watch
{
    GC_hidden_pointer link = 0;
    void Attach(void* object)
    {
        link = GC_HIDE_POINTER(object);
        GC_general_register_disappearing_link(reinterpret_cast<void**>(&link), object);
    }
    bool Alive() const { return link != 0; }
    ~Watch()
    {
        if (link)
            GC_unregister_disappearing_link(reinterpret_cast<void**>(&link));
    }
};

// Clears the stack below the caller so no stale copy of a pointer keeps an object alive.
__attribute__((noinline)) void ScrubStack()
{
    volatile char scratch[64 * 1024];
    std::memset(const_cast<char*>(scratch), 0, sizeof scratch);
}

void CollectThoroughly()
{
    ScrubStack();
    for (int i = 0; i < 3; ++i)
        Collect();
}

template <class F>
__attribute__((noinline)) void RunBelow(F& function)
{
    function();
}

// Runs the function below a zeroed pad, then clears the stack it used. Only the function's frames ever hold
// script pointers, and the pad keeps them deeper than the frames of the caller's later calls: those frames
// keep whatever words they do not write, so they must land on the pad, not on old copies of pointers.
template <class F>
__attribute__((noinline)) void InFreshFrame(F function)
{
    volatile char pad[8192];
    std::memset(const_cast<char*>(pad), 0, sizeof pad);
    RunBelow(function);
    ScrubStack();
    pad[0] = pad[sizeof pad - 1];
}
}

class CollectorTest : public ScriptRuntimeTest
{
};

// A handle alone keeps an object alive through collections; after its release the object is freed. The
// collector scans stacks conservatively, so a stray copy may keep one object: the test watches many.
TEST_F(CollectorTest, HandleKeepsObjectUntilReleased)
{
    constexpr int kCount = 64;
    Watch watches[kCount];
    GCHandle handles[kCount] = {};
    InFreshFrame([&] {
        for (int i = 0; i < kCount; ++i)
        {
            Animal* animal = New<Animal>(i);
            animal->name = Str("kept");
            handles[i] = GCHandleNew(animal);
            watches[i].Attach(animal);
        }
    });
    CollectThoroughly();
    int alive = 0;
    for (const Watch& watch : watches)
        alive += watch.Alive();
    ASSERT_EQ(alive, kCount);
    // Read in a frame of its own, so no copy of a pointer stays in this one.
    InFreshFrame([&] {
        for (int i = 0; i < kCount; ++i)
        {
            auto* animal = reinterpret_cast<Animal*>(GCHandleGetTarget(handles[i]));
            EXPECT_EQ(animal->legs, i);
            EXPECT_EQ(ToUtf8(animal->name), "kept");
        }
    });
    for (GCHandle handle : handles)
    {
        GCHandleFree(handle);
        EXPECT_EQ(GCHandleGetTarget(handle), nullptr);
    }
    CollectThoroughly();
    alive = 0;
    for (const Watch& watch : watches)
        alive += watch.Alive();
    EXPECT_LE(alive, 2);
}

namespace
{
// Written through a volatile pointer, so the only copy of the pointer is in the program's writable data.
Animal* s_HeldByTheProgram = nullptr;
}

// The program's own statics are roots: the shared libraries' data is left out of the scan, and the filter must
// not drop the program with them.
TEST_F(CollectorTest, ProgramStaticsKeepTheirObjects)
{
    Watch watch;
    InFreshFrame([&] {
        Animal* animal = New<Animal>(4);
        watch.Attach(animal);
        *static_cast<Animal* volatile*>(&s_HeldByTheProgram) = animal;
    });
    CollectThoroughly();
    ASSERT_TRUE(watch.Alive());
    InFreshFrame([&] {
        EXPECT_EQ(s_HeldByTheProgram->legs, 4);
        *static_cast<Animal* volatile*>(&s_HeldByTheProgram) = nullptr;
    });
    CollectThoroughly();
    EXPECT_FALSE(watch.Alive());
}

// Class, method and field records are not scanned: the type and reflection objects they cache must outlive
// collections with nothing else referring to them, and stay the ones handed out, whole.
TEST_F(CollectorTest, ObjectsCachedByMetadataRecordsOutliveCollections)
{
    Watch type, method, field;
    InFreshFrame([&] {
        type.Attach(System::Type::GetTypeFromClass(ClassOf<ChainLink>()));
        method.Attach(System::Reflection::MethodInfo::FromRecord(FindMethod(ClassOf<Animal>(), "Feed", 1, 0)));
        field.Attach(System::Reflection::FieldInfo::FromRecord(FindField(ClassOf<Animal>(), "food")));
    });
    CollectThoroughly();
    // Garbage of the same sizes over whatever was freed.
    InFreshFrame([] {
        for (int i = 0; i < 20000; ++i)
            New<Animal>(i);
    });
    CollectThoroughly();
    EXPECT_TRUE(type.Alive());
    EXPECT_TRUE(method.Alive());
    EXPECT_TRUE(field.Alive());
    InFreshFrame([] {
        System::Type* again = System::Type::GetTypeFromClass(ClassOf<ChainLink>());
        EXPECT_EQ(again->GetClass(), ClassOf<System::Type>());
        EXPECT_EQ(again->GetRuntimeClass(), ClassOf<ChainLink>());
        const ScriptRuntime::MethodInfo* feed = FindMethod(ClassOf<Animal>(), "Feed", 1, 0);
        EXPECT_EQ(System::Reflection::MethodInfo::FromRecord(feed)->GetRecord(), feed);
        const ScriptRuntime::FieldInfo* food = FindField(ClassOf<Animal>(), "food");
        EXPECT_EQ(System::Reflection::FieldInfo::FromRecord(food)->GetRecord(), food);
    });
}

// Each collection counts in the pause figures: a full one as a stop of the world and a full collection, its
// length in the total, and the longest stop never shorter than the mean nor longer than the total; a stop's
// processor time is counted, the longest stop's never above the most any stop took.
TEST_F(CollectorTest, PauseFiguresCountEachCollection)
{
    const CollectionPauses before = GetCollectionPauses();
    const size_t collections = GetCollectionCount();
    for (int i = 0; i < 3; ++i)
        Collect();
    const CollectionPauses after = GetCollectionPauses();
    EXPECT_EQ(GetCollectionCount() - collections, 3u);
    EXPECT_EQ(after.fullCollections - before.fullCollections, 3u);
    EXPECT_GE(after.stops - before.stops, 3u);
    const uint64_t total = after.totalNanoseconds - before.totalNanoseconds;
    EXPECT_GT(total, 0u);
    EXPECT_GE(after.longestNanoseconds, before.longestNanoseconds);
    EXPECT_GE(after.longestNanoseconds * (after.stops - before.stops), total);
    EXPECT_LE(after.longestNanoseconds, after.totalNanoseconds);
    EXPECT_GT(after.mostProcessorNanoseconds, 0u);
    EXPECT_LE(after.longestProcessorNanoseconds, after.mostProcessorNanoseconds);
}

// Objects reachable only from a script array or list inside another object survive collections, and go with it.
// The test body never holds a script pointer itself: every pointer is made and read in a frame that is scrubbed
// afterwards, so no stale copy in this frame (a spill, a temporary of a check) can keep the kennel alive.
TEST_F(CollectorTest, ContainersInsideObjectsKeepTheirElements)
{
    Watch inArray, inList, pens;
    StrongRef<Kennel> kennel;
    InFreshFrame([&] {
        Kennel* k = New<Kennel>();
        k->pens = ArrayOf<Animal*>::New(4);
        k->queue = New<System::Collections::Generic::List<Animal*>>();
        Animal* penned = New<Animal>(1);
        Animal* queued = New<Animal>(2);
        (*k->pens)[3] = penned;
        for (int i = 0; i < 20; ++i) // grows the list's items array a few times
            k->queue->Add(i == 19 ? queued : nullptr);
        inArray.Attach(penned);
        inList.Attach(queued);
        pens.Attach(k->pens);
        kennel.Reset(k);
    });
    for (int round = 0; round < 3; ++round)
    {
        InFreshFrame([] {
            for (int i = 0; i < 20000; ++i)
                New<Animal>(i); // garbage between collections
        });
        CollectThoroughly();
    }
    ASSERT_TRUE(inArray.Alive());
    ASSERT_TRUE(inList.Alive());
    InFreshFrame([&] {
        EXPECT_EQ((*kennel->pens)[3]->legs, 1);
        EXPECT_EQ((*kennel->queue)[19]->legs, 2);
        kennel.Reset();
    });
    CollectThoroughly();
    EXPECT_FALSE(pens.Alive());
    EXPECT_FALSE(inArray.Alive());
}

// Memory and objects come zeroed (but for an object's class word) from the thread's lists, also once the
// collector has reclaimed memory that was written all over.
TEST_F(CollectorTest, AllocationsComeZeroed)
{
    auto checkAndDirty = [] {
        for (size_t bytes = 1; bytes <= 400; bytes += 7)
            for (bool pointerFree : {false, true})
            {
                auto* memory = static_cast<unsigned char*>(AllocateMemory(bytes, pointerFree));
                size_t dirty = 0;
                for (size_t i = 0; i < bytes; ++i)
                    dirty += memory[i] != 0;
                EXPECT_EQ(dirty, 0u) << bytes << " bytes";
                std::memset(memory, 0xff, bytes);
            }
        for (int i = 0; i < 200; ++i)
        {
            Animal* animal = reinterpret_cast<Animal*>(AllocateObject(ClassOf<Animal>()));
            EXPECT_EQ(animal->GetClass(), ClassOf<Animal>());
            EXPECT_EQ(animal->legs, 0);
            EXPECT_EQ(animal->name, nullptr);
            animal->legs = -1;
        }
    };
    for (int round = 0; round < 3; ++round)
    {
        InFreshFrame(checkAndDirty);
        CollectThoroughly();
    }
}

// Memory given back with FreeMemory and left there through collections is not handed out again once the
// collector has reused its block for objects of another size.
TEST_F(CollectorTest, FreedMemoryIsNotHandedOutAfterItsBlockIsReused)
{
    constexpr size_t kBytes = 23 * 16 - 1; // a size no other allocation here takes
    constexpr int kFreed = 400;
    constexpr int kAnimals = 20000;
    InFreshFrame([] {
        void* memory[kFreed];
        for (void*& each : memory)
            each = AllocateMemory(kBytes, false);
        for (void* each : memory)
            FreeMemory(each);
    });
    CollectThoroughly();
    StrongRef<ArrayOf<Animal*>> animals(ArrayOf<Animal*>::New(kAnimals));
    InFreshFrame([&] {
        for (int i = 0; i < kAnimals; ++i)
            (*animals.Get())[i] = New<Animal>(i);
    });
    for (int i = 0; i < kFreed; ++i)
    {
        auto* memory = static_cast<unsigned char*>(AllocateMemory(kBytes, false));
        size_t dirty = 0;
        for (size_t b = 0; b < kBytes; ++b)
            dirty += memory[b] != 0;
        ASSERT_EQ(dirty, 0u) << "allocation " << i;
        std::memset(memory, 0xff, kBytes);
    }
    int intact = 0;
    for (int i = 0; i < kAnimals; ++i)
        intact += (*animals.Get())[i]->GetClass() == ClassOf<Animal>() && (*animals.Get())[i]->legs == i;
    EXPECT_EQ(intact, kAnimals);
}

// Instances take exactly their size, so objects that fill their granules sit back to back: each one's last word
// must still be traced, and filling one must leave its neighbours as they were.
TEST_F(CollectorTest, ObjectsThatFillTheirMemoryExactlyStayIntact)
{
    static_assert(sizeof(ChainLink) == 32);
    constexpr int kLinks = 20000;
    StrongRef<ChainLink> chain;
    Watch dropped[100]; // the collector scans stacks conservatively, so one stray copy may keep one
    InFreshFrame([&] {
        ChainLink* head = nullptr;
        for (int i = 0; i < kLinks; ++i)
        {
            auto* link = New<ChainLink>();
            link->first = i;
            link->second = ~int64_t(i);
            link->next = head; // held only through the last word of the newer link
            head = link;
            ChainLink* garbage = New<ChainLink>(); // between the links
            if (i % 200 == 0)
                dropped[i / 200].Attach(garbage);
        }
        chain.Reset(head);
    });
    CollectThoroughly();
    for (int round = 0; round < 2; ++round)
    {
        InFreshFrame([&] {
            // Reclaimed memory, written all over next to the links still alive.
            for (int i = 0; i < kLinks; ++i)
            {
                auto* filler = New<ChainLink>();
                filler->first = filler->second = -1;
                filler->next = reinterpret_cast<ChainLink*>(filler);
            }
        });
        CollectThoroughly();
    }
    InFreshFrame([&] {
        int expected = kLinks - 1, broken = 0;
        for (ChainLink* link = chain.Get(); link && expected >= 0; link = link->next, --expected)
            broken += link->GetClass() != ClassOf<ChainLink>() || link->first != expected ||
                      link->second != ~int64_t(expected);
        EXPECT_EQ(expected, -1);
        EXPECT_EQ(broken, 0);
    });
    int alive = 0;
    for (const Watch& watch : dropped)
        alive += watch.Alive();
    EXPECT_LE(alive, 1);
}

// Finalisers are queued by the collector and run only by the frame step on the main thread.
TEST_F(CollectorTest, FinalizersRunOnTheMainThreadAtTheFrameStep)
{
    RunPendingFinalizers();
    const int before = Tracked::s_Finalized.load();
    InFreshFrame([] {
        for (int i = 0; i < 100; ++i)
            New<Tracked>();
    });
    CollectThoroughly();
    EXPECT_EQ(Tracked::s_Finalized.load(), before); // nothing ran during the collection

    int ranOnWorker = -1;
    std::thread worker([&] { ranOnWorker = RunPendingFinalizers(); });
    worker.join();
    EXPECT_EQ(ranOnWorker, 0);
    EXPECT_EQ(Tracked::s_Finalized.load(), before);

    EXPECT_GT(RunPendingFinalizers(), 0);
    EXPECT_GT(Tracked::s_Finalized.load(), before + 50); // conservative scanning may keep a few
    EXPECT_FALSE(Tracked::s_FinalizedOffMainThread.load());
}

// A worker that registered allocates and reads script objects while the main thread collects.
TEST_F(CollectorTest, RegisteredWorkerAllocatesWhileMainThreadCollects)
{
    std::atomic<bool> done{false};
    std::atomic<int> failures{0};
    std::atomic<int> rounds{0};
    const int attachedBefore = GetAttachedThreadCount();
    std::thread worker([&] {
        ASSERT_NE(AttachCurrentThread(), nullptr);
        for (int round = 0; round < 60; ++round)
        {
            auto* list = New<System::Collections::Generic::List<Animal*>>();
            for (int i = 0; i < 50; ++i)
            {
                Animal* animal = New<Animal>(i);
                animal->name = Str("worker");
                list->Add(animal);
            }
            for (int i = 0; i < 50; ++i)
                if ((*list)[i]->legs != i || ToUtf8((*list)[i]->name) != "worker")
                    ++failures;
            ++rounds;
        }
        EXPECT_TRUE(DetachThread(GetCurrentThread()));
        done = true;
    });
    // One collection per round of the worker, each running while the worker goes on with the next: collecting
    // back to back could keep the worker from ever taking the collector's lock.
    int seen = 0;
    while (!done)
    {
        if (const int now = rounds.load(); now != seen)
        {
            seen = now;
            Collect();
        }
        else
            std::this_thread::yield();
    }
    worker.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(GetAttachedThreadCount(), attachedBefore);
}

// An attached thread waiting outside collections is not stopped by them: here it blocks every signal, so a stop
// that had to reach it would never end (a watchdog lets it go after 5 s and the test fails). What its stack held
// before the wait is still seen: the object it made stays alive and whole.
TEST_F(CollectorTest, ACollectionDoesNotStopAThreadWaitingOutsideCollections)
{
    std::atomic<bool> waiting{false};
    std::atomic<bool> release{false};
    std::atomic<int> legs{0};
    Watch watch;
    std::thread worker([&] {
        ASSERT_NE(AttachCurrentThread(), nullptr);
        Animal* animal = New<Animal>(7);
        watch.Attach(animal);
        struct Wait
        {
            std::atomic<bool>* waiting;
            std::atomic<bool>* release;
        } wait{&waiting, &release};
        CallOutsideCollections(
            [](void* data) {
                auto* w = static_cast<Wait*>(data);
                sigset_t all, before;
                sigfillset(&all);
                pthread_sigmask(SIG_BLOCK, &all, &before);
                w->waiting->store(true);
                while (!w->release->load())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                pthread_sigmask(SIG_SETMASK, &before, nullptr);
            },
            &wait);
        legs = animal->legs;
        EXPECT_TRUE(DetachThread(GetCurrentThread()));
    });
    while (!waiting.load())
        std::this_thread::yield();
    std::atomic<bool> collected{false};
    std::thread watchdog([&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!collected.load() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        release = true;
    });
    CollectThoroughly();
    const bool inTime = !release.load();
    collected = true;
    watchdog.join();
    worker.join();
    EXPECT_TRUE(inTime) << "the collection waited for the thread";
    EXPECT_TRUE(watch.Alive());
    EXPECT_EQ(legs.load(), 7);
}

// Threads attach without a limit on their number; the main thread cannot be detached.
TEST_F(CollectorTest, ManyThreadsAttach)
{
    std::vector<std::thread> threads;
    std::atomic<int> attached{0};
    for (int i = 0; i < 12; ++i)
        threads.emplace_back([&] {
            ThreadRecord* record = AttachCurrentThread();
            if (record && record == AttachCurrentThread() && GetCurrentThread() == record)
                ++attached;
            New<Animal>();
            // Left attached on purpose: the thread's end detaches it.
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(attached.load(), 12);
    EXPECT_FALSE(DetachThread(GetCurrentThread()));
    std::thread other([] { EXPECT_EQ(GetCurrentThread(), nullptr); });
    other.join();
}

}
