/*
 * Draws the bloom as a chain of blits between pooled render textures, most of them a quarter of
 * the frame's size. OnRenderImage shrinks the frame into quarterRezColor and cuts its bright parts
 * into secondQuarterRezColor, which carries the bloom from there to the final blend.
 * quarterRezColor then sums the blur steps in High quality and serves as scratch space for the
 * flares. The helpers share the four materials set up by CheckResourcesOverride, and a property
 * set on one stays until it is overwritten, so each must be set before the blit that reads it. The
 * tables at the end publish the enums, fields and methods to the script runtime.
 */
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
#include <cmath>

namespace Game
{

namespace
{
using OrrinEngine::Color;
using OrrinEngine::Graphics;
using OrrinEngine::Material;
using OrrinEngine::RenderTexture;
using OrrinEngine::Vector4;

// Red goes to x and alpha to w, so a factor applied to the result, such as the flare intensity,
// scales the alpha along with the colour.
Vector4 BloomVector(Color c)
{
    return Vector4(c.r, c.g, c.b, c.a);
}

// Made the target and cleared to black, then drawn into from the source (plainly, or through a pass).
void BloomClearAndBlit(RenderTexture* from, RenderTexture* to, Material* material = nullptr, int32_t pass = -1)
{
    // The target has to be set before the clear, which acts on whichever target is active.
    Graphics::SetRenderTarget(to);
    // Colour is cleared and depth is not; the temporaries drawn into this way are requested with 0
    // depth bits.
    OrrinEngine::GL::Clear(false, true, Color::get_black());
    if (material == nullptr)
        Graphics::Blit(from, to);
    else
        Graphics::Blit(from, to, material, pass);
}
}

// Static, with the mode as a plain number, so that BloomAndLensFlares can call it with its own
// enum; that enum has to keep Auto at 0 and On at 1. Off and any unknown number give false. In
// Auto the camera is asked only once the source format has matched.
bool Bloom::WantsHdr(int32_t mode, RenderTexture* source, OrrinEngine::Camera* camera, bool supportHDRTextures)
{
    bool hdr = false;
    if (mode == int32_t(HDRBloomMode::Auto))
        hdr = ScriptRuntime::Ref<RenderTexture>(source)->get_format() == OrrinEngine::RenderTextureFormat::ARGBHalf &&
              ScriptRuntime::Ref<OrrinEngine::Camera>(camera)->get_hdr();
    else
        hdr = mode == int32_t(HDRBloomMode::On);
    return hdr && supportHDRTextures;
}

// Registered below under the name CheckResources. Each material field is handed in with its shader
// and replaced by the result. The drawing methods use the four fields without testing them, so a
// further material needs its own line before FinishResourceCheck.
bool Bloom::CheckResourcesOverride()
{
    CheckSupport(false);
    screenBlend = CheckShaderAndCreateMaterial(screenBlendShader, screenBlend);
    lensFlareMaterial = CheckShaderAndCreateMaterial(lensFlareShader, lensFlareMaterial);
    blurAndFlaresMaterial = CheckShaderAndCreateMaterial(blurAndFlaresShader, blurAndFlaresMaterial);
    brightPassFilterMaterial = CheckShaderAndCreateMaterial(brightPassFilterShader, brightPassFilterMaterial);
    return FinishResourceCheck();
}

// Takes a separate threshold for each channel and runs pass 1, while the float overload runs pass
// 0. Both write the same _Threshhold property, so each sets it directly before its own blit.
void Bloom::BrightFilter(Color threshColor, RenderTexture* from, RenderTexture* to)
{
    brightPassFilterMaterial->SetVector(ScriptRuntime::Literal<"_Threshhold">(), BloomVector(threshColor));
    Graphics::Blit(from, to, brightPassFilterMaterial, 1);
}

// One number fills all four components: the default lensflareThreshhold gives (0.3, 0.3, 0.3,
// 0.3). The ghost flares use this overload to cut the bloom a second time.
void Bloom::BrightFilter(float thresh, RenderTexture* from, RenderTexture* to)
{
    brightPassFilterMaterial->SetVector(ScriptRuntime::Literal<"_Threshhold">(), Vector4(thresh, thresh, thresh, thresh));
    Graphics::Blit(from, to, brightPassFilterMaterial, 0);
}

// The unnamed amount has no effect here; the mask texture alone decides the result. Without a
// mask, two different textures get a plain copy and a texture passed as both source and target is
// left as it is.
void Bloom::Vignette(float, RenderTexture* from, RenderTexture* to)
{
    if (OrrinEngine::Object::op_Implicit(lensFlareVignetteMask))
    {
        // This replaces the _ColorBuffer of the shared screenBlend material, which the final blend
        // needs to be the frame.
        screenBlend->SetTexture(ScriptRuntime::Literal<"_ColorBuffer">(), lensFlareVignetteMask);
        // With the same texture on both sides, as the ghosts call it, Blit gets no source, because
        // a texture should not be sampled while it is drawn into. Pass 7 then works from the mask
        // and the pixels already in the target, so those must be kept.
        ScriptRuntime::Ref<RenderTexture>(to)->MarkRestoreExpected();
        if (from == to)
            Graphics::Blit(nullptr, to, screenBlend, 7);
        else
            Graphics::Blit(from, to, screenBlend, 3);
    }
    else if (from != to)
        BloomClearAndBlit(from, to);
}

// Tints the flares with the four colours, each scaled by the intensity. At an intensity of 0.5 the
// default flareColorA (0.4, 0.4, 0.8, 0.75) is sent as (0.2, 0.2, 0.4, 0.375).
void Bloom::BlendFlares(RenderTexture* from, RenderTexture* to)
{
    ScriptRuntime::Ref<Material> flares(lensFlareMaterial);
    flares->SetVector(ScriptRuntime::Literal<"colorA">(), BloomVector(flareColorA) * lensflareIntensity);
    flares->SetVector(ScriptRuntime::Literal<"colorB">(), BloomVector(flareColorB) * lensflareIntensity);
    flares->SetVector(ScriptRuntime::Literal<"colorC">(), BloomVector(flareColorC) * lensflareIntensity);
    flares->SetVector(ScriptRuntime::Literal<"colorD">(), BloomVector(flareColorD) * lensflareIntensity);
    // The target already holds the bloom in the ghosting style, or the streaks in the combined
    // one, and the flares go on top, so its old pixels must survive into this draw.
    ScriptRuntime::Ref<RenderTexture>(to)->MarkRestoreExpected();
    Graphics::Blit(from, to, lensFlareMaterial);
}

// Adds one image onto another through pass 9. It writes the same _Intensity property as the final
// blend, which is why OnRenderImage sets bloomIntensity after the flares and not before.
void Bloom::AddTo(float intensity, RenderTexture* from, RenderTexture* to)
{
    screenBlend->SetFloat(ScriptRuntime::Literal<"_Intensity">(), intensity);
    ScriptRuntime::Ref<RenderTexture>(to)->MarkRestoreExpected();
    Graphics::Blit(from, to, screenBlend, 9);
}

// Once the first temporary is taken there is no early return, so each texture obtained here
// reaches its release. Keep it so when adding a branch, or the pool loses a texture on each frame.
void Bloom::OnRenderImage(RenderTexture* source, RenderTexture* destination)
{
    // The code below dereferences the materials untested, so this check must stay first.
    if (CopiedWithoutResources(source, destination))
        return;
    doHdr = WantsHdr(int32_t(hdr), source, get_gameObject()->GetComponent<OrrinEngine::Camera>(), supportHDRTextures);
    // The enum value is also the screenBlend pass of the last blit: Screen is pass 0 and Add is
    // pass 1. HDR forces Add whatever the setting says.
    const int32_t blend = doHdr ? int32_t(BloomScreenBlendMode::Add) : int32_t(screenBlendMode);
    // Half floats let the intermediate images hold values above 1, which the default format would
    // normally clip.
    const auto format = doHdr ? OrrinEngine::RenderTextureFormat::ARGBHalf : OrrinEngine::RenderTextureFormat::Default;
    ScriptRuntime::Ref<RenderTexture> frame(source);
    // Whole-number division: a 1366x768 frame gives 683x384 and 341x192. The source must be at
    // least 4 pixels each way, or a quarter size becomes 0.
    const int32_t rtW2 = frame->get_width() / 2;
    const int32_t rtH2 = frame->get_height() / 2;
    const int32_t rtW4 = frame->get_width() / 4;
    const int32_t rtH4 = frame->get_height() / 4;
    // Converted to float before dividing, since 1920 / 1080 in whole numbers would give 1 instead
    // of about 1.78. Horizontal blur offsets are divided by this.
    const float widthOverHeight = float(frame->get_width()) / float(frame->get_height());
    // One texel of a 512-wide image: the blur spreads are the same fraction of the screen whatever its size.
    const float oneOver512 = 1.0f / 512.0f;
    // Refers to the same material that the blits name as blurAndFlaresMaterial, so an offset set
    // through it applies to the next of those blits.
    ScriptRuntime::Ref<Material> flares(blurAndFlaresMaterial);
    System::String* offsets = ScriptRuntime::Literal<"_Offsets">();

    RenderTexture* quarterRezColor = RenderTexture::GetTemporary(rtW4, rtH4, 0, format);
    RenderTexture* halfRezColorDown = RenderTexture::GetTemporary(rtW2, rtH2, 0, format);
    if (quality == BloomQuality::High)
    {
        // High quality takes two filtered halvings and then pass 6 at the quarter size; the cheap
        // path makes a plain half-size copy and applies pass 6 while halving again.
        Graphics::Blit(source, halfRezColorDown, screenBlend, 2);
        RenderTexture* rtDown4 = RenderTexture::GetTemporary(rtW4, rtH4, 0, format);
        Graphics::Blit(halfRezColorDown, rtDown4, screenBlend, 2);
        Graphics::Blit(rtDown4, quarterRezColor, screenBlend, 6);
        RenderTexture::ReleaseTemporary(rtDown4);
    }
    else
    {
        Graphics::Blit(source, halfRezColorDown);
        Graphics::Blit(halfRezColorDown, quarterRezColor, screenBlend, 6);
    }
    // Released early so that the pool can hand it out again: halfRezColorUp asks for the same size
    // and format at the end.
    RenderTexture::ReleaseTemporary(halfRezColorDown);

    RenderTexture* secondQuarterRezColor = RenderTexture::GetTemporary(rtW4, rtH4, 0, format);
    // The threshold scales the colour channel by channel. With a colour of (1, 0.5, 0, 1) and a
    // threshold of 0.5 the cut is made at (0.5, 0.25, 0, 0.5).
    BrightFilter(Color(bloomThreshholdColor.r * bloomThreshhold, bloomThreshholdColor.g * bloomThreshhold,
                       bloomThreshholdColor.b * bloomThreshhold, bloomThreshholdColor.a * bloomThreshhold),
                 quarterRezColor, secondQuarterRezColor);
    // The limit is written back to the field, so a script that set 50 reads 10 afterwards. At
    // least one round is needed: in High quality the first one replaces the unfiltered frame still
    // held in quarterRezColor.
    bloomBlurIterations = std::clamp(bloomBlurIterations, 1, 10);
    for (int32_t iter = 0; iter < bloomBlurIterations; ++iter)
    {
        // Each round widens the blur by a quarter of the base spread. The default 2.5 gives 2.5,
        // then 3.125, and 8.125 in a tenth round.
        const float spreadForPass = (1.0f + float(iter) * 0.25f) * sepBlurSpread;
        RenderTexture* blur4 = RenderTexture::GetTemporary(rtW4, rtH4, 0, format);
        flares->SetVector(offsets, Vector4(0.0f, spreadForPass * oneOver512, 0.0f, 0.0f));
        Graphics::Blit(secondQuarterRezColor, blur4, blurAndFlaresMaterial, 4);
        // The texture just read goes back to the pool and the new one takes its name, so
        // secondQuarterRezColor is the latest image and the one still to be released.
        RenderTexture::ReleaseTemporary(secondQuarterRezColor);
        secondQuarterRezColor = blur4;

        blur4 = RenderTexture::GetTemporary(rtW4, rtH4, 0, format);
        // Dividing by the aspect ratio makes the blur equally wide in pixels both ways. For a
        // spread of 2.5 on 1920x1080, 0.00488 of the height and 0.00275 of the width are both
        // about 5.3 pixels.
        flares->SetVector(offsets, Vector4((spreadForPass / widthOverHeight) * oneOver512, 0.0f, 0.0f, 0.0f));
        Graphics::Blit(secondQuarterRezColor, blur4, blurAndFlaresMaterial, 4);
        RenderTexture::ReleaseTemporary(secondQuarterRezColor);
        secondQuarterRezColor = blur4;

        if (quality == BloomQuality::High)
        {
            // The first round overwrites the shrunken frame left in quarterRezColor; later rounds
            // are combined with the sum through pass 10, which needs the earlier pixels kept.
            if (iter == 0)
                BloomClearAndBlit(secondQuarterRezColor, quarterRezColor);
            else
            {
                quarterRezColor->MarkRestoreExpected();
                Graphics::Blit(secondQuarterRezColor, quarterRezColor, screenBlend, 10);
            }
        }
    }
    // Moves the sum back into secondQuarterRezColor, so the flares and the final blend find the
    // bloom in the same texture for both qualities. After this quarterRezColor is free for reuse.
    if (quality == BloomQuality::High)
        BloomClearAndBlit(quarterRezColor, secondQuarterRezColor, screenBlend, 6);

    // Flares only above the smallest normal float: an intensity of 0 draws none.
    if (lensflareIntensity > 1.17549435e-38f)
    {
        RenderTexture* rtFlares4 = RenderTexture::GetTemporary(rtW4, rtH4, 0, format);
        if (lensflareMode == LensFlareStyle::Ghosting)
        {
            BrightFilter(lensflareThreshhold, secondQuarterRezColor, rtFlares4);
            if (quality == BloomQuality::High)
            {
                // Softens the cut by 1.5 texels of the quarter-size image, down into
                // quarterRezColor and then across back into rtFlares4. At a height of 270 the step
                // is 1.5 / 270, or about 0.0056.
                flares->SetVector(offsets, Vector4(0.0f, 1.5f / float(quarterRezColor->get_height()), 0.0f, 0.0f));
                BloomClearAndBlit(rtFlares4, quarterRezColor, blurAndFlaresMaterial, 4);
                flares->SetVector(offsets, Vector4(1.5f / float(quarterRezColor->get_width()), 0.0f, 0.0f, 0.0f));
                BloomClearAndBlit(quarterRezColor, rtFlares4, blurAndFlaresMaterial, 4);
            }
            Vignette(0.975f, rtFlares4, rtFlares4);
            BlendFlares(rtFlares4, secondQuarterRezColor);
        }
        else
        {
            // The angle is in radians. The default 0 gives the direction (1, 0), a horizontal
            // streak.
            const float flareXRot = std::cos(flareRotation);
            const float flareyRot = std::sin(flareRotation);
            float stretchWidth = (hollyStretchWidth * 1.0f / widthOverHeight) * oneOver512;
            flares->SetVector(offsets, Vector4(flareXRot, flareyRot, 0.0f, 0.0f));
            flares->SetVector(ScriptRuntime::Literal<"_Threshhold">(), Vector4(lensflareThreshhold, 1.0f, 0.0f, 0.0f));
            // The tint is weighted by its own alpha, so the default flareColorA becomes (0.3, 0.3,
            // 0.6, 0.5625) before the intensity is applied.
            flares->SetVector(ScriptRuntime::Literal<"_TintColor">(),
                              BloomVector(flareColorA) * flareColorA.a * lensflareIntensity);
            flares->SetFloat(ScriptRuntime::Literal<"_Saturation">(), lensFlareSaturation);
            // The streaks start from the bright image of this frame (the pool's flare texture holds nothing yet).
            quarterRezColor->DiscardContents();
            Graphics::Blit(secondQuarterRezColor, quarterRezColor, blurAndFlaresMaterial, 2);
            // The blit overwrites the whole target, so dropping its old pixels first avoids
            // restoring them. The texture being read next must not be the one discarded.
            rtFlares4->DiscardContents();
            Graphics::Blit(quarterRezColor, rtFlares4, blurAndFlaresMaterial, 3);

            flares->SetVector(offsets, Vector4(flareXRot * stretchWidth, flareyRot * stretchWidth, 0.0f, 0.0f));
            System::String* stretch = ScriptRuntime::Literal<"_StretchWidth">();
            // Three blits stretch the streaks by 1, 2 and 4 times hollyStretchWidth, 2.5, 5 and 10
            // by default, each starting from the previous result. They end in quarterRezColor.
            flares->SetFloat(stretch, hollyStretchWidth);
            quarterRezColor->DiscardContents();
            Graphics::Blit(rtFlares4, quarterRezColor, blurAndFlaresMaterial, 1);
            flares->SetFloat(stretch, hollyStretchWidth * 2.0f);
            rtFlares4->DiscardContents();
            Graphics::Blit(quarterRezColor, rtFlares4, blurAndFlaresMaterial, 1);
            flares->SetFloat(stretch, hollyStretchWidth * 4.0f);
            quarterRezColor->DiscardContents();
            Graphics::Blit(rtFlares4, quarterRezColor, blurAndFlaresMaterial, 1);

            // Each round makes two blits, there and back, so the streaks are in quarterRezColor
            // again whatever the count, including 0.
            for (int32_t iter = 0; iter < hollywoodFlareBlurIterations; ++iter)
            {
                stretchWidth = (hollyStretchWidth * 2.0f / widthOverHeight) * oneOver512;
                flares->SetVector(offsets, Vector4(stretchWidth * flareXRot, stretchWidth * flareyRot, 0.0f, 0.0f));
                rtFlares4->DiscardContents();
                Graphics::Blit(quarterRezColor, rtFlares4, blurAndFlaresMaterial, 4);
                flares->SetVector(offsets, Vector4(stretchWidth * flareXRot, stretchWidth * flareyRot, 0.0f, 0.0f));
                quarterRezColor->DiscardContents();
                Graphics::Blit(rtFlares4, quarterRezColor, blurAndFlaresMaterial, 4);
            }
            if (lensflareMode == LensFlareStyle::Anamorphic)
                AddTo(1.0f, quarterRezColor, secondQuarterRezColor);
            else
            {
                // The vignetted copy goes to rtFlares4 so that the streaks stay in
                // quarterRezColor; the ghosts made from the copy are laid over them, and the sum
                // is added to the bloom.
                Vignette(1.0f, quarterRezColor, rtFlares4);
                BlendFlares(rtFlares4, quarterRezColor);
                AddTo(1.0f, quarterRezColor, secondQuarterRezColor);
            }
        }
        RenderTexture::ReleaseTemporary(rtFlares4);
    }

    // Both properties are set here, after the flares, because AddTo and Vignette may have left
    // other values in them.
    screenBlend->SetFloat(ScriptRuntime::Literal<"_Intensity">(), bloomIntensity);
    screenBlend->SetTexture(ScriptRuntime::Literal<"_ColorBuffer">(), source);
    if (quality == BloomQuality::High)
    {
        // High quality enlarges the bloom in two steps, by way of half size, which hides the
        // coarse quarter-size pixels better than a single jump.
        RenderTexture* halfRezColorUp = RenderTexture::GetTemporary(rtW2, rtH2, 0, format);
        Graphics::Blit(secondQuarterRezColor, halfRezColorUp);
        Graphics::Blit(halfRezColorUp, destination, screenBlend, blend);
        RenderTexture::ReleaseTemporary(halfRezColorUp);
    }
    else
        Graphics::Blit(secondQuarterRezColor, destination, screenBlend, blend);
    RenderTexture::ReleaseTemporary(quarterRezColor);
    RenderTexture::ReleaseTemporary(secondQuarterRezColor);
}

}

// The tables are built from the same entry lists as the C++ enums, so names and numbers stay in
// step. The slash in a script name nests the enum inside Bloom.
SCRIPT_DEFINE_ENUM_TABLE(Game, BloomLensFlareStyle, "", "Bloom/LensFlareStyle", Game::GetScriptImage,
                         GRUM_ENUM_BloomLensFlareStyle)
SCRIPT_DEFINE_ENUM_TABLE(Game, BloomTweakMode, "", "Bloom/TweakMode", Game::GetScriptImage, GRUM_ENUM_BloomTweakMode)
SCRIPT_DEFINE_ENUM_TABLE(Game, BloomHDRBloomMode, "", "Bloom/HDRBloomMode", Game::GetScriptImage,
                         GRUM_ENUM_BloomHDRBloomMode)
SCRIPT_DEFINE_ENUM_TABLE(Game, BloomBloomScreenBlendMode, "", "Bloom/BloomScreenBlendMode", Game::GetScriptImage,
                         GRUM_ENUM_BloomBloomScreenBlendMode)
SCRIPT_DEFINE_ENUM_TABLE(Game, BloomBloomQuality, "", "Bloom/BloomQuality", Game::GetScriptImage,
                         GRUM_ENUM_BloomBloomQuality)

SCRIPT_DEFINE_CLASS(Game::Bloom, Game::PostEffectsBase, "", "Bloom", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Image Effects/Bloom and Glow/Bloom");
    using Self = Game::Bloom;
    using ScriptRuntime::kFieldPrivate;
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<OrrinEngine::Camera>());
    builder.Constructor<>();
    SCRIPT_FIELD(tweakMode);
    SCRIPT_FIELD(screenBlendMode);
    SCRIPT_FIELD(hdr);
    // Public in C++ but marked private for scripts, like the four materials: these are working
    // state and not settings.
    SCRIPT_FIELD(doHdr, kFieldPrivate);
    SCRIPT_FIELD(sepBlurSpread);
    SCRIPT_FIELD(quality);
    SCRIPT_FIELD(bloomIntensity);
    SCRIPT_FIELD(bloomThreshhold);
    SCRIPT_FIELD(bloomThreshholdColor);
    SCRIPT_FIELD(bloomBlurIterations);
    SCRIPT_FIELD(hollywoodFlareBlurIterations);
    SCRIPT_FIELD(flareRotation);
    SCRIPT_FIELD(lensflareMode);
    SCRIPT_FIELD(hollyStretchWidth);
    SCRIPT_FIELD(lensflareIntensity);
    SCRIPT_FIELD(lensflareThreshhold);
    SCRIPT_FIELD(lensFlareSaturation);
    SCRIPT_FIELD(flareColorA);
    SCRIPT_FIELD(flareColorB);
    SCRIPT_FIELD(flareColorC);
    SCRIPT_FIELD(flareColorD);
    SCRIPT_FIELD(blurWidth);
    SCRIPT_FIELD(lensFlareVignetteMask);
    SCRIPT_FIELD(lensFlareShader);
    SCRIPT_FIELD(lensFlareMaterial, kFieldPrivate);
    SCRIPT_FIELD(screenBlendShader);
    SCRIPT_FIELD(screenBlend, kFieldPrivate);
    SCRIPT_FIELD(blurAndFlaresShader);
    SCRIPT_FIELD(blurAndFlaresMaterial, kFieldPrivate);
    SCRIPT_FIELD(brightPassFilterShader);
    SCRIPT_FIELD(brightPassFilterMaterial, kFieldPrivate);
    // Binds the C++ method to the script name CheckResources, so a call by that name reaches this
    // class's version.
    builder.Override<&Self::CheckResourcesOverride>("CheckResources");
    SCRIPT_METHOD(OnRenderImage);
}
