#pragma once

#include "Game/Track/Objects/TrackObjectTrackView.h"

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// The run-time view of a side popper: every carriage's model and collision while the record is in the asset
// range. The collisions are placed once, where the popper rests at the end of its approach; only the models move.

namespace Game
{

class SidePopperCollision;
class SidePopperData;
class SidePopperModel;

class SidePopperTrackView : public TrackObjectTrackView
{
    SCRIPT_CLASS(SidePopperTrackView)
public:
    static constexpr int32_t kMaxCarriages = 20;

    enum UpdateMode : int32_t
    {
        Models = 1,
        Collision = 2,
    };

    SidePopperTrackView();

    void PopperOnRemovalFromTrackV2();
    void PopperUpdateAssetsInRangeV2(float pDistViewToGrum, float pAssetRangeAhead, float pAssetRangeBehind);
    bool get_carriagesHeld();
    void TakeCarriages();
    void ReturnCarriages();
    void UpdateCarriages(float distanceFromGrum, int32_t mode);
    // The chain offset of carriage i behind the first, along the pop direction, from the collisions' lengths.
    static float ChainOffset(const float* lengths, int32_t index);

    SidePopperData* popperData = nullptr;
    ScriptRuntime::ArrayOf<AssetToken*>* carriageModelTokens = nullptr;
    ScriptRuntime::ArrayOf<AssetToken*>* carriageCollisionTokens = nullptr;
    ScriptRuntime::ArrayOf<SidePopperCollision*>* carriageCollision = nullptr;
    ScriptRuntime::ArrayOf<SidePopperModel*>* carriageModels = nullptr;
};

}
