/*
 * Answers how many pickups a row has and how far each one sits from its spline point. The count
 * comes from zone length and spacing and also sizes the request to the asset pool, so the two
 * agree. The offset joins the record's fixed offset, the two curves read at the distance along the
 * row, and a height asked from the hero or the pickup manager.
 */
#include "Game/Track/Objects/PickupPathData.h"

#include "Game/GameImage.h"
#include "Game/Shared/IntegerAnimCurve.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/RunnerView.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Animation/AnimationCurve.h"


namespace Game
{

namespace
{
// A curve without keys adds nothing.
float PickupPathCurveOffset(OrrinEngine::AnimationCurve* curve, float at)
{
    if (curve == nullptr || curve->get_length() == 0)
        return 0.0f;
    return curve->Evaluate(at);
}
}

int32_t PickupPathData::CountPickupSlots(float pZoneLength, float pSpacing)
{
    const float step = pSpacing < MinSpacing ? MinSpacing : pSpacing;
    // A zone of 10 with spacing 4 gives 2.5, so 3 slots, at 0, 4 and 8. An empty or negative zone
    // still has one.
    const float slots = pZoneLength > 0.0f ? pZoneLength / step : 0.0f;
    // Written as a negated comparison so that NaN also takes this branch. It keeps huge values
    // away from the integer conversion below.
    if (!(slots < float(kMaxModels - 1)))
        return kMaxModels;
    return int32_t(slots) + 1;
}

int32_t PickupPathData::GetPickupCount(float pZoneLength)
{
    return CountPickupSlots(pZoneLength, spacing);
}

void PickupPathData::GetPickupSplineOffset(float zoneDistance, OrrinEngine::Vector3& posOffset,
                                           OrrinEngine::Quaternion& rotOffset)
{
    const float x = _splineOffsetPos.x + PickupPathCurveOffset(splineOffsetCurveX, zoneDistance);
    float y = _splineOffsetPos.y + PickupPathCurveOffset(splineOffsetCurveY, zoneDistance);
    // Sky rows hang at the boost flight's height, the others at the pickups' own.
    if (skyPickup)
    {
        // Without a hero, or without a pickup manager for the other rows, only the record's own
        // offset remains.
        if (IRunnerView* hero = TrackLayer::GetGrumController())
            y += hero->SkyCoinsHeight();
    }
    else if (IRunnerPickups* pickups = TrackLayer::GetPickupManager())
        y += pickups->PickupHeight();
    GetSplineOffsetAt(x, y, posOffset, rotOffset);
}

void PickupPathData::PathGetTotalSplineOffset(OrrinEngine::Vector3& posOffset, OrrinEngine::Quaternion& rotOffset)
{
    // The row as a whole has no offset; each pickup gets its own from GetPickupSplineOffset.
    posOffset = OrrinEngine::Vector3();
    rotOffset = OrrinEngine::Quaternion::get_identity();
}

void PickupPathData::PathAddAssetPoolRequirements(AssetCounts*& pAssetCounts, System::Object*, float)
{
    // As many as the row has slots: a zone that is a whole number of spacings (or none) has one more slot than
    // it has spacings.
    AddAssetRequirement(pAssetCounts, _modelPrefabPath, GetPickupCount(zoneLength));
}

void PickupPathData::PathMirrorAboutSpline()
{
    BaseMirrorAboutSpline();
    // Only the sideways curve changes sides, as the height curve is the same on both. The record
    // takes the mirrored curve that is returned.
    if (splineOffsetCurveX != nullptr)
        splineOffsetCurveX = AnimationCurveExtensions::MirrorY(splineOffsetCurveX);
}

}

SCRIPT_DEFINE_CLASS(Game::PickupPathData, Game::TrackObjectData, "", "PickupPathData", Game::GetScriptImage)
{
    using Self = Game::PickupPathData;
    SCRIPT_FIELD(splineOffsetCurveX);
    SCRIPT_FIELD(splineOffsetCurveY);
    SCRIPT_FIELD(skyPickup);
    SCRIPT_FIELD(zoneLength);
    SCRIPT_FIELD(spacing);
    SCRIPT_METHOD(GetPickupCount);
    SCRIPT_METHOD(GetPickupSplineOffset);
    builder.Override<&Self::PathSkyMode>("get_skyMode");
    builder.Override<&Self::PathVisibleDuringBoost>("get_visibleDuringBoost");
    builder.Override<&Self::PathDestroyOnBoostEnd>("get_destroyOnBoostEnd");
    builder.Override<&Self::PathPoolingRangeMin>("get_poolingRangeMin");
    // Both range setters lead to a body that ignores the value, because the range is always 0 to
    // zoneLength.
    builder.Override<&Self::PathSetPoolingRange>("set_poolingRangeMin");
    builder.Override<&Self::PathPoolingRangeMax>("get_poolingRangeMax");
    builder.Override<&Self::PathSetPoolingRange>("set_poolingRangeMax");
    builder.Override<&Self::PathGetTotalSplineOffset>("GetTotalSplineOffset");
    builder.Override<&Self::PathAddAssetPoolRequirements>("AddAssetPoolRequirements");
    builder.Override<&Self::PathMirrorAboutSpline>("MirrorAboutSpline");
}
