#include <GLES3/gl3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/GLES/GLES20/RenderSurfacesGLES20.h"
#include "Runtime/GLES/GLES30/ExternalSurfacesGLES30.h"
#include "Runtime/GLES/GLES30/FramebufferCacheGLES30.h"
#include "Runtime/GLES/GLES30/FramebufferObjectGLES30.h"
#include "Runtime/GLES/GLES30/RenderSurfaceGLES30.h"
#include "Tests/Runtime/GLES/GLES20/GLCallCounter.h"
#include "Tests/Support/GLESDeviceFixture.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ShellFramebufferObjects.h"

namespace
{
class GLES3RenderSurfaces : public GLES2DeviceTest
{
protected:
    int DeviceVersion() const override { return 3; }
    FramebufferCacheGLES30& Cache() { return static_cast<FramebufferCacheGLES30&>(device->GetRenderSurfaces()); }
    RenderSurfaceGLES30* Surface(RenderSurfaceHandle handle) { return Cache().AsGLES30(SurfaceFromHandle(handle)); }
    RenderSurfaceHandle Color(int samples = 1, RenderTextureFormat format = kRTFormatARGB32)
    {
        return device->CreateRenderColorSurface(device->CreateTextureID(), 8, 8, samples, 0, kTexDim2D, format, 0);
    }
    void ToBackBuffer()
    {
        RenderSurfaceHandle back = device->GetBackBufferColorSurface();
        device->SetRenderTargets(1, &back, device->GetBackBufferDepthSurface(), 0, -1);
    }
    GLint Bound()
    {
        GLint name = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &name);
        return name;
    }
    uint8_t FirstRed()
    {
        uint8_t pixels[4 * 4 * 4] = {};
        EXPECT_TRUE(device->CaptureScreenshot(0, 0, 2, 2, pixels));
        return pixels[0];
    }
};

// Each request picks the kind of GL object it can be drawn into: multisampled colour with a texture id is a render
// buffer (a texture cannot hold the samples), depth of 2 samples or more too, a depth-only target's colour (and
// a colour-only target's depth) is a dummy, and a dimension that cannot be attached is refused.
TEST_F(GLES3RenderSurfaces, RequestsBecomeTheKindTheyCanBeDrawnInto)
{
    using K = RenderSurfaceGLES30::Kind;
    struct Case
    {
        const char* name;
        bool color, texture;
        int samples;
        TextureDimension dim;
        uint32_t flags;
        int depthFormat;
        int kind; // -1: refused
        unsigned internalFormat;
    } cases[] = {
        {"texture", true, true, 1, kTexDim2D, 0, 0, K::kTexture2D, GL_RGBA8},
        {"sRGB texture", true, true, 1, kTexDim2D, RenderSurfaceGLES20::kSRGB, 0, K::kTexture2D, GL_SRGB8_ALPHA8},
        {"multisampled with a texture id", true, true, 4, kTexDim2D, 0, 0, K::kRenderBuffer, GL_RGBA8},
        {"no texture id", true, false, 1, kTexDim2D, 0, 0, K::kRenderBuffer, GL_RGBA8},
        {"cube texture", true, true, 1, kTexDimCUBE, 0, 0, K::kTextureCube, GL_RGBA8},
        {"cube render buffer", true, false, 1, kTexDimCUBE, 0, 0, K::kRenderBufferCube, GL_RGBA8},
        {"volume", true, true, 1, kTexDim3D, 0, 0, -1, 0},
        {"no buffer", true, true, 1, kTexDim2D, 0x40, 0, K::kDummy, 0},
        {"depth texture", false, true, 1, kTexDim2D, 0, 2, K::kTexture2D, GL_DEPTH24_STENCIL8},
        {"16-bit depth", false, true, 1, kTexDim2D, 0, 1, K::kTexture2D, GL_DEPTH24_STENCIL8},
        {"shadow map", false, true, 1, kTexDim2D, RenderSurfaceGLES20::kShadowCompare, 1, K::kTexture2D,
         GL_DEPTH_COMPONENT16},
        {"multisampled depth", false, true, 4, kTexDim2D, 0, 2, K::kRenderBuffer, GL_DEPTH24_STENCIL8},
        {"no depth", false, true, 1, kTexDim2D, 0, 0, K::kDummy, 0},
    };
    for (const Case& c : cases)
    {
        const TextureID id = c.texture ? device->CreateTextureID() : TextureID();
        RenderSurfaceHandle s =
            c.color ? device->CreateRenderColorSurface(id, 8, 8, c.samples, 0, c.dim, kRTFormatARGB32, c.flags)
                    : device->CreateRenderDepthSurface(id, 8, 8, c.samples, c.dim, c.depthFormat, c.flags);
        if (c.kind < 0)
        {
            EXPECT_EQ(s, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(int(Surface(s)->kind), c.kind) << c.name;
        EXPECT_EQ(Surface(s)->internalFormat, c.internalFormat) << c.name;
        // The handle is the common part of the surface object, which callers read without knowing the device.
        EXPECT_EQ(static_cast<RenderSurfaceBase*>(Surface(s)), s) << c.name;
        EXPECT_EQ(s->width, 8) << c.name;
        EXPECT_EQ(s->colorSurface, c.color) << c.name;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.name;
        device->DestroyRenderSurface(s);
    }
}

// A shadow map samples as a comparison with the reference, less or equal passing.
TEST_F(GLES3RenderSurfaces, AShadowMapComparesWithTheReference)
{
    const TextureID id = device->CreateTextureID();
    RenderSurfaceHandle shadow =
        device->CreateRenderDepthSurface(id, 8, 8, 1, kTexDim2D, 1, RenderSurfaceGLES20::kShadowCompare);
    ASSERT_NE(shadow, nullptr);
    glBindTexture(GL_TEXTURE_2D, device->LookupTextureName(id));
    GLint mode = 0, func = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, &mode);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, &func);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(mode, GL_COMPARE_REF_TO_TEXTURE);
    EXPECT_EQ(func, GL_LEQUAL);
    device->DestroyRenderSurface(shadow);
}

// The same surfaces again make no new framebuffer and no bind; every colour slot of a target is drawn into (the
// framebuffers had only their first slot as draw buffer, so the second colour of a target never changed).
TEST_F(GLES3RenderSurfaces, FramebuffersAreMadeOnceAndDrawIntoEverySlot)
{
    RenderSurfaceHandle colors[2] = {Color(), Color()};
    GLCallCounter& gl = GetGLCallCounter();
    gl.Reset();
    for (int i = 0; i < 2; ++i)
    {
        device->SetRenderTargets(2, colors, nullptr, 0, -1);
        Clear(1, 0, 0);
    }
    EXPECT_EQ(gl.Count("glGenFramebuffers"), 1);
    EXPECT_EQ(gl.Count("glBindFramebuffer"), 3); // made (bound, the previous binding restored), then bound once
    GLint second = 0;
    glGetIntegerv(GL_DRAW_BUFFER1, &second);
    EXPECT_EQ(second, GL_COLOR_ATTACHMENT1);
    device->SetRenderTargets(1, &colors[1], nullptr, 0, -1);
    EXPECT_EQ(FirstRed(), 255);
    ToBackBuffer();
    device->DestroyRenderSurface(colors[0]);
    device->DestroyRenderSurface(colors[1]);
}

// Destroying a surface of the current target switches to the back buffer before its framebuffer is deleted, so
// GL is never left drawing into a deleted framebuffer.
TEST_F(GLES3RenderSurfaces, DestroyingTheCurrentTargetSwitchesToTheBackBufferFirst)
{
    ToBackBuffer();
    Clear(0, 0, 0);
    const GLint back = Bound();
    RenderSurfaceHandle color = Color();
    device->SetRenderTargets(1, &color, nullptr, 0, -1);
    Clear(1, 0, 0);
    const GLint framebuffer = Bound();
    ASSERT_NE(framebuffer, back);
    LogCapture log;
    device->DestroyRenderSurface(color);
    EXPECT_EQ(color, nullptr);
    EXPECT_EQ(Bound(), back);
    EXPECT_FALSE(glIsFramebuffer(GLuint(framebuffer)));
    EXPECT_EQ(device->GetActiveRenderColorSurface(0), device->GetBackBufferColorSurface());
}

// A render buffer cube draws into the render buffer of the face asked for, and each face has its own.
TEST_F(GLES3RenderSurfaces, CubeRenderBuffersDrawIntoTheFaceAskedFor)
{
    RenderSurfaceHandle cube =
        device->CreateRenderColorSurface(TextureID(), 8, 8, 1, 0, kTexDimCUBE, kRTFormatARGB32, 0);
    ASSERT_NE(cube, nullptr);
    const float colors[2][4] = {{1, 0, 0, 1}, {0, 0, 1, 1}};
    for (int face = 0; face < 2; ++face)
    {
        device->SetRenderTargets(1, &cube, nullptr, 0, face);
        device->Clear(kGfxClearColor, colors[face], 1.0f, 0);
    }
    device->SetRenderTargets(1, &cube, nullptr, 0, 0);
    EXPECT_EQ(FirstRed(), 255);
    device->SetRenderTargets(1, &cube, nullptr, 0, 1);
    EXPECT_EQ(FirstRed(), 0);
    auto* surface = static_cast<RenderBufferCubeGLES30*>(Surface(cube));
    EXPECT_NE(surface->faces[0]->renderbuffer, surface->faces[1]->renderbuffer);
    ToBackBuffer();
    device->DestroyRenderSurface(cube);
}

// The shell's buffers: its texture and render buffer wrapped as surfaces, its framebuffer registered for them and
// made the back buffer, which frames then draw into. A record given back is refreshed in place (or replaced when it
// wraps the other kind of object now), and neither freeing records nor the device deletes the shell's objects.
TEST_F(GLES3RenderSurfaces, TheShellsObjectsBecomeTheBackBufferAndStayTheShells)
{
    ShellFramebufferObjects shell;
    ASSERT_TRUE(shell.Create(16, GL_RGBA8));
    const GLuint texture = shell.texture, depth = shell.depth, framebuffer = shell.framebuffer;
    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 16, 16);

    RenderSurfaceHandle color = CreateExternalColorSurfaceGLES30(nullptr, texture, 0, 16, 16, true, 1, true);
    RenderSurfaceHandle depthSurface = CreateExternalDepthSurfaceGLES30(nullptr, 0, depth, 16, 16, true, 1, true);
    ASSERT_NE(color, nullptr);
    ASSERT_NE(depthSurface, nullptr);
    EXPECT_EQ(Surface(color)->kind, RenderSurfaceGLES30::kTexture2D);
    EXPECT_EQ(Surface(depthSurface)->internalFormat, unsigned(GL_DEPTH24_STENCIL8));
    CreateExternalFramebufferGLES30(color, depthSurface, framebuffer);
    SetBackBufferGLES30(color, depthSurface, true);
    EXPECT_EQ(SurfaceFromHandle(device->GetBackBufferColorSurface())->width, 16);
    device->BeginFrame();
    device->SetViewport(0, 0, 16, 16);
    Clear(0, 1, 0);
    EXPECT_EQ(Bound(), GLint(framebuffer));
    GLint drawBuffer = 0;
    glGetIntegerv(GL_DRAW_BUFFER0, &drawBuffer);
    EXPECT_EQ(drawBuffer, GL_COLOR_ATTACHMENT0);
    device->EndFrame();

    const int id = SurfaceFromHandle(color)->textureID;
    EXPECT_EQ(CreateExternalColorSurfaceGLES30(color, texture, 0, 8, 8, false, 1, true), color);
    EXPECT_EQ(Surface(color)->internalFormat, unsigned(GL_RGB565));
    RenderSurfaceHandle replaced = CreateExternalColorSurfaceGLES30(color, 0, renderbuffer, 16, 16, true, 1, true);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(Surface(replaced)->kind, RenderSurfaceGLES30::kRenderBuffer);
    EXPECT_EQ(SurfaceFromHandle(replaced)->textureID, id);
    DestroyExternalSurfaceGLES30(replaced);
    SetGfxDevice(nullptr);
    device.reset(); // frees the depth record with the device
    EXPECT_TRUE(glIsTexture(texture));
    EXPECT_TRUE(glIsRenderbuffer(renderbuffer));
    EXPECT_TRUE(glIsRenderbuffer(depth));
    EXPECT_TRUE(glIsFramebuffer(framebuffer));
    glDeleteRenderbuffers(1, &renderbuffer);
    shell.Delete();
}
// One record per combination of attachments, ordered by colour count, depth, face, then the colours; the
// current record follows the bound target, and destroying a surface drops every record that held it.
TEST_F(GLES3RenderSurfaces, RecordsFollowTheirSurfaces)
{
    RenderSurfaceGLES20* a = reinterpret_cast<RenderSurfaceGLES20*>(uintptr_t(0x1000));
    RenderSurfaceGLES20* b = reinterpret_cast<RenderSurfaceGLES20*>(uintptr_t(0x2000));
    const auto make = [](int count, RenderSurfaceGLES20* c0, RenderSurfaceGLES20* depth, int face) {
        FramebufferAttachmentsGLES30 d;
        d.colorCount = count;
        d.colors[0] = c0;
        d.depth = depth;
        d.face = face;
        return d;
    };
    struct Case
    {
        const char* name;
        FramebufferAttachmentsGLES30 less, more;
    } cases[] = {
        {"count before depth", make(1, b, b, 5), make(2, a, a, -1)},
        {"depth before face", make(1, b, a, 5), make(1, a, b, -1)},
        {"face before colours", make(1, b, a, -1), make(1, a, a, 0)},
        {"colours last", make(1, a, a, 0), make(1, b, a, 0)},
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(c.less < c.more) << c.name;
        EXPECT_FALSE(c.more < c.less) << c.name;
    }

    RenderSurfaceHandle color = Color(), other = Color();
    const size_t before = Cache().GetRecordCount();
    for (int i = 0; i < 2; ++i)
    {
        device->SetRenderTargets(1, &color, nullptr, 0, -1);
        Clear(1, 0, 0);
    }
    FramebufferObjectGLES30* record = Cache().GetCurrentRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->attachments.colors[0], SurfaceFromHandle(color));
    EXPECT_EQ(GLint(record->name), Bound());
    EXPECT_EQ(Cache().GetRecordCount(), before + 1);
    device->ResolveColorSurface(color, other); // the one-colour record of `other` as well
    EXPECT_EQ(Cache().GetRecordCount(), before + 2);
    EXPECT_EQ(Cache().GetCurrentRecord(), record);
    LogCapture log;
    device->DestroyRenderSurface(color);
    EXPECT_EQ(Cache().GetRecordCount(), before + 1);
    EXPECT_TRUE(Cache().IsBackBufferRecord(Cache().GetCurrentRecord()));
    device->DestroyRenderSurface(other);
    EXPECT_EQ(Cache().GetRecordCount(), before);
}

// The device's back buffer is stood for by two dummies, which the shell's pair sizes; binding the back buffer
// binds the pair's framebuffer as the shell set it, also after a grab went through other framebuffers.
TEST_F(GLES3RenderSurfaces, TheBackBufferIsTwoDummiesAndTheShellsRecord)
{
    for (RenderSurfaceHandle h : {device->GetBackBufferColorSurface(), device->GetBackBufferDepthSurface()})
    {
        RenderSurfaceGLES30* dummy = Surface(h);
        ASSERT_NE(dummy, nullptr);
        EXPECT_EQ(dummy->kind, RenderSurfaceGLES30::kDummy);
        EXPECT_TRUE(dummy->backBuffer);
        EXPECT_EQ(dummy->colorSurface, h == device->GetBackBufferColorSurface());
    }
    ShellFramebufferObjects shell;
    ASSERT_TRUE(shell.Create(16, GL_RGBA8));
    RenderSurfaceHandle color = CreateExternalColorSurfaceGLES30(nullptr, shell.texture, 0, 16, 16, true, 1, true);
    RenderSurfaceHandle depth = CreateExternalDepthSurfaceGLES30(nullptr, 0, shell.depth, 12, 12, true, 1, true);
    CreateExternalFramebufferGLES30(color, depth, shell.framebuffer);
    SetBackBufferGLES30(color, depth, true);
    EXPECT_EQ(Surface(device->GetBackBufferColorSurface())->width, 16);
    EXPECT_EQ(Surface(device->GetBackBufferDepthSurface())->width, 12);
    device->SetViewport(0, 0, 16, 16);
    Clear(0, 1, 0);
    FramebufferObjectGLES30* back = Cache().GetBackBufferRecord();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->name, shell.framebuffer);
    EXPECT_EQ(Cache().GetCurrentRecord(), back);

    RenderSurfaceHandle target = Color();
    device->GrabIntoRenderTexture(target, nullptr, 4, 4, 4, 4); // through a temporary: not at the origin
    EXPECT_EQ(Bound(), GLint(shell.framebuffer));
    device->SetRenderTargets(1, &target, nullptr, 0, -1);
    EXPECT_EQ(FirstRed(), 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Cache().BindBackBuffer();
    EXPECT_EQ(Bound(), GLint(shell.framebuffer));
    ToBackBuffer();
    device->DestroyRenderSurface(target);
    DestroyExternalSurfaceGLES30(color);
    DestroyExternalSurfaceGLES30(depth);
    EXPECT_EQ(Cache().GetBackBufferRecord(), back); // the stand-ins' record outlives the shell's pair
    shell.Delete();
}
} // namespace
