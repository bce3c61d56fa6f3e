// An asset read from a bundle loaded out of the disk cache beside the same asset read from a shared-assets file
// of the game's data: both are serialized files on disk once the cached load has registered the bundle's files,
// so reading the asset should cost the same. Each round loads the asset (a 256 KiB text) and unloads it again.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Files/File.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Scripting/TextAsset.h"
#include "Runtime/Serialize/DataFileSet.h"
#include "Runtime/Serialize/Persistent/PersistentManager.h"
#include "Runtime/Web/AsyncCachedOrrinWebStream.h"
#include "Runtime/Web/Caching.h"
#include "Tests/Benchmarks/BenchSmoke.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/TempFolder.h"

namespace
{
constexpr const char* kCachedBenchUrl = "http://bench.example/bundles/bench.orrin3d";

struct CachedBundleFixture
{
    CachedBundleFixture()
    {
        EnsureEngineClassesRegistered();
        ClassRegistry::RunClassInitializations();
        SetBaseDirectory(data.Path());
        InitPersistentManager();
        GetPersistentManager()->SetupInstanceIDRanges();
        const size_t textSize = IsBenchSmokeRun() ? 4096 : 256 * 1024;
        // One file's bytes serve as both: the bundle's "CAB-bench" and the game's "sharedassets1.assets".
        for (const char* name : {"CAB-bench", "sharedassets1.assets"})
        {
            DataFileSet builder;
            auto* bundle = builder.Create<AssetBundle>(name);
            auto* text = builder.Create<TextAsset>(name);
            text->SetScriptTextRaw(std::string(textSize, 'g'));
            AssetInfo info;
            info.asset = text;
            bundle->m_Container.emplace("text", info);
            bundle->m_RuntimeCompatibility = 1;
            std::vector<uint8_t> bytes;
            builder.WriteToMemory(name, bytes);
            builder.DestroyObjects();
            if (std::string(name) == "CAB-bench")
                cachedBytes = bytes;
            else
                WriteBytesToFile(bytes.data(), int32_t(bytes.size()), data / name);
        }
        SetCachingBaseFolder(cache.Path());
        Caching& caching = GetCachingManager().GetCurrentCache();
        caching.WaitForIndex();
        const std::string folder = GetCachePath(caching, GetCacheFolderName(kCachedBenchUrl, 0), true);
        WriteBytesToFile(cachedBytes.data(), int32_t(cachedBytes.size()), folder + "/CAB-bench");
        WriteBundleInfoFile(folder, {"CAB-bench"}, GetCachingTime());
        AsyncCachedOrrinWebStream* load = AsyncCachedOrrinWebStream::Start(kCachedBenchUrl, 0, 0);
        GetPreloadManager().Drain();
        loaded = load->IsDone() && load->GetAssetBundleInstanceID() != 0;
        load->Release();
    }

    TempFolder data{"orrin-bench-data"};
    TempFolder cache{"orrin-bench-cache"};
    std::vector<uint8_t> cachedBytes;
    bool loaded = false;
};

CachedBundleFixture& GetCachedBundleFixture()
{
    static CachedBundleFixture fixture;
    return fixture;
}

void LoadAndUnloadAsset(benchmark::State& state, const char* file)
{
    if (!GetCachedBundleFixture().loaded)
    {
        state.SkipWithError("the cached bundle did not load");
        return;
    }
    PersistentManager& manager = *GetPersistentManager();
    for (auto _ : state)
    {
        // Local object 2: the text, written after the bundle. Unloading lets its ID go, so it is named anew.
        const int instanceID = manager.LookupInstanceID(file, 2);
        auto* text = dynamic_cast<TextAsset*>(ResolveObjectPPtr(instanceID));
        if (text == nullptr)
        {
            state.SkipWithError("the asset did not load");
            return;
        }
        benchmark::DoNotOptimize(text->GetScriptText().size());
        UnloadObjectByInstanceID(instanceID);
    }
}

void BM_AssetFromCachedBundle(benchmark::State& state)
{
    LoadAndUnloadAsset(state, "CAB-bench");
}
BENCHMARK(BM_AssetFromCachedBundle);

void BM_AssetFromSharedAssets(benchmark::State& state)
{
    LoadAndUnloadAsset(state, "sharedassets1.assets");
}
BENCHMARK(BM_AssetFromSharedAssets);
} // namespace
BENCHMARK_MAIN();
