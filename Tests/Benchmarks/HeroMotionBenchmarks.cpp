#include "Game/RunFlow/GrumController.h"
#include "Game/RunFlow/GrumMotion.h"
#include "Platform/ScriptRuntime/GCHandle.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Tests/Benchmarks/BenchSmoke.h"

#include <benchmark/benchmark.h>

// The hero's free flight over a frame, the step of every running frame before the floor is probed, beside the same
// integration written as a plain loop over floats: 10,000 plain jumps from take-off to landing at 60 frames a
// second. The hero's step also asks for the enhanced jump's power and keeps the slam, the hang, the tunnel's cap
// and the wall ride; target: within 2 times the plain loop.

namespace
{
constexpr int kHeroJumps = 10000;
constexpr float kHeroFrame = 1.0f / 60.0f;

Game::GrumController* HeroForBenchmark()
{
    static const bool s_Started = (ScriptRuntime::Initialize(), true);
    (void)s_Started;
    static ScriptRuntime::StrongRef<Game::GrumController> s_Hero;
    if (!s_Hero.Get())
    {
        auto* hero = ScriptRuntime::New<Game::GrumController>();
        hero->m_Height.m_GravityScale = hero->m_Mass * 9.8f;
        hero->m_Height.m_JumpVelocity = hero->m_Height.m_GravityScale;
        hero->m_State = Game::eGrumState::Running;
        s_Hero = ScriptRuntime::StrongRef<Game::GrumController>(hero);
    }
    return s_Hero.Get();
}

void BM_IntegrateFlight(benchmark::State& state)
{
    Game::GrumController* hero = HeroForBenchmark();
    const int jumps = BenchCount(kHeroJumps);
    int64_t frames = 0;
    for (auto _ : state)
        for (int jump = 0; jump < jumps; ++jump)
        {
            // The take-off of a plain jump: its speed, from the ground.
            hero->m_Height.m_JumpVelocity = hero->m_JumpForce;
            float y = 0.0f;
            do
            {
                Game::IntegrateFlight(*hero, y, kHeroFrame);
                ++frames;
                benchmark::DoNotOptimize(y);
            } while (y > 0.001f);
        }
    benchmark::DoNotOptimize(frames);
    state.counters["frames"] = double(frames) / double(state.iterations());
}
BENCHMARK(BM_IntegrateFlight)->Unit(benchmark::kMillisecond);

void BM_IntegrateFlight_Reference(benchmark::State& state)
{
    const float gravity = 3.36f * 9.8f;
    const float drag = 0.9f;
    const float force = 46.0f;
    const int jumps = BenchCount(kHeroJumps);
    int64_t frames = 0;
    for (auto _ : state)
        for (int jump = 0; jump < jumps; ++jump)
        {
            float y = 0.0f;
            float v = force;
            do
            {
                y += v * kHeroFrame;
                v -= drag * gravity * kHeroFrame;
                y -= gravity * kHeroFrame;
                if (v < 0.0f)
                    v = 0.0f;
                ++frames;
                benchmark::DoNotOptimize(y);
            } while (y > 0.001f);
        }
    benchmark::DoNotOptimize(frames);
    state.counters["frames"] = double(frames) / double(state.iterations());
}
BENCHMARK(BM_IntegrateFlight_Reference)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
