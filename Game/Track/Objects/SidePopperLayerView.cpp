/*
 * Prepares a side popper's record for use on a layer and draws its preview. PopperRefreshData
 * brings the record's values into range, and PopperCalculateRangeAndOriginFromModel measures how
 * far the pop reaches along z. PopperBuildVisualisation fills two arrays that share the carriage
 * index, one of meshes and one of collisions; DrawCarriages reads them for both the mesh preview
 * and the gizmos, and PopperDestroyVisualisation drops them. A carriage's pose is the spline's
 * pose at the layer distance, plus the record's pop offset, plus its place in the chain.
 */
#include "Game/Track/Objects/SidePopperLayerView.h"

#include "Game/GameImage.h"
#include "Game/Shared/Extensions/HierarchyBounds.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Splines/BendySplineExtensions.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Objects/SidePopperData.h"
#include "Game/Track/Objects/SidePopperModel.h"
#include "Game/Track/Objects/SidePopperTrackView.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Objects/TrackSystemHelper.h"
#include "Game/Track/Objects/TriggerObjectData.h"
#include "Game/Track/Pieces/MeshVisualiser.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Maths/Gizmos.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game
{

using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

SidePopperData* SidePopperLayerView::get_popperData()
{
    // The cast gives null when the layer's data is of another type, so the refresh, range and
    // drawing methods test the result before using it.
    return ScriptRuntime::As<SidePopperData>(reinterpret_cast<System::Object*>(get_data()));
}

System::String* SidePopperLayerView::PopperTypeName()
{
    return ScriptRuntime::Literal<"Side">();
}

// A carriage's model can do without this component at run time: the track view still moves it, but
// turns no wheels.
System::Type* SidePopperLayerView::PopperModelType()
{
    return ScriptRuntime::TypeObjectOf<SidePopperModel>();
}

// The track view reads each carriage's length from this component and ends the chain at a carriage
// whose collision lacks it.
System::Type* SidePopperLayerView::PopperCollisionType()
{
    return ScriptRuntime::TypeObjectOf<SidePopperCollision>();
}

// The number is the full length of the record's array, not cut to the 20 a view holds, so 25
// carriages show as "25x Carriage". Without an array the name is just the prefix and a space.
void SidePopperLayerView::PopperRefreshName()
{
    SidePopperData* popper = get_popperData();
    if (popper == nullptr)
        return;
    std::string name = ScriptRuntime::ToUtf8(GetLayerPrefixName()) + " ";
    if (popper->carriages != nullptr)
        name += std::to_string(popper->carriages->get_Length()) + "x Carriage";
    OrrinEngine::ScriptBehaviour::get_gameObject()->set_name(System::String::New(name));
}

void SidePopperLayerView::PopperRefreshData()
{
    BaseRefreshData();
    SidePopperData* popper = get_popperData();
    if (popper == nullptr)
        return;
    // The start and end offsets are the direction times these distances, with the sign already
    // built in. A negative value would put the start or the end on the wrong side of the place.
    if (popper->overrunDistance < 0.0f)
        popper->overrunDistance = 0.0f;
    if (popper->startDistance < 0.0f)
        popper->startDistance = 0.0f;
    // Offsets and chain spacing scale with the direction's length: (2, 0, 0) with a startDistance
    // of 20 would start 40 away. A length within 0.01 of 1 is left as it is, so repeated refreshes
    // don't keep rewriting the value.
    if (std::fabs(popper->direction.get_magnitude() - 1.0f) > 0.01f)
        popper->direction = popper->direction.get_normalized();
}

// Measures the model's bounds at both ends of the pop and returns their joint extent along z. The
// path is straight, so the two ends cover everything between them. With direction (0, 0, -1),
// startDistance 20, overrunDistance 10, no further offsets and a model reaching 2 either way, the
// start lies at z 20 and the end at -10, giving min -12 and max 22.
void SidePopperLayerView::PopperCalculateRangeAndOriginFromModel(OrrinEngine::GameObject* model, float& min, float& max)
{
    // Set before the checks, so a missing record, model or mesh leaves an empty range at the
    // origin.
    min = max = 0.0f;
    SidePopperData* popper = get_popperData();
    if (popper == nullptr || !OrrinEngine::Object::op_Implicit(model))
        return;
    // The true includes inactive children, so hidden parts count towards the range too.
    auto* filters = reinterpret_cast<ScriptRuntime::ArrayOf<OrrinEngine::MeshFilter*>*>(
        model->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<OrrinEngine::MeshFilter>(), true));
    if (filters->get_Length() == 0)
        return;
    // A direction of zero length has no rotation to look along, so the identity stands in for it.
    const Vector3 direction = popper->direction;
    const Quaternion turn = (direction.get_sqrMagnitude() > 0.0f ? Quaternion::LookRotation(direction)
                                                                 : Quaternion::get_identity()) *
                            Quaternion::Euler(popper->get_splineOffsetRot());
    // Only x and y of the spline offset are used; its z does not shift the range.
    const Vector3 offset(popper->get_splineOffsetPos().x, popper->get_splineOffsetPos().y, 0.0f);
    // Takes the meshes into the model root's own space first, so where the root itself stands has
    // no effect on the range.
    const OrrinEngine::Matrix4x4 toModel = model->get_transform()->get_worldToLocalMatrix();
    // Where the carriage is at the start and at the end of its pop.
    OrrinEngine::Bounds joined = GameObject_Bounds::MeshBounds(
        filters, OrrinEngine::Matrix4x4::TRS(popper->get_startOffset() + offset, turn, Vector3(1, 1, 1)) * toModel);
    joined.Encapsulate(GameObject_Bounds::MeshBounds(
        filters, OrrinEngine::Matrix4x4::TRS(popper->get_endOffset() + offset, turn, Vector3(1, 1, 1)) * toModel));
    min = joined.get_min().z;
    max = joined.get_max().z;
}

// A pop offset of zero gives the popper's place itself, not its start or end, before OffsetToWorld
// carries it on to the world.
void SidePopperLayerView::PopperGetObjectPosition(Vector3& pos, Quaternion& rot, Vector3& scale)
{
    rot = Quaternion::get_identity();
    get_popperData()->GetSidePopperOffsetFor(Vector3(), pos, rot);
    OffsetToWorld(pos, rot, scale);
}

// Both arrays get one slot for each carriage in the record, and a slot whose paths, model or
// collision can't be had stays null. That keeps the index equal to the carriage's number, which
// DrawCarriages relies on to pair meshes with collisions.
void SidePopperLayerView::PopperBuildVisualisation()
{
    TrackLayer* layer = get_parent();
    SidePopperData* popper = get_popperData();
    if (!ObjectAlive(layer) || popper == nullptr || popper->carriages == nullptr)
        return;
    const int32_t count = popper->carriages->get_Length();
    carriageMeshes = ScriptRuntime::ArrayOf<MeshVisualiser*>::New(count);
    carriageCollision = ScriptRuntime::ArrayOf<SidePopperCollision*>::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        ModelCollisionPaths* paths = (*popper->carriages)[i];
        if (paths == nullptr)
            continue;
        OrrinEngine::GameObject* model = layer->LoadThemedPrefab(paths->model);
        if (ObjectAlive(model))
        {
            auto* meshes = ScriptRuntime::New<MeshVisualiser>();
            // The root's inverse matrix makes the meshes relative to the root, so the placement
            // given when drawing is the whole transform.
            meshes->BuildGameObject(model, model->get_transform()->get_worldToLocalMatrix());
            (*carriageMeshes)[i] = meshes;
        }
        OrrinEngine::GameObject* collision = layer->LoadThemedPrefab(paths->collision);
        if (ObjectAlive(collision))
            (*carriageCollision)[i] = collision->GetComponent<SidePopperCollision>().Get();
    }
}

// Clearing the arrays makes DrawCarriages return early until the next build, and a second call
// finds nothing left to destroy.
void SidePopperLayerView::PopperDestroyVisualisation()
{
    BaseDestroyVisualisation();
    if (carriageMeshes != nullptr)
        for (MeshVisualiser* meshes : *carriageMeshes)
            if (meshes != nullptr)
                meshes->DestroyMeshes();
    carriageMeshes = nullptr;
    carriageCollision = nullptr;
}

// Only carriageMeshes is tested for null, because carriageCollision is created and cleared along
// with it.
void SidePopperLayerView::DrawCarriages(bool gizmoMode)
{
    TrackLayer* layer = get_parent();
    SidePopperData* popper = get_popperData();
    IBendyBaked* found = FindCachedLocalSpline();
    if (!ObjectAlive(layer) || popper == nullptr || carriageMeshes == nullptr || found == nullptr)
        return;
    ScriptRuntime::Ref<IBendyBaked> spline(found);
    const OrrinEngine::Matrix4x4 toWorld = layer->get_transform()->get_localToWorldMatrix();
    const Quaternion layerRotation = Matrix44_GetRotation::GetRotation(toWorld);
    const float tf = spline->DistanceToTF(popper->get_layerSplineDist());
    const Vector3 p = spline->InterpolateFast(tf);
    const Quaternion q = spline->GetOrientationFast(tf);
    Vector3 offsetPos;
    Quaternion offsetRot = Quaternion::get_identity();
    popper->GetSidePopperSplineOffset(visualiseDistanceFromGrum, offsetPos, offsetRot);
    // The lengths array below has a fixed size, so carriages past the 20th are not drawn.
    const int32_t count = std::min(carriageMeshes->get_Length(), SidePopperTrackView::kMaxCarriages);
    float lengths[SidePopperTrackView::kMaxCarriages] = {};
    for (int32_t i = 0; i < count; ++i)
    {
        SidePopperCollision* collision = (*carriageCollision)[i];
        // A carriage without collision counts as length 0 and the chain goes on: with lengths 4, 0
        // and 6 the third sits 2 + 3 = 5 back from the first. The track view would stop at the
        // second.
        lengths[i] = collision != nullptr ? collision->length : 0.0f;
        const Vector3 chain = popper->direction * SidePopperTrackView::ChainOffset(lengths, i);
        // The offsets are in the spline's frame, so q turns them before the layer's matrix takes
        // the point to the world. The layer's scale therefore affects where a carriage stands but
        // not its size, which stays 1.
        const OrrinEngine::Matrix4x4 placement = OrrinEngine::Matrix4x4::TRS(
            toWorld.MultiplyPoint3x4(p + q * (offsetPos + chain)), layerRotation * q * offsetRot, Vector3(1.0f, 1.0f, 1.0f));
        MeshVisualiser* meshes = (*carriageMeshes)[i];
        if (meshes != nullptr && gizmoMode)
            meshes->DrawGizmos(placement);
        else if (meshes != nullptr)
            meshes->DrawMeshes(placement);
        if (gizmoMode && collision != nullptr)
            collision->DrawGizmosForTransform(placement, true);
    }
    OrrinEngine::Gizmos::set_matrix(OrrinEngine::Matrix4x4::get_identity());
}

// Adds to the carriages a yellow line from the pop's start to its end and a box at the point that
// sets it off.
void SidePopperLayerView::PopperDrawGizmos(bool selected)
{
    BaseDrawGizmos(selected);
    DrawCarriages(true);
    TrackLayer* layer = get_parent();
    SidePopperData* popper = get_popperData();
    IBendyBaked* found = FindCachedLocalSpline();
    if (!ObjectAlive(layer) || popper == nullptr || found == nullptr)
        return;
    ScriptRuntime::Ref<IBendyBaked> spline(found);
    const OrrinEngine::Matrix4x4 toWorld = layer->get_transform()->get_localToWorldMatrix();
    const float tf = spline->DistanceToTF(popper->get_layerSplineDist());
    const Vector3 p = spline->InterpolateFast(tf);
    const Quaternion q = spline->GetOrientationFast(tf);
    Vector3 startPos, endPos;
    Quaternion startRot = Quaternion::get_identity(), endRot = Quaternion::get_identity();
    popper->GetSidePopperOffsetFor(popper->get_startOffset(), startPos, startRot);
    popper->GetSidePopperOffsetFor(popper->get_endOffset(), endPos, endRot);
    // Lifts both ends of the line one unit along the spline's own up, which also holds where the
    // track banks.
    const Vector3 up = q * Vector3(0.0f, 1.0f, 0.0f);
    const Vector3 from = toWorld.MultiplyPoint3x4(p + q * startPos + up);
    const Vector3 to = toWorld.MultiplyPoint3x4(p + q * endPos + up);
    OrrinEngine::Gizmos::set_matrix(OrrinEngine::Matrix4x4::get_identity());
    OrrinEngine::Gizmos::set_color(OrrinEngine::Color(1.0f, 0.92f, 0.016f, 1.0f));
    OrrinEngine::Gizmos::DrawRay(from, to - from);
    // Where the hero is when the pop sets off; orange when that lies before the layer starts.
    const float activator = popper->get_layerSplineDist() - popper->GetActivatorDistance();
    // The activator is a distance along the layer. At 100 with startDistance 20 and speedFactor 2
    // it is 100 - 10 = 90; a popper at 5 gives -5 and an orange box.
    const float at = spline->DistanceToTF(activator);
    // With the spline's pose in the matrix, the box can be drawn at the origin and still turns
    // with the track.
    OrrinEngine::Gizmos::set_matrix(toWorld * OrrinEngine::Matrix4x4::TRS(spline->InterpolateFast(at),
                                                                           spline->GetOrientationFast(at),
                                                                           Vector3(1.0f, 1.0f, 1.0f)));
    OrrinEngine::Gizmos::set_color(activator < 0.0f ? OrrinEngine::Color(1.0f, 0.6f, 0.0f, 1.0f)
                                                    : OrrinEngine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    const Vector3 size = TriggerObjectData::get_kDefaultTriggerSize();
    OrrinEngine::Gizmos::DrawWireCube(Vector3(), size);
    OrrinEngine::Gizmos::DrawCube(Vector3(), size);
    OrrinEngine::Gizmos::set_matrix(OrrinEngine::Matrix4x4::get_identity());
}

}

// The strings are the names the overrides are bound under and differ from the C++ names, so
// renaming a Popper method must leave them alone. The two carriage arrays are not serialized,
// since PopperBuildVisualisation makes them anew.
SCRIPT_DEFINE_CLASS(Game::SidePopperLayerView, Game::TrackObjectLayerView, "", "SidePopperLayerView",
                    Game::GetScriptImage)
{
    using Self = Game::SidePopperLayerView;
    SCRIPT_FIELD(visualiseDistanceFromGrum);
    SCRIPT_METHOD(get_popperData);
    builder.Override<&Self::PopperTypeName>("GetTrackObjectTypeName");
    builder.Override<&Self::PopperModelType>("GetExpectedModelType");
    builder.Override<&Self::PopperCollisionType>("GetExpectedCollisionType");
    builder.Override<&Self::PopperRefreshName>("RefreshName");
    builder.Override<&Self::PopperRefreshData>("RefreshData");
    builder.Override<&Self::PopperCalculateRangeAndOriginFromModel>("CalculateRangeAndOriginFromModel");
    using namespace ScriptRuntime;
    SCRIPT_FIELD(carriageCollision, kFieldNotSerialized);
    SCRIPT_FIELD(carriageMeshes, kFieldNotSerialized);
    SCRIPT_METHOD(DrawCarriages);
    builder.Override<&Self::PopperAwake>("Awake");
    builder.Override<&Self::PopperOnDestroy>("OnDestroy");
    builder.Override<&Self::PopperGetObjectPosition>("GetObjectPosition");
    builder.Override<&Self::PopperBuildVisualisation>("BuildVisualisation");
    builder.Override<&Self::PopperDestroyVisualisation>("DestroyVisualisation");
    builder.Override<&Self::PopperDrawVisualisation>("DrawVisualisation");
    builder.Override<&Self::PopperDrawGizmos>("DrawGizmos");
}
