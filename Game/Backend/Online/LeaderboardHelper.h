#pragma once

#include "Platform/ScriptRuntime/Corlib/Array.h"

#include <cstdint>

namespace System
{
template <class... A>
class Action;
}
namespace KelnetClient
{
class KelnetError;
}
namespace KelnetClient::Leaderboards::Standard
{
class LeaderboardEntry;
}
namespace KelnetClient::GrumRally2::Leaderboard
{
enum class LeaderboardType : int32_t;
}
namespace KelnetClient::GrumRally2::EventChallengeLeaderboards
{
class GetChallengeLeaderboardResponse;
}

// One list of a category's entries from both the backend's board and the platform's: both are asked at once and
// the screen's generator runs once, after each has answered or failed. A failing source only logs.

namespace Game
{

using LeaderboardContentGenerationDelegate =
    System::Action<ScriptRuntime::ArrayOf<KelnetClient::Leaderboards::Standard::LeaderboardEntry*>*,
                   KelnetClient::GrumRally2::Leaderboard::LeaderboardType>;
using ChallengeLeaderboardDelegate =
    System::Action<KelnetClient::GrumRally2::EventChallengeLeaderboards::GetChallengeLeaderboardResponse*,
                   KelnetClient::KelnetError*>;

class LeaderboardHelper
{
public:
    // The global table asks the backend for 5 entries whatever userBuffer says.
    static void AggregateLeaderboardsForType(bool global, KelnetClient::GrumRally2::Leaderboard::LeaderboardType type,
                                             LeaderboardContentGenerationDelegate* generator, int32_t userBuffer);
    static void GetLeaderboardForChallenge(int32_t challengeId, ChallengeLeaderboardDelegate* callback,
                                           int32_t userBuffer);
};

}
