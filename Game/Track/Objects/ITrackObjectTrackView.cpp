/*
 * Carries calls from C++ to script-implemented views of track objects, and registers the two
 * interfaces they go through. The methods hold no state and do no checking of their own: arguments
 * pass on in the order given and results come straight back. A call works by name and parameter
 * count, so both must match the signatures registered at the end.
 */
#include "Game/Track/Objects/ITrackObjectTrackView.h"

#include "Game/GameImage.h"
#include "Game/Track/Builder/TrackLayerMeta.h"
#include "Game/Track/Objects/TrackObjectData.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pools/IThemedAssetPool.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

OrrinEngine::Transform* ITrackView::get_transform()
{
    SCRIPT_INTERFACE_CALL(OrrinEngine::Transform*, "get_transform", 0);
}

OrrinEngine::GameObject* ITrackView::get_gameObject()
{
    SCRIPT_INTERFACE_CALL(OrrinEngine::GameObject*, "get_gameObject", 0);
}

void ITrackObjectTrackView::OnAppliedToTrackV2(TrackBase* pTrack, IThemedAssetPool* pGlobalAssetPool,
                                               TrackLayerCache* pLayerCache, ITrackObjectData* pData,
                                               float pTrackLayerDistanceOffset, float pTrackLayerDistanceMax,
                                               float pTrackLayerScale)
{
    // The 7 counts the arguments after it, so it changes together with this list and the
    // registered signature. The last three are all floats: swapping two of them would still
    // compile.
    SCRIPT_INTERFACE_CALL(void, "OnAppliedToTrackV2", 7, pTrack, pGlobalAssetPool, pLayerCache, pData,
                          pTrackLayerDistanceOffset, pTrackLayerDistanceMax, pTrackLayerScale);
}

void ITrackObjectTrackView::OnRemovalFromTrackV2()
{
    SCRIPT_INTERFACE_CALL(void, "OnRemovalFromTrackV2", 0);
}

void ITrackObjectTrackView::UpdateAssetsInRangeV2(float pDistViewToGrum, float pAssetRangeAhead, float pAssetRangeBehind)
{
    SCRIPT_INTERFACE_CALL(void, "UpdateAssetsInRangeV2", 3, pDistViewToGrum, pAssetRangeAhead, pAssetRangeBehind);
}

bool ITrackObjectTrackView::HasAssetsInRange(float pDistToGrum, float pRangeAhead, float pRangeBehind,
                                             RangeType pRangeType)
{
    // The range type travels as the enum itself, as the registered signature has it, not as an
    // int.
    SCRIPT_INTERFACE_CALL(bool, "HasAssetsInRange", 4, pDistToGrum, pRangeAhead, pRangeBehind, pRangeType);
}

}

SCRIPT_DEFINE_INTERFACE(Game::ITrackView, "", "ITrackView", Game::GetScriptImage)
{
    builder.AbstractMethod<OrrinEngine::Transform*()>("get_transform");
    builder.AbstractMethod<OrrinEngine::GameObject*()>("get_gameObject");
}

SCRIPT_DEFINE_INTERFACE(Game::ITrackObjectTrackView, "", "ITrackObjectTrackView", Game::GetScriptImage)
{
    // The C++ structs are unrelated; the script runtime learns here that one interface includes
    // the other. That is why get_transform and get_gameObject are not declared again below.
    builder.Implements<Game::ITrackView>();
    builder.AbstractMethod<void(Game::TrackBase*, Game::IThemedAssetPool*, Game::TrackLayerCache*,
                                Game::ITrackObjectData*, float, float, float)>("OnAppliedToTrackV2");
    builder.AbstractMethod<void()>("OnRemovalFromTrackV2");
    builder.AbstractMethod<void(float, float, float)>("UpdateAssetsInRangeV2");
    builder.AbstractMethod<bool(float, float, float, Game::RangeType)>("HasAssetsInRange");
}
