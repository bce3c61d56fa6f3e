/*
 * Shows a scatter row on a live piece by lending pooled models to the instances in range. Applying
 * the view to a track lays the row out once into parallel arrays; each range update then walks
 * them and calls Take or Return as instances enter or leave the window, and removal gives back
 * what is still held. A non-null entry in modelTokens means that instance holds a model, and
 * actualModelCount follows the number of such entries. Awake has to run before the first
 * placement, since it makes the generator.
 */
#include "Game/Track/Objects/ScatterSplineTrackView.h"

#include "Game/GameImage.h"
#include "Game/Shared/GameLog.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Builder/TrackLayerMeta.h"
#include "Game/Track/Objects/ScatterSplineData.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Game/Track/Pools/IThemedAssetPool.h"
#include "Game/Track/TrackLog.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Random.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Transform/Transform.h"

#include <climits>
#include <string>

namespace Game
{

ScatterSplineTrackView::ScatterSplineTrackView()
    : positions(ScriptRuntime::ArrayOf<OrrinEngine::Vector3>::New(ScatterSplineData::kMaxObjects)),
      rotations(ScriptRuntime::ArrayOf<OrrinEngine::Quaternion>::New(ScatterSplineData::kMaxObjects)),
      localScales(ScriptRuntime::ArrayOf<OrrinEngine::Vector3>::New(ScatterSplineData::kMaxObjects)),
      localDistances(ScriptRuntime::ArrayOf<float>::New(ScatterSplineData::kMaxObjects)),
      modelTokens(ScriptRuntime::ArrayOf<AssetToken*>::New(ScatterSplineData::kMaxObjects))
{
}

void ScatterSplineTrackView::Awake()
{
    // Seeded once per view, and later placements carry on the same sequence. The editing preview
    // instead restarts from a fixed seed on each build.
    random = ScriptRuntime::New<System::Random>(OrrinEngine::Random::Range(INT_MIN, INT_MAX));
    _transform = get_transform().Get();
    _gameObject = get_gameObject().Get();
}

// Expects the previous placement to have gone through OnRemovalFromTrackV2: tokens still held are
// not returned here, and the new row reuses their slots.
void ScatterSplineTrackView::OnAppliedToTrackV2(TrackBase* pTrack, IThemedAssetPool* pGlobalAssetPool,
                                                TrackLayerCache*, ITrackObjectData* pData, float, float,
                                                float pTrackLayerScale)
{
    // A record of another type comes out as null, and the view then stays empty.
    data = ScriptRuntime::As<ScatterSplineData>(reinterpret_cast<System::Object*>(pData));
    globalAssetPool = pGlobalAssetPool;
    trackLayerScale = pTrackLayerScale;
    // Cleared before the early returns, so a failed placement leaves the range update with nothing
    // to walk.
    targetModelCount = 0;
    if (data == nullptr)
        return;
    IBendyBaked* guide = ScriptRuntime::Ref<TrackBase>(pTrack)->GetCachedSpline(data->get_splineName());
    // A piece without the spline shows no row rather than failing every frame.
    if (guide == nullptr)
    {
        GameLogError("[TrackBuilder] ScatterSplineData could not find spline:'" + TrackText(data->get_splineName()) +
                         "' on track:" + TrackText(ScriptRuntime::Ref<TrackBase>(pTrack)->get_name()),
                     reinterpret_cast<System::Object*>(get_gameObject().Get()));
        offsetSpline = nullptr;
        return;
    }
    // The copy from the last placement is offered for reuse, together with the point arrays it was
    // laid out in.
    offsetSpline = data->GetOffsetSplineInto(guide, ownOffsetSpline, offsetPositions, offsetRotations);
    // The guide belongs to the track. Were it stored as the view's own copy, the next placement
    // could bake over the track's spline. When the guide is used as it is, the earlier copy is
    // kept for later.
    if (offsetSpline != guide)
        ownOffsetSpline = offsetSpline;
    targetModelCount = data->ScatterAlongSpline(positions, rotations, localScales, localDistances, offsetSpline, 0.0f,
                                                ScriptRuntime::Ref<IBendyBaked>(offsetSpline)->get_Length(), random);
}

// Tests each instance on its own, so the distances need no order. With an instance at 50, ranges
// of 40 ahead and 10 behind and the view distance at 30, the gap is 20 and a model is taken; at 65
// the gap is -15 and it goes back. A gap exactly on either limit counts as inside.
void ScatterSplineTrackView::UpdateAssetsInRangeV2(float pDistViewToGrum, float pAssetRangeAhead,
                                                   float pAssetRangeBehind)
{
    for (int32_t i = 0; i < targetModelCount; ++i)
    {
        const float ahead = (*localDistances)[i] - pDistViewToGrum;
        const bool held = (*modelTokens)[i] != nullptr;
        if (ahead < -pAssetRangeBehind || ahead > pAssetRangeAhead)
        {
            if (held)
                Return(i);
        }
        else if (!held)
            Take(i);
    }
}

void ScatterSplineTrackView::Take(int32_t pInstance)
{
    AssetToken* token = nullptr;
    ScriptRuntime::Ref<IThemedAssetPool>(globalAssetPool)->Take(data->get_modelPath(), token);
    // When the pool hands out nothing, the slot stays null and the count unchanged, so the next
    // range update tries this instance again.
    if (token == nullptr)
        return;
    (*modelTokens)[pInstance] = token;
    token->assetGameObject->SetActive(true);
    ScriptRuntime::Ref<OrrinEngine::Transform> asset(token->assetTransform);
    // The parent is set before the place and size, because local scale is relative to the parent.
    // Position and rotation are applied as world values here, whereas the preview passes its row
    // through the layer's matrix.
    asset->SetParent(get_transform().Get(), false);
    asset->set_position((*positions)[pInstance]);
    asset->set_rotation((*rotations)[pInstance]);
    asset->set_localScale((*localScales)[pInstance]);
    ++actualModelCount;
}

// The slot must hold a token. Clearing it afterwards keeps the token from being returned twice and
// lets the instance take a model again.
void ScatterSplineTrackView::Return(int32_t pInstance)
{
    ScriptRuntime::Ref<AssetToken>((*modelTokens)[pInstance])->Return();
    (*modelTokens)[pInstance] = nullptr;
    --actualModelCount;
}

// Asks about the record as a whole, not about single instances, so it does not tell whether any
// model is held at the moment.
bool ScatterSplineTrackView::HasAssetsInRange(float pDistToGrum, float pRangeAhead, float pRangeBehind,
                                              RangeType pRangeType)
{
    return TrackLayer::IsInRange(reinterpret_cast<ITrackObjectData*>(data), trackLayerScale, pDistToGrum, pRangeAhead,
                                 pRangeBehind, pRangeType);
}

void ScatterSplineTrackView::OnRemovalFromTrackV2()
{
    // The tokens go back before targetModelCount is cleared below, since that count bounds the
    // loop. The view's own spline copy and its point arrays are left in place for the next
    // placement.
    if (actualModelCount > 0)
        for (int32_t i = 0; i < targetModelCount; ++i)
            if ((*modelTokens)[i] != nullptr)
                Return(i);
    globalAssetPool = nullptr;
    offsetSpline = nullptr;
    targetModelCount = 0;
}

}

SCRIPT_DEFINE_CLASS(Game::ScatterSplineTrackView, OrrinEngine::ScriptBehaviour, "", "ScatterSplineTrackView",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    builder.Implements<Game::ITrackObjectTrackView>();
    // No field is serialized: the row and its tokens exist only while the game runs.
    SCRIPT_FIELD(_transform, kFieldNotSerialized);
    SCRIPT_FIELD(_gameObject, kFieldNotSerialized);
    SCRIPT_FIELD(data, kFieldNotSerialized);
    SCRIPT_FIELD(trackLayerScale, kFieldNotSerialized);
    SCRIPT_FIELD(positions, kFieldNotSerialized);
    SCRIPT_FIELD(rotations, kFieldNotSerialized);
    SCRIPT_FIELD(localScales, kFieldNotSerialized);
    SCRIPT_FIELD(localDistances, kFieldNotSerialized);
    SCRIPT_FIELD(modelTokens, kFieldNotSerialized);
    SCRIPT_FIELD(targetModelCount, kFieldNotSerialized);
    SCRIPT_FIELD(actualModelCount, kFieldNotSerialized);
    SCRIPT_FIELD(globalAssetPool, kFieldNotSerialized);
    SCRIPT_FIELD(offsetSpline, kFieldNotSerialized);
    SCRIPT_FIELD(random, kFieldNotSerialized);
    // The view's own, after the row's fields: the offset copy it keeps between placements.
    SCRIPT_FIELD(ownOffsetSpline, kFieldNotSerialized);
    SCRIPT_FIELD(offsetPositions, kFieldNotSerialized);
    SCRIPT_FIELD(offsetRotations, kFieldNotSerialized);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnAppliedToTrackV2);
    SCRIPT_METHOD(OnRemovalFromTrackV2);
    SCRIPT_METHOD(UpdateAssetsInRangeV2);
    SCRIPT_METHOD(HasAssetsInRange);
    SCRIPT_METHOD(Take);
    SCRIPT_METHOD(Return);
}
