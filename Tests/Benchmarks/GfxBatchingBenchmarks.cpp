// Dynamic batching of 10,000 small meshes (24 vertices of position, normal and one texture coordinate, 36
// indices each) against a plain loop copying the same vertex and index data. Compare the pair of one run: the
// batch, which also transforms the vertices and rebases the indices, takes about 1.6 to 1.7 times the copy.
// Both write into the null device's dynamic buffer, in chunks of as many whole meshes as 16-bit indices reach,
// and draw each chunk: the same bytes into the same memory.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"
#include "Runtime/Utilities/VertexChannels.h"
#include "Tests/Benchmarks/BenchBatchMesh.h"

namespace
{
constexpr int kMeshCount = 10000;
constexpr uint32_t kVertices = BenchBatchMesh::kVertices;
constexpr uint32_t kIndices = BenchBatchMesh::kIndices;
constexpr uint32_t kStride = BenchBatchMesh::kStride;
constexpr uint32_t kMask = BenchBatchMesh::kMask;

struct Scene : BenchBatchMesh
{
    std::vector<Matrix4x4f> transforms = std::vector<Matrix4x4f>(kMeshCount);

    Scene()
    {
        for (int m = 0; m < kMeshCount; ++m)
            transforms[m].SetTranslate(Vector3f(float(m), float(m % 13), 0.5f));
    }
};

void BM_DynamicBatch10000Meshes(benchmark::State& state)
{
    Scene scene;
    NullGfxDevice device;
    SetGfxDevice(&device);
    VertexChannelMap channels;
    for (auto _ : state)
    {
        device.BeginDynamicBatching(channels, kMask, kMeshCount * kVertices, kMeshCount * kIndices,
                                    kPrimitiveTriangles);
        for (int m = 0; m < kMeshCount; ++m)
            device.DynamicBatchMesh(scene.transforms[m], scene.vertices, 0, kVertices, scene.indices.data(), 0,
                                    kIndices);
        device.EndDynamicBatching(0);
        device.ClearCalls();
        device.ResetFrameStats();
    }
    SetGfxDevice(nullptr);
    state.SetItemsProcessed(state.iterations() * kMeshCount);
}
BENCHMARK(BM_DynamicBatch10000Meshes)->Unit(benchmark::kMicrosecond);

void BM_CopySameData10000Meshes(benchmark::State& state)
{
    Scene scene;
    NullGfxDevice device;
    SetGfxDevice(&device);
    VertexChannelMap channels;
    DynamicVBO& vbo = device.GetDynamicVBO();
    constexpr int kMeshesPerChunk = int(0x10000 / kVertices);
    for (auto _ : state)
    {
        for (int first = 0; first < kMeshCount; first += kMeshesPerChunk)
        {
            const int meshes = std::min(kMeshesPerChunk, kMeshCount - first);
            void* vertexChunk = nullptr;
            void* indexChunk = nullptr;
            if (!vbo.GetChunk(kMask, uint32_t(meshes) * kVertices, uint32_t(meshes) * kIndices,
                              DynamicVBO::kDrawIndexedTriangles, &vertexChunk, &indexChunk))
            {
                state.SkipWithError("no chunk");
                break;
            }
            uint8_t* v = static_cast<uint8_t*>(vertexChunk);
            uint16_t* i = static_cast<uint16_t*>(indexChunk);
            for (int m = 0; m < meshes; ++m)
            {
                std::memcpy(v, scene.vertices.buffer, kVertices * kStride);
                std::memcpy(i, scene.indices.data(), kIndices * sizeof(uint16_t));
                v += kVertices * kStride;
                i += kIndices;
            }
            benchmark::ClobberMemory();
            vbo.ReleaseChunk(uint32_t(meshes) * kVertices, uint32_t(meshes) * kIndices);
            vbo.DrawChunk(channels);
        }
        device.ClearCalls();
        device.ResetFrameStats();
    }
    SetGfxDevice(nullptr);
    state.SetItemsProcessed(state.iterations() * kMeshCount);
}
BENCHMARK(BM_CopySameData10000Meshes)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
