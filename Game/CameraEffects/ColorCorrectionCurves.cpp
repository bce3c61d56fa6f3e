/*
 * Bakes the component's animation curves into small lookup textures and draws the camera image
 * through materials that sample them. CheckResourcesOverride makes the materials and textures,
 * BaseUpdateParameters fills the textures from the curves, and OnRenderImage binds them and blits.
 * The bake has to come after the resource check, so BaseUpdateParameters runs that check itself
 * before writing. Rendering bakes only while updateTexturesOnStartup is set, so a curve changed
 * later shows up once UpdateParameters or UpdateTextures is called.
 */
#include "Game/CameraEffects/ColorCorrectionCurves.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"

namespace Game
{

namespace
{
using OrrinEngine::AnimationCurve;
using OrrinEngine::Texture2D;

// A lookup texture of 256 texels a row, linear, made once and kept for the component's life.
void ColorCorrectionCurvesTexture(Texture2D*& texture, int32_t rows)
{
    // Created without mip levels. The linear flag keeps the stored curve values from being
    // converted as sRGB colours when a shader samples them.
    if (!OrrinEngine::Object::op_Implicit(texture))
        texture = ScriptRuntime::New<Texture2D>(256, rows, OrrinEngine::TextureFormat::ARGB32, false, true);
    // Set on each call, outside the test above, so a texture that already existed gets the same
    // flags.
    texture->set_hideFlags(OrrinEngine::HideFlags::DontSave);
    // Clamping keeps filtering at texel 0 from blending in texel 255 and the other way round,
    // which would tint pure black and pure white.
    texture->set_wrapMode(OrrinEngine::TextureWrapMode::Clamp);
}

// The curve at t held to 0..1, written grey with alpha 1 into texel (x, row); a missing curve leaves the texel.
void ColorCorrectionCurvesTexel(Texture2D* texture, AnimationCurve* curve, float t, int32_t x, int32_t row)
{
    // Only the three main curves are required by the caller; the depth curves and zCurve may be
    // null and are passed over here.
    if (curve == nullptr)
        return;
    // A curve may overshoot between its keys; a value of 1.2 is stored as 1.
    const float v = OrrinEngine::Mathf::Clamp(curve->Evaluate(t), 0.0f, 1.0f);
    texture->SetPixel(x, row, OrrinEngine::Color(v, v, v, 1.0f));
}
}

// Raises the flag again after the check, so the first rendered frame bakes the curves even if the
// flag was stored as false.
void ColorCorrectionCurves::StartOverride()
{
    CheckResources();
    updateTexturesOnStartup = true;
}

// Makes the three materials and three textures whatever the current settings, so OnRenderImage can
// change path between frames without preparing anything. Textures that already exist are kept with
// their baked contents.
bool ColorCorrectionCurves::CheckResourcesOverride()
{
    // The argument is true only in Advanced mode. OnRenderImage picks its path by
    // useDepthCorrection instead, so the two fields have to be considered together when either is
    // changed.
    CheckSupport(mode == ColorCorrectionMode::Advanced);
    ccMaterial = CheckShaderAndCreateMaterial(simpleColorCorrectionCurvesShader, ccMaterial);
    ccDepthMaterial = CheckShaderAndCreateMaterial(colorCorrectionCurvesShader, ccDepthMaterial);
    selectiveCcMaterial = CheckShaderAndCreateMaterial(colorCorrectionSelectiveShader, selectiveCcMaterial);
    // Rows 0, 1 and 2 hold red, green and blue; BaseUpdateParameters writes nothing to row 3.
    ColorCorrectionCurvesTexture(rgbChannelTex, 4);
    ColorCorrectionCurvesTexture(rgbDepthChannelTex, 4);
    ColorCorrectionCurvesTexture(zCurveTex, 1);
    return FinishResourceCheck();
}

// Samples each present curve at 256 points and uploads the result. If one of the three main curves
// is missing it stops before writing, so the depth textures too keep their earlier contents.
void ColorCorrectionCurves::BaseUpdateParameters()
{
    CheckResources();
    if (redChannel == nullptr || greenChannel == nullptr || blueChannel == nullptr)
        return;
    ScriptRuntime::Ref<Texture2D> rgb(rgbChannelTex), rgbDepth(rgbDepthChannelTex), z(zCurveTex);
    // Steps of 1/255 summed in single precision reach every texel once, 0 to 255.
    for (float i = 0.0f; i <= 1.0f; i += 1.0f / 255.0f)
    {
        // The column follows from the sample position: i = 0 gives texel 0 and i = 0.2 gives 0.2 *
        // 255 = 51.
        const int32_t x = int32_t(OrrinEngine::Mathf::Floor(i * 255.0f));
        ColorCorrectionCurvesTexel(rgb, redChannel, i, x, 0);
        ColorCorrectionCurvesTexel(rgb, greenChannel, i, x, 1);
        ColorCorrectionCurvesTexel(rgb, blueChannel, i, x, 2);
        ColorCorrectionCurvesTexel(z, zCurve, i, x, 0);
        ColorCorrectionCurvesTexel(rgbDepth, depthRedChannel, i, x, 0);
        ColorCorrectionCurvesTexel(rgbDepth, depthGreenChannel, i, x, 1);
        ColorCorrectionCurvesTexel(rgbDepth, depthBlueChannel, i, x, 2);
    }
    // SetPixel changes only the copy in main memory; the shaders see the new curves after Apply.
    rgb->Apply();
    rgbDepth->Apply();
    z->Apply();
}

// Runs one pass, or two when selectiveCc is set: the curves first, then the colour replacement on
// their result.
void ColorCorrectionCurves::OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination)
{
    using OrrinEngine::Graphics;
    using OrrinEngine::Object;
    using OrrinEngine::RenderTexture;
    if (CopiedWithoutResources(source, destination))
        return;
    // Must precede the SetTexture calls' blits, or the first frame would be drawn from unbaked
    // textures. Clearing the flag keeps later frames from repeating the bake.
    if (updateTexturesOnStartup)
    {
        UpdateParameters();
        updateTexturesOnStartup = false;
    }
    if (useDepthCorrection)
        AskForDepthTexture();
    // The intermediate texture is needed only when a second pass will read it; otherwise the curve
    // pass writes straight to destination. The release at the end depends on the same selectiveCc
    // test, so the two conditions must stay alike.
    RenderTexture* target = selectiveCc ? RenderTexture::GetTemporary(source->get_width(), source->get_height())
                                        : destination;
    if (useDepthCorrection)
    {
        ScriptRuntime::Ref<OrrinEngine::Material> material(ccDepthMaterial);
        material->SetTexture(ScriptRuntime::Literal<"_RgbTex">(), rgbChannelTex);
        material->SetTexture(ScriptRuntime::Literal<"_ZCurve">(), zCurveTex);
        material->SetTexture(ScriptRuntime::Literal<"_RgbDepthTex">(), rgbDepthChannelTex);
        material->SetFloat(ScriptRuntime::Literal<"_Saturation">(), saturation);
        Graphics::Blit(source, target, ccDepthMaterial);
    }
    else
    {
        ScriptRuntime::Ref<OrrinEngine::Material> material(ccMaterial);
        material->SetTexture(ScriptRuntime::Literal<"_RgbTex">(), rgbChannelTex);
        material->SetFloat(ScriptRuntime::Literal<"_Saturation">(), saturation);
        Graphics::Blit(source, target, ccMaterial);
    }
    if (selectiveCc)
    {
        ScriptRuntime::Ref<OrrinEngine::Material> material(selectiveCcMaterial);
        material->SetColor(ScriptRuntime::Literal<"selColor">(), selectiveFromColor);
        material->SetColor(ScriptRuntime::Literal<"targetColor">(), selectiveToColor);
        Graphics::Blit(target, destination, selectiveCcMaterial);
        // Released after the blit that reads it. Without selectiveCc, target is the caller's
        // destination and must not be released here.
        RenderTexture::ReleaseTemporary(target);
    }
}

}

SCRIPT_DEFINE_ENUM_TABLE(Game, ColorCorrectionMode, "", "ColorCorrectionMode", Game::GetScriptImage,
                         GRUM_ENUM_ColorCorrectionMode)

SCRIPT_DEFINE_CLASS(Game::ColorCorrectionCurves, Game::PostEffectsBase, "", "ColorCorrectionCurves", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>(
        "Image Effects/Color Adjustments/Color Correction (Curves, Saturation)");
    using Self = Game::ColorCorrectionCurves;
    using ScriptRuntime::kFieldPrivate;
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Constructor<>();
    SCRIPT_FIELD(redChannel);
    SCRIPT_FIELD(greenChannel);
    SCRIPT_FIELD(blueChannel);
    SCRIPT_FIELD(useDepthCorrection);
    SCRIPT_FIELD(zCurve);
    SCRIPT_FIELD(depthRedChannel);
    SCRIPT_FIELD(depthGreenChannel);
    SCRIPT_FIELD(depthBlueChannel);
    // The materials, baked textures and startup flag are the component's own working state and are
    // registered private, unlike the curves and shaders set from outside.
    SCRIPT_FIELD(ccMaterial, kFieldPrivate);
    SCRIPT_FIELD(ccDepthMaterial, kFieldPrivate);
    SCRIPT_FIELD(selectiveCcMaterial, kFieldPrivate);
    SCRIPT_FIELD(rgbChannelTex, kFieldPrivate);
    SCRIPT_FIELD(rgbDepthChannelTex, kFieldPrivate);
    SCRIPT_FIELD(zCurveTex, kFieldPrivate);
    SCRIPT_FIELD(saturation);
    SCRIPT_FIELD(selectiveCc);
    SCRIPT_FIELD(selectiveFromColor);
    SCRIPT_FIELD(selectiveToColor);
    SCRIPT_FIELD(mode);
    SCRIPT_FIELD(updateTextures);
    SCRIPT_FIELD(colorCorrectionCurvesShader);
    SCRIPT_FIELD(simpleColorCorrectionCurvesShader);
    SCRIPT_FIELD(colorCorrectionSelectiveShader);
    SCRIPT_FIELD(updateTexturesOnStartup, kFieldPrivate);
    SCRIPT_METHOD(Awake);
    // The script name differs from the C++ one: StartOverride takes the place of Start, and
    // CheckResourcesOverride below that of CheckResources.
    builder.Override<&Self::StartOverride>("Start");
    builder.Override<&Self::CheckResourcesOverride>("CheckResources");
    // Registered as virtual under the plain name, so the UpdateParameters wrapper in the header,
    // and BaseUpdateTextures through it, can reach a script override.
    builder.Virtual<&Self::BaseUpdateParameters>("UpdateParameters");
    builder.Virtual<&Self::BaseUpdateTextures>("UpdateTextures");
    SCRIPT_METHOD(OnRenderImage);
}
