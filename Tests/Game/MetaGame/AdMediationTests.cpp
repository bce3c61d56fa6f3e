#include "Game/Backend/KelnetClient/AdPriorityMessages.h"
#include "Game/Backend/Network/ConnectivityMonitor.h"
#include "Game/Backend/Network/KelnetterLink.h"
#include "Game/Backend/Network/NetworkInitialiser.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Game/MetaGame/AdvertsDebugHost.h"
#include "Game/MetaGame/GrumAdverts.h"
#include "Game/MetaGame/KQAdColony.h"
#include "Game/MetaGame/KQAdMob.h"
#include "Game/MetaGame/KQAdverts.h"
#include "Game/MetaGame/KQChartBoost.h"
#include "Game/MetaGame/KQInMobi.h"
#include "Game/MetaGame/KQVungle.h"
#include "Game/MetaGame/User.h"
#include "Game/Shared/BuildConfig.h"
#include "Game/Shared/Json.h"
#include "Platform/Host/HostClock.h"
#include "Platform/Host/HostInputEvent.h"
#include "Platform/Host/HostRunLoop.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/Services/AdColonyClient.h"
#include "Platform/Services/AdProvider.h"
#include "Platform/Services/VungleClient.h"
#include "Runtime/Core/ScriptPlatformServices.h"
#include "ScriptApi/Core/GameObject.h"
#include "Tests/Game/Shared/GameSceneTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"
#include "Tests/Support/TempFolder.h"

#include <memory>
#include <string>
#include <vector>

// The ad mediation over the local ad provider: which sectors a priority list sets up, the version and cooldown
// flags, a sector falling back along its networks, and what each network's wrapper reports.

namespace AdMediationTestsLocal
{

using Game::AdDisplayResult;
using Game::AdSector;
using Game::KQAdverts;

std::vector<AdDisplayResult> g_AdMediationResults;

// The networks' own reports are diagnostics: console text, not log messages.
int AdNetworkReportCount(const LogCapture& log, const std::string& part)
{
    int count = 0;
    for (const std::string& line : log.ConsoleLines())
        count += line.find(part) != std::string::npos;
    return count;
}

Game::AdCallback* AdMediationRecorder()
{
    return Game::AdCallback::FromLambda([](AdDisplayResult result) { g_AdMediationResults.push_back(result); });
}

int64_t g_AdMediationNowTicks = 0;

int64_t AdMediationNow(void*)
{
    return g_AdMediationNowTicks;
}

class AdMediationTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        g_AdMediationResults.clear();
        g_AdMediationNowTicks = System::DateTime(2026, 1, 1).get_Ticks();
        System::DateTime::SetUtcNowSource(&AdMediationNow, nullptr);
        GetScriptPlatformServices().hasNetworkRoute = [] { return true; };
        m_Loop = std::make_unique<HostRunLoop>(m_Clock);
        AdProvider::Shared().SetRunLoop(m_Loop.get());
        AdProvider::Shared().GetConfig() = AdProviderConfig();
        m_User = Add<Game::User>("User");
    }
    void TearDown() override
    {
        AdProvider::Shared().SetRunLoop(nullptr);
        AdProvider::Shared().GetConfig() = AdProviderConfig();
        GetScriptPlatformServices().hasNetworkRoute = nullptr;
        System::DateTime::SetUtcNowSource(nullptr, nullptr);
        GameSceneTest::TearDown();
        m_Loop.reset();
    }
    // The mediation with a list of these sectors ("Name:network,network"), flags and the providers loaded.
    KQAdverts* MediationWith(std::vector<std::string> sectors, const std::string& flags)
    {
        KQAdverts* mediation = Add<KQAdverts>("Adverts");
        ApplyList(mediation, sectors, flags);
        return mediation;
    }
    void ApplyList(KQAdverts* mediation, std::vector<std::string> sectors, const std::string& flags)
    {
        std::string json = "{\"Sectors\": [";
        for (size_t i = 0; i < sectors.size(); ++i)
        {
            const std::string& sector = sectors[i];
            const size_t colon = sector.find(':');
            std::string providers;
            size_t start = colon + 1;
            while (start <= sector.size())
            {
                size_t comma = sector.find(',', start);
                if (comma == std::string::npos)
                    comma = sector.size();
                if (comma > start)
                    providers += std::string(providers.empty() ? "" : ", ") + "\"" + sector.substr(start, comma - start) + "\"";
                start = comma + 1;
            }
            json += std::string(i ? ", " : "") + "{\"$classname\": \"KelnetClient.AdPriority.AdPriority.AdSector\", "
                    "\"Name\": \"" + sector.substr(0, colon) + "\", \"_providers\": [" + providers + "]}";
        }
        json += "], \"AdFlags\": \"" + flags + "\"}";
        auto* response = ScriptRuntime::New<KelnetClient::AdPriority::AdPriority::GetAdPriorityResponse>();
        response->Deserialise(ScriptRuntime::Cast<Game::JsonObject>(Game::Json::Deserialize(Str(json))));
        mediation->HandlePrioritySetting(response);
        RunFor(1.0);
    }
    // The build's InMobi units and Flurry spaces, one for interstitials and one for videos.
    static void LoadAdUnits()
    {
        TempFolder folder;
        ASSERT_TRUE(Game::BuildConfig::LoadSettings(
            folder.Write("BuildConfig.txt", "InMobiID = unit-i\nInMobiVideoID = unit-v\n"
                                            "FlurryInterstitialSpace = space-i\nFlurryVideoSpace = space-v\n"),
            nullptr));
    }
    void RunFor(double seconds)
    {
        m_Loop->RunUntil(m_Clock.Now() + seconds);
    }
    void PassSeconds(double seconds)
    {
        g_AdMediationNowTicks += int64_t(seconds * double(System::TimeSpan::TicksPerSecond));
    }

    HostVirtualClock m_Clock;
    std::unique_ptr<HostRunLoop> m_Loop;
    Game::User* m_User = nullptr;
};

// The client's version 0.09.00.3543 is above a maximum of 0.08 only: 0.9 equals it part by part, 1 is above it.
TEST_F(AdMediationTest, VersionMaximumSwitchesTheBlacklistOnlyBelowTheClient)
{
    EXPECT_FALSE(KQAdverts::checkAdBlacklistEnabled(Str("AD_VERSION_MAX=0.9")));
    EXPECT_TRUE(KQAdverts::checkAdBlacklistEnabled(Str("AD_VERSION_MAX=0.08")));
    EXPECT_FALSE(KQAdverts::checkAdBlacklistEnabled(Str("AD_VERSION_MAX=1")));
    EXPECT_FALSE(KQAdverts::checkAdBlacklistEnabled(Str("AD_VERSION_MAX=x.y")));
}

// "GeneralVideo" is never set up, a list's sector types follow their names, a network the game has no client
// for leaves its sector never ready, and a blacklisted sector is dropped while the client is above the maximum.
TEST_F(AdMediationTest, SectorsFollowTheListAndItsFlags)
{
    LogCapture log;
    KQAdverts* mediation = MediationWith({"GeneralVideo:Vungle", "SaveMe:Vungle", "GeneralInterstitial:AdMob",
                                          "MenuRewards:vungle", "StartBoost:Nowhere"},
                                         "AD_VERSION_MAX=0.08,AD_VERSION_BLACKLIST=|MenuRewards");
    EXPECT_FALSE(mediation->_adSectors->ContainsKey(Str("GeneralVideo")));
    ASSERT_NE(mediation->findSector(AdSector::SAVE_ME), nullptr);
    EXPECT_EQ(mediation->findSector(AdSector::SAVE_ME)->get_sectorType(), Game::AdType::REWARDED_VIDEO);
    EXPECT_EQ(mediation->findSector(AdSector::INTERSTITIAL)->get_sectorType(), Game::AdType::INTERSTITIAL);
    EXPECT_EQ(mediation->findSector(AdSector::MENU_OFFERS), nullptr);
    EXPECT_TRUE(mediation->isSectorAvailable(AdSector::SAVE_ME));
    EXPECT_FALSE(mediation->isSectorAvailable(AdSector::START_BOOST));
    mediation->triggerSector(AdSector::START_BOOST, AdMediationRecorder());
    EXPECT_EQ(g_AdMediationResults, std::vector<AdDisplayResult>{AdDisplayResult::Failed});
    // One wrapper per network, however many sectors name it.
    EXPECT_EQ(mediation->_adPlugins->get_Count(), 2);
    // The list is kept for the next start.
    System::String* kept = nullptr;
    ASSERT_TRUE(m_User->GetSetting(Str(KQAdverts::LOCAL_CACHE_KEY), kept));
    EXPECT_NE(kept->ToUtf8().find("\"Name\": \"SaveMe\""), std::string::npos);
}

// After an interstitial the interstitial sector waits out the cooldown of 120 s; the other sectors do not.
TEST_F(AdMediationTest, InterstitialsWaitOutTheirCooldown)
{
    LogCapture log;
    KQAdverts* mediation =
        MediationWith({"GeneralInterstitial:AdMob", "SaveMe:Vungle"}, "AD_COOLDOWN=120");
    EXPECT_EQ(mediation->_cooldownTime, 120);
    EXPECT_TRUE(mediation->isSectorAvailable(AdSector::INTERSTITIAL));
    mediation->triggerSector(AdSector::INTERSTITIAL, AdMediationRecorder());
    EXPECT_EQ(g_AdMediationResults, std::vector<AdDisplayResult>{AdDisplayResult::Complete});
    RunFor(6.0);
    PassSeconds(119.0);
    EXPECT_FALSE(mediation->isSectorAvailable(AdSector::INTERSTITIAL));
    EXPECT_TRUE(mediation->isSectorAvailable(AdSector::SAVE_ME));
    PassSeconds(1.5);
    EXPECT_TRUE(mediation->isSectorAvailable(AdSector::INTERSTITIAL));
    // A flag that is no whole number gives no cooldown; a list without the flag keeps it.
    ApplyList(mediation, {"GeneralInterstitial:AdMob"}, "AD_COOLDOWN=12s");
    EXPECT_EQ(mediation->_cooldownTime, 0);
}

// A 30 s video watched for 28.5 s is a failure and for 29 s a completion; the callback runs once, and a video
// closed early (a tap on its close control) reports what was watched.
TEST_F(AdMediationTest, VideosCountAsWatchedWithinASecondOfTheirEnd)
{
    LogCapture log;
    const struct
    {
        double watched;
        AdDisplayResult result;
    } cases[] = {{28.5, AdDisplayResult::Failed}, {29.0, AdDisplayResult::Complete}, {30.0, AdDisplayResult::Complete}};
    KQAdverts* mediation = MediationWith({"SaveMe:Vungle"}, "");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.watched);
        g_AdMediationResults.clear();
        AdProvider::Shared().GetConfig().videoLength = 30.0;
        AdProvider::Shared().GetConfig().videoWatchedSeconds = c.watched;
        ASSERT_TRUE(mediation->isSectorAvailable(AdSector::SAVE_ME));
        mediation->triggerSector(AdSector::SAVE_ME, AdMediationRecorder());
        EXPECT_FALSE(mediation->isSectorAvailable(AdSector::SAVE_ME));
        RunFor(c.watched - 0.1);
        EXPECT_TRUE(g_AdMediationResults.empty());
        RunFor(1.0);
        EXPECT_EQ(g_AdMediationResults, std::vector<AdDisplayResult>{c.result});
    }
    g_AdMediationResults.clear();
    AdProvider::Shared().GetConfig().videoWatchedSeconds = 30.0;
    mediation->triggerSector(AdSector::SAVE_ME, AdMediationRecorder());
    RunFor(10.0);
    HostInputEvent tap;
    tap.type = HostInputEventType::kTouch;
    tap.phase = kHostTouchBegan;
    const HostRect close = AdProvider::Shared().GetVideoCloseControl();
    tap.x = close.origin.x + 1;
    tap.y = close.origin.y + 1;
    EXPECT_TRUE(AdProvider::Shared().HandleInputWhileShowing(tap));
    tap.phase = kHostTouchEnded;
    EXPECT_TRUE(AdProvider::Shared().HandleInputWhileShowing(tap));
    EXPECT_FALSE(AdProvider::Shared().HandleInputWhileShowing(tap));
    EXPECT_EQ(g_AdMediationResults, std::vector<AdDisplayResult>{AdDisplayResult::Failed});
    // A later end never reaches the spent callback.
    RunFor(30.0);
    EXPECT_EQ(g_AdMediationResults.size(), 1u);
}

// The game's door: before its Start every request fails; offline, or for a sector without a ready network, it
// answers NotReady without asking the mediation.
TEST_F(AdMediationTest, GameAdvertsAnswerWithoutAReadySector)
{
    LogCapture log;
    Game::GrumAdverts::DisplayAdvert(AdSector::SAVE_ME, AdMediationRecorder());
    EXPECT_EQ(g_AdMediationResults, std::vector<AdDisplayResult>{AdDisplayResult::Failed});
    Add<Game::GrumAdverts>("GrumAdverts");
    Step(1);
    MediationWith({"SaveMe:Vungle"}, "");
    g_AdMediationResults.clear();
    Game::GrumAdverts::DisplayAdvert(AdSector::MENU_OFFERS, AdMediationRecorder());
    GetScriptPlatformServices().hasNetworkRoute = [] { return false; };
    EXPECT_FALSE(Game::GrumAdverts::IsAdSectorAvailable(AdSector::SAVE_ME));
    Game::GrumAdverts::DisplayAdvert(AdSector::SAVE_ME, AdMediationRecorder());
    EXPECT_EQ(g_AdMediationResults, (std::vector<AdDisplayResult>{AdDisplayResult::NotReady, AdDisplayResult::NotReady}));
}


// The list waits for the network start-up's link: with backend nodes and no link yet nothing is applied, the
// link's arrival applies one at once (offline here, so the kept copy); a game without nodes, which never links,
// takes the kept copy a frame after start-up.
TEST_F(AdMediationTest, TheListWaitsForThePrimaryLink)
{
    LogCapture log;
    const std::vector<std::string> seeds = Network::NetworkInitialiser::SeedAddresses();
    m_User->SetSetting(Str(KQAdverts::LOCAL_CACHE_KEY),
                       Str("{\"Sectors\": [{\"$classname\": \"KelnetClient.AdPriority.AdPriority.AdSector\", "
                           "\"Name\": \"SaveMe\", \"_providers\": [\"Vungle\"]}]}"));
    const auto applied = [&log] {
        const std::string console = log.Console();
        int count = 0;
        for (size_t at = console.find("Create Ad Sector SaveMe Complete"); at != std::string::npos;
             at = console.find("Create Ad Sector SaveMe Complete", at + 1))
            ++count;
        return count;
    };
    Network::NetworkInitialiser::SetSeedAddresses({"127.0.0.1:9"});
    KQAdverts* linked = Add<KQAdverts>("Adverts");
    Step(3);
    EXPECT_EQ(applied(), 0);
    Network::KelnetterLink link(nullptr, nullptr);
    Network::ConnectivityMonitor::Primary = &link;
    Step(1);
    EXPECT_EQ(applied(), 1);
    Network::ConnectivityMonitor::Primary = nullptr;
    OrrinEngine::Object::DestroyImmediate(linked->get_gameObject().Get());

    Network::NetworkInitialiser::SetSeedAddresses({});
    Add<KQAdverts>("Offline adverts");
    Step(2);
    EXPECT_EQ(applied(), 2);
    Network::NetworkInitialiser::SetSeedAddresses(seeds);
}

// A sector asks its networks in the list's order: the first with an ad ready shows it, so a network that does not
// fill hands the sector to the next one, and one that fills again takes it back.
TEST_F(AdMediationTest, SectorsFallBackInTheirOrderToANetworkThatFills)
{
    LogCapture log;
    AdProvider::Shared().GetConfig().networks["vungle"].fill = false;
    AdProvider::Shared().GetConfig().networks["adcolony"].length = 15.0;
    AdProvider::Shared().GetConfig().networks["adcolony"].delay = 5.0;
    KQAdverts* mediation = MediationWith({"SaveMe:Vungle,AdColony,Chartboost"}, "");
    RunFor(5.0);
    ASSERT_TRUE(mediation->isSectorAvailable(AdSector::SAVE_ME));
    mediation->triggerSector(AdSector::SAVE_ME, AdMediationRecorder());
    RunFor(16.0);
    EXPECT_EQ(g_AdMediationResults, std::vector<AdDisplayResult>{AdDisplayResult::Complete});
    EXPECT_EQ(log.Count("AdvertShown parameters:\nNetwork \t: AdColony\nSpace \t: SaveMe"), 1) << log.Console();
    // While AdColony caches its next video, Chartboost's is the one ready.
    mediation->triggerSector(AdSector::SAVE_ME, AdMediationRecorder());
    EXPECT_EQ(log.Count("Network \t: Chartboost\nSpace \t: SaveMe"), 1) << log.Console();
    RunFor(31.0);
    EXPECT_EQ(g_AdMediationResults, (std::vector<AdDisplayResult>{AdDisplayResult::Complete, AdDisplayResult::Complete}));
    // No network of the sector has one: the sector is not ready and a trigger fails.
    for (int32_t i = 0; i < mediation->_adPlugins->get_Count(); ++i)
        mediation->_adPlugins->get_Item(i)->setEnabled(false);
    EXPECT_FALSE(mediation->isSectorAvailable(AdSector::SAVE_ME));
    mediation->triggerSector(AdSector::SAVE_ME, AdMediationRecorder());
    EXPECT_EQ(g_AdMediationResults.back(), AdDisplayResult::Failed);
}

// Every network's wrapper answers NotReady, without asking its network, for a kind it does not show, for the
// offer wall, and while it is switched off; a network named twice keeps its one wrapper.
TEST_F(AdMediationTest, WrappersRefuseWhatTheyCannotShow)
{
    LogCapture log;
    LoadAdUnits();
    KQAdverts* mediation = MediationWith({"GeneralInterstitial:AdMob,Chartboost,InMobi,Flurry,iAds",
                                          "SaveMe:Vungle,AdColony,Chartboost,OrrinAds,InMobi,Flurry,admob"},
                                         "");
    ASSERT_EQ(mediation->_adPlugins->get_Count(), 8);
    EXPECT_EQ(Game::KQVungle::GetOrCreateGameObject(Str("again"), mediation->get_transform().Get()),
              Game::KQVungle::get_Instance());
    EXPECT_EQ(AdNetworkReportCount(log, "ZEBT - KQVungle Init Complete"), 1);
    const struct
    {
        const char* network;
        bool interstitials;
        bool videos;
    } cases[] = {{"AdMob", true, false},   {"AdColony", false, true}, {"Chartboost", true, true},
                 {"Flurry", true, true},   {"InMobi", true, true},    {"OrrinAds", false, true},
                 {"Vungle", false, true},  {"iAds", false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.network);
        Game::IAdProvider* wrapper = nullptr;
        for (int32_t i = 0; i < mediation->_adPlugins->get_Count(); ++i)
            if (mediation->_adPlugins->get_Item(i)->getName()->ToUtf8() == c.network)
                wrapper = mediation->_adPlugins->get_Item(i);
        ASSERT_NE(wrapper, nullptr);
        EXPECT_EQ(wrapper->isAvailable(Game::AdType::INTERSTITIAL), c.interstitials);
        EXPECT_EQ(wrapper->isAvailable(Game::AdType::REWARDED_VIDEO), c.videos);
        g_AdMediationResults.clear();
        wrapper->showAd(Game::AdType::OFFERWALL, AdMediationRecorder());
        if (!c.interstitials)
            wrapper->showAd(Game::AdType::INTERSTITIAL, AdMediationRecorder());
        wrapper->setEnabled(false);
        EXPECT_FALSE(wrapper->isAvailable(Game::AdType::INTERSTITIAL) || wrapper->isAvailable(Game::AdType::REWARDED_VIDEO));
        if (c.network != std::string("Flurry"))
            wrapper->showAd(Game::AdType::REWARDED_VIDEO, AdMediationRecorder());
        wrapper->setEnabled(true);
        // Flurry's client shows what it holds whether the wrapper is on or not.
        const size_t refused = 1 + (c.interstitials ? 0 : 1) + (c.network == std::string("Flurry") ? 0 : 1);
        EXPECT_EQ(g_AdMediationResults, std::vector<AdDisplayResult>(refused, AdDisplayResult::NotReady));
        EXPECT_FALSE(AdProvider::Shared().IsVideoPlaying());
    }
}

// The developer overlay gets one entry per provider from the mediation's offset once the providers are in: the
// label shows the switch and what the provider would have ready when on, and the entry flips the switch and
// rebuilds every label.
TEST_F(AdMediationTest, TheOverlayListsAndSwitchesEachProvider)
{
    Game::Vorrel* overlay = AddOverlay();
    auto* host = Add<Game::AdvertsDebugHost>("Adverts Debug");
    KQAdverts* mediation = MediationWith({"SaveMe:Vungle,AdMob"}, "");
    mediation->m_Offset = 22;
    host->Update();
    const auto label = [&](int32_t slot) { return overlay->m_CustomFunctions->get_Item(slot)->m_DisplayName->ToUtf8(); };
    ASSERT_EQ(mediation->_adPlugins->get_Count(), 2);
    EXPECT_EQ(label(22), "Vungle(on): (Int: 0), (Vid: 1), (Wall: 0)");
    EXPECT_EQ(label(23), "AdMob(on): (Int: 1), (Vid: 0), (Wall: 0)");
    overlay->m_CustomFunctions->get_Item(22)->m_Callback->Invoke();
    EXPECT_FALSE(Game::KQVungle::get_Instance()->isEnabled());
    EXPECT_EQ(label(22), "Vungle(off): (Int: 0), (Vid: 1), (Wall: 0)");
    EXPECT_EQ(label(23), "AdMob(on): (Int: 1), (Vid: 0), (Wall: 0)");
}

// A Chartboost video closed before its completion event is skipped; one that completes is complete, and the next
// video starts again without the reward mark.
TEST_F(AdMediationTest, ChartboostVideosCountOnlyWithTheirReward)
{
    LogCapture log;
    KQAdverts* mediation = MediationWith({"SaveMe:Chartboost"}, "");
    const double watched[] = {12.0, 30.0, 5.0};
    for (double seconds : watched)
    {
        AdProvider::Shared().GetConfig().videoWatchedSeconds = seconds;
        ASSERT_TRUE(mediation->isSectorAvailable(AdSector::SAVE_ME));
        mediation->triggerSector(AdSector::SAVE_ME, AdMediationRecorder());
        RunFor(31.0);
    }
    EXPECT_EQ(g_AdMediationResults,
              (std::vector<AdDisplayResult>{AdDisplayResult::Skipped, AdDisplayResult::Complete, AdDisplayResult::Skipped}));
    EXPECT_EQ(AdNetworkReportCount(log, "[KQAdverts] Chartboost rewarded video completed: 1"), 1);
}

// InMobi's client holds the ad it loaded last: with only the video unit filled, interstitials are available too,
// and showing a video clears only the video mark; the dismissal completes the request and loads the unit again.
TEST_F(AdMediationTest, InMobiCountsEitherUnitForInterstitials)
{
    LogCapture log;
    LoadAdUnits();
    AdProvider::Shared().GetConfig().interstitialFill = false;
    MediationWith({"SaveMe:InMobi"}, "");
    Game::KQInMobi* inMobi = Game::KQInMobi::get_Instance();
    ASSERT_NE(inMobi, nullptr);
    EXPECT_TRUE(inMobi->isAvailable(Game::AdType::REWARDED_VIDEO));
    EXPECT_TRUE(inMobi->isAvailable(Game::AdType::INTERSTITIAL));
    EXPECT_EQ(AdNetworkReportCount(log, "[KQAdverts] inmobi cache failed: unit-i"), 1);
    EXPECT_EQ(AdNetworkReportCount(log, "[KQAdverts] inmobi ad cached: unit-v"), 1);
    inMobi->showAd(Game::AdType::REWARDED_VIDEO, AdMediationRecorder());
    EXPECT_FALSE(inMobi->isAvailable(Game::AdType::REWARDED_VIDEO));
    EXPECT_TRUE(inMobi->isAvailable(Game::AdType::INTERSTITIAL));
    RunFor(31.0);
    EXPECT_EQ(g_AdMediationResults, std::vector<AdDisplayResult>{AdDisplayResult::Complete});
    EXPECT_EQ(AdNetworkReportCount(log, "[KQAdverts] inmobi ad dismissed"), 1);
    EXPECT_TRUE(inMobi->isAvailable(Game::AdType::REWARDED_VIDEO));
}

// AdMob with no fill hands interstitials to the next network of the sector. Its client's failure starts the
// wrapper's delayed request, which waits 5 s and then while loading is held back (a run); once its network fills
// again AdMob takes the sector back.
TEST_F(AdMediationTest, AnInterstitialNetworkWithoutFillAsksAgainLater)
{
    LogCapture log;
    AdProvider::Shared().GetConfig().networks["admob"].fill = false;
    KQAdverts* mediation = MediationWith({"GeneralInterstitial:AdMob,Chartboost"}, "");
    Game::KQAdMob* adMob = Game::KQAdMob::get_Instance();
    ASSERT_NE(adMob, nullptr);
    EXPECT_TRUE(adMob->_delayedRecacheActive);
    mediation->triggerSector(AdSector::INTERSTITIAL, AdMediationRecorder());
    // Chartboost's outcome comes with the dismissal.
    RunFor(6.0);
    EXPECT_EQ(g_AdMediationResults, std::vector<AdDisplayResult>{AdDisplayResult::Complete});
    EXPECT_EQ(log.Count("Network \t: Chartboost\nSpace \t: GeneralInterstitial"), 1) << log.Console();
    AdProvider::Shared().GetConfig().networks["admob"].fill = true;
    adMob->SetAllowedToRecache(false);
    Step(60, 0.1);
    RunFor(1.0);
    EXPECT_FALSE(adMob->isAvailable(Game::AdType::INTERSTITIAL));
    EXPECT_TRUE(adMob->_delayedRecacheActive);
    adMob->SetAllowedToRecache(true);
    Step(1);
    RunFor(1.0);
    EXPECT_FALSE(adMob->_delayedRecacheActive);
    ASSERT_TRUE(adMob->isAvailable(Game::AdType::INTERSTITIAL));
    mediation->triggerSector(AdSector::INTERSTITIAL, AdMediationRecorder());
    EXPECT_EQ(log.Count("Network \t: AdMob\nSpace \t: GeneralInterstitial"), 1) << log.Console();
}

// AdColony's client says when its zone's video comes and goes, and the sector follows: not ready before the
// first video is cached, ready after it, and not again once the next video does not fill. The video's result
// reaches the request.
TEST_F(AdMediationTest, AvailabilityChangesOfTheClientReachTheSector)
{
    LogCapture log;
    AdProvider::Shared().GetConfig().networks["adcolony"].delay = 3.0;
    KQAdverts* mediation = MediationWith({"SaveMe:AdColony"}, "");
    EXPECT_FALSE(mediation->isSectorAvailable(AdSector::SAVE_ME));
    RunFor(2.5);
    EXPECT_EQ(AdNetworkReportCount(log, "[KQAdverts] AdColony ad available: True"), 1);
    ASSERT_TRUE(mediation->isSectorAvailable(AdSector::SAVE_ME));
    AdProvider::Shared().GetConfig().networks["adcolony"].fill = false;
    mediation->triggerSector(AdSector::SAVE_ME, AdMediationRecorder());
    EXPECT_FALSE(mediation->isSectorAvailable(AdSector::SAVE_ME));
    RunFor(31.0);
    EXPECT_EQ(g_AdMediationResults, std::vector<AdDisplayResult>{AdDisplayResult::Complete});
    RunFor(3.0);
    EXPECT_EQ(AdNetworkReportCount(log, "[KQAdverts] AdColony ad available: False"), 1);
    EXPECT_FALSE(Game::KQAdColony::get_Instance()->_adAvailable);
    EXPECT_FALSE(mediation->isSectorAvailable(AdSector::SAVE_ME));
}

// A wrapper made again after the first one went (a new level) takes the client's events over: each event
// reaches the live wrapper once, in the client's order, and none reaches the one that went.
TEST_F(AdMediationTest, AWrapperMadeAgainHearsEachClientEventOnce)
{
    LogCapture log;
    MediationWith({"SaveMe:Vungle"}, "");
    Game::KQVungle* first = Game::KQVungle::get_Instance();
    OrrinEngine::Object::DestroyImmediate(first->get_gameObject().Get(), false);
    KQAdverts* mediation = MediationWith({"SaveMe:Vungle"}, "");
    ASSERT_NE(Game::KQVungle::get_Instance(), first);
    EXPECT_EQ(VungleClient::Shared().onAdViewedEvent.GetCount(), 1u);
    EXPECT_EQ(AdNetworkReportCount(log, "[KQAdverts] Vungle cached an ad"), 2);
    AdProvider::Shared().GetConfig().videoWatchedSeconds = 12.0;
    mediation->triggerSector(AdSector::SAVE_ME, AdMediationRecorder());
    RunFor(13.0);
    EXPECT_EQ(g_AdMediationResults, std::vector<AdDisplayResult>{AdDisplayResult::Failed});
    std::vector<std::string> events;
    for (const std::string& line : log.ConsoleLines())
        if (line.find("[KQAdverts] Vungle ad") != std::string::npos)
            events.push_back(line.substr(line.find("[KQAdverts]"), line.find('\n') - line.find("[KQAdverts]")));
    EXPECT_EQ(events, (std::vector<std::string>{"[KQAdverts] Vungle ad started", "[KQAdverts] Vungle ad ended",
                                                "[KQAdverts] Vungle ad was viewed: (Watched) 12  (duration)30"}));
}

}
