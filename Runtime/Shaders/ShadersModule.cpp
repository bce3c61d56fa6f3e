#include "Runtime/Shaders/ShadersModule.h"

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/CameraMaterialOps.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
void RegisterShaderClasses()
{
    ClassRegistry::AddClassRegistration(Shader::kClassID, &Shader::RegisterClass, nullptr, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(ScriptMapper::kClassID, &ScriptMapper::RegisterClass, nullptr, nullptr,
                                        nullptr);
    ClassRegistry::AddClassRegistration(Orrin::Material::kClassID, &Orrin::Material::RegisterClass, nullptr, nullptr,
                                        nullptr);
}

void InitializeShaders()
{
    Tintora::InitializeShaderSystem();
    DeviceResourceReloaders reloaders = {};
    reloaders.reloadShaderPrograms = &Shader::ReloadAllShaders;
    SetDeviceResourceReloaders(reloaders);
    InstallCameraMaterialOps();
}

// The shared default form exists before levels load.
void InitializeShadersGraphics()
{
    Shader::GetErrorShader();
}
} // namespace

const EngineModule& GetShadersModule()
{
    static const EngineModule module = {"Shaders",          &RegisterShaderClasses,      nullptr,
                                        &InitializeShaders, &InitializeShadersGraphics, &CleanupShaders};
    return module;
}
