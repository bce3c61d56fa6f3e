/*
 * Draws a bloom with optional lens flares using three quarter-size textures that are held for the
 * whole frame and take turns as source and target. After the blur quarterRezColor holds the bloom,
 * the flares are added onto it, and the last blit blends it with the frame; the other two textures
 * are scratch space. A texture is discarded once its pixels have been read for the last time, so
 * the order of blits and discards matters. The HDR choice is shared with Bloom, while the
 * materials and most passes are this class's own.
 */
#include "Game/CameraEffects/BloomAndLensFlares.h"

#include "Game/CameraEffects/Bloom.h"
#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"

#include <algorithm>

namespace Game
{

namespace
{
using OrrinEngine::Graphics;
using OrrinEngine::RenderTexture;
using OrrinEngine::Vector4;

// The scale that stretches what lies above a threshold back to the full range. A threshold of 1 or more would
// make it infinite: it is held just below 1.
float BloomAndLensFlaresAboveScale(float threshold)
{
    // A threshold of 0.5 gives a scale of 2, so a full brightness of 1, which lies 0.5 above it,
    // comes back to 1. A threshold of 1 is held at 0.999 and gives about 1000.
    return 1.0f / (1.0f - std::min(threshold, 0.999f));
}

// Alpha travels in w, so the intensity factors applied to the result reach it as well.
Vector4 BloomAndLensFlaresVector(OrrinEngine::Color c)
{
    return Vector4(c.r, c.g, c.b, c.a);
}
}

// All seven materials are requested whatever the flare settings are, so switching style between
// frames needs no extra setup. The drawing code uses them without testing for null.
bool BloomAndLensFlares::CheckResourcesOverride()
{
    CheckSupport(false);
    screenBlend = CheckShaderAndCreateMaterial(screenBlendShader, screenBlend);
    lensFlareMaterial = CheckShaderAndCreateMaterial(lensFlareShader, lensFlareMaterial);
    vignetteMaterial = CheckShaderAndCreateMaterial(vignetteShader, vignetteMaterial);
    separableBlurMaterial = CheckShaderAndCreateMaterial(separableBlurShader, separableBlurMaterial);
    addBrightStuffBlendOneOneMaterial =
        CheckShaderAndCreateMaterial(addBrightStuffOneOneShader, addBrightStuffBlendOneOneMaterial);
    hollywoodFlaresMaterial = CheckShaderAndCreateMaterial(hollywoodFlaresShader, hollywoodFlaresMaterial);
    brightPassFilterMaterial = CheckShaderAndCreateMaterial(brightPassFilterShader, brightPassFilterMaterial);
    return FinishResourceCheck();
}

// Keeps what is brighter than the threshold. In HDR the scale stays 1, since values there can
// exceed 1 and need no stretching. The bloom cut passes useSrcAlphaAsMask, while the ghost cut
// passes 0 to leave the alpha out of it.
void BloomAndLensFlares::BrightFilter(float thresh, float useAlphaAsMask, RenderTexture* from, RenderTexture* to)
{
    const float scale = doHdr ? 1.0f : BloomAndLensFlaresAboveScale(thresh);
    brightPassFilterMaterial->SetVector(ScriptRuntime::Literal<"threshhold">(), Vector4(thresh, scale, 0.0f, 0.0f));
    brightPassFilterMaterial->SetFloat(ScriptRuntime::Literal<"useSrcAlphaAsMask">(), useAlphaAsMask);
    Graphics::Blit(from, to, brightPassFilterMaterial);
}

// A mask texture takes precedence, and then the amount is ignored; otherwise the vignette shader
// computes the effect from the amount. Both branches read one texture while writing the other, so
// from and to must differ.
void BloomAndLensFlares::Vignette(float amount, RenderTexture* from, RenderTexture* to)
{
    if (OrrinEngine::Object::op_Implicit(lensFlareVignetteMask))
    {
        // Leaves the mask in screenBlend's _ColorBuffer until OnRenderImage puts the frame there
        // for the final blend.
        screenBlend->SetTexture(ScriptRuntime::Literal<"_ColorBuffer">(), lensFlareVignetteMask);
        Graphics::Blit(from, to, screenBlend, 3);
    }
    else
    {
        vignetteMaterial->SetFloat(ScriptRuntime::Literal<"vignetteIntensity">(), amount);
        Graphics::Blit(from, to, vignetteMaterial);
    }
}

// Each tint is multiplied by lensflareIntensity, alpha included, so an intensity of 0 sends four
// zero vectors. The flares go on top of what the target holds, and callers must not discard it
// beforehand.
void BloomAndLensFlares::BlendFlares(RenderTexture* from, RenderTexture* to)
{
    ScriptRuntime::Ref<OrrinEngine::Material> flares(lensFlareMaterial);
    flares->SetVector(ScriptRuntime::Literal<"colorA">(), BloomAndLensFlaresVector(flareColorA) * lensflareIntensity);
    flares->SetVector(ScriptRuntime::Literal<"colorB">(), BloomAndLensFlaresVector(flareColorB) * lensflareIntensity);
    flares->SetVector(ScriptRuntime::Literal<"colorC">(), BloomAndLensFlaresVector(flareColorC) * lensflareIntensity);
    flares->SetVector(ScriptRuntime::Literal<"colorD">(), BloomAndLensFlaresVector(flareColorD) * lensflareIntensity);
    Graphics::Blit(from, to, lensFlareMaterial);
}

// Has a material of its own, so this intensity does not disturb the _Intensity that the final
// blend sets on screenBlend.
void BloomAndLensFlares::AddTo(float intensity, RenderTexture* from, RenderTexture* to)
{
    addBrightStuffBlendOneOneMaterial->SetFloat(ScriptRuntime::Literal<"_Intensity">(), intensity);
    Graphics::Blit(from, to, addBrightStuffBlendOneOneMaterial);
}

void BloomAndLensFlares::OnRenderImage(RenderTexture* source, RenderTexture* destination)
{
    // Nothing has been allocated yet at this point, so returning here leaves no texture to
    // release.
    if (CopiedWithoutResources(source, destination))
        return;
    // The mode is passed as a number and compared with Bloom's enum, so the two enums must number
    // their entries alike.
    doHdr = Bloom::WantsHdr(int32_t(hdr), source, get_gameObject()->GetComponent<OrrinEngine::Camera>(),
                            supportHDRTextures);
    // The enum value serves directly as the pass number of the last blit, so renumbering the
    // entries would pick another pass. HDR overrides the setting with Add.
    const int32_t blend = doHdr ? int32_t(BloomScreenBlendMode::Add) : int32_t(screenBlendMode);
    const auto format = doHdr ? OrrinEngine::RenderTextureFormat::ARGBHalf : OrrinEngine::RenderTextureFormat::Default;
    ScriptRuntime::Ref<RenderTexture> frame(source);
    // Fractions are dropped: a 1280x720 frame gives 320x180, and a width of 1366 gives 341.
    const int32_t rtW4 = frame->get_width() / 4;
    const int32_t rtH4 = frame->get_height() / 4;
    RenderTexture* halfRezColor = RenderTexture::GetTemporary(frame->get_width() / 2, frame->get_height() / 2, 0, format);
    // The three quarter-size textures share size and format, which is what lets them swap roles
    // below.
    RenderTexture* quarterRezColor = RenderTexture::GetTemporary(rtW4, rtH4, 0, format);
    RenderTexture* secondQuarterRezColor = RenderTexture::GetTemporary(rtW4, rtH4, 0, format);
    RenderTexture* thirdQuarterRezColor = RenderTexture::GetTemporary(rtW4, rtH4, 0, format);
    const float widthOverHeight = float(frame->get_width()) / float(frame->get_height());
    // One texel of a 512-wide image: the blur spreads are the same fraction of the screen whatever its size.
    const float oneOver512 = 1.0f / 512.0f;
    ScriptRuntime::Ref<OrrinEngine::Material> separable(separableBlurMaterial);
    System::String* offsets = ScriptRuntime::Literal<"offsets">();

    // Halving twice through pass 2 averages more of the frame's pixels than one jump to a quarter,
    // which would let small bright spots flicker.
    Graphics::Blit(source, halfRezColor, screenBlend, 2);
    Graphics::Blit(halfRezColor, quarterRezColor, screenBlend, 2);
    RenderTexture::ReleaseTemporary(halfRezColor);

    BrightFilter(bloomThreshhold, useSrcAlphaAsMask, quarterRezColor, secondQuarterRezColor);
    // The shrunken frame has been read for the last time; from here the texture is the target of
    // the horizontal blur.
    quarterRezColor->DiscardContents();
    // The loop has to run at least once, because it is what moves the bloom from
    // secondQuarterRezColor into quarterRezColor, whose old pixels are gone. The correction is
    // written back to the field. There is no upper limit, and each round costs two blits.
    if (bloomBlurIterations < 1)
        bloomBlurIterations = 1;
    for (int32_t iter = 0; iter < bloomBlurIterations; ++iter)
    {
        // Each round adds half of the base spread: a sepBlurSpread of 2 gives 2, 3, then 4.
        const float spreadForPass = (1.0f + float(iter) * 0.5f) * sepBlurSpread;
        separable->SetVector(offsets, Vector4(0.0f, spreadForPass * oneOver512, 0.0f, 0.0f));
        // The first round reads the bright cut and later rounds read the previous result. The
        // vertical blur goes to thirdQuarterRezColor and the horizontal one back to
        // quarterRezColor, so any number of rounds ends there.
        RenderTexture* src = iter == 0 ? secondQuarterRezColor : quarterRezColor;
        Graphics::Blit(src, thirdQuarterRezColor, separableBlurMaterial);
        src->DiscardContents();
        // The aspect ratio evens out the two directions. With a spread of 2 on a 16:9 frame the
        // vertical step is 2 / 512, about 0.0039, and the horizontal one about 0.0022, the same
        // distance in pixels.
        separable->SetVector(offsets, Vector4((spreadForPass / widthOverHeight) * oneOver512, 0.0f, 0.0f, 0.0f));
        Graphics::Blit(thirdQuarterRezColor, quarterRezColor, separableBlurMaterial);
        thirdQuarterRezColor->DiscardContents();
    }

    if (lensflares)
    {
        if (lensflareMode == LensflareStyle34::Ghosting)
        {
            // The flares are added onto the bloom, so its texture is kept: a discarded one is cleared on the
            // OpenGL ES devices and left undefined on Metal, and the bloom was lost or read as garbage.
            BrightFilter(lensflareThreshhold, 0.0f, quarterRezColor, thirdQuarterRezColor);
            // The cut goes through the vignette into secondQuarterRezColor, and the ghosts made
            // from that land on the bloom.
            Vignette(0.975f, thirdQuarterRezColor, secondQuarterRezColor);
            thirdQuarterRezColor->DiscardContents();
            BlendFlares(secondQuarterRezColor, quarterRezColor);
            secondQuarterRezColor->DiscardContents();
        }
        else
        {
            ScriptRuntime::Ref<OrrinEngine::Material> hollywood(hollywoodFlaresMaterial);
            // The second number stretches the range above the threshold, in HDR too, unlike in
            // BrightFilter.
            hollywood->SetVector(ScriptRuntime::Literal<"_Threshhold">(),
                                 Vector4(lensflareThreshhold, BloomAndLensFlaresAboveScale(lensflareThreshhold), 0, 0));
            // The tint is weighted by its own alpha: an alpha of 0.5 halves the colour and makes
            // the fourth component 0.25, before the intensity.
            hollywood->SetVector(ScriptRuntime::Literal<"tintColor">(),
                                 BloomAndLensFlaresVector(flareColorA) * flareColorA.a * lensflareIntensity);
            Graphics::Blit(thirdQuarterRezColor, secondQuarterRezColor, hollywoodFlaresMaterial, 2);
            thirdQuarterRezColor->DiscardContents();
            Graphics::Blit(secondQuarterRezColor, thirdQuarterRezColor, hollywoodFlaresMaterial, 3);
            secondQuarterRezColor->DiscardContents();

            // These offsets belong to the streak material; the blur material has a property of the
            // same name with its own value.
            hollywood->SetVector(offsets, Vector4((sepBlurSpread * 1.0f / widthOverHeight) * oneOver512, 0, 0, 0));
            System::String* stretch = ScriptRuntime::Literal<"stretchWidth">();
            // The stretch doubles twice, to 1, 2 and 4 times hollyStretchWidth, each blit widening
            // the previous result. Three blits starting from thirdQuarterRezColor end in
            // secondQuarterRezColor.
            hollywood->SetFloat(stretch, hollyStretchWidth);
            Graphics::Blit(thirdQuarterRezColor, secondQuarterRezColor, hollywoodFlaresMaterial, 1);
            thirdQuarterRezColor->DiscardContents();
            hollywood->SetFloat(stretch, hollyStretchWidth * 2.0f);
            Graphics::Blit(secondQuarterRezColor, thirdQuarterRezColor, hollywoodFlaresMaterial, 1);
            secondQuarterRezColor->DiscardContents();
            hollywood->SetFloat(stretch, hollyStretchWidth * 4.0f);
            Graphics::Blit(thirdQuarterRezColor, secondQuarterRezColor, hollywoodFlaresMaterial, 1);
            thirdQuarterRezColor->DiscardContents();

            // Two blits a round bring the streaks back to secondQuarterRezColor, so a count of 0
            // skips the softening and the code after the loop still finds them there.
            for (int32_t iter = 0; iter < hollywoodFlareBlurIterations; ++iter)
            {
                // The step is the same in each round: a hollyStretchWidth of 2 on a 16:9 frame
                // gives 4 / 1.78 / 512, about 0.0044 of the width.
                const float width = (hollyStretchWidth * 2.0f / widthOverHeight) * oneOver512;
                separable->SetVector(offsets, Vector4(width, 0.0f, 0.0f, 0.0f));
                Graphics::Blit(secondQuarterRezColor, thirdQuarterRezColor, separableBlurMaterial);
                secondQuarterRezColor->DiscardContents();
                separable->SetVector(offsets, Vector4(width, 0.0f, 0.0f, 0.0f));
                Graphics::Blit(thirdQuarterRezColor, secondQuarterRezColor, separableBlurMaterial);
                thirdQuarterRezColor->DiscardContents();
            }
            if (lensflareMode == LensflareStyle34::Anamorphic)
            {
                // Full strength is right here because the streak tint already contains
                // lensflareIntensity.
                AddTo(1.0f, secondQuarterRezColor, quarterRezColor);
                secondQuarterRezColor->DiscardContents();
            }
            else
            {
                // The flares are added onto the streaks, which are kept.
                Vignette(1.0f, secondQuarterRezColor, thirdQuarterRezColor);
                BlendFlares(thirdQuarterRezColor, secondQuarterRezColor);
                thirdQuarterRezColor->DiscardContents();
                // Streaks and ghosts reach the bloom as one image, which can be discarded only
                // after this read.
                AddTo(1.0f, secondQuarterRezColor, quarterRezColor);
                secondQuarterRezColor->DiscardContents();
            }
        }
    }

    screenBlend->SetFloat(ScriptRuntime::Literal<"_Intensity">(), bloomIntensity);
    // Must come after the flares, since Vignette may have put the mask in this property.
    screenBlend->SetTexture(ScriptRuntime::Literal<"_ColorBuffer">(), source);
    Graphics::Blit(quarterRezColor, destination, screenBlend, blend);
    // Discarding drops pixels but does not give a texture back to the pool, so all three are
    // released here whether or not flares were drawn.
    RenderTexture::ReleaseTemporary(quarterRezColor);
    RenderTexture::ReleaseTemporary(secondQuarterRezColor);
    RenderTexture::ReleaseTemporary(thirdQuarterRezColor);
}

}

// The script-side names, some ending in 34, differ from the C++ type names; scripts know the enums
// by the quoted ones, so a C++ rename must leave them alone.
SCRIPT_DEFINE_ENUM_TABLE(Game, BloomAndLensFlaresLensflareStyle, "", "BloomAndLensFlares/LensflareStyle34",
                         Game::GetScriptImage, GRUM_ENUM_BloomAndLensFlaresLensflareStyle)
SCRIPT_DEFINE_ENUM_TABLE(Game, BloomAndLensFlaresTweakMode, "", "BloomAndLensFlares/TweakMode34",
                         Game::GetScriptImage, GRUM_ENUM_BloomAndLensFlaresTweakMode)
SCRIPT_DEFINE_ENUM_TABLE(Game, BloomAndLensFlaresHDRBloomMode, "", "BloomAndLensFlares/HDRBloomMode",
                         Game::GetScriptImage, GRUM_ENUM_BloomAndLensFlaresHDRBloomMode)
SCRIPT_DEFINE_ENUM_TABLE(Game, BloomAndLensFlaresBloomScreenBlendMode, "", "BloomAndLensFlares/BloomScreenBlendMode",
                         Game::GetScriptImage, GRUM_ENUM_BloomAndLensFlaresBloomScreenBlendMode)

SCRIPT_DEFINE_CLASS(Game::BloomAndLensFlares, Game::PostEffectsBase, "", "BloomAndLensFlares", Game::GetScriptImage)
{
    // The menu path is what the editor shows, and it marks this component as deprecated.
    builder.Attribute<OrrinEngine::AddComponentMenu>("Image Effects/Bloom and Glow/BloomAndFlares (3.5, Deprecated)");
    using Self = Game::BloomAndLensFlares;
    using ScriptRuntime::kFieldPrivate;
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<OrrinEngine::Camera>());
    builder.Constructor<>();
    SCRIPT_FIELD(tweakMode);
    SCRIPT_FIELD(screenBlendMode);
    SCRIPT_FIELD(hdr);
    // Recomputed on each drawn frame and read by BrightFilter, so it is kept private on the script
    // side, as the materials are.
    SCRIPT_FIELD(doHdr, kFieldPrivate);
    SCRIPT_FIELD(sepBlurSpread);
    SCRIPT_FIELD(useSrcAlphaAsMask);
    SCRIPT_FIELD(bloomIntensity);
    SCRIPT_FIELD(bloomThreshhold);
    SCRIPT_FIELD(bloomBlurIterations);
    SCRIPT_FIELD(lensflares);
    SCRIPT_FIELD(hollywoodFlareBlurIterations);
    SCRIPT_FIELD(lensflareMode);
    SCRIPT_FIELD(hollyStretchWidth);
    SCRIPT_FIELD(lensflareIntensity);
    SCRIPT_FIELD(lensflareThreshhold);
    SCRIPT_FIELD(flareColorA);
    SCRIPT_FIELD(flareColorB);
    SCRIPT_FIELD(flareColorC);
    SCRIPT_FIELD(flareColorD);
    SCRIPT_FIELD(blurWidth);
    SCRIPT_FIELD(lensFlareVignetteMask);
    SCRIPT_FIELD(lensFlareShader);
    SCRIPT_FIELD(lensFlareMaterial, kFieldPrivate);
    SCRIPT_FIELD(vignetteShader);
    SCRIPT_FIELD(vignetteMaterial, kFieldPrivate);
    SCRIPT_FIELD(separableBlurShader);
    SCRIPT_FIELD(separableBlurMaterial, kFieldPrivate);
    SCRIPT_FIELD(addBrightStuffOneOneShader);
    SCRIPT_FIELD(addBrightStuffBlendOneOneMaterial, kFieldPrivate);
    SCRIPT_FIELD(screenBlendShader);
    SCRIPT_FIELD(screenBlend, kFieldPrivate);
    SCRIPT_FIELD(hollywoodFlaresShader);
    SCRIPT_FIELD(hollywoodFlaresMaterial, kFieldPrivate);
    SCRIPT_FIELD(brightPassFilterShader);
    SCRIPT_FIELD(brightPassFilterMaterial, kFieldPrivate);
    // Scripts and the base class know this method as CheckResources; the C++ name differs.
    builder.Override<&Self::CheckResourcesOverride>("CheckResources");
    SCRIPT_METHOD(OnRenderImage);
}
