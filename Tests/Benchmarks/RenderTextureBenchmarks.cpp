/*
 * Measures what three square colour targets cost per frame, borrowed from a pool in one benchmark
 * and built from nothing in the other. Both activate each texture in turn and deactivate the last
 * before giving the textures up, so the pair differs in how textures are obtained and returned.
 * Class registration comes first, because the textures are engine objects.
 */
#include <benchmark/benchmark.h>

#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/RenderTargetTestDevice.h"

// A frame of image effects borrowing three temporary render textures, through the pool beside the reference of
// making and destroying the three textures (and their surfaces) each frame.

namespace
{
constexpr int kSides[3] = {512, 256, 128};

void EnsureRegistered()
{
    // The initialiser of a static local runs on the first call only, so later benchmark runs skip
    // registration.
    static const bool done = [] {
        EnsureEngineClassesRegistered();
        return true;
    }();
    (void)done;
}

void BM_PooledFrame(benchmark::State& state)
{
    EnsureRegistered();
    RenderTargetTestDevice device;
    RenderBufferManager pool;
    for (auto _ : state)
    {
        RenderTexture* textures[3];
        for (int i = 0; i < 3; ++i)
        {
            textures[i] = pool.GetTempBuffer(kSides[i], kSides[i], 0, kRTFormatARGB32, 0, 1, 1);
            RenderTexture::SetActive(textures[i]);
        }
        RenderTexture::SetActive(nullptr);
        for (RenderTexture* texture : textures)
            pool.ReleaseTempBuffer(texture);
        // Inside the timed loop, so the pool's housekeeping counts towards the frame.
        pool.GarbageCollect(15);
    }
    pool.DestroyAllTextures();
}
BENCHMARK(BM_PooledFrame);

void BM_NewTexturesEachFrame(benchmark::State& state)
{
    EnsureRegistered();
    RenderTargetTestDevice device;
    for (auto _ : state)
    {
        RenderTexture* textures[3];
        for (int i = 0; i < 3; ++i)
        {
            textures[i] = CreateObjectFromCode<RenderTexture>();
            // Reset precedes the setters so that it cannot overwrite their values, and
            // AwakeFromLoad follows them.
            textures[i]->Reset();
            textures[i]->SetWidth(kSides[i]);
            textures[i]->SetHeight(kSides[i]);
            textures[i]->SetDepthFormat(0);
            textures[i]->AwakeFromLoad(kDefaultAwakeFromLoad);
            RenderTexture::SetActive(textures[i]);
        }
        RenderTexture::SetActive(nullptr);
        for (RenderTexture* texture : textures)
            DestroyObjectNow(texture);
    }
}
BENCHMARK(BM_NewTexturesEachFrame);
} // namespace

BENCHMARK_MAIN();
