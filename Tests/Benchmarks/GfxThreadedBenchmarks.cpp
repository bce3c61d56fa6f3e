// The threaded device's command writing and what it does to a frame.
// - ClientCommandPairs: 1,000,000 (SetWorldMatrix, DrawVBO) pairs written by the device client into its 8 MiB
//   ring (in batches of 10,000, the ring emptied between them, with no worker reading), beside PlainRingCopy: the
//   same bytes (the command word and the 64-byte matrix, the command word and the 64-byte draw record) copied
//   into a plain ring of the same size. Target: the client within 1.5 times the plain copy.
// - ClientDynamicBatch10000Meshes: a dynamic batch of 10,000 meshes (24 vertices of position, normal and one
//   texture coordinate, 36 indices each) written by the client into its ring (no worker reading), beside
//   DirectDynamicBatch10000Meshes: the same batch joined by the null device on the calling thread, which is what the
//   main thread no longer does. Target: the client's writing below the direct batch (about 0.6 of it when measured).
// - FirstLevelFrame/direct and /threaded: the built first level played for 300 frames by grum, the main
//   thread's median frame time of a run (the shell's figure), without and with --gfx-thread, side by side.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxThreaded/GfxCommand.h"
#include "Runtime/GfxThreaded/GfxCommandBlocks.h"
#include "Runtime/GfxThreaded/GfxDeviceClient.h"
#include "Tests/Benchmarks/BenchBatchMesh.h"
#include "Tests/Benchmarks/BenchSmoke.h"
#include "Tests/Support/BoundedChild.h"
#include "Tests/Support/TempFolder.h"

namespace
{
namespace fs = std::filesystem;

constexpr int kPairsPerBatch = 10000;
constexpr int kPairBatches = 100;
constexpr uint32_t kPairRing = GfxDeviceClient::kDefaultStreamSize;

Matrix4x4f PairMatrix(int i)
{
    Matrix4x4f m = Matrix4x4f::identity;
    m.Get(0, 3) = float(i);
    return m;
}

void BM_ClientCommandPairs(benchmark::State& state)
{
    // A threaded client with no worker: the ring is only written.
    GfxDeviceClient client(true, true, kPairRing, nullptr);
    VBO* vbo = client.CreateVBO();
    const VertexChannelMap channels;
    const int batches = BenchCount(kPairBatches);
    for (auto _ : state)
    {
        for (int b = 0; b < batches; ++b)
        {
            state.PauseTiming();
            client.GetMainStream().Reset();
            state.ResumeTiming();
            for (int i = 0; i < kPairsPerBatch; ++i)
            {
                client.SetWorldMatrix(PairMatrix(i));
                vbo->DrawVBO(channels, 0, 36, kPrimitiveTriangles, 0, 24);
            }
        }
        benchmark::ClobberMemory();
    }
    state.counters["pairs"] = double(batches) * kPairsPerBatch;
    client.GetMainStream().Reset();
    client.DeleteVBO(vbo);
    client.GetMainStream().Reset();
}

constexpr int kBatchMeshes = 10000;
constexpr uint32_t kBatchVertices = BenchBatchMesh::kVertices;
constexpr uint32_t kBatchIndices = BenchBatchMesh::kIndices;
constexpr uint32_t kBatchMask = BenchBatchMesh::kMask;
using BatchScene = BenchBatchMesh;

void BatchMeshes(GfxDevice& device, const BatchScene& scene)
{
    const VertexChannelMap channels;
    device.BeginDynamicBatching(channels, kBatchMask, kBatchMeshes * kBatchVertices, kBatchMeshes * kBatchIndices,
                                kPrimitiveTriangles);
    for (int m = 0; m < kBatchMeshes; ++m)
        device.DynamicBatchMesh(PairMatrix(m), scene.vertices, 0, kBatchVertices, scene.indices.data(), 0,
                                kBatchIndices);
    device.EndDynamicBatching(0);
}

void BM_ClientDynamicBatch10000Meshes(benchmark::State& state)
{
    const BatchScene scene;
    GfxDeviceClient client(true, true, kPairRing, nullptr);
    for (auto _ : state)
    {
        state.PauseTiming();
        client.GetMainStream().Reset();
        state.ResumeTiming();
        BatchMeshes(client, scene);
        benchmark::ClobberMemory();
    }
    client.GetMainStream().Reset();
    state.SetItemsProcessed(state.iterations() * kBatchMeshes);
}

void BM_DirectDynamicBatch10000Meshes(benchmark::State& state)
{
    const BatchScene scene;
    NullGfxDevice device;
    SetGfxDevice(&device);
    for (auto _ : state)
    {
        BatchMeshes(device, scene);
        device.ClearCalls();
        device.ResetFrameStats();
    }
    SetGfxDevice(nullptr);
    state.SetItemsProcessed(state.iterations() * kBatchMeshes);
}

// A ring of bytes with a position and a wrap, as the client's ring without its bookkeeping.
struct PlainPairRing
{
    std::vector<uint8_t> bytes = std::vector<uint8_t>(kPairRing);
    uint32_t position = 0;

    uint8_t* Reserve(uint32_t size)
    {
        if (position + size > bytes.size())
            position = 0;
        uint8_t* at = bytes.data() + position;
        position += size;
        return at;
    }
};

void BM_PlainRingCopy(benchmark::State& state)
{
    PlainPairRing ring;
    const VertexChannelMap channels;
    const int batches = BenchCount(kPairBatches);
    for (auto _ : state)
    {
        for (int b = 0; b < batches; ++b)
        {
            state.PauseTiming();
            ring.position = 0;
            state.ResumeTiming();
            for (int i = 0; i < kPairsPerBatch; ++i)
            {
                const Matrix4x4f matrix = PairMatrix(i);
                const int32_t world = int32_t(GfxCommand::SetWorldMatrix);
                std::memcpy(ring.Reserve(4), &world, 4);
                std::memcpy(ring.Reserve(sizeof matrix), &matrix, sizeof matrix);
                const GfxVboDrawBlock draw{nullptr, channels, 0, 36, int32_t(kPrimitiveTriangles), 0, 24};
                const int32_t command = int32_t(GfxCommand::VboDraw);
                std::memcpy(ring.Reserve(4), &command, 4);
                std::memcpy(ring.Reserve(sizeof draw), &draw, sizeof draw);
            }
        }
        benchmark::ClobberMemory();
    }
    state.counters["pairs"] = double(batches) * kPairsPerBatch;
}

// The built data, made once for the runs.
const std::string& FrameBenchData(const TempFolder& folder)
{
    static const std::string s_Data = [&] {
        const std::string data = folder / "Data";
        // With the tree's cache of converted shader programs, as the tests build: converting them all again is
        // most of a build's time and no part of what is measured.
        const std::string command = std::string(GRUM_BUILD_DIR) + "/Tools/DataBuilder/DataBuilder --cache '" +
                                    GRUM_BUILD_DIR + "/DataBuilderCache' --out '" + data + "' > /dev/null 2>&1";
        return RunBounded(command).status == 0 ? data : std::string();
    }();
    return s_Data;
}

struct FirstLevelRunFigures
{
    double frame = 0;  // the main thread's median frame time, in seconds; 0 when the run failed
    double waited = 0; // the median of its waits for the render worker in a frame
};

FirstLevelRunFigures FirstLevelRunFrameTime(const TempFolder& folder, int frames, bool threaded)
{
    const std::string home = folder / (threaded ? "threaded" : "direct");
    const std::string command = "XDG_CONFIG_HOME='" + home + "/config' XDG_DATA_HOME='" + home +
                                "/saves' XDG_CACHE_HOME='" + home + "/cache' " + std::string(GRUM_BUILD_DIR) +
                                "/grum --frames " + std::to_string(frames) + " --data '" + FrameBenchData(folder) +
                                "'" + (threaded ? " --gfx-thread" : "") + " 2>&1 >/dev/null";
    const BoundedRun run = RunBounded(command);
    if (run.status != 0)
        return {};
    const std::string& output = run.output;
    std::smatch match;
    if (!std::regex_search(output, match,
                           std::regex("main thread took ([0-9.]+) ms a frame \\(median\\), ([0-9.]+) ms of it waiting")))
        return {};
    return {std::stod(match[1].str()) / 1e3, std::stod(match[2].str()) / 1e3};
}

void BM_FirstLevelFrame(benchmark::State& state)
{
    static TempFolder s_Folder("grum-gfxthread-bench");
    if (!fs::exists(std::string(GRUM_BUILD_DIR) + "/grum") || FrameBenchData(s_Folder).empty())
    {
        state.SkipWithError("grum or the data builder is not built");
        return;
    }
    const bool threaded = state.range(0) != 0;
    const int frames = IsBenchSmokeRun() ? 5 : 300;
    double waited = 0;
    for (auto _ : state)
    {
        const FirstLevelRunFigures run = FirstLevelRunFrameTime(s_Folder, frames, threaded);
        if (run.frame <= 0)
        {
            state.SkipWithError("the run failed");
            return;
        }
        state.SetIterationTime(run.frame);
        waited += run.waited;
    }
    state.counters["waited_ms"] = 1e3 * waited / double(state.iterations());
}
} // namespace

BENCHMARK(BM_ClientCommandPairs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRingCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientDynamicBatch10000Meshes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirectDynamicBatch10000Meshes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstLevelFrame)
    ->ArgName("threaded")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(BenchCount(5))
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
