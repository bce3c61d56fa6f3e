#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Utilities/VertexChannels.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Keeps what a static batch draws.
class RecordingVBO : public NullVBO
{
public:
    using NullVBO::NullVBO;

    struct Draw
    {
        std::vector<uint16_t> indices;
        uint32_t begin, end, vertexCount;
    };
    std::vector<Draw> draws;

    void DrawCustomIndexed(const VertexChannelMap& channels, const uint16_t* indices, uint32_t indexCount,
                           GfxPrimitiveType topology, uint32_t begin, uint32_t end, uint32_t vertexCount) override
    {
        draws.push_back({std::vector<uint16_t>(indices, indices + indexCount), begin, end, vertexCount});
        NullVBO::DrawCustomIndexed(channels, indices, indexCount, topology, begin, end, vertexCount);
    }
};

// Vertices of position, normal and one texture coordinate in one stream; position x is the vertex number.
struct TestMesh
{
    static constexpr uint32_t kMask =
        1u << kVertexChannelVertex | 1u << kVertexChannelNormal | 1u << kVertexChannelTexCoord0;
    std::vector<float> data;
    VertexBufferData vertices;

    explicit TestMesh(uint32_t count)
    {
        data.resize(count * 8);
        for (uint32_t v = 0; v < count; ++v)
        {
            float* p = &data[v * 8];
            p[0] = float(v);
            p[5] = 1.0f; // normal z
            p[6] = 0.25f;
        }
        vertices.channels[kVertexChannelVertex] = {0, 0, kChannelFormatFloat, 3};
        vertices.channels[kVertexChannelNormal] = {0, 12, kChannelFormatFloat, 3};
        vertices.channels[kVertexChannelTexCoord0] = {0, 24, kChannelFormatFloat, 2};
        vertices.streams[0] = {kMask, 0, 32};
        vertices.buffer = reinterpret_cast<const uint8_t*>(data.data());
        vertices.bufferSize = uint32_t(data.size() * sizeof(float));
        vertices.vertexCount = count;
    }
};

class BatchingTest : public testing::Test
{
protected:
    BatchingTest()
    {
        SetGfxDevice(&device);
        dynamicVBO().SetKeepDrawnData(true);
    }
    ~BatchingTest() override { SetGfxDevice(nullptr); }

    NullDynamicVBO& dynamicVBO() { return static_cast<NullDynamicVBO&>(device.GetDynamicVBO()); }
    std::vector<uint16_t> DrawnIndices() { return dynamicVBO().GetLastDrawnIndices(); }

    NullGfxDevice device;
    VertexChannelMap channels;
};

std::vector<uint16_t> StaticBatch(NullGfxDevice& device, GfxPrimitiveType topology,
                                  const std::vector<std::vector<uint16_t>>& meshes, RecordingVBO& vbo)
{
    device.BeginStaticBatching(VertexChannelMap(), topology);
    for (const auto& mesh : meshes)
        device.StaticBatchMesh(mesh.front(), uint32_t(mesh.size()), mesh.data(), 0, uint32_t(mesh.size()));
    device.EndStaticBatching(vbo, Matrix4x4f::identity, 0);
    return vbo.draws.empty() ? std::vector<uint16_t>() : vbo.draws.back().indices;
}

// Static batches copy the indices of the combined buffer unchanged; strips are joined by degenerate triangles.
TEST_F(BatchingTest, StaticIndexOutput)
{
    struct Case
    {
        const char* name;
        GfxPrimitiveType topology;
        std::vector<std::vector<uint16_t>> meshes;
        std::vector<uint16_t> expected;
        int triangles;
    };
    const Case cases[] = {
        {"triangle lists", kPrimitiveTriangles, {{0, 1, 2}, {3, 4, 5, 3, 5, 6}}, {0, 1, 2, 3, 4, 5, 3, 5, 6}, 3},
        {"strips of 3 and 4",
         kPrimitiveTriangleStripDeprecated,
         {{0, 1, 2}, {3, 4, 5, 6}},
         {0, 1, 2, 2, 2, 3, 3, 4, 5, 6},
         8},
        {"quads", kPrimitiveQuads, {{0, 1, 2, 3, 4, 5, 6, 7}}, {0, 1, 2, 3, 4, 5, 6, 7}, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        device.ResetFrameStats();
        RecordingVBO vbo(device);
        EXPECT_EQ(StaticBatch(device, c.topology, c.meshes, vbo), c.expected);
        const GfxDeviceStats::Counters& stats = device.GetFrameStats().GetCounters();
        EXPECT_EQ(stats.batches, 1);
        EXPECT_EQ(stats.batchedDrawCalls, int(c.meshes.size()));
        EXPECT_EQ(stats.batchedTriangles, c.triangles);
    }
}

// The scratch holds 49,152 indices; a batch that grows past it used to be written beyond the end.
TEST_F(BatchingTest, StaticBatchPastTheScratchIsDrawnInParts)
{
    std::vector<uint16_t> mesh(30000);
    for (size_t i = 0; i < mesh.size(); ++i)
        mesh[i] = uint16_t(i % 3000);
    RecordingVBO vbo(device);
    device.BeginStaticBatching(channels, kPrimitiveTriangles);
    for (int m = 0; m < 3; ++m)
        device.StaticBatchMesh(0, 3000, mesh.data(), 0, uint32_t(mesh.size()));
    device.EndStaticBatching(vbo, Matrix4x4f::identity, 0);
    ASSERT_EQ(vbo.draws.size(), 3u);
    size_t total = 0;
    for (const auto& draw : vbo.draws)
    {
        EXPECT_LE(draw.indices.size(), GetStaticBatchIndexCapacity());
        total += draw.indices.size();
    }
    EXPECT_EQ(total, 90000u);
    EXPECT_EQ(vbo.draws[1].indices, mesh);
    EXPECT_EQ(device.GetFrameStats().GetCounters().batches, 1);
    EXPECT_EQ(device.GetFrameStats().GetCounters().batchedTriangles, 30000);
}

// Dynamic indices are rebased onto the batch's vertices.
TEST_F(BatchingTest, DynamicIndexOutput)
{
    struct Mesh
    {
        uint32_t firstVertex, vertexCount;
        std::vector<uint16_t> indices;
    };
    struct Case
    {
        const char* name;
        GfxPrimitiveType topology;
        std::vector<Mesh> meshes;
        std::vector<uint16_t> expected;
        int triangles;
    };
    const Case cases[] = {
        // The second mesh's indices move by the first mesh's vertex count minus its own first vertex.
        {"triangle lists",
         kPrimitiveTriangles,
         {{0, 3, {0, 1, 2}}, {10, 4, {10, 11, 12, 10, 12, 13}}},
         {0, 1, 2, 3, 4, 5, 3, 5, 6},
         3},
        {"strips",
         kPrimitiveTriangleStripDeprecated,
         {{0, 3, {0, 1, 2}}, {5, 4, {5, 6, 7, 8}}},
         {0, 1, 2, 2, 2, 3, 3, 4, 5, 6},
         8},
        {"quads become triangles",
         kPrimitiveQuads,
         {{0, 8, {0, 1, 2, 3, 4, 5, 6, 7}}},
         {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7},
         4},
    };
    TestMesh source(20);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        device.ResetFrameStats();
        ASSERT_TRUE(device.BeginDynamicBatching(channels, TestMesh::kMask, 100, 100, c.topology));
        for (const Mesh& mesh : c.meshes)
            device.DynamicBatchMesh(Matrix4x4f::identity, source.vertices, mesh.firstVertex, mesh.vertexCount,
                                    mesh.indices.data(), 0, uint32_t(mesh.indices.size()));
        device.EndDynamicBatching(0);
        EXPECT_EQ(DrawnIndices(), c.expected);
        EXPECT_EQ(device.GetFrameStats().GetCounters().batchedTriangles, c.triangles);
    }
}

// Index lists of every length around the rebasing's steps of 8 and 16, whose last step ends at the list's end
// and goes over indices already written: each list is shifted exactly once, and nothing past it is touched.
TEST_F(BatchingTest, DynamicIndexListsOfEveryLengthAreRebasedOnce)
{
    TestMesh source(64);
    std::vector<uint16_t> expected;
    uint32_t vertices = 0;
    ASSERT_TRUE(device.BeginDynamicBatching(channels, TestMesh::kMask, 2000, 2000, kPrimitiveTriangles));
    for (uint32_t n = 1; n <= 41; ++n)
    {
        // Mesh n uses vertices [n, n + 20) and indexes them from the last one down.
        std::vector<uint16_t> indices(n);
        for (uint32_t i = 0; i < n; ++i)
            indices[i] = uint16_t(n + 19 - i % 20);
        device.DynamicBatchMesh(Matrix4x4f::identity, source.vertices, n, 20, indices.data(), 0, n);
        for (uint16_t index : indices)
            expected.push_back(uint16_t(index - n + vertices));
        vertices += 20;
    }
    device.EndDynamicBatching(0);
    EXPECT_EQ(DrawnIndices(), expected);
}

TEST_F(BatchingTest, DynamicVerticesAreTransformedIntoWorldSpace)
{
    TestMesh source(4);
    Matrix4x4f move;
    move.SetTranslate(Vector3f(10, 0, 0));
    const uint16_t indices[] = {2, 3, 2};
    ASSERT_TRUE(device.BeginDynamicBatching(channels, TestMesh::kMask, 10, 10, kPrimitiveTriangles));
    device.DynamicBatchMesh(move, source.vertices, 2, 2, indices, 0, 3);
    device.EndDynamicBatching(0);

    const std::vector<uint8_t>& drawn = dynamicVBO().GetLastDrawnVertices();
    ASSERT_EQ(drawn.size(), 2u * 32u);
    float second[8];
    std::memcpy(second, drawn.data() + 32, sizeof second);
    EXPECT_EQ(second[0], 13.0f); // vertex 3 moved by 10
    EXPECT_EQ(second[5], 1.0f);  // the normal is not moved
    EXPECT_EQ(second[6], 0.25f);
    EXPECT_EQ(device.GetWorldMatrix()[12], 0.0f);
}

// 16-bit indices reach 65,536 vertices: a batch that grows past them used to wrap its indices onto the first
// vertices. It is drawn in parts instead, each indexing its own vertices.
TEST_F(BatchingTest, DynamicBatchPast65535VerticesIsSplit)
{
    TestMesh source(40000);
    std::vector<uint16_t> indices = {0, 1, 39999};
    ASSERT_TRUE(device.BeginDynamicBatching(channels, TestMesh::kMask, 120000, 100, kPrimitiveTriangles));
    device.DynamicBatchMesh(Matrix4x4f::identity, source.vertices, 0, 40000, indices.data(), 0, 3);
    device.DynamicBatchMesh(Matrix4x4f::identity, source.vertices, 0, 40000, indices.data(), 0, 3);
    device.EndDynamicBatching(0);

    EXPECT_EQ(device.CountCalls(NullGfxCall::Draw), 2);
    EXPECT_EQ(DrawnIndices(), indices);
    const GfxDeviceStats::Counters& stats = device.GetFrameStats().GetCounters();
    EXPECT_EQ(stats.batches, 1);
    EXPECT_EQ(stats.batchedVertices, 80000);
    EXPECT_EQ(stats.batchedTriangles, 2);
}

// More geometry than the chunk was asked for used to run past the chunk.
TEST_F(BatchingTest, DynamicBatchPastItsChunkIsSplitOrRefused)
{
    LogCapture log;
    TestMesh source(16);
    const uint16_t indices[] = {0, 1, 2, 2, 3, 0};
    ASSERT_TRUE(device.BeginDynamicBatching(channels, TestMesh::kMask, 8, 6, kPrimitiveTriangles));
    device.DynamicBatchMesh(Matrix4x4f::identity, source.vertices, 0, 4, indices, 0, 6);
    device.DynamicBatchMesh(Matrix4x4f::identity, source.vertices, 0, 4, indices, 0, 6);
    device.DynamicBatchMesh(Matrix4x4f::identity, source.vertices, 0, 9, indices, 0, 6);
    device.EndDynamicBatching(0);
    EXPECT_EQ(device.CountCalls(NullGfxCall::Draw), 2);
    EXPECT_EQ(DrawnIndices(), std::vector<uint16_t>(indices, indices + 6));
    EXPECT_EQ(log.Errors().size(), 1u);
}

// The batch checks a mesh layout once and reuses the result for the meshes after it: every mesh must still be
// checked against its own memory, and a first vertex near the top of the range used to wrap the bound check
// back into the buffer (and the transform read four gigabytes past it).
TEST_F(BatchingTest, EveryBatchedMeshIsCheckedAgainstItsOwnMemory)
{
    const uint16_t indices[] = {0, 1, 2};
    struct Case
    {
        const char* name;
        uint32_t firstVertex;
        uint32_t vertexCount;
        uint32_t bufferSize; // 0: the whole mesh
        uint8_t uvOffset;
        bool drawn;
    };
    const Case cases[] = {
        {"whole mesh", 0, 16, 0, 24, true},
        {"first vertex wraps the check", 0xFFFFFFF0u, 0x20, 0, 24, false},
        {"same layout, smaller buffer", 0, 16, 16 * 32 - 4, 24, false},
        {"texture coordinate moved past the last vertex", 15, 1, 0, 28, false},
        {"texture coordinate moved, room left", 0, 15, 0, 28, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        TestMesh good(16);
        TestMesh mesh(16);
        if (c.bufferSize != 0)
            mesh.vertices.bufferSize = c.bufferSize;
        mesh.vertices.channels[kVertexChannelTexCoord0].offset = c.uvOffset;
        ASSERT_TRUE(device.BeginDynamicBatching(channels, TestMesh::kMask, 64, 6, kPrimitiveTriangles));
        device.DynamicBatchMesh(Matrix4x4f::identity, good.vertices, 0, 16, indices, 0, 3);
        device.DynamicBatchMesh(Matrix4x4f::identity, mesh.vertices, c.firstVertex, c.vertexCount, indices, 0, 3);
        device.EndDynamicBatching(0);
        EXPECT_EQ(log.Errors().size(), c.drawn ? 0u : 1u);
        EXPECT_EQ(DrawnIndices().size(), c.drawn ? 6u : 3u);
    }
}

// The room check added a mesh's counts to the chunk's, so counts near 2^32 wrapped into small sums: a mesh
// of a stride-0 stream (which passes its bound check) claiming four billion vertices was taken and moved the
// write pointer far past the chunk, and four billion indices were copied into it. Both are refused, and the
// mesh after them is batched as usual.
TEST_F(BatchingTest, CountsThatWouldWrapTheRoomCheckAreRefused)
{
    const uint16_t indices[] = {0, 1, 2};
    struct Case
    {
        const char* name;
        uint8_t stride;
        uint32_t vertexCount;
        uint32_t indexCount;
    };
    const Case cases[] = {
        {"vertices", 0, 0xFFFFFFFEu, 3},
        {"indices", 32, 4, 0xFFFFFFFEu},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        TestMesh good(4);
        TestMesh bad(4);
        bad.vertices.streams[0].stride = c.stride;
        ASSERT_TRUE(device.BeginDynamicBatching(channels, TestMesh::kMask, 64, 12, kPrimitiveTriangles));
        device.DynamicBatchMesh(Matrix4x4f::identity, good.vertices, 0, 4, indices, 0, 3);
        device.DynamicBatchMesh(Matrix4x4f::identity, bad.vertices, 0, c.vertexCount, indices, 0, c.indexCount);
        device.DynamicBatchMesh(Matrix4x4f::identity, good.vertices, 0, 4, indices, 0, 3);
        device.EndDynamicBatching(0);
        EXPECT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(DrawnIndices(), (std::vector<uint16_t>{0, 1, 2, 4, 5, 6}));
        EXPECT_EQ(dynamicVBO().GetLastDrawnVertices().size(), 8u * 32u);
    }
}

TEST_F(BatchingTest, SpriteGeometryTakesTheBatchColour)
{
    const float quad[4][5] = {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {1, 1, 0, 1, 1}, {0, 1, 0, 0, 1}};
    const uint16_t indices[] = {0, 1, 2, 0, 2, 3};
    const uint32_t mask = 1u << kVertexChannelVertex | 1u << kVertexChannelColor | 1u << kVertexChannelTexCoord0;
    ASSERT_TRUE(device.BeginDynamicBatching(channels, mask, 8, 12, kPrimitiveTriangles));
    EXPECT_EQ(device.DynamicBatchGeometry(Matrix4x4f::identity, quad, 4, indices, 6, ColorRGBA32(1, 2, 3, 4)), 1);
    EXPECT_EQ(device.DynamicBatchGeometry(Matrix4x4f::identity, quad, 4, indices, 6, ColorRGBA32(1, 2, 3, 4)), 2);
    device.EndDynamicBatching(0);
    EXPECT_EQ(DrawnIndices(), (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    const std::vector<uint8_t>& drawn = dynamicVBO().GetLastDrawnVertices();
    ASSERT_EQ(drawn.size(), 8u * 24u);
    EXPECT_EQ(drawn[24 * 2 + 12], 1);
    EXPECT_EQ(drawn[24 * 2 + 15], 4);
    float uv[2];
    std::memcpy(uv, drawn.data() + 24 * 2 + 16, sizeof uv);
    EXPECT_EQ(uv[0], 1.0f);
    EXPECT_EQ(uv[1], 1.0f);
}

TEST_F(BatchingTest, ParticleStatisticsCountOneBatch)
{
    device.AddBatchingStats(10, 30, 5);
    const GfxDeviceStats::Counters& stats = device.GetFrameStats().GetCounters();
    EXPECT_EQ(stats.batches, 1);
    EXPECT_EQ(stats.batchedTriangles, 10);
    EXPECT_EQ(stats.batchedVertices, 30);
    EXPECT_EQ(stats.batchedDrawCalls, 5);
}
} // namespace
