#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"

#include <cstdint>

namespace System
{
template <class... A>
class Action;
}
namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}
namespace OrrinEngine::SocialPlatforms
{
struct IAchievement;
struct IScore;
}
namespace KelnetClient::GrumRally2::Leaderboard
{
enum class LeaderboardType : int32_t;
}

// The game's one way to the platform's social gaming service: sign-in, achievement progress as percentages of
// the scene's achievement table, scores to the platform boards of the leaderboard table, and the service's
// achievements screen. Reports made while signed out are dropped.

namespace Game
{

class FAchievement : public System::Object
{
    SCRIPT_CLASS(FAchievement)
public:
    FAchievement() {}

    System::String* m_Name = nullptr;
    System::String* m_ID = nullptr;
    System::String* m_LocalisationID = nullptr;
    // The count at which the achievement is complete.
    int32_t m_Count = 0;
    int32_t m_CountScale = 1;
};

class FLeaderboard : public System::Object
{
    SCRIPT_CLASS(FLeaderboard)
public:
    FLeaderboard() {}

    // A leaderboard type's member name.
    System::String* m_Name = nullptr;
    System::String* m_ID = nullptr;
    System::String* m_LocalisationID = nullptr;
};

using AchievmentCallback = System::Action<bool>;

class KQAchievementManager : public SingletonScriptBehaviour<KQAchievementManager>
{
    SCRIPT_CLASS(KQAchievementManager)
public:
    using Achievements = ScriptRuntime::ArrayOf<OrrinEngine::SocialPlatforms::IAchievement*>;
    using Scores = ScriptRuntime::ArrayOf<OrrinEngine::SocialPlatforms::IScore*>;

    KQAchievementManager() {}

    bool get_LoggedIn() { return m_Loggedin; }
    bool get_IsLoggingIn() { return m_LoggingIn; }
    bool Init(AchievmentCallback* callback);
    void CompleteChallenge(System::String* name);
    // Partial progress: count as a share of the achievement's count, divided by its scale.
    void CompleteChallenge(System::String* name, int32_t count);
    void UpdateLeaderboard(System::String* name, int32_t score);
    void ShowAchievements();
    // Null, with a log line, for a category the table does not name.
    System::String* GetLeaderboardId(KelnetClient::GrumRally2::Leaderboard::LeaderboardType type);
    // "Guest" until signed in.
    System::String* GetName();
    FAchievement* GetAchievement(System::String* name);
    FLeaderboard* GetLeaderboard(System::String* name);
    OrrinEngine::SocialPlatforms::IAchievement* GetIAchievement(System::String* id);

    void OnAuthCB(bool success);
    void OnLoadAC(Achievements* achievements);
    void OnUnlockAC(bool success);
    void OnLoadLB(Scores* scores);
    static void DebugLog(System::String* text);
    // The percentage a count reports for the achievement; false when nothing is to be reported.
    static bool ProgressFor(FAchievement* achievement, int32_t count, double& percent);

    ScriptRuntime::ArrayOf<FAchievement*>* m_Achievements = nullptr;
    ScriptRuntime::ArrayOf<FLeaderboard*>* m_Leaderboards = nullptr;
    bool m_Loggedin = false;
    bool m_LoggingIn = false;
    Achievements* m_AchievementList = nullptr;
    System::Collections::Generic::Dictionary<System::String*, Scores*>* m_ScoreList = nullptr;
    AchievmentCallback* m_Callback = nullptr;
};

}
