// Batching and CPU skinning through a threaded client: the worker's real device joins, draws and skins what the
// device would directly, and the client answers for the world matrix a batch leaves behind.

#include <cstring>
#include <functional>
#include <tuple>

#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"
#include "Runtime/GfxThreaded/ThreadedVBO.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Utilities/VertexChannels.h"
#include "Tests/Runtime/GfxThreaded/GfxThreadedTestSupport.h"

namespace
{
// Two quads of four vertices (a position and a texture coordinate each) in one vertex array, as a mesh hands
// them to batching, with the indices of both.
struct BatchQuads
{
    float vertices[8 * 5];
    uint16_t indices[12] = {0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7};
    VertexBufferData data;

    BatchQuads()
    {
        for (int v = 0; v < 8; ++v)
        {
            const float x = float(v & 1) + float(v / 4) * 3.0f, y = float((v >> 1) & 1);
            const float vertex[5] = {x, y, 0.5f, x * 0.25f, y};
            std::memcpy(&vertices[v * 5], vertex, sizeof vertex);
        }
        data.channels[kVertexChannelVertex] = ChannelInfo{0, 0, uint8_t(kChannelFormatFloat), 3};
        data.channels[kVertexChannelTexCoord0] = ChannelInfo{0, 12, uint8_t(kChannelFormatFloat), 2};
        data.streams[0] = StreamInfo{(1u << kVertexChannelVertex) | (1u << kVertexChannelTexCoord0), 0, 20, 0, 0};
        data.buffer = reinterpret_cast<const uint8_t*>(vertices);
        data.bufferSize = sizeof vertices;
        data.vertexCount = 8;
    }
};

Matrix4x4f Translation(float x, float y)
{
    Matrix4x4f matrix = Matrix4x4f::identity;
    matrix.Get(0, 3) = x;
    matrix.Get(1, 3) = y;
    return matrix;
}

constexpr uint32_t kQuadChannels = (1u << kVertexChannelVertex) | (1u << kVertexChannelTexCoord0);

// A frame's batches on a device: the vertex buffer is the device's own, for the static batch.
using BatchScenario = std::function<void(GfxDevice& device, VBO& buffer, const BatchQuads& quads)>;

// What a null device drew: its draws (topology, primitives, vertices), the last chunk of its dynamic buffer, and
// the world matrix it was left with.
struct Drawn
{
    std::vector<std::tuple<int, int, int>> draws;
    std::vector<uint8_t> vertices;
    std::vector<uint16_t> indices;
    Matrix4x4f world;
};

Drawn DrawnBy(NullGfxDevice& device)
{
    Drawn drawn;
    for (const NullGfxCallRecord& call : device.GetCalls())
        if (call.call == NullGfxCall::Draw)
            drawn.draws.emplace_back(call.a, call.b, call.c);
    auto& dynamic = static_cast<NullDynamicVBO&>(device.GetDynamicVBO());
    drawn.vertices = dynamic.GetLastDrawnVertices();
    drawn.indices = dynamic.GetLastDrawnIndices();
    drawn.world = device.GetWorldMatrix();
    return drawn;
}

void KeepDrawnChunks(NullGfxDevice& device)
{
    static_cast<NullDynamicVBO&>(device.GetDynamicVBO()).SetKeepDrawnData(true);
    device.ClearCalls();
}

bool SameMatrix(const Matrix4x4f& a, const Matrix4x4f& b)
{
    return std::memcmp(a.GetPtr(), b.GetPtr(), 64) == 0;
}

// Each batch drawn by the worker's device as by the device directly, and the client's world matrix afterwards
// the device's.
//
// | scenario              | what it shows                                                               |
// |-----------------------|-----------------------------------------------------------------------------|
// | dynamic, two chunks   | a chunk of 4 vertices takes one quad: the second mesh draws the first chunk |
// | static                | both quads from the buffer in one draw, under the batch's matrix            |
// | sprites               | sprite geometry tinted, into one chunk                                      |
TEST(ClientBatching, TheWorkerDrawsTheBatchesTheDeviceDrawsDirectly)
{
    const std::pair<const char*, BatchScenario> scenarios[] = {
        {"dynamic, two chunks",
         [](GfxDevice& device, VBO&, const BatchQuads& quads) {
             VertexChannelMap channels;
             ASSERT_TRUE(device.BeginDynamicBatching(channels, kQuadChannels, 4, 6, kPrimitiveTriangles));
             device.DynamicBatchMesh(Translation(1, 0), quads.data, 0, 4, quads.indices, 0, 6);
             device.DynamicBatchMesh(Translation(0, 2), quads.data, 4, 4, quads.indices, 12, 6);
             device.EndDynamicBatching(0);
         }},
        {"static",
         [](GfxDevice& device, VBO& buffer, const BatchQuads& quads) {
             VertexChannelMap channels;
             ASSERT_TRUE(device.BeginStaticBatching(channels, kPrimitiveTriangles));
             device.StaticBatchMesh(0, 4, quads.indices, 0, 6);
             device.StaticBatchMesh(4, 4, quads.indices, 12, 6);
             device.EndStaticBatching(buffer, Translation(5, 6), 0);
         }},
        {"sprites",
         [](GfxDevice& device, VBO&, const BatchQuads& quads) {
             VertexChannelMap channels;
             const uint32_t mask = kQuadChannels | (1u << kVertexChannelColor);
             ASSERT_TRUE(device.BeginDynamicBatching(channels, mask, 8, 12, kPrimitiveTriangles));
             device.DynamicBatchGeometry(Translation(2, 0), quads.vertices, 4, quads.indices, 6,
                                         ColorRGBA32(10, 20, 30, 40));
             device.DynamicBatchGeometry(Translation(0, 3), quads.vertices + 20, 4, quads.indices, 6,
                                         ColorRGBA32(50, 60, 70, 80));
             device.EndDynamicBatching(0);
         }},
    };
    for (const auto& [name, scenario] : scenarios)
    {
        const BatchQuads quads;
        NullGfxDevice direct;
        KeepDrawnChunks(direct);
        VBO* directBuffer = direct.CreateVBO();
        direct.SetWorldMatrix(Translation(9, 9));
        scenario(direct, *directBuffer, quads);

        ThreadedClientRig rig;
        VBO* clientBuffer = rig.client.CreateVBO();
        rig.Sync();
        KeepDrawnChunks(*rig.device);
        rig.client.SetWorldMatrix(Translation(9, 9));
        scenario(rig.client, *clientBuffer, quads);
        rig.Sync();

        const Drawn expected = DrawnBy(direct), drawn = DrawnBy(*rig.device);
        EXPECT_FALSE(expected.draws.empty()) << name;
        EXPECT_EQ(drawn.draws, expected.draws) << name;
        EXPECT_EQ(drawn.vertices, expected.vertices) << name;
        EXPECT_EQ(drawn.indices, expected.indices) << name;
        EXPECT_TRUE(SameMatrix(drawn.world, expected.world)) << name;
        EXPECT_TRUE(SameMatrix(rig.client.GetWorldMatrix(), expected.world)) << name;
        rig.client.DeleteVBO(clientBuffer);
        direct.DeleteVBO(directBuffer);
    }
}

// A vertex buffer whose stream 0 maps into memory of its own: four positions.
class MappableVBO : public NullVBO
{
public:
    using NullVBO::NullVBO;
    bool MapVertexStream(VertexStreamData& out, unsigned stream) override
    {
        if (stream != 0)
            return false;
        out.buffer = positions;
        out.stride = 12;
        out.vertexCount = 4;
        out.channelMask = 1;
        return true;
    }
    float positions[12] = {};
};

class SkinningDevice : public RecordingGfxDevice
{
public:
    VBO* CreateVBO() override { return new MappableVBO(*this); }
};

// The test's skinning: each position moved by the first bone's translation.
void TranslateByFirstBone(SkinMeshInfo& info)
{
    const auto* in = static_cast<const float*>(info.inVertices);
    auto* out = static_cast<float*>(info.outVertices);
    for (int i = 0; i < info.vertexCount * 3; ++i)
        out[i] = in[i] + info.boneMatrices[0].m_Data[12 + i % 3];
}

// A mesh skinned into its vertex buffer is skinned by the worker into the real buffer it maps; a job given memory
// of its own (the cloth's) is skinned on the client's side into that memory, and no skinning command carries it.
TEST(ClientBatching, SkinningIntoTheBufferRunsOnTheWorker)
{
    const SkinMeshJobFunction previous = GetSkinMeshJobFunction();
    SetSkinMeshJobFunction(&TranslateByFirstBone);
    const float bindPose[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
    for (const bool ownMemory : {false, true})
    {
        GfxDeviceClient client(true, false, 1u << 20, nullptr);
        auto* device = new SkinningDevice;
        client.GetWorker()->StartWithDevice(device, true);
        client.AttachRealDevice(device);
        VBO* buffer = client.CreateVBO();
        client.FinishRendering();

        float own[12] = {};
        SkinMeshInfo skin;
        skin.boneCount = 1;
        skin.vertexCount = 4;
        skin.inVertices = bindPose;
        skin.inStride = skin.outStride = 12;
        skin.AllocateBuffer();
        skin.boneMatrices[0] = Translation(2, 3);
        if (ownMemory)
            skin.outVertices = own;
        client.BeginSkinning(1);
        EXPECT_TRUE(client.SkinMesh(skin, ownMemory ? nullptr : buffer));
        client.EndSkinning();
        client.FinishRendering();

        const float* skinned = ownMemory ? own : static_cast<MappableVBO*>(
                                                      static_cast<ThreadedVBO*>(buffer)->GetRealBuffer())->positions;
        for (int v = 0; v < 4; ++v)
        {
            EXPECT_EQ(skinned[v * 3], bindPose[v * 3] + 2) << "own memory " << ownMemory << ", vertex " << v;
            EXPECT_EQ(skinned[v * 3 + 1], bindPose[v * 3 + 1] + 3) << "own memory " << ownMemory << ", vertex " << v;
        }
        EXPECT_EQ(client.GetWorker()->GetCommandCount(10047), ownMemory ? 0u : 1u);
        EXPECT_EQ(client.GetWorker()->GetCommandCount(10048), 1u);
        // Whoever skinned freed the record's buffer.
        EXPECT_EQ(skin.allocatedBuffer, nullptr);
        client.DeleteVBO(buffer);
    }
    SetSkinMeshJobFunction(previous);
}
} // namespace
