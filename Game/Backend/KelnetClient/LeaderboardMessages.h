#pragma once

#include "Game/Backend/KelnetClient/KelnetResponses.h"

namespace OrrinEngine
{
class Texture2D;
}

namespace KelnetClient::UserAccount::Common
{
class BasicSocialUserInformation;
}

// The service's leaderboard messages: the query of one board (also among friends and split into ranks), the score
// entry, and the boards that come back. The game's own leaderboard messages derive from these.

namespace KelnetClient::Leaderboards::Standard
{

class GetLeaderboard : public KelnetRequest
{
    SCRIPT_CLASS(GetLeaderboard)
public:
    GetLeaderboard() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    // The board's name; the game uses the member names of its leaderboard type.
    System::String* LeaderboardKey = nullptr;
    // How many entries the answer may hold; the server decides what it does with it.
    int32_t UserBuffer = 0;
    // True when a lower score ranks higher.
    bool Ascending = false;
};

class SubmitScore : public KelnetRequest
{
    SCRIPT_CLASS(SubmitScore)
public:
    SubmitScore() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    int32_t Score = 0;
    System::String* LeaderboardKey = nullptr;
    bool Ascending = false;
};

class LeaderboardEntry : public KelnetObject
{
    SCRIPT_CLASS(LeaderboardEntry)
public:
    LeaderboardEntry() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    ScriptRuntime::Ref<UserAccount::Common::BasicSocialUserInformation> User;
    int32_t Score = 0;
    bool IsMe = false;
    // The player's downloaded picture; kept at run time only, never on the wire.
    ScriptRuntime::Ref<OrrinEngine::Texture2D> Image;
};

class GetLeaderboardResponse : public KelnetResponse
{
    SCRIPT_CLASS(GetLeaderboardResponse)
public:
    GetLeaderboardResponse() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    // In the server's order; an element may be a subclass of the entry, by its own class name.
    ScriptRuntime::ArrayOf<LeaderboardEntry*>* Entries = nullptr;
    int32_t PersonalPositionEstimate = 0;
};

} // namespace KelnetClient::Leaderboards::Standard

namespace KelnetClient::Leaderboards::Friend
{

// The board among the player's friends.
class GetFriendLeaderboard : public Standard::GetLeaderboard
{
    SCRIPT_CLASS(GetFriendLeaderboard)
public:
    GetFriendLeaderboard() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

} // namespace KelnetClient::Leaderboards::Friend

namespace KelnetClient::Leaderboards::Ranked
{

// The board split into ranks; answered with RankedLeaderboardNotReady while the server cannot give it yet.
class GetRankedLeaderboard : public Standard::GetLeaderboard
{
    SCRIPT_CLASS(GetRankedLeaderboard)
public:
    GetRankedLeaderboard() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

class LeaderboardRank : public KelnetObject
{
    SCRIPT_CLASS(LeaderboardRank)
public:
    LeaderboardRank() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    ScriptRuntime::ArrayOf<Standard::LeaderboardEntry*>* Entries = nullptr;
    int32_t RankIndex = 0;
    int32_t RankBoundary = 0;
};

class GetRankedLeaderboardResponse : public KelnetResponse
{
    SCRIPT_CLASS(GetRankedLeaderboardResponse)
public:
    GetRankedLeaderboardResponse() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    ScriptRuntime::ArrayOf<LeaderboardRank*>* Ranks = nullptr;
};

// Recognised by its class; the message text is only logged.
class RankedLeaderboardNotReady : public KelnetError
{
    SCRIPT_CLASS(RankedLeaderboardNotReady)
public:
    RankedLeaderboardNotReady() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

} // namespace KelnetClient::Leaderboards::Ranked
