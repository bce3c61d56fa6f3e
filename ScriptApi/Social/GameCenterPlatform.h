#pragma once

#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Social/GcRecords.h"
#include "ScriptApi/Social/SocialInterfaces.h"

// The engine's social platform: every request is answered later by the engine's social service, which calls the
// static entry points below by name on the main thread. Each request keeps its own callback, answered in request
// order, so a second request made before the first has its answer never takes the first one's.

namespace System::Collections::Generic
{
template <class T>
class List;
}
namespace OrrinEngine::SocialPlatforms::Impl
{
class LocalUser;
class UserProfile;
class AchievementDescription;
} // namespace OrrinEngine::SocialPlatforms::Impl

namespace OrrinEngine::SocialPlatforms::GameCenter
{

class GcLeaderboard;

// The callbacks of one kind of request: those still to be answered, oldest first, and the last one answered,
// which a report the service makes again (a sign-in changing later) reaches.
class GcCallbacks : public System::Object
{
    SCRIPT_CLASS(GcCallbacks)
public:
    GcCallbacks();
    void Push(System::Delegate* callback);
    // The oldest waiting callback, which becomes the last answered; the last answered when none waits.
    System::Delegate* Next();
    void RemoveAt(int32_t index);
    int32_t get_PendingCount();

    ScriptRuntime::Ref<System::Collections::Generic::List<System::Delegate*>> pending;
    ScriptRuntime::Ref<System::Delegate> last;
};

class GameCenterPlatform : public System::Object, public ISocialPlatform
{
    SCRIPT_CLASS(GameCenterPlatform)
public:
    ILocalUser* get_localUser();
    void LoadUsers(ScriptRuntime::ArrayOf<System::String*>* userIds, UserProfilesCallback* callback);
    void ReportProgress(System::String* id, double progress, BoolCallback* callback);
    void LoadAchievements(AchievementsCallback* callback);
    void ReportScore(int64_t score, System::String* board, BoolCallback* callback);
    ILeaderboard* CreateLeaderboard();
    void ShowAchievementsUI();
    void AuthenticateExplicit(ILocalUser* user, BoolCallback* callback);
    void LoadFriendsExplicit(ILocalUser* user, BoolCallback* callback);
    void LoadScores(ILeaderboard* board, BoolCallback* callback);
    void LoadAchievementDescriptions(System::Action<ScriptRuntime::ArrayOf<IAchievementDescription*>*>* callback);
    void LoadScores(System::String* category, System::Action<ScriptRuntime::ArrayOf<IScore*>*>* callback);
    bool GetLoading(ILeaderboard* board);
    void ShowLeaderboardUI();
    IAchievement* CreateAchievement();

    static void ResetAllAchievements(BoolCallback* callback);
    static void ShowDefaultAchievementCompletionBanner(bool value);
    static void ShowLeaderboardUI(System::String* leaderboardID, TimeScope timeScope);
    // A disposed board's load is forgotten: its callback is never answered.
    static void ForgetLeaderboard(GcLeaderboard* board);

    // Entry points of the engine's social service.
    static void AuthenticateCallbackWrapper(int32_t result);
    static void ClearFriends(int32_t size);
    static void SetFriends(GcUserProfileData data, int32_t number);
    static void SetFriendImage(Texture2D* texture, int32_t number);
    static void TriggerFriendsCallbackWrapper(int32_t result);
    static void ClearUsers(int32_t size);
    static void SetUser(GcUserProfileData data, int32_t number);
    static void SetUserImage(Texture2D* texture, int32_t number);
    static void TriggerUsersCallbackWrapper();
    static void ClearAchievementDescriptions(int32_t size);
    static void SetAchievementDescription(GcAchievementDescriptionData data, int32_t number);
    static void SetAchievementDescriptionImage(Texture2D* texture, int32_t number);
    static void TriggerAchievementDescriptionCallback();
    static void AchievementCallbackWrapper(ScriptRuntime::ArrayOf<GcAchievementData>* result);
    static void ProgressCallbackWrapper(bool success);
    static void ScoreCallbackWrapper(bool success);
    static void ScoreLoaderCallbackWrapper(ScriptRuntime::ArrayOf<GcScoreData>* result);
    static void LeaderboardCallbackWrapper(bool success);
    static void TriggerResetAchievementCallback(bool result);

    static GcCallbacks* s_AuthenticateCallback;
    static GcCallbacks* s_FriendsCallback;
    static GcCallbacks* s_AchievementDescriptionLoaderCallback;
    static GcCallbacks* s_AchievementLoaderCallback;
    static GcCallbacks* s_ProgressCallback;
    static GcCallbacks* s_ScoreCallback;
    static GcCallbacks* s_ScoreLoaderCallback;
    static GcCallbacks* s_LeaderboardCallback;
    static GcCallbacks* s_UsersCallback;
    static ScriptRuntime::ArrayOf<Impl::AchievementDescription*>* s_adCache;
    static ScriptRuntime::ArrayOf<Impl::UserProfile*>* s_friends;
    static ScriptRuntime::ArrayOf<Impl::UserProfile*>* s_users;
    static GcCallbacks* s_ResetAchievements;
    static Impl::LocalUser* m_LocalUser;
    // Every board whose load has not ended, in the order the loads were asked for.
    static System::Collections::Generic::List<GcLeaderboard*>* m_GcBoards;
    // The boards whose leaderboard callbacks wait in s_LeaderboardCallback, in the same order.
    static System::Collections::Generic::List<GcLeaderboard*>* s_LeaderboardLoads;

private:
    bool VerifyAuthentication();
    static void PopulateLocalUser();
    static void SafeClearArray(ScriptRuntime::ArrayOf<Impl::UserProfile*>*& array, int32_t size);
    static void SafeSetUserImage(ScriptRuntime::ArrayOf<Impl::UserProfile*>*& array, Texture2D* texture,
                                 int32_t number);
};

} // namespace OrrinEngine::SocialPlatforms::GameCenter
