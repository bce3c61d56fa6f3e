// A baked spline's distance-to-parameter lookup and curve point, the pair the track code asks for every lane and
// walker each frame, against a plain binary search and Catmull-Rom over the same sample table and points.
// Compare the pair of one run: the baked form should take at most 1.2 times the plain one.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "Game/Splines/BendyBaked.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/ScriptBindings/ScriptApiBindings.h"

namespace
{
using OrrinEngine::Vector3;

constexpr int kQueries = 1000000;
constexpr int kControlPoints = 32;
constexpr int kGranularity = 20;

// A winding path through 32 points, baked once and kept alive by the collector's root.
struct Baked
{
    ScriptRuntime::Ref<Game::BendyBaked> baked;
    std::vector<float> distances;
    std::vector<Vector3> points;
    std::vector<float> queries;
};

Baked& Shared()
{
    static Baked* s_Baked = [] {
        ScriptRuntime::Initialize();
        RegisterMathBindings();
        auto* shared = new Baked;
        auto* controlPoints = ScriptRuntime::ArrayOf<Vector3>::New(kControlPoints);
        for (int i = 0; i < kControlPoints; ++i)
            (*controlPoints)[i] =
                Vector3(4.0f * float(i), 3.0f * std::sin(0.7f * float(i)), 2.0f * std::cos(0.4f * float(i)));
        shared->baked = ScriptRuntime::New<Game::BendyBaked>(controlPoints, nullptr, kGranularity);
        Game::BendyBaked* baked = shared->baked.Get();
        const float* d = baked->ApproximationDistances->Data();
        shared->distances.assign(d, d + baked->ApproximationDistances->get_Length());
        shared->points.assign(baked->pos->Data(), baked->pos->Data() + baked->pos->get_Length());
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> along(0.0f, baked->get_Length());
        shared->queries.resize(4096);
        for (float& q : shared->queries)
            q = along(rng);
        return shared;
    }();
    return *s_Baked;
}

// In doubles, as the baked curve evaluates it, so the pair differs only in what the baked form adds around it.
Vector3 CatmullRom(const Vector3& t0, const Vector3& p0, const Vector3& p1, const Vector3& t1, float f)
{
    const double t = f, t2 = t * t, t3 = t2 * t;
    auto component = [&](double a, double b, double c, double d) {
        return float(b + t * (-0.5 * a + 0.5 * c) + t2 * (a - 2.5 * b + 2.0 * c - 0.5 * d) +
                     t3 * (-0.5 * a + 1.5 * b - 1.5 * c + 0.5 * d));
    };
    return Vector3(component(t0.x, p0.x, p1.x, t1.x), component(t0.y, p0.y, p1.y, t1.y),
                   component(t0.z, p0.z, p1.z, t1.z));
}

void BM_BakedDistanceToTFAndInterpolate(benchmark::State& state)
{
    Baked& shared = Shared();
    Game::BendyBaked* baked = shared.baked.Get();
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (int i = 0; i < kQueries; ++i)
        {
            const float tf = baked->DistanceToTF(shared.queries[size_t(i) & 4095]);
            const Vector3 point = baked->Interpolate(tf);
            sum += point.x + point.y + point.z;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_BakedDistanceToTFAndInterpolate)->Unit(benchmark::kMillisecond);

void BM_PlainBinarySearchAndCatmullRom(benchmark::State& state)
{
    Baked& shared = Shared();
    const std::vector<float>& d = shared.distances;
    const std::vector<Vector3>& p = shared.points;
    const float step = 1.0f / float(d.size() - 1);
    const int segments = int(p.size()) - 1;
    const int last = int(p.size()) - 1;
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (int i = 0; i < kQueries; ++i)
        {
            const float distance = shared.queries[size_t(i) & 4095];
            const size_t at = size_t(std::upper_bound(d.begin(), d.end(), distance) - d.begin()) - 1;
            const float tf = float(at) * step + (distance - d[at]) / (d[at + 1] - d[at]) * step;
            const float x = tf * float(segments);
            const int a = std::min(int(x), segments - 1);
            const Vector3& t0 = p[size_t(std::max(a - 1, 0))];
            const Vector3 point =
                CatmullRom(t0, p[size_t(a)], p[size_t(a + 1)], p[size_t(std::min(a + 2, last))], x - float(a));
            sum += point.x + point.y + point.z;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_PlainBinarySearchAndCatmullRom)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
