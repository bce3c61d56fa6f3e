/*
 * Makes the script classes of the backend client known to the runtime by asking for each one once
 * through ClassOf<T>(). The list runs from the client's base types and errors through the general
 * leaderboard and Facebook messages to those of GrumRally2. The results are thrown away, since the
 * call itself is what counts.
 */
#include "Game/Backend/BackendClasses.h"

#include "Game/Backend/GrumRally2/GameLeaderboardMessages.h"
#include "Game/Backend/KelnetClient/BasicSocialUserInformation.h"
#include "Game/Backend/KelnetClient/FacebookMessages.h"
#include "Game/Backend/KelnetClient/KelnetRandom.h"
#include "Game/Backend/KelnetClient/KelnetResponses.h"
#include "Platform/ScriptRuntime/ClassOf.h"

namespace Game
{

// The list is written out by hand, so a class added to it needs its own line here and its header
// among the includes. Nothing is returned or checked.
void DeclareBackendClasses()
{
    // The types that messages build on come before the messages: KelnetObject, KelnetRequest and
    // KelnetResponse are, for instance, the bases that the challenge messages name in their class
    // definitions.
    ScriptRuntime::ClassOf<KelnetClient::KelnetSerialisable>();
    ScriptRuntime::ClassOf<KelnetClient::KelnetObject>();
    ScriptRuntime::ClassOf<KelnetClient::KelnetRequest>();
    ScriptRuntime::ClassOf<KelnetClient::KelnetResponse>();
    ScriptRuntime::ClassOf<KelnetClient::KelnetError>();
    ScriptRuntime::ClassOf<KelnetClient::KelnetNetworkAccessError>();
    ScriptRuntime::ClassOf<KelnetClient::DownForMaintenanceError>();
    ScriptRuntime::ClassOf<KelnetClient::SessionAuthenticationError>();
    ScriptRuntime::ClassOf<KelnetClient::KelnetSession>();
    ScriptRuntime::ClassOf<KelnetClient::VoidResponse>();
    ScriptRuntime::ClassOf<KelnetClient::SeedNotAcceptableException>();
    ScriptRuntime::ClassOf<KelnetClient::UserAccount::Common::BasicSocialUserInformation>();
    // A request, its response and the records inside are separate classes and need separate lines:
    // GetLeaderboard, LeaderboardEntry and GetLeaderboardResponse take three.
    ScriptRuntime::ClassOf<KelnetClient::Leaderboards::Standard::GetLeaderboard>();
    ScriptRuntime::ClassOf<KelnetClient::Leaderboards::Standard::SubmitScore>();
    ScriptRuntime::ClassOf<KelnetClient::Leaderboards::Standard::LeaderboardEntry>();
    ScriptRuntime::ClassOf<KelnetClient::Leaderboards::Standard::GetLeaderboardResponse>();
    ScriptRuntime::ClassOf<KelnetClient::Leaderboards::Friend::GetFriendLeaderboard>();
    ScriptRuntime::ClassOf<KelnetClient::Leaderboards::Ranked::GetRankedLeaderboard>();
    ScriptRuntime::ClassOf<KelnetClient::Leaderboards::Ranked::LeaderboardRank>();
    ScriptRuntime::ClassOf<KelnetClient::Leaderboards::Ranked::GetRankedLeaderboardResponse>();
    ScriptRuntime::ClassOf<KelnetClient::Leaderboards::Ranked::RankedLeaderboardNotReady>();
    ScriptRuntime::ClassOf<KelnetClient::Facebook::SignIn::ConnectFacebook>();
    ScriptRuntime::ClassOf<KelnetClient::Facebook::SignIn::ConnectFacebookResponse>();
    ScriptRuntime::ClassOf<KelnetClient::Facebook::SignIn::DisconnectFacebook>();
    ScriptRuntime::ClassOf<KelnetClient::Facebook::SignIn::FacebookRequiresLogin>();
    ScriptRuntime::ClassOf<KelnetClient::Facebook::Friends::GetFacebookFriends>();
    ScriptRuntime::ClassOf<KelnetClient::Facebook::Friends::GetFacebookFriendsResponse>();
    // SubmitScore, GetFriendLeaderboard and GetRankedLeaderboard repeat names from the
    // Leaderboards namespaces above. They are different types, so neither line replaces the other,
    // and the full qualification is needed to pick the right one.
    ScriptRuntime::ClassOf<KelnetClient::GrumRally2::LeaderboardOverride::SubmitScore>();
    ScriptRuntime::ClassOf<KelnetClient::GrumRally2::LeaderboardOverride::GetFriendLeaderboard>();
    ScriptRuntime::ClassOf<KelnetClient::GrumRally2::LeaderboardOverride::GetRankedLeaderboard>();
    ScriptRuntime::ClassOf<KelnetClient::GrumRally2::LeaderboardOverride::WeeklyRankedLeaderboardResponse>();
    ScriptRuntime::ClassOf<KelnetClient::GrumRally2::LeaderboardOverride::GetLastWeeksLeaderboardRank>();
    ScriptRuntime::ClassOf<KelnetClient::GrumRally2::LeaderboardOverride::GetLastWeeksLeaderboardRankResponse>();
    ScriptRuntime::ClassOf<KelnetClient::GrumRally2::LeaderboardOverride::DecoratedLeaderboardEntry>();
    ScriptRuntime::ClassOf<KelnetClient::GrumRally2::LeaderboardOverride::GetFriendRaceCounts>();
    ScriptRuntime::ClassOf<KelnetClient::GrumRally2::LeaderboardOverride::FriendRunCounter>();
    ScriptRuntime::ClassOf<KelnetClient::GrumRally2::LeaderboardOverride::GetFriendRaceCountsResponse>();
    ScriptRuntime::ClassOf<KelnetClient::GrumRally2::LeaderboardOverride::CollectFriendRaceCount>();
    ScriptRuntime::ClassOf<KelnetClient::GrumRally2::EventChallengeLeaderboards::SubmitChallengeLeaderboardEntry>();
    ScriptRuntime::ClassOf<KelnetClient::GrumRally2::EventChallengeLeaderboards::GetChallengeLeaderboard>();
    ScriptRuntime::ClassOf<KelnetClient::GrumRally2::EventChallengeLeaderboards::GetChallengeLeaderboardResponse>();
    // This namespace is GrumRally2::Leaderboard, in the singular, and is distinct from both
    // Leaderboards and LeaderboardOverride.
    ScriptRuntime::ClassOf<KelnetClient::GrumRally2::Leaderboard::LeaderboardType>();
}

} // namespace Game
