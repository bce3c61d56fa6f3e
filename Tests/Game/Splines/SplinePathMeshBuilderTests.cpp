#include "Game/Splines/SplinePathMeshBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "Tests/Game/Splines/SplineTestSupport.h"
#include "Tests/Support/LogCapture.h"

#include <algorithm>
#include <vector>

// A cross-section extruded along a path: where the rings sit, their v coordinates, the vertex and index counts
// by shape and caps, the mesh it writes into and what disabling does to it.

namespace SplinePathMeshBuilderTestsLocal
{
using Game::BendyInterpolation;
using Game::MeshCapShape;
using Game::MeshExtrusion;
using Game::SplinePathMeshBuilder;
using OrrinEngine::Mesh;
using OrrinEngine::MeshFilter;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;

class SplinePathMeshBuilderTest : public SplineSceneTest
{
protected:
    // A builder on a straight path of length 10 along x, stepping by TF; woken with its filter and renderer.
    SplinePathMeshBuilder* Builder(MeshCapShape shape, float step, Mesh* authored = nullptr)
    {
        Game::BendySpline* spline = MakeSpline({Vector3(0, 0, 0), Vector3(10, 0, 0)}, BendyInterpolation::Linear);
        SplinePathMeshBuilder* builder =
            InstanceOf<SplinePathMeshBuilder>(AddInactive("Path", ScriptRuntime::ClassOf<SplinePathMeshBuilder>()));
        auto filter = builder->get_gameObject()->AddComponent<MeshFilter>();
        builder->get_gameObject()->AddComponent<OrrinEngine::MeshRenderer>();
        if (authored != nullptr)
            filter->set_sharedMesh(authored);
        builder->Spline = spline;
        builder->CapShape = shape;
        builder->Extrusion = MeshExtrusion::FixedF;
        builder->ExtrusionParameter = step;
        builder->get_gameObject()->SetActive(true);
        builder->Refresh();
        return builder;
    }
    static std::vector<float> RingTFs(SplinePathMeshBuilder* builder)
    {
        std::vector<float> tfs;
        for (int32_t i = 0; i < builder->get_SegmentSteps(); ++i)
            tfs.push_back((*builder->mSegmentInfo)[i].TF);
        return tfs;
    }
    static void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected)
    {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 1e-5f) << i;
    }
};

TEST_F(SplinePathMeshBuilderTest, RingsAlongThePath)
{
    SplinePathMeshBuilder* builder = Builder(MeshCapShape::NGon, 0.25f);
    ExpectNear(RingTFs(builder), {0, 0.25f, 0.5f, 0.75f, 1});
    // Nine corners, each ring across the path at its sample, v running 0, 0.2, ... 0.8.
    const int32_t R = 9;
    for (int32_t ring = 0; ring < 5; ++ring)
        for (int32_t k = 0; k < R; ++k)
        {
            EXPECT_NEAR((*builder->mVerts)[ring * R + k].x, 2.5f * float(ring), 1e-4f);
            EXPECT_NEAR((*builder->mUV)[ring * R + k].y, 0.2f * float(ring), 1e-6f);
        }
    // Both caps are the 10-vertex polygon: vertices 5 × 9 + 2 × 10; ring quads 4 × 54, caps 27 each.
    EXPECT_EQ(builder->get_VertexCount(), 65);
    EXPECT_EQ(builder->mTris->get_Length(), 4 * 54 + 2 * 27);
    EXPECT_EQ(builder->get_TriangleCount(), 90);

    struct RangeCase
    {
        float from, to, step;
        std::vector<float> rings;
    };
    for (const RangeCase& c : {RangeCase{0, 1, 0.3f, {0, 0.3f, 0.6f, 0.9f, 1}}, RangeCase{-1, 0.5f, 0.25f, {0, 0.25f, 0.5f}},
                               RangeCase{0.7f, 0.4f, 0.25f, {}}})
    {
        builder->FromTF = c.from;
        builder->ToTF = c.to;
        builder->ExtrusionParameter = c.step;
        builder->Refresh();
        ExpectNear(RingTFs(builder), c.rings);
    }
    EXPECT_EQ(builder->ToTF, 0.7f);
    EXPECT_EQ(builder->get_VertexCount(), 0);

    // Absolute v is the distance along the path over UVParameter.
    builder->FromTF = 0.0f;
    builder->ToTF = 1.0f;
    builder->ExtrusionParameter = 0.5f;
    builder->UV = Game::MeshUV::Absolute;
    builder->UVParameter = 2.0f;
    builder->Refresh();
    EXPECT_NEAR((*builder->mUV)[R].y, 2.5f, 1e-4f);
}

TEST_F(SplinePathMeshBuilderTest, CountsByShape)
{
    struct Case
    {
        MeshCapShape shape;
        bool caps;
        int32_t vertices, indices;
    };
    // Five rings. A line has no loops: two vertices a ring, two triangles per ring pair and as many zero indices
    // reserved behind them; a rectangle's loop has four vertices and its caps two triangles.
    for (const Case& c : {Case{MeshCapShape::Line, true, 5 * 2 + 2 + 2, 4 * 6 * 2},
                          Case{MeshCapShape::Rectangle, true, 5 * 4 + 4 + 4, 4 * 24 + 6 + 6},
                          Case{MeshCapShape::NGon, false, 5 * 9, 4 * 54}})
    {
        SplinePathMeshBuilder* builder = Builder(c.shape, 0.25f);
        builder->StartCap = builder->EndCap = c.caps;
        builder->Refresh();
        EXPECT_EQ(builder->get_VertexCount(), c.vertices) << int(c.shape);
        EXPECT_EQ(builder->mTris->get_Length(), c.indices) << int(c.shape);
        if (c.shape == MeshCapShape::Line)
        {
            const std::vector<int32_t> tris(builder->mTris->begin(), builder->mTris->end());
            EXPECT_EQ(std::vector<int32_t>(tris.begin(), tris.begin() + 6), (std::vector<int32_t>{0, 2, 3, 3, 1, 0}));
            EXPECT_TRUE(std::all_of(tris.begin() + 24, tris.end(), [](int32_t i) { return i == 0; }));
        }
    }
}

// A custom shape whose loop skips a vertex: the rings are read and joined by loop position, so every index
// stays inside the rings.
TEST_F(SplinePathMeshBuilderTest, CustomShapeWithGapsInItsIndices)
{
    Mesh* shape = ScriptRuntime::New<Mesh>();
    auto* vertices = ScriptRuntime::ArrayOf<Vector3>::New(5);
    auto* uv = ScriptRuntime::ArrayOf<Vector2>::New(5);
    const Vector3 corners[5] = {{-1, -1, 0}, {9, 9, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    for (int32_t i = 0; i < 5; ++i)
        (*vertices)[i] = corners[i];
    auto* triangles = ScriptRuntime::ArrayOf<int32_t>::New(6);
    const int32_t quad[6] = {0, 3, 2, 3, 0, 4};
    std::copy_n(quad, 6, triangles->Data());
    shape->set_vertices(vertices);
    shape->set_uv(uv);
    shape->set_triangles(triangles);

    SplinePathMeshBuilder* builder = Builder(MeshCapShape::Custom, 0.5f);
    builder->StartMesh = shape;
    builder->StartCap = builder->EndCap = false;
    builder->Refresh();
    const int32_t rings = builder->get_SegmentSteps();
    ASSERT_EQ(rings, 3);
    EXPECT_EQ(builder->get_VertexCount(), rings * 4);
    for (int32_t index : *builder->mTris)
        EXPECT_LT(index, rings * 4);
    // The unused vertex at (9, 9) is on no ring.
    for (const Vector3& v : *builder->mVerts)
        EXPECT_LT(std::abs(v.y) + std::abs(v.z), 2.5f);
}

TEST_F(SplinePathMeshBuilderTest, MoreVerticesThanAMeshCanIndexAreRefused)
{
    SplinePathMeshBuilder* builder = Builder(MeshCapShape::NGon, 0.25f);
    builder->ExtrusionParameter = 1e-5f;
    LogCapture log;
    builder->Refresh();
    EXPECT_TRUE(log.ContainsPart("SplinePathMeshBuilder: the path needs more than 65535 vertices"));
    EXPECT_EQ(builder->get_VertexCount(), 0);
    // The last step that fits still builds.
    builder->ExtrusionParameter = 1.0f / 7000.0f;
    builder->Refresh();
    EXPECT_EQ(builder->get_SegmentSteps(), 7001);
    EXPECT_EQ(builder->get_VertexCount(), 7001 * 9 + 20);
}

TEST_F(SplinePathMeshBuilderTest, DisablingDestroysOnlyTheMeshItMade)
{
    SplinePathMeshBuilder* builder = Builder(MeshCapShape::NGon, 0.5f);
    Mesh* made = builder->get_Mesh();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(ScriptRuntime::ToUtf8(made->get_name()), "BendyMesh");
    builder->set_enabled(false);
    Step();
    EXPECT_FALSE(OrrinEngine::Object::op_Implicit(made));
    builder->set_enabled(true);
    ASSERT_TRUE(OrrinEngine::Object::op_Implicit(builder->get_Mesh()));
    EXPECT_NE(builder->get_Mesh(), made);

    Mesh* authored = ScriptRuntime::New<Mesh>();
    SplinePathMeshBuilder* onAuthored = Builder(MeshCapShape::NGon, 0.5f, authored);
    EXPECT_EQ(onAuthored->get_Mesh(), authored);
    EXPECT_GT(authored->get_vertexCount(), 0);
    onAuthored->set_enabled(false);
    Step();
    EXPECT_TRUE(OrrinEngine::Object::op_Implicit(authored));

    // Delegate scale without callbacks is unit scale.
    builder->ScaleModifier = Game::MeshScaleModifier::Delegate;
    EXPECT_EQ(builder->getScale(0.5f), Vector3(1, 1, 1));
}

}
