#pragma once

#include "Game/Track/Objects/TrackObjectLayerView.h"

// The layer views of lane walkers and trains: the preview stands where, and as long as, the collision will be
// (at the meeting point, squeezed by the closing speed).

namespace Game
{

class LaneWalkerDataV2;
class TrainCarriageCollision;
class TrainCarriageModel;
class TrainDataV2;

class LaneWalkerLayerViewV2 : public TrackObjectLayerView
{
    SCRIPT_CLASS(LaneWalkerLayerViewV2)
public:
    LaneWalkerLayerViewV2() {}

    LaneWalkerDataV2* get_walkerData();
    System::String* WalkerTypeName();
    System::Type* WalkerModelType();
    void WalkerGetObjectPosition(OrrinEngine::Vector3& pos, OrrinEngine::Quaternion& rot, OrrinEngine::Vector3& scale);
    // The model's path along its lane, whatever the layer's gizmo settings.
    void WalkerDrawGizmos(bool selected);
    void WalkerOnDrawGizmos() { DrawGizmos(false); }
    void WalkerOnDrawGizmosSelected() { DrawGizmos(true); }
};

class TrainLayerViewV2 : public LaneWalkerLayerViewV2
{
    SCRIPT_CLASS(TrainLayerViewV2)
public:
    TrainLayerViewV2() {}

    TrainDataV2* get_trainData();
    System::String* TrainTypeName();
    // The prefix and the number of carriages ("2x Carriage").
    void TrainRefreshName();
    void TrainBuildVisualisation();
    void TrainDestroyVisualisation();
    void TrainDrawVisualisation() { DrawCarriages(false); }
    void TrainDrawGizmos(bool selected);
    // The carriages laid back from the meeting point along the layer's spline, squeezed like their collisions, with
    // their pickups; in gizmo mode their collisions' boxes too.
    void DrawCarriages(bool gizmoMode);

    ScriptRuntime::ArrayOf<TrainCarriageModel*>* carriageModels = nullptr;
    ScriptRuntime::ArrayOf<TrainCarriageCollision*>* carriageCollision = nullptr;
    ScriptRuntime::ArrayOf<MeshVisualiser*>* carriageMeshes = nullptr;
    ScriptRuntime::ArrayOf<MeshVisualiser*>* pickupMeshes = nullptr;
};

}
