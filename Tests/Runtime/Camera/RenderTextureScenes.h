#pragma once

#include <string>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/ImmediateDrawing.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Tests/Support/ShaderImageTest.h"

// The camera the grab pass asks for, while a test has one.
inline Camera* g_RenderTextureSceneCamera = nullptr;
// The window rectangle returning to the screen takes as its viewport.
inline Rectf g_RenderTextureSceneWindow(0, 0, 64, 64);

// Render textures on the device of a device test (ShaderImageTest.h): made, bound, cleared and read back,
// sampled by the next draw, shown through the window's viewport, and filled by a grab of the screen.
template <typename DeviceTest>
class RenderTextureScenes : public ShaderImageTestOn<DeviceTest>
{
protected:
    void SetUp() override
    {
        ShaderImageTestOn<DeviceTest>::SetUp();
        if (this->HasFatalFailure())
            return;
        this->device->SetWorldMatrix(Matrix4x4f::identity);
        RenderTextureCameraQueries queries;
        queries.getWindowRect = [] { return g_RenderTextureSceneWindow; };
        queries.getCurrentCameraView = [](RenderingCameraView& view)
        {
            if (g_RenderTextureSceneCamera != nullptr)
                view = g_RenderTextureSceneCamera->GetRenderingView();
            return g_RenderTextureSceneCamera != nullptr;
        };
        SetRenderTextureCameraQueries(queries);
        InitRenderBufferManager();
        m_Blit = this->MakeShader(ContentSource("BuiltinShaders/Internal-BlitCopy.shader"));
        ASSERT_TRUE(m_Blit->IsSupported());
    }
    void TearDown() override
    {
        RenderTexture::SetActive(nullptr);
        Tintora::ForgetGrabPassTextures();
        ClearCameraWindowRect();
        CleanupRenderBufferManager();
        SetClearShaderForTests(nullptr);
        g_RenderTextureSceneCamera = nullptr;
        g_RenderTextureSceneWindow = Rectf(0, 0, 64, 64);
        SetRenderTextureCameraQueries(RenderTextureCameraQueries());
        ShaderImageTestOn<DeviceTest>::TearDown();
    }

    RenderTexture* MakeTarget(int size, int colorFormat, int depthFormat)
    {
        RenderTexture* texture = CreateObjectFromCode<RenderTexture>();
        this->Own(texture);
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
        Orrin::Material* copy = this->MakeMaterial(m_Blit);
        copy->SetTexture(FastPropertyName("_MainTex"), &texture);
        const VertexChannelMap* channels = copy->SetPass(0);
        ASSERT_NE(channels, nullptr);
        std::vector<TestVertex> vertices = {{x0, y0, 0, 255, 255, 255, 255, 0, 0},
                                            {x1, y0, 0, 255, 255, 255, 255, 1, 0},
                                            {x1, y1, 0, 255, 255, 255, 255, 1, 1},
                                            {x0, y1, 0, 255, 255, 255, 255, 0, 1}};
        // The buffer may keep reading the indices until the draw.
        const std::vector<uint16_t> indices = {0, 1, 2, 3};
        VBO* mesh = MakeTestMesh(*this->device, vertices, indices);
        mesh->DrawVBO(*channels, 0, 4, kPrimitiveQuads, 0, 4);
        this->device->DeleteVBO(mesh);
    }
    // The bound target's pixel at (x, y), RGBA.
    std::vector<int> PixelAt(int x, int y)
    {
        uint8_t rgba[4] = {};
        EXPECT_TRUE(this->device->CaptureScreenshot(x, y, 1, 1, rgba));
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }

    // What is drawn into a render texture is what the next draw samples ("render-texture-sampled"): a checker
    // copied into a texture, then the texture copied onto the left of the screen and, scaled down, onto the
    // right.
    ImageRGBA8 DrawSampledScene()
    {
        RenderTexture* texture = MakeTarget(32, kRTFormatARGB32, 0);
        texture->SetFilterMode(kTexFilterNearest);
        EXPECT_TRUE(RenderTexture::SetActive(texture));
        const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
        ClearRenderTarget(kGfxClearAll, grey, 1.0f, 0);
        DrawTexture(*this->MakeChecker(), -0.5f, -0.5f, 1.0f, 1.0f);

        RenderTexture::SetActive(nullptr);
        this->Clear(0.0f, 0.0f, 0.25f);
        DrawTexture(*texture, -1.0f, -0.5f, 0.0f, 0.5f);
        DrawTexture(*texture, 0.25f, -0.25f, 0.75f, 0.25f);
        return this->ReadBack();
    }

    // Returning to the screen makes the window rectangle, bottom-left origin, the viewport: a window nearer the
    // bottom than the top shows whether a top-left device flips it ("render-texture-window"). A checker drawn
    // into a texture is copied over the whole viewport.
    ImageRGBA8 DrawWindowScene()
    {
        RenderTexture* texture = MakeTarget(32, kRTFormatARGB32, 0);
        texture->SetFilterMode(kTexFilterNearest);
        EXPECT_TRUE(RenderTexture::SetActive(texture));
        DrawTexture(*this->MakeChecker(), -1.0f, -1.0f, 1.0f, 1.0f);

        RenderTexture::SetActive(nullptr);
        this->Clear(0.0f, 0.0f, 0.25f);
        g_RenderTextureSceneWindow = Rectf(8, 4, 40, 24);
        EXPECT_TRUE(RenderTexture::SetActive(nullptr));
        DrawTexture(*texture, -1.0f, -1.0f, 1.0f, 1.0f);
        return this->ReadBack();
    }

    // A grab pass copies what the current camera sees into the default grab texture, which is published for
    // later passes; here that texture is drawn back over a new clear, shrunk into the middle
    // ("render-texture-grab").
    ImageRGBA8 DrawGrabScene()
    {
        Camera* camera = CreateObjectFromCode<Camera>();
        this->Own(camera);
        camera->Reset();
        SetCameraWindowRect(Rectf(0, 0, 64, 64));
        g_RenderTextureSceneCamera = camera;
        this->Clear(1.0f, 1.0f, 0.0f);
        DrawTexture(*this->MakeChecker(), -1.0f, -1.0f, 0.0f, 0.0f);
        Tintora::ApplyGrabPass(-1);
        const Tintora::TexEnv* env =
            Tintora::GetGlobalProperties()->FindTexEnv(FastPropertyName("_GrabTexture").index);
        RenderTexture* grab = env != nullptr ? dynamic_cast<RenderTexture*>(env->GetTexture()) : nullptr;
        EXPECT_NE(grab, nullptr);
        if (grab == nullptr)
            return ImageRGBA8();
        EXPECT_EQ(grab->GetWidth(), 64);
        EXPECT_EQ(env->texGen, 3);
        EXPECT_EQ(GetRenderBufferManager().GetTakenCount(), 1u);

        this->Clear(0.0f, 0.0f, 0.0f);
        DrawTexture(*grab, -0.5f, -0.5f, 0.5f, 0.5f);
        const ImageRGBA8 picture = this->ReadBack();
        Tintora::ReleaseGrabPassTextures();
        EXPECT_EQ(GetRenderBufferManager().GetTakenCount(), 0u);
        return picture;
    }

    Shader* m_Blit = nullptr;
};
