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

// The first level's two files must open; a file they refer to (the resources, the built-in resources) may be
// absent, but one that is there and damaged would leave parts of the game unloaded, a black screen at worst.
std::string FindRefusedStartupFile(PersistentManager& manager)
{
    std::vector<std::string> files = {kPlayerFirstSharedAssets, kPlayerMainDataFile};
    for (size_t i = 0; i < files.size(); ++i)
    {
        const bool required = i < 2;
        const std::string refusal = manager.OpenOrGetRefusal(files[i]);
        if (!refusal.empty() && (required || refusal != kFileMissingRefusal))
            return "'" + files[i] + "' is missing or damaged: " + refusal;
        manager.Lock();
        const SerializedFile* file = required ? manager.FindLoadedFile(files[i]) : nullptr;
        for (int e = 0; file != nullptr && e < file->GetExternalCount(); ++e)
            if (std::find(files.begin(), files.end(), file->GetExternal(e).pathName) == files.end())
                files.push_back(file->GetExternal(e).pathName);
        manager.Unlock();
    }
    // The start scene hands over to a level the scripts load: a level file that cannot be opened would load as an
    // empty level after start-up and leave the start scene running, so every built level's file is opened here.
    if (const BuildSettings* build = GetBuildSettingsPtr())
        for (int level = 1; level < build->GetLevelCount(); ++level)
            for (const std::string& file :
                 {build->GetLevelFileName(level), FormatToString("sharedassets%d.assets", level)})
            {
                const std::string refusal = manager.OpenOrGetRefusal(file);
                const bool optional = file != build->GetLevelFileName(level) && refusal == kFileMissingRefusal;
                if (!refusal.empty() && !optional)
                    return "'" + file + "' is missing or damaged: " + refusal;
            }
    return std::string();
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
