#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Ref.h"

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
    OrrinEngine::ScriptBehaviour* get_viewScriptBehaviour();
    // The component's own enabled flag and game object.
    bool get_enabled();
    ScriptRuntime::Ref<OrrinEngine::GameObject> get_gameObject();
    void SetData(ITrackObjectData* pData);
    void RefreshAll(bool includeVisualisation);
    void CalculateRangeAndOriginFromModel(OrrinEngine::GameObject* model, float& min, float& max);
};

}
