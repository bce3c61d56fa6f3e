#include "Runtime/Serialize/DataChecksums.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

// The player sums every data file against the list the builder writes. Summing a file of the shipped data's size
// (13 MB: every file start-up opens) beside reading the same file without a sum, from the page cache as a
// start-up after the first finds it. Target: under 2% of a headless start-up on the null device (about 0.1 s), so
// under 2 ms of the main thread's time; the sums run on a thread of their own, and this is what they cost there.

namespace
{
constexpr size_t kDataSize = 13u << 20;

const std::string& DataFile()
{
    static const std::string s_Path = [] {
        char path[] = "/tmp/grum-bench-checksum-XXXXXX";
        const int descriptor = mkstemp(path);
        std::vector<char> bytes(kDataSize);
        std::mt19937 random(7);
        for (char& byte : bytes)
            byte = char(random() & 0xFF);
        const bool written = descriptor >= 0 && write(descriptor, bytes.data(), bytes.size()) == ssize_t(bytes.size());
        if (descriptor >= 0)
            close(descriptor);
        const std::string made = written ? path : "";
        if (written)
            std::atexit([] { std::remove(DataFile().c_str()); });
        return made;
    }();
    return s_Path;
}

void BM_SumDataFile(benchmark::State& state)
{
    if (DataFile().empty())
    {
        state.SkipWithError("cannot write the file to sum");
        return;
    }
    DataFileChecksum checksum;
    for (auto _ : state)
    {
        if (!ComputeDataFileChecksum(DataFile(), checksum).empty())
        {
            state.SkipWithError("cannot sum the file");
            return;
        }
        benchmark::DoNotOptimize(checksum.crc);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kDataSize));
}
BENCHMARK(BM_SumDataFile)->Unit(benchmark::kMillisecond);

// The reference: the same bytes read in the same pieces, not summed.
void BM_ReadDataFile(benchmark::State& state)
{
    if (DataFile().empty())
    {
        state.SkipWithError("cannot write the file to read");
        return;
    }
    std::vector<char> piece(1 << 20);
    for (auto _ : state)
    {
        std::FILE* file = std::fopen(DataFile().c_str(), "rb");
        if (file == nullptr)
        {
            state.SkipWithError("cannot open the file");
            return;
        }
        size_t total = 0;
        for (size_t read; (read = std::fread(piece.data(), 1, piece.size(), file)) > 0;)
            total += read;
        std::fclose(file);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kDataSize));
}
BENCHMARK(BM_ReadDataFile)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
