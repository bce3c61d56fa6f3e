#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Ref.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}
namespace KelnetClient::GrumRally2::Challenge
{
class KelnetChallengeReward;
}

// The player's challenge statistics: per challenge key ("DAILY" or an event's number) a bucket of counts per stat
// key (goal type, "_", character: "Coins_Grum"), kept whole as JSON text in the setting "ChallengeStatsData" and
// written again by every addition. And the record of one earned challenge reward.

namespace Game
{

class ChallengeStats : public System::Object
{
    SCRIPT_CLASS(ChallengeStats)
public:
    static constexpr const char* CHALLENGE_STATS_PREF_KEY = "ChallengeStatsData";
    static constexpr const char* DAILY_CHALLENGE_ID = "DAILY";

    using Bucket = System::Collections::Generic::Dictionary<System::String*, int32_t>;
    using StatsData = System::Collections::Generic::Dictionary<System::String*, Bucket*>;

    // Loads the stored statistics; without any, or with a text that cannot be read, starts afresh and saves.
    ChallengeStats();

    void AddToStats(System::String* challengeKey, System::String* statKey, int32_t amount);
    // Into the daily bucket and the bucket of every running event challenge.
    void AddToStats(System::String* statKey, int32_t amount);
    void SaveStats();

    // -1 when nothing has been counted.
    int32_t GetStatsValue(System::String* challengeKey, System::String* statKey);
    int32_t GetTotalStatValueForKeysContaining(System::String* challengeKey, System::String* text);
    Bucket* _GetChallengeStats(System::String* challengeKey);

    // None of these saves by itself.
    void RemoveChallenge(System::String* challengeKey);
    void ResetDailyStats();
    // A challengeId of -1 clears the stat key from the daily bucket and every event's.
    void ClearStatsValue(System::String* statKey, int32_t challengeId);
    void LogStatsForGiggles();

    StatsData* m_StatsData = nullptr;

private:
    // Null when the text is not an object of objects of 32-bit integers.
    static StatsData* ReadStats(System::String* text);
};

class DataPack : public System::Object
{
    SCRIPT_CLASS(DataPack)
public:
    DataPack() {}

    System::String* m_ChallengeName = nullptr;
    System::String* m_ChallengeSummary = nullptr;
    // An event tier's reward is the tier's own record inside the event challenge.
    ScriptRuntime::Ref<KelnetClient::GrumRally2::Challenge::KelnetChallengeReward> m_Reward;
    bool m_WasFriendChallengeReward = false;
};

}
