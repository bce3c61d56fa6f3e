#pragma once

#include "Game/MetaGame/RunState.h"
#include "Game/Shared/PickupTypes.h"
#include "Game/Shared/SingletonScriptBehaviour.h"

#include <span>

// The geometry of the boost under way (start boost or rocket) in unscaled track distance: it clears the boosted
// stretch and the landing site of obstacles, stretches the boost to end with a track node, and after a start
// boost hangs a row of pickups in the air above the landing lanes.

namespace System
{
class Random;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

namespace Game
{

class AssetToken;
class EndlessTrackController;
class TrackNode;

#define GRUM_ENUM_PickupState(ENTRY) \
    ENTRY(Done, 0) \
    ENTRY(PendingPlacement, 1) \
    ENTRY(InTrack, 2)
enum class PickupState : int32_t
{
    GRUM_ENUM_PickupState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(PickupState);

// The pickup kinds offered after one start boost of a run.
class PickupPathPoolData : public System::Object
{
    SCRIPT_CLASS(PickupPathPoolData)
public:
    PickupPathPoolData() {}

    ScriptRuntime::ArrayOf<ePickups>* pickups = nullptr;
};

// The model paths of one pool's kinds, dealt in a shuffled cycle.
class PickupPathPool : public System::Object
{
    SCRIPT_CLASS(PickupPathPool)
public:
    PickupPathPool() {}

    // Kinds without a placement model are reported and left out.
    void SetPickups(PickupPathPoolData* data);
    void Shuffle();
    // The entry after the current one, wrapping: after a shuffle entry 1 comes first and entry 0 last.
    System::String* GetNextPickupPath();

    System::Collections::Generic::List<System::String*>* pool = nullptr;
    int32_t poolPos = 0;
    // The controller's own generator, so dealing the pools leaves the shared random sequence alone; the shared
    // one when unset.
    System::Random* random = nullptr;
};

class BoostPickupController : public SingletonScriptBehaviour<BoostPickupController>
{
    SCRIPT_CLASS(BoostPickupController)
public:
    static constexpr int32_t kMaxBoosts = 3;
    static constexpr int32_t kMaxActivePickups = 3;
    static constexpr float kBoostDestroyLaneItemDistance = 80.0f;
    // How near the boost's end must come before its landing site is cleared.
    static constexpr float kLandingSiteClearAhead = 120.0f;
    static constexpr float kSkyCoinWindow = 3.0f;

    BoostPickupController();

    void Start();
    void OnDestroy();
    void Update();

    void OnPickupStateChanged(ePickups kind, bool enabled);
    void OnGameStateBegan(GameControllerState previous, GameControllerState next);

    void AddBoost(ePickups kind);
    // Whether the end is decided; false while too little track is built or queued to hold it.
    bool TryCalculateBoostEnd();
    void UpdatePickupState();
    void SetPickupState(PickupState state);
    void ReturnActivePickups();
    void Reset();
    void InitPickupPathPool();
    void ShufflePickupPools();
    // From pool boostCount - 1 (the count runs from 1 to the number of pools).
    System::String* GetNextPickupPath(int32_t boostCount);
    // The lanes of a track of that many lanes that receive landing pickups.
    ScriptRuntime::ArrayOf<int32_t>* LandingLanes(int32_t laneCount);

    // The walk of the boost's end over pieces laid end to end from m: node lengths first, then queued lengths
    // (where a length that is not positive stops the walk). The extension that makes the end meet the end of a
    // piece, and the index of that piece among the nodes (-1 in the queue); false when the pieces run out.
    static bool FindBoostEndExtension(float m, float target, std::span<const float> nodeLengths,
                                      std::span<const float> queuedLengths, float& extension, int32_t& nodeIndex);

    float get_startDistanceUnscaled() { return _startDistanceUnscaled; }
    void set_startDistanceUnscaled(float value) { _startDistanceUnscaled = value; }
    float get_endDistanceUnscaled() { return _startDistanceUnscaled + boostLength + boostLengthExtension; }
    float get_boostLengthExtended() { return boostLength + boostLengthExtension; }
    bool get_isBoostEndDecided() { return boostLengthExtension != 0.0f; }
    bool get_shouldShowSkyCoins() { return skyCoinCoolDown > 0.0f; }

    float boostStartBufferTime = 0.5f;
    float approximateBoostFallTime = 1.5f;
    float landingSiteDestroyRangeAhead = 5.0f;
    float landingSiteDestroyRangeBehind = 5.0f;
    ScriptRuntime::ArrayOf<PickupPathPoolData*>* boostPickups = nullptr;

    float _startDistanceUnscaled = 0.0f;
    float boostLength = 0.0f;
    float boostLengthExtension = 0.0f;
    float boostOutroLength = 0.0f;
    float skyCoinCoolDown = 0.0f;
    PickupState pickupState = PickupState::Done;
    int32_t startBoostCount = 0;
    System::Collections::Generic::List<AssetToken*>* activePickups = nullptr;
    ScriptRuntime::ArrayOf<PickupPathPool*>* boostPickupPathPools = nullptr;
    ScriptRuntime::ArrayOf<int32_t>* pickupLaneIds_3Lanes = nullptr;
    ScriptRuntime::ArrayOf<int32_t>* pickupLaneIds_5Lanes = nullptr;
    System::Random* _poolRandom = nullptr;

private:
    float BoostSpeed();
    void Subscribe(bool on);
    void PlaceLandingPickups(EndlessTrackController* endless, TrackNode* node, float travel);
};

}
