/*
 * Mirrors a rectangle vertically between a bottom-left pixel origin and the device's, and cuts it
 * off at row zero.
 */
#include "Runtime/GfxDevice/DeviceRect.h"

#include <algorithm>

#include "Runtime/Core/ScriptPlatformServices.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

void FlipRectToDeviceOrigin(const GfxDevice& device, RectInt& r)
{
    const bool glOrigin = device.GetRenderer() != kGfxRendererMetal;
    if ((glOrigin && !device.GetInvertProjectionMatrix()) || device.GetActiveRenderTexture() != nullptr)
        return;
    const int renderer = device.GetRenderer();
    const int height = renderer == 1 || renderer == 2 || renderer == kGfxRendererMetal
                           ? device.GetCurrentTargetHeight()
                           : GetScriptPlatformServices().screen.height;
    // With a target height of 100, y 80 and height 30 give bottom 20 and top -10, so y becomes 0
    // and height 20.
    const int bottom = height - r.y;
    const int top = bottom - r.height;
    r.y = std::max(0, std::min(top, bottom));
    r.height = std::max(top, bottom) - r.y;
}
