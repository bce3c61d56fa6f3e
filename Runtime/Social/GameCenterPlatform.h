#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Scripting/ScriptingTypes.h"

class SocialHost;
struct SocialLeaderboardQuery;

// The native side of the script social platform (OrrinEngine.SocialPlatforms.GameCenter): it asks the host's
// social service and hands every result to the scripts through the social callback queue, by calling the static
// methods of the script GameCenterPlatform (and methods of a GcLeaderboard) by name on the main thread. What is
// answered at once is answered inside the request's own call, on the main thread.
class GameCenterPlatform
{
public:
    static GameCenterPlatform& Get();

    // The service asked from now on; null selects the unavailable host. The caller keeps the host alive until
    // it selects another or the module stops.
    void SetHost(SocialHost* host);
    SocialHost& GetHost() const;

    bool IsAvailable() const;
    bool IsAuthenticated() const;
    std::string GetUserName() const;
    std::string GetUserID() const;
    bool IsUnderage() const;
    // The stored image when signed in and one is stored; else a new blank one, which is stored.
    ScriptingObjectPtr GetUserImage();

    void Authenticate();
    void LoadFriends();
    void LoadUsers(std::vector<std::string> playerIDs);
    void LoadAchievementDescriptions();
    void LoadAchievements();
    void ReportProgress(const std::string& identifier, double percent);
    void ResetAllAchievements();
    void SetDefaultBanner(bool shows);
    void ReportScore(int64_t value, const std::string& category);
    // The scores of a category, ranks 1 to 1 of all time, to "ScoreLoaderCallbackWrapper".
    void LoadScores(const std::string& category);
    void ShowAchievementsUI();
    void ShowLeaderboardUI(const std::string* category, int32_t timeScope);

    // A GcLeaderboard's load: its record (m_InternalLeaderboard) is made or replaced and the load started.
    void LoadLeaderboard(ScriptingObjectPtr board, const SocialLeaderboardQuery& query);
    bool IsLeaderboardLoading(ScriptingObjectPtr board) const;
    // Frees the board's record; a result still to come for it is dropped.
    void DisposeLeaderboard(ScriptingObjectPtr board);

    // Drops what is queued, the cache and the stored image, and selects the unavailable host (engine clean-up).
    void Reset();

private:
    GameCenterPlatform();
    struct State;
    State* m_State;
};
