#include "Runtime/Graphics/GraphicsModule.h"

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/CameraTextureOps.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture3D.h"

namespace
{
void RegisterGraphicsClasses()
{
    ClassRegistry::AddClassRegistration(Texture::kClassID, &Texture::RegisterClass, nullptr, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(Texture2D::kClassID, &Texture2D::RegisterClass, &Texture2D::InitializeClass,
                                        nullptr, &Texture2D::CleanupClass);
    ClassRegistry::AddClassRegistration(Cubemap::kClassID, &Cubemap::RegisterClass, nullptr, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(Texture3D::kClassID, &Texture3D::RegisterClass, nullptr, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(LightmapSettings::kClassID, &LightmapSettings::RegisterClass, nullptr,
                                        nullptr, nullptr);
}

void ReloadTexturesAfterDeviceReset(bool unload, bool upload)
{
    Texture::ReloadAllTextures(unload, upload, false);
}

void InitializeGraphics()
{
    InitScreenManager();
    DeviceResourceReloaders reloaders = {};
    reloaders.reloadTextures = &ReloadTexturesAfterDeviceReset;
    SetDeviceResourceReloaders(reloaders);
    InstallCameraTextureOps();
}

void CleanupGraphics()
{
    ReleaseScreenManager();
}
} // namespace

const EngineModule& GetGraphicsModule()
{
    static const EngineModule module = {"Graphics",          &RegisterGraphicsClasses, nullptr, &InitializeGraphics,
                                        &InitBuiltinTextures, &CleanupGraphics};
    return module;
}
