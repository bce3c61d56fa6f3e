/*
 * Bends meshes, objects and other splines along a guide spline. The common idea is that a
 * reference's z becomes a distance along the spline, while x and y become an offset in the
 * spline's frame at that distance. For meshes, MeasureStretch finds the length to fill and how
 * many repeats go in, BendChannels computes the vertices, and CreateMeshFilterForMesh wraps the
 * result in a new object. The spline functions sample guide poses over a window of the guide's
 * parameter and write them to control points or to a newly baked spline.
 */
#include "Game/Track/Deform/DeformToSpline.h"

#include "Game/GameImage.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Splines/BendyBaked.h"
#include "Game/Splines/BendyBakedFactory.h"
#include "Game/Splines/BendySpline.h"
#include "Game/Splines/BendySplineSegment.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Deform/DeformToSplineReference.h"
#include "Game/Track/Deform/MeshDestroyer.h"
#include "Game/Track/TrackLog.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Gizmos.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Maths/Vector4.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Game
{

using OrrinEngine::Color;
using OrrinEngine::Color32;
using OrrinEngine::Mesh;
using OrrinEngine::Quaternion;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;
using OrrinEngine::Vector4;
using ScriptRuntime::ArrayOf;
using ScriptRuntime::Ref;

namespace
{

// A channel's output: its reference array repeated, or empty when the reference has none.
template <class T>
ArrayOf<T>* DeformRepeatedChannel(ArrayOf<T>* reference, int32_t iterations)
{
    // A null array and an empty one are treated alike, so the output is a valid array in both
    // cases.
    const int32_t length = reference != nullptr ? reference->get_Length() : 0;
    return ArrayOf<T>::New(length > 0 ? length * iterations : 0);
}

// A position and rotation on a spline. Change the rotation through SetRotation, because Turn reads
// only the matrix and would otherwise go on using the old one.
struct DeformPose
{
    Vector3 position;
    Quaternion rotation = Quaternion::get_identity();
    // The rotation's matrix, made once a pose, so that a vertex and its normal turn without it being rebuilt;
    // the terms are the rotation operator's own, so the results are the same to the bit.
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

    // Expands a unit quaternion into a matrix stored row by row. A quarter turn about y, about (0,
    // 0.707, 0, 0.707), gives the rows (0, 0, 1), (0, 1, 0), (-1, 0, 0), so Turn takes +z to +x.
    void SetRotation(const Quaternion& q)
    {
        rotation = q;
        const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
        const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
        const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
        const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
        const float terms[9] = {1.0f - (yy + zz), xy - wz, xz + wy, xy + wz, 1.0f - (xx + zz),
                                yz - wx,          xz - wy, yz + wx, 1.0f - (xx + yy)};
        std::copy(terms, terms + 9, m);
    }
    // Rotates without adding the position, which is why it serves for offsets and for normals.
    Vector3 Turn(const Vector3& p) const
    {
        return Vector3(m[0] * p.x + m[1] * p.y + m[2] * p.z, m[3] * p.x + m[4] * p.y + m[5] * p.z,
                       m[6] * p.x + m[7] * p.y + m[8] * p.z);
    }
};

// The pose at a distance along a baked spline, held at the end control points within the margin; consecutive
// vertices at one distance (rings authored across z) reuse the last pose.
class DeformPoseCache
{
public:
    // The cast leaves m_Baked null when the spline is some other kind of IBendyBaked, and At then
    // goes through the interface. The fast flag affects only how positions are interpolated;
    // rotations use GetOrientationFast either way.
    DeformPoseCache(IBendyBaked* spline, float margin, bool fast)
        : m_Spline(spline), m_Baked(ScriptRuntime::As<BendyBaked>(reinterpret_cast<System::Object*>(spline))),
          m_Margin(margin), m_Fast(fast)
    {
    }

    // The result refers to the one stored pose, so it must be used before At is called with a
    // different distance. The stored distance starts at infinity, which no finite distance equals,
    // so the first such call works the pose out.
    const DeformPose& At(float distance)
    {
        if (distance == m_LastDistance)
            return m_Pose;
        m_LastDistance = distance;
        // The baked spline is asked directly: through its interface every vertex would pay three dispatches.
        if (m_Baked != nullptr)
            Pose(*m_Baked, distance);
        else
            Pose(*m_Spline, distance);
        return m_Pose;
    }

private:
    // A template, so the same steps compile both for the concrete class and for the interface.
    template <class S>
    void Pose(S& spline, float distance)
    {
        const float tf = spline.DistanceToTF(distance);
        // With a margin of 0.1, a tf of 0.05 takes the first control point, 0.95 takes the last,
        // and 0.5 is interpolated. Vertices lying beyond either end are therefore held at that
        // end's pose.
        if (tf > m_Margin && tf < 1.0f - m_Margin)
        {
            m_Pose.position = m_Fast ? spline.InterpolateFast(tf) : spline.Interpolate(tf);
            m_Pose.SetRotation(spline.GetOrientationFast(tf));
        }
        else
        {
            const int32_t cp = tf <= m_Margin ? 0 : spline.get_ControlPointCount() - 1;
            m_Pose.position = spline.GetControlPointPos(cp);
            m_Pose.SetRotation(spline.GetControlPointRot(cp));
        }
    }

    IBendyBaked* m_Spline;
    BendyBaked* m_Baked;
    float m_Margin;
    bool m_Fast;
    float m_LastDistance = std::numeric_limits<float>::infinity();
    DeformPose m_Pose;
};

// The channels of a reference mesh, fetched once (the getters copy).
DeformChannels DeformChannelsOf(Mesh* mesh)
{
    DeformChannels c;
    c.vertices = mesh->get_vertices();
    c.normals = mesh->get_normals();
    c.uv = mesh->get_uv();
    c.tangents = mesh->get_tangents();
    c.uv2 = mesh->get_uv2();
    c.colors = mesh->get_colors();
    c.colors32 = mesh->get_colors32();
    return c;
}

// Allocates the outputs only. DeformCopyUnbent fills the channels that do not bend, and the
// caller's vertex loop has to write the vertices and normals.
DeformChannels DeformChannelsRepeated(const DeformChannels& from, int32_t iterations)
{
    DeformChannels c;
    c.vertices = DeformRepeatedChannel(from.vertices, iterations);
    c.normals = DeformRepeatedChannel(from.normals, iterations);
    c.uv = DeformRepeatedChannel(from.uv, iterations);
    c.tangents = DeformRepeatedChannel(from.tangents, iterations);
    c.uv2 = DeformRepeatedChannel(from.uv2, iterations);
    c.colors = DeformRepeatedChannel(from.colors, iterations);
    c.colors32 = DeformRepeatedChannel(from.colors32, iterations);
    return c;
}

// Writes the source end to end, so 4 entries repeated 3 times begin at 0, 4 and 8. The target must
// have room for iterations times the source length, which DeformChannelsRepeated provides; an
// empty source copies nothing.
template <class T>
void DeformRepeatInto(ArrayOf<T>* from, ArrayOf<T>* to, int32_t iterations)
{
    const int32_t n = from->get_Length();
    for (int32_t k = 0; k < iterations; ++k)
        std::copy(from->Data(), from->Data() + n, to->Data() + k * n);
}

// What is carried over unchanged into each repeat: uv, tangents (they do not turn), uv2 and the colours. The
// positions and normals are bent vertex by vertex.
void DeformCopyUnbent(const DeformChannels& from, const DeformChannels& to, int32_t iterations)
{
    DeformRepeatInto(from.uv, to.uv, iterations);
    DeformRepeatInto(from.tangents, to.tangents, iterations);
    DeformRepeatInto(from.uv2, to.uv2, iterations);
    DeformRepeatInto(from.colors, to.colors, iterations);
    DeformRepeatInto(from.colors32, to.colors32, iterations);
}

// The mesh without bind poses: a bent copy is not skinned.
void DeformAssign(const DeformChannels& c, Mesh* mesh)
{
    // Vertices go in ahead of the channels that hold one entry for each of them.
    mesh->set_vertices(c.vertices);
    mesh->set_normals(c.normals);
    mesh->set_uv(c.uv);
    mesh->set_tangents(c.tangents);
    mesh->set_uv2(c.uv2);
    mesh->set_colors(c.colors);
    mesh->set_colors32(c.colors32);
}

// Widens the box to take in p. The starting values count as part of it: the bending loops start
// from default vectors, while ExtractSubMesh starts from its first vertex.
void DeformFold(const Vector3& p, Vector3& min, Vector3& max)
{
    min = Vector3(p.x < min.x ? p.x : min.x, p.y < min.y ? p.y : min.y, p.z < min.z ? p.z : min.z);
    max = Vector3(p.x > max.x ? p.x : max.x, p.y > max.y ? p.y : max.y, p.z > max.z ? p.z : max.z);
}

OrrinEngine::Bounds DeformBounds(const Vector3& min, const Vector3& max)
{
    // Bounds takes a centre and a full size: along one axis, -1 to 3 gives centre 1 and size 4.
    return OrrinEngine::Bounds((max - min) * 0.5f + min, max - min);
}

// One bent copy of a mesh, named after it, with its sub-meshes' triangles as they are.
Mesh* DeformSingleCopy(Mesh* source, const DeformChannels& to, const Vector3& min, const Vector3& max)
{
    // Serves the functions that bend a mesh once. The vertices keep their number and order, so the
    // source's triangle indices remain right without shifting.
    Ref<Mesh> mesh(ScriptRuntime::New<Mesh>());
    mesh->set_name(source->get_name());
    DeformAssign(to, mesh.Get());
    const int32_t subMeshes = source->get_subMeshCount();
    mesh->set_subMeshCount(subMeshes);
    for (int32_t s = 0; s < subMeshes; ++s)
        mesh->SetTriangles(source->GetTriangles(s), s);
    // Set after the vertices and triangles, so that the box measured while bending is the one that
    // stays.
    mesh->set_bounds(DeformBounds(min, max));
    return mesh.Get();
}

// A pose on the guide window at parameter tf, displaced by the offset in the guide's frame.
template <class Guide>
void DeformGuidePose(Guide* guide, float tf, Vector2 offset, Vector3& position, Quaternion& rotation)
{
    // The rotation is needed first, because the offset is turned by it before it is added to the
    // position.
    rotation = DeformToSpline::GetOrientationFast(guide, tf);
    position = DeformToSpline::Interpolate(guide, tf) + rotation * Vector3(offset.x, offset.y, 0.0f);
}

// Spreads count poses evenly over the window, both ends included: 5 poses from 0.2 over a length
// of 0.5 land on 0.2, 0.325, 0.45, 0.575 and 0.7. A lone pose ignores the window and the offset,
// and would otherwise divide by zero. Both arrays must hold count entries.
void DeformEqualSpacing(IBendyBaked* guide, int32_t count, Vector2 offset, float startTf, float lengthTf,
                        ArrayOf<Vector3>* positions, ArrayOf<Quaternion>* rotations)
{
    for (int32_t i = 0; i < count; ++i)
    {
        if (count == 1)
        {
            // One point has no spacing: it takes the guide's first pose.
            positions->Data()[i] = guide->GetFirstControlPointPos();
            rotations->Data()[i] = guide->GetFirstControlPointRot();
            continue;
        }
        DeformGuidePose(guide, startTf + lengthTf * float(i) / float(count - 1), offset, positions->Data()[i],
                        rotations->Data()[i]);
    }
}

// Samples into two new arrays on every call and bakes a new spline from them;
// DeformSplineToSplineInto is the variant that reuses its arrays.
IBendyBaked* DeformBakedAlong(IBendyBaked* guide, int32_t count, int32_t granularity, Vector2 offset, float startTf,
                              float lengthTf)
{
    Ref<IBendyBaked> g(guide);
    auto* positions = ArrayOf<Vector3>::New(count);
    auto* rotations = ArrayOf<Quaternion>::New(count);
    DeformEqualSpacing(g.Get(), count, offset, startTf, lengthTf, positions, rotations);
    return BendyBakedFactory::Create(positions, rotations, granularity);
}

void DeformPlaceControlPoint(BendySplineSegment* cp, const Vector3& position, const Quaternion& rotation)
{
    Ref<OrrinEngine::Transform> t(Ref<BendySplineSegment>(cp)->get_Transform());
    t->set_position(position);
    t->set_rotation(rotation);
}
}

// Moves the refresh subscription along with the spline. The handler is removed before it is added,
// so setting the same spline again still leaves a single subscription. Removal works with a newly
// made delegate because delegates are equal when object and method are.
void DeformToSpline::set_spline(BendySpline* value)
{
    auto* handler = RefreshEvent::FromMember<&DeformToSpline::OnSplineRefreshed, RefreshEvent>(this);
    if (ObjectAlive(_spline))
        _spline->remove_OnRefresh(handler);
    if (!OrrinEngine::Object::op_Equality(value, _spline))
        _spline = value;
    if (ObjectAlive(_spline))
        _spline->add_OnRefresh(handler);
}

// Only raises the rebuild flag, and only with autoRebuild on; no mesh is bent inside the spline's
// refresh event.
void DeformToSpline::OnSplineRefreshed(BendySplineBase*)
{
    if (autoRebuild)
        rebuild = true;
}

void DeformToSpline::OnDrawGizmos()
{
    if (!drawSpline || !ObjectAlive(_spline))
        return;
    _spline->RefreshImmediately(true, true, false);
    const int32_t granularity = _spline->Granularity;
    Vector3 previous;
    // Draws one line per step, so a granularity of 4 samples 0, 0.25, 0.5, 0.75 and 1 and gives 4
    // lines. The first sample has no predecessor and just becomes the start of the next line.
    for (int32_t i = 0; i <= granularity; ++i)
    {
        const Vector3 p = _spline->Interpolate(float(i) / float(granularity));
        if (i > 0)
            OrrinEngine::Gizmos::DrawLine(previous, p);
        previous = p;
    }
}

// Within clampDistance of an end, the end control point's own position is used in place of
// interpolation. GetOrientationFast makes the same test, so position and rotation change over at
// the same tf.
Vector3 DeformToSpline::Interpolate(IBendyBaked* spline, float tf)
{
    Ref<IBendyBaked> s(spline);
    if (tf > clampDistance && tf < 1.0f - clampDistance)
        return s->Interpolate(tf);
    // Being past the lower limit here means the upper one was reached, so the last point applies.
    return tf > clampDistance ? s->GetLastControlPointPos() : s->GetFirstControlPointPos();
}

Quaternion DeformToSpline::GetOrientationFast(IBendyBaked* spline, float tf)
{
    Ref<IBendyBaked> s(spline);
    if (tf > clampDistance && tf < 1.0f - clampDistance)
        return s->GetOrientationFast(tf);
    return tf > clampDistance ? s->GetLastControlPointRot() : s->GetFirstControlPointRot();
}

// The same clamping for an unbaked spline, whose end poses come from its list of control points.
// The list must not be empty when tf falls near an end.
Vector3 DeformToSpline::Interpolate(BendySpline* spline, float tf)
{
    Ref<BendySpline> s(spline);
    if (tf > clampDistance && tf < 1.0f - clampDistance)
        return s->Interpolate(tf);
    auto* points = s->get_ControlPoints();
    if (tf > clampDistance)
        return Ref<BendySplineSegment>(points->get_Item(points->get_Count() - 1))->get_Position();
    return Ref<OrrinEngine::Transform>(Ref<BendySplineSegment>(points->get_Item(0))->get_Transform())->get_position();
}

// Mirrors the position overload above, reading the end control point's world rotation from its
// transform.
Quaternion DeformToSpline::GetOrientationFast(BendySpline* spline, float tf)
{
    Ref<BendySpline> s(spline);
    if (tf > clampDistance && tf < 1.0f - clampDistance)
        return s->GetOrientationFast(tf);
    auto* points = s->get_ControlPoints();
    BendySplineSegment* end = tf > clampDistance ? points->get_Item(points->get_Count() - 1) : points->get_Item(0);
    return Ref<OrrinEngine::Transform>(Ref<BendySplineSegment>(end)->get_Transform())->get_rotation();
}

void DeformToSpline::CalculateScaleAndIterations(Mode mode, float targetLength, float refLength, float& lengthScale,
                                                 int32_t& iterations)
{
    // Zeros are the failure result: with no iterations the callers' repeat loops have nothing to
    // do. The test below is written as a negated comparison so that a reference length that is not
    // a number fails it too.
    lengthScale = 0.0f;
    iterations = 0;
    // T / 0 would ask for an endless number of repeats.
    if (!(refLength > 0.0f) || !std::isfinite(targetLength))
    {
        GameLogError("[TrackBuilder] DeformToSpline: cannot fill a length of " + std::to_string(targetLength) +
                     " with a reference of length " + std::to_string(refLength));
        return;
    }
    const float ratio = targetLength / refLength;
    switch (mode)
    {
    case Mode::RepeatAndScale:
        // Rounds to the nearest whole number of repeats and stretches them to fit exactly. Filling
        // 10 with a reference of 3 gives 3 repeats and a scale of (10 - 9) / 3 / 3 + 1, about
        // 1.11. Filling 1 with 3 rounds to 0, is raised to 1 and shrinks to a third.
        iterations = OrrinEngine::Mathf::RoundToInt(ratio);
        if (iterations < 1)
            iterations = 1;
        lengthScale = ((targetLength - float(iterations) * refLength) / refLength) / float(iterations) + 1.0f;
        break;
    case Mode::OnceNoScale:
        iterations = 1;
        lengthScale = 1.0f;
        break;
    case Mode::ScaleToFill:
        iterations = 1;
        // A single copy takes up the whole difference: 10 over 3 is stretched to about 3.33 times
        // its length.
        lengthScale = ratio;
        break;
    case Mode::RepeatNoScale:
        // Drops the fraction, so 10 filled with 3 gets 3 repeats and the last unit stays empty. A
        // target shorter than the reference still gets one full copy, which then runs past the
        // stretch.
        iterations = int32_t(ratio);
        if (iterations < 1)
            iterations = 1;
        lengthScale = 1.0f;
        break;
    }
}

// Works in two independent halves that share one measured stretch. The first bends the filter's
// mesh, repeated as often as the mode asks, into a new object under parentMeshesTo. The second
// places unbent copies of refObjs at the matching spots under parentObjectsTo. Either half is
// skipped when its input is missing, but the spline is always needed.
void DeformToSpline::DeformMesh(OrrinEngine::Transform* parentMeshesTo, OrrinEngine::Transform* parentObjectsTo,
                                Mode mode, IBendyBaked* spline, OrrinEngine::MeshFilter* refMeshFilter, bool hideMesh,
                                float refCenterX, float refCenterY, float refMinZ, float refLengthZ,
                                float targetStartTf, float targetLengthTf, ObjectList* refObjs)
{
    OrrinEngine::Matrix4x4 reference = OrrinEngine::Matrix4x4::get_identity();
    Mesh* refMesh = nullptr;
    OrrinEngine::MeshRenderer* renderer = nullptr;
    OrrinEngine::MeshCollider* collider = nullptr;
    if (ObjectAlive(refMeshFilter))
    {
        refMesh = refMeshFilter->get_sharedMesh();
        // Vertices are taken to world space before bending, so refCenterX, refCenterY and refMinZ
        // have to be world values as well.
        reference = refMeshFilter->get_transform()->get_localToWorldMatrix();
        renderer = refMeshFilter->GetComponent<OrrinEngine::MeshRenderer>().Get();
        collider = refMeshFilter->GetComponent<OrrinEngine::MeshCollider>().Get();
    }
    Ref<IBendyBaked> target(spline);
    Vector3 start;
    float startDistance = 0.0f;
    float lengthScale = 0.0f;
    int32_t iterations = 0;
    MeasureStretch(mode, target.Get(), targetStartTf, targetLengthTf, refLengthZ, start, startDistance, lengthScale,
                   iterations);

    if (ObjectAlive(refMesh))
    {
        const DeformChannels from = DeformChannelsOf(refMesh);
        const int32_t vertexCount = from.vertices->get_Length();
        // Multiplied in 64 bits, since 70,000 vertices repeated 40,000 times would overflow 32.
        // When the limit is passed only the mesh is left out, and the objects below are still
        // placed.
        if (int64_t(vertexCount) * iterations > kMaxVertices)
        {
            // The mesh would drop the vertices and show nothing.
            GameLogError("[TrackBuilder] DeformToSpline: " + TrackText(refMeshFilter->get_name()) + " repeated " +
                             std::to_string(iterations) + " times needs " +
                             std::to_string(int64_t(vertexCount) * iterations) + " vertices, more than a mesh holds (" +
                             std::to_string(kMaxVertices) + ")",
                         reinterpret_cast<System::Object*>(refMeshFilter->get_gameObject().Get()));
        }
        else
        {
            OrrinEngine::Bounds bounds;
            const DeformChannels to = BendChannels(from, reference, target.Get(), refCenterX, refCenterY, refMinZ,
                                                   refLengthZ, startDistance, lengthScale, iterations, start, bounds);
            Ref<Mesh> mesh(ScriptRuntime::New<Mesh>());
            mesh->set_name(System::String::New(TrackText(refMeshFilter->get_name()) + ":" +
                                               TrackText(refMesh->get_name())));
            DeformAssign(to, mesh.Get());
            const int32_t subMeshes = refMesh->get_subMeshCount();
            mesh->set_subMeshCount(subMeshes);
            for (int32_t s = 0; s < subMeshes; ++s)
                mesh->SetTriangles(RepeatTriangles(refMesh->GetTriangles(s), vertexCount, iterations), s);
            // Last: the setters above measure the vertices, and these bounds always hold the origin.
            mesh->set_bounds(bounds);
            // Hiding the mesh means passing no renderer: the object is still made, with its filter
            // and any mesh collider, but has no MeshRenderer.
            OrrinEngine::MeshFilter* made = CreateMeshFilterForMesh(mesh.Get(), hideMesh ? nullptr : renderer, collider);
            Ref<OrrinEngine::GameObject> object = made->get_gameObject();
            OrrinEngine::Component* named = ObjectAlive(renderer) ? static_cast<OrrinEngine::Component*>(renderer)
                                                                  : static_cast<OrrinEngine::Component*>(refMeshFilter);
            object->set_name(named->get_name());
            Ref<OrrinEngine::GameObject> source = refMeshFilter->get_gameObject();
            // A new object is untagged; setting that again would ask the tag table for it needlessly.
            if (!System::String::Equals(object->get_tag(), source->get_tag()))
                object->set_tag(source->get_tag());
            object->set_layer(source->get_layer());
            Ref<OrrinEngine::Transform> placed = object->get_transform();
            placed->set_parent(parentMeshesTo);
            // BendChannels subtracted start from every vertex, so placing the object there puts
            // the mesh back on the spline. This is a world position, which is why the parent is
            // set first.
            placed->set_position(start);
        }
    }

    if (refObjs == nullptr)
        return;
    const int32_t count = refObjs->get_Count();
    for (int32_t n = 0; n < count; ++n)
    {
        Ref<OrrinEngine::GameObject> original(refObjs->get_Item(n));
        Ref<OrrinEngine::Transform> from = original->get_transform();
        // Read once for each original, as all of its repeats are worked out from this one world
        // position.
        const Vector3 at = from->get_position();
        for (int32_t k = 0; k < iterations; ++k)
        {
            // The object's distance from the start of the reference, moved on by one reference
            // length per repeat. With a length of 10, an object 3 in and k = 2, z is 23; a scale
            // of 1.1 and a start distance of 5 then give d = 30.3.
            const float z = float(k) * refLengthZ + (at.z - refMinZ);
            const float d = startDistance + lengthScale * z;
            // A copy past the end of the whole spline is dropped. Mesh vertices are held at the
            // end pose there, but whole objects would pile up on it.
            if (d > target->get_Length())
                continue;
            const float tf = target->DistanceToTF(d);
            const Vector3 offset(at.x - refCenterX, at.y - refCenterY, 0.0f);
            const Vector3 position = Interpolate(target.Get(), tf);
            const Quaternion rotation = GetOrientationFast(target.Get(), tf);
            auto* copy = ScriptRuntime::As<OrrinEngine::GameObject>(
                reinterpret_cast<System::Object*>(OrrinEngine::Object::Instantiate(original.Get())));
            Ref<OrrinEngine::Transform> placed = Ref<OrrinEngine::GameObject>(copy)->get_transform();
            placed->set_position(rotation * offset + position);
            // The spline's rotation goes on top of the copy's own, so an object that was tilted in
            // the reference stays tilted relative to the track.
            placed->set_rotation(rotation * placed->get_rotation());
            placed->set_parent(parentObjectsTo);
        }
    }
}

// Turns the parameter window into distances. The length is the difference of two TFToDistance
// results because equal steps in tf need not cover equal distances: a window of 0.5 from 0.2 is
// measured between tf 0.2 and tf 0.7.
void DeformToSpline::MeasureStretch(Mode mode, IBendyBaked* spline, float targetStartTf, float targetLengthTf,
                                    float refLengthZ, Vector3& start, float& startDistance, float& lengthScale,
                                    int32_t& iterations)
{
    Ref<IBendyBaked> target(spline);
    start = target->Interpolate(targetStartTf);
    startDistance = target->TFToDistance(targetStartTf);
    const float targetLength = target->TFToDistance(targetStartTf + targetLengthTf) - startDistance;
    CalculateScaleAndIterations(mode, targetLength, refLengthZ, lengthScale, iterations);
}

// Bends all repeats in one pass and returns new channels with their bounds. Positions come out
// relative to start, which the caller must give back by placing the object there. The reference
// mesh's arrays are only read.
DeformChannels DeformToSpline::BendChannels(const DeformChannels& from, const OrrinEngine::Matrix4x4& reference,
                                            IBendyBaked* spline, float refCenterX, float refCenterY, float refMinZ,
                                            float refLengthZ, float startDistance, float lengthScale,
                                            int32_t iterations, Vector3 start, OrrinEngine::Bounds& bounds)
{
    const DeformChannels to = DeformChannelsRepeated(from, iterations);
    const int32_t vertexCount = from.vertices->get_Length();
    DeformCopyUnbent(from, to, iterations);
    // A mesh without normals has an empty output channel, so writing to it has to be skipped.
    const bool turnNormals = from.normals->get_Length() > 0;
    const bool transform = !reference.get_isIdentity();
    // The false asks for the full Interpolate, unlike the single-copy functions below, which take
    // the fast one.
    DeformPoseCache poses(spline, clampDistance, false);
    Vector3 min, max;
    for (int32_t k = 0; k < iterations; ++k)
        for (int32_t v = 0; v < vertexCount; ++v)
        {
            const Vector3 source = from.vertices->Data()[v];
            const Vector3 p = transform ? reference.MultiplyPoint3x4(source) : source;
            const Vector3 offset(p.x - refCenterX, p.y - refCenterY, 0.0f);
            // Repeats join up because the reference length is added before scaling: with a length
            // of 10 and a scale of 1.1, the end of repeat 0 and the start of repeat 1 both lie 11
            // past startDistance.
            const float d = startDistance + lengthScale * ((p.z - refMinZ) + float(k) * refLengthZ);
            const DeformPose& pose = poses.At(d);
            // Repeats are stored one after another, the same layout that DeformRepeatInto and
            // RepeatTriangles use. Changing it in one place would pair vertices with the wrong uv
            // or triangles.
            const int32_t i = k * vertexCount + v;
            const Vector3 out = pose.Turn(offset) + pose.position - start;
            to.vertices->Data()[i] = out;
            DeformFold(out, min, max);
            if (turnNormals)
                to.normals->Data()[i] = pose.Turn((*from.normals)[v]);
        }
    bounds = DeformBounds(min, max);
    return to;
}

// Copies the index list once per repeat and shifts it to that repeat's vertices: with 100
// vertices, the triangle 0, 1, 2 becomes 200, 201, 202 when k is 2.
ArrayOf<int32_t>* DeformToSpline::RepeatTriangles(ArrayOf<int32_t>* triangles, int32_t vertexCount, int32_t iterations)
{
    const int32_t count = triangles->get_Length();
    auto* repeated = ArrayOf<int32_t>::New(count * iterations);
    for (int32_t k = 0; k < iterations; ++k)
        for (int32_t j = 0; j < count; ++j)
            repeated->Data()[k * count + j] = (*triangles)[j] + k * vertexCount;
    return repeated;
}

// Passing no filter skips the mesh half of DeformMesh, so only the object copies are made, with
// the same measuring and fill mode.
void DeformToSpline::DuplicateObjectsAlong(OrrinEngine::Transform* parentObjectsTo, Mode mode, IBendyBaked* spline,
                                           ObjectList* refObjs, float refCenterX, float refCenterY, float refMinZ,
                                           float refLengthZ, float targetStartTf, float targetLengthTf)
{
    DeformMesh(nullptr, parentObjectsTo, mode, spline, nullptr, false, refCenterX, refCenterY, refMinZ, refLengthZ,
               targetStartTf, targetLengthTf, refObjs);
}

// Gives the tf of each repeat of an object without making copies. With a reference length of 10,
// an object at 3, a scale of 1.2 and a target length of 30, the distances are 3.6, 15.6 and 27.6;
// the next, 39.6, is too far, so three values come back.
System::Collections::Generic::List<float>* DeformToSpline::DuplicatedObjectTFValues(
    float objectRefSplineDist, IBendyBaked* targetSpline, float targetStartDist, float targetLength,
    float refSplineScale, int32_t refRepeat, float refSplineLength)
{
    // The capacity is held at 0 or above, because a list cannot be created with a negative one.
    auto* values = ScriptRuntime::New<System::Collections::Generic::List<float>>(refRepeat > 0 ? refRepeat : 0);
    Ref<IBendyBaked> target(targetSpline);
    for (int32_t i = 0; i < refRepeat; ++i)
    {
        const float x = (float(i) * refSplineLength + objectRefSplineDist) * refSplineScale;
        // With a positive length and scale the distances grow with i, so the first one beyond the
        // target ends the search. One exactly at the end is kept.
        if (x > targetLength)
            break;
        values->Add(target->DistanceToTF(targetStartDist + x));
    }
    return values;
}

// Builds an object around a finished mesh, copying settings from optional references. Either
// reference may be null or dead, in which case the matching component is not added.
OrrinEngine::MeshFilter* DeformToSpline::CreateMeshFilterForMesh(Mesh* m, OrrinEngine::MeshRenderer* rendererRef,
                                                                 OrrinEngine::Collider* colliderRef)
{
    Ref<OrrinEngine::GameObject> object(ScriptRuntime::New<OrrinEngine::GameObject>());
    Ref<OrrinEngine::MeshFilter> filter = object->AddComponent<OrrinEngine::MeshFilter>();
    // The object is inactive while the filter receives its mesh, then goes back to the state it
    // was created in.
    const bool active = object->get_activeSelf();
    object->SetActive(false);
    filter->set_mesh(m);
    object->SetActive(active);
    object->AddComponent<MeshDestroyer>()->meshToDestroy = m;
    // Only a MeshCollider is reproduced; a collider of another type makes the cast null and adds
    // nothing.
    if (auto* meshCollider = ObjectAlive(colliderRef) ? ScriptRuntime::As<OrrinEngine::MeshCollider>(
                                                            reinterpret_cast<System::Object*>(colliderRef))
                                                      : nullptr)
    {
        Ref<OrrinEngine::MeshCollider> added = object->AddComponent<OrrinEngine::MeshCollider>();
        added->set_isTrigger(meshCollider->get_isTrigger());
        added->set_convex(meshCollider->get_convex());
        added->set_smoothSphereCollisions(meshCollider->get_smoothSphereCollisions());
    }
    if (ObjectAlive(rendererRef))
    {
        Ref<OrrinEngine::MeshRenderer> added = object->AddComponent<OrrinEngine::MeshRenderer>();
        added->set_castShadows(rendererRef->get_castShadows());
        added->set_receiveShadows(rendererRef->get_receiveShadows());
        added->set_useLightProbes(rendererRef->get_useLightProbes());
        // The materials are shared with the reference, so a change to one of them shows on both
        // objects.
        added->set_sharedMaterials(rendererRef->get_sharedMaterials());
    }
    return filter.Get();
}

// Bends one copy without repeating it. meshToSpline must bring the vertices into a frame where z
// runs along the spline and x and y are offsets from it. The result is relative to meshCenter, so
// an object using it has to stand there.
Mesh* DeformToSpline::DeformMeshSimple(Mesh* refMesh, OrrinEngine::Matrix4x4 meshToSpline, IBendyBaked* spline,
                                       float splineStartTf, float splineScale, Vector3 meshCenter, float margin)
{
    Ref<IBendyBaked> target(spline);
    Ref<Mesh> source(refMesh);
    const float startDistance = target->TFToDistance(splineStartTf);
    const DeformChannels from = DeformChannelsOf(source.Get());
    const int32_t vertexCount = from.vertices->get_Length();
    const DeformChannels to = DeformChannelsRepeated(from, 1);
    DeformCopyUnbent(from, to, 1);
    const bool turnNormals = from.normals->get_Length() > 0;
    DeformPoseCache poses(target.Get(), margin, true);
    Vector3 min, max;
    for (int32_t v = 0; v < vertexCount; ++v)
    {
        const Vector3 p = meshToSpline.MultiplyPoint3x4((*from.vertices)[v]);
        // A vertex at z = 4 with a scale of 1.5 lands 6 past the start distance. Vertices in front
        // of the frame's origin have a negative z and reach back before it.
        const DeformPose& pose = poses.At(startDistance + p.z * splineScale);
        const Vector3 out = pose.Turn(Vector3(p.x, p.y, 0.0f)) + pose.position - meshCenter;
        to.vertices->Data()[v] = out;
        DeformFold(out, min, max);
        if (turnNormals)
            to.normals->Data()[v] = pose.Turn((*from.normals)[v]);
    }
    return DeformSingleCopy(source.Get(), to, min, max);
}

// Bends a mesh and brings the result back through worldToMesh, so it can be shown by an object
// whose transform stays as it is. The start is a distance here, not a tf, and z is used without
// scaling.
Mesh* DeformToSpline::DeformMeshInPlace(Mesh* refMesh, OrrinEngine::Matrix4x4 meshToSpline, IBendyBaked* spline,
                                        float splineStartDistance, OrrinEngine::Matrix4x4 worldToMesh, float margin)
{
    Ref<IBendyBaked> target(spline);
    Ref<Mesh> source(refMesh);
    const DeformChannels from = DeformChannelsOf(source.Get());
    const int32_t vertexCount = from.vertices->get_Length();
    const DeformChannels to = DeformChannelsRepeated(from, 1);
    DeformCopyUnbent(from, to, 1);
    const bool turnNormals = from.normals->get_Length() > 0;
    // Normals go through the inverse transposes, so a scaled mesh keeps them square to its faces.
    const OrrinEngine::Matrix4x4 normalToSpline = meshToSpline.get_inverse().get_transpose();
    // For a mesh scaled by 2 along x, the inverse transpose halves a normal's x. That also changes
    // its length, so the finished normal is normalised below.
    const OrrinEngine::Matrix4x4 normalToMesh = worldToMesh.get_inverse().get_transpose();
    DeformPoseCache poses(target.Get(), margin, true);
    Vector3 min, max;
    for (int32_t v = 0; v < vertexCount; ++v)
    {
        const Vector3 p = meshToSpline.MultiplyPoint3x4((*from.vertices)[v]);
        const DeformPose& pose = poses.At(splineStartDistance + p.z);
        // The bent position is complete in the spline's space before it is converted, and the
        // bounds are then gathered in the mesh's own space.
        const Vector3 out = worldToMesh.MultiplyPoint3x4(pose.Turn(Vector3(p.x, p.y, 0.0f)) + pose.position);
        to.vertices->Data()[v] = out;
        DeformFold(out, min, max);
        if (turnNormals)
            to.normals->Data()[v] =
                normalToMesh.MultiplyVector(pose.Turn(normalToSpline.MultiplyVector((*from.normals)[v])))
                    .get_normalized();
    }
    return DeformSingleCopy(source.Get(), to, min, max);
}

// Copies one sub-mesh into a mesh of its own, with one new vertex for every entry in its index
// list. Vertices used several times are therefore duplicated, and unused ones are left behind.
Mesh* DeformToSpline::ExtractSubMesh(Mesh* source, int32_t subMesh)
{
    Ref<Mesh> from(source);
    Ref<ArrayOf<int32_t>> indices(from->GetIndices(subMesh));
    const int32_t n = indices->get_Length();
    ArrayOf<Vector3>* sourceVertices = from->get_vertices();
    auto* vertices = ArrayOf<Vector3>::New(n);
    auto* newIndices = ArrayOf<int32_t>::New(n);
    // Maps an old vertex index to a new one and is sized for the whole source mesh. Only entries
    // named by this sub-mesh's indices are filled in.
    auto* remap = ArrayOf<int32_t>::New(from->get_vertexCount());
    Vector3 min, max;
    for (int32_t i = 0; i < n; ++i)
    {
        // For indices 7, 8, 9, 9, 8, 10 the new vertices are 0 to 5, and the map ends with 8 at 4
        // and 9 at 3. The later position replaces the earlier one, which does no harm as both hold
        // the same data. The triangles then read 0, 4, 3, 3, 4, 5.
        const int32_t index = (*indices)[i];
        vertices->Data()[i] = (*sourceVertices)[index];
        (*remap)[index] = i;
        newIndices->Data()[i] = i;
        // The box starts at the first vertex, so unlike the bent meshes it need not contain the
        // origin.
        if (i == 0)
            min = max = vertices->Data()[0];
        else
            DeformFold(vertices->Data()[i], min, max);
    }
    Ref<ArrayOf<int32_t>> triangles(from->GetTriangles(subMesh));
    for (int32_t t = 0; t < triangles->get_Length(); ++t)
        triangles->Data()[t] = (*remap)[(*triangles)[t]];
    Ref<Mesh> mesh(ScriptRuntime::New<Mesh>());
    mesh->set_vertices(vertices);
    mesh->set_subMeshCount(1);
    mesh->SetIndices(newIndices, from->GetTopology(subMesh), 0);
    mesh->SetTriangles(triangles.Get(), 0);
    // Each channel is picked with the same index list as the vertices, which keeps entry i of
    // every one of them on vertex i.
    mesh->set_boneWeights(CopyArraySelection(from->get_boneWeights(), indices.Get()));
    mesh->set_colors(CopyArraySelection(from->get_colors(), indices.Get()));
    mesh->set_colors32(CopyArraySelection(from->get_colors32(), indices.Get()));
    mesh->set_normals(CopyArraySelection(from->get_normals(), indices.Get()));
    mesh->set_tangents(CopyArraySelection(from->get_tangents(), indices.Get()));
    mesh->set_uv(CopyArraySelection(from->get_uv(), indices.Get()));
    mesh->set_uv2(CopyArraySelection(from->get_uv2(), indices.Get()));
    // Taken whole, because bone weights refer to bones by their index in this array.
    mesh->set_bindposes(from->get_bindposes());
    mesh->set_bounds(DeformBounds(min, max));
    return mesh.Get();
}

// Spreads the subject's control points evenly over the guide's window by their number, whatever
// their spacing was before. A single point takes the guide's first pose, as in DeformEqualSpacing.
void DeformToSpline::DeformSplineToSpline(IBendyBaked* guide, BendySpline* subject, Vector2 offset, float guideStartTf,
                                          float guideTfLength, bool refreshSubject)
{
    Ref<IBendyBaked> g(guide);
    Ref<BendySpline> s(subject);
    for (int32_t i = 0; i < s->get_ControlPointCount(); ++i)
    {
        const int32_t n = s->get_ControlPointCount();
        Vector3 position;
        Quaternion rotation;
        if (n == 1)
        {
            position = g->GetFirstControlPointPos();
            rotation = g->GetFirstControlPointRot();
        }
        else
            DeformGuidePose(g.Get(), guideStartTf + guideTfLength * float(i) / float(n - 1), offset, position,
                            rotation);
        DeformPlaceControlPoint(s->get_ControlPoints()->get_Item(i), position, rotation);
    }
    if (refreshSubject)
        s->RefreshImmediately();
}

// Gives the subject as many control points as the guide has, then lets DeformSplineToSpline place
// them. Since that call sets every point's pose, it does not matter where added points first
// appear.
void DeformToSpline::DeformSplineEqualPoints(IBendyBaked* guide, BendySpline* subject, Vector2 offset,
                                             float guideStartTf, float guideTfLength, bool refreshSubject)
{
    Ref<IBendyBaked> g(guide);
    Ref<BendySpline> s(subject);
    const int32_t wanted = g->get_ControlPointCount();
    if (wanted > 0)
    {
        // The subject's own object moves to the guide's start before the points are placed;
        // afterwards the control points receive world poses.
        Ref<OrrinEngine::Transform> t(s->get_transform());
        t->set_position(g->GetControlPointPos(0));
        t->set_rotation(g->GetControlPointRot(0));
    }
    // Removes from the tail: going from 7 points to 4 deletes points 6, 5 and 4. Neither loop
    // refreshes, which leaves that to the final call and its refreshSubject flag.
    while (s->get_ControlPointCount() > wanted)
        s->Delete(s->get_ControlPoints()->get_Item(s->get_ControlPointCount() - 1), false);
    while (s->get_ControlPointCount() < wanted)
        s->Add(nullptr, false);
    DeformSplineToSpline(g.Get(), s.Get(), offset, guideStartTf, guideTfLength, refreshSubject);
}

// Keeps the subject's own spacing: each control point goes to the place in the window that matches
// its present tf on the subject. The overload for a baked guide spaces the points evenly instead.
void DeformToSpline::DeformSplineToSpline(BendySpline* guide, BendySpline* subject, Vector2 offset, float guideStartTf,
                                          float guideTfLength, bool refreshSubject)
{
    Ref<BendySpline> g(guide);
    Ref<BendySpline> s(subject);
    const int32_t n = s->get_ControlPointCount();
    auto* positions = ArrayOf<Vector3>::New(n);
    auto* rotations = ArrayOf<Quaternion>::New(n);
    for (int32_t i = 0; i < n; ++i)
    {
        // The last point is given 1 directly, so the subject's end falls exactly on the end of the
        // window.
        const float f = i == n - 1 ? 1.0f : Ref<BendySplineSegment>(s->get_ControlPoints()->get_Item(i))->LocalFToTF(0.0f);
        DeformGuidePose(g.Get(), guideStartTf + guideTfLength * f, offset, positions->Data()[i], rotations->Data()[i]);
    }
    // Points move only after all poses are known, since moving one earlier could change the tf
    // values still to be read from the subject.
    for (int32_t i = 0; i < n; ++i)
        DeformPlaceControlPoint(s->get_ControlPoints()->get_Item(i), (*positions)[i], (*rotations)[i]);
    if (refreshSubject)
        s->RefreshImmediately();
}

// The reference supplies only its number of control points and, when the override is -1, its
// granularity. Its shape is not used.
IBendyBaked* DeformToSpline::DeformSplineToSpline(IBendyBaked* guide, IBendyBaked* reference, Vector2 offset,
                                                  float guideStartTf, float guideTfLength, int32_t granularityOveride)
{
    Ref<IBendyBaked> r(reference);
    const int32_t granularity = granularityOveride == -1 ? r->get_Granularity() : granularityOveride;
    return DeformBakedAlong(guide, r->get_ControlPointCount(), granularity, offset, guideStartTf, guideTfLength);
}

IBendyBaked* DeformToSpline::DeformSplineToSpline(IBendyBaked* guide, int32_t controlPoints, int32_t granularity,
                                                  Vector2 offset, float guideStartTf, float guideTfLength)
{
    return DeformBakedAlong(guide, controlPoints, granularity, offset, guideStartTf, guideTfLength);
}

// For repeated bakes: the caller keeps the two arrays and passes them in again, and they are
// replaced only when null or of the wrong length. Their contents are overwritten on each call. Use
// the returned spline, not previous, as the result.
IBendyBaked* DeformToSpline::DeformSplineToSplineInto(IBendyBaked* previous, IBendyBaked* guide,
                                                      int32_t controlPoints, int32_t granularity, Vector2 offset,
                                                      float guideStartTf, float guideTfLength,
                                                      ArrayOf<Vector3>*& positions, ArrayOf<Quaternion>*& rotations)
{
    Ref<IBendyBaked> g(guide);
    if (positions == nullptr || positions->get_Length() != controlPoints)
        positions = ArrayOf<Vector3>::New(controlPoints);
    if (rotations == nullptr || rotations->get_Length() != controlPoints)
        rotations = ArrayOf<Quaternion>::New(controlPoints);
    DeformEqualSpacing(g.Get(), controlPoints, offset, guideStartTf, guideTfLength, positions, rotations);
    return BendyBakedFactory::Rebake(previous, positions, rotations, granularity);
}

// Follows the whole guide, from tf 0 to 1, with as many control points as the guide has, which
// gives a spline running beside it at the offset. A granularity of -1 keeps the guide's.
IBendyBaked* DeformToSpline::DeformSplineToSpline(IBendyBaked* guide, Vector2 offset, int32_t granularity)
{
    Ref<IBendyBaked> g(guide);
    return DeformBakedAlong(g.Get(), g->get_ControlPointCount(), granularity == -1 ? g->get_Granularity() : granularity,
                            offset, 0.0f, 1.0f);
}

}

SCRIPT_DEFINE_CLASS(Game::DeformToSpline, OrrinEngine::ScriptBehaviour, "", "DeformToSpline", Game::GetScriptImage)
{
    using Self = Game::DeformToSpline;
    using namespace OrrinEngine;
    SCRIPT_FIELD(autoRebuild);
    SCRIPT_FIELD(rebuild);
    SCRIPT_FIELD(_spline);
    SCRIPT_FIELD(referenceMesh);
    SCRIPT_FIELD(blendIntoNextCurveSize);
    SCRIPT_FIELD(drawSpline);
    SCRIPT_FIELD(addMeshCollider);
    SCRIPT_FIELD(hideMesh);
    SCRIPT_FIELD(mode);
    builder.Constant("clampDistance", Self::clampDistance);
    SCRIPT_METHOD(get_spline);
    SCRIPT_METHOD(set_spline);
    SCRIPT_METHOD(OnSplineRefreshed);
    SCRIPT_METHOD(OnDrawGizmos);
    // Overloaded functions share one script name, so each cast names the exact signature to
    // register. A changed parameter list has to be changed here as well.
    builder.Method<static_cast<Vector3 (*)(Game::IBendyBaked*, float)>(&Self::Interpolate)>("Interpolate");
    builder.Method<static_cast<Quaternion (*)(Game::IBendyBaked*, float)>(&Self::GetOrientationFast)>(
        "GetOrientationFast");
    builder.Method<static_cast<Vector3 (*)(Game::BendySpline*, float)>(&Self::Interpolate)>("Interpolate");
    builder.Method<static_cast<Quaternion (*)(Game::BendySpline*, float)>(&Self::GetOrientationFast)>(
        "GetOrientationFast");
    SCRIPT_METHOD(CalculateScaleAndIterations);
    SCRIPT_METHOD(DeformMesh);
    SCRIPT_METHOD(DuplicateObjectsAlong);
    SCRIPT_METHOD(DuplicatedObjectTFValues);
    SCRIPT_METHOD(CreateMeshFilterForMesh);
    SCRIPT_METHOD(DeformMeshSimple);
    SCRIPT_METHOD(ExtractSubMesh);
    SCRIPT_METHOD(DeformSplineEqualPoints);
    builder.Method<static_cast<void (*)(Game::IBendyBaked*, Game::BendySpline*, Vector2, float, float, bool)>(
        &Self::DeformSplineToSpline)>("DeformSplineToSpline");
    builder.Method<static_cast<void (*)(Game::BendySpline*, Game::BendySpline*, Vector2, float, float, bool)>(
        &Self::DeformSplineToSpline)>("DeformSplineToSpline");
    builder.Method<static_cast<Game::IBendyBaked* (*)(Game::IBendyBaked*, Game::IBendyBaked*, Vector2, float, float,
                                                       int32_t)>(&Self::DeformSplineToSpline)>("DeformSplineToSpline");
    builder.Method<static_cast<Game::IBendyBaked* (*)(Game::IBendyBaked*, int32_t, int32_t, Vector2, float, float)>(
        &Self::DeformSplineToSpline)>("DeformSplineToSpline");
    builder.Method<static_cast<Game::IBendyBaked* (*)(Game::IBendyBaked*, Vector2, int32_t)>(
        &Self::DeformSplineToSpline)>("DeformSplineToSpline");
}

// The slash in the script name places PrefabRef inside DeformToSpline, and the Mode enum below is
// registered the same way.
SCRIPT_DEFINE_CLASS(Game::DeformToSplinePrefabRef, System::Object, "", "DeformToSpline/PrefabRef", Game::GetScriptImage)
{
    SCRIPT_FIELD(obj);
    SCRIPT_FIELD(refSplineDistance);
    SCRIPT_FIELD(positionOffset);
    SCRIPT_FIELD(rotationOffset);
}

SCRIPT_DEFINE_ENUM_TABLE(Game, DeformFillMode, "", "DeformToSpline/Mode", Game::GetScriptImage, GRUM_ENUM_DeformFillMode)
