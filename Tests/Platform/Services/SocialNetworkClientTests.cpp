#include "Platform/Host/HostClock.h"
#include "Platform/Host/HostRunLoop.h"
#include "Platform/Services/SocialNetworkClient.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// The local social network client: each login outcome arrives after its delay on the loop's clock, and the friends
// list belongs to the logged-in player.

namespace SocialNetworkClientTestsLocal
{

using Outcome = SocialNetworkConfig::LoginOutcome;

class SocialNetworkClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        client.Reset();
        client.GetConfig() = SocialNetworkConfig();
        client.GetConfig().delay = 0.5;
        client.GetConfig().friends = {{"200", "Ann"}, {"300", "Bob"}};
        client.SetRunLoop(&loop);
    }
    void TearDown() override
    {
        client.Reset();
        client.SetRunLoop(nullptr);
    }
    void Run(double seconds) { loop.RunUntil(clock.Now() + seconds); }

    HostVirtualClock clock;
    HostRunLoop loop{clock};
    SocialNetworkClient& client = SocialNetworkClient::Shared();
};

// One case per outcome: what the completion hears and what the client holds afterwards.
TEST_F(SocialNetworkClientTest, LoginOutcomes)
{
    struct Case
    {
        Outcome outcome;
        bool loggedIn;
        std::string error;
        size_t friends;
    };
    for (const Case& c : {Case{Outcome::kLoggedIn, true, "", 2}, Case{Outcome::kCancelled, false, "", 0},
                          Case{Outcome::kFailing, false, "The social network refused the login.", 0}})
    {
        client.Reset();
        client.GetConfig().login = c.outcome;
        int answers = 0;
        std::string error = "(none)";
        ASSERT_TRUE(client.Login("public_profile", [&](const SocialNetworkLoginResult& result) {
            ++answers;
            error = result.error;
        }));
        Run(0.4);
        EXPECT_EQ(answers, 0);
        EXPECT_EQ(client.GetPendingCount(), 1u);
        Run(0.2);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(client.IsLoggedIn(), c.loggedIn);
        EXPECT_EQ(client.Friends().size(), c.friends);
        EXPECT_EQ(client.UserId().empty(), !c.loggedIn);
    }
    client.Logout();
    EXPECT_FALSE(client.IsLoggedIn());
    EXPECT_TRUE(client.AccessToken().empty());
}

// A login kept from an earlier run shows once the client is initialised; a reset cancels what is pending.
TEST_F(SocialNetworkClientTest, InitialiseAndReset)
{
    client.GetConfig().startLoggedIn = true;
    bool initialised = false;
    ASSERT_TRUE(client.Initialise([&] { initialised = true; }));
    EXPECT_FALSE(client.IsLoggedIn());
    Run(1.0);
    EXPECT_TRUE(initialised);
    EXPECT_TRUE(client.IsInitialised());
    EXPECT_TRUE(client.IsLoggedIn());
    bool answered = false;
    client.Login("", [&](const SocialNetworkLoginResult&) { answered = true; });
    client.Reset();
    Run(1.0);
    EXPECT_FALSE(answered);
    EXPECT_FALSE(client.IsInitialised());
}

// A feed post: refused while logged out, posted and kept when logged in, refused with the configured error.
TEST_F(SocialNetworkClientTest, FeedPosts)
{
    SocialNetworkFeedPost post;
    post.linkDescription = "I just earned 5";
    std::vector<std::string> answers;
    const auto feed = [&] { ASSERT_TRUE(client.Feed(post, [&](const std::string& error) { answers.push_back(error); })); };
    feed();
    Run(1.0);
    client.GetConfig().login = Outcome::kLoggedIn;
    client.Login("", nullptr);
    Run(1.0);
    feed();
    Run(1.0);
    client.GetConfig().feedError = "Rate limited";
    feed();
    Run(1.0);
    EXPECT_EQ(answers, (std::vector<std::string>{"Not logged in.", "", "Rate limited"}));
    ASSERT_EQ(client.Posts().size(), 1u);
    EXPECT_EQ(client.Posts()[0].linkDescription, "I just earned 5");
}

// A photo upload answers a response naming an error for a logged-out player or a missing token, keeps the photo
// when it went through, and fails in transport with the configured error.
TEST_F(SocialNetworkClientTest, PhotoUploads)
{
    std::vector<std::pair<std::string, std::string>> answers;
    const auto upload = [&](const std::string& token) {
        ASSERT_TRUE(client.UploadPhoto(token, "My run", {0x89, 'P', 'N', 'G'},
                                       [&](const std::string& error, const std::string& response) {
                                           answers.emplace_back(error, response);
                                       }));
        Run(1.0);
    };
    upload("local-access-token");
    client.GetConfig().login = Outcome::kLoggedIn;
    client.Login("", nullptr);
    Run(1.0);
    upload("");
    upload("session-token");
    client.GetConfig().photoError = "Could not resolve host";
    upload(client.AccessToken());
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_NE(answers[0].second.find("\"error\""), std::string::npos);
    EXPECT_NE(answers[1].second.find("\"error\""), std::string::npos);
    EXPECT_EQ(answers[2], std::make_pair(std::string(), std::string("{\"id\": \"photo-1\"}")));
    EXPECT_EQ(answers[3], std::make_pair(std::string("Could not resolve host"), std::string()));
    ASSERT_EQ(client.Photos().size(), 1u);
    EXPECT_EQ(client.Photos()[0].size(), 4u);
}

}

namespace SocialNetworkClientTestsLocal
{

// The settings file sets every value it names; a wrong line is refused with its line number and keeps the value
// it had, and the lines after it still apply.
TEST(SocialNetworkSettingsTest, ReadsTheFileAndRefusesBadLinesByNumber)
{
    SocialNetworkConfig good;
    std::vector<std::string> messages;
    EXPECT_TRUE(good.LoadFromText("# signed in\nlogin = loggedIn\nstartLoggedIn = yes\nuserId = 42\n"
                                  "friends = 200:Ann Lee, 300:Bob\ndelay = 1.5\n",
                                  "social.txt", &messages));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(good.login, Outcome::kLoggedIn);
    EXPECT_TRUE(good.startLoggedIn);
    EXPECT_EQ(good.userId, "42");
    ASSERT_EQ(good.friends.size(), 2u);
    EXPECT_EQ(good.friends[0].userId, "200");
    EXPECT_EQ(good.friends[0].name, "Ann Lee");
    EXPECT_EQ(good.friends[1].name, "Bob");
    EXPECT_EQ(good.delay, 1.5);

    SocialNetworkConfig bad;
    bad.friends = {{"9", "Kept"}};
    EXPECT_FALSE(bad.LoadFromText("login = maybe\nstartLoggedIn = often\nuserId = a b\nfriends = 200:Ann, 300\n"
                                  "delay = -1\ncolour = red\nlogin = failing\nfriends = 1:A, 1:B\n",
                                  "social.txt", &messages));
    // A key appears once: the file format refuses the second login and friends lines before any value is read.
    const std::vector<std::string> expected = {
        "social.txt:7: key 'login' repeated (first on line 1)",
        "social.txt:8: key 'friends' repeated (first on line 4)",
        "social.txt:1: login must be loggedIn, cancelled or failing",
        "social.txt:2: startLoggedIn must be yes or no",
        "social.txt:3: userId must be 1 to 64 letters, digits, '-' or '_'",
        "social.txt:4: friends must be id:name pairs separated by commas (\"300\" is not one)",
        "social.txt:5: delay must be a number of seconds from 0 to 3600",
        "social.txt:6: unknown key \"colour\"",
    };
    EXPECT_EQ(messages, expected);
    EXPECT_EQ(bad.login, Outcome::kCancelled);
    EXPECT_FALSE(bad.startLoggedIn);
    EXPECT_EQ(bad.userId, "100001");
    ASSERT_EQ(bad.friends.size(), 1u);
    EXPECT_EQ(bad.friends[0].name, "Kept");
    EXPECT_EQ(bad.delay, 0.0);

    std::vector<std::string> unread;
    EXPECT_FALSE(bad.Load(ProcessTempPath("no-such-social.txt"), &unread));
    EXPECT_EQ(unread.size(), 1u);

    SocialNetworkConfig twice;
    EXPECT_FALSE(twice.LoadFromText("friends = 1:A, 1:B\n", "s", &messages));
    EXPECT_EQ(messages.back(), "s:1: friends names the id 1 twice");
    EXPECT_TRUE(twice.friends.empty());
}

}
