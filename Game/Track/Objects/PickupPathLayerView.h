#pragma once

#include "Game/Track/Objects/TrackObjectLayerView.h"

// The layer view of a coin row: its preview puts the pickup model on every slot of the row along the layer's
// spline and draws two thin tubes, one through the pickups and one along the bare spline, so an author sees how
// far the offset curves move the row off its lane.

namespace OrrinEngine
{
class Mesh;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace Game
{

class PickupPathData;

class PickupPathLayerView : public TrackObjectLayerView
{
    SCRIPT_CLASS(PickupPathLayerView)
public:
    PickupPathLayerView() {}

    PickupPathData* get_pathData();
    System::String* PathTypeName();
    System::Type* PathNoType() { return nullptr; }
    void PathAwake() {}
    void PathOnDestroy() { DestroyVisualisation(); }
    void PathRefreshData();
    void PathGetObjectPosition(OrrinEngine::Vector3& pos, OrrinEngine::Quaternion& rot, OrrinEngine::Vector3& scale);
    void PathBuildVisualisation();
    void PathDrawVisualisation();
    void PathDrawGizmos(bool selected);
    void PathDestroyVisualisation();

    // The pickups' places and turns in the parent layer's space, a slot every spacing from the record's distance.
    void UpdateTargetPositions(IBendyBaked* spline, OrrinEngine::Matrix4x4 splineTransform);
    // Appends to mesh a square tube of side width through samples spline points between the two parameters, each
    // moved by its pickup offset when useOffset is set, in the parent layer's space.
    void UpdateLineVisualisation(OrrinEngine::Mesh* mesh, IBendyBaked* spline, OrrinEngine::Matrix4x4 splineTransform,
                                 float startTf, float endTf, int32_t samples, float width, bool useOffset);

    OrrinEngine::Mesh* lineVisualisation = nullptr;
    MeshVisualiser* pickupVisualiser = nullptr;
    System::Collections::Generic::List<OrrinEngine::Vector3>* targetLayerPos = nullptr;
    System::Collections::Generic::List<OrrinEngine::Quaternion>* targetLayerRot = nullptr;
};

}
