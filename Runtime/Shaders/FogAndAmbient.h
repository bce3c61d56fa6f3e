#pragma once

#include "Runtime/Math/Color.h"

// What the scene's render settings publish for the drawing code, which reads it when it sets up passes and
// render loops: the fog mode in effect (0 is no fog), the four built-in fog vectors, the ambient colour as last
// sent to the device, and the halo falloff texture of the global property sheet. The render settings (Camera)
// write it; without a graphics device this is the state itself, and the device copies it when it binds its
// built-in parameters.
struct PublishedFogAndAmbient
{
    int globalFogMode = 0;
    float fogStart[4] = {};
    float fogEnd[4] = {};
    float fogDensity[4] = {};
    ColorRGBAf fogColor = ColorRGBAf(0, 0, 0, 0);
    ColorRGBAf deviceAmbient = ColorRGBAf(0, 0, 0, 0);
    int haloFalloffTextureID = 0;
    // Every fixed-function light was switched off by the last awake.
    bool lightsDisabled = false;
    // Counts of fog applications and of ambient set-ups.
    int fogApplyCount = 0;
    int ambientSetupCount = 0;
};
const PublishedFogAndAmbient& GetPublishedFogAndAmbient();
// For the render settings, which publish it.
PublishedFogAndAmbient& GetPublishedFogAndAmbientForWriting();
void ResetPublishedFogAndAmbient();

// The fog mode in effect (0: no fog); shader passes without a fog mode of their own take it.
int GetGlobalFogMode();

// Whether the device renders into sRGB surfaces; the graphics device records it at start-up (false until then),
// and the linear colour space is reported to scripts only with it.
void SetDeviceSupportsSRGB(bool supported);
bool GetDeviceSupportsSRGB();

// The colour-space conversion of authored colours (red, green and blue; alpha is left alone).
float GammaToLinearSpace(float value);
