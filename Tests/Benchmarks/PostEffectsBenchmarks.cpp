// The fast bloom of a 1136 x 640 frame at its defaults (the bright-pass downsample into 284 x 160, one blur
// iteration of two passes, the final pass into the frame's target) against the same four blits issued directly
// in a plain loop into textures made beforehand. Compare the pair of one run: the bloom should stay within 1.2x
// of the plain blits. Both draw on the null device with render surfaces, so what is measured is the effect's
// own work per frame (its checks, its material parameters and its temporaries) beside the blits'; the same pair
// on the OpenGL ES 3 device, with the GPU's work counted, is bench_PostEffectsGLESBenchmarks.

#include <benchmark/benchmark.h>

#include <string>

#include "Game/CameraEffects/Blur.h"
#include "Runtime/Core/ScriptPlatformServices.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Tests/Benchmarks/BenchPostEffects.h"
#include "Tests/Support/BenchmarkEngine.h"
#include "Tests/Support/RenderTargetTestDevice.h"
#include "Tests/Support/RenderTextureCaps.h"
#include "Tests/Support/ShaderTestSupport.h"

namespace
{
namespace OE = OrrinEngine;

std::string PostEffectsBenchShader(const char* name, int passes)
{
    std::string source = std::string("Shader \"") + name + "\" { SubShader { ";
    for (int i = 0; i < passes; ++i)
        source += ProgramPass();
    return source + " } }";
}

struct PostEffectsBenchScene
{
    RenderTargetTestDevice device;
    ShaderTestEnvironment shaders;
    Game::FastBloom* bloom = nullptr;
    Game::Blur* blur = nullptr;
    OE::RenderTexture* source = nullptr;
    OE::RenderTexture* destination = nullptr;
    OE::RenderTexture* frame = nullptr;
    OE::RenderTexture* target = nullptr;

    PostEffectsBenchScene()
    {
        StartBenchmarkScriptEngine();
        GrantRenderTextureCaps(GetScriptPlatformServices().graphics);
        shaders.Start();
        GetGraphicsCaps().maxRenderTextureSize = 2048;
        InitRenderBufferManager();
        shaders.MakeShader(PostEffectsBenchShader("Hidden/BlitCopy", 1));
        auto* shader = reinterpret_cast<OE::Shader*>(
            GetOrCreateScriptingWrapper(shaders.MakeShader(PostEffectsBenchShader("Bench/FastBloom", 6))));
        Orrin::GameObject* eye = MakeBenchCamera();
        bloom = AddBenchEffect<Game::FastBloom>(eye);
        bloom->fastBloomShader = shader;
        blur = AddBenchEffect<Game::Blur>(eye);
        blur->blurShader = reinterpret_cast<OE::Shader*>(
            GetOrCreateScriptingWrapper(shaders.MakeShader(PostEffectsBenchShader("Bench/FastBlur", 5))));
        frame = MakeBenchRenderTexture(1024, 768);
        target = MakeBenchRenderTexture(1024, 768);
        source = MakeBenchRenderTexture(1136, 640);
        destination = MakeBenchRenderTexture(1136, 640);
    }
};

PostEffectsBenchScene& ThePostEffectsBenchScene()
{
    static PostEffectsBenchScene* scene = new PostEffectsBenchScene();
    return *scene;
}

void BM_FastBloom1136x640(benchmark::State& state)
{
    PostEffectsBenchScene& scene = ThePostEffectsBenchScene();
    for (auto _ : state)
    {
        scene.bloom->OnRenderImage(scene.source, scene.destination);
        scene.device.ClearCalls();
    }
    if (!scene.bloom->get_enabled())
        state.SkipWithError("the bloom switched itself off");
}
BENCHMARK(BM_FastBloom1136x640)->Unit(benchmark::kMicrosecond);

void BM_SameBlitsInAPlainLoop(benchmark::State& state)
{
    PostEffectsBenchScene& scene = ThePostEffectsBenchScene();
    scene.bloom->OnRenderImage(scene.source, scene.destination);
    OE::Material* material = scene.bloom->fastBloomMaterial;
    const BenchBloomWork work(scene.source, material);
    for (auto _ : state)
    {
        work.Blit(scene.source, scene.destination, material);
        scene.device.ClearCalls();
    }
}
BENCHMARK(BM_SameBlitsInAPlainLoop)->Unit(benchmark::kMicrosecond);

// The optimized blur of a 1024 x 768 frame at its defaults (downsample 1, two iterations) against its six blits.
void BM_OptimizedBlur1024x768(benchmark::State& state)
{
    PostEffectsBenchScene& scene = ThePostEffectsBenchScene();
    for (auto _ : state)
    {
        scene.blur->OnRenderImage(scene.frame, scene.target);
        scene.device.ClearCalls();
    }
    if (!scene.blur->get_enabled())
        state.SkipWithError("the blur switched itself off");
}
BENCHMARK(BM_OptimizedBlur1024x768)->Unit(benchmark::kMicrosecond);

void BM_SameBlurBlitsInAPlainLoop(benchmark::State& state)
{
    PostEffectsBenchScene& scene = ThePostEffectsBenchScene();
    scene.blur->OnRenderImage(scene.frame, scene.target);
    OE::Material* material = scene.blur->blurMaterial;
    OE::RenderTexture* work[5];
    for (OE::RenderTexture*& texture : work)
        texture = MakeBenchRenderTexture(512, 384);
    for (auto _ : state)
    {
        OE::Graphics::Blit(scene.frame, work[0], material, 0);
        for (int i = 0; i < 4; ++i)
            OE::Graphics::Blit(work[i], work[i + 1], material, 1 + i % 2);
        OE::Graphics::Blit(work[4], scene.target);
        scene.device.ClearCalls();
    }
}
BENCHMARK(BM_SameBlurBlitsInAPlainLoop)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_MAIN();
