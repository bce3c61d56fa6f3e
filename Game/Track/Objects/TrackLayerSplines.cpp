/*
 * Keeps a track layer's splines and bends authored content onto a curve. BuildCachedSplines bakes
 * the reference piece's splines and the custom ones into layer space and files them by name; the
 * FindCached methods read that cache and give null until it has been built. Changing the dynamic
 * length drops the cache, and so does setting a reference during play, so a rebuild must come
 * before the next lookup. The conversions treat the layer's local z axis as the distance along it
 * and x and y as the sideways offset. DeformObject, DeformCustomSplineToCurveWithCPs and the gizmo
 * drawing all rest on that convention.
 */
#include "Game/Track/Objects/TrackLayer.h"

#include "Game/Shared/Extensions/SceneExtensions.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Splines/BendyBakedFactory.h"
#include "Game/Splines/BendySpline.h"
#include "Game/Splines/BendySplineSegment.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Deform/DeformToSpline.h"
#include "Game/Track/Pieces/DynamicTrackRef.h"
#include "Game/Track/Pieces/StaticTrackRef.h"
#include "Game/Track/Pieces/TrackRefConnectionPoint.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Game/Track/Objects/TrackObjectData.h"
#include "Game/Track/RunnerView.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Gizmos.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>
#include <cfloat>

namespace Game
{

using OrrinEngine::Quaternion;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;
using ScriptRuntime::Ref;

namespace
{

// The cast is unchecked: it relies on the returned array holding nothing but components of the
// requested type.
template <class T>
ScriptRuntime::ArrayOf<T*>* TrackLayerAllUnder(OrrinEngine::Component* root, bool includeInactive)
{
    return reinterpret_cast<ScriptRuntime::ArrayOf<T*>*>(
        root->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<T>(), includeInactive));
}

// Baked in the layer's space, with none of the debug display on.
IBendyBaked* TrackLayerQuiet(IBendyBaked* baked)
{
    // The flags are set on the baked spline itself and the same pointer is returned, so the call
    // can be wrapped around a bake while filing it.
    Ref<IBendyBaked> b(baked);
    b->set_ShowControlPoints(false);
    b->set_ShowApproximation(false);
    b->set_ShowOrientation(false);
    b->set_ShowTangents(false);
    return baked;
}

// Names need not be unique, so each name maps to a list in filing order. If a reference spline and
// a custom one are both called "A", the list holds two entries with the reference one first,
// because BuildCachedSplines files those first.
void TrackLayerFile(System::Collections::Generic::Dictionary<System::String*,
                                                             System::Collections::Generic::List<IBendyBaked*>*>* scratch,
                    System::String* name, IBendyBaked* baked)
{
    System::Collections::Generic::List<IBendyBaked*>* list = nullptr;
    if (!scratch->TryGetValue(name, list))
    {
        list = ScriptRuntime::New<System::Collections::Generic::List<IBendyBaked*>>();
        scratch->Add(name, list);
    }
    list->Add(baked);
}

// A new object with a copy of a box, sphere or capsule collider where the original stands; null for others.
OrrinEngine::GameObject* TrackLayerColliderCopy(OrrinEngine::Collider* collider)
{
    // The copy is a bare object carrying just the collider. Its own centre is set to zero and the
    // original's centre is moved into the object's position, so that placing the object places the
    // middle of the collider.
    Ref<OrrinEngine::Collider> from(collider);
    Ref<OrrinEngine::GameObject> copy(ScriptRuntime::New<OrrinEngine::GameObject>(from->get_name()));
    System::Object* source = reinterpret_cast<System::Object*>(collider);
    Vector3 centre;
    OrrinEngine::Collider* made = nullptr;
    if (auto* box = ScriptRuntime::As<OrrinEngine::BoxCollider>(source))
    {
        Ref<OrrinEngine::BoxCollider> added = copy->AddComponent<OrrinEngine::BoxCollider>();
        added->set_size(box->get_size());
        added->set_center(Vector3());
        centre = box->get_center();
        made = added.Get();
    }
    else if (auto* sphere = ScriptRuntime::As<OrrinEngine::SphereCollider>(source))
    {
        Ref<OrrinEngine::SphereCollider> added = copy->AddComponent<OrrinEngine::SphereCollider>();
        added->set_radius(sphere->get_radius());
        added->set_center(Vector3());
        centre = sphere->get_center();
        made = added.Get();
    }
    else if (auto* capsule = ScriptRuntime::As<OrrinEngine::CapsuleCollider>(source))
    {
        Ref<OrrinEngine::CapsuleCollider> added = copy->AddComponent<OrrinEngine::CapsuleCollider>();
        added->set_direction(capsule->get_direction());
        added->set_height(capsule->get_height());
        added->set_radius(capsule->get_radius());
        added->set_center(Vector3());
        centre = capsule->get_center();
        made = added.Get();
    }
    else
    {
        // The empty object was made before the collider's type was known, so it has to be
        // destroyed here or it would stay behind in the scene.
        OrrinEngine::Object::DestroyImmediate(copy.Get());
        return nullptr;
    }
    made->set_material(from->get_material());
    made->set_isTrigger(from->get_isTrigger());
    Ref<OrrinEngine::GameObject> owner = from->get_gameObject();
    copy->set_layer(owner->get_layer());
    if (!System::String::Equals(copy->get_tag(), owner->get_tag()))
        copy->set_tag(owner->get_tag());
    Ref<OrrinEngine::Transform> placed = copy->get_transform();
    Ref<OrrinEngine::Transform> original = from->get_transform();
    // The centre is given in the original's local space, so it goes through that transform first.
    // With an unrotated, unscaled original at (0, 0, 5) and a centre of (0, 1, 0), the copy stands
    // at (0, 1, 5).
    placed->set_position(original->TransformPoint(centre));
    placed->set_rotation(original->get_rotation());
    return copy.Get();
}
}

void TrackLayer::set_dynamicLength(int32_t value)
{
    // An unchanged value keeps the cache, which spares the layer a needless rebuild.
    if (value == _dynamicLength)
        return;
    _dynamicLength = value;
    // For a dynamic reference the cached splines were bent along a guide of the old length, so
    // they no longer fit. Nothing is baked here: lookups give null until BuildCachedSplines runs.
    cachedLocalSplines = nullptr;
}

void TrackLayer::SetRefTrack(TrackRefBase* track)
{
    // A refused reference returns before anything is changed, so the previous reference and its
    // cache stay in use. A missing one skips the validation, which is how a reference is cleared.
    if (ObjectAlive(track) && !track->ValidateSetupForReference(true))
        return;
    _refTrack = track;
    // Custom splines go with a static reference or with none. For any other reference their group
    // is switched off, and GetCustomSplines, which asks for active components, then leaves them
    // out.
    const bool staticOrNone =
        !ObjectAlive(track) || ScriptRuntime::As<StaticTrackRef>(reinterpret_cast<System::Object*>(track)) != nullptr;
    get_customSplineGroup()->get_gameObject()->SetActive(staticOrNone);
    // During play the cache is just dropped; otherwise it is baked again at once. _refTrack and
    // the group's active state must both be set by now, because the bake reads them.
    if (OrrinEngine::Application::get_isPlaying())
        cachedLocalSplines = nullptr;
    else
        BuildCachedSplines();
}

OrrinEngine::Transform* TrackLayer::get_customSplineGroup()
{
    // The stored pointer is tested for life and not just for null, so a group that has been
    // destroyed is found or made again.
    if (!ObjectAlive(_customSplineGroup))
        _customSplineGroup = Transform_FindOrCreateChildTransform::FindOrCreateChildTransform(
            get_transform().Get(), ScriptRuntime::Literal<"Custom Splines">());
    return _customSplineGroup;
}

void TrackLayer::BuildCachedSplines()
{
    // Without a reference there is no cache at all, not even for the custom splines.
    if (!ObjectAlive(_refTrack))
    {
        cachedLocalSplines = nullptr;
        return;
    }
    // An existing dictionary is emptied and filled again, so anyone holding the pointer sees the
    // new content.
    if (cachedLocalSplines == nullptr)
        cachedLocalSplines = ScriptRuntime::New<CachedSplines>();
    else
        cachedLocalSplines->Clear();
    // Splines are gathered in growing lists first, because how many share a name is known only at
    // the end. The cache itself holds fixed arrays.
    auto* scratch = ScriptRuntime::New<
        System::Collections::Generic::Dictionary<System::String*, System::Collections::Generic::List<IBendyBaked*>*>>();
    const OrrinEngine::Matrix4x4 toLayer = get_transform()->get_worldToLocalMatrix();
    auto* splines = ScriptRuntime::New<TrackRefBase::SplineList>();
    _refTrack->FindAllConnectedSplines(splines, true);
    // Stays null for a reference that is not dynamic; its splines are then cached just as they
    // were baked.
    IBendyBaked* guide = nullptr;
    if (get_isRefTrackDynamic())
    {
        // The layer is authored straight along z over its dynamic length.
        auto* points = ScriptRuntime::ArrayOf<Vector3>::New(2);
        // Only the far point is written; the near one keeps the array's initial zero, the layer's
        // origin. With a dynamic length of 50 the guide runs from (0, 0, 0) to (0, 0, 50).
        points->Data()[1] = Vector3(0.0f, 0.0f, float(_dynamicLength));
        guide = BendyBakedFactory::Create(points, nullptr, 20);
    }
    for (int32_t i = 0; i < splines->get_Count(); ++i)
    {
        Ref<TrackRefSpline> spline(splines->get_Item(i));
        // Reference splines are refreshed every time, so that the bake sees their present shape.
        // The custom ones below are refreshed only if they have not been initialized yet.
        spline->RefreshImmediately();
        IBendyBaked* baked = BendyBakedFactory::Create(spline.Get(), toLayer, 1000);
        if (guide != nullptr)
        {
            // Straightening keeps the spline's sideways place: x and y of its start relative to
            // the guide become the offset, and z is ignored. A lane that starts at (2, 0, 7) is
            // laid along the guide with the offset (2, 0).
            const Vector3 from = baked->GetFirstControlPointPos() - guide->GetFirstControlPointPos();
            baked = DeformToSpline::DeformSplineToSpline(guide, baked, Vector2(from.x, from.y), 0.0f, 1.0f, -1);
        }
        TrackLayerFile(scratch, spline->get_name(), TrackLayerQuiet(baked));
    }
    ScriptRuntime::ArrayOf<BendySpline*>* custom = GetCustomSplines();
    for (int32_t i = 0; i < custom->get_Length(); ++i)
    {
        Ref<BendySpline> spline((*custom)[i]);
        if (!spline->get_IsInitialized())
            spline->RefreshImmediately();
        TrackLayerFile(scratch, spline->get_name(), TrackLayerQuiet(BendyBakedFactory::Create(spline.Get(), toLayer, 1000)));
    }
    // The scratch keys are already unique, so Add meets no duplicate in the cleared cache.
    for (System::String* name : *scratch->get_Keys())
        cachedLocalSplines->Add(name, scratch->get_Item(name)->ToArray());
}

TrackLayer::SplineList* TrackLayer::GetAllSplines()
{
    // These are the live spline objects, not the baked copies, with the reference's ahead of the
    // custom ones. The list is new on each call, so a caller may change it; without a reference it
    // holds the custom splines alone.
    auto* all = ScriptRuntime::New<SplineList>();
    if (ObjectAlive(_refTrack))
    {
        auto* splines = ScriptRuntime::New<TrackRefBase::SplineList>();
        _refTrack->FindAllConnectedSplines(splines, true);
        for (int32_t i = 0; i < splines->get_Count(); ++i)
            all->Add(splines->get_Item(i));
    }
    ScriptRuntime::ArrayOf<BendySpline*>* custom = GetCustomSplines();
    for (int32_t i = 0; i < custom->get_Length(); ++i)
        all->Add((*custom)[i]);
    return all;
}

TrackLayer::SplineList* TrackLayer::GetAllLaneSplines()
{
    // Custom splines are never included, and a missing reference gives an empty list and not null.
    auto* lanes = ScriptRuntime::New<SplineList>();
    if (!ObjectAlive(_refTrack))
        return lanes;
    auto* splines = ScriptRuntime::New<TrackRefBase::SplineList>();
    _refTrack->FindConnectedLaneSplines(splines, true);
    for (int32_t i = 0; i < splines->get_Count(); ++i)
        lanes->Add(splines->get_Item(i));
    return lanes;
}

ScriptRuntime::ArrayOf<BendySpline*>* TrackLayer::GetCustomSplines()
{
    // Inactive objects are left out, so a group switched off by SetRefTrack yields an empty array.
    // The search covers the whole hierarchy below the group, not just its direct children.
    return TrackLayerAllUnder<BendySpline>(get_customSplineGroup(), false);
}

TrackLayer::BakedArray* TrackLayer::FindCachedLocalSplines(System::String* splineName)
{
    BakedArray* found = nullptr;
    // The name is tested before the lookup because a dictionary does not accept a null key. The
    // caller gets the same null for a missing cache as for an unknown name.
    if (cachedLocalSplines == nullptr || System::String::IsNullOrEmpty(splineName) ||
        !cachedLocalSplines->TryGetValue(splineName, found))
        return nullptr;
    return found;
}

IBendyBaked* TrackLayer::FindCachedLocalSpline(System::String* splineName)
{
    BakedArray* found = FindCachedLocalSplines(splineName);
    // Where several splines share the name, the first one filed wins, so a reference spline hides
    // a custom one of the same name.
    return found != nullptr && found->get_Length() > 0 ? (*found)[0] : nullptr;
}

BendySpline* TrackLayer::FindCustomWorldSpline(System::String* splineName)
{
    OrrinEngine::Transform* child = get_customSplineGroup()->Find(splineName);
    // The result is null both when there is no such child and when the child carries no spline.
    return ObjectAlive(child) ? child->get_gameObject()->GetComponent<BendySpline>().Get() : nullptr;
}

TrackLayer::SplineList* TrackLayer::FindCustomWorldSplines(System::String* splineName)
{
    auto* found = ScriptRuntime::New<SplineList>();
    Ref<OrrinEngine::Transform> group(get_customSplineGroup());
    for (int32_t i = 0; i < group->get_childCount(); ++i)
    {
        Ref<OrrinEngine::Transform> child(group->GetChild(i));
        // Looks at direct children and does not ask whether they are active, so it can return
        // splines that GetCustomSplines leaves out.
        if (!System::String::Equals(child->get_name(), splineName))
            continue;
        if (BendySpline* spline = child->get_gameObject()->GetComponent<BendySpline>().Get())
            found->Add(spline);
    }
    return found;
}

System::String* TrackLayer::GetDefaultSpline()
{
    // A dynamic reference names its own alignment spline. Any other must be set and have at least
    // one input, whose alignment control point leads to the spline that owns it.
    if (auto* dynamic = ScriptRuntime::As<DynamicTrackRef>(reinterpret_cast<System::Object*>(_refTrack)))
        return Ref<TrackRefSpline>(dynamic->get_alignmentSpline())->get_name();
    Ref<TrackRefBase> ref(_refTrack);
    Ref<TrackRefConnectionPoint> input(ref->inputs->get_Item(0));
    return Ref<BendySplineSegment>(input->alignmentSplineCP)->get_Spline()->get_name();
}

bool TrackLayer::AreCustomSplinesAllowed()
{
    // No reference answers false here, although SetRefTrack leaves the custom group active in that
    // case.
    return ObjectAlive(_refTrack) &&
           ScriptRuntime::As<StaticTrackRef>(reinterpret_cast<System::Object*>(_refTrack)) != nullptr;
}

float TrackLayer::PositionToTF(Vector3 worldPos)
{
    return LocalPositionToTF(get_transform()->InverseTransformPoint(worldPos));
}

float TrackLayer::LocalPositionToTF(Vector3 localPos)
{
    // A layer without length has no parameter along it.
    if (_dynamicLength <= 0)
        return 0.0f;
    // The result is not clamped. With a length of 50, z = 12.5 gives 0.25, z = 60 gives 1.2, and a
    // point behind the origin gives a negative value.
    return localPos.z / float(_dynamicLength);
}

Vector3 TrackLayer::TFToPosition(float layerTf)
{
    // The inverse of PositionToTF for points on the layer's axis: 0.25 of a length of 50 is the
    // distance 12.5. A layer without length maps every parameter to its origin.
    return DistanceToPosition(_dynamicLength > 0 ? layerTf * float(_dynamicLength) : 0.0f);
}

Vector3 TrackLayer::DistanceToPosition(float distance)
{
    return get_transform()->TransformPoint(Vector3(0.0f, 0.0f, distance));
}

float TrackLayer::PositionToDynamicDistance(Vector3 worldPos)
{
    // Reads the local z alone and does not use _dynamicLength, so it works for static layers too.
    // It may be negative or lie beyond the layer's end.
    return get_transform()->InverseTransformPoint(worldPos).z;
}

Vector2 TrackLayer::PositionToLayerOffset(Vector3 worldPos)
{
    const Vector3 local = get_transform()->InverseTransformPoint(worldPos);
    return Vector2(local.x, local.y);
}

void TrackLayer::DeformObject(bool atomicPlacementCheck, OrrinEngine::GameObject* src, float targetStartDist,
                              float targetEndDist, OrrinEngine::Transform* parentObjectsTo,
                              IBendyBaked* instanceAlignSpline, float layerCenterX, float layerCenterY, float startZ,
                              float endZ, float targetStartTf, float targetLengthTf)
{
    Ref<OrrinEngine::GameObject> source(src);
    ScriptRuntime::ArrayOf<OrrinEngine::MeshFilter*>* filters =
        reinterpret_cast<ScriptRuntime::ArrayOf<OrrinEngine::MeshFilter*>*>(
            source->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<OrrinEngine::MeshFilter>(), true));
    // All or nothing: the farthest reach of the meshes is measured before anything is placed, so a
    // refused object leaves no partial result. Colliders are not measured.
    if (atomicPlacementCheck)
    {
        // Starting from 0 means that an object lying wholly behind the layer's origin, or one
        // without meshes, counts as having no reach.
        float extent = 0.0f;
        for (int32_t i = 0; i < filters->get_Length(); ++i)
        {
            Ref<OrrinEngine::MeshFilter> filter((*filters)[i]);
            OrrinEngine::Mesh* mesh = filter->get_sharedMesh();
            if (!ObjectAlive(mesh))
                continue;
            const OrrinEngine::Bounds b = mesh->get_bounds();
            const OrrinEngine::Matrix4x4 toWorld = filter->get_transform()->get_localToWorldMatrix();
            // Each bit of the corner number picks the sign on one axis: corner 5, binary 101, is
            // +x, -y, +z. All eight are tried because a rotated mesh may reach farthest with any
            // of them.
            for (int corner = 0; corner < 8; ++corner)
            {
                const Vector3 e = b.get_extents();
                const Vector3 p = b.get_center() + Vector3((corner & 1) ? e.x : -e.x, (corner & 2) ? e.y : -e.y,
                                                           (corner & 4) ? e.z : -e.z);
                extent = std::max(extent, PositionToDynamicDistance(toWorld.MultiplyPoint3x4(p)));
            }
        }
        // Touching the end is allowed: start 10 with a reach of 4 fits an end of 14 but not one of
        // 13. In this negated form a target distance that is not a number also leaves the object
        // out.
        if (!(targetStartDist + extent <= targetEndDist))
            return;
    }
    // The range along z is passed on as a start and a length, not as two ends: startZ 5 and endZ
    // 20 become 5 and 15.
    for (int32_t i = 0; i < filters->get_Length(); ++i)
        DeformToSpline::DeformMesh(parentObjectsTo, nullptr, dynamicFillMode, instanceAlignSpline, (*filters)[i], false,
                                   layerCenterX, layerCenterY, startZ, endZ - startZ, targetStartTf, targetLengthTf,
                                   nullptr);
    ScriptRuntime::ArrayOf<OrrinEngine::Collider*>* colliders =
        reinterpret_cast<ScriptRuntime::ArrayOf<OrrinEngine::Collider*>*>(
            source->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<OrrinEngine::Collider>(), true));
    // Colliders are not bent like the meshes. Each supported one gets a stand-alone copy centred
    // on its own object, and those copies are what is laid along the spline; unsupported kinds are
    // skipped.
    auto* copies = ScriptRuntime::New<DeformToSpline::ObjectList>(colliders->get_Length());
    for (int32_t i = 0; i < colliders->get_Length(); ++i)
        if (OrrinEngine::GameObject* copy = TrackLayerColliderCopy((*colliders)[i]))
            copies->Add(copy);
    if (copies->get_Count() > 0)
        DeformToSpline::DuplicateObjectsAlong(parentObjectsTo, dynamicFillMode, instanceAlignSpline, copies,
                                              layerCenterX, layerCenterY, startZ, endZ - startZ, targetStartTf,
                                              targetLengthTf);
    // The copies served only as sources for the call above. They are destroyed after it, since
    // otherwise they would remain in the scene at their authored places.
    for (int32_t i = 0; i < copies->get_Count(); ++i)
        OrrinEngine::Object::DestroyImmediate(copies->get_Item(i));
}

IBendyBaked* TrackLayer::DeformCustomSplineToCurveWithCPs(IBendyBaked* guide, BendySpline* reference,
                                                          float guideStartTf, float guideLengthTf)
{
    Ref<IBendyBaked> g(guide);
    Ref<BendySpline> r(reference);
    // The window is turned from curve parameters into distances, because the control points are
    // measured by distance along the layer and the two can then be added.
    const float startDist = g->TFToDistance(guideStartTf);
    const float endDist = g->TFToDistance(guideStartTf + guideLengthTf);
    auto* positions = ScriptRuntime::New<System::Collections::Generic::List<Vector3>>();
    auto* rotations = ScriptRuntime::New<System::Collections::Generic::List<Quaternion>>();
    auto* points = r->get_ControlPoints();
    for (int32_t i = 0; i < r->get_ControlPointCount(); ++i)
    {
        Ref<BendySplineSegment> cp(points->get_Item(i));
        const Vector3 p = cp->get_Position();
        // The layer's origin corresponds to the start of the guide window: with a start distance
        // of 30, a control point at z = 8 lands at 38.
        const float d = startDist + PositionToDynamicDistance(p);
        // The first point at or past the window's end closes the curve and the rest are dropped,
        // so the control points must run forward along the layer. A spline that ends earlier keeps
        // all its points and gets no extra one.
        if (endDist <= d)
        {
            // The last point: clamped onto the end of the guide window.
            const float tf = r->GetNearestPointTF(DistanceToPosition(endDist - startDist));
            const Vector2 offset = PositionToLayerOffset(r->Interpolate(tf));
            const Quaternion o = r->GetOrientationFast(tf);
            const float t = guideStartTf + guideLengthTf;
            const Vector3 at = DeformToSpline::Interpolate(g.Get(), t);
            const Quaternion turn = DeformToSpline::GetOrientationFast(g.Get(), t);
            // The guide's orientation turns the sideways offset, so the point keeps its side and
            // height relative to the guide through bends.
            positions->Add(at + turn * Vector3(offset.x, offset.y, 0.0f));
            rotations->Add(turn * o);
            break;
        }
        const float tf = g->DistanceToTF(d);
        const Vector2 offset = PositionToLayerOffset(p);
        const Vector3 at = DeformToSpline::Interpolate(g.Get(), tf);
        const Quaternion turn = DeformToSpline::GetOrientationFast(g.Get(), tf);
        positions->Add(at + turn * Vector3(offset.x, offset.y, 0.0f));
        // The control point's own rotation is applied first and the guide's after it. Positions
        // and rotations are added in pairs, so the two arrays stay the same length.
        rotations->Add(turn * Ref<OrrinEngine::Transform>(cp->get_Transform())->get_rotation());
    }
    return BendyBakedFactory::Create(positions->ToArray(), rotations->ToArray(), r->Granularity);
}

void TrackLayer::DrawGizmos(bool selected)
{
    if (!ObjectAlive(_refTrack))
        return;
    // Everything drawn below is in layer space: the axis line, the cached splines and the pipe
    // section. Without this matrix they would appear around the world's origin.
    OrrinEngine::Gizmos::set_matrix(get_transform()->get_localToWorldMatrix());
    OrrinEngine::Gizmos::set_color(OrrinEngine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    if (get_isRefTrackDynamic())
        OrrinEngine::Gizmos::DrawLine(Vector3(), Vector3(0.0f, 0.0f, float(_dynamicLength)));
    // Until the cache has been built there are no splines to show, and just the axis of a dynamic
    // layer is drawn.
    if (cachedLocalSplines != nullptr)
        for (BakedArray* baked : *cachedLocalSplines->get_Values())
            for (int32_t j = 0; j < baked->get_Length(); ++j)
                Ref<IBendyBaked>((*baked)[j])->DrawGizmos(selected, OrrinEngine::Color(0.0f, 1.0f, 0.0f, 1.0f), -1);
    if (showPipeBend)
        DrawPipeBend();
}

void TrackLayer::DrawPipeBend()
{
    // The cross-section is the hero's own profile: with no hero there is none to show.
    IRunnerView* hero = GetGrumController();
    if (hero == nullptr)
        return;
    constexpr int32_t kSegments = 30;
    constexpr float kUpLength = 0.25f;
    const float w = hero->PipeTiltMax();
    OrrinEngine::Gizmos::set_color(OrrinEngine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    // Each segment's end is the next one's start: the section's points are taken once.
    Vector3 points[kSegments + 1];
    Quaternion tilts[kSegments + 1];
    // There are 31 points for 30 segments, evenly spread from -w to w: h = 0 gives -w, h = 15
    // gives 0 and h = 30 gives w. With w = 60 the step is 4.
    for (int32_t h = 0; h <= kSegments; ++h)
        TrackObjectData::GetPipeOffset(2.0f * w * float(h) / float(kSegments) - w, points[h], tilts[h]);
    for (int32_t h = 0; h < kSegments; ++h)
    {
        OrrinEngine::Gizmos::DrawLine(points[h], points[h + 1]);
        // The short line starts at the middle of the segment but takes its direction from the tilt
        // at the segment's first point, which turns local up.
        const Vector3 middle = (points[h] + points[h + 1]) * 0.5f;
        OrrinEngine::Gizmos::DrawLine(middle, middle + tilts[h] * Vector3(0.0f, kUpLength, 0.0f));
    }
}

void TrackLayer::DrawHandle(OrrinEngine::Matrix4x4, Vector3, System::String*) {}

void TrackLayer::GizmosDrawLine(System::Collections::Generic::List<Vector3>* pPoints)
{
    Ref<System::Collections::Generic::List<Vector3>> points(pPoints);
    // The line is left open: four points give three segments. An empty list or a single point
    // draws nothing.
    for (int32_t i = 0; i + 1 < points->get_Count(); ++i)
        OrrinEngine::Gizmos::DrawLine(points->get_Item(i), points->get_Item(i + 1));
}
}
