/*
 * Plugs the OpenGL ES 2 and 3 device factories and the GLSL program constructor into the engine
 * through one module record. Registration has to run before a device of either kind can be created
 * through its factory.
 */
#include "Runtime/GLES/GLESModule.h"

#include "Runtime/Core/EngineModule.h"
#include "Runtime/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GLES/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GLES/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

namespace
{
void RegisterGLES()
{
    RegisterGfxDeviceFactory(kGfxRendererOpenGLES20, &CreateGfxDeviceGLES20);
    RegisterGfxDeviceFactory(kGfxRendererOpenGLES30, &CreateGfxDeviceGLES30);
    SetGlslProgramFactory(&CreateGlslGpuProgramGLES);
}

void CleanupGLES()
{
    // Null replaces both factories.
    RegisterGfxDeviceFactory(kGfxRendererOpenGLES20, nullptr);
    RegisterGfxDeviceFactory(kGfxRendererOpenGLES30, nullptr);
}
} // namespace

const EngineModule& GetGLESModule()
{
    // Built on the first call; later calls return the same record.
    static const EngineModule module = {"GLES", &RegisterGLES, nullptr, nullptr, nullptr, &CleanupGLES};
    return module;
}
