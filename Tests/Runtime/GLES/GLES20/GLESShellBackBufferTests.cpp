#include <GLES3/gl3.h>

#include "Runtime/GLES/GLES20/RenderSurfacesGLES20.h"
#include "Tests/Runtime/GLES/GLES20/GLCallCounter.h"
#include "Tests/Support/GLESDeviceFixture.h"
#include "Tests/Support/ShellFramebufferObjects.h"

namespace
{
// The shell's own buffers (a colour texture, a packed depth renderbuffer and their framebuffer, as the shell
// makes for an offscreen target) registered as the back buffer of either GLES device.
class GLESShellBackBuffer : public GLES2DeviceTest, public testing::WithParamInterface<int>
{
protected:
    int DeviceVersion() const override { return GetParam(); }
    void SetUp() override
    {
        GLES2DeviceTest::SetUp();
        if (HasFatalFailure())
            return;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_TestTarget);
        // What GL has bound when the frame starts (the test's target) is not the back buffer.
        ASSERT_TRUE(shell.Create(32, GL_RGBA));
        texture = shell.texture;
        depth = shell.depth;
        framebuffer = shell.framebuffer;
    }
    void TearDown() override
    {
        shell.Delete();
        GLES2DeviceTest::TearDown();
    }
    // The pair the shell registers and makes the main back buffer, as its surface set-up does.
    void RegisterShellPair()
    {
        RenderSurfacesGLES20& surfaces = device->GetRenderSurfaces();
        color = surfaces.CreateBackBufferColorSurface(nullptr, texture, 0, 32, 32, true, 1, true);
        depthSurface = surfaces.CreateBackBufferDepthSurface(nullptr, 0, depth, 32, 32, true, 1, true);
        surfaces.RegisterFramebuffer(color, depthSurface, framebuffer);
        surfaces.ActivateBackBufferSurfaces(color, depthSurface);
    }
    void Frame(float r, float g, float b)
    {
        device->BeginFrame();
        device->SetViewport(0, 0, 32, 32);
        Clear(r, g, b);
        device->EndFrame();
    }
    uint32_t PixelOf(GLint fb)
    {
        GLint saved = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &saved);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(fb));
        uint8_t p[4] = {};
        glReadPixels(4, 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(saved));
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }

    ShellFramebufferObjects shell;
    GLuint texture = 0, depth = 0, framebuffer = 0;
    RenderSurfaceGLES20* color = nullptr;
    RenderSurfaceGLES20* depthSurface = nullptr;
    GLint m_TestTarget = 0;
};

// Frames draw into the framebuffer the shell registered, not into whatever GL has bound at frame start (on a
// headless context that was framebuffer 0, which does not exist there: every clear was a GL error).
TEST_P(GLESShellBackBuffer, FramesDrawIntoTheShellsFramebuffer)
{
    Clear(0, 0, 0);
    const uint32_t before = PixelOf(m_TestTarget);
    RegisterShellPair();
    Frame(1, 0, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(PixelOf(GLint(framebuffer)), 0xFF0000FFu);
    EXPECT_EQ(PixelOf(m_TestTarget), before) << "the frame reached another framebuffer";

    RenderSurfacesGLES20& surfaces = device->GetRenderSurfaces();
    EXPECT_EQ(surfaces.GetBackBufferColor()->width, 32);
    EXPECT_EQ(device->GetRenderSurfaces().GetSurfaceColorFormat(nullptr), kRTFormatARGB32);
    // A render texture's frame and back: the screen is the shell's framebuffer again.
    RenderSurfaceHandle target =
        device->CreateRenderColorSurface(device->CreateTextureID(), 8, 8, 1, 0, kTexDim2D, kRTFormatARGB32, 0);
    device->SetRenderTargets(1, &target, nullptr, 0, -1);
    Clear(0, 0, 1);
    RenderSurfaceHandle screen = device->GetBackBufferColorSurface();
    device->SetRenderTargets(1, &screen, device->GetBackBufferDepthSurface(), 0, -1);
    device->SetViewport(0, 0, 32, 32);
    Clear(0, 1, 0);
    EXPECT_EQ(PixelOf(GLint(framebuffer)), 0x00FF00FFu);
    device->DestroyRenderSurface(target);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The shell refreshes its records in place when it rebuilds its buffers, and owns their GL objects: neither
// freeing a record nor the device going away deletes the shell's texture or framebuffer.
TEST_P(GLESShellBackBuffer, RecordsAreRefreshedInPlaceAndTheShellKeepsItsObjects)
{
    RegisterShellPair();
    RenderSurfacesGLES20& surfaces = device->GetRenderSurfaces();
    EXPECT_EQ(surfaces.CreateBackBufferColorSurface(color, texture, 0, 16, 16, false, 1, true), color);
    EXPECT_EQ(color->width, 16);
    EXPECT_EQ(color->format, kRTFormatRGB565);
    EXPECT_EQ(device->LookupTextureName(TextureID(color->textureID)), texture);
    // A handle that is not one of the shell's records gets a new record instead of being written into.
    RenderSurfaceGLES20 foreign;
    RenderSurfaceGLES20* made = surfaces.CreateBackBufferColorSurface(&foreign, 0, 0, 4, 4, true, 1, true);
    EXPECT_NE(made, &foreign);
    EXPECT_EQ(foreign.width, 0);
    surfaces.FreeBackBufferSurface(made);

    surfaces.CreateBackBufferColorSurface(color, texture, 0, 32, 32, true, 1, true);
    surfaces.ActivateBackBufferSurfaces(color, depthSurface);
    Frame(0, 0, 1);
    EXPECT_EQ(PixelOf(GLint(framebuffer)), 0x0000FFFFu);

    const int id = color->textureID;
    surfaces.FreeBackBufferSurface(color);
    EXPECT_EQ(device->LookupTextureName(TextureID(id)), 0u);
    EXPECT_TRUE(glIsTexture(texture));
    SetGfxDevice(nullptr);
    device.reset(); // frees the depth record with the device
    EXPECT_TRUE(glIsTexture(texture));
    EXPECT_TRUE(glIsFramebuffer(framebuffer));
    EXPECT_TRUE(glIsRenderbuffer(depth));
}

// On the OpenGL ES 2 device a frame is cleared once: the camera's clear of the whole target (unscissored, or
// scissored to all of it as cameras do) stands in for the frame-start clear (each frame used to clear three
// times). The OpenGL ES 3 device clears everything at the frame's start over a 4096 x 4096 viewport, and the
// camera's clear then fills only what that one did not leave as asked (its colour). A frame whose first clear
// covers less still starts from a cleared target.
TEST_P(GLESShellBackBuffer, AFrameStartsOnAClearedTarget)
{
    RegisterShellPair();
    Frame(1, 0, 0);
    GLCallCounter& gl = GetGLCallCounter();
    struct ScissoredFrame
    {
        int scissor[4]; // width 0: no scissor
        std::vector<std::string> clears, clears3;
    };
    const ScissoredFrame kFrames[] = {
        {{0, 0, 0, 0}, {"4500@32x32"}, {"4500@4096x4096", "4000@32x32"}},
        {{0, 0, 32, 32}, {"4500@32x32"}, {"4500@4096x4096", "4000@32x32"}},
        {{0, 0, 8, 8}, {"4500@32x32", "4500@32x32"}, {"4500@4096x4096", "4500@32x32"}},
        {{1, 0, 31, 32}, {"4500@32x32", "4500@32x32"}, {"4500@4096x4096", "4500@32x32"}},
    };
    for (const ScissoredFrame& frame : kFrames)
    {
        SCOPED_TRACE(frame.scissor[2]);
        gl.Reset();
        device->BeginFrame();
        device->SetViewport(0, 0, 32, 32);
        if (frame.scissor[2] > 0)
            device->SetScissorRect(frame.scissor[0], frame.scissor[1], frame.scissor[2], frame.scissor[3]);
        Clear(0, 0, 1);
        device->DisableScissor();
        device->EndFrame();
        EXPECT_EQ(gl.clears, GetParam() == 3 ? frame.clears3 : frame.clears);
        EXPECT_EQ(PixelOf(GLint(framebuffer)), 0x0000FFFFu);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Cameras that clear a target nothing was drawn into since its last clear (an empty camera's full clear, then a
// camera that clears only depth) made the driver fill it again; a clear is made again once something could have
// changed what the last one left: a draw, another target's clear, other values or less than the whole target. On
// the OpenGL ES 3 device the frame-start clear (black, depth 1, stencil 0) is the last clear before the first, and
// a clear left with nothing to clear still reaches the GL with no bits.
TEST_P(GLESShellBackBuffer, ClearsWithNothingDrawnBetweenAreMadeOnce)
{
    RegisterShellPair();
    Frame(1, 0, 0);
    GLCallCounter& gl = GetGLCallCounter();
    const float blue[4] = {0, 0, 1, 1};
    const float red[4] = {1, 0, 0, 1};
    enum Between
    {
        kNothing,
        kDraw,
        kOtherTarget,
        kScissored,
    };
    struct Sequence
    {
        const char* name;
        Between between;
        uint32_t secondFlags;
        const float* secondColor;
        float secondDepth;
        std::vector<std::string> clears, clears3;
        uint32_t pixel;
    };
    const Sequence kSequences[] = {
        {"depth after all", kNothing, kGfxClearDepth | kGfxClearStencil, blue, 1.0f, {"4500@32x32"},
         {"4000@32x32", "0@32x32"}, 0x0000FFFFu},
        {"all again", kNothing, kGfxClearAll, blue, 1.0f, {"4500@32x32"}, {"4000@32x32", "0@32x32"}, 0x0000FFFFu},
        {"other colour", kNothing, kGfxClearAll, red, 1.0f, {"4500@32x32", "4000@32x32"},
         {"4000@32x32", "4000@32x32"}, 0xFF0000FFu},
        {"other depth", kNothing, kGfxClearDepth, blue, 0.5f, {"4500@32x32", "100@32x32"},
         {"4000@32x32", "100@32x32"}, 0x0000FFFFu},
        {"after a draw", kDraw, kGfxClearDepth | kGfxClearStencil, blue, 1.0f, {"4500@32x32", "500@32x32"},
         {"4000@32x32", "500@32x32"}, 0xFFFFFFFFu},
        {"after another target", kOtherTarget, kGfxClearDepth | kGfxClearStencil, blue, 1.0f,
         {"4500@32x32", "4500@8x8", "500@32x32"}, {"4000@32x32", "4500@8x8", "500@32x32"}, 0x0000FFFFu},
        {"scissored", kScissored, kGfxClearDepth | kGfxClearStencil, blue, 1.0f, {"4500@32x32", "500@32x32"},
         {"4000@32x32", "500@32x32"}, 0x0000FFFFu},
    };
    // White from x to the right edge; the pixel read back is on the left.
    auto DrawQuad = [&](float x) {
        device->ImmediateColor(1, 1, 1, 1);
        device->ImmediateBegin(kPrimitiveQuads);
        device->ImmediateVertex(x, -1, 0);
        device->ImmediateVertex(1, -1, 0);
        device->ImmediateVertex(1, 1, 0);
        device->ImmediateVertex(x, 1, 0);
        device->ImmediateEnd();
    };
    RenderSurfaceHandle other =
        device->CreateRenderColorSurface(device->CreateTextureID(), 8, 8, 1, 0, kTexDim2D, kRTFormatARGB32, 0);
    RenderSurfaceHandle otherDepth = device->CreateRenderDepthSurface(TextureID(), 8, 8, 1, kTexDim2D, 2, 0);
    // Making the texture bound it on unit 0; the quads set no texture combiners of their own to say none is used.
    device->InvalidateState();
    for (const Sequence& sequence : kSequences)
    {
        SCOPED_TRACE(sequence.name);
        device->BeginFrame();
        gl.Reset();
        device->SetViewport(0, 0, 32, 32);
        device->Clear(kGfxClearAll, blue, 1.0f, 0);
        if (sequence.between == kDraw)
            DrawQuad(-1.0f);
        else if (sequence.between == kOtherTarget)
        {
            device->SetRenderTargets(1, &other, otherDepth, 0, -1);
            device->SetViewport(0, 0, 8, 8);
            device->Clear(kGfxClearAll, red, 1.0f, 0);
            RenderSurfaceHandle screen = device->GetBackBufferColorSurface();
            device->SetRenderTargets(1, &screen, device->GetBackBufferDepthSurface(), 0, -1);
            device->SetViewport(0, 0, 32, 32);
        }
        else if (sequence.between == kScissored)
            device->SetScissorRect(0, 0, 16, 32);
        device->Clear(sequence.secondFlags, sequence.secondColor, sequence.secondDepth, 0);
        device->DisableScissor();
        DrawQuad(0.5f); // the next camera's draw, which makes a depth clear that waits for it
        device->EndFrame();
        EXPECT_EQ(gl.clears, GetParam() == 3 ? sequence.clears3 : sequence.clears);
        EXPECT_EQ(PixelOf(GLint(framebuffer)), sequence.pixel);
    }
    device->DestroyRenderSurface(other);
    device->DestroyRenderSurface(otherDepth);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(BothDevices, GLESShellBackBuffer, testing::Values(2, 3),
                         [](const testing::TestParamInfo<int>& info) { return "GLES" + std::to_string(info.param); });
} // namespace
