/*
 * Runs small hand-written shapes through the mesh code and compares the results with literal
 * values, mostly down to the order of the indices. The fixture's static helpers turn vectors into
 * script arrays and meshes, and turn returned arrays back into vectors, so a whole array can be
 * compared at once. The border tests follow one chain: all edges of a triangle list, then those on
 * the border, then closed loops, then the vertex and uv arrays that MeshInfo packs from the loops.
 * Index order carries the winding, so a result with the same triangles in another order fails
 * wherever a full list is expected.
 */
#include "Game/Splines/BendyMeshUtilities.h"
#include "Game/Splines/BendySpline.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Maths/Vector4.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "Tests/Game/Splines/SplineTestSupport.h"
#include "Tests/Support/LogCapture.h"

#include <cmath>
#include <string>
#include <vector>

// The mesh analysis and generated shapes behind the path mesh builder: edges and border loops, mirroring,
// the line, polygon and rectangle shapes, tangents, and ear-clipping triangulation.

namespace BendyMeshUtilitiesTestsLocal
{
using Bendy::Utils::Edge;
using Bendy::Utils::EdgeLoop;
using Bendy::Utils::MeshHelper;
using Bendy::Utils::MeshInfo;
using Bendy::Utils::Triangulator;
using OrrinEngine::Mesh;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;
using Ints = std::vector<int32_t>;

// Adds only static helpers to the scene fixture, so the tests share no state through this class.
class BendyMeshUtilitiesTest : public SplineSceneTest
{
protected:
    template <class T>
    static ScriptRuntime::ArrayOf<T>* ArrayOf(const std::vector<T>& values)
    {
        auto* array = ScriptRuntime::ArrayOf<T>::New(int32_t(values.size()));
        for (size_t i = 0; i < values.size(); ++i)
            (*array)[int32_t(i)] = values[i];
        return array;
    }
    // The array is dereferenced at once, so a shape that may come back as null has to be checked
    // before it is passed here.
    template <class T>
    static std::vector<T> Values(ScriptRuntime::ArrayOf<T>* array)
    {
        return std::vector<T>(array->begin(), array->end());
    }
    // A flat mesh of the triangles over vertices on a grid (x = index, y = index squared), one uv per vertex.
    static Mesh* MeshOf(int vertexCount, const Ints& triangles)
    {
        std::vector<Vector3> vertices;
        std::vector<Vector2> uv;
        for (int i = 0; i < vertexCount; ++i)
        {
            vertices.push_back(Vector3(float(i), float(i * i), 0));
            uv.push_back(Vector2(float(i) / 10.0f, 0));
        }
        Mesh* mesh = ScriptRuntime::New<Mesh>();
        mesh->set_vertices(ArrayOf(vertices));
        mesh->set_uv(ArrayOf(uv));
        mesh->set_triangles(ArrayOf(triangles));
        return mesh;
    }
    // Goes through the base object's ToString, which lets one helper print both Edge and EdgeLoop.
    static std::string Text(System::Object* object)
    {
        return ScriptRuntime::ToUtf8(object->ToString());
    }
};

TEST_F(BendyMeshUtilitiesTest, BorderLoopsOfMeshes)
{
    struct Case
    {
        const char* name;
        int vertexCount;
        Ints triangles;
        // An edge counts once however many triangles use it, and a border edge has one triangle.
        // The quad's two triangles have six sides and share one, which gives 5 edges, 4 of them on
        // the border.
        int edges, borderEdges;
        std::vector<Ints> loops;
    };
    const Case cases[] = {
        {"quad", 4, {0, 1, 2, 2, 3, 0}, 5, 4, {{0, 1, 2, 3, 0}}},
        // A tetrahedron: every edge has two triangles.
        {"closed", 4, {0, 1, 2, 0, 3, 1, 1, 3, 2, 2, 3, 0}, 6, 0, {}},
        // Two separate quads: each loop closes before the next starts.
        {"two holes", 8, {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}, 10, 8, {{0, 1, 2, 3, 0}, {4, 5, 6, 7, 4}}},
        // A quad on vertices 8 to 11: the loop is shifted so that its smallest index is 0.
        {"from 8", 12, {8, 9, 10, 10, 11, 8}, 5, 4, {{0, 1, 2, 3, 0}}},
    };
    for (const Case& c : cases)
    {
        Mesh* mesh = MeshOf(c.vertexCount, c.triangles);
        EXPECT_EQ(MeshHelper::BuildEdges(c.vertexCount, ArrayOf(c.triangles))->get_Length(), c.edges) << c.name;
        EXPECT_EQ(MeshHelper::BuildManifoldEdges(mesh)->get_Length(), c.borderEdges) << c.name;
        // The second argument asks for border loops and the third for mirroring; the mirror test
        // uses them the other way round.
        MeshInfo* info = ScriptRuntime::New<MeshInfo>(mesh, true, false);
        ASSERT_EQ(info->EdgeLoops->get_Length(), int32_t(c.loops.size())) << c.name;
        // Start of the current loop within EdgeVertices and EdgeUV, where the loops lie one after
        // another.
        int loopVertices = 0;
        for (size_t l = 0; l < c.loops.size(); ++l)
        {
            EdgeLoop* loop = (*info->EdgeLoops)[int32_t(l)];
            // Undoes the shift when looking up mesh vertices. In "from 8", loop index 1 means
            // vertex 9, at (9, 81, 0); the other cases already start at vertex 0.
            const int first = c.name == std::string("from 8") ? 8 : 0;
            // Loops are shifted together, so a second loop keeps its offset from the first.
            EXPECT_EQ(Values(loop->vertexIndex), c.loops[l]) << c.name;
            for (int32_t k = 0; k < loop->get_vertexCount(); ++k)
                EXPECT_EQ((*info->EdgeVertices)[loopVertices + k], (*info->Vertices)[(*loop->vertexIndex)[k] + first])
                    << c.name;
            loopVertices += loop->get_vertexCount();
        }
        EXPECT_EQ(info->get_LoopVertexCount(), loopVertices) << c.name;
        EXPECT_EQ(info->EdgeUV->get_Length(), loopVertices) << c.name;
        // Six indices, or two triangles, for each loop vertex.
        EXPECT_EQ(info->get_LoopTriIndexCount(), loopVertices * 6) << c.name;
        EXPECT_EQ(info->get_VertexCount(), c.vertexCount) << c.name;
    }
    // The quad's diagonal: made by the second triangle, shared by the first.
    Edge* edge = (*MeshHelper::BuildEdges(4, ArrayOf(Ints{0, 1, 2, 2, 3, 0})))[2];
    EXPECT_EQ(Text(reinterpret_cast<System::Object*>(edge)), "0-2");
    // Triangle 1 runs along this side from 0 to 2 and is listed first; triangle 0 runs along it
    // from 2 to 0 and comes second.
    EXPECT_EQ(Values(edge->faceIndex), (Ints{1, 0}));
    EdgeLoop* loop = (*ScriptRuntime::New<MeshInfo>(MeshOf(4, {0, 1, 2, 2, 3, 0}), true, false)->EdgeLoops)[0];
    EXPECT_EQ(Text(reinterpret_cast<System::Object*>(loop)), "0, 1, 2, 3, 0, ");
}

TEST_F(BendyMeshUtilitiesTest, OpenBorderChainGivesNoLoops)
{
    // Two edges, 0-1 and 2-3, with no vertex in common, so the chain begun at the first cannot get
    // back to its start. The 0 of the first edge is the array's initial value.
    auto* edges = MeshHelper::EdgeArray::New(2);
    (*edges)[0] = ScriptRuntime::New<Edge>();
    (*edges)[1] = ScriptRuntime::New<Edge>();
    (*(*edges)[0]->vertexIndex)[1] = 1;
    (*(*edges)[1]->vertexIndex)[0] = 2;
    (*(*edges)[1]->vertexIndex)[1] = 3;
    // Has to exist before BuildEdgeLoops runs, or the message would not be captured.
    LogCapture log;
    EXPECT_EQ(MeshHelper::BuildEdgeLoops(edges)->get_Length(), 0);
    EXPECT_TRUE(log.ContainsPart("Bendy Mesh Builder: Open Edge Loop detected! Please check your StartMesh!"));
    // No edges at all gives an empty array, not null.
    EXPECT_EQ(MeshHelper::BuildEdgeLoops(MeshHelper::EdgeArray::New(0))->get_Length(), 0);
}

TEST_F(BendyMeshUtilitiesTest, MirrorTurnsTheWindingAndFlipsZ)
{
    Mesh* mesh = ScriptRuntime::New<Mesh>();
    mesh->set_vertices(ArrayOf(std::vector<Vector3>{{0, 0, 1}, {1, 0, 2}, {0, 1, 3}}));
    mesh->set_uv(ArrayOf(std::vector<Vector2>{{0, 0}, {1, 0}, {0, 1}}));
    mesh->set_triangles(ArrayOf(Ints{0, 1, 2}));
    mesh->RecalculateNormals();
    Mesh* mirrored = MeshInfo::MirrorMesh(mesh);
    // Swapping the first two indices of the triangle is enough to reverse its winding.
    EXPECT_EQ(Values(mirrored->get_triangles()), (Ints{1, 0, 2}));
    EXPECT_EQ((*mirrored->get_vertices())[2], Vector3(0, 1, -3));
    for (int i = 0; i < 3; ++i)
        ExpectVector((*mirrored->get_normals())[i], (*mesh->get_normals())[i] * -1.0f);
    // The source mesh keeps its own triangles, so mirroring works on a separate mesh.
    EXPECT_EQ(Values(mesh->get_triangles()), (Ints{0, 1, 2}));
    MeshInfo* info = ScriptRuntime::New<MeshInfo>(mesh, false, true);
    EXPECT_EQ(Values(info->Triangles), (Ints{1, 0, 2}));
    // A lone triangle has three border edges, so the count of 0 comes from the loops not being
    // asked for.
    EXPECT_EQ(info->EdgeLoops->get_Length(), 0);
    // The matrix acts on the mirrored vertices: (1, 0, 2) is flipped to (1, 0, -2), scaled by 2 to
    // (2, 0, -4), then moved by 1 along x to (3, 0, -4).
    ExpectVector((*info->TRSVertices(OrrinEngine::Matrix4x4::TRS(Vector3(1, 0, 0), OrrinEngine::Quaternion::get_identity(),
                                                                 Vector3(2, 2, 2))))[1],
                 Vector3(3, 0, -4));
}

TEST_F(BendyMeshUtilitiesTest, GeneratedShapes)
{
    EXPECT_EQ(MeshHelper::CreateLineMesh(0.0f), nullptr);
    Mesh* line = MeshHelper::CreateLineMesh(3.0f);
    EXPECT_EQ(Values(line->get_vertices()), (std::vector<Vector3>{{-1.5f, 0, 0}, {1.5f, 0, 0}}));
    EXPECT_EQ(line->get_triangles()->get_Length(), 0);

    EXPECT_EQ(MeshHelper::CreateNgonMesh(2, 1.0f, 0.0f), nullptr);
    Mesh* square = MeshHelper::CreateNgonMesh(4, 1.0f, 0.0f);
    EXPECT_EQ(ScriptRuntime::ToUtf8(square->get_name()), "Ngon");
    // The centre comes first, then the corners from the top by way of +x. The last triangle of the
    // fan, 0, 4, 1, returns to the first corner to close it.
    const std::vector<Vector3> corners{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}};
    ASSERT_EQ(square->get_vertexCount(), 5);
    for (int i = 0; i < 5; ++i)
        ExpectVector((*square->get_vertices())[i], corners[size_t(i)]);
    EXPECT_EQ(Values(square->get_triangles()), (Ints{0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1}));
    EXPECT_EQ((*square->get_uv())[0], Vector2(0.5f, 0.5f));
    // A hollow polygon has no centre vertex: 0 to 3 are the outer corners and 4 to 7 the inner
    // ones. Corner 5 is the partner of corner 1, at radius 1 instead of 2. Each side becomes two
    // triangles, hence 24 indices.
    Mesh* ring = MeshHelper::CreateNgonMesh(4, 2.0f, 0.5f);
    ASSERT_EQ(ring->get_vertexCount(), 8);
    ExpectVector((*ring->get_vertices())[5], Vector3(1, 0, 0));
    EXPECT_EQ(Values(ring->get_triangles()),
              (Ints{0, 1, 4, 4, 1, 5, 1, 2, 5, 5, 2, 6, 2, 3, 6, 6, 3, 7, 3, 0, 7, 7, 0, 4}));
    // A hollow polygon has two border loops, outer and inner.
    EXPECT_EQ(ScriptRuntime::New<MeshInfo>(ring, true, false)->EdgeLoops->get_Length(), 2);

    EXPECT_EQ(MeshHelper::CreateRectangleMesh(0.0f, 1.0f, 0.0f), nullptr);
    // Only a zero first size is refused above; with a zero second size the mesh is still made,
    // with its usual two triangles.
    Mesh* flat = MeshHelper::CreateRectangleMesh(2.0f, 0.0f, 0.0f);
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(Values(flat->get_triangles()), (Ints{0, 1, 2, 2, 3, 0}));
    Mesh* frame = MeshHelper::CreateRectangleMesh(4.0f, 2.0f, 0.5f);
    EXPECT_EQ(frame->get_vertexCount(), 8);
    EXPECT_EQ((*frame->get_vertices())[4], Vector3(-1, 0.5f, 0));
    // The uv follows the position within the outer rectangle: the inner corner (-1, 0.5) gives (-1
    // + 2) / 4 = 0.25 and (0.5 + 1) / 2 = 0.75.
    EXPECT_EQ((*frame->get_uv())[4], Vector2(0.25f, 0.75f));
    EXPECT_EQ(frame->get_triangles()->get_Length(), 24);
}

TEST_F(BendyMeshUtilitiesTest, TangentsFollowTheTextureDirection)
{
    // The second triangle's uvs lie on a line: it adds nothing to the sums (r is 0), so its handedness stays 1.
    auto tangentsWith = [](float v) {
        // Only the v of vertex 2 changes between calls. The two triangles share no vertices, so
        // the second cannot affect the tangents of the first.
        Mesh* mesh = ScriptRuntime::New<Mesh>();
        mesh->set_vertices(
            ArrayOf(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 0}, {6, 5, 0}, {5, 6, 0}}));
        mesh->set_uv(ArrayOf(std::vector<Vector2>{{0, 0}, {1, 0}, {0, v}, {0, 0}, {1, 0}, {2, 0}}));
        mesh->set_triangles(ArrayOf(Ints{0, 2, 1, 3, 5, 4}));
        mesh->RecalculateNormals();
        MeshHelper::CalculateMeshTangents(mesh);
        return Values(mesh->get_tangents());
    };
    const std::vector<OrrinEngine::Vector4> up = tangentsWith(1.0f), down = tangentsWith(-1.0f);
    ASSERT_EQ(up.size(), 6u);
    for (size_t i = 0; i < 3; ++i)
    {
        // u grows from 0 to 1 between (0, 0, 0) and (1, 0, 0), so the tangent points along +x.
        EXPECT_NEAR(up[i].x, 1.0f, 1e-5f);
        EXPECT_NEAR(up[i].y, 0.0f, 1e-5f);
        EXPECT_EQ(std::abs(up[i].w), 1.0f);
        // v running the other way flips the bitangent.
        EXPECT_EQ(down[i].w, -up[i].w);
    }
    for (size_t i = 3; i < 6; ++i)
        EXPECT_EQ(up[i].w, 1.0f);
}

TEST_F(BendyMeshUtilitiesTest, TriangulationOfBothWindings)
{
    struct Case
    {
        const char* name;
        std::vector<Vector2> points;
        Ints triangles;
    };
    // The output is clockwise for either input, with indices in the caller's order. The first
    // square is the second one listed backwards, so index i becomes 3 - i: 0, 1, 2 turns into 3,
    // 2, 1. Input that encloses no area gives an empty list.
    const Case cases[] = {
        {"counter-clockwise", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {3, 2, 1, 1, 0, 3}},
        {"clockwise", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, {0, 1, 2, 2, 3, 0}},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}}, {}},
        {"two points", {{0, 0}, {1, 0}}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Values(ScriptRuntime::New<Triangulator>(ArrayOf(c.points))->Triangulate()), c.triangles) << c.name;
    // An L shape: the reflex corner is never clipped, so four clockwise triangles cover its area of 3.
    const std::vector<Vector2> shape{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    const Ints triangles = Values(ScriptRuntime::New<Triangulator>(ArrayOf(shape))->Triangulate());
    // Six points make 6 - 2 = 4 triangles of three indices each. Winding and total area are
    // checked instead of exact indices, as an L can be cut up in more than one way.
    ASSERT_EQ(triangles.size(), 12u);
    float area = 0.0f;
    for (size_t t = 0; t < triangles.size(); t += 3)
    {
        const Vector2 a = shape[size_t(triangles[t])], b = shape[size_t(triangles[t + 1])],
                      c = shape[size_t(triangles[t + 2])];
        const float signedArea = ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2.0f;
        EXPECT_LT(signedArea, 0.0f);
        // Clockwise areas are negative, so subtracting them builds up a positive total.
        area -= signedArea;
    }
    EXPECT_FLOAT_EQ(area, 3.0f);
    // From 3D points, dropping the ignored axis.
    auto* points = ArrayOf(std::vector<Vector3>{{0, 7, 0}, {1, 7, 0}, {1, 7, 1}, {0, 7, 1}});
    // Axis 1 is y. Without it the points are the counter-clockwise square from the table in x and
    // z, so the same indices are expected.
    EXPECT_EQ(Values(ScriptRuntime::New<Triangulator>(points, 1)->Triangulate()), (Ints{3, 2, 1, 1, 0, 3}));
    // (0.5, 0) lies on a side of the triangle, and the border counts as inside.
    EXPECT_TRUE(Triangulator::InsideTriangle({0, 0}, {1, 0}, {0, 1}, {0.5f, 0}));
    EXPECT_FALSE(Triangulator::InsideTriangle({0, 0}, {1, 0}, {0, 1}, {1, 1}));
}

TEST_F(BendyMeshUtilitiesTest, FlatMeshOfASpline)
{
    Game::BendySpline* spline = MakeSpline({Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(2, 0, 2), Vector3(0, 0, 2)},
                                           Game::BendyInterpolation::Linear, true);
    // One step per segment leaves just the four corners of the closed square as vertices. The
    // refresh comes after the change so that the mesh is built from the new sampling.
    spline->Granularity = 1;
    spline->RefreshImmediately();
    Mesh* filled = MeshHelper::CreateSplineMesh(spline, 1, true);
    EXPECT_EQ(filled->get_vertexCount(), 4);
    EXPECT_EQ(filled->get_triangles()->get_Length(), 6);
    // The third corner, (2, 0, 2), is the far end of the outline in both x and z, so its uv is (1,
    // 1).
    EXPECT_EQ((*filled->get_uv())[2], Vector2(1, 1));
    EXPECT_EQ(MeshHelper::CreateSplineMesh(spline, 1, false)->get_triangles()->get_Length(), 0);
    // Sampled by turning angle: an outline without triangles, starting at the first point.
    Mesh* sampled = MeshHelper::CreateSplineMesh(spline, 1, false, 45.0f);
    // Only a lower bound is checked, as the number of samples depends on where the angle steps
    // fall.
    EXPECT_GE(sampled->get_vertexCount(), 3);
    EXPECT_EQ(sampled->get_triangles()->get_Length(), 0);
    ExpectVector((*sampled->get_vertices())[0], Vector3(0, 0, 0));
}

}
