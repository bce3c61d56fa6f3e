#include "Runtime/Shaders/ShadersModule.h"

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/ComputeBufferBindings.h"
#include "Runtime/Shaders/GLBindings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderBindings.h"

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

// A quality level's filtering mode and texture limit reach every loaded texture; each call does nothing when its
// value is unchanged.
void ApplyQualityToTextures(int anisotropicTextures, int masterTextureLimit)
{
    Texture::SetAnisotropicFiltering(anisotropicTextures);
    Texture::SetMasterTextureLimit(masterTextureLimit, true);
}

void InitializeShaders()
{
    SetQualityTextureApply(&ApplyQualityToTextures);
    Tintora::InitializeShaderSystem();
    DeviceResourceReloaders reloaders = {};
    reloaders.reloadShaderPrograms = &Shader::ReloadAllShaders;
    SetDeviceResourceReloaders(reloaders);
}

// The shared default form exists before levels load.
void InitializeShadersGraphics()
{
    Shader::GetErrorShader();
}

// The shader runtime's default form and global state are released by the world's teardown (CleanupShaders), at
// their turn among the engine-wide singletons.
void CleanupShadersModule()
{
    SetQualityTextureApply(nullptr);
}

void RegisterShadersBindings()
{
    RegisterComputeBufferBindings();
    RegisterGLBindings();
    RegisterShaderBindings();
}
} // namespace

const EngineModule& GetShadersModule()
{
    static const EngineModule module = {"Shaders",          &RegisterShaderClasses,     &RegisterShadersBindings,
                                        &InitializeShaders, &InitializeShadersGraphics, &CleanupShadersModule};
    return module;
}
