#pragma once

#include "Game/Track/Objects/LaneWalkerDataV2.h"

// A lane walker made of a chain of carriages, front first, each with a model, a collision and optional pickups
// riding on its roof.

namespace Game
{

class Carriage : public System::Object
{
    SCRIPT_CLASS(Carriage)
public:
    Carriage() {}

    // Where pickup pPickup sits along a pickup row of the given length: one pickup sits midway.
    float GetPickupOffsetZ(int32_t pPickup, float pCarriagePickupLength);
    OrrinEngine::Vector3 GetPickupOffset(int32_t pPickup, float pCarriagePickupLength, float pGlobalOffsetY);

    System::String* carriageModel = nullptr;
    System::String* carriageCollision = nullptr;
    System::String* pickupModel = nullptr;
    float pickupStartTf = 0.3f;
    float pickupEndTf = 0.9f;
    int32_t pickupCount = 2;
    float pickupOffsetY = 0.0f;
};

class TrainCarriageCollision;

class TrainDataV2 : public LaneWalkerDataV2
{
    SCRIPT_CLASS(TrainDataV2)
public:
    // The view's fixed slots; longer trains are cut there.
    static constexpr int32_t kMaxCarriages = 20;

    TrainDataV2() {}

    static float GetTotalTrainLength(ScriptRuntime::ArrayOf<TrainCarriageCollision*>* pCarriages);
    // +1 when the train moves with the lane, else -1 (a train standing still faces the hero).
    float get_direction() { return speedFactor > 0.0f ? 1.0f : -1.0f; }
    int32_t get_carriageCount();

    void TrainAddAssetPoolRequirements(AssetCounts*& pAssetCounts, System::Object* pTrackCaches,
                                       float pMaxViewableDistance);
    void TrainMirrorAboutSpline();
    void TrainRunValidation();

    float kMaxCarriageLength = 10.0f;
    ScriptRuntime::ArrayOf<Carriage*>* carriageData = nullptr;
};

}
