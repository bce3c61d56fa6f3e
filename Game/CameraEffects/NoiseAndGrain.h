#pragma once

#include "Game/CameraEffects/PostEffectsBase.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Rendering/Texture.h"

#include <cstdint>

// Filmic grain: the screen covered by a grid of small quads, each showing a random texel-aligned window of a
// tiling noise texture, mixed into the frame with strengths for its dark, mid-grey and bright parts; softened by
// drawing the grain into a smaller texture first. The second shader belongs to compute-class devices only.

namespace Game
{

class NoiseAndGrain : public PostEffectsBase
{
    SCRIPT_CLASS(NoiseAndGrain)
public:
    NoiseAndGrain()
    {
        supportHDRTextures = true;
        isSupported = true;
    }

    bool CheckResourcesOverride();
    void OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination);
    static void DrawNoiseQuadGrid(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* dest,
                                  OrrinEngine::Material* fxMaterial, OrrinEngine::Texture2D* noise, int32_t passNr);

    float intensityMultiplier = 0.25f;
    float generalIntensity = 0.5f;
    float blackIntensity = 1.0f;
    float whiteIntensity = 1.0f;
    float midGrey = 0.2f;
    bool dx11Grain = false;
    float softness = 0.0f;
    bool monochrome = false;
    OrrinEngine::Vector3 intensities = OrrinEngine::Vector3(1, 1, 1);
    OrrinEngine::Vector3 tiling = OrrinEngine::Vector3(64, 64, 64);
    float monochromeTiling = 64.0f;
    OrrinEngine::FilterMode filterMode = OrrinEngine::FilterMode::Bilinear;
    OrrinEngine::Texture2D* noiseTexture = nullptr;
    OrrinEngine::Shader* noiseShader = nullptr;
    OrrinEngine::Material* noiseMaterial = nullptr;
    OrrinEngine::Shader* dx11NoiseShader = nullptr;
    OrrinEngine::Material* dx11NoiseMaterial = nullptr;

    // One grid quad's width and height in source pixels.
    static inline float TILE_AMOUNT = 64.0f;
};

}
