/*
 * Builds the mesh, the post poses and the post count of a bent board by running script-runtime
 * objects inside the build and copying the results out as plain data. The three entry points share
 * one helper that bakes the piece's path and one that makes a short straight copy of the piece, so
 * they work from the same curve and slab length. For the mesh, a reference object is made and
 * woken, deformed along the curve, read back and destroyed. Whatever the caller needs must be
 * copied out before that teardown.
 */
#include "Tools/DataBuilder/Content/TrackBoardMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Game/Splines/BendyBakedFactory.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Deform/DeformToSpline.h"
#include "Game/Track/Deform/DeformToSplineReference.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tools/DataBuilder/Content/TrackLayerBends.h"
#include "Tools/DataBuilder/Content/TrackPieceSource.h"

// A dynamic piece's board is a straight slab repeated and bent along the piece's path by the game's own
// deformation, so the board and the lanes the piece bends when it is built follow one curve. The slab is a
// reference object whose deformation reference measures the stretch that repeats; its edge posts are copied
// along the path with it.
namespace
{
using OrrinEngine::GameObject;
using OrrinEngine::Vector3;
using ScriptRuntime::ArrayOf;
using ScriptRuntime::Ref;

constexpr float kBentBoardSlab = 10.0f;
constexpr int kBentBoardSlabRows = 10;
// Both the board and its posts get their path from BentBoardPath, so a change here reaches both
// alike.
constexpr int kBentBoardGranularity = 20;

Game::IBendyBaked* BentBoardPath(const TrackPieceSource& piece)
{
    const int count = TrackPiecePathControlPointCount(piece);
    auto* positions = ArrayOf<Vector3>::New(count);
    auto* rotations = ArrayOf<OrrinEngine::Quaternion>::New(count);
    for (int i = 0; i < count; ++i)
    {
        // Samples are evenly spread with both ends included: a count of 5 gives 0, 0.25, 0.5, 0.75
        // and 1. The casts come before the division, which in integers would give 0 for each point
        // but the last.
        const TrackPiecePose pose = TrackPiecePathAt(piece, float(i) / float(count - 1));
        positions->Data()[i] = Vector3(pose.position.x, pose.position.y, pose.position.z);
        rotations->Data()[i] = OrrinEngine::Quaternion(pose.rotation.x, pose.rotation.y, pose.rotation.z, pose.rotation.w);
    }
    return Game::BendyBakedFactory::Create(positions, rotations, kBentBoardGranularity);
}

// Element i of the result is the conversion of values[i], so arrays made from the board's parallel
// vectors still match by index. An empty vector gives an array of length zero.
template <class To, class From>
ArrayOf<To>* BentBoardArray(const std::vector<From>& values, To (*convert)(const From&))
{
    auto* array = ArrayOf<To>::New(int32_t(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        array->Data()[i] = convert(values[i]);
    return array;
}

Vector3 BentBoardVector(const Vector3f& v)
{
    return Vector3(v.x, v.y, v.z);
}

OrrinEngine::Color BentBoardColour(const ColorRGBAf& c)
{
    return OrrinEngine::Color(c.r, c.g, c.b, c.a);
}

// Clearing dynamic and shift leaves a straight piece to build the slab from. Its length is capped,
// never stretched: a piece of length 25 gives a slab of 10, a piece of length 6 gives one of 6.
TrackPieceSource BentBoardStraight(const TrackPieceSource& piece)
{
    TrackPieceSource straight = piece;
    straight.dynamic = false;
    straight.shift = 0.0f;
    straight.length = std::min(kBentBoardSlab, piece.length);
    return straight;
}

// The straight slab as the reference object the board is bent from, with its measure of the slab.
GameObject* BentBoardReference(const TrackBoard& slab)
{
    Ref<GameObject> object(ScriptRuntime::New<GameObject>(System::String::New("Board Slab")));
    Ref<OrrinEngine::Mesh> mesh(ScriptRuntime::New<OrrinEngine::Mesh>());
    mesh->set_name(System::String::New("Board Slab"));
    mesh->set_vertices(BentBoardArray(slab.positions, &BentBoardVector));
    mesh->set_normals(BentBoardArray(slab.normals, &BentBoardVector));
    mesh->set_colors(BentBoardArray(slab.colours, &BentBoardColour));
    // The indices go over unchanged, which holds because the vertex arrays above keep the slab's
    // order.
    auto* triangles = ArrayOf<int32_t>::New(int32_t(slab.triangles.size()));
    std::copy(slab.triangles.begin(), slab.triangles.end(), triangles->Data());
    mesh->SetTriangles(triangles, 0);
    // The mesh has to be on the filter before the deformation reference is added and woken below,
    // since that is where the measure is taken from.
    object->AddComponent<OrrinEngine::MeshFilter>()->set_sharedMesh(mesh.Get());
    // The build runs no player loop, so the reference is woken here: it measures its slab from the mesh.
    object->AddComponent<Game::DeformToSplineReference>()->Awake();
    return object.Get();
}

// The slab's deformation reference and the bent copy's mesh destroyer register scripts of their own, which no file
// of the build holds: they go again with the objects.
class BentBoardScripts
{
public:
    // Takes its copy of the script set at construction, so it must exist before the first scripted
    // object is made. Without a scripting manager both ends of the guard do nothing.
    BentBoardScripts() : m_Manager(GetScriptingManagerPtr())
    {
        if (m_Manager != nullptr)
            m_Saved = m_Manager->GetScriptSet();
    }
    ~BentBoardScripts()
    {
        if (m_Manager != nullptr)
            m_Manager->GetScriptSet() = m_Saved;
    }
    // A copied guard would write the saved set back a second time when its own life ended, so
    // copying is ruled out.
    BentBoardScripts(const BentBoardScripts&) = delete;
    BentBoardScripts& operator=(const BentBoardScripts&) = delete;

private:
    ScriptingManager* m_Manager;
    ScriptingManager::ScriptSet m_Saved;
};
} // namespace

TrackBoard BendTrackBoard(const TrackPieceSource& piece)
{
    // Declared first so that it is destroyed last: the script set is put back only after the
    // objects below have been destroyed and their Refs released.
    const BentBoardScripts scripts;
    const TrackPieceSource straight = BentBoardStraight(piece);
    Ref<Game::IBendyBaked> path(BentBoardPath(piece));
    Ref<GameObject> reference(BentBoardReference(MakeTrackBoard(straight, kBentBoardSlabRows)));
    Ref<Game::DeformToSplineReference> slab = reference->GetComponent<Game::DeformToSplineReference>();
    Ref<GameObject> bent(ScriptRuntime::New<GameObject>(System::String::New("Bent Board")));
    // The repeated stretch is given by the slab's repeatMinZ and repeatLengthZ, so the reference
    // must be awake by now. The bent mesh comes back as a child of the transform passed in, not as
    // a return value.
    Game::DeformToSpline::DeformMesh(bent->get_transform().Get(), nullptr, Game::DeformFillMode::RepeatAndScale,
                                     path.Get(), reference->GetComponent<OrrinEngine::MeshFilter>().Get(), false, 0.0f,
                                     0.0f, slab->repeatMinZ, slab->repeatLengthZ, 0.0f, 1.0f, nullptr);
    TrackBoard board;
    // The bounds are worked out from the piece, not from the bent mesh, and are set before the
    // child check, so a board without geometry still has them.
    board.bounds = BentTrackBoardBounds(piece);
    // None when the repeated slab would not fit a mesh: the deformation has said so.
    if (bent->get_transform()->get_childCount() > 0)
    {
        Ref<OrrinEngine::Mesh> mesh = Ref<OrrinEngine::MeshFilter>(
            bent->get_transform()->GetChild(0)->GetComponent<OrrinEngine::MeshFilter>())->get_sharedMesh();
        Ref<ArrayOf<Vector3>> positions(mesh->get_vertices());
        Ref<ArrayOf<Vector3>> normals(mesh->get_normals());
        Ref<ArrayOf<OrrinEngine::Color>> colours(mesh->get_colors());
        // One index reads all three arrays, so the bent mesh must carry a normal and a colour for
        // each position.
        for (int32_t i = 0; i < positions->get_Length(); ++i)
        {
            const Vector3 p = (*positions)[i];
            const Vector3 n = (*normals)[i];
            const OrrinEngine::Color c = (*colours)[i];
            board.Add(Vector3f(p.x, p.y, p.z), Vector3f(n.x, n.y, n.z), ColorRGBAf(c.r, c.g, c.b, c.a));
        }
        // The vertices were added in mesh order to a board that started empty, so the triangle
        // indices need no offset.
        Ref<ArrayOf<int32_t>> triangles(mesh->GetTriangles(0));
        board.triangles.assign(triangles->Data(), triangles->Data() + triangles->get_Length());
    }
    // The board now holds plain copies of everything read from the mesh, so the script objects can
    // go.
    DestroyBentCopies(bent.Get());
    // The slab mesh is reached through the reference's filter, so it has to be destroyed before
    // the reference object itself.
    OrrinEngine::Object::DestroyImmediate(
        reinterpret_cast<OrrinEngine::Object*>(reference->GetComponent<OrrinEngine::MeshFilter>()->get_sharedMesh()));
    OrrinEngine::Object::DestroyImmediate(reinterpret_cast<OrrinEngine::Object*>(reference.Get()));
    return board;
}

// Asks the deformation how many slabs it would lay, without making any objects. It passes the same
// path, fill mode and slab length as BentTrackBoardPosts, so a change to one of these belongs in
// both.
int BentTrackBoardPostCount(const TrackPieceSource& piece)
{
    const TrackPieceSource straight = BentBoardStraight(piece);
    Ref<Game::IBendyBaked> path(BentBoardPath(piece));
    // MeasureStretch fills all four of these, but only the repeat count is used.
    Vector3 start;
    float startDistance = 0.0f, lengthScale = 0.0f;
    int32_t repeats = 0;
    Game::DeformToSpline::MeasureStretch(Game::DeformFillMode::RepeatAndScale, path.Get(), 0.0f, 1.0f, straight.length,
                                         start, startDistance, lengthScale, repeats);
    // Each repeat carries one post on either edge: 3 repeats give 6 posts.
    return 2 * repeats;
}

// Sets up one pair of template posts on the straight slab, lets the deformation copy them along
// the path, and returns the poses of the copies. The templates' own poses are not in the result.
std::vector<TrackPiecePose> BentTrackBoardPosts(const TrackPieceSource& piece)
{
    const TrackPieceSource straight = BentBoardStraight(piece);
    // Only the bounds are wanted here, for the two edges, so the row count is left at its default.
    const AABB slab = MakeTrackBoard(straight).bounds;
    Ref<Game::IBendyBaked> path(BentBoardPath(piece));
    Ref<Game::DeformToSpline::ObjectList> posts(ScriptRuntime::New<Game::DeformToSpline::ObjectList>(2));
    // A post on either edge half way along the slab, standing on the board's top.
    for (float x : {slab.GetMin().x, slab.GetMax().x})
    {
        Ref<GameObject> post(ScriptRuntime::New<GameObject>(System::String::New("Post")));
            // Half the post height puts the middle of the post that far above zero; a slab of
            // length 10 puts it at z 5.
            post->get_transform()->set_position(Vector3(x, kTrackBoardPostHeight * 0.5f, straight.length * 0.5f));
            posts->Add(post.Get());
    }
    Ref<GameObject> copies(ScriptRuntime::New<GameObject>(System::String::New("Posts")));
    Game::DeformToSpline::DuplicateObjectsAlong(copies->get_transform().Get(), Game::DeformFillMode::RepeatAndScale,
                                                path.Get(), posts.Get(), 0.0f, 0.0f, 0.0f, straight.length, 0.0f,
                                                1.0f);
    std::vector<TrackPiecePose> poses;
    Ref<OrrinEngine::Transform> group = copies->get_transform();
    // The copies are the children of a group object made just above, so each child is one post.
    // Position and rotation are read relative to that group.
    for (int32_t i = 0; i < group->get_childCount(); ++i)
    {
        Ref<OrrinEngine::Transform> copy(group->GetChild(i));
        const Vector3 p = copy->get_localPosition();
        const OrrinEngine::Quaternion q = copy->get_localRotation();
        poses.push_back({Vector3f(p.x, p.y, p.z), Quaternionf(q.x, q.y, q.z, q.w)});
    }
    // The poses are plain values by now, so destroying the copies does not touch the result.
    OrrinEngine::Object::DestroyImmediate(reinterpret_cast<OrrinEngine::Object*>(copies.Get()));
    // The templates were handed over in a list and not placed under the group here, so they are
    // destroyed one by one.
    for (int32_t i = 0; i < posts->get_Count(); ++i)
        OrrinEngine::Object::DestroyImmediate(reinterpret_cast<OrrinEngine::Object*>(posts->get_Item(i)));
    return poses;
}
