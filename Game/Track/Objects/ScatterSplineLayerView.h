#pragma once

#include "Game/Track/Objects/TrackObjectLayerView.h"

#include <cstdint>

// The authoring view of a scatter row: it snaps the record onto its spline, measures the model's bounds in the
// theme named for it (the row spaces its instances by them) and works out the preview row from its own seed.
// It rides on the common layer view, so that the layer, the data tools and the developer preview refresh it like
// any other kind; its record is its own, kept beside the common one, which stays empty.

namespace Game
{

class ScatterSplineData;

class ScatterSplineLayerView : public TrackObjectLayerView
{
    SCRIPT_CLASS(ScatterSplineLayerView)
public:
    ScatterSplineLayerView();

    ScatterSplineData* get_scatterData();
    // The record must be a scatter row.
    void ScatterSetData(ITrackObjectData* pData);
    void ScatterRefreshName();
    void ScatterRefreshData();
    void ScatterBuildVisualisation();
    void ScatterDestroyVisualisation();
    void ScatterDrawVisualisation() { DrawScatter(false); }
    void ScatterDrawGizmos(bool selected);
    // Each instance of the preview row through the parent layer's matrix: its meshes, or their gizmos.
    void DrawScatter(bool pGizmoMode);
    void ScatterCalculateRangeAndOriginFromModel(OrrinEngine::GameObject* model, float& min, float& max);
    OrrinEngine::GameObject* LoadModelPrefab();

    ScatterSplineData* data = nullptr;
    System::String* themeForBounds = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* positions = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Quaternion>* rotations = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* localScales = nullptr;
    int32_t instances = 0;
    bool allowCustomName = false;
    int32_t seed = 0;
};

}
