#pragma once

#include "Game/Track/Objects/ITrackObjectTrackView.h"
#include "Game/Track/Objects/TrackObjectData.h"
#include "Game/Track/Objects/TrackObjectModel.h"

namespace OrrinEngine
{
class Mesh;
class MeshFilter;
} // namespace OrrinEngine

namespace System::Collections::Generic
{
template <class T>
class List;
}

// An object stretched along the track by the layer scale, model and collision alike. On a bent spline the
// model's meshes are bent along it as well, each on a copy the view owns while it holds the model; the pooled
// meshes stay as they are. A collision is only stretched: the colliders take no mesh.

namespace Game
{

class AssetToken;
class PickupStateChanged;
class TrackBase;
enum class ePickups : int32_t;
struct IBendyBaked;

class DeformableObjData : public TrackObjectData
{
    SCRIPT_CLASS(DeformableObjData)
public:
    DeformableObjData() {}

    bool atomicPlacementCheck = false;
};

class DeformableObjModel : public TrackObjectModel
{
    SCRIPT_CLASS(DeformableObjModel)
public:
    DeformableObjModel() {}

    void ChangeMesh() {}
};

class DeformableObjTrackView : public OrrinEngine::ScriptBehaviour, public ITrackObjectTrackView
{
    SCRIPT_CLASS(DeformableObjTrackView)
public:
    DeformableObjTrackView() {}

    void DeformOnAppliedToTrackV2(TrackBase* pTrack, IThemedAssetPool* pGlobalAssetPool, TrackLayerCache* pLayerCache,
                                  ITrackObjectData* pData, float pTrackLayerDistanceOffset, float pTrackLayerDistanceMax,
                                  float pTrackLayerScale);
    void DeformOnRemovalFromTrackV2();
    void DeformUpdateAssetsInRangeV2(float pDistViewToGrum, float pAssetRangeAhead, float pAssetRangeBehind);
    bool DeformHasAssetsInRange(float pDistToGrum, float pRangeAhead, float pRangeBehind, RangeType pRangeType);
    void Awake();
    void OnPickupStateChanged(ePickups pPickup, bool pNewState);
    void TakeModel();
    void ReturnModel();
    // Lays each mesh of the model along the spline from where the view stands, and puts the pooled ones back.
    void BendModel();
    void UnbendModel();
    bool get_hasModel() { return modelToken != nullptr; }
    void OnLayerBuilt() {}

    DeformableObjData* data = nullptr;
    IBendyBaked* spline = nullptr;
    float trackLayerDistanceOffset = 0.0f;
    float trackLayerScale = 1.0f;
    IThemedAssetPool* globalAssetPool = nullptr;
    AssetToken* modelToken = nullptr;
    DeformableObjModel* model = nullptr;
    AssetToken* collisionToken = nullptr;
    TrackBase* parentTrack = nullptr;
    OrrinEngine::Transform* _transform = nullptr;
    OrrinEngine::GameObject* _gameObject = nullptr;
    PickupStateChanged* pickupCallback = nullptr;
    System::Collections::Generic::List<OrrinEngine::MeshFilter*>* _bentFilters = nullptr;
    System::Collections::Generic::List<OrrinEngine::Mesh*>* _unbentMeshes = nullptr;
};

}
