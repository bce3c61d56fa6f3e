// libFuzzer target for the whole player: the input is split into the files of a data folder (see
// DataFolderInput.h), written to a scratch folder, and the player runs on it the way the shell runs it, in this
// process: runtime and script runtime start-up, the engine on the folder, the first level, a few frames on the
// virtual clock, the unused-asset pass and the clean-up. A refused start-up ends the run after its clean-up.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Runtime/Misc/UnloadUnusedAssets.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/ShellEntry.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "Tests/Fuzz/DataFolderInput.h"
#include "Tests/Fuzz/FuzzSupport.h"
#include "Tests/Support/TempFolder.h"

namespace
{
constexpr int kFrames = 5;
int s_ExitStatus = -1;

void RecordExit(int status)
{
    if (s_ExitStatus < 0)
        s_ExitStatus = status;
}

bool Running()
{
    return s_ExitStatus < 0;
}

// Made on first use, so it is destroyed (and removed with what the runs wrote) at exit.
const TempFolder& ScratchFolder()
{
    static const TempFolder folder("grum-player-fuzz");
    return folder;
}

void PlayOnce(const std::string& dataFolder)
{
    s_ExitStatus = -1;
    const char* argv[] = {"grum", "-batchmode"};
    ShellRuntimeInit(2, argv);
    ShellUseVirtualClock(1.0 / 60.0);
    ShellInitEngineNoGraphicsWithDataFolder(dataFolder, dataFolder);
    if (Running())
        ShellInitEngineGraphics();
    if (Running())
        ShellLoadFirstLevel();
    for (int frame = 0; frame < kFrames && Running(); ++frame)
    {
        ShellAdvanceVirtualClock();
        ShellPlayerLoop();
    }
    if (Running())
        CollectUnusedAssets(true);
    // A quit served inside the loop has cleaned up already.
    if (Running() || s_ExitStatus != 0)
        PlayerCleanup(true, true);
    RuntimeCleanup();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::SilenceLogging();
    SetShellExitFunction(&RecordExit);
    if (!ScratchFolder().Valid())
    {
        perror("grum-player-fuzz: cannot make the scratch folder");
        exit(1);
    }
    // The engine's script assembly is defined before the runtime opens it by name, as the shell does.
    OrrinEngine::GetScriptImage();
    StartScriptingRuntime();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string folder = ScratchFolder() / "Data";
    if (!DataFolderInput::Write(data, size, folder))
        return 0;
    PlayOnce(folder);
    return 0;
}
