#pragma once

#include "Game/Track/Objects/LaneWalkerTrackViewV2.h"

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

// The run-time view of a train: a lane walker whose carriages are laid out behind its front truck by truck, so
// the chain bends with the lane. The collisions are laid out once at the meeting point, squeezed by the closing
// speed; the models follow the walk.

namespace Game
{

class PickupBase;
class TrainCarriageCollision;
class TrainCarriageModel;
class TrainDataV2;

class TrainTrackViewV2 : public LaneWalkerTrackViewBaseV2
{
    SCRIPT_CLASS(TrainTrackViewV2)
public:
    static constexpr int32_t kMaxCarriages = 20;
    static constexpr int32_t kPickupCapacity = 200;

    TrainTrackViewV2();

    TrainDataV2* get_trainData();
    int32_t get_carriageCount();
    void TrainSetModelsActive(bool active);
    void TrainUpdateModelPosition(int32_t pUpdate, float pTotalDistanceTravelled, float pCurrentCurveDistance,
                                  TrackRefSpline* pCurrentCurve, float pScaleZ);
    bool TrainHasModels();
    void TrainTakeModels();
    void TrainReturnModels();
    bool TrainHasAssetsInRange(float pDistToGrum, float pRangeAhead, float pRangeBehind, RangeType pRangeType);

    ScriptRuntime::ArrayOf<AssetToken*>* carriageModelTokens = nullptr;
    ScriptRuntime::ArrayOf<AssetToken*>* carriageCollisionTokens = nullptr;
    System::Collections::Generic::List<AssetToken*>* pickupModelTokens = nullptr;
    System::Collections::Generic::List<PickupBase*>* pickups = nullptr;
    ScriptRuntime::ArrayOf<TrainCarriageModel*>* carriageModels = nullptr;
    ScriptRuntime::ArrayOf<TrainCarriageCollision*>* carriageCollision = nullptr;
    float totalCarriageLength = 0.0f;

private:
    void TakePickups(int32_t pIndex, float pHeight);
};

}
