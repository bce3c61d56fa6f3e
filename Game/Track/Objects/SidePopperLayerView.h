#pragma once

#include "Game/Track/Objects/TrackObjectLayerView.h"

// The layer view of a side popper: its record's distances are kept positive and its direction of unit length, and
// its range is where its model is at the start and at the end of its pop. Its preview shows the carriages where
// they are when the hero is visualiseDistanceFromGrum from the popper, and its gizmos the pop's path and the
// point where the hero sets it off.

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

namespace Game
{

class SidePopperCollision;
class SidePopperData;

class SidePopperLayerView : public TrackObjectLayerView
{
    SCRIPT_CLASS(SidePopperLayerView)
public:
    SidePopperLayerView() {}

    SidePopperData* get_popperData();
    System::String* PopperTypeName();
    System::Type* PopperModelType();
    System::Type* PopperCollisionType();
    // The prefix and the number of carriages ("1x Carriage").
    void PopperRefreshName();
    void PopperRefreshData();
    void PopperCalculateRangeAndOriginFromModel(OrrinEngine::GameObject* model, float& min, float& max);
    void PopperAwake() {}
    void PopperOnDestroy() { DestroyVisualisation(); }
    void PopperGetObjectPosition(OrrinEngine::Vector3& pos, OrrinEngine::Quaternion& rot, OrrinEngine::Vector3& scale);
    void PopperBuildVisualisation();
    void PopperDestroyVisualisation();
    void PopperDrawVisualisation() { DrawCarriages(false); }
    void PopperDrawGizmos(bool selected);
    // The carriages along the layer's spline at the record's distance, chained back along the pop's direction;
    // with their collision gizmos in gizmo mode.
    void DrawCarriages(bool gizmoMode);

    float visualiseDistanceFromGrum = 0.0f;
    ScriptRuntime::ArrayOf<SidePopperCollision*>* carriageCollision = nullptr;
    ScriptRuntime::ArrayOf<MeshVisualiser*>* carriageMeshes = nullptr;
};

}
