#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <tuple>

#include "Runtime/GLES/DynamicGLES2VBO.h"
#include "Runtime/GLES/GlslSourcePatching.h"
#include "Runtime/GLES/GlslUniforms.h"
#include "Runtime/GLES/ShaderBinaryCache.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Runtime/Utilities/VertexChannels.h"
#include "Tests/Runtime/GLES/GLES20/GLCallCounter.h"
#include "Tests/Support/GLESDeviceFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// One uniform vector besides the built-in matrix.
const char* const kProgram = "#ifdef VERTEX\nattribute vec4 _glesVertex; uniform mat4 glstate_matrix_mvp;\n"
                             "void main() {\n  gl_Position = glstate_matrix_mvp * _glesVertex;\n}\n#endif\n"
                             "#ifdef FRAGMENT\nuniform lowp vec4 _Color;\nvoid main() { gl_FragColor = _Color; }\n#endif\n";

using GLES2StateCache = GLES2DeviceTest;

TEST_F(GLES2StateCache, RedundantStateChangesDoNotReachGL)
{
    BlendStateDesc alpha;
    alpha.srcBlend = alpha.srcBlendAlpha = kBlendSrcAlpha;
    alpha.dstBlend = alpha.dstBlendAlpha = kBlendOneMinusSrcAlpha;
    DepthStateDesc depthDesc;
    RasterStateDesc rasterDesc;
    StencilStateDesc stencilDesc;
    stencilDesc.stencilEnable = 1;
    const DeviceBlendState* blend = device->CreateBlendState(alpha);
    EXPECT_EQ(device->CreateBlendState(alpha), blend); // equal descriptions share one object
    const DeviceDepthState* depth = device->CreateDepthState(depthDesc);
    const DeviceRasterState* raster = device->CreateRasterState(rasterDesc);
    const DeviceStencilState* stencil = device->CreateStencilState(stencilDesc);

    GLCallCounter& gl = GetGLCallCounter();
    gl.Reset();
    device->SetBlendState(blend, 0.5f);
    device->SetDepthState(depth);
    device->SetRasterState(raster);
    device->SetStencilState(stencil, 1);
    EXPECT_EQ(gl.Count("glBlendFuncSeparate"), 1);
    EXPECT_EQ(gl.Count("glStencilFuncSeparate"), 2);
    EXPECT_GT(gl.Total(), 0);

    // The same states again, as every draw of a batch sets them.
    gl.Reset();
    for (int i = 0; i < 10; ++i)
    {
        device->SetBlendState(blend, 0.5f);
        device->SetDepthState(depth);
        device->SetRasterState(raster);
        device->SetStencilState(stencil, 1);
        device->DisableScissor();
        device->SetUserBackfaceMode(false);
    }
    EXPECT_EQ(gl.Count("glDisable"), 1); // the scissor cache was empty after InvalidateState
    EXPECT_EQ(gl.Total(), 1);

    // A new stencil reference re-sends the functions and operations of both faces.
    gl.Reset();
    device->SetStencilState(stencil, 2);
    EXPECT_EQ(gl.Count("glStencilFuncSeparate"), 2);
    EXPECT_EQ(gl.Count("glStencilOpSeparate"), 2);
    EXPECT_EQ(gl.Count("glStencilMask"), 1);
}

TEST_F(GLES2StateCache, BlendMaskAndWindingFollowTheRules)
{
    GLCallCounter& gl = GetGLCallCounter();
    BlendStateDesc opaque; // one / zero / one / zero
    opaque.renderTargetWriteMask = 7;
    const DeviceBlendState* state = device->CreateBlendState(opaque);
    gl.Reset();
    device->SetBlendState(state, 0.0f);
    EXPECT_EQ(gl.Count("glBlendFuncSeparate"), 0);
    EXPECT_EQ(gl.Count("glDisable"), 1);
    EXPECT_EQ(gl.lastColorMask, 7u);

    // A colour clear writes all channels, so the same state afterwards applies its mask again.
    Clear(0, 0, 0);
    EXPECT_EQ(gl.lastColorMask, 15u);
    gl.Reset();
    device->SetBlendState(state, 0.0f);
    EXPECT_EQ(gl.Count("glColorMask"), 1);
    EXPECT_EQ(gl.lastColorMask, 7u);

    device->SetUserBackfaceMode(true);
    EXPECT_EQ(gl.lastFrontFace, unsigned(GL_CCW));
    device->SetNormalizationBackface(kNormalizationDisabled, true);
    EXPECT_EQ(gl.lastFrontFace, unsigned(GL_CW));

    // With the driver workaround a blended partial mask on a multisampled target writes every channel; a
    // change of target makes the next blend state set its mask again.
    GraphicsCaps& caps = GetGraphicsCaps(); // the fixture resets the caps after the test
    caps.partialColorMaskWorkaround = true;
    caps.maxSamples = 4;
    caps.hasMultiSample = true;
    BlendStateDesc blended;
    blended.srcBlend = blended.srcBlendAlpha = kBlendSrcAlpha;
    blended.dstBlend = blended.dstBlendAlpha = kBlendOneMinusSrcAlpha;
    blended.renderTargetWriteMask = 7;
    const DeviceBlendState* partial = device->CreateBlendState(blended);
    RenderSurfaceHandle samples4 = device->CreateRenderColorSurface(TextureID(), 8, 8, 4, 0, kTexDim2D,
                                                                    kRTFormatARGB32, 0);
    ASSERT_NE(samples4, nullptr);
    RenderSurfaceHandle backColor = device->GetActiveRenderColorSurface(0);
    RenderSurfaceHandle backDepth = device->GetActiveRenderDepthSurface();
    device->SetBlendState(partial, 0.0f);
    EXPECT_EQ(gl.lastColorMask, 7u);
    device->SetRenderTargets(1, &samples4, nullptr, 0, -1);
    device->SetBlendState(partial, 0.0f);
    EXPECT_EQ(gl.lastColorMask, 15u);
    device->SetBlendState(state, 0.0f); // not blended: its own mask
    EXPECT_EQ(gl.lastColorMask, 7u);
    device->SetRenderTargets(1, &backColor, backDepth, 0, -1);
    device->DestroyRenderSurface(samples4);
}

TEST_F(GLES2StateCache, DrawsOfOneProgramSendOnlyWhatChanged)
{
    Program& p = MakeProgram(kProgram);
    ASSERT_TRUE(p.program->IsSupported());
    std::vector<TestVertex> vertices = {{-1, -1, 0, 0, 0, 0, 0, 0, 0}, {1, -1, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0, 0, 0}};
    std::vector<uint16_t> indices = {0, 1, 2};
    VBO* mesh = MakeTestMesh(*device, vertices, indices);
    std::vector<uint8_t> values(16);
    const float color[4] = {1, 0, 0, 1};
    std::memcpy(values.data(), color, 16);

    GLCallCounter& gl = GetGLCallCounter();
    device->InvalidateState(); // compiling made the program current already
    gl.Reset();
    for (int i = 0; i < 5; ++i)
    {
        Bind(*p.program, *p.params, values);
        mesh->DrawVBO(*p.params->GetChannelMap(), 0, 3, kPrimitiveTriangles, 0, 3);
    }
    EXPECT_EQ(gl.Count("glDrawElements"), 5);
    EXPECT_EQ(gl.Count("glUseProgram"), 1);
    EXPECT_EQ(gl.Count("glUniform4fv"), 1);
    EXPECT_EQ(gl.Count("glEnableVertexAttribArray"), 1);
    EXPECT_EQ(device->GetFrameStats().GetCounters().drawCalls, 5);
    device->DeleteVBO(mesh);
}

TEST_F(GLES2StateCache, TextureBindsAreSkippedWhileTheUnitHoldsTheTexture)
{
    const uint8_t texel[4] = {1, 2, 3, 4};
    const TextureID texture = device->CreateTextureID();
    device->UploadTexture2D(texture, kTexDim2D, texel, 4, 1, 1, TextureFormat::RGBA32, 1, 0, 0, 0, 0);
    GLCallCounter& gl = GetGLCallCounter();
    gl.Reset();
    for (int i = 0; i < 4; ++i)
        device->SetTexture(kShaderFragment, 3, 3, texture, kTexDim2D, 0.0f);
    EXPECT_EQ(gl.Count("glActiveTexture"), 1);
    EXPECT_EQ(gl.Count("glBindTexture"), 1);
    // Deleting the texture forgets the unit, so the next texture on it is bound.
    device->DeleteTexture(texture);
    gl.Reset();
    device->SetTexture(kShaderFragment, 3, 3, TextureID(0), kTexDim2D, 0.0f);
    EXPECT_EQ(gl.Count("glBindTexture"), 1);
}

TEST_F(GLES2StateCache, ImmediateQuadsAreDrawnAsIndexedTriangles)
{
    GLCallCounter& gl = GetGLCallCounter();
    device->ImmediateBegin(kPrimitiveQuads);
    device->ImmediateEnd(); // nothing stored: nothing drawn
    gl.Reset();
    device->ImmediateBegin(kPrimitiveQuads);
    for (int i = 0; i < 8; ++i)
        device->ImmediateVertex(float(i), 0, 0);
    device->ImmediateEnd();
    EXPECT_EQ(gl.Count("glDrawElements"), 1);
    EXPECT_EQ(gl.lastDrawCount, 12);
    EXPECT_EQ(device->GetFrameStats().GetCounters().triangles, 4);
    EXPECT_EQ(device->GetFrameStats().GetCounters().vertices, 8);

    device->ImmediateColor(1.5f, -0.2f, 0.5f, 1.0f);
    device->ImmediateBegin(kPrimitiveTriangles);
    device->ImmediateVertex(0, 0, 0);
    const uint32_t packed = device->GetState().immediateVertices[0].color;
    EXPECT_EQ(packed, 0xFF7F00FFu);
    LogCapture log;
    device->ImmediateTexCoord(8, 1, 2, 3);
    EXPECT_TRUE(log.ContainsPart("Invalid unit for texcoord"));
    device->ImmediateEnd();
}

TEST_F(GLES2StateCache, DrawsOutsideTheBuffersAreRefused)
{
    std::vector<TestVertex> vertices(3, TestVertex{0, 0, 0, 0, 0, 0, 0, 0, 0});
    std::vector<uint16_t> indices = {0, 1, 2, 0, 2, 1};
    std::vector<uint16_t> stray = {0, 1, 7};
    VertexChannelMap channels;
    channels.Bind(0, 1);
    VBO* mesh = MakeTestMesh(*device, vertices, indices);
    VBO* badMesh = MakeTestMesh(*device, vertices, stray);
    GLCallCounter& gl = GetGLCallCounter();
    gl.Reset();
    LogCapture log;
    mesh->DrawVBO(channels, 0, 7, kPrimitiveTriangles, 0, 3);          // more indices than the buffer holds
    mesh->DrawVBO(channels, 6, 6, kPrimitiveTriangles, 0, 3);          // a range running past the end
    mesh->DrawVBO(channels, 0, 3, kPrimitiveTriangles, 0, 4);          // more vertices than uploaded
    badMesh->DrawVBO(channels, 0, 3, kPrimitiveTriangles, 0, 3);       // an index past the vertices
    mesh->DrawCustomIndexed(channels, stray.data(), 3, kPrimitiveTriangles, 0, 3, 3);
    EXPECT_EQ(gl.Count("glDrawElements"), 0);
    EXPECT_EQ(log.Errors().size(), 5u);
    mesh->DrawVBO(channels, 6, 6, kPrimitiveTriangles, 0, 3);
    mesh->DrawVBO(channels, 6, 0, kPrimitiveTriangles, 0, 3);
    EXPECT_EQ(gl.Count("glDrawElements"), 1);
    mesh->DrawVBO(channels, 0, 6, kPrimitiveTriangles, 0, 3);
    EXPECT_EQ(gl.Count("glDrawElements"), 2);
    device->DeleteVBO(mesh);
    device->DeleteVBO(badMesh);
}

TEST_F(GLES2StateCache, DynamicChunksAreCheckedBeforeTheyAreDrawn)
{
    DynamicVBO& dynamic = device->GetDynamicVBO();
    VertexChannelMap channels;
    channels.Bind(0, 1);
    GLCallCounter& gl = GetGLCallCounter();
    LogCapture log;
    struct Case
    {
        uint32_t vertices, indices;
        uint16_t lastIndex;
        bool drawn;
    } cases[] = {
        {3, 3, 2, true},  // within what was acquired
        {5, 3, 2, false}, // more vertices than acquired
        {3, 9, 2, false}, // more indices than acquired
        {3, 3, 3, false}, // an index past the vertices written
    };
    for (const Case& c : cases)
    {
        void* vertexMemory = nullptr;
        void* indexMemory = nullptr;
        ASSERT_TRUE(dynamic.GetChunk(1u, 4, 6, DynamicVBO::kDrawIndexedTriangles, &vertexMemory, &indexMemory));
        std::memset(vertexMemory, 0, 4 * 12);
        auto* index = static_cast<uint16_t*>(indexMemory);
        for (int i = 0; i < 6; ++i)
            index[i] = uint16_t(i % 3);
        index[2] = c.lastIndex;
        dynamic.ReleaseChunk(c.vertices, c.indices);
        gl.Reset();
        dynamic.DrawChunk(channels);
        EXPECT_EQ(gl.Count("glDrawElements"), c.drawn ? 1 : 0) << c.vertices << " " << c.indices;
    }
    EXPECT_EQ(log.Errors().size(), 3u);

    // With no indices asked for, strips and quads still draw; an empty index count leaves nothing to draw.
    void* vertexMemory = nullptr;
    void* indexMemory = nullptr;
    ASSERT_TRUE(dynamic.GetChunk(1u, 0, 0, DynamicVBO::kDrawIndexedTriangles, &vertexMemory, &indexMemory));
    EXPECT_EQ(indexMemory, nullptr);
    dynamic.ReleaseChunk(0, 0);
    gl.Reset();
    dynamic.DrawChunk(channels);
    EXPECT_EQ(gl.Total(), 0);
}

// Where client memory is not used (the capabilities forced off, as another driver reports them), chunks live in
// rings of GL buffers: each chunk draws what was just written, from a buffer of its ring; a small ring whose
// buffers hold 8096 bytes takes a chunk of 15360 bytes but not one of 16384, which goes to the large ring; a
// ring comes back to a buffer only after all its others; and the single mapped buffer serves every chunk.
TEST_F(GLES2StateCache, DynamicChunksWithoutClientMemoryRotateThroughRings)
{
    Program& p = MakeProgram(kColorProgram);
    ASSERT_TRUE(p.program->IsSupported());
    const VertexChannelMap& channels = *p.params->GetChannelMap();
    struct Vertex
    {
        float x, y, z;
        uint8_t rgba[4];
    };
    constexpr uint32_t kPositionAndColor = (1u << kVertexChannelVertex) | (1u << kVertexChannelColor);
    // A full-screen chunk of the colour, reserving room for the vertices asked; the array and index buffers it
    // was drawn from.
    auto drawChunk = [&](DynamicVBO& vbo, const uint8_t(&rgba)[4], uint32_t reserved, bool indexed)
    {
        void* vertexMemory = nullptr;
        void* indexMemory = nullptr;
        const DynamicVBO::RenderMode mode = indexed ? DynamicVBO::kDrawIndexedTriangles : DynamicVBO::kDrawQuads;
        EXPECT_TRUE(vbo.GetChunk(kPositionAndColor, reserved, indexed ? 6 : 0, mode, &vertexMemory, &indexMemory));
        auto* out = static_cast<Vertex*>(vertexMemory);
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int i = 0; i < 4; ++i)
            out[i] = Vertex{corners[i][0], corners[i][1], 0, {rgba[0], rgba[1], rgba[2], rgba[3]}};
        if (indexed)
        {
            const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
            std::memcpy(indexMemory, indices, sizeof(indices));
        }
        vbo.ReleaseChunk(4, indexed ? 6 : 0);
        Clear(0, 0, 0);
        Bind(*p.program, *p.params, std::vector<uint8_t>(1, 0));
        vbo.DrawChunk(channels);
        GLint arrayBuffer = 0, indexBuffer = 0;
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &indexBuffer);
        const ImageRGBA8 picture = ReadBack();
        EXPECT_EQ(std::memcmp(&picture.pixels[(size_t(32) * 64 + 32) * 4], rgba, 4), 0) << reserved;
        return std::pair<GLint, GLint>{arrayBuffer, indexBuffer};
    };
    const uint8_t red[4] = {255, 0, 0, 255}, green[4] = {0, 255, 0, 255}, blue[4] = {0, 0, 255, 255};

    GraphicsCaps& caps = GetGraphicsCaps(); // the fixture resets the caps after the test
    caps.dynamicUsesClientMemory = caps.dynamicClientMemoryOnly = false;
    {
        DynamicGLES2VBO rings;
        ASSERT_TRUE(rings.HasRings());
        ASSERT_FALSE(rings.UsesClientMemory());
        // 960 vertices of 16 bytes: 15360 bytes, the small ring; 1024: 16384 bytes, the large one.
        std::vector<GLint> small;
        for (int i = 0; i < 33; ++i)
        {
            const GLint arrayBuffer = drawChunk(rings, i % 2 ? red : green, 960, false).first;
            EXPECT_NE(arrayBuffer, 0);
            small.push_back(arrayBuffer);
        }
        EXPECT_EQ(std::set<GLint>(small.begin(), small.begin() + 32).size(), 32u);
        EXPECT_EQ(small[32], small[0]);
        const GLint large = drawChunk(rings, blue, 1024, false).first;
        EXPECT_EQ(std::count(small.begin(), small.end(), large), 0);
        // Indices go through the index rings.
        const auto [arrayBuffer, indexBuffer] = drawChunk(rings, red, 4, true);
        EXPECT_NE(arrayBuffer, 0);
        EXPECT_NE(indexBuffer, 0);
        EXPECT_NE(drawChunk(rings, green, 4, true).second, indexBuffer);
    }
    caps.singleMappedDynamicBuffer = true;
    {
        DynamicGLES2VBO mapped;
        const GLint first = drawChunk(mapped, red, 4, false).first;
        EXPECT_NE(first, 0);
        EXPECT_EQ(drawChunk(mapped, green, 4, false).first, first);
        EXPECT_EQ(drawChunk(mapped, blue, 2000, false).first, first);
        const auto [arrayBuffer, indexBuffer] = drawChunk(mapped, red, 4, true);
        EXPECT_EQ(arrayBuffer, first);
        EXPECT_NE(indexBuffer, 0);
        EXPECT_EQ(drawChunk(mapped, blue, 4, true).second, indexBuffer);
    }
}

TEST_F(GLES2StateCache, UniformBuffersOfDifferentKeysNeverShareARecord)
{
    UniformBufferSet set;
    // Packed as name | size << 16 these two would be the same number.
    set.Register(1, 16);
    set.Register(0x10001, 15);
    set.Register(1, 16);
    EXPECT_EQ(set.GetCount(), 2);
    const int first = set.FindIndex(1, 0, 16);
    const int second = set.FindIndex(0x10001, 1, 15);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_NE(set.GetBufferName(first), set.GetBufferName(second));
    set.Commit();
    const float same[4] = {0, 0, 0, 0};
    set.Update(first, 0, same, 16);
    EXPECT_FALSE(set.IsDirty(first));
    LogCapture log;
    set.Update(second, 8, same, 16); // past the end of a 15-byte buffer
    EXPECT_FALSE(set.IsDirty(second));
    EXPECT_EQ(log.Errors().size(), 1u);
}

// The second creation of a program text is described from the cached file; a file damaged in its header or
// description, or a foreign one, is discarded (a damaged binary is found when it is loaded, see CachedPrograms).
TEST_F(GLES2StateCache, ProgramBinariesAreReusedAndDamagedOnesDiscarded)
{
    ASSERT_TRUE(GetGraphicsCaps().hasProgramBinary);
    EXPECT_EQ(GetShaderBinaryCacheFolder(), cache.Path() + "/grum/OrrinShaderCache/");
    GLCallCounter& gl = GetGLCallCounter();
    ShaderBinaryCacheStats& stats = GetShaderBinaryCacheStats();
    stats = ShaderBinaryCacheStats();
    gl.Reset();
    ASSERT_TRUE(MakeProgram(kProgram).program->IsSupported());
    EXPECT_EQ(gl.Count("glCompileShader"), 2);
    EXPECT_EQ(stats.written, 1);

    gl.Reset();
    Program& again = MakeProgram(kProgram);
    ASSERT_TRUE(again.program->IsSupported());
    // Described from the file, linked when first drawn.
    EXPECT_TRUE(again.program->IsLinkPending());
    EXPECT_EQ(gl.Count("glCompileShader"), 0);
    EXPECT_EQ(stats.loaded, 0);
    EXPECT_EQ(again.params->GetUniforms()->GetValueParams().size(), 1u);

    std::string vertex, fragment;
    SplitGlslProgramText(kProgram, vertex, fragment);
    const std::string path = GetShaderBinaryCacheFolder() + ShaderBinaryCacheName(vertex, fragment);
    auto damage = [&](const std::function<void(std::string&)>& change) {
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        change(bytes);
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    };
    const std::vector<std::function<void(std::string&)>> damages = {
        [](std::string& b) { b.resize(3); },                     // shorter than any header
        [](std::string& b) { b.resize(b.size() / 2); },          // cut in the middle
        [](std::string& b) { b[8] ^= 0x01; },                    // another renderer wrote it
        [](std::string& b) { b.replace(0, 4, "XXXX"); },         // not a cache file
        [](std::string& b) { b[3] = '1'; },                      // the layout before descriptions
    };
    for (size_t i = 0; i < damages.size(); ++i)
    {
        damage(damages[i]);
        LogCapture log;
        gl.Reset();
        const int discarded = stats.discarded;
        ASSERT_TRUE(MakeProgram(kProgram).program->IsSupported()) << i;
        EXPECT_EQ(stats.discarded, discarded + 1) << i;
        EXPECT_FALSE(log.ContainsPart(GetShaderBinaryCacheFolder())) << i;
        EXPECT_EQ(gl.Count("glCompileShader"), 2) << i;
    }
    // Each discard was followed by a good file again.
    gl.Reset();
    ASSERT_TRUE(MakeProgram(kProgram).program->IsSupported());
    EXPECT_EQ(gl.Count("glCompileShader"), 0);
}

// Two samplers: unit 1 is only right when the link gave the second sampler its unit.
const char* const kTwoTextures = "#ifdef VERTEX\nattribute vec4 _glesVertex; uniform mat4 glstate_matrix_mvp;\n"
                                 "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n"
                                 "#ifdef FRAGMENT\nuniform sampler2D _Red; uniform sampler2D _Green;\n"
                                 "uniform lowp vec4 _Blue;\nvoid main() {\n"
                                 "  gl_FragColor = vec4(texture2D(_Red, vec2(0.5)).r, texture2D(_Green, vec2(0.5)).g,"
                                 " _Blue.b, 1.0);\n}\n#endif\n";

// Programs of the texts above drawn over the whole target: the value block holds _Blue, then a solid red texture
// for _Red and a solid green one for _Green.
class CachedPrograms : public GLES2DeviceTest
{
protected:
    void SetUp() override
    {
        GLES2DeviceTest::SetUp();
        const uint8_t red[4] = {255, 0, 0, 255}, green[4] = {0, 255, 0, 255};
        m_Red = Solid(red);
        m_Green = Solid(green);
        m_Mesh = MakeTestMesh(*device, {{-1, -1, 0, 0, 0, 0, 0, 0, 0}, {1, -1, 0, 0, 0, 0, 0, 0, 0},
                                         {1, 1, 0, 0, 0, 0, 0, 0, 0}, {-1, 1, 0, 0, 0, 0, 0, 0, 0}},
                              {0, 1, 2, 0, 2, 3});
    }
    void TearDown() override
    {
        device->DeleteVBO(m_Mesh);
        device->DeleteTexture(m_Red);
        device->DeleteTexture(m_Green);
        GLES2DeviceTest::TearDown();
    }
    TextureID Solid(const uint8_t texel[4])
    {
        const TextureID texture = device->CreateTextureID();
        device->UploadTexture2D(texture, kTexDim2D, texel, 4, 1, 1, TextureFormat::RGBA32, 1, 0, 0, 0, 0);
        return texture;
    }
    // The centre pixel of the target after the draw.
    std::array<uint8_t, 3> Draw(Program& p)
    {
        const GpuProgramUniforms& uniforms = *p.params->GetUniforms();
        std::vector<uint8_t> values(size_t(uniforms.GetValueSize()));
        const float blue[4] = {0, 0, 1, 1};
        std::memcpy(values.data(), blue, sizeof blue);
        size_t at = 16;
        for (const GpuProgramTextureParam& texture : uniforms.GetTextureParams())
        {
            TexEnvBindingRecord binding;
            binding.textureID = (texture.name == FastPropertyName("_Red").index ? m_Red : m_Green).m_ID;
            binding.flags = uint16_t(kTexDim2D | 0x100);
            std::memcpy(binding.matrix, Matrix4x4f::identity.GetPtr(), sizeof binding.matrix);
            std::memcpy(values.data() + at, &binding, sizeof binding);
            at += sizeof binding;
        }
        Clear(0, 0, 0);
        Bind(*p.program, *p.params, values);
        m_Mesh->DrawVBO(*p.params->GetChannelMap(), 0, 6, kPrimitiveTriangles, 0, 4);
        const ImageRGBA8 picture = ReadBack();
        const uint8_t* pixel = &picture.pixels[(size_t(32) * 64 + 32) * 4];
        return {pixel[0], pixel[1], pixel[2]};
    }
    std::string CacheFile(const char* text) const
    {
        std::string vertex, fragment;
        SplitGlslProgramText(text, vertex, fragment);
        return GetShaderBinaryCacheFolder() + ShaderBinaryCacheName(vertex, fragment);
    }

    const std::array<uint8_t, 3> kWhite{255, 255, 255};
    TextureID m_Red, m_Green;
    VBO* m_Mesh = nullptr;
};

void ExpectSameDescription(const GpuProgramParameters& a, const GpuProgramParameters& b)
{
    const GpuProgramUniforms& x = *a.GetUniforms();
    const GpuProgramUniforms& y = *b.GetUniforms();
    ASSERT_EQ(x.GetValueParams().size(), y.GetValueParams().size());
    for (size_t i = 0; i < x.GetValueParams().size(); ++i)
    {
        const GpuProgramValueParam &p = x.GetValueParams()[i], &q = y.GetValueParams()[i];
        EXPECT_EQ(std::tie(p.name, p.location, p.arraySize, p.dataType, p.rows, p.cols),
                  std::tie(q.name, q.location, q.arraySize, q.dataType, q.rows, q.cols));
    }
    ASSERT_EQ(x.GetTextureParams().size(), y.GetTextureParams().size());
    for (size_t i = 0; i < x.GetTextureParams().size(); ++i)
    {
        const GpuProgramTextureParam &p = x.GetTextureParams()[i], &q = y.GetTextureParams()[i];
        EXPECT_EQ(std::tie(p.name, p.location, p.dimension), std::tie(q.name, q.location, q.dimension));
    }
    EXPECT_EQ(x.GetBuiltinParams().mat[kShaderInstanceMatGLStateMatrixMvp].gpuIndex,
              y.GetBuiltinParams().mat[kShaderInstanceMatGLStateMatrixMvp].gpuIndex);
    EXPECT_EQ(x.GetValueSize(), y.GetValueSize());
    EXPECT_EQ(*a.GetChannelMap(), *b.GetChannelMap());
}

// A program whose binary an earlier run cached gets its description from the file and no GL program until it is
// first drawn; then it links once, with the same uniforms and sampler units the compiled program had.
TEST_F(CachedPrograms, AreLinkedAtTheirFirstDrawAndDrawAsCompiledOnes)
{
    Program& compiled = MakeProgram(kTwoTextures);
    ASSERT_TRUE(compiled.program->IsSupported());
    ASSERT_FALSE(compiled.program->IsLinkPending());
    const std::array<uint8_t, 3> expected = Draw(compiled);
    EXPECT_EQ(expected, kWhite);

    ShaderBinaryCacheStats& stats = GetShaderBinaryCacheStats();
    stats = ShaderBinaryCacheStats();
    GLCallCounter& gl = GetGLCallCounter();
    gl.Reset();
    Program& described = MakeProgram(kTwoTextures);
    ASSERT_TRUE(described.program->IsSupported());
    EXPECT_TRUE(described.program->IsLinkPending());
    EXPECT_EQ(described.program->GetProgram(0), 0u);
    EXPECT_EQ(gl.Total(), 0);
    ExpectSameDescription(*compiled.params, *described.params);

    EXPECT_EQ(Draw(described), expected);
    EXPECT_FALSE(described.program->IsLinkPending());
    EXPECT_NE(described.program->GetProgram(0), 0u);
    EXPECT_EQ(stats.loaded, 1);
    EXPECT_EQ(gl.Count("glCompileShader"), 0);
    EXPECT_EQ(Draw(described), expected);
    EXPECT_EQ(stats.loaded, 1);
}

// What the file says can go wrong between the description and the link: a binary that no longer loads or was
// damaged is compiled from the text and draws all the same; a description the linked program does not match is never drawn with (its
// uploads would go to the wrong locations), is reported, and its file is made again by the next creation.
TEST_F(CachedPrograms, ALinkThatDisagreesWithTheFileIsHandled)
{
    MakeProgram(kTwoTextures);
    const std::string path = CacheFile(kTwoTextures);
    auto rewrite = [&](const std::function<void(ShaderBinary&)>& change) {
        std::string vertex, fragment;
        SplitGlslProgramText(kTwoTextures, vertex, fragment);
        ShaderBinary binary;
        ASSERT_TRUE(ReadShaderBinary(vertex, fragment, binary));
        change(binary);
        WriteShaderBinary(vertex, fragment, binary);
    };
    struct Case
    {
        const char* what;
        std::function<void()> damage;
        bool drawn;
    };
    const Case cases[] = {
        {"a binary the driver refuses", [&] { rewrite([](ShaderBinary& b) { b.data.assign(64, 7); }); }, true},
        {"a changed byte of the binary",
         [&] {
             std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
             file.seekg(-10, std::ios::end);
             const char byte = char(file.get() ^ 0x5A);
             file.seekp(-10, std::ios::end);
             file.put(byte);
         },
         true},
        {"a description with another location",
         [&] {
             rewrite([](ShaderBinary& b) {
                 std::vector<GlslActiveUniform> list;
                 ASSERT_TRUE(DecodeGlslUniforms(b.description, list));
                 for (GlslActiveUniform& uniform : list)
                     if (uniform.name == "_Blue")
                         uniform.location += 5;
                 b.description = EncodeGlslUniforms(list);
             });
         },
         false},
    };
    for (const Case& c : cases)
    {
        c.damage();
        Program& p = MakeProgram(kTwoTextures);
        ASSERT_TRUE(p.program->IsLinkPending()) << c.what;
        LogCapture log;
        const std::array<uint8_t, 3> drawn = Draw(p);
        if (c.drawn)
        {
            EXPECT_EQ(drawn, kWhite) << c.what;
            EXPECT_TRUE(log.Errors().empty()) << c.what;
        }
        else
        {
            EXPECT_EQ(drawn, (std::array<uint8_t, 3>{0, 0, 0})) << c.what;
            EXPECT_TRUE(log.ContainsPart("is not drawn: its uniforms differ")) << c.what;
            EXPECT_EQ(p.program->GetProgram(0), 0u) << c.what;
        }
        // Either way the next creation finds a sound file or none, and draws.
        Program& next = MakeProgram(kTwoTextures);
        EXPECT_EQ(Draw(next), kWhite) << c.what;
        EXPECT_TRUE(std::ifstream(path).good()) << c.what;
    }
}

// The description's bytes as the file keeps them: a list reads back as written, and every cut or a count that
// the bytes cannot hold is refused.
TEST(GlslUniformDescription, ReadsBackAsWrittenAndRefusesDamage)
{
    const std::vector<GlslActiveUniform> list = {{"_Color", 0x8B52, 1, 3, {}},
                                                 {"_Lights[0]", 0x8B52, 3, 7, {7, 9, 11}},
                                                 {"_orrin_FogParams", 0x8B52, 1, -1, {}}};
    const std::string bytes = EncodeGlslUniforms(list);
    std::vector<GlslActiveUniform> back;
    ASSERT_TRUE(DecodeGlslUniforms(bytes, back));
    EXPECT_EQ(back, list);
    for (size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_FALSE(DecodeGlslUniforms(bytes.substr(0, cut), back)) << cut;
    EXPECT_FALSE(DecodeGlslUniforms(bytes + "x", back));
    std::string huge = bytes;
    huge[3] = char(0x7F);
    EXPECT_FALSE(DecodeGlslUniforms(huge, back));
}
} // namespace
