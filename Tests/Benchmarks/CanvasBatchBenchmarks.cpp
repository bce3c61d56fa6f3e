// Re-batching a canvas of 2,000 quads (one material, side by side, so one batch) against a plain loop that copies
// and transforms the same vertices into a buffer of the same layout. Compare the pair of one run: the batcher also
// orders the elements by overlap, merges the run, tints the colours, bounds the batch and writes the 16-bit
// indices. The elements only move in the first pair (as most canvas elements do); in the second they are rotated
// and scaled, so normals and tangents are transformed too.

#include <benchmark/benchmark.h>

#include <vector>

#include "Runtime/Fonts/TextLayout.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/UI/CanvasBatchBuilder.h"
#include "Tests/Support/ObjectTestSupport.h"

namespace
{
constexpr int kCanvasBatchElements = 2000;

struct CanvasBatchScene
{
    std::vector<UIVertex> vertices;
    std::vector<UI::ElementRecord> records;

    explicit CanvasBatchScene(bool rotated = false)
        : vertices(size_t(kCanvasBatchElements) * 4), records(size_t(kCanvasBatchElements))
    {
        for (int e = 0; e < kCanvasBatchElements; ++e)
        {
            const float x = float(e % 50) * 12, y = float(e / 50) * 12;
            for (int v = 0; v < 4; ++v)
                vertices[size_t(e) * 4 + size_t(v)].position =
                    Vector3f(x + ((v & 2) ? 10.0f : 0.0f), y + (((v + 1) & 2) ? 10.0f : 0.0f), 0);
            UI::ElementRecord& r = records[size_t(e)];
            r.material = 1;
            r.ownerIndex = e;
            if (rotated)
                r.matrix.SetTRS(Vector3f(5, 5, 0), AxisAngleToQuaternion(Vector3f(0, 0, 1), 0.3f),
                                Vector3f(1.5f, 1.5f, 1));
            else
                r.matrix.SetTranslate(Vector3f(5, 5, 0));
            r.canvasRect[0] = x + 5;
            r.canvasRect[1] = y + 5;
            r.canvasRect[2] = r.canvasRect[3] = 10;
            r.vertices = &vertices[size_t(e) * 4];
            r.vertexCount = 4;
        }
    }
};

void BM_CanvasRebatch2000Elements(benchmark::State& state)
{
    EnsureEngineClassesRegistered();
    CanvasBatchScene scene(state.range(0) != 0);
    UI::BatchTable table;
    for (auto _ : state)
    {
        UI::BuildBatches(scene.records.data(), kCanvasBatchElements, 1.0f, table);
        benchmark::ClobberMemory();
    }
    UI::ClearBatchTable(table);
    state.SetItemsProcessed(state.iterations() * kCanvasBatchElements);
}
BENCHMARK(BM_CanvasRebatch2000Elements)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_CopyAndTransform2000Elements(benchmark::State& state)
{
    CanvasBatchScene scene(state.range(0) != 0);
    std::vector<UIVertex> out(scene.vertices.size());
    for (auto _ : state)
    {
        size_t w = 0;
        for (const UI::ElementRecord& r : scene.records)
            for (int v = 0; v < r.vertexCount; ++v, ++w)
            {
                const UIVertex& in = r.vertices[v];
                UIVertex& o = out[w];
                o.position = r.matrix.MultiplyPoint3(in.position);
                o.normal = r.matrix.MultiplyVector3(in.normal);
                o.color = in.color;
                o.uv0 = in.uv0;
                o.uv1 = in.uv1;
                o.tangent = in.tangent;
            }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCanvasBatchElements);
}
BENCHMARK(BM_CopyAndTransform2000Elements)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
