/*
 * Times both formatters on the same message at five text lengths, building each text before the
 * timed loop so that only formatting and the result string's lifetime are measured.
 */
#include "Runtime/Utilities/FormatToString.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

// Our formatting sized by vsnprintf's answer, beside a fixed 10,240-byte buffer that cuts long texts.
namespace
{
std::string FixedBufferFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FixedBufferFormat(const char* format, ...)
{
    char buffer[10240];
    va_list ap;
    va_start(ap, format);
    // With a 9,000-character text the message is 9,025 characters and fits; with 20,000, only the
    // first 10,239 and the terminator are written, so that case does less work.
    vsnprintf(buffer, sizeof(buffer), format, ap);
    va_end(ap);
    return std::string(buffer);
}

const std::string& Payload(int64_t length)
{
    // Every call overwrites this one string, so callers copy the result to keep it.
    static std::string s_Text;
    s_Text.assign(static_cast<size_t>(length), 'p');
    return s_Text;
}

void BM_FormatToString(benchmark::State& state)
{
    const std::string text = Payload(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatToString("Loading %s failed at %d (%s)", text.c_str(), 42, "x"));
}

void BM_FixedBufferFormat(benchmark::State& state)
{
    const std::string text = Payload(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(FixedBufferFormat("Loading %s failed at %d (%s)", text.c_str(), 42, "x"));
}
} // namespace

BENCHMARK(BM_FormatToString)->Arg(16)->Arg(400)->Arg(2000)->Arg(9000)->Arg(20000);
BENCHMARK(BM_FixedBufferFormat)->Arg(16)->Arg(400)->Arg(2000)->Arg(9000)->Arg(20000);

BENCHMARK_MAIN();
