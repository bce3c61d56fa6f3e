#include "Game/Backend/KelnetClient/AdPriorityMessages.h"
#include "Game/Backend/KelnetClient/BulletinMessages.h"
#include "Game/Backend/KelnetClient/KelnetClientTools.h"
#include "Game/Shared/Json.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Tests/ScriptApi/BindingTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"

#include <string>

// The bulletin, ad-priority and sales messages as the backend and the kept copies write them: member order,
// nested records of their own class, and the look-ups of the ad list.

namespace BulletinMessageTestsLocal
{

using Game::JsonObject;
using KelnetClient::KelnetClientTools;
using ScriptRuntime::New;

namespace Bulletins = KelnetClient::Bulletin::Core;
namespace AdList = KelnetClient::AdPriority::AdPriority;
namespace Sales = KelnetClient::CallToAction::CallToAction;

class BulletinMessageTest : public BindingTest
{
};

JsonObject* BulletinMembers(const std::string& json)
{
    return ScriptRuntime::Cast<JsonObject>(Game::Json::Deserialize(Str(json)));
}

// A global bulletin keeps the base's keys before its own, behind its class name.
TEST_F(BulletinMessageTest, GlobalBulletinWritesItsKeysInOrder)
{
    auto* bulletin = New<Bulletins::GlobalBulletin>();
    bulletin->UniqueIdentifier = 7;
    bulletin->Identifier = Str("Football");
    bulletin->Priority = 2;
    bulletin->StartTimestamp = 1000;
    bulletin->EndTimestamp = 2000;
    EXPECT_EQ(bulletin->Serialise()->ToUtf8(),
              "{\"$classname\": \"KelnetClient.Bulletin.Core.GlobalBulletin\",\r\n\"UniqueIdentifier\": 7,\r\n"
              "\"Identifier\": \"Football\",\r\n\"Priority\": 2,\r\n\"StartTimestamp\": 1000,\r\n"
              "\"EndTimestamp\": 2000}");
}

// A receipt carries the bulletin it answers as a record of that bulletin's own kind, and reads back so; a read
// that names nothing is left null, and a marking by name sends no numbers.
TEST_F(BulletinMessageTest, NestedAndMixedBulletinsKeepTheirKinds)
{
    auto* original = New<Bulletins::UserBulletin>();
    original->Identifier = Str("Poke");
    original->SourceUserIdentifier = Str("u1");
    auto* receipt = New<Bulletins::ReceiptBulletin>();
    receipt->OriginalBulletin = original;
    receipt->ReceivedTimestamp = 5;
    const std::string text = receipt->Serialise()->ToUtf8();
    EXPECT_NE(text.find("\"OriginalBulletin\": {\"$classname\": \"KelnetClient.Bulletin.Core.UserBulletin\""),
              std::string::npos)
        << text;
    auto* back = ScriptRuntime::Cast<Bulletins::ReceiptBulletin>(
        reinterpret_cast<System::Object*>(KelnetClientTools::ConvertObject(
            reinterpret_cast<System::Object*>(BulletinMembers(text)))));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(ScriptRuntime::As<Bulletins::UserBulletin>(reinterpret_cast<System::Object*>(back->OriginalBulletin)),
              nullptr);
    EXPECT_EQ(back->OriginalBulletin->Identifier->ToUtf8(), "Poke");
    EXPECT_EQ(back->ReceivedTimestamp, 5);

    LogCapture log;
    auto* response = New<Bulletins::GetActiveBulletinsResponse>();
    response->Deserialise(BulletinMembers(
        "{\"Bulletins\": [{\"$classname\": \"KelnetClient.Bulletin.Core.GlobalBulletin\", \"Identifier\": \"A\"},"
        " {\"$classname\": \"KelnetClient.Bulletin.Core.UserBulletin\", \"Identifier\": \"B\"}]}"));
    ASSERT_NE(response->Bulletins, nullptr);
    ASSERT_EQ(response->Bulletins->get_Length(), 2);
    EXPECT_NE(ScriptRuntime::As<Bulletins::GlobalBulletin>(reinterpret_cast<System::Object*>((*response->Bulletins)[0])),
              nullptr);
    EXPECT_NE(ScriptRuntime::As<Bulletins::UserBulletin>(reinterpret_cast<System::Object*>((*response->Bulletins)[1])),
              nullptr);

    auto* mark = New<Bulletins::MarkBulletinsAsRead>();
    mark->Identifiers = ScriptRuntime::ArrayOf<System::String*>::New(1);
    (*mark->Identifiers)[0] = Str("Football");
    EXPECT_NE(mark->Serialise()->ToUtf8().find("\"UniqueIdentifiers\": null,\r\n\"Identifiers\": [\"Football\"]"),
              std::string::npos);
}

// Networks and sectors are found by name whatever the letter case; outside the list there is nothing.
TEST_F(BulletinMessageTest, AdListLooksUpByNameIgnoringCase)
{
    LogCapture log;
    auto* response = New<AdList::GetAdPriorityResponse>();
    EXPECT_EQ(response->AllProviders->get_Length(), 0);
    EXPECT_EQ(response->Sectors->get_Length(), 0);
    response->Deserialise(BulletinMembers(
        "{\"Sectors\": [{\"$classname\": \"KelnetClient.AdPriority.AdPriority.AdSector\", \"Name\": \"SaveMe\","
        " \"_providers\": [\"LocalInterstitial\", \"LocalVideo\"]}], \"VideoReward\": 5, \"AdFlags\": \"\"}"));
    AdList::AdSector* sector = response->GetSector(Str("saveme"));
    ASSERT_NE(sector, nullptr);
    EXPECT_EQ(sector->GetPriority(Str("LOCALVIDEO")), 1);
    EXPECT_EQ(sector->GetPriority(Str("Elsewhere")), -1);
    EXPECT_EQ(sector->GetProvider(0)->ToUtf8(), "LocalInterstitial");
    EXPECT_EQ(sector->GetProvider(2), nullptr);
    EXPECT_EQ(sector->GetProvider(-1), nullptr);
    EXPECT_EQ(response->GetSector(Str("MenuRewards")), nullptr);
    EXPECT_EQ(response->VideoReward, 5);
}

// A new sale holds an empty text for the client; one read without that member holds none.
TEST_F(BulletinMessageTest, SalesDataWithoutAdditionalDataReadsNull)
{
    auto* made = New<Sales::SalesData>();
    EXPECT_EQ(made->additionalData->ToUtf8(), "");
    LogCapture log;
    auto* read = New<Sales::SalesData>();
    read->Deserialise(BulletinMembers("{\"itemID\": \"Coins_3\", \"repeatWeekly\": true}"));
    EXPECT_EQ(read->additionalData, nullptr);
    EXPECT_TRUE(read->repeatWeekly);
    EXPECT_EQ(read->itemID->ToUtf8(), "Coins_3");
}

}
