#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Core/ScriptPlatformServices.h"
#include "Runtime/Misc/QueuedApplicationEvents.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "ScriptApi/Services/ADInterstitialAd.h"
#include "ScriptApi/Services/Screen.h"
#include "Tests/ScriptApi/Services/ServicesTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace OE = OrrinEngine;

namespace
{
// A shell's ads that record their calls: handles are addresses of the fixture's flags.
std::vector<std::string>& AdCalls()
{
    static std::vector<std::string> calls;
    return calls;
}
bool s_AdLoaded = false;

class ADInterstitialAdTest : public ServicesTest
{
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        AdCalls().clear();
        s_AdLoaded = false;
        OE::ADInterstitialAd::onInterstitialWasLoaded = nullptr;
        ResetQueuedApplicationEvents();
    }
    void TearDown() override
    {
        OE::ADInterstitialAd::onInterstitialWasLoaded = nullptr;
        ResetQueuedApplicationEvents();
        ServicesTest::TearDown();
    }

    static void InstallTabletAds()
    {
        ScriptInterstitialAdService& ads = GetScriptPlatformServices().interstitialAds;
        ads.create = [](bool autoReload) -> void* {
            AdCalls().push_back(autoReload ? "create 1" : "create 0");
            return &s_AdLoaded;
        };
        ads.show = [](void*) { AdCalls().push_back("show"); };
        ads.reload = [](void*) { AdCalls().push_back("reload"); };
        ads.isLoaded = [](void* ad) { return *static_cast<bool*>(ad); };
        ads.destroy = [](void*) { AdCalls().push_back("destroy"); };
    }

    static ScriptingMethodPtr StaticMethod(const char* className, const char* name)
    {
        return ScriptingClassFindMethod(FindScriptingClass("OrrinEngine.dll", "OrrinEngine", className), name, 0);
    }
};

// Where ads are not available (a phone, or no shell) creation says so and gives null, and every later call on
// that null handle is harmless: not loaded, Show logs its message each time, reload and the finaliser do nothing.
TEST_F(ADInterstitialAdTest, WithoutAdsEveryCallIsHarmless)
{
    LogCapture log;
    auto* ad = ScriptRuntime::New<OE::ADInterstitialAd>(true);
    EXPECT_EQ(ad->interstitialView, nullptr);
    EXPECT_NE(log.Console().find("ADInterstitialAd is not available.\n"), std::string::npos);
    EXPECT_FALSE(ad->get_loaded());
    ad->Show();
    ad->Show();
    ad->ReloadAd();
    ad->FinalizeOverride();
    EXPECT_EQ(log.Count("Calling ADInterstitialAd.Show() when the ad is not loaded"), 2);
}

// On a tablet the handle reaches the shell: Show before the load logs and shows nothing, after it shows.
TEST_F(ADInterstitialAdTest, ShowsOnlyALoadedAd)
{
    InstallTabletAds();
    LogCapture log;
    auto* ad = ScriptRuntime::New<OE::ADInterstitialAd>(true);
    ASSERT_EQ(ad->interstitialView, &s_AdLoaded);
    ad->Show();
    EXPECT_TRUE(log.ContainsPart("Calling ADInterstitialAd.Show() when the ad is not loaded"));
    s_AdLoaded = true;
    ad->Show();
    ad->ReloadAd();
    ad->FinalizeOverride();
    EXPECT_EQ(AdCalls(), (std::vector<std::string>{"create 1", "show", "reload", "destroy"}));
}

// Loads that arrive between two frames call the script side once, and both listeners hear it in the order they
// were added; events of one frame go in the table's order whatever order they came in, and an event whose
// script method is missing (the banner's class is not in the script API) is dropped with one warning.
TEST_F(ADInterstitialAdTest, QueuedEventsReachTheScriptsOncePerFrame)
{
    static std::vector<std::string> heard;
    heard.clear();
    OE::ADInterstitialAd::onInterstitialWasLoaded = reinterpret_cast<OE::InterstitialWasLoadedDelegate*>(
        System::Delegate::Combine(
            OE::InterstitialWasLoadedDelegate::FromLambda<OE::InterstitialWasLoadedDelegate>(
                [] { heard.push_back("first listener"); }),
            OE::InterstitialWasLoadedDelegate::FromLambda<OE::InterstitialWasLoadedDelegate>(
                [] { heard.push_back("second listener"); })));
    auto* displays = OE::DisplaysUpdatedDelegate::FromLambda<OE::DisplaysUpdatedDelegate>(
        [] { heard.push_back("displays"); });
    OE::Display::add_onDisplaysUpdated(displays);

    const ScriptingMethodPtr methods[kQueuedApplicationEventCount] = {
        StaticMethod("Display", "FireDisplaysUpdated"), kScriptingNoMethod, kScriptingNoMethod,
        StaticMethod("ADInterstitialAd", "FireInterstitialWasLoaded")};
    ASSERT_NE(methods[0], kScriptingNoMethod);
    ASSERT_NE(methods[3], kScriptingNoMethod);

    LogCapture log;
    QueueInterstitialLoadedEvent();
    QueueBannerLoadedEvent();
    QueueBannerLoadedEvent();
    QueueInterstitialLoadedEvent();
    QueueDisplaysUpdatedEvent();
    DeliverQueuedApplicationEventsTo(methods);
    EXPECT_EQ(heard, (std::vector<std::string>{"displays", "first listener", "second listener"}));
    DeliverQueuedApplicationEventsTo(methods);
    EXPECT_EQ(heard.size(), 3u);
    QueueBannerLoadedEvent();
    DeliverQueuedApplicationEventsTo(methods);
    const std::string warnings = log.Console() + (log.Warnings().empty() ? "" : log.Warnings()[0]);
    EXPECT_NE(warnings.find("ADBannerView.FireBannerWasLoaded is missing"), std::string::npos) << warnings;
    EXPECT_LE(log.Warnings().size(), 1u);
    EXPECT_FALSE(IsApplicationEventQueued(kQueuedBannerLoaded));
    OE::Display::remove_onDisplaysUpdated(displays);
}

// A listener that throws is reported by the invocation; the next notification is delivered normally.
TEST_F(ADInterstitialAdTest, AThrowingListenerDoesNotStopLaterNotifications)
{
    static int calls;
    calls = 0;
    OE::ADInterstitialAd::onInterstitialWasLoaded =
        OE::InterstitialWasLoadedDelegate::FromLambda<OE::InterstitialWasLoadedDelegate>([] {
            if (++calls == 1)
                ScriptRuntime::RaiseInvalidOperationException("listener failed");
        });
    const ScriptingMethodPtr methods[kQueuedApplicationEventCount] = {
        kScriptingNoMethod, kScriptingNoMethod, kScriptingNoMethod,
        StaticMethod("ADInterstitialAd", "FireInterstitialWasLoaded")};
    LogCapture log;
    QueueInterstitialLoadedEvent();
    DeliverQueuedApplicationEventsTo(methods);
    EXPECT_TRUE(log.ContainsPart("listener failed"));
    QueueInterstitialLoadedEvent();
    DeliverQueuedApplicationEventsTo(methods);
    EXPECT_EQ(calls, 2);
}
} // namespace
