// What the graphics device client answers on its own thread and what it writes for the worker: the state it
// keeps, presents and fences, thread ownership, state records, matrices, programs, render surfaces and the
// buffer operations.

#include <cstring>
#include <functional>

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxThreaded/GfxCommandBlocks.h"
#include "Runtime/GfxThreaded/ThreadedDisplayList.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Tests/Runtime/GfxThreaded/GfxThreadedTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// A program of the given type.
class ClientTestProgram : public GpuProgram
{
public:
    explicit ClientTestProgram(int kind) { m_Kind = kind; }
    void Apply() override {}
};

Matrix4x4f ClientTranslation(float x)
{
    Matrix4x4f m = Matrix4x4f::identity;
    m.Get(0, 3) = x;
    return m;
}

// | call                                  | written          |
// |---------------------------------------|------------------|
// | SetInvertProjectionMatrix(true)       | 10006, 1         |
// | SetInvertProjectionMatrix(true) again | nothing          |
// | SetInvertProjectionMatrix(false)      | 10006, 0         |
TEST(GfxDeviceClient, InvertProjectionAlreadySetWritesNothing)
{
    ThreadedClientRig rig;
    EXPECT_EQ(StreamWords(rig.BytesOf([&] { rig.client.SetInvertProjectionMatrix(true); })),
              (std::vector<int32_t>{10006, 1}));
    EXPECT_TRUE(rig.BytesOf([&] { rig.client.SetInvertProjectionMatrix(true); }).empty());
    EXPECT_EQ(StreamWords(rig.BytesOf([&] { rig.client.SetInvertProjectionMatrix(false); })),
              (std::vector<int32_t>{10006, 0}));
    rig.Sync();
    EXPECT_EQ(rig.device->Texts(),
              (std::vector<std::string>{"SetInvertProjectionMatrix(1)", "SetInvertProjectionMatrix(0)"}));
}

// | after                 | IsScissorEnabled | written                 |
// |-----------------------|------------------|-------------------------|
// | construction (state -1)| false           |                         |
// | SetScissorRect(1,2,3,4)| true            | 10026, 1, 2, 3, 4       |
// | DisableScissor        | false            | 10027                   |
TEST(GfxDeviceClient, ScissorStatesAnsweredHere)
{
    ThreadedClientRig rig;
    EXPECT_FALSE(rig.client.IsScissorEnabled());
    EXPECT_EQ(StreamWords(rig.BytesOf([&] { rig.client.SetScissorRect(1, 2, 3, 4); })),
              (std::vector<int32_t>{10026, 1, 2, 3, 4}));
    EXPECT_TRUE(rig.client.IsScissorEnabled());
    int rect[4] = {};
    rig.client.GetScissorRect(rect);
    EXPECT_EQ(std::vector<int>(rect, rect + 4), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(StreamWords(rig.BytesOf([&] { rig.client.DisableScissor(); })), (std::vector<int32_t>{10027}));
    EXPECT_FALSE(rig.client.IsScissorEnabled());
}

// Two presents without a begin between them: signal flags 1 and 0; the next begin waits once, a second one not.
TEST(GfxDeviceClient, PresentFlagsOneThenZeroAndOneWait)
{
    ThreadedClientRig rig;
    const std::vector<uint8_t> first = rig.BytesOf([&] { rig.client.PresentFrame(nullptr); });
    const std::vector<uint8_t> second = rig.BytesOf([&] { rig.client.PresentFrame(nullptr); });
    ASSERT_EQ(first.size(), 12u);
    ASSERT_EQ(second.size(), 12u);
    EXPECT_EQ(first[4], 1);
    EXPECT_EQ(second[4], 0);
    EXPECT_EQ(rig.client.GetPresentWaitCount(), 0);
    rig.client.BeginFrame();
    EXPECT_EQ(rig.client.GetPresentWaitCount(), 1);
    rig.client.EndFrame();
    rig.client.BeginFrame();
    EXPECT_EQ(rig.client.GetPresentWaitCount(), 1);
    rig.Sync();
    EXPECT_EQ(rig.client.GetWorker()->GetFrameSignalCount(), 1u);
}

// | call                    | answer                                   |
// |-------------------------|------------------------------------------|
// | InsertCPUFence x 3      | 1, 2, 3                                  |
// | GetNextCPUFence         | 4                                        |
// | WaitOnCPUFence(4)       | "CPU fence is invalid or very old!", at once |
// | WaitOnCPUFence(3)       | returns once the worker passed the third |
TEST(GfxDeviceClient, FencesCountUpAndAFutureOneIsRefused)
{
    ThreadedClientRig rig;
    EXPECT_EQ(rig.client.InsertCPUFence(), 1u);
    EXPECT_EQ(rig.client.InsertCPUFence(), 2u);
    EXPECT_EQ(rig.client.InsertCPUFence(), 3u);
    EXPECT_EQ(rig.client.GetNextCPUFence(), 4u);
    {
        LogCapture log;
        rig.client.WaitOnCPUFence(rig.client.GetNextCPUFence());
        EXPECT_EQ(log.Errors(), (std::vector<std::string>{"CPU fence is invalid or very old!"}));
    }
    rig.client.WaitOnCPUFence(3);
    EXPECT_GE(rig.client.GetWorker()->GetPassedFenceCount(), 3u);
}

// Nested: two acquires and two releases write one acquire and one release; meanwhile calls go to the device
// directly on this thread.
TEST(GfxDeviceClient, NestedOwnershipWrittenOnce)
{
    ThreadedClientRig rig;
    std::vector<uint8_t> bytes = rig.BytesOf([&] {
        rig.client.AcquireThreadOwnership();
        rig.client.AcquireThreadOwnership();
        EXPECT_FALSE(rig.client.IsSerializing());
        rig.client.SetWorldMatrix(ClientTranslation(5));
        rig.client.ReleaseThreadOwnership();
        EXPECT_FALSE(rig.client.IsSerializing());
        rig.client.ReleaseThreadOwnership();
        EXPECT_TRUE(rig.client.IsSerializing());
    });
    EXPECT_EQ(StreamWords(bytes), (std::vector<int32_t>{10127, 10126}));
    const std::vector<RecordingGfxDevice::Call> calls = rig.device->Calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].text, "ReleaseThreadOwnership");
    EXPECT_EQ(calls[1].text, "AcquireThreadOwnership");
    EXPECT_EQ(calls[1].thread, std::this_thread::get_id());
    EXPECT_EQ(calls[2].text, "SetWorldMatrix(5)");
    EXPECT_EQ(calls[2].thread, std::this_thread::get_id());
    EXPECT_EQ(calls[3].text, "ReleaseThreadOwnership");
    EXPECT_EQ(calls[4].text, "AcquireThreadOwnership");
    EXPECT_EQ(calls[4].thread, calls[0].thread);
}

// A threaded client is always valid; one that is not asks its device.
class ClientValidityDevice : public NullGfxDevice
{
public:
    bool IsValidState() override { return false; }
};

TEST(GfxDeviceClient, ValidityOfThreadedAndDirectClients)
{
    ThreadedClientRig rig;
    EXPECT_TRUE(rig.client.IsValidState());
    GfxDeviceClient direct(false, false, 0, nullptr);
    direct.GetWorker()->StartWithDevice(new ClientValidityDevice, false);
    direct.AttachRealDevice(direct.GetWorker()->GetRealDevice());
    EXPECT_FALSE(direct.IsValidState());
}

// What the calls reach on the real device: from the worker's thread through a threaded client, at once through one
// that is not threaded.
void ExpectCallsThreadedAndDirect(const std::function<void(GfxDeviceClient&)>& play,
                                  const std::vector<std::string>& expected)
{
    ThreadedClientRig rig;
    play(rig.client);
    rig.Sync();
    EXPECT_EQ(rig.device->Texts(), expected);
    for (const RecordingGfxDevice::Call& call : rig.device->Calls())
        EXPECT_NE(call.thread, std::this_thread::get_id()) << call.text;

    GfxDeviceClient direct(false, false, 0, nullptr);
    auto* device = new RecordingGfxDevice;
    direct.GetWorker()->StartWithDevice(device, false);
    direct.AttachRealDevice(device);
    play(direct);
    EXPECT_EQ(device->Texts(), expected);
}

// The engine's compute-buffer operations reach the real device through the buffer operations, from the worker
// when threaded and at once otherwise; a 6,000-byte upload travels as a large block.
TEST(GfxDeviceClient, ComputeBufferOperationsReachTheRealDevice)
{
    const std::vector<uint8_t> data(6000, 9);
    const auto play = [&](GfxDeviceClient& client) {
        client.CreateComputeBuffer(5, 10, 16, 2);
        client.SetComputeBufferData(5, data.data(), data.size());
        client.DrawProceduralIndirect(kPrimitiveLines, 5, 4);
        client.DestroyComputeBuffer(5);
    };
    const std::vector<std::string> expected{"CreateComputeBuffer(5, 10, 16, 2)",
                                            "SetComputeBufferData(5, 6000, first 9)",
                                            "DrawProceduralIndirect(" + std::to_string(int(kPrimitiveLines)) +
                                                ", 5, 4)",
                                            "DestroyComputeBuffer(5)"};
    ExpectCallsThreadedAndDirect(play, expected);
}

// The program operations hand the real device its own objects, never the client's cells and records: what it
// made for one call (100 + the code size, 10 x each value) is what it gets in the next ones, threaded and direct.
TEST(GfxDeviceClient, ProgramOperationsPassTheRealObjects)
{
    const std::vector<uint8_t> data(6000, 9);
    const auto play = [&](GfxDeviceClient& client)
    {
        const uint8_t code[12] = {};
        intptr_t program = client.ComputeProgramOpA(code, sizeof code);
        const int32_t values[2] = {3, 4};
        intptr_t objects[2] = {};
        client.ComputeProgramOpC(2, values, objects);
        const int32_t a[1] = {1}, b[1] = {2}, c[1] = {3};
        client.ComputeProgramOpE(1, &program, 7, uint32_t(data.size()), data.data(), a, b, c);
        client.ComputeProgramOpF(1, a, b, 1, c, 0, nullptr, nullptr, 1, a, b, c);
        client.ComputeProgramOpG(program, 5, 6, 7);
        client.ComputeProgramOpD(2, objects);
        client.ComputeProgramOpB(program);
        EXPECT_EQ(program, 0);
    };
    const std::vector<std::string> expected{"ComputeProgramOpA(12) -> 112",
                                            "ComputeProgramOpC(3 4)",
                                            "ComputeProgramOpE(112 | 1 | 2 | 3, 7, 6000 first 9)",
                                            "ComputeProgramOpF(1,2 | 3 | -,- | 1,2,3)",
                                            "ComputeProgramOpG(112, 5, 6, 7)",
                                            "ComputeProgramOpD(30 40)",
                                            "ComputeProgramOpB(112)"};
    ExpectCallsThreadedAndDirect(play, expected);
}

// The sync hook is the slot after the texture-coordinate queries: the worker has run it when the call returns.
// The hook after the draw preparation is the base's and writes nothing.
TEST(GfxDeviceClient, SyncHookWaitsForTheWorker)
{
    ThreadedClientRig rig;
    EXPECT_TRUE(rig.BytesOf([&] { rig.client.ReservedHookA(3); }).empty());
    EXPECT_EQ(StreamWords(rig.BytesOf([&] { rig.client.ReservedHookB(4); })), (std::vector<int32_t>{10089, 4}));
    EXPECT_EQ(rig.device->Texts(), (std::vector<std::string>{"ReservedHookB(4)"}));
}

// A caller's present record travels whole behind the present's block and reaches the device's present with it.
TEST(GfxDeviceClient, PresentRecordTravelsWhole)
{
    ThreadedClientRig rig;
    GfxPresentRecord record{};
    for (uint32_t i = 0; i < 10; ++i)
        record.words[i] = 50 + i;
    const std::vector<uint8_t> bytes = rig.BytesOf([&] { rig.client.PresentFrame(&record); });
    ASSERT_EQ(bytes.size(), 52u);
    EXPECT_EQ(bytes[4], 1);
    EXPECT_EQ(bytes[5], 1);
    EXPECT_EQ(StreamWords(bytes)[3], 50);
    EXPECT_EQ(StreamWords(bytes)[12], 59);
    rig.client.BeginFrame();
    rig.Sync();
    EXPECT_EQ(rig.device->Texts(), (std::vector<std::string>{"PresentFrame(50 .. 59)"}));
}

// An ES 2 device whose surfaces carry their format in their handle and whose back buffer is RGB565.
class ES2FormatDevice : public RecordingGfxDevice
{
public:
    ES2FormatDevice() { m_Renderer = kGfxRendererOpenGLES20; }
    RenderSurfaceHandle CreateRenderColorSurface(TextureID, int, int, int, int, TextureDimension,
                                                 RenderTextureFormat format, uint32_t) override
    {
        return reinterpret_cast<RenderSurfaceHandle>(intptr_t(0x1000 + 16 * int(format)));
    }
    RenderTextureFormat GetSurfaceColorFormat(RenderSurfaceHandle surface) const override
    {
        return surface == nullptr ? kRTFormatRGB565
                                  : RenderTextureFormat((reinterpret_cast<intptr_t>(surface) - 0x1000) / 16);
    }
};

// | device | first colour target          | half floats | default | HDR default |
// |--------|------------------------------|-------------|---------|-------------|
// | ES 2   | the back buffer              | yes         | RGB565  | ARGBHalf    |
// | ES 2   | an RFloat surface            | yes         | RFloat  | ARGBHalf    |
// | ES 2   | an RFloat surface            | no          | RFloat  | RFloat      |
// | other  | an RFloat surface            | no          | ARGB32  | ARGBHalf    |
TEST(GfxDeviceClient, DefaultFormatsOfTheES2DeviceFollowTheTarget)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    const bool halfFloats = caps.supportsRenderTextureFormat[kRTFormatARGBHalf];
    caps.supportsRenderTextureFormat[kRTFormatARGBHalf] = true;
    // The worker has made the surface when the format is asked.
    const auto drawIntoRFloat = [](ThreadedClientRig& rig)
    {
        RenderSurfaceHandle color =
            rig.client.CreateRenderColorSurface(TextureID(1), 8, 8, 1, 0, kTexDim2D, kRTFormatRFloat, 0);
        rig.client.SetRenderTargets(1, &color, nullptr, 0, 0);
        rig.Sync();
        return color;
    };
    {
        ThreadedClientRig rig(1u << 20, new ES2FormatDevice);
        EXPECT_EQ(rig.client.GetDefaultRenderTextureFormat(), kRTFormatRGB565);
        EXPECT_EQ(rig.client.GetDefaultHDRRenderTextureFormat(), kRTFormatARGBHalf);
        RenderSurfaceHandle color = drawIntoRFloat(rig);
        EXPECT_EQ(rig.client.GetDefaultRenderTextureFormat(), kRTFormatRFloat);
        EXPECT_EQ(rig.client.GetDefaultHDRRenderTextureFormat(), kRTFormatARGBHalf);
        caps.supportsRenderTextureFormat[kRTFormatARGBHalf] = false;
        EXPECT_EQ(rig.client.GetDefaultHDRRenderTextureFormat(), kRTFormatRFloat);
        rig.client.DestroyRenderSurface(color);
    }
    {
        ThreadedClientRig rig;
        RenderSurfaceHandle color = drawIntoRFloat(rig);
        EXPECT_EQ(rig.client.GetDefaultRenderTextureFormat(), kRTFormatARGB32);
        EXPECT_EQ(rig.client.GetDefaultHDRRenderTextureFormat(), kRTFormatARGBHalf);
        rig.client.DestroyRenderSurface(color);
    }
    caps.supportsRenderTextureFormat[kRTFormatARGBHalf] = halfFloats;
}

TEST(GfxDeviceClient, EndFrameWithoutBeginWritesNothing)
{
    ThreadedClientRig rig;
    EXPECT_TRUE(rig.BytesOf([&] { rig.client.EndFrame(); }).empty());
    EXPECT_EQ(StreamWords(rig.BytesOf([&] {
                  rig.client.BeginFrame();
                  rig.client.EndFrame();
              })),
              (std::vector<int32_t>{10073, 10074}));
}

// | descriptor                       | record        | written         |
// |----------------------------------|---------------|-----------------|
// | a                                | new           | 10008, record   |
// | a again                          | the same      | nothing         |
// | a with its last byte changed     | another       | 10008, record   |
TEST(GfxDeviceClient, StateRecordsInternedByTheirBytes)
{
    ThreadedClientRig rig;
    BlendStateDesc a;
    a.srcBlend = kBlendSrcAlpha;
    DeviceBlendState* first = nullptr;
    EXPECT_EQ(rig.BytesOf([&] { first = rig.client.CreateBlendState(a); }).size(), 4u + sizeof(void*));
    DeviceBlendState* again = nullptr;
    EXPECT_TRUE(rig.BytesOf([&] { again = rig.client.CreateBlendState(a); }).empty());
    EXPECT_EQ(again, first);
    BlendStateDesc b = a;
    reinterpret_cast<uint8_t*>(&b)[sizeof b - 1] = 1;
    DeviceBlendState* other = nullptr;
    EXPECT_EQ(rig.BytesOf([&] { other = rig.client.CreateBlendState(b); }).size(), 4u + sizeof(void*));
    EXPECT_NE(other, first);
    rig.Sync();
    EXPECT_NE(static_cast<ClientBlendStateRecord*>(first)->real, nullptr);
}

TEST(GfxDeviceClient, ViewMatrixResetsTheWorld)
{
    ThreadedClientRig rig;
    rig.client.SetWorldMatrix(ClientTranslation(3));
    EXPECT_EQ(rig.client.GetWorldMatrix().Get(0, 3), 3.0f);
    rig.client.SetViewMatrix(ClientTranslation(10));
    EXPECT_EQ(std::memcmp(rig.client.GetWorldMatrix().GetPtr(), Matrix4x4f::identity.GetPtr(), 64), 0);
    rig.client.SetWorldMatrix(ClientTranslation(2));
    Matrix4x4f worldView;
    rig.client.GetWorldViewMatrix(worldView);
    EXPECT_EQ(worldView.Get(0, 3), 12.0f);
    rig.client.GetWorldViewMatrix(worldView);
    EXPECT_EQ(worldView.Get(0, 3), 12.0f);
}

// Generation mode 4 on unit 3 takes coordinates from normals, not a texture matrix; a GLSL program hides both.
TEST(GfxDeviceClient, TextureGenerationAnsweredHere)
{
    ThreadedClientRig rig;
    rig.client.SetTextureTransform(3, kTexDim2D, 4, false, Matrix4x4f::identity.GetPtr());
    EXPECT_TRUE(rig.client.IsTexCoordFromNormal(3));
    EXPECT_FALSE(rig.client.IsTexCoordFromPosition(3));
    ClientTestProgram glsl(kGpuProgramGLSLES);
    GpuProgramParameters params;
    GpuProgram* programs[kShaderTypeCount] = {nullptr, &glsl};
    const GpuProgramParameters* paramsArray[kShaderTypeCount] = {nullptr, &params};
    const uint8_t* buffers[kShaderTypeCount] = {};
    rig.client.SetShaders(programs, paramsArray, buffers);
    EXPECT_FALSE(rig.client.IsTexCoordFromNormal(3));
    EXPECT_FALSE(rig.client.IsTexCoordFromPosition(3));
}

// Only a stage-2 program of type 2: stage 2 active, all others not.
TEST(GfxDeviceClient, ShaderStageFlagsFromTheProgramTypes)
{
    ThreadedClientRig rig;
    ClientTestProgram fragment(2);
    GpuProgramParameters params;
    GpuProgram* programs[kShaderTypeCount] = {nullptr, nullptr, &fragment};
    const GpuProgramParameters* paramsArray[kShaderTypeCount] = {nullptr, nullptr, &params};
    const uint8_t* buffers[kShaderTypeCount] = {};
    rig.client.SetShaders(programs, paramsArray, buffers);
    for (int stage = 0; stage < kShaderTypeCount; ++stage)
        EXPECT_EQ(rig.client.IsShaderActive(ShaderType(stage)), stage == 2) << "stage " << stage;
}

// Refused, and nothing written: one unit more than the capability, or a 3D texture on a device without them.
// Accepted combiners keep their own copy of the stage descriptions.
TEST(GfxDeviceClient, CombinersTheDeviceCannotDrawAreRefused)
{
    ThreadedClientRig rig;
    const int units = GetGraphicsCaps().maxTexUnits;
    std::vector<Tintora::TextureBinding> bindings(size_t(units) + 1);
    EXPECT_TRUE(rig.BytesOf([&] {
                       EXPECT_EQ(rig.client.CreateTextureCombiners(units + 1, bindings.data(), nullptr), nullptr);
                   }).empty());
    TextureCombinersHandle* combiners = rig.client.CreateTextureCombiners(units, bindings.data(), nullptr);
    ASSERT_NE(combiners, nullptr);
    EXPECT_NE(combiners->texEnvs, bindings.data());
    EXPECT_EQ(combiners->texEnvs[units - 1].colorCombiner, bindings[size_t(units) - 1].colorCombiner);
    rig.client.DeleteTextureCombiners(combiners);

    // Stage 1 samples a 3D texture.
    const TextureStageReader saved = GetTextureStageReader();
    TextureStageReader reader = saved;
    reader.resolve = [](const Tintora::TextureBinding*, int i, const Tintora::PropertySheet*,
                        TexEnvBindingRecord& binding, float[4]) {
        binding = TexEnvBindingRecord();
        binding.flags = uint16_t(i == 1 ? kTexDim3D : kTexDim2D);
    };
    SetTextureStageReader(reader);
    const bool had3D = GetGraphicsCaps().has3DTextures;
    for (const bool has3D : {false, true})
    {
        GetGraphicsCaps().has3DTextures = has3D;
        combiners = rig.client.CreateTextureCombiners(2, bindings.data(), nullptr);
        EXPECT_EQ(combiners != nullptr, has3D) << "3D textures " << has3D;
        rig.client.DeleteTextureCombiners(combiners);
    }
    GetGraphicsCaps().has3DTextures = had3D;
    SetTextureStageReader(saved);
}

// On a device whose clip depth runs 0..1 the device projection is converted as the device converts it (depth
// remapped, the y row negated while the projection is inverted); the stream carries the matrix as given.
class ZeroToOneDepthDevice : public RecordingGfxDevice
{
public:
    ZeroToOneDepthDevice() { m_UsesOpenGLTextureCoords = false; }
};

TEST(GfxDeviceClient, DeviceProjectionIsConvertedForTheDevice)
{
    ThreadedClientRig rig(1u << 20, new ZeroToOneDepthDevice);
    ASSERT_FALSE(rig.client.UsesGLConventions());
    Matrix4x4f projection = Matrix4x4f::identity;
    projection.Get(1, 1) = 2.0f;
    projection.Get(2, 2) = -3.0f;
    projection.Get(2, 3) = -4.0f;
    projection.Get(3, 2) = -1.0f;
    projection.Get(3, 3) = 0.0f;
    for (const bool inverted : {false, true})
    {
        rig.client.SetInvertProjectionMatrix(inverted);
        const std::vector<int32_t> words =
            StreamWords(rig.BytesOf([&] { rig.client.SetProjectionMatrix(projection); }));
        ASSERT_EQ(words.size(), 17u);
        EXPECT_EQ(words[0], 10019);
        EXPECT_EQ(std::memcmp(&words[1], projection.GetPtr(), 64), 0);
        EXPECT_EQ(std::memcmp(rig.client.GetProjectionMatrix().GetPtr(), projection.GetPtr(), 64), 0);
        const Matrix4x4f& device = rig.client.GetDeviceProjectionMatrix();
        EXPECT_FLOAT_EQ(device.Get(1, 1), inverted ? -2.0f : 2.0f);
        EXPECT_FLOAT_EQ(device.Get(2, 2), -2.0f); // (-3 + -1) / 2
        EXPECT_FLOAT_EQ(device.Get(2, 3), -2.0f); // (-4 + 0) / 2
        EXPECT_FLOAT_EQ(device.Get(3, 2), -1.0f);
    }
}

// A recording whose disable-fog comes last keeps the fog state -2.
TEST(GfxDeviceClient, DisableFogWhileRecordingLeavesMinusTwo)
{
    ThreadedClientRig rig;
    SetGfxDevice(&rig.client);
    ASSERT_TRUE(rig.client.BeginRecording());
    rig.client.DisableFog();
    EXPECT_EQ(rig.client.GetCurrentContext().fogState, -2);
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(rig.client.EndRecording(&list));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetFogState(), -2);
    list->Release();
    SetGfxDevice(nullptr);
}

// A second begin while recording is refused and records nothing (one level: the contexts hold two).
TEST(GfxDeviceClient, NestedRecordingIsRefused)
{
    ThreadedClientRig rig;
    SetGfxDevice(&rig.client);
    ASSERT_TRUE(rig.client.BeginRecording());
    const uint32_t recorded = rig.client.GetCurrentStream().GetCurrentSize();
    {
        LogCapture log;
        EXPECT_FALSE(rig.client.BeginRecording());
        EXPECT_EQ(log.Errors(), (std::vector<std::string>{"GfxDevice: a display list is already being recorded"}));
    }
    EXPECT_EQ(rig.client.GetCurrentStream().GetCurrentSize(), recorded);
    rig.client.SetWorldMatrix(ClientTranslation(4));
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(rig.client.EndRecording(&list));
    EXPECT_FALSE(rig.client.IsRecordingList());
    list->Release();
    rig.Sync();
    EXPECT_EQ(rig.device->Texts(), (std::vector<std::string>{"SetWorldMatrix(4)"}));
    SetGfxDevice(nullptr);
}

// | colour         | depth          | logged                      | targets set |
// |----------------|----------------|-----------------------------|-------------|
// | 256 x 256      | 256 x 128      | the dimension error, once   | both        |
// | the back buffer| 256 x 128      | nothing                     | both        |
TEST(GfxDeviceClient, MismatchedSurfaceSizesLoggedOnce)
{
    ThreadedClientRig rig;
    RenderSurfaceHandle color = rig.client.CreateRenderColorSurface(TextureID(1), 256, 256, 1, 0, kTexDim2D,
                                                                    kRTFormatARGB32, 0);
    RenderSurfaceHandle depth = rig.client.CreateRenderDepthSurface(TextureID(2), 256, 128, 1, kTexDim2D, 2, 0);
    {
        LogCapture log;
        rig.client.SetRenderTargets(1, &color, depth, 0, 0);
        EXPECT_EQ(log.Errors(),
                  (std::vector<std::string>{"Dimensions of color surface does not match dimensions of depth surface"}));
    }
    EXPECT_EQ(rig.client.GetActiveRenderColorSurface(0), color);
    EXPECT_EQ(rig.client.GetActiveRenderDepthSurface(), depth);
    {
        LogCapture log;
        RenderSurfaceHandle back = rig.client.GetBackBufferColorSurface();
        rig.client.SetRenderTargets(1, &back, depth, 0, 0);
        EXPECT_TRUE(log.Errors().empty());
    }
    EXPECT_TRUE(rig.BytesOf([&] {
                       RenderSurfaceHandle none = nullptr;
                       rig.client.DestroyRenderSurface(none);
                   }).empty());
    rig.client.DestroyRenderSurface(color);
    rig.client.DestroyRenderSurface(depth);
}

// Targets of count 1 clear the active positions 1 to 3.
TEST(GfxDeviceClient, OneTargetClearsTheOtherPositions)
{
    ThreadedClientRig rig;
    RenderSurfaceHandle colors[3];
    for (int i = 0; i < 3; ++i)
        colors[i] = rig.client.CreateRenderColorSurface(TextureID(10 + i), 64, 64, 1, 0, kTexDim2D, kRTFormatARGB32, 0);
    rig.client.SetRenderTargets(3, colors, nullptr, 0, 0);
    EXPECT_EQ(rig.client.GetActiveRenderColorSurface(2), colors[2]);
    rig.client.SetRenderTargets(1, colors, nullptr, 0, 0);
    EXPECT_EQ(rig.client.GetActiveRenderColorSurface(0), colors[0]);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(rig.client.GetActiveRenderColorSurface(i), nullptr) << "position " << i;
    for (RenderSurfaceHandle& color : colors)
        rig.client.DestroyRenderSurface(color);
}

// The one-target form is a command of its own (the targets' block and a further word) that reaches the device's
// one-target operation; a buffer made the output of GPU skinning tells its real buffer so.
TEST(GfxDeviceClient, OneTargetFormAndStreamOutputReachTheDevice)
{
    ThreadedClientRig rig;
    RenderSurfaceHandle color =
        rig.client.CreateRenderColorSurface(TextureID(1), 64, 64, 1, 0, kTexDim2D, kRTFormatARGB32, 0);
    const std::vector<int32_t> words =
        StreamWords(rig.BytesOf([&] { rig.client.SetRenderTarget(color, nullptr, 2, 3); }));
    constexpr size_t kPointerWords = 5 * sizeof(void*) / 4;
    ASSERT_GE(words.size(), 1 + kPointerWords + 4);
    EXPECT_EQ(words.front(), int32_t(GfxCommand::SetRenderTarget));
    EXPECT_EQ(words.front(), 10062);
    EXPECT_EQ((std::vector<int32_t>(words.begin() + 1 + kPointerWords, words.begin() + 4 + kPointerWords)),
              (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(words.back(), 0);
    EXPECT_EQ(rig.client.GetActiveRenderColorSurface(0), color);
    VBO* buffer = rig.client.CreateVBO();
    buffer->UseAsStreamOutput();
    rig.Sync();
    EXPECT_EQ(rig.device->Texts(), (std::vector<std::string>{"SetRenderTarget(2, 3)", "UseAsStreamOutput"}));
    rig.client.DeleteVBO(buffer);
    rig.client.DestroyRenderSurface(color);
}

// Texture data of size 0, or without data: only the command and its 24-byte block, with size 0.
TEST(GfxDeviceClient, EmptyTextureDataIsTheBlockAlone)
{
    ThreadedClientRig rig;
    for (uint32_t size : {0u, 16u})
    {
        const std::vector<uint8_t> bytes =
            rig.BytesOf([&] { rig.client.UploadTextureData(1, 2, 3, 4, nullptr, size, 1); });
        EXPECT_EQ(StreamWords(bytes), (std::vector<int32_t>{10072, 1, 2, 3, 4, 0, 1})) << "size " << size;
    }
}

// | call                       | written                                    |
// |----------------------------|--------------------------------------------|
// | BufferOperationL(0)        | nothing                                    |
// | BufferOperationL(7)        | 10149, 7                                   |
// | BufferOperationI(17, ...)  | nothing: more than 16 entries are refused  |
// | BufferOperationI(2, ...)   | 10146, 2, the two records                  |
TEST(GfxDeviceClient, BufferOperationsZeroAndOversizedWriteNothing)
{
    ThreadedClientRig rig;
    EXPECT_TRUE(rig.BytesOf([&] { rig.client.BufferOperationL(0); }).empty());
    EXPECT_EQ(StreamWords(rig.BytesOf([&] { rig.client.BufferOperationL(7); })), (std::vector<int32_t>{10149, 7}));
    int32_t values[17] = {};
    ClientBufferRecord* records[17] = {};
    {
        LogCapture log;
        bool accepted = true;
        EXPECT_TRUE(rig.BytesOf([&] { accepted = rig.client.BufferOperationI(17, values, records); }).empty());
        EXPECT_FALSE(accepted);
        EXPECT_EQ(log.Errors().size(), 1u);
    }
    bool accepted = false;
    const std::vector<uint8_t> bytes = rig.BytesOf([&] { accepted = rig.client.BufferOperationI(2, values, records); });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(StreamWords(bytes)[0], 10146);
    EXPECT_EQ(StreamWords(bytes)[1], 2);
    EXPECT_TRUE(rig.client.BufferOperationJ(2, records));
    rig.Sync();
}
} // namespace
