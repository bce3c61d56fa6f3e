#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Object;

// The player's process-wide state: pause and focus, the loaded level, the objects that survive level
// loads and the render plug-ins. Main thread only.

enum PlayerPauseState
{
    kPlayerRunning = 0,
    kPlayerFocusLost = 1,
    kPlayerPaused = 2,
};

// Ignored before the engine has its build settings; 1 while paused changes nothing. Pausing and resuming
// broadcast "OnApplicationPause".
void SetPlayerPause(int state);
// The screen manager's part of a pause (the pointer leaves the window and may not be captured); the screen
// manager lives above this module, so the player core installs it at start-up.
using PlayerPauseScreenHook = void (*)();
void SetPlayerPauseScreenHook(PlayerPauseScreenHook hook);
int GetPlayerPause();
// Broadcasts "OnApplicationFocus" unless the data was built by "2.6.1f3" or older.
void SetPlayerFocus(bool focus);
bool GetRunInBackground();

struct LoadedLevelInfo
{
    // Index in the build settings' level list; -1 for a level loaded by name only.
    int32_t levelIndex = 0;
    std::vector<int32_t> keepList;
    bool nameSet = false;
    std::string levelName;
    std::string pendingName;
};
LoadedLevelInfo& GetLoadedLevelInfo();

void ResetLoadedLevel(int levelIndex);
// The object survives the next level loads; null keeps 0.
void DontDestroyOnLoad(Object* object);
// The paths of a level by name (index -1) or index. False, with the level error logged, when the build
// does not hold it.
bool GetLevelAndAssetPath(const std::string& levelName, int levelIndex, std::string& levelPath,
                          std::string& sharedAssetsPath, int& resolvedIndex);
std::string GetLoadedLevelName();
int GetLevelCount();

// Sleeps the calling thread 0.02 s.
void SleepFrameWait();
