/*
 * Exercises the behaviour shared by devices through the null device, which keeps records of the
 * calls it receives so that tests can count them and read their arguments back. Tests change state
 * through the device, then inspect the builtin parameter values, the call records, the buffer list
 * or the frame statistics. The fixture keeps the device published globally while a test runs. The
 * last tests need no device: they check the memory copy kept by a buffered VBO and the
 * process-wide table of reload steps.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/GfxDevice/RenderPlugins.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"
#include "Runtime/Utilities/VertexChannels.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Publishes a null device for one test and takes it back.
class NullDeviceTest : public testing::Test
{
protected:
    // The constructor body runs once the device member is built and the destructor body before it
    // is destroyed, so the global pointer does not outlive the device.
    NullDeviceTest() { SetGfxDevice(&device); }
    ~NullDeviceTest() override { SetGfxDevice(nullptr); }

    NullGfxDevice device;
};

using GfxDeviceBaseTest = NullDeviceTest;

// Identifiers that came back would alias two live textures.
TEST_F(GfxDeviceBaseTest, IdentifiersAreNeverReused)
{
    const TextureID first = device.CreateTextureID();
    device.FreeTextureID(first);
    const TextureID second = device.CreateTextureID();
    // Texture identifiers start above 10 and buffer identifiers at 1 or higher. Both count upwards
    // whatever has been freed, so the next one is the last plus one.
    EXPECT_GT(first.m_ID, 10);
    EXPECT_EQ(second.m_ID, first.m_ID + 1);

    const ComputeBufferID buffer = device.CreateBufferID();
    device.FreeBufferID(buffer);
    EXPECT_GE(buffer, 1);
    EXPECT_EQ(device.CreateBufferID(), buffer + 1);
}

TEST_F(GfxDeviceBaseTest, TextureMapAnswersZeroForUnknownIdentifiers)
{
    const TextureID id = device.CreateTextureID();
    // Creating an identifier does not map it yet: it answers 0 until a native texture is assigned,
    // and a later assignment replaces the earlier one.
    EXPECT_EQ(device.LookupTexture(id), 0);
    device.UpdateTextureFromNative(id, 42);
    device.UpdateTextureFromNative(id, 43);
    EXPECT_EQ(device.LookupTexture(id), 43);
}

// Toggling the inversion twice must give back the very projection a camera set, or every later frame is off.
TEST_F(GfxDeviceBaseTest, InvertProjectionRoundTripsExactly)
{
    // A reference to the device's own values, so the reads below see each toggle without fetching
    // them again.
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.5f, 0.3f, 1000.0f);
    values.SetMatrixParam(kShaderMatGLStateMatrixProjection, projection);
    values.SetVectorParam(kShaderVecProjectionParams, Vector4f(1, 0.3f, 1000, 0.001f));

    // The inversion is already off, so this must change nothing; flipping on each call instead of
    // on a change would negate the projection here.
    device.SetInvertProjectionMatrix(false);
    EXPECT_EQ(values.GetMatrixParam(kShaderMatGLStateMatrixProjection)[5], projection[5]);

    device.SetInvertProjectionMatrix(true);
    EXPECT_TRUE(device.GetInvertProjectionMatrix());
    EXPECT_EQ(values.GetVectorParam(kShaderVecProjectionParams).x, -1.0f);
    // Elements 5 and 13 belong to the matrix's second row, the one that produces y. Negating that
    // row turns the image upside down, and x of the projection parameters records the sign for the
    // shaders.
    EXPECT_EQ(values.GetMatrixParam(kShaderMatGLStateMatrixProjection)[5], -projection[5]);
    EXPECT_EQ(values.GetMatrixParam(kShaderMatGLStateMatrixProjection)[13], -projection[13]);

    device.SetInvertProjectionMatrix(false);
    EXPECT_EQ(values.GetVectorParam(kShaderVecProjectionParams).x, 1.0f);
    // Stricter than comparing floats: 0 and -0 are equal as numbers but differ in their bytes, so
    // the zeros in the flipped row must get their sign back too. 64 bytes are 16 floats.
    EXPECT_EQ(std::memcmp(values.GetMatrixParam(kShaderMatGLStateMatrixProjection).GetPtr(), projection.GetPtr(), 64),
              0);
}

TEST(AdjustProjectionForDevice, MapsDepthAndFlipsOnlyWithoutGLConventions)
{
    Matrix4x4f m = Matrix4x4f::identity;
    // With the first flag true the matrix is left alone, even though the second one asks for a
    // flip.
    AdjustProjectionForDevice(m, true, true);
    EXPECT_TRUE(m.IsIdentity());

    AdjustProjectionForDevice(m, false, true);
    EXPECT_EQ(m[5], -1.0f);
    // Depth from -1..1 becomes 0..1 as z' = 0.5 * z + 0.5 * w, which for the identity puts 0.5 in
    // both elements 10 and 14: -1 maps to 0, and 1 stays 1.
    EXPECT_EQ(m[10], 0.5f);
    EXPECT_EQ(m[14], 0.5f);
    EXPECT_EQ(m[0], 1.0f);
    EXPECT_EQ(m[15], 1.0f);
}

TEST_F(GfxDeviceBaseTest, VertexLightParameters)
{
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    // Light positions are stored in view space. An identity view matrix keeps them equal to the
    // input, where the zeros of a fresh parameter block would wipe them out.
    values.SetMatrixParam(kShaderMatOrrinMatrixV, Matrix4x4f::identity);

    // A spot light of angle 0 is a point light.
    GfxVertexLight point;
    point.position[0] = 1;
    point.position[1] = 2;
    point.position[2] = 3;
    point.range = 4;
    point.quadAtten = 25.0f / 16.0f;
    point.spotAngle = 0.0f;
    point.type = kGfxLightSpot;
    SetupVertexLightParams(device, 2, point);
    const Vector4f& position = values.GetVectorParam(kShaderVecOrrinLightPosition2);
    EXPECT_EQ(position.x, 1.0f);
    EXPECT_EQ(position.w, 1.0f);
    const Vector4f& spot = values.GetVectorParam(kShaderVecOrrinSpotDirection2);
    EXPECT_EQ(spot.z, 1.0f);
    const Vector4f& atten = values.GetVectorParam(kShaderVecOrrinLightAtten2);
    // -1 is the lowest value a cosine can take, so no direction falls outside the cone. w holds
    // the squared range, 4 * 4 = 16.
    EXPECT_EQ(atten.x, -1.0f);
    EXPECT_EQ(atten.y, 1.0f);
    EXPECT_EQ(atten.w, 16.0f);

    // Equal half and quarter cosines would divide by zero.
    GfxVertexLight narrow = point;
    // So small that the cosines of its half and its quarter both round to 1 as floats. Their
    // difference is 0, and y has to fall back to 1.
    narrow.spotAngle = 1e-30f;
    SetupVertexLightParams(device, 3, narrow);
    EXPECT_EQ(values.GetVectorParam(kShaderVecOrrinLightAtten3).y, 1.0f);

    // Directional lights point towards the light, with w 0.
    GfxVertexLight sun;
    sun.position[2] = 1;
    sun.type = kGfxLightDirectional;
    SetupVertexLightParams(device, 0, sun);
    const Vector4f& direction = values.GetVectorParam(kShaderVecOrrinLightPosition0);
    EXPECT_EQ(direction.z, -1.0f);
    EXPECT_EQ(direction.w, 0.0f);
}

TEST_F(GfxDeviceBaseTest, LightsAboveThreeAreIgnored)
{
    GfxVertexLight light;
    light.color[0] = 1;
    // Lights 0 to 3 are accepted. A colour parameter for light 4 does exist, so without the check
    // this call would write to it; both the value and the call count must stay 0.
    device.SetLight(4, light);
    EXPECT_EQ(device.GetBuiltinParamValues().GetVectorParam(kShaderVecOrrinLightColor4).x, 0.0f);
    EXPECT_EQ(device.CountCalls(NullGfxCall::SetLight), 0);
}

TEST_F(GfxDeviceBaseTest, WorldMatrixTypeSplitsIntoScaleModeAndBackface)
{
    device.SetWorldMatrixAndType(Matrix4x4f::identity, 5);
    // ASSERT rather than EXPECT, because back() on an empty list is undefined behaviour.
    ASSERT_EQ(device.CountCalls(NullGfxCall::SetNormalizationBackface), 1);
    const NullGfxCallRecord& call = device.GetCalls().back();
    // The single type value 5 has to arrive as two arguments: the normal rescaling mode in a and
    // the backface flag in b.
    EXPECT_EQ(call.a, kNormalizationRescale);
    EXPECT_EQ(call.b, 1);
}

// A long headless run records its calls without end: the records stay bounded and keep the latest.
TEST_F(GfxDeviceBaseTest, CallRecordsAreBoundedAndKeepTheLatest)
{
    // The changing width makes each call differ from the one before it, and the 10 extra calls go
    // past the limit.
    for (size_t i = 0; i < NullGfxDevice::kMaxRecordedCalls + 10; ++i)
        device.SetViewport(0, 0, int(i % 1000), 1);
    EXPECT_LE(device.GetCalls().size(), NullGfxDevice::kMaxRecordedCalls);
    device.SetViewport(0, 0, 7, 3);
    EXPECT_EQ(device.GetCalls().back().a, 7);
    EXPECT_EQ(device.GetCalls().back().b, 3);
}

TEST_F(GfxDeviceBaseTest, RegisteringAVertexBufferTwiceMovesItToTheTail)
{
    VBO* a = device.CreateVBO();
    VBO* b = device.CreateVBO();
    RegisterVBO(device, *a);
    // CreateVBO has already linked a and then b. Registering a again must unlink it first, which
    // leaves b, a. The list is circular, so the head's previous element is the tail.
    ListElement& list = device.GetVBOList();
    EXPECT_EQ(list.GetNext(), b);
    EXPECT_EQ(list.GetPrevious(), a);
    EXPECT_EQ(b->GetNext(), a);
    device.DeleteVBO(a);
    EXPECT_EQ(list.GetNext(), b);
    EXPECT_EQ(b->GetNext(), &list);
    device.DeleteVBO(b);
    // An empty list is a head that points to itself.
    EXPECT_EQ(list.GetNext(), &list);
}

// A stream counts for its mode only when it carries channels.
TEST_F(GfxDeviceBaseTest, AStreamIsUsedOnlyWithChannels)
{
    // Derives from NullVBO to reach m_Streams, so the test can give a stream channels without
    // uploading any vertices.
    struct StreamsVBO : NullVBO
    {
        using NullVBO::NullVBO;
        void SetChannels(unsigned stream, uint32_t mask) { m_Streams[stream].channelMask = mask; }
    } vbo(device);
    vbo.SetVertexStreamMode(1, VBO::kStreamModeDynamic);
    // Stream 1 already has the dynamic mode but an empty channel mask, so it does not count yet.
    EXPECT_FALSE(BufferedVBO::UsesStream(vbo, VBO::kStreamModeDynamic));
    vbo.SetChannels(1, 1u << kVertexChannelColor);
    EXPECT_TRUE(BufferedVBO::UsesStream(vbo, VBO::kStreamModeDynamic));
    EXPECT_FALSE(BufferedVBO::UsesStream(vbo, VBO::kStreamModeWritePersist));
}

TEST(CopyVertexStream, CopiesOneStreamAndRefusesOneOutsideTheMemory)
{
    uint8_t memory[40];
    // Each byte holds its own position, so a copied value tells where it was read from.
    for (int i = 0; i < 40; ++i)
        memory[i] = uint8_t(i);
    VertexBufferData data;
    data.vertexCount = 3;
    // Offset 28 and stride 4: three vertices take 12 bytes and end exactly at 28 + 12 = 40, the
    // size of the memory. This is the last offset that fits.
    data.streams[1] = {1u << kVertexChannelColor, 28, 4, {}};
    uint8_t out[12] = {};
    EXPECT_FALSE(CopyVertexStream(data, out, 1)); // no vertex memory yet
    data.buffer = memory;
    data.bufferSize = sizeof memory;
    ASSERT_TRUE(CopyVertexStream(data, out, 1));
    EXPECT_EQ(out[0], 28);
    EXPECT_EQ(out[11], 39);

    LogCapture log;
    // 30 + 12 = 42 goes past the 40 bytes, so the copy is refused.
    data.streams[1].offset = 30;
    std::memset(out, 0, sizeof out);
    EXPECT_FALSE(CopyVertexStream(data, out, 1));
    EXPECT_FALSE(CopyVertexStream(data, out, 7));
    // A refused copy writes nothing, not even the part that would have fitted.
    EXPECT_EQ(out[0], 0);
    // One error for the range and one for stream 7. The refusal for missing memory came before the
    // capture started and is not among them.
    EXPECT_EQ(log.Errors().size(), 2u);
}

// The plug-ins may change any GL state, so the device forgets its own before and after each one.
TEST_F(GfxDeviceBaseTest, PluginEventsAreBracketedByInvalidation)
{
    static int s_Calls = 0;
    static NullGfxDevice* s_Device = nullptr;
    static int s_InvalidationsSeen = 0;
    // Statics keep their values if the test runs again in the same process, so they are set afresh
    // here.
    s_Calls = 0;
    s_Device = &device;
    AddRenderPlugin(
        [](int eventID)
        {
            s_Calls += eventID;
            s_InvalidationsSeen = s_Device->CountCalls(NullGfxCall::InvalidateState);
        });
    device.IssuePluginEvent(7);
    EXPECT_EQ(s_Calls, 7);
    // The callback sees one invalidation, the one made before it; the second follows once it has
    // returned, which makes 2.
    EXPECT_EQ(s_InvalidationsSeen, 1);
    EXPECT_EQ(device.CountCalls(NullGfxCall::InvalidateState), 2);

    // With no device published the event is not passed on to the plug-in, otherwise the sum would
    // reach 14.
    SetGfxDevice(nullptr);
    InvokePluginRenderEvent(7);
    EXPECT_EQ(s_Calls, 7);
}

TEST_F(GfxDeviceBaseTest, UnsupportedPathsLogTheirErrors)
{
    // The recording variants' error is checked with the pass-state functions that call them.
    LogCapture log;
    device.SetShadersMainThread(nullptr, nullptr);
    // Comparing the whole list also fails the test if anything else is logged.
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead"}));
}

TEST_F(GfxDeviceBaseTest, RenderTargetSizeFollowsTheCapabilityLimit)
{
    EXPECT_TRUE(device.IsRenderTargetSizeSupported(128, 128));
    // Each side is held to the limit of 128 on its own: 129 by 1 is refused although its area is
    // tiny.
    EXPECT_FALSE(device.IsRenderTargetSizeSupported(129, 1));
}

TEST_F(GfxDeviceBaseTest, SetRenderTargetIsOneColourSurfaceOfSetRenderTargets)
{
    device.SetRenderTarget(nullptr, nullptr, 2, 0);
    const NullGfxCallRecord& call = device.GetCalls().back();
    EXPECT_EQ(call.call, NullGfxCall::SetRenderTargets);
    // a is the number of colour surfaces and b the third argument, 2, passed through unchanged.
    EXPECT_EQ(call.a, 1);
    EXPECT_EQ(call.b, 2);
}

TEST_F(GfxDeviceBaseTest, StateObjectsAreSharedByEqualDescriptions)
{
    BlendStateDesc blend;
    DeviceBlendState* first = device.CreateBlendState(blend);
    EXPECT_EQ(device.CreateBlendState(blend), first);
    blend.alphaTest = kFuncGreater;
    EXPECT_NE(device.CreateBlendState(blend), first);
}

// Descriptions are looked up by their bytes: one built over old memory must still find its state object.
TEST_F(GfxDeviceBaseTest, StateDescriptionsBuiltOverDirtyMemoryFindTheirObject)
{
    // Large enough for either description; the two are built in it one after the other.
    alignas(StencilStateDesc) unsigned char dirty[sizeof(StencilStateDesc) + sizeof(DepthStateDesc)];
    std::memset(dirty, 0xAB, sizeof dirty);
    // Without parentheses after the type nothing is zeroed first: any byte the constructor does
    // not write, padding included, would keep 0xAB and make the lookup miss.
    auto* stencil = new (dirty) StencilStateDesc;
    EXPECT_EQ(device.CreateStencilState(*stencil), device.CreateStencilState(StencilStateDesc()));

    std::memset(dirty, 0xCD, sizeof dirty);
    auto* depth = new (dirty) DepthStateDesc;
    // Changing a member after construction must still leave two descriptions with equal bytes,
    // here 0xCD memory against a clean object.
    depth->depthWrite = 0;
    DepthStateDesc clean;
    clean.depthWrite = 0;
    EXPECT_EQ(device.CreateDepthState(*depth), device.CreateDepthState(clean));
}

// A short frame as a render loop would issue it: the null device counts it like a real device would.
TEST_F(NullDeviceTest, CountsTheDrawsAndStateChangesOfAFrame)
{
    const float black[4] = {0, 0, 0, 1};
    DeviceBlendState* opaque = device.CreateBlendState(BlendStateDesc());
    BlendStateDesc alpha;
    alpha.srcBlend = kBlendSrcAlpha;
    alpha.dstBlend = kBlendOneMinusSrcAlpha;
    DeviceBlendState* transparent = device.CreateBlendState(alpha);

    device.BeginFrame();
    EXPECT_TRUE(device.IsInsideFrame());
    device.Clear(kGfxClearAll, black, 1.0f, 0);
    device.SetBlendState(opaque, 0);
    // Setting the state that is already set is not counted, so the three SetBlendState calls in
    // this frame give 2.
    device.SetBlendState(opaque, 0);
    VBO* mesh = device.CreateVBO();
    VertexChannelMap channels;
    mesh->DrawVBO(channels, 0, 36, kPrimitiveTriangles, 0, 24);
    // 6 indices hold one whole quad, 6 / 4 = 1, which counts as 2 triangles; the 2 left over add
    // nothing.
    mesh->DrawVBO(channels, 0, 6, kPrimitiveQuads, 0, 8);
    device.SetBlendState(transparent, 0);
    device.ImmediateShape(0, 0, 0, 1, 0);
    device.EndFrame();
    device.PresentFrame(nullptr);

    EXPECT_FALSE(device.IsInsideFrame());
    // Two buffer draws and the immediate shape, which counts as a draw as well.
    EXPECT_EQ(device.CountCalls(NullGfxCall::Draw), 3);
    EXPECT_EQ(device.CountCalls(NullGfxCall::SetBlendState), 2);
    EXPECT_EQ(device.CountCalls(NullGfxCall::Clear), 1);
    EXPECT_EQ(device.GetPresentCount(), 1u);
    const GfxDeviceStats::Counters& counters = device.GetFrameStats().GetCounters();
    EXPECT_EQ(counters.drawCalls, 3);
    // In draw order: 36 / 3 = 12 triangles, 2 from the quad and 12 from the immediate shape, which
    // also adds the last 24 vertices below.
    EXPECT_EQ(counters.triangles, 12 + 2 + 12);
    EXPECT_EQ(counters.vertices, 24 + 8 + 24);
    device.DeleteVBO(mesh);
}
} // namespace

namespace
{
// The smallest concrete BufferedVBO: vertex updates go straight to the base class's copy, while
// indices and draws are ignored, so the test sees nothing but how that copy is kept.
class CopyOnlyVBO : public BufferedVBO
{
public:
    void UpdateVertexData(const VertexBufferData& data) override { BufferAllVertexData(data); }
    void UpdateIndexData(const uint16_t*, int) override {}
    void DrawVBO(const VertexChannelMap&, uint32_t, uint32_t, GfxPrimitiveType, uint32_t, uint32_t) override {}
    void DrawCustomIndexed(const VertexChannelMap&, const uint16_t*, uint32_t, GfxPrimitiveType, uint32_t, uint32_t,
                           uint32_t) override
    {
    }
};

// Copied streams start 16-byte aligned in the copy; static streams do not map; the same size reuses the block.
TEST(BufferedVBO, CopyLayoutAndMapping)
{
    uint8_t source[96] = {};
    for (int i = 0; i < 96; ++i)
        source[i] = uint8_t(i);
    VertexBufferData data;
    // Channel mask, offset and stride. With 3 vertices, stream 0 takes bytes 0 to 35 of the source
    // and stream 1 bytes 40 to 63.
    data.streams[0] = StreamInfo{1, 0, 12};
    data.streams[1] = StreamInfo{8, 40, 8};
    data.buffer = source;
    data.bufferSize = sizeof(source);
    data.vertexCount = 3;
    CopyOnlyVBO vbo;
    // Set before the upload; stream 0 keeps the default static mode, which is why mapping it fails
    // below.
    vbo.SetVertexStreamMode(1, VBO::kStreamModeDynamic);
    vbo.UpdateVertexData(data);
    // Stream 0 needs 3 * 12 = 36 bytes, rounded up to 48, where stream 1 starts. Its 3 * 8 = 24
    // bytes end at 72, rounded up to 80. The block itself is 16 bytes larger, 96.
    EXPECT_EQ(vbo.GetCopyStream(1).offset, 48u);
    EXPECT_EQ(vbo.GetUsedSize(), 80u);
    EXPECT_EQ(vbo.GetAllocatedSize(), 96u);
    // The first byte of stream 1 in the copy is the source byte at offset 40.
    EXPECT_EQ(vbo.GetCopy()[48], 40);
    VertexStreamData mapped;
    EXPECT_FALSE(vbo.MapVertexStream(mapped, 0));
    ASSERT_TRUE(vbo.MapVertexStream(mapped, 1));
    EXPECT_EQ(mapped.stride, 8u);
    vbo.UnmapVertexStream(1);
    const uint8_t* block = vbo.GetCopy();
    // Without source memory the layout is still applied, and since the size is unchanged the same
    // block is kept.
    data.buffer = nullptr;
    vbo.BufferAllVertexData(data);
    EXPECT_EQ(vbo.GetCopy(), block);
    vbo.BufferDynamicVertexData(data);
    // Buffering just the dynamic streams leaves static stream 0 out of the copy, which shows as an
    // empty channel mask.
    EXPECT_EQ(vbo.GetCopyStream(0).channelMask, 0u);
    vbo.UnbufferVertexData();
    // Stream 1 is still dynamic, but with the copy gone there is nothing to map.
    EXPECT_FALSE(vbo.MapVertexStream(mapped, 1));
}
} // namespace

namespace
{
// At namespace scope, so the reload steps can append to it without capturing anything.
std::string s_Reloaded;
}

// Each module installs its own reload step; a later module's setting must not drop an earlier one's (the
// shaders' programs were lost after a context loss when the textures' step came last, and the reverse).
TEST(DeviceResourceReloaders, EachModuleAddsItsStep)
{
    // The empty braces leave the steps this module does not own null, and installing the table
    // must skip those rather than store them.
    DeviceResourceReloaders textures = {};
    textures.reloadTextures = [](bool unload, bool upload) { s_Reloaded += unload && upload ? "textures " : "? "; };
    DeviceResourceReloaders programs = {};
    programs.reloadShaderPrograms = [] { s_Reloaded += "programs "; };
    SetDeviceResourceReloaders(programs);
    SetDeviceResourceReloaders(textures);
    s_Reloaded.clear();
    ReloadDeviceResources(kReloadTextures | kReloadShaderPrograms);
    // The textures come first although their step was installed last: the order is fixed by
    // ReloadDeviceResources, not by installation. The text also shows that both the unload and the
    // upload flag were true.
    EXPECT_EQ(s_Reloaded, "textures programs ");
    s_Reloaded.clear();
    ReloadDeviceResources(kReloadShaderPrograms);
    // A step runs when its bit is in the mask, so the textures stay untouched here.
    EXPECT_EQ(s_Reloaded, "programs ");
}
