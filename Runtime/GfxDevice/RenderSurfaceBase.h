#pragma once

#include <cstdint>

// What every device's colour or depth surface starts with, and what a RenderSurfaceHandle points at: the devices
// derive their records from it, so the handle is this part of the record.
struct RenderSurfaceBase
{
    // The engine texture id of a texture surface; 0 for a render buffer.
    int32_t textureID = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t samples = 1;
    bool colorSurface = false;
    bool backBuffer = false;
};
