/*
 * Keeps baked copies of a piece's splines and uses them to answer closest-point and bounds
 * queries. Copies are valid for one pose of the piece: a snapshot of position and rotation is
 * taken when the cache is reset, and a lookup that finds the piece elsewhere clears both maps
 * before baking again. Copies set aside beforehand are rebaked instead of created anew.
 * Separately, the local state of the instance's splines can be captured and later restored, and a
 * spline can be sampled for kinks that would upset items placed beside it.
 */
#include "Game/Track/Pieces/TrackBase.h"

#include "Game/Shared/GameLog.h"
#include "Game/Splines/BendyBakedFactory.h"
#include "Game/Splines/BendySpline.h"
#include "Game/Splines/BendySplineLocalCache.h"
#include "Game/Splines/BendySplineSegment.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Pieces/TrackRefBase.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Primitives.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

#include <string>

// The piece's lanes and splines: baked copies kept per piece pose, the captured local state of the instance's
// splines, and the closest-point searches.

namespace Game
{

namespace
{
// Leaves a small marker in the scene for DetectKinks. Position and scale are set after the parent,
// so attaching the sphere cannot alter either.
void TrackSplinesDebugSphere(OrrinEngine::Transform* parent, OrrinEngine::Vector3 position, System::String* name)
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> sphere(
        OrrinEngine::GameObject::CreatePrimitive(OrrinEngine::PrimitiveType::Sphere));
    sphere->set_name(name);
    ScriptRuntime::Ref<OrrinEngine::Transform> transform(sphere->get_transform());
    transform->SetParent(parent, true);
    transform->set_position(position);
    transform->set_localScale(OrrinEngine::Vector3(0.3f, 0.3f, 0.3f));
}

// Joins two labelled numbers, so that a marker's name tells where on the segment it lies and how
// large the angle was.
System::String* TrackSplinesSphereName(const char* first, float f, const char* second, float angle)
{
    return System::String::Concat(
        System::String::Concat(System::String::New(first), ScriptRuntime::NumberToString(f)),
        System::String::Concat(System::String::New(second), ScriptRuntime::NumberToString(angle)));
}
}

// Compares position and rotation only; a change of scale alone does not make the cached copies
// count as stale.
bool TrackBase::IsUnmovedSinceSnapshot()
{
    ScriptRuntime::Ref<OrrinEngine::Transform> own(Transform);
    return own->get_position() == splineCacheTransformSnapshotPos &&
           !(own->get_rotation() != splineCacheTransformSnapshotRot);
}

// Records the pose the cached copies belong to. Call it only when the maps are empty or hold
// copies baked at this very pose, or stale copies would pass as current.
void TrackBase::TakeSplineCacheSnapshot()
{
    ScriptRuntime::Ref<OrrinEngine::Transform> own(Transform);
    splineCacheTransformSnapshotPos = own->get_position();
    splineCacheTransformSnapshotRot = own->get_rotation();
}

// Empties both maps and ties the cache to the present pose. The two maps are created together, so
// testing one is enough.
void TrackBase::ResetSplineCache()
{
    // Never created: nothing to reset, not even the snapshot.
    if (splineCacheObj == nullptr)
        return;
    splineCacheObj->Clear();
    splineCacheNamed->Clear();
    TakeSplineCacheSnapshot();
}

// Moves the present copies to the spare map and empties the cache, so that the next request for
// each spline rebakes its old copy. A spline already in the spare map has its entry replaced by
// the newer copy.
void TrackBase::KeepSplineCacheForReuse()
{
    if (splineCacheObj == nullptr)
        return;
    if (splineCacheSpare == nullptr)
        splineCacheSpare = ScriptRuntime::New<BakedBySpline>();
    splineCacheObj->ForEach(
        [this](BendySpline* spline, IBendyBaked* baked) { splineCacheSpare->set_Item(spline, baked); });
    // Must come after the copying, since it clears the map that was just read.
    ResetSplineCache();
}

// Bakes a spline and enters it in both maps. The caller must have created the maps, taken the
// snapshot and missed in the lookup, because Add refuses a key that is already there. The same
// holds for names: splines cached together need different ones.
IBendyBaked* TrackBase::AddToSplineCache(BendySpline* spl)
{
    ScriptRuntime::Ref<BendySpline> spline(spl);
    IBendyBaked* previous = nullptr;
    // The spare copy is taken out before the rebake, so that one copy is never both in use and
    // waiting for reuse.
    if (splineCacheSpare != nullptr && splineCacheSpare->TryGetValue(spline.Get(), previous))
        splineCacheSpare->Remove(spline.Get());
    // With a spare copy the old object is handed to the factory for another bake; without one a
    // new copy is created.
    IBendyBaked* baked = previous != nullptr ? BendyBakedFactory::Rebake(previous, spline.Get())
                                             : BendyBakedFactory::Create(spline.Get(), -1);
    splineCacheObj->Add(spline.Get(), baked);
    // The copy holds its spline's name: the key without making the name again.
    splineCacheNamed->Add(ScriptRuntime::Ref<IBendyBaked>(baked)->get_name(), baked);
    return baked;
}

// Returns the copy of a spline for the piece's present pose. There are three cases: no cache yet,
// so create the maps and bake; unmoved, so look up and bake on a miss; moved, so drop all copies
// and bake this one. Other splines are baked again only when they are asked for.
IBendyBaked* TrackBase::GetCachedSpline(BendySpline* spl)
{
    if (splineCacheObj == nullptr)
    {
        splineCacheObj = ScriptRuntime::New<BakedBySpline>();
        splineCacheNamed = ScriptRuntime::New<BakedByName>();
        // The maps are empty already; this call is here for the snapshot.
        ResetSplineCache();
        return AddToSplineCache(spl);
    }
    if (IsUnmovedSinceSnapshot())
    {
        IBendyBaked* baked = nullptr;
        if (splineCacheObj->TryGetValue(spl, baked))
            return baked;
        return AddToSplineCache(spl);
    }
    ResetSplineCache();
    return AddToSplineCache(spl);
}

// Lookup by name. A hit needs no spline search; on a miss the spline is found through FindSpline
// and baked. Returns null when the piece has no spline of that name, in which case nothing is
// added and the next call searches again.
IBendyBaked* TrackBase::GetCachedSpline(System::String* splName)
{
    if (splineCacheObj == nullptr)
    {
        splineCacheObj = ScriptRuntime::New<BakedBySpline>();
        splineCacheNamed = ScriptRuntime::New<BakedByName>();
    }
    else if (IsUnmovedSinceSnapshot())
    {
        IBendyBaked* baked = nullptr;
        if (splineCacheNamed->TryGetValue(splName, baked))
            return baked;
    }
    else
    {
        splineCacheObj->Clear();
        splineCacheNamed->Clear();
    }
    // Reached with new maps, with cleared maps, or with an unmoved piece, so the snapshot fits
    // whatever the maps hold.
    TakeSplineCacheSnapshot();
    BendySpline* spl = FindSpline(splName);
    if (!OrrinEngine::Object::op_Implicit(spl))
        return nullptr;
    return AddToSplineCache(spl);
}

// Searches alignment splines before lanes and returns the first match, so an alignment spline wins
// over a lane of the same name. Null means no match.
BendySpline* TrackBase::BaseFindSpline(System::String* name)
{
    for (SplineList* list : {alignmentSplines, laneSplines})
    {
        ScriptRuntime::Ref<SplineList> splines(list);
        for (int32_t i = 0; i < splines->get_Count(); ++i)
        {
            TrackRefSpline* spline = splines->get_Item(i);
            if (ScriptRuntime::Ref<TrackRefSpline>(spline)->NameEquals(name))
                return spline;
        }
    }
    return nullptr;
}

// Records the local state of the splines reached from the instance's connection points. The
// instance must exist. Any earlier capture is dropped, as the map is made anew.
void TrackBase::BaseCaptureSplineLocalCache()
{
    splineLocalCache = ScriptRuntime::New<LocalCaches>();
    SplineList* splines = ScriptRuntime::New<SplineList>();
    ScriptRuntime::Ref<TrackRefBase> instance(_instance);
    // Both searches fill the same list, limited to this track. No spline may end up in it twice,
    // since the map's Add below refuses a second entry for one key.
    instance->FindConnectedAlignmentSplines(splines, true);
    instance->FindConnectedLaneSplines(splines, true);
    for (int32_t i = 0; i < splines->get_Count(); ++i)
    {
        ScriptRuntime::Ref<TrackRefSpline> spline(splines->get_Item(i));
        BendySplineLocalCache* cache = ScriptRuntime::New<BendySplineLocalCache>();
        cache->Capture(spline.Get());
        splineLocalCache->Add(spline.Get(), cache);
        spline->skipDeinitialiseOnDisable = true;
    }
}

// Puts each captured state back into its spline. The capture must have run first, because it
// creates the map walked here; the map is kept, so a restore can be repeated.
void TrackBase::RestoreSplineLocalCache()
{
    ScriptRuntime::Ref<LocalCaches>(splineLocalCache)->ForEach([](BendySpline* spline, BendySplineLocalCache* cache) {
        ScriptRuntime::Ref<BendySplineLocalCache>(cache)->Restore(spline);
    });
}

// Finds the nearest of the given splines. The baked copy supplies the nearest tf, then the live
// spline is evaluated there to measure the distance. An empty list returns the result with a null
// spline.
ClosestSplineResult TrackBase::FindClosestPoint(SplineList* splines, Vector3 p)
{
    ScriptRuntime::Ref<SplineList> list(splines);
    ClosestSplineResult result;
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        TrackRefSpline* spline = list->get_Item(i);
        // The piece cannot move during the loop, so after the first lane has checked the snapshot (and maybe reset
        // the cache) the others are looked up directly.
        IBendyBaked* baked = nullptr;
        // The first lookup also creates the maps if needed, which is what allows later turns to
        // use splineCacheObj without a null test.
        if (i == 0)
            baked = GetCachedSpline(spline);
        else if (!splineCacheObj->TryGetValue(spline, baked))
            baked = AddToSplineCache(spline);
        const float tf = ScriptRuntime::Ref<IBendyBaked>(baked)->GetNearestPointTFCatmulRom(p);
        const float d = (ScriptRuntime::Ref<TrackRefSpline>(spline)->InterpolateFast(tf) - p).get_sqrMagnitude();
        // The null test lets the first spline in whatever its distance. The strict comparison
        // keeps the earlier spline on a tie: squared distances 9, 4, 4 pick the second.
        if (result.spline == nullptr || d < result.distanceSqToSpline)
            result = ClosestSplineResult{spline, tf, d};
    }
    return result;
}

ClosestSplineResult TrackBase::FindClosestPointOnLanes(Vector3 p)
{
    return FindClosestPoint(laneSplines, p);
}

ClosestSplineResult TrackBase::FindClosestPointOnAlignment(Vector3 p)
{
    return FindClosestPoint(alignmentSplines, p);
}

void TrackBase::BaseSetSplineAutoRefresh(bool autoRefresh)
{
    for (SplineList* list : {alignmentSplines, laneSplines})
    {
        ScriptRuntime::Ref<SplineList> splines(list);
        for (int32_t i = 0; i < splines->get_Count(); ++i)
            ScriptRuntime::Ref<TrackRefSpline>(splines->get_Item(i))->AutoRefresh = autoRefresh;
    }
}

void TrackBase::SetSplineGizmoVisility(GizmoVisibility vis)
{
    for (SplineList* list : {laneSplines, alignmentSplines})
    {
        ScriptRuntime::Ref<SplineList> splines(list);
        for (int32_t i = 0; i < splines->get_Count(); ++i)
            ScriptRuntime::Ref<TrackRefSpline>(splines->get_Item(i))->ShowGizmos = vis;
    }
}

// Joins the bounds of the lanes, expressed in the piece's local space. Alignment splines are not
// included, and without lanes the default bounds are returned.
OrrinEngine::Bounds TrackBase::CaclulateLocalBounds()
{
    OrrinEngine::Bounds bounds;
    ScriptRuntime::Ref<SplineList> lanes(laneSplines);
    const OrrinEngine::Matrix4x4 toLocal = get_transform()->get_worldToLocalMatrix();
    for (int32_t i = 0; i < lanes->get_Count(); ++i)
    {
        const OrrinEngine::Bounds lane =
            ScriptRuntime::Ref<IBendyBaked>(GetCachedSpline(lanes->get_Item(i)))->GetBounds(toLocal);
        // The first lane replaces the default bounds rather than growing them. Otherwise the
        // default box would be part of the result: if it lay at the origin, a lane from x = 10 to
        // 12 would give 0 to 12.
        if (i == 0)
            bounds = lane;
        else
            bounds.Encapsulate(lane);
    }
    return bounds;
}

// Samples each segment and compares directions with its chord, the straight line between its two
// control points. Returns true if the spline's tangent or either track edge turns too far from it.
// The result is the same with logging and debug spheres off; those two flags only control the
// reports.
bool TrackBase::DetectKinks(BendySpline* spl, float pMaxTrackWidth, bool logErrors, bool createDebugSpheres)
{
    ScriptRuntime::Ref<BendySpline> spline(spl);
    int32_t kinks = 0;
    bool offsetKink = false;
    // Half the width to each side: a width of 8 puts the edges at +4 and -4 along the sample's own
    // x axis.
    const Vector3 right(0.5f * pMaxTrackWidth, 0.0f, 0.0f);
    const Vector3 left(-0.5f * pMaxTrackWidth, 0.0f, 0.0f);
    for (int32_t i = 0; i < spline->get_Count(); ++i)
    {
        ScriptRuntime::Ref<BendySplineSegment> seg(spline->get_Item(i));
        // The point that ends the segment: the last one starts no segment of its own.
        ScriptRuntime::Ref<BendySplineSegment> end(spline->get_ControlPoints()->get_Item(i + 1));
        const Vector3 chord = (end->get_Transform()->get_position() - seg->get_Transform()->get_position()).get_normalized();
        // Takes 21 samples, f = 0, 0.05 and so on to 1. Both ends are included, so a joint is
        // looked at from the segment before it and from the one after.
        for (int32_t j = 0; j <= 20; ++j)
        {
            const float f = static_cast<float>(j) / 20.0f;
            const Vector3 tangent = seg->GetTangent(f);
            const float tangentAngle = Vector3::Angle(chord, tangent);
            const Quaternion rot = seg->GetOrientationFast(f);
            const Vector3 at = seg->Interpolate(f);
            // The edge direction runs from the edge point at f to the one at 2f, both turned by
            // the orientation at f. At j = 5 that is from 0.25 to 0.5.
            const Vector3 atDouble = seg->Interpolate(2.0f * f);
            const Vector3 r1 = at + rot * right;
            const Vector3 r2 = atDouble + rot * right;
            const Vector3 l1 = at + rot * left;
            const Vector3 l2 = atDouble + rot * left;
            const Vector3 dR = (r2 - r1).get_normalized();
            const Vector3 dL = (l2 - l1).get_normalized();
            const float aR = Vector3::Angle(chord, dR);
            const float aL = Vector3::Angle(chord, dL);
            if (aR > offsetKinkTolerance || aL > offsetKinkTolerance)
            {
                offsetKink = true;
                if (createDebugSpheres)
                {
                    OrrinEngine::Transform* parent = spline->get_transform()->get_parent();
                    // The marker sits one step along the edge's direction from the edge point,
                    // under the spline's parent, while tangent markers go under the spline itself.
                    TrackSplinesDebugSphere(parent, r1 + dR, TrackSplinesSphereName("Offset1TF: ", f, "...OffsetPos: ", aR));
                    TrackSplinesDebugSphere(parent, l1 + dL, TrackSplinesSphereName("Offset2TF: ", f, "...OffsetPos: ", aL));
                }
            }
            if (tangentAngle > kinkTolerance)
            {
                // Counts samples, not bends: one sharp bend that covers three samples adds 3 to
                // the number in the log.
                ++kinks;
                if (createDebugSpheres)
                    TrackSplinesDebugSphere(spline->get_transform().Get(), at + tangent,
                                            TrackSplinesSphereName("TF: ", f, "...Angle: ", tangentAngle));
            }
        }
    }
    if (logErrors)
    {
        if (kinks > 0)
            GameLogError(std::to_string(kinks) +
                             " kinked points have been detected in the spline or it has has acute angles. This can "
                             "cause issues with items placed off the track.",
                         reinterpret_cast<System::Object*>(spline->get_gameObject().Get()));
        if (offsetKink)
            GameLogError("[TrackBuilder] A kink has been found in position offset to the spline, this will cause "
                         "decorations to spawn incorrectly on the track, consider changing the alignment spline. "
                         "Cannot save the prefab until this has been fixed.");
    }
    return kinks > 0 || offsetKink;
}

}
