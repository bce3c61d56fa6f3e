#pragma once

#include <vector>

// The destruction of the current scene when a single level replaces it. Persistent objects (assets, prefabs)
// and objects marked do-not-save survive, and so do the global managers. Main thread.

// Every scene game object's instance ID, in the object registry's order.
void CollectSceneGameObjects(std::vector<int>& ids);
// Roots first, so each hierarchy goes in one call, then what no destroyed root took with it, then the level
// managers; the subsystems with per-scene state hear it last. Prints the time it took.
void DestroySceneObjects();
