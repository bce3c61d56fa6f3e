/*
 * Checks that the deformable objects of a track layer, bent by the layer onto a dynamic piece, end
 * up where the views already built on that piece put them. For each active record a straight copy
 * of its model and collision is made, the layer bends it under a temporary root, and the result is
 * compared with the record's views in world space, first by the box around the meshes and then by
 * collider centres. Each record yields one refusal text or an empty string, and its copies are
 * destroyed before the next record is bent.
 */
#include "Tools/DataBuilder/Content/TrackLayerBends.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Deform/MeshDestroyer.h"
#include "Game/Track/Objects/DeformableObj.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Pieces/DynamicTrack.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Transform/Transform.h"

namespace
{
using OrrinEngine::Vector3;
using ScriptRuntime::Ref;

// Two bends of one model may sample the path differently; a few centimetres apart is the same place.
constexpr float kTrackLayerBendTolerance = 0.05f;

// While empty is set, min and max mean nothing: the first vertex replaces both, so the origin
// never slips into the box. One box can gather several roots, one call after another.
struct TrackLayerBendBox
{
    bool empty = true;
    Vector3 min, max;
};

// Where the meshes under root lie, in world space, added to box.
void TrackLayerBendMeshBox(OrrinEngine::GameObject* root, TrackLayerBendBox& box)
{
    auto* filters = reinterpret_cast<ScriptRuntime::ArrayOf<OrrinEngine::MeshFilter*>*>(
        root->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<OrrinEngine::MeshFilter>(), true));
    for (OrrinEngine::MeshFilter* filter : *filters)
    {
        OrrinEngine::Mesh* mesh = filter->get_sharedMesh();
        if (!OrrinEngine::Object::op_Implicit(mesh))
            continue;
        // The bent copy and the views hang under different parents, so their vertices can only be
        // compared once they are in world space.
        const OrrinEngine::Matrix4x4 toWorld = filter->get_transform()->get_localToWorldMatrix();
        for (const Vector3& vertex : *Ref<ScriptRuntime::ArrayOf<Vector3>>(mesh->get_vertices()))
        {
            const Vector3 p = toWorld.MultiplyPoint3x4(vertex);
            box.min = box.empty ? p : Vector3(std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z));
            box.max = box.empty ? p : Vector3(std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z));
            box.empty = false;
        }
    }
}

// The largest shift of any of the six faces. Boxes running in x from 0 to 2 and from 0.03 to 2.1,
// alike otherwise, give 0.1, which is over the tolerance. Only the outer limits count, not the
// shape between them.
float TrackLayerBendGap(const TrackLayerBendBox& a, const TrackLayerBendBox& b)
{
    return std::max({std::fabs(a.min.x - b.min.x), std::fabs(a.min.y - b.min.y), std::fabs(a.min.z - b.min.z),
                     std::fabs(a.max.x - b.max.x), std::fabs(a.max.y - b.max.y), std::fabs(a.max.z - b.max.z)});
}

std::string TrackLayerBendMetres(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f m", double(value));
    return text;
}

// The world centres of the box, sphere and capsule colliders under root: the kinds a bend carries along.
std::vector<Vector3> TrackLayerBendColliderCentres(OrrinEngine::GameObject* root)
{
    // Collected in world space like the mesh boxes; a collider's centre is local to its own
    // transform. Colliders of other kinds are left out on both sides of the comparison.
    std::vector<Vector3> centres;
    auto* colliders = reinterpret_cast<ScriptRuntime::ArrayOf<OrrinEngine::Collider*>*>(
        root->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<OrrinEngine::Collider>(), true));
    for (OrrinEngine::Collider* collider : *colliders)
    {
        auto* object = reinterpret_cast<System::Object*>(collider);
        Vector3 centre;
        if (auto* box = ScriptRuntime::As<OrrinEngine::BoxCollider>(object))
            centre = box->get_center();
        else if (auto* sphere = ScriptRuntime::As<OrrinEngine::SphereCollider>(object))
            centre = sphere->get_center();
        else if (auto* capsule = ScriptRuntime::As<OrrinEngine::CapsuleCollider>(object))
            centre = capsule->get_center();
        else
            continue;
        centres.push_back(collider->get_transform()->TransformPoint(centre));
    }
    return centres;
}

// How far the farthest of the bent collisions stands from the nearest of the view's.
float TrackLayerBendColliderGap(const std::vector<Vector3>& bent, const std::vector<Vector3>& placed)
{
    float gap = 0.0f;
    for (const Vector3& b : bent)
    {
        // With no placed centres the gap stays 0, so a record whose views have none of these
        // colliders is not refused for it. Bent centres at 0 and 10 against placed ones at 0.02
        // and 9.9 give 0.02 and 0.1, so 0.1 in all. A placed centre without a bent one near it
        // does not count.
        float nearest = placed.empty() ? 0.0f : std::numeric_limits<float>::max();
        for (const Vector3& p : placed)
            nearest = std::min(nearest, (b - p).get_magnitude());
        gap = std::max(gap, nearest);
    }
    return gap;
}

// A copy of the prefab standing where parent stands.
OrrinEngine::GameObject* TrackLayerBendCopy(OrrinEngine::GameObject* prefab, OrrinEngine::Transform* parent)
{
    Ref<OrrinEngine::GameObject> copy(reinterpret_cast<OrrinEngine::GameObject*>(
        OrrinEngine::Object::Instantiate(reinterpret_cast<OrrinEngine::Object*>(prefab))));
    // The parent is set without keeping the world position, then the prefab's own offset and turn
    // are cleared; its local scale stays.
    copy->get_transform()->SetParent(parent, false);
    copy->get_transform()->set_localPosition(Vector3());
    copy->get_transform()->set_localRotation(OrrinEngine::Quaternion::get_identity());
    return copy.Get();
}

// One deformable bent onto the path; what is wrong with it, or nothing.
std::string TrackLayerBendOne(Game::TrackLayer* layer, Game::DeformableObjData* record, Game::IBendyBaked* path,
                              OrrinEngine::Transform* builtGroup)
{
    const std::string name = ScriptRuntime::ToUtf8(record->get_name());
    OrrinEngine::GameObject* prefab = layer->LoadThemedPrefab(record->get_modelPrefabPath());
    if (!OrrinEngine::Object::op_Implicit(prefab))
        return std::string(); // the test build has refused the model already
    Ref<OrrinEngine::GameObject> model(TrackLayerBendCopy(prefab, record->get_transform().Get()));
    // The collision is optional. It hangs under the model, so it is bent together with it and goes
    // when the model is destroyed.
    if (OrrinEngine::GameObject* collision = layer->LoadThemedPrefab(record->get_collisionPrefabPath()))
        TrackLayerBendCopy(collision, model->get_transform().Get());
    Ref<OrrinEngine::GameObject> bent(ScriptRuntime::New<OrrinEngine::GameObject>(System::String::New("Bent " + name)));
    // The layer does the bending itself, over the whole path from 0 to its length, with the
    // record's own placement check. Whatever it places becomes a child of bent.
    layer->DeformObject(record->atomicPlacementCheck, model.Get(), 0.0f, path->get_Length(), bent->get_transform().Get(),
                        path, 0.0f, 0.0f, 0.0f, float(layer->get_dynamicLength()), 0.0f, 1.0f);
    std::string refusal;
    // No child under bent means that the layer placed nothing, which is how an object that does
    // not fit shows itself.
    if (bent->get_transform()->get_childCount() == 0)
        refusal = "'" + name + "' does not fit its piece, whose path is " + TrackLayerBendMetres(path->get_Length()) +
                  " long: it would reach past the end";
    else
    {
        // A layer repeated along the piece has a view of the record per repeat, each named after it.
        TrackLayerBendBox layerBend, viewBend;
        TrackLayerBendMeshBox(bent.Get(), layerBend);
        std::vector<Vector3> placed;
        // The views are matched by name among the group's direct children, and the repeats are
        // merged into one box and one list of centres. Records of one layer therefore need names
        // that tell them apart.
        for (int32_t i = 0; i < builtGroup->get_childCount(); ++i)
            if (OrrinEngine::Transform* view = builtGroup->GetChild(i);
                System::String::op_Equality(view->get_name(), record->get_name()))
            {
                TrackLayerBendMeshBox(view->get_gameObject().Get(), viewBend);
                const std::vector<Vector3> centres = TrackLayerBendColliderCentres(view->get_gameObject().Get());
                placed.insert(placed.end(), centres.begin(), centres.end());
            }
        // Without a view of that name, or without meshes in it, there is nothing to compare with
        // and the gap counts as 0.
        const float gap = viewBend.empty ? 0.0f : TrackLayerBendGap(layerBend, viewBend);
        // The run stretches a deformable's collision along the piece without bending it, so on a bend a collision
        // away from the object's start stands off the bent model, where the hero would hit what he cannot see.
        const float collisionGap = TrackLayerBendColliderGap(TrackLayerBendColliderCentres(bent.Get()), placed);
        // The meshes are judged first, so a collision is reported only when the model itself lies
        // within 0.05 m of its view.
        if (gap > kTrackLayerBendTolerance)
            refusal = "'" + name + "' bent onto its piece by its layer lies " + TrackLayerBendMetres(gap) +
                      " from where its view bends it";
        else if (collisionGap > kTrackLayerBendTolerance)
            refusal = "'" + name + "' has a collision that the run leaves " + TrackLayerBendMetres(collisionGap) +
                      " off its bent model";
    }
    // A refused object passes through here too, so neither the bent copies nor the straight model
    // stay behind in the scene. The only earlier return comes before anything is created.
    DestroyBentCopies(bent.Get());
    OrrinEngine::Object::DestroyImmediate(reinterpret_cast<OrrinEngine::Object*>(model.Get()));
    return refusal;
}
} // namespace

void DestroyBentCopies(OrrinEngine::GameObject* root)
{
    auto* destroyers = reinterpret_cast<ScriptRuntime::ArrayOf<Game::MeshDestroyer*>*>(
        root->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<Game::MeshDestroyer>(), true));
    // The meshes have to go before root, because the components that name them are destroyed with
    // it. Clearing the field leaves a destroyer no mesh to release a second time.
    for (Game::MeshDestroyer* destroyer : *destroyers)
        if (OrrinEngine::Object::op_Implicit(destroyer->meshToDestroy))
        {
            OrrinEngine::Object::DestroyImmediate(destroyer->meshToDestroy);
            destroyer->meshToDestroy = nullptr;
        }
    OrrinEngine::Object::DestroyImmediate(reinterpret_cast<OrrinEngine::Object*>(root));
}

std::vector<std::string> CheckDeformablesBentOntoPiece(Game::TrackBase* piece, Game::TrackLayer* layer,
                                                       OrrinEngine::Transform* builtGroup)
{
    std::vector<std::string> refusals;
    // An empty list means either that every deformable agrees or that there was nothing to check:
    // a piece that is not dynamic, no built group, or no path for the layer's default spline.
    if (ScriptRuntime::As<Game::DynamicTrack>(reinterpret_cast<System::Object*>(piece)) == nullptr ||
        !OrrinEngine::Object::op_Implicit(builtGroup))
        return refusals;
    Game::IBendyBaked* path = piece->GetCachedSpline(layer->GetDefaultSpline());
    if (path == nullptr)
        return refusals;
    // Held until the function returns, since every record is bent along this same path.
    Ref<Game::IBendyBaked> held(path);
    auto* records = reinterpret_cast<ScriptRuntime::ArrayOf<Game::DeformableObjData*>*>(
        layer->get_trackObjects()->get_gameObject()->GetComponentsInChildren(
            ScriptRuntime::TypeObjectOf<Game::DeformableObjData>(), true));
    for (Game::DeformableObjData* record : *Ref<ScriptRuntime::ArrayOf<Game::DeformableObjData*>>(records))
        if (record->get_gameObject()->get_activeSelf())
            if (std::string refusal = TrackLayerBendOne(layer, record, path, builtGroup); !refusal.empty())
                refusals.push_back(refusal);
    return refusals;
}
