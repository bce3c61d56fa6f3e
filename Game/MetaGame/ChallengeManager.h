/*
 * Declares the script singleton that holds the event and friend challenge lists, together with the
 * enumerations of goals and rewards. Requests hand their results to Action callbacks instead of
 * returning them, while the inline getters give out whatever the members hold at that moment. The
 * event list is shared state: ChallengeStats fetches it through get_EventChallenges to decide
 * which counters to raise, while this class in turn holds the statistics object, so the two depend
 * on each other.
 */
#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"
#include "Platform/ScriptRuntime/Enumerator.h"
#include "Platform/ScriptRuntime/EnumTable.h"

#include <cstdint>

namespace System
{
template <class... A>
class Action;
}
namespace System::Collections::Generic
{
template <class T>
class List;
}
namespace OrrinEngine
{
class Texture2D;
}
namespace KelnetClient
{
class AuthenticatedKelnetter;
}
namespace KelnetClient::GrumRally2::Challenge
{
class KelnetChallengeBasic;
class KelnetChallengeReward;
class KelnetEventChallenge;
class ChallengeResponse;
}
namespace KelnetClient::GrumRally2::FriendChallenge
{
class FriendChallenge;
}
namespace KelnetClient::GrumRally2::Leaderboard
{
enum class LeaderboardType : int32_t;
}

// The player's challenges: the event challenges (kept across launches as their wire text in the settings, merged
// with each fetch without losing the player's tiers and collections), the friend challenges, the challenge
// statistics, the summary texts the screens show, the granting of rewards, the notification badges, and the
// evaluation of a finished run against all of them.

namespace Game
{

class ChallengeStats;
class DataPack;

// The list takes a macro as its argument, so names and numbers are kept in one place and can be
// expanded in more than one form. The numbers are written out, so inserting a name in the middle
// does not shift the others.
#define GRUM_ENUM_ChallengeGoalType(ENTRY)                                                                             \
    ENTRY(Score, 0)                                                                                                    \
    ENTRY(Coins, 1)                                                                                                    \
    ENTRY(Distance, 2)                                                                                                 \
    ENTRY(Grind, 3)                                                                                                    \
    ENTRY(Trains, 4)                                                                                                   \
    ENTRY(Air, 5)                                                                                                      \
    ENTRY(Boards, 6)                                                                                                   \
    ENTRY(Powerup, 7)                                                                                                  \
    ENTRY(Sculla, 8)                                                                                                   \
    ENTRY(Pipes, 9)                                                                                                    \
    ENTRY(Obstacles, 10)
enum class ChallengeGoalType : int32_t
{
    GRUM_ENUM_ChallengeGoalType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(ChallengeGoalType);

// These numbers are separate from the goal numbers: 0 is Gems here but Score there, and Coins
// happens to be 1 in both. As scoped enumerations the two cannot be mixed without a cast, but a
// bare integer does not tell which one it came from.
#define GRUM_ENUM_ChallengeRewardType(ENTRY)                                                                           \
    ENTRY(Gems, 0)                                                                                                     \
    ENTRY(Coins, 1)                                                                                                    \
    ENTRY(Skateboards, 2)                                                                                              \
    ENTRY(Boosts, 3)
enum class ChallengeRewardType : int32_t
{
    GRUM_ENUM_ChallengeRewardType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(ChallengeRewardType);

class ChallengeManager : public SingletonScriptBehaviour<ChallengeManager>
{
    SCRIPT_CLASS(ChallengeManager)
public:
    using Challenge = KelnetClient::GrumRally2::Challenge::KelnetChallengeBasic;
    using EventChallenge = KelnetClient::GrumRally2::Challenge::KelnetEventChallenge;
    using Reward = KelnetClient::GrumRally2::Challenge::KelnetChallengeReward;
    using FriendChallenge = KelnetClient::GrumRally2::FriendChallenge::FriendChallenge;
    using ChallengeList = System::Collections::Generic::List<Challenge*>;
    using FriendChallengeList = System::Collections::Generic::List<FriendChallenge*>;
    using IdentifierList = System::Collections::Generic::List<System::String*>;
    using RewardList = System::Collections::Generic::List<DataPack*>;
    using LeaderboardType = KelnetClient::GrumRally2::Leaderboard::LeaderboardType;

    // The spelling is part of the stored key. Changing a letter would look up a different setting,
    // and a value saved under this one would no longer be found.
    static constexpr const char* HAS_INITIALIZED_LOCAL_CACHE = "Cache_HasChallengeCacheInitialzed";
    static constexpr const char* CACHED_EVENT_CHALLENGES_KEY = "Cache_EventChallenges";
    static constexpr const char* CHALLENGE_BEST_PREFIX = "Challenge_Best_";
    static constexpr const char* INIT_DAILY_CACHE = "Cache_DailyChallenges";
    // The largest int32_t. No int32_t value is greater than it, so a "greater than" test against
    // it never holds, and adding 1 to it in signed arithmetic overflows.
    static constexpr int32_t COIN_BAG_THRESHOLD = 2147483647;

    ChallengeManager();

    // By exact member name; anything else raises the parse's error.
    static ChallengeRewardType ParseRewardType(System::String* text);
    static ChallengeGoalType ParseGoalType(System::String* text);

    void Start();
    void OnApplicationPause(bool paused);

    // The list is delivered through the callback, so work that depends on the result belongs there
    // and not after the call.
    void RequestEventChallenges(System::Action<ChallengeList*>* callback);
    void RequestFriendChallenges(System::Action<FriendChallengeList*>* callback);
    // Today's strip of days: the service's when linked (with its completion marks), else the shipped ones; the
    // callback is handed the list, null when neither is readable.
    void RequestDailyChallenges(System::Action<ChallengeList*>* callback);

    void SaveChallengeCache();
    // The key chooses the setting, so storing, _GetCachedResponse and _ClearCachedEvents must be
    // given the same key to work on the same cached challenges.
    void _CacheChallenges(ScriptRuntime::ArrayOf<Challenge*>* challenges, System::String* key);
    KelnetClient::GrumRally2::Challenge::ChallengeResponse* _GetCachedResponse(System::String* key);
    void _ClearCachedEvents(System::String* key);
    void _InitFromFileCache();
    // The daily challenges shipped in the data, in day order; null when they are missing or unreadable.
    static ChallengeList* ShippedDailyChallenges();

    // Both the ID and the index are int32_t, so the compiler does not catch one passed for the
    // other. An index also stops being reliable once the list is changed or replaced, whereas an
    // ID can be looked up again.
    int32_t GetEventChallengeIndexByID(int32_t id);
    Challenge* GetEventChallengeByID(int32_t id);
    // Static, and given its list as an argument, so the lookup is not tied to the event challenges
    // of the singleton.
    static int32_t _GetChallengeIndexByID(int32_t id, ChallengeList* list);
    static Challenge* _GetChallengeByID(int32_t id, ChallengeList* list);

    // The texture arrives through the callback. _LoadThumbnail takes the same two arguments but
    // returns an Enumerator, which lets the loading be spread over several steps.
    void GetEventChallengeThumbnail(EventChallenge* challenge, System::Action<OrrinEngine::Texture2D*>* callback);
    System::String* GetSummary(Challenge* challenge, int32_t tier);
    System::String* GetSummary(Challenge* challenge);
    System::String* GetConditionalEventSummary(EventChallenge* challenge, bool withCharacter);
    int32_t GetChallengeCharacter(Challenge* challenge);

    // Grants a reward that is not collected yet, once; a collected one grants nothing.
    void CollectReward(Reward* reward);
    void UpdateAlertValue(int32_t extra);

    void RespondToFacebookLogout();
    void RemoveEventChallenge(EventChallenge* challenge);
    void AddUserAsChallenged(LeaderboardType kind, System::String* identifier);
    bool HasUserAlreadyBeenChallenged(LeaderboardType kind, System::String* identifier);
    // The player takes a friend's challenge up: the next run is played against its result (and the backend told).
    void AttemptFriendChallenge(FriendChallenge* challenge);

    // The run's evaluation.
    void ResetSingleRunStats();
    int32_t GetStatScoreForChallenge(Challenge* challenge, bool isDaily);
    void CheckStatsForRewards();
    void SubmitEntryToChallengeLeaderboard(Challenge* challenge, int32_t value, bool force);
    void ResubmitLeaderboardEntries();
    void _ResetDailyStats();

    // Returns the member itself and not a copy, so changes made through the pointer are seen by
    // other users of the list. It is null until a list has been assigned, which callers have to
    // check, as ChallengeStats does.
    ChallengeList* get_EventChallenges() { return m_EventChallenges; }
    FriendChallengeList* get_FriendChallenges() { return m_FriendChallenges; }
    FriendChallenge* get_ActiveFriendChallenge();
    int32_t get_DailyChallengeIndex() { return m_DailyChallengeIndex; }
    // Stores the value with no range check. Whoever sets it must keep it within the daily list it
    // is used with.
    void set_DailyChallengeIndex(int32_t value) { m_DailyChallengeIndex = value; }
    ChallengeStats* get_Stats() { return m_Stats; }
    // Swaps the pointer and nothing else. A newly built ChallengeStats loads its counts from the
    // saved text, so changes in the old object that were not saved do not carry over.
    void set_Stats(ChallengeStats* value) { m_Stats = value; }

    bool m_Initialised = false;
    bool m_CanShowRewards = false;
    KelnetClient::AuthenticatedKelnetter* m_Kelnet = nullptr;
    ChallengeList* m_EventChallenges = nullptr;
    FriendChallengeList* m_FriendChallenges = nullptr;
    FriendChallenge* m_ActiveFriendChallenge = nullptr;
    bool m_NeedToResetDailyStats = false;
    // Two levels that both need creating: the array starts null, and its elements are pointers to
    // lists, so a list must exist in a slot before an identifier can be added to it.
    ScriptRuntime::ArrayOf<IdentifierList*>* m_ChallengedIdentifiers = nullptr;
    // One pointer for the whole class and not one per instance. Being inline, it is defined here
    // in the header and needs no definition in a source file.
    static inline OrrinEngine::Texture2D* m_StaticTempTexture = nullptr;
    int32_t m_DailyChallengeIndex = 0;
    ChallengeStats* m_Stats = nullptr;

private:
    ScriptRuntime::Enumerator _DelayNetworkInit();
    ScriptRuntime::Enumerator _LoadThumbnail(EventChallenge* challenge, System::Action<OrrinEngine::Texture2D*>* callback);
    void MergeEventChallenges(ScriptRuntime::ArrayOf<Challenge*>* received);
    void SettleFriendChallenge(RewardList* rewards);
    // Takes the same kind of list as SettleFriendChallenge, so one list can gather the rewards of
    // both. DataPack carries m_WasFriendChallengeReward to tell them apart.
    void EvaluateEventChallenge(int32_t index, RewardList* rewards);
    void _SetAlerts(const char* page, int32_t count);
    static System::String* _GetSummaryString(Challenge* challenge, int32_t tier);
};

}
