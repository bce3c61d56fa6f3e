/*
 * Runs a social service host against a text file in a temporary folder made afresh for each test,
 * with a clock the test sets. A test makes a host with Make, signs in, then reports or loads
 * records; another host made on the same folder plays a later start and finds what the earlier one
 * stored. The helpers turn completions into return values, which works because the host answers
 * before the request returns.
 */
#include "Platform/Services/LocalSocialHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
class LocalSocialHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the six X characters, so the pattern has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/local-social-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_Folder); }

    std::unique_ptr<LocalSocialHost> Make()
    {
        // The clock reads m_Now through the fixture at every call, so a test can move time for a
        // host it has already made. The host must therefore not outlive the fixture.
        return std::make_unique<LocalSocialHost>(m_Folder, "Grum Device", "G:1", [this] { return m_Now; });
    }
    static SocialError Report(LocalSocialHost& host, const std::string& id, double percent)
    {
        SocialAchievement achievement;
        achievement.identifier = id;
        achievement.percentComplete = percent;
        // Starts as an error, because an empty SocialError means success: a completion that never
        // ran then shows up as a failure.
        SocialError error = std::string("not answered");
        // The completion writes to a local by reference, so it must run before this function
        // returns.
        host.ReportAchievement(achievement, [&](const SocialError& e) { error = e; });
        return error;
    }
    static SocialError Score(LocalSocialHost& host, const std::string& category, int64_t value)
    {
        SocialError error = std::string("not answered");
        host.ReportScore(category, value, [&](const SocialError& e) { error = e; });
        return error;
    }
    static SocialLeaderboardResult Scores(LocalSocialHost& host, SocialLeaderboardQuery query)
    {
        SocialLeaderboardResult result;
        host.LoadScores(query, [&](SocialLeaderboardResult r, const SocialError& e) {
            EXPECT_FALSE(e) << *e;
            result = std::move(r);
        });
        return result;
    }
    static void SignIn(LocalSocialHost& host)
    {
        bool signedIn = false;
        host.Authenticate([&](bool ok) { signedIn = ok; });
        ASSERT_TRUE(signedIn);
    }

    std::string m_Folder;
    // Seconds; the damaged-file test writes the same moment as 1700000000 in its records.
    double m_Now = 1.7e9;
};
} // namespace

// Nothing is answered for a player who has not signed in; once signed in, the player has the device's name.
TEST_F(LocalSocialHostTest, ReportsWaitForTheSignIn)
{
    auto host = Make();
    EXPECT_TRUE(host->IsAvailable());
    EXPECT_FALSE(host->GetLocalPlayer().authenticated);
    EXPECT_EQ(host->GetLocalPlayer().alias, "");
    EXPECT_EQ(Report(*host, "com.orringames.grum.first", 100.0),
              SocialError("ReportAchievement: the local player is not signed in"));
    EXPECT_EQ(Score(*host, "Highscore", 10), SocialError("ReportScore: the local player is not signed in"));
    // Neither making a host nor the two refused reports may create the file.
    EXPECT_FALSE(std::filesystem::exists(m_Folder + "/" + LocalSocialHost::kFileName));

    SignIn(*host);
    SocialLocalPlayer player = host->GetLocalPlayer();
    EXPECT_TRUE(player.authenticated);
    EXPECT_EQ(player.alias, "Grum Device");
    EXPECT_EQ(player.playerID, "G:1");
}

// Progress only rises, a leaderboard keeps the best, and a later start of the device finds both; a reset clears
// the achievements alone.
TEST_F(LocalSocialHostTest, WhatIsReportedOutlivesTheProcess)
{
    {
        // The inner scope destroys this host before the next one is made, so what the next one
        // loads can only come from the file.
        auto host = Make();
        SignIn(*host);
        EXPECT_FALSE(Report(*host, "a.half", 50.0));
        EXPECT_FALSE(Report(*host, "a.half", 20.0)); // taken, and changes nothing
        EXPECT_FALSE(Report(*host, "a.done", 100.0));
        EXPECT_FALSE(Score(*host, "Highscore", 296));
        // Accepted without an error, yet 296 stays the stored value, as the board shows further
        // down.
        EXPECT_FALSE(Score(*host, "Highscore", 100));
        // Records in the file are fields separated by spaces, so an identifier holding a space
        // would read back as two fields.
        EXPECT_EQ(Report(*host, "has space", 10.0),
                  SocialError("ReportAchievement: 'has space' is not an achievement identifier"));
        EXPECT_EQ(Report(*host, "a.over", 101.0),
                  SocialError("ReportAchievement: the percentage lies outside 0 to 100"));
        EXPECT_EQ(Score(*host, "", 1), SocialError("ReportScore: '' is not a leaderboard category"));
    }
    auto again = Make();
    SignIn(*again);
    std::vector<SocialAchievement> kept;
    again->LoadAchievements([&](std::vector<SocialAchievement> a, const SocialError& e) {
        EXPECT_FALSE(e);
        kept = std::move(a);
    });
    // Two records for five reports: the lower percentage made no second entry, and the two refused
    // identifiers left none.
    ASSERT_EQ(kept.size(), 2u);
    // a.done comes first although a.half was reported before it, so the list does not follow the
    // order of reporting.
    EXPECT_EQ(kept[0].identifier, "a.done");
    EXPECT_TRUE(kept[0].completed);
    EXPECT_EQ(kept[1].identifier, "a.half");
    EXPECT_DOUBLE_EQ(kept[1].percentComplete, 50.0);
    EXPECT_FALSE(kept[1].completed);
    EXPECT_DOUBLE_EQ(kept[1].lastReportedDate, m_Now);

    SocialLeaderboardQuery query;
    query.category = "Highscore";
    SocialLeaderboardResult board = Scores(*again, query);
    ASSERT_EQ(board.scores.size(), 1u);
    EXPECT_EQ(board.scores[0].value, 296);
    EXPECT_EQ(board.scores[0].formattedValue, "296");
    EXPECT_EQ(board.scores[0].rank, 1);
    EXPECT_EQ(board.scores[0].playerID, "G:1");
    ASSERT_TRUE(board.localPlayerScore);
    EXPECT_EQ(board.maxRange, 1u);

    SocialError reset = std::string("not answered");
    again->ResetAchievements([&](const SocialError& e) { reset = e; });
    EXPECT_FALSE(reset);
    // Another host on the same folder shows that the reset reached the file and not just the
    // memory of the host that made it. The vector still holds two entries here, so finding it
    // empty also proves that the completion ran.
    auto third = Make();
    SignIn(*third);
    third->LoadAchievements([&](std::vector<SocialAchievement> a, const SocialError&) { kept = std::move(a); });
    EXPECT_TRUE(kept.empty());
    EXPECT_EQ(Scores(*third, query).scores.size(), 1u);
}

// A leaderboard's time scope, rank range and named players decide whether the player's best is on it.
TEST_F(LocalSocialHostTest, TheQueryDecidesWhatTheBoardShows)
{
    auto host = Make();
    SignIn(*host);
    ASSERT_FALSE(Score(*host, "Highscore", 500));
    // The score is now 172800 seconds old: too old for the day scope, still inside the 604800
    // seconds of a week.
    m_Now += 2 * 24 * 3600.0; // two days later

    struct Case
    {
        const char* name;
        int32_t timeScope;
        // First rank wanted. The only player has rank 1, so a range starting at 2 shows nothing.
        int32_t rangeFrom;
        // When players are named, the list decides and the rank range does not: G:1 is shown with
        // rangeFrom 5 although its rank is 1.
        std::vector<std::string> players;
        size_t shown;
    } cases[] = {
        {"all time", 2, 1, {}, 1},  {"this week", 1, 1, {}, 1},          {"today", 0, 1, {}, 0},
        {"ranks 2 on", 2, 2, {}, 0}, {"the player named", 2, 5, {"G:1"}, 1}, {"others named", 2, 1, {"G:2"}, 0},
    };
    for (const Case& c : cases)
    {
        SocialLeaderboardQuery query;
        query.category = "Highscore";
        query.timeScope = c.timeScope;
        query.rangeFrom = c.rangeFrom;
        query.playerIDs = c.players;
        EXPECT_EQ(Scores(*host, query).scores.size(), c.shown) << c.name;
    }
    SocialLeaderboardQuery other;
    other.category = "Distance";
    // A category without a score gives an empty board, not an error; Scores itself checks that no
    // error came.
    EXPECT_TRUE(Scores(*host, other).scores.empty());
}

// A damaged line is left out with a message; the records around it load.
TEST_F(LocalSocialHostTest, ADamagedLineLosesOnlyItself)
{
    {
        // The stream closes at the end of this scope, which flushes the records before the host
        // reads them.
        std::ofstream file(m_Folder + "/" + LocalSocialHost::kFileName);
        file << "achievement a.one 40 1700000000\n"
                "achievement a.two lots 1700000000\n"
                "score Highscore 77 1700000000 extra\n"
                "score Distance 235 1700000000\n";
    }
    // The host reads its file while it is being made, before any sign-in, so the capture has to
    // start ahead of Make.
    testing::internal::CaptureStderr();
    auto host = Make();
    std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("social-service.txt line 2 is not a social service record"), std::string::npos);
    EXPECT_NE(messages.find("line 3"), std::string::npos);
    SignIn(*host);
    std::vector<SocialAchievement> kept;
    host->LoadAchievements([&](std::vector<SocialAchievement> a, const SocialError&) { kept = std::move(a); });
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].identifier, "a.one");
    SocialLeaderboardQuery query;
    query.category = "Distance";
    // Distance stands after both damaged lines, so finding it shows that reading went on past
    // them.
    EXPECT_EQ(Scores(*host, query).scores.size(), 1u);
}
