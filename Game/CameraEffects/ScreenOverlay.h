/*
 * Declares the overlay component, whose public fields are the settings that OnRenderImage reads
 * afresh for each frame.
 */
#pragma once

#include "Game/CameraEffects/PostEffectsBase.h"
#include "Platform/ScriptRuntime/EnumTable.h"

#include <cstdint>

namespace OrrinEngine
{
class Texture2D;
}

// Blends a texture over the whole frame; the blend mode is the overlay shader's pass.

namespace Game
{

// One list feeds both the enum and its script table in the .cpp. The numbers are used directly as
// shader pass indices, so changing them means reordering the passes too.
#define GRUM_ENUM_ScreenOverlayOverlayBlendMode(ENTRY) \
    ENTRY(Additive, 0) \
    ENTRY(ScreenBlend, 1) \
    ENTRY(Multiply, 2) \
    ENTRY(Overlay, 3) \
    ENTRY(AlphaBlend, 4)
enum class ScreenOverlayOverlayBlendMode : int32_t
{
    GRUM_ENUM_ScreenOverlayOverlayBlendMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(ScreenOverlayOverlayBlendMode);

class ScreenOverlay : public PostEffectsBase
{
    SCRIPT_CLASS(ScreenOverlay)
public:
    using OverlayBlendMode = ScreenOverlayOverlayBlendMode;

    ScreenOverlay() {}

    bool CheckResourcesOverride();
    void OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination);

    OverlayBlendMode blendMode = OverlayBlendMode::Overlay;
    float intensity = 1.0f;
    OrrinEngine::Texture2D* texture = nullptr;
    OrrinEngine::Shader* overlayShader = nullptr;
    // Made from overlayShader by CheckResourcesOverride rather than assigned by hand.
    OrrinEngine::Material* overlayMaterial = nullptr;
};

}
