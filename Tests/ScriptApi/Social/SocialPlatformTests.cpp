#include <string>
#include <vector>

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Social/GameCenterPlatform.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Social/Achievement.h"
#include "ScriptApi/Social/GameCenterPlatform.h"
#include "ScriptApi/Social/GcLeaderboard.h"
#include "ScriptApi/Social/Leaderboard.h"
#include "ScriptApi/Social/Social.h"
#include "ScriptApi/Social/UserProfile.h"
#include "Tests/ScriptApi/Social/SocialTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
namespace OE = OrrinEngine;
namespace SP = OrrinEngine::SocialPlatforms;
namespace GC = OrrinEngine::SocialPlatforms::GameCenter;
using ScriptRuntime::Str;
using ScriptRuntime::ToUtf8;

SP::BoolCallback* SocialBoolNote(const char* tag)
{
    return SP::BoolCallback::FromLambda([tag](bool value)
                                        { SocialPlatformTest::Note(std::string(tag) + (value ? " true" : " false")); });
}

SP::UserProfilesCallback* SocialProfilesNote(const char* tag)
{
    return SP::UserProfilesCallback::FromLambda(
        [tag](ScriptRuntime::ArrayOf<SP::IUserProfile*>* profiles)
        {
            SocialPlatformTest::Note(std::string(tag) + " " +
                                     (profiles != nullptr ? std::to_string(profiles->get_Length()) : "null"));
        });
}

SP::AchievementsCallback* SocialAchievementsNote(const char* tag)
{
    return SP::AchievementsCallback::FromLambda(
        [tag](ScriptRuntime::ArrayOf<SP::IAchievement*>* achievements)
        {
            SocialPlatformTest::Note(std::string(tag) + " " +
                                     (achievements != nullptr ? std::to_string(achievements->get_Length()) : "null"));
        });
}

SP::Impl::LocalUser* SocialLocalUser()
{
    return reinterpret_cast<SP::Impl::LocalUser*>(OE::Social::get_localUser()->AsObject());
}

int32_t SocialImageHeight(OE::Texture2D* texture)
{
    return texture != nullptr ? texture->get_height() : -1;
}

void SocialSignedIn(ScriptedSocialHost& host)
{
    host.Edit(
        [](ScriptedSocialHost::Content& content)
        {
            content.localPlayer.authenticated = true;
            content.localPlayer.alias = "Grum";
            content.localPlayer.playerID = "G:1";
        });
}
} // namespace

// Without the service nobody is signed in and every request is answered at once, before it returns, with a
// refusal or nothing: a request left waiting, a null array or a call that reached the service would show here.
TEST_F(SocialPlatformTest, TheUnavailableHostAnswersAtOnceWithNothing)
{
    ::GameCenterPlatform::Get().SetHost(nullptr);
    LogCapture log;

    SP::ILocalUser* user = OE::Social::get_localUser();
    EXPECT_EQ(OE::Social::get_localUser(), user);
    EXPECT_EQ(ToUtf8(SocialLocalUser()->get_userName()), "Uninitialized");
    EXPECT_EQ(ToUtf8(SocialLocalUser()->get_id()), "0");
    EXPECT_FALSE(user->get_authenticated());

    user->Authenticate(SocialBoolNote("signed in"));
    EXPECT_EQ(Seen(), (std::vector<std::string>{"signed in false"}));
    // The refusal refreshed the profile from the service, which has no name and no id.
    EXPECT_EQ(ToUtf8(SocialLocalUser()->get_userName()), "");
    EXPECT_EQ(ToUtf8(SocialLocalUser()->get_id()), "");

    OE::Social::ReportScore(10, Str("board"), SocialBoolNote("score"));
    EXPECT_EQ(Seen().back(), "score false");
    EXPECT_TRUE(log.Contains("Must authenticate first"));
    OE::Social::LoadAchievements(SocialAchievementsNote("achievements"));
    EXPECT_EQ(Seen().back(), "achievements 0");
    OE::Social::ShowAchievementsUI();
    EXPECT_EQ(Queued(), 0u);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(AllOnMainThread());
}

// Signing in while signed in answers in the same call; a real sign-in completes on the host's thread and reaches
// the script later, on the main thread, with the profile already refreshed.
TEST_F(SocialPlatformTest, SignInAnswersOnTheMainThread)
{
    m_Host.Edit(
        [](ScriptedSocialHost::Content& content)
        {
            content.localPlayer.alias = "Grum";
            content.localPlayer.playerID = "G:1";
            content.localPlayerPhoto = SocialTestPhoto(5);
        });
    m_Host.SetDelay(1.0);
    SP::ILocalUser* user = OE::Social::get_localUser();
    user->Authenticate(SP::BoolCallback::FromLambda(
        [](bool value)
        {
            SocialPlatformTest::Note(std::string("signed in ") + (value ? "true" : "false") + " as " +
                                     ToUtf8(SocialLocalUser()->get_userName()));
        }));
    EXPECT_TRUE(Seen().empty());
    // The sign-in, then the player's photo, each a second.
    EXPECT_EQ(AdvanceAndDeliver(1.0), 0);
    EXPECT_EQ(AdvanceAndDeliver(1.0), 1);
    ASSERT_EQ(Seen(), (std::vector<std::string>{"signed in true as Grum"}));
    EXPECT_TRUE(user->get_authenticated());
    EXPECT_EQ(ToUtf8(SocialLocalUser()->get_id()), "G:1");
    EXPECT_EQ(SocialImageHeight(SocialLocalUser()->get_image()), 5);

    user->Authenticate(SocialBoolNote("again"));
    ASSERT_EQ(Seen().size(), 2u);
    EXPECT_EQ(Seen().back(), "again true");
    EXPECT_EQ(Queued(), 0u);
    EXPECT_TRUE(AllOnMainThread());
}

// Two results that arrive together reach the scripts in two frames, in the order they arrived; two overlapping
// requests of one kind each meet their own callback.
TEST_F(SocialPlatformTest, ResultsArriveOneAFrameEachToItsOwnCallback)
{
    SocialSignedIn(m_Host);
    OE::Social::ReportScore(10, Str("board"), SocialBoolNote("first"));
    m_Host.Edit([](ScriptedSocialHost::Content& content) { content.failing.insert("ReportScore"); });
    OE::Social::ReportScore(20, Str("board"), SocialBoolNote("second"));
    m_Host.WaitUntilIdle();
    EXPECT_EQ(Queued(), 2u);
    Frame();
    EXPECT_EQ(Seen(), (std::vector<std::string>{"first true"}));
    Frame();
    EXPECT_EQ(Seen(), (std::vector<std::string>{"first true", "second false"}));
    EXPECT_TRUE(AllOnMainThread());
}

// A friends load is one result: the clear, each profile, each photo by its index (photos arriving in any order),
// then one trigger after the last photo; a photo that fails gives the blank picture.
TEST_F(SocialPlatformTest, FriendsArriveWithTheirPhotosByIndex)
{
    SocialSignedIn(m_Host);
    m_Host.Edit(
        [](ScriptedSocialHost::Content& content)
        {
            content.friendIDs = {"a", "b", "c"};
            content.players = {{"Ann", "a", true}, {"Bob", "b", true}, {"Cy", "c", true}};
            content.photos["a"] = SocialTestPhoto(3);
            content.photos["c"] = SocialTestPhoto(4);
        });
    m_Host.SetPhotoDelay("a", 3.0);
    m_Host.SetPhotoDelay("b", 1.0);
    m_Host.SetPhotoDelay("c", 2.0);
    {
        SP::ILocalUser* user = OE::Social::get_localUser();
        OE::Social::get_Active()->LoadFriends(user, SocialBoolNote("friends"));
    }
    EXPECT_EQ(AdvanceAndDeliver(2.0), 0);
    EXPECT_EQ(AdvanceAndDeliver(1.0), 1);
    EXPECT_EQ(Seen(), (std::vector<std::string>{"friends true"}));
    ScriptRuntime::ArrayOf<SP::IUserProfile*>* friends = SocialLocalUser()->get_friends();
    ASSERT_EQ(friends->get_Length(), 3);
    std::vector<std::string> names;
    std::vector<int32_t> heights;
    for (SP::IUserProfile* profile : *friends)
    {
        names.push_back(ToUtf8(profile->get_userName()));
        heights.push_back(SocialImageHeight(profile->get_image()));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bob", "Cy"}));
    EXPECT_EQ(heights, (std::vector<int32_t>{3, 76, 4}));
}

// Overlapping friends loads count their own photos: the second, whose photos come first, neither ends the first
// early nor takes its callback.
TEST_F(SocialPlatformTest, OverlappingLoadsCountTheirOwnPhotos)
{
    SocialSignedIn(m_Host);
    m_Host.Edit(
        [](ScriptedSocialHost::Content& content)
        {
            content.friendIDs = {"a", "b"};
            content.players = {{"Ann", "a", true}, {"Bob", "b", true}};
            content.photos["a"] = SocialTestPhoto(3);
            content.photos["b"] = SocialTestPhoto(4);
        });
    m_Host.SetPhotoDelay("a", 2.0);
    SP::ISocialPlatform* platform = OE::Social::get_Active();
    platform->LoadFriends(OE::Social::get_localUser(), SocialBoolNote("first"));
    m_Host.WaitUntilIdle();
    m_Host.SetPhotoDelay("a", 0.0);
    platform->LoadFriends(OE::Social::get_localUser(), SocialBoolNote("second"));
    EXPECT_EQ(AdvanceAndDeliver(0.0), 0);
    EXPECT_EQ(AdvanceAndDeliver(2.0), 2);
    EXPECT_EQ(Seen(), (std::vector<std::string>{"first true", "second true"}));
    EXPECT_EQ(SocialLocalUser()->get_friends()->get_Length(), 2);
}

// Players by id: an empty id list answers the callback without clearing the users; a failed query is a failure.
TEST_F(SocialPlatformTest, PlayerLoadsWithoutIdsOrWithAFailedQuery)
{
    SocialSignedIn(m_Host);
    GC::GameCenterPlatform::s_users = ScriptRuntime::ArrayOf<SP::Impl::UserProfile*>::New(2);
    OE::Social::get_Active()->LoadUsers(ScriptRuntime::ArrayOf<System::String*>::New(0), SocialProfilesNote("users"));
    EXPECT_EQ(AdvanceAndDeliver(0.0), 1);
    EXPECT_EQ(Seen(), (std::vector<std::string>{"users 2"}));

    m_Host.Edit(
        [](ScriptedSocialHost::Content& content)
        {
            content.friendIDs = {"a"};
            content.failing.insert("LoadPlayers");
        });
    OE::Social::get_Active()->LoadFriends(OE::Social::get_localUser(), SocialBoolNote("friends"));
    EXPECT_EQ(AdvanceAndDeliver(0.0), 1);
    EXPECT_EQ(Seen().back(), "friends false");
}

// Progress goes to the service only when it raises what the cache holds; an id the cache lacks is made with the
// default banner flag; a reset leaves the cache as it was.
TEST_F(SocialPlatformTest, ProgressIsSentOnlyWhenItRises)
{
    SocialSignedIn(m_Host);
    m_Host.Edit([](ScriptedSocialHost::Content& content) { content.achievements = {{"half", 50.0}, {"done", 100.0}}; });
    OE::Social::LoadAchievements(SocialAchievementsNote("loaded"));
    EXPECT_EQ(AdvanceAndDeliver(0.0), 1);
    GC::GameCenterPlatform::ShowDefaultAchievementCompletionBanner(true);

    struct Case
    {
        const char* id;
        double percent;
        const char* seen;
        size_t sent;
    };
    const Case cases[] = {
        {"half", 50.0, "progress false", 0}, {"half", 60.0, "progress true", 1},  {"done", 100.0, "progress false", 1},
        {"new", 10.0, "progress true", 2},   {"half", 60.0, "progress false", 2},
    };
    for (const Case& c : cases)
    {
        OE::Social::ReportProgress(Str(c.id), c.percent, SocialBoolNote("progress"));
        EXPECT_EQ(AdvanceAndDeliver(0.0), 1) << c.id << " " << c.percent;
        EXPECT_EQ(Seen().back(), c.seen) << c.id << " " << c.percent;
        EXPECT_EQ(m_Host.GetSent().achievementReports.size(), c.sent) << c.id << " " << c.percent;
        if (c.percent == 10.0)
        {
            EXPECT_TRUE(m_Host.GetSent().achievementReports.back().showsCompletionBanner);
        }
    }
    GC::GameCenterPlatform::ResetAllAchievements(SocialBoolNote("reset"));
    EXPECT_EQ(AdvanceAndDeliver(0.0), 1);
    EXPECT_EQ(Seen().back(), "reset true");
    OE::Social::ReportProgress(Str("half"), 60.0, SocialBoolNote("progress"));
    EXPECT_EQ(AdvanceAndDeliver(0.0), 1);
    EXPECT_EQ(Seen().back(), "progress false");
    EXPECT_EQ(m_Host.GetSent().achievementReports.size(), 2u);
}

// A leaderboard load fills scores, the local score, the range and the title before its callback says true;
// Loading answers while the load runs; a board disposed before its result keeps what it had and no callback runs.
TEST_F(SocialPlatformTest, LeaderboardLoadsFillTheBoardBeforeTheCallback)
{
    SocialSignedIn(m_Host);
    m_Host.Edit(
        [](ScriptedSocialHost::Content& content)
        {
            SocialLeaderboardResult board;
            board.scores = {{"hi", (int64_t(1) << 32) + 5, 0.0, "4294967301", "a", 1}, {"hi", 30, 0.0, "30", "b", 2}};
            board.localPlayerScore = SocialScore{"hi", 30, 0.0, "30", "b", 2};
            board.maxRange = 99;
            board.title = "High scores";
            content.leaderboards["hi"] = board;
        });
    m_Host.SetDelay(1.0);
    auto* board = ScriptRuntime::New<SP::Impl::Leaderboard>();
    board->set_id(Str("hi"));
    SP::ISocialPlatform* platform = OE::Social::get_Active();
    auto* gamecenter = reinterpret_cast<GC::GameCenterPlatform*>(platform->AsObject());
    board->LoadScores(SP::BoolCallback::FromLambda(
        [board](bool value)
        {
            SocialPlatformTest::Note(std::string(value ? "true" : "false") + " with " +
                                     std::to_string(board->get_scores()->get_Length()) + " scores, '" +
                                     ToUtf8(board->get_title()) + "', range " + std::to_string(board->get_maxRange()));
        }));
    EXPECT_TRUE(gamecenter->GetLoading(board));
    EXPECT_FALSE(gamecenter->GetLoading(ScriptRuntime::New<SP::Impl::Leaderboard>()));
    EXPECT_EQ(AdvanceAndDeliver(1.0), 1);
    EXPECT_EQ(Seen(), (std::vector<std::string>{"true with 2 scores, 'High scores', range 99"}));
    EXPECT_FALSE(gamecenter->GetLoading(board));
    EXPECT_EQ(board->get_scores()->Data()[0]->get_value(), (int64_t(1) << 32) + 5);
    EXPECT_EQ(board->get_localUserScore()->get_value(), 30);
    EXPECT_EQ(GC::GameCenterPlatform::m_GcBoards->get_Count(), 0);

    // Disposed while loading: the late result changes nothing and calls nobody.
    auto* second = ScriptRuntime::New<SP::Impl::Leaderboard>();
    second->set_id(Str("hi"));
    second->LoadScores(SocialBoolNote("second"));
    GC::GcLeaderboard* pending = GC::GameCenterPlatform::m_GcBoards->get_Item(0);
    EXPECT_TRUE(pending->Loading());
    EXPECT_TRUE(pending->Contains(second));
    EXPECT_FALSE(pending->Contains(board));
    pending->Dispose();
    EXPECT_FALSE(pending->Loading());
    EXPECT_EQ(AdvanceAndDeliver(1.0), 1);
    EXPECT_EQ(Seen().size(), 1u);
    EXPECT_EQ(second->get_scores()->get_Length(), 0);
    EXPECT_EQ(ToUtf8(second->get_title()), "Invalid");
}

// A trigger with nothing cleared before it still answers, with an empty list; a load of no board is refused
// before it holds a callback or an entry.
TEST_F(SocialPlatformTest, TriggersBeforeAnyClearAndLoadsOfNoBoard)
{
    SocialSignedIn(m_Host);
    m_Host.SetDelay(5.0);
    LogCapture log;
    SP::ISocialPlatform* platform = OE::Social::get_Active();
    auto* gamecenter = reinterpret_cast<GC::GameCenterPlatform*>(platform->AsObject());
    gamecenter->LoadAchievementDescriptions(
        System::Action<ScriptRuntime::ArrayOf<SP::IAchievementDescription*>*>::FromLambda(
            [](ScriptRuntime::ArrayOf<SP::IAchievementDescription*>* descriptions)
            {
                SocialPlatformTest::Note(
                    "descriptions " + (descriptions != nullptr ? std::to_string(descriptions->get_Length()) : "null"));
            }));
    GC::GameCenterPlatform::TriggerAchievementDescriptionCallback();
    EXPECT_EQ(Seen(), (std::vector<std::string>{"descriptions 0"}));
    EXPECT_EQ(log.Count("No achivevement descriptions returned"), 1);

    EXPECT_THROW(gamecenter->LoadScores(static_cast<SP::ILeaderboard*>(nullptr), SocialBoolNote("none")),
                 ScriptRuntime::ScriptException);
    EXPECT_TRUE(GC::GameCenterPlatform::m_GcBoards == nullptr || GC::GameCenterPlatform::m_GcBoards->get_Count() == 0);
    GC::GameCenterPlatform::LeaderboardCallbackWrapper(true);
    EXPECT_EQ(Seen().size(), 1u);
}

// At the engine's clean-up the host's thread stops with completions still due, and nothing it would have
// delivered reaches a script afterwards.
TEST_F(SocialPlatformTest, CleanUpLeavesNoScriptCallBehind)
{
    SocialSignedIn(m_Host);
    m_Host.SetDelay(5.0);
    OE::Social::ReportScore(1, Str("board"), SocialBoolNote("score"));
    OE::Social::LoadAchievements(SocialAchievementsNote("achievements"));
    EXPECT_EQ(m_Host.GetPendingCount(), 2u);
    ::GameCenterPlatform::Get().Reset();
    m_Host.Advance(10.0);
    Frame();
    Frame();
    EXPECT_TRUE(Seen().empty());
    EXPECT_EQ(Queued(), 0u);
}
