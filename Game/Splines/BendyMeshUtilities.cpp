/*
 * Builds flat meshes (lines, polygons, rectangles, filled spline outlines) and reduces meshes to
 * the loops that run along their borders. For the loops, MeshInfo optionally mirrors a mesh,
 * copies its arrays and has MeshHelper collect the edges, keep those used by one triangle and
 * chain them end to end. Filled outlines go from spline points through Triangulator, which clips
 * ears, to a finished mesh. BendyMeshSegmentInfo works out the placement matrix for one position
 * on a spline. Among the mesh helpers, only CalculateMeshTangents writes to the mesh it is given.
 */
#include "Game/Splines/BendyMeshUtilities.h"

#include "Game/GameImage.h"
#include "Game/Splines/BendySpline.h"
#include "Game/Splines/SplinePathMeshBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Maths/Vector4.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace Bendy::Utils
{

using OrrinEngine::Mesh;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;
using OrrinEngine::Vector4;
using ScriptRuntime::Ref;
using IntList = System::Collections::Generic::List<int32_t>;
using Vector2Array = ScriptRuntime::ArrayOf<Vector2>;
using Vector3Array = ScriptRuntime::ArrayOf<Vector3>;

namespace
{

// Gives the caller an array of its own, so changing it cannot alter the source. A null source
// yields an empty array, which spares callers a null check before reading the length.
template <class T>
ScriptRuntime::ArrayOf<T>* CopyOf(ScriptRuntime::ArrayOf<T>* source)
{
    const int32_t n = source != nullptr ? source->get_Length() : 0;
    ScriptRuntime::ArrayOf<T>* copy = ScriptRuntime::ArrayOf<T>::New(n);
    std::copy_n(source != nullptr ? source->Data() : nullptr, n, copy->Data());
    return copy;
}

// n must not exceed the source length, because the copy reads n elements without checking.
template <class T>
ScriptRuntime::ArrayOf<T>* Truncated(ScriptRuntime::ArrayOf<T>* source, int32_t n)
{
    ScriptRuntime::ArrayOf<T>* cut = ScriptRuntime::ArrayOf<T>::New(n);
    std::copy_n(source->Data(), n, cut->Data());
    return cut;
}

IntArray* IntArrayOf(std::initializer_list<int32_t> values)
{
    IntArray* array = IntArray::New(int32_t(values.size()));
    std::copy(values.begin(), values.end(), array->Data());
    return array;
}

Vector2Array* Vector2ArrayOf(std::initializer_list<Vector2> values)
{
    Vector2Array* array = Vector2Array::New(int32_t(values.size()));
    std::copy(values.begin(), values.end(), array->Data());
    return array;
}

// Both face slots start with the same triangle. Equal slots mean that only one triangle has
// claimed the edge so far, a convention that BuildEdges and BuildManifoldEdges both depend on.
Edge* NewEdge(int32_t i1, int32_t i2, int32_t face)
{
    Edge* edge = ScriptRuntime::New<Edge>();
    edge->vertexIndex->Data()[0] = i1;
    edge->vertexIndex->Data()[1] = i2;
    edge->faceIndex->Data()[0] = face;
    edge->faceIndex->Data()[1] = face;
    return edge;
}

}

Edge::Edge() : vertexIndex(IntArray::New(2)), faceIndex(IntArray::New(2)) {}

System::String* Edge::ToStringOverride()
{
    return System::String::New(std::to_string((*vertexIndex)[0]) + "-" +
                               std::to_string((*vertexIndex)[1]));
}

EdgeLoop::EdgeLoop(IntList* indices) : vertexIndex(Ref<IntList>(indices)->ToArray()) {}

void EdgeLoop::ShiftIndices(int32_t by)
{
    for (int32_t& index : *vertexIndex)
        index += by;
}

System::String* EdgeLoop::ToStringOverride()
{
    std::string text;
    for (int32_t index : *vertexIndex)
        text += std::to_string(index) + ", ";
    return System::String::New(text);
}

// Mirroring comes first so that the copied arrays and the loops describe the same mesh. Without
// calculateLoops the three edge arrays stay empty rather than null. With it, EdgeVertices and
// EdgeUV receive the border points loop after loop in walking order, which needs a UV for each
// border vertex.
MeshInfo::MeshInfo(Mesh* mesh, bool calculateLoops, bool mirror)
    : EdgeLoops(ScriptRuntime::ArrayOf<EdgeLoop*>::New(0)), EdgeVertices(Vector3Array::New(0)),
      EdgeUV(Vector2Array::New(0))
{
    Ref<Mesh> source(mirror ? MirrorMesh(mesh) : mesh);
    Vertices = CopyOf(source->get_vertices());
    UVs = CopyOf(source->get_uv());
    Triangles = CopyOf(source->get_triangles());
    if (!calculateLoops)
        return;
    EdgeLoops = MeshHelper::BuildEdgeLoops(MeshHelper::BuildManifoldEdges(source.Get()));
    EdgeVertices = Vector3Array::New(Vertices->get_Length());
    EdgeUV = Vector2Array::New(UVs->get_Length());
    // The smallest mesh index found in any loop. It stays at INT_MAX only when there are no loop
    // entries, and then there is nothing to shift by it.
    int32_t minIndex = INT_MAX;
    int32_t k = 0;
    for (EdgeLoop* loop : *EdgeLoops)
    {
        const int32_t count = loop->get_vertexCount();
        for (int32_t j = 0; j < count; ++j)
        {
            const int32_t index = (*loop->vertexIndex)[j];
            (*EdgeVertices)[k + j] = (*Vertices)[index];
            (*EdgeUV)[k + j] = (*UVs)[index];
            minIndex = std::min(minIndex, index);
        }
        // The next loop's points follow directly: after a first loop of 5 entries, the second
        // starts at slot 5.
        k += count;
    }
    // One shared offset keeps the loops distinct from each other: indices 4 to 7 and 8 to 11
    // become 0 to 3 and 4 to 7. The shift has to wait until all loops are scanned, since a later
    // loop may hold the smallest index and the copying above reads by unshifted index.
    for (EdgeLoop* loop : *EdgeLoops)
        loop->ShiftIndices(-minIndex);
    // The arrays were sized for the whole mesh; only the first k entries were written.
    EdgeVertices = Truncated(EdgeVertices, k);
    EdgeUV = Truncated(EdgeUV, k);
}

int32_t MeshInfo::get_LoopTriIndexCount()
{
    int32_t count = 0;
    for (EdgeLoop* loop : *EdgeLoops)
        count += loop->get_TriIndexCount();
    return count;
}

// Returns transformed copies and leaves Vertices unchanged, so the same shape can be placed
// repeatedly with different matrices.
Vector3Array* MeshInfo::TRSVertices(OrrinEngine::Matrix4x4 matrix)
{
    Vector3Array* placed = Vector3Array::New(Vertices->get_Length());
    for (int32_t i = 0; i < Vertices->get_Length(); ++i)
        placed->Data()[i] = matrix.MultiplyPoint3x4((*Vertices)[i]);
    return placed;
}

// Works on copies and returns a new mesh, so the source keeps its own vertices and winding.
Mesh* MeshInfo::MirrorMesh(Mesh* mesh)
{
    Ref<Mesh> source(mesh);
    Ref<Vector3Array> vertices(CopyOf(source->get_vertices()));
    for (Vector3& v : *vertices)
        v.z = -v.z;
    Ref<Vector3Array> normals(CopyOf(source->get_normals()));
    for (Vector3& n : *normals)
        n = n * -1.0f;
    // A reflection turns triangles inside out, so two corners of each are swapped to restore the
    // facing: 0, 1, 2 becomes 1, 0, 2. For a flat mesh at z = 0 the vertices do not move, and the
    // swap alone makes it face the other way.
    Ref<IntArray> triangles(CopyOf(source->get_triangles()));
    for (int32_t i = 0; i + 1 < triangles->get_Length(); i += 3)
        std::swap(triangles->Data()[i], triangles->Data()[i + 1]);
    Mesh* mirrored = ScriptRuntime::New<Mesh>();
    mirrored->set_vertices(vertices.Get());
    mirrored->set_uv(source->get_uv());
    mirrored->set_normals(normals.Get());
    mirrored->set_triangles(triangles.Get());
    return mirrored;
}

// Finds each edge once, with the triangles on its two sides. Neighbouring triangles with the same
// winding run along their shared edge in opposite directions, so one pass records the rising
// direction (lower index first) and a second pairs the falling ones with it. For triangles 0, 1, 2
// and 2, 3, 0, the first pass stores 0-1, 1-2, 0-2 and 2-3; the second matches 2-0 to 0-2 and adds
// 3-0, giving five edges.
MeshHelper::EdgeArray* MeshHelper::BuildEdges(int32_t vertexCount, IntArray* triangleArray)
{
    Ref<IntArray> triangles(triangleArray);
    const int32_t T = triangles->get_Length();
    const int32_t* t = triangles->Data();
    // Holds linked lists in one array. The first vertexCount slots give the first edge starting at
    // each vertex, and slot vertexCount + e gives the edge after e; -1 ends a list. T further
    // slots are enough because each triangle adds at most three edges.
    Ref<IntArray> links(IntArray::New(vertexCount + T));
    int32_t* link = links->Data();
    std::fill_n(link, vertexCount, -1);
    Ref<EdgeArray> edges(EdgeArray::New(T));
    int32_t edgeCount = 0;
    const int32_t triangleCount = T / 3;
    // Visits the three directed sides of triangle a, starting with the one that closes it.
    auto pairs = [&](int32_t a, auto visit) {
        const int32_t t0 = t[3 * a], t1 = t[3 * a + 1], t2 = t[3 * a + 2];
        visit(t2, t0);
        visit(t0, t1);
        visit(t1, t2);
    };
    for (int32_t a = 0; a < triangleCount; ++a)
        pairs(a, [&](int32_t i1, int32_t i2) {
            if (i1 >= i2)
                return;
            (*edges)[edgeCount] = NewEdge(i1, i2, a);
            // Walks to the end of the vertex's list and appends there, so that edges are later
            // searched in the order they were created.
            int32_t* slot = &link[i1];
            while (*slot != -1)
                slot = &link[vertexCount + *slot];
            *slot = edgeCount;
            link[vertexCount + edgeCount] = -1;
            ++edgeCount;
        });
    for (int32_t a = 0; a < triangleCount; ++a)
        pairs(a, [&](int32_t i1, int32_t i2) {
            // The falling side i1 to i2 was stored, if at all, by its neighbour as i2 to i1, hence
            // the lookup under i2.
            if (i1 <= i2)
                return;
            for (int32_t e = link[i2]; e != -1; e = link[vertexCount + e])
            {
                Edge* edge = (*edges)[e];
                // An edge whose face slots already differ has both its sides taken. A further
                // triangle on the same pair of vertices then gets an edge of its own below.
                if ((*edge->vertexIndex)[1] == i1 &&
                    (*edge->faceIndex)[0] == (*edge->faceIndex)[1])
                {
                    (*edge->faceIndex)[1] = a;
                    return;
                }
            }
            (*edges)[edgeCount++] = NewEdge(i1, i2, a);
        });
    return Truncated(edges.Get(), edgeCount);
}

// Returns the border edges only, those whose two face slots are still equal. In a quad of two
// triangles the diagonal drops out and the four outer sides remain.
MeshHelper::EdgeArray* MeshHelper::BuildManifoldEdges(Mesh* mesh)
{
    Ref<Mesh> source(mesh);
    Ref<EdgeArray> edges(BuildEdges(source->get_vertexCount(), source->get_triangles()));
    Ref<EdgeList> border(ScriptRuntime::New<EdgeList>());
    for (Edge* edge : *edges)
        if ((*edge->faceIndex)[0] == (*edge->faceIndex)[1])
            border->Add(edge);
    return border->ToArray();
}

// Chains border edges by shared vertices until each chain returns to its start. The starting
// vertex is entered again on closing, so a square's four edges give five entries, such as 0, 1, 2,
// 3, 0. Edges are consumed from a copy, which leaves the caller's array intact.
ScriptRuntime::ArrayOf<EdgeLoop*>* MeshHelper::BuildEdgeLoops(EdgeArray* manifoldEdges)
{
    using LoopArray = ScriptRuntime::ArrayOf<EdgeLoop*>;
    Ref<EdgeArray> edges(manifoldEdges);
    if (edges->get_Length() == 0)
        return LoopArray::New(0);
    EdgeList* pool = ScriptRuntime::New<EdgeList>();
    pool->AddRange(edges.Get());
    Ref<IntList> verts(ScriptRuntime::New<IntList>());
    Ref<System::Collections::Generic::List<EdgeLoop*>> loops(
        ScriptRuntime::New<System::Collections::Generic::List<EdgeLoop*>>());
    // Begins a chain with the first unused edge and returns the end to continue from. The pool
    // must not be empty.
    auto startLoop = [&] {
        Edge* first = pool->get_Item(0);
        verts->Add((*first->vertexIndex)[0]);
        verts->Add((*first->vertexIndex)[1]);
        pool->RemoveAt(0);
        return (*first->vertexIndex)[1];
    };
    int32_t current = startLoop();
    while (pool->get_Count() > 0)
    {
        int32_t next = -1;
        Edge* edge = getNextEdge(current, pool, next);
        // The chain has not closed and no unused edge touches its end. The whole result is then
        // dropped, including loops already completed, so callers get either an empty array or a
        // full walk of the edges.
        if (next == -1)
        {
            OrrinEngine::Debug::LogError(reinterpret_cast<System::Object*>(
                System::String::New("Bendy Mesh Builder: Open Edge Loop detected! Please check your StartMesh!")));
            return LoopArray::New(0);
        }
        verts->Add(next);
        pool->Remove(edge);
        current = next;
        if (next == verts->get_Item(0))
        {
            // The EdgeLoop takes its own array from verts, which is why the list can be cleared
            // and filled again for the next loop.
            loops->Add(ScriptRuntime::New<EdgeLoop>(verts.Get()));
            verts->Clear();
            if (pool->get_Count() > 0)
                current = startLoop();
        }
    }
    // Reached with entries left only when the edges ran out before the current chain came back to
    // its start; that chain is kept as it is.
    if (verts->get_Count() > 0)
        loops->Add(ScriptRuntime::New<EdgeLoop>(verts.Get()));
    return loops->ToArray();
}

// Edges match from either end, so a chain can follow an edge against its stored direction; nextVI
// is the opposite end. The first match in pool order wins. When nothing matches, nextVI is -1,
// which is what the caller tests.
Edge* MeshHelper::getNextEdge(int32_t curVI, EdgeList*& pool, int32_t& nextVI)
{
    for (Edge* edge : *Ref<EdgeList>(pool))
    {
        if ((*edge->vertexIndex)[0] == curVI)
        {
            nextVI = (*edge->vertexIndex)[1];
            return edge;
        }
        if ((*edge->vertexIndex)[1] == curVI)
        {
            nextVI = (*edge->vertexIndex)[0];
            return edge;
        }
    }
    nextVI = -1;
    return nullptr;
}

// Sums, for each vertex, the directions in which U and V grow across its triangles, then fits the
// U direction to the vertex normal. The mesh must already have a UV and a normal for every vertex,
// since both are read by vertex index.
void MeshHelper::CalculateMeshTangents(Mesh* mesh)
{
    Ref<Mesh> target(mesh);
    Ref<IntArray> triangles(target->get_triangles());
    Ref<Vector3Array> vertices(target->get_vertices());
    Ref<Vector2Array> uv(target->get_uv());
    Ref<Vector3Array> normals(target->get_normals());
    const int32_t vertexCount = vertices->get_Length();
    Ref<Vector3Array> tan1(Vector3Array::New(vertexCount));
    Ref<Vector3Array> tan2(Vector3Array::New(vertexCount));
    for (int32_t a = 0; a + 2 < triangles->get_Length(); a += 3)
    {
        const int32_t i1 = (*triangles)[a], i2 = (*triangles)[a + 1], i3 = (*triangles)[a + 2];
        const Vector3 v1 = (*vertices)[i1], v2 = (*vertices)[i2], v3 = (*vertices)[i3];
        const Vector2 w1 = (*uv)[i1], w2 = (*uv)[i2], w3 = (*uv)[i3];
        const float x1 = v2.x - v1.x, x2 = v3.x - v1.x;
        const float y1 = v2.y - v1.y, y2 = v3.y - v1.y;
        const float z1 = v2.z - v1.z, z2 = v3.z - v1.z;
        const float s1 = w2.x - w1.x, s2 = w3.x - w1.x;
        const float t1 = w2.y - w1.y, t2 = w3.y - w1.y;
        const float div = s1 * t2 - s2 * t1;
        // A zero divisor means the triangle has no area in UV space and so no usable direction; r
        // = 0 makes it add nothing instead of infinities. With corners (0,0,0), (1,0,0), (0,1,0)
        // and UVs equal to their x and y, div is 1, sdir is (1,0,0) and tdir is (0,1,0).
        const float r = div == 0.0f ? 0.0f : 1.0f / div;
        const Vector3 sdir((t2 * x1 - t1 * x2) * r, (t2 * y1 - t1 * y2) * r, (t2 * z1 - t1 * z2) * r);
        const Vector3 tdir((s1 * x2 - s2 * x1) * r, (s1 * y2 - s2 * y1) * r, (s1 * z2 - s2 * z1) * r);
        for (int32_t i : {i1, i2, i3})
        {
            tan1->Data()[i] = (*tan1)[i] + sdir;
            tan2->Data()[i] = (*tan2)[i] + tdir;
        }
    }
    Ref<ScriptRuntime::ArrayOf<Vector4>> tangents(ScriptRuntime::ArrayOf<Vector4>::New(vertexCount));
    for (int32_t a = 0; a < vertexCount; ++a)
    {
        Vector3 n = (*normals)[a];
        Vector3 t = (*tan1)[a];
        // Makes the summed direction perpendicular to the normal and unit length. Both arguments
        // are local copies, so the mesh's normals are not altered.
        Vector3::OrthoNormalize(n, t);
        // w records handedness: it is -1 where the V direction runs against the cross product of
        // normal and tangent, as it does under mirrored UVs, and 1 otherwise.
        const float w = Vector3::Dot(Vector3::Cross(n, t), (*tan2)[a]) < 0.0f ? -1.0f : 1.0f;
        tangents->Data()[a] = Vector4(t.x, t.y, t.z, w);
    }
    target->set_tangents(tangents.Get());
}

// Two vertices centred on the origin and no triangles: a width of 2 gives x = -1 and x = 1.
Mesh* MeshHelper::CreateLineMesh(float width)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative widths.
    if (!(width > 0.0f))
        return nullptr;
    Ref<Mesh> mesh(ScriptRuntime::New<Mesh>());
    Ref<Vector3Array> vertices(Vector3Array::New(2));
    vertices->Data()[0] = Vector3(-width / 2.0f, 0.0f, 0.0f);
    vertices->Data()[1] = Vector3(width / 2.0f, 0.0f, 0.0f);
    mesh->set_vertices(vertices.Get());
    mesh->set_uv(Vector2ArrayOf({Vector2(0.0f, 0.0f), Vector2(1.0f, 0.0f)}));
    mesh->set_triangles(IntArray::New(0));
    mesh->RecalculateBounds();
    return mesh.Get();
}

// Fewer than three corners gives null. A hollowPercent of exactly 0 builds a fan around a centre
// vertex; otherwise a second ring, scaled by hollowPercent, is joined to the outer one. For n = 4
// that means 5 vertices and 12 indices when solid, 8 vertices and 24 indices when hollow.
Mesh* MeshHelper::CreateNgonMesh(int32_t n, float radius, float hollowPercent)
{
    if (n < 3)
        return nullptr;
    Ref<Mesh> mesh(ScriptRuntime::New<Mesh>());
    mesh->set_name(System::String::New("Ngon"));
    const float step = 6.2831855f / float(n);
    const bool solid = hollowPercent == 0.0f;
    const int32_t vertexCount = solid ? n + 1 : 2 * n;
    Ref<Vector3Array> vertices(Vector3Array::New(vertexCount));
    Ref<Vector2Array> uv(Vector2Array::New(vertexCount));
    Ref<IntArray> triangles(IntArray::New(solid ? 3 * n : 6 * n));
    Vector3* v = vertices->Data();
    Vector2* u = uv->Data();
    int32_t* tri = triangles->Data();
    for (int32_t i = 0; i < n; ++i)
    {
        const float s = std::sin(step * float(i));
        const float c = std::cos(step * float(i));
        // Sine goes to x and cosine to y, so corner 0 is at the top and the corners run clockwise
        // with x to the right and y up. The triangles built below inherit that winding.
        const Vector3 corner(s * radius, c * radius, 0.0f);
        if (solid)
        {
            v[i + 1] = corner;
            u[i + 1] = Vector2((s + 1.0f) / 2.0f, (c + 1.0f) / 2.0f);
        }
        else
        {
            v[i] = corner;
            u[i] = Vector2((s + 1.0f) / 2.0f, (c + 1.0f) / 2.0f);
            v[n + i] = corner * hollowPercent;
            u[n + i] = Vector2((hollowPercent * s + 1.0f) / 2.0f, (hollowPercent * c + 1.0f) / 2.0f);
        }
    }
    if (solid)
    {
        v[0] = Vector3();
        u[0] = Vector2(0.5f, 0.5f);
        for (int32_t i = 0; i < n; ++i)
        {
            tri[3 * i] = 0;
            tri[3 * i + 1] = i + 1;
            // The last triangle wraps to corner 1, not 0, because slot 0 is the centre: for n = 4
            // it is 0, 4, 1.
            tri[3 * i + 2] = i + 1 < n ? i + 2 : 1;
        }
    }
    else
    {
        for (int32_t i = 0; i < n; ++i)
        {
            // The outer ring occupies 0 to n - 1 and the inner ring n to 2n - 1, so each wraps to
            // its own start. For n = 4 the last quad is 3, 0, 7 and 7, 0, 4.
            const int32_t next = i + 1 < n ? i + 1 : 0;
            const int32_t innerNext = i + 1 < n ? i + n + 1 : n;
            int32_t* quad = tri + 6 * i;
            quad[0] = i;
            quad[1] = next;
            quad[2] = i + n;
            quad[3] = i + n;
            quad[4] = next;
            quad[5] = innerNext;
        }
    }
    mesh->set_vertices(vertices.Get());
    mesh->set_triangles(triangles.Get());
    mesh->set_uv(uv.Get());
    return mesh.Get();
}

// A zero height is accepted, while a zero width is refused. Corners run clockwise from the top
// left; a positive hollowPercent adds four inner corners in the same order at slots 4 to 7.
Mesh* MeshHelper::CreateRectangleMesh(float width, float height, float hollowPercent)
{
    if (width <= 0.0f || height < 0.0f)
        return nullptr;
    const float hw = width / 2.0f;
    const float hh = height / 2.0f;
    const Vector3 corners[4] = {{-hw, hh, 0.0f}, {hw, hh, 0.0f}, {hw, -hh, 0.0f}, {-hw, -hh, 0.0f}};
    Ref<Mesh> mesh(ScriptRuntime::New<Mesh>());
    const bool hollow = hollowPercent > 0.0f;
    Ref<Vector3Array> vertices(Vector3Array::New(hollow ? 8 : 4));
    for (int32_t i = 0; i < 4; ++i)
    {
        vertices->Data()[i] = corners[i];
        if (hollow)
            vertices->Data()[4 + i] = corners[i] * hollowPercent;
    }
    mesh->set_vertices(vertices.Get());
    if (hollow)
    {
        // The inner corners' UVs shrink towards the centre (0.5, 0.5) just as their positions do:
        // a hollowPercent of 0.5 gives e = 0.25 and d = 0.75.
        const float e = 0.5f - hollowPercent * 0.5f;
        const float d = hollowPercent * 0.5f + 0.5f;
        mesh->set_uv(Vector2ArrayOf({{0, 1}, {1, 1}, {1, 0}, {0, 0}, {e, d}, {d, d}, {d, e}, {e, e}}));
        // Two triangles for each side of the frame, in the order top, right, bottom, left, all
        // wound clockwise like the solid case.
        mesh->set_triangles(IntArrayOf({0, 1, 5, 5, 4, 0, 5, 1, 6, 1, 2, 6, 2, 7, 6, 7, 2, 3, 3, 4, 7, 3, 0, 4}));
    }
    else
    {
        mesh->set_uv(Vector2ArrayOf({{0, 1}, {1, 1}, {1, 0}, {0, 0}}));
        mesh->set_triangles(IntArrayOf({0, 1, 2, 2, 3, 0}));
    }
    return mesh.Get();
}

Mesh* MeshHelper::CreateSplineMesh(Game::BendySpline* spline, int32_t ignoreAxis, bool close)
{
    Ref<Game::BendySpline> source(spline);
    Ref<Vector3Array> points(source->GetApproximation(true));
    // The last point of a closed spline is left out; the outline still closes, because the
    // triangulator joins the last remaining point to the first.
    if (source->Closed && points->get_Length() > 0)
        points = Truncated(points.Get(), points->get_Length() - 1);
    return buildSplineMesh(points.Get(), ignoreAxis, !close);
}

// Samples the spline by change of direction instead of using its stored approximation. Points are
// converted to the spline's local space before the mesh is built.
Mesh* MeshHelper::CreateSplineMesh(Game::BendySpline* spline, int32_t ignoreAxis, bool close, float angleDiff)
{
    Ref<Game::BendySpline> source(spline);
    Ref<System::Collections::Generic::List<Vector3>> points(
        ScriptRuntime::New<System::Collections::Generic::List<Vector3>>());
    auto toLocal = [&](Vector3 p) { return source->get_Transform()->get_worldToLocalMatrix().MultiplyPoint3x4(p); };
    points->Add(toLocal(source->Interpolate(0.0f)));
    float tf = 0.0f;
    int32_t direction = 1;
    // The loop ends only through MoveByAngle, which moves tf forward until it reaches 1; the
    // clamping mode keeps it from wrapping round to the start.
    while (tf < 1.0f)
        points->Add(toLocal(source->MoveByAngle(tf, direction, angleDiff, Game::BendyClamping::Clamp, 0.005f)));
    return buildSplineMesh(points->ToArray(), ignoreAxis, !close);
}

// Shared last step of both CreateSplineMesh overloads, which pass the negation of close. With
// noTrisAtAll the mesh carries only the outline's points and their UVs.
Mesh* MeshHelper::buildSplineMesh(Vector3Array* vertices, int32_t ignoreAxis, bool noTrisAtAll)
{
    Ref<Vector3Array> points(vertices);
    Ref<IntArray> triangles(noTrisAtAll ? IntArray::New(0)
                                        : ScriptRuntime::New<Triangulator>(points.Get(), ignoreAxis)->Triangulate());
    Ref<Mesh> mesh(ScriptRuntime::New<Mesh>());
    mesh->set_vertices(points.Get());
    mesh->set_triangles(triangles.Get());
    // Has to follow the vertices and precede the UVs, which are measured against these bounds.
    mesh->RecalculateBounds();
    const OrrinEngine::Bounds bounds = mesh->get_bounds();
    const Vector3 min = bounds.get_min();
    const Vector3 size = bounds.get_size();
    Ref<Vector2Array> uv(Vector2Array::New(points->get_Length()));
    for (int32_t i = 0; i < points->get_Length(); ++i)
    {
        const Vector3 v = (*points)[i];
        // Maps the two axes that are kept onto 0 to 1 across the bounds: with min.x = -2 and
        // size.x = 4, x = 1 gives 0.75. Values of ignoreAxis other than 0 and 1 drop z, as in
        // Triangulator.
        if (ignoreAxis == 1)
            uv->Data()[i] = Vector2((v.x - min.x) / size.x, (v.z - min.z) / size.z);
        else if (ignoreAxis == 0)
            uv->Data()[i] = Vector2((v.y - min.y) / size.y, (v.z - min.z) / size.z);
        else
            uv->Data()[i] = Vector2((v.x - min.x) / size.x, (v.y - min.y) / size.y);
    }
    mesh->set_uv(uv.Get());
    mesh->RecalculateNormals();
    return mesh.Get();
}

Triangulator::Triangulator(Vector2Array* points)
    : m_points(ScriptRuntime::New<System::Collections::Generic::List<Vector2>>())
{
    m_points->AddRange(Ref<Vector2Array>(points).Get());
}

// Projects the points onto a plane by dropping one axis: 0 drops x, 1 drops y, anything else drops
// z. Their order is kept, so the resulting indices also fit the original 3D points.
Triangulator::Triangulator(Vector3Array* points, int32_t ignoreAxis)
    : m_points(ScriptRuntime::New<System::Collections::Generic::List<Vector2>>())
{
    for (const Vector3& p : *Ref<Vector3Array>(points))
        m_points->Add(ignoreAxis == 0 ? Vector2(p.y, p.z) : ignoreAxis == 1 ? Vector2(p.x, p.z) : Vector2(p.x, p.y));
}

// Cuts off one ear at a time: a corner whose triangle contains no other outline point. For the
// square (0,0), (1,0), (1,1), (0,1) it clips 3, 0, 1 and then 1, 2, 3, and the final reversal
// gives 3, 2, 1, 1, 0, 3. Fewer than three points gives no triangles.
IntArray* Triangulator::Triangulate()
{
    Ref<IntList> indices(ScriptRuntime::New<IntList>());
    const int32_t n = m_points->get_Count();
    if (n < 3)
        return indices->ToArray();
    Ref<IntArray> V(IntArray::New(n));
    // V lists the remaining points counter-clockwise whichever way the outline was given, because
    // Snip and InsideTriangle only work for that direction.
    const bool counterClockwise = Area() > 0.0f;
    for (int32_t i = 0; i < n; ++i)
        V->Data()[i] = counterClockwise ? i : n - 1 - i;
    int32_t nv = n;
    // Limits the search to two rounds of the remaining corners without a cut. An outline that
    // crosses itself may offer no ear, and the loop would otherwise never end; the triangles found
    // so far are returned. Each cut renews the allowance.
    int32_t count = 2 * nv;
    for (int32_t v = nv - 1; nv > 2;)
    {
        if (count-- <= 0)
            return indices->ToArray();
        int32_t u = v;
        if (u >= nv)
            u = 0;
        v = u + 1;
        if (v >= nv)
            v = 0;
        int32_t w = v + 1;
        if (w >= nv)
            w = 0;
        if (Snip(u, v, w, nv, V.Get()))
        {
            indices->Add((*V)[u]);
            indices->Add((*V)[v]);
            indices->Add((*V)[w]);
            // Closes the gap left by the clipped corner. The search then goes on from the same
            // position instead of starting over.
            std::copy(V->Data() + v + 1, V->Data() + nv, V->Data() + v);
            --nv;
            count = 2 * nv;
        }
    }
    // Reversing the whole list also reverses each triangle, turning the counter-clockwise ears
    // clockwise in the projected plane.
    indices->Reverse();
    return indices->ToArray();
}

// Signed area by the shoelace sum: positive for counter-clockwise outlines, negative for clockwise
// ones. p starts at the last point so that the closing side is included.
float Triangulator::Area()
{
    const int32_t n = m_points->get_Count();
    float area = 0.0f;
    for (int32_t p = n - 1, q = 0; q < n; p = q++)
    {
        const Vector2 pv = m_points->get_Item(p);
        const Vector2 qv = m_points->get_Item(q);
        area += pv.x * qv.y - qv.x * pv.y;
    }
    return area * 0.5f;
}

// u, v and w are positions in V, not point indices, and so is the loop variable; each lookup goes
// through V.
bool Triangulator::Snip(int32_t u, int32_t v, int32_t w, int32_t n, IntArray* V)
{
    Ref<IntArray> order(V);
    const Vector2 A = m_points->get_Item((*order)[u]);
    const Vector2 B = m_points->get_Item((*order)[v]);
    const Vector2 C = m_points->get_Item((*order)[w]);
    // Twice the signed area of the corner. Reflex corners come out negative and straight ones
    // zero, and neither can be clipped as an ear.
    if ((B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x) < 1.1754944e-38f)
        return false;
    for (int32_t p = 0; p < n; ++p)
    {
        if (p == u || p == v || p == w)
            continue;
        if (InsideTriangle(A, B, C, m_points->get_Item((*order)[p])))
            return false;
    }
    return true;
}

// P is inside when it lies to the left of all three sides, which holds only for a
// counter-clockwise triangle. Points exactly on a side count as inside, so an ear touched by
// another outline point is not cut.
bool Triangulator::InsideTriangle(Vector2 A, Vector2 B, Vector2 C, Vector2 P)
{
    const float ax = C.x - B.x, ay = C.y - B.y;
    const float bx = A.x - C.x, by = A.y - C.y;
    const float cx = B.x - A.x, cy = B.y - A.y;
    const float apx = P.x - A.x, apy = P.y - A.y;
    const float bpx = P.x - B.x, bpy = P.y - B.y;
    const float cpx = P.x - C.x, cpy = P.y - C.y;
    return ax * bpy - ay * bpx >= 0.0f && cx * apy - cy * apx >= 0.0f && bx * cpy - by * cpx >= 0.0f;
}

// Passes -1 as the mark for an unknown distance, which get_Distance then works out from TF.
BendyMeshSegmentInfo::BendyMeshSegmentInfo(Game::SplinePathMeshBuilder* mb, float tf, Vector3 scale)
    : BendyMeshSegmentInfo(mb, tf, -1.0f, scale)
{
}

// Builds the matrix once, from the position and orientation at tf, so later changes to the spline
// or the builder do not affect it.
BendyMeshSegmentInfo::BendyMeshSegmentInfo(Game::SplinePathMeshBuilder* mb, float tf, float distance, Vector3 scale)
    : TF(tf), mDistance(distance)
{
    Ref<Game::SplinePathMeshBuilder> builder(mb);
    Target = builder->Spline;
    Ref<Game::BendySplineBase> target(Target);
    Vector3 pos = builder->FastInterpolation ? target->InterpolateFast(TF) : target->Interpolate(TF);
    // Chooses the space the segment is placed in: the builder's own when UseWorldPosition is set,
    // otherwise the spline's. With the latter, the spline's own position does not enter into the
    // matrix.
    pos = builder->UseWorldPosition ? builder->get_Transform()->InverseTransformPoint(pos)
                                    : target->get_Transform()->InverseTransformPoint(pos);
    Matrix = OrrinEngine::Matrix4x4::TRS(pos, target->GetOrientationFast(TF), scale);
}

// A distance derived from TF is not stored, so each call converts again; a distance given to the
// constructor is returned as it is.
float BendyMeshSegmentInfo::get_Distance()
{
    return mDistance != -1.0f ? mDistance : Ref<Game::BendySplineBase>(Target)->TFToDistance(TF);
}

}

SCRIPT_DEFINE_CLASS(Bendy::Utils::Edge, System::Object, "Bendy.Utils", "Edge", Game::GetScriptImage)
{
    builder.Constructor<>();
    SCRIPT_FIELD(vertexIndex);
    SCRIPT_FIELD(faceIndex);
    builder.Override<&std::remove_reference_t<decltype(builder)>::Self::ToStringOverride>("ToString");
}

SCRIPT_DEFINE_CLASS(Bendy::Utils::EdgeLoop, System::Object, "Bendy.Utils", "EdgeLoop", Game::GetScriptImage)
{
    builder.Constructor<System::Collections::Generic::List<int32_t>*>();
    SCRIPT_FIELD(vertexIndex);
    SCRIPT_METHOD(get_vertexCount);
    SCRIPT_METHOD(get_TriIndexCount);
    SCRIPT_METHOD(ShiftIndices);
    builder.Override<&std::remove_reference_t<decltype(builder)>::Self::ToStringOverride>("ToString");
}

SCRIPT_DEFINE_CLASS(Bendy::Utils::MeshInfo, System::Object, "Bendy.Utils", "MeshInfo", Game::GetScriptImage)
{
    builder.Constructor<OrrinEngine::Mesh*, bool, bool>();
    SCRIPT_FIELD(EdgeLoops);
    SCRIPT_FIELD(EdgeVertices);
    SCRIPT_FIELD(EdgeUV);
    SCRIPT_FIELD(Vertices);
    SCRIPT_FIELD(UVs);
    SCRIPT_FIELD(Triangles);
    SCRIPT_METHOD(get_VertexCount);
    SCRIPT_METHOD(get_LoopVertexCount);
    SCRIPT_METHOD(get_LoopTriIndexCount);
    SCRIPT_METHOD(TRSVertices);
    SCRIPT_METHOD(MirrorMesh, ScriptRuntime::kMethodFamily);
}

SCRIPT_DEFINE_CLASS(Bendy::Utils::MeshHelper, System::Object, "Bendy.Utils", "MeshHelper", Game::GetScriptImage)
{
    using Bendy::Utils::MeshHelper;
    SCRIPT_METHOD(BuildEdges, ScriptRuntime::kMethodFamily);
    SCRIPT_METHOD(BuildManifoldEdges);
    SCRIPT_METHOD(BuildEdgeLoops);
    SCRIPT_METHOD(getNextEdge, ScriptRuntime::kMethodFamily);
    SCRIPT_METHOD(CalculateMeshTangents);
    SCRIPT_METHOD(CreateLineMesh);
    SCRIPT_METHOD(CreateNgonMesh);
    SCRIPT_METHOD(CreateRectangleMesh);
    // The casts select an overload by its parameter list; the two differ only in the trailing
    // angleDiff and share one script name.
    builder.Method<static_cast<OrrinEngine::Mesh* (*)(Game::BendySpline*, int32_t, bool)>(
        &MeshHelper::CreateSplineMesh)>("CreateSplineMesh");
    builder.Method<static_cast<OrrinEngine::Mesh* (*)(Game::BendySpline*, int32_t, bool, float)>(
        &MeshHelper::CreateSplineMesh)>("CreateSplineMesh");
    SCRIPT_METHOD(buildSplineMesh, ScriptRuntime::kMethodFamily);
}

SCRIPT_DEFINE_CLASS(Bendy::Utils::Triangulator, System::Object, "Bendy.Utils", "Triangulator", Game::GetScriptImage)
{
    builder.Constructor<ScriptRuntime::ArrayOf<OrrinEngine::Vector2>*>();
    builder.Constructor<ScriptRuntime::ArrayOf<OrrinEngine::Vector3>*, int32_t>();
    SCRIPT_FIELD(m_points, ScriptRuntime::kFieldPrivate);
    SCRIPT_METHOD(Triangulate);
    SCRIPT_METHOD(Area, ScriptRuntime::kMethodFamily);
    SCRIPT_METHOD(Snip, ScriptRuntime::kMethodFamily);
    SCRIPT_METHOD(InsideTriangle, ScriptRuntime::kMethodFamily);
}

SCRIPT_DEFINE_STRUCT(Bendy::Utils, BendyMeshSegmentInfo, "Bendy.Utils", "BendyMeshSegmentInfo", Game::GetScriptImage)
{
    builder.Field<&Bendy::Utils::BendyMeshSegmentInfo::Target>("Target");
    builder.Field<&Bendy::Utils::BendyMeshSegmentInfo::TF>("TF");
    builder.Field<&Bendy::Utils::BendyMeshSegmentInfo::mDistance>("mDistance");
    builder.Field<&Bendy::Utils::BendyMeshSegmentInfo::Matrix>("Matrix");
    builder.Method<&Bendy::Utils::BendyMeshSegmentInfo::get_Distance>("get_Distance");
}
