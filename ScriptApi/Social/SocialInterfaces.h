/*
 * Declares the C++ view of the script social interfaces, through which a caller holds a plain
 * pointer and each method forwards to the runtime object behind it. A platform hands out the local
 * user and creates leaderboards; loading and reporting methods return nothing and answer through a
 * callback. The structs declare no data members of their own, so all state lives in the
 * implementing object.
 */
#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "ScriptApi/Social/SocialTypes.h"

#include <cstdint>

// The interfaces game code sees of the social platform; Impl holds their one implementation and GameCenter the
// platform's.

namespace System
{
class String;
}
namespace OrrinEngine
{
class Texture2D;
}

namespace OrrinEngine::SocialPlatforms
{

// The callback aliases below name profiles and achievements before their definitions; pointers to
// incomplete types are enough for that.
struct IUserProfile;
struct IAchievement;
struct IScore;

using BoolCallback = System::Action<bool>;
using UserProfilesCallback = System::Action<ScriptRuntime::ArrayOf<IUserProfile*>*>;
using AchievementsCallback = System::Action<ScriptRuntime::ArrayOf<IAchievement*>*>;

struct IUserProfile
{
    SCRIPT_INTERFACE(IUserProfile)
    System::String* get_userName();
    System::String* get_id();
    Texture2D* get_image();
};

// Also a profile: the runtime's metadata says so (its C++ type stays empty so its objects keep one address).
struct ILocalUser
{
    SCRIPT_INTERFACE(ILocalUser)
    void Authenticate(BoolCallback* callback);
    bool get_authenticated();
};

struct IAchievement
{
    SCRIPT_INTERFACE(IAchievement)
    System::String* get_id();
};

struct IAchievementDescription
{
    SCRIPT_INTERFACE(IAchievementDescription)
};

struct IScore
{
    SCRIPT_INTERFACE(IScore)
    int64_t get_value();
    System::String* get_userID();
};

// The id and user scope can be set through this interface, while the range and time scope can only
// be read.
struct ILeaderboard
{
    SCRIPT_INTERFACE(ILeaderboard)
    void LoadScores(BoolCallback* callback);
    System::String* get_id();
    void set_id(System::String* value);
    UserScope get_userScope();
    void set_userScope(UserScope value);
    Range get_range();
    TimeScope get_timeScope();
    ScriptRuntime::ArrayOf<IScore*>* get_scores();
};

// Authenticate, LoadFriends and LoadScores take the user or board they work on as their first
// argument.
struct ISocialPlatform
{
    SCRIPT_INTERFACE(ISocialPlatform)
    ILocalUser* get_localUser();
    void LoadUsers(ScriptRuntime::ArrayOf<System::String*>* userIds, UserProfilesCallback* callback);
    void ReportProgress(System::String* achievementID, double progress, BoolCallback* callback);
    void LoadAchievements(AchievementsCallback* callback);
    void ReportScore(int64_t score, System::String* board, BoolCallback* callback);
    ILeaderboard* CreateLeaderboard();
    void ShowAchievementsUI();
    void Authenticate(ILocalUser* user, BoolCallback* callback);
    void LoadFriends(ILocalUser* user, BoolCallback* callback);
    void LoadScores(ILeaderboard* board, BoolCallback* callback);
};

} // namespace OrrinEngine::SocialPlatforms
