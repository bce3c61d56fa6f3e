#include <regex>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Social/Achievement.h"
#include "ScriptApi/Social/GameCenterPlatform.h"
#include "ScriptApi/Social/GcRecords.h"
#include "ScriptApi/Social/Leaderboard.h"
#include "ScriptApi/Social/UserProfile.h"
#include "Tests/ScriptApi/Social/SocialTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
namespace SPI = OrrinEngine::SocialPlatforms::Impl;
namespace GCR = OrrinEngine::SocialPlatforms::GameCenter;

std::string SocialText(System::Object* object)
{
    return ScriptRuntime::ToUtf8(object->ToString());
}
} // namespace

// The records the engine fills turn into the script objects exactly: the 64-bit value from its halves (the low
// one unsigned), dates from 1970, only 1 as a friend; a sign or offset slip shows in this table.
TEST_F(SocialPlatformTest, RecordsConvertToTheirObjects)
{
    struct ScoreCase
    {
        int32_t low;
        int32_t high;
        int64_t value;
    };
    const ScoreCase scores[] = {
        {5, 1, (int64_t(1) << 32) + 5},
        {int32_t(0x80000000u), 0, 2147483648LL},
        {0, 1, 4294967296LL},
        {-1, -1, -1},
    };
    for (const ScoreCase& c : scores)
    {
        GCR::GcScoreData data;
        data.m_Category = ScriptRuntime::Str("board");
        data.m_ValueLow = c.low;
        data.m_ValueHigh = c.high;
        EXPECT_EQ(data.ToScore()->get_value(), c.value) << c.low << " " << c.high;
    }

    GCR::GcAchievementData achievement;
    achievement.m_Identifier = ScriptRuntime::Str("a");
    achievement.m_Completed = 2;
    SPI::Achievement* converted = achievement.ToAchievement();
    EXPECT_EQ(converted->get_lastReportedDate().get_Ticks(), System::DateTime(1970, 1, 1, 0, 0, 0).get_Ticks());
    EXPECT_TRUE(converted->get_completed());

    for (int32_t flag : {0, 1, 2})
    {
        GCR::GcUserProfileData profile;
        profile.userName = ScriptRuntime::Str("p");
        profile.isFriend = flag;
        EXPECT_EQ(profile.ToUserProfile()->get_isFriend(), flag == 1) << flag;
    }

    SPI::Achievement* plain = ScriptRuntime::New<SPI::Achievement>();
    EXPECT_EQ(ScriptRuntime::ToUtf8(plain->get_id()), "unknown");
    EXPECT_EQ(plain->get_percentCompleted(), 0.0);
    EXPECT_FALSE(plain->get_completed());
    EXPECT_FALSE(plain->get_hidden());
}

// A profile goes only inside the array; the native side's indexes outside it are logged and change nothing, and
// a missing picture becomes a new blank one.
TEST_F(SocialPlatformTest, OutOfRangeIndexesAreLoggedAndIgnored)
{
    LogCapture log;
    auto* array = ScriptRuntime::ArrayOf<SPI::UserProfile*>::New(3);
    GCR::GcUserProfileData profile;
    profile.userName = ScriptRuntime::Str("p");
    profile.AddToArray(array, -1);
    profile.AddToArray(array, 3);
    EXPECT_EQ(log.Count("Index number out of bounds when setting user data"), 2);
    for (SPI::UserProfile* element : *array)
        EXPECT_EQ(element, nullptr);

    GCR::GameCenterPlatform::ClearFriends(3);
    ScriptRuntime::ArrayOf<SPI::UserProfile*>* friends = GCR::GameCenterPlatform::s_friends;
    GCR::GameCenterPlatform::ClearFriends(3);
    EXPECT_EQ(GCR::GameCenterPlatform::s_friends, friends);
    GCR::GameCenterPlatform::SetFriends(profile, 0);
    GCR::GameCenterPlatform::SetFriendImage(nullptr, 0);
    EXPECT_TRUE(log.Contains("Invalid texture when setting user image"));
    EXPECT_EQ(friends->Data()[0]->get_image()->get_width(), 76);
    GCR::GameCenterPlatform::SetFriendImage(ScriptRuntime::New<OrrinEngine::Texture2D>(2, 2), 5);
    EXPECT_TRUE(log.Contains("User number out of bounds when setting image"));
    GCR::GameCenterPlatform::ClearFriends(2);
    EXPECT_NE(GCR::GameCenterPlatform::s_friends, friends);

    GCR::GameCenterPlatform::ClearAchievementDescriptions(1);
    GCR::GameCenterPlatform::SetAchievementDescriptionImage(nullptr, -1);
    EXPECT_TRUE(log.Contains("Achievement description number out of bounds when setting image"));

    // A photo for an index whose record has not arrived raises the script's null reference, not a crash.
    auto* photo = ScriptRuntime::New<OrrinEngine::Texture2D>(2, 2);
    EXPECT_THROW(GCR::GameCenterPlatform::SetAchievementDescriptionImage(photo, 0), ScriptRuntime::ScriptException);
    EXPECT_THROW(GCR::GameCenterPlatform::SetFriendImage(photo, 1), ScriptRuntime::ScriptException);
}

// The text forms, separators and all; the date at the end of a score is the current one and is masked.
TEST_F(SocialPlatformTest, TextFormsOfANewLeaderboardAndScore)
{
    EXPECT_EQ(SocialText(ScriptRuntime::New<SPI::Leaderboard>()),
              "ID: 'Invalid' Title: 'Invalid' Loading: 'False' Range: [1,10] MaxRange: '0' Scores: '0' UserScope: "
              "'Global' TimeScope: 'AllTime' UserFilter: '0");
    const std::string score = SocialText(ScriptRuntime::New<SPI::Score>(ScriptRuntime::Str("board"), int64_t(42)));
    EXPECT_TRUE(std::regex_match(score, std::regex("Rank: '-1' Value: '42' Category: 'board' PlayerID: '0' Date: '.+")))
        << score;
    EXPECT_EQ(SocialText(ScriptRuntime::New<SPI::UserProfile>()), "0 - Uninitialized - False - Offline");
}
