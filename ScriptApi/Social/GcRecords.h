#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"

#include <cstdint>

// The value records the engine's social service fills, and what they turn into on the script side.

namespace System
{
class String;
}
namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}
namespace OrrinEngine
{
class Texture2D;
}
namespace OrrinEngine::SocialPlatforms::Impl
{
class UserProfile;
class AchievementDescription;
class Achievement;
class Score;
} // namespace OrrinEngine::SocialPlatforms::Impl

namespace OrrinEngine::SocialPlatforms::GameCenter
{

struct GcUserProfileData
{
    System::String* userName = nullptr;
    System::String* userID = nullptr;
    int32_t isFriend = 0;
    Texture2D* image = nullptr;

    // Only 1 is a friend; the state is Offline.
    Impl::UserProfile* ToUserProfile();
    // Puts the profile at the index; outside the array it logs and changes nothing.
    void AddToArray(ScriptRuntime::ArrayOf<Impl::UserProfile*>*& array, int32_t number);
};
SCRIPT_STRUCT(GcUserProfileData);

struct GcAchievementDescriptionData
{
    System::String* m_Identifier = nullptr;
    System::String* m_Title = nullptr;
    Texture2D* m_Image = nullptr;
    System::String* m_AchievedDescription = nullptr;
    System::String* m_UnachievedDescription = nullptr;
    int32_t m_Hidden = 0;
    int32_t m_Points = 0;

    Impl::AchievementDescription* ToAchievementDescription();
};
SCRIPT_STRUCT(GcAchievementDescriptionData);

struct GcAchievementData
{
    System::String* m_Identifier = nullptr;
    double m_PercentCompleted = 0.0;
    int32_t m_Completed = 0;
    int32_t m_Hidden = 0;
    int32_t m_LastReportedDate = 0; // seconds since 1970-01-01

    Impl::Achievement* ToAchievement();
};
SCRIPT_STRUCT(GcAchievementData);

struct GcScoreData
{
    System::String* m_Category = nullptr;
    int32_t m_ValueLow = 0;
    int32_t m_ValueHigh = 0;
    int32_t m_Date = 0; // seconds since 1970-01-01
    System::String* m_FormattedValue = nullptr;
    System::String* m_PlayerID = nullptr;
    int32_t m_Rank = 0;

    // The value's low half is taken as unsigned.
    Impl::Score* ToScore();
};
SCRIPT_STRUCT(GcScoreData);

} // namespace OrrinEngine::SocialPlatforms::GameCenter
