#include "Game/Track/Objects/PickupPathTrackView.h"

#include "Game/GameImage.h"
#include "Game/Shared/GameLog.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Game/Track/Pools/IThemedAssetPool.h"
#include "Game/Track/Builder/TrackLayerMeta.h"
#include "Game/Track/TrackLog.h"
#include "Game/Track/Objects/PickupPathData.h"
#include "Game/Track/RunnerView.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

#include <string>

namespace Game
{

using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

PickupPathTrackView::PickupPathTrackView() : modelTokens(ScriptRuntime::ArrayOf<AssetToken*>::New(kMaxModels))
{
}

void PickupPathTrackView::PathOnAppliedToTrackV2(TrackBase* pTrack, IThemedAssetPool* pGlobalAssetPool,
                                                 TrackLayerCache* pLayerCache, ITrackObjectData* pData,
                                                 float pTrackLayerDistanceOffset, float pTrackLayerDistanceMax,
                                                 float pTrackLayerScale)
{
    ScriptRuntime::Ref<TrackBase> track(pTrack);
    globalAssetPool = pGlobalAssetPool;
    parentTrack = pTrack;
    trackLayerCache = pLayerCache;
    data = TrackObjectData::Of(pData);
    pathData = ScriptRuntime::As<PickupPathData>(reinterpret_cast<System::Object*>(pData));
    spline = track->GetCachedSpline(data->get_splineName());
    if (spline == nullptr || pathData == nullptr)
    {
        GameLogError(TrackText(get_name()) + " could not find spline:'" + TrackText(data->get_splineName()) +
                         "' on track:" + TrackText(track->get_name()),
                     reinterpret_cast<System::Object*>(get_gameObject().Get()));
        modelCount = 0;
        return;
    }
    trackLayerScale = pTrackLayerScale;
    trackLayerDistanceOffset = pTrackLayerDistanceOffset;
    trackLayerDistanceMax = pTrackLayerDistanceMax;
    const float left = pTrackLayerScale != 0.0f ? (spline->get_Length() - pTrackLayerDistanceOffset) / pTrackLayerScale
                                                : 0.0f;
    const float zone = pathData->zoneLength < left ? pathData->zoneLength : left;
    modelCount = PickupPathData::CountPickupSlots(zone, pathData->spacing);
    if (modelCount >= kMaxModels)
    {
        GameLogError("[TrackBuilder] Maximum model count exceeeded. This should be corrected in the template.",
                     reinterpret_cast<System::Object*>(get_gameObject().Get()));
        modelCount = kMaxModels;
    }
    trackSplineDist = trackLayerDistanceOffset + trackLayerScale * data->get_layerSplineDist();
    trackSplineTf = spline->DistanceToTF(trackSplineDist);
    ScriptRuntime::Ref<OrrinEngine::Transform> transform(get_transform());
    transform->set_position(spline->InterpolateFast(trackSplineTf));
    WatchPickupRules();
}

void PickupPathTrackView::PathUpdateAssetsInRangeV2(float pDistViewToGrum, float pAssetRangeAhead,
                                                    float pAssetRangeBehind)
{
    if (pathData == nullptr || spline == nullptr)
        return;
    const float step = pathData->get_safeSpacing();
    // Sky rows exist only over the stretch the boost flies, measured on the hero's unscaled distance.
    const bool sky = pathData->skyPickup;
    IRunnerBoost* boost = sky ? GetRunnerBoost() : nullptr;
    const bool showSky = boost != nullptr && boost->ShowSkyCoins();
    IRunnerView* hero = sky ? GetRunnerView() : nullptr;
    const float skyStart = showSky ? boost->StartDistanceUnscaled() : 0.0f;
    const float skyEnd = showSky ? skyStart + boost->BoostLengthExtended() : 0.0f;
    const float heroToView = hero != nullptr ? hero->DistanceUnscaled() - pDistViewToGrum : 0.0f;
    for (int32_t i = 0; i < modelCount; ++i)
    {
        const float p = float(i) * step * trackLayerScale;
        bool wanted = IsSlotWanted(p, pDistViewToGrum, pAssetRangeAhead, pAssetRangeBehind);
        if (sky && wanted)
            wanted = showSky && IsInSkyStretch(heroToView + float(i) * step, skyStart, skyEnd);
        AssetToken* held = (*modelTokens)[i];
        if (wanted && held == nullptr)
            TakeSlotModel(i);
        else if (!wanted && held != nullptr)
            ReturnModel(i);
    }
}

void PickupPathTrackView::TakeSlotModel(int32_t idx)
{
    AssetToken* token = nullptr;
    ScriptRuntime::Ref<IThemedAssetPool>(globalAssetPool)->Take(data->get_modelPrefabPath(), token);
    // An exhausted pool leaves the slot empty; it is asked for again on the next pass.
    if (token == nullptr)
        return;
    const float step = pathData->get_safeSpacing();
    Vector3 posOffset;
    Quaternion rotOffset = Quaternion::get_identity();
    pathData->GetPickupSplineOffset(float(idx) * step, posOffset, rotOffset);
    const float sd = trackLayerDistanceOffset + trackLayerScale * (data->get_layerSplineDist() + float(idx) * step);
    const float tf = spline->DistanceToTF(sd);
    const Quaternion q = spline->GetOrientationFast(tf);
    ScriptRuntime::Ref<OrrinEngine::Transform> asset(token->assetTransform);
    asset->SetParent(get_transform().Get(), false);
    asset->set_position(spline->InterpolateFast(tf) + q * posOffset);
    asset->set_rotation(q * rotOffset);
    token->assetGameObject->SetActive(true);
    (*modelTokens)[idx] = token;
    ++activeModels;
}

void PickupPathTrackView::ReturnModel(int32_t idx)
{
    AssetToken* token = (*modelTokens)[idx];
    if (token == nullptr)
        return;
    token->Return();
    (*modelTokens)[idx] = nullptr;
    --activeModels;
}

void PickupPathTrackView::ReturnAllModels()
{
    for (int32_t i = 0; i < kMaxModels && activeModels > 0; ++i)
        ReturnModel(i);
}

void PickupPathTrackView::PathOnRemovalFromTrackV2()
{
    for (int32_t i = 0; i < modelCount; ++i)
        ReturnModel(i);
    if (data != nullptr && pickupCallback != nullptr && data->HasPickupBehaviours())
        data->RemovePickupDelegateForBehaviours(pickupCallback);
    spline = nullptr;
    parentTrack = nullptr;
    pathData = nullptr;
}

}

SCRIPT_DEFINE_CLASS(Game::PickupPathTrackView, Game::TrackObjectTrackView, "", "PickupPathTrackView",
                    Game::GetScriptImage)
{
    using Self = Game::PickupPathTrackView;
    using namespace ScriptRuntime;
    SCRIPT_FIELD(pathData, kFieldNotSerialized);
    SCRIPT_FIELD(trackLayerDistanceOffset, kFieldNotSerialized);
    SCRIPT_FIELD(trackLayerDistanceMax, kFieldNotSerialized);
    SCRIPT_FIELD(modelTokens, kFieldNotSerialized);
    SCRIPT_FIELD(modelCount, kFieldNotSerialized);
    SCRIPT_FIELD(activeModels, kFieldNotSerialized);
    builder.Override<&Self::PathOnAppliedToTrackV2>("OnAppliedToTrackV2");
    builder.Override<&Self::PathOnRemovalFromTrackV2>("OnRemovalFromTrackV2");
    builder.Override<&Self::PathUpdateAssetsInRangeV2>("UpdateAssetsInRangeV2");
    builder.Method<&Self::ReturnAllModels>("ReturnAllModels");
}
