#pragma once

#include "Game/Shared/PickupTypes.h"
#include "Game/Shared/SingletonScriptBehaviour.h"
#include "Game/Track/Objects/IPickupInventory.h"

#include <cstdint>

namespace OrrinEngine
{
class AnimationCurve;
}

namespace System::Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
}

// Decides which pickup, if any, fills a placeholder slot as the hero comes near: each kind's interval grows with
// the distance run and must have reached what the player's stock of it asks for, a global interval keeps placed
// pickups apart, and per-run limits cap appearances and collections. Intervals outlive runs in the settings.

namespace Game
{

enum class GameControllerState : int32_t;

class PlaceholderPickupMgrData : public System::Object
{
    SCRIPT_CLASS(PlaceholderPickupMgrData)
public:
    PlaceholderPickupMgrData() {}

    float globalMinimumPickupInterval = 0.0f;
};

class PlaceholderPickupMgrPickupData : public System::Object
{
    SCRIPT_CLASS(PlaceholderPickupMgrPickupData)
public:
    PlaceholderPickupMgrPickupData() {}

    // The interval a stock of pInventoryValue asks for: the curve at the stock's share of maxInventory (0 when
    // maxInventory is 0), times maxInterval.
    float EvaluateFrequency(float pInventoryValue);

    bool ignore = false;
    System::String* identifier = nullptr;
    ePickups type = ePickups::None;
    System::String* modelPath = nullptr;
    OrrinEngine::AnimationCurve* inventoryIntervalCurve = nullptr;
    int32_t maxInventory = 0;
    int32_t maxInterval = 0;
    int32_t minDistance = 0;
    bool isIntervalPausedWhenPickupActive = false;
    bool unaffectedByGlobalInterval = false;
    int32_t appearancesPerRunMin = -1;
    int32_t appearancesPerRunMax = -1;
    int32_t maxPickupsPerRun = 0;
};

class PlaceholderPickupMgrPickup : public System::Object
{
    SCRIPT_CLASS(PlaceholderPickupMgrPickup)
public:
    PlaceholderPickupMgrPickup() {}

    void SetData(PlaceholderPickupMgrPickupData* pData);
    void ResetRun();
    void OnPlace(float pPlacedDistance);
    void Pause();
    void UnPause() { pausedDistance = 0.0f; }
    void Save();
    void Load();
    bool get_hasAppearancesRemaining() { return appearancesRemaining == -1 || appearancesRemaining > 0; }
    bool get_IsPaused() { return pausedDistance > 0.0f; }
    System::String* get_prefKey();

    System::String* editorName = nullptr;
    PlaceholderPickupMgrPickupData* data = nullptr;
    float intervalDistance = 0.0f;
    int32_t pickupCounter = 0;
    float pausedDistance = 0.0f;
    int32_t appearancesRemaining = -1;
};

class PlaceholderPickupMgr : public SingletonScriptBehaviour<PlaceholderPickupMgr>
{
    SCRIPT_CLASS(PlaceholderPickupMgr)
public:
    using Candidates = System::Collections::Generic::List<System::String*>;
    static constexpr int32_t kUseFallbackPickup = -1;
    static constexpr int32_t kDontUseFallbackPickup = -2;

    PlaceholderPickupMgr() {}

    void MgrAwake();
    void OnDestroy();
    void Initialise(PlaceholderPickupMgrData* pData, IPickupInventory* pInventory);
    void AddPickupData(PlaceholderPickupMgrPickupData* pData);
    void ResetRun();
    void Update();
    void SaveIntervalDistances();
    PlaceholderPickupMgrPickup* FindPickup(ePickups pType);
    void OverrideMaxPickups(ePickups pType, int32_t pNum);
    // Every qualifying candidate is equally likely; none leaves the fallback code (-1, or -2 while a letter
    // word runs).
    void SelectPickup(float currentDistance, Candidates* validPickupModels, bool ignoreGlobalPickupInterval,
                      int32_t& chosenPickupIdx);
    // Selects and counts the placement from the slot's distance; the index, or -1 / -2.
    int32_t SelectAndPlaceInTrack(float pickupDistanceInTrack, Candidates* validPickupModels,
                                  bool ignoreGlobalPickupInterval);
    void PickupCollected(ePickups pPickupType);
    void OnPickupStateChanged(ePickups pPickup, bool pNewState);
    void OnGameStateDidExit(GameControllerState oldState, GameControllerState newState);
    void OnGameStateWillBegin(GameControllerState oldState, GameControllerState newState);

    PlaceholderPickupMgrData* data = nullptr;
    System::Collections::Generic::List<PlaceholderPickupMgrPickup*>* pickupList = nullptr;
    System::Collections::Generic::Dictionary<System::String*, PlaceholderPickupMgrPickup*>* pickupModelDict = nullptr;
    System::Collections::Generic::Dictionary<ePickups, int32_t>* collectCounters = nullptr;
    OrrinEngine::Transform* _transform = nullptr;
    IPickupInventory* inventory = nullptr;
    float globalPickupInterval = 0.0f;

private:
    bool Qualifies(PlaceholderPickupMgrPickup* pickup, float currentDistance, float ahead, bool ignoreGlobal);
};

}
