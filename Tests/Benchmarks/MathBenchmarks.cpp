// The SIMD kernels against their scalar reference, the cached curve evaluation against a binary search, and the
// frustum test of many boxes. Compare the pairs of one run: the kernels should be at least 2x their reference and
// the cached curve at least 3x the binary search.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Math/Simd/SkinningKernels.h"
#include "Runtime/Math/Simd/VertexTransformKernels.h"
#include "Tests/Runtime/Math/ScalarKernelReference.h"

namespace
{
// Times routes to the same kind of result against each other on random data: vertex kernels
// against scalar loops, and a curve's own evaluation against a binary search. A frustum test runs
// beside them without a partner. One seeded generator feeds all the data, so what a case receives
// depends on the draws made before it. The skinning and transform pairs take their buffers from
// statics built on first use, so both sides of a pair read the same vertices. Setup stays outside
// the state loops and is not timed.
const int kVertexCount = 10000;
const int kBoneCount = 32;

std::mt19937& Rng()
{
    // The static keeps its position between calls. Adding, removing or reordering a draw changes
    // the numbers that later data gets.
    static std::mt19937 rng(42);
    return rng;
}

std::vector<float> RandomFloats(size_t n)
{
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    std::vector<float> v(n);
    for (float& f : v)
        f = dist(Rng());
    return v;
}

Matrix4x4f RandomTransform()
{
    // With w fixed at 1 the quaternion's length is at least 1 before Normalize, so it can't be
    // divided by zero.
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    Matrix4x4f m;
    m.SetTRS(Vector3f(dist(Rng()), dist(Rng()), dist(Rng())),
             Normalize(Quaternionf(dist(Rng()), dist(Rng()), dist(Rng()), 1.0f)), Vector3f(1.1f, 0.9f, 1.0f));
    return m;
}

struct SkinningData
{
    std::vector<Matrix4x4f> bones;
    std::vector<BoneInfluence4> influences;
    std::vector<float> input;
    std::vector<float> output;

    // Six floats per vertex, a position and a normal, make 60000 floats. The input is drawn here,
    // before the body draws the bones and influences.
    SkinningData() : bones(kBoneCount), influences(kVertexCount), input(RandomFloats(6 * kVertexCount)), output(6 * kVertexCount)
    {
        for (Matrix4x4f& b : bones)
            b = RandomTransform();
        // Both ends of this distribution are included, hence the minus one: indices run from 0 to
        // 31.
        std::uniform_int_distribution<int> bone(0, kBoneCount - 1);
        std::uniform_real_distribution<float> weight(0.0f, 1.0f);
        for (BoneInfluence4& inf : influences)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
            {
                inf.boneIndex[k] = bone(Rng());
                inf.weight[k] = weight(Rng());
                sum += inf.weight[k];
            }
            // Dividing by the sum makes the four weights add up to 1. For example 0.2, 0.6, 0.8
            // and 0.4 sum to 2 and become 0.1, 0.3, 0.4 and 0.2.
            for (float& w : inf.weight)
                w /= sum;
        }
    }
};

SkinningData& Skinning()
{
    // Built on the first call, which both cases make before their timed loops.
    static SkinningData data;
    return data;
}

void BM_Skin4BonesPositionNormal_Simd(benchmark::State& state)
{
    SkinningData& d = Skinning();
    // These arguments mirror the template arguments of the scalar case. Change both together, or
    // the pair no longer does the same work.
    SkinVerticesKernel kernel = GetSkinVerticesKernel(4, true, false);
    for (auto _ : state)
    {
        kernel(d.bones.data(), d.input.data(), d.input.data() + d.input.size(), d.influences.data(), d.output.data());
        // Makes the compiler treat the output as read, so it can't drop or merge the writes of
        // successive iterations.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}
BENCHMARK(BM_Skin4BonesPositionNormal_Simd);

void BM_Skin4BonesPositionNormal_ScalarReference(benchmark::State& state)
{
    SkinningData& d = Skinning();
    for (auto _ : state)
    {
        reference::SkinVertices<BoneInfluence4, true, false>(d.bones.data(), d.input.data(), kVertexCount, d.influences.data(), d.output.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}
BENCHMARK(BM_Skin4BonesPositionNormal_ScalarReference);

struct TransformData
{
    // Members are initialized in declaration order, so the matrix takes its random numbers before
    // the input does.
    Matrix4x4f matrix = RandomTransform();
    std::vector<float> input = RandomFloats(6 * kVertexCount);
    std::vector<float> output = std::vector<float>(6 * kVertexCount);
};

TransformData& Transform()
{
    static TransformData data;
    return data;
}

void BM_TransformPositionNormal_Simd(benchmark::State& state)
{
    TransformData& d = Transform();
    TransformVerticesKernel kernel = kTransformVerticesKernels[TransformVerticesKernelIndex(true, false, 0)];
    for (auto _ : state)
    {
        // The vertex count comes from the begin and end pointers, while the scalar case passes it
        // directly. 24 bytes are the six floats of one position and normal.
        kernel(d.input.data(), d.input.data() + d.input.size(), nullptr, d.matrix, d.output.data(), 24, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}
BENCHMARK(BM_TransformPositionNormal_Simd);

void BM_TransformPositionNormal_ScalarReference(benchmark::State& state)
{
    TransformData& d = Transform();
    const uint8_t* in = reinterpret_cast<const uint8_t*>(d.input.data());
    for (auto _ : state)
    {
        reference::TransformVertices<true, false>(in, kVertexCount, in, 0, d.matrix, reinterpret_cast<uint8_t*>(d.output.data()), 24, in);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}
BENCHMARK(BM_TransformPositionNormal_ScalarReference);

const int kCurveKeys = 64;
const int kCurveSamples = 10000;

// Key times are fixed at 0, 0.25 and so on up to 15.75, but values and slopes are drawn anew on
// each call. Two curves therefore share their segments and not their shape.
AnimationCurve MakeCurve()
{
    AnimationCurve curve;
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    for (int i = 0; i < kCurveKeys; ++i)
    {
        Keyframe k((float)i * 0.25f, dist(Rng()));
        k.inSlope = dist(Rng());
        k.outSlope = dist(Rng());
        curve.AddKey(k);
    }
    return curve;
}

// The plain evaluation every call would cost without the cache: a binary search and the Hermite form.
float EvaluateByBinarySearch(const AnimationCurve::KeyframeContainer& keys, float t)
{
    if (t <= keys.front().time)
        return keys.front().value;
    if (t >= keys.back().time)
        return keys.back().value;
    // The two early returns leave t strictly between the first and last key, so upper is neither
    // begin nor end and the key before it exists. A t equal to an inner key's time makes that key
    // the left one, with s = 0.
    auto upper = std::upper_bound(keys.begin(), keys.end(), t, [](float time, const Keyframe& k) { return time < k.time; });
    const Keyframe& r = *upper;
    const Keyframe& l = *(upper - 1);
    float dx = r.time - l.time;
    float s = (t - l.time) / dx;
    float s2 = s * s, s3 = s2 * s;
    // Slopes are per unit of time while s runs from 0 to 1, so they are scaled by dx. At s = 0.5
    // the weights are 0.5 for each value, 0.125 for the left slope and -0.125 for the right.
    return (2 * s3 - 3 * s2 + 1) * l.value + (s3 - 2 * s2 + s) * l.outSlope * dx + (3 * s2 - 2 * s3) * r.value +
           (s3 - s2) * r.inSlope * dx;
}

// Like the particle code, each sample goes to its own slot, so no sum chains the samples together.
void BM_CurveEvaluate_Cached(benchmark::State& state)
{
    AnimationCurve curve = MakeCurve();
    const float step = curve.GetRange().second / kCurveSamples;
    std::vector<float> out(kCurveSamples);
    for (auto _ : state)
    {
        // Samples ascend by about 0.001575 when the range ends at 15.75, so some 159 in a row fall
        // into the same 0.25 segment, which favours a cache of the last segment.
        for (int i = 0; i < kCurveSamples; ++i)
            out[i] = curve.Evaluate(i * step);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCurveSamples);
}
BENCHMARK(BM_CurveEvaluate_Cached);

void BM_CurveEvaluate_BinarySearchReference(benchmark::State& state)
{
    AnimationCurve curve = MakeCurve();
    const AnimationCurve::KeyframeContainer& keys = curve.GetKeys();
    const float step = curve.GetRange().second / kCurveSamples;
    std::vector<float> out(kCurveSamples);
    for (auto _ : state)
    {
        for (int i = 0; i < kCurveSamples; ++i)
            out[i] = EvaluateByBinarySearch(keys, i * step);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCurveSamples);
}
BENCHMARK(BM_CurveEvaluate_BinarySearchReference);

void BM_FrustumTest10000Boxes(benchmark::State& state)
{
    Matrix4x4f projection, view, viewProjection;
    projection.SetPerspective(60.0f, 1.5f, 0.3f, 100.0f);
    view.SetTRInverse(Vector3f(0, 2, 10), Quaternionf::identity());
    // The view is applied first, then the projection, so the planes taken from the product are in
    // world space.
    viewProjection = projection * view;
    // Planes from the rows of the view-projection matrix.
    Plane planes[6];
    for (int i = 0; i < 6; ++i)
    {
        // Planes come in pairs per axis: i = 0 gives w + x >= 0, i = 1 gives w - x >= 0, and i = 5
        // gives w - z >= 0. Normals thus point into the frustum.
        int axis = i / 2;
        float sign = (i & 1) ? -1.0f : 1.0f;
        Vector3f n(viewProjection.Get(3, 0) + sign * viewProjection.Get(axis, 0), viewProjection.Get(3, 1) + sign * viewProjection.Get(axis, 1),
                   viewProjection.Get(3, 2) + sign * viewProjection.Get(axis, 2));
        planes[i] = Plane(n, viewProjection.Get(3, 3) + sign * viewProjection.Get(axis, 3));
        planes[i].NormalizePlane();
    }
    std::uniform_real_distribution<float> position(-60.0f, 60.0f), size(0.1f, 3.0f);
    std::vector<AABB> boxes(10000);
    for (AABB& b : boxes)
        b = AABB(Vector3f(position(Rng()), position(Rng()) * 0.2f, position(Rng())), Vector3f(size(Rng()), size(Rng()), size(Rng())));
    int visible = 0;
    for (auto _ : state)
    {
        // Reset per pass, so the reported counter is the count of one pass and not a sum over
        // iterations.
        visible = 0;
        for (const AABB& b : boxes)
            visible += b.IntersectsFrustum(planes);
        benchmark::DoNotOptimize(visible);
    }
    state.counters["visible"] = visible;
    state.SetItemsProcessed(state.iterations() * (int64_t)boxes.size());
}
BENCHMARK(BM_FrustumTest10000Boxes);
}

BENCHMARK_MAIN();
