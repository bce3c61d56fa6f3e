#include "Platform/Host/HostClock.h"
#include "Platform/Host/HostRunLoop.h"
#include "Platform/Services/AdColonyClient.h"
#include "Platform/Services/AdProvider.h"
#include "Platform/Services/ChartboostClient.h"
#include "Platform/Services/FlurryClient.h"
#include "Platform/Services/InMobiClient.h"
#include "Platform/Services/OrrinAdsClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The ad networks' local clients over the shared ad provider, on a virtual clock.

namespace
{

class AdNetworkClientTest : public testing::Test
{
protected:
    void SetUp() override
    {
        AdProvider::Shared().SetRunLoop(&m_Loop);
        AdProvider::Shared().GetConfig() = AdProviderConfig();
    }
    void TearDown() override
    {
        AdProvider::Shared().SetRunLoop(nullptr);
        AdProvider::Shared().GetConfig() = AdProviderConfig();
    }
    void RunFor(double seconds) { m_Loop.RunUntil(m_Clock.Now() + seconds); }

    HostVirtualClock m_Clock;
    HostRunLoop m_Loop{m_Clock};
    std::vector<std::string> m_Events;
};

// A video that cannot play while another covers the game is reported failed and stays cached, so the zone is
// not lost; a client configured again drops what its earlier set-up had pending.
TEST_F(AdNetworkClientTest, AVideoThatCannotPlayStaysCached)
{
    AdColonyClient& client = AdColonyClient::Shared();
    client.Configure("1", "app", {"zone"});
    client.OnAdAvailabilityChange = [this](bool available) { m_Events.push_back(available ? "available" : "gone"); };
    client.OnV4VCResult = [this](bool success) { m_Events.push_back(success ? "complete" : "failed"); };
    RunFor(1.0);
    ASSERT_TRUE(client.IsV4VCAvailable("zone"));
    ASSERT_TRUE(AdProvider::Shared().PlayVideo([](double, double) {}));
    client.ShowV4VC(false, "zone");
    EXPECT_TRUE(client.IsV4VCAvailable("zone"));
    EXPECT_FALSE(client.IsV4VCAvailable("other"));
    RunFor(31.0);
    client.ShowV4VC(false, "zone");
    EXPECT_FALSE(client.IsV4VCAvailable("zone"));
    RunFor(31.0);
    EXPECT_EQ(m_Events, (std::vector<std::string>{"available", "failed", "complete", "available"}));
    client.Configure("1", "app", {"zone"});
    client.Configure("1", "app", {"zone"});
    RunFor(1.0);
    EXPECT_EQ(m_Events.size(), 5u);
    client.OnAdAvailabilityChange = nullptr;
    client.OnV4VCResult = nullptr;
}

// Chartboost's video watched to its end raises the completion with the reward before the dismissal; one closed
// early is only dismissed. Its more-apps page caches and closes like an interstitial, with events of its own.
TEST_F(AdNetworkClientTest, ChartboostRaisesEachOutcomeAsAnEvent)
{
    ChartboostClient& client = ChartboostClient::Shared();
    client.init("", "", "app", "signature", true);
    const int owner = 0;
    client.didCompleteRewardedVideoEvent.Add(
        &owner, [this](const std::string& location, int32_t reward)
        { m_Events.push_back("complete " + location + " " + std::to_string(reward)); });
    client.didFinishRewardedVideoEvent.Add(&owner, [this](const std::string& location)
                                           { m_Events.push_back("finish " + location); });
    client.didCacheMoreAppsEvent.Add(&owner,
                                     [this](const std::string& location) { m_Events.push_back("more " + location); });
    client.didFinishMoreAppsEvent.Add(&owner, [this](const std::string& location)
                                      { m_Events.push_back("more done " + location); });
    client.cacheRewardedVideo("video");
    client.cacheMoreApps("menu");
    RunFor(1.0);
    client.showRewardedVideo("video");
    client.showMoreApps("menu");
    EXPECT_FALSE(client.hasCachedMoreApps("menu"));
    RunFor(31.0);
    client.cacheRewardedVideo("video");
    RunFor(1.0);
    AdProvider::Shared().GetConfig().videoWatchedSeconds = 10.0;
    client.showRewardedVideo("video");
    RunFor(11.0);
    EXPECT_EQ(m_Events, (std::vector<std::string>{"more menu", "more done menu", "complete video 1", "finish video",
                                                  "finish video"}));
    client.didCompleteRewardedVideoEvent.RemoveOwner(&owner);
    client.didFinishRewardedVideoEvent.RemoveOwner(&owner);
    client.didCacheMoreAppsEvent.RemoveOwner(&owner);
    client.didFinishMoreAppsEvent.RemoveOwner(&owner);
    EXPECT_EQ(client.didFinishRewardedVideoEvent.GetCount(), 0u);
}

// InMobi presents the ad it loaded last: a video unit's ad plays as a video, and with nothing loaded the
// presentation fails. Flurry asks for its space again after a fill failure and after its video.
TEST_F(AdNetworkClientTest, InMobiAndFlurryFollowTheirSpacesAndUnits)
{
    InMobiClient& inMobi = InMobiClient::Shared();
    inMobi.initialize("unit-i");
    inMobi.SetVideoUnit("unit-v");
    const int owner = 0;
    inMobi.interstitialDidDismissScreenEvent.Add(&owner, [this](const std::string& unit)
                                                 { m_Events.push_back("dismiss " + unit); });
    inMobi.interstitialDidFailToPresentScreenEvent.Add(&owner, [this] { m_Events.push_back("no ad"); });
    inMobi.loadInterstitialWithAppId("unit-v");
    RunFor(1.0);
    inMobi.presentInterstitial();
    EXPECT_TRUE(AdProvider::Shared().IsVideoPlaying());
    inMobi.presentInterstitial();
    RunFor(31.0);
    EXPECT_EQ(m_Events, (std::vector<std::string>{"no ad", "dismiss unit-v"}));
    inMobi.interstitialDidDismissScreenEvent.RemoveOwner(&owner);
    inMobi.interstitialDidFailToPresentScreenEvent.RemoveOwner(&owner);

    m_Events.clear();
    FlurryClient& flurry = FlurryClient::Shared();
    flurry.recacheHandler = [this](const std::string& space) { m_Events.push_back("recache " + space); };
    AdProvider::Shared().GetConfig().networks["flurry"].fill = false;
    flurry.SetAdSpaces("space-i", "space-v");
    RunFor(1.0);
    EXPECT_EQ(m_Events, (std::vector<std::string>{"recache space-i", "recache space-v"}));
    AdProvider::Shared().GetConfig().networks["flurry"].fill = true;
    flurry.fetchAdForSpace("space-v", FlurryClient::kFullScreen);
    RunFor(1.0);
    EXPECT_FALSE(flurry.isAdAvailable(AdProvider::kInterstitial));
    ASSERT_TRUE(flurry.isAdAvailable(AdProvider::kRewardedVideo));
    std::vector<FlurryClient::ShowResult> results;
    flurry.showAd(AdProvider::kInterstitial, [&](FlurryClient::ShowResult result) { results.push_back(result); });
    flurry.showAd(AdProvider::kRewardedVideo, [&](FlurryClient::ShowResult result) { results.push_back(result); });
    RunFor(31.0);
    EXPECT_EQ(results, (std::vector<FlurryClient::ShowResult>{FlurryClient::ShowResult::NotReady,
                                                              FlurryClient::ShowResult::Complete}));
    EXPECT_EQ(m_Events.back(), "recache space-v");
    flurry.recacheHandler = nullptr;
}

// The engine maker's video asked to pause the engine pauses it while it plays and resumes it before its result; a
// video that cannot play pauses nothing, and one shown without the option leaves the engine running.
TEST_F(AdNetworkClientTest, OrrinAdsPausesTheEngineWhileItsVideoPlays)
{
    OrrinAdsClient& client = OrrinAdsClient::Shared();
    client.enginePause = [this](bool paused) { m_Events.push_back(paused ? "pause" : "resume"); };
    client.allowPrecache = true;
    client.Initialize("12345", false);
    const auto show = [&](bool pause)
    {
        OrrinAdsClient::ShowOptions options;
        options.pause = pause;
        options.resultCallback = [this](OrrinAdsClient::ShowResult result)
        { m_Events.push_back(result == OrrinAdsClient::ShowResult::Finished ? "finished" : "not finished"); };
        client.Show("zone", std::move(options));
    };
    show(true);
    RunFor(1.0);
    ASSERT_TRUE(client.isReady("zone"));
    show(true);
    EXPECT_EQ(m_Events, (std::vector<std::string>{"not finished", "pause"}));
    RunFor(31.0);
    EXPECT_EQ(m_Events, (std::vector<std::string>{"not finished", "pause", "resume", "finished"}));
    m_Events.clear();
    show(false);
    RunFor(31.0);
    EXPECT_EQ(m_Events, (std::vector<std::string>{"finished"}));
    client.enginePause = nullptr;
    client.Initialize("12345", false);
}

}
