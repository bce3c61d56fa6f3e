/*
 * Checks the JSON text of the leaderboard, player and Facebook messages, and what reading that
 * text back makes of them. Small helpers come in pairs, one filling an object and one spelling the
 * text expected for it, so the two must be changed together. The round-trip tests put such pairs
 * in tables of cases, and a single template writes each message, compares the text, reads it into
 * a blank object and writes it again. The other tests take the reading side apart: which class
 * names can be rebuilt, entries of mixed classes, missing keys, values of the wrong kind, and the
 * key names of the boards.
 */
#include "Game/Backend/GrumRally2/GameLeaderboardMessages.h"
#include "Game/Backend/KelnetClient/BasicSocialUserInformation.h"
#include "Game/Backend/KelnetClient/FacebookMessages.h"
#include "Game/Backend/KelnetClient/KelnetClientTools.h"
#include "Game/Backend/KelnetClient/KelnetObjectCreator.h"
#include "Game/Backend/KelnetClient/LeaderboardMessages.h"
#include "Game/Shared/Json.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Tests/ScriptApi/BindingTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

namespace LeaderboardMessageTestsLocal
{

using Game::JsonObject;
using KelnetClient::KelnetClientTools;
using KelnetClient::KelnetObject;
using KelnetClient::KelnetSerialisable;
using KelnetClient::UserAccount::Common::BasicSocialUserInformation;
using ScriptRuntime::ArrayOf;
using ScriptRuntime::ClassOf;
using ScriptRuntime::New;
using System::Object;
using System::String;

namespace Standard = KelnetClient::Leaderboards::Standard;
namespace Ranked = KelnetClient::Leaderboards::Ranked;
namespace Friend = KelnetClient::Leaderboards::Friend;
namespace SignIn = KelnetClient::Facebook::SignIn;
namespace FacebookFriends = KelnetClient::Facebook::Friends;
namespace GameBoards = KelnetClient::GrumRally2::LeaderboardOverride;
namespace ChallengeBoards = KelnetClient::GrumRally2::EventChallengeLeaderboards;

// Adds nothing to its base; it only gives the tests below a suite of their own.
class LeaderboardMessageTest : public BindingTest
{
};

// Goes through the game's own JSON parser, so the tests read members in the form that parser
// yields. The cast means the text must have an object at its top level, not an array or a bare
// value.
JsonObject* ReadMembers(const std::string& json)
{
    return ScriptRuntime::Cast<JsonObject>(Game::Json::Deserialize(Str(json)));
}

// The stored layout: members joined by comma, CR, LF.
std::string Members(std::initializer_list<std::string> members)
{
    // The opening brace is already in the text when the loop starts, and the separator test
    // depends on that.
    std::string text = "{";
    // A size of 1 means only the brace is there, so the first member gets no separator. Members a
    // and b give {a,\r\nb}, and an empty list gives {}. A member may itself be several keys
    // already joined, or hold a nested object, since its text is copied in as it stands.
    for (const std::string& member : members)
        text += (text.size() > 1 ? ",\r\n" : "") + member;
    return text + "}";
}

// The member that names a message's class. Callers pass it first to Members because the expected
// text is compared character by character, order included.
std::string ClassMember(const std::string& wireName)
{
    return "\"$classname\": \"" + wireName + "\"";
}

// Fills an object made elsewhere, so that it serves both as the fill step of a case and inside
// Player. The quotes in the display name make each text with a player in it check escaping too. A
// value changed here has to be changed in PlayerText as well.
void FillPlayer(BasicSocialUserInformation* user, const char* identifier)
{
    user->Identifier = Str(identifier);
    user->DisplayName = Str("Ann \"A\"");
    user->ImageUrl = Str("http://img/1.png");
    user->NetworkUserId = Str("fb1");
    user->Network = Str("Facebook");
}

BasicSocialUserInformation* Player(const char* identifier)
{
    auto* user = New<BasicSocialUserInformation>();
    FillPlayer(user, identifier);
    return user;
}

// The text expected for a player filled by FillPlayer with the same identifier. The name Ann "A"
// appears with a backslash before each quote, which is why the literal below is escaped twice.
std::string PlayerText(const char* identifier)
{
    return Members({ClassMember("KelnetClient.UserAccount.Common.BasicSocialUserInformation"),
                    "\"Identifier\": \"" + std::string(identifier) + "\"", "\"DisplayName\": \"Ann \\\"A\\\"\"",
                    "\"ImageUrl\": \"http://img/1.png\"", "\"NetworkUserId\": \"fb1\"", "\"Network\": \"Facebook\""});
}

// The array's element type is taken from the pointer's declared type, not from the object's class,
// so an entry passed as Standard::LeaderboardEntry* gives an array that fits the Entries fields.
template <class T>
ArrayOf<T*>* ArrayOfOne(T* element)
{
    auto* array = ArrayOf<T*>::New(1);
    array->Data()[0] = element;
    return array;
}

// IsMe is set to true because a blank entry holds false: a reader that skipped the key would
// otherwise go unnoticed. EntryText expects this same player and flag, and takes the score as its
// argument.
void FillEntry(Standard::LeaderboardEntry* entry, int32_t score)
{
    entry->User = Player("p1");
    entry->Score = score;
    entry->IsMe = true;
}

Standard::LeaderboardEntry* Entry(int32_t score)
{
    auto* entry = New<Standard::LeaderboardEntry>();
    FillEntry(entry, score);
    return entry;
}

std::string EntryText(int32_t score)
{
    return Members({ClassMember("KelnetClient.Leaderboards.Standard.LeaderboardEntry"), "\"User\": " + PlayerText("p1"),
                    "\"Score\": " + std::to_string(score), "\"IsMe\": true"});
}

// RankText repeats these values by hand, including the score 3 of the single entry. The negative
// boundary makes the round trip cover a minus sign.
void FillRank(Ranked::LeaderboardRank* rank)
{
    rank->Entries = ArrayOfOne(Entry(3));
    rank->RankIndex = 2;
    rank->RankBoundary = -40;
}

Ranked::LeaderboardRank* Rank()
{
    auto* rank = New<Ranked::LeaderboardRank>();
    FillRank(rank);
    return rank;
}

std::string RankText()
{
    return Members({ClassMember("KelnetClient.Leaderboards.Ranked.LeaderboardRank"),
                    "\"Entries\": [" + EntryText(3) + "]", "\"RankIndex\": 2", "\"RankBoundary\": -40"});
}

// One row of a round-trip table. It holds functions rather than finished messages, so the objects
// are made when the loop reaches the row, not while the table is being built.
struct RoundTripCase
{
    // Makes the message with its fields set; its text has to equal the expected one exactly.
    std::function<KelnetSerialisable*()> filled;
    // Makes an object of the same class with nothing filled in, for the text to be read into.
    std::function<KelnetSerialisable*()> blank;
    std::string text;
};

// For the messages whose constructors fill them.
template <class T>
RoundTripCase Built(std::function<T*()> build, std::string text)
{
    // A message without a default constructor is made blank by passing null for its one argument.
    // The choice has to be made at compile time, because New<T>() would not compile for such a
    // type even in a branch that never runs.
    auto blank = []
    {
        if constexpr (std::is_default_constructible_v<T>)
            return New<T>();
        else
            return New<T>(nullptr);
    };
    // The stored functions return the common base pointer, while build returns T*; the conversion
    // to the base happens inside the function wrapper.
    return {build, blank, std::move(text)};
}

// For messages that are default-constructed and then filled. Callers name T themselves, since it
// cannot be deduced from a lambda; the lambda's auto* parameter then becomes T*. A fill function
// that takes a base pointer, such as FillBoardQuery, fits the derived queries as well.
template <class T>
RoundTripCase Case(std::function<void(T*)> fill, std::string text)
{
    // The fill function is captured by copy, because the returned case calls it long after this
    // function's parameter is gone.
    return Built<T>(
        [=]
        {
            T* message = New<T>();
            fill(message);
            return message;
        },
        std::move(text));
}

// Three members already joined by the stored separator, so Members can take them as if they were
// one. Ascending is false because FillBoardQuery leaves it unset.
const char* const kBoardQueryKeys =
    "\"LeaderboardKey\": \"BestScore\",\r\n\"UserBuffer\": 10000,\r\n\"Ascending\": false";

// Takes the base query, so the friend and ranked queries and the game's own versions of them share
// it. Those add no keys of their own: their texts differ only in the class name.
void FillBoardQuery(Standard::GetLeaderboard* query)
{
    query->LeaderboardKey = Str("BestScore");
    query->UserBuffer = 10000;
}

// Each message writes its class name, then its base's keys, then its own, in that order; what it writes reads
// back into a blank one field for field, without a warning.
template <size_t N>
void ExpectLeaderboardMessagesRoundTrip(const RoundTripCase (&cases)[N])
{
    // Captures from before the first write, so a message logged while writing counts against the
    // case as much as one logged while reading.
    LogCapture log;
    for (const RoundTripCase& c : cases)
    {
        // Compared with the hand-written text first. Without that, a writer and a reader that
        // agreed on the same wrong key would still pass the comparison further down.
        const std::string text = c.filled()->Serialise()->ToUtf8();
        EXPECT_EQ(text, c.text);
        // The blank object's class comes from the case, not from the $classname in the text.
        // Nested players, entries and ranks are different: the reader has to make those from the
        // class they name.
        KelnetSerialisable* back = c.blank();
        back->Deserialise(ReadMembers(text));
        // Writing the object again stands in for comparing its fields one by one: a key that was
        // skipped or read into the wrong field changes the text. This only works for fields whose
        // value differs from the blank one's, so a new case should avoid defaults where it can.
        EXPECT_EQ(back->Serialise()->ToUtf8(), text);
        EXPECT_TRUE(log.Messages().empty()) << c.text;
        // Cleared for each case, so that one message in the log fails only the case that caused
        // it.
        log.Clear();
    }
}

// The standard, friend and ranked leaderboards' messages and the player records they carry round-trip.
TEST_F(LeaderboardMessageTest, LeaderboardMessagesRoundTrip)
{
    // The plain board query sets Ascending to true, because the queries filled by FillBoardQuery
    // leave it at false; together they cover both values. Numbers given to Entry in a fill must
    // match those given to EntryText in the text beside it.
    const RoundTripCase cases[] = {
        Case<BasicSocialUserInformation>([](auto* m) { FillPlayer(m, "p9"); }, PlayerText("p9")),
        Case<Standard::GetLeaderboard>(
            [](auto* m)
            {
                m->LeaderboardKey = Str("BestCoins");
                m->UserBuffer = 5;
                m->Ascending = true;
            },
            Members({ClassMember("KelnetClient.Leaderboards.Standard.GetLeaderboard"),
                     "\"LeaderboardKey\": \"BestCoins\"", "\"UserBuffer\": 5", "\"Ascending\": true"})),
        Case<Friend::GetFriendLeaderboard>(
            FillBoardQuery,
            Members({ClassMember("KelnetClient.Leaderboards.Friend.GetFriendLeaderboard"), kBoardQueryKeys})),
        Case<Ranked::GetRankedLeaderboard>(
            FillBoardQuery,
            Members({ClassMember("KelnetClient.Leaderboards.Ranked.GetRankedLeaderboard"), kBoardQueryKeys})),
        Case<Standard::SubmitScore>(
            [](auto* m)
            {
                m->Score = 1234;
                m->LeaderboardKey = Str("BestDistance");
            },
            Members({ClassMember("KelnetClient.Leaderboards.Standard.SubmitScore"), "\"Score\": 1234",
                     "\"LeaderboardKey\": \"BestDistance\"", "\"Ascending\": false"})),
        Case<Standard::LeaderboardEntry>([](auto* m) { FillEntry(m, 77); }, EntryText(77)),
        Case<Standard::GetLeaderboardResponse>(
            [](auto* m)
            {
                m->Entries = ArrayOfOne(Entry(5));
                m->PersonalPositionEstimate = 12;
            },
            Members({ClassMember("KelnetClient.Leaderboards.Standard.GetLeaderboardResponse"),
                     "\"Entries\": [" + EntryText(5) + "]", "\"PersonalPositionEstimate\": 12"})),
        Case<Ranked::LeaderboardRank>(FillRank, RankText()),
        Case<Ranked::GetRankedLeaderboardResponse>(
            [](auto* m) { m->Ranks = ArrayOfOne(Rank()); },
            Members({ClassMember("KelnetClient.Leaderboards.Ranked.GetRankedLeaderboardResponse"),
                     "\"Ranks\": [" + RankText() + "]"})),
        Case<Ranked::RankedLeaderboardNotReady>(
            [](auto* m) { m->message = Str("not yet"); },
            Members({ClassMember("KelnetClient.Leaderboards.Ranked.RankedLeaderboardNotReady"),
                     "\"message\": \"not yet\""})),
    };
    ExpectLeaderboardMessagesRoundTrip(cases);
}

// The Facebook sign-in and friends messages round-trip, the connection with and without its access token.
TEST_F(LeaderboardMessageTest, FacebookMessagesRoundTrip)
{
    // With only a user id the token is still written, as null, rather than left out. Reading that
    // null back must log nothing, unlike a key that is absent, which is reported with a warning.
    const RoundTripCase cases[] = {
        Built<SignIn::ConnectFacebook>([] { return New<SignIn::ConnectFacebook>(Str("u1")); },
                                       Members({ClassMember("KelnetClient.Facebook.SignIn.ConnectFacebook"),
                                                "\"UserId\": \"u1\"", "\"AccessToken\": null"})),
        Built<SignIn::ConnectFacebook>([] { return New<SignIn::ConnectFacebook>(Str("u1"), Str("tok")); },
                                       Members({ClassMember("KelnetClient.Facebook.SignIn.ConnectFacebook"),
                                                "\"UserId\": \"u1\"", "\"AccessToken\": \"tok\""})),
        Case<SignIn::ConnectFacebookResponse>(
            [](auto* m)
            {
                m->NewAccessToken = Str("new");
                m->DisplayName = Str("Ann");
                m->ExistingIdentifier = Str("id-7");
            },
            Members({ClassMember("KelnetClient.Facebook.SignIn.ConnectFacebookResponse"), "\"NewAccessToken\": \"new\"",
                     "\"DisplayName\": \"Ann\"", "\"ExistingIdentifier\": \"id-7\""})),
        Case<SignIn::DisconnectFacebook>(
            [](auto* m) { m->UserId = Str("u2"); },
            Members({ClassMember("KelnetClient.Facebook.SignIn.DisconnectFacebook"), "\"UserId\": \"u2\""})),
        Case<SignIn::FacebookRequiresLogin>(
            [](auto* m) { m->message = Str("log in"); },
            Members({ClassMember("KelnetClient.Facebook.SignIn.FacebookRequiresLogin"), "\"message\": \"log in\""})),
        Built<FacebookFriends::GetFacebookFriends>(
            [] { return New<FacebookFriends::GetFacebookFriends>(Str("u3")); },
            Members({ClassMember("KelnetClient.Facebook.Friends.GetFacebookFriends"), "\"UserId\": \"u3\""})),
        Case<FacebookFriends::GetFacebookFriendsResponse>(
            [](auto* m) { m->Friends = ArrayOfOne(Player("f1")); },
            Members({ClassMember("KelnetClient.Facebook.Friends.GetFacebookFriendsResponse"),
                     "\"Friends\": [" + PlayerText("f1") + "]"})),
    };
    ExpectLeaderboardMessagesRoundTrip(cases);
}

// The game's own leaderboard messages (weekly ranks, decorated entries, friends' race counts) round-trip.
TEST_F(LeaderboardMessageTest, GameLeaderboardMessagesRoundTrip)
{
    // Messages derived from the general ones list the inherited keys first: Ranks comes before
    // WeekNumber, and IsMe before MedalType. The two requests with an empty fill have no keys, so
    // their whole text is the class name. String arrays are written as bare strings, without a
    // class name for each element.
    const RoundTripCase cases[] = {
        Case<GameBoards::SubmitScore>(
            [](auto* m)
            {
                m->Score = 9;
                m->LeaderboardKey = Str("BestScore");
            },
            Members({ClassMember("KelnetClient.GrumRally2.LeaderboardOverride.SubmitScore"), "\"Score\": 9",
                     "\"LeaderboardKey\": \"BestScore\"", "\"Ascending\": false"})),
        Case<GameBoards::GetFriendLeaderboard>(
            FillBoardQuery, Members({ClassMember("KelnetClient.GrumRally2.LeaderboardOverride.GetFriendLeaderboard"),
                                     kBoardQueryKeys})),
        Case<GameBoards::GetRankedLeaderboard>(
            FillBoardQuery, Members({ClassMember("KelnetClient.GrumRally2.LeaderboardOverride.GetRankedLeaderboard"),
                                     kBoardQueryKeys})),
        Case<GameBoards::WeeklyRankedLeaderboardResponse>(
            [](auto* m)
            {
                m->Ranks = ArrayOfOne(Rank());
                m->WeekNumber = 31;
                // Larger than 2147483647, so a writer or reader that went through 32 bits would
                // change the number and fail the case.
                m->CurrentWeekEndTime = 1700000000123;
            },
            Members({ClassMember("KelnetClient.GrumRally2.LeaderboardOverride.WeeklyRankedLeaderboardResponse"),
                     "\"Ranks\": [" + RankText() + "]", "\"WeekNumber\": 31",
                     "\"CurrentWeekEndTime\": 1700000000123"})),
        Case<GameBoards::GetLastWeeksLeaderboardRank>(
            [](auto*) {},
            Members({ClassMember("KelnetClient.GrumRally2.LeaderboardOverride.GetLastWeeksLeaderboardRank")})),
        Case<GameBoards::GetLastWeeksLeaderboardRankResponse>(
            [](auto* m)
            {
                m->Rank = 4;
                m->WeekNumber = 30;
            },
            Members({ClassMember("KelnetClient.GrumRally2.LeaderboardOverride.GetLastWeeksLeaderboardRankResponse"),
                     "\"Rank\": 4", "\"WeekNumber\": 30"})),
        Case<GameBoards::DecoratedLeaderboardEntry>(
            [](auto* m)
            {
                // IsMe is left alone here, which is why the expected text has false for it,
                // whereas entries made by FillEntry have true.
                m->User = Player("p1");
                m->Score = 8;
                m->MedalType = Str("Gold");
            },
            Members({ClassMember("KelnetClient.GrumRally2.LeaderboardOverride.DecoratedLeaderboardEntry"),
                     "\"User\": " + PlayerText("p1"), "\"Score\": 8", "\"IsMe\": false", "\"MedalType\": \"Gold\""})),
        Case<GameBoards::GetFriendRaceCounts>(
            [](auto*) {}, Members({ClassMember("KelnetClient.GrumRally2.LeaderboardOverride.GetFriendRaceCounts")})),
        Case<GameBoards::GetFriendRaceCountsResponse>(
            [](auto* m)
            {
                // The counter has no case of its own; its keys are checked here, nested in the
                // answer that carries it.
                auto* counter = New<GameBoards::FriendRunCounter>();
                counter->User = Player("f2");
                counter->Count = 6;
                m->FriendCounters = ArrayOfOne(counter);
            },
            Members({ClassMember("KelnetClient.GrumRally2.LeaderboardOverride.GetFriendRaceCountsResponse"),
                     "\"FriendCounters\": [" +
                         Members({ClassMember("KelnetClient.GrumRally2.LeaderboardOverride.FriendRunCounter"),
                                  "\"User\": " + PlayerText("f2"), "\"Count\": 6"}) +
                         "]"})),
        Case<GameBoards::CollectFriendRaceCount>(
            [](auto* m) { m->Identifiers = ArrayOfOne(Str("id-1")); },
            Members({ClassMember("KelnetClient.GrumRally2.LeaderboardOverride.CollectFriendRaceCount"),
                     "\"Identifiers\": [\"id-1\"]"})),
    };
    ExpectLeaderboardMessagesRoundTrip(cases);
}

// The event challenges' leaderboard messages round-trip, with the challenge's id after the base's keys.
TEST_F(LeaderboardMessageTest, ChallengeLeaderboardMessagesRoundTrip)
{
    // The board key is left unset in the two requests below, so the text expects it as null: an
    // inherited key is written even when the derived message does not use it.
    const RoundTripCase cases[] = {
        Case<ChallengeBoards::SubmitChallengeLeaderboardEntry>(
            [](auto* m)
            {
                m->Score = 50;
                m->ChallengeId = 17;
            },
            Members({ClassMember("KelnetClient.GrumRally2.EventChallengeLeaderboards.SubmitChallengeLeaderboardEntry"),
                     "\"Score\": 50", "\"LeaderboardKey\": null", "\"Ascending\": false", "\"ChallengeId\": 17"})),
        Case<ChallengeBoards::GetChallengeLeaderboard>(
            [](auto* m)
            {
                m->UserBuffer = 3;
                m->ChallengeId = 18;
            },
            Members({ClassMember("KelnetClient.GrumRally2.EventChallengeLeaderboards.GetChallengeLeaderboard"),
                     "\"LeaderboardKey\": null", "\"UserBuffer\": 3", "\"Ascending\": false", "\"ChallengeId\": 18"})),
        Case<ChallengeBoards::GetChallengeLeaderboardResponse>(
            [](auto* m)
            {
                // A real array of length zero, to cover an answer without entries, whose key is
                // written as [].
                m->Entries = ArrayOf<Standard::LeaderboardEntry*>::New(0);
                m->PersonalPositionEstimate = 1;
                m->FirstEntryPosition = 101;
            },
            Members({ClassMember("KelnetClient.GrumRally2.EventChallengeLeaderboards.GetChallengeLeaderboardResponse"),
                     "\"Entries\": []", "\"PersonalPositionEstimate\": 1", "\"FirstEntryPosition\": 101"})),
    };
    ExpectLeaderboardMessagesRoundTrip(cases);
}

// Answers and records are rebuilt by their wire name; requests only go out and are not.
TEST_F(LeaderboardMessageTest, Registry)
{
    // The rows with a class are the names that can be made; the rows with null must make nothing.
    // The last row ends in LeaderboardEntry like a name that is known, yet yields null, so the
    // lookup goes by the full name and not by its last part.
    const struct
    {
        const char* name;
        // The exact class expected, or null when the name must not be rebuilt.
        ScriptRuntime::Class* made;
    } cases[] = {
        {"KelnetClient.UserAccount.Common.BasicSocialUserInformation", ClassOf<BasicSocialUserInformation>()},
        {"KelnetClient.Leaderboards.Standard.LeaderboardEntry", ClassOf<Standard::LeaderboardEntry>()},
        {"KelnetClient.Leaderboards.Standard.GetLeaderboardResponse", ClassOf<Standard::GetLeaderboardResponse>()},
        {"KelnetClient.Leaderboards.Ranked.LeaderboardRank", ClassOf<Ranked::LeaderboardRank>()},
        {"KelnetClient.Leaderboards.Ranked.GetRankedLeaderboardResponse",
         ClassOf<Ranked::GetRankedLeaderboardResponse>()},
        {"KelnetClient.Leaderboards.Ranked.RankedLeaderboardNotReady", ClassOf<Ranked::RankedLeaderboardNotReady>()},
        {"KelnetClient.Facebook.SignIn.ConnectFacebookResponse", ClassOf<SignIn::ConnectFacebookResponse>()},
        {"KelnetClient.Facebook.SignIn.FacebookRequiresLogin", ClassOf<SignIn::FacebookRequiresLogin>()},
        {"KelnetClient.Facebook.Friends.GetFacebookFriendsResponse",
         ClassOf<FacebookFriends::GetFacebookFriendsResponse>()},
        {"KelnetClient.GrumRally2.LeaderboardOverride.DecoratedLeaderboardEntry",
         ClassOf<GameBoards::DecoratedLeaderboardEntry>()},
        {"KelnetClient.GrumRally2.LeaderboardOverride.FriendRunCounter", ClassOf<GameBoards::FriendRunCounter>()},
        {"KelnetClient.GrumRally2.LeaderboardOverride.GetFriendRaceCountsResponse",
         ClassOf<GameBoards::GetFriendRaceCountsResponse>()},
        {"KelnetClient.GrumRally2.LeaderboardOverride.GetLastWeeksLeaderboardRankResponse",
         ClassOf<GameBoards::GetLastWeeksLeaderboardRankResponse>()},
        {"KelnetClient.GrumRally2.LeaderboardOverride.WeeklyRankedLeaderboardResponse",
         ClassOf<GameBoards::WeeklyRankedLeaderboardResponse>()},
        {"KelnetClient.GrumRally2.EventChallengeLeaderboards.GetChallengeLeaderboardResponse",
         ClassOf<ChallengeBoards::GetChallengeLeaderboardResponse>()},
        {"KelnetClient.Leaderboards.Standard.GetLeaderboard", nullptr},
        {"KelnetClient.Leaderboards.Ranked.GetRankedLeaderboard", nullptr},
        {"KelnetClient.GrumRally2.LeaderboardOverride.GetFriendLeaderboard", nullptr},
        {"KelnetClient.GrumRally2.LeaderboardOverride.GetLastWeeksLeaderboardRank", nullptr},
        {"KelnetClient.Facebook.SignIn.ConnectFacebook", nullptr},
        {"KelnetClient.GrumRally2.LeaderboardOverride.LeaderboardEntry", nullptr},
    };
    for (const auto& c : cases)
    {
        // Null is a valid result here, so it is tested before its class is asked for. Comparing
        // exact classes also catches a base being made in place of a derived class, such as a
        // plain entry where the decorated one is named.
        auto* made = reinterpret_cast<Object*>(KelnetClient::KelnetObjectCreator::CreateObject(Str(c.name)));
        EXPECT_EQ(made ? made->GetClass() : nullptr, c.made) << c.name;
    }
}

// A board's entries keep the class each one names, in the received order, so only medal entries carry a medal.
TEST_F(LeaderboardMessageTest, MixedEntries)
{
    // The outer object is also made from its class name, and then cast to the answer expected. The
    // estimate stands before the entries, the reverse of the order in which the message is
    // written, so this passes only if members are looked up by key rather than by position.
    auto* response = ScriptRuntime::Cast<Standard::GetLeaderboardResponse>(
        reinterpret_cast<Object*>(KelnetClientTools::ConvertObject(reinterpret_cast<Object*>(ReadMembers(
            "{\"$classname\":\"KelnetClient.Leaderboards.Standard.GetLeaderboardResponse\","
            "\"PersonalPositionEstimate\":3,"
            "\"Entries\":[{\"$classname\":\"KelnetClient.Leaderboards.Standard.LeaderboardEntry\",\"User\":null,"
            "\"Score\":10,\"IsMe\":false},"
            "{\"$classname\":\"KelnetClient.GrumRally2.LeaderboardOverride.DecoratedLeaderboardEntry\",\"User\":null,"
            "\"Score\":20,\"IsMe\":true,\"MedalType\":\"Silver\"}]}")))));
    // Stops the test on a wrong length, because both elements are then read straight from the
    // array's storage.
    ASSERT_EQ(response->Entries->get_Length(), 2);
    Standard::LeaderboardEntry* plain = response->Entries->Data()[0];
    // The array is declared for plain entries, so the second element has to be converted before
    // its medal can be reached. The conversion gives null for another class, which is asserted
    // before the first use.
    auto* decorated = ScriptRuntime::As<GameBoards::DecoratedLeaderboardEntry>(
        reinterpret_cast<Object*>(response->Entries->Data()[1]));
    // The exact class is checked because a decorated entry would fit in this slot too and have a
    // Score as well.
    EXPECT_EQ(reinterpret_cast<Object*>(plain)->GetClass(), ClassOf<Standard::LeaderboardEntry>());
    EXPECT_EQ(plain->Score, 10);
    ASSERT_NE(decorated, nullptr);
    EXPECT_EQ(decorated->Score, 20);
    EXPECT_TRUE(decorated->IsMe);
    EXPECT_EQ(decorated->MedalType->ToUtf8(), "Silver");
    EXPECT_EQ(response->PersonalPositionEstimate, 3);
}

// A missing key is its default after a warning and the rest still reads; an empty array stays an empty array.
TEST_F(LeaderboardMessageTest, MissingKeys)
{
    LogCapture log;
    auto* entry = New<Standard::LeaderboardEntry>();
    entry->Deserialise(ReadMembers("{\"Score\":42,\"IsMe\":true}"));
    EXPECT_EQ(entry->User.Get(), nullptr);
    EXPECT_EQ(entry->Score, 42);
    // Comparing the whole list shows two things: User is reported, and the two keys that are
    // present are not.
    EXPECT_EQ(log.Warnings(),
              std::vector<std::string>{
                  "[Kelnet] Deserialisation warning, value not defined for 'User', using default value."});

    auto* counts = New<GameBoards::GetFriendRaceCountsResponse>();
    // The same object is read twice. The first read leaves an array of length 0, and the second,
    // where the key is missing, has to put the field back to null instead of keeping the array
    // from before.
    counts->Deserialise(ReadMembers("{\"FriendCounters\":[]}"));
    ASSERT_NE(counts->FriendCounters, nullptr);
    EXPECT_EQ(counts->FriendCounters->get_Length(), 0);
    counts->Deserialise(ReadMembers("{}"));
    EXPECT_EQ(counts->FriendCounters, nullptr);

    // The inherited keys are read once, so each missing one is reported once.
    log.Clear();
    New<GameBoards::WeeklyRankedLeaderboardResponse>()->Deserialise(ReadMembers("{}"));
    // The three are Ranks, which is inherited, WeekNumber and CurrentWeekEndTime. A derived class
    // that read Ranks again after its base had done so would bring the count to four.
    EXPECT_EQ(log.Warnings().size(), 3u);
}

// A value the client cannot trust fails the read, so the batch with it is dropped.
TEST_F(LeaderboardMessageTest, WrongKindsRaise)
{
    // Three sorts of mismatch: an object of a known class that does not fit the field, a plain
    // value of another kind, and null for a number or a flag. Null is not the same as absent: a
    // missing IsMe gets its default with a warning, while "IsMe":null raises. An array of strings
    // with a number in it raises the general exception, not the cast one.
    const struct
    {
        std::function<KelnetSerialisable*()> make;
        const char* members;
        const char* raised;
    } cases[] = {
        {[] { return New<Standard::LeaderboardEntry>(); },
         "{\"User\":{\"$classname\":\"KelnetClient.Leaderboards.Standard.LeaderboardEntry\"}}",
         "System.InvalidCastException"},
        {[] { return New<Standard::LeaderboardEntry>(); }, "{\"User\":\"p1\"}", "System.InvalidCastException"},
        {[] { return New<Standard::LeaderboardEntry>(); }, "{\"IsMe\":null}", "System.NullReferenceException"},
        {[] { return New<Standard::GetLeaderboardResponse>(); },
         "{\"Entries\":[{\"$classname\":\"KelnetClient.Leaderboards.Ranked.LeaderboardRank\"}]}",
         "System.InvalidCastException"},
        {[] { return New<GameBoards::WeeklyRankedLeaderboardResponse>(); }, "{\"CurrentWeekEndTime\":\"soon\"}",
         "System.InvalidCastException"},
        {[] { return New<GameBoards::CollectFriendRaceCount>(); }, "{\"Identifiers\":[\"a\",5]}", "System.Exception"},
        {[] { return New<Standard::GetLeaderboard>(); }, "{\"UserBuffer\":null}", "System.NullReferenceException"},
    };
    LogCapture log;
    for (const auto& c : cases)
    {
        // Parsed outside the checked call, so only an exception from Deserialise itself can
        // satisfy the expectation.
        JsonObject* members = ReadMembers(c.members);
        EXPECT_EQ(RaisedClass([&] { c.make()->Deserialise(members); }), c.raised) << c.members;
    }
    // JSON null and an unregistered class read as no player.
    auto* entry = New<Standard::LeaderboardEntry>();
    // Compare the first row of the table: a class name that is known but wrong for the field
    // raises, while one that is not known leaves the field null and lets the read finish.
    entry->Deserialise(ReadMembers("{\"User\":{\"$classname\":\"KelnetClient.Nobody\"},\"Score\":1,\"IsMe\":false}"));
    EXPECT_EQ(entry->User.Get(), nullptr);
}

} // namespace

namespace LeaderboardMessageTestsLocal
{

// The boards' keys on the wire are the names of the leaderboard type's members.
TEST_F(LeaderboardMessageTest, LeaderboardKeys)
{
    using KelnetClient::GrumRally2::Leaderboard::LeaderboardType;
    ScriptRuntime::Class* type = ClassOf<LeaderboardType>();
    // An enumeration gets its wire name by the same rule as a message: its namespace and name
    // joined by dots, with no C++ colons.
    EXPECT_EQ(KelnetClient::KelnetSerialisable::WireClassName(type)->ToUtf8(),
              "KelnetClient.GrumRally2.Leaderboard.LeaderboardType");
    // The keys are spelled out instead of being derived from the members, so a runtime name that
    // drifts from the text the messages carry, such as BestScore, fails here.
    const struct
    {
        LeaderboardType board;
        const char* key;
    } cases[] = {
        {LeaderboardType::BestCoins, "BestCoins"},
        {LeaderboardType::BestScore, "BestScore"},
        {LeaderboardType::BestDistance, "BestDistance"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(System::Enum::GetName(type, int64_t(c.board))->ToUtf8(), c.key);
}

}
