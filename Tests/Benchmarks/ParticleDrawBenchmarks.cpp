// The vertex data of 50,000 billboards (four 52-byte corners each, turned by their rotation, in view space, with
// normals and sheet slots) written by the particle geometry, against a plain loop that writes the same quads from
// the same arrays with the math inlined. The geometry should stay within 1.3x of the loop.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleGeometry.h"
#include "Runtime/Particles/ParticleSystem.h"

namespace
{
constexpr uint32_t kParticles = 50000;

struct Scene
{
    ParticleBuffer buffer;
    std::vector<ColorRGBA32> colors;
    std::vector<float> sizes;
    ParticleRenderData data;
    ParticleRenderContext context;
    Matrix4x4f inverseView;
    std::vector<ParticleQuadVertex> out;

    Scene() : colors(kParticles), sizes(kParticles), out(4 * kParticles)
    {
        std::mt19937 random(11);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        buffer.Resize(kParticles);
        for (uint32_t i = 0; i < kParticles; ++i)
        {
            buffer.position[i] = Vector3f(unit(random) * 5.0f, unit(random) * 5.0f, unit(random) * 5.0f);
            buffer.rotation[i] = unit(random) * 3.0f;
            colors[i] = ColorRGBA32(uint8_t(i), 200, 100, 255);
            sizes[i] = 0.2f + 0.1f * unit(random);
        }
        data.colors = colors.data();
        data.sizes = sizes.data();
        data.capacity = kParticles;
        Matrix4x4f view;
        view.SetTR(Vector3f(0.0f, -1.0f, -12.0f), Quaternionf::identity());
        context.view = view;
        context.SetupAxes(0, 1.0f);
        context.SetMaxSize(0.5f, 100.0f, 50.0f, false);
        InvertAffineMatrix(view, inverseView);
    }
};

Scene& GetScene()
{
    static Scene scene;
    return scene;
}

void BM_GenerateBillboardQuads(benchmark::State& state)
{
    Scene& s = GetScene();
    for (auto _ : state)
    {
        GenerateParticleQuads(s.context, s.context.view, s.inverseView, s.buffer, s.data, s.out.data(), 0, kParticles);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kParticles);
}
BENCHMARK(BM_GenerateBillboardQuads);

// The same quads from a loop with nothing but the per-particle math: no dispatch, no sheet test, no helper.
void BM_PlainBillboardLoop(benchmark::State& state)
{
    Scene& s = GetScene();
    const ParticleRenderContext& c = s.context;
    const Matrix4x4f& v = c.view;
    const Matrix4x4f& iv = s.inverseView;
    for (auto _ : state)
    {
        ParticleQuadVertex* out = s.out.data();
        for (uint32_t i = 0; i < kParticles; ++i, out += 4)
        {
            const Vector3f center = v.MultiplyPoint3(s.buffer.position[i]);
            const float h = 0.5f * std::min(s.sizes[i], c.maxSizeOffset + c.maxSizeSlope * center.z);
            const float sn = std::sin(s.buffer.rotation[i]);
            const float cs = std::cos(s.buffer.rotation[i]);
            const Vector3f d0(sn - cs, sn + cs, 0.0f);
            const Vector3f d1(sn + cs, cs - sn, 0.0f);
            const Vector3f corners[4] = {center + d0 * h, center + d1 * h, center - d0 * h, center - d1 * h};
            const Vector3f directions[4] = {d0, d1, -d0, -d1};
            const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            for (int k = 0; k < 4; ++k)
            {
                out[k].position = corners[k];
                out[k].normal = c.ns + iv.MultiplyVector3(directions[k]) * c.nc;
                out[k].color = s.colors[i];
                out[k].uv[0] = uv[k][0];
                out[k].uv[1] = uv[k][1];
                out[k].tangent[0] = uv[k][0];
                out[k].tangent[1] = uv[k][1];
                out[k].tangent[2] = 0.0f;
                out[k].tangent[3] = 0.0f;
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kParticles);
}
BENCHMARK(BM_PlainBillboardLoop);
} // namespace

BENCHMARK_MAIN();
