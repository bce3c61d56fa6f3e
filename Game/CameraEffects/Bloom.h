#pragma once

#include "Game/CameraEffects/PostEffectsBase.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Maths/Color.h"

#include <cstdint>

namespace OrrinEngine
{
class Camera;
class Texture2D;
}

// The full bloom: the bright parts of the frame cut at a quarter of its size, blurred in widening steps that are
// accumulated, optional lens flares (ghosts mirrored through the centre, anamorphic streaks, or both), and the
// result composed over the frame by a screen or additive blend, in high dynamic range when the camera draws so.

namespace Game
{

#define GRUM_ENUM_BloomLensFlareStyle(ENTRY) \
    ENTRY(Ghosting, 0) \
    ENTRY(Anamorphic, 1) \
    ENTRY(Combined, 2)
enum class BloomLensFlareStyle : int32_t
{
    GRUM_ENUM_BloomLensFlareStyle(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(BloomLensFlareStyle);

#define GRUM_ENUM_BloomTweakMode(ENTRY) \
    ENTRY(Basic, 0) \
    ENTRY(Complex, 1)
enum class BloomTweakMode : int32_t
{
    GRUM_ENUM_BloomTweakMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(BloomTweakMode);

#define GRUM_ENUM_BloomHDRBloomMode(ENTRY) \
    ENTRY(Auto, 0) \
    ENTRY(On, 1) \
    ENTRY(Off, 2)
enum class BloomHDRBloomMode : int32_t
{
    GRUM_ENUM_BloomHDRBloomMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(BloomHDRBloomMode);

#define GRUM_ENUM_BloomBloomScreenBlendMode(ENTRY) \
    ENTRY(Screen, 0) \
    ENTRY(Add, 1)
enum class BloomBloomScreenBlendMode : int32_t
{
    GRUM_ENUM_BloomBloomScreenBlendMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(BloomBloomScreenBlendMode);

#define GRUM_ENUM_BloomBloomQuality(ENTRY) \
    ENTRY(Cheap, 0) \
    ENTRY(High, 1)
enum class BloomBloomQuality : int32_t
{
    GRUM_ENUM_BloomBloomQuality(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(BloomBloomQuality);

class Bloom : public PostEffectsBase
{
    SCRIPT_CLASS(Bloom)
public:
    using LensFlareStyle = BloomLensFlareStyle;
    using TweakMode = BloomTweakMode;
    using HDRBloomMode = BloomHDRBloomMode;
    using BloomScreenBlendMode = BloomBloomScreenBlendMode;
    using BloomQuality = BloomBloomQuality;

    Bloom() {}

    bool CheckResourcesOverride();
    void OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination);

    // The blooms' HDR choice for a frame: Auto follows a half-float source on a camera drawing in HDR, On asks
    // for it; either only where half-float textures can be drawn into.
    static bool WantsHdr(int32_t mode, OrrinEngine::RenderTexture* source, OrrinEngine::Camera* camera,
                         bool supportHDRTextures);

    TweakMode tweakMode = TweakMode::Basic;
    BloomScreenBlendMode screenBlendMode = BloomScreenBlendMode::Add;
    HDRBloomMode hdr = HDRBloomMode::Auto;
    bool doHdr = false;
    float sepBlurSpread = 2.5f;
    BloomQuality quality = BloomQuality::High;
    float bloomIntensity = 0.5f;
    float bloomThreshhold = 0.5f;
    OrrinEngine::Color bloomThreshholdColor = OrrinEngine::Color(1, 1, 1, 1);
    int32_t bloomBlurIterations = 2;
    int32_t hollywoodFlareBlurIterations = 2;
    float flareRotation = 0.0f;
    LensFlareStyle lensflareMode = LensFlareStyle::Anamorphic;
    float hollyStretchWidth = 2.5f;
    float lensflareIntensity = 0.0f;
    float lensflareThreshhold = 0.3f;
    float lensFlareSaturation = 0.75f;
    OrrinEngine::Color flareColorA = OrrinEngine::Color(0.4f, 0.4f, 0.8f, 0.75f);
    OrrinEngine::Color flareColorB = OrrinEngine::Color(0.4f, 0.8f, 0.8f, 0.75f);
    OrrinEngine::Color flareColorC = OrrinEngine::Color(0.8f, 0.4f, 0.8f, 0.75f);
    OrrinEngine::Color flareColorD = OrrinEngine::Color(0.8f, 0.4f, 0.0f, 0.75f);
    float blurWidth = 1.0f;
    OrrinEngine::Texture2D* lensFlareVignetteMask = nullptr;
    OrrinEngine::Shader* lensFlareShader = nullptr;
    OrrinEngine::Material* lensFlareMaterial = nullptr;
    OrrinEngine::Shader* screenBlendShader = nullptr;
    OrrinEngine::Material* screenBlend = nullptr;
    OrrinEngine::Shader* blurAndFlaresShader = nullptr;
    OrrinEngine::Material* blurAndFlaresMaterial = nullptr;
    OrrinEngine::Shader* brightPassFilterShader = nullptr;
    OrrinEngine::Material* brightPassFilterMaterial = nullptr;

private:
    void BrightFilter(OrrinEngine::Color threshColor, OrrinEngine::RenderTexture* from, OrrinEngine::RenderTexture* to);
    void BrightFilter(float thresh, OrrinEngine::RenderTexture* from, OrrinEngine::RenderTexture* to);
    void Vignette(float amount, OrrinEngine::RenderTexture* from, OrrinEngine::RenderTexture* to);
    void BlendFlares(OrrinEngine::RenderTexture* from, OrrinEngine::RenderTexture* to);
    void AddTo(float intensity, OrrinEngine::RenderTexture* from, OrrinEngine::RenderTexture* to);
};

}
