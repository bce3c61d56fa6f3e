/*
 * Ties the graphics code to the engine through one EngineModule record of callbacks: class
 * registration, script bindings, start-up, built-in textures, cleanup and per-frame work. Start-up
 * creates the screen and render buffer managers, then gives other code function pointers for
 * reloading textures, releasing render textures and marking sprite UVs dirty. The frame steps
 * collect old temporary buffers and process pending Texture2D uploads, both of which work on state
 * set up earlier.
 */
#include "Runtime/Graphics/GraphicsModule.h"

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Graphics/TextureBindings.h"

namespace
{
void RegisterGraphicsClasses()
{
    ClassRegistry::AddClassRegistration(Texture::kClassID, &Texture::RegisterClass, nullptr, nullptr, nullptr);
    // Of the classes registered here, Texture2D alone brings an initializer and a cleanup function
    // besides its registration.
    ClassRegistry::AddClassRegistration(Texture2D::kClassID, &Texture2D::RegisterClass, &Texture2D::InitializeClass,
                                        nullptr, &Texture2D::CleanupClass);
    ClassRegistry::AddClassRegistration(Cubemap::kClassID, &Cubemap::RegisterClass, nullptr, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(Texture3D::kClassID, &Texture3D::RegisterClass, nullptr, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(RenderTexture::kClassID, &RenderTexture::RegisterClass, nullptr, nullptr,
                                        nullptr);
    ClassRegistry::AddClassRegistration(LightmapSettings::kClassID, &LightmapSettings::RegisterClass, nullptr,
                                        nullptr, nullptr);
    ClassRegistry::AddClassRegistration(Sprite::kClassID, &Sprite::RegisterClass, nullptr, nullptr, nullptr);
}

// Fits ReloadAllTextures to the two-flag callback stored in DeviceResourceReloaders, with the
// third argument fixed to false.
void ReloadTexturesAfterDeviceReset(bool unload, bool upload)
{
    Texture::ReloadAllTextures(unload, upload, false);
}

// Temporary textures left unused for more than this many frames are destroyed.
constexpr int kTempBufferMaxAge = 15;

// Wraps the member call in a plain function without arguments, which the frame-step table can
// point to, and supplies the age limit.
void CollectTempBuffers()
{
    GetRenderBufferManager().GarbageCollect(kTempBufferMaxAge);
}

void InitializeGraphics()
{
    InitScreenManager();
    InitRenderBufferManager();
    DeviceResourceReloaders reloaders = {};
    reloaders.reloadTextures = &ReloadTexturesAfterDeviceReset;
    reloaders.recreateRenderTextures = &RenderTexture::ReleaseAll;
    SetDeviceResourceReloaders(reloaders);
    TextureReloadHooks hooks;
    hooks.markAllSpriteUVsDirty = &MarkAllSpriteUVsDirty;
    SetTextureReloadHooks(hooks);
}

// The render buffer manager and the screen manager are released by the world's teardown, at their turn among the
// engine-wide singletons.
void CleanupGraphics()
{
    // A default-built set replaces the one from InitializeGraphics, so the pointer to
    // MarkAllSpriteUVsDirty is no longer installed after cleanup.
    SetTextureReloadHooks(TextureReloadHooks());
}

constexpr EngineFrameStep kGraphicsFrameSteps[] = {
    {.service = kServiceRenderBufferGarbageCollect, .function = &CollectTempBuffers},
    {.service = kServiceUploadThreadLoadedTextures, .function = &Texture2D::ProcessPendingUploads},
};
} // namespace

const EngineModule& GetGraphicsModule()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const EngineModule module = {"Graphics",          &RegisterGraphicsClasses, &RegisterTextureBindings,
                                        &InitializeGraphics, &InitBuiltinTextures,     &CleanupGraphics,
                                        kGraphicsFrameSteps};
    return module;
}
