/*
 * Keeps counters in a two-level dictionary, from a challenge key to a bucket of named counts, and
 * stores the whole of it as one JSON text in the settings. The constructor loads that text or
 * starts a new dictionary. Adding to a count by name alone raises it in the daily bucket and in
 * the bucket of each event challenge running at that moment, which it finds through
 * ChallengeManager. Adding saves at once, whereas removing and clearing change memory alone.
 */
#include "Game/MetaGame/ChallengeStats.h"

#include "Game/Backend/GrumRally2/ChallengeMessages.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/ChallengeManager.h"
#include "Game/MetaGame/ChallengeSettings.h"
#include "Game/Backend/KelnetClient/KelnetTime.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/Json.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Services/Debug.h"

#include <string>
#include <vector>

namespace Game
{

using ScriptRuntime::Literal;
using System::String;
namespace Challenge = KelnetClient::GrumRally2::Challenge;

namespace
{

std::string ChallengeStatsText(System::Object* value)
{
    // A JSON null arrives as a null pointer, so it is caught here before ToString is called on it.
    return value ? ScriptRuntime::ToUtf8(value->ToString()) : std::string("null");
}

String* ChallengeStatsKey()
{
    return String::New(ChallengeStats::CHALLENGE_STATS_PREF_KEY);
}

String* ChallengeStatsDaily()
{
    return String::New(ChallengeStats::DAILY_CHALLENGE_ID);
}
}

ChallengeStats::ChallengeStats()
{
    String* text = ChallengeSettings::GetString(ChallengeStatsKey());
    if (text && text->get_Length() > 0)
    {
        GameLogWarning("Cache found, deserializing from:\n" + text->ToUtf8());
        m_StatsData = ReadStats(text);
        // A stored text this store never writes would otherwise fail every start: it is replaced.
        if (!m_StatsData)
            OrrinEngine::Debug::LogError(reinterpret_cast<System::Object*>(
                String::New("The stored challenge statistics cannot be read; they start again.")));
    }
    // Reached both when nothing was stored and when the stored text was rejected.
    if (!m_StatsData)
    {
        GameLogWarning("No stats cache, or stats cache had no content, create new dictionary.");
        m_StatsData = ScriptRuntime::New<StatsData>();
        // Adding saves immediately, so this writes the new dictionary out and replaces a rejected
        // text. It must follow the assignment above, because the bucket lookup raises on a null
        // dictionary.
        AddToStats(ChallengeStatsDaily(), Literal<"_cacheForce">(), 1);
    }
}

// All or nothing: one unsuitable entry makes the whole result null, so the caller never gets part
// of the counts. The text must be an object whose values are objects holding integer counts.
ChallengeStats::StatsData* ChallengeStats::ReadStats(String* text)
{
    auto* read = ScriptRuntime::As<JsonObject>(Json::Deserialize(text));
    if (!read)
        return nullptr;
    GameLogWarning("Deserialized dictionary of " + std::to_string(read->get_Count()) + " items.");
    StatsData* stats = ScriptRuntime::New<StatsData>();
    // A return inside the lambdas ends the handling of one entry and not the loop, so failure is
    // remembered here and checked at the end.
    bool readable = true;
    read->ForEach([&](String* challengeKey, System::Object* value) {
        auto* members = ScriptRuntime::As<JsonObject>(value);
        if (!readable || !members)
        {
            readable = false;
            return;
        }
        Bucket* bucket = ScriptRuntime::New<Bucket>();
        members->ForEach([&](String* statKey, System::Object* count) {
            GameLogWarning(statKey->ToUtf8() + "  data: " + ChallengeStatsText(count));
            // The class is checked before unboxing, so null, a fraction or a quoted number is
            // refused. The range test then keeps the cast below exact: 2147483648 is rejected and
            // does not turn into a negative count.
            const bool integer = count && count->GetClass() == ScriptRuntime::ClassOf<int64_t>();
            const int64_t number = integer ? ScriptRuntime::Unbox<int64_t>(count) : 0;
            if (!integer || number < INT32_MIN || number > INT32_MAX)
            {
                readable = false;
                return;
            }
            bucket->Add(statKey, int32_t(number));
        });
        stats->Add(challengeKey, bucket);
    });
    return readable ? stats : nullptr;
}

// Creates the bucket and the count on first use. With no bucket for "42", adding 5 makes one
// holding 5, and adding 3 more makes it 8.
void ChallengeStats::AddToStats(String* challengeKey, String* statKey, int32_t amount)
{
    Bucket* bucket = _GetChallengeStats(challengeKey);
    if (!bucket)
    {
        bucket = ScriptRuntime::New<Bucket>();
        m_StatsData->Add(challengeKey, bucket);
    }
    // Add is for new keys and raises on one already present, hence the lookup first. The sum is
    // taken as unsigned so that an overflow wraps.
    int32_t count = 0;
    if (bucket->TryGetValue(statKey, count))
        bucket->set_Item(statKey, int32_t(uint32_t(count) + uint32_t(amount)));
    else
        bucket->Add(statKey, amount);
    SaveStats();
}

void ChallengeStats::AddToStats(String* statKey, int32_t amount)
{
    // Done before the manager is looked up, so the daily count rises even when there is no manager
    // or event list. Each bucket raised saves separately: with two running events, one call writes
    // the text three times.
    AddToStats(ChallengeStatsDaily(), statKey, amount);
    ChallengeManager* manager = ChallengeManager::get_Instance();
    auto* events = manager ? manager->get_EventChallenges() : nullptr;
    if (!events)
        return;
    // Read once, so that all events are judged against the same instant.
    const System::DateTime now = KelnetClient::KelnetTime::get_UtcNow();
    for (int32_t i = 0; i < events->get_Count(); ++i)
    {
        // The list is typed by the basic challenge, so the cast gives null for an entry of another
        // kind, and that entry is skipped.
        auto* event = ScriptRuntime::As<Challenge::KelnetEventChallenge>(
            reinterpret_cast<System::Object*>(events->get_Item(i)));
        if (event && event->IsRunningAt(now))
            AddToStats(String::New(std::to_string(event->m_ChallengeID)), statKey, amount);
    }
}

void ChallengeStats::SaveStats()
{
    String* text = Json::Serialize(reinterpret_cast<System::Object*>(m_StatsData));
    GameLogWarning("STATS CACHE:\n" + text->ToUtf8());
    ChallengeSettings::SetString(ChallengeStatsKey(), text);
}

// Gives -1 when the bucket or the count is missing, so a count that was recorded as 0 can be told
// from one never recorded. Callers that add up results must handle the -1.
int32_t ChallengeStats::GetStatsValue(String* challengeKey, String* statKey)
{
    Bucket* bucket = _GetChallengeStats(challengeKey);
    int32_t count = 0;
    return bucket && bucket->TryGetValue(statKey, count) ? count : -1;
}

// With "GrindA" at 3, "GrindB" at 4 and "Coins" at 9, the text "Grind" gives 7. If no key contains
// the text, the result is -1.
int32_t ChallengeStats::GetTotalStatValueForKeysContaining(String* challengeKey, String* text)
{
    Bucket* bucket = _GetChallengeStats(challengeKey);
    if (!bucket)
        return -1;
    // Needed because a total of 0 can also come from matching counts that are 0 or cancel out.
    bool found = false;
    int32_t total = 0;
    bucket->ForEach([&](String* statKey, int32_t count) {
        if (statKey->Contains(text))
        {
            found = true;
            total = int32_t(uint32_t(total) + uint32_t(count));
        }
    });
    return found ? total : -1;
}

// Looks up without creating, so null means the challenge has no bucket yet. A missing dictionary
// is a different matter and raises.
ChallengeStats::Bucket* ChallengeStats::_GetChallengeStats(String* challengeKey)
{
    if (!m_StatsData)
    {
        OrrinEngine::Debug::LogError(reinterpret_cast<System::Object*>(Literal<"Stats data is null.">()));
        ScriptRuntime::RaiseNullReferenceException();
    }
    Bucket* bucket = nullptr;
    return m_StatsData->TryGetValue(challengeKey, bucket) ? bucket : nullptr;
}

// Drops the whole bucket, and a key that is not there is ignored. The stored text stays as it was
// until the next SaveStats.
void ChallengeStats::RemoveChallenge(String* challengeKey)
{
    m_StatsData->Remove(challengeKey);
}

// Afterwards daily lookups give -1, not 0, until something is added again and the bucket is
// recreated.
void ChallengeStats::ResetDailyStats()
{
    RemoveChallenge(ChallengeStatsDaily());
}

// An ID of -1 stands for the daily bucket and all challenges in the event list; any other ID
// touches that one bucket. The change reaches the settings with the next SaveStats.
void ChallengeStats::ClearStatsValue(String* statKey, int32_t challengeId)
{
    if (challengeId != -1)
    {
        if (Bucket* bucket = _GetChallengeStats(String::New(std::to_string(challengeId))))
            bucket->Remove(statKey);
        return;
    }
    if (Bucket* daily = _GetChallengeStats(ChallengeStatsDaily()))
        daily->Remove(statKey);
    ChallengeManager* manager = ChallengeManager::get_Instance();
    auto* events = manager ? manager->get_EventChallenges() : nullptr;
    // Unlike adding, this does not ask whether an event is running, so counts of ended or coming
    // events in the list are cleared too. Buckets of challenges no longer in the list are left
    // alone.
    for (int32_t i = 0; events && i < events->get_Count(); ++i)
        if (Challenge::KelnetChallengeBasic* challenge = events->get_Item(i))
            if (Bucket* bucket = _GetChallengeStats(String::New(std::to_string(challenge->m_ChallengeID))))
                bucket->Remove(statKey);
}

void ChallengeStats::LogStatsForGiggles()
{
    OrrinEngine::Debug::Log(reinterpret_cast<System::Object*>(Json::Serialize(reinterpret_cast<System::Object*>(m_StatsData))));
}

}

// The quoted method names are separate from the C++ ones, so renaming a method in C++ leaves its
// registered name unchanged unless the string is edited too.
SCRIPT_DEFINE_CLASS(Game::ChallengeStats, System::Object, "", "ChallengeStats", Game::GetScriptImage)
{
    SCRIPT_FIELD(m_StatsData);
    builder.Method<&Game::ChallengeStats::SaveStats>("SaveStats");
    builder.Method<&Game::ChallengeStats::GetStatsValue>("GetStatsValue");
    builder.Method<&Game::ChallengeStats::GetTotalStatValueForKeysContaining>("GetTotalStatValueForKeysContaining");
    builder.Method<&Game::ChallengeStats::RemoveChallenge>("RemoveChallenge");
    builder.Method<&Game::ChallengeStats::ResetDailyStats>("ResetDailyStats");
    builder.Method<&Game::ChallengeStats::ClearStatsValue>("ClearStatsValue");
    builder.Method<&Game::ChallengeStats::LogStatsForGiggles>("LogStatsForGiggles");
}

// Registered with fields and no methods: a plain carrier for one reward and the texts that go with
// it.
SCRIPT_DEFINE_CLASS(Game::DataPack, System::Object, "", "DataPack", Game::GetScriptImage)
{
    SCRIPT_FIELD(m_ChallengeName);
    SCRIPT_FIELD(m_ChallengeSummary);
    SCRIPT_FIELD(m_Reward);
    SCRIPT_FIELD(m_WasFriendChallengeReward);
}
