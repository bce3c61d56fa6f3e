/*
 * Turns the script social platform's internal calls into calls on the one GameCenterPlatform, and
 * its answers back into script values. Script strings and arrays are first copied into std::string
 * and std::vector, so the text the platform receives no longer refers to script memory. Loads and
 * reports return nothing here, while state such as the user's name is answered directly.
 * Leaderboard calls also pass the script object itself, which stands for the board whose record is
 * meant. RegisterSocialBindings ties the functions to their script names and has to run before
 * scripts call them.
 */
#include "Runtime/Social/SocialBindings.h"

#include <string>
#include <vector>

#include "Platform/Services/SocialHost.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Social/GameCenterPlatform.h"

// Native side of OrrinEngine.SocialPlatforms.GameCenter.GameCenterPlatform and GcLeaderboard: conversions only;
// the platform keeps every state.

namespace
{
// A null script string becomes an empty one, so from here on the platform cannot tell null from
// empty.
std::string Text(ScriptingStringPtr text)
{
    return text != nullptr ? ScriptingStringToUTF8(text) : std::string();
}

// Copies a script string array in order. A null array gives an empty list, and a null element
// stays as an empty string, so count and positions are kept: {"a", null, "b"} becomes "a", "",
// "b".
std::vector<std::string> Texts(ScriptingArrayPtr array)
{
    std::vector<std::string> texts;
    const int32_t count = array != nullptr ? ScriptingArrayLength(array) : 0;
    texts.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i)
        texts.push_back(Text(reinterpret_cast<ScriptingStringPtr>(ScriptingArrayGetElement(array, i))));
    return texts;
}

GameCenterPlatform& Platform()
{
    return GameCenterPlatform::Get();
}

void GameCenterPlatform_Internal_Authenticate()
{
    Platform().Authenticate();
}

bool GameCenterPlatform_Internal_Authenticated()
{
    return Platform().IsAuthenticated();
}

ScriptingStringPtr GameCenterPlatform_Internal_UserName()
{
    return ScriptingStringNew(Platform().GetUserName().c_str());
}

ScriptingStringPtr GameCenterPlatform_Internal_UserID()
{
    return ScriptingStringNew(Platform().GetUserID().c_str());
}

bool GameCenterPlatform_Internal_Underage()
{
    return Platform().IsUnderage();
}

ScriptingObjectPtr GameCenterPlatform_Internal_UserImage()
{
    return Platform().GetUserImage();
}

void GameCenterPlatform_Internal_LoadFriends()
{
    Platform().LoadFriends();
}

void GameCenterPlatform_Internal_LoadUsers(ScriptingArrayPtr userIds)
{
    Platform().LoadUsers(Texts(userIds));
}

void GameCenterPlatform_Internal_LoadAchievementDescriptions()
{
    Platform().LoadAchievementDescriptions();
}

void GameCenterPlatform_Internal_LoadAchievements()
{
    Platform().LoadAchievements();
}

void GameCenterPlatform_Internal_ReportProgress(ScriptingStringPtr id, double progress)
{
    Platform().ReportProgress(Text(id), progress);
}

void GameCenterPlatform_Internal_ResetAllAchievements()
{
    Platform().ResetAllAchievements();
}

void GameCenterPlatform_Internal_ShowDefaultAchievementBanner(bool value)
{
    Platform().SetDefaultBanner(value);
}

void GameCenterPlatform_Internal_ReportScore(int64_t score, ScriptingStringPtr category)
{
    Platform().ReportScore(score, Text(category));
}

void GameCenterPlatform_Internal_LoadScores(ScriptingStringPtr category)
{
    Platform().LoadScores(Text(category));
}

void GameCenterPlatform_Internal_ShowAchievementsUI()
{
    Platform().ShowAchievementsUI();
}

void GameCenterPlatform_Internal_ShowLeaderboardUI()
{
    // The null pointer means no category, which the platform can tell from an empty name; the time
    // scope is fixed at 2 because this script call carries none.
    Platform().ShowLeaderboardUI(nullptr, 2);
}

void GameCenterPlatform_Internal_ShowSpecificLeaderboardUI(ScriptingStringPtr leaderboardID, int32_t timeScope)
{
    // A named local keeps the string alive until the call below returns. A null ID arrives there
    // as a pointer to an empty string, not as a null pointer.
    const std::string category = Text(leaderboardID);
    Platform().ShowLeaderboardUI(&category, timeScope);
}

void GcLeaderboard_Internal_LoadScores(ScriptingObjectPtr self, ScriptingStringPtr category, int32_t from,
                                       int32_t count, int32_t userScope, int32_t timeScope)
{
    // The player list stays as the query was constructed, since this call selects by scope and
    // range.
    SocialLeaderboardQuery query;
    query.category = Text(category);
    query.rangeFrom = from;
    query.rangeCount = count;
    query.playerScope = userScope;
    query.timeScope = timeScope;
    Platform().LoadLeaderboard(ScriptingNullCheck(self), query);
}

void GcLeaderboard_Internal_LoadScoresWithUsers(ScriptingObjectPtr self, ScriptingStringPtr category, int32_t timeScope,
                                                ScriptingArrayPtr userIds)
{
    SocialLeaderboardQuery query;
    query.category = Text(category);
    query.timeScope = timeScope;
    query.playerIDs = Texts(userIds);
    // The script passes no scope or range along with a list of users, so fixed values fill them
    // in: scope 0 and a range of 10 starting at 1.
    query.playerScope = 0;
    query.rangeFrom = 1;
    query.rangeCount = 10;
    Platform().LoadLeaderboard(ScriptingNullCheck(self), query);
}

bool GcLeaderboard_Loading(ScriptingObjectPtr self)
{
    return Platform().IsLeaderboardLoading(ScriptingNullCheck(self));
}

void GcLeaderboard_Dispose(ScriptingObjectPtr self)
{
    Platform().DisposeLeaderboard(ScriptingNullCheck(self));
}
} // namespace

void RegisterSocialBindings()
{
// Both names are built from Name: Internal_UserID binds the script's
// GameCenterPlatform::Internal_UserID to the function GameCenterPlatform_Internal_UserID. Renaming
// a function here therefore also changes the name the scripts are bound by.
#define SOCIAL_PLATFORM_CALL(Name)                                                                                     \
    RegisterInternalCall("OrrinEngine.SocialPlatforms.GameCenter.GameCenterPlatform::" #Name,                          \
                         &GameCenterPlatform_##Name)
    SOCIAL_PLATFORM_CALL(Internal_Authenticate);
    SOCIAL_PLATFORM_CALL(Internal_Authenticated);
    SOCIAL_PLATFORM_CALL(Internal_UserName);
    SOCIAL_PLATFORM_CALL(Internal_UserID);
    SOCIAL_PLATFORM_CALL(Internal_Underage);
    SOCIAL_PLATFORM_CALL(Internal_UserImage);
    SOCIAL_PLATFORM_CALL(Internal_LoadFriends);
    SOCIAL_PLATFORM_CALL(Internal_LoadAchievementDescriptions);
    SOCIAL_PLATFORM_CALL(Internal_LoadAchievements);
    SOCIAL_PLATFORM_CALL(Internal_ReportProgress);
    SOCIAL_PLATFORM_CALL(Internal_ReportScore);
    SOCIAL_PLATFORM_CALL(Internal_LoadScores);
    SOCIAL_PLATFORM_CALL(Internal_ShowAchievementsUI);
    SOCIAL_PLATFORM_CALL(Internal_ShowLeaderboardUI);
    SOCIAL_PLATFORM_CALL(Internal_LoadUsers);
    SOCIAL_PLATFORM_CALL(Internal_ResetAllAchievements);
    SOCIAL_PLATFORM_CALL(Internal_ShowDefaultAchievementBanner);
    SOCIAL_PLATFORM_CALL(Internal_ShowSpecificLeaderboardUI);
#undef SOCIAL_PLATFORM_CALL
    // Written out because the macro's class prefix does not fit a leaderboard. Loading and Dispose
    // carry no Internal_ in their script names.
    RegisterInternalCall("OrrinEngine.SocialPlatforms.GameCenter.GcLeaderboard::Internal_LoadScores",
                         &GcLeaderboard_Internal_LoadScores);
    RegisterInternalCall("OrrinEngine.SocialPlatforms.GameCenter.GcLeaderboard::Internal_LoadScoresWithUsers",
                         &GcLeaderboard_Internal_LoadScoresWithUsers);
    RegisterInternalCall("OrrinEngine.SocialPlatforms.GameCenter.GcLeaderboard::Loading", &GcLeaderboard_Loading);
    RegisterInternalCall("OrrinEngine.SocialPlatforms.GameCenter.GcLeaderboard::Dispose", &GcLeaderboard_Dispose);
}
