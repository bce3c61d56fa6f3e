#include "Classes/OrrinAds.h"
#include "Classes/ShellServiceHooks.h"
#include "Platform/Host/HostClock.h"
#include "Platform/Host/HostDeviceProfile.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Platform/Host/HostRunLoop.h"

#include <gtest/gtest.h>

namespace
{
class AdsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedProfile = HostCurrentDeviceProfile();
        HostCurrentDeviceProfile().idiom = kHostIdiomTablet;
        HostRunLoop::SetMain(&m_Loop);
        AdProvider::Shared().GetConfig() = AdProviderConfig();
        ShellServiceHooks& hooks = GetShellServiceHooks();
        hooks.setPaused = [this](bool p) { m_Events.push_back(p ? "pause" : "resume"); };
        hooks.interstitialLoaded = [this] { m_Events.push_back("loaded"); };
        hooks.bannerLoaded = [this] { m_Events.push_back("banner loaded"); };
        hooks.bannerActionFinished = [this] { m_Events.push_back("banner clicked"); };
        OrrinInterstitialAd::s_PresentationState = OrrinInterstitialAd::kIdle;
    }
    void TearDown() override
    {
        m_Loop.RunOneTurn();
        GetShellServiceHooks() = ShellServiceHooks();
        HostRunLoop::SetMain(nullptr);
        HostCurrentDeviceProfile() = m_SavedProfile;
        AdProvider::Shared().GetConfig() = AdProviderConfig();
    }
    void RunFor(double seconds) { m_Loop.RunUntil(m_Clock.Now() + seconds); }

    HostDeviceProfile m_SavedProfile;
    HostVirtualClock m_Clock;
    HostRunLoop m_Loop{m_Clock};
    std::vector<std::string> m_Events;
};

// The ad loads after the delay; shown, it pauses the engine once the main view has gone and resumes it when the
// view comes back; with auto reload a new ad loads after it. It hears only those two appearance changes, and
// nothing once it is gone.
TEST_F(AdsTest, InterstitialCoversAndPauses)
{
    OrrinInterstitialAd* ad = InterstitialAdCreate(true);
    ASSERT_NE(ad, nullptr);
    HostNotificationCenter& center = HostNotificationCenter::Default();
    EXPECT_TRUE(center.IsObserving(ad, "kOrrinMainViewDidDisappear"));
    EXPECT_TRUE(center.IsObserving(ad, "kOrrinMainViewWillAppear"));
    EXPECT_FALSE(center.IsObserving(ad, "kOrrinMainViewDidAppear"));
    EXPECT_FALSE(center.IsObserving(ad, "kOrrinMainViewWillDisappear"));
    EXPECT_FALSE(InterstitialAdIsLoaded(ad));
    RunFor(0.4);
    EXPECT_FALSE(InterstitialAdIsLoaded(ad));
    RunFor(0.2);
    EXPECT_TRUE(InterstitialAdIsLoaded(ad));
    EXPECT_EQ(m_Events, std::vector<std::string>{"loaded"});

    InterstitialAdShow(ad);
    EXPECT_EQ(OrrinInterstitialAd::s_PresentationState, OrrinInterstitialAd::kCovering);
    EXPECT_EQ(m_Events.back(), "pause");
    RunFor(AdProvider::Shared().GetConfig().interstitialShowSeconds + 0.1);
    EXPECT_EQ(OrrinInterstitialAd::s_PresentationState, OrrinInterstitialAd::kIdle);
    RunFor(1);
    EXPECT_EQ(m_Events, (std::vector<std::string>{"loaded", "pause", "resume", "loaded"}));
    EXPECT_TRUE(InterstitialAdIsLoaded(ad));
    InterstitialAdDestroy(ad);
    EXPECT_FALSE(center.IsObserving(ad, "kOrrinMainViewDidDisappear"));
    EXPECT_FALSE(center.IsObserving(ad, "kOrrinMainViewWillAppear"));
}

// Without auto reload a finished ad leaves no ad until the engine asks for one.
TEST_F(AdsTest, NoAutoReload)
{
    AdProvider::Shared().GetConfig().interstitialShowSeconds = 0;
    OrrinInterstitialAd* ad = InterstitialAdCreate(false);
    RunFor(1);
    InterstitialAdShow(ad);
    ad->view()->Close();
    RunFor(1);
    EXPECT_FALSE(InterstitialAdIsLoaded(ad));
    InterstitialAdReload(ad);
    RunFor(1);
    EXPECT_TRUE(InterstitialAdIsLoaded(ad));
    InterstitialAdDestroy(ad);
}

// No fill: the error is reported and a new request follows; showing an ad that did not load changes nothing,
// so a later disappearance of the main view does not pause the engine.
TEST_F(AdsTest, NoFillRetriesAndShowDoesNothing)
{
    AdProvider::Shared().GetConfig().interstitialFill = false;
    OrrinInterstitialAd* ad = InterstitialAdCreate(true);
    RunFor(0.6);
    EXPECT_FALSE(InterstitialAdIsLoaded(ad));
    EXPECT_EQ(AdProvider::Shared().GetPendingCount(), 1u);
    InterstitialAdShow(ad);
    EXPECT_EQ(OrrinInterstitialAd::s_PresentationState, OrrinInterstitialAd::kIdle);
    HostNotificationCenter::Default().Post("kOrrinMainViewDidDisappear", nullptr);
    EXPECT_TRUE(m_Events.empty());
    InterstitialAdDestroy(ad);
    EXPECT_EQ(AdProvider::Shared().GetPendingCount(), 0u);
}

// On a phone there is no interstitial and every entry ignores the null handle.
TEST_F(AdsTest, PhoneHasNoInterstitial)
{
    HostCurrentDeviceProfile().idiom = kHostIdiomPhone;
    EXPECT_FALSE(InterstitialAdAvailable());
    testing::internal::CaptureStderr();
    OrrinInterstitialAd* ad = InterstitialAdCreate(true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ADInterstitialAd is not available.\n");
    EXPECT_EQ(ad, nullptr);
    InterstitialAdShow(ad);
    InterstitialAdReload(ad);
    EXPECT_FALSE(InterstitialAdIsLoaded(ad));
    InterstitialAdDestroy(ad);
}

// Banner centres for every layout code, standard and medium rectangle, in a 1024 x 768 parent.
TEST_F(AdsTest, BannerLayoutCodes)
{
    HostView parent(HostRect{{0, 0}, {1024, 768}});
    struct Case
    {
        int type, code;
        float x, y;
    } cases[] = {
        {0, 0, 512, 16},    {0, 1, 512, 752},    {0, 5, 512, 752},    {0, 10, 512, 16},  {0, -1, 512, 300},
        {1, 0, 150, 125},   {1, 1, 150, 643},    {1, 2, 150, 384},    {1, 4, 874, 125},  {1, 5, 874, 643},
        {1, 6, 874, 384},   {1, 8, 512, 125},    {1, 9, 512, 643},    {1, 10, 512, 384}, {1, -1, 100, 300},
        {1, 3, 150, 300},   {1, 12, 100, 125},
    };
    AdProvider::Shared().GetConfig().bannerLandscape.height = 32;
    for (const Case& c : cases)
    {
        OrrinADBanner banner(&parent, c.code, c.type);
        banner.view()->currentLandscape = true;
        banner.positionForUserLayout(HostPoint{100, 300});
        banner.showBanner(true);
        HostRect f = banner.view()->GetFrame();
        EXPECT_FLOAT_EQ(f.origin.x + f.size.width / 2, c.x) << c.type << " " << c.code;
        EXPECT_FLOAT_EQ(f.origin.y + f.size.height / 2, c.y) << c.type << " " << c.code;
        banner.showBanner(false);
        f = banner.view()->GetFrame();
        EXPECT_FLOAT_EQ(f.origin.y + f.size.height / 2, 768 + f.size.height) << c.type << " " << c.code;
    }
}

// Banner events: load, a tap that stays in the application pauses until its action ends, a failure hides it.
TEST_F(AdsTest, BannerEvents)
{
    HostView parent(HostRect{{0, 0}, {320, 480}});
    OrrinADBanner banner(&parent, 1);
    banner.showBanner(true);
    RunFor(1);
    banner.view()->Tap(false);
    banner.view()->FinishAction();
    banner.view()->Tap(true);
    EXPECT_EQ(m_Events, (std::vector<std::string>{"banner loaded", "pause", "resume", "banner clicked"}));
    HostNotificationCenter::Default().Post("kOrrinViewWillRotate", nullptr);
    EXPECT_TRUE(banner.view()->IsHidden());
    HostNotificationCenter::Default().Post("kOrrinViewDidRotate", nullptr);
    EXPECT_FALSE(banner.view()->IsHidden());
    banner.bannerViewDidFailToReceiveAd("gone");
    EXPECT_FALSE(banner.adVisible());
    EXPECT_GE(banner.view()->GetFrame().origin.y, 480);
}
} // namespace
