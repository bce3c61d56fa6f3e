#pragma once

#include "Game/Track/Objects/JumpPathLayerView.h"
#include "Game/Track/Objects/TrackObjectLayerView.h"

// The layer views of the record kinds whose authoring differs from the base only in their name in the layer and
// the components their prefabs carry; their previews come with the mesh visualiser.

namespace Game
{

class DeformableObjData;
class GrindObjectData;

#define GRUM_ENUM_BreakableVisualisationState(ENTRY) \
    ENTRY(Original, 0) \
    ENTRY(Broken, 1)
enum class BreakableVisualisationState : int32_t
{
    GRUM_ENUM_BreakableVisualisationState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(BreakableVisualisationState);

class BreakableObjectLayerView : public TrackObjectLayerView
{
    SCRIPT_CLASS(BreakableObjectLayerView)
public:
    BreakableObjectLayerView() {}
    System::String* KindTypeName();
    System::Type* KindModelType();
    System::Type* KindCollisionType();
    void KindAwake() {}
    // Where the authoring tools look for breakable models.
    ResManAsset* BreakModelPrefabPathAttrib();
    // The model's intact or broken child, as visualiseState picks for every breakable's preview.
    void BreakBuildVisualisation();

    static inline BreakableVisualisationState visualiseState = BreakableVisualisationState::Original;
};

class DeformableObjLayerView : public TrackObjectLayerView
{
    SCRIPT_CLASS(DeformableObjLayerView)
public:
    DeformableObjLayerView() {}
    System::String* KindTypeName();
    DeformableObjData* get_deformData();
    // Drawn selected or not, whatever the layer's gizmo settings.
    void AlwaysOnDrawGizmos() { DrawGizmos(false); }
    void AlwaysOnDrawGizmosSelected() { DrawGizmos(true); }
};

class GrindObjectLayerView : public TrackObjectLayerView
{
    SCRIPT_CLASS(GrindObjectLayerView)
public:
    GrindObjectLayerView() {}
    // The record as a rail; nothing when it is another kind.
    GrindObjectData* get_data();
    // A rail without a group cannot be ridden as one: the name says so.
    System::String* KindTypeName();
    // Drawn selected or not, whatever the layer's gizmo settings.
    void AlwaysOnDrawGizmos() { DrawGizmos(false); }
    void AlwaysOnDrawGizmosSelected() { DrawGizmos(true); }
    System::Type* KindModelType();
    System::Type* KindCollisionType();
};

class PlaceholderPickupLayerView : public TrackObjectLayerView
{
    SCRIPT_CLASS(PlaceholderPickupLayerView)
public:
    PlaceholderPickupLayerView() {}
    System::String* KindTypeName();
    System::Type* KindNoType() { return nullptr; }
    void PlaceBuildVisualisation();
    // The prefix and each candidate's file name (after the last "/", before the last "."), each followed by a space.
    void PlaceRefreshName();
    // Each loadable path with something to render, stacked a unit above the one before it.
    static void BuildPlaceholderPickupMeshVisualiser(MeshVisualiser* pVisualiser, TrackLayer* pLayer,
                                                     System::Collections::Generic::List<System::String*>* pPaths);
};

class TriggerObjectLayerView : public TrackObjectLayerView
{
    SCRIPT_CLASS(TriggerObjectLayerView)
public:
    TriggerObjectLayerView() {}
    System::String* KindTypeName();
    // The prefix and the trigger's name, or " !!! UNNAMED !!!" for a trigger without one.
    void KindRefreshName();
    // The base drawing, then the trigger's box where the view stands.
    void TriggerDrawGizmos(bool selected);
};

class RespawnTriggerLayerView : public TriggerObjectLayerView
{
    SCRIPT_CLASS(RespawnTriggerLayerView)
public:
    RespawnTriggerLayerView() {}
    System::String* RespawnTypeName();
    // A respawn zone is always drawn, selected or not.
    void RespawnOnDrawGizmos() { DrawGizmos(false); }
    void RespawnOnDrawGizmosSelected() { DrawGizmos(true); }
    // The trigger's drawing, then a sphere where the hero comes back on the named lane.
    void RespawnDrawGizmos(bool selected);
};

}
