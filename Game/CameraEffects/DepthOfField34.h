/*
 * Declares the depth of field component along with its settings and the enums that select its
 * quality. The steps a script subclass may replace come in pairs: a plainly named wrapper that
 * dispatches through the script runtime, and a Base method holding the default body. OnRenderImage
 * calls the wrappers, so replacements take effect there. The fields are partly settings and partly
 * values that live for one frame, passed between the steps.
 */
#pragma once

#include "Game/CameraEffects/PostEffectsBase.h"
#include "Platform/ScriptRuntime/EnumTable.h"

#include <cstdint>

namespace OrrinEngine
{
class Texture2D;
class Transform;
}

// Blurs the frame by distance from a focal plane: the background is blurred at a reduced size, separably or along
// a hexagon, and laid back over the frame by depth; the foreground can be blurred too, and bright spots can become
// textured bokeh sprites, one quad per texel of a small texture.

namespace Game
{

// The entry list is kept in a macro because it is expanded twice, into the enum here and into the
// runtime's table in the .cpp. OnRenderImage compares the number, so a value of 2 or more enables
// foreground blur.
#define GRUM_ENUM_Dof34QualitySetting(ENTRY) \
    ENTRY(OnlyBackground, 1) \
    ENTRY(BackgroundAndForeground, 2)
enum class Dof34QualitySetting : int32_t
{
    GRUM_ENUM_Dof34QualitySetting(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(Dof34QualitySetting);

// High keeps the medium texture at full size and halves the low one; Medium halves both; Low
// halves the first and quarters the second.
#define GRUM_ENUM_DofResolution(ENTRY) \
    ENTRY(High, 2) \
    ENTRY(Medium, 3) \
    ENTRY(Low, 4)
enum class DofResolution : int32_t
{
    GRUM_ENUM_DofResolution(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(DofResolution);

// The numbers matter: Blur tests for below 2 and above 2, so a new entry's value decides which
// passes it gets.
#define GRUM_ENUM_DofBlurriness(ENTRY) \
    ENTRY(Low, 1) \
    ENTRY(High, 2) \
    ENTRY(VeryHigh, 4)
enum class DofBlurriness : int32_t
{
    GRUM_ENUM_DofBlurriness(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(DofBlurriness);

// Values are bits, tested with & 1 and & 2. BackgroundAndForeground must remain the sum of the
// other two.
#define GRUM_ENUM_BokehDestination(ENTRY) \
    ENTRY(Background, 1) \
    ENTRY(Foreground, 2) \
    ENTRY(BackgroundAndForeground, 3)
enum class BokehDestination : int32_t
{
    GRUM_ENUM_BokehDestination(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(BokehDestination);

// Per-frame state is held in fields instead of being passed along, so the blur and bokeh steps
// depend on OnRenderImage having set them up first.
class DepthOfField34 : public PostEffectsBase
{
    SCRIPT_CLASS(DepthOfField34)
public:
    using Texture = OrrinEngine::RenderTexture;

    DepthOfField34()
    {
        // These are base class fields. supportHDRTextures later decides whether the sprite
        // textures use half floats.
        supportHDRTextures = true;
        isSupported = true;
    }

    void OnEnableOverride();
    bool CheckResourcesOverride();
    // Call this rather than BaseCreateMaterials, which would bypass a script override. The same
    // holds for the other wrappers below.
    void CreateMaterials() { ScriptRuntime::CallVirtual<&DepthOfField34::BaseCreateMaterials>(this); }
    void OnDisable();
    float FocalDistance01(float worldDist)
    {
        return ScriptRuntime::CallVirtual<&DepthOfField34::BaseFocalDistance01>(this, worldDist);
    }
    int32_t GetDividerBasedOnQuality()
    {
        return ScriptRuntime::CallVirtual<&DepthOfField34::BaseGetDividerBasedOnQuality>(this);
    }
    int32_t GetLowResolutionDividerBasedOnQuality(int32_t baseDivider)
    {
        return ScriptRuntime::CallVirtual<&DepthOfField34::BaseGetLowResolutionDividerBasedOnQuality>(this, baseDivider);
    }
    void OnRenderImage(Texture* source, Texture* destination);
    void Blur(Texture* from, Texture* to, DofBlurriness iterations, int32_t blurPass, float spread)
    {
        ScriptRuntime::CallVirtual<&DepthOfField34::BaseBlur>(this, from, to, iterations, blurPass, spread);
    }
    void BlurFg(Texture* from, Texture* to, DofBlurriness iterations, int32_t blurPass, float spread)
    {
        ScriptRuntime::CallVirtual<&DepthOfField34::BaseBlurFg>(this, from, to, iterations, blurPass, spread);
    }
    void BlurHex(Texture* from, Texture* to, int32_t blurPass, float spread, Texture* tmp)
    {
        ScriptRuntime::CallVirtual<&DepthOfField34::BaseBlurHex>(this, from, to, blurPass, spread, tmp);
    }
    void Downsample(Texture* from, Texture* to)
    {
        ScriptRuntime::CallVirtual<&DepthOfField34::BaseDownsample>(this, from, to);
    }
    void AddBokeh(Texture* bokehInfo, Texture* tempTex, Texture* finalTarget)
    {
        ScriptRuntime::CallVirtual<&DepthOfField34::BaseAddBokeh>(this, bokehInfo, tempTex, finalTarget);
    }
    void ReleaseTextures() { ScriptRuntime::CallVirtual<&DepthOfField34::BaseReleaseTextures>(this); }
    void AllocateTextures(bool blurForeground, Texture* source, int32_t divider, int32_t lowTexDivider)
    {
        ScriptRuntime::CallVirtual<&DepthOfField34::BaseAllocateTextures>(this, blurForeground, source, divider,
                                                                          lowTexDivider);
    }

    // Default bodies, for the wrappers above and for overrides that want to extend the standard
    // behaviour.
    void BaseCreateMaterials();
    float BaseFocalDistance01(float worldDist);
    int32_t BaseGetDividerBasedOnQuality();
    int32_t BaseGetLowResolutionDividerBasedOnQuality(int32_t baseDivider);
    void BaseBlur(Texture* from, Texture* to, DofBlurriness iterations, int32_t blurPass, float spread);
    void BaseBlurFg(Texture* from, Texture* to, DofBlurriness iterations, int32_t blurPass, float spread);
    void BaseBlurHex(Texture* from, Texture* to, int32_t blurPass, float spread, Texture* tmp);
    void BaseDownsample(Texture* from, Texture* to);
    void BaseAddBokeh(Texture* bokehInfo, Texture* tempTex, Texture* finalTarget);
    void BaseReleaseTextures();
    void BaseAllocateTextures(bool blurForeground, Texture* source, int32_t divider, int32_t lowTexDivider);

    // Pass index in the dofMaterial shader that Downsample uses; it must match the order of passes
    // there.
    static inline int32_t SMOOTH_DOWNSAMPLE_PASS = 6;
    // Widens the blur when sprites are on and also enters the sprite size in AddBokeh, so a change
    // here affects both.
    static inline float BOKEH_EXTRA_BLUR = 2.0f;

    Dof34QualitySetting quality = Dof34QualitySetting::OnlyBackground;
    DofResolution resolution = DofResolution::Low;
    bool simpleTweakMode = true;
    // World distance to the focal plane in simple mode; focalZDistance takes its place in the
    // other mode. The foreground test reads this one in both modes.
    float focalPoint = 1.0f;
    float smoothness = 0.5f;
    float focalZDistance = 0.0f;
    float focalZStartCurve = 1.0f;
    float focalZEndCurve = 1.0f;
    // This and the next two fields are recomputed for each rendered frame, so the initial values
    // do not affect the image.
    float focalStartCurve = 2.0f;
    float focalEndCurve = 2.0f;
    float focalDistance01 = 0.1f;
    // When set, its depth replaces the typed focal distance in both modes.
    OrrinEngine::Transform* objectFocus = nullptr;
    // Given in world units; OnRenderImage divides it by the depth range and sends half of it to
    // the shader.
    float focalSize = 0.0f;
    DofBlurriness bluriness = DofBlurriness::High;
    // Blur step in units of 1/512 of the frame height; the horizontal step is corrected by
    // widthOverHeight.
    float maxBlurSpread = 1.75f;
    float foregroundBlurExtrude = 1.15f;
    OrrinEngine::Shader* dofBlurShader = nullptr;
    OrrinEngine::Material* dofBlurMaterial = nullptr;
    OrrinEngine::Shader* dofShader = nullptr;
    OrrinEngine::Material* dofMaterial = nullptr;
    bool visualize = false;
    BokehDestination bokehDestination = BokehDestination::Background;
    float widthOverHeight = 1.25f;
    float oneOverBaseSize = 1.0f / 512.0f;
    bool bokeh = false;
    // Recomputed by BaseCreateMaterials from the sprite shader, so a value set by hand does not
    // last.
    bool bokehSupport = true;
    OrrinEngine::Shader* bokehShader = nullptr;
    OrrinEngine::Texture2D* bokehTexture = nullptr;
    float bokehScale = 2.4f;
    float bokehIntensity = 0.15f;
    float bokehThreshholdContrast = 0.1f;
    float bokehThreshholdLuminance = 0.55f;
    // Further divides the low texture's size for the sprites. Doubling it leaves about a quarter
    // of the quads.
    int32_t bokehDownsample = 1;
    OrrinEngine::Material* bokehMaterial = nullptr;
    // The six textures from here on are valid only between AllocateTextures and ReleaseTextures
    // within one OnRenderImage call.
    Texture* foregroundTexture = nullptr;
    Texture* mediumRezWorkTexture = nullptr;
    Texture* finalDefocus = nullptr;
    Texture* lowRezWorkTexture = nullptr;
    // Target the sprites are drawn into; bokehSource2 holds the bright spots they are made from.
    Texture* bokehSource = nullptr;
    Texture* bokehSource2 = nullptr;
};

}
