/*
 * Moves the game's leaderboard messages into and out of JSON objects and registers their classes
 * with the script runtime. A writer whose message extends one of the service's messages lets that
 * base write first, then sets its own class name and adds its own keys; a reader takes its own
 * keys and then hands the same object to the base. Messages built directly on the request,
 * response or object base write just their class name and keys. The registration blocks at the end
 * name each class's script base and fields, and bind the native methods to the script methods
 * SerialiseMembers and Deserialise.
 */
#include "Game/Backend/GrumRally2/GameLeaderboardMessages.h"

#include "Game/Backend/KelnetClient/BasicSocialUserInformation.h"
#include "Game/Backend/KelnetClient/KelnetClientTools.h"
#include "Game/GameImage.h"
#include "Game/Shared/SafeDeserialisation.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"

namespace KelnetClient::GrumRally2::LeaderboardOverride
{

using Game::SafeDeserialisation;
using ScriptRuntime::Box;
using ScriptRuntime::ClassOf;
using ScriptRuntime::Literal;

void SubmitScore::OnSerialiseMembers(Game::JsonObject* members)
{
    // The long qualification is needed: inside this class plain SubmitScore means the class
    // itself, and the call would recurse without end. Leaderboards, in the plural, is the
    // service's namespace; the singular Leaderboard holds the game's enum.
    Leaderboards::Standard::SubmitScore::OnSerialiseMembers(members);
    // Set after the base has written, so that the name left in the object is this class's and not
    // one put there by the base.
    SetClassName(members, ClassOf<SubmitScore>());
}

// Adds no key to what the base writes; only the class name differs, which is why there is no
// reader to go with it.
void GetFriendLeaderboard::OnSerialiseMembers(Game::JsonObject* members)
{
    Leaderboards::Friend::GetFriendLeaderboard::OnSerialiseMembers(members);
    SetClassName(members, ClassOf<GetFriendLeaderboard>());
}

void GetRankedLeaderboard::OnSerialiseMembers(Game::JsonObject* members)
{
    // As in the two writers above, the base shares this class's short name and has to be reached
    // through its namespace.
    Leaderboards::Ranked::GetRankedLeaderboard::OnSerialiseMembers(members);
    SetClassName(members, ClassOf<GetRankedLeaderboard>());
}

void WeeklyRankedLeaderboardResponse::OnSerialiseMembers(Game::JsonObject* members)
{
    GetRankedLeaderboardResponse::OnSerialiseMembers(members);
    SetClassName(members, ClassOf<WeeklyRankedLeaderboardResponse>());
    // Numbers are boxed because the JSON object stores object references; strings and arrays are
    // references already and go in without a box.
    members->set_Item(Literal<"WeekNumber">(), Box(WeekNumber));
    members->set_Item(Literal<"CurrentWeekEndTime">(), Box(CurrentWeekEndTime));
}

// The inherited keys are read once, by the base, so a missing one is reported once.
void WeeklyRankedLeaderboardResponse::OnDeserialise(Game::JsonObject* members)
{
    WeekNumber = KelnetClientTools::ReadInt(members, Literal<"WeekNumber">());
    // Read as 64 bits, since 32 would not do for milliseconds: 2147483647 ms is less than 25 days
    // after the start of 1970.
    CurrentWeekEndTime = SafeDeserialisation::GetValueOrDefault<int64_t>(members, Literal<"CurrentWeekEndTime">());
    // Without this call the entries and other inherited fields would keep whatever they held
    // before.
    GetRankedLeaderboardResponse::OnDeserialise(members);
}

// The class name is the whole content this writer adds, so it alone tells the request apart from
// other requests without fields.
void GetLastWeeksLeaderboardRank::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<GetLastWeeksLeaderboardRank>());
}

void GetLastWeeksLeaderboardRankResponse::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<GetLastWeeksLeaderboardRankResponse>());
    // Each key is spelt once here and once in the reader below, and the compiler does not compare
    // the two. A change to one has to be made in the other, or the value no longer survives a
    // round trip.
    members->set_Item(Literal<"Rank">(), Box(Rank));
    members->set_Item(Literal<"WeekNumber">(), Box(WeekNumber));
}

void GetLastWeeksLeaderboardRankResponse::OnDeserialise(Game::JsonObject* members)
{
    Rank = KelnetClientTools::ReadInt(members, Literal<"Rank">());
    // The same key text as in WeeklyRankedLeaderboardResponse, but the classes are unrelated and
    // each reads it into a field of its own.
    WeekNumber = KelnetClientTools::ReadInt(members, Literal<"WeekNumber">());
}

void DecoratedLeaderboardEntry::OnSerialiseMembers(Game::JsonObject* members)
{
    LeaderboardEntry::OnSerialiseMembers(members);
    // The name carries more weight here than in a request, because the receiver uses it to choose
    // this type over the plain entry; with the base's name the medal would be lost.
    SetClassName(members, ClassOf<DecoratedLeaderboardEntry>());
    // Put in without a check, so an entry that has no medal passes null under this key.
    members->set_Item(Literal<"MedalType">(), MedalType);
}

void DecoratedLeaderboardEntry::OnDeserialise(Game::JsonObject* members)
{
    // Taken as text and not compared with the known medals, so code that picks an image or colour
    // by it has to cope with an unknown name or null.
    MedalType = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"MedalType">());
    LeaderboardEntry::OnDeserialise(members);
}

void GetFriendRaceCounts::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<GetFriendRaceCounts>());
}

void FriendRunCounter::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<FriendRunCounter>());
    // Get takes the plain pointer out of the Ref. The cast does not adjust the address, so it
    // relies on the user record beginning with its object part.
    members->set_Item(Literal<"User">(), reinterpret_cast<System::Object*>(User.Get()));
    members->set_Item(Literal<"Count">(), Box(Count));
}

void FriendRunCounter::OnDeserialise(Game::JsonObject* members)
{
    // The template argument decides the type of the nested record; it has to agree with the type
    // of the field.
    User = KelnetClientTools::ReadRecord<UserAccount::Common::BasicSocialUserInformation>(members, Literal<"User">());
    Count = KelnetClientTools::ReadInt(members, Literal<"Count">());
}

void GetFriendRaceCountsResponse::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<GetFriendRaceCountsResponse>());
    // The array goes in as a single value. The content of each counter is the business of
    // FriendRunCounter's own writer, not of this one.
    members->set_Item(Literal<"FriendCounters">(), FriendCounters);
}

void GetFriendRaceCountsResponse::OnDeserialise(Game::JsonObject* members)
{
    // The element type is a pointer, since the counters are objects and the array holds references
    // to them.
    FriendCounters = KelnetClientTools::ReadArray<FriendRunCounter*>(members, Literal<"FriendCounters">());
}

void CollectFriendRaceCount::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<CollectFriendRaceCount>());
    // The whole list is sent in one request, so several friends' counts can be collected together.
    members->set_Item(Literal<"Identifiers">(), Identifiers);
}

void CollectFriendRaceCount::OnDeserialise(Game::JsonObject* members)
{
    Identifiers = KelnetClientTools::ReadArray<System::String*>(members, Literal<"Identifiers">());
}

} // namespace KelnetClient::GrumRally2::LeaderboardOverride

namespace KelnetClient::GrumRally2::EventChallengeLeaderboards
{

using ScriptRuntime::Box;
using ScriptRuntime::ClassOf;
using ScriptRuntime::Literal;

void SubmitChallengeLeaderboardEntry::OnSerialiseMembers(Game::JsonObject* members)
{
    // Here the short name is enough: it is found through the base class and so means the service's
    // SubmitScore, not the game's class of that name in LeaderboardOverride.
    SubmitScore::OnSerialiseMembers(members);
    SetClassName(members, ClassOf<SubmitChallengeLeaderboardEntry>());
    members->set_Item(Literal<"ChallengeId">(), Box(ChallengeId));
}

void SubmitChallengeLeaderboardEntry::OnDeserialise(Game::JsonObject* members)
{
    // A 32-bit id that belongs to an event challenge; a FriendChallenge id is 64 bits wide and is
    // a different number.
    ChallengeId = KelnetClientTools::ReadInt(members, Literal<"ChallengeId">());
    SubmitScore::OnDeserialise(members);
}

void GetChallengeLeaderboard::OnSerialiseMembers(Game::JsonObject* members)
{
    GetLeaderboard::OnSerialiseMembers(members);
    SetClassName(members, ClassOf<GetChallengeLeaderboard>());
    // Added to the base's keys, so the request still says everything an ordinary board request
    // does and names the challenge besides.
    members->set_Item(Literal<"ChallengeId">(), Box(ChallengeId));
}

void GetChallengeLeaderboard::OnDeserialise(Game::JsonObject* members)
{
    ChallengeId = KelnetClientTools::ReadInt(members, Literal<"ChallengeId">());
    GetLeaderboard::OnDeserialise(members);
}

void GetChallengeLeaderboardResponse::OnSerialiseMembers(Game::JsonObject* members)
{
    GetLeaderboardResponse::OnSerialiseMembers(members);
    SetClassName(members, ClassOf<GetChallengeLeaderboardResponse>());
    members->set_Item(Literal<"FirstEntryPosition">(), Box(FirstEntryPosition));
}

void GetChallengeLeaderboardResponse::OnDeserialise(Game::JsonObject* members)
{
    // Own key first, then the base reads the rest of the board from the same object.
    FirstEntryPosition = KelnetClientTools::ReadInt(members, Literal<"FirstEntryPosition">());
    GetLeaderboardResponse::OnDeserialise(members);
}

} // namespace KelnetClient::GrumRally2::EventChallengeLeaderboards

namespace GameBoards = KelnetClient::GrumRally2::LeaderboardOverride;
namespace ChallengeBoards = KelnetClient::GrumRally2::EventChallengeLeaderboards;
namespace ServiceBoards = KelnetClient::Leaderboards;

// Uses the same entry list as the enum in the header, so names and values cannot drift apart:
// BestScore is 1 in both. The registrations stand outside the namespaces, hence the full names and
// the aliases above.
SCRIPT_DEFINE_ENUM_TABLE(KelnetClient::GrumRally2::Leaderboard, LeaderboardType, "KelnetClient.GrumRally2.Leaderboard",
                         "LeaderboardType", Game::GetScriptImage, GRUM_ENUM_LeaderboardType)

SCRIPT_DEFINE_CLASS(GameBoards::SubmitScore, ServiceBoards::Standard::SubmitScore,
                    "KelnetClient.GrumRally2.LeaderboardOverride", "SubmitScore", Game::GetScriptImage)
{
    // The script method's name lacks the On of the native one. It is given as text, so a
    // misspelling is not caught by the compiler.
    builder.Override<&GameBoards::SubmitScore::OnSerialiseMembers>("SerialiseMembers");
}

// The second argument is the script base and has to agree with the C++ base in the header. Both
// classes are called GetFriendLeaderboard, so only the namespace text keeps them apart.
SCRIPT_DEFINE_CLASS(GameBoards::GetFriendLeaderboard, ServiceBoards::Friend::GetFriendLeaderboard,
                    "KelnetClient.GrumRally2.LeaderboardOverride", "GetFriendLeaderboard", Game::GetScriptImage)
{
    builder.Override<&GameBoards::GetFriendLeaderboard::OnSerialiseMembers>("SerialiseMembers");
}

SCRIPT_DEFINE_CLASS(GameBoards::GetRankedLeaderboard, ServiceBoards::Ranked::GetRankedLeaderboard,
                    "KelnetClient.GrumRally2.LeaderboardOverride", "GetRankedLeaderboard", Game::GetScriptImage)
{
    builder.Override<&GameBoards::GetRankedLeaderboard::OnSerialiseMembers>("SerialiseMembers");
}

SCRIPT_DEFINE_CLASS(GameBoards::WeeklyRankedLeaderboardResponse, ServiceBoards::Ranked::GetRankedLeaderboardResponse,
                    "KelnetClient.GrumRally2.LeaderboardOverride", "WeeklyRankedLeaderboardResponse",
                    Game::GetScriptImage)
{
    // Only the fields this class adds are listed; the inherited ones belong to the base's own
    // registration.
    SCRIPT_FIELD(WeekNumber);
    SCRIPT_FIELD(CurrentWeekEndTime);
    builder.Override<&GameBoards::WeeklyRankedLeaderboardResponse::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&GameBoards::WeeklyRankedLeaderboardResponse::OnDeserialise>("Deserialise");
}

SCRIPT_DEFINE_CLASS(GameBoards::GetLastWeeksLeaderboardRank, KelnetClient::KelnetRequest,
                    "KelnetClient.GrumRally2.LeaderboardOverride", "GetLastWeeksLeaderboardRank", Game::GetScriptImage)
{
    // A single override, as the class has no fields of its own to read; Deserialise stays as
    // inherited.
    builder.Override<&GameBoards::GetLastWeeksLeaderboardRank::OnSerialiseMembers>("SerialiseMembers");
}

SCRIPT_DEFINE_CLASS(GameBoards::GetLastWeeksLeaderboardRankResponse, KelnetClient::KelnetResponse,
                    "KelnetClient.GrumRally2.LeaderboardOverride", "GetLastWeeksLeaderboardRankResponse",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(Rank);
    SCRIPT_FIELD(WeekNumber);
    builder.Override<&GameBoards::GetLastWeeksLeaderboardRankResponse::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&GameBoards::GetLastWeeksLeaderboardRankResponse::OnDeserialise>("Deserialise");
}

SCRIPT_DEFINE_CLASS(GameBoards::DecoratedLeaderboardEntry, ServiceBoards::Standard::LeaderboardEntry,
                    "KelnetClient.GrumRally2.LeaderboardOverride", "DecoratedLeaderboardEntry", Game::GetScriptImage)
{
    // A field added to the class needs a line here as well as its key in both the writer and the
    // reader.
    SCRIPT_FIELD(MedalType);
    builder.Override<&GameBoards::DecoratedLeaderboardEntry::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&GameBoards::DecoratedLeaderboardEntry::OnDeserialise>("Deserialise");
}

SCRIPT_DEFINE_CLASS(GameBoards::GetFriendRaceCounts, KelnetClient::KelnetRequest,
                    "KelnetClient.GrumRally2.LeaderboardOverride", "GetFriendRaceCounts", Game::GetScriptImage)
{
    builder.Override<&GameBoards::GetFriendRaceCounts::OnSerialiseMembers>("SerialiseMembers");
}

SCRIPT_DEFINE_CLASS(GameBoards::FriendRunCounter, KelnetClient::KelnetObject,
                    "KelnetClient.GrumRally2.LeaderboardOverride", "FriendRunCounter", Game::GetScriptImage)
{
    SCRIPT_FIELD(User);
    SCRIPT_FIELD(Count);
    builder.Override<&GameBoards::FriendRunCounter::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&GameBoards::FriendRunCounter::OnDeserialise>("Deserialise");
}

SCRIPT_DEFINE_CLASS(GameBoards::GetFriendRaceCountsResponse, KelnetClient::KelnetResponse,
                    "KelnetClient.GrumRally2.LeaderboardOverride", "GetFriendRaceCountsResponse", Game::GetScriptImage)
{
    SCRIPT_FIELD(FriendCounters);
    builder.Override<&GameBoards::GetFriendRaceCountsResponse::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&GameBoards::GetFriendRaceCountsResponse::OnDeserialise>("Deserialise");
}

SCRIPT_DEFINE_CLASS(GameBoards::CollectFriendRaceCount, KelnetClient::KelnetRequest,
                    "KelnetClient.GrumRally2.LeaderboardOverride", "CollectFriendRaceCount", Game::GetScriptImage)
{
    // This request overrides both directions, unlike GetFriendRaceCounts, because it has a field
    // to restore.
    SCRIPT_FIELD(Identifiers);
    builder.Override<&GameBoards::CollectFriendRaceCount::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&GameBoards::CollectFriendRaceCount::OnDeserialise>("Deserialise");
}

// The base is the service's SubmitScore, which makes this a sibling of GameBoards::SubmitScore; a
// change to that class does not affect challenge entries.
SCRIPT_DEFINE_CLASS(ChallengeBoards::SubmitChallengeLeaderboardEntry, ServiceBoards::Standard::SubmitScore,
                    "KelnetClient.GrumRally2.EventChallengeLeaderboards", "SubmitChallengeLeaderboardEntry",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(ChallengeId);
    builder.Override<&ChallengeBoards::SubmitChallengeLeaderboardEntry::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&ChallengeBoards::SubmitChallengeLeaderboardEntry::OnDeserialise>("Deserialise");
}

SCRIPT_DEFINE_CLASS(ChallengeBoards::GetChallengeLeaderboard, ServiceBoards::Standard::GetLeaderboard,
                    "KelnetClient.GrumRally2.EventChallengeLeaderboards", "GetChallengeLeaderboard",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(ChallengeId);
    builder.Override<&ChallengeBoards::GetChallengeLeaderboard::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&ChallengeBoards::GetChallengeLeaderboard::OnDeserialise>("Deserialise");
}

// Extends the plain board response, not the ranked or weekly one, so it has no week number or end
// time.
SCRIPT_DEFINE_CLASS(ChallengeBoards::GetChallengeLeaderboardResponse, ServiceBoards::Standard::GetLeaderboardResponse,
                    "KelnetClient.GrumRally2.EventChallengeLeaderboards", "GetChallengeLeaderboardResponse",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(FirstEntryPosition);
    builder.Override<&ChallengeBoards::GetChallengeLeaderboardResponse::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&ChallengeBoards::GetChallengeLeaderboardResponse::OnDeserialise>("Deserialise");
}
