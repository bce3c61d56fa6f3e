#include "Platform/Services/AdProvider.h"

#include "Platform/Host/HostClock.h"
#include "Platform/Host/HostRunLoop.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace
{
// The settings file: every key read, bad lines reported with the defaults kept.
TEST(AdProviderTest, Config)
{
    AdProviderConfig config;
    std::vector<std::string> messages;
    std::string path = testing::TempDir() + "ads.cfg";
    std::ofstream(path) << "interstitial.fill = no\ninterstitial.delay = 2\nbanner.height = 66\n"
                           "noFillError = \"empty\"\nmediumRectangle.width = 320\n";
    EXPECT_TRUE(config.Load(path, &messages));
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(config.interstitialFill);
    EXPECT_EQ(config.interstitialDelay, 2);
    EXPECT_EQ(config.bannerPortrait.height, 66);
    EXPECT_EQ(config.mediumRectangle.width, 320);
    EXPECT_EQ(config.noFillError, "empty");
    std::remove(path.c_str());

    AdProviderConfig bad;
    EXPECT_FALSE(bad.LoadFromText("banner.delay = -1\nbanner.fill = maybe\ncolour = red\nbanner.width = 0\n", "ads",
                                  &messages));
    EXPECT_EQ(bad.bannerDelay, 0.5);
    EXPECT_TRUE(bad.bannerFill);
    EXPECT_EQ(bad.bannerPortrait.width, 320);
    EXPECT_EQ(messages.size(), 4u);
    EXPECT_FALSE(bad.Load(testing::TempDir() + "no-such-ads.cfg", &messages));
}

// Requests are answered after their delay on the loop's clock, filled or not; a cancelled one never is.
TEST(AdProviderTest, AnswersAfterDelay)
{
    HostVirtualClock clock;
    HostRunLoop loop(clock);
    AdProvider provider;
    provider.SetRunLoop(&loop);
    provider.GetConfig().bannerDelay = 1;
    provider.GetConfig().interstitialFill = false;
    std::vector<std::string> answers;
    provider.Request(AdProvider::kBanner, [&](bool filled, const std::string&) {
        answers.push_back(filled ? "banner" : "no banner");
    });
    provider.Request(AdProvider::kInterstitial, [&](bool filled, const std::string& error) {
        answers.push_back(filled ? "interstitial" : error);
    });
    AdRequestId cancelled = provider.Request(AdProvider::kBanner, [&](bool, const std::string&) {
        answers.push_back("cancelled one");
    });
    provider.Cancel(cancelled);
    loop.RunUntil(0.9);
    EXPECT_EQ(answers, std::vector<std::string>{"No ad inventory available"});
    loop.RunUntil(2);
    EXPECT_EQ(answers, (std::vector<std::string>{"No ad inventory available", "banner"}));
    EXPECT_EQ(provider.GetPendingCount(), 0u);
}
} // namespace
