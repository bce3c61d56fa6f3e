#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"

#include <cstdint>

namespace System
{
class String;
template <class... A>
class Action;
}

// The player's standing tasks: one set of three missions is active at a time, each counting one kind of game
// event. A finished set raises the mission level, the score multiplier up to the hero's maximum and a mystery
// box beyond it, and the next authored set takes its place. The active set is stored as JSON text.

namespace Game
{

class JSONBuilder;
enum class GameControllerState : int32_t;
enum class ePickups : int32_t;

#define GRUM_ENUM_EMissionType(ENTRY) \
    ENTRY(k_useSkateboards, 0) \
    ENTRY(k_completeDailyChallenge, 1) \
    ENTRY(k_jump, 2) \
    ENTRY(k_runInSameLane, 3) \
    ENTRY(k_softHitObstacle, 4) \
    ENTRY(k_collectPoints, 5) \
    ENTRY(k_collectCoins, 6) \
    ENTRY(k_collectPickups, 7) \
    ENTRY(k_collectSpeficicPickup, 8) \
    ENTRY(k_roll, 9) \
    ENTRY(k_skateboardNoCrash, 10) \
    ENTRY(k_coinMagnet, 11) \
    ENTRY(k_buyMysteryBox, 12) \
    ENTRY(k_spendCoins, 13) \
    ENTRY(k_triggerRevivals, 14) \
    ENTRY(k_boostStart, 15) \
    ENTRY(k_grindDistance, 16) \
    ENTRY(k_grindCombo, 17)
enum class EMissionType : int32_t
{
    GRUM_ENUM_EMissionType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(EMissionType);

#define GRUM_ENUM_EMissionLength(ENTRY) \
    ENTRY(k_oneSession, 0) \
    ENTRY(k_multipleSessions, 1)
enum class EMissionLength : int32_t
{
    GRUM_ENUM_EMissionLength(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(EMissionLength);

class Mission : public System::Object
{
    SCRIPT_CLASS(Mission)
public:
    Mission() {}

    void ParametersToJSON(JSONBuilder* json);
    // False, with the mission left as it was, when a saved field is missing or of the wrong kind.
    bool LoadFromJSON(System::Object* parsed);
    void IncrementMissionScore(int32_t inc);
    void UsedPickup(ePickups pickupType, int32_t inc);
    void SetGrindComboMax(int32_t combo);
    void StartTimedMission();
    void StopTimedMission();
    void ResetTimedMission();
    void UpdateTimedMission();
    void StartSkateboard() { m_timerStarted = true; }
    void CancelSkateboard() { m_timerStarted = false; }
    bool IsComplete() { return m_counter >= float(m_param1) || m_complete; }
    void CheckForCompletion();
    System::String* GetMissionText();
    int32_t GetRemain(bool inSession);
    void SetFromUserStore(int32_t value, bool complete);
    void ResetProgress();
    void ResetMission();
    void SkipMission();
    // The text key of the kind, without the one-run suffix; null for a kind outside the table.
    static const char* TextKey(EMissionType type);

    EMissionType m_missionType = EMissionType::k_useSkateboards;
    EMissionLength m_missionLength = EMissionLength::k_multipleSessions;
    int32_t m_param1 = 1;
    int32_t m_param2 = 1;
    int32_t m_param3 = 1;
    float m_counter = 0;
    bool m_complete = false;
    bool m_timerStarted = false;

private:
    void Clamp();
    void SaveAndCheck();
};

class MissionGroup : public System::Object
{
    SCRIPT_CLASS(MissionGroup)
public:
    MissionGroup();

    void ToJSON(JSONBuilder* builder);
    // False for text that is not a set as ToJSON writes it (three missions, every field of its kind).
    bool FromJSON(System::String* json);

    static constexpr int32_t kVersion = 1;
    static constexpr int32_t kMissionsPerSet = 3;
    System::String* m_debugName = nullptr;
    ScriptRuntime::ArrayOf<Mission*>* m_missions = nullptr;
};

class MissionManager : public SingletonScriptBehaviour<MissionManager>
{
    SCRIPT_CLASS(MissionManager)
public:
    MissionManager();

    void Start();
    void OnDestroy();
    void Update();
    bool IncrementMissionScore(EMissionType type, int32_t inc);
    void UsedPickup(ePickups pickupType, int32_t inc);
    void SetGrindCombo(int32_t pGrindRailCombo);
    void StartSkateboard();
    void CancelSkateboard();
    void StartTimedMission(EMissionType type);
    void StopTimedMission(EMissionType type);
    void ResetTimedMission(EMissionType type);
    void ResetSessionProgress();
    void GetFromServer() { LoadActiveMission(); }
    // A stored set that cannot be read falls back, with a log line, to the authored set of the level.
    void LoadActiveMission();
    void SaveActiveMissionGroup(bool pForceInEndless);
    bool CheckForComplete();
    bool MissionSkipCallback(int32_t lItemId, System::Action<>* pRetryCallback);
    ScriptRuntime::ArrayOf<Mission*>* GetActiveMissions();
    int32_t get_CurrentCost();
    int32_t get_missionIndex() { return m_missionIndex; }
    int32_t get_missionLevel();
    MissionGroup* get_activeMissionGroup() { return m_activeMission; }
    void IncrementMissionLevel();
    void UpdateMissionIndex();
    int32_t GetCompleteMissionsInCurrentSet();
    int32_t GetTotalCompleteMissions() { return GetCompleteMissionsInCurrentSet() + 3 * m_missionIndex - 3; }
    // The set number of a level with M the maximum multiplier and G sets; 0 when G is not above M and the level
    // is past M, where no set can be named.
    static int32_t SetNumberFor(int32_t level, int32_t maxMultiplier, int32_t setCount);

    ScriptRuntime::ArrayOf<MissionGroup*>* m_missionGroups = nullptr;
    int32_t m_missionBaseSkipCost = 1600;
    int32_t m_missionCostIncrement = 200;
    MissionGroup* m_activeMission = nullptr;
    int32_t m_missionIndex = -1;
    int32_t m_missionLevel = -1;
    JSONBuilder* jsonBuilder = nullptr;
    System::String* _savedJson = nullptr;
    bool _triggerSave = false;

    void OnGameStateDidExit(GameControllerState oldState, GameControllerState newState);

private:
    bool Counting();
    MissionGroup* AuthoredSet(int32_t setNumber);
};

}
