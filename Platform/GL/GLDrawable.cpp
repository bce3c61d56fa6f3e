/*
 * Gives a colour renderbuffer its storage, shows it in a window and reads it back. AllocateStorage
 * has to succeed first: it remembers the bound renderbuffer and the size it was given, and Present
 * and ReadPixels work from those remembered values. Both wrap the renderbuffer in a temporary read
 * framebuffer; Present blits it into the window's back buffer before swapping, while without a
 * window it only swaps the context. Each operation needs a current context and reports failure
 * through a bool and an optional text.
 */
#include "Platform/GL/GLDrawable.h"

#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLUtilities.h"
#include "Platform/GL/GLWindow.h"
#include "Platform/Image/ImageRGBA8.h"

#include <GLES3/gl3.h>

#include <cstdio>

namespace
{
// Framebuffer objects are not shared between contexts, so each present or read makes a short-lived one
// around the (shared) renderbuffer in whatever context is current.
class ScopedReadFramebuffer
{
public:
    explicit ScopedReadFramebuffer(unsigned renderbuffer)
    {
        // Both bindings are saved although only the read one changes here, because Present also
        // rebinds the draw framebuffer while this object lives.
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &m_PreviousRead);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &m_PreviousDraw);
        glGenFramebuffers(1, &m_Framebuffer);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Framebuffer);
        glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    }
    ~ScopedReadFramebuffer()
    {
        // The old bindings go back before the delete, since deleting a framebuffer that is still
        // bound resets its binding to 0.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, (GLuint)m_PreviousRead);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, (GLuint)m_PreviousDraw);
        glDeleteFramebuffers(1, &m_Framebuffer);
    }
    GLenum Status() const { return glCheckFramebufferStatus(GL_READ_FRAMEBUFFER); }

private:
    GLuint m_Framebuffer = 0;
    GLint m_PreviousRead = 0;
    GLint m_PreviousDraw = 0;
};

// Returns false in every case, so a caller can set the text and leave in one statement.
bool Fail(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
    return false;
}
} // namespace

// Changes only the requested size. Existing storage keeps its pixels and its m_StorageWidth and
// m_StorageHeight until AllocateStorage runs again.
void GLDrawable::SetSize(uint32_t width, uint32_t height)
{
    m_Width = width;
    m_Height = height;
}

unsigned GLDrawable::GetInternalFormat() const
{
    return m_Format == kRGB565 ? GL_RGB565 : GL_RGBA8;
}

bool GLDrawable::AllocateStorage(std::string* error)
{
    if (!GLContext::GetCurrent())
        return Fail(error, "cannot allocate drawable storage: no GL context is current");
    GLint bound = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
    if (bound == 0)
        return Fail(error, "cannot allocate drawable storage: no renderbuffer is bound");
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    // Checking against the driver's limit also keeps the sizes within the range of the signed
    // GLsizei casts below.
    if (m_Width == 0 || m_Height == 0 || m_Width > (uint32_t)maxSize || m_Height > (uint32_t)maxSize)
        return Fail(error, "cannot allocate drawable storage of " + std::to_string(m_Width) + "x" +
                               std::to_string(m_Height) + " (limit " + std::to_string(maxSize) + ")");
    // Errors left by earlier calls are drained, so the check after the allocation reports that
    // call alone.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    glRenderbufferStorage(GL_RENDERBUFFER, GetInternalFormat(), (GLsizei)m_Width, (GLsizei)m_Height);
    GLenum e = glGetError();
    if (e != GL_NO_ERROR)
        return Fail(error, std::string("cannot allocate drawable storage: ") + GLErrorName(e));
    // Recorded only after success; a failed allocation leaves the previous renderbuffer name and
    // sizes in place.
    m_Renderbuffer = (unsigned)bound;
    m_StorageWidth = m_Width;
    m_StorageHeight = m_Height;
    return true;
}

void GLDrawable::ReleaseStorage()
{
    // Without a current context, or when the name is no longer a renderbuffer, the GL part is
    // skipped and only the fields are cleared. Storage of 0x0 drops the pixels but keeps the name
    // valid.
    if (m_Renderbuffer && GLContext::GetCurrent() && glIsRenderbuffer(m_Renderbuffer))
    {
        GLint previous = 0;
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &previous);
        glBindRenderbuffer(GL_RENDERBUFFER, m_Renderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GetInternalFormat(), 0, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, (GLuint)previous);
    }
    m_Renderbuffer = 0;
    m_StorageWidth = 0;
    m_StorageHeight = 0;
}

bool GLDrawable::Present(std::string* error)
{
    GLContext* context = GLContext::GetCurrent();
    if (!context)
        return Fail(error, "cannot present: no GL context is current");
    if (m_Window && context->GetWindow() != m_Window)
        return Fail(error, "cannot present: the current context does not belong to the drawable's window");
    if (!m_Renderbuffer || !glIsRenderbuffer(m_Renderbuffer))
        return Fail(error, "cannot present: the drawable has no renderbuffer storage");
    if (m_Window)
    {
        int targetWidth = 0, targetHeight = 0;
        m_Window->GetDrawableSize(targetWidth, targetHeight);
        {
            // The inner scope ends before the swap, so the temporary framebuffer is gone and the
            // caller's bindings are back by then.
            ScopedReadFramebuffer source(m_Renderbuffer);
            if (source.Status() != GL_FRAMEBUFFER_COMPLETE)
                return Fail(error, "cannot present: the drawable's renderbuffer is not a complete colour buffer");
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            // The scissor and rasterizer discard also cut blits; a frame must come out whole whatever the
            // engine left enabled.
            GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST), discard = glIsEnabled(GL_RASTERIZER_DISCARD);
            glDisable(GL_SCISSOR_TEST);
            glDisable(GL_RASTERIZER_DISCARD);
            // An 800x600 frame in an 800x600 window is copied pixel for pixel with GL_NEAREST; in
            // a 1600x1200 window it is stretched with GL_LINEAR.
            bool sameSize = (uint32_t)targetWidth == m_StorageWidth && (uint32_t)targetHeight == m_StorageHeight;
            glBlitFramebuffer(0, 0, (GLint)m_StorageWidth, (GLint)m_StorageHeight, 0, 0, targetWidth, targetHeight,
                              GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
            if (scissor)
                glEnable(GL_SCISSOR_TEST);
            if (discard)
                glEnable(GL_RASTERIZER_DISCARD);
        }
    }
    if (!context->SwapBuffers(error))
        return false;
    // Reached only after a successful swap, so failed presents are not counted.
    ++m_PresentCount;
    return true;
}

bool GLDrawable::ReadPixels(ImageRGBA8& out, std::string* error) const
{
    if (!GLContext::GetCurrent())
        return Fail(error, "cannot read the drawable: no GL context is current");
    if (!m_Renderbuffer || !glIsRenderbuffer(m_Renderbuffer))
        return Fail(error, "cannot read the drawable: it has no renderbuffer storage");
    ScopedReadFramebuffer source(m_Renderbuffer);
    // Reads with the storage size, not the requested one: after allocating 640x480 and calling
    // SetSize(800, 600), this still reads 640x480. The pixels come from the framebuffer that
    // source has just bound.
    return GLReadPixelsRGBA8(0, 0, (int)m_StorageWidth, (int)m_StorageHeight, out, error);
}
