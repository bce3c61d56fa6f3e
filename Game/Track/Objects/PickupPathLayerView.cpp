/*
 * Previews a row of pickups on its track layer. A refresh computes the pose of each pickup in the
 * layer's space; a build makes a line mesh of two thin tubes, one along the spline and one along
 * the offset path, and collects the meshes of the pickup model. Drawing and gizmos join the stored
 * poses with the layer's present matrix, so they need a refresh for the poses and a build for the
 * meshes, and skip what is not there. Destroying empties the meshes but keeps their holders for
 * the next build.
 */
#include "Game/Track/Objects/PickupPathLayerView.h"

#include "Game/GameImage.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Splines/BendySplineExtensions.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Objects/PickupPathData.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Pieces/MeshVisualiser.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>
#include <cmath>

namespace Game
{

using OrrinEngine::Matrix4x4;
using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;
using ScriptRuntime::Ref;

PickupPathData* PickupPathLayerView::get_pathData()
{
    // Null when the view's data is of another class, which is why the refresh and the build test
    // the result.
    return ScriptRuntime::As<PickupPathData>(reinterpret_cast<System::Object*>(get_data()));
}

System::String* PickupPathLayerView::PathTypeName()
{
    PickupPathData* path = get_pathData();
    return path != nullptr && path->skyPickup ? ScriptRuntime::Literal<"PathSky">() : ScriptRuntime::Literal<"Path">();
}

void PickupPathLayerView::PathRefreshData()
{
    BaseRefreshData();
    TrackLayer* layer = get_parent();
    IBendyBaked* spline = FindCachedLocalSpline();
    // UpdateTargetPositions uses all three without testing them. When one is missing, the poses of
    // the last refresh stay.
    if (ObjectAlive(layer) && spline != nullptr && get_pathData() != nullptr)
        UpdateTargetPositions(spline, layer->get_transform()->get_localToWorldMatrix());
}

void PickupPathLayerView::UpdateTargetPositions(IBendyBaked* pSpline, Matrix4x4 splineTransform)
{
    Ref<IBendyBaked> spline(pSpline);
    Ref<PickupPathData> path(get_pathData());
    Ref<OrrinEngine::Transform> layer(get_parent()->get_transform());
    // Two parallel lists, made anew on each refresh; index i is one pickup in both.
    targetLayerPos = ScriptRuntime::New<System::Collections::Generic::List<Vector3>>();
    targetLayerRot = ScriptRuntime::New<System::Collections::Generic::List<Quaternion>>();
    const float start = path->get_layerSplineDist();
    // The row stops at the end of the spline: from 8 with a zone of 10 on a spline of length 15,
    // end is 15, and a spacing of 4 lays pickups at 8 and 12.
    const float end = std::min(spline->get_Length(), start + path->zoneLength);
    // Turns a rotation from the spline's space into the layer's: out to the world by the spline's
    // transform, then back by the layer's inverse.
    const Quaternion toLayer = Quaternion::Inverse(layer->get_rotation()) * Matrix44_GetRotation::GetRotation(splineTransform);
    // s is the distance along the spline and t the distance within the row. The offset curves are
    // read at t, so a row keeps its shape wherever it starts. For a spacing of zero or less s
    // would never pass end, and the break at the bottom is what ends the loop.
    for (float s = start, t = 0.0f; s <= end; s += path->spacing, t += path->spacing)
    {
        // The spline is sampled by its own parameter, not by distance, so each step is converted
        // to keep the pickups evenly spaced.
        const float tf = spline->DistanceToTF(s);
        const Vector3 local = layer->InverseTransformPoint(splineTransform.MultiplyPoint3x4(spline->InterpolateFast(tf)));
        const Quaternion r = toLayer * spline->GetOrientationFast(tf);
        Vector3 posOffset;
        Quaternion rotOffset = Quaternion::get_identity();
        path->GetPickupSplineOffset(t, posOffset, rotOffset);
        // The offset is given in the frame of the spline point, so r has to turn it into the
        // layer's space before it is added.
        targetLayerPos->Add(local + r * posOffset);
        targetLayerRot->Add(r * rotOffset);
        // A spacing this small would lay thousands of previews; one shows where the row starts.
        if (path->spacing < PickupPathData::MinSpacing)
            break;
    }
}

void PickupPathLayerView::PathGetObjectPosition(Vector3& pos, Quaternion& rot, Vector3& scale)
{
    rot = Quaternion::get_identity();
    // The object's position is that of the row's first pickup, at distance 0. The data must be a
    // path record here, as the result is used directly.
    get_pathData()->GetPickupSplineOffset(0.0f, pos, rot);
    OffsetToWorld(pos, rot, scale);
}

void PickupPathLayerView::PathBuildVisualisation()
{
    TrackLayer* layer = get_parent();
    IBendyBaked* found = FindCachedLocalSpline();
    PickupPathData* path = get_pathData();
    if (!ObjectAlive(layer) || found == nullptr || path == nullptr)
        return;
    Ref<IBendyBaked> spline(found);
    const float startTf = spline->DistanceToTF(path->get_layerSplineDist());
    const float endTf = spline->DistanceToTF(path->get_layerSplineDist() + path->zoneLength);
    // The mesh is reused, and UpdateLineVisualisation adds to what it holds. It has to be emptied
    // by PathDestroyVisualisation between builds, or the tubes would pile up.
    if (!ObjectAlive(lineVisualisation))
        lineVisualisation = ScriptRuntime::New<OrrinEngine::Mesh>();
    // Sample counts grow with the zone, rounded up: a length of 10 gives 50 samples for the offset
    // path and 20 for the plain spline. A length of 0 gives none, and no tube is made.
    const int32_t metres = int32_t(std::ceil(path->zoneLength));
    const Matrix4x4 toWorld = layer->get_transform()->get_localToWorldMatrix();
    UpdateLineVisualisation(lineVisualisation, spline.Get(), toWorld, startTf, endTf, 5 * metres, 0.05f, true);
    UpdateLineVisualisation(lineVisualisation, spline.Get(), toWorld, startTf, endTf, 2 * metres, 0.05f, false);
    OrrinEngine::GameObject* model = GetModelPrefab();
    if (!ObjectAlive(model))
        return;
    if (pickupVisualiser == nullptr)
        pickupVisualiser = ScriptRuntime::New<MeshVisualiser>();
    // The model's own placement is taken out, so that each preview is placed by its row pose
    // alone.
    pickupVisualiser->BuildGameObject(model, model->get_transform()->get_worldToLocalMatrix());
}

void PickupPathLayerView::UpdateLineVisualisation(OrrinEngine::Mesh* pMesh, IBendyBaked* pSpline,
                                                  Matrix4x4 splineTransform, float startTf, float endTf,
                                                  int32_t samples, float width, bool useOffset)
{
    // One sample makes no segment, and samples - 1 divides below.
    if (samples < 2)
        return;
    Ref<OrrinEngine::Mesh> mesh(pMesh);
    Ref<IBendyBaked> spline(pSpline);
    Ref<PickupPathData> path(get_pathData());
    Ref<OrrinEngine::Transform> layer(get_parent()->get_transform());
    Ref<ScriptRuntime::ArrayOf<Vector3>> oldVertices(mesh->get_vertices());
    Ref<ScriptRuntime::ArrayOf<Vector3>> oldNormals(mesh->get_normals());
    Ref<ScriptRuntime::ArrayOf<int32_t>> oldTriangles(mesh->get_triangles());
    const int32_t firstVertex = oldVertices != nullptr ? oldVertices->get_Length() : 0;
    const int32_t firstTriangle = oldTriangles != nullptr ? oldTriangles->get_Length() : 0;
    const int32_t normalCount = oldNormals != nullptr ? oldNormals->get_Length() : 0;
    // Each sample adds a square of 4 vertices, and each gap between samples 4 sides of 2
    // triangles, which is 24 indices. For 50 samples that is 200 vertices and 1176 indices after
    // the existing ones.
    Ref<ScriptRuntime::ArrayOf<Vector3>> vertices(ScriptRuntime::ArrayOf<Vector3>::New(firstVertex + 4 * samples));
    Ref<ScriptRuntime::ArrayOf<Vector3>> normals(ScriptRuntime::ArrayOf<Vector3>::New(firstVertex + 4 * samples));
    Ref<ScriptRuntime::ArrayOf<int32_t>> triangles(
        ScriptRuntime::ArrayOf<int32_t>::New(firstTriangle + 24 * (samples - 1)));
    // The normals need one entry per vertex, so missing ones are filled with zero;
    // RecalculateNormals computes them all at the end.
    for (int32_t i = 0; i < firstVertex; ++i)
    {
        vertices->Data()[i] = oldVertices->Data()[i];
        normals->Data()[i] = i < normalCount ? oldNormals->Data()[i] : Vector3();
    }
    for (int32_t i = 0; i < firstTriangle; ++i)
        triangles->Data()[i] = oldTriangles->Data()[i];
    const float h = width / 2.0f;
    // The corners of the tube's cross-section, in order around the square; a width of 0.05 puts
    // them 0.025 from the centre on each axis.
    const Vector3 corners[4] = {{-h, -h, 0.0f}, {h, -h, 0.0f}, {h, h, 0.0f}, {-h, h, 0.0f}};
    const float startDistance = spline->TFToDistance(startTf);
    const Quaternion toLayer = Quaternion::Inverse(layer->get_rotation()) * Matrix44_GetRotation::GetRotation(splineTransform);
    for (int32_t k = 0; k < samples; ++k)
    {
        // Runs from exactly startTf at the first sample to endTf at the last, in even steps of the
        // parameter.
        const float tf = startTf + (endTf - startTf) * float(k) / float(samples - 1);
        const Quaternion q = spline->GetOrientationFast(tf);
        Vector3 point = spline->InterpolateFast(tf);
        Quaternion turn = q;
        if (useOffset)
        {
            Vector3 posOffset;
            Quaternion rotOffset = Quaternion::get_identity();
            // The distance is counted from the row's start, as t is in UpdateTargetPositions, so
            // this tube runs through the previewed pickups.
            path->GetPickupSplineOffset(spline->TFToDistance(tf) - startDistance, posOffset, rotOffset);
            point = point + q * posOffset;
            turn = q * rotOffset;
        }
        // The offset above was added in the spline's space, so one conversion to the layer's space
        // serves both kinds of tube.
        const Vector3 centre = layer->InverseTransformPoint(splineTransform.MultiplyPoint3x4(point));
        const Quaternion r = toLayer * turn;
        for (int32_t c = 0; c < 4; ++c)
            vertices->Data()[firstVertex + 4 * k + c] = centre + r * corners[c];
    }
    int32_t* tri = triangles->Data() + firstTriangle;
    for (int32_t k = 0; k + 1 < samples; ++k)
        for (int32_t c = 0; c < 4; ++c)
        {
            // a and b are neighbouring corners of one square, and adding 4 gives the same corners
            // on the next. The modulo closes the last side: for k = 0 and c = 3 in an empty mesh,
            // a is 3 and b is 0, giving triangles 3, 0, 4 and 4, 7, 3.
            const int32_t a = firstVertex + 4 * k + c;
            const int32_t b = firstVertex + 4 * k + (c + 1) % 4;
            *tri++ = a;
            *tri++ = b;
            *tri++ = b + 4;
            *tri++ = b + 4;
            *tri++ = a + 4;
            *tri++ = a;
        }
    // The vertices go in before the triangles that index them, and the normals are computed once
    // both are there.
    mesh->set_vertices(vertices.Get());
    mesh->set_normals(normals.Get());
    mesh->set_triangles(triangles.Get());
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    mesh->Optimize();
}

void PickupPathLayerView::PathDrawVisualisation()
{
    BaseDrawVisualisation();
    TrackLayer* layer = get_parent();
    if (!ObjectAlive(layer))
        return;
    // The poses are stored in the layer's space, so taking its matrix at each draw lets the
    // preview follow a moved layer without a refresh.
    const Matrix4x4 toWorld = layer->get_transform()->get_localToWorldMatrix();
    if (pickupVisualiser != nullptr && targetLayerPos != nullptr)
        for (int32_t i = 0; i < targetLayerPos->get_Count(); ++i)
            pickupVisualiser->DrawMeshes(toWorld * Matrix4x4::TRS(targetLayerPos->get_Item(i),
                                                                  targetLayerRot->get_Item(i), Vector3(1.0f, 1.0f, 1.0f)));
    if (!ObjectAlive(lineVisualisation))
        return;
    for (int32_t submesh = 0; submesh < lineVisualisation->get_subMeshCount(); ++submesh)
        OrrinEngine::Graphics::DrawMesh(lineVisualisation, toWorld, nullptr, 0, nullptr, submesh);
}

void PickupPathLayerView::PathDrawGizmos(bool selected)
{
    BaseDrawGizmos(selected);
    TrackLayer* layer = get_parent();
    if (!ObjectAlive(layer) || pickupVisualiser == nullptr || targetLayerPos == nullptr)
        return;
    const Matrix4x4 toWorld = layer->get_transform()->get_localToWorldMatrix();
    for (int32_t i = 0; i < targetLayerPos->get_Count(); ++i)
        pickupVisualiser->DrawGizmos(toWorld * Matrix4x4::TRS(targetLayerPos->get_Item(i), targetLayerRot->get_Item(i),
                                                              Vector3(1.0f, 1.0f, 1.0f)));
}

void PickupPathLayerView::PathDestroyVisualisation()
{
    BaseDestroyVisualisation();
    // The mesh object stays and only its content goes, which gives the next build an empty mesh to
    // add to.
    if (ObjectAlive(lineVisualisation))
        lineVisualisation->Clear();
    if (pickupVisualiser != nullptr)
        pickupVisualiser->DestroyMeshes();
}

}

SCRIPT_DEFINE_CLASS(Game::PickupPathLayerView, Game::TrackObjectLayerView, "", "PickupPathLayerView",
                    Game::GetScriptImage)
{
    using Self = Game::PickupPathLayerView;
    using namespace ScriptRuntime;
    // All four are derived from the record and the spline by a refresh or a build, so none is
    // saved with the view.
    SCRIPT_FIELD(lineVisualisation, kFieldNotSerialized);
    SCRIPT_FIELD(pickupVisualiser, kFieldNotSerialized);
    SCRIPT_FIELD(targetLayerPos, kFieldNotSerialized);
    SCRIPT_FIELD(targetLayerRot, kFieldNotSerialized);
    SCRIPT_METHOD(get_pathData);
    SCRIPT_METHOD(UpdateTargetPositions);
    SCRIPT_METHOD(UpdateLineVisualisation);
    builder.Override<&Self::PathTypeName>("GetTrackObjectTypeName");
    builder.Override<&Self::PathNoType>("GetExpectedModelType");
    builder.Override<&Self::PathNoType>("GetExpectedCollisionType");
    builder.Override<&Self::PathAwake>("Awake");
    builder.Override<&Self::PathOnDestroy>("OnDestroy");
    builder.Override<&Self::PathRefreshData>("RefreshData");
    builder.Override<&Self::PathGetObjectPosition>("GetObjectPosition");
    builder.Override<&Self::PathBuildVisualisation>("BuildVisualisation");
    builder.Override<&Self::PathDrawVisualisation>("DrawVisualisation");
    builder.Override<&Self::PathDrawGizmos>("DrawGizmos");
    builder.Override<&Self::PathDestroyVisualisation>("DestroyVisualisation");
}
