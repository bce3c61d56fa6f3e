/*
 * Implements the window backend, passing context creation, binding and swapping to SDL through the
 * function table that HostSdl() returns. Creation leaves its new context current, and sharing also
 * binds the partner first, so the caller has to restore the binding afterwards. Failures are
 * reported with SDL's own error text.
 */
#include "Platform/GL/GLContextPrivate.h"
#include "Platform/GL/GLWindow.h"

#include "Platform/Host/HostSdlLibrary.h"

namespace
{
// A null window gives a null SDL handle, so callers need no check of their own.
SDL_Window* Native(GLWindow* window)
{
    return window ? static_cast<SDL_Window*>(window->GetNativeHandle()) : nullptr;
}
} // namespace

void* GLBackendSDL::CreateContext(GLWindow& window, GLESVersion version, void* share, std::string* error)
{
    // SDL shares with whatever is current at creation, so the share partner is made current first; the caller
    // restores its own current context afterwards.
    if (share && HostSdl().SDL_GL_MakeCurrent(Native(&window), (SDL_GLContext)share) != 0)
    {
        if (error)
            *error = std::string("cannot make the share context current: ") + HostSdl().SDL_GetError();
        return nullptr;
    }
    // These attributes are global SDL state read by SDL_GL_CreateContext, so they must be set
    // before it.
    HostSdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    HostSdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, (int)version);
    HostSdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    HostSdl().SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, share ? 1 : 0);
    SDL_GLContext context = HostSdl().SDL_GL_CreateContext(Native(&window));
    // SDL keeps attributes until they are changed. Sharing is switched off again even when
    // creation failed, so a later creation does not share by accident.
    HostSdl().SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    if (!context)
    {
        if (error)
            *error = std::string(version == kGLES3 ? "cannot create an OpenGL ES 3 context: "
                                                   : "cannot create an OpenGL ES 2 context: ") +
                     HostSdl().SDL_GetError();
        return nullptr;
    }
    return context;
}

void GLBackendSDL::DestroyContext(void* context)
{
    HostSdl().SDL_GL_DeleteContext((SDL_GLContext)context);
}

bool GLBackendSDL::MakeCurrent(GLWindow* window, void* context, std::string* error)
{
    // SDL returns 0 for success here, the opposite of the bool this function returns.
    if (HostSdl().SDL_GL_MakeCurrent(Native(window), (SDL_GLContext)context) != 0)
    {
        if (error)
            *error = std::string("SDL_GL_MakeCurrent failed: ") + HostSdl().SDL_GetError();
        return false;
    }
    return true;
}

void GLBackendSDL::SetSwapInterval(int interval)
{
    HostSdl().SDL_GL_SetSwapInterval(interval);
}

void GLBackendSDL::SwapWindow(GLWindow& window)
{
    HostSdl().SDL_GL_SwapWindow(Native(&window));
}

void* GLBackendSDL::GetProcAddress(const char* name)
{
    return HostSdl().SDL_GL_GetProcAddress(name);
}
