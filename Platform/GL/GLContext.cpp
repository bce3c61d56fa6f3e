/*
 * Creates, binds, swaps and destroys OpenGL ES contexts, using the EGL backend when there is no
 * window and the SDL backend otherwise. A thread-local pointer records the context bound on the
 * calling thread; MakeCurrent and ReleaseCurrent change it only once the backend has succeeded,
 * and early returns and restores rely on it. Work that needs a context for a moment saves that
 * pointer, binds, then puts the previous context back or releases. Headless swaps go through a
 * frame pacer made at the first swap.
 */
#include "Platform/GL/GLContext.h"

#include "Platform/GL/GLContextPrivate.h"
#include "Platform/GL/GLFramePacer.h"

#include <GLES3/gl3.h>

#include <cstdio>
#include <cstring>

namespace
{
thread_local GLContext* t_Current = nullptr;

// Releases the current context through its own backend, so an EGL and an SDL context are never both bound.
bool ReleaseCurrent(std::string* error)
{
    GLContext* current = t_Current;
    if (!current)
        return true;
    bool ok = current->IsHeadless() ? GLBackendEGL::MakeCurrent(nullptr, error)
                                    : GLBackendSDL::MakeCurrent(current->GetWindow(), nullptr, error);
    if (ok)
        t_Current = nullptr;
    return ok;
}

const char* GLString(GLenum name)
{
    const GLubyte* s = glGetString(name);
    // glGetString answers null on an error, and building a std::string from null is undefined, so
    // null becomes an empty string.
    return s ? reinterpret_cast<const char*>(s) : "";
}
} // namespace

std::unique_ptr<GLContext> GLContext::Create(GLESVersion version, GLContext* share, GLWindow* window,
                                             std::string* error)
{
    if (version != kGLES2 && version != kGLES3)
    {
        if (error)
            *error = "unsupported OpenGL ES version " + std::to_string((int)version);
        return nullptr;
    }
    // Headless contexts all have a null window, so this one comparison covers both the headless
    // and the same-window rule.
    if (share && share->m_Window != window)
    {
        if (error)
            *error = "a context can only share objects with a context of the same window (or both headless)";
        return nullptr;
    }
    std::unique_ptr<GLContext> context(new GLContext);
    context->m_Version = version;
    context->m_Window = window;
    if (!window)
    {
        context->m_Handle = GLBackendEGL::CreateContext(version, share ? share->m_Handle : nullptr, error);
    }
    else
    {
        // SDL makes the new context current; ours is put back afterwards.
        GLContext* previous = t_Current;
        // A headless context has to be released through EGL before SDL binds anything; a previous
        // window context can stay, since SDL replaces it by itself.
        if (previous && previous->IsHeadless() && !ReleaseCurrent(error))
            return nullptr;
        context->m_Handle = GLBackendSDL::CreateContext(*window, version, share ? share->m_Handle : nullptr, error);
        // Frames are paced by the frame clock; a swap that also waited for the display would halve the rate.
        if (context->m_Handle)
            GLBackendSDL::SetSwapInterval(0);
        GLBackendSDL::MakeCurrent(window, nullptr, nullptr);
        // The backend changed the binding without updating t_Current. Clearing it makes the
        // MakeCurrent call below really bind again instead of returning early on a stale match.
        t_Current = nullptr;
        if (previous)
            previous->MakeCurrent();
    }
    if (!context->m_Handle)
        return nullptr;
    return context;
}

GLContext::~GLContext()
{
    // Fences not deleted here go with the context.
    if (m_Pacer && t_Current != this)
        m_Pacer->Forget();
    // Any fences still held are deleted with GL calls, so this comes before the context is
    // released and destroyed.
    m_Pacer.reset();
    if (t_Current == this)
        ReleaseCurrent(nullptr);
    if (IsHeadless())
        GLBackendEGL::DestroyContext(m_Handle);
    else
        GLBackendSDL::DestroyContext(m_Handle);
}

bool GLContext::MakeCurrent(std::string* error)
{
    if (t_Current == this)
        return true;
    // Only a switch between EGL and SDL needs a release first; within one backend, binding the new
    // context replaces the old one.
    if (t_Current && t_Current->IsHeadless() != IsHeadless() && !ReleaseCurrent(error))
        return false;
    bool ok = IsHeadless() ? GLBackendEGL::MakeCurrent(m_Handle, error)
                           : GLBackendSDL::MakeCurrent(m_Window, m_Handle, error);
    if (ok)
        t_Current = this;
    return ok;
}

bool GLContext::ClearCurrent(std::string* error)
{
    return ReleaseCurrent(error);
}

GLContext* GLContext::GetCurrent()
{
    return t_Current;
}

// Fills the cached strings once. If the context cannot be bound, m_StringsRead stays false, so the
// getters return empty values for now and the next call tries again.
bool GLContext::QueryStrings()
{
    if (m_StringsRead)
        return true;
    GLContext* previous = t_Current;
    if (!MakeCurrent())
        return false;
    m_VersionString = GLString(GL_VERSION);
    m_Renderer = GLString(GL_RENDERER);
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    m_Extensions.clear();
    for (GLint i = 0; i < count; ++i)
    {
        const GLubyte* name = glGetStringi(GL_EXTENSIONS, (GLuint)i);
        if (name)
            m_Extensions.emplace_back(reinterpret_cast<const char*>(name));
    }
    m_StringsRead = true;
    if (previous != this)
    {
        if (previous)
            previous->MakeCurrent();
        else
            ReleaseCurrent(nullptr);
    }
    return true;
}

const std::string& GLContext::GetVersionString()
{
    QueryStrings();
    return m_VersionString;
}

const std::string& GLContext::GetRenderer()
{
    QueryStrings();
    return m_Renderer;
}

const std::vector<std::string>& GLContext::GetExtensions()
{
    QueryStrings();
    return m_Extensions;
}

bool GLContext::HasExtension(const char* name)
{
    // Compares whole names, so a prefix of an extension does not match. If the list could not be
    // read it is empty and the answer is false.
    for (const std::string& e : GetExtensions())
        if (e == name)
            return true;
    return false;
}

void* GLContext::GetProcAddress(const char* name) const
{
    return IsHeadless() ? GLBackendEGL::GetProcAddress(name) : GLBackendSDL::GetProcAddress(name);
}

bool GLContext::SwapBuffers(std::string* error)
{
    if (t_Current != this)
    {
        if (error)
            *error = "SwapBuffers needs the context to be current";
        return false;
    }
    if (!IsHeadless())
    {
        GLBackendSDL::SwapWindow(*m_Window);
        return true;
    }
    if (!m_Pacer)
    {
        // Fences came with OpenGL ES 3; an older context waits for each frame.
        int major = 0;
        // The context is current here, so reading the string rebinds nothing. "OpenGL ES 3.2"
        // gives major 3 and fences; text that does not match leaves 0, which selects the pacer
        // without fences.
        std::sscanf(GetVersionString().c_str(), "OpenGL ES %d", &major);
        m_Pacer = std::make_unique<GLFramePacer>(major >= 3);
    }
    m_Pacer->EndFrame();
    return true;
}

void GLContext::FinishFrames()
{
    // Window contexts have no pacer, and an empty queue needs no wait, so neither case touches the
    // current context.
    if (!m_Pacer || m_Pacer->GetQueuedFrames() == 0)
        return;
    GLContext* previous = t_Current;
    if (!MakeCurrent())
        return;
    m_Pacer->Finish();
    if (previous == this)
        return;
    if (previous)
        previous->MakeCurrent();
    else
        ReleaseCurrent(nullptr);
}
