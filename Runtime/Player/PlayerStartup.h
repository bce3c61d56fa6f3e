#pragma once

#include <string>

// The engine's start-up and shut-down as the shell entry functions drive them. Every step runs on the
// main thread; each failing step prints its message and answers false, and nothing is cleaned up then.

// Once per process: main thread, allocation manager, object module, block pools, temporary allocators of
// engine threads; registers RuntimeCleanup to run at exit.
void RuntimeInitialize();
// Once, and only after RuntimeInitialize: the clean-up callbacks, the data folder, and the allocation manager
// shut down (its fallback serves what comes after; blocks made before still go back where they came from).
void RuntimeCleanup();
bool IsRuntimeInitialized();

// The data folder must hold "mainData"; its five settings managers are preloaded.
bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& bundlePath);
// Class registrations and initialisations, message table, manager slots. Always true; runs once.
bool InitializeEngineNoGraphics();
// Lets the modules below the build settings ask its switches (render textures); part of the step above.
void InstallBuildSettingsSwitches();
// The rest of the global managers (made from code when "mainData" lacks them).
bool PlayerInitEngineGraphics();
// Always true; runs once.
bool InitializeEngineGraphics();
// The manager slots filled from the loaded global managers, then the first level ("mainData" with
// "sharedassets0.assets"), queued on the loading thread and waited for; then the clocks restart. False, with the
// message printed, when a level file cannot be read.
bool PlayerLoadFirstLevel();
bool LoadFirstLevelSync();
// Pauses, asks scripts (forced: they cannot refuse), then releases the engine. False when refused.
bool PlayerCleanup(bool cleanupEverything, bool forced);
bool PlayerWantsToQuit(bool forced);
// Every engine object, the managers and the script-visible state released at quit.
void CleanupEngine();

// Empty before PlayerInitEngineNoGraphics and after RuntimeCleanup.
const std::string& GetPlayerDataFolder();
// The objects the first level brought in (its shared assets included).
int GetFirstLevelObjectCount();

// Names of the data files the start-up reads.
constexpr const char kPlayerMainDataFile[] = "mainData";
constexpr const char kPlayerFirstSharedAssets[] = "sharedassets0.assets";
constexpr const char kDefaultResourcesName[] = "library/orrin default resources";
constexpr const char kDefaultResourcesFile[] = "orrin default resources";
constexpr const char kBuiltinExtraResources[] = "Resources/orrin_builtin_extra";
