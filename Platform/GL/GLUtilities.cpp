/*
 * Helpers for looking up GL functions, naming and reporting GL errors, and reading pixels into an
 * image. The reader checks its input and the read framebuffer first, then saves the pack state,
 * reads, and restores it. It uses whatever read framebuffer is bound, so the caller binds the
 * source beforehand.
 */
#include "Platform/GL/GLUtilities.h"

#include "Platform/GL/GLContext.h"
#include "Platform/Image/ImageRGBA8.h"
#include "Platform/System/PlatformLibrary.h"

#include <EGL/egl.h>

#include <GLES3/gl3.h>

#include <cstdio>

// Symbols already loaded into the process come first; EGL is asked only for names not found there,
// such as extension functions.
void* LookupGLEntryPoint(const char* name)
{
    void* address = PlatformLibrarySymbol(PlatformProcessLibrary(), name);
    if (address == nullptr)
        address = reinterpret_cast<void*>(eglGetProcAddress(name));
    return address;
}

const char* GLErrorName(unsigned error)
{
    switch (error)
    {
    case GL_NO_ERROR: return "GL_NO_ERROR";
    case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
    default: return "unknown GL error";
    }
}

unsigned GLReportErrors(const char* file, int line)
{
    unsigned first = 0;
    // Bounded: a lost context can answer an error forever.
    for (int i = 0; i < 16; ++i)
    {
        GLenum error = glGetError();
        if (error == GL_NO_ERROR)
            break;
        // Every error read is printed, but the first is the one returned, as later ones are often
        // its consequences. The result is 0 when there was none.
        if (!first)
            first = error;
        fprintf(stderr, "OpenGLES error 0x%04X in %s:%i\n", error, file, line);
    }
    return first;
}

bool GLReadPixelsRGBA8(int x, int y, int width, int height, ImageRGBA8& out, std::string* error)
{
    if (!GLContext::GetCurrent())
    {
        if (error)
            *error = "cannot read pixels: no GL context is current";
        return false;
    }
    if (width <= 0 || height <= 0 || x < 0 || y < 0)
    {
        if (error)
            *error = "cannot read pixels: empty or negative rectangle";
        return false;
    }
    while (glGetError() != GL_NO_ERROR)
    {
    }
    GLenum status = glCheckFramebufferStatus(GL_READ_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
    {
        if (error)
        {
            char buf[96];
            snprintf(buf, sizeof buf, "cannot read pixels: read framebuffer incomplete (0x%04X)", status);
            *error = buf;
        }
        return false;
    }
    // Resized only after all the checks, so a call rejected above leaves the caller's image as it
    // was.
    out.Resize((uint32_t)width, (uint32_t)height, ImageRGBA8::kBottomUp);
    // Pack state left by other code (a bound pack buffer, a row length) would send the pixels elsewhere or
    // write past the end of our buffer, so it is neutralised for the read and put back afterwards.
    const GLenum packParameters[] = {GL_PACK_ALIGNMENT, GL_PACK_ROW_LENGTH, GL_PACK_SKIP_ROWS, GL_PACK_SKIP_PIXELS};
    // These are GL's initial values, so a query that fails still leaves something valid to
    // restore.
    GLint saved[4] = {4, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
        glGetIntegerv(packParameters[i], &saved[i]);
    GLint packBuffer = 0;
    glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &packBuffer);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    // Rows must be packed tightly to match the image: at width 3 a row is 12 bytes, and a leftover
    // alignment of 8 would pad it to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    for (int i = 0; i < 4; ++i)
        glPixelStorei(packParameters[i], saved[i]);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, (GLuint)packBuffer);
    GLenum e = glGetError();
    if (e != GL_NO_ERROR)
    {
        if (error)
            *error = std::string("glReadPixels failed: ") + GLErrorName(e);
        // The image is emptied on failure, so the caller cannot mistake unread memory for a
        // picture.
        out = ImageRGBA8();
        return false;
    }
    return true;
}
