// Threaded vertex buffers, the dynamic buffer, display lists with their patches and nesting, and the client's
// skinning info, through a threaded client over a recording device.

#include "Runtime/GfxDevice/GPUSkinningInfo.h"
#include "Runtime/GfxThreaded/GfxCommand.h"
#include "Runtime/GfxThreaded/GfxCommandBlocks.h"
#include "Runtime/GfxThreaded/ThreadedDisplayList.h"
#include "Runtime/GfxThreaded/ThreadedVBO.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Tests/Runtime/GfxThreaded/GfxThreadedTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
VertexBufferData ThreeVertexData(const std::vector<uint8_t>* bytes)
{
    VertexBufferData data;
    data.channels[0] = {0, 0, 0, 3};
    data.streams[0].channelMask = 1;
    data.streams[0].stride = 12;
    data.vertexCount = 3;
    if (bytes != nullptr)
    {
        data.buffer = bytes->data();
        data.bufferSize = uint32_t(bytes->size());
    }
    return data;
}

// | call                                   | written                                  | the real buffer gets        |
// |----------------------------------------|------------------------------------------|-----------------------------|
// | UpdateVertexData, null data            | 10100, handle, the description; no block | the description, null data  |
// | UpdateVertexData, 36 bytes             | ... then the 36 bytes inline             | the data                    |
// | UpdateIndexData(null, 0)               | 10101, handle, 0, 0; an empty block      | null, 0                     |
// | SetVertexStreamMode(1, 2) twice        | one 10107                                | one mode                    |
TEST(ThreadedVBOTable, DataNullIndicesEmptyAndModesOnce)
{
    ThreadedClientRig rig;
    VBO* vbo = rig.client.CreateVBO();
    auto* threaded = static_cast<ThreadedVBO*>(vbo);
    const VertexBufferData withoutData = ThreeVertexData(nullptr);
    const std::vector<uint8_t> noData = rig.BytesOf([&] { vbo->UpdateVertexData(withoutData); });
    constexpr size_t kHead = 4 + sizeof(void*) + sizeof(GfxVertexDataBlock);
    EXPECT_EQ(noData.size(), kHead);
    EXPECT_EQ(StreamWords(noData)[0], 10100);
    const std::vector<uint8_t> vertices(36, 7);
    const VertexBufferData withData = ThreeVertexData(&vertices);
    EXPECT_EQ(rig.BytesOf([&] { vbo->UpdateVertexData(withData); }).size(), kHead + 36);
    const std::vector<uint8_t> noIndices = rig.BytesOf([&] { vbo->UpdateIndexData(nullptr, 0); });
    ASSERT_EQ(noIndices.size(), 4 + sizeof(void*) + 8);
    EXPECT_EQ(StreamWords(noIndices)[0], 10101);
    EXPECT_EQ(threaded->GetIndexDataSize(), 0u);
    EXPECT_FALSE(rig.BytesOf([&] { vbo->SetVertexStreamMode(1, VBO::kStreamModeDynamic); }).empty());
    EXPECT_TRUE(rig.BytesOf([&] { vbo->SetVertexStreamMode(1, VBO::kStreamModeDynamic); }).empty());
    rig.Sync();
    EXPECT_EQ(rig.device->Texts(),
              (std::vector<std::string>{"UpdateVertexData(null, 0, 3 vertices, stride 12)",
                                        "UpdateVertexData(data, 36, 3 vertices, stride 12)", "UpdateIndexData(null, 0)",
                                        "SetVertexStreamMode(1, 2)"}));
    rig.client.DeleteVBO(vbo);
}

// Mapping (of a stream that may be written) happens in the CPU copy; unmapping stream 1 sends it (one large
// block) and clears the mapped byte of stream 1.
TEST(ThreadedVBOTable, UnmapSendsTheStreamAndClearsItsMappedByte)
{
    ThreadedClientRig rig;
    VBO* vbo = rig.client.CreateVBO();
    vbo->SetVertexStreamMode(1, VBO::kStreamModeDynamic);
    const std::vector<uint8_t> vertices(72, 1);
    VertexBufferData data = ThreeVertexData(&vertices);
    data.channels[1] = {1, 0, 0, 3};
    data.streams[1].channelMask = 2;
    data.streams[1].offset = 36;
    data.streams[1].stride = 12;
    vbo->UpdateVertexData(data);
    VertexStreamData mapped;
    ASSERT_TRUE(vbo->MapVertexStream(mapped, 1));
    EXPECT_TRUE(vbo->IsVertexStreamMapped(1));
    // The worker cannot map the recording device's buffer: it says so and drops the bytes.
    LogCapture log;
    const std::vector<uint8_t> bytes = rig.BytesOf([&] { vbo->UnmapVertexStream(1); });
    EXPECT_FALSE(vbo->IsVertexStreamMapped(1));
    const std::vector<int32_t> words = StreamWords(bytes);
    EXPECT_EQ(words[0], 10105);
    GfxVboStreamBlock block;
    std::memcpy(&block, bytes.data() + 4, sizeof block);
    EXPECT_EQ(block.stream, 1);
    EXPECT_EQ(block.size, 36u);
    rig.Sync();
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Failed to map vertex stream!"}));
    rig.client.DeleteVBO(vbo);
}

// | chunk                                         | written         | drawn        |
// |-----------------------------------------------|-----------------|--------------|
// | 0 vertices used                               | nothing         | nothing      |
// | asked with indices, 0 indices used            | nothing         | nothing      |
// | asked without indices, 3 vertices used        | 10116 and data  | 3 vertices   |
TEST(ThreadedVBOTable, DynamicChunksWithNothingToDraw)
{
    ThreadedClientRig rig;
    DynamicVBO& dynamic = rig.client.GetDynamicVBO();
    const VertexChannelMap channels;
    void* vertices = nullptr;
    void* indices = nullptr;
    ASSERT_TRUE(dynamic.GetChunk(1, 3, 0, DynamicVBO::kDrawTriangleStrip, &vertices, nullptr));
    EXPECT_TRUE(rig.BytesOf(
                       [&]
                       {
                           dynamic.ReleaseChunk(0, 0);
                           dynamic.DrawChunk(channels);
                       })
                    .empty());
    ASSERT_TRUE(dynamic.GetChunk(1, 3, 3, DynamicVBO::kDrawIndexedTriangles, &vertices, &indices));
    EXPECT_TRUE(rig.BytesOf(
                       [&]
                       {
                           dynamic.ReleaseChunk(3, 0);
                           dynamic.DrawChunk(channels);
                       })
                    .empty());
    ASSERT_TRUE(dynamic.GetChunk(1, 3, 0, DynamicVBO::kDrawTriangleStrip, &vertices, nullptr));
    std::memset(vertices, 0, 36);
    const std::vector<uint8_t> bytes = rig.BytesOf(
        [&]
        {
            dynamic.ReleaseChunk(3, 0);
            dynamic.DrawChunk(channels);
        });
    EXPECT_EQ(StreamWords(bytes)[0], 10116);
    rig.Sync();
    EXPECT_EQ(rig.device->CountCalls(NullGfxCall::Draw), 1);
}

class ListSkinningReal : public GPUSkinningInfo
{
public:
    void UpdateSourceData(const void*, const void*, bool) override {}
    void UpdateSourceBones(int, const Matrix4x4f*) override {}
    int SkinMesh(bool) override { return 0; }
};

class SkinningRecordingDevice : public RecordingGfxDevice
{
public:
    GPUSkinningInfo* CreateGPUSkinningInfo() override { return new ListSkinningReal; }
    void DeleteGPUSkinningInfo(GPUSkinningInfo* info) override { delete info; }
};

// The client's skinning info answers its destination with the client-side buffer that was set.
TEST(ThreadedVBOTable, SkinningInfoKeepsTheClientBuffer)
{
    GfxDeviceClient client(true, false, 1u << 16, nullptr);
    auto* device = new SkinningRecordingDevice;
    client.GetWorker()->StartWithDevice(device, true);
    client.AttachRealDevice(device);
    GPUSkinningInfo* info = client.CreateGPUSkinningInfo();
    ASSERT_NE(info, nullptr);
    VBO* vbo = client.CreateVBO();
    info->SetDestinationVBO(vbo);
    EXPECT_EQ(info->GetDestinationVBO(), vbo);
    info->SetVertexCount(12);
    EXPECT_EQ(info->GetVertexCount(), 12);
    client.DeleteGPUSkinningInfo(info);
    client.DeleteVBO(vbo);
    client.FinishRendering();
}

// Lists read property values from the global sheet: the shader system is up, and the client is the device.
class ThreadedListTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Tintora::InitializeShaderSystem();
        SetGfxDevice(&rig.client);
    }
    void TearDown() override
    {
        rig.Sync();
        SetGfxDevice(nullptr);
        Tintora::CleanupShaderSystem();
    }
    // A list that sets a blend state whose alpha reference is the float property of that name (a material
    // without it: the value comes from the global sheet, read again at every call).
    ThreadedDisplayList* RecordAlphaList(const char* name)
    {
        Tintora::FloatRef alpha;
        alpha.property = FastPropertyName(name).index;
        EXPECT_TRUE(rig.client.BeginRecording());
        rig.client.RecordSetBlendState(nullptr, alpha, &material);
        ThreadedDisplayList* list = nullptr;
        EXPECT_TRUE(rig.client.EndRecording(&list));
        return list;
    }
    ThreadedDisplayList* RecordWorldList(float x)
    {
        EXPECT_TRUE(rig.client.BeginRecording());
        Matrix4x4f m = Matrix4x4f::identity;
        m.Get(0, 3) = x;
        rig.client.SetWorldMatrix(m);
        ThreadedDisplayList* list = nullptr;
        EXPECT_TRUE(rig.client.EndRecording(&list));
        return list;
    }

    ThreadedClientRig rig;
    Tintora::PropertySheet material;
};

// | global _ListAlpha | call                | the device gets |
// |-------------------|---------------------|-----------------|
// | 0.25              | recording (runs it) | 0.25            |
// | 0.50              | call 1              | 0.50            |
// | 0.75              | call 2, same frame  | 0.75            |
TEST_F(ThreadedListTest, FloatPatchReadFromTheGlobalSheetAtEachCall)
{
    const int name = FastPropertyName("_ListAlpha").index;
    Tintora::GetGlobalProperties()->SetFloat(name, 0.25f);
    ThreadedDisplayList* list = RecordAlphaList("_ListAlpha");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetPatches().floats.size(), 1u);
    EXPECT_EQ(list->GetPatches().floats[0].value, nullptr);
    Tintora::GetGlobalProperties()->SetFloat(name, 0.5f);
    list->Call();
    Tintora::GetGlobalProperties()->SetFloat(name, 0.75f);
    list->Call();
    rig.Sync();
    EXPECT_EQ(rig.device->Texts(),
              (std::vector<std::string>{"SetBlendState(0.25)", "SetBlendState(0.50)", "SetBlendState(0.75)"}));
    list->Release();
}

// A matrix patch whose property holds 4 floats plays with the identity.
TEST_F(ThreadedListTest, MatrixPatchOfFourFloatsPlaysTheIdentity)
{
    const int name = FastPropertyName("_ListMatrix").index;
    const float four[4] = {9, 9, 9, 9};
    Tintora::GetGlobalProperties()->SetFloatArray(name, 4, four);
    RecordingContext context;
    context.stream.Create(CommandStreamMode::Growable, 0);
    context.stream.WriteValueType(int32_t(GfxCommand::SetWorldMatrix), 4);
    const uint32_t at = context.stream.GetCurrentSize();
    Matrix4x4f recorded = Matrix4x4f::identity;
    recorded.Get(0, 3) = 9;
    context.stream.WriteValueType(recorded, 4);
    context.stream.WriteValueType(int32_t(GfxCommand::EndDisplayList), 4);
    context.patches.matrices.push_back({name, nullptr, at});
    auto* list = new ThreadedDisplayList(context.stream.GetBuffer(), context.stream.GetCurrentSize(), context);
    list->Call();
    rig.Sync();
    EXPECT_EQ(rig.device->Texts(), (std::vector<std::string>{"SetWorldMatrix(0)"}));
    list->Release();
}

// | list                     | client fog after a call                        |
// |--------------------------|------------------------------------------------|
// | no fog command           | unchanged (exponential)                        |
// | ends with DisableFog     | disabled                                       |
// | an enable-fog record     | the record, its start read from the sheet now  |
TEST_F(ThreadedListTest, FogStateAfterACall)
{
    GfxFogParams before;
    before.mode = kFogExp;
    before.density = 0.3f;
    rig.client.EnableFog(before);
    ThreadedDisplayList* plain = RecordWorldList(1);
    plain->Call();
    EXPECT_EQ(rig.client.GetFogParams().mode, kFogExp);

    ASSERT_TRUE(rig.client.BeginRecording());
    rig.client.DisableFog();
    ThreadedDisplayList* disabling = nullptr;
    ASSERT_TRUE(rig.client.EndRecording(&disabling));
    rig.client.EnableFog(before);
    disabling->Call();
    EXPECT_EQ(rig.client.GetFogParams().mode, kFogDisabled);

    const int startName = FastPropertyName("_ListFogStart").index;
    Tintora::GetGlobalProperties()->SetFloat(startName, 2.0f);
    Tintora::FloatRef start;
    start.property = startName;
    Tintora::FloatRef end;
    end.value = 10.0f;
    Tintora::FloatRef density;
    density.value = 0.5f;
    Tintora::ColorRef color;
    for (int i = 0; i < 4; ++i)
        color.components[i].value = 0.25f * float(i);
    ASSERT_TRUE(rig.client.BeginRecording());
    rig.client.RecordEnableFog(kFogLinear, start, end, density, color, &material);
    ThreadedDisplayList* enabling = nullptr;
    ASSERT_TRUE(rig.client.EndRecording(&enabling));
    EXPECT_EQ(enabling->GetFogState(), 0);
    rig.client.DisableFog();
    Tintora::GetGlobalProperties()->SetFloat(startName, 3.0f);
    enabling->Call();
    EXPECT_EQ(rig.client.GetFogParams().mode, kFogLinear);
    EXPECT_EQ(rig.client.GetFogParams().start, 3.0f);
    EXPECT_EQ(rig.client.GetFogParams().end, 10.0f);
    EXPECT_EQ(rig.client.GetFogParams().color[3], 0.75f);
    plain->Release();
    disabling->Release();
    enabling->Release();
}

// A call leaves the client's texture-coordinate answers as the list left them: the batcher and the vertex inputs
// ask the client, which sees none of the list's commands again.
TEST_F(ThreadedListTest, CallRestoresTheTextureMasksTheListLeft)
{
    ASSERT_TRUE(rig.client.BeginRecording());
    rig.client.SetTextureTransform(3, kTexDim2D, 4, true, Matrix4x4f::identity.GetPtr());
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(rig.client.EndRecording(&list));
    rig.client.SetTextureTransform(3, kTexDim2D, 0, true, Matrix4x4f::identity.GetPtr());
    EXPECT_FALSE(rig.client.IsTexCoordFromNormal(3));
    list->Call();
    EXPECT_TRUE(rig.client.IsTexCoordFromNormal(3));
    EXPECT_FALSE(rig.client.IsTexCoordFromPosition(3));
    list->Release();
}

// A recording that failed returns no list, but its commands ran once.
TEST_F(ThreadedListTest, FailedRecordingRanOnceAndGivesNoList)
{
    ASSERT_TRUE(rig.client.BeginRecording());
    rig.client.SetWorldMatrix(Matrix4x4f::identity);
    rig.client.MarkRecordingFailed();
    ThreadedDisplayList* list = nullptr;
    EXPECT_FALSE(rig.client.EndRecording(&list));
    EXPECT_EQ(list, nullptr);
    rig.Sync();
    EXPECT_EQ(rig.device->Texts(), (std::vector<std::string>{"SetWorldMatrix(0)"}));
}

// An outer list keeps a reference to the list it calls for its own life: played three times (and its owner's
// reference to the inner list gone), the inner list plays each time and is still there.
TEST_F(ThreadedListTest, OuterListKeepsTheListItCalls)
{
    ThreadedDisplayList* inner = RecordWorldList(1);
    ASSERT_TRUE(rig.client.BeginRecording());
    inner->Call();
    ThreadedDisplayList* outer = nullptr;
    ASSERT_TRUE(rig.client.EndRecording(&outer));
    rig.Sync();
    EXPECT_EQ(inner->GetRefCount(), 2);
    inner->Release();
    for (int i = 0; i < 3; ++i)
        outer->Call();
    rig.Sync();
    EXPECT_EQ(inner->GetRefCount(), 1);
    EXPECT_EQ(outer->GetNesting(), 2);
    // The inner list's recording, the outer's recording (which runs it) and the three calls.
    EXPECT_EQ(rig.device->Texts(), std::vector<std::string>(5, "SetWorldMatrix(1)"));
    outer->Release();
}

// Lists nest at most 4 deep: recording a call of a list that already nests 4 deep is refused, and that
// recording fails.
TEST_F(ThreadedListTest, NestingDeeperThanFourIsRefused)
{
    std::vector<ThreadedDisplayList*> lists{RecordWorldList(1)};
    for (int depth = 2; depth <= 4; ++depth)
    {
        ASSERT_TRUE(rig.client.BeginRecording());
        lists.back()->Call();
        ThreadedDisplayList* next = nullptr;
        ASSERT_TRUE(rig.client.EndRecording(&next));
        EXPECT_EQ(next->GetNesting(), depth);
        lists.push_back(next);
    }
    ASSERT_TRUE(rig.client.BeginRecording());
    {
        LogCapture log;
        lists.back()->Call();
        EXPECT_EQ(log.Errors(),
                  (std::vector<std::string>{"GfxDevice: display lists may nest at most 4 deep; the call is not recorded"}));
    }
    ThreadedDisplayList* tooDeep = nullptr;
    EXPECT_FALSE(rig.client.EndRecording(&tooDeep));
    EXPECT_EQ(tooDeep, nullptr);
    // The deepest list still plays from the main stream.
    rig.Sync();
    rig.device->Forget();
    lists.back()->Call();
    rig.Sync();
    EXPECT_EQ(rig.device->Texts(), (std::vector<std::string>{"SetWorldMatrix(1)"}));
    for (ThreadedDisplayList* list : lists)
        list->Release();
}
} // namespace
