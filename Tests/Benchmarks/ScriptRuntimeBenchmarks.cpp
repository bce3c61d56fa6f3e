/*
 * Times the script runtime's basic operations on two small classes registered in an image of their
 * own. The script benchmarks and the direct call begin with Start, which sets the runtime up once
 * per process and warms its heap; the malloc and hash map benchmarks do without it. Allocation,
 * invocation and lookup each have a native counterpart doing comparable work, while the full
 * collection is timed alone. Benchmarks share the collector's heap, so objects one of them leaves
 * reachable would add to the work of later collections.
 */
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Scripting/ScriptingBackend.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unordered_map>

// The script runtime beside its references: allocation against malloc, the backend's invoke path against a
// direct call, method lookup against a hash map, and the pause of a full collection.

namespace Bench
{
ScriptRuntime::Image* Image();

// 32 bytes: the class word and three 8-byte fields.
class Small : public System::Object
{
    SCRIPT_CLASS(Small)
public:
    int64_t a, b, c;
};
// Keeps the object the same size as the blocks in the malloc benchmarks; another field here would
// make the comparison uneven.
static_assert(sizeof(Small) == 32);

class Calculator : public System::Object
{
    SCRIPT_CLASS(Calculator)
public:
    // Without noinline the direct call could be folded into its loop and no call would be
    // measured. Reading bias makes the method touch its object: Add(2, 3) gives 2 + 3 + 1 = 6.
    __attribute__((noinline)) int32_t Add(int32_t x, int32_t y) { return x + y + bias; }
    int32_t bias = 1;
    // Methods declared before the one looked up, as in a real class.
    void M0() {}
    void M1() {}
    void M2() {}
    void M3() {}
    void M4() {}
    void M5() {}
    void M6() {}
    void M7() {}
    void M8() {}
    void M9() {}
    void Update() {}
};

void Populate()
{
    ScriptRuntime::ClassOf<Small>();
    ScriptRuntime::ClassOf<Calculator>();
}
SCRIPT_DEFINE_IMAGE(Image, "Bench.dll", Populate)
}

SCRIPT_DEFINE_CLASS(Bench::Small, System::Object, "Bench", "Small", Bench::Image)
{
    builder.Field<&Bench::Small::a>("a");
    builder.Field<&Bench::Small::b>("b");
    builder.Field<&Bench::Small::c>("c");
}

SCRIPT_DEFINE_CLASS(Bench::Calculator, System::Object, "Bench", "Calculator", Bench::Image)
{
    using Bench::Calculator;
    // Update is registered last, behind eleven other methods. The hash map benchmark holds the
    // same twelve names.
    builder.Method<&Calculator::M0>("M0");
    builder.Method<&Calculator::M1>("M1");
    builder.Method<&Calculator::M2>("M2");
    builder.Method<&Calculator::M3>("M3");
    builder.Method<&Calculator::M4>("M4");
    builder.Method<&Calculator::M5>("M5");
    builder.Method<&Calculator::M6>("M6");
    builder.Method<&Calculator::M7>("M7");
    builder.Method<&Calculator::M8>("M8");
    builder.Method<&Calculator::M9>("M9");
    builder.Method<&Calculator::Add>("Add");
    builder.Method<&Calculator::Update>("Update");
}

namespace
{
// Must stay a power of two, because the index wraps with a mask: (1023 + 1) & 1023 is 0.
constexpr int kWindow = 1024;
// Static data is scanned by the collector, so the window keeps its objects alive.
System::Object* g_ScriptWindow[kWindow];
// Starts out all null, so the first round of the window frees null pointers, which std::free
// ignores.
void* g_MallocWindow[kWindow];

// Measures the steady state: the collector's heap pages are touched once before the first measurement, as
// they are a few frames into a game.
void Start()
{
    // The library may call a benchmark function several times while it settles on an iteration
    // count, and several benchmarks call Start, so the warm-up must run only once.
    static bool s_Started = false;
    if (s_Started)
        return;
    s_Started = true;
    ScriptRuntime::Initialize();
    Bench::Image()->EnsurePopulated();
    ScriptRuntime::Class* small = ScriptRuntime::ClassOf<Bench::Small>();
    // Nothing keeps these objects. The Small instances alone come to 4,000,000 * 32 = 128,000,000
    // bytes, and the boxed ints add objects of a second kind.
    for (int i = 0; i < 4000000; ++i)
    {
        benchmark::DoNotOptimize(ScriptRuntime::AllocateObject(small));
        benchmark::DoNotOptimize(ScriptRuntime::Box(i));
    }
    // Clears the warm-up garbage, so that the first benchmark is not charged for it.
    ScriptRuntime::Collect();
}

void BM_ScriptAllocate32(benchmark::State& state)
{
    Start();
    ScriptRuntime::Class* klass = ScriptRuntime::ClassOf<Bench::Small>();
    // No result is kept, so the time per object includes whatever collections the loop sets off.
    for (auto _ : state)
        benchmark::DoNotOptimize(ScriptRuntime::AllocateObject(klass));
}
BENCHMARK(BM_ScriptAllocate32);

void BM_Malloc32(benchmark::State& state)
{
    for (auto _ : state)
    {
        void* memory = std::malloc(32);
        // Lets the pointer escape; otherwise the compiler may remove the malloc and free pair
        // altogether.
        benchmark::DoNotOptimize(memory);
        std::free(memory);
    }
}
BENCHMARK(BM_Malloc32);

// Objects that live a while: each allocation replaces the oldest of the last 1024.
void BM_ScriptAllocate32Window(benchmark::State& state)
{
    Start();
    ScriptRuntime::Class* klass = ScriptRuntime::ClassOf<Bench::Small>();
    int next = 0;
    for (auto _ : state)
    {
        g_ScriptWindow[next] = ScriptRuntime::AllocateObject(klass);
        next = (next + 1) & (kWindow - 1);
    }
    // Drops the last 1024 objects, which static data would otherwise keep alive into the later
    // benchmarks.
    for (System::Object*& object : g_ScriptWindow)
        object = nullptr;
}
BENCHMARK(BM_ScriptAllocate32Window);

void BM_Malloc32Window(benchmark::State& state)
{
    int next = 0;
    for (auto _ : state)
    {
        // The slot about to be reused holds the oldest block, so at most 1024 blocks are live at
        // once.
        std::free(g_MallocWindow[next]);
        g_MallocWindow[next] = std::malloc(32);
        benchmark::DoNotOptimize(g_MallocWindow[next]);
        next = (next + 1) & (kWindow - 1);
    }
    for (void*& memory : g_MallocWindow)
    {
        std::free(memory);
        // The function can run again, and its first round frees whatever the slots hold, so freed
        // pointers must not stay behind.
        memory = nullptr;
    }
}
BENCHMARK(BM_Malloc32Window);

void BM_InvokeBackend(benchmark::State& state)
{
    Start();
    auto* calculator = ScriptRuntime::New<Bench::Calculator>();
    // The method is found once, outside the loop, so only the invocation is timed.
    ScriptingMethodPtr add = ScriptingClassFindMethod(ScriptRuntime::ClassOf<Bench::Calculator>(), "Add", 2);
    int32_t x = 2, y = 3;
    // The invoke path takes the address of each argument, in parameter order, so x and y must
    // outlive the loop.
    void* arguments[] = {&x, &y};
    ScriptingExceptionPtr exception = nullptr;
    for (auto _ : state)
        benchmark::DoNotOptimize(ScriptingInvokeMethod(add, calculator, arguments, &exception));
}
BENCHMARK(BM_InvokeBackend);

void BM_DirectCall(benchmark::State& state)
{
    Start();
    auto* calculator = ScriptRuntime::New<Bench::Calculator>();
    int32_t x = 2, y = 3;
    for (auto _ : state)
    {
        // Makes x look changed on every pass, so the compiler cannot compute the call once and
        // reuse its result.
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(calculator->Add(x, y));
    }
}
BENCHMARK(BM_DirectCall);

void BM_MethodLookupFirst(benchmark::State& state)
{
    Start();
    ScriptRuntime::Class* klass = ScriptRuntime::ClassOf<Bench::Calculator>();
    for (auto _ : state)
        benchmark::DoNotOptimize(ScriptRuntime::FindMethodUncached(klass, "Update", -1, 0));
}
BENCHMARK(BM_MethodLookupFirst);

void BM_MethodLookupCached(benchmark::State& state)
{
    Start();
    ScriptingClassPtr klass = ScriptRuntime::ClassOf<Bench::Calculator>();
    const char* name = "Update";
    for (auto _ : state)
    {
        // Hides the pointer's value from the compiler, so each pass performs a lookup with a name
        // it cannot assume to be the same.
        benchmark::DoNotOptimize(name);
        benchmark::DoNotOptimize(ScriptingClassFindMethod(klass, name, -1, 0));
    }
}
BENCHMARK(BM_MethodLookupCached);

void BM_HashMapLookup(benchmark::State& state)
{
    std::unordered_map<std::string, void*> methods;
    for (const char* name : {"M0", "M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9", "Add", "Update"})
        methods[name] = nullptr;
    // The key is built ahead of the loop, so the timing covers hashing and comparison but no
    // string construction.
    const std::string key = "Update";
    for (auto _ : state)
        benchmark::DoNotOptimize(methods.find(key));
}
BENCHMARK(BM_HashMapLookup);

// The pause of a full collection with a million small live objects.
void BM_FullCollection1M(benchmark::State& state)
{
    Start();
    auto* heap = ScriptRuntime::ArrayOf<Bench::Small*>::New(1000000);
    // Each object is stored in the array as soon as it is allocated, so a collection during the
    // filling finds the earlier ones through the array.
    for (Bench::Small*& object : *heap)
        object = reinterpret_cast<Bench::Small*>(ScriptRuntime::AllocateObject(ScriptRuntime::ClassOf<Bench::Small>()));
    // Removes garbage left by earlier benchmarks, so the timed collections all meet the same live
    // set.
    ScriptRuntime::Collect();
    for (auto _ : state)
        ScriptRuntime::Collect();
    // Using the pointer after the loop keeps it live through the timed collections, and with it
    // the array and its objects.
    benchmark::DoNotOptimize(heap);
    // The objects and the array's pointers alone are about 40,000,000 bytes, which would show as
    // roughly 38.
    state.counters["heapMB"] = double(ScriptRuntime::GetHeapSize()) / (1 << 20);
}
// A fixed count spares the costly setup from being repeated while the library searches for an
// iteration count.
BENCHMARK(BM_FullCollection1M)->Unit(benchmark::kMillisecond)->Iterations(10);
}

BENCHMARK_MAIN();
