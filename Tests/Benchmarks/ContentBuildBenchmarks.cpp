#include <benchmark/benchmark.h>

#include <filesystem>
#include <set>
#include <string>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/LoadedObjectQueues.h"
#include "Runtime/Files/File.h"
#include "Runtime/Serialize/Persistent/PersistentManager.h"
#include "Tools/DataBuilder/Content/ContentBuild.h"
#include "Tools/DataBuilder/DataBuild.h"
#include "Tests/Support/TempFolder.h"

// A full build of the tree's content (the first level, its managers, scripts and resources) from its text
// sources, beside the reference: loading the same data files again through the persistent manager.
// The build is to stay within 10 times the load.

namespace
{
const char* const kFiles[] = {"mainData", "sharedassets0.assets", "resources.assets", "orrin default resources",
                              "Resources/orrin_builtin_extra"};

struct Fixture
{
    Fixture()
    {
        InitializeDataBuildEngine();
        built = Build().succeeded;
    }
    ContentBuildResult Build() const
    {
        ContentBuildOptions options;
        options.contentFolder = std::string(GRUM_SOURCE_DIR) + "/Content";
        options.outputFolder = folder;
        options.rebuildAll = true;
        return BuildContent(options);
    }

    // In memory where there is such a folder: the build is measured, not the disk under it.
    TempFolder temp{"orrin-content", std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                               : std::filesystem::temp_directory_path()};
    std::string folder = temp.Path();
    bool built = false;
};

Fixture& GetFixture()
{
    static Fixture fixture;
    return fixture;
}

void BM_BuildFirstLevelFromSources(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    for (auto _ : state)
        if (!fixture.Build().succeeded)
        {
            state.SkipWithError("the content does not build");
            break;
        }
}
BENCHMARK(BM_BuildFirstLevelFromSources)->Unit(benchmark::kMillisecond);

// Every object of every file read, entered in the registry, then unloaded with its manager.
void BM_LoadFirstLevel_Reference(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    if (!fixture.built)
    {
        state.SkipWithError("the content does not build");
        return;
    }
    for (auto _ : state)
    {
        InitPersistentManager();
        SetBaseDirectory(fixture.folder);
        PersistentManager& manager = *GetPersistentManager();
        std::set<int> ids;
        for (const char* file : kFiles)
        {
            manager.LoadFileCompletelyThreaded(file, nullptr, nullptr, -1, false, nullptr);
            LoadedObjectQueues queues;
            manager.MovePendingToQueues(queues);
            queues.RegisterAllInIDMap();
            manager.CollectLoadedInstanceIDsOfFile(file, ids);
        }
        for (int id : ids)
            UnloadObjectByInstanceID(id);
        DeletePersistentManager();
        ClearBaseDirectory();
    }
}
BENCHMARK(BM_LoadFirstLevel_Reference)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
