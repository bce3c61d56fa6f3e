#include <string>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/ImmediateDrawing.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Tests/Support/ShaderImageTest.h"

// Render textures on both OpenGL ES devices: made, bound, cleared and read back, sampled by the next draw, and
// filled by a grab of the screen.

namespace
{
// llvmpipe draws these exactly.
constexpr int kRenderTextureTolerance = 1;

Camera* s_Camera = nullptr;

class RenderTextureImages : public DeviceImageTest
{
protected:
    void SetUp() override
    {
        ShaderImageTest::SetUp();
        if (HasFatalFailure())
            return;
        device->SetWorldMatrix(Matrix4x4f::identity);
        RenderTextureCameraQueries queries;
        queries.getWindowRect = [] { return Rectf(0, 0, 64, 64); };
        queries.getCurrentCameraView = [](RenderingCameraView& view)
        {
            if (s_Camera != nullptr)
                view = s_Camera->GetRenderingView();
            return s_Camera != nullptr;
        };
        SetRenderTextureCameraQueries(queries);
        InitRenderBufferManager();
        m_Blit = MakeShader(ContentSource("BuiltinShaders/Internal-BlitCopy.shader"));
        ASSERT_TRUE(m_Blit->IsSupported());
    }
    void TearDown() override
    {
        RenderTexture::SetActive(nullptr);
        Tintora::ForgetGrabPassTextures();
        ClearCameraWindowRect();
        CleanupRenderBufferManager();
        SetClearShaderForTests(nullptr);
        s_Camera = nullptr;
        SetRenderTextureCameraQueries(RenderTextureCameraQueries());
        ShaderImageTest::TearDown();
    }

    RenderTexture* MakeTarget(int size, int colorFormat, int depthFormat)
    {
        RenderTexture* texture = CreateObjectFromCode<RenderTexture>();
        Own(texture);
        texture->Reset();
        texture->SetWidth(size);
        texture->SetHeight(size);
        texture->SetColorFormat(colorFormat);
        texture->SetDepthFormat(depthFormat);
        texture->AwakeFromLoad(kDefaultAwakeFromLoad);
        return texture;
    }
    // Copies the texture with the built-in copy shader onto the quad from (x0, y0) to (x1, y1) in clip space.
    void DrawTexture(Texture& texture, float x0, float y0, float x1, float y1)
    {
        Orrin::Material* copy = MakeMaterial(m_Blit);
        copy->SetTexture(FastPropertyName("_MainTex"), &texture);
        const VertexChannelMap* channels = copy->SetPass(0);
        ASSERT_NE(channels, nullptr);
        std::vector<TestVertex> vertices = {{x0, y0, 0, 255, 255, 255, 255, 0, 0},
                                            {x1, y0, 0, 255, 255, 255, 255, 1, 0},
                                            {x1, y1, 0, 255, 255, 255, 255, 1, 1},
                                            {x0, y1, 0, 255, 255, 255, 255, 0, 1}};
        // The buffer may keep reading the indices until the draw.
        const std::vector<uint16_t> indices = {0, 1, 2, 3};
        VBO* mesh = MakeTestMesh(*device, vertices, indices);
        mesh->DrawVBO(*channels, 0, 4, kPrimitiveQuads, 0, 4);
        device->DeleteVBO(mesh);
    }
    // The bound target's pixel at (x, y), RGBA.
    std::vector<int> PixelAt(int x, int y)
    {
        uint8_t rgba[4] = {};
        EXPECT_TRUE(device->CaptureScreenshot(x, y, 1, 1, rgba));
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }

    Shader* m_Blit = nullptr;
};
} // namespace

// Every depth format makes a complete target; a clear of the bound texture reads back as its colour, and the
// back buffer keeps its own.
TEST_P(RenderTextureImages, CreatedBoundClearedAndReadBack)
{
    LogCapture log;
    Clear(0, 0, 1);
    for (int depth = 0; depth <= 2; ++depth)
    {
        SCOPED_TRACE(depth);
        RenderTexture* texture = MakeTarget(32, kRTFormatARGB32, depth);
        ASSERT_TRUE(RenderTexture::SetActive(texture));
        EXPECT_EQ(RenderTexture::GetActive(), texture);
        EXPECT_EQ(device->GetCurrentTargetWidth(), 32);
        const float green[4] = {0, 1, 0, 1};
        ClearRenderTarget(kGfxClearAll, green, 1.0f, 0);
        EXPECT_EQ(PixelAt(31, 31), (std::vector<int>{0, 255, 0, 255}));
        EXPECT_EQ(texture->IsDepthSampled(), depth != 0 && GetGraphicsCaps().hasDepthTextures);
    }
    RenderTexture* depthTexture = MakeTarget(32, kRTFormatDepth, 0);
    EXPECT_TRUE(depthTexture->Create());
    EXPECT_EQ(depthTexture->GetDepthFormat(), 1);

    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(PixelAt(10, 10), (std::vector<int>{0, 0, 255, 255}));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
    EXPECT_GT(device->GetRenderTextureBytes(), 0);
}

// A clear of part of the target draws the clear shader's quad over the viewport only.
TEST_P(RenderTextureImages, PartialClearDrawsAQuad)
{
    Shader* clear = MakeShader(ContentSource("BuiltinShaders/Internal-Clear.shader"));
    ASSERT_TRUE(clear->IsSupported());
    SetClearShaderForTests(clear);
    RenderTexture* texture = MakeTarget(32, kRTFormatARGB32, 2);
    RenderTexture::SetActive(texture);
    const float black[4] = {0, 0, 0, 1};
    ClearRenderTarget(kGfxClearAll, black, 1.0f, 0);
    device->SetViewport(0, 0, 16, 32);
    const float red[4] = {1, 0, 0, 1};
    ClearRenderTarget(kGfxClearColor | kGfxClearDepth, red, 1.0f, 0);
    EXPECT_EQ(PixelAt(4, 20), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(24, 20), (std::vector<int>{0, 0, 0, 255}));
}

// What is drawn into a render texture is what the next draw samples: a checker copied into a texture, then
// the texture copied onto the left of the screen and, scaled down, onto the right.
TEST_P(RenderTextureImages, DrawnIntoThenSampled)
{
    LogCapture log;
    RenderTexture* texture = MakeTarget(32, kRTFormatARGB32, 0);
    texture->SetFilterMode(kTexFilterNearest);
    ASSERT_TRUE(RenderTexture::SetActive(texture));
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    ClearRenderTarget(kGfxClearAll, grey, 1.0f, 0);
    DrawTexture(*MakeChecker(), -0.5f, -0.5f, 1.0f, 1.0f);

    RenderTexture::SetActive(nullptr);
    Clear(0.0f, 0.0f, 0.25f);
    DrawTexture(*texture, -1.0f, -0.5f, 0.0f, 0.5f);
    DrawTexture(*texture, 0.25f, -0.25f, 0.75f, 0.25f);
    const ImageComparison result = CompareWithReference(ReadBack(), "render-texture-sampled", kRenderTextureTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_TRUE(log.Errors().empty());
}

// A grab pass copies what the current camera sees into the default grab texture, which is published for later
// passes; here that texture is drawn back over a new clear, shrunk into the middle.
TEST_P(RenderTextureImages, GrabPassCopiesTheScreen)
{
    LogCapture log;
    Camera* camera = CreateObjectFromCode<Camera>();
    Own(camera);
    camera->Reset();
    SetCameraWindowRect(Rectf(0, 0, 64, 64));
    s_Camera = camera;
    Clear(1.0f, 1.0f, 0.0f);
    DrawTexture(*MakeChecker(), -1.0f, -1.0f, 0.0f, 0.0f);
    Tintora::ApplyGrabPass(-1);
    const Tintora::TexEnv* env = Tintora::GetGlobalProperties()->FindTexEnv(FastPropertyName("_GrabTexture").index);
    ASSERT_NE(env, nullptr);
    RenderTexture* grab = dynamic_cast<RenderTexture*>(env->GetTexture());
    ASSERT_NE(grab, nullptr);
    EXPECT_EQ(grab->GetWidth(), 64);
    EXPECT_EQ(env->texGen, 3);
    EXPECT_EQ(GetRenderBufferManager().GetTakenCount(), 1u);

    Clear(0.0f, 0.0f, 0.0f);
    DrawTexture(*grab, -0.5f, -0.5f, 0.5f, 0.5f);
    const ImageComparison result = CompareWithReference(ReadBack(), "render-texture-grab", kRenderTextureTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    Tintora::ReleaseGrabPassTextures();
    EXPECT_EQ(GetRenderBufferManager().GetTakenCount(), 0u);
    EXPECT_TRUE(log.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(BothDevices, RenderTextureImages, testing::Values(2, 3),
                         [](const testing::TestParamInfo<int>& info) { return "GLES" + std::to_string(info.param); });
