#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"

#include <cstdint>
#include <initializer_list>

namespace System
{
class String;
namespace Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
}
}

// The long-term achievements: each award has a Bronze, a Silver and a Gold level with a condition each. A met
// condition completes the level, whose gems wait on the awards page until collected; collecting opens the next
// level, and collecting Gold completes the award. Each award's state is stored as JSON text.

namespace OrrinEngine
{
class Component;
}

namespace Game
{

enum class GameControllerState : int32_t;
enum class ePickups : int32_t;

#define GRUM_ENUM_eAwardConditionType(ENTRY) \
    ENTRY(XDailyChallenges, 0) \
    ENTRY(OwnXFullOutfitsForCharacterY, 1) \
    ENTRY(OwnXNewBoards, 2) \
    ENTRY(CompleteXMissions, 3) \
    ENTRY(CollectXOfPickupY, 5) \
    ENTRY(UseXPowerups, 6) \
    ENTRY(ReachRankXInYWeeks, 7) \
    ENTRY(EarnXGoldMedals, 8) \
    ENTRY(CollectExactlyXCoins, 9) \
    ENTRY(PokeFriendsXTimes, 10) \
    ENTRY(GrindMultiplierX, 11) \
    ENTRY(EscapeScullaXTimes, 12) \
    ENTRY(UseXOfPickupY, 13)
enum class eAwardConditionType : int32_t
{
    GRUM_ENUM_eAwardConditionType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eAwardConditionType);

#define GRUM_ENUM_eAwardCollectType(ENTRY) \
    ENTRY(Track, 1) \
    ENTRY(MysteryBox, 2) \
    ENTRY(FacebookReward, 4) \
    ENTRY(Challenge, 8) \
    ENTRY(DailyWord, 16) \
    ENTRY(Store, 32) \
    ENTRY(WeeklyHunt, 64) \
    ENTRY(FromFriends, 128) \
    ENTRY(AdvertReward, 256) \
    ENTRY(Missions, 512)
enum class eAwardCollectType : int32_t
{
    GRUM_ENUM_eAwardCollectType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eAwardCollectType);

class AwardCondition : public System::Object
{
    SCRIPT_CLASS(AwardCondition)
public:
    AwardCondition() {}

    int32_t paramX = 0;
    int32_t paramY = 0;
    int32_t paramZ = 0;
};

class AwardData : public System::Object
{
    SCRIPT_CLASS(AwardData)
public:
    AwardData();

    bool get_inOneRun();
    bool get_requiresFacebook();

    System::String* identifier = nullptr;
    System::String* textTitle = nullptr;
    System::String* textDescription = nullptr;
    bool enabled = true;
    eAwardConditionType conditionType = eAwardConditionType::XDailyChallenges;
    ScriptRuntime::ArrayOf<AwardCondition*>* conditions = nullptr;
};

#define GRUM_ENUM_AwardModelState(ENTRY) \
    ENTRY(InProgress, 0) \
    ENTRY(CollectPending, 1) \
    ENTRY(Complete, 2)
enum class AwardModelState : int32_t
{
    GRUM_ENUM_AwardModelState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(AwardModelState);

class AwardModel : public System::Object
{
    SCRIPT_CLASS(AwardModel)
public:
    using eState = AwardModelState;

    AwardModel();

    // False when nothing is stored; a stored record that cannot be read starts the award afresh, with a log line.
    bool Load(AwardData* pData);
    void Save(bool pForce);
    bool EvaluateProgress(float& pProgress, bool pQueryOnly);
    float Progress();
    void CompleteLevel();
    // Pays only a level waiting to be collected; any other state collects nothing.
    void Collect();
    System::String* GetParamXFormatted();
    System::String* GetParamYFormatted();
    void OnRunStart();
    void OnRunEnded(int32_t pCoins);
    AwardCondition* Condition(int32_t level);
    System::String* SettingsKey();

    static constexpr const char* kAwardsDataPlayerPrefsPrefixKey = "AwardsData_";
    static constexpr int32_t kStartingBoardCount = 2;
    static inline int32_t kStartingOutfitCounts[2] = {0, 0};

    System::String* debugName = nullptr;
    AwardData* data = nullptr;
    // The level names "Bronze", "Silver", "Gold".
    ScriptRuntime::ArrayOf<System::String*>* kMetricsLevels = nullptr;
    // Reused for every save, so a save makes no new dictionary.
    System::Collections::Generic::Dictionary<System::String*, int32_t>* scratchSaveDict = nullptr;
    bool isDirty = false;
    int32_t level = 0;
    int32_t counterA = 0;
    int32_t counterB = 0;
    int32_t tempCounterA = 0;
    eState state = eState::InProgress;
};

class AwardManager : public SingletonScriptBehaviour<AwardManager>
{
    SCRIPT_CLASS(AwardManager)
public:
    using ModelList = System::Collections::Generic::List<AwardModel*>;

    AwardManager() {}

    void OnDestroy();
    // Builds the models; the game controller calls it once as it starts.
    void Load();
    void OnCollectPickup(ePickups pPickups, eAwardCollectType pCollectType, int32_t pQuantity);
    void OnUsedPickup(ePickups pPickups);
    void OnGrindMultiplierIncreased(int32_t pMultiplier);
    void OnEscapedFromSculla();
    void OnPokedFriend();
    void OnRankReached(int32_t pRank, int32_t pThisWeekNumber);
    void OnGoldMedalAwarded();
    void OnDailyChallengeCompleted(int32_t pDaysInARow);
    void OnOutfitPurchased();
    void OnMissionComplete();
    void EvaluateAll(bool pForceSaveDuringEndless);
    void EvaluateModels(ModelList* models, bool force);
    void EvaluateKinds(bool force, std::initializer_list<eAwardConditionType> types);
    void EvaluateModel(AwardModel* pModel, bool pForceSaveDuringEndless);
    void SaveAll(bool pForce);
    int32_t get_collectsPending();
    ModelList* ModelsOf(eAwardConditionType type);
    // The gems of a level; 0 for a level without a reward.
    int32_t RewardFor(int32_t level);

    ScriptRuntime::ArrayOf<int32_t>* rewards = nullptr;
    System::Collections::Generic::List<AwardData*>* awardData = nullptr;
    ModelList* awardModels = nullptr;
    System::Collections::Generic::Dictionary<int32_t, ModelList*>* awardModelsMap = nullptr;

    // A run begins: the one-run counters start again.
    void OnRunStarted();
    // A run ends with the coins the front end counted: every award is evaluated and saved.
    void OnRunEnded(int32_t coins);

    // Where awards waiting to be collected are marked; found when the awards are loaded.
    OrrinEngine::Component* awardPage = nullptr;

    void OnGameStateBegan(GameControllerState oldState, GameControllerState newState);
    void OnGameStateExited(GameControllerState oldState, GameControllerState newState);

    bool m_Subscribed = false;
};

}
