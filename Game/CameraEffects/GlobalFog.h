#pragma once

#include "Game/CameraEffects/PostEffectsBase.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Maths/Color.h"

#include <cstdint>

// Fog added after the scene is drawn, from the camera's depth texture: by distance from the camera, by world
// height, or both. The shader gets the far plane's corners relative to the camera, one a matrix row, and each
// vertex of the full-screen quad carries the row of its corner.

namespace Game
{

#define GRUM_ENUM_GlobalFogFogMode(ENTRY) \
    ENTRY(AbsoluteYAndDistance, 0) \
    ENTRY(AbsoluteY, 1) \
    ENTRY(Distance, 2) \
    ENTRY(RelativeYAndDistance, 3)
enum class GlobalFogFogMode : int32_t
{
    GRUM_ENUM_GlobalFogFogMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(GlobalFogFogMode);

class GlobalFog : public PostEffectsBase
{
    SCRIPT_CLASS(GlobalFog)
public:
    using FogMode = GlobalFogFogMode;

    GlobalFog()
    {
        supportHDRTextures = true;
        isSupported = true;
    }

    bool CheckResourcesOverride();
    void OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination);
    static void CustomGraphicsBlit(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* dest,
                                   OrrinEngine::Material* fxMaterial, int32_t passNr);

    FogMode fogMode = FogMode::AbsoluteYAndDistance;
    float startDistance = 200.0f;
    float globalDensity = 1.0f;
    float heightScale = 100.0f;
    float height = 0.0f;
    OrrinEngine::Color globalFogColor = OrrinEngine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    OrrinEngine::Shader* fogShader = nullptr;
    OrrinEngine::Material* fogMaterial = nullptr;

    // The camera's clip distances, field of view and aspect, taken every frame; open for the effect's tests.
    float CAMERA_NEAR = 0.5f;
    float CAMERA_FAR = 50.0f;
    float CAMERA_FOV = 60.0f;
    float CAMERA_ASPECT_RATIO = 1.333333f;
};

}
