#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/Formatting.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

// The class library beside its C++ references: String.Format with three arguments against snprintf into a
// std::string, Dictionary<int, int> lookup against std::unordered_map, List<int>.Sort of 100,000 ints against
// std::sort, and an event gaining 2,000 handlers one by one against a growing std::vector of pairs.

namespace
{
void Start()
{
    static const bool s_Started = (ScriptRuntime::Initialize(), true);
    (void)s_Started;
}

// Boxing the value arguments is part of the script call, as it is for a script's String.Format.
void BM_StringFormat(benchmark::State& state)
{
    Start();
    System::String* format = ScriptRuntime::Literal<"{0} scored {1} points in {2:F2} s">();
    System::String* name = ScriptRuntime::Str("Grum");
    int32_t points = 12345;
    double seconds = 61.456;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(ScriptRuntime::Format(format, name, points, seconds));
        ++points;
    }
}
BENCHMARK(BM_StringFormat);

void BM_SnprintfString(benchmark::State& state)
{
    const std::string name = "Grum";
    int32_t points = 12345;
    double seconds = 61.456;
    for (auto _ : state)
    {
        char buffer[128];
        const int length = std::snprintf(buffer, sizeof buffer, "%s scored %d points in %.2f s", name.c_str(), points,
                                         seconds);
        std::string text(buffer, size_t(length));
        benchmark::DoNotOptimize(text);
        ++points;
    }
}
BENCHMARK(BM_SnprintfString);

std::vector<int32_t> LookupKeys(int32_t size)
{
    std::vector<int32_t> keys(size_t(size) * 4);
    std::mt19937 random(7);
    for (int32_t& key : keys)
        key = int32_t(random() % uint32_t(size * 2)); // half of them are present
    return keys;
}

void BM_DictionaryLookup(benchmark::State& state)
{
    Start();
    const int32_t size = int32_t(state.range(0));
    auto* dictionary = ScriptRuntime::New<System::Collections::Generic::Dictionary<int32_t, int32_t>>();
    for (int32_t i = 0; i < size; ++i)
        dictionary->Add(i * 2, i);
    const std::vector<int32_t> keys = LookupKeys(size);
    size_t next = 0;
    for (auto _ : state)
    {
        int32_t value = 0;
        benchmark::DoNotOptimize(dictionary->TryGetValue(keys[next], value));
        benchmark::DoNotOptimize(value);
        next = next + 1 == keys.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_DictionaryLookup)->Arg(64)->Arg(4096)->Arg(262144);

void BM_UnorderedMapLookup(benchmark::State& state)
{
    const int32_t size = int32_t(state.range(0));
    std::unordered_map<int32_t, int32_t> map;
    for (int32_t i = 0; i < size; ++i)
        map.emplace(i * 2, i);
    const std::vector<int32_t> keys = LookupKeys(size);
    size_t next = 0;
    for (auto _ : state)
    {
        auto found = map.find(keys[next]);
        benchmark::DoNotOptimize(found != map.end() ? found->second : 0);
        next = next + 1 == keys.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_UnorderedMapLookup)->Arg(64)->Arg(4096)->Arg(262144);

std::vector<int32_t> Shuffled(size_t count)
{
    std::vector<int32_t> values(count);
    std::mt19937 random(11);
    for (int32_t& value : values)
        value = int32_t(random());
    return values;
}

// Both sides copy the same shuffled values in before each sort.
void BM_ListSort(benchmark::State& state)
{
    Start();
    const std::vector<int32_t> source = Shuffled(100000);
    auto* list = ScriptRuntime::New<System::Collections::Generic::List<int32_t>>(int32_t(source.size()));
    for (int32_t value : source)
        list->Add(value);
    for (auto _ : state)
    {
        std::copy(source.begin(), source.end(), &(*list)[0]);
        list->Sort();
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_ListSort)->Unit(benchmark::kMicrosecond);

void BM_StdSort(benchmark::State& state)
{
    const std::vector<int32_t> source = Shuffled(100000);
    std::vector<int32_t> values(source.size());
    for (auto _ : state)
    {
        std::copy(source.begin(), source.end(), values.begin());
        std::sort(values.begin(), values.end());
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_StdSort)->Unit(benchmark::kMicrosecond);

// For comparison: the sort through a script comparison delegate, which takes the bounded sort.
void BM_ListSortComparison(benchmark::State& state)
{
    Start();
    const std::vector<int32_t> source = Shuffled(100000);
    auto* list = ScriptRuntime::New<System::Collections::Generic::List<int32_t>>(int32_t(source.size()));
    for (int32_t value : source)
        list->Add(value);
    auto* comparison = System::Comparison<int32_t>::FromLambda([](int32_t a, int32_t b) { return a < b ? -1 : a > b; });
    for (auto _ : state)
    {
        std::copy(source.begin(), source.end(), &(*list)[0]);
        list->Sort(comparison);
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_ListSortComparison)->Unit(benchmark::kMicrosecond);

// As the pools fill, each coin's awake adds a handler to one event: the cost of the whole series must grow with
// the number of handlers, not with its square.
void BM_EventAddHandlers(benchmark::State& state)
{
    Start();
    auto* handler = System::Action<int32_t>::FromLambda([](int32_t) {});
    for (auto _ : state)
    {
        ScriptRuntime::Event<System::Action<int32_t>> event;
        for (int64_t i = 0; i < state.range(0); ++i)
            event.add(handler);
        benchmark::DoNotOptimize(event.handlers);
    }
}
BENCHMARK(BM_EventAddHandlers)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_VectorAddHandlers(benchmark::State& state)
{
    int32_t target = 0;
    for (auto _ : state)
    {
        std::vector<std::pair<void*, void*>> handlers;
        for (int64_t i = 0; i < state.range(0); ++i)
            handlers.emplace_back(&target, reinterpret_cast<void*>(&BM_VectorAddHandlers));
        benchmark::DoNotOptimize(handlers.data());
    }
}
BENCHMARK(BM_VectorAddHandlers)->Arg(2000)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
