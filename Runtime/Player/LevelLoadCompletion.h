#pragma once

#include <string>

class LoadedObjectQueues;

// The main-thread steps that put a level the loading thread read in place. The queues hold its objects by
// kind: 0 managers, 4 game objects and components, 7 script behaviours, the others assets and special kinds.

// The player's level loader for a single level: the objects kept on load survive (marked do-not-save while
// the scene is destroyed), the level comes in, "OnLevelWasLoaded" goes out with its index.
void CompleteLevelLoad(int levelIndex, const std::string& levelPath, LoadedObjectQueues& queues);
// After the old scene was destroyed: registers the objects, installs the level's managers, wakes everything
// and cleans up after the change.
void CompleteLevelLoad(const std::string& levelPath, LoadedObjectQueues& queues);
// The objects join the scene; no manager takes a slot, the level's lightmaps join the current ones.
void CompleteAdditiveLevelLoad(const std::string& levelPath, LoadedObjectQueues& queues);
// The first level at start-up, from "mainData".
void CompleteMainDataLoad(LoadedObjectQueues& queues);
// Closes the level's file unless a bundle keeps it as a stream, then wakes the queues in order.
void AwakeLoadedLevelObjects(const std::string& levelPath, LoadedObjectQueues& queues);
// After a single level replaced the scene: unused assets go, caches of the old scene are emptied, and the
// new scene's renderers are made current before its first frame; then the managers settle.
void CleanupAfterLevelLoad();
// The physics manager applies its settings, the after-loading delayed calls run, the quality level applies.
void SettleLoadedManagers();
// The first lightmap settings of queue 0: its lightmaps join the current settings (the level's lightmapped
// renderers shifted past the ones present), and it is destroyed. Later ones are not looked at.
void MergeLoadedLightmapSettings(LoadedObjectQueues& queues);
// Raises the lightmap index of the queued renderers and terrain scripts by the number of lightmaps present.
void ShiftLoadedLightmapIndices(LoadedObjectQueues& queues);
