#include "Runtime/Player/PlayerStartup.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Runtime/Allocator/AllocationManager.h"
#include "Runtime/Core/AudioInterface.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/CallbackArray.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/ComponentRuleTable.h"
#include "Runtime/Core/DelayedCallManager.h"
#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/GameManager.h"
#include "Runtime/Core/GameObjectBroadcast.h"
#include "Runtime/Core/GlobalManagerLoading.h"
#include "Runtime/Core/Input/InputManager.h"
#include "Runtime/Core/Input/ScriptInputSnapshot.h"
#include "Runtime/Core/LoadedObjectQueues.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Files/File.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/PlayerState.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Particles/ParticlesModule.h"
#include "Runtime/Player/EngineModules.h"
#include "Runtime/Player/PlayerUtilities.h"
#include "Runtime/Player/PreloadLevelOperation.h"
#include "Runtime/Player/ScreenManagerIPhone.h"
#include "Runtime/Player/WorldTeardown.h"
#include "Runtime/ScriptBindings/BindingRegistration.h"
#include "Runtime/ScriptBindings/ScriptApplication.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/Serialization/ScriptBehaviourFieldSerialization.h"
#include "Runtime/Serialize/DataChecksums.h"
#include "Runtime/Serialize/Persistent/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Shaders/ComputeBuffer.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/FixedBlockPool.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/InitCallbacks.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/PathUtilities.h"
#include "Runtime/Utilities/PlayerPrefs.h"

namespace
{
bool s_RuntimeInitialized = false;
bool s_EngineNoGraphicsInitialized = false;
bool s_EngineGraphicsInitialized = false;
std::string s_DataFolder;
int s_FirstLevelObjectCount = 0;

void SetupEngineThreadTempAllocator(size_t size)
{
    GetAllocationManager().SetupThreadTempAllocator(size);
}

void CleanupEngineThread()
{
    GetAllocationManager().ThreadCleanup();
}

double DelayedCallTime()
{
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetCurTime() : 0.0;
}

int DelayedCallFrameCount()
{
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetFrameCount() : 0;
}

const DelayedCallTimeSource kTimeManagerClock = {&DelayedCallTime, &DelayedCallFrameCount};

void RuntimeCleanupAtExit()
{
    RuntimeCleanup();
}

// The list is small (a line a data file): one past the bound is damage, not a list to read.
constexpr int32_t kDataChecksumsMaxSize = 1 << 20;

std::string ReadDataChecksums(const std::string& dataFolder, DataChecksumTable& table)
{
    const std::string path = JoinPath(dataFolder, kDataChecksumsFile);
    const std::string kind = DataFileKindProblem(path);
    if (!kind.empty())
        return kind;
    const int32_t length = GetFileLength(path);
    if (length < 0 || length > kDataChecksumsMaxSize)
        return FormatToString("it is not a list of at most %d bytes", int(kDataChecksumsMaxSize));
    std::string text;
    if (!ReadFileToString(text, path))
        return "it cannot be read";
    const std::string problem = table.Parse(text);
    return problem.empty() && table.IsEmpty() ? "it names no file" : problem;
}

// Every file the build wrote is there, with its length, before anything is read: a file gone from an install is
// named at once, whether or not this run's start-up would open it. Its bytes are summed as it opens.
std::string FindMissingDataFile(const std::string& dataFolder, const DataChecksumTable& table)
{
    for (const auto& [name, checksum] : table.GetFiles())
    {
        const std::string problem = CheckDataFileLength(JoinPath(dataFolder, name), checksum);
        if (!problem.empty())
            return "'" + name + "' is missing or damaged: " + problem;
    }
    return std::string();
}

// Every file start-up's levels read must open: the start scene's two, every built level's (the start scene hands
// over to a level the scripts load, and one that cannot be opened then would load as an empty level and leave the
// start scene running), and every file they refer to. Each is checked against what the build wrote as it opens.
// A file missing here is one the build did not write (start-up has found every one it did): a level's shared
// assets when it has no assets of its own, or a file a hand-made data set refers to.
std::string FindRefusedStartupFile(PersistentManager& manager)
{
    std::vector<std::pair<std::string, bool>> files = {{kPlayerFirstSharedAssets, true}, {kPlayerMainDataFile, true}};
    if (const BuildSettings* build = GetBuildSettingsPtr())
        for (int level = 1; level < build->GetLevelCount(); ++level)
        {
            files.emplace_back(build->GetLevelFileName(level), true);
            files.emplace_back(FormatToString("sharedassets%d.assets", level), false);
        }
    for (size_t i = 0; i < files.size(); ++i)
    {
        const std::string name = files[i].first;
        const std::string refusal = manager.OpenOrGetRefusal(name);
        if (refusal == kFileMissingRefusal && !files[i].second)
            continue;
        if (!refusal.empty())
            return "'" + name + "' is missing or damaged: " + refusal;
        manager.Lock();
        const SerializedFile* file = manager.FindLoadedFile(name);
        for (int e = 0; file != nullptr && e < file->GetExternalCount(); ++e)
        {
            const std::string& external = file->GetExternal(e).pathName;
            if (std::none_of(files.begin(), files.end(), [&](const auto& known) { return known.first == external; }))
                files.emplace_back(external, false);
        }
        manager.Unlock();
    }
    // A file the build wrote that no level opens (read later, by name) is as it was written, too.
    return manager.FindDataFileNotAsBuilt();
}

// A fault the first level's reads found in a start-up file (an audio clip's range past the end of the streamed
// resource beside it) would leave the game playing without what lies there, and say nothing.
std::string FindDamagedStartupFile(PersistentManager& manager)
{
    std::vector<std::string> files = {kPlayerFirstSharedAssets, kPlayerMainDataFile};
    std::string damage;
    manager.Lock();
    for (size_t i = 0; i < files.size() && damage.empty(); ++i)
    {
        const SerializedFile* file = manager.FindLoadedFile(files[i]);
        if (file == nullptr)
            continue;
        if (!file->GetDamage().empty())
            damage = "'" + files[i] + "' is damaged: " + file->GetDamage();
        for (int e = 0; e < file->GetExternalCount(); ++e)
            if (std::find(files.begin(), files.end(), file->GetExternal(e).pathName) == files.end())
                files.push_back(file->GetExternal(e).pathName);
    }
    manager.Unlock();
    return damage;
}

} // namespace

void RuntimeInitialize()
{
    if (s_RuntimeInitialized)
        return;
    s_RuntimeInitialized = true;
    SetMainThreadID();
    GetAllocationManager().SetupThreadTempAllocator(0);
    // The module start-ups that run before anything else: objects, block pools, engine threads' temp memory.
    Object::StaticInitialize();
    InitializeBlockPoolRegistry();
    SetThreadTempAllocatorHooks(&SetupEngineThreadTempAllocator, &CleanupEngineThread);
    InstallScriptBehaviourFieldSerialization();
    RunRegisteredInitCallbacks();
    atexit(&RuntimeCleanupAtExit);
}

void RuntimeCleanup()
{
    if (!s_RuntimeInitialized)
        return;
    s_RuntimeInitialized = false;
    RunRegisteredCleanupCallbacks();
    SetThreadTempAllocatorHooks(nullptr, nullptr);
    s_DataFolder.clear();
    ClearBaseDirectory();
    AllocationManager& allocation = GetAllocationManager();
    allocation.EndFrame(true);
    // On the main thread this shuts the manager down: what comes after is served by its fallback.
    allocation.ThreadCleanup();
}

bool IsRuntimeInitialized()
{
    return s_RuntimeInitialized;
}

bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& bundlePath)
{
    (void)bundlePath;
    if (!FileExists(JoinPath(dataFolder, kPlayerMainDataFile)))
    {
        LogPrintfError("No mainData file was found, quitting player!\n");
        return false;
    }
    InitPersistentManager();
    s_DataFolder = dataFolder;
    SetBaseDirectory(dataFolder);

    // The built-in resource files are the data folder's own. It is the bundle's "Data" unless another is given, and
    // another data set's files name their own built-in resources by local ID, not the bundle's.
    PersistentManager& manager = *GetPersistentManager();
    DataChecksumTable checksums;
    const std::string listProblem = ReadDataChecksums(dataFolder, checksums);
    if (!listProblem.empty())
    {
        LogPrintfError("The data folder's '%s' is missing or damaged: %s\n", kDataChecksumsFile, listProblem.c_str());
        return false;
    }
    const std::string missing = FindMissingDataFile(dataFolder, checksums);
    if (!missing.empty())
    {
        LogPrintfError("The data file %s\n", missing.c_str());
        return false;
    }
    manager.SetDataChecksums(dataFolder, checksums);
    manager.SetPathRemap(kDefaultResourcesName, JoinPath(dataFolder, kDefaultResourcesFile));
    manager.SetPathRemap(kBuiltinExtraResources, MakeAbsolutePath(kBuiltinExtraResources));

    if (!InitializeEngineNoGraphics())
    {
        LogPrintfError("PlayerInitEngineNoGraphics: InitializeEngine failed\n");
        return false;
    }
    const std::string error = PreloadGlobalManagers(kPlayerMainDataFile);
    if (!error.empty())
    {
        LogPrintfError("PlayerInitEngineNoGraphics settings: %s\n", error.c_str());
        return false;
    }
    return true;
}

bool InitializeEngineNoGraphics()
{
    SetMainThreadID();
    if (s_EngineNoGraphicsInitialized)
        return true;
    s_EngineNoGraphicsInitialized = true;
    RegisterAllEngineClasses();
    ClassRegistry::RunClassRegistrations();
    CreateMessageDispatchTable();
    InitializeManagerSlots();
    ClassRegistry::RunClassInitializations();
    SetDelayedCallTimeSource(&kTimeManagerClock);
    InstallPlayerScreenManager();
    InitializeEngineModules();
    SetScriptLevelLoadStarter(&StartLevelLoadForScript);
    SetScriptPrimitiveFactory(&CreatePrimitive);
    InstallBuildSettingsSwitches();
    return true;
}

void InstallBuildSettingsSwitches()
{
    RenderTexture::SetBuildAllowsRenderTextures(&BuildAllowsRenderTextures);
}

bool PlayerInitEngineGraphics()
{
    if (!InitializeEngineGraphics())
    {
        LogPrintfError("PlayerInitEngineGraphics: InitializeEngineGraphics failed\n");
        return false;
    }
    const char* unsupported = CheckGPUSupported();
    if (unsupported != nullptr && *unsupported != '\0')
    {
        LogPrintfError("PlayerInitEngineGraphics: GPU not supported; %s\n", unsupported);
        return false;
    }
    const std::string error = PlayerLoadGlobalManagers(kPlayerMainDataFile);
    if (!error.empty())
    {
        LogPrintfError("PlayerInitEngineGraphics: %s\n", error.c_str());
        return false;
    }
    return true;
}

bool InitializeEngineGraphics()
{
    if (s_EngineGraphicsInitialized)
        return true;
    s_EngineGraphicsInitialized = true;
    LogPrintf("Initialize engine version: %s\n", kEngineVersion);
    CreateJobScheduler();
    ClassRegistry::RunClassPostInitializations();
    ResolveClassMessageHandlers();
    InitializeBuiltinResources();
    InitializeEngineModulesGraphics();
    GetGlobalCallbacks()[kCallbackAfterGraphicsInitialized].Invoke();
    return true;
}

bool PlayerLoadFirstLevel()
{
    // The global managers were awoken when they were read, so fresh queues wake nothing again; the slots are
    // filled from what is loaded, and the level managers made for the empty level slots give way to the level's.
    LoadedObjectQueues queues;
    LoadManagersIntoSlots(queues);
    const bool loaded = LoadFirstLevelSync();
    if (TimeManager* time = GetTimeManager())
        time->ResetTime();
    queues.ClearAll();
    return loaded;
}

bool LoadFirstLevelSync()
{
    ResetLoadedLevel(0);
    PersistentManager* manager = GetPersistentManager();
    if (manager == nullptr)
        return false;
    // A level that cannot be read would leave an empty world running: a start-up failure instead.
    const std::string refused = FindRefusedStartupFile(*manager);
    if (!refused.empty())
    {
        LogPrintfError("The first level could not be loaded: %s\n", refused.c_str());
        return false;
    }
    const int loadedBefore = Object::GetLoadedObjectCount();
    PreloadLevelOperation* operation = PreloadLevelOperation::Create(
        kPlayerMainDataFile, kPlayerFirstSharedAssets, 0, PreloadLevelOperation::kLoadMainData, true);
    GetPreloadManager().Drain();
    const bool done = operation->IsDone();
    operation->Release();
    const std::string damaged = FindDamagedStartupFile(*manager);
    if (!damaged.empty())
    {
        LogPrintfError("The first level could not be loaded: %s\n", damaged.c_str());
        return false;
    }
    s_FirstLevelObjectCount = Object::GetLoadedObjectCount() - loadedBefore;
    // The level is in before any of its behaviours starts; its particles are there for its first frame, as after
    // any other level load.
    UpdateParticlesAfterLevelLoad();
    PlatformNoOpHook(0);
    GetGlobalCallbacks()[kCallbackLevelLoaded].Invoke();
    if (TimeManager* time = GetTimeManager())
        time->ResetTime();
    return done;
}

bool PlayerCleanup(bool cleanupEverything, bool forced)
{
    SetPlayerPause(kPlayerPaused);
    if (!PlayerWantsToQuit(forced))
    {
        SetPlayerPause(kPlayerRunning);
        return false;
    }
    SyncPlayerPrefs();
    InputShutdown();
    if (IAudio* audio = GetAudioModule())
        audio->StopVideoTextures();
    ReleasePreloadManager();
    if (cleanupEverything)
        CleanupEngine();
    DestroyPersistentManager();
    return true;
}

bool PlayerWantsToQuit(bool forced)
{
    if (GetPlayerSettingsPtr() == nullptr)
        return true;
    InputManager* input = GetInputManager();
    if (input != nullptr)
        input->SetQuitRequested(true);
    SendMessageToAllGameObjects(kOnApplicationQuit, MessagePayload());
    if (!forced && input != nullptr && !input->IsQuitRequested())
        return false;
    if (IAudio* audio = GetAudioModule())
        audio->StopVideoTextures();
    for (int slot : {kNetworkManagerSlot, kMasterServerInterfaceSlot})
        if (auto* manager = static_cast<GameManager*>(GetManagerFromSlot(slot)))
            manager->QuitHook(0);
    ReleasePlayerScreenPointer();
    StopPreloadManager();
    return true;
}

void CleanupEngine()
{
    ShutdownEngineWorld();
    CleanupEngineModules();
    ClearPerFrameHooks();
    ClearPlayerLoopServices();
    // No component is added or removed any more; a later start-up builds the rules from its own registry.
    CleanupComponentRules();
    // The class registrations and the modules are gone: a later start in this process makes them again.
    s_EngineNoGraphicsInitialized = false;
    s_EngineGraphicsInitialized = false;
}

const std::string& GetPlayerDataFolder()
{
    return s_DataFolder;
}

int GetFirstLevelObjectCount()
{
    return s_FirstLevelObjectCount;
}
