#include "Runtime/GLES/GLESModule.h"

#include "Runtime/Core/EngineModule.h"
#include "Runtime/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GLES/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GLES/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/DrawPrecompile.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

namespace
{
// A threaded client is no GLES device: its warm-up draws are the render thread's.
GfxDeviceGLES20* AsGLESDevice(GfxDevice& device)
{
    return dynamic_cast<GfxDeviceGLES20*>(&device);
}

void RegisterGLES()
{
    RegisterGfxDeviceFactory(kGfxRendererOpenGLES20, &CreateGfxDeviceGLES20);
    RegisterGfxDeviceFactory(kGfxRendererOpenGLES30, &CreateGfxDeviceGLES30);
    SetGlslProgramFactory(&CreateGlslGpuProgramGLES);
    DrawPrecompileHooks hooks;
    hooks.canPrecompile = [](GfxDevice& device) {
        GfxDeviceGLES20* gles = AsGLESDevice(device);
        return gles != nullptr && gles->CanPrecompileDraws();
    };
    hooks.setRecording = [](GfxDevice& device, bool recording) {
        if (GfxDeviceGLES20* gles = AsGLESDevice(device))
            gles->RecordDrawsForPrecompile(recording);
    };
    hooks.drawRecorded = [](GfxDevice& device) {
        GfxDeviceGLES20* gles = AsGLESDevice(device);
        return gles != nullptr ? gles->PrecompileRecordedDraws() : 0;
    };
    SetDrawPrecompileHooks(hooks);
}

void CleanupGLES()
{
    RegisterGfxDeviceFactory(kGfxRendererOpenGLES20, nullptr);
    RegisterGfxDeviceFactory(kGfxRendererOpenGLES30, nullptr);
    SetDrawPrecompileHooks({});
}
} // namespace

const EngineModule& GetGLESModule()
{
    static const EngineModule module = {"GLES", &RegisterGLES, nullptr, nullptr, nullptr, &CleanupGLES};
    return module;
}
