#include "Game/Shared/Json.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/GCHandle.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

// Reading a 1 MB JSON text of save-data shape with the game's reader beside the same text parsed by nlohmann's
// library (its default json type). The game's reader takes the UTF-16 text scripts hold; the reference takes the
// UTF-8 bytes. Target: the game's reader within 3 times the reference.

namespace
{
void Start()
{
    static const bool s_Started = (ScriptRuntime::Initialize(), true);
    (void)s_Started;
}

// Records of missions and awards: keys, short texts (some with escapes and non-ASCII), integers, doubles,
// booleans, nulls and small nested lists, until the text passes 1 MB.
const std::string& SaveDataText()
{
    static const std::string s_Text = [] {
        std::string text = "{\"version\":3,\"records\":[";
        for (int i = 0; text.size() < (1u << 20); ++i)
        {
            char record[512];
            std::snprintf(record, sizeof(record),
                          "%s{\"id\":%d,\"name\":\"Mission %d \\\"caf\xc3\xa9\\\"\",\"score\":%lld,\"ratio\":%.6f,"
                          "\"done\":%s,\"reward\":null,\"tags\":[\"run\",\"jump\",%d],\"pos\":[%.3f,%.3f,%.3f],"
                          "\"meta\":{\"tier\":%d,\"note\":\"line\\nbreak\"}}",
                          i ? "," : "", i, i, (long long)i * 7919LL, i / 7.0, (i % 3) ? "true" : "false", i % 10,
                          i * 0.5, -i * 0.25, i * 1.125, i % 5);
            text += record;
        }
        text += "]}";
        return text;
    }();
    return s_Text;
}

void BM_GameJsonRead(benchmark::State& state)
{
    Start();
    ScriptRuntime::StrongRef<System::String> text(System::String::New(SaveDataText()));
    for (auto _ : state)
        benchmark::DoNotOptimize(Game::Json::Deserialize(text.Get()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(SaveDataText().size()));
}
BENCHMARK(BM_GameJsonRead)->Unit(benchmark::kMillisecond);

void BM_ReferenceJsonRead(benchmark::State& state)
{
    const std::string& text = SaveDataText();
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ReferenceJsonRead)->Unit(benchmark::kMillisecond);

void BM_GameJsonWrite(benchmark::State& state)
{
    Start();
    ScriptRuntime::StrongRef<System::Object> tree(Game::Json::Deserialize(System::String::New(SaveDataText())));
    for (auto _ : state)
        benchmark::DoNotOptimize(Game::Json::Serialize(tree.Get()));
}
BENCHMARK(BM_GameJsonWrite)->Unit(benchmark::kMillisecond);

void BM_ReferenceJsonWrite(benchmark::State& state)
{
    const nlohmann::json tree = nlohmann::json::parse(SaveDataText());
    for (auto _ : state)
        benchmark::DoNotOptimize(tree.dump());
}
BENCHMARK(BM_ReferenceJsonWrite)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
