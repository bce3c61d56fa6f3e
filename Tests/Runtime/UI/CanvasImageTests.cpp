#include <GLES3/gl3.h>

#include <string>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Tests/Runtime/UI/CanvasImageSupport.h"
#include "Tests/Support/ShaderImageTest.h"

// Overlay canvases drawn by the canvas hook on the GL devices: coloured quads that overlap, a mask whose child
// is clipped to it through the stencil buffer, and a nested canvas drawn in its place.

namespace
{
// llvmpipe draws these flat quads exactly on both devices.
constexpr int kCanvasImageTolerance = 1;

class CanvasImages : public CanvasImageTest
{
protected:
    void SetUp() override
    {
        ShaderImageTest::SetUp();
        if (HasFatalFailure())
            return;
        // The test target has colour only; masks need a stencil buffer.
        glGenRenderbuffers(1, &m_DepthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, m_DepthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, 64, 64);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_DepthStencil);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        GetScreenManager().SetScreenSize(64, 64);
        SetCameraWindowRect(Rectf(0, 0, 64, 64));
        m_World = std::make_unique<CanvasWorld>();
    }
    void TearDown() override
    {
        if (m_World)
            m_World->Clear();
        m_World.reset();
        ClearCameraWindowRect();
        glDeleteRenderbuffers(1, &m_DepthStencil);
        ShaderImageTest::TearDown();
    }
private:
    GLuint m_DepthStencil = 0;
};

TEST_P(CanvasImages, OverlayCanvasWithMaskAndNestedCanvas)
{
    LogCapture log;
    Shader* shader = MakeShader(ContentSource("BuiltinShaders/UI-Default.shader"));
    ASSERT_TRUE(shader->IsSupported());
    Orrin::Material* base = MakeMaterial(shader);
    Orrin::Material* red = Tinted(*base, 1, 0.2f, 0.2f);
    Orrin::Material* green = Tinted(*base, 0.2f, 0.9f, 0.2f);
    Orrin::Material* blue = Tinted(*base, 0.2f, 0.3f, 1);
    Orrin::Material* clipped = Tinted(*base, 1, 0.9f, 0.2f);
    // What the mask's children draw with: stencil reference 1 under the comparison "equal".
    clipped->SetFloat(FastPropertyName("_Stencil"), 1);
    clipped->SetFloat(FastPropertyName("_StencilComp"), 3);
    Orrin::Material* magenta = Tinted(*base, 0.9f, 0.2f, 0.9f);

    Texture2D* white = MakeWhiteTexture();
    CanvasWorld& world = *m_World;
    UI::Canvas* canvas = world.MakeCanvas("Overlay");
    // Element space is centred on the canvas: x and y run from -32 to 32.
    auto quad = [&](const char* name, Transform* parent, float x, float y, float size, Orrin::Material* material) {
        return Quad(name, parent, x, y, size, material, white);
    };
    quad("Red", Of(canvas), -30, -30, 28, red);
    quad("Green", Of(canvas), -16, -16, 20, green);
    UI::CanvasRenderer* mask = quad("Mask", Of(canvas), 6, -26, 20, blue);
    mask->SetIsMask(true);
    quad("Clipped", Of(mask), 14, -30, 18, clipped);
    UI::Canvas* nested = world.MakeCanvas("Nested", UI::kWorldSpace, Of(canvas));
    quad("InNested", Of(nested), 8, 8, 20, magenta);
    quad("Last", Of(canvas), 20, 20, 10, red);

    UI::CanvasManager::UpdateCanvasRectTransforms();
    Clear(0.1f, 0.1f, 0.15f);
    UI::CanvasManager::RenderOverlays();
    ExpectPicture(std::string("canvas-overlay-gles") + std::to_string(GetParam()), kCanvasImageTolerance);
    EXPECT_TRUE(log.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(BothDevices, CanvasImages, testing::Values(2, 3),
                         [](const testing::TestParamInfo<int>& info) { return "GLES" + std::to_string(info.param); });
} // namespace
