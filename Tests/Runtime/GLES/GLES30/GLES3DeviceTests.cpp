#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Platform/GL/GLContext.h"
#include "Runtime/Allocator/OutsideAllocationRegistry.h"
#include "Runtime/GLES/FixedFunctionGLSL.h"
#include "Runtime/GLES/GLES20/FixedFunctionProgramGLES20.h"
#include "Runtime/GLES/GLES20/RenderSurfacesGLES20.h"
#include "Runtime/GLES/GLESState.h"
#include "Runtime/GfxDevice/opengles30/FormatsGLES30.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Runtime/GLES/GLESEntryPoints.h"
#include "Runtime/GLES/GLES30/BufferManagerGLES30.h"
#include "Runtime/GLES/GLES30/GLES3VBO.h"
#include "Tests/Runtime/GLES/GLES20/GLCallCounter.h"
#include "Tests/Support/DeviceImageScenes.h"
#include "Tests/Support/GLESDeviceFixture.h"
#include "Tests/Support/GLTextureReadback.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class GLES3Device : public GLES2DeviceTest
{
protected:
    int DeviceVersion() const override { return 3; }
    GfxDeviceGLES30& Device() { return static_cast<GfxDeviceGLES30&>(*device); }
    void BindColorProgram()
    {
        Program& p = MakeProgram(kColorProgram);
        ASSERT_TRUE(p.program->IsSupported());
        Bind(*p.program, *p.params, std::vector<uint8_t>(1, 0));
        channels = *p.params->GetChannelMap();
    }
    VertexChannelMap channels;
};

// The OpenGL ES 3 detection sets what is core rather than asking the OpenGL ES 2 extensions: an ES 2 probe
// run first would leave mip bias, max level and highp fragments off and render-texture mips on.
TEST_F(GLES3Device, IsCreatedAsTheOpenGLES3Renderer)
{
    EXPECT_EQ(device->GetRenderer(), kGfxRendererOpenGLES30);
    EXPECT_TRUE(device->AppliesShaderUniforms()); // passes hand it value blocks, not their sub-programs
    const GraphicsCaps& caps = GetGraphicsCaps();
    EXPECT_TRUE(caps.gles3BufferFlag);
    EXPECT_LE(caps.maxVertexAttribs, 11);
    EXPECT_TRUE(caps.hasMipLevelBias && caps.hasMipMaxLevel && caps.useHighpFragments && caps.hasUniformBuffers);
    EXPECT_TRUE(caps.has3DTextures && caps.hasMultiSample && caps.notAdreno);
    const GLESEntryPoints& entries = GetGLESEntryPoints();
    EXPECT_TRUE(entries.renderbufferStorageMultisample && entries.getActiveUniformBlockName &&
                entries.getActiveUniformsiv && entries.bindBufferBase && entries.programBinary);
    EXPECT_FALSE(caps.hasRenderTextureMips || caps.hasSRGB || caps.shadowOptionFlag);
    GLint attachments = 0;
    glGetIntegerv(GL_MAX_COLOR_ATTACHMENTS, &attachments);
    EXPECT_EQ(caps.maxMRTs, std::min(int(attachments), 4));
    EXPECT_TRUE(caps.supportsRenderTextureFormat[kRTFormatRGB565] && caps.supportsRenderTextureFormat[kRTFormatR8]);
    EXPECT_FALSE(caps.supportsRenderTextureFormat[kRTFormatARGB64]);
    // Fields the OpenGL ES 3 column leaves alone keep their defaults.
    EXPECT_FALSE(caps.hasDiscardFramebuffer || caps.hasMapBufferRange || caps.dynamicUsesClientMemory);
    EXPECT_EQ(int(device->GetDefaultRenderTextureFormat()), 0);
    EXPECT_EQ(int(device->GetDefaultHDRRenderTextureFormat()), 2);
    // A disabled stencil compare never passes on this device, and its state objects are its own.
    StencilStateDesc desc;
    desc.stencilFuncFront = kFuncDisabled;
    desc.stencilFuncBack = kFuncLess;
    const auto* stencil = static_cast<const StencilStateGLES30*>(device->CreateStencilState(desc));
    EXPECT_EQ(stencil->glValues[0], unsigned(GL_NEVER));
    EXPECT_EQ(stencil->glValues[4], unsigned(GL_LESS));
    DepthStateDesc depth;
    depth.depthFunc = kFuncDisabled;
    EXPECT_EQ(static_cast<const DepthStateGLES30*>(device->CreateDepthState(depth))->glFunc, unsigned(GL_NEVER));
    const size_t blendStates = Device().GetBlendStateCount();
    BlendStateDesc blend;
    blend.reserved = 7;
    EXPECT_EQ(device->CreateBlendState(blend), device->CreateBlendState(blend));
    EXPECT_EQ(Device().GetBlendStateCount(), blendStates + 1);
}

// Each step, run in order on one device, and the GL calls that reach the driver because of it.
TEST_F(GLES3Device, StateChangesReachGLOnlyWhenTheyChangeSomething)
{
    BlendStateDesc alphaDesc;
    alphaDesc.srcBlend = alphaDesc.srcBlendAlpha = kBlendSrcAlpha;
    alphaDesc.dstBlend = alphaDesc.dstBlendAlpha = kBlendOneMinusSrcAlpha;
    alphaDesc.renderTargetWriteMask = 14; // no alpha writes
    BlendStateDesc opaqueSubtractDesc;
    opaqueSubtractDesc.blendOp = kBlendOpSub;
    BlendStateDesc ninthDesc = alphaDesc;
    ninthDesc.reserved = 1;
    const DeviceBlendState* alpha = device->CreateBlendState(alphaDesc);
    const DeviceBlendState* opaqueSubtract = device->CreateBlendState(opaqueSubtractDesc);
    EXPECT_EQ(device->CreateBlendState(alphaDesc), alpha);
    EXPECT_NE(device->CreateBlendState(ninthDesc), alpha);

    DepthStateDesc lessDesc, lequalDesc, lequalNoWriteDesc;
    lessDesc.depthFunc = kFuncLess;
    lequalDesc.depthFunc = lequalNoWriteDesc.depthFunc = kFuncLEqual;
    lequalNoWriteDesc.depthWrite = 0;
    const DeviceDepthState* less = device->CreateDepthState(lessDesc);
    const DeviceDepthState* lequal = device->CreateDepthState(lequalDesc);
    const DeviceDepthState* lequalNoWrite = device->CreateDepthState(lequalNoWriteDesc);

    RasterStateDesc backDesc, backBiasedDesc, noBiasDesc;
    backDesc.cullMode = backBiasedDesc.cullMode = kCullBack;
    backBiasedDesc.depthBias = 1;
    backBiasedDesc.slopeScaledDepthBias = 2.0f;
    noBiasDesc.cullMode = kCullBack;
    const DeviceRasterState* back = device->CreateRasterState(backDesc);
    const DeviceRasterState* backBiased = device->CreateRasterState(backBiasedDesc);
    const float black[4] = {0, 0, 0, 1};

    using Calls = std::map<std::string, int>;
    struct Step
    {
        const char* what;
        std::function<void()> run;
        Calls calls; // every call counted; anything else is a failure
    } steps[] = {
        {"first blend state", [&] { device->SetBlendState(alpha, 0.5f); },
         {{"glColorMask", 1}, {"glBlendFuncSeparate", 1}, {"glBlendEquationSeparate", 1}, {"glEnable", 1}}},
        {"same blend state and reference", [&] { device->SetBlendState(alpha, 0.5f); }, {}},
        {"only the reference changes", [&] { device->SetBlendState(alpha, 0.25f); }, {}},
        {"one and zero factors with subtract", [&] { device->SetBlendState(opaqueSubtract, 0.25f); },
         {{"glColorMask", 1}, {"glDisable", 1}}},
        {"back to blending", [&] { device->SetBlendState(alpha, 0.25f); }, {{"glColorMask", 1}, {"glEnable", 1}}},
        // The scissor was never set: the clear makes sure none cuts it, once.
        {"colour clear", [&] { device->Clear(kGfxClearColor, black, 1.0f, 0); },
         {{"glColorMask", 1}, {"glDisable", 1}, {"glClear", 1}}},
        // Nothing drawn since the same clear: the target already holds it, and the clear reaches the GL empty.
        {"second colour clear", [&] { device->Clear(kGfxClearColor, black, 1.0f, 0); }, {{"glClear", 1}}},
        {"blend state current before the clear", [&] { device->SetBlendState(alpha, 0.25f); },
         {{"glColorMask", 1}}},
        {"first depth state", [&] { device->SetDepthState(less); },
         {{"glEnable", 1}, {"glDepthFunc", 1}, {"glDepthMask", 1}}},
        {"same depth state", [&] { device->SetDepthState(less); }, {}},
        {"other compare function", [&] { device->SetDepthState(lequal); }, {{"glDepthFunc", 1}}},
        {"only the write flag", [&] { device->SetDepthState(lequalNoWrite); }, {{"glDepthMask", 1}}},
        {"null depth state", [&] { device->SetDepthState(nullptr); }, {}},
        {"depth state after null", [&] { device->SetDepthState(lequalNoWrite); },
         {{"glEnable", 1}, {"glDepthFunc", 1}, {"glDepthMask", 1}}},
        {"first raster state", [&] { device->SetRasterState(back); },
         {{"glCullFace", 1}, {"glEnable", 1}, {"glPolygonOffset", 1}, {"glDisable", 1}}},
        {"same cull mode, with a bias", [&] { device->SetRasterState(backBiased); },
         {{"glPolygonOffset", 1}, {"glEnable", 1}}},
        {"same cull mode, no bias", [&] { device->SetRasterState(back); },
         {{"glPolygonOffset", 1}, {"glDisable", 1}}},
        {"scissor on", [&] { device->SetScissorRect(0, 0, 8, 8); }, {{"glEnable", 1}, {"glScissor", 1}}},
        {"scissor moved", [&] { device->SetScissorRect(1, 1, 8, 8); }, {{"glScissor", 1}}},
        {"scissor off twice",
         [&] {
             device->DisableScissor();
             device->DisableScissor();
         },
         {{"glDisable", 1}}},
        {"invalidated, then the same blend state",
         [&] {
             device->InvalidateState();
             GetGLCallCounter().Reset();
             device->SetBlendState(alpha, 0.25f);
         },
         {{"glColorMask", 1}, {"glBlendFuncSeparate", 1}, {"glBlendEquationSeparate", 1}, {"glEnable", 1}}},
    };
    GLCallCounter& gl = GetGLCallCounter();
    for (const Step& step : steps)
    {
        gl.Reset();
        step.run();
        EXPECT_EQ(Calls(gl.calls.begin(), gl.calls.end()), step.calls) << step.what;
    }
}

TEST_F(GLES3Device, DrawsOfACachedStateSendOnlyTheDraw)
{
    BindColorProgram();
    std::vector<TestVertex> vertices(4, TestVertex{0, 0, 0, 255, 255, 255, 255, 0, 0});
    std::vector<uint16_t> indices = {0, 1, 2, 0, 2, 3};
    VBO* mesh = MakeTestMesh(*device, vertices, indices);
    GLCallCounter& gl = GetGLCallCounter();
    mesh->DrawVBO(channels, 0, 6, kPrimitiveTriangles, 0, 4);
    gl.Reset();
    for (int i = 0; i < 5; ++i)
        mesh->DrawVBO(channels, 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(gl.Count("glDrawElements"), 5);
    EXPECT_EQ(gl.Count("glUseProgram"), 0);
    EXPECT_EQ(gl.Count("glEnableVertexAttribArray"), 0);
    EXPECT_EQ(gl.Count("glVertexAttribPointer"), 0); // the mesh's vertex array holds them
    EXPECT_EQ(gl.Count("glBindVertexArray"), 10);      // its own, then the default one again
    EXPECT_EQ(device->GetFrameStats().GetCounters().drawCalls, 6);
    // The default vertex array is bound after the draw, without the mesh's index buffer: a later draw from
    // client-memory indices reads those.
    GLint boundIndices = -1, boundArray = -1;
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &boundIndices);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &boundArray);
    EXPECT_EQ(boundIndices, 0);
    EXPECT_EQ(boundArray, 0);
    device->DeleteVBO(mesh);
}

// A mesh keeps one vertex array per layout it is drawn with: the ring's other buffers and other input maps get
// arrays of their own, eight at most (the least recently used makes room); new vertex data deletes them, and a
// lost context or a draw on another context drops them without deleting names that are not theirs.
TEST_F(GLES3Device, MeshVertexArraysFollowTheLayoutAndDieWithTheBuffers)
{
    BindColorProgram();
    std::vector<TestVertex> vertices(4, TestVertex{0, 0, 0, 255, 255, 255, 255, 0, 0});
    std::vector<uint16_t> indices = {0, 1, 2, 0, 2, 3};
    auto* mesh = static_cast<GLES3VBO*>(MakeTestMesh(*device, vertices, indices));
    GLCallCounter& gl = GetGLCallCounter();
    auto draw = [&](const VertexChannelMap& map) { mesh->DrawVBO(map, 0, 6, kPrimitiveTriangles, 0, 4); };
    auto remap = [&] {
        VertexStreamData mapped;
        ASSERT_TRUE(mesh->MapVertexStream(mapped, 0));
        mesh->UnmapVertexStream(0);
    };
    gl.Reset();
    draw(channels);
    EXPECT_EQ(gl.Count("glGenVertexArrays"), 1);
    EXPECT_EQ(gl.Count("glVertexAttribPointer"), 2);
    // The GPU reads the drawn buffer, so each map moves the ring: two more buffers, then the first again.
    for (size_t expected : {2u, 3u, 3u})
    {
        remap();
        draw(channels);
        EXPECT_EQ(mesh->GetVertexArrayCount(), expected);
    }
    gl.Reset();
    for (int input = kShaderInputTexCoord0; input <= kShaderInputTexCoord7; ++input)
    {
        VertexChannelMap map = channels;
        map.Bind(3, input); // texture coordinates 0 into one more attribute
        draw(map);
    }
    EXPECT_EQ(gl.Count("glGenVertexArrays"), 8);
    EXPECT_EQ(gl.Count("glDeleteVertexArrays"), 3);
    EXPECT_EQ(mesh->GetVertexArrayCount(), 8u);

    gl.Reset();
    mesh->UpdateVertexData([&] {
        VertexBufferData data;
        data.channels[0] = {0, 0, 0, 3};
        data.channels[2] = {0, 12, 2, 4};
        data.streams[0].channelMask = 1u | 4u;
        data.streams[0].stride = sizeof(TestVertex);
        data.buffer = reinterpret_cast<const uint8_t*>(vertices.data());
        data.bufferSize = uint32_t(vertices.size() * sizeof(TestVertex));
        data.vertexCount = uint32_t(vertices.size());
        return data;
    }());
    EXPECT_EQ(gl.Count("glDeleteVertexArrays"), 8);
    EXPECT_EQ(mesh->GetVertexArrayCount(), 0u);
    draw(channels);
    EXPECT_EQ(mesh->GetVertexArrayCount(), 1u);

    gl.Reset();
    device->RestoreAfterContextLoss();
    EXPECT_EQ(gl.Count("glDeleteVertexArrays"), 0);
    EXPECT_EQ(mesh->GetVertexArrayCount(), 0u);
    draw(channels);
    EXPECT_EQ(mesh->GetVertexArrayCount(), 1u);

    std::unique_ptr<GLContext> other = GLContext::Create(kGLES3, nullptr, nullptr);
    GLContext* own = GLContext::GetCurrent();
    ASSERT_TRUE(other && other->MakeCurrent());
    gl.Reset();
    mesh->ClearVertexArrayCache();
    EXPECT_EQ(gl.Count("glDeleteVertexArrays"), 0);
    ASSERT_TRUE(own->MakeCurrent());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    device->DeleteVBO(mesh);
}

// A camera's full depth clear waits for the target's next use: a clear of everything before then stands in for
// it, and a draw has it made first, with the draw's own depth state kept. A clear to other values is made at once.
TEST_F(GLES3Device, ADepthClearWaitsForTheTargetsNextUse)
{
    BindColorProgram();
    std::vector<TestVertex> vertices(4, TestVertex{0, 0, 0, 255, 255, 255, 255, 0, 0});
    std::vector<uint16_t> indices = {0, 1, 2, 0, 2, 3};
    VBO* mesh = MakeTestMesh(*device, vertices, indices);
    const float black[4] = {0, 0, 0, 1};
    GLCallCounter& gl = GetGLCallCounter();
    gl.Reset();
    device->Clear(kGfxClearDepth | kGfxClearStencil, black, 1.0f, 0);
    EXPECT_EQ(gl.Count("glClear"), 0);
    device->Clear(kGfxClearAll, black, 1.0f, 0);
    EXPECT_EQ(gl.Count("glClear"), 1);

    DepthStateDesc lessDesc;
    lessDesc.depthFunc = kFuncLess;
    mesh->DrawVBO(channels, 0, 6, kPrimitiveTriangles, 0, 4); // the depth the next clear is to undo
    device->Clear(kGfxClearDepth | kGfxClearStencil, black, 1.0f, 0);
    device->SetDepthState(device->CreateDepthState(lessDesc));
    gl.Reset();
    mesh->DrawVBO(channels, 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(gl.Count("glClear"), 1);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLint func = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &func);
    EXPECT_EQ(func, GL_LESS);

    gl.Reset();
    device->Clear(kGfxClearDepth | kGfxClearStencil, black, 0.5f, 0);
    EXPECT_EQ(gl.Count("glClear"), 1);
    device->DeleteVBO(mesh);
}

TEST_F(GLES3Device, DrawsOutsideTheBuffersAreRefused)
{
    BindColorProgram();
    std::vector<TestVertex> vertices(4, TestVertex{0, 0, 0, 0, 0, 0, 0, 0, 0});
    std::vector<uint16_t> indices = {0, 1, 2, 3, 0, 2, 3, 1, 2, 3};
    VBO* mesh = MakeTestMesh(*device, vertices, indices);
    std::vector<uint16_t> stray = {0, 1, 9};
    VBO* badMesh = MakeTestMesh(*device, vertices, stray);
    struct Case
    {
        const char* what;
        std::function<void()> draw;
        int drawnIndices; // -1: refused with an error
    } cases[] = {
        {"quads, 10 indices: two whole quads", [&] { mesh->DrawVBO(channels, 0, 10, kPrimitiveQuads, 0, 4); }, 12},
        {"quads from past the end", [&] { mesh->DrawVBO(channels, 12, 8, kPrimitiveQuads, 0, 4); }, -1},
        {"quads from far past the end", [&] { mesh->DrawVBO(channels, 4000, 4, kPrimitiveQuads, 0, 4); }, -1},
        {"more indices than held", [&] { mesh->DrawVBO(channels, 0, 11, kPrimitiveTriangles, 0, 4); }, -1},
        {"more vertices than uploaded", [&] { mesh->DrawVBO(channels, 0, 3, kPrimitiveTriangles, 0, 5); }, -1},
        {"an index past the vertices", [&] { badMesh->DrawVBO(channels, 0, 3, kPrimitiveTriangles, 0, 4); }, -1},
        {"custom indices past the vertices",
         [&] { mesh->DrawCustomIndexed(channels, stray.data(), 3, kPrimitiveTriangles, 0, 4, 4); }, -1},
        {"a range at the end", [&] { mesh->DrawVBO(channels, 8, 6, kPrimitiveTriangles, 0, 4); }, 6},
    };
    GLCallCounter& gl = GetGLCallCounter();
    for (const Case& c : cases)
    {
        gl.Reset();
        LogCapture log;
        c.draw();
        EXPECT_EQ(gl.Count("glDrawElements"), c.drawnIndices < 0 ? 0 : 1) << c.what;
        EXPECT_EQ(log.Errors().size(), c.drawnIndices < 0 ? 1u : 0u) << c.what;
        if (c.drawnIndices >= 0)
        {
            EXPECT_EQ(gl.lastDrawCount, c.drawnIndices) << c.what;
        }
    }
    // The custom range gives the statistics its vertex count.
    const int before = device->GetFrameStats().GetCounters().vertices;
    const uint16_t inRange[3] = {1, 2, 3};
    mesh->DrawCustomIndexed(channels, inRange, 3, kPrimitiveTriangles, 1, 3, 4);
    EXPECT_EQ(device->GetFrameStats().GetCounters().vertices - before, 2);
    device->DeleteVBO(mesh);
    device->DeleteVBO(badMesh);
}

TEST_F(GLES3Device, AMappedStreamTheGPUMayReadMovesAroundItsRing)
{
    BindColorProgram();
    std::vector<TestVertex> vertices(3, TestVertex{0, 0, 0, 0, 0, 0, 0, 0, 0});
    std::vector<uint16_t> indices = {0, 1, 2};
    auto* mesh = static_cast<GLES3VBO*>(MakeTestMesh(*device, vertices, indices));
    std::vector<int> rings;
    std::vector<unsigned> names;
    for (int i = 0; i < 4; ++i)
    {
        mesh->DrawVBO(channels, 0, 3, kPrimitiveTriangles, 0, 3); // the GPU now reads the current buffer
        VertexStreamData mapped;
        ASSERT_TRUE(mesh->MapVertexStream(mapped, 0));
        EXPECT_EQ(mapped.stride, sizeof(TestVertex));
        std::memcpy(mapped.buffer, vertices.data(), vertices.size() * sizeof(TestVertex));
        mesh->UnmapVertexStream(0);
        rings.push_back(mesh->GetStreamRingIndex(0));
        names.push_back(mesh->GetStreamBufferName(0));
    }
    EXPECT_EQ(rings, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_NE(names[0], names[1]);
    EXPECT_NE(names[1], names[2]);
    EXPECT_EQ(names[0], names[3]);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    device->DeleteVBO(mesh);
}

TEST_F(GLES3Device, SmallDynamicChunksStayInClientMemory)
{
    BindColorProgram();
    auto& dynamic = static_cast<DynamicGLES3VBO&>(device->GetDynamicVBO());
    const uint32_t mask = 1u | 4u | 8u; // position, colour, one coordinate: 24 bytes
    struct Case
    {
        uint32_t vertices;
        bool inBuffer;
    } cases[] = {{20, false}, {50, true}};
    GLCallCounter& gl = GetGLCallCounter();
    for (const Case& c : cases)
    {
        void* vertexMemory = nullptr;
        void* indexMemory = nullptr;
        ASSERT_TRUE(dynamic.GetChunk(mask, c.vertices, 0, DynamicVBO::kDrawQuads, &vertexMemory, &indexMemory));
        ASSERT_NE(vertexMemory, nullptr);
        EXPECT_EQ(indexMemory, nullptr);
        EXPECT_EQ(dynamic.VerticesInBuffer(), c.inBuffer) << c.vertices;
        std::memset(vertexMemory, 0, c.vertices * 24);
        dynamic.ReleaseChunk(c.vertices, 0);
        gl.Reset();
        dynamic.DrawChunk(channels);
        EXPECT_EQ(gl.Count("glDrawElements"), 1);
        EXPECT_EQ(gl.lastDrawCount, int(c.vertices / 4 * 6));
    }
    // More than acquired, or an index past the vertices written, is not drawn.
    LogCapture log;
    struct Refused
    {
        uint32_t vertices, indices;
        uint16_t lastIndex;
    } refused[] = {{5, 6, 2}, {3, 6, 3}};
    for (const Refused& r : refused)
    {
        void* vertexMemory = nullptr;
        void* indexMemory = nullptr;
        ASSERT_TRUE(dynamic.GetChunk(mask, 4, 6, DynamicVBO::kDrawIndexedTriangles, &vertexMemory, &indexMemory));
        auto* index = static_cast<uint16_t*>(indexMemory);
        for (int i = 0; i < 6; ++i)
            index[i] = uint16_t(i % 3);
        index[5] = r.lastIndex;
        dynamic.ReleaseChunk(r.vertices, r.indices);
        gl.Reset();
        dynamic.DrawChunk(channels);
        EXPECT_EQ(gl.Count("glDrawElements"), 0) << r.vertices << " " << r.lastIndex;
    }
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GLES3Device, ImmediateBatchesAreCutAtWholePrimitives)
{
    BindColorProgram();
    struct Case
    {
        GfxPrimitiveType type;
        int vertices;
        int firstBatch; // vertices of the first draw
    } cases[] = {
        {kPrimitiveTriangles, 2049, 2046},
        {kPrimitiveQuads, 2048, 2044},
        {kPrimitiveTriangleStripDeprecated, 2050, 2044},
        {kPrimitiveLines, 2046, 2044},
    };
    for (const Case& c : cases)
    {
        device->GetFrameStats().GetCounters() = {};
        device->ImmediateBegin(c.type);
        for (int i = 0; i < c.vertices; ++i)
            device->ImmediateVertex(float(i % 2), float(i % 3), 0);
        EXPECT_EQ(int(Device().GetImmediateVertexCount()), c.vertices - c.firstBatch) << c.type;
        device->ImmediateEnd();
        EXPECT_EQ(device->GetFrameStats().GetCounters().drawCalls, 2) << c.type;
        EXPECT_EQ(device->GetFrameStats().GetCounters().vertices, c.vertices) << c.type;
    }
    // An empty batch touches nothing.
    GLCallCounter& gl = GetGLCallCounter();
    gl.Reset();
    device->ImmediateBegin(kPrimitiveQuads);
    device->ImmediateEnd();
    EXPECT_EQ(gl.Total(), 0);
    LogCapture log;
    device->ImmediateTexCoord(8, 1, 2, 3);
    EXPECT_TRUE(log.ContainsPart("Invalid unit for texcoord"));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Immediate triangles draw the mesh scene's picture exactly: from client memory (three vertices) and from a
// pooled buffer (the triangle twice, 2472 bytes).
TEST_F(GLES3Device, ImmediateTrianglesMatchTheMeshTriangle)
{
    BindColorProgram();
    for (int copies : {1, 2})
    {
        const size_t pendingBefore = GetDataBufferManager().GetPendingCount();
        DrawImmediateTriangleScene(*device, copies);
        EXPECT_EQ(GetDataBufferManager().GetPendingCount() - pendingBefore, copies == 1 ? 0u : 1u);
        const ImageComparison result = CompareWithReference(ReadBack(), "gles2-triangle", 1);
        EXPECT_TRUE(result.matches) << copies << ": " << result.message;
    }
}

// While its drawing is discarded the device makes every clear and draw, and none reaches the target, which a
// saved frame after it would show; drawing comes back when the discarding ends.
TEST_F(GLES3Device, DiscardedDrawingLeavesTheTargetAsItWas)
{
    BindColorProgram();
    Clear(0, 0, 1);
    const ImageRGBA8 before = ReadBack();
    device->SetDrawingDiscarded(true);
    GLCallCounter& gl = GetGLCallCounter();
    gl.Reset();
    DrawImmediateTriangleScene(*device, 1);
    EXPECT_EQ(gl.Count("glClear"), 1);
    EXPECT_EQ(gl.Count("glDrawArrays") + gl.Count("glDrawElements"), 1);
    const ImageComparison unchanged = CompareImages(ReadBack(), before, 0);
    EXPECT_TRUE(unchanged.matches) << unchanged.message;
    device->SetDrawingDiscarded(false);
    DrawImmediateTriangleScene(*device, 1);
    const ImageComparison drawn = CompareWithReference(ReadBack(), "gles2-triangle", 1);
    EXPECT_TRUE(drawn.matches) << drawn.message;
}

TEST_F(GLES3Device, FrameEndsDiscardDepthAndAgeThePool)
{
    DataBufferManagerGLES30& pool = GetDataBufferManager();
    DataBufferGLES30* buffer = pool.AcquireBuffer(4096, kDataBufferDynamicVertex);
    buffer->SetStorage(2048, nullptr);
    buffer->SetStorage(4096, nullptr);
    // The storage is in the memory report once, at its latest size.
    OutsideAllocation record;
    ASSERT_TRUE(FindOutsideAllocation(buffer->GetName() | 0xC0000000u, record));
    EXPECT_EQ(record.size, 4096u);
    buffer->MarkUsed();
    buffer->Release();
    EXPECT_EQ(pool.GetPendingCount(), 1u) << "waits while the GPU may read it";
    EXPECT_EQ(pool.GetFreeCount(), 0u);
    for (int frame = 0; frame < 2; ++frame)
    {
        device->BeginFrame();
        device->EndFrame();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    ASSERT_EQ(pool.AcquireBuffer(3000, kDataBufferDynamicVertex), buffer) << "idle for two frames";
    buffer->Release();
    // Below half the request, or of another kind: not reused.
    DataBufferGLES30* large = pool.AcquireBuffer(8193, kDataBufferDynamicVertex);
    EXPECT_NE(large, buffer);
    DataBufferGLES30* index = pool.AcquireBuffer(4096, kDataBufferStaticIndex);
    EXPECT_NE(index, buffer);
    large->Release();
    index->Release();
}

// Free buffers are collected every tenth frame, a large one 10 frames after its last use, a small one after 60;
// a binding outside the table is reported, still works and is deleted rather than pooled.
TEST_F(GLES3Device, IdleBuffersAreCollectedAndAnInvalidBindingIsReported)
{
    DataBufferManagerGLES30& pool = GetDataBufferManager();
    while (pool.GetFrame() % 10 != 0)
        pool.AdvanceFrame();
    DataBufferGLES30* large = pool.AcquireBuffer(600000, kDataBufferStaticUniform);
    DataBufferGLES30* small = pool.AcquireBuffer(60, kDataBufferStaticUniform);
    const unsigned largeName = large->GetName();
    const unsigned smallName = small->GetName();
    large->SetStorage(600000, nullptr);
    small->SetStorage(60, nullptr);
    large->MarkUsed();
    small->MarkUsed();
    large->Release();
    small->Release();
    const uint32_t used = pool.GetFrame();
    const auto advanceTo = [&](uint32_t frame) {
        while (pool.GetFrame() < frame)
            pool.AdvanceFrame();
    };
    advanceTo(used + 9);
    EXPECT_TRUE(glIsBuffer(largeName));
    advanceTo(used + 10);
    EXPECT_FALSE(glIsBuffer(largeName));
    advanceTo(used + 50);
    EXPECT_TRUE(glIsBuffer(smallName));
    advanceTo(used + 60);
    EXPECT_FALSE(glIsBuffer(smallName));

    LogCapture log;
    DataBufferGLES30* odd = pool.AcquireBuffer(16, kDataBufferKindCount);
    EXPECT_NE(log.Console().find("ERROR: Invalid DataBufferGLES30 binding: 7"), std::string::npos) << log.Console();
    EXPECT_NE(log.Console().find("ERROR: Invalid DataBufferGLES30 usage: 7"), std::string::npos);
    const uint8_t bytes[16] = {1, 2, 3};
    odd->SetStorage(16, bytes);
    GLint size = 0;
    glBindBuffer(GL_COPY_WRITE_BUFFER, odd->GetName());
    glGetBufferParameteriv(GL_COPY_WRITE_BUFFER, GL_BUFFER_SIZE, &size);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    EXPECT_EQ(size, 16);
    const unsigned oddName = odd->GetName();
    advanceTo(pool.GetFrame() + 2);
    const size_t freeBefore = pool.GetFreeCount();
    odd->Release();
    EXPECT_EQ(pool.GetFreeCount(), freeBefore);
    EXPECT_FALSE(glIsBuffer(oddName));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
} // namespace

namespace
{
// One DXT1 block of a single colour (565).
void AppendSolidDXT1Block(std::vector<uint8_t>& out, uint16_t color)
{
    out.insert(out.end(), {uint8_t(color & 0xFF), uint8_t(color >> 8), 0, 0, 0, 0, 0, 0});
}

TEST_F(GLES3Device, TexturesTheGPUCannotSampleAreDecodedWithTheirRowsIntact)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    const bool s3tc = caps.supportsTextureFormat[int(TextureFormat::DXT1)];
    caps.supportsTextureFormat[int(TextureFormat::DXT1)] = false;
    // A 6x6 image is 2x2 blocks: red, green on top of blue, white. The decoder writes 8-pixel rows of which the
    // upload takes 6.
    std::vector<uint8_t> blocks;
    for (uint16_t color : {uint16_t(0xF800), uint16_t(0x07E0), uint16_t(0x001F), uint16_t(0xFFFF)})
        AppendSolidDXT1Block(blocks, color);
    const TextureID texture = device->CreateTextureID();
    LogCapture log;
    device->UploadTexture2D(texture, kTexDim2D, blocks.data(), int(blocks.size()), 6, 6, TextureFormat::DXT1, 1, 0,
                            0, 0, 0);
    EXPECT_NE(log.Console().find("WARNING: DXT compressed texture format not supported, decompressing!"),
              std::string::npos);
    const std::vector<uint8_t> texels = ReadTexture(unsigned(device->GetNativeTextureID(texture)), 6, 6);
    const uint8_t expected[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
        {
            const uint8_t* texel = &texels[size_t(y * 6 + x) * 4];
            const uint8_t* want = expected[(y / 4) * 2 + x / 4];
            ASSERT_EQ(std::vector<uint8_t>(texel, texel + 3), std::vector<uint8_t>(want, want + 3))
                << "texel " << x << ", " << y;
        }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    caps.supportsTextureFormat[int(TextureFormat::DXT1)] = s3tc;
    device->DeleteTexture(texture);
}

TEST_F(GLES3Device, TextureUploadsConvertSkipLevelsAndReportWhatCannotBeDecoded)
{
    // ARGB32 is converted to RGBA32.
    const TextureID converted = device->CreateTextureID();
    const uint8_t argb[4 * 4] = {255, 10, 20, 30, 128, 40, 50, 60, 255, 70, 80, 90, 0, 1, 2, 3};
    {
        LogCapture log;
        device->UploadTexture2D(converted, kTexDim2D, argb, sizeof argb, 2, 2, TextureFormat::ARGB32, 1, 0, 0, 0, 0);
        EXPECT_NE(log.Console().find("WARNING: no native support for texture format 5, converting to 4!"),
                  std::string::npos);
    }
    const std::vector<uint8_t> texels = ReadTexture(unsigned(device->GetNativeTextureID(converted)), 2, 2);
    EXPECT_EQ(std::vector<uint8_t>(texels.begin(), texels.begin() + 8),
              (std::vector<uint8_t>{10, 20, 30, 255, 40, 50, 60, 128}));

    // Levels of a 256x64 texture: all nine, then the first two skipped.
    struct Case
    {
        int skip;
        int maxLevel;
    } cases[] = {{0, 8}, {2, 6}};
    std::vector<uint8_t> levels;
    for (int level = 0; level < 9; ++level)
        levels.resize(levels.size() + size_t(std::max(256 >> level, 1) * std::max(64 >> level, 1) * 4), 200);
    for (const Case& c : cases)
    {
        const TextureID texture = device->CreateTextureID();
        device->UploadTexture2D(texture, kTexDim2D, levels.data(), int(levels.size()), 256, 64, TextureFormat::RGBA32,
                                9, 0, c.skip, 0, 0);
        GLint maxLevel = -1;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
        EXPECT_EQ(maxLevel, c.maxLevel) << c.skip;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.skip;
        device->DeleteTexture(texture);
    }

    // A compressed image the decoder cannot read (PVRTC of a size that is no power of two) is reported and still
    // uploaded, so the texture stays complete.
    ASSERT_FALSE(GetGraphicsCaps().supportsTextureFormat[int(TextureFormat::PVRTC_RGB4)]);
    const TextureID undecoded = device->CreateTextureID();
    std::vector<uint8_t> pvrtc(size_t(TextureFormat::CalculateImageSize(6, 6, TextureFormat::PVRTC_RGB4)), 0);
    LogCapture log;
    device->UploadTexture2D(undecoded, kTexDim2D, pvrtc.data(), int(pvrtc.size()), 6, 6, TextureFormat::PVRTC_RGB4,
                            1, 0, 0, 0, 0);
    EXPECT_TRUE(log.ContainsPart("Decompressing level 0 failed!"));
    ASSERT_NE(device->GetNativeTextureID(undecoded), 0);
    EXPECT_EQ(ReadTexture(unsigned(device->GetNativeTextureID(undecoded)), 6, 6).size(), size_t(6 * 6 * 4));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const TextureID refused = device->CreateTextureID();
    // Compressed 3D data is refused.
    device->UploadTexture3D(refused, pvrtc.data(), int(pvrtc.size()), 6, 6, 1, TextureFormat::DXT1, 1, 0);
    EXPECT_TRUE(log.ContainsPart("Compressed 3D textures are not supported!"));
    device->DeleteTexture(undecoded);
    device->DeleteTexture(converted);
}
} // namespace

namespace
{
bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}
} // namespace

// On this device the generated programs keep their matrices in two uniform blocks: each block gets one buffer in
// the device's set, a draw writes the matrices into it and binds it, and the picture is the plain uniforms' one.
TEST_F(GLES3Device, FixedFunctionMatricesGoThroughUniformBlocks)
{
    FixedFunctionState state;
    state.units[state.stageCount++] = {0x01010000u, 0x01010000u, 0, 2, false, false}; // a texture matrix
    FixedFunctionKey key;
    BuildFixedFunctionKey(state, key);
    const std::string vertex = GenerateFixedFunctionVertexShader(key, 300);
    EXPECT_TRUE(Contains(vertex, "uniform _ffTransform {\n     highp mat4 glstate_matrix_mvp;\n};\n")) << vertex;
    EXPECT_TRUE(Contains(vertex, "uniform _ffUVTransform {\n highp mat4 glstate_matrix_texture0;\n};\n")) << vertex;
    EXPECT_FALSE(Contains(vertex, "uniform highp mat4")) << vertex;

    UniformBufferSet& buffers = *Device().GetUniformBuffers();
    const int transform = FixedFunctionTransformBlockName().index;
    const int uvTransform = FixedFunctionUVTransformBlockName().index;
    {
        LogCapture log;
        FixedFunctionProgramGLES& program = Device().GetFixedFunctionCaches().Get(GetCurrentGLESState(), key, &buffers);
        ASSERT_NE(program.GetProgram(), 0u);
        EXPECT_TRUE(log.Errors().empty());
        const std::vector<GpuProgramConstantBuffer>& blocks = program.GetUniforms().GetConstantBuffers();
        ASSERT_EQ(blocks.size(), 2u);
        const BuiltinShaderParamIndices& slots = program.GetUniforms().GetBuiltinParams();
        EXPECT_EQ(slots.mat[kShaderInstanceMatGLStateMatrixMvp].cbID, transform);
        EXPECT_EQ(slots.mat[kShaderInstanceMatGLStateMatrixTexture0].cbID, uvTransform);
        EXPECT_EQ(slots.mat[kShaderInstanceMatGLStateMatrixTexture0].gpuIndex, 0); // its offset in the block
        for (const GpuProgramConstantBuffer& block : blocks)
        {
            EXPECT_TRUE(block.id == transform || block.id == uvTransform);
            EXPECT_GE(buffers.FindIndex(block.id, -1, block.size), 0);
        }
    }

    LogCapture log;
    const TextureID texture = DrawFixedFunctionTexturedScene(*device);
    EXPECT_TRUE(log.Errors().empty());
    const ImageComparison result = CompareWithReference(ReadBack(), "gles2-ff-textured", 1);
    EXPECT_TRUE(result.matches) << result.message;
    // Every block the draws wrote was uploaded and is bound where its program reads it.
    ASSERT_GE(buffers.GetCount(), 1);
    for (int i = 0; i < buffers.GetCount(); ++i)
        EXPECT_FALSE(buffers.IsDirty(i)) << i;
    GLint bound = 0;
    glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, 0, &bound);
    EXPECT_NE(bound, 0);
    device->DeleteTexture(texture);
}

// Screenshots of this device read a render texture's first colour when its format can be read as bytes, and
// refuse a target they cannot read; a grab into a multisampled target is refused with its message; a
// multisampled colour reaches its resolve texture.
TEST_F(GLES3Device, ScreenshotsGrabsAndResolvesFollowTheTargets)
{
    EXPECT_EQ(GetColorSurfaceFormatGLES30(kRTFormatARGB32, false), unsigned(GL_RGBA8));
    EXPECT_EQ(GetColorSurfaceFormatGLES30(9, false), unsigned(GL_R11F_G11F_B10F));
    EXPECT_EQ(GetColorSurfaceFormatGLES30(40, false), unsigned(GL_RGBA8));
    EXPECT_EQ(GetColorSurfaceFormatGLES30(kRTFormatARGBHalf, true), unsigned(GL_SRGB8_ALPHA8));
    EXPECT_EQ(GetDepthSurfaceFormatGLES30(1, true), unsigned(GL_DEPTH_COMPONENT16));
    EXPECT_EQ(GetDepthSurfaceFormatGLES30(1, false), unsigned(GL_DEPTH24_STENCIL8));

    const float red[4] = {1, 0, 0, 1};
    struct Case
    {
        const char* name;
        RenderTextureFormat format;
        bool readable;
    } cases[] = {{"bytes", kRTFormatARGB32, true}, {"half floats", kRTFormatARGBHalf, false}};
    for (const Case& c : cases)
    {
        const TextureID id = device->CreateTextureID();
        RenderSurfaceHandle color = device->CreateRenderColorSurface(id, 8, 8, 1, 0, kTexDim2D, c.format, 0);
        ASSERT_NE(color, nullptr) << c.name;
        device->SetRenderTargets(1, &color, nullptr, 0, -1);
        device->Clear(kGfxClearColor, red, 1.0f, 0);
        uint8_t pixels[4 * 4 * 4] = {};
        LogCapture log;
        EXPECT_EQ(device->CaptureScreenshot(0, 0, 4, 4, pixels), c.readable) << c.name;
        if (c.readable)
        {
            EXPECT_EQ(pixels[0], 255) << c.name;
            // Straight into an image whose rows are the rectangle's, or through a copy into one at an offset.
            std::vector<uint8_t> rgba(4 * 4 * 4, 7), rgb(6 * 6 * 3, 7);
            ImageReference whole(4, 4, 16, TextureFormat::RGBA32, rgba.data());
            ImageReference part(6, 6, 18, TextureFormat::RGB24, rgb.data());
            EXPECT_TRUE(device->ReadbackImage(whole, 0, 0, 4, 4, 0, 0));
            EXPECT_TRUE(device->ReadbackImage(part, 0, 0, 4, 4, 1, 1));
            EXPECT_EQ(std::vector<uint8_t>(rgba.begin(), rgba.begin() + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
            EXPECT_EQ(std::vector<uint8_t>(rgb.begin() + 21, rgb.begin() + 24), (std::vector<uint8_t>{255, 0, 0}));
            EXPECT_EQ(rgb[0], 7);
        }
        else
            EXPECT_EQ(log.Errors(), std::vector<std::string>{"Active FBO is not compatible with screenshots"});
        RenderSurfaceHandle back = device->GetBackBufferColorSurface();
        device->SetRenderTargets(1, &back, device->GetBackBufferDepthSurface(), 0, -1);
        device->DestroyRenderSurface(color);
    }

    const TextureID id = device->CreateTextureID();
    RenderSurfaceHandle multisampled = device->CreateRenderColorSurface(id, 8, 8, 4, 0, kTexDim2D, kRTFormatARGB32, 0);
    ASSERT_NE(multisampled, nullptr);
    // Multisampled colour is a render buffer here, even with a texture id; depth with stencil whatever its size,
    // depth alone for shadow maps.
    EXPECT_EQ(SurfaceFromHandle(multisampled)->textureID, 0);
    EXPECT_NE(SurfaceFromHandle(multisampled)->renderbuffer, 0u);
    RenderSurfaceHandle depth16 = device->CreateRenderDepthSurface(device->CreateTextureID(), 8, 8, 1, kTexDim2D, 1, 0);
    RenderSurfaceHandle shadow16 =
        device->CreateRenderDepthSurface(device->CreateTextureID(), 8, 8, 1, kTexDim2D, 1, RenderSurfaceGLES20::kShadowCompare);
    ASSERT_NE(depth16, nullptr);
    ASSERT_NE(shadow16, nullptr);
    EXPECT_TRUE(SurfaceFromHandle(depth16)->packedDepthStencil);
    EXPECT_FALSE(SurfaceFromHandle(shadow16)->packedDepthStencil);
    device->DestroyRenderSurface(depth16);
    device->DestroyRenderSurface(shadow16);
    {
        LogCapture log;
        device->GrabIntoRenderTexture(multisampled, nullptr, 0, 0, 8, 8);
        EXPECT_EQ(log.Errors(),
                  std::vector<std::string>{"GrabIntoRenderTexture(): Grabbing to MSAA RenderSurfaces is not supported"});
    }
    // A multisampled render texture is read through a temporary of its format, made once.
    device->SetRenderTargets(1, &multisampled, nullptr, 0, -1);
    device->Clear(kGfxClearColor, red, 1.0f, 0);
    uint8_t pixels[4 * 4 * 4] = {};
    EXPECT_TRUE(device->CaptureScreenshot(0, 0, 4, 4, pixels));
    EXPECT_TRUE(device->CaptureScreenshot(0, 0, 4, 4, pixels));
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(Device().GetTemporaryTargetCount(), 1u);

    // The colour of a multisampled render texture is a render buffer; the resolve copies it into the texture.
    const float green[4] = {0, 1, 0, 1};
    RenderSurfaceHandle samples4 =
        device->CreateRenderColorSurface(TextureID(), 8, 8, 4, 0, kTexDim2D, kRTFormatARGB32, 0);
    RenderSurfaceHandle resolve =
        device->CreateRenderColorSurface(device->CreateTextureID(), 8, 8, 1, 0, kTexDim2D, kRTFormatARGB32, 0);
    ASSERT_NE(samples4, nullptr);
    ASSERT_NE(resolve, nullptr);
    device->SetRenderTargets(1, &samples4, nullptr, 0, -1);
    device->Clear(kGfxClearColor, green, 1.0f, 0);
    device->ResolveColorSurface(samples4, resolve);
    device->SetRenderTargets(1, &resolve, nullptr, 0, -1);
    EXPECT_TRUE(device->CaptureScreenshot(0, 0, 4, 4, pixels));
    EXPECT_EQ(pixels[0], 0);
    EXPECT_EQ(pixels[1], 255);

    RenderSurfaceHandle back = device->GetBackBufferColorSurface();
    device->SetRenderTargets(1, &back, device->GetBackBufferDepthSurface(), 0, -1);
    device->DestroyRenderSurface(multisampled);
    device->DestroyRenderSurface(samples4);
    device->DestroyRenderSurface(resolve);
}

// Under a uniform rescale the normal matrix is the model-view rotation part times the inverse scale.
TEST_F(GLES3Device, AUniformRescaleScalesTheNormalMatrix)
{
    DrawFixedFunctionLitScene(*device);
    Matrix4x4f world = Matrix4x4f::identity;
    world.GetPtr()[0] = world.GetPtr()[5] = world.GetPtr()[10] = 2.0f;
    for (const int mode : {int(kNormalizationDisabled), int(kNormalizationRescale)})
    {
        device->SetWorldMatrix(world);
        device->SetNormalizationBackface(NormalizationMode(mode), false);
        device->SetScaleParam(0.5f);
        device->BeforeDrawCall(false);
        GLint program = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        const GLint location = glGetUniformLocation(GLuint(program), "_glesNormalMatrix");
        ASSERT_GE(location, 0);
        float normal[9] = {};
        glGetUniformfv(GLuint(program), location, normal);
        const Matrix4x4f worldView = device->GetViewMatrix() * world;
        const float factor = mode == kNormalizationRescale ? 0.5f : 1.0f;
        EXPECT_FLOAT_EQ(normal[0], worldView.GetPtr()[0] * factor) << mode;
        EXPECT_FLOAT_EQ(normal[4], worldView.GetPtr()[5] * factor) << mode;
    }
}

// A surface the current framebuffer holds is discarded at once; one that is not bound is discarded when it is next
// bound, once, and no GL call is made before.
TEST_F(GLES3Device, DiscardedContentsAreInvalidatedNowOrAtTheNextBind)
{
    RenderSurfaceHandle a = device->CreateRenderColorSurface(device->CreateTextureID(), 8, 8, 1, 0, kTexDim2D,
                                                             kRTFormatARGB32, 0);
    RenderSurfaceHandle b = device->CreateRenderColorSurface(device->CreateTextureID(), 8, 8, 1, 0, kTexDim2D,
                                                             kRTFormatARGB32, 0);
    const float black[4] = {0, 0, 0, 1};
    auto target = [&](RenderSurfaceHandle color) {
        device->SetRenderTargets(1, &color, nullptr, 0, -1);
        device->Clear(kGfxClearColor, black, 1.0f, 0);
    };
    target(a);
    GLCallCounter& gl = GetGLCallCounter();
    gl.Reset();
    device->DiscardContents(a);
    EXPECT_EQ(gl.Count("glInvalidateFramebuffer"), 1);
    gl.Reset();
    device->DiscardContents(b);
    EXPECT_EQ(gl.Total(), 0);
    target(b);
    EXPECT_EQ(gl.Count("glInvalidateFramebuffer"), 1);
    gl.Reset();
    target(a);
    target(b);
    EXPECT_EQ(gl.Count("glInvalidateFramebuffer"), 0);
    RenderSurfaceHandle back = device->GetBackBufferColorSurface();
    device->SetRenderTargets(1, &back, device->GetBackBufferDepthSurface(), 0, -1);
    device->DestroyRenderSurface(a);
    device->DestroyRenderSurface(b);
}

// A multisampled colour beside a one-sample one is an incomplete framebuffer: reported with the status name this
// device gives (none for this status), once, when it is built; it stays cached for the pair.
TEST_F(GLES3Device, AnIncompleteFramebufferIsReportedByItsStatus)
{
    RenderSurfaceHandle colors[2] = {
        device->CreateRenderColorSurface(TextureID(), 8, 8, 4, 0, kTexDim2D, kRTFormatARGB32, 0),
        device->CreateRenderColorSurface(device->CreateTextureID(), 8, 8, 1, 0, kTexDim2D, kRTFormatARGB32, 0)};
    ASSERT_NE(colors[0], nullptr);
    ASSERT_NE(colors[1], nullptr);
    const float black[4] = {0, 0, 0, 1};
    {
        LogCapture log;
        device->SetRenderTargets(2, colors, nullptr, 0, -1);
        device->Clear(kGfxClearColor, black, 1.0f, 0);
        EXPECT_EQ(log.Errors(), std::vector<std::string>{"Framebuffer is not complete: unknown error"});
    }
    RenderSurfaceHandle back = device->GetBackBufferColorSurface();
    device->SetRenderTargets(1, &back, device->GetBackBufferDepthSurface(), 0, -1);
    {
        LogCapture log;
        device->SetRenderTargets(2, colors, nullptr, 0, -1);
        device->Clear(kGfxClearColor, black, 1.0f, 0);
        EXPECT_TRUE(log.Errors().empty());
    }
    device->SetRenderTargets(1, &back, device->GetBackBufferDepthSurface(), 0, -1);
    device->DestroyRenderSurface(colors[0]);
    device->DestroyRenderSurface(colors[1]);
}
