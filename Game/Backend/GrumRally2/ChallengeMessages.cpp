/*
 * Moves challenge messages in and out of JSON members. OnSerialiseMembers writes a type's class
 * name and fields into a JsonObject, and in the types that carry data OnDeserialise reads the same
 * keys back; the SCRIPT_DEFINE_CLASS blocks at the end hook these methods up under the script
 * names SerialiseMembers and Deserialise. KelnetChallengeDaily and KelnetEventChallenge call the
 * base versions for the common fields. An event challenge also turns its date strings into times
 * on demand and holds a thumbnail that is not part of the message.
 */
#include "Game/Backend/GrumRally2/ChallengeMessages.h"

#include "Game/Backend/KelnetClient/KelnetClientTools.h"
#include "Game/GameImage.h"
#include "Game/Shared/SafeDeserialisation.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Globalization.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Debug.h"

namespace KelnetClient::GrumRally2::Challenge
{

using Game::SafeDeserialisation;
using ScriptRuntime::Box;
using ScriptRuntime::ClassOf;
using ScriptRuntime::Literal;

namespace
{
// The members take script objects, so the typed record pointer is only relabelled here: nothing is
// copied, and a null reward goes on as null.
System::Object* ChallengeMessageRecord(KelnetObject* record)
{
    return reinterpret_cast<System::Object*>(record);
}

System::String* ChallengeMessageText(Game::JsonObject* members, System::String* key)
{
    return SafeDeserialisation::GetValueOrDefault<System::String*>(members, key);
}

KelnetChallengeReward* ChallengeMessageReward(Game::JsonObject* members, System::String* key)
{
    return KelnetClientTools::ReadRecord<KelnetChallengeReward>(members, key);
}

// Expects one layout, DATE_TIME_FORMAT, and the invariant culture keeps the device's regional
// settings from changing how the text is read.
System::DateTime ChallengeMessageDate(System::String* text)
{
    return System::DateTime::ParseExact(text, System::String::New(KelnetEventChallenge::DATE_TIME_FORMAT),
                                        System::Globalization::CultureInfo::get_InvariantCulture());
}
}

void EventChallengeRequest::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<EventChallengeRequest>());
}

void DailyChallengeRequest::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<DailyChallengeRequest>());
}

// The keys must match those in OnDeserialise letter for letter. The number and the flag are boxed
// because the members hold objects; the reward type is a string and goes in as it is.
void KelnetChallengeReward::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<KelnetChallengeReward>());
    members->set_Item(Literal<"m_RewardType">(), m_RewardType);
    members->set_Item(Literal<"m_RewardValue">(), Box(m_RewardValue));
    members->set_Item(Literal<"m_IsCollected">(), Box(m_IsCollected));
}

void KelnetChallengeReward::OnDeserialise(Game::JsonObject* members)
{
    m_RewardType = ChallengeMessageText(members, Literal<"m_RewardType">());
    // Read through the range check, so that a number too large for 32 bits is refused and not cut
    // down to another value.
    m_RewardValue = KelnetClientTools::ReadInt32InRange(members, Literal<"m_RewardValue">());
    m_IsCollected = SafeDeserialisation::GetValueOrDefault<bool>(members, Literal<"m_IsCollected">());
}

// Also runs as the first step of the daily and event versions, so a key added here appears in
// those messages too.
void KelnetChallengeBasic::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<KelnetChallengeBasic>());
    members->set_Item(Literal<"m_ChallengeID">(), Box(m_ChallengeID));
    members->set_Item(Literal<"m_GoalType">(), m_GoalType);
    members->set_Item(Literal<"m_TargetValue">(), Box(m_TargetValue));
    members->set_Item(Literal<"m_IsComplete">(), Box(m_IsComplete));
    members->set_Item(Literal<"m_InSingleRun">(), Box(m_InSingleRun));
    members->set_Item(Literal<"m_Character">(), m_Character);
}

void KelnetChallengeBasic::OnDeserialise(Game::JsonObject* members)
{
    m_ChallengeID = KelnetClientTools::ReadInt32InRange(members, Literal<"m_ChallengeID">());
    m_GoalType = ChallengeMessageText(members, Literal<"m_GoalType">());
    m_TargetValue = KelnetClientTools::ReadInt32InRange(members, Literal<"m_TargetValue">());
    m_IsComplete = SafeDeserialisation::GetValueOrDefault<bool>(members, Literal<"m_IsComplete">());
    m_InSingleRun = SafeDeserialisation::GetValueOrDefault<bool>(members, Literal<"m_InSingleRun">());
    m_Character = ChallengeMessageText(members, Literal<"m_Character">());
}

void KelnetChallengeDaily::OnSerialiseMembers(Game::JsonObject* members)
{
    KelnetChallengeBasic::OnSerialiseMembers(members);
    // The base call has just set KelnetChallengeBasic as the class name, so this has to come after
    // it; in the other order the base type's name would be the last one set.
    SetClassName(members, ClassOf<KelnetChallengeDaily>());
    members->set_Item(Literal<"m_Reward">(), ChallengeMessageRecord(m_Reward.Get()));
}

void KelnetChallengeDaily::OnDeserialise(Game::JsonObject* members)
{
    m_Reward = ChallengeMessageReward(members, Literal<"m_Reward">());
    // The base fields are read last. No key is shared between the two sets, so the order does not
    // change what each field receives.
    KelnetChallengeBasic::OnDeserialise(members);
}

void KelnetEventChallenge::OnSerialiseMembers(Game::JsonObject* members)
{
    KelnetChallengeBasic::OnSerialiseMembers(members);
    SetClassName(members, ClassOf<KelnetEventChallenge>());
    members->set_Item(Literal<"m_StartDate">(), m_StartDate);
    members->set_Item(Literal<"m_EndDate">(), m_EndDate);
    members->set_Item(Literal<"m_ChallengeName">(), m_ChallengeName);
    members->set_Item(Literal<"m_ChallengeSummary">(), m_ChallengeSummary);
    members->set_Item(Literal<"m_ImageURL">(), m_ImageURL);
    members->set_Item(Literal<"m_LeaderboardTop1Reward">(), ChallengeMessageRecord(m_LeaderboardTop1Reward.Get()));
    members->set_Item(Literal<"m_LeaderboardTop10Reward">(), ChallengeMessageRecord(m_LeaderboardTop10Reward.Get()));
    members->set_Item(Literal<"m_LeaderboardTop100Reward">(), ChallengeMessageRecord(m_LeaderboardTop100Reward.Get()));
    // Bronze and silver have their own targets and completion flags; for gold there is only a
    // reward here, beside the m_TargetValue and m_IsComplete that the base writes.
    members->set_Item(Literal<"m_TargetValueBronze">(), Box(m_TargetValueBronze));
    members->set_Item(Literal<"m_TargetValueSilver">(), Box(m_TargetValueSilver));
    members->set_Item(Literal<"m_BronzeReward">(), ChallengeMessageRecord(m_BronzeReward.Get()));
    members->set_Item(Literal<"m_SilverReward">(), ChallengeMessageRecord(m_SilverReward.Get()));
    members->set_Item(Literal<"m_GoldReward">(), ChallengeMessageRecord(m_GoldReward.Get()));
    members->set_Item(Literal<"m_IsBronzeComplete">(), Box(m_IsBronzeComplete));
    members->set_Item(Literal<"m_IsSilverComplete">(), Box(m_IsSilverComplete));
}

void KelnetEventChallenge::OnDeserialise(Game::JsonObject* members)
{
    // The dates stay as text in both directions. One that does not fit the format goes unnoticed
    // here and only matters once GetStartTime() or GetEndTime() is called.
    m_StartDate = ChallengeMessageText(members, Literal<"m_StartDate">());
    m_EndDate = ChallengeMessageText(members, Literal<"m_EndDate">());
    m_ChallengeName = ChallengeMessageText(members, Literal<"m_ChallengeName">());
    m_ChallengeSummary = ChallengeMessageText(members, Literal<"m_ChallengeSummary">());
    m_ImageURL = ChallengeMessageText(members, Literal<"m_ImageURL">());
    m_LeaderboardTop1Reward = ChallengeMessageReward(members, Literal<"m_LeaderboardTop1Reward">());
    m_LeaderboardTop10Reward = ChallengeMessageReward(members, Literal<"m_LeaderboardTop10Reward">());
    m_LeaderboardTop100Reward = ChallengeMessageReward(members, Literal<"m_LeaderboardTop100Reward">());
    m_TargetValueBronze = KelnetClientTools::ReadInt32InRange(members, Literal<"m_TargetValueBronze">());
    m_TargetValueSilver = KelnetClientTools::ReadInt32InRange(members, Literal<"m_TargetValueSilver">());
    m_BronzeReward = ChallengeMessageReward(members, Literal<"m_BronzeReward">());
    m_SilverReward = ChallengeMessageReward(members, Literal<"m_SilverReward">());
    m_GoldReward = ChallengeMessageReward(members, Literal<"m_GoldReward">());
    m_IsBronzeComplete = SafeDeserialisation::GetValueOrDefault<bool>(members, Literal<"m_IsBronzeComplete">());
    m_IsSilverComplete = SafeDeserialisation::GetValueOrDefault<bool>(members, Literal<"m_IsSilverComplete">());
    // Reading leaves m_CachedThumbnail alone, so an object filled a second time still holds its
    // earlier picture until ReleaseThumbnail() is called.
    KelnetChallengeBasic::OnDeserialise(members);
}

// Parses m_StartDate afresh on each call and logs the text first, so the value is on record even
// if parsing it fails. Frequent callers pay for a log line each time.
System::DateTime KelnetEventChallenge::GetStartTime()
{
    OrrinEngine::Debug::Log(reinterpret_cast<System::Object*>(
        System::String::Concat(Literal<"Testing date: ">(), m_StartDate)));
    return ChallengeMessageDate(m_StartDate);
}

System::DateTime KelnetEventChallenge::GetEndTime()
{
    return ChallengeMessageDate(m_EndDate);
}

// The start belongs to the period and the end does not: for 10:00 to 12:00, a now of 10:00 gives
// true and 12:00 gives false. The end is tested first, so for a finished event the start date is
// neither parsed nor logged. No time zone is converted here, so now must use the same clock as the
// two date texts.
bool KelnetEventChallenge::IsRunningAt(System::DateTime now)
{
    return System::DateTime::op_GreaterThan(GetEndTime(), now) &&
           System::DateTime::op_LessThanOrEqual(GetStartTime(), now);
}

void KelnetEventChallenge::ReleaseThumbnail()
{
    auto* thumbnail = reinterpret_cast<OrrinEngine::Object*>(m_CachedThumbnail.Get());
    // The engine's own comparison, not a bare pointer test, decides whether there is something to
    // destroy. The reference is dropped afterwards either way, so a second call finds nothing
    // left.
    if (OrrinEngine::Object::op_Inequality(thumbnail, nullptr))
        OrrinEngine::Object::DestroyImmediate(thumbnail);
    m_CachedThumbnail = nullptr;
}

void ChallengeResponse::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<ChallengeResponse>());
    members->set_Item(Literal<"m_Challenges">(), m_Challenges);
}

void ChallengeResponse::OnDeserialise(Game::JsonObject* members)
{
    // The elements are typed as the common base, which lets one list hold both daily and event
    // challenges.
    m_Challenges = KelnetClientTools::ReadArray<KelnetChallengeBasic*>(members, Literal<"m_Challenges">());
}

} // namespace KelnetClient::GrumRally2::Challenge

namespace KelnetClient::GrumRally2::DailyChallenge
{

using ScriptRuntime::Literal;

// A separate class from the DailyChallengeRequest in the Challenge namespace. The unqualified name
// means this namespace's type, so moving the code would change which class name is written.
void DailyChallengeRequest::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ScriptRuntime::ClassOf<DailyChallengeRequest>());
}

void DailyChallengeResponse::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ScriptRuntime::ClassOf<DailyChallengeResponse>());
    // These two keys have no m_ prefix, unlike those of the Challenge types, and OnDeserialise
    // looks for the same spelling.
    members->set_Item(Literal<"DayOfYear">(), ScriptRuntime::Box(DayOfYear));
    members->set_Item(Literal<"DailyWord">(), DailyWord);
}

void DailyChallengeResponse::OnDeserialise(Game::JsonObject* members)
{
    // A day beyond 32 bits is refused: cut to its low bits it would name another day.
    DayOfYear = KelnetClientTools::ReadInt32InRange(members, Literal<"DayOfYear">());
    DailyWord = Game::SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"DailyWord">());
}

} // namespace KelnetClient::GrumRally2::DailyChallenge

namespace ChallengeWire = KelnetClient::GrumRally2::Challenge;
namespace DailyWire = KelnetClient::GrumRally2::DailyChallenge;

// Each block gives the C++ type, its base, and the namespace and name that scripts know it by.
// Those names are plain strings, so renaming the C++ type or method does not change them. Requests
// override only the writing side, as they have no fields to read back.
SCRIPT_DEFINE_CLASS(ChallengeWire::EventChallengeRequest, KelnetClient::KelnetRequest,
                    "KelnetClient.GrumRally2.Challenge", "EventChallengeRequest", Game::GetScriptImage)
{
    builder.Override<&ChallengeWire::EventChallengeRequest::OnSerialiseMembers>("SerialiseMembers");
}

SCRIPT_DEFINE_CLASS(ChallengeWire::DailyChallengeRequest, KelnetClient::KelnetRequest,
                    "KelnetClient.GrumRally2.Challenge", "DailyChallengeRequest", Game::GetScriptImage)
{
    builder.Override<&ChallengeWire::DailyChallengeRequest::OnSerialiseMembers>("SerialiseMembers");
}

SCRIPT_DEFINE_CLASS(ChallengeWire::KelnetChallengeReward, KelnetClient::KelnetObject,
                    "KelnetClient.GrumRally2.Challenge", "KelnetChallengeReward", Game::GetScriptImage)
{
    // A field added to a message type has to be entered in three places: this list,
    // OnSerialiseMembers and OnDeserialise.
    SCRIPT_FIELD(m_RewardType);
    SCRIPT_FIELD(m_RewardValue);
    SCRIPT_FIELD(m_IsCollected);
    builder.Override<&ChallengeWire::KelnetChallengeReward::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&ChallengeWire::KelnetChallengeReward::OnDeserialise>("Deserialise");
}

SCRIPT_DEFINE_CLASS(ChallengeWire::KelnetChallengeBasic, KelnetClient::KelnetObject,
                    "KelnetClient.GrumRally2.Challenge", "KelnetChallengeBasic", Game::GetScriptImage)
{
    SCRIPT_FIELD(m_ChallengeID);
    SCRIPT_FIELD(m_GoalType);
    SCRIPT_FIELD(m_TargetValue);
    SCRIPT_FIELD(m_IsComplete);
    SCRIPT_FIELD(m_InSingleRun);
    SCRIPT_FIELD(m_Character);
    builder.Override<&ChallengeWire::KelnetChallengeBasic::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&ChallengeWire::KelnetChallengeBasic::OnDeserialise>("Deserialise");
}

// The base is KelnetChallengeBasic, so its six fields are not listed again; the same holds for
// KelnetEventChallenge.
SCRIPT_DEFINE_CLASS(ChallengeWire::KelnetChallengeDaily, ChallengeWire::KelnetChallengeBasic,
                    "KelnetClient.GrumRally2.Challenge", "KelnetChallengeDaily", Game::GetScriptImage)
{
    SCRIPT_FIELD(m_Reward);
    builder.Override<&ChallengeWire::KelnetChallengeDaily::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&ChallengeWire::KelnetChallengeDaily::OnDeserialise>("Deserialise");
}

SCRIPT_DEFINE_CLASS(ChallengeWire::KelnetEventChallenge, ChallengeWire::KelnetChallengeBasic,
                    "KelnetClient.GrumRally2.Challenge", "KelnetEventChallenge", Game::GetScriptImage)
{
    SCRIPT_FIELD(m_StartDate);
    SCRIPT_FIELD(m_EndDate);
    SCRIPT_FIELD(m_ChallengeName);
    SCRIPT_FIELD(m_ChallengeSummary);
    SCRIPT_FIELD(m_ImageURL);
    SCRIPT_FIELD(m_LeaderboardTop1Reward);
    SCRIPT_FIELD(m_LeaderboardTop10Reward);
    SCRIPT_FIELD(m_LeaderboardTop100Reward);
    SCRIPT_FIELD(m_TargetValueBronze);
    SCRIPT_FIELD(m_TargetValueSilver);
    SCRIPT_FIELD(m_BronzeReward);
    SCRIPT_FIELD(m_SilverReward);
    SCRIPT_FIELD(m_GoldReward);
    SCRIPT_FIELD(m_IsBronzeComplete);
    SCRIPT_FIELD(m_IsSilverComplete);
    // Registered with the other fields although neither OnSerialiseMembers nor OnDeserialise uses
    // it, so the picture never travels with the message.
    SCRIPT_FIELD(m_CachedThumbnail);
    // New methods go in through Method, the two JSON hooks through Override. IsRunningAt() and
    // ReleaseThumbnail() are not entered, so this block gives them no script name.
    builder.Method<&ChallengeWire::KelnetEventChallenge::GetStartTime>("GetStartTime");
    builder.Method<&ChallengeWire::KelnetEventChallenge::GetEndTime>("GetEndTime");
    builder.Override<&ChallengeWire::KelnetEventChallenge::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&ChallengeWire::KelnetEventChallenge::OnDeserialise>("Deserialise");
}

SCRIPT_DEFINE_CLASS(ChallengeWire::ChallengeResponse, KelnetClient::KelnetResponse,
                    "KelnetClient.GrumRally2.Challenge", "ChallengeResponse", Game::GetScriptImage)
{
    SCRIPT_FIELD(m_Challenges);
    builder.Override<&ChallengeWire::ChallengeResponse::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&ChallengeWire::ChallengeResponse::OnDeserialise>("Deserialise");
}

// The short name is registered twice; the script namespace ending in "DailyChallenge" keeps this
// class apart from the one under "KelnetClient.GrumRally2.Challenge".
SCRIPT_DEFINE_CLASS(DailyWire::DailyChallengeRequest, KelnetClient::KelnetRequest,
                    "KelnetClient.GrumRally2.DailyChallenge", "DailyChallengeRequest", Game::GetScriptImage)
{
    builder.Override<&DailyWire::DailyChallengeRequest::OnSerialiseMembers>("SerialiseMembers");
}

SCRIPT_DEFINE_CLASS(DailyWire::DailyChallengeResponse, KelnetClient::KelnetResponse,
                    "KelnetClient.GrumRally2.DailyChallenge", "DailyChallengeResponse", Game::GetScriptImage)
{
    SCRIPT_FIELD(DayOfYear);
    SCRIPT_FIELD(DailyWord);
    builder.Override<&DailyWire::DailyChallengeResponse::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&DailyWire::DailyChallengeResponse::OnDeserialise>("Deserialise");
}
