/*
 * Checks the Kelnet messages through their text form, with no server involved. Text goes through
 * OnlineMembers to a member tree, and OnlineRebuilt carries that tree on through ConvertObject to
 * a typed object; the other way, Serialise gives text that is compared whole, by its start, or by
 * its key order through OnlineKeys. Some tests call Deserialise on an object they made themselves,
 * which needs no class name in the text. Refusals are seen as raised script exceptions, told apart
 * by class or by message.
 */
#include "Game/Backend/GrumRally2/DailyEventBulletins.h"
#include "Game/Backend/GrumRally2/SalesBulletin.h"
#include "Game/Backend/KelnetClient/FlashSaleMessages.h"
#include "Game/Backend/KelnetClient/KelnetClientTools.h"
#include "Game/Backend/KelnetClient/KelnetObjectCreator.h"
#include "Game/Backend/KelnetClient/ServiceCatalogueMessages.h"
#include "Game/Backend/KelnetClient/SessionMessages.h"
#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/Shared/Json.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Tests/ScriptApi/BindingTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"

#include <algorithm>
#include <string>
#include <vector>

// The session, server-list, catalogue, flash-sale and daily-event messages as the backend writes them, the
// registry that rebuilds them by name, and the refusal of numbers that do not fit their 32-bit fields.

namespace OnlineMessageTestsLocal
{

using Game::JsonObject;
using KelnetClient::KelnetClientTools;
using KelnetClient::KelnetObject;
using KelnetClient::KelnetObjectCreator;
using ScriptRuntime::New;

namespace DailyEvents = KelnetClient::GrumRally2::DailyEventBulletins;
namespace FlashSales = KelnetClient::Store::FlashSales;

// Adds nothing to BindingTest, whose set-up and tear-down apply; the name groups these cases.
class OnlineMessageTest : public BindingTest
{
};

// Stops at the member tree, so a test can feed members to an object it already holds. The text
// must have a JSON object at its top level, as the result is cast to JsonObject.
JsonObject* OnlineMembers(const std::string& json)
{
    return ScriptRuntime::Cast<JsonObject>(Game::Json::Deserialize(Str(json)));
}

// The "$classname" member decides the class, so the result stays a plain Object and the caller
// casts it to the type it expects or compares its class.
System::Object* OnlineRebuilt(const std::string& json)
{
    return reinterpret_cast<System::Object*>(
        KelnetClientTools::ConvertObject(reinterpret_cast<System::Object*>(OnlineMembers(json))));
}

// The member names of the object text, in order.
std::vector<std::string> OnlineKeys(KelnetObject* message)
{
    std::vector<std::string> keys;
    // The message is written and parsed again, so the keys are those really in the text. The order
    // tests below rest on JsonObject iterating its members in the order they were read.
    JsonObject* members = OnlineMembers(message->Serialise()->ToUtf8());
    for (auto [key, value] : *members)
        keys.push_back(ScriptRuntime::ToUtf8(key));
    return keys;
}

// Names match exactly; a request's name, a near-miss or null gives nothing; each call makes a new object.
TEST_F(OnlineMessageTest, RegistryKnowsExactAnswerNamesOnly)
{
    KelnetObject* first = KelnetObjectCreator::CreateObject(Str("KelnetClient.KelnetSession"));
    KelnetObject* second = KelnetObjectCreator::CreateObject(Str("KelnetClient.KelnetSession"));
    ASSERT_NE(first, nullptr);
    // Two objects and not one shared instance: otherwise the fields read for one message would
    // show up in the next.
    EXPECT_NE(first, second);
    EXPECT_EQ(ScriptRuntime::Cast<KelnetClient::KelnetSession>(reinterpret_cast<System::Object*>(first))->SessionId,
              nullptr);
    // Each name misses in its own way: wrong letter case, a leading space, no namespace, two
    // requests, an error class and the empty string.
    for (const char* name : {"kelnetclient.kelnetsession", " KelnetClient.KelnetSession", "KelnetSession",
                             "KelnetClient.Session.Simple.SimpleSignIn", "KelnetClient.Plink.LoadBalancing.GetServerList",
                             "KelnetClient.KelnetNetworkAccessError", ""})
        EXPECT_EQ(KelnetObjectCreator::CreateObject(Str(name)), nullptr) << name;
    EXPECT_EQ(KelnetObjectCreator::CreateObject(nullptr), nullptr);
}

// Every registered class is written under its own name and rebuilt as that class with the same text.
TEST_F(OnlineMessageTest, EveryRegisteredClassRoundTrips)
{
    LogCapture log;
    const std::vector<std::string> names = KelnetObjectCreator::RegisteredNames();
    // The loop below would pass without a single check if the list came back empty, so a few names
    // are looked for first.
    for (const char* wanted : {"KelnetClient.Session.Simple.SimpleSignInResponse",
                               "KelnetClient.Plink.LoadBalancing.GetServerListResponse",
                               "KelnetClient.GeoIP.GeoLocation.GetRegionInformationResponse",
                               "KelnetClient.Localisation.Core.GetLocalisedStringsResponse",
                               "KelnetClient.Store.FlashSales.BannerInformation",
                               "KelnetClient.GrumRally2.DailyEventBulletins.DailyEventFootballBonus",
                               "KelnetClient.GrumRally2.GameBulletins.SalesBulletin"})
        EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
    for (const std::string& name : names)
    {
        // The object is written just as it was created, with no field filled in, so the round trip
        // covers the default values; filled fields are covered by the tests further down.
        KelnetObject* made = KelnetObjectCreator::CreateObject(Str(name));
        ASSERT_NE(made, nullptr) << name;
        const std::string text = made->Serialise()->ToUtf8();
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test. The closing quote belongs to the prefix: without it a longer class name
        // that begins with this one would pass too.
        EXPECT_EQ(text.rfind("{\"$classname\": \"" + name + "\"", 0), 0u) << text;
        System::Object* back = OnlineRebuilt(text);
        ASSERT_NE(back, nullptr) << name;
        // The classes are compared for identity, so a base or derived class in its place fails.
        EXPECT_EQ(back->GetClass(), reinterpret_cast<System::Object*>(made)->GetClass()) << name;
        // Equal text shows that reading leaves the defaults as they were; a null list that came
        // back as an empty one, for instance, would differ here.
        EXPECT_EQ(reinterpret_cast<KelnetObject*>(back)->Serialise()->ToUtf8(), text) << name;
    }
}

// The sign-in carries the provisional flag; an answer without a replacement identifier still carries the
// session; the push platform goes by name; requests without fields write their class name alone.
TEST_F(OnlineMessageTest, SessionAndCatalogueMessages)
{
    auto* signIn = New<KelnetClient::Session::Simple::SimpleSignIn>(Str("abc"));
    signIn->IsFirstUseOfIdentifier = true;
    // The whole text is compared, which also fixes the layout: a space after each colon, a comma
    // with CR LF between members, and nothing before the closing brace.
    EXPECT_EQ(signIn->Serialise()->ToUtf8(), "{\"$classname\": \"KelnetClient.Session.Simple.SimpleSignIn\",\r\n"
                                             "\"Identifier\": \"abc\",\r\n\"IsFirstUseOfIdentifier\": true}");

    LogCapture log;
    auto* answer = ScriptRuntime::Cast<KelnetClient::Session::Simple::SimpleSignInResponse>(OnlineRebuilt(
        "{\"$classname\": \"KelnetClient.Session.Simple.SimpleSignInResponse\", \"SessionId\": \"s\","
        " \"SessionHandler\": \"h\"}"));
    ASSERT_NE(answer, nullptr);
    // The text has no "NewIdentifier", and the missing member reads as null instead of raising.
    // Null is how the client learns that the identifier it sent stands.
    EXPECT_EQ(answer->NewIdentifier, nullptr);
    EXPECT_EQ(ScriptRuntime::ToUtf8(answer->SessionId), "s");
    EXPECT_EQ(ScriptRuntime::ToUtf8(answer->SessionHandler), "h");

    using KelnetClient::PushNotifications::PushNotifier::PushNotificationPlatform;
    auto* device = New<KelnetClient::PushNotifications::PushNotifier::RegisterDevice>(
        Str("0a1b"), PushNotificationPlatform::GoogleCloud);
    // The enumerator is written as its name and not its number, so renumbering the enum leaves the
    // text alone while renaming an enumerator changes it.
    EXPECT_NE(device->Serialise()->ToUtf8().find("\"Platform\": \"GoogleCloud\""), std::string::npos);

    // With no members to follow, the class name has neither a comma nor a line break after it.
    EXPECT_EQ(New<KelnetClient::Session::Simple::SimpleSignOut>()->Serialise()->ToUtf8(),
              "{\"$classname\": \"KelnetClient.Session.Simple.SimpleSignOut\"}");
    EXPECT_EQ(New<KelnetClient::Plink::LoadBalancing::GetServerList>()->Serialise()->ToUtf8(),
              "{\"$classname\": \"KelnetClient.Plink.LoadBalancing.GetServerList\"}");

    auto* list = New<KelnetClient::Plink::LoadBalancing::GetServerListResponse>();
    // The object already exists, so the text needs no "$classname". An empty list must give an
    // array of length 0, distinct from null, and the time is far beyond 32 bits, so its field has
    // to be 64 bits wide.
    list->Deserialise(OnlineMembers("{\"serverList\": [], \"dateTime\": 1700000000000}"));
    ASSERT_NE(list->serverList, nullptr);
    EXPECT_EQ(list->serverList->get_Length(), 0);
    EXPECT_EQ(list->dateTime, 1700000000000);
    // The same object is read a second time: a member missing from the new text sets its field
    // back to null, so the array from the first read does not linger.
    list->Deserialise(OnlineMembers("{\"dateTime\": 1}"));
    EXPECT_EQ(list->serverList, nullptr);
}

// A number beyond 32 bits in a 32-bit field, alone or in an int[], refuses the message instead of being cut
// ("4294967303" would read 7); the log line names the member and its value.
TEST_F(OnlineMessageTest, NumbersBeyondThirtyTwoBitsAreRefused)
{
    // 4294967303 is 2^32 + 7, and its negative would be cut to -7 in the same way. 2147483648 is
    // 2^31, the first positive value that no longer fits. In the first row a valid 7 comes before
    // the bad element, so one bad number refuses the whole list, and the message gives that
    // number.
    struct Case
    {
        const char* json;
        const char* message;
    } cases[] = {
        {"{\"$classname\": \"KelnetClient.GrumRally2.DailyEventBulletins.DailyEventTemporaryItem\","
         " \"itemIds\": [7, 4294967303]}",
         "[Kelnet] itemIds = 4294967303 is out of the 32-bit range."},
        {"{\"$classname\": \"KelnetClient.GrumRally2.DailyEventBulletins.DailyEventCharacterBonus\","
         " \"character\": 4294967303}",
         "[Kelnet] character = 4294967303 is out of the 32-bit range."},
        {"{\"$classname\": \"KelnetClient.GrumRally2.GameBulletins.SalesBulletin\", \"Priority\": -4294967303}",
         "[Kelnet] Priority = -4294967303 is out of the 32-bit range."},
        {"{\"$classname\": \"KelnetClient.Store.FlashSales.FlashSale\", \"GraceTime\": 2147483648}",
         "[Kelnet] GraceTime = 2147483648 is out of the 32-bit range."},
    };
    LogCapture log;
    for (const Case& c : cases)
        EXPECT_EQ(RaisedMessage([&] { OnlineRebuilt(c.json); }), c.message);

    // The two ends of the range are still accepted: 2147483647 reads whole, while one more is
    // refused in the last row above.
    auto* item = ScriptRuntime::Cast<DailyEvents::DailyEventTemporaryItem>(OnlineRebuilt(
        "{\"$classname\": \"KelnetClient.GrumRally2.DailyEventBulletins.DailyEventTemporaryItem\","
        " \"itemIds\": [7, 2147483647, -2147483648]}"));
    ASSERT_NE(item->itemIds, nullptr);
    EXPECT_EQ((*item->itemIds)[1], 2147483647);
    EXPECT_EQ((*item->itemIds)[2], -2147483648);
}

// The daily events write the global bulletin's keys, then the common three, then their own, behind their name.
TEST_F(OnlineMessageTest, DailyEventsWriteTheirKeysInOrder)
{
    // The class name comes first, then five keys of the global bulletin, from UniqueIdentifier to
    // EndTimestamp, then the three from EventDay on. The vectors are compared whole, so an extra,
    // missing or moved key fails.
    const std::vector<std::string> common = {"$classname", "UniqueIdentifier", "Identifier", "Priority",
                                             "StartTimestamp", "EndTimestamp", "EventDay", "EventTag",
                                             "EventParameterDictionary"};
    std::vector<std::string> bonus = common;
    bonus.push_back("character");
    EXPECT_EQ(OnlineKeys(New<DailyEvents::DailyEventCharacterBonus>()), bonus);
    // OnlineKeys drops the values, so the class name itself needs this check of its own.
    EXPECT_EQ(New<DailyEvents::DailyEventCharacterBonus>()->Serialise()->ToUtf8().rfind(
                  "{\"$classname\": \"KelnetClient.GrumRally2.DailyEventBulletins.DailyEventCharacterBonus\"", 0),
              0u);
    // These two kinds add no keys to the common ones; only the class name tells them apart.
    EXPECT_EQ(OnlineKeys(New<DailyEvents::DailyEventMysteryBoxBonus>()), common);
    EXPECT_EQ(OnlineKeys(New<DailyEvents::DailyEventFootballBonus>()), common);
    std::vector<std::string> discount = common;
    discount.insert(discount.end(), {"itemIds", "itemSets", "gemDiscount", "coinDiscount"});
    EXPECT_EQ(OnlineKeys(New<DailyEvents::DailyEventItemDiscount>()), discount);
}

// Whole-number discounts read as doubles; item sets keep their order and a null list stays null; mixed
// bulletins keep their own kinds; a sale's window is milliseconds.
TEST_F(OnlineMessageTest, DailyEventsAndSalesRead)
{
    LogCapture log;
    // One discount is written without a decimal point and the other with one, and both land in
    // double fields. EventDay shows that the common members are read along with the event's own.
    auto* outfit = ScriptRuntime::Cast<DailyEvents::DailyEventOutfitDiscount>(OnlineRebuilt(
        "{\"$classname\": \"KelnetClient.GrumRally2.DailyEventBulletins.DailyEventOutfitDiscount\","
        " \"gemDiscount\": 1, \"coinDiscount\": 0.3, \"EventDay\": 3}"));
    EXPECT_EQ(outfit->gemDiscount, 1.0);
    EXPECT_EQ(outfit->coinDiscount, 0.3);
    EXPECT_EQ(outfit->EventDay, 3);

    auto* sets = ScriptRuntime::Cast<DailyEvents::DailyEventItemDiscount>(OnlineRebuilt(
        "{\"$classname\": \"KelnetClient.GrumRally2.DailyEventBulletins.DailyEventItemDiscount\", \"itemSets\": ["
        "{\"$classname\": \"KelnetClient.GrumRally2.DailyEventBulletins.ItemSet\", \"debugName\": \"one\","
        " \"itemIds\": [1]},"
        "{\"$classname\": \"KelnetClient.GrumRally2.DailyEventBulletins.ItemSet\", \"debugName\": \"two\","
        " \"itemIds\": [2, 3]}]}"));
    ASSERT_EQ(sets->itemSets->get_Length(), 2);
    EXPECT_EQ(ScriptRuntime::ToUtf8((*sets->itemSets)[0]->debugName), "one");
    // Second set, second identifier: 3 is found here only if both the sets and the identifiers
    // inside them kept their order.
    EXPECT_EQ((*(*sets->itemSets)[1]->itemIds)[1], 3);
    // An explicit null replaces the two sets read just before; it neither keeps them nor leaves an
    // empty array.
    sets->Deserialise(OnlineMembers("{\"itemSets\": null}"));
    EXPECT_EQ(sets->itemSets, nullptr);

    auto* bulletins = New<KelnetClient::Bulletin::Core::GetActiveBulletinsResponse>();
    bulletins->Deserialise(OnlineMembers(
        "{\"Bulletins\": [{\"$classname\": \"KelnetClient.GrumRally2.GameBulletins.SalesBulletin\","
        " \"TimeWindow\": 3600000, \"RewardItem\": {\"$classname\": \"KelnetClient.Store.Core.StoreItem\","
        " \"ItemId\": 12}},"
        " {\"$classname\": \"KelnetClient.GrumRally2.DailyEventBulletins.DailyEventItemTrial\", \"itemIdHints\": [4]},"
        " {\"$classname\": \"KelnetClient.Bulletin.Core.GlobalBulletin\"}]}"));
    ASSERT_EQ(bulletins->Bulletins->get_Length(), 3);
    auto* sale = ScriptRuntime::As<KelnetClient::GrumRally2::GameBulletins::SalesBulletin>(
        reinterpret_cast<System::Object*>((*bulletins->Bulletins)[0]));
    ASSERT_NE(sale, nullptr);
    // One hour: 60 * 60 * 1000 = 3600000, the number in the text, taken over without scaling.
    EXPECT_EQ(sale->TimeWindow, 60 * 60 * 1000);
    EXPECT_EQ(sale->RewardItem->ItemId, 12);
    EXPECT_NE(ScriptRuntime::As<DailyEvents::DailyEventItemTrial>(
                  reinterpret_cast<System::Object*>((*bulletins->Bulletins)[1])),
              nullptr);
    // Compared by exact class, so a bulletin of a derived kind would not pass for the plain one.
    EXPECT_EQ(reinterpret_cast<System::Object*>((*bulletins->Bulletins)[2])->GetClass(),
              ScriptRuntime::ClassOf<KelnetClient::Bulletin::Core::GlobalBulletin>());

    // KelnetSession is a class the registry can create, so the name is not what fails: the rebuilt
    // object does not fit the type of the RewardItem field, and the read raises instead of storing
    // it.
    EXPECT_EQ(RaisedClass([] {
                  OnlineRebuilt("{\"$classname\": \"KelnetClient.GrumRally2.GameBulletins.SalesBulletin\","
                                " \"RewardItem\": {\"$classname\": \"KelnetClient.KelnetSession\"}}");
              }),
              "System.InvalidCastException");
}

// A flash sale writes its twenty keys in order; a fresh fetch sends an empty user dictionary; a restriction
// ignores keys it does not know and is met.
TEST_F(OnlineMessageTest, FlashSales)
{
    auto* sale = New<FlashSales::FlashSale>();
    sale->StartTime = 1700000000000;
    // The class name and twenty keys. Only StartTime was set, so fields left at their defaults
    // still write their keys.
    EXPECT_EQ(OnlineKeys(sale),
              (std::vector<std::string>{"$classname", "FlashSaleId", "SaleEnabled", "Name", "OriginalItemId",
                                        "OriginalItemDisplayName", "Priority", "Restrictions", "Costs", "Rewards",
                                        "StartTime", "EndTime", "GraceTime", "RecurrenceTime", "RecurrenceTotal",
                                        "PurchaseTotal", "MissedNotification", "DisplayNotificationDialogMaxTimes",
                                        "ClientDelay", "DialogInfo", "BannerInfo"}));
    // The start time does not fit 32 bits, so finding it whole shows that it is written from a
    // 64-bit field.
    EXPECT_NE(sale->Serialise()->ToUtf8().find("\"StartTime\": 1700000000000"), std::string::npos);

    EXPECT_EQ(New<FlashSales::GetFlashSales>()->Serialise()->ToUtf8(),
              "{\"$classname\": \"KelnetClient.Store.FlashSales.GetFlashSales\",\r\n\"ClientUserInfo\": {}}");
    // Two different numbers, so arguments taken in the wrong order would show in the text.
    EXPECT_EQ(New<FlashSales::WitnessFlashSale>(3, 4)->Serialise()->ToUtf8(),
              "{\"$classname\": \"KelnetClient.Store.FlashSales.WitnessFlashSale\",\r\n\"FlashSaleGroupId\": 3,\r\n"
              "\"FlashSaleId\": 4}");

    // "Level" is the key the restriction does not know; reading it must not raise.
    auto* restriction = ScriptRuntime::Cast<FlashSales::FlashSalesRestriction>(OnlineRebuilt(
        "{\"$classname\": \"KelnetClient.Store.FlashSales.FlashSalesRestriction\", \"Level\": 5}"));
    ASSERT_NE(restriction, nullptr);
    EXPECT_TRUE(restriction->get_IsRestrictionRequirementMet());

    LogCapture log;
    // BannerInformation is a registered class but the wrong one for DialogInfo, so the nested
    // object is refused by the field's type, as with RewardItem above.
    EXPECT_EQ(RaisedClass([] {
                  OnlineRebuilt("{\"$classname\": \"KelnetClient.Store.FlashSales.FlashSale\","
                                " \"DialogInfo\": {\"$classname\": \"KelnetClient.Store.FlashSales.BannerInformation\"}}");
              }),
              "System.InvalidCastException");
}

}
