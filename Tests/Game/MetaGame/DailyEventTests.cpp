#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/Backend/GrumRally2/DailyEventBulletins.h"
#include "Game/Backend/GrumRally2/SalesBulletin.h"
#include "Game/Backend/GrumRally2/StoreItemPackages.h"
#include "Game/Backend/KelnetClient/BulletinMessages.h"
#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/KelnetClient/KelnetClientTools.h"
#include "Game/Backend/KelnetClient/KelnetTime.h"
#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/Backend/Network/ConnectivityMonitor.h"
#include "Game/Backend/Network/KelnetterLink.h"
#include "Game/MetaGame/BulletinManager.h"
#include "Game/MetaGame/DailyEvent.h"
#include "Game/MetaGame/DailyEventManager.h"
#include "Game/MetaGame/User.h"
#include "Game/Track/Objects/PickupBase.h"
#include "ScriptApi/Core/GameObject.h"
#include "Game/RunFlow/CharacterManager.h"
#include "Game/Screens/StoreManager.h"
#include "Game/Shared/Json.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Tests/Game/Backend/KelnetTransportTest.h"
#include "Tests/Game/Screens/StoreTestCatalogue.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Daily events as the game keeps them: their kind by bulletin type, the discounts they give, their end on the
// clock with the bulletins asked for again, the items they concern, and the bulletins the manager receives.

namespace DailyEventTestsLocal
{

using namespace KelnetClient;
using Game::DailyEvent;
using Game::DailyEventManager;
using Game::eDailyEventType;
namespace DailyEvents = KelnetClient::GrumRally2::DailyEventBulletins;
namespace Items = KelnetClient::GrumRally2::StoreItems;

class DailyEventTest : public GameSceneTest
{
protected:
    // A store of this catalogue for a game of one character, Grum.
    Game::StoreManager* GrumsStore(ScriptRuntime::ArrayOf<Store::Core::StoreFront*>* fronts)
    {
        auto* characters = Add<Game::CharacterManager>("Characters");
        characters->m_CharacterNames = ScriptRuntime::ArrayOf<System::String*>::New(1);
        (*characters->m_CharacterNames)[0] = Str("Grum");
        auto* store = Add<Game::StoreManager>("Store");
        store->InitStore(fronts);
        return store;
    }
    void SetUp() override
    {
        GameSceneTest::SetUp();
        // The server clock's difference is process-wide: a test before this one may have moved it.
        KelnetClient::KelnetTime::set_ServerDeltaMillis(0);
        KelnetTransport::Install(&transport);
        monitor = Add<Network::ConnectivityMonitor>("Monitor");
        bulletins = Add<Game::BulletinManager>("Bulletins");
        events = Add<DailyEventManager>("DailyEvents");
        client = std::make_unique<AuthenticatedKelnetter>(std::vector<std::string>{"seed:5000"});
        Network::ConnectivityMonitor::Primary = monitor->LinkKelnetter(client.get());
        Step(1);
    }
    void TearDown() override
    {
        Network::ConnectivityMonitor::Primary = nullptr;
        GameSceneTest::TearDown();
        client.reset();
        KelnetTransport::Install(nullptr);
    }

    size_t SentOf(const std::string& name)
    {
        size_t count = 0;
        for (const auto& call : transport.calls)
            if (call.body.find("\"$classname\": \"" + name + "\"") != std::string::npos)
                ++count;
        return count;
    }

    // An event of the bulletin's kind ending the given seconds from now on the device's clock.
    DailyEvent* EventEndingIn(DailyEvent::DailyEventBulletin* bulletin, double seconds)
    {
        bulletin->EndTimestamp =
            KelnetTime::DateTimeToEpoch(System::DateTime::get_UtcNow(), true) + int64_t(seconds * 1000.0);
        auto* made = ScriptRuntime::New<DailyEvent>();
        made->Initialise(bulletin);
        return made;
    }

    RecordingKelnetTransport transport;
    std::unique_ptr<AuthenticatedKelnetter> client;
    Network::ConnectivityMonitor* monitor = nullptr;
    Game::BulletinManager* bulletins = nullptr;
    DailyEventManager* events = nullptr;
};

// Each bulletin type gives its kind; a plain daily-event bulletin is none and reads as the mystery-box kind.
TEST_F(DailyEventTest, KindsComeFromTheBulletinTypes)
{
    struct Case
    {
        DailyEvent::DailyEventBulletin* bulletin;
        bool known;
        eDailyEventType type;
    } cases[] = {
        {ScriptRuntime::New<DailyEvents::DailyEventCharacterBonus>(), true, eDailyEventType::CharacterBonus},
        {ScriptRuntime::New<DailyEvents::DailyEventTemporaryItem>(), true, eDailyEventType::TemporaryItem},
        {ScriptRuntime::New<DailyEvents::DailyEventMysteryBoxBonus>(), true, eDailyEventType::MysteryBoxBonus},
        {ScriptRuntime::New<DailyEvents::DailyEventItemTrial>(), true, eDailyEventType::ItemTrial},
        {ScriptRuntime::New<DailyEvents::DailyEventOutfitDiscount>(), true, eDailyEventType::OutfitDiscount},
        {ScriptRuntime::New<DailyEvents::DailyEventFootballBonus>(), true, eDailyEventType::FootballCoinBonus},
        {ScriptRuntime::New<DailyEvents::DailyEventItemDiscount>(), true, eDailyEventType::ItemDiscount},
        {ScriptRuntime::New<DailyEvents::DailyEventBulletin>(), false, eDailyEventType::MysteryBoxBonus},
    };
    for (const Case& c : cases)
    {
        eDailyEventType type = eDailyEventType::ItemDiscount;
        EXPECT_EQ(DailyEvent::TryEnumFromObject(c.bulletin, type), c.known);
        EXPECT_EQ(type, c.type);
    }
    EXPECT_EQ(RaisedMessage([] { ScriptRuntime::New<DailyEvent>()->Initialise(ScriptRuntime::New<DailyEvents::DailyEventBulletin>()); }),
              "Unrecognized bulletin! This should have been caught earlier");
}

// The first coin or gem price decides the discount, rounded half away from zero: 0.125 gives 13.
TEST_F(DailyEventTest, PercentageDiscountOfTheFirstPrice)
{
    auto* discount = ScriptRuntime::New<DailyEvents::DailyEventItemDiscount>();
    discount->gemDiscount = 0.3;
    discount->coinDiscount = 0.125;
    auto* item = ScriptRuntime::New<Store::Core::StoreItem>();
    item->Costs = ScriptRuntime::ArrayOf<Store::Core::StoreCostPackage*>::New(2);
    (*item->Costs)[0] = ScriptRuntime::New<Items::GemPackage>();
    (*item->Costs)[1] = ScriptRuntime::New<Items::CoinPackage>();
    EXPECT_EQ(Game::DailyEventBulletinExentions::PercentageDiscount(discount, item), 30);
    (*item->Costs)[0] = ScriptRuntime::New<Items::CoinPackage>();
    EXPECT_EQ(Game::DailyEventBulletinExentions::PercentageDiscount(discount, item), 13);
    item->Costs = ScriptRuntime::ArrayOf<Store::Core::StoreCostPackage*>::New(0);
    EXPECT_EQ(Game::DailyEventBulletinExentions::PercentageDiscount(discount, item), 0);
}

// The end check waits what is left when under 10 s; at -0.1 s the event ends, the change is announced with no
// event, and the bulletins are asked for again.
TEST_F(DailyEventTest, EventEndsOnTimeAndBulletinsAreAskedAgain)
{
    std::vector<DailyEvent*> changes;
    events->add_OnEventChanged(ScriptRuntime::DelegateOf<void(DailyEvent*)>::FromLambda<DailyEventManager::EventChanged>(
        [list = &changes](DailyEvent* now) { list->push_back(now); }));
    EXPECT_EQ(events->EndCheckWait(), 10.0f);
    events->set_currentEvent(EventEndingIn(ScriptRuntime::New<DailyEvents::DailyEventFootballBonus>(), 3.5));
    EXPECT_NEAR(events->EndCheckWait(), 3.5f, 0.01f);
    EXPECT_TRUE(changes.empty());

    const size_t asked = SentOf("KelnetClient.Bulletin.Core.GetActiveBulletins");
    LogCapture log;
    events->set_currentEvent(EventEndingIn(ScriptRuntime::New<DailyEvents::DailyEventFootballBonus>(), -0.1));
    EXPECT_LT(events->EndCheckWait(), 0.0f);
    EXPECT_EQ(events->get_currentEvent(), nullptr);
    EXPECT_EQ(changes, (std::vector<DailyEvent*>{nullptr}));
    EXPECT_EQ(SentOf("KelnetClient.Bulletin.Core.GetActiveBulletins"), asked + 1);
    EXPECT_TRUE(log.ContainsPart("[DailyEvent] Event ended: FootballCoinBonus"));
}

// No event concerns no item; an item discount looks at its first set only.
TEST_F(DailyEventTest, DailyEventItems)
{
    EXPECT_FALSE(events->IsDailyEventItem(4));
    auto* discount = ScriptRuntime::Cast<DailyEvents::DailyEventItemDiscount>(reinterpret_cast<System::Object*>(
        KelnetClientTools::ConvertObject(Game::Json::Deserialize(Str(
            "{\"$classname\": \"KelnetClient.GrumRally2.DailyEventBulletins.DailyEventItemDiscount\", \"itemIds\": [9],"
            " \"itemSets\": [{\"$classname\": \"KelnetClient.GrumRally2.DailyEventBulletins.ItemSet\", \"itemIds\": [4]},"
            " {\"$classname\": \"KelnetClient.GrumRally2.DailyEventBulletins.ItemSet\", \"itemIds\": [5]}]}")))));
    ASSERT_NE(discount, nullptr);
    events->set_currentEvent(EventEndingIn(discount, 3600));
    EXPECT_TRUE(events->IsDailyEventItem(4));
    EXPECT_FALSE(events->IsDailyEventItem(5));
    EXPECT_FALSE(events->IsDailyEventItem(9));
}

// An item discount runs with the first of its sets that holds items still to buy with coins or gems, cut to
// those; owned items, hidden ones, items of other fronts and items sold only for money are not offered, and a discount
// with nothing left to buy is not run.
TEST_F(DailyEventTest, AnItemDiscountRunsWithItemsStillToBuy)
{
    using namespace StoreTestCatalogue;
    auto* user = Add<Game::User>("User");
    GrumsStore(Read(Catalogue({Front(1, "Hat", {Item(71, "Grum_A_Hat", {Coins(5)}, {Tag("Grum")}),
                                                      Item(72, "Grum_B_Hat", {Coins(5)}, {Tag("Grum")}),
                                                      Item(73, "Grum_C_Hat", {InApp()}, {Tag("Grum")}),
                                                      Item(77, "Grum_E_Hat", {Coins(5)}, {Tag("Grum"), Tag("Hidden")})}),
                                     Front(2, "Torso", {Item(74, "Grum_A_Torso", {Gems(3)}, {Tag("Grum")})}),
                                     Front(3, "Boosts", {Item(75, "Grum_Boost", {Coins(5)}, {Tag("Grum")})})})));
    Step(1);
    user->Purchase(71);
    const auto discount = [](const char* sets) {
        return ScriptRuntime::Cast<DailyEvents::DailyEventItemDiscount>(reinterpret_cast<System::Object*>(
            KelnetClientTools::ConvertObject(Game::Json::Deserialize(Str(
                std::string("{\"$classname\": \"KelnetClient.GrumRally2.DailyEventBulletins.DailyEventItemDiscount\","
                            " \"itemSets\": [") + sets + "]}")))));
    };
    const auto set = [](const char* ids) {
        return std::string("{\"$classname\": \"KelnetClient.GrumRally2.DailyEventBulletins.ItemSet\", \"itemIds\": [") +
               ids + "]}";
    };
    const struct
    {
        std::string sets;
        std::vector<int32_t> chosen;
    } cases[] = {
        {set("71, 73, 75") + ", " + set("71, 74, 72") + ", " + set("72"), {74, 72}},
        {set("72, 71"), {72}},
        {set("71") + ", " + set("73, 75"), {}},
        // A hidden item is not sold until owned, so it is not offered.
        {set("77") + ", " + set("77, 74"), {74}},
        {"", {}},
    };
    for (const auto& c : cases)
    {
        DailyEvents::DailyEventItemDiscount* bulletin = discount(c.sets.c_str());
        ASSERT_NE(bulletin, nullptr) << c.sets;
        events->set_currentEvent(nullptr);
        bulletin->Identifier = Str(c.sets.c_str());
        bulletin->EndTimestamp = KelnetTime::DateTimeToEpoch(System::DateTime::get_UtcNow(), true) + 3600000;
        LogCapture log;
        events->OnBulletin(bulletin);
        if (c.chosen.empty())
        {
            EXPECT_EQ(events->get_currentEvent(), nullptr) << c.sets;
            EXPECT_TRUE(log.ContainsPart("[DailyEvent] Item discount not run: no item set holds an item still to buy"));
            continue;
        }
        ASSERT_NE(events->get_currentEvent(), nullptr) << c.sets;
        ASSERT_EQ(bulletin->itemSets->get_Length(), 1) << c.sets;
        ScriptRuntime::ArrayOf<int32_t>* ids = (*bulletin->itemSets)[0]->itemIds;
        EXPECT_EQ(std::vector<int32_t>(ids->Data(), ids->Data() + ids->get_Length()), c.chosen) << c.sets;
        for (int32_t id : c.chosen)
            EXPECT_TRUE(events->IsDailyEventItem(id));
        EXPECT_FALSE(events->IsDailyEventItem(71));
    }
}

// While an item discount runs, the items of its set cost their first coin or gem price less the discount, and the
// store takes that price (10 gems buy the 15-gem shirt); other items, other events and the time after the event
// keep the listed price; the discount is a whole percentage (12.5 percent takes 13), a figure over 100 percent makes
// an item free and a negative one changes nothing.
TEST_F(DailyEventTest, AnItemDiscountLowersWhatItsItemsCost)
{
    using namespace StoreTestCatalogue;
    auto* user = Add<Game::User>("User");
    Game::StoreManager* store = GrumsStore(Read(Catalogue({Front(1, "Hat", {Item(72, "Grum_B_Hat", {Coins(5000)}, {Tag("Grum")}),
                                                      Item(76, "Grum_D_Hat", {Coins(3)}, {Tag("Grum")})}),
                                     Front(2, "Torso", {Item(74, "Grum_A_Torso", {Gems(15)}, {Tag("Grum")})})})));
    Step(1);
    const auto discountOf = [&](double coins, double gems) {
        auto* bulletin = ScriptRuntime::Cast<DailyEvents::DailyEventItemDiscount>(reinterpret_cast<System::Object*>(
            KelnetClientTools::ConvertObject(Game::Json::Deserialize(Str(
                "{\"$classname\": \"KelnetClient.GrumRally2.DailyEventBulletins.DailyEventItemDiscount\", \"itemSets\": "
                "[{\"$classname\": \"KelnetClient.GrumRally2.DailyEventBulletins.ItemSet\", \"itemIds\": [72, 74]}]}")))));
        bulletin->coinDiscount = coins;
        bulletin->gemDiscount = gems;
        bulletin->Identifier = Str(("discount " + std::to_string(coins)).c_str());
        bulletin->EndTimestamp = KelnetTime::DateTimeToEpoch(System::DateTime::get_UtcNow(), true) + 3600000;
        events->EndEvent();
        events->OnBulletin(bulletin);
        return events->get_currentEvent();
    };
    const auto price = [&](int32_t id, int32_t listed) { return Game::StoreManager::PriceOf(store->FindItemID(id), listed); };
    const struct
    {
        double coins, gems;
        int32_t hat, shirt;
    } cases[] = {{0.25, 0.3, 3750, 10}, {0.125, 0.0, 4350, 15}, {1.5, 2.0, 0, 0}, {-0.2, -1.0, 5000, 15}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.coins);
        ASSERT_NE(discountOf(c.coins, c.gems), nullptr);
        EXPECT_EQ(price(72, 5000), c.hat);
        EXPECT_EQ(price(74, 15), c.shirt);
        EXPECT_EQ(price(76, 3), 3);
    }

    ASSERT_NE(discountOf(0.25, 0.3), nullptr);
    user->SetSetting(Str("Currency_Gems"), 10);
    ASSERT_TRUE(store->Purchase(store->FindItemID(74), nullptr));
    int32_t gems = -1;
    ASSERT_TRUE(user->GetSetting(Str("Currency_Gems"), gems));
    EXPECT_EQ(gems, 0);

    events->EndEvent();
    EXPECT_EQ(price(72, 5000), 5000);
    auto* football = ScriptRuntime::New<DailyEvents::DailyEventFootballBonus>();
    football->Identifier = Str("football");
    football->EndTimestamp = KelnetTime::DateTimeToEpoch(System::DateTime::get_UtcNow(), true) + 3600000;
    events->OnBulletin(football);
    ASSERT_NE(events->get_currentEvent(), nullptr);
    EXPECT_EQ(price(74, 15), 15);
}

// The start asks for the active bulletins; a sales bulletin starts the flash sale for its time window (a copy of
// it while the sale runs does not lengthen it), every other one but the daily events is reported unsupported, in
// order (a daily event without an end is over and changes nothing); a failure says why.
TEST_F(DailyEventTest, BulletinsAreAskedForAtTheStartAndReported)
{
    EXPECT_EQ(SentOf("KelnetClient.Bulletin.Core.GetActiveBulletins"), 1u);
    auto* user = Add<Game::User>("User");
    LogCapture log;
    transport.calls.back().done(
        {"",
         [] {
             const std::string body =
                 "{\"r\": [{\"$classname\": \"KelnetClient.Bulletin.Core.GetActiveBulletinsResponse\", \"Bulletins\": ["
                 "{\"$classname\": \"KelnetClient.GrumRally2.GameBulletins.SalesBulletin\", \"TimeWindow\": 3600000},"
                 " {\"$classname\": \"KelnetClient.GrumRally2.DailyEventBulletins.DailyEventItemTrial\"},"
                 " {\"$classname\": \"KelnetClient.Bulletin.Core.GlobalBulletin\"}]}]}";
             return std::vector<uint8_t>(body.begin(), body.end());
         }(),
         {}});
    std::vector<std::string> unsupported;
    for (const std::string& line : log.Warnings())
        if (line.rfind("Unsupported bulletin ", 0) == 0)
            unsupported.push_back(line);
    EXPECT_EQ(unsupported, std::vector<std::string>{"Unsupported bulletin KelnetClient.Bulletin.Core.GlobalBulletin"});
    int64_t expiry = 0;
    ASSERT_TRUE(user->GetSetting(Str("ActiveFlashSaleExpiry"), expiry));
    EXPECT_NEAR(double(expiry - KelnetClient::KelnetTime::DateTimeToEpoch(KelnetClient::KelnetTime::get_UtcNow(), false)),
                3600000.0, 1000.0);
    auto* again = ScriptRuntime::New<KelnetClient::GrumRally2::GameBulletins::SalesBulletin>();
    again->TimeWindow = 7200000;
    auto* resent = ScriptRuntime::ArrayOf<KelnetClient::Bulletin::Core::Bulletin*>::New(1);
    (*resent)[0] = again;
    bulletins->HandleBulletins(resent);
    int64_t kept = 0;
    ASSERT_TRUE(user->GetSetting(Str("ActiveFlashSaleExpiry"), kept));
    EXPECT_EQ(kept, expiry);
    EXPECT_EQ(events->get_currentEvent(), nullptr);
    EXPECT_TRUE(log.ContainsPart("[DailyEvent] Event already over: ItemTrial"));

    bulletins->RequestBulletins();
    const std::string failed = "{\"r\": [{\"$classname\": \"KelnetClient.KelnetError\", \"message\": \"busy\"}]}";
    transport.calls.back().done({"", {failed.begin(), failed.end()}, {}});
    EXPECT_TRUE(log.ContainsPart("Could not get bulletins from server. busy"));
}

// A manager that starts before the game controller made the backend client asks once, on the next frame.
TEST_F(DailyEventTest, BulletinsAreAskedForOnceTheClientExists)
{
    Network::KelnetterLink* link = Network::ConnectivityMonitor::Primary;
    Network::ConnectivityMonitor::Primary = nullptr;
    bulletins->Start();
    EXPECT_EQ(SentOf("KelnetClient.Bulletin.Core.GetActiveBulletins"), 1u);
    Network::ConnectivityMonitor::Primary = link;
    Step(1);
    EXPECT_EQ(SentOf("KelnetClient.Bulletin.Core.GetActiveBulletins"), 2u);
    Step(2);
    EXPECT_EQ(SentOf("KelnetClient.Bulletin.Core.GetActiveBulletins"), 2u);
}

// A daily-event bulletin that runs becomes the current event: announced once, marked as seen here and on the
// server, and ended by the end check when its time is up; the same bulletin again, or one already over,
// changes nothing.
TEST_F(DailyEventTest, ADailyEventBulletinBecomesTheCurrentEvent)
{
    std::vector<DailyEvent*> changes;
    events->add_OnEventChanged(ScriptRuntime::DelegateOf<void(DailyEvent*)>::FromLambda<DailyEventManager::EventChanged>(
        [list = &changes](DailyEvent* now) { list->push_back(now); }));
    const auto bulletin = [](const char* kind, const char* identifier, int64_t end) {
        return std::string("{\"$classname\": \"KelnetClient.GrumRally2.DailyEventBulletins.") + kind +
               "\", \"Identifier\": \"" + identifier + "\", \"EndTimestamp\": " + std::to_string(end) + "}";
    };
    const auto answer = [&](const std::string& bulletins) {
        const std::string body = "{\"r\": [{\"$classname\": \"KelnetClient.Bulletin.Core.GetActiveBulletinsResponse\","
                                 " \"Bulletins\": [" + bulletins + "]}]}";
        transport.calls.back().done({"", {body.begin(), body.end()}, {}});
    };
    // The device's clock stands still but for the test's steps.
    static int64_t s_Ticks;
    s_Ticks = System::DateTime(2026, 3, 1).get_Ticks();
    System::DateTime::SetUtcNowSource([](void*) { return s_Ticks; }, nullptr);
    struct ClockBack
    {
        ~ClockBack() { System::DateTime::SetUtcNowSource(nullptr, nullptr); }
    } clockBack;
    const int64_t now = KelnetTime::DateTimeToEpoch(System::DateTime::get_UtcNow(), false);
    LogCapture log;
    answer(bulletin("DailyEventFootballBonus", "E1", now + 2000) +
           ", {\"$classname\": \"KelnetClient.GrumRally2.GameBulletins.SalesBulletin\"}");
    DailyEvent* running = events->get_currentEvent();
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->type, eDailyEventType::FootballCoinBonus);
    EXPECT_EQ(changes, (std::vector<DailyEvent*>{running}));
    EXPECT_TRUE(log.ContainsPart("[DailyEvent] Event started: FootballCoinBonus"));
    EXPECT_EQ(SentOf("KelnetClient.Bulletin.Core.MarkBulletinsAsRead"), 1u);
    EXPECT_NE(transport.calls.back().body.find("\"E1\""), std::string::npos);

    bulletins->RequestBulletins();
    answer(bulletin("DailyEventFootballBonus", "E1", now + 2000) + ", " +
           bulletin("DailyEventMysteryBoxBonus", "E0", now - 1000));
    EXPECT_EQ(events->get_currentEvent(), running);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_TRUE(log.ContainsPart("[DailyEvent] Event already over: MysteryBoxBonus"));

    // The end check started with the event ends it once its time is up.
    s_Ticks += 2500LL * 10000LL;
    Step(30, 0.1);
    EXPECT_EQ(events->get_currentEvent(), nullptr);
    EXPECT_EQ(changes, (std::vector<DailyEvent*>{running, nullptr}));
}

} // namespace DailyEventTestsLocal

namespace DailyEventTestsLocal
{
// A coin on the track shows the football while a football bonus runs and its coin under any other event or none,
// following the manager's changes until it is destroyed.
TEST_F(DailyEventTest, CoinsTurnIntoFootballsDuringTheFootballBonus)
{
    const auto coinWithModels = [&](const char* name) {
        auto* coin = Add<Game::CoinPickup>(name);
        coin->coinModel = Add<Game::PickupBase>("Coin Model")->get_gameObject().Get();
        coin->footballModel = Add<Game::PickupBase>("Football Model")->get_gameObject().Get();
        Step(1);
        return coin;
    };
    const auto shows = [](Game::CoinPickup* coin, bool football) {
        return coin->coinModel->get_activeSelf() == !football && coin->footballModel->get_activeSelf() == football;
    };
    const auto start = [&](DailyEvent::DailyEventBulletin* bulletin, const char* id) {
        bulletin->Identifier = Str(id);
        bulletin->EndTimestamp = KelnetTime::DateTimeToEpoch(System::DateTime::get_UtcNow(), true) + 3600000;
        events->OnBulletin(bulletin);
    };
    Game::CoinPickup* coin = coinWithModels("Coin");
    start(ScriptRuntime::New<DailyEvents::DailyEventFootballBonus>(), "F1");
    ASSERT_NE(events->get_currentEvent(), nullptr);
    EXPECT_TRUE(shows(coin, true));
    events->EndEvent();
    EXPECT_TRUE(shows(coin, false));
    start(ScriptRuntime::New<DailyEvents::DailyEventFootballBonus>(), "F2");
    EXPECT_TRUE(shows(coin, true));
    start(ScriptRuntime::New<DailyEvents::DailyEventMysteryBoxBonus>(), "M1");
    EXPECT_TRUE(shows(coin, false)) << "another event brings the coin back";

    // A coin made while the bonus runs follows its end like the others.
    start(ScriptRuntime::New<DailyEvents::DailyEventFootballBonus>(), "F3");
    Game::CoinPickup* later = coinWithModels("Later Coin");
    EXPECT_TRUE(shows(coin, true));

    // A destroyed coin no longer follows the events.
    OrrinEngine::GameObject* football = coin->footballModel;
    OrrinEngine::Object::DestroyImmediate(coin->get_gameObject().Get());
    events->EndEvent();
    EXPECT_TRUE(football->get_activeSelf());
    EXPECT_TRUE(shows(later, false));
}
} // namespace DailyEventTestsLocal
