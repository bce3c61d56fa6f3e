/*
 * Lays copies of one model along a stretch of spline with random gaps, offsets, turns and scales,
 * and estimates how many copies the asset pool must hold. A caller first gets the guide spline
 * shifted by splineOffsetPos, then has ScatterAlongSpline fill its arrays. The pool estimate uses
 * the same bounds, scale and spacing settings, so a change to how copies are spaced has to be
 * matched there. Mirroring alters the settings in place.
 */
#include "Game/Track/Objects/ScatterSplineData.h"

#include "Game/GameImage.h"
#include "Game/Shared/Extensions/CollectionExtensions.h"
#include "Game/Shared/Extensions/GeometryExtensions.h"
#include "Game/Shared/GameLog.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Builder/TrackLayerMeta.h"
#include "Game/Track/Deform/DeformToSpline.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Objects/TrackSystemHelper.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/Random.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"

#include <cfloat>
#include <cmath>

namespace Game
{

namespace
{
using OrrinEngine::Bounds;
using OrrinEngine::Quaternion;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;

float ScatterDraw(System::Random* random, float min, float max)
{
    return Random_NextExt::NextFloat(random, min, max);
}

Vector3 ScatterTimes(Vector3 a, Vector3 b)
{
    return Vector3(a.x * b.x, a.y * b.y, a.z * b.z);
}
}

// Fills the caller's four arrays in step, one index per copy, and returns how many entries are
// valid; entries from that index on are left as they were. The same settings and the same random
// sequence give the same layout, so adding, removing or reordering a draw changes every copy after
// it.
int32_t ScatterSplineData::ScatterAlongSpline(ScriptRuntime::ArrayOf<Vector3>*& pOutPositions,
                                              ScriptRuntime::ArrayOf<Quaternion>*& pOutRotations,
                                              ScriptRuntime::ArrayOf<Vector3>*& pOutLocalScales,
                                              ScriptRuntime::ArrayOf<float>*& pOutDistanceOffsets, IBendyBaked* pSpline,
                                              float pSplineStartDist, float pSplineTargetLength, System::Random* pRand)
{
    const Vector3 size = modelBounds.get_size();
    // Bounds with any side of zero place nothing and consume no random numbers.
    if (size.x == 0.0f || size.y == 0.0f || size.z == 0.0f)
        return 0;
    ScriptRuntime::Ref<IBendyBaked> spline(pSpline);
    // The stretch is cut off at the end of the spline, so a target length that is too long does no
    // harm to the loop's limit.
    const float end = std::fmin(pSplineStartDist + pSplineTargetLength, spline->get_Length());
    // The shortest of the four arrays sets the limit, which keeps every write below in range.
    const int32_t capacity = std::min(std::min(ScriptRuntime::NullCheck(pOutPositions)->get_Length(),
                                               ScriptRuntime::NullCheck(pOutRotations)->get_Length()),
                                      std::min(ScriptRuntime::NullCheck(pOutLocalScales)->get_Length(),
                                               ScriptRuntime::NullCheck(pOutDistanceOffsets)->get_Length()));
    // A negative range counts as 0, so the random gap can only push a copy forward.
    const float gapRange = std::fmax(0.0f, repeatRange);
    float cursor = pSplineStartDist;
    int32_t count = 0;
    while (count < capacity)
    {
        // A second limit besides the array length, for settings that hardly move the cursor. The
        // copies placed so far are still returned.
        if (count >= kBreakoutInstances)
        {
            GameLogError("[TrackBuilder] ScatterSplineData While loop breakout - values give too much repetition",
                         reinterpret_cast<System::Object*>(get_gameObject().Get()));
            break;
        }
        Vector3 scale;
        if (useNonUniformScale)
        {
            // Each range is a full width centred on its base value: a scale of 1 with a range of
            // 0.4 gives 0.8 to 1.2. The same holds for the position and rotation ranges.
            scale.x = nonUniformScale.x + nonUniformScaleRange.x * ScatterDraw(pRand, -0.5f, 0.5f);
            scale.y = nonUniformScale.y + nonUniformScaleRange.y * ScatterDraw(pRand, -0.5f, 0.5f);
            scale.z = nonUniformScale.z + nonUniformScaleRange.z * ScatterDraw(pRand, -0.5f, 0.5f);
        }
        else
        {
            // One draw serves all three axes here, against three in the other branch, so switching
            // the mode also shifts all later draws.
            const float u = uniformScale + uniformScaleRange * ScatterDraw(pRand, -0.5f, 0.5f);
            scale = Vector3(u, u, u);
        }
        Vector2 offset = positionOffset;
        offset.x += positionRange.x * ScatterDraw(pRand, -0.5f, 0.5f);
        offset.y += positionRange.y * ScatterDraw(pRand, -0.5f, 0.5f);
        // The angles are drawn into separate variables because C++ does not fix the order in which
        // call arguments are evaluated, and the order of draws must stay the same.
        const float rx = rotationRange.x * ScatterDraw(pRand, -0.5f, 0.5f);
        const float ry = rotationRange.y * ScatterDraw(pRand, -0.5f, 0.5f);
        const float rz = rotationRange.z * ScatterDraw(pRand, -0.5f, 0.5f);
        // The random turn is applied first and the fixed rotationOffset after it.
        const Quaternion turn = Quaternion::Euler(rotationOffset) * Quaternion::Euler(rx, ry, rz);
        // The instance's box about the model's origin, which is where the instance is placed.
        const Bounds box = Bounds_Rotate::Rotate(
            Bounds_ToPoints::Scale(modelBounds, ScatterTimes(objBoundsScale, scale), Vector3()), turn, Vector3());
        const float depth = box.get_size().z;
        // The distance from the box's near face to the model's origin. A box from z = -1 to z = 3
        // has a depth of 4 and a back of 1, so with the cursor at 10 the origin goes to 11 and the
        // box covers 10 to 14.
        const float back = -box.get_min().z;
        // The gap is drawn before the first copy as well, so the row need not begin exactly at the
        // start distance.
        cursor += ScatterDraw(pRand, 0.0f, gapRange);
        // Only the start of the box is tested, so the last copy may reach beyond end. The negated
        // comparison also stops the loop if the cursor is not a number.
        if (!(cursor < end))
            break;
        // The box starts at the cursor.
        const float origin = cursor + back;
        const float tf = spline->DistanceToTF(origin);
        const Quaternion frame = spline->GetOrientationFast(tf);
        (*pOutPositions)[count] = spline->Interpolate(tf) + frame * Vector3(offset.x, offset.y, 0.0f);
        (*pOutRotations)[count] = frame * turn;
        (*pOutLocalScales)[count] = scale;
        (*pOutDistanceOffsets)[count] = origin - pSplineStartDist;
        ++count;
        // The next box may begin repeatLength after this one ends; in the example above, with a
        // repeatLength of 2, at 16. A negative repeatLength makes copies overlap.
        cursor = cursor + depth + repeatLength;
    }
    return count;
}

// Without an offset the guide itself is returned, not a copy, so a caller must not alter the
// result as if it were its own.
IBendyBaked* ScatterSplineData::GetOffsetSpline(IBendyBaked* pGuide)
{
    if (splineOffsetPos.x == 0.0f && splineOffsetPos.y == 0.0f)
        return pGuide;
    ScriptRuntime::Ref<IBendyBaked> guide(pGuide);
    return DeformToSpline::DeformSplineToSpline(pGuide, guide->get_ControlPointCount(), guide->get_Granularity(),
                                                splineOffsetPos, 0.0f, 1.0f);
}

// The same choice as GetOffsetSpline, but the deformation is handed an earlier spline and two work
// arrays. With no offset these are left untouched and the guide is returned.
IBendyBaked* ScatterSplineData::GetOffsetSplineInto(IBendyBaked* pGuide, IBendyBaked* previous,
                                                   ScriptRuntime::ArrayOf<Vector3>*& positions,
                                                   ScriptRuntime::ArrayOf<Quaternion>*& rotations)
{
    if (splineOffsetPos.x == 0.0f && splineOffsetPos.y == 0.0f)
        return pGuide;
    ScriptRuntime::Ref<IBendyBaked> guide(pGuide);
    return DeformToSpline::DeformSplineToSplineInto(previous, pGuide, guide->get_ControlPointCount(),
                                                    guide->get_Granularity(), splineOffsetPos, 0.0f, 1.0f, positions,
                                                    rotations);
}

// Gives an upper estimate of copies per unit of length by assuming the tightest packing: the
// shortest side of the model, at its smallest scale, lies along the spline, and no random gap is
// added.
float ScatterSplineData::CaclulateMaxModelInstancesPerMeter()
{
    const Vector3 size = modelBounds.get_size();
    float smallest = 0.0f;
    if (useNonUniformScale)
    {
        const Vector3 least = nonUniformScale - ScatterTimes(objBoundsScale, nonUniformScaleRange) * 0.5f;
        smallest = std::fmin(size.x * least.x, std::fmin(size.y * least.y, size.z * least.z));
    }
    else
    {
        const Vector3 scaled = ScatterTimes(size, objBoundsScale);
        // For sides 2, 1 and 4, a bounds scale of 1, a uniform scale of 1 and a range of 0.5, the
        // smallest is 1 * 0.75 = 0.75. With a repeatLength of 1.25 that allows 1 / 2 = 0.5 copies
        // per unit.
        smallest = std::fmin(scaled.x, std::fmin(scaled.y, scaled.z)) * (uniformScale - uniformScaleRange / 2.0f);
    }
    return 1.0f / (smallest + repeatLength);
}

float ScatterSplineData::get_poolingRangeMin()
{
    // Together with the maximum this spans every finite distance, so the pooling range excludes no
    // position.
    return -FLT_MAX;
}

float ScatterSplineData::get_poolingRangeMax()
{
    return FLT_MAX;
}

// Asks for enough copies to cover the longest spline this scatter could follow among the cached
// tracks, but no more than the viewable distance needs. An empty model path asks for nothing.
void ScatterSplineData::AddAssetPoolRequirements(AssetCounts*& pAssetCounts, System::Object* pTrackCaches,
                                                 float pMaxViewableDistance)
{
    if (System::String::IsNullOrEmpty(modelPath))
        return;
    const float perMetre = CaclulateMaxModelInstancesPerMeter();
    float length = 0.0f;
    if (pTrackCaches != nullptr)
        reinterpret_cast<TrackLayer::CacheMap*>(pTrackCaches)
            ->ForEach([&](System::String* const&, TrackLayerCache* const& cache) {
                ScriptRuntime::Ref<TrackLayerCache> entry(cache);
                IBendyBaked* guide = ScriptRuntime::Ref<TrackBase>(entry->trackInstance)->GetCachedSpline(_splineName);
                // A track without the named spline adds nothing to the length.
                if (guide == nullptr)
                    return;
                // The offset spline is measured instead of the guide, because shifting a curve
                // sideways changes its length.
                const float guideLength = ScriptRuntime::Ref<IBendyBaked>(GetOffsetSpline(guide))->get_Length();
                // With a viewable distance of 100, guides of 60 and 150 take length to 60 and then
                // to 100; later ones cannot raise it further.
                if (guideLength > length)
                    length = std::fmin(pMaxViewableDistance, guideLength);
            });
    // Rounded up so that a fraction of a copy still gets a whole one: 0.5 per unit over 75 gives
    // 38. Without caches the length is 0 and so is the count.
    TrackObjectData::AddAssetRequirement(pAssetCounts, modelPath, int32_t(std::ceil(perMetre * length)));
}

// Flips the settings from left to right. The random ranges need no change, since they are
// symmetric about their base values.
void ScatterSplineData::MirrorAboutSpline()
{
    splineOffsetPos.x = -splineOffsetPos.x;
    positionOffset.x = -positionOffset.x;
    // The turn is mirrored as a quaternion and converted back, because the stored value is in
    // Euler angles.
    rotationOffset = QuaternionExtenstions::MirrorYZPlane(Quaternion::Euler(rotationOffset)).get_eulerAngles();
    TrackSystemHelper::TryMirrorAssetPath(modelPath, modelPath);
}

}

SCRIPT_DEFINE_CLASS(Game::ScatterSplineData, OrrinEngine::ScriptBehaviour, "", "ScatterSplineData",
                    Game::GetScriptImage)
{
    // Declares the interface to the runtime, so that script code can treat this behaviour as track
    // object data.
    builder.Implements<Game::ITrackObjectData>();
    SCRIPT_FIELD(_splineName);
    SCRIPT_FIELD(splineOffsetPos);
    SCRIPT_FIELD(modelPath);
    SCRIPT_FIELD(modelBounds);
    SCRIPT_FIELD(_activeConfigs);
    SCRIPT_FIELD(_activeQualityFlags);
    SCRIPT_FIELD(_chance);
    SCRIPT_FIELD(_indestructable);
    SCRIPT_FIELD(_skyMode);
    SCRIPT_FIELD(objBoundsScale);
    SCRIPT_FIELD(repeatLength);
    SCRIPT_FIELD(repeatRange);
    SCRIPT_FIELD(positionOffset);
    SCRIPT_FIELD(positionRange);
    SCRIPT_FIELD(rotationOffset);
    SCRIPT_FIELD(rotationRange);
    SCRIPT_FIELD(useNonUniformScale);
    SCRIPT_FIELD(nonUniformScale);
    SCRIPT_FIELD(nonUniformScaleRange);
    SCRIPT_FIELD(uniformScale);
    SCRIPT_FIELD(uniformScaleRange);
    SCRIPT_FIELD(occludedByLayers);
    SCRIPT_FIELD(_layerSplineDist);
    SCRIPT_METHOD(ScatterAlongSpline);
    SCRIPT_METHOD(GetOffsetSpline);
    SCRIPT_METHOD(CaclulateMaxModelInstancesPerMeter);
    SCRIPT_METHOD(get_modelPath);
    SCRIPT_METHOD(get_activeConfigs);
    SCRIPT_METHOD(set_activeConfigs);
    SCRIPT_METHOD(get_activeQualityFlags);
    SCRIPT_METHOD(set_activeQualityFlags);
    SCRIPT_METHOD(get_chance);
    SCRIPT_METHOD(get_contiguousGroup);
    SCRIPT_METHOD(set_contiguousGroup);
    SCRIPT_METHOD(get_splineName);
    SCRIPT_METHOD(get_layerSplineDist);
    SCRIPT_METHOD(get_poolingRangeMin);
    SCRIPT_METHOD(get_poolingRangeMax);
    SCRIPT_METHOD(get_skyMode);
    SCRIPT_METHOD(get_visibleDuringBoost);
    SCRIPT_METHOD(get_destroyOnBoostEnd);
    SCRIPT_METHOD(get_indestructable);
    SCRIPT_METHOD(AddAssetPoolRequirements);
    SCRIPT_METHOD(AddObjectTypeRequirements);
    SCRIPT_METHOD(MirrorAboutSpline);
}
