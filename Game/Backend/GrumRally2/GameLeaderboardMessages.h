#pragma once

#include "Game/Backend/KelnetClient/LeaderboardMessages.h"
#include "Platform/ScriptRuntime/EnumTable.h"

// The game's own leaderboard messages: its versions of the service's score and board requests under names of its
// own, the weekly board, last week's rank, entries with a medal, friend race counters, and an event challenge's
// board.

namespace KelnetClient::GrumRally2::Leaderboard
{

// The member names are the boards' keys on the wire ("BestScore").
#define GRUM_ENUM_LeaderboardType(ENTRY)                                                                               \
    ENTRY(BestCoins, 0)                                                                                                \
    ENTRY(BestScore, 1)                                                                                                \
    ENTRY(BestDistance, 2)
enum class LeaderboardType : int32_t
{
    GRUM_ENUM_LeaderboardType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(LeaderboardType);

} // namespace KelnetClient::GrumRally2::Leaderboard

namespace KelnetClient::GrumRally2::LeaderboardOverride
{

class SubmitScore : public Leaderboards::Standard::SubmitScore
{
    SCRIPT_CLASS(SubmitScore)
public:
    SubmitScore() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

class GetFriendLeaderboard : public Leaderboards::Friend::GetFriendLeaderboard
{
    SCRIPT_CLASS(GetFriendLeaderboard)
public:
    GetFriendLeaderboard() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

class GetRankedLeaderboard : public Leaderboards::Ranked::GetRankedLeaderboard
{
    SCRIPT_CLASS(GetRankedLeaderboard)
public:
    GetRankedLeaderboard() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

// The ranked board of the current week.
class WeeklyRankedLeaderboardResponse : public Leaderboards::Ranked::GetRankedLeaderboardResponse
{
    SCRIPT_CLASS(WeeklyRankedLeaderboardResponse)
public:
    WeeklyRankedLeaderboardResponse() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    int32_t WeekNumber = 0;
    // Milliseconds since 1970 UTC; shown as a time on the server clock.
    int64_t CurrentWeekEndTime = 0;
};

class GetLastWeeksLeaderboardRank : public KelnetRequest
{
    SCRIPT_CLASS(GetLastWeeksLeaderboardRank)
public:
    GetLastWeeksLeaderboardRank() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

class GetLastWeeksLeaderboardRankResponse : public KelnetResponse
{
    SCRIPT_CLASS(GetLastWeeksLeaderboardRankResponse)
public:
    GetLastWeeksLeaderboardRankResponse() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    int32_t Rank = 0;
    int32_t WeekNumber = 0;
};

// Arrives among a board's entries, made this type by its class name.
class DecoratedLeaderboardEntry : public Leaderboards::Standard::LeaderboardEntry
{
    SCRIPT_CLASS(DecoratedLeaderboardEntry)
public:
    DecoratedLeaderboardEntry() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    // "Platinum", "Gold", "Silver" or "Bronze".
    System::String* MedalType = nullptr;
};

class GetFriendRaceCounts : public KelnetRequest
{
    SCRIPT_CLASS(GetFriendRaceCounts)
public:
    GetFriendRaceCounts() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

class FriendRunCounter : public KelnetObject
{
    SCRIPT_CLASS(FriendRunCounter)
public:
    FriendRunCounter() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    ScriptRuntime::Ref<UserAccount::Common::BasicSocialUserInformation> User;
    int32_t Count = 0;
};

class GetFriendRaceCountsResponse : public KelnetResponse
{
    SCRIPT_CLASS(GetFriendRaceCountsResponse)
public:
    GetFriendRaceCountsResponse() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    ScriptRuntime::ArrayOf<FriendRunCounter*>* FriendCounters = nullptr;
};

class CollectFriendRaceCount : public KelnetRequest
{
    SCRIPT_CLASS(CollectFriendRaceCount)
public:
    CollectFriendRaceCount() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    // The backend identifiers of the friends whose counts are collected.
    ScriptRuntime::ArrayOf<System::String*>* Identifiers = nullptr;
};

} // namespace KelnetClient::GrumRally2::LeaderboardOverride

namespace KelnetClient::GrumRally2::EventChallengeLeaderboards
{

class SubmitChallengeLeaderboardEntry : public Leaderboards::Standard::SubmitScore
{
    SCRIPT_CLASS(SubmitChallengeLeaderboardEntry)
public:
    SubmitChallengeLeaderboardEntry() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    int32_t ChallengeId = 0;
};

class GetChallengeLeaderboard : public Leaderboards::Standard::GetLeaderboard
{
    SCRIPT_CLASS(GetChallengeLeaderboard)
public:
    GetChallengeLeaderboard() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    int32_t ChallengeId = 0;
};

class GetChallengeLeaderboardResponse : public Leaderboards::Standard::GetLeaderboardResponse
{
    SCRIPT_CLASS(GetChallengeLeaderboardResponse)
public:
    GetChallengeLeaderboardResponse() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    // The board position of the first of the entries; only carried.
    int32_t FirstEntryPosition = 0;
};

} // namespace KelnetClient::GrumRally2::EventChallengeLeaderboards
