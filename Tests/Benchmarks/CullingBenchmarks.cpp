// Culling 10,000 renderers through the scene cull (planes, then layer, removal, LOD and layer-distance filters)
// beside a plain loop testing the same boxes against the same planes.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderUtilities.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/SceneCulling.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Matrix4x4.h"

namespace
{
constexpr int kRendererCount = 10000;

// Boxes scattered around a camera at the origin looking down +z, about a fifth of them in view; every node has
// a renderer, a layer in the mask and the far plane as its layer distance, so the filters keep what the planes
// keep and both sides produce the same list.
struct CullingScene
{
    std::vector<AABB> bounds;
    std::vector<SceneNode> nodes;
    SceneCullParameters sceneCull;

    CullingScene()
    {
        uint32_t seed = 12345u;
        auto next = [&seed]() {
            seed = seed * 1664525u + 1013904223u;
            return float(seed >> 8) / float(1u << 24);
        };
        bounds.reserve(kRendererCount);
        nodes.resize(kRendererCount);
        for (int i = 0; i < kRendererCount; ++i)
        {
            const Vector3f center(next() * 200 - 100, next() * 200 - 100, next() * 200 - 100);
            const float e = 0.5f + next() * 2.0f;
            bounds.push_back(AABB(center, Vector3f(e, e, e)));
            // Any non-null pointer marks the node as having a renderer; the filter never calls it.
            nodes[size_t(i)].renderer = reinterpret_cast<BaseRenderer*>(&nodes[size_t(i)]);
            nodes[size_t(i)].layer = i % 8;
        }
        Matrix4x4f projection, view;
        projection.SetPerspective(60, 4.0f / 3.0f, 0.3f, 100);
        view.SetScale(Vector3f(1, 1, -1));
        sceneCull.worldToClipMatrix = projection * view;
        ExtractFrustumPlanes(sceneCull.worldToClipMatrix, sceneCull.cullingPlanes);
        sceneCull.cullingPlaneCount = 6;
        sceneCull.cullingMask = ~0u;
        sceneCull.layerCullMode = kLayerCullPlanar;
        for (float& d : sceneCull.layerCullDistances)
            d = 100;
        sceneCull.rendererLists[kDynamicRenderers] = RendererCullList{bounds.data(), nodes.data(), kRendererCount};
    }
};

CullingScene& Scene()
{
    static CullingScene scene;
    return scene;
}

void BM_SceneCullRendererLists(benchmark::State& state)
{
    CullingScene& scene = Scene();
    IndexList lists[kRendererListCount];
    for (int k = 0; k < kRendererListCount; ++k)
        lists[k].Reserve(scene.sceneCull.rendererLists[k].count);
    for (auto _ : state)
    {
        FrustumCullRendererLists(scene.sceneCull, lists);
        benchmark::DoNotOptimize(lists[kDynamicRenderers].size);
        benchmark::ClobberMemory();
    }
    state.counters["visible"] = double(lists[kDynamicRenderers].size);
}
BENCHMARK(BM_SceneCullRendererLists);

void BM_PlainLoopSamePlanes(benchmark::State& state)
{
    CullingScene& scene = Scene();
    std::vector<int32_t> visible(kRendererCount);
    int count = 0;
    for (auto _ : state)
    {
        count = 0;
        const Plane* planes = scene.sceneCull.cullingPlanes;
        for (int i = 0; i < kRendererCount; ++i)
            if (scene.bounds[size_t(i)].IntersectsPlanes(planes, 6))
                visible[size_t(count++)] = i;
        benchmark::DoNotOptimize(count);
        benchmark::ClobberMemory();
    }
    state.counters["visible"] = double(count);
}
BENCHMARK(BM_PlainLoopSamePlanes);
} // namespace

BENCHMARK_MAIN();
