#pragma once

#include "Game/Backend/Online/FriendChaser.h"

namespace KelnetClient::GrumRally2::FriendChallenge
{
class FriendChallenge;
}

// The chase while a friend challenge is played: the challenger's result first, chased without asking the
// server, then the friends' stream once the challenger is beaten.

namespace Game
{

class FriendChallengeChaser : public FriendChaser
{
    SCRIPT_CLASS(FriendChallengeChaser)
public:
    FriendChallengeChaser() {}
    explicit FriendChallengeChaser(KelnetClient::GrumRally2::FriendChallenge::FriendChallenge* challenge);

    void OnFetchNextFriends(int32_t value);

    int32_t m_FriendChallengeScore = 0;
    System::String* m_FriendChallengeDisplayName = nullptr;
    System::String* m_FriendChallengeImageUrl = nullptr;
};

}
