/*
 * Sits between the program's GL calls and the driver, tallying each wrapped call by name before
 * passing it on with its arguments unchanged. The linker's wrap option sends a call to glX to
 * __wrap_glX and resolves __real_glX to the driver's function, so callers need no change. The
 * wrappers share one counter, which tests reset and then read. A few wrappers also keep their last
 * arguments, and the clear record depends on the viewport stored by an earlier call.
 */
#include "Tests/Runtime/GLES/GLES20/GLCallCounter.h"

#include <GLES2/gl2.h>

#include <cstdio>

GLCallCounter& GetGLCallCounter()
{
    // Built on the first call, so a wrapper can run at any time, even during static
    // initialisation. Only the construction is guarded by the language: the updates take no lock,
    // so GL calls must not come from two threads at once.
    static GLCallCounter s_Counter;
    return s_Counter;
}

namespace
{
void Note(const char* name)
{
    // The first call of a name inserts it with 0 and then raises it to 1.
    ++GetGLCallCounter().calls[name];
}
} // namespace

// The wrapped functions: count, then call the driver's.
#define GRUM_GL_WRAP(name, params, args)                                                                               \
    extern "C" void __real_##name params;                                                                              \
    extern "C" void __wrap_##name params                                                                               \
    {                                                                                                                  \
        Note(#name);                                                                                                   \
        __real_##name args;                                                                                            \
    }

// Both lists need their own parentheses, as they are pasted straight after the function names. The
// macro declares the functions itself, so the GL header only has to supply the types. It fits only
// functions that return void.
GRUM_GL_WRAP(glEnable, (GLenum cap), (cap))
GRUM_GL_WRAP(glDisable, (GLenum cap), (cap))
GRUM_GL_WRAP(glFinish, (), ())
GRUM_GL_WRAP(glBlendFuncSeparate, (GLenum a, GLenum b, GLenum c, GLenum d), (a, b, c, d))
GRUM_GL_WRAP(glBlendEquationSeparate, (GLenum a, GLenum b), (a, b))
GRUM_GL_WRAP(glDepthFunc, (GLenum f), (f))
GRUM_GL_WRAP(glDepthMask, (GLboolean f), (f))
GRUM_GL_WRAP(glCullFace, (GLenum f), (f))
GRUM_GL_WRAP(glPolygonOffset, (GLfloat a, GLfloat b), (a, b))
GRUM_GL_WRAP(glStencilFuncSeparate, (GLenum a, GLenum b, GLint c, GLuint d), (a, b, c, d))
GRUM_GL_WRAP(glStencilOpSeparate, (GLenum a, GLenum b, GLenum c, GLenum d), (a, b, c, d))
GRUM_GL_WRAP(glStencilMask, (GLuint m), (m))
GRUM_GL_WRAP(glUseProgram, (GLuint p), (p))
GRUM_GL_WRAP(glActiveTexture, (GLenum t), (t))
GRUM_GL_WRAP(glBindTexture, (GLenum t, GLuint n), (t, n))
GRUM_GL_WRAP(glUniform4fv, (GLint l, GLsizei c, const GLfloat* v), (l, c, v))
GRUM_GL_WRAP(glUniformMatrix4fv, (GLint l, GLsizei c, GLboolean t, const GLfloat* v), (l, c, t, v))
GRUM_GL_WRAP(glScissor, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h))
GRUM_GL_WRAP(glCompileShader, (GLuint s), (s))
GRUM_GL_WRAP(glVertexAttribPointer, (GLuint i, GLint s, GLenum t, GLboolean n, GLsizei st, const void* p),
             (i, s, t, n, st, p))
GRUM_GL_WRAP(glEnableVertexAttribArray, (GLuint i), (i))
GRUM_GL_WRAP(glBindBuffer, (GLenum t, GLuint b), (t, b))
GRUM_GL_WRAP(glInvalidateFramebuffer, (GLenum t, GLsizei n, const GLenum* a), (t, n, a))
GRUM_GL_WRAP(glGenFramebuffers, (GLsizei n, GLuint* names), (n, names))
GRUM_GL_WRAP(glBindFramebuffer, (GLenum t, GLuint f), (t, f))
GRUM_GL_WRAP(glGenVertexArrays, (GLsizei n, GLuint* names), (n, names))
GRUM_GL_WRAP(glBindVertexArray, (GLuint a), (a))
GRUM_GL_WRAP(glDeleteVertexArrays, (GLsizei n, const GLuint* names), (n, names))

extern "C" void __real_glFrontFace(GLenum mode);
extern "C" void __wrap_glFrontFace(GLenum mode)
{
    Note("glFrontFace");
    GetGLCallCounter().lastFrontFace = mode;
    __real_glFrontFace(mode);
}

extern "C" void __real_glColorMask(GLboolean r, GLboolean g, GLboolean b, GLboolean a);
extern "C" void __wrap_glColorMask(GLboolean r, GLboolean g, GLboolean b, GLboolean a)
{
    Note("glColorMask");
    // Packs the mask as RGBA from the high bit down: all channels on gives 15, and alpha alone off
    // gives 8 + 4 + 2 = 14.
    GetGLCallCounter().lastColorMask = unsigned(r ? 8 : 0) | (g ? 4 : 0) | (b ? 2 : 0) | (a ? 1 : 0);
    __real_glColorMask(r, g, b, a);
}

extern "C" void __real_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices);
extern "C" void __wrap_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    Note("glDrawElements");
    // The indexed count shares this field with glDrawArrays' vertex count, so the later draw of
    // either kind wins.
    GetGLCallCounter().lastDrawCount = count;
    __real_glDrawElements(mode, count, type, indices);
}

extern "C" void __real_glDrawArrays(GLenum mode, GLint first, GLsizei count);
extern "C" void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    Note("glDrawArrays");
    GetGLCallCounter().lastDrawCount = count;
    __real_glDrawArrays(mode, first, count);
}

extern "C" void __real_glViewport(GLint x, GLint y, GLsizei width, GLsizei height);
extern "C" void __wrap_glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    Note("glViewport");
    GLCallCounter& counter = GetGLCallCounter();
    // Kept for glClear, which reads the width and height from here instead of querying GL.
    counter.lastViewport[0] = x;
    counter.lastViewport[1] = y;
    counter.lastViewport[2] = width;
    counter.lastViewport[3] = height;
    __real_glViewport(x, y, width, height);
}

extern "C" void __real_glClear(GLbitfield mask);
extern "C" void __wrap_glClear(GLbitfield mask)
{
    Note("glClear");
    GLCallCounter& counter = GetGLCallCounter();
    char text[48];
    // Clearing colour and depth (0x4000 | 0x100) under a 64 by 64 viewport gives "4100@64x64".
    // After a reset the size reads 0x0 until the next glViewport. The longest text, 8 hex digits
    // and two 11-character integers with separators, fits the buffer.
    std::snprintf(text, sizeof text, "%x@%dx%d", unsigned(mask), counter.lastViewport[2], counter.lastViewport[3]);
    counter.clears.push_back(text);
    __real_glClear(mask);
}
