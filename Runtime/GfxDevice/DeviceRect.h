#pragma once

class GfxDevice;

struct RectInt
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Between a bottom-left pixel origin and the device's; only while the device renders upside down to the back
// buffer (OpenGL ES) or to the back buffer at all (top-left origin devices).
void FlipRectToDeviceOrigin(const GfxDevice& device, RectInt& rect);
