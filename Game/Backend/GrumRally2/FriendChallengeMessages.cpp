/*
 * Converts the messages about friends to and from JSON members: friend challenges, the friend
 * chase, pokes and ghost keys. Requests write their class name and whatever arguments they have,
 * and the responses carry arrays, either of records or of plain text. Small helpers at the top
 * settle how text, 64-bit numbers, 32-bit numbers and nested records cross, so that a kind of
 * value is treated alike in each message. The definitions at the end list the fields for the
 * script runtime and bind these methods to SerialiseMembers and Deserialise; a message without a
 * reader of its own uses the one it inherits.
 */
#include "Game/Backend/GrumRally2/FriendChallengeMessages.h"

#include "Game/Backend/GrumRally2/GameLeaderboardMessages.h"
#include "Game/Backend/KelnetClient/BasicSocialUserInformation.h"
#include "Game/Backend/KelnetClient/KelnetClientTools.h"
#include "Game/GameImage.h"
#include "Game/Shared/SafeDeserialisation.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

namespace KelnetClient::GrumRally2
{

using Game::SafeDeserialisation;
using ScriptRuntime::Box;
using ScriptRuntime::ClassOf;
using ScriptRuntime::Literal;
using UserAccount::Common::BasicSocialUserInformation;

namespace
{
// Used for names, addresses and identifiers held as text, and also for values of an enum kind such
// as State. The string is passed on as it was read, so a caller that needs a constant has to match
// the text itself.
System::String* FriendMessageText(Game::JsonObject* members, System::String* key)
{
    return SafeDeserialisation::GetValueOrDefault<System::String*>(members, key);
}

// Used for ChallengeId wherever one is read. An id such as 5000000000 fits here, while
// FriendMessageInt would refuse it.
int64_t FriendMessageLong(Game::JsonObject* members, System::String* key)
{
    return SafeDeserialisation::GetValueOrDefault<int64_t>(members, key);
}

// Numbers beyond 32 bits are refused rather than cut to another value.
int32_t FriendMessageInt(Game::JsonObject* members, System::String* key)
{
    // Cut to its low 32 bits, 5000000000 would become 705032704, which looks like a plausible
    // result or score.
    return KelnetClientTools::ReadInt32InRange(members, key);
}

// The parameter type limits callers to message records, which the compiler checks. The cast itself
// checks nothing and leaves a null record null.
System::Object* FriendMessageRecord(KelnetObject* record)
{
    return reinterpret_cast<System::Object*>(record);
}
}

namespace FriendChallenge
{

// The two players are nested as whole records, taken out of their references with Get.
// LeaderboardType and State are text already and go in as they are, while the numbers have to be
// boxed to become objects.
void FriendChallenge::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<FriendChallenge>());
    members->set_Item(Literal<"ChallengeId">(), Box(ChallengeId));
    members->set_Item(Literal<"Challenger">(), FriendMessageRecord(Challenger.Get()));
    members->set_Item(Literal<"Challengee">(), FriendMessageRecord(Challengee.Get()));
    members->set_Item(Literal<"LeaderboardType">(), LeaderboardType);
    members->set_Item(Literal<"Result">(), Box(Result));
    members->set_Item(Literal<"State">(), State);
}

// Mirrors the writer key by key. The helper chosen for each number matters: the id is read as 64
// bits and the result as 32, so swapping them changes which values are accepted.
void FriendChallenge::OnDeserialise(Game::JsonObject* members)
{
    ChallengeId = FriendMessageLong(members, Literal<"ChallengeId">());
    Challenger = KelnetClientTools::ReadRecord<BasicSocialUserInformation>(members, Literal<"Challenger">());
    Challengee = KelnetClientTools::ReadRecord<BasicSocialUserInformation>(members, Literal<"Challengee">());
    LeaderboardType = FriendMessageText(members, Literal<"LeaderboardType">());
    Result = FriendMessageInt(members, Literal<"Result">());
    State = FriendMessageText(members, Literal<"State">());
}

// The request has no arguments, so the class name is all this method adds and the only thing here
// that says what is being asked for.
void GetFriendChallenges::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<GetFriendChallenges>());
}

void GetFriendChallengesResponse::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<GetFriendChallengesResponse>());
    members->set_Item(Literal<"FriendChallenges">(), FriendChallenges);
}

void GetFriendChallengesResponse::OnDeserialise(Game::JsonObject* members)
{
    // The element type is the record class. Inside the namespace of the same name the short name
    // finds the class; at global scope both parts are needed, as in FriendWire::FriendChallenge
    // below.
    FriendChallenges = KelnetClientTools::ReadArray<FriendChallenge*>(members, Literal<"FriendChallenges">());
}

// Turns the leaderboard constant into its name, because the message carries text. The value is
// boxed together with its enum type so that GetName can look it up. Renumbering the constants
// therefore leaves the wire form alone, while renaming one changes it. The parameter type is
// written with its namespace because LeaderboardType alone is the text member of this class.
ProposeFriendChallenge::ProposeFriendChallenge(Leaderboard::LeaderboardType leaderboardType, int32_t result,
                                               System::String* targetIdentifier)
    : LeaderboardType(System::Enum::GetName(ScriptRuntime::TypeObjectOf<Leaderboard::LeaderboardType>(),
                                            Box(leaderboardType))),
      Result(result), TargetIdentifier(targetIdentifier)
{
}

void ProposeFriendChallenge::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<ProposeFriendChallenge>());
    members->set_Item(Literal<"LeaderboardType">(), LeaderboardType);
    members->set_Item(Literal<"Result">(), Box(Result));
    members->set_Item(Literal<"TargetIdentifier">(), TargetIdentifier);
}

// LeaderboardType comes back as the name the constructor produced and is not turned into the enum
// again.
void ProposeFriendChallenge::OnDeserialise(Game::JsonObject* members)
{
    LeaderboardType = FriendMessageText(members, Literal<"LeaderboardType">());
    Result = FriendMessageInt(members, Literal<"Result">());
    TargetIdentifier = FriendMessageText(members, Literal<"TargetIdentifier">());
}

// Writes the id without setting a class name, unlike the other writers here. The derived requests
// set theirs before calling this method, so a class name set here would come after theirs.
void FriendChallengeIdRequest::OnSerialiseMembers(Game::JsonObject* members)
{
    members->set_Item(Literal<"ChallengeId">(), Box(ChallengeId));
}

void FriendChallengeIdRequest::OnDeserialise(Game::JsonObject* members)
{
    ChallengeId = FriendMessageLong(members, Literal<"ChallengeId">());
}

// The class name can come before the base call because the base writes only the id. The
// daily-event bulletins need the opposite order, as their base sets a name too. Reading is
// inherited from FriendChallengeIdRequest.
void AttemptFriendChallenge::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<AttemptFriendChallenge>());
    FriendChallengeIdRequest::OnSerialiseMembers(members);
}

// Has the same content as AttemptFriendChallenge, a single id, so the class name is the only
// difference between the two requests.
void AcknowledgeCompletedFriendChallenge::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<AcknowledgeCompletedFriendChallenge>());
    FriendChallengeIdRequest::OnSerialiseMembers(members);
}

// Derives from KelnetRequest and not from FriendChallengeIdRequest, so it writes and reads the id
// itself. A change to how ids travel has to be made here as well as in that base.
void CompleteFriendChallenge::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<CompleteFriendChallenge>());
    members->set_Item(Literal<"ChallengeId">(), Box(ChallengeId));
    members->set_Item(Literal<"Result">(), Box(Result));
}

void CompleteFriendChallenge::OnDeserialise(Game::JsonObject* members)
{
    ChallengeId = FriendMessageLong(members, Literal<"ChallengeId">());
    Result = FriendMessageInt(members, Literal<"Result">());
}

} // namespace FriendChallenge

namespace FriendChase
{

// Both arguments are numbers, boxed here and read back through the range-checked helper.
void GetFriendChaseStream::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<GetFriendChaseStream>());
    members->set_Item(Literal<"Score">(), Box(Score));
    members->set_Item(Literal<"FriendBuffer">(), Box(FriendBuffer));
}

void GetFriendChaseStream::OnDeserialise(Game::JsonObject* members)
{
    Score = FriendMessageInt(members, Literal<"Score">());
    FriendBuffer = FriendMessageInt(members, Literal<"FriendBuffer">());
}

// One entry of the stream: a score with the name and picture address to show beside it. It is a
// record inside the response and not a message sent alone.
void FriendChaseScore::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<FriendChaseScore>());
    members->set_Item(Literal<"Score">(), Box(Score));
    members->set_Item(Literal<"DisplayName">(), DisplayName);
    members->set_Item(Literal<"ImageUrl">(), ImageUrl);
}

void FriendChaseScore::OnDeserialise(Game::JsonObject* members)
{
    Score = FriendMessageInt(members, Literal<"Score">());
    DisplayName = FriendMessageText(members, Literal<"DisplayName">());
    ImageUrl = FriendMessageText(members, Literal<"ImageUrl">());
}

void GetFriendChaseStreamResponse::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<GetFriendChaseStreamResponse>());
    members->set_Item(Literal<"FriendChaseScores">(), FriendChaseScores);
}

void GetFriendChaseStreamResponse::OnDeserialise(Game::JsonObject* members)
{
    // The elements are FriendChaseScore records and are kept in the order the array gives; no
    // sorting by score happens here.
    FriendChaseScores = KelnetClientTools::ReadArray<FriendChaseScore*>(members, Literal<"FriendChaseScores">());
}

} // namespace FriendChase

namespace FriendInteraction
{

// The friend is named by a text identifier, the only argument of the request.
void PokeFriend::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<PokeFriend>());
    members->set_Item(Literal<"Identifier">(), Identifier);
}

void PokeFriend::OnDeserialise(Game::JsonObject* members)
{
    Identifier = FriendMessageText(members, Literal<"Identifier">());
}

} // namespace FriendInteraction

namespace GhostHack
{

// All three values are text, the Facebook id included, so its digits are never narrowed to a
// number type.
void SubmitGhostHack::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<SubmitGhostHack>());
    members->set_Item(Literal<"TrackIdentifier">(), TrackIdentifier);
    members->set_Item(Literal<"FacebookId">(), FacebookId);
    members->set_Item(Literal<"GhostKey">(), GhostKey);
}

void SubmitGhostHack::OnDeserialise(Game::JsonObject* members)
{
    TrackIdentifier = FriendMessageText(members, Literal<"TrackIdentifier">());
    FacebookId = FriendMessageText(members, Literal<"FacebookId">());
    GhostKey = FriendMessageText(members, Literal<"GhostKey">());
}

// Asks by track alone. The key has the same spelling as in SubmitGhostHack, and both sides of the
// exchange depend on it staying so.
void RetrieveGhostHack::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<RetrieveGhostHack>());
    members->set_Item(Literal<"TrackIdentifier">(), TrackIdentifier);
}

void RetrieveGhostHack::OnDeserialise(Game::JsonObject* members)
{
    TrackIdentifier = FriendMessageText(members, Literal<"TrackIdentifier">());
}

void RetrieveGhostHackResponse::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<RetrieveGhostHackResponse>());
    members->set_Item(Literal<"GhostKeys">(), GhostKeys);
    members->set_Item(Literal<"FacebookIds">(), FacebookIds);
}

// The two lists are read separately, each under its own key, and their lengths are not compared
// here. Code that pairs a ghost key with a Facebook id by index has to make sure the index lies
// within both.
void RetrieveGhostHackResponse::OnDeserialise(Game::JsonObject* members)
{
    GhostKeys = KelnetClientTools::ReadArray<System::String*>(members, Literal<"GhostKeys">());
    FacebookIds = KelnetClientTools::ReadArray<System::String*>(members, Literal<"FacebookIds">());
}

} // namespace GhostHack

} // namespace KelnetClient::GrumRally2

namespace FriendWire = KelnetClient::GrumRally2::FriendChallenge;
namespace ChaseWire = KelnetClient::GrumRally2::FriendChase;
namespace PokeWire = KelnetClient::GrumRally2::FriendInteraction;
namespace GhostWire = KelnetClient::GrumRally2::GhostHack;

// Registers the names of ChallengeState with the runtime. A FriendChallenge keeps its State as
// text, so neither its reader nor its writer consults this table.
SCRIPT_DEFINE_ENUM_TABLE(KelnetClient::GrumRally2::FriendChallenge, ChallengeState,
                         "KelnetClient.GrumRally2.FriendChallenge", "ChallengeState", Game::GetScriptImage,
                         GRUM_ENUM_ChallengeState)

SCRIPT_DEFINE_CLASS(FriendWire::FriendChallenge, KelnetClient::KelnetObject, "KelnetClient.GrumRally2.FriendChallenge",
                    "FriendChallenge", Game::GetScriptImage)
{
    // These entries describe the fields to the runtime; the JSON keys are separate literals in the
    // methods above. Renaming a field here does not rename its key, and a new member needs a line
    // in the writer, the reader and this list.
    SCRIPT_FIELD(ChallengeId);
    SCRIPT_FIELD(Challenger);
    SCRIPT_FIELD(Challengee);
    SCRIPT_FIELD(LeaderboardType);
    SCRIPT_FIELD(Result);
    SCRIPT_FIELD(State);
    builder.Override<&FriendWire::FriendChallenge::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&FriendWire::FriendChallenge::OnDeserialise>("Deserialise");
}

SCRIPT_DEFINE_CLASS(FriendWire::GetFriendChallenges, KelnetClient::KelnetRequest,
                    "KelnetClient.GrumRally2.FriendChallenge", "GetFriendChallenges", Game::GetScriptImage)
{
    // No reader is bound, since the request has no members of its own to read.
    builder.Override<&FriendWire::GetFriendChallenges::OnSerialiseMembers>("SerialiseMembers");
}

SCRIPT_DEFINE_CLASS(FriendWire::GetFriendChallengesResponse, KelnetClient::KelnetResponse,
                    "KelnetClient.GrumRally2.FriendChallenge", "GetFriendChallengesResponse", Game::GetScriptImage)
{
    SCRIPT_FIELD(FriendChallenges);
    builder.Override<&FriendWire::GetFriendChallengesResponse::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&FriendWire::GetFriendChallengesResponse::OnDeserialise>("Deserialise");
}

SCRIPT_DEFINE_CLASS(FriendWire::ProposeFriendChallenge, KelnetClient::KelnetRequest,
                    "KelnetClient.GrumRally2.FriendChallenge", "ProposeFriendChallenge", Game::GetScriptImage)
{
    // Listed as the text the constructor stored, not as a field of the enum type.
    SCRIPT_FIELD(LeaderboardType);
    SCRIPT_FIELD(Result);
    SCRIPT_FIELD(TargetIdentifier);
    builder.Override<&FriendWire::ProposeFriendChallenge::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&FriendWire::ProposeFriendChallenge::OnDeserialise>("Deserialise");
}

SCRIPT_DEFINE_CLASS(FriendWire::FriendChallengeIdRequest, KelnetClient::KelnetRequest,
                    "KelnetClient.GrumRally2.FriendChallenge", "FriendChallengeIdRequest", Game::GetScriptImage)
{
    // Declared once for the requests that derive from this class, which is why their own
    // definitions list no fields.
    SCRIPT_FIELD(ChallengeId);
    builder.Override<&FriendWire::FriendChallengeIdRequest::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&FriendWire::FriendChallengeIdRequest::OnDeserialise>("Deserialise");
}

SCRIPT_DEFINE_CLASS(FriendWire::AttemptFriendChallenge, FriendWire::FriendChallengeIdRequest,
                    "KelnetClient.GrumRally2.FriendChallenge", "AttemptFriendChallenge", Game::GetScriptImage)
{
    // Only the writer is replaced, to add the class name. The Deserialise bound for the parent,
    // which reads the id, still serves this class.
    builder.Override<&FriendWire::AttemptFriendChallenge::OnSerialiseMembers>("SerialiseMembers");
}

SCRIPT_DEFINE_CLASS(FriendWire::AcknowledgeCompletedFriendChallenge, FriendWire::FriendChallengeIdRequest,
                    "KelnetClient.GrumRally2.FriendChallenge", "AcknowledgeCompletedFriendChallenge",
                    Game::GetScriptImage)
{
    builder.Override<&FriendWire::AcknowledgeCompletedFriendChallenge::OnSerialiseMembers>("SerialiseMembers");
}

SCRIPT_DEFINE_CLASS(FriendWire::CompleteFriendChallenge, KelnetClient::KelnetRequest,
                    "KelnetClient.GrumRally2.FriendChallenge", "CompleteFriendChallenge", Game::GetScriptImage)
{
    // The id is listed again because the parent here is KelnetRequest, which lies above the class
    // that holds the shared id.
    SCRIPT_FIELD(ChallengeId);
    SCRIPT_FIELD(Result);
    builder.Override<&FriendWire::CompleteFriendChallenge::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&FriendWire::CompleteFriendChallenge::OnDeserialise>("Deserialise");
}

SCRIPT_DEFINE_CLASS(ChaseWire::GetFriendChaseStream, KelnetClient::KelnetRequest, "KelnetClient.GrumRally2.FriendChase",
                    "GetFriendChaseStream", Game::GetScriptImage)
{
    SCRIPT_FIELD(Score);
    SCRIPT_FIELD(FriendBuffer);
    builder.Override<&ChaseWire::GetFriendChaseStream::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&ChaseWire::GetFriendChaseStream::OnDeserialise>("Deserialise");
}

SCRIPT_DEFINE_CLASS(ChaseWire::FriendChaseScore, KelnetClient::KelnetObject, "KelnetClient.GrumRally2.FriendChase",
                    "FriendChaseScore", Game::GetScriptImage)
{
    // The parent is KelnetObject, as for FriendChallenge: both are records carried in the array of
    // a response.
    SCRIPT_FIELD(Score);
    SCRIPT_FIELD(DisplayName);
    SCRIPT_FIELD(ImageUrl);
    builder.Override<&ChaseWire::FriendChaseScore::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&ChaseWire::FriendChaseScore::OnDeserialise>("Deserialise");
}

SCRIPT_DEFINE_CLASS(ChaseWire::GetFriendChaseStreamResponse, KelnetClient::KelnetResponse,
                    "KelnetClient.GrumRally2.FriendChase", "GetFriendChaseStreamResponse", Game::GetScriptImage)
{
    SCRIPT_FIELD(FriendChaseScores);
    builder.Override<&ChaseWire::GetFriendChaseStreamResponse::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&ChaseWire::GetFriendChaseStreamResponse::OnDeserialise>("Deserialise");
}

SCRIPT_DEFINE_CLASS(PokeWire::PokeFriend, KelnetClient::KelnetRequest, "KelnetClient.GrumRally2.FriendInteraction",
                    "PokeFriend", Game::GetScriptImage)
{
    SCRIPT_FIELD(Identifier);
    builder.Override<&PokeWire::PokeFriend::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&PokeWire::PokeFriend::OnDeserialise>("Deserialise");
}

SCRIPT_DEFINE_CLASS(GhostWire::SubmitGhostHack, KelnetClient::KelnetRequest, "KelnetClient.GrumRally2.GhostHack",
                    "SubmitGhostHack", Game::GetScriptImage)
{
    SCRIPT_FIELD(TrackIdentifier);
    SCRIPT_FIELD(FacebookId);
    SCRIPT_FIELD(GhostKey);
    builder.Override<&GhostWire::SubmitGhostHack::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&GhostWire::SubmitGhostHack::OnDeserialise>("Deserialise");
}

SCRIPT_DEFINE_CLASS(GhostWire::RetrieveGhostHack, KelnetClient::KelnetRequest, "KelnetClient.GrumRally2.GhostHack",
                    "RetrieveGhostHack", Game::GetScriptImage)
{
    SCRIPT_FIELD(TrackIdentifier);
    builder.Override<&GhostWire::RetrieveGhostHack::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&GhostWire::RetrieveGhostHack::OnDeserialise>("Deserialise");
}

SCRIPT_DEFINE_CLASS(GhostWire::RetrieveGhostHackResponse, KelnetClient::KelnetResponse,
                    "KelnetClient.GrumRally2.GhostHack", "RetrieveGhostHackResponse", Game::GetScriptImage)
{
    // Two fields side by side, not one array of records, so no element class has to be registered
    // for this answer.
    SCRIPT_FIELD(GhostKeys);
    SCRIPT_FIELD(FacebookIds);
    builder.Override<&GhostWire::RetrieveGhostHackResponse::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&GhostWire::RetrieveGhostHackResponse::OnDeserialise>("Deserialise");
}
