// A 32 MiB container decoded by the memory stream (fed the 128 KiB buffers a download arrives in, the data
// block stored in 102,400-byte blocks) beside raw liblzma decoding the same payload into one buffer, and the
// same for the stored form beside a plain copy.
#include <benchmark/benchmark.h>

#include <lzma.h>

#include <cstring>
#include <vector>

#include "Runtime/Web/CompressedFileStream.h"
#include "Runtime/Web/FileStream.h"
#include "Runtime/Web/WebFileFormat.h"
#include "Runtime/Web/WebFileWriter.h"
#include "Tests/Benchmarks/BenchSmoke.h"

namespace
{
// Half text-like runs, half noise, as a bundle of meshes and pictures compresses.
std::vector<WebFileWriterFile> WebFileBenchFiles()
{
    // 32 MiB in a full run, 1 MiB in a smoke run.
    const uint32_t size = IsBenchSmokeRun() ? (1u << 20) : (32u << 20);
    WebFileWriterFile file{"CAB-bench", std::vector<uint8_t>(size)};
    // A fixed seed and unsigned arithmetic, which wraps by definition, give the same bytes in each
    // run, so results stay comparable.
    uint32_t seed = 7;
    for (uint32_t i = 0; i < size; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        // Bit 8 of the index switches every 256 bytes: 0 to 255 are noise from the generator's top
        // byte, 256 to 511 a ramp of 0, 7, 14 and so on, wrapping at 256.
        file.data[i] = (i & 256) ? uint8_t(i * 7) : uint8_t(seed >> 24);
    }
    return {std::move(file)};
}

// The first call builds both forms, whichever is asked for, and later calls return references to
// the same vectors. Callers fetch the payload before their loop, so encoding is not timed.
const std::vector<uint8_t>& WebFileBenchPayload(bool compressed)
{
    static const std::vector<uint8_t> lzma = EncodeWebFileLZMA(WriteWebFileDataBlock(WebFileBenchFiles()), 1u << 23);
    static const std::vector<uint8_t> stored = WriteWebFileDataBlock(WebFileBenchFiles());
    return compressed ? lzma : stored;
}

// Hands over the payload in slices of kWebStreamBufferSize, the last cut to what remains: 300 KiB
// in 128 KiB buffers goes as 128, 128 and 44. Complete follows the last slice, and the callers
// check for errors only after it.
void FeedBuffers(FileStream& stream, const std::vector<uint8_t>& payload)
{
    for (size_t at = 0; at < payload.size(); at += kWebStreamBufferSize)
        stream.FeedData(payload.data() + at, uint32_t(std::min<size_t>(kWebStreamBufferSize, payload.size() - at)));
    stream.Complete();
}

void BM_ContainerLZMAStream(benchmark::State& state)
{
    const std::vector<uint8_t>& payload = WebFileBenchPayload(true);
    for (auto _ : state)
    {
        // A new stream each time, so its set-up and memory are part of the measured cost.
        CompressedFileStreamMemory stream;
        FeedBuffers(stream, payload);
        if (stream.HasError() || stream.GetEntries().size() != 1)
            state.SkipWithError(stream.GetError().c_str());
        benchmark::DoNotOptimize(stream.GetEntries().data());
    }
    // Counts decoded bytes, not the compressed ones that were fed, to match the rate BM_RawLiblzma
    // reports.
    state.SetBytesProcessed(state.iterations() * int64_t(WriteWebFileDataBlock(WebFileBenchFiles()).size()));
}

// The reference: liblzma's raw decoder over the same bytes into one buffer of the decoded size.
void BM_RawLiblzma(benchmark::State& state)
{
    const std::vector<uint8_t>& payload = WebFileBenchPayload(true);
    uint32_t size = 0;
    // The header holds five property bytes and then the decoded size. memcpy is used because
    // offset 5 is not aligned for a uint32_t.
    std::memcpy(&size, payload.data() + 5, 4);
    std::vector<uint8_t> out(size);
    for (auto _ : state)
    {
        lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, nullptr}, {LZMA_VLI_UNKNOWN, nullptr}};
        if (lzma_properties_decode(&filters[0], nullptr, payload.data(), 5) != LZMA_OK)
        {
            state.SkipWithError("liblzma refused the properties");
            break;
        }
        auto* options = static_cast<lzma_options_lzma*>(filters[0].options);
        options->ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
        options->ext_size_low = size;
        lzma_stream stream = LZMA_STREAM_INIT;
        const lzma_ret started = lzma_raw_decoder(&stream, filters);
        // With no allocator passed, liblzma allocated the options with malloc. The decoder no
        // longer needs them once initialised, so they are freed before the result is checked, on
        // both paths.
        free(options);
        if (started != LZMA_OK)
        {
            state.SkipWithError("liblzma refused the decoder");
            break;
        }
        stream.next_in = payload.data() + kLZMAHeaderSize;
        stream.avail_in = payload.size() - kLZMAHeaderSize;
        stream.next_out = out.data();
        stream.avail_out = out.size();
        // One call gets the whole input and the whole output buffer, with none of the slicing the
        // stream has to handle.
        const lzma_ret result = lzma_code(&stream, LZMA_RUN);
        if (result != LZMA_OK && result != LZMA_STREAM_END)
            state.SkipWithError("liblzma failed");
        lzma_end(&stream);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(size));
}

void BM_ContainerStoredStream(benchmark::State& state)
{
    const std::vector<uint8_t>& payload = WebFileBenchPayload(false);
    for (auto _ : state)
    {
        UncompressedFileStream stream;
        // Given before any data is fed. The payload is not compressed, so its own size is the
        // expected one.
        stream.SetExpectedSize(uint32_t(payload.size()));
        FeedBuffers(stream, payload);
        if (stream.HasError())
            state.SkipWithError(stream.GetError().c_str());
        benchmark::DoNotOptimize(stream.GetEntries().data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(payload.size()));
}

void BM_PlainCopy(benchmark::State& state)
{
    const std::vector<uint8_t>& payload = WebFileBenchPayload(false);
    for (auto _ : state)
    {
        // Allocated inside the loop, so the copy pays for fresh memory as the stream does.
        std::vector<uint8_t> copy(payload.size());
        std::memcpy(copy.data(), payload.data(), payload.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(payload.size()));
}
} // namespace

BENCHMARK(BM_ContainerLZMAStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawLiblzma)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContainerStoredStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
