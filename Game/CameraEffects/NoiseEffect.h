#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Behaviour.h"

namespace OrrinEngine
{
class Material;
class RenderTexture;
class Shader;
class Texture;
}

// Film grain and scratches over the frame: a tiled grain texture at a random offset and intensity each frame,
// and scratches that jump to a new place several times a second with a small jitter between. Coloured noise
// works in a luminance and chrominance space; monochrome noise, and devices without that shader, use RGB.

namespace Game
{

class NoiseEffect : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(NoiseEffect)
public:
    NoiseEffect() {}

    void Start();
    void OnDisable();
    void OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination);
    OrrinEngine::Material* get_material();
    void SanitizeParameters();

    bool monochrome = true;
    bool rgbFallback = false;
    float grainIntensityMin = 0.1f;
    float grainIntensityMax = 0.2f;
    float grainSize = 2.0f;
    float scratchIntensityMin = 0.05f;
    float scratchIntensityMax = 0.25f;
    float scratchFPS = 10.0f;
    float scratchJitter = 0.01f;
    OrrinEngine::Texture* grainTexture = nullptr;
    OrrinEngine::Texture* scratchTexture = nullptr;
    OrrinEngine::Shader* shaderRGB = nullptr;
    OrrinEngine::Shader* shaderYUV = nullptr;

    // Kept between frames; open for the effect's tests.
    OrrinEngine::Material* m_MaterialRGB = nullptr;
    OrrinEngine::Material* m_MaterialYUV = nullptr;
    float scratchTimeLeft = 0;
    float scratchX = 0;
    float scratchY = 0;
};

}
