#pragma once

#include "Game/Track/Objects/ITrackObjectLayerView.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

// The authoring view of a scatter row: it snaps the record onto its spline, measures the model's bounds in the
// theme named for it (the row spaces its instances by them) and works out the preview row from its own seed.
// Not a TrackObjectLayerView: a row has no model/collision pair and no pooling range to measure, so it answers the
// layer's protocol itself and borrows only the common view's two static operations.

namespace OrrinEngine
{
class GameObject;
}

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

namespace System
{
class String;
}

namespace Game
{

class MeshVisualiser;
class ScatterSplineData;
class TrackLayer;
struct ITrackObjectData;

class ScatterSplineLayerView : public OrrinEngine::ScriptBehaviour, public ITrackObjectLayerView
{
    SCRIPT_CLASS(ScatterSplineLayerView)
public:
    ScatterSplineLayerView();

    // The component's own; the interface's forms dispatch to these.
    using OrrinEngine::ScriptBehaviour::get_enabled;
    using OrrinEngine::ScriptBehaviour::get_gameObject;

    // The nearest TrackLayer among the object's parents, found when not yet known.
    TrackLayer* get_parent();
    OrrinEngine::ScriptBehaviour* get_viewScriptBehaviour() { return this; }
    // The record must be a scatter row.
    void SetData(ITrackObjectData* pData);
    void RefreshAll(bool includeVisualisation);
    void RefreshName(bool force);
    void RefreshData();
    void RefreshVisualisation();
    void BuildVisualisation();
    // Each instance of the preview row through the parent layer's matrix: its meshes, or their gizmos.
    void DrawVisualisation(bool pGizmoMode);
    void DestroyVisualisation();
    void OnDestroy() { DestroyVisualisation(); }
    OrrinEngine::GameObject* LoadModelPrefab();
    bool IsConfigActive();
    bool ShouldDrawGizmos();
    void CalculateRangeAndOriginFromModel(OrrinEngine::GameObject* model, float& min, float& max);
    void OnDrawGizmos();
    void OnDrawGizmosSelected();
    void DrawGizmos(bool selected);

    ScatterSplineData* data = nullptr;
    System::String* themeForBounds = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* positions = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Quaternion>* rotations = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* localScales = nullptr;
    int32_t instances = 0;
    bool allowCustomName = false;
    int32_t seed = 0;
    MeshVisualiser* visualiser = nullptr;
    TrackLayer* _parent = nullptr;

private:
    void RefreshParent();
};

}
