#pragma once

#include <string>
#include <utility>
#include <vector>

class LoadedObjectQueues;
class Object;

// Filling the manager slots: the early preload of the five managers needed before graphics, the full load
// of the global managers (creating from code what the data file lacks) and the installation of a level's
// managers. Main thread.

// (class ID, instance ID) of every global manager stored in a data file, sorted by class ID; empty when the
// file cannot be opened.
using GlobalManagerList = std::vector<std::pair<int, int>>;
GlobalManagerList CollectGlobalManagersInFile(const std::string& path);
// The manager of that class in the list, loaded on demand; null when absent or unloadable.
Object* FindGlobalManagerInList(const GlobalManagerList& list, int classID);

// Player settings, input manager, build settings, graphics settings and quality settings. The error text,
// empty on success.
std::string PreloadGlobalManagers(const std::string& path);
// Why the file gave no manager of the class: "mainData: " and the file's refusal, or what is missing.
std::string DescribeMissingManager(const std::string& path, const GlobalManagerList& list, int classID);
// Slots 0 to 16, loaded or created from code, then all 22 verified; on success the persistent and run-time
// instance-ID ranges start. The error text, empty on success.
std::string PlayerLoadGlobalManagers(const std::string& path);
// Refills every slot from the loaded managers; " Missing X" and " Too many instances of X" for global slots.
std::string VerifyGlobalManagerSlots();
// At a level load, after its objects were read: awakes the managers among them (queue group 0) and refills
// all slots, creating missing managers from code.
void LoadManagersIntoSlots(LoadedObjectQueues& queues);
// Destroys the level managers in the slots; their destructors empty the slots.
void DestroyLevelManagers();
std::vector<int> CollectLevelManagerIDs();

// A manager of the class made from code: reset, awoken and named after its class.
Object* CreateManagerFromCode(int classID);
