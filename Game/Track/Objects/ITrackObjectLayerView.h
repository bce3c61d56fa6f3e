#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"

// What a layer asks of the authoring view of one of its records: keep the record consistent with where the
// object stands (its spline offset, its distance along the layer, the range its model and collision occupy).

namespace OrrinEngine
{
class GameObject;
class ScriptBehaviour;
}

namespace Game
{

class TrackLayer;
class TrackObjectData;
struct ITrackObjectData;

struct ITrackObjectLayerView
{
    SCRIPT_INTERFACE(ITrackObjectLayerView)
    TrackLayer* get_parent();
    // The view as a component: its game object and enabled flag are the component's own.
    OrrinEngine::ScriptBehaviour* get_viewScriptBehaviour();
    void SetData(ITrackObjectData* pData);
    void RefreshAll(bool includeVisualisation);
    void CalculateRangeAndOriginFromModel(OrrinEngine::GameObject* model, float& min, float& max);
};

}
