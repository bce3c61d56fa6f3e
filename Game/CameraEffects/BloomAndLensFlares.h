/*
 * Declares the settings, resources and drawing steps of a bloom and lens flare image effect that
 * hangs on the post-effect base class. Four enums select its variants, and each is spelled as an
 * entry list that a second macro expands. The public fields hold the tuning values and the shader
 * and material pointers, which the render callback and the private helpers share through the
 * object instead of passing them along. The resource check is a separate method, because the
 * materials start out null and have to exist before a helper can draw with them.
 */
#pragma once

#include "Game/CameraEffects/PostEffectsBase.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Maths/Color.h"

#include <cstdint>

namespace OrrinEngine
{
class Texture2D;
}

// The older bloom: a bright pass (optionally masked by the frame's alpha) at a quarter of the size, a separable
// blur whose spread grows by half the base each step, optional ghost or anamorphic flares, and the quarter-size
// bloom blended straight over the frame. One material per task.

namespace Game
{

// The entries sit in a macro so that one list can be expanded in more than one way; here
// SCRIPT_ENUM_VALUE turns each pair into an enumerator. The numbers are explicit, so lines can be
// reordered freely, but renumbering changes what an already stored integer means.
#define GRUM_ENUM_BloomAndLensFlaresLensflareStyle(ENTRY) \
    ENTRY(Ghosting, 0) \
    ENTRY(Anamorphic, 1) \
    ENTRY(Combined, 2)
enum class BloomAndLensFlaresLensflareStyle : int32_t
{
    GRUM_ENUM_BloomAndLensFlaresLensflareStyle(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(BloomAndLensFlaresLensflareStyle);

#define GRUM_ENUM_BloomAndLensFlaresTweakMode(ENTRY) \
    ENTRY(Basic, 0) \
    ENTRY(Complex, 1)
enum class BloomAndLensFlaresTweakMode : int32_t
{
    GRUM_ENUM_BloomAndLensFlaresTweakMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(BloomAndLensFlaresTweakMode);

// Auto is zero, so a zero-initialised value means Auto and not Off.
#define GRUM_ENUM_BloomAndLensFlaresHDRBloomMode(ENTRY) \
    ENTRY(Auto, 0) \
    ENTRY(On, 1) \
    ENTRY(Off, 2)
enum class BloomAndLensFlaresHDRBloomMode : int32_t
{
    GRUM_ENUM_BloomAndLensFlaresHDRBloomMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(BloomAndLensFlaresHDRBloomMode);

#define GRUM_ENUM_BloomAndLensFlaresBloomScreenBlendMode(ENTRY) \
    ENTRY(Screen, 0) \
    ENTRY(Add, 1)
enum class BloomAndLensFlaresBloomScreenBlendMode : int32_t
{
    GRUM_ENUM_BloomAndLensFlaresBloomScreenBlendMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(BloomAndLensFlaresBloomScreenBlendMode);

class BloomAndLensFlares : public PostEffectsBase
{
    SCRIPT_CLASS(BloomAndLensFlares)
public:
    using LensflareStyle34 = BloomAndLensFlaresLensflareStyle;
    using TweakMode34 = BloomAndLensFlaresTweakMode;
    using HDRBloomMode = BloomAndLensFlaresHDRBloomMode;
    using BloomScreenBlendMode = BloomAndLensFlaresBloomScreenBlendMode;

    BloomAndLensFlares() {}

    bool CheckResourcesOverride();
    void OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination);

    TweakMode34 tweakMode = TweakMode34::Basic;
    BloomScreenBlendMode screenBlendMode = BloomScreenBlendMode::Add;
    // A three-way request, while doHdr below is a plain yes or no that starts as false.
    HDRBloomMode hdr = HDRBloomMode::Auto;
    bool doHdr = false;
    // Half of this base is added per blur step, so the default grows by 0.75 each time.
    float sepBlurSpread = 1.5f;
    float useSrcAlphaAsMask = 0.5f;
    float bloomIntensity = 1.0f;
    float bloomThreshhold = 0.5f;
    int32_t bloomBlurIterations = 2;
    bool lensflares = false;
    int32_t hollywoodFlareBlurIterations = 2;
    LensflareStyle34 lensflareMode = LensflareStyle34::Anamorphic;
    float hollyStretchWidth = 3.5f;
    float lensflareIntensity = 1.0f;
    float lensflareThreshhold = 0.3f;
    // Components are red, green, blue and alpha as floats, so these tints start at three quarters
    // alpha.
    OrrinEngine::Color flareColorA = OrrinEngine::Color(0.4f, 0.4f, 0.8f, 0.75f);
    OrrinEngine::Color flareColorB = OrrinEngine::Color(0.4f, 0.8f, 0.8f, 0.75f);
    OrrinEngine::Color flareColorC = OrrinEngine::Color(0.8f, 0.4f, 0.8f, 0.75f);
    OrrinEngine::Color flareColorD = OrrinEngine::Color(0.8f, 0.4f, 0.0f, 0.75f);
    float blurWidth = 1.0f;
    OrrinEngine::Texture2D* lensFlareVignetteMask = nullptr;
    // From here on each shader field is followed by the material field that goes with it; keep the
    // two together when adding a pass.
    OrrinEngine::Shader* lensFlareShader = nullptr;
    OrrinEngine::Material* lensFlareMaterial = nullptr;
    OrrinEngine::Shader* vignetteShader = nullptr;
    OrrinEngine::Material* vignetteMaterial = nullptr;
    OrrinEngine::Shader* separableBlurShader = nullptr;
    OrrinEngine::Material* separableBlurMaterial = nullptr;
    OrrinEngine::Shader* addBrightStuffOneOneShader = nullptr;
    OrrinEngine::Material* addBrightStuffBlendOneOneMaterial = nullptr;
    OrrinEngine::Shader* screenBlendShader = nullptr;
    OrrinEngine::Material* screenBlend = nullptr;
    OrrinEngine::Shader* hollywoodFlaresShader = nullptr;
    OrrinEngine::Material* hollywoodFlaresMaterial = nullptr;
    OrrinEngine::Shader* brightPassFilterShader = nullptr;
    OrrinEngine::Material* brightPassFilterMaterial = nullptr;

private:
    // The helpers share one argument order: strength values first, then the texture read, then the
    // texture written.
    void BrightFilter(float thresh, float useAlphaAsMask, OrrinEngine::RenderTexture* from,
                      OrrinEngine::RenderTexture* to);
    void Vignette(float amount, OrrinEngine::RenderTexture* from, OrrinEngine::RenderTexture* to);
    void BlendFlares(OrrinEngine::RenderTexture* from, OrrinEngine::RenderTexture* to);
    void AddTo(float intensity, OrrinEngine::RenderTexture* from, OrrinEngine::RenderTexture* to);
};

}
