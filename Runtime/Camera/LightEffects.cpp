/*
 * Routes the halo and flare requests of lights to the managers that draw them, through a table of
 * function pointers. Installing hands the table to the light code, and uninstalling replaces it
 * with null. The halo manager may be absent and is looked up on each call, whereas the flare
 * manager is used as a reference without a check.
 */
#include "Runtime/RenderLoops/LightEffects.h"

#include "Runtime/Camera/Light.h"
#include "Runtime/RenderLoops/FlareManager.h"
#include "Runtime/RenderLoops/HaloManager.h"

namespace
{
// 0 tells the light that no halo manager exists, so it keeps no handle.
int AddLightHalo()
{
    HaloManager* manager = GetHaloManager();
    return manager != nullptr ? manager->AddHalo() : 0;
}

void UpdateLightHalo(int handle, const Vector3f& position, const ColorRGBA32& color, float size, int layerMask)
{
    // Does nothing when there is no halo manager. The cast keeps the mask's bits, so -1 becomes
    // all 32 layers.
    if (HaloManager* manager = GetHaloManager())
        manager->UpdateHalo(handle, position, color, size, uint32_t(layerMask));
}

void DeleteLightHalo(int handle)
{
    if (HaloManager* manager = GetHaloManager())
        manager->DeleteHalo(handle);
}

int AddLightFlare()
{
    return GetFlareManager().AddFlare();
}

void UpdateLightFlare(int handle, int flareInstanceID, const Vector3f& position, bool infinite, float brightness,
                      const ColorRGBAf& color, float fadeSpeed, int layerMask, int ignoredLayers)
{
    GetFlareManager().UpdateFlare(handle, flareInstanceID, position, infinite, brightness, color, fadeSpeed,
                                  uint32_t(layerMask), uint32_t(ignoredLayers));
}

void DeleteLightFlare(int handle)
{
    GetFlareManager().DeleteFlare(handle);
}

// Filled by position, so the order must match the members of LightEffectHooks. Static storage
// keeps the installed pointer valid.
const LightEffectHooks kLightEffectHooks = {&AddLightHalo,  &UpdateLightHalo,  &DeleteLightHalo,
                                            &AddLightFlare, &UpdateLightFlare, &DeleteLightFlare};
} // namespace

void InstallLightEffectHooks()
{
    SetLightEffectHooks(&kLightEffectHooks);
}

void UninstallLightEffectHooks()
{
    SetLightEffectHooks(nullptr);
}
