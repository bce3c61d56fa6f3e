// The fast bloom of a 1136 x 640 frame at its defaults on the OpenGL ES 3 device, with the game's bloom shader,
// against the same four blits issued directly in a plain loop into textures made beforehand. Compare the pair
// of one run: the bloom should stay within 1.2x of the plain blits. Each frame ends in glFinish, so the GPU's
// work (the driver rasterises on the CPU here) is counted the same in both.

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <memory>

#include "Platform/GL/GLContext.h"
#include "Runtime/Core/ScriptPlatformServices.h"
#include "Runtime/GLES/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Tests/Benchmarks/BenchPostEffects.h"
#include "Tests/Support/BenchmarkEngine.h"
#include "Tests/Support/GLTestSupport.h"
#include "Tests/Support/RenderTextureCaps.h"
#include "Tests/Support/ShaderTestSupport.h"

namespace
{
namespace OE = OrrinEngine;

struct BloomDeviceScene
{
    std::unique_ptr<GLContext> context;
    std::unique_ptr<GLTestTarget> target;
    std::unique_ptr<GfxDevice> device;
    ShaderTestEnvironment shaders;
    Game::FastBloom* bloom = nullptr;
    OE::RenderTexture* source = nullptr;
    OE::RenderTexture* destination = nullptr;
    const char* failure = nullptr;

    BloomDeviceScene()
    {
        context = GLContext::Create(kGLES3, nullptr, nullptr);
        if (!context || !context->MakeCurrent())
        {
            failure = "no OpenGL ES context";
            return;
        }
        target = std::make_unique<GLTestTarget>(1136, 640);
        device.reset(CreateGfxDeviceGLES30());
        if (!device)
        {
            failure = "no OpenGL ES 3 device";
            return;
        }
        SetGfxDevice(device.get());
        StartBenchmarkScriptEngine();
        GrantRenderTextureCaps(GetScriptPlatformServices().graphics);
        shaders.Start(ContentSource("BuiltinShaders/Internal-ErrorShader.shader"));
        InitRenderBufferManager();
        shaders.MakeShader(ContentSource("BuiltinShaders/Internal-BlitCopy.shader"));
        bloom = AddBenchEffect<Game::FastBloom>(MakeBenchCamera());
        bloom->fastBloomShader = reinterpret_cast<OE::Shader*>(
            GetOrCreateScriptingWrapper(shaders.MakeShader(ContentSource("Shaders/Effects/FastBloom.shader"))));
        source = MakeBenchRenderTexture(1136, 640);
        destination = MakeBenchRenderTexture(1136, 640);
        // A grey frame with a white box, so the bright pass has something to spread.
        OE::RenderTexture::set_active(source);
        OE::GL::Clear(true, true, OE::Color(0.2f, 0.2f, 0.2f, 1.0f));
        glEnable(GL_SCISSOR_TEST);
        glScissor(500, 300, 100, 40);
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        OE::RenderTexture::set_active(nullptr);
        glFinish();
    }
};

BloomDeviceScene& TheBloomDeviceScene()
{
    static BloomDeviceScene* scene = new BloomDeviceScene();
    return *scene;
}

void BM_FastBloom1136x640OnGLES3(benchmark::State& state)
{
    BloomDeviceScene& scene = TheBloomDeviceScene();
    if (scene.failure != nullptr)
    {
        state.SkipWithError(scene.failure);
        return;
    }
    for (auto _ : state)
    {
        scene.bloom->OnRenderImage(scene.source, scene.destination);
        glFinish();
    }
    if (!scene.bloom->get_enabled())
        state.SkipWithError("the bloom switched itself off");
    if (glGetError() != GL_NO_ERROR)
        state.SkipWithError("the device reported a GL error");
}
BENCHMARK(BM_FastBloom1136x640OnGLES3)->Unit(benchmark::kMicrosecond);

void BM_SameBlitsInAPlainLoopOnGLES3(benchmark::State& state)
{
    BloomDeviceScene& scene = TheBloomDeviceScene();
    if (scene.failure != nullptr)
    {
        state.SkipWithError(scene.failure);
        return;
    }
    scene.bloom->OnRenderImage(scene.source, scene.destination);
    OE::Material* material = scene.bloom->fastBloomMaterial;
    const BenchBloomWork work(scene.source, material);
    glFinish();
    for (auto _ : state)
    {
        work.Blit(scene.source, scene.destination, material);
        glFinish();
    }
    if (glGetError() != GL_NO_ERROR)
        state.SkipWithError("the device reported a GL error");
}
BENCHMARK(BM_SameBlitsInAPlainLoopOnGLES3)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_MAIN();
