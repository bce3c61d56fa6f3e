#include "Classes/Orrin/CVTextureCache.h"
#include "Classes/UI/OrrinView.h"
#include "Classes/Orrin/GlesHelper.h"
#include "Classes/Orrin/OrrinDisplaySurfaceGLES.h"

#include "Tests/Classes/ShellTestSupport.h"

#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLDrawable.h"
#include "Platform/Image/ImageRGBA8.h"

#include <gtest/gtest.h>

namespace
{
class GlesSurfaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetOrrinGraphicsDevice(ChosenDevice(apiOpenGLES3));
        OrrinRenderingView::InitializeForAPI(apiOpenGLES3);
        ASSERT_TRUE(CreateEAGLContext(3));
        InitRenderingGLES(apiOpenGLES3);
        main = DisplayManager::Instance()->mainDisplay();
        ASSERT_NE(main, nullptr);
        main->createView(true, false);
    }

    OrrinDisplaySurfaceGLES* S() { return main->surfaceGLES(); }

    void Recreate(int samples, int w, int h, bool color32, bool depth24, bool cvCache)
    {
        main->recreateSurface({samples, w, h, color32, depth24, cvCache});
    }

    // One frame as the engine draws it: the render target cleared to a colour, then presented; returns what
    // the display shows.
    ImageRGBA8 Frame(float r, float g, float b)
    {
        DisplayManager::Instance()->prepareFrameRendering();
        glClearColor(r, g, b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        main->present();
        ImageRGBA8 image;
        ScopedCurrentContext scope(S()->context);
        std::string error;
        EXPECT_TRUE(S()->layer->ReadPixels(image, &error)) << error;
        return image;
    }

    ShellFixture shell;
    DisplayConnection* main = nullptr;
};
} // namespace

// Each configuration of the surface must build the framebuffers the rules ask for and show exactly the colour
// the engine drew: a wrong attachment, a missed resolve or copy, or a discard of the shown colour would show
// as a wrong pixel.
TEST_F(GlesSurfaceTest, EveryConfigurationShowsTheDrawnColour)
{
    struct Case
    {
        const char* name;
        int samples, renderW, renderH;
        bool color32, depth24, cvCache;
        bool target, msaa;
    } cases[] = {
        {"screen size", 0, -1, -1, true, true, false, false, false},
        {"smaller target", 0, 12, 20, true, true, false, true, false},
        {"multisampled", 4, -1, -1, true, true, false, false, true},
        {"multisampled with target", 4, 8, 8, true, true, false, true, true},
        {"texture cache at screen size", 0, -1, -1, true, true, true, true, false},
        {"16-bit colour and depth", 0, -1, -1, false, false, false, false, false},
        {"16-bit offscreen", 0, 12, 20, false, false, false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Recreate(c.samples, c.renderW, c.renderH, c.color32, c.depth24, c.cvCache);
        OrrinDisplaySurfaceGLES* s = S();
        EXPECT_EQ(s->systemWidth, 24u);
        EXPECT_EQ(s->systemHeight, 40u);
        EXPECT_EQ(s->targetFB != 0, c.target);
        EXPECT_EQ(s->msaaFB != 0, c.msaa);
        EXPECT_EQ(s->systemColorBuffer != nullptr, c.target || c.msaa);
        EXPECT_EQ(s->cvTextureCache != nullptr, c.cvCache);
        EXPECT_EQ(s->colorFormat, c.color32 ? 0x8058u : 0x8D62u);
        EXPECT_EQ(s->depthFormat, c.depth24 ? 0x88F0u : 0x81A5u);
        if (c.msaa)
        {
            ScopedCurrentContext scope(s->context);
            GLint samples = 0;
            glBindRenderbuffer(GL_RENDERBUFFER, s->msaaColorRB);
            glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &samples);
            EXPECT_GE(samples, 4);
        }
        ImageRGBA8 shown = Frame(0, 1, 0);
        EXPECT_EQ(shown.width, 24u);
        EXPECT_EQ(shown.height, 40u);
        EXPECT_TRUE(ShellImageIsUniform(shown, 0x00FF00FF)) << std::hex << shown.PixelFromTop(0, 0);
        // The next frame must not show anything of the previous one.
        EXPECT_TRUE(ShellImageIsUniform(Frame(0, 0, 1), 0x0000FFFF));
    }
}

// A resize (the view turned or grew) must give a drawable of the new size with the engine drawing into it.
TEST_F(GlesSurfaceTest, ResizeFollowsTheView)
{
    Recreate(0, -1, -1, true, true, false);
    main->view()->SetFrame(MakeHostRect(0, 0, 40, 24));
    Recreate(0, -1, -1, true, true, false);
    EXPECT_EQ(S()->systemWidth, 40u);
    EXPECT_EQ(S()->targetWidth, 40u);
    ImageRGBA8 shown = Frame(1, 1, 0);
    EXPECT_EQ(shown.width, 40u);
    EXPECT_EQ(shown.height, 24u);
    EXPECT_TRUE(ShellImageIsUniform(shown, 0xFFFF00FF));
}

// Leaving the texture cache must release the cache, its texture and its buffer exactly once and drop the
// offscreen target; a second release at destruction would free twice.
TEST_F(GlesSurfaceTest, LeavingTheTextureCacheClearsEveryHandle)
{
    Recreate(0, -1, -1, true, true, true);
    ASSERT_NE(S()->cvPixelBuffer, nullptr);
    EXPECT_EQ(CVPixelBufferGetWidth(S()->cvPixelBuffer), 24u);
    EXPECT_EQ(GetTextureFromCVTextureCache(S()->cvTextureCacheTexture), S()->targetColorRT);
    // What the engine drew is readable by the CPU after a flush, in the buffer's BGRA order.
    DisplayManager::Instance()->prepareFrameRendering();
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    FlushCVTextureCache(S()->cvTextureCache);
    const uint8_t* bgra = CVPixelBufferGetBaseAddress(S()->cvPixelBuffer);
    EXPECT_EQ(bgra[0], 0);
    EXPECT_EQ(bgra[2], 255);
    Recreate(0, -1, -1, true, true, false);
    EXPECT_EQ(S()->targetColorRT, 0u);
    EXPECT_EQ(S()->targetFB, 0u);
    EXPECT_EQ(S()->cvTextureCache, nullptr);
    EXPECT_EQ(S()->cvTextureCacheTexture, nullptr);
    EXPECT_EQ(S()->cvPixelBuffer, nullptr);
    EXPECT_TRUE(ShellImageIsUniform(Frame(1, 0, 1), 0xFF00FFFF));
}

// A device without packed depth-stencil and without multisampling (an OpenGL ES 2 driver lacking the
// extensions) must fall back to 24-bit depth alone and single-sampled buffers.
TEST_F(GlesSurfaceTest, MissingCapabilitiesFallBack)
{
    supportsMSAA = false;
    supportsPackedDepthStencil = false;
    Recreate(4, -1, -1, true, true, false);
    EXPECT_EQ(S()->msaaFB, 0u);
    EXPECT_EQ(S()->msaaSamples, 0);
    EXPECT_EQ(S()->depthFormat, 0x81A6u);
    EXPECT_TRUE(ShellImageIsUniform(Frame(0, 1, 1), 0x00FFFFFF));
    InitRenderingGLES(apiOpenGLES3);
}

// Surface contexts share objects with the main context, so the texture cache and the engine see one set of
// names; a context of its own would make every shared name wrong.
TEST_F(GlesSurfaceTest, SurfaceContextSharesTheMainContext)
{
    Recreate(0, -1, -1, true, true, false);
    ASSERT_NE(S()->context, nullptr);
    EXPECT_NE(S()->context, MainGLContext());
    EXPECT_EQ(S()->context->GetRequestedVersion(), kGLES3);
    ScopedCurrentContext scope(MainGLContext());
    EXPECT_TRUE(glIsRenderbuffer(S()->systemColorRB));
}

// The ad layer's view lies over what the engine drew, in pixels from the top left, on the offscreen and the
// multisampled paths alike; with the engine paused it shows on a frame of its own; once taken away nothing of it
// stays; and the engine's clear colour, scissor and framebuffer are as it left them.
TEST_F(GlesSurfaceTest, TheOverlayLiesOverTheShownFrames)
{
    const uint32_t dark = 0x202020FF, red = 0xFF0000FF;
    const std::vector<SurfaceOverlayRect> overlay = {{0, 0, 24, 40, dark}, {4, 8, 6, 5, red}};
    struct Case
    {
        const char* name;
        int samples, renderW, renderH;
    } cases[] = {{"screen size", 0, -1, -1}, {"smaller target", 0, 12, 20}, {"multisampled with target", 4, 8, 8}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Recreate(c.samples, c.renderW, c.renderH, true, true, false);
        OrrinDisplaySurfaceGLES* s = S();
        s->SetOverlay(overlay);
        const ImageRGBA8 shown = Frame(0, 1, 0);
        EXPECT_EQ(shown.PixelFromTop(4, 8), red);
        EXPECT_EQ(shown.PixelFromTop(9, 12), red);
        EXPECT_EQ(shown.PixelFromTop(10, 12), dark);
        EXPECT_EQ(shown.PixelFromTop(4, 13), dark);
        EXPECT_EQ(shown.PixelFromTop(23, 39), dark);
        {
            ScopedCurrentContext scope(s->context);
            GLfloat clear[4] = {};
            glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
            EXPECT_EQ(clear[1], 1.0f);
            EXPECT_EQ(clear[0], 0.0f);
            EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
        }

        // A paused engine draws nothing: the view is shown again on its own, over a frame that showed none of it.
        s->SetOverlay({});
        EXPECT_TRUE(ShellImageIsUniform(Frame(0, 0, 1), 0x0000FFFF));
        EXPECT_FALSE(s->PresentOverlay());
        s->SetOverlay(overlay);
        GLint before = 0, after = 0;
        {
            ScopedCurrentContext scope(s->context);
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &before);
        }
        ASSERT_TRUE(s->PresentOverlay());
        ImageRGBA8 paused;
        {
            ScopedCurrentContext scope(s->context);
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &after);
            std::string error;
            EXPECT_TRUE(s->layer->ReadPixels(paused, &error)) << error;
        }
        EXPECT_EQ(after, before);
        EXPECT_EQ(paused.PixelFromTop(5, 9), red);
        EXPECT_EQ(paused.PixelFromTop(0, 0), dark);
        s->SetOverlay({});
    }
}
