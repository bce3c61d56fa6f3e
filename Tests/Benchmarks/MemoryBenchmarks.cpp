#include "Runtime/Allocator/AllocationManager.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Utilities/FixedBlockPool.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

// Our allocators beside the system's in one run. Every case allocates a batch of blocks of 16 to 1024 bytes,
// writes to each, and frees them in reverse order (the pattern temp memory is meant for).
//
// The global operator new and delete of this program are the manager's (label 2), so the system reference
// for "new/delete" is ::malloc/::free, which is what the standard library's operators do underneath.
namespace
{
constexpr int kMaxBatch = 512;

// The engine starts its allocators before any frame runs; measure that configuration.
const bool g_Started = [] {
    GetAllocationManager().SetupThreadTempAllocator(0);
    return true;
}();

struct Sizes
{
    size_t bytes[kMaxBatch];
    Sizes()
    {
        uint32_t x = 12345;
        for (size_t& b : bytes)
        {
            x = x * 1103515245u + 12345u;
            b = 16 + (x >> 8) % (1024 - 16 + 1);
        }
    }
};
const Sizes g_Sizes;

// The batch size is the benchmark's first argument: 64 blocks stay within glibc's per-thread cache, 512 do not.
template <class Alloc, class Free>
void RunBatches(benchmark::State& state, Alloc alloc, Free release)
{
    const int batch = static_cast<int>(state.range(0));
    void* blocks[kMaxBatch];
    for (auto _ : state)
    {
        for (int i = 0; i < batch; ++i)
        {
            blocks[i] = alloc(g_Sizes.bytes[i]);
            static_cast<char*>(blocks[i])[0] = static_cast<char>(i);
        }
        benchmark::ClobberMemory();
        for (int i = batch - 1; i >= 0; --i)
            release(blocks[i]);
    }
    state.SetItemsProcessed(state.iterations() * batch);
}

void Batches(benchmark::internal::Benchmark* b)
{
    b->ArgName("batch")->Arg(64)->Arg(512);
}

void BM_StackAllocatorLabel78(benchmark::State& state)
{
    if (GetAllocationManager().GetThreadStackAllocator() == nullptr)
    {
        state.SkipWithError("no temp allocator on this thread");
        return;
    }
    RunBatches(
        state, [](size_t n) { return LabeledMalloc(n, 16, kMemTempAlloc); },
        [](void* p) { LabeledFree(p, kMemTempAlloc); });
}
BENCHMARK(BM_StackAllocatorLabel78)->Apply(Batches);

// The fallback allocator's configuration: 1 MiB pools, no split, locking on. One block stays allocated, as
// in a live heap, so the pool is not released and made again every batch.
void BM_DynamicHeap(benchmark::State& state)
{
    DynamicHeapAllocator<LowLevelAllocator> heap(1024 * 1024, 0, state.range(1) != 0, "bench");
    void* keep = heap.Allocate(64, 16);
    RunBatches(
        state, [&](size_t n) { return heap.Allocate(n, 16); }, [&](void* p) { heap.Deallocate(p); });
    heap.Deallocate(keep);
}
BENCHMARK(BM_DynamicHeap)->ArgNames({"batch", "locking"})->ArgsProduct({{64, 512}, {1, 0}});

void BM_DefaultAllocatorLabel0(benchmark::State& state)
{
    RunBatches(
        state, [](size_t n) { return LabeledMalloc(n, 16, kMemDefault); }, [](void* p) { LabeledFree(p, kMemDefault); });
}
BENCHMARK(BM_DefaultAllocatorLabel0)->Apply(Batches);

// The reference of the three above: the same batches from the system heap.
void BM_SystemMalloc(benchmark::State& state)
{
    RunBatches(state, [](size_t n) { return ::malloc(n); }, [](void* p) { ::free(p); });
}
BENCHMARK(BM_SystemMalloc)->Apply(Batches);

// Fixed-size records (arguments: batch, record size): the pool against new/delete, which here are the
// manager's, and against the system path the standard library's operators would take.
void Records(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"batch", "size"})->ArgsProduct({{64, 512}, {16, 64, 256}});
}

void BM_FixedBlockPool(benchmark::State& state)
{
    FixedBlockPool pool("bench", static_cast<int32_t>(state.range(1)), 32768, kMemPoolAlloc);
    RunBatches(
        state, [&](size_t) { return pool.Allocate(); }, [&](void* p) { pool.Deallocate(p); });
}
BENCHMARK(BM_FixedBlockPool)->Apply(Records);

void BM_NewDelete(benchmark::State& state)
{
    const size_t size = static_cast<size_t>(state.range(1));
    RunBatches(
        state, [size](size_t) { return ::operator new(size); }, [](void* p) { ::operator delete(p); });
}
BENCHMARK(BM_NewDelete)->Apply(Records);

void BM_SystemNewDeletePath(benchmark::State& state)
{
    const size_t size = static_cast<size_t>(state.range(1));
    RunBatches(
        state, [size](size_t) { return ::malloc(size); }, [](void* p) { ::free(p); });
}
BENCHMARK(BM_SystemNewDeletePath)->Apply(Records);
} // namespace

BENCHMARK_MAIN();
