/*
 * Splits a pickup slot into its settings, which derive from the track object data, and a view that
 * follows one slot while it is on a track. The view holds the track, layer cache, asset pool,
 * spline and model token for that slot, along with the outcome of its one selection. The state
 * enum and the chosen index belong together: the index alone cannot tell an undecided slot from
 * one that fell back.
 */
#pragma once

#include "Game/Track/Objects/ITrackObjectTrackView.h"
#include "Game/Track/Objects/TrackObjectData.h"

namespace System::Collections::Generic
{
template <class T>
class List;
}

// A slot that one of several pickups may fill: the placeholder chooser decides which, once, as the hero comes
// within its selection range; the slot shows the fallback when no candidate qualifies.

namespace Game
{

class AssetToken;
class PickupStateChanged;
class TrackBase;
enum class ePickups : int32_t;
struct IBendyBaked;

class PlaceholderPickupData : public TrackObjectData
{
    SCRIPT_CLASS(PlaceholderPickupData)
public:
    PlaceholderPickupData() {}

    bool PlaceholderVisibleDuringBoost() { return false; }
    bool PlaceholderDestroyOnBoostEnd() { return false; }
    // One of every candidate and of the fallback; empty paths count nothing.
    void PlaceholderAddAssetPoolRequirements(AssetCounts*& pAssetCounts, System::Object* pTrackCaches,
                                             float pMaxViewableDistance);
    void PlaceholderMirrorAboutSpline();

    // Selection takes a list of this type and answers with an index into it, so the order of the
    // entries must not change while such an index is held.
    System::Collections::Generic::List<System::String*>* validPickupModels = nullptr;
    System::String* fallbackPickupModel = nullptr;
    float pickupSelectionRange = 60.0f;
};

// Names and numbers are written once here; each use passes the macro that formats an entry, as the
// enum below does with SCRIPT_ENUM_VALUE.
#define GRUM_ENUM_PlaceholderViewState(ENTRY) \
    ENTRY(Unselected, 0) \
    ENTRY(PickupChosen, 1) \
    ENTRY(FallbackChosen, 2) \
    ENTRY(None, 3)
enum class PlaceholderViewState : int32_t
{
    GRUM_ENUM_PlaceholderViewState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(PlaceholderViewState);

class PlaceholderPickupTrackView : public OrrinEngine::ScriptBehaviour, public ITrackObjectTrackView
{
    SCRIPT_CLASS(PlaceholderPickupTrackView)
public:
    PlaceholderPickupTrackView() {}

    void PlaceholderOnAppliedToTrackV2(TrackBase* pTrack, IThemedAssetPool* pGlobalAssetPool,
                                       TrackLayerCache* pLayerCache, ITrackObjectData* pData,
                                       float pTrackLayerDistanceOffset, float pTrackLayerDistanceMax,
                                       float pTrackLayerScale);
    void PlaceholderOnRemovalFromTrackV2();
    void PlaceholderUpdateAssetsInRangeV2(float pDistViewToGrum, float pAssetRangeAhead, float pAssetRangeBehind);
    bool PlaceholderHasAssetsInRange(float pDistToGrum, float pRangeAhead, float pRangeBehind, RangeType pRangeType);
    void Awake();
    void OnPickupStateChanged(ePickups pPickup, bool pNewState);
    void ReturnModel();

    PlaceholderPickupData* data = nullptr;
    float trackSplineDist = 0.0f;
    float trackSplineDistMax = 0.0f;
    float trackSplineTf = 0.0f;
    TrackLayerCache* trackLayerCache = nullptr;
    IThemedAssetPool* globalAssetPool = nullptr;
    AssetToken* modelToken = nullptr;
    IBendyBaked* spline = nullptr;
    float trackLayerScale = 1.0f;
    // Starts at -1, which is also the manager's code for "use the fallback", so read it together
    // with state.
    int32_t chosenPickupIdx = -1;
    TrackBase* parentTrack = nullptr;
    OrrinEngine::Transform* _transform = nullptr;
    OrrinEngine::GameObject* _gameObject = nullptr;
    // Unselected is the only value that says no choice has been made yet.
    PlaceholderViewState state = PlaceholderViewState::Unselected;
    PickupStateChanged* pickupCallback = nullptr;

private:
    void Choose(float pDistViewToGrum, float pAssetRangeAhead);
};

}
