#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"

#include <cstdint>

namespace System
{
template <class... A>
class Action;
class Delegate;
}
namespace System::Collections
{
class Stack;
}
namespace KelnetClient
{
class KelnetRequest;
}
namespace KelnetClient::GrumRally2::FriendChase
{
class FriendChaseScore;
}
namespace KelnetClient::GrumRally2::Leaderboard
{
enum class LeaderboardType : int32_t;
}

// The friends a run is about to overtake: a stream of friends' results just above the player's value, nearest on
// top, fed the run's live values every frame and raising show, hide and passed events. A failing or empty answer
// ends the chase for the run.

namespace Game
{

using PassedFriendDelegate = System::Action<KelnetClient::GrumRally2::FriendChase::FriendChaseScore*>;
using ShouldShowFriendChaseDelegate = System::Action<KelnetClient::GrumRally2::FriendChase::FriendChaseScore*>;
using ShouldHideFriendChaseDelegate = System::Action<>;

class FriendChaser : public System::Object
{
    SCRIPT_CLASS(FriendChaser)
public:
    using Score = KelnetClient::GrumRally2::FriendChase::FriendChaseScore;
    static constexpr int32_t SCORE_MAXIMUM_TRAIL = 999999999;
    // How many friends one stream request asks for.
    static constexpr int32_t kFriendBuffer = 10;

    FriendChaser();

    void UpdateProgress(int32_t score, int32_t coins, int32_t distance);
    Score* get_DisplayableFriendChase();
    int32_t get_DisplayableScoreDifference();

    // Dispatches to the class's own fetch (the challenge variant chases its challenger first).
    void _FetchNextFriends(int32_t value);
    void BaseFetchNextFriends(int32_t value);
    void _OnGetFriendChaseStreamComplete(KelnetClient::KelnetRequest* request);

    void add_OnPassedFriend(PassedFriendDelegate* value);
    void remove_OnPassedFriend(PassedFriendDelegate* value);
    void add_OnShouldShowFriendChase(ShouldShowFriendChaseDelegate* value);
    void remove_OnShouldShowFriendChase(ShouldShowFriendChaseDelegate* value);
    void add_OnShouldHideFriendChase(ShouldHideFriendChaseDelegate* value);
    void remove_OnShouldHideFriendChase(ShouldHideFriendChaseDelegate* value);

    // Friends still ahead, as FriendChaseScore records; the top is the next to pass.
    System::Collections::Stack* m_FriendChaseScores = nullptr;
    bool m_IsFetchInProgress = false;
    bool m_FriendChaserDisabled = false;
    int32_t m_CurrentValue = 0;
    KelnetClient::GrumRally2::Leaderboard::LeaderboardType m_LeaderboardType{};
    bool m_CurrentlyDisplayingFriendChase = false;
    int32_t m_ScoreMaximumTrail = SCORE_MAXIMUM_TRAIL;
    PassedFriendDelegate* OnPassedFriend = nullptr;
    ShouldShowFriendChaseDelegate* OnShouldShowFriendChase = nullptr;
    ShouldHideFriendChaseDelegate* OnShouldHideFriendChase = nullptr;

protected:
    void RaiseHide();
    Score* Top();
};

}
