#include "Runtime/GLES/GLESContext.h"

#include "Platform/GL/GLContext.h"

namespace
{
GLESContextHooks s_Hooks;
// Refers to the shell's context; never owned and never cleared.
GLContext* s_SurfaceContext = nullptr;

GLContext* FetchSurfaceContext()
{
    if (s_Hooks.getMainDisplaySurfaceContext == nullptr)
        return GLContext::GetCurrent();
    GLContext* context = s_Hooks.getMainDisplaySurfaceContext();
    return context != nullptr ? context : s_Hooks.getMainDisplaySurfaceContext();
}

void SetCurrentGLContext(GLContext* context)
{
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
    s_Hooks = hooks;
}

void InitGLESDeviceContext()
{
    int width = 0;
    int height = 0;
    if (s_Hooks.initMainDisplayRendering != nullptr)
        s_Hooks.initMainDisplayRendering(width, height);
    s_SurfaceContext = FetchSurfaceContext();
    SetCurrentGLContext(s_SurfaceContext);
    if (s_Hooks.setWindowRect != nullptr)
        s_Hooks.setWindowRect(float(width), float(height));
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
