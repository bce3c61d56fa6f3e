/*
 * Keeps plain records of GL objects and sizes for the shell's surfaces, and supplies the base
 * behaviour an engine adapter can override. A surface is created first, then paired with its
 * framebuffer, and only then bound as a render target, since binding reads the framebuffer and
 * size out of the record. Records live in one process-wide set, which decides whether a handle may
 * be refreshed or freed here. The screen size and the requested rendering size are held per engine
 * object and kept in step until a different size is requested. GL is touched only when binding a
 * target or copying to the system buffer, and both do nothing without a current context.
 */
#include "Classes/ShellEngine.h"

#include "Platform/GL/GLContext.h"

#include <GLES3/gl3.h>

#include <cstdio>
#include <set>

// The graphics device's side of the shell's surfaces, kept to what the shell needs: a record of the GL
// objects behind each handle, binding a pair as the render target and the copy of an offscreen target into
// the system buffer. The real devices replace it when they exist.
struct ShellRenderSurface
{
    bool isColor = true;
    unsigned texture = 0;
    unsigned renderbuffer = 0;
    unsigned width = 0;
    unsigned height = 0;
    // Shared by both kinds: a 32-bit colour buffer or a 24-bit depth buffer, depending on isColor.
    bool highDepth = false;
    int samples = 1;
    bool backBuffer = false;
    // Creation leaves this at 0, which GL takes as the default framebuffer, until
    // ShellSetBackBufferSurfacesGLES fills it in.
    unsigned framebuffer = 0;
};

ShellEngine* ShellEngine::s_Current = nullptr;

namespace
{
// The records the stand-in made and has not freed.
std::set<ShellRenderSurface*>& StandInSurfaces()
{
    static std::set<ShellRenderSurface*> s_Surfaces;
    return s_Surfaces;
}

ShellRenderSurface* NewStandInSurface(ShellRenderSurface* previous)
{
    // A handle missing from the set belongs to some other device, so it is left untouched and a
    // new record is made instead. The set compares addresses only, so the handle is not
    // dereferenced to find out.
    ShellRenderSurface* s = previous != nullptr && StandInSurfaces().count(previous) ? previous : new ShellRenderSurface;
    StandInSurfaces().insert(s);
    *s = ShellRenderSurface();
    // A refreshed record has lost its framebuffer as well, so the pair must be registered again
    // before it is bound.
    return s;
}
} // namespace

void ShellEngine::FreeStandInSurface(ShellRenderSurface* surface)
{
    // Erasing first makes the set the proof of ownership: a second call with the same pointer
    // finds nothing and deletes nothing.
    if (surface != nullptr && StandInSurfaces().erase(surface) != 0)
        delete surface;
}

ShellEngine::~ShellEngine()
{
    // Another engine may have been set as current meanwhile; that one must stay.
    if (s_Current == this)
        s_Current = nullptr;
}

bool ShellEngine::ShellWritePng(const std::string& path, const ImageRGBA8&, std::string* error)
{
    if (error)
        *error = "cannot write '" + path + "': no image coder";
    return false;
}

bool ShellEngine::ShellReadPng(const std::string& path, ImageRGBA8&, std::string* error)
{
    if (error)
        *error = "cannot read '" + path + "': no image coder";
    return false;
}

bool ShellEngine::ShellIsGLExtensionSupported(const char* name)
{
    GLContext* context = GLContext::GetCurrent();
    // Without a current context every extension counts as unsupported.
    return context && context->HasExtension(name);
}

void ShellEngine::ShellRequestResolution(unsigned width, unsigned height)
{
    printf("Requesting Resolution: %ux%u\n", width, height);
    m_RequestedWidth = (int)width;
    m_RequestedHeight = (int)height;
}

void ShellEngine::ShellTargetResolution(int& width, int& height)
{
    // Stays 0 by 0 until a request is made or the first surface size is taken over.
    width = m_RequestedWidth;
    height = m_RequestedHeight;
}

void ShellEngine::ShellUpdateSurfaceSize(unsigned width, unsigned height, int contentOrientation)
{
    // A full-screen request follows the view (a rotation must not keep the old shape).
    if ((unsigned)m_RequestedWidth == m_SurfaceWidth && (unsigned)m_RequestedHeight == m_SurfaceHeight)
    {
        // The test needs the old surface size, so it runs before the members below are
        // overwritten. With surface and request both 1024x768, a turn to 768x1024 moves the
        // request along; a request of 512x384 would stay. At the start both are 0 by 0, so the
        // first surface size becomes the request.
        m_RequestedWidth = (int)width;
        m_RequestedHeight = (int)height;
    }
    m_SurfaceWidth = width;
    m_SurfaceHeight = height;
    m_SurfaceOrientation = contentOrientation;
}

void ShellEngine::ShellSurfaceSize(unsigned& width, unsigned& height)
{
    width = m_SurfaceWidth;
    height = m_SurfaceHeight;
}

ShellRenderSurface* ShellEngine::ShellCreateRenderColorSurfaceGLES(int, ShellRenderSurface* previous,
                                                                   unsigned texture, unsigned renderbuffer,
                                                                   unsigned width, unsigned height, bool use32Bit,
                                                                   int samples, bool backBuffer)
{
    return CreateStandInColorSurface(previous, texture, renderbuffer, width, height, use32Bit, samples, backBuffer);
}

ShellRenderSurface* ShellEngine::ShellCreateRenderDepthSurfaceGLES(int, ShellRenderSurface* previous,
                                                                   unsigned renderbuffer, unsigned width,
                                                                   unsigned height, bool use24Bit, int samples,
                                                                   bool backBuffer)
{
    return CreateStandInDepthSurface(previous, renderbuffer, width, height, use24Bit, samples, backBuffer);
}

ShellRenderSurface* ShellEngine::CreateStandInColorSurface(ShellRenderSurface* previous, unsigned texture,
                                                           unsigned renderbuffer, unsigned width, unsigned height,
                                                           bool use32Bit, int samples, bool backBuffer)
{
    ShellRenderSurface* s = NewStandInSurface(previous);
    s->isColor = true;
    s->texture = texture;
    s->renderbuffer = renderbuffer;
    s->width = width;
    s->height = height;
    s->highDepth = use32Bit;
    s->samples = samples;
    s->backBuffer = backBuffer;
    return s;
}

ShellRenderSurface* ShellEngine::CreateStandInDepthSurface(ShellRenderSurface* previous, unsigned renderbuffer,
                                                           unsigned width, unsigned height, bool use24Bit,
                                                           int samples, bool backBuffer)
{
    ShellRenderSurface* s = NewStandInSurface(previous);
    // The texture keeps its reset value of 0, as depth is held in a renderbuffer only.
    s->isColor = false;
    s->renderbuffer = renderbuffer;
    s->width = width;
    s->height = height;
    s->highDepth = use24Bit;
    s->samples = samples;
    s->backBuffer = backBuffer;
    return s;
}

void ShellEngine::ShellDestroyRenderColorSurfaceGLES(int, ShellRenderSurface* surface)
{
    DestroyStandInSurface(surface);
}

void ShellEngine::ShellDestroyRenderDepthSurfaceGLES(int, ShellRenderSurface* surface)
{
    DestroyStandInSurface(surface);
}

void ShellEngine::DestroyStandInSurface(ShellRenderSurface* surface)
{
    // The back buffer pointers are dropped before the record goes, so neither is left dangling.
    // They are also dropped for a surface that FreeStandInSurface then declines to delete.
    if (surface == m_BackColor)
        m_BackColor = nullptr;
    if (surface == m_BackDepth)
        m_BackDepth = nullptr;
    FreeStandInSurface(surface);
}

void ShellEngine::ShellSetBackBufferSurfacesGLES(int, unsigned framebuffer, ShellRenderSurface* color,
                                                 ShellRenderSurface* depth)
{
    if (color)
        color->framebuffer = framebuffer;
    if (depth)
        depth->framebuffer = framebuffer;
}

void ShellEngine::ShellSetRenderTargetGLES(int, ShellRenderSurface* color, ShellRenderSurface* depth)
{
    // Either half of the pair will do, because registration gives both the same framebuffer;
    // colour wins when both are present.
    ShellRenderSurface* s = color ? color : depth;
    if (!s || !GLContext::GetCurrent())
        return;
    // Binds for drawing and reading alike, and the viewport covers the whole surface.
    glBindFramebuffer(GL_FRAMEBUFFER, s->framebuffer);
    glViewport(0, 0, (GLsizei)s->width, (GLsizei)s->height);
}

void ShellEngine::ShellSetMainBackBuffer(ShellRenderSurface* color, ShellRenderSurface* depth)
{
    m_BackColor = color;
    m_BackDepth = depth;
}

void ShellEngine::ShellBlitToBackBufferGLES(unsigned targetTexture, unsigned renderWidth,
                                            unsigned renderHeight, unsigned systemWidth, unsigned systemHeight)
{
    if (!targetTexture || !GLContext::GetCurrent())
        return;
    // Framebuffers are not shared between contexts, textures are: read through a framebuffer of our own.
    GLint draw = 0;
    // The copy goes to whatever is bound for drawing, so the caller must have bound the system
    // buffer already.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    GLuint read = 0;
    glGenFramebuffers(1, &read);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targetTexture, 0);
    // A blit is clipped by the scissor rectangle, so a leftover one would cut the picture; the
    // test is switched back on afterwards if it was on.
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    // Equal sizes copy pixel for pixel; otherwise, say 512x384 to 1024x768, linear filtering
    // smooths the scaling.
    bool same = renderWidth == systemWidth && renderHeight == systemHeight;
    glBlitFramebuffer(0, 0, (GLint)renderWidth, (GLint)renderHeight, 0, 0, (GLint)systemWidth, (GLint)systemHeight,
                      GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
    // Reading returns to the draw framebuffer, leaving both bindings on the same target, as
    // ShellSetRenderTargetGLES does. The temporary framebuffer is deleted, but the texture that
    // was attached to it lives on.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, (GLuint)draw);
    glDeleteFramebuffers(1, &read);
}
