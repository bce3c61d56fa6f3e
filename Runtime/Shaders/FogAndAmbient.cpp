/*
 * Keeps the single published fog and ambient state and the device's sRGB flag behind plain
 * accessors, and converts gamma values to linear.
 */
#include "Runtime/Shaders/FogAndAmbient.h"

#include <cmath>

namespace
{
PublishedFogAndAmbient s_Published;
bool s_DeviceSupportsSRGB = false;
} // namespace

const PublishedFogAndAmbient& GetPublishedFogAndAmbient()
{
    return s_Published;
}

PublishedFogAndAmbient& GetPublishedFogAndAmbientForWriting()
{
    return s_Published;
}

void ResetPublishedFogAndAmbient()
{
    s_Published = PublishedFogAndAmbient();
}

int GetGlobalFogMode()
{
    return s_Published.globalFogMode;
}

void SetDeviceSupportsSRGB(bool supported)
{
    s_DeviceSupportsSRGB = supported;
}

bool GetDeviceSupportsSRGB()
{
    return s_DeviceSupportsSRGB;
}

float GammaToLinearSpace(float value)
{
    // The sRGB curve: 0.5 gives (0.555 / 1.055)^2.4, about 0.214. Negative input stays on this
    // straight part, so pow never gets a negative base.
    if (value <= 0.04045f)
        return value / 12.92f;
    if (value < 1.0f)
        return std::pow((value + 0.055f) / 1.055f, 2.4f);
    // Values above one keep growing by the plain power.
    return std::pow(value, 2.4f);
}
