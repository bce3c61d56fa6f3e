/*
 * Keeps one GL context, that of the main display, and makes it current or clears it on the calling
 * thread. The hooks must be set before the device context is made, because initialisation runs
 * them in order: display, then context, then window rectangle. The acquire and release calls work
 * from the context kept there.
 */
#include "Runtime/GLES/GLESContext.h"

#include "Platform/GL/GLContext.h"

namespace
{
GLESContextHooks s_ContextHooks;
// Refers to the shell's context; never owned and never cleared.
GLContext* s_SurfaceContext = nullptr;

GLContext* FetchSurfaceContext()
{
    if (s_ContextHooks.getMainDisplaySurfaceContext == nullptr)
        return GLContext::GetCurrent();
    GLContext* context = s_ContextHooks.getMainDisplaySurfaceContext();
    return context != nullptr ? context : s_ContextHooks.getMainDisplaySurfaceContext();
}

void SetCurrentGLContext(GLContext* context)
{
    // The current context is compared first, so repeated acquires on one thread cost no context
    // switch.
    if (context != nullptr)
    {
        if (GLContext::GetCurrent() != context)
            context->MakeCurrent();
    }
    else
    {
        GLContext::ClearCurrent();
    }
}
} // namespace

void SetGLESContextHooks(const GLESContextHooks& hooks)
{
    s_ContextHooks = hooks;
}

void InitGLESDeviceContext()
{
    // The size stays 0 by 0 when no hook sets up the display.
    int width = 0;
    int height = 0;
    if (s_ContextHooks.initMainDisplayRendering != nullptr)
        s_ContextHooks.initMainDisplayRendering(width, height);
    s_SurfaceContext = FetchSurfaceContext();
    SetCurrentGLContext(s_SurfaceContext);
    if (s_ContextHooks.setWindowRect != nullptr)
        s_ContextHooks.setWindowRect(float(width), float(height));
}

bool IsGLESContextReady()
{
    return true;
}

bool CheckGLESContextLost(bool& lost)
{
    lost = false;
    return true;
}

void MakeGLESSurfaceContextCurrent()
{
    if (s_SurfaceContext == nullptr)
        s_SurfaceContext = FetchSurfaceContext();
    SetCurrentGLContext(s_SurfaceContext);
}

void AcquireGLESContext()
{
    MakeGLESSurfaceContextCurrent();
}

void ReleaseGLESContext()
{
    SetCurrentGLContext(nullptr);
}

void OnGLES3DeviceDestroyed()
{
}
