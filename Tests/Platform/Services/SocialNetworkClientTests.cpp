#include "Platform/Host/HostClock.h"
#include "Platform/Host/HostRunLoop.h"
#include "Platform/Services/SocialNetworkClient.h"

#include <gtest/gtest.h>

#include <string>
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

}
