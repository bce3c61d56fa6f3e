/*
 * Forwards C++ calls to whichever script object implements the layer view interface, and describes
 * that interface to the script runtime. Each method picks its target by a string and a parameter
 * count, and the registration at the end declares the same names with full signatures. The two
 * halves must agree, and the C++ compiler doesn't compare them, so a renamed method or changed
 * parameter list has to be edited in both.
 */
#include "Game/Track/Objects/ITrackObjectLayerView.h"

#include "Game/GameImage.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Objects/TrackObjectData.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Core/GameObject.h"

namespace Game
{

TrackLayer* ITrackObjectLayerView::get_parent()
{
    SCRIPT_INTERFACE_CALL(TrackLayer*, "get_parent", 0);
}

OrrinEngine::ScriptBehaviour* ITrackObjectLayerView::get_viewScriptBehaviour()
{
    SCRIPT_INTERFACE_CALL(OrrinEngine::ScriptBehaviour*, "get_viewScriptBehaviour", 0);
}

bool ITrackObjectLayerView::get_enabled()
{
    SCRIPT_INTERFACE_CALL(bool, "get_enabled", 0);
}

ScriptRuntime::Ref<OrrinEngine::GameObject> ITrackObjectLayerView::get_gameObject()
{
    SCRIPT_INTERFACE_CALL(ScriptRuntime::Ref<OrrinEngine::GameObject>, "get_gameObject", 0);
}

void ITrackObjectLayerView::SetData(ITrackObjectData* pData)
{
    SCRIPT_INTERFACE_CALL(void, "SetData", 1, pData);
}

void ITrackObjectLayerView::RefreshAll(bool includeVisualisation)
{
    SCRIPT_INTERFACE_CALL(void, "RefreshAll", 1, includeVisualisation);
}

void ITrackObjectLayerView::CalculateRangeAndOriginFromModel(OrrinEngine::GameObject* model, float& min, float& max)
{
    // Naming float& in the template types passes min and max by reference, so the implementer can
    // write its results into the caller's variables. The static keeps the method found on the
    // first call, and later calls skip the lookup by name.
    static const ScriptRuntime::MethodInfo* const s_Method =
        ScriptRuntime::GetInterfaceMethod(GetScriptClass(), "CalculateRangeAndOriginFromModel", 3);
    ScriptRuntime::CallInterface<void, OrrinEngine::GameObject*, float&, float&>(AsObject(), s_Method, model, min, max);
}

}

SCRIPT_DEFINE_INTERFACE(Game::ITrackObjectLayerView, "", "ITrackObjectLayerView", Game::GetScriptImage)
{
    builder.AbstractMethod<Game::TrackLayer*()>("get_parent");
    builder.AbstractMethod<OrrinEngine::ScriptBehaviour*()>("get_viewScriptBehaviour");
    builder.AbstractMethod<bool()>("get_enabled");
    builder.AbstractMethod<ScriptRuntime::Ref<OrrinEngine::GameObject>()>("get_gameObject");
    builder.AbstractMethod<void(Game::ITrackObjectData*)>("SetData");
    builder.AbstractMethod<void(bool)>("RefreshAll");
    builder.AbstractMethod<void(OrrinEngine::GameObject*, float&, float&)>("CalculateRangeAndOriginFromModel");
}
