/*
 * Connects the graphics device code to the engine's start-up and clean-up. Registration hands over
 * the built-in parameter tables, the strip builder and the sRGB query as hooks, and clean-up
 * destroys the device and then takes back the two hooks that hold pointers into this code.
 */
#include "Runtime/GfxDevice/GfxDeviceModule.h"

#include "Runtime/Core/EngineModule.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TriangleStripifier.h"
#include "Runtime/Tintora/FastPropertyName.h"

namespace
{
const BuiltinShaderParamNames kBuiltinNames = {
    &BuildBuiltinShaderParamTables, &DestroyBuiltinShaderParamTables, &FindBuiltinVectorParam,
    &FindBuiltinMatrixParam,        &FindBuiltinTextureParam,         &GetShaderBuiltinName,
    &GetBuiltinMatrixName,          &GetBuiltinTextureName,
};

bool DeviceReadsAndWritesSRGB()
{
    return GetGraphicsCaps().hasSRGB;
}

// The earliest entry: property names registered from here on know the device's built-in parameters.
void RegisterGfxDevice()
{
    SetBuiltinShaderParamNames(&kBuiltinNames);
    InstallTriangleStripifier();
    SetSRGBSupportQuery(&DeviceReadsAndWritesSRGB);
}

void CleanupGfxDevice()
{
    // The device goes first, so both hooks still answer while its destructor runs; they are then
    // cleared in the reverse of their setting order.
    ShutdownGfxDevice();
    SetSRGBSupportQuery(nullptr);
    SetBuiltinShaderParamNames(nullptr);
}
} // namespace

const EngineModule& GetGfxDeviceModule()
{
    static const EngineModule module = {"GfxDevice", &RegisterGfxDevice, nullptr, nullptr, nullptr, &CleanupGfxDevice};
    return module;
}
