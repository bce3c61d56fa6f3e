#pragma once

#include "Game/Backend/KelnetClient/KelnetResponses.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"

namespace OrrinEngine
{
class Texture2D;
}

// The challenge messages: the request for the running event challenges, the answer with its challenge records
// (common, daily and event, each with their rewards), and the request and answer of the day's word. The records
// are also what the game keeps of its challenges in the preferences, in their wire form.

namespace KelnetClient::GrumRally2::Challenge
{

class EventChallengeRequest : public KelnetRequest
{
    SCRIPT_CLASS(EventChallengeRequest)
public:
    EventChallengeRequest() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

// The strip of daily challenges, answered by a ChallengeResponse.
class DailyChallengeRequest : public KelnetRequest
{
    SCRIPT_CLASS(DailyChallengeRequest)
public:
    DailyChallengeRequest() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

class KelnetChallengeReward : public KelnetObject
{
    SCRIPT_CLASS(KelnetChallengeReward)
public:
    KelnetChallengeReward() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    // A member name of the reward kinds ("Gems", "Coins", "Skateboards", "Boosts").
    System::String* m_RewardType = nullptr;
    int32_t m_RewardValue = 0;
    bool m_IsCollected = false;
};

class KelnetChallengeBasic : public KelnetObject
{
    SCRIPT_CLASS(KelnetChallengeBasic)
public:
    KelnetChallengeBasic() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    int32_t m_ChallengeID = 0;
    System::String* m_GoalType = nullptr;
    int32_t m_TargetValue = 0;
    bool m_IsComplete = false;
    bool m_InSingleRun = false;
    // A character's member name, or "Any".
    System::String* m_Character = nullptr;
};

class KelnetChallengeDaily : public KelnetChallengeBasic
{
    SCRIPT_CLASS(KelnetChallengeDaily)
public:
    KelnetChallengeDaily() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    ScriptRuntime::Ref<KelnetChallengeReward> m_Reward;
};

// An event between two dates with bronze, silver and gold tiers (gold is the basic target and completion) and a
// leaderboard of its own.
class KelnetEventChallenge : public KelnetChallengeBasic
{
    SCRIPT_CLASS(KelnetEventChallenge)
public:
    static constexpr const char* DATE_TIME_FORMAT = "yyyy/MM/dd HH:mm";

    KelnetEventChallenge() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    // Exactly DATE_TIME_FORMAT; a format error otherwise. The start logs the text it reads first.
    System::DateTime GetStartTime();
    System::DateTime GetEndTime();
    // Running from its start (included) to its end (excluded).
    bool IsRunningAt(System::DateTime now);
    // Destroys the thumbnail the record owns, when it is alive; the record no longer holds it afterwards.
    void ReleaseThumbnail();

    System::String* m_StartDate = nullptr;
    System::String* m_EndDate = nullptr;
    System::String* m_ChallengeName = nullptr;
    System::String* m_ChallengeSummary = nullptr;
    System::String* m_ImageURL = nullptr;
    ScriptRuntime::Ref<KelnetChallengeReward> m_LeaderboardTop1Reward;
    ScriptRuntime::Ref<KelnetChallengeReward> m_LeaderboardTop10Reward;
    ScriptRuntime::Ref<KelnetChallengeReward> m_LeaderboardTop100Reward;
    int32_t m_TargetValueBronze = 0;
    int32_t m_TargetValueSilver = 0;
    ScriptRuntime::Ref<KelnetChallengeReward> m_BronzeReward;
    ScriptRuntime::Ref<KelnetChallengeReward> m_SilverReward;
    ScriptRuntime::Ref<KelnetChallengeReward> m_GoldReward;
    bool m_IsBronzeComplete = false;
    bool m_IsSilverComplete = false;
    // Kept at run time only, never on the wire.
    ScriptRuntime::Ref<OrrinEngine::Texture2D> m_CachedThumbnail;
};

class ChallengeResponse : public KelnetResponse
{
    SCRIPT_CLASS(ChallengeResponse)
public:
    ChallengeResponse() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    // Each element is the record its own class name names.
    ScriptRuntime::ArrayOf<KelnetChallengeBasic*>* m_Challenges = nullptr;
};

} // namespace KelnetClient::GrumRally2::Challenge

namespace KelnetClient::GrumRally2::DailyChallenge
{

class DailyChallengeRequest : public KelnetRequest
{
    SCRIPT_CLASS(DailyChallengeRequest)
public:
    DailyChallengeRequest() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

// The day's word that the letter pickups spell.
class DailyChallengeResponse : public KelnetResponse
{
    SCRIPT_CLASS(DailyChallengeResponse)
public:
    DailyChallengeResponse() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    int32_t DayOfYear = 0;
    System::String* DailyWord = nullptr;
};

} // namespace KelnetClient::GrumRally2::DailyChallenge
