/*
 * Puts one known opponent ahead of the server's stream of friends. The constructor copies what it
 * needs from the challenge, and while the player's value is under that result an empty stack is
 * refilled with a local record instead of a request. Once the value reaches it, refills go to the
 * base class.
 */
#include "Game/Backend/Online/FriendChallengeChaser.h"

#include "Game/Backend/GrumRally2/FriendChallengeMessages.h"
#include "Game/Backend/GrumRally2/GameLeaderboardMessages.h"
#include "Game/Backend/KelnetClient/BasicSocialUserInformation.h"
#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/Stack.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

namespace Game
{

namespace Boards = KelnetClient::GrumRally2::Leaderboard;

FriendChallengeChaser::FriendChallengeChaser(KelnetClient::GrumRally2::FriendChallenge::FriendChallenge* challenge)
{
    // Without a challenger the name and image stay null, and the result is still chased.
    if (auto* challenger = challenge->Challenger.Get())
    {
        m_FriendChallengeDisplayName = challenger->DisplayName;
        m_FriendChallengeImageUrl = challenger->ImageUrl;
    }
    m_FriendChallengeScore = challenge->Result;
    m_LeaderboardType = ScriptRuntime::Unbox<Boards::LeaderboardType>(
        System::Enum::Parse(ScriptRuntime::TypeObjectOf<Boards::LeaderboardType>(), challenge->LeaderboardType));
    // For a result of 5000 the show threshold is 5000 - 2147483647, below zero, so the challenger
    // shows from a value of 0.
    m_ScoreMaximumTrail = 2147483647;
}

void FriendChallengeChaser::OnFetchNextFriends(int32_t value)
{
    if (m_FriendChaserDisabled)
        return;
    if (value >= m_FriendChallengeScore)
    {
        // Called directly, because _FetchNextFriends would dispatch back here without end.
        BaseFetchNextFriends(value);
        m_ScoreMaximumTrail = SCORE_MAXIMUM_TRAIL;
        return;
    }
    ScriptRuntime::Ref<Score> challenger = ScriptRuntime::New<Score>();
    challenger->Score = m_FriendChallengeScore;
    challenger->DisplayName = m_FriendChallengeDisplayName;
    challenger->ImageUrl = m_FriendChallengeImageUrl;
    m_FriendChaseScores->Push(reinterpret_cast<System::Object*>(challenger.Get()));
}

}

SCRIPT_DEFINE_CLASS(Game::FriendChallengeChaser, Game::FriendChaser, "", "FriendChallengeChaser", Game::GetScriptImage)
{
    using Self = Game::FriendChallengeChaser;
    SCRIPT_FIELD(m_FriendChallengeScore);
    SCRIPT_FIELD(m_FriendChallengeDisplayName);
    SCRIPT_FIELD(m_FriendChallengeImageUrl);
    builder.Override<&Self::OnFetchNextFriends>("_FetchNextFriends");
}
