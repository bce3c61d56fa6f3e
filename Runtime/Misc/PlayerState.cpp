/*
 * Tracks whether the player is running, paused or without focus, and which level is loaded.
 * SetPlayerPause moves between the states, adjusting audio and time before it tells the game
 * objects, while SetPlayerFocus only sends messages and leaves the pause state alone. The level
 * functions turn a name or index into file paths and share one LoadedLevelInfo record, which also
 * lists the objects to keep across loads. All of this lives in unsynchronized file-level
 * variables.
 */
#include "Runtime/Misc/PlayerState.h"


#include "Runtime/Core/AudioInterface.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/GameObjectBroadcast.h"
#include "Runtime/Core/Input/ScriptInputSnapshot.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Serialize/Persistent/PersistentManager.h"
#include "Runtime/Threads/ThreadSleep.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/VersionUtilities.h"

namespace
{
int s_PauseState = kPlayerRunning;
PlayerPauseScreenHook s_PauseScreenHook = nullptr;
LoadedLevelInfo s_LevelInfo;

// Data built by this engine version or older sends no focus messages.
constexpr const char kLastVersionWithoutFocusMessages[] = "2.6.1f3";

bool FocusMessagesEnabled()
{
    // Evaluated once, on the first call, and kept for the life of the process. The build settings
    // must exist by then, which SetPlayerFocus checks beforehand.
    static const bool enabled =
        GetBuildSettings().GetNumericVersion() > VersionStringToNumber(kLastVersionWithoutFocusMessages);
    return enabled;
}
} // namespace

void SetPlayerPause(int state)
{
    // Losing focus while paused is ignored, so a paused player stays paused until it is set
    // running. Repeated states and calls made before the build settings exist change nothing
    // either.
    if (state == s_PauseState || (s_PauseState == kPlayerPaused && state == kPlayerFocusLost) ||
        GetBuildSettingsPtr() == nullptr)
        return;
    // Audio stops for lost focus as well as for a pause; only the running state lets it play.
    if (IAudio* audio = GetAudioModule())
        audio->SetPause(state != kPlayerRunning);
    if (state == kPlayerPaused)
        if (TimeManager* time = GetTimeManager())
            time->ResyncNextFrame();
    // s_PauseState still holds the old state here, which is how leaving a pause is recognized.
    if (s_PauseState == kPlayerPaused)
        PlatformResumeHook(state);
    if (state == kPlayerPaused && s_PauseScreenHook != nullptr)
        s_PauseScreenHook();
    // Stored after the hooks and before the broadcast: a hook that calls GetPlayerPause sees the
    // old state, a message handler the new one.
    s_PauseState = state;
    // Losing focus sends no pause message, but the return to running does. Going from running to
    // focus lost and back therefore sends a single message, carrying false.
    if (state == kPlayerFocusLost)
        return;
    SendMessageToAllGameObjects(kOnApplicationPause, MessagePayload::Bool(state == kPlayerPaused));
}

void SetPlayerPauseScreenHook(PlayerPauseScreenHook hook)
{
    s_PauseScreenHook = hook;
}

int GetPlayerPause()
{
    return s_PauseState;
}

void SetPlayerFocus(bool focus)
{
    if (GetBuildSettingsPtr() == nullptr)
        return;
    if (!focus)
        PlatformNoOpHook(0);
    if (FocusMessagesEnabled())
        SendMessageToAllGameObjects(kOnApplicationFocus, MessagePayload::Bool(focus));
}

bool GetRunInBackground()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr && settings->runInBackground;
}

LoadedLevelInfo& GetLoadedLevelInfo()
{
    return s_LevelInfo;
}

void ResetLoadedLevel(int levelIndex)
{
    s_LevelInfo.keepList.clear();
    // Clearing alone would keep the capacity; this asks for the memory to be released too.
    s_LevelInfo.keepList.shrink_to_fit();
    s_LevelInfo.levelIndex = levelIndex;
    s_LevelInfo.nameSet = false;
    s_LevelInfo.levelName.clear();
    s_LevelInfo.pendingName.clear();
}

void DontDestroyOnLoad(Object* object)
{
    // Stores the instance ID instead of the pointer, so the list does not dangle if the object is
    // destroyed. Null is recorded as 0, and adding an object twice lists it twice.
    s_LevelInfo.keepList.push_back(object != nullptr ? object->GetInstanceID() : 0);
}

bool GetLevelAndAssetPath(const std::string& levelName, int levelIndex, std::string& levelPath,
                          std::string& sharedAssetsPath, int& resolvedIndex)
{
    // The outputs are reset first, so a failed call leaves empty paths and index -1. For this
    // reason levelName must not be the same string as either path.
    levelPath.clear();
    sharedAssetsPath.clear();
    resolvedIndex = -1;
    const BuildSettings* build = GetBuildSettingsPtr();
    // An index of -1 asks for a lookup by name. A loaded stream comes first: for "Arena" it is
    // "BuildPlayer-Arena", and resolvedIndex stays -1, so the name is kept in pendingName instead.
    if (levelIndex == -1)
    {
        const std::string playerFile = "BuildPlayer-" + levelName;
        PersistentManager* manager = GetPersistentManager();
        if (manager != nullptr && manager->IsStreamLoaded(playerFile))
        {
            levelPath = playerFile;
            sharedAssetsPath = FormatToString("BuildPlayer-%s.sharedAssets", levelName.c_str());
            s_LevelInfo.pendingName = levelName;
            return true;
        }
        if (build != nullptr)
            levelIndex = build->GetLevelIndex(levelName);
    }
    const std::string path = build != nullptr ? build->GetLevelFileName(levelIndex) : std::string();
    // The level must be listed and its file must exist. Index 3 then pairs with
    // "sharedassets3.assets".
    if (!path.empty() && FileExists(path))
    {
        levelPath = path;
        resolvedIndex = levelIndex;
        sharedAssetsPath = FormatToString("sharedassets%d.assets", levelIndex);
        return true;
    }
    LogMessage(FormatToString("Level '%s' (%d) couldn't be loaded because it has not been added to the build "
                              "settings.\nTo add a level to the build settings list it in the data builder's "
                              "level list.",
                              levelName.c_str(), levelIndex),
               0, "", 276, kLogError);
    return false;
}

std::string GetLoadedLevelName()
{
    const BuildSettings* build = GetBuildSettingsPtr();
    // A valid index takes precedence over a stored name, which serves levels that were loaded
    // without one.
    if (s_LevelInfo.levelIndex >= 0 && build != nullptr)
        return build->GetLevelName(s_LevelInfo.levelIndex);
    if (s_LevelInfo.nameSet)
        return s_LevelInfo.levelName;
    return std::string();
}

int GetLevelCount()
{
    const BuildSettings* build = GetBuildSettingsPtr();
    return build != nullptr ? build->GetLevelCount() : 0;
}

void SleepFrameWait()
{
    ThreadSleep(0.02);
}
