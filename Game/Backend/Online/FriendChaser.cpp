/*
 * Tracks a run's value against a stack of friends' results and raises events as the next one comes
 * in reach, is passed or drops out of reach. UpdateProgress drives it: an empty stack leads to a
 * fetch, and the answer's callback fills the stack for later calls. One flag keeps a second
 * request from going out while one is pending. Another, set by an error or an empty answer and not
 * cleared here, stops updates and fetches.
 */
#include "Game/Backend/Online/FriendChaser.h"

#include "Game/Backend/GrumRally2/FriendChallengeMessages.h"
#include "Game/Backend/GrumRally2/GameLeaderboardMessages.h"
#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/Network/ConnectivityMonitor.h"
#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Collections.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Stack.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Services/Debug.h"

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
namespace Chase = KelnetClient::GrumRally2::FriendChase;
namespace Boards = KelnetClient::GrumRally2::Leaderboard;

FriendChaser::FriendChaser()
{
    m_LeaderboardType = Boards::LeaderboardType::BestScore;
    m_FriendChaseScores = ScriptRuntime::New<System::Collections::Stack>();
}

FriendChaser::Score* FriendChaser::Top()
{
    if (m_FriendChaseScores->get_Count() == 0)
        return nullptr;
    return ScriptRuntime::As<Score>(m_FriendChaseScores->Peek());
}

void FriendChaser::RaiseHide()
{
    if (OnShouldHideFriendChase)
        OnShouldHideFriendChase->Invoke();
}

void FriendChaser::UpdateProgress(int32_t score, int32_t coins, int32_t distance)
{
    if (m_FriendChaserDisabled)
        return;
    // A type outside these three leaves the value as it was, 0 on a new object.
    switch (m_LeaderboardType)
    {
    case Boards::LeaderboardType::BestCoins:
        m_CurrentValue = coins;
        break;
    case Boards::LeaderboardType::BestScore:
        m_CurrentValue = score;
        break;
    case Boards::LeaderboardType::BestDistance:
        m_CurrentValue = distance;
        break;
    }
    Score* top = Top();
    if (!top)
    {
        // Runs on each call while the stack is empty, so hide handlers must bear repeats with
        // nothing shown. A record pushed by the fetch itself is shown no sooner than the next
        // call.
        m_CurrentlyDisplayingFriendChase = false;
        _FetchNextFriends(m_CurrentValue);
        RaiseHide();
        return;
    }
    // A tie counts as passed. One friend is popped per call, so a jump from 400 to 900 over
    // results 500 and 700 takes two calls.
    if (m_CurrentValue >= top->Score)
    {
        Ref<Score> passed = ScriptRuntime::As<Score>(m_FriendChaseScores->Pop());
        if (OnPassedFriend)
            OnPassedFriend->Invoke(passed.Get());
        m_CurrentlyDisplayingFriendChase = false;
        RaiseHide();
        return;
    }
    // 64-bit, so a trail larger than the friend's result cannot wrap.
    if (int64_t(m_CurrentValue) > int64_t(top->Score) - int64_t(m_ScoreMaximumTrail))
    {
        // With a trail of 999999999, a result of 1500000000 shows from a value of 500000002. The
        // event comes before the flag is set, so during a first show the getters still give null
        // and 0; handlers have the record as their argument.
        if (!m_CurrentlyDisplayingFriendChase && OnShouldShowFriendChase)
            OnShouldShowFriendChase->Invoke(top);
        m_CurrentlyDisplayingFriendChase = true;
        return;
    }
    // Out of reach, hide is raised just on the change from shown to hidden, unlike the empty-stack
    // case above.
    if (m_CurrentlyDisplayingFriendChase)
        RaiseHide();
    m_CurrentlyDisplayingFriendChase = false;
}

FriendChaser::Score* FriendChaser::get_DisplayableFriendChase()
{
    return m_CurrentlyDisplayingFriendChase ? Top() : nullptr;
}

int32_t FriendChaser::get_DisplayableScoreDifference()
{
    // A result of 1200 and a value of 950 give 250; 0 stands for no friend displayed.
    Score* top = m_CurrentlyDisplayingFriendChase ? Top() : nullptr;
    return top ? top->Score - m_CurrentValue : 0;
}

void FriendChaser::_FetchNextFriends(int32_t value)
{
    ScriptRuntime::CallVirtual<&FriendChaser::BaseFetchNextFriends>(reinterpret_cast<System::Object*>(this), value);
}

void FriendChaser::BaseFetchNextFriends(int32_t value)
{
    // UpdateProgress gets here on each call with an empty stack, so without this test a new
    // request would go out every time until an answer came.
    if (m_IsFetchInProgress || m_FriendChaserDisabled)
        return;
    // The primary link's client; offline there is nothing to ask, and the next frame asks again.
    KelnetClient::AuthenticatedKelnetter* client = Network::ConnectivityMonitor::PrimaryClient();
    if (!client)
        return;
    // Set before Send, so that a completion running inside Send could still clear it.
    m_IsFetchInProgress = true;
    Ref<Chase::GetFriendChaseStream> request = ScriptRuntime::New<Chase::GetFriendChaseStream>(value, kFriendBuffer);
    FriendChaser* self = this;
    request->set_kelnetRequestCompleteCallback(System::Action<KelnetClient::KelnetRequest*>::FromLambda(
        [self](KelnetClient::KelnetRequest* done) { self->_OnGetFriendChaseStreamComplete(done); }));
    static_cast<KelnetClient::BasicKelnetter*>(client)->Send(request.Get());
}

void FriendChaser::_OnGetFriendChaseStreamComplete(KelnetClient::KelnetRequest* request)
{
    if (request->kelnetError.Get())
    {
        m_IsFetchInProgress = false;
        m_FriendChaserDisabled = true;
        RaiseHide();
        return;
    }
    auto* answer =
        ScriptRuntime::As<Chase::GetFriendChaseStreamResponse>(reinterpret_cast<System::Object*>(request->kelnetResponse.Get()));
    // An answer without a list ends the chase as an empty one does, rather than leave a fetch out for ever.
    if (!answer || !answer->FriendChaseScores || answer->FriendChaseScores->get_Length() == 0)
    {
        m_IsFetchInProgress = false;
        m_FriendChaserDisabled = true;
        RaiseHide();
        return;
    }
    if (m_FriendChaseScores->get_Count() != 0)
        OrrinEngine::Debug::LogError(reinterpret_cast<System::Object*>(
            Literal<"[FriendChaser] m_FriendChaseScores must be empty before filling from server.">()));
    // The last entry ends on top, so the list has to come highest first: 900, 700, 500 leaves 500
    // as the next to pass.
    for (int32_t i = 0; i < answer->FriendChaseScores->get_Length(); ++i)
        m_FriendChaseScores->Push(reinterpret_cast<System::Object*>((*answer->FriendChaseScores)[i]));
    m_IsFetchInProgress = false;
}

// Combine returns a new delegate rather than changing the old one, so the result has to be stored.
// Adding a handler twice makes it run twice.
void FriendChaser::add_OnPassedFriend(PassedFriendDelegate* value)
{
    OnPassedFriend = reinterpret_cast<PassedFriendDelegate*>(System::Delegate::Combine(OnPassedFriend, value));
}

// Takes off one matching handler; the result is null when none is left, hence the null tests
// before each Invoke.
void FriendChaser::remove_OnPassedFriend(PassedFriendDelegate* value)
{
    OnPassedFriend = reinterpret_cast<PassedFriendDelegate*>(System::Delegate::Remove(OnPassedFriend, value));
}

void FriendChaser::add_OnShouldShowFriendChase(ShouldShowFriendChaseDelegate* value)
{
    OnShouldShowFriendChase =
        reinterpret_cast<ShouldShowFriendChaseDelegate*>(System::Delegate::Combine(OnShouldShowFriendChase, value));
}

void FriendChaser::remove_OnShouldShowFriendChase(ShouldShowFriendChaseDelegate* value)
{
    OnShouldShowFriendChase =
        reinterpret_cast<ShouldShowFriendChaseDelegate*>(System::Delegate::Remove(OnShouldShowFriendChase, value));
}

void FriendChaser::add_OnShouldHideFriendChase(ShouldHideFriendChaseDelegate* value)
{
    OnShouldHideFriendChase =
        reinterpret_cast<ShouldHideFriendChaseDelegate*>(System::Delegate::Combine(OnShouldHideFriendChase, value));
}

void FriendChaser::remove_OnShouldHideFriendChase(ShouldHideFriendChaseDelegate* value)
{
    OnShouldHideFriendChase =
        reinterpret_cast<ShouldHideFriendChaseDelegate*>(System::Delegate::Remove(OnShouldHideFriendChase, value));
}

}

SCRIPT_DEFINE_CLASS(Game::FriendChaser, System::Object, "", "FriendChaser", Game::GetScriptImage)
{
    using Self = Game::FriendChaser;
    SCRIPT_FIELD(m_FriendChaseScores);
    SCRIPT_FIELD(m_IsFetchInProgress);
    SCRIPT_FIELD(m_FriendChaserDisabled);
    SCRIPT_FIELD(m_CurrentValue);
    SCRIPT_FIELD(m_LeaderboardType);
    SCRIPT_FIELD(m_CurrentlyDisplayingFriendChase);
    SCRIPT_FIELD(m_ScoreMaximumTrail);
    SCRIPT_FIELD(OnPassedFriend);
    SCRIPT_FIELD(OnShouldShowFriendChase);
    SCRIPT_FIELD(OnShouldHideFriendChase);
    SCRIPT_METHOD(UpdateProgress);
    SCRIPT_METHOD(get_DisplayableFriendChase);
    SCRIPT_METHOD(get_DisplayableScoreDifference);
    // Subclasses override by this same name string, so a rename on one side alone would break the
    // dispatch in _FetchNextFriends.
    builder.Virtual<&Self::BaseFetchNextFriends>("_FetchNextFriends");
    // The request's callback calls the C++ method directly, not through this slot.
    builder.Virtual<&Self::_OnGetFriendChaseStreamComplete>("_OnGetFriendChaseStreamComplete");
}
