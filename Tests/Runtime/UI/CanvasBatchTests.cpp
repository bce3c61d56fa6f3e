#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/UI/CanvasBatchBuilder.h"
#include "Tests/Runtime/UI/CanvasTestSupport.h"

namespace
{
using UI::BatchTable;
using UI::ElementRecord;

// Element records as a canvas renderer would write them: quads of one colour, the matrix the identity.
class CanvasBatchTest : public CanvasTest
{
protected:
    void TearDown() override
    {
        UI::ClearBatchTable(table);
        CanvasTest::TearDown();
    }
    ElementRecord& Add(float x, float y, float w, float h, int material, int quads = 1)
    {
        ElementRecord& r = records.emplace_back();
        r.material = material;
        r.ownerIndex = int(records.size()) - 1;
        r.canvasRect[0] = x;
        r.canvasRect[1] = y;
        r.canvasRect[2] = w;
        r.canvasRect[3] = h;
        auto& vertices = m_Vertices.emplace_back(size_t(quads) * 4);
        for (size_t i = 0; i < vertices.size(); ++i)
            vertices[i].position = Vector3f(x + ((i & 2) ? w : 0), y + (((i + 1) & 2) ? h : 0), 0);
        r.vertices = vertices.data();
        r.vertexCount = int(vertices.size());
        return r;
    }
    // The materials of the drawn records in drawing order.
    std::vector<int> DrawOrder()
    {
        std::vector<ElementRecord> out(records.size());
        out.resize(size_t(UI::AssignBatchLayers(records.data(), int(records.size()), out.data())));
        std::vector<int> owners;
        for (const ElementRecord& r : out)
            owners.push_back(r.ownerIndex);
        return owners;
    }
    int BatchCount() const
    {
        int n = 0;
        for (const auto& [key, group] : table)
            n += group.GetBatchCount();
        return n;
    }

    std::vector<ElementRecord> records;
    BatchTable table;

private:
    std::vector<std::vector<UIVertex>> m_Vertices;
};

// Guards the layering: overlapping elements keep hierarchy order even when the middle one's material differs,
// so A, B, C with M1, M2, M1 give three batches; an element that overlaps nothing draws first and meets its
// equal neighbour.
TEST_F(CanvasBatchTest, OverlapKeepsHierarchyOrderAndFreeElementsMerge)
{
    Add(0, 0, 10, 10, 1);
    Add(5, 5, 10, 10, 2);
    Add(8, 8, 10, 10, 1);
    EXPECT_EQ(DrawOrder(), (std::vector<int>{0, 1, 2}));
    UI::BuildBatches(records.data(), int(records.size()), 1, table);
    EXPECT_EQ(BatchCount(), 3);

    records.clear();
    Add(0, 0, 10, 10, 1);
    Add(5, 5, 10, 10, 2);
    Add(200, 0, 10, 10, 1);
    EXPECT_EQ(DrawOrder(), (std::vector<int>{0, 2, 1}));
    UI::BuildBatches(records.data(), int(records.size()), 1, table);
    EXPECT_EQ(BatchCount(), 2);
}

// Guards the mixed group's key: B overlaps neither A nor C, yet C (overlapping A) is drawn after B.
TEST_F(CanvasBatchTest, MixedGroupKeyOrdersLaterOverlaps)
{
    Add(0, 0, 10, 10, 1);
    Add(100, 0, 10, 10, 2);
    Add(5, 5, 10, 10, 1);
    EXPECT_EQ(DrawOrder(), (std::vector<int>{0, 1, 2}));
}

// Guards what is left out and what stands alone: no vertices or no material draws nothing, a nested canvas is a
// batch of its own that overlaps everything.
TEST_F(CanvasBatchTest, EmptyElementsAreLeftOutAndNestedCanvasesStandAlone)
{
    Add(0, 0, 10, 10, 1);
    Add(20, 0, 10, 10, 0);
    Add(40, 0, 10, 10, 1).vertexCount = 0;
    ElementRecord& nested = Add(500, 500, 1, 1, 0);
    nested.nestedCanvas = true;
    nested.vertexCount = 0;
    Add(60, 0, 10, 10, 1);
    EXPECT_EQ(DrawOrder(), (std::vector<int>{0, 3, 4}));
    UI::BuildBatches(records.data(), int(records.size()), 1, table);
    ASSERT_EQ(BatchCount(), 3);
    EXPECT_EQ(table[0].nestedMarkers, (std::vector<uint8_t>{0, 1, 0}));
}

// Guards the canvas tint: alpha 0.5 scales every vertex alpha by 128/255; in linear space a grey of 128 under a
// white element is written as 55.
TEST_F(CanvasBatchTest, VertexColoursTakeCanvasAlphaAndColourSpace)
{
    ElementRecord& r = Add(0, 0, 10, 10, 1);
    std::vector<UIVertex> grey(4);
    for (UIVertex& v : grey)
        v.color = ColorRGBA32(128, 128, 128, 255);
    r.vertices = grey.data();
    UI::BuildBatches(records.data(), 1, 0.5f, table);
    std::vector<ColorRGBA32> colors(4);
    table[0].mesh->GetColors32(colors.data());
    EXPECT_EQ(colors[0].a, 128);
    EXPECT_EQ(colors[0].r, 128);
    EXPECT_NEAR(UI::GammaToLinearComponent(128 / 255.0f) * 255 + 0.5f, 55.5f, 0.5f);
}

// Guards the 16-bit index limit: 70,000 vertices merged into one batch are refused with the error and leave the
// group without vertices; alternating materials split into groups under 65,536 vertices each.
TEST_F(CanvasBatchTest, MeshesStayUnderTheIndexLimit)
{
    for (int i = 0; i < 70; ++i)
        Add(float(i) * 20, 0, 10, 10, 1, 250);
    {
        LogCapture log;
        UI::BuildBatches(records.data(), int(records.size()), 1, table);
        EXPECT_TRUE(log.Contains("Canvas element contains more than 65535 vertices. This is not supported"));
    }
    // The group before the oversized batch holds nothing; the batch's own group lists it without vertices.
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].GetBatchCount(), 0);
    EXPECT_EQ(table[1].GetBatchCount(), 1);
    EXPECT_EQ(table[1].mesh->GetVertexCount(), 0u);

    records.clear();
    for (int i = 0; i < 70; ++i)
        Add(float(i) * 20, 0, 10, 10, 1 + i % 2, 250);
    UI::BuildBatches(records.data(), int(records.size()), 1, table);
    ASSERT_GE(table.size(), 2u);
    uint32_t total = 0;
    for (const auto& [key, group] : table)
    {
        ASSERT_NE(group.mesh, nullptr);
        EXPECT_LT(group.mesh->GetVertexCount(), 65536u);
        total += group.mesh->GetVertexCount();
    }
    EXPECT_EQ(total, 70000u);
}
// Guards the rebuild: every build draws into a new mesh (the last one destroyed, so nothing can draw a stale
// picture) with the moved and rotated elements in canvas space and the batch's vertex range and box as the mesh
// would work them out from the indices; groups a rebuild no longer fills stay in the table with no mesh and no
// batches, and a rebuild with nothing to draw gives the first group an empty mesh.
TEST_F(CanvasBatchTest, RebuildsDrawIntoNewMeshesAndLeaveNothingStale)
{
    Add(0, 0, 10, 10, 1).matrix.SetTranslate(Vector3f(3, 4, 0));
    Add(20, 0, 10, 10, 1).matrix.SetTRS(Vector3f(1, 2, 0), AxisAngleToQuaternion(Vector3f(0, 0, 1), 0.5f),
                                         Vector3f(2, 2, 2));
    UI::BuildBatches(records.data(), int(records.size()), 1, table);
    const int firstMesh = table[0].mesh->GetInstanceID();
    UI::BuildBatches(records.data(), int(records.size()), 1, table);
    EXPECT_EQ(Object::IDToPointer(firstMesh), nullptr);
    Mesh& mesh = *table[0].mesh;
    std::vector<Vector3f> positions(mesh.GetVertexCount()), normals(mesh.GetVertexCount());
    mesh.GetVertices(positions.data());
    mesh.GetNormals(normals.data());
    ASSERT_EQ(positions.size(), 8u);
    for (int i = 0; i < 8; ++i)
    {
        const ElementRecord& r = records[size_t(i / 4)];
        const Vector3f expected = r.matrix.MultiplyPoint3(r.vertices[i % 4].position);
        EXPECT_FLOAT_EQ(positions[size_t(i)].x, expected.x) << i;
        EXPECT_FLOAT_EQ(positions[size_t(i)].y, expected.y) << i;
        EXPECT_NEAR(Magnitude(normals[size_t(i)]), 1.0f, 1e-5f) << i;
    }
    const SubMesh kept = mesh.GetSubMesh(0);
    mesh.UpdateSubMeshVertexRange(0);
    mesh.ComputeSubMeshBounds(0);
    EXPECT_EQ(kept.firstVertex, mesh.GetSubMesh(0).firstVertex);
    EXPECT_EQ(kept.vertexCount, mesh.GetSubMesh(0).vertexCount);
    EXPECT_FLOAT_EQ(kept.localAABB.GetCenter().x, mesh.GetSubMesh(0).localAABB.GetCenter().x);
    EXPECT_FLOAT_EQ(kept.localAABB.GetExtent().y, mesh.GetSubMesh(0).localAABB.GetExtent().y);

    std::vector<ElementRecord> two(records.begin(), records.begin() + 2);
    for (int i = 0; i < 70; ++i)
        Add(float(i) * 20, 40, 10, 10, 1 + i % 2, 250);
    UI::BuildBatches(records.data(), int(records.size()), 1, table);
    ASSERT_GE(table.size(), 2u);
    UI::BuildBatches(two.data(), 2, 1, table);
    ASSERT_GE(table.size(), 2u);
    EXPECT_EQ(table[0].GetBatchCount(), 1);
    EXPECT_EQ(table[0].mesh->GetVertexCount(), 8u);
    for (auto it = std::next(table.begin()); it != table.end(); ++it)
    {
        EXPECT_EQ(it->second.mesh, nullptr) << it->first;
        EXPECT_EQ(it->second.GetBatchCount(), 0) << it->first;
    }

    UI::BuildBatches(records.data(), 0, 1, table);
    ASSERT_NE(table[0].mesh, nullptr);
    EXPECT_EQ(table[0].mesh->GetVertexCount(), 0u);
    EXPECT_EQ(BatchCount(), 0);
}
} // namespace
