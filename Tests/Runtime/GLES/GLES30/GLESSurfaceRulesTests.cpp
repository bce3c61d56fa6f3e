#include <GLES3/gl3.h>

#include <cstring>

#include "Runtime/GLES/FixedFunctionGLSL.h"
#include "Runtime/GLES/GLES20/RenderSurfacesGLES20.h"
#include "Runtime/Utilities/VertexChannels.h"
#include "Tests/Support/GLESDeviceFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Rules of the render surfaces and draw inputs that hold on both GLES devices.
class GLESSurfaceRules : public GLES2DeviceTest, public testing::WithParamInterface<int>
{
protected:
    int DeviceVersion() const override { return GetParam(); }
    void SetBlend(int writeMask)
    {
        BlendStateDesc desc;
        desc.renderTargetWriteMask = writeMask;
        device->SetBlendState(device->CreateBlendState(desc), 0.0f);
    }
    int ColorWriteMask()
    {
        GLboolean mask[4] = {};
        glGetBooleanv(GL_COLOR_WRITEMASK, mask);
        return (mask[0] ? 8 : 0) | (mask[1] ? 4 : 0) | (mask[2] ? 2 : 0) | (mask[3] ? 1 : 0);
    }
};

// A depth-only target (a colour surface of the Depth format) writes no colour: its clears leave out the colour
// bit and a blend state's mask is 0 there; the next colour target gets the blend state's own mask back even
// though the same state is set again.
TEST_P(GLESSurfaceRules, DepthOnlyTargetsWriteNoColour)
{
    RenderSurfaceHandle shadow =
        device->CreateRenderColorSurface(device->CreateTextureID(), 16, 16, 1, 0, kTexDim2D, kRTFormatDepth, 0);
    RenderSurfaceHandle depth = device->CreateRenderDepthSurface(device->CreateTextureID(), 16, 16, 1, kTexDim2D, 2, 0);
    ASSERT_NE(shadow, nullptr);
    ASSERT_NE(depth, nullptr);
    SetBlend(15);
    device->SetRenderTargets(1, &shadow, depth, 0, -1);
    SetBlend(15);
    EXPECT_EQ(ColorWriteMask(), 0);
    Clear(1, 0, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(ColorWriteMask(), 0) << "the colour clear turned the mask on";

    RenderSurfaceHandle screen = device->GetBackBufferColorSurface();
    device->SetRenderTargets(1, &screen, device->GetBackBufferDepthSurface(), 0, -1);
    SetBlend(15);
    EXPECT_EQ(ColorWriteMask(), 15);
    device->SetViewport(0, 0, 64, 64);
    Clear(0, 1, 0);
    EXPECT_EQ(ReadBack().PixelFromTop(10, 10), 0x00FF00FFu);
    device->DestroyRenderSurface(shadow);
    device->DestroyRenderSurface(depth);
}

// Requests that name nothing to render into are refused instead of building a framebuffer without
// attachments or a surface of a kind that cannot be attached.
TEST_P(GLESSurfaceRules, SurfacesThatCannotBeTargetsAreRefused)
{
    for (TextureDimension dim : {kTexDimNone, kTexDimDeprecated1D, kTexDim3D})
        EXPECT_EQ(device->CreateRenderColorSurface(device->CreateTextureID(), 8, 8, 1, 0, dim, kRTFormatARGB32, 0),
                  nullptr)
            << dim;
    RenderSurfaceHandle before = device->GetActiveRenderColorSurface(0);
    LogCapture log;
    RenderSurfaceHandle none[1] = {nullptr};
    device->SetRenderTargets(1, none, nullptr, 0, -1);
    device->SetRenderTargets(1, nullptr, nullptr, 0, -1);
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(device->GetActiveRenderColorSurface(0), before);
    Clear(0, 0, 1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A half-float colour target the device says it can draw into is a complete framebuffer on both devices, and
// a clear reaches it.
TEST_P(GLESSurfaceRules, HalfFloatTargetsAreComplete)
{
    if (!GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatARGBHalf])
        GTEST_SKIP() << "no half-float targets on this driver";
    RenderSurfaceHandle half =
        device->CreateRenderColorSurface(device->CreateTextureID(), 16, 16, 1, 0, kTexDim2D, kRTFormatARGBHalf, 0);
    ASSERT_NE(half, nullptr);
    LogCapture log;
    device->SetRenderTargets(1, &half, nullptr, 0, -1);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    Clear(0, 0, 1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_TRUE(log.Errors().empty());
    device->DestroyRenderSurface(half);
}

// Every face of a cube target gets its framebuffer; destroying the cube releases all six.
TEST_P(GLESSurfaceRules, CubeFacesAreReleasedWithTheirSurface)
{
    RenderSurfacesGLES20& surfaces = device->GetRenderSurfaces();
    const size_t before = surfaces.GetFramebufferCount();
    RenderSurfaceHandle cube =
        device->CreateRenderColorSurface(device->CreateTextureID(), 8, 8, 1, 0, kTexDimCUBE, kRTFormatARGB32, 0);
    ASSERT_NE(cube, nullptr);
    for (int face = 0; face < 6; ++face)
    {
        device->SetRenderTargets(1, &cube, nullptr, 0, face);
        Clear(float(face) / 5.0f, 0, 0);
    }
    EXPECT_EQ(surfaces.GetFramebufferCount(), before + 6);
    device->DestroyRenderSurface(cube);
    EXPECT_EQ(surfaces.GetFramebufferCount(), before);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Texture stages take a vertex attribute each after position, colour and normal: a set that does not fit is
// refused (the pass then has no fixed-function path), one that fits is made.
TEST_P(GLESSurfaceRules, TextureCombinerSetsMustFitTheVertexAttributes)
{
    const int attributes = GetGraphicsCaps().maxVertexAttribs;
    for (int count : {1, attributes - 4, attributes - 3, attributes})
    {
        TextureCombinersHandle* set = device->CreateTextureCombiners(count, nullptr, nullptr);
        EXPECT_EQ(set != nullptr, count + 3 < attributes) << count;
        device->DeleteTextureCombiners(set);
        EXPECT_EQ(set, nullptr);
    }
}

// Mesh draws tell the device whether vertices carry a colour and what they draw: generated programs of draws
// without shaders depend on both (a mesh without colours is lit by the constant colour, points set their size).
TEST_P(GLESSurfaceRules, MeshDrawsReportVertexColourAndPrimitive)
{
    VBO* mesh = MakeTestMesh(*device,
                             {{-0.5f, -0.5f, 0, 255, 0, 0, 255, 0, 0},
                              {0.5f, -0.5f, 0, 255, 0, 0, 255, 0, 0},
                              {0.0f, 0.5f, 0, 255, 0, 0, 255, 0, 0}},
                             {0, 1, 2});
    device->SetActiveTextureStageCount(0);
    VertexChannelMap positionOnly;
    positionOnly.Bind(kVertexChannelVertex, kShaderInputVertex);
    mesh->DrawVBO(positionOnly, 0, 3, kPrimitivePoints, 0, 3);
    EXPECT_FALSE(device->GetFixedFunctionState().vertexHasColor);
    EXPECT_EQ(device->GetFixedFunctionState().primitive, kPrimitivePoints);
    VertexChannelMap withColor = positionOnly;
    withColor.Bind(kVertexChannelColor, kShaderInputColor);
    mesh->DrawVBO(withColor, 0, 3, kPrimitiveTriangles, 0, 3);
    EXPECT_TRUE(device->GetFixedFunctionState().vertexHasColor);
    EXPECT_EQ(device->GetFixedFunctionState().primitive, kPrimitiveTriangles);
    device->DeleteVBO(mesh);
}

INSTANTIATE_TEST_SUITE_P(BothDevices, GLESSurfaceRules, testing::Values(2, 3),
                         [](const testing::TestParamInfo<int>& info) { return "GLES" + std::to_string(info.param); });
} // namespace

namespace
{
// Stage descriptions as the shaders module would read them; the device sees only the reader.
struct FakeStage
{
    uint32_t color, alpha;
    float constant[4];
    int texture;
};
const FakeStage* g_FakeStages = nullptr;

// A pass's combiners reach the device through the installed stage reader: each unit gets its stage's
// combiner words, constant colour and texture, and the fixed-function path is selected. Before, the set could
// not be read and every stage drew as replace-by-texture.
TEST_P(GLESSurfaceRules, TextureCombinersReachTheUnitsThroughTheStageReader)
{
    const TextureID texture = device->CreateTextureID();
    const uint8_t white[4] = {255, 255, 255, 255};
    device->UploadTexture2D(texture, kTexDim2D, white, 4, 1, 1, TextureFormat::RGBA32, 1, 0, 0, 0, 0);
    const FakeStage stages[2] = {{0x01010102u, 0x01050004u, {0, 1, 1, 1}, texture.m_ID},
                                 {0x01000000u, 0x01000004u, {1, 0, 0, 1}, texture.m_ID}};
    g_FakeStages = stages;
    const TextureStageReader saved = GetTextureStageReader();
    TextureStageReader reader;
    reader.combiners = [](const Tintora::TextureBinding*, int i, uint32_t& color, uint32_t& alpha) {
        color = g_FakeStages[i].color;
        alpha = g_FakeStages[i].alpha;
    };
    reader.resolve = [](const Tintora::TextureBinding*, int i, const Tintora::PropertySheet*,
                        TexEnvBindingRecord& binding, float constant[4]) {
        binding = TexEnvBindingRecord();
        binding.textureID = g_FakeStages[i].texture;
        binding.flags = kTexDim2D | 0x100;
        std::memcpy(constant, g_FakeStages[i].constant, 16);
    };
    SetTextureStageReader(reader);
    TextureCombinersHandle* set =
        device->CreateTextureCombiners(2, reinterpret_cast<const Tintora::TextureBinding*>(stages), nullptr);
    ASSERT_NE(set, nullptr);
    device->SetTextureCombiners(set, nullptr);
    SetTextureStageReader(saved);
    const DeviceStateGLES20& state = device->GetState();
    EXPECT_EQ(state.activeTextureUnitCount, 2);
    EXPECT_FALSE(device->IsShaderActive(kShaderFragment));
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(uint32_t(state.textureUnits[i].combinerColor), stages[i].color) << i;
        EXPECT_EQ(uint32_t(state.textureUnits[i].combinerAlpha), stages[i].alpha) << i;
        EXPECT_EQ(std::memcmp(state.textureUnits[i].constantColor, stages[i].constant, 16), 0) << i;
        EXPECT_EQ(state.textureUnits[i].textureName, int(device->LookupTextureName(texture))) << i;
    }
    const FixedFunctionState ff = device->GetFixedFunctionState();
    EXPECT_EQ(ff.stageCount, 2);
    EXPECT_EQ(ff.units[0].colorCombiner, stages[0].color);
    device->DeleteTextureCombiners(set);
    device->DeleteTexture(texture);
}
} // namespace
