#pragma once

#include "Classes/OrrinApplicationMain.h"
#include "Classes/ShellOptions.h"
#include "Runtime/Core/CallbackArray.h"
#include "Tests/Support/BuiltPrograms.h"
#include "Tests/Support/BoundedChild.h"

#include <filesystem>
#include <string>

// The built game played headless on the null device in this process: the data builder writes the content into
// folder/Data, and the run plays it for a number of frames with onGraphics called once the device is up (where a
// caller sets its per-frame hooks), fed by the input script when one is given (a tap starts the run), with the ad
// provider's settings of adSettings when given, its clock from startTime when given (seconds since 1970 UTC). The
// engine starts once per process, so a caller runs this once.
struct NullDeviceRun
{
    RunResult built;
    int status = -1; // the shell's exit status; -1 when the data was not built
};

// The play of such a run on a data folder already built.
inline int PlayDataOnNullDevice(const std::filesystem::path& folder, const std::filesystem::path& data, long frames,
                                void (*onGraphics)(), const std::string& inputScript, const std::string& adSettings,
                                long long startTime, int jobWorkers)
{
    ShellOptions options;
    options.dataFolder = data.string();
    options.frames = frames;
    options.nullGfx = true;
    options.inputScript = inputScript;
    options.adSettings = adSettings;
    if (startTime != 0)
        options.startTime = startTime;
    options.jobWorkers = jobWorkers;
    OrrinRunEnvironment environment;
    environment.bundlePath = folder.string();
    environment.userFolders = {(folder / "config").string(), (folder / "saves").string()};
    CallbackArray& afterGraphics = GetGlobalCallbacks()[kCallbackAfterGraphicsInitialized];
    afterGraphics.Register(onGraphics);
    const char* argv[] = {"grum"};
    const int status = OrrinRunApplication(1, argv, options, environment);
    afterGraphics.Unregister(onGraphics);
    return status;
}

// The game built by the given builder command (its output folder added) and played as above.
inline NullDeviceRun PlayGameBuiltByOnNullDevice(const std::string& builder, const std::filesystem::path& folder,
                                                 long frames, void (*onGraphics)(), const std::string& inputScript,
                                                 const std::string& adSettings, long long startTime, int jobWorkers)
{
    NullDeviceRun run;
    // Bounded without the test framework, which the benchmarks that play such runs do not link.
    const std::string command = builder + " --out '" + (folder / "Data").string() + "' 2>&1";
    const BoundedRun built = RunBounded(command);
    run.built = {built.status, built.timedOut ? OutOfTimeReport(command, built, kChildLimit) : built.output};
    if (run.built.status != 0)
        return run;
    run.status = PlayDataOnNullDevice(folder, folder / "Data", frames, onGraphics, inputScript, adSettings, startTime,
                                      jobWorkers);
    return run;
}

inline NullDeviceRun PlayBuiltGameOnNullDevice(const std::filesystem::path& folder, long frames, void (*onGraphics)(),
                                               const std::string& inputScript = std::string(),
                                               const std::string& adSettings = std::string(),
                                               long long startTime = 0, int jobWorkers = -1)
{
    const std::filesystem::path dataBuilder = std::filesystem::path(GRUM_BUILD_DIR) / "Tools/DataBuilder/DataBuilder";
    return PlayGameBuiltByOnNullDevice("'" + dataBuilder.string() + "'", folder, frames, onGraphics, inputScript,
                                       adSettings, startTime, jobWorkers);
}

// The same on the shipped data the build made (BuildsPlayerData), which a test of the shipped game need not build
// again; built as above when the build has not made it.
inline NullDeviceRun PlayShippedGameOnNullDevice(const std::filesystem::path& folder, long frames, void (*onGraphics)(),
                                                 const std::string& inputScript = std::string(),
                                                 const std::string& adSettings = std::string(),
                                                 long long startTime = 0, int jobWorkers = -1)
{
    const std::filesystem::path data = BuildsPlayerData();
    if (data.empty())
        return PlayBuiltGameOnNullDevice(folder, frames, onGraphics, inputScript, adSettings, startTime, jobWorkers);
    NullDeviceRun run;
    run.built.status = 0;
    run.status = PlayDataOnNullDevice(folder, data, frames, onGraphics, inputScript, adSettings, startTime, jobWorkers);
    return run;
}

// The same with the data built through the tree's cache of converted shader programs, as the tests' other builds
// are: converting every shader again is most of a build's time, and none of what these runs check.
inline NullDeviceRun PlayCachedBuildOnNullDevice(const std::filesystem::path& folder, long frames,
                                                 void (*onGraphics)(), const std::string& inputScript = std::string(),
                                                 const std::string& adSettings = std::string(),
                                                 long long startTime = 0, int jobWorkers = -1)
{
    return PlayGameBuiltByOnNullDevice(kDataBuilderCommand, folder, frames, onGraphics, inputScript, adSettings,
                                       startTime, jobWorkers);
}
