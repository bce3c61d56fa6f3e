/*
 * Makes the GL context current and fills the shared caps before constructing the device; it
 * returns null when EGL reports no current context and GL has no version string either.
 */
#include "Runtime/GLES/GLESCaps.h"
#include "Runtime/GLES/GLESContext.h"
#include "Runtime/GLES/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Utilities/Logging.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>

GfxDevice* CreateGfxDeviceGLES20()
{
    InitGLESDeviceContext();
    // Without the display's context there is nothing to draw with.
    if (eglGetCurrentContext() == EGL_NO_CONTEXT && glGetString(GL_VERSION) == nullptr)
    {
        LogPrintf("GfxDevice: no current OpenGL ES context for the OpenGL ES 2.0 device\n");
        return nullptr;
    }
    InitGLES2Caps(GetGraphicsCaps());
    return new GfxDeviceGLES20;
}
