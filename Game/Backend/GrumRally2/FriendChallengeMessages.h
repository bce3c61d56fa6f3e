/*
 * Declares the objects in which friend challenges, chase scores, pokes and ghost keys are
 * exchanged with the backend as JSON. Each class is a plain carrier with public fields:
 * OnSerialiseMembers takes the JSON object to fill, and OnDeserialise, where declared, the one to
 * read the fields from. Lists come back in responses that hold an array of records, while the
 * requests carry only ids, numbers and text. A challenge is referred to by its ChallengeId, which
 * the attempt, complete and acknowledge requests all repeat.
 */
#pragma once

#include "Game/Backend/KelnetClient/KelnetResponses.h"
#include "Platform/ScriptRuntime/EnumTable.h"

#include <cstdint>

namespace KelnetClient::UserAccount::Common
{
// Declared by name only, which is enough for the Ref members below; code that looks inside the
// user record has to include its header.
class BasicSocialUserInformation;
}
namespace KelnetClient::GrumRally2::Leaderboard
{
// The fixed underlying type makes this a complete type, so a constructor can take it by value
// without the leaderboard header. It has to stay the same as in the definition, or a file that
// sees both will not compile.
enum class LeaderboardType : int32_t;
}

// The messages between friends: challenges set on one leaderboard and their requests, the stream of friends'
// scores a run chases, the poke, and the ghost keys per track.

namespace KelnetClient::GrumRally2::FriendChallenge
{

// One list feeds whatever macro is passed as ENTRY, so a new state is added here alone. The names
// matter as well as the numbers, because FriendChallenge::State holds a name: renaming Waiting
// changes the text that a received state is matched with.
#define GRUM_ENUM_ChallengeState(ENTRY)                                                                                \
    ENTRY(Waiting, 0)                                                                                                  \
    ENTRY(Attempted, 1)                                                                                                \
    ENTRY(ChallengerWon, 2)                                                                                            \
    ENTRY(ChallengerLost, 3)                                                                                           \
    ENTRY(Acknowledged, 4)
enum class ChallengeState : int32_t
{
    // Expands to one enumerator for each entry, such as Attempted with the value 1.
    GRUM_ENUM_ChallengeState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(ChallengeState);

class FriendChallenge : public KelnetObject
{
    SCRIPT_CLASS(FriendChallenge)
public:
    FriendChallenge() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    // 64 bits wide, unlike the 32-bit ChallengeId of the event challenge boards, so the two must
    // not share a variable: an id above 2147483647 would not fit there.
    int64_t ChallengeId = 0;
    ScriptRuntime::Ref<UserAccount::Common::BasicSocialUserInformation> Challenger;
    ScriptRuntime::Ref<UserAccount::Common::BasicSocialUserInformation> Challengee;
    // A leaderboard type's member name, kept as received.
    System::String* LeaderboardType = nullptr;
    // The challenger's result, which the challengee has to beat.
    int32_t Result = 0;
    // A ChallengeState member name, kept as received.
    System::String* State = nullptr;
};

// Has no fields to fill in, hence a writer but no reader of its own.
class GetFriendChallenges : public KelnetRequest
{
    SCRIPT_CLASS(GetFriendChallenges)
public:
    GetFriendChallenges() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

class GetFriendChallengesResponse : public KelnetResponse
{
    SCRIPT_CLASS(GetFriendChallengesResponse)
public:
    GetFriendChallengesResponse() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    // Null until it is assigned, which differs from an empty array; code that walks the list has
    // to allow for both.
    ScriptRuntime::ArrayOf<FriendChallenge*>* FriendChallenges = nullptr;
};

class ProposeFriendChallenge : public KelnetRequest
{
    SCRIPT_CLASS(ProposeFriendChallenge)
public:
    // Written out because the constructor below would otherwise suppress the implicit default one.
    ProposeFriendChallenge() {}
    // Takes the enum value although the field is text, so the definition has to turn the value
    // into its member name, for example 1 into "BestScore".
    ProposeFriendChallenge(Leaderboard::LeaderboardType leaderboardType, int32_t result, System::String* targetIdentifier);
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    System::String* LeaderboardType = nullptr;
    int32_t Result = 0;
    System::String* TargetIdentifier = nullptr;
};

// The base of the requests that name one challenge only.
class FriendChallengeIdRequest : public KelnetRequest
{
    SCRIPT_CLASS(FriendChallengeIdRequest)
public:
    FriendChallengeIdRequest() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    int64_t ChallengeId = 0;
};

// Only the writer is declared again; the id is read by the OnDeserialise inherited from the base.
class AttemptFriendChallenge : public FriendChallengeIdRequest
{
    SCRIPT_CLASS(AttemptFriendChallenge)
public:
    AttemptFriendChallenge() {}
    // The id is assigned in the body because a constructor's initialiser list cannot name a member
    // of a base class.
    explicit AttemptFriendChallenge(int64_t challengeId) { ChallengeId = challengeId; }
    void OnSerialiseMembers(Game::JsonObject* members);
};

class AcknowledgeCompletedFriendChallenge : public FriendChallengeIdRequest
{
    SCRIPT_CLASS(AcknowledgeCompletedFriendChallenge)
public:
    AcknowledgeCompletedFriendChallenge() {}
    explicit AcknowledgeCompletedFriendChallenge(int64_t challengeId) { ChallengeId = challengeId; }
    void OnSerialiseMembers(Game::JsonObject* members);
};

// Derives from KelnetRequest directly and has its own ChallengeId beside the result, so a change
// made to FriendChallengeIdRequest does not reach this class.
class CompleteFriendChallenge : public KelnetRequest
{
    SCRIPT_CLASS(CompleteFriendChallenge)
public:
    CompleteFriendChallenge() {}
    CompleteFriendChallenge(int64_t challengeId, int32_t result) : ChallengeId(challengeId), Result(result) {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    int64_t ChallengeId = 0;
    int32_t Result = 0;
};

} // namespace KelnetClient::GrumRally2::FriendChallenge

namespace KelnetClient::GrumRally2::FriendChase
{

class GetFriendChaseStream : public KelnetRequest
{
    SCRIPT_CLASS(GetFriendChaseStream)
public:
    GetFriendChaseStream() {}
    GetFriendChaseStream(int32_t score, int32_t friendBuffer) : Score(score), FriendBuffer(friendBuffer) {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    // The score from which the next friends' scores are wanted.
    int32_t Score = 0;
    int32_t FriendBuffer = 0;
};

// One friend's row in the chase stream, with the score and what is needed to show whose it is.
class FriendChaseScore : public KelnetObject
{
    SCRIPT_CLASS(FriendChaseScore)
public:
    FriendChaseScore() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    int32_t Score = 0;
    System::String* DisplayName = nullptr;
    System::String* ImageUrl = nullptr;
};

class GetFriendChaseStreamResponse : public KelnetResponse
{
    SCRIPT_CLASS(GetFriendChaseStreamResponse)
public:
    GetFriendChaseStreamResponse() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    ScriptRuntime::ArrayOf<FriendChaseScore*>* FriendChaseScores = nullptr;
};

} // namespace KelnetClient::GrumRally2::FriendChase

namespace KelnetClient::GrumRally2::FriendInteraction
{

class PokeFriend : public KelnetRequest
{
    SCRIPT_CLASS(PokeFriend)
public:
    PokeFriend() {}
    // Explicit, so that a bare string is not silently converted into a request where one is
    // expected.
    explicit PokeFriend(System::String* identifier) : Identifier(identifier) {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    System::String* Identifier = nullptr;
};

} // namespace KelnetClient::GrumRally2::FriendInteraction

namespace KelnetClient::GrumRally2::GhostHack
{

// No constructor takes values, so the sender sets the three fields one by one; one left out stays
// null.
class SubmitGhostHack : public KelnetRequest
{
    SCRIPT_CLASS(SubmitGhostHack)
public:
    SubmitGhostHack() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    System::String* TrackIdentifier = nullptr;
    System::String* FacebookId = nullptr;
    System::String* GhostKey = nullptr;
};

class RetrieveGhostHack : public KelnetRequest
{
    SCRIPT_CLASS(RetrieveGhostHack)
public:
    RetrieveGhostHack() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    System::String* TrackIdentifier = nullptr;
};

class RetrieveGhostHackResponse : public KelnetResponse
{
    SCRIPT_CLASS(RetrieveGhostHackResponse)
public:
    RetrieveGhostHackResponse() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    // Keys and ids come as two arrays, not as one array of records. The class does not tie their
    // lengths together, so code that pairs them by index has to compare the lengths first.
    ScriptRuntime::ArrayOf<System::String*>* GhostKeys = nullptr;
    ScriptRuntime::ArrayOf<System::String*>* FacebookIds = nullptr;
};

} // namespace KelnetClient::GrumRally2::GhostHack
