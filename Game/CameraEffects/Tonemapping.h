/*
 * Declares the tone-mapping component, its operator and texture-size enums, and the state shared
 * by its resource check, draw and teardown. UpdateCurve and CreateInternalRenderTexture dispatch
 * through the script runtime to their Base versions or to an override.
 */
#pragma once

#include "Game/CameraEffects/PostEffectsBase.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Rendering/Texture.h"

#include <cstdint>

namespace OrrinEngine
{
class AnimationCurve;
}

// Maps a high-dynamic-range frame to displayable colours: five fixed operators of one pass each, and two
// adaptive ones that measure the frame's luminance through a chain of shrinking textures and adapt a one-texel
// value over time.

namespace Game
{

// This one list feeds both the C++ enum and the script-side enum table, so the two cannot drift
// apart.
#define GRUM_ENUM_TonemappingTonemapperType(ENTRY) \
    ENTRY(SimpleReinhard, 0) \
    ENTRY(UserCurve, 1) \
    ENTRY(Hable, 2) \
    ENTRY(Photographic, 3) \
    ENTRY(OptimizedHejiDawson, 4) \
    ENTRY(AdaptiveReinhard, 5) \
    ENTRY(AdaptiveReinhardAutoWhite, 6)
enum class TonemappingTonemapperType : int32_t
{
    GRUM_ENUM_TonemappingTonemapperType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(TonemappingTonemapperType);

// The numbers are used directly as the texture side in pixels. They are powers of two, so repeated
// halving ends at one texel.
#define GRUM_ENUM_TonemappingAdaptiveTexSize(ENTRY) \
    ENTRY(Square16, 16) \
    ENTRY(Square32, 32) \
    ENTRY(Square64, 64) \
    ENTRY(Square128, 128) \
    ENTRY(Square256, 256) \
    ENTRY(Square512, 512) \
    ENTRY(Square1024, 1024)
enum class TonemappingAdaptiveTexSize : int32_t
{
    GRUM_ENUM_TonemappingAdaptiveTexSize(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(TonemappingAdaptiveTexSize);

class Tonemapping : public PostEffectsBase
{
    SCRIPT_CLASS(Tonemapping)
public:
    using TonemapperType = TonemappingTonemapperType;
    using AdaptiveTexSize = TonemappingAdaptiveTexSize;

    Tonemapping() {}

    bool CheckResourcesOverride();
    // Callers should use this wrapper; calling the Base method directly would bypass a script
    // override.
    float UpdateCurve() { return ScriptRuntime::CallVirtual<&Tonemapping::BaseUpdateCurve>(this); }
    float BaseUpdateCurve();
    void OnDisable();
    bool CreateInternalRenderTexture()
    {
        return ScriptRuntime::CallVirtual<&Tonemapping::BaseCreateInternalRenderTexture>(this);
    }
    bool BaseCreateInternalRenderTexture();
    void OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination);

    TonemapperType type = TonemapperType::Photographic;
    AdaptiveTexSize adaptiveTextureSize = AdaptiveTexSize::Square256;
    // May be null or empty; BaseUpdateCurve then replaces it with a default ramp.
    OrrinEngine::AnimationCurve* remapCurve = nullptr;
    OrrinEngine::Texture2D* curveTex = nullptr;
    // Raised to at least 0.001 while drawing, as are middleGrey and adaptionSpeed on the adaptive
    // path.
    float exposureAdjustment = 1.5f;
    float middleGrey = 0.4f;
    float white = 2.0f;
    float adaptionSpeed = 1.5f;
    OrrinEngine::Shader* tonemapper = nullptr;
    bool validRenderTextureFormat = true;
    OrrinEngine::Material* tonemapMaterial = nullptr;
    // Persists between frames to hold the adapted value; owned here and destroyed in OnDisable.
    OrrinEngine::RenderTexture* rt = nullptr;
    OrrinEngine::RenderTextureFormat rtFormat = OrrinEngine::RenderTextureFormat::ARGBHalf;
};

}
