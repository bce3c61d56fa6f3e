#pragma once

#include "Game/Track/Objects/TrackObjectTrackView.h"

// A breakable placement: intact at every application, broken from its first contact for as long as the
// placement lasts, even when its assets go back to the pool and are taken again.

namespace Game
{

struct ITrackObjectData;

class BreakableObjectCollision;
class BreakableObjectModel;

#define GRUM_ENUM_BreakableObjectState(ENTRY) \
    ENTRY(Original, 0) \
    ENTRY(Broken, 1)
enum class BreakableObjectState : int32_t
{
    GRUM_ENUM_BreakableObjectState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(BreakableObjectState);

class BreakableObjectTrackView : public TrackObjectTrackView
{
    SCRIPT_CLASS(BreakableObjectTrackView)
public:
    BreakableObjectTrackView() {}

    void BreakableOnAppliedToTrackV2(TrackBase* pTrack, IThemedAssetPool* pGlobalAssetPool,
                                     TrackLayerCache* pLayerCache, ITrackObjectData* pData,
                                     float pTrackLayerDistanceOffset, float pTrackLayerDistanceMax,
                                     float pTrackLayerScale);
    void BreakableTakeModel();
    void BreakableReturnModel();
    void UpdateActive(BreakableObjectState activeState);
    void OnBreakableCollision(BreakableObjectCollision* pSender, bool pWasGrum);

    BreakableObjectState state = BreakableObjectState::Original;
    BreakableObjectModel* breakableModel = nullptr;
    BreakableObjectCollision* breakableCollision = nullptr;
};

}
