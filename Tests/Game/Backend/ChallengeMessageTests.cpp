/*
 * Checks that challenge and friend messages keep their content when written to JSON and read back.
 * Small helpers parse a text into members, list the keys a message writes and build rewards. The
 * tests then follow one path: fill a message or take a literal text, pass it through Serialise or
 * Deserialise, and compare keys, values or the exception raised. Refused input is expected to
 * raise a ScriptException rather than leave a changed value behind.
 */
#include "Game/Backend/GrumRally2/ChallengeMessages.h"
#include "Game/Backend/GrumRally2/FriendChallengeMessages.h"
#include "Game/Backend/GrumRally2/GameLeaderboardMessages.h"
#include "Game/Backend/KelnetClient/BasicSocialUserInformation.h"
#include "Game/Shared/Json.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Tests/ScriptApi/BindingTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"

#include <string>
#include <vector>

// The challenge and friend messages in their wire and stored form: member order, the records an array mixes,
// dates read in exactly one pattern, and numbers that do not fit their field refused instead of cut.

namespace ChallengeMessageTestsLocal
{

using Game::JsonObject;
using ScriptRuntime::New;
using System::String;
namespace Wire = KelnetClient::GrumRally2::Challenge;
namespace Daily = KelnetClient::GrumRally2::DailyChallenge;
namespace Friend = KelnetClient::GrumRally2::FriendChallenge;
namespace Chase = KelnetClient::GrumRally2::FriendChase;
namespace Ghost = KelnetClient::GrumRally2::GhostHack;

class ChallengeMessageTest : public BindingTest
{
};

// The text must hold an object at the top level, because the parsed value is cast to one.
JsonObject* ChallengeMembers(const std::string& json)
{
    return ScriptRuntime::Cast<JsonObject>(Game::Json::Deserialize(Str(json)));
}

// Lists keys in the order they are written by serialising the message, parsing the text and
// walking the members. The class name is therefore part of the list and comes first.
std::vector<std::string> ChallengeKeys(KelnetClient::KelnetSerialisable* message)
{
    std::vector<std::string> keys;
    ChallengeMembers(message->Serialise()->ToUtf8())->ForEach([&](String* key, System::Object*) {
        keys.push_back(key->ToUtf8());
    });
    return keys;
}

// Fills both reward fields, so a reward read back as null or zero stands out from one that was
// set.
Wire::KelnetChallengeReward* ChallengeReward(const char* kind, int32_t value)
{
    auto* reward = New<Wire::KelnetChallengeReward>();
    reward->m_RewardType = Str(kind);
    reward->m_RewardValue = value;
    return reward;
}

// A stored event must come back whole: a key left out would lose the player's tiers on the next launch.
TEST_F(ChallengeMessageTest, RecordsWriteEveryKeyInOrder)
{
    // Only the reward is set, yet all eight keys are expected: a field left at its default is
    // still written.
    auto* daily = New<Wire::KelnetChallengeDaily>();
    daily->m_Reward = ChallengeReward("Coins", 5);
    EXPECT_EQ(ChallengeKeys(daily),
              (std::vector<std::string>{"$classname", "m_ChallengeID", "m_GoalType", "m_TargetValue", "m_IsComplete",
                                        "m_InSingleRun", "m_Character", "m_Reward"}));
    // The nested reward carries its own class name, which is what lets a reader rebuild it as the
    // right class.
    EXPECT_NE(daily->Serialise()->ToUtf8().find(
                  "\"m_Reward\": {\"$classname\": \"KelnetClient.GrumRally2.Challenge.KelnetChallengeReward\""),
              std::string::npos);
    // A missing reward is written as null under its key and is not left out.
    daily->m_Reward = nullptr;
    EXPECT_NE(daily->Serialise()->ToUtf8().find("\"m_Reward\": null"), std::string::npos);

    auto* event = New<Wire::KelnetEventChallenge>();
    const std::vector<std::string> keys = ChallengeKeys(event);
    // The class name and 21 fields. Only the first, the eighth and the last key are compared, so a
    // swap between other fields would not show here.
    ASSERT_EQ(keys.size(), 22u);
    EXPECT_EQ(keys[0], "$classname");
    EXPECT_EQ(keys[7], "m_StartDate");
    EXPECT_EQ(keys[21], "m_IsSilverComplete");
}

// One answer mixes record kinds, each rebuilt as its own class; the stored text reads back to the same values.
TEST_F(ChallengeMessageTest, ResponseRoundTripKeepsRecordKinds)
{
    // The silver reward is left unset on purpose, to follow a null through the round trip as well.
    auto* event = New<Wire::KelnetEventChallenge>();
    event->m_ChallengeID = 17;
    event->m_GoalType = Str("Coins");
    event->m_Character = Str("Any");
    event->m_StartDate = Str("2026/01/01 00:00");
    event->m_EndDate = Str("2026/02/01 00:00");
    event->m_TargetValueBronze = 100;
    event->m_TargetValueSilver = 200;
    event->m_TargetValue = 300;
    event->m_BronzeReward = ChallengeReward("Coins", 250);
    event->m_IsBronzeComplete = true;
    auto* response = New<Wire::ChallengeResponse>();
    // The array is typed by the base class, while its two elements are of different derived
    // classes.
    response->m_Challenges = ScriptRuntime::ArrayOf<Wire::KelnetChallengeBasic*>::New(2);
    (*response->m_Challenges)[0] = New<Wire::KelnetChallengeDaily>();
    (*response->m_Challenges)[1] = event;

    auto* read = New<Wire::ChallengeResponse>();
    read->Deserialise(ChallengeMembers(response->Serialise()->ToUtf8()));
    ASSERT_EQ(read->m_Challenges->get_Length(), 2);
    // The cast gives null for another class, so this fails if the element was rebuilt as the base
    // class only.
    EXPECT_TRUE(ScriptRuntime::As<Wire::KelnetChallengeDaily>(reinterpret_cast<System::Object*>((*read->m_Challenges)[0])));
    auto* back = ScriptRuntime::As<Wire::KelnetEventChallenge>(reinterpret_cast<System::Object*>((*read->m_Challenges)[1]));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_ChallengeID, 17);
    EXPECT_EQ(back->m_TargetValueSilver, 200);
    EXPECT_TRUE(back->m_IsBronzeComplete);
    EXPECT_EQ(back->m_BronzeReward->m_RewardValue, 250);
    EXPECT_EQ(back->m_SilverReward.Get(), nullptr);
    // Comparing the whole text also covers the fields that are not checked one by one above, such
    // as the dates and the bronze target.
    EXPECT_EQ(back->Serialise()->ToUtf8(), event->Serialise()->ToUtf8());
}

// Dates follow one pattern exactly; the start logs what it reads even when the text is refused.
TEST_F(ChallengeMessageTest, EventDatesReadOnePattern)
{
    auto* event = New<Wire::KelnetEventChallenge>();
    event->m_EndDate = Str("2015/12/31 23:59");
    // The pattern has no seconds, so they are read as 0.
    EXPECT_EQ(event->GetEndTime(), System::DateTime(2015, 12, 31, 23, 59, 0));
    // The first text has the wrong separators, the second is right up to its last minute digit but
    // goes on with seconds; trailing text is refused and not ignored.
    for (const char* bad : {"2015-12-31 23:59", "2015/12/31 23:59:00"})
    {
        event->m_EndDate = Str(bad);
        EXPECT_THROW(event->GetEndTime(), ScriptRuntime::ScriptException) << bad;
        event->m_StartDate = Str(bad);
        // Opened after the end date was tried, so the line found in it can come only from reading
        // the start date.
        LogCapture log;
        EXPECT_THROW(event->GetStartTime(), ScriptRuntime::ScriptException) << bad;
        EXPECT_TRUE(log.Contains(std::string("Testing date: ") + bad));
    }
}

// Numbers wider than their field are refused: cut to 32 bits, day 4294967297 would read as day 1.
TEST_F(ChallengeMessageTest, NumbersBeyondTheirWidthAreRefused)
{
    // A day that fits is read first, which shows that the refusal below is due to the number and
    // not to the shape of the text.
    auto* day = New<Daily::DailyChallengeResponse>();
    day->Deserialise(ChallengeMembers("{\"DayOfYear\": 200, \"DailyWord\": \"GRUM\"}"));
    EXPECT_EQ(day->DayOfYear, 200);
    EXPECT_EQ(day->DailyWord->ToUtf8(), "GRUM");
    const char* wide[] = {
        "{\"DayOfYear\": 4294967297, \"DailyWord\": \"GRUM\"}",
    };
    for (const char* text : wide)
        EXPECT_THROW(New<Daily::DailyChallengeResponse>()->Deserialise(ChallengeMembers(text)),
                     ScriptRuntime::ScriptException);
    // One below the smallest 32-bit value, -2147483648; cut to 32 bits it would turn into
    // 2147483647, a target no player could reach.
    EXPECT_THROW(New<Wire::KelnetChallengeBasic>()->Deserialise(ChallengeMembers(
                     "{\"m_ChallengeID\": 1, \"m_GoalType\": \"Coins\", \"m_TargetValue\": -2147483649, "
                     "\"m_IsComplete\": false, \"m_InSingleRun\": false, \"m_Character\": \"Any\"}")),
                 ScriptRuntime::ScriptException);
    // A result of 3000000000 is above the 32-bit limit of 2147483647 and would read as -1294967296
    // if it were cut.
    EXPECT_THROW(New<Friend::FriendChallenge>()->Deserialise(ChallengeMembers(
                     "{\"ChallengeId\": 1, \"Challenger\": null, \"Challengee\": null, \"LeaderboardType\": "
                     "\"BestScore\", \"Result\": 3000000000, \"State\": \"Waiting\"}")),
                 ScriptRuntime::ScriptException);
}

// The friend requests carry what the server keys on: the board by name and the 64-bit challenge number.
TEST_F(ChallengeMessageTest, FriendMessages)
{
    auto* propose = New<Friend::ProposeFriendChallenge>(KelnetClient::GrumRally2::Leaderboard::LeaderboardType::BestDistance,
                                                        1200, Str("friend-7"));
    EXPECT_EQ(ChallengeKeys(propose),
              (std::vector<std::string>{"$classname", "LeaderboardType", "Result", "TargetIdentifier"}));
    // The enum is written as the name of its value and not as a number, so renaming a value
    // changes what goes over the wire.
    EXPECT_NE(propose->Serialise()->ToUtf8().find("\"LeaderboardType\": \"BestDistance\""), std::string::npos);

    // The challenge number needs more than 32 bits: cut, 5000000000 would come back as 705032704,
    // so the comparison below fails if either direction narrows it.
    auto* complete = New<Friend::CompleteFriendChallenge>(int64_t(5000000000), 5000);
    auto* back = New<Friend::CompleteFriendChallenge>();
    back->Deserialise(ChallengeMembers(complete->Serialise()->ToUtf8()));
    EXPECT_EQ(back->ChallengeId, 5000000000);
    EXPECT_EQ(back->Result, 5000);

    EXPECT_EQ(ChallengeKeys(New<Chase::GetFriendChaseStream>(300, 10)),
              (std::vector<std::string>{"$classname", "Score", "FriendBuffer"}));

    auto* answer = New<Friend::GetFriendChallengesResponse>();
    // The answer nests three levels: the list, a challenge, and a challenger of a class from
    // another message group. The challengee is null, which must be accepted and stay null.
    answer->Deserialise(ChallengeMembers(
        "{\"FriendChallenges\": [{\"$classname\": \"KelnetClient.GrumRally2.FriendChallenge.FriendChallenge\", "
        "\"ChallengeId\": 9, \"Challenger\": {\"$classname\": "
        "\"KelnetClient.UserAccount.Common.BasicSocialUserInformation\", \"Identifier\": \"a\", \"DisplayName\": "
        "\"Ann\", \"ImageUrl\": \"\", \"NetworkUserId\": \"1\", \"Network\": \"Facebook\"}, \"Challengee\": null, "
        "\"LeaderboardType\": \"BestScore\", \"Result\": 5000, \"State\": \"Waiting\"}]}"));
    ASSERT_EQ(answer->FriendChallenges->get_Length(), 1);
    Friend::FriendChallenge* challenge = (*answer->FriendChallenges)[0];
    EXPECT_EQ(challenge->Challenger->DisplayName->ToUtf8(), "Ann");
    EXPECT_EQ(challenge->Challengee.Get(), nullptr);
    EXPECT_EQ(challenge->Result, 5000);

    auto* ghosts = New<Ghost::RetrieveGhostHackResponse>();
    // A null list and an empty list are kept apart: the first reads as a null array, the second as
    // an array of length 0, so code that uses them must check for null before asking for the
    // length.
    ghosts->Deserialise(ChallengeMembers("{\"GhostKeys\": null, \"FacebookIds\": []}"));
    EXPECT_EQ(ghosts->GhostKeys, nullptr);
    ASSERT_NE(ghosts->FacebookIds, nullptr);
    EXPECT_EQ(ghosts->FacebookIds->get_Length(), 0);
}

}
