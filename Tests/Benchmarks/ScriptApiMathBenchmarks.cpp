// The script API's Vector3 and Quaternion against the engine's own maths, the same operations on the same data.
// Compare the pairs of one run: each script form should take at most 1.2 times its engine form.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/ScriptBindings/ScriptApiBindings.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"

namespace
{
// Elements handled in one pass. Items processed is iterations times this, so the reported rate is
// per element, not per pass.
const int kCount = 4096;

// Inputs and output for one side of a pair, templated so that engine and script types run over
// arrays of the same shape.
template <class V, class Q>
struct Data
{
    std::vector<V> a, b;
    std::vector<Q> q, r;
    std::vector<V> out;
};

template <class V, class Q>
Data<V, Q> MakeData()
{
    // The fixed seed restarts the same number sequence for each instantiation and each run. An
    // element takes 14 draws, three for each vector and four for each quaternion, so adding or
    // reordering draws changes all later data.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    Data<V, Q> d;
    for (int i = 0; i < kCount; ++i)
    {
        d.a.push_back(V(dist(rng), dist(rng), dist(rng)));
        d.b.push_back(V(dist(rng), dist(rng), dist(rng)));
        Q q(dist(rng), dist(rng), dist(rng), dist(rng));
        Q r(dist(rng), dist(rng), dist(rng), dist(rng));
        // Random components seldom have unit length, which a rotation needs, so each quaternion is
        // divided by its length: (0.1, 0.2, 0.2, 0.4) has length 0.5 and becomes (0.2, 0.4, 0.4,
        // 0.8).
        float lq = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        float lr = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
        d.q.push_back(Q(q.x / lq, q.y / lq, q.z / lq, q.w / lq));
        d.r.push_back(Q(r.x / lr, r.y / lr, r.z / lr, r.w / lr));
    }
    // The timed loops assign to out by index, so it must have its full size beforehand.
    d.out.resize(kCount);
    return d;
}

// Vector arithmetic: sum, scale, cross, normalise, dot.
void BM_EngineVector3(benchmark::State& state)
{
    auto d = MakeData<Vector3f, Quaternionf>();
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (int i = 0; i < kCount; ++i)
        {
            // With a = (0.5, 0, 0) and b = (0, 0.5, 0) the cross product is (0, 0, 0.375), which
            // normalises to (0, 0, 1).
            Vector3f v = NormalizeSafe(Cross(d.a[i] + d.b[i] * 0.5f, d.b[i] - d.a[i]));
            sum += Dot(v, d.a[i]);
            d.out[i] = v;
        }
        // Keeps the compiler from discarding the dot products, while ClobberMemory does the same
        // for the stores to out.
        benchmark::DoNotOptimize(sum);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_EngineVector3);

void BM_ScriptVector3(benchmark::State& state)
{
    using OrrinEngine::Vector3;
    auto d = MakeData<Vector3, OrrinEngine::Quaternion>();
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (int i = 0; i < kCount; ++i)
        {
            // Must mirror the engine expression term for term, or the ratio no longer compares
            // equal work.
            Vector3 v = Vector3::Normalize(Vector3::Cross(d.a[i] + d.b[i] * 0.5f, d.b[i] - d.a[i]));
            sum += Vector3::Dot(v, d.a[i]);
            d.out[i] = v;
        }
        benchmark::DoNotOptimize(sum);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ScriptVector3);

// Quaternion product and point rotation.
void BM_EngineQuaternion(benchmark::State& state)
{
    auto d = MakeData<Vector3f, Quaternionf>();
    for (auto _ : state)
    {
        for (int i = 0; i < kCount; ++i)
            d.out[i] = RotateVectorByQuat(d.q[i] * d.r[i], d.a[i]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_EngineQuaternion);

void BM_ScriptQuaternion(benchmark::State& state)
{
    auto d = MakeData<OrrinEngine::Vector3, OrrinEngine::Quaternion>();
    for (auto _ : state)
    {
        // The product is formed first and then rotates the point, as in the engine loop; q * (r *
        // a) would time two point rotations instead.
        for (int i = 0; i < kCount; ++i)
            d.out[i] = (d.q[i] * d.r[i]) * d.a[i];
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ScriptQuaternion);

// Spherical interpolation: the engine routine called directly, and through the script API's cached binding.
void BM_EngineQuaternionSlerp(benchmark::State& state)
{
    auto d = MakeData<Vector3f, Quaternionf>();
    // Data::out holds vectors, so the quaternion results need their own array, allocated before
    // timing starts.
    std::vector<Quaternionf> out(kCount);
    for (auto _ : state)
    {
        // A factor of 0.3 goes three tenths of the way from q to r, so a 90 degree arc gives 27
        // degrees.
        for (int i = 0; i < kCount; ++i)
            out[i] = Slerp(d.q[i], d.r[i], 0.3f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_EngineQuaternionSlerp);

void BM_ScriptQuaternionSlerp(benchmark::State& state)
{
    // Has to come before the first Slerp, which reaches the engine through a binding, and stays
    // outside the timed loop.
    RegisterMathBindings();
    auto d = MakeData<OrrinEngine::Vector3, OrrinEngine::Quaternion>();
    std::vector<OrrinEngine::Quaternion> out(kCount);
    for (auto _ : state)
    {
        for (int i = 0; i < kCount; ++i)
            out[i] = OrrinEngine::Quaternion::Slerp(d.q[i], d.r[i], 0.3f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ScriptQuaternionSlerp);

}

BENCHMARK_MAIN();
