#pragma once

#include "ScriptApi/Social/GameCenterPlatform.h"
#include "ScriptApi/Social/Social.h"

// The script side's social statics, as a process starts with them: a test that signs the platform in leaves no
// platform, user or pending callback behind for the next.
inline void ResetSocialPlatformStatics()
{
    namespace GC = OrrinEngine::SocialPlatforms::GameCenter;
    OrrinEngine::SocialPlatforms::ActivePlatform::_active = nullptr;
    GC::GameCenterPlatform::s_AuthenticateCallback = nullptr;
    GC::GameCenterPlatform::s_FriendsCallback = nullptr;
    GC::GameCenterPlatform::s_AchievementDescriptionLoaderCallback = nullptr;
    GC::GameCenterPlatform::s_AchievementLoaderCallback = nullptr;
    GC::GameCenterPlatform::s_ProgressCallback = nullptr;
    GC::GameCenterPlatform::s_ScoreCallback = nullptr;
    GC::GameCenterPlatform::s_ScoreLoaderCallback = nullptr;
    GC::GameCenterPlatform::s_LeaderboardCallback = nullptr;
    GC::GameCenterPlatform::s_UsersCallback = nullptr;
    GC::GameCenterPlatform::s_adCache = nullptr;
    GC::GameCenterPlatform::s_friends = nullptr;
    GC::GameCenterPlatform::s_users = nullptr;
    GC::GameCenterPlatform::s_ResetAchievements = nullptr;
    GC::GameCenterPlatform::m_LocalUser = nullptr;
    GC::GameCenterPlatform::m_GcBoards = nullptr;
    GC::GameCenterPlatform::s_LeaderboardLoads = nullptr;
}
