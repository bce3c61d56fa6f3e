/*
 * Turns the leaderboard requests, answers and records into JSON members and back, and registers
 * their classes with the script runtime. A writer puts in the wire class name and then its fields;
 * a reader takes the fields back under the same keys, so a key has to change on both sides at
 * once. Answers nest: a ranked answer holds ranks, a rank holds entries, and an entry holds a
 * user. The definitions at the end tie these methods to the virtual SerialiseMembers and
 * Deserialise, through which a message is written and read.
 */
#include "Game/Backend/KelnetClient/LeaderboardMessages.h"

#include "Game/Backend/KelnetClient/BasicSocialUserInformation.h"
#include "Game/Backend/KelnetClient/KelnetClientTools.h"
#include "Game/GameImage.h"
#include "Game/Shared/SafeDeserialisation.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Rendering/Texture.h"

namespace KelnetClient::Leaderboards::Standard
{

using Game::SafeDeserialisation;
using ScriptRuntime::Box;
using ScriptRuntime::ClassOf;
using ScriptRuntime::Literal;

// The order of the calls is the order in the text, which starts with "$classname":
// "KelnetClient.Leaderboards.Standard.GetLeaderboard". Moving a line changes the stored layout.
void GetLeaderboard::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<GetLeaderboard>());
    members->set_Item(Literal<"LeaderboardKey">(), LeaderboardKey);
    // Members are held as objects, so numbers and booleans are boxed, while the key is a script
    // string already and goes in directly.
    members->set_Item(Literal<"UserBuffer">(), Box(UserBuffer));
    members->set_Item(Literal<"Ascending">(), Box(Ascending));
}

// Overwrites each field it knows, so a reused object keeps nothing from an earlier read. The
// "$classname" member is not looked at here.
void GetLeaderboard::OnDeserialise(Game::JsonObject* members)
{
    LeaderboardKey = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"LeaderboardKey">());
    UserBuffer = KelnetClientTools::ReadInt(members, Literal<"UserBuffer">());
    Ascending = SafeDeserialisation::GetValueOrDefault<bool>(members, Literal<"Ascending">());
}

// The score comes before the key here, unlike the key-first order of GetLeaderboard.
void SubmitScore::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<SubmitScore>());
    members->set_Item(Literal<"Score">(), Box(Score));
    members->set_Item(Literal<"LeaderboardKey">(), LeaderboardKey);
    members->set_Item(Literal<"Ascending">(), Box(Ascending));
}

// Fields are fetched by key, so the order of members in the text does not matter for reading.
void SubmitScore::OnDeserialise(Game::JsonObject* members)
{
    Score = KelnetClientTools::ReadInt(members, Literal<"Score">());
    LeaderboardKey = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"LeaderboardKey">());
    Ascending = SafeDeserialisation::GetValueOrDefault<bool>(members, Literal<"Ascending">());
}

// Image is left out: it is a field of the entry but not part of the message.
void LeaderboardEntry::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<LeaderboardEntry>());
    // The user is itself a message and is written as an object inside the entry. A null User goes
    // in as a null member.
    members->set_Item(Literal<"User">(), reinterpret_cast<System::Object*>(User.Get()));
    members->set_Item(Literal<"Score">(), Box(Score));
    members->set_Item(Literal<"IsMe">(), Box(IsMe));
}

// Image keeps whatever it held, since no member carries it; an entry filled from text has to get
// its picture by another way.
void LeaderboardEntry::OnDeserialise(Game::JsonObject* members)
{
    User = KelnetClientTools::ReadRecord<UserAccount::Common::BasicSocialUserInformation>(members, Literal<"User">());
    Score = KelnetClientTools::ReadInt(members, Literal<"Score">());
    IsMe = SafeDeserialisation::GetValueOrDefault<bool>(members, Literal<"IsMe">());
}

// The entries are messages too, so each one's text carries a "$classname" of its own inside the
// array.
void GetLeaderboardResponse::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<GetLeaderboardResponse>());
    members->set_Item(Literal<"Entries">(), Entries);
    members->set_Item(Literal<"PersonalPositionEstimate">(), Box(PersonalPositionEstimate));
}

void GetLeaderboardResponse::OnDeserialise(Game::JsonObject* members)
{
    // The template argument names the element class, which has to match what the writer above put
    // into the array.
    Entries = KelnetClientTools::ReadArray<LeaderboardEntry*>(members, Literal<"Entries">());
    PersonalPositionEstimate = KelnetClientTools::ReadInt(members, Literal<"PersonalPositionEstimate">());
}

} // namespace KelnetClient::Leaderboards::Standard

namespace KelnetClient::Leaderboards::Friend
{

// The base writes its three fields and its own class name, which the second call replaces. In the
// opposite order the request would go out as a plain GetLeaderboard. The key is already present by
// then, so the new name keeps the first place.
void GetFriendLeaderboard::OnSerialiseMembers(Game::JsonObject* members)
{
    GetLeaderboard::OnSerialiseMembers(members);
    SetClassName(members, ScriptRuntime::ClassOf<GetFriendLeaderboard>());
}

} // namespace KelnetClient::Leaderboards::Friend

namespace KelnetClient::Leaderboards::Ranked
{

using ScriptRuntime::Literal;

// Differs on the wire from the plain request by its class name alone:
// "KelnetClient.Leaderboards.Ranked.GetRankedLeaderboard" with the same key, buffer and direction
// members.
void GetRankedLeaderboard::OnSerialiseMembers(Game::JsonObject* members)
{
    GetLeaderboard::OnSerialiseMembers(members);
    SetClassName(members, ScriptRuntime::ClassOf<GetRankedLeaderboard>());
}

// The entries are the Standard ones, so inside a rank they still carry the class name from the
// Standard namespace.
void LeaderboardRank::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ScriptRuntime::ClassOf<LeaderboardRank>());
    members->set_Item(Literal<"Entries">(), Entries);
    members->set_Item(Literal<"RankIndex">(), ScriptRuntime::Box(RankIndex));
    members->set_Item(Literal<"RankBoundary">(), ScriptRuntime::Box(RankBoundary));
}

void LeaderboardRank::OnDeserialise(Game::JsonObject* members)
{
    Entries = KelnetClientTools::ReadArray<Standard::LeaderboardEntry*>(members, Literal<"Entries">());
    RankIndex = KelnetClientTools::ReadInt(members, Literal<"RankIndex">());
    RankBoundary = KelnetClientTools::ReadInt(members, Literal<"RankBoundary">());
}

// Writing descends from here through the ranks and their entries to the users, each level adding
// its own members.
void GetRankedLeaderboardResponse::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ScriptRuntime::ClassOf<GetRankedLeaderboardResponse>());
    members->set_Item(Literal<"Ranks">(), Ranks);
}

void GetRankedLeaderboardResponse::OnDeserialise(Game::JsonObject* members)
{
    Ranks = KelnetClientTools::ReadArray<LeaderboardRank*>(members, Literal<"Ranks">());
}

// Adds no members to those of KelnetError; the class name is what tells this error from others.
void RankedLeaderboardNotReady::OnSerialiseMembers(Game::JsonObject* members)
{
    KelnetError::OnSerialiseMembers(members);
    SetClassName(members, ScriptRuntime::ClassOf<RankedLeaderboardNotReady>());
}

} // namespace KelnetClient::Leaderboards::Ranked

namespace StandardBoards = KelnetClient::Leaderboards::Standard;
namespace RankedBoards = KelnetClient::Leaderboards::Ranked;

// The namespace and name given here are what WireClassName joins with a dot. Changing either
// string changes the wire name and the stored text, even if the C++ class keeps its name.
SCRIPT_DEFINE_CLASS(StandardBoards::GetLeaderboard, KelnetClient::KelnetRequest, "KelnetClient.Leaderboards.Standard",
                    "GetLeaderboard", Game::GetScriptImage)
{
    SCRIPT_FIELD(LeaderboardKey);
    SCRIPT_FIELD(UserBuffer);
    SCRIPT_FIELD(Ascending);
    // The C++ method merely hides the base's method of the same name. This registration is what
    // makes a virtual SerialiseMembers call on a request end up in it.
    builder.Override<&StandardBoards::GetLeaderboard::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&StandardBoards::GetLeaderboard::OnDeserialise>("Deserialise");
}

SCRIPT_DEFINE_CLASS(StandardBoards::SubmitScore, KelnetClient::KelnetRequest, "KelnetClient.Leaderboards.Standard",
                    "SubmitScore", Game::GetScriptImage)
{
    SCRIPT_FIELD(Score);
    SCRIPT_FIELD(LeaderboardKey);
    SCRIPT_FIELD(Ascending);
    builder.Override<&StandardBoards::SubmitScore::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&StandardBoards::SubmitScore::OnDeserialise>("Deserialise");
}

SCRIPT_DEFINE_CLASS(StandardBoards::LeaderboardEntry, KelnetClient::KelnetObject, "KelnetClient.Leaderboards.Standard",
                    "LeaderboardEntry", Game::GetScriptImage)
{
    SCRIPT_FIELD(User);
    SCRIPT_FIELD(Score);
    SCRIPT_FIELD(IsMe);
    // Known to the runtime as a field, though neither the writer nor the reader of the entry
    // touches it.
    SCRIPT_FIELD(Image);
    builder.Override<&StandardBoards::LeaderboardEntry::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&StandardBoards::LeaderboardEntry::OnDeserialise>("Deserialise");
}

SCRIPT_DEFINE_CLASS(StandardBoards::GetLeaderboardResponse, KelnetClient::KelnetResponse,
                    "KelnetClient.Leaderboards.Standard", "GetLeaderboardResponse", Game::GetScriptImage)
{
    SCRIPT_FIELD(Entries);
    SCRIPT_FIELD(PersonalPositionEstimate);
    builder.Override<&StandardBoards::GetLeaderboardResponse::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&StandardBoards::GetLeaderboardResponse::OnDeserialise>("Deserialise");
}

// With GetLeaderboard as the parent class, the fields and Deserialise are inherited, so the writer
// alone is overridden. A field added to this request would need a reader of its own.
SCRIPT_DEFINE_CLASS(KelnetClient::Leaderboards::Friend::GetFriendLeaderboard, StandardBoards::GetLeaderboard,
                    "KelnetClient.Leaderboards.Friend", "GetFriendLeaderboard", Game::GetScriptImage)
{
    builder.Override<&KelnetClient::Leaderboards::Friend::GetFriendLeaderboard::OnSerialiseMembers>("SerialiseMembers");
}

// The parent's reader serves here as well, since this request has no fields beyond the parent's.
SCRIPT_DEFINE_CLASS(RankedBoards::GetRankedLeaderboard, StandardBoards::GetLeaderboard,
                    "KelnetClient.Leaderboards.Ranked", "GetRankedLeaderboard", Game::GetScriptImage)
{
    builder.Override<&RankedBoards::GetRankedLeaderboard::OnSerialiseMembers>("SerialiseMembers");
}

SCRIPT_DEFINE_CLASS(RankedBoards::LeaderboardRank, KelnetClient::KelnetObject, "KelnetClient.Leaderboards.Ranked",
                    "LeaderboardRank", Game::GetScriptImage)
{
    SCRIPT_FIELD(Entries);
    SCRIPT_FIELD(RankIndex);
    SCRIPT_FIELD(RankBoundary);
    builder.Override<&RankedBoards::LeaderboardRank::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&RankedBoards::LeaderboardRank::OnDeserialise>("Deserialise");
}

// A class with fields of its own registers both directions; with the reader left out, Ranks would
// not be filled from an answer.
SCRIPT_DEFINE_CLASS(RankedBoards::GetRankedLeaderboardResponse, KelnetClient::KelnetResponse,
                    "KelnetClient.Leaderboards.Ranked", "GetRankedLeaderboardResponse", Game::GetScriptImage)
{
    SCRIPT_FIELD(Ranks);
    builder.Override<&RankedBoards::GetRankedLeaderboardResponse::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&RankedBoards::GetRankedLeaderboardResponse::OnDeserialise>("Deserialise");
}

// Reading is left to what KelnetError provides, as there are no further fields to fill.
SCRIPT_DEFINE_CLASS(RankedBoards::RankedLeaderboardNotReady, KelnetClient::KelnetError,
                    "KelnetClient.Leaderboards.Ranked", "RankedLeaderboardNotReady", Game::GetScriptImage)
{
    builder.Override<&RankedBoards::RankedLeaderboardNotReady::OnSerialiseMembers>("SerialiseMembers");
}
