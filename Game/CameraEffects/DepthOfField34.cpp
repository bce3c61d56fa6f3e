/*
 * Renders depth of field as a chain of blits through temporary textures. OnRenderImage drives each
 * frame: it turns the focus settings into shader values, allocates the textures, blurs the
 * background, composes it with the frame, repeats the work for the foreground if wanted, and
 * releases the textures. The steps share the texture fields, the two materials and the blur scale
 * fields, so their order matters: several textures are reused for the foreground once the
 * background no longer needs them. Bokeh sprites are drawn from a small texture of bright spots
 * that is captured before the wide blur.
 */
#include "Game/CameraEffects/DepthOfField34.h"

#include "Game/CameraEffects/PostEffectsHelpers.h"
#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>
#include <cfloat>

namespace Game
{

namespace
{
using OrrinEngine::Graphics;
using OrrinEngine::RenderTexture;
using OrrinEngine::Vector4;

// The camera is looked up again at each call. The class definition below requires a Camera on the
// same object, which is why the callers use the result without a test.
OrrinEngine::Camera* DepthOfField34Camera(DepthOfField34* effect)
{
    return effect->get_gameObject()->GetComponent<OrrinEngine::Camera>();
}

// Takes a temporary texture without a depth buffer. Bilinear filtering is set on each one because
// the blits between sizes rely on interpolation; AddBokeh switches one texture to point filtering
// for a while and then restores it.
RenderTexture* DepthOfField34Take(int32_t width, int32_t height, OrrinEngine::RenderTextureFormat format)
{
    RenderTexture* texture = RenderTexture::GetTemporary(width, height, 0, format);
    ScriptRuntime::Ref<RenderTexture>(texture)->set_filterMode(OrrinEngine::FilterMode::Bilinear);
    return texture;
}

// The test lets ReleaseTextures pass each field through here, including those AllocateTextures
// left null because foreground blur or bokeh was off.
void DepthOfField34Give(RenderTexture* texture)
{
    if (OrrinEngine::Object::op_Implicit(texture))
        RenderTexture::ReleaseTemporary(texture);
}
}

void DepthOfField34::OnEnableOverride()
{
    AskForDepthTexture();
}

bool DepthOfField34::CheckResourcesOverride()
{
    CheckSupport(true);
    BaseCreateMaterials();
    return FinishResourceCheck();
}

void DepthOfField34::BaseCreateMaterials()
{
    dofBlurMaterial = CheckShaderAndCreateMaterial(dofBlurShader, dofBlurMaterial);
    dofMaterial = CheckShaderAndCreateMaterial(dofShader, dofMaterial);
    // No bokeh shader counts as an unsupported one: the effect runs without sprites.
    bokehSupport = OrrinEngine::Object::op_Implicit(bokehShader) && bokehShader->get_isSupported();
    // With bokeh off or unsupported, bokehMaterial keeps its earlier value, possibly null.
    // AddBokeh therefore tests the material itself before drawing.
    if (bokeh && bokehSupport)
        bokehMaterial = CheckShaderAndCreateMaterial(bokehShader, bokehMaterial);
}

void DepthOfField34::OnDisable()
{
    Quads::Cleanup();
}

// Turns a world distance into a fraction of the camera's depth range by projecting a point on the
// view axis, placed worldDist - near ahead of the eye. With near 1, far 101 and worldDist 51, the
// point lies 50 units ahead, and its view depth of 50 divided by 100 gives 0.5.
float DepthOfField34::BaseFocalDistance01(float worldDist)
{
    ScriptRuntime::Ref<OrrinEngine::Camera> camera = DepthOfField34Camera(this);
    ScriptRuntime::Ref<OrrinEngine::Transform> eye = camera->get_transform();
    const float near = camera->get_nearClipPlane();
    const OrrinEngine::Vector3 at = eye->get_forward() * (worldDist - near) + eye->get_position();
    return camera->WorldToViewportPoint(at).z / (camera->get_farClipPlane() - near);
}

// Gives the divider for the medium work texture and the final blurred texture: 1 for High, 2 for
// Medium and Low.
int32_t DepthOfField34::BaseGetDividerBasedOnQuality()
{
    return resolution == DofResolution::Medium || resolution == DofResolution::Low ? 2 : 1;
}

// Builds on the divider from GetDividerBasedOnQuality. High goes from 1 to 2, Medium stays at 2,
// and Low goes from 2 to 4. For a 1920-wide frame the medium and low textures are thus 1920 and
// 960, 960 and 960, or 960 and 480 wide.
int32_t DepthOfField34::BaseGetLowResolutionDividerBasedOnQuality(int32_t baseDivider)
{
    int32_t lowTexDivider = baseDivider;
    if (resolution == DofResolution::High)
        lowTexDivider *= 2;
    if (resolution == DofResolution::Low)
        lowTexDivider *= 2;
    return lowTexDivider;
}

void DepthOfField34::OnRenderImage(Texture* source, Texture* destination)
{
    if (CopiedWithoutResources(source, destination))
        return;
    // The limit is written back to the field. Without it a smoothness of 0 would make both curve
    // values 0 in simple mode, and their reciprocals are sent to the shader below.
    if (smoothness < 0.1f)
        smoothness = 0.1f;
    // Stored in the field rather than a local because AllocateTextures reads bokeh to decide
    // whether the sprite textures are needed.
    bokeh = bokeh && bokehSupport;
    const float amplifier = bokeh ? BOKEH_EXTRA_BLUR : 1.0f;
    // The destination is a bit set: 1 is background, 2 is foreground, and 3 has both bits, so it
    // passes both tests.
    const bool backgroundBokeh = bokeh && (int32_t(bokehDestination) & 1) != 0;
    const bool foregroundBokeh = bokeh && (int32_t(bokehDestination) & 2) != 0;
    ScriptRuntime::Ref<OrrinEngine::Camera> camera = DepthOfField34Camera(this);
    const float near = camera->get_nearClipPlane();
    const float far = camera->get_farClipPlane();
    const float focal01Size = focalSize / (far - near);
    const bool hasFocusObject = OrrinEngine::Object::op_Implicit(objectFocus);
    // Wrapped in a lambda so that objectFocus is dereferenced only after hasFocusObject has been
    // found true.
    auto objectDepth = [&] { return camera->WorldToViewportPoint(objectFocus->get_position()).z / far; };
    if (simpleTweakMode)
    {
        // A focus object takes precedence over the typed distance in both modes. Simple mode then
        // derives one curve value for both sides of the focal plane, while the other mode takes
        // two separate values from the fields.
        focalDistance01 = hasFocusObject ? objectDepth() : FocalDistance01(focalPoint);
        focalStartCurve = focalDistance01 * smoothness;
        focalEndCurve = focalStartCurve;
    }
    else
    {
        focalDistance01 = hasFocusObject ? objectDepth() : FocalDistance01(focalZDistance);
        focalStartCurve = focalZStartCurve;
        focalEndCurve = focalZEndCurve;
    }
    // Foreground blur needs the higher quality setting and a focal point beyond the near plane.
    // FLT_MIN is lost in rounding next to an ordinary near value such as 0.3, so the test then
    // amounts to focalPoint > near.
    const bool blurForeground =
        int32_t(quality) >= int32_t(Dof34QualitySetting::BackgroundAndForeground) && focalPoint > near + FLT_MIN;
    // The blur methods read these two fields for their step sizes, so they must be set before the
    // first blur of the frame.
    widthOverHeight = float(source->get_width()) / float(source->get_height());
    oneOverBaseSize = 1.0f / 512.0f;

    ScriptRuntime::Ref<OrrinEngine::Material> dof(dofMaterial);
    ScriptRuntime::Ref<OrrinEngine::Material> blur(dofBlurMaterial);
    dof->SetFloat(ScriptRuntime::Literal<"_ForegroundBlurExtrude">(), foregroundBlurExtrude);
    // Simple mode sends reciprocals, the other mode the values as they stand. With focalDistance01
    // 0.1 and smoothness 0.5 the curve value is 0.05, so the shader receives 20 for both sides.
    dof->SetVector(ScriptRuntime::Literal<"_CurveParams">(),
                   Vector4(simpleTweakMode ? 1.0f / focalStartCurve : focalStartCurve,
                           simpleTweakMode ? 1.0f / focalEndCurve : focalEndCurve, focal01Size * 0.5f,
                           focalDistance01));
    dof->SetVector(ScriptRuntime::Literal<"_InvRenderTargetSize">(),
                   Vector4(1.0f / float(source->get_width()), 1.0f / float(source->get_height()), 0.0f, 0.0f));
    const int32_t divider = GetDividerBasedOnQuality();
    const int32_t lowTexDivider = GetLowResolutionDividerBasedOnQuality(divider);
    // Must follow the update of bokeh above. The matching ReleaseTextures call is at the end, so a
    // new early return between the two would leak the textures.
    AllocateTextures(blurForeground, source, divider, lowTexDivider);

    // This pass works on the source itself. It comes first because the downsample and the
    // composition below both read its result from there.
    BlitInPlace(source, dofMaterial, 3);
    Downsample(source, mediumRezWorkTexture);
    // Input and output may be the same texture, as Blur goes through a temporary of its own.
    Blur(mediumRezWorkTexture, mediumRezWorkTexture, DofBlurriness::Low, 4, maxBlurSpread);
    if (backgroundBokeh)
    {
        dof->SetVector(ScriptRuntime::Literal<"_Threshhold">(),
                       Vector4(bokehThreshholdContrast, bokehThreshholdLuminance, 0.95f, 0.0f));
        // The bright spots are taken from the lightly blurred medium texture, before the wide blur
        // would smear them. They stay in bokehSource2 until AddBokeh draws them.
        Graphics::Blit(mediumRezWorkTexture, bokehSource2, dofMaterial, 11);
        Graphics::Blit(mediumRezWorkTexture, lowRezWorkTexture);
        // With sprites on, the spread is multiplied by BOKEH_EXTRA_BLUR: the default 1.75 becomes
        // 3.5.
        Blur(lowRezWorkTexture, lowRezWorkTexture, bluriness, 0, maxBlurSpread * amplifier);
    }
    else
    {
        Downsample(mediumRezWorkTexture, lowRezWorkTexture);
        Blur(lowRezWorkTexture, lowRezWorkTexture, bluriness, 0, maxBlurSpread);
    }
    blur->SetTexture(ScriptRuntime::Literal<"_TapLow">(), lowRezWorkTexture);
    blur->SetTexture(ScriptRuntime::Literal<"_TapMedium">(), mediumRezWorkTexture);
    // There is no main input here; the pass reads the low and medium textures bound just above and
    // merges them into finalDefocus.
    Graphics::Blit(nullptr, finalDefocus, dofBlurMaterial, 3);
    // Background sprites go into finalDefocus before the composition, so they are laid over the
    // frame together with the blur.
    if (backgroundBokeh)
        AddBokeh(bokehSource2, bokehSource, finalDefocus);
    dof->SetTexture(ScriptRuntime::Literal<"_TapLowBackground">(), finalDefocus);
    dof->SetTexture(ScriptRuntime::Literal<"_TapMedium">(), mediumRezWorkTexture);
    // With foreground blur on, this result is only halfway, so it goes to foregroundTexture and
    // the last blit fills the destination. Otherwise this is the finished image.
    Graphics::Blit(source, blurForeground ? foregroundTexture : destination, dofMaterial, visualize ? 2 : 0);
    if (blurForeground)
    {
        // From here on source is scratch space and its earlier content is gone. This relies on the
        // composition above having already read it.
        Graphics::Blit(foregroundTexture, source, dofMaterial, 5);
        Downsample(source, mediumRezWorkTexture);
        BlurFg(mediumRezWorkTexture, mediumRezWorkTexture, DofBlurriness::Low, 2, maxBlurSpread);
        if (foregroundBokeh)
        {
            dof->SetVector(ScriptRuntime::Literal<"_Threshhold">(),
                           Vector4(bokehThreshholdContrast * 0.5f, bokehThreshholdLuminance, 0.0f, 0.0f));
            // bokehSource2 can be overwritten now, since the background sprites have been drawn.
            Graphics::Blit(mediumRezWorkTexture, bokehSource2, dofMaterial, 11);
            Graphics::Blit(mediumRezWorkTexture, lowRezWorkTexture);
            BlurFg(lowRezWorkTexture, lowRezWorkTexture, bluriness, 1, maxBlurSpread * amplifier);
        }
        else
        {
            // Without sprites no separate copy is needed: the first blur pass reads the medium
            // texture, and the result lands in the low one.
            BlurFg(mediumRezWorkTexture, lowRezWorkTexture, bluriness, 1, maxBlurSpread);
        }
        // finalDefocus is reused as well; its background content was consumed by the first
        // composition.
        Graphics::Blit(lowRezWorkTexture, finalDefocus);
        dof->SetTexture(ScriptRuntime::Literal<"_TapLowForeground">(), finalDefocus);
        Graphics::Blit(source, destination, dofMaterial, visualize ? 1 : 4);
        // Foreground sprites go straight onto the destination, after the blit that fills it, or
        // that blit would cover them.
        if (foregroundBokeh)
            AddBokeh(bokehSource2, bokehSource, destination);
    }
    ReleaseTextures();
}

// The setting picks the number of passes: Low runs one vertical and one horizontal, High runs the
// four of BlurHex, and VeryHigh adds a vertical and horizontal pair for six in total. The passes
// alternate between tmp and the target, and their even number leaves the result in the target.
void DepthOfField34::BaseBlur(Texture* from, Texture* to, DofBlurriness iterations, int32_t blurPass, float spread)
{
    ScriptRuntime::Ref<OrrinEngine::Material> blur(dofBlurMaterial);
    const auto offsets = ScriptRuntime::Literal<"offsets">();
    const float s = spread * oneOverBaseSize;
    // The horizontal step is divided by the aspect ratio so the blur is equally wide both ways on
    // screen. For spread 1.75 and aspect 2, s is about 0.0034 and h about 0.0017.
    const float h = spread / widthOverHeight * oneOverBaseSize;
    RenderTexture* tmp = RenderTexture::GetTemporary(to->get_width(), to->get_height());
    if (int32_t(iterations) < 2)
    {
        blur->SetVector(offsets, Vector4(0.0f, s, 0.0f, 0.0f));
        Graphics::Blit(from, tmp, dofBlurMaterial, blurPass);
        blur->SetVector(offsets, Vector4(h, 0.0f, 0.0f, 0.0f));
        Graphics::Blit(tmp, to, dofBlurMaterial, blurPass);
    }
    else
    {
        BlurHex(from, to, blurPass, spread, tmp);
        if (int32_t(iterations) > 2)
        {
            blur->SetVector(offsets, Vector4(0.0f, s, 0.0f, 0.0f));
            Graphics::Blit(to, tmp, dofBlurMaterial, blurPass);
            blur->SetVector(offsets, Vector4(h, 0.0f, 0.0f, 0.0f));
            Graphics::Blit(tmp, to, dofBlurMaterial, blurPass);
        }
    }
    RenderTexture::ReleaseTemporary(tmp);
}

// Binds the input as _TapHigh for the foreground passes, then calls BaseBlur directly. An override
// of Blur in a script subclass therefore does not change the foreground blur.
void DepthOfField34::BaseBlurFg(Texture* from, Texture* to, DofBlurriness iterations, int32_t blurPass, float spread)
{
    ScriptRuntime::Ref<OrrinEngine::Material>(dofBlurMaterial)->SetTexture(ScriptRuntime::Literal<"_TapHigh">(), from);
    BaseBlur(from, to, iterations, blurPass, spread);
}

// Blurs along four directions in turn: vertical, horizontal and the two diagonals. The input is
// read once, after which tmp and the target alternate, so tmp must not be the same texture as
// either. BaseBlur supplies one of the target's size.
void DepthOfField34::BaseBlurHex(Texture* from, Texture* to, int32_t blurPass, float spread, Texture* tmp)
{
    ScriptRuntime::Ref<OrrinEngine::Material> blur(dofBlurMaterial);
    const auto offsets = ScriptRuntime::Literal<"offsets">();
    const float s = spread * oneOverBaseSize;
    const float h = spread / widthOverHeight * oneOverBaseSize;
    blur->SetVector(offsets, Vector4(0.0f, s, 0.0f, 0.0f));
    Graphics::Blit(from, tmp, dofBlurMaterial, blurPass);
    blur->SetVector(offsets, Vector4(h, 0.0f, 0.0f, 0.0f));
    Graphics::Blit(tmp, to, dofBlurMaterial, blurPass);
    blur->SetVector(offsets, Vector4(h, s, 0.0f, 0.0f));
    Graphics::Blit(to, tmp, dofBlurMaterial, blurPass);
    blur->SetVector(offsets, Vector4(h, -s, 0.0f, 0.0f));
    Graphics::Blit(tmp, to, dofBlurMaterial, blurPass);
}

// Sets the texel size from the target, not the input: a 960 x 540 target gives 1/960 and 1/540.
// The value stays on the shared material, replacing the one OnRenderImage set for the full frame.
void DepthOfField34::BaseDownsample(Texture* from, Texture* to)
{
    ScriptRuntime::Ref<OrrinEngine::Material>(dofMaterial)
        ->SetVector(ScriptRuntime::Literal<"_InvRenderTargetSize">(),
                    Vector4(1.0f / (1.0f * float(to->get_width())), 1.0f / (1.0f * float(to->get_height())), 0.0f,
                            0.0f));
    Graphics::Blit(from, to, dofMaterial, SMOOTH_DOWNSAMPLE_PASS);
}

// Draws a field of sprite quads into tempTex and then blits it to finalTarget. The quads are laid
// out for the size of tempTex and take their data from bokehInfo; AllocateTextures gives both the
// same size, so quads and texels match. Without a sprite material, finalTarget stays unchanged.
void DepthOfField34::BaseAddBokeh(Texture* bokehInfo, Texture* tempTex, Texture* finalTarget)
{
    using OrrinEngine::GL;
    if (!OrrinEngine::Object::op_Implicit(bokehMaterial))
        return;
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<OrrinEngine::Mesh*>> meshes(
        Quads::GetMeshes(tempTex->get_width(), tempTex->get_height()));
    // DrawMeshNow draws into the active target, so tempTex is made active and cleared of the
    // previous sprites before the loop.
    RenderTexture::set_active(tempTex);
    GL::Clear(false, true, OrrinEngine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    GL::PushMatrix();
    GL::LoadIdentity();
    // Point filtering lets each quad read one texel unmixed with its neighbours. Bilinear is
    // restored at the end, as the texture is used again for the foreground.
    bokehInfo->set_filterMode(OrrinEngine::FilterMode::Point);
    const float aspect = float(bokehInfo->get_width()) / float(bokehInfo->get_height());
    // The first term is one texel's width in a range of -1 to 1, so a sprite never shrinks below
    // its texel for non-negative settings. With the defaults and a 480-wide texture this is 0.0042
    // + 2.4 * 1.75 * 2 / 512, about 0.0206.
    const float scale = 2.0f / float(bokehInfo->get_width()) + bokehScale * maxBlurSpread * BOKEH_EXTRA_BLUR * oneOverBaseSize;
    ScriptRuntime::Ref<OrrinEngine::Material> sprites(bokehMaterial);
    sprites->SetTexture(ScriptRuntime::Literal<"_Source">(), bokehInfo);
    sprites->SetTexture(ScriptRuntime::Literal<"_MainTex">(), bokehTexture);
    // The vertical scale is multiplied by the aspect ratio, which keeps the sprites from being
    // stretched on a wide frame.
    sprites->SetVector(ScriptRuntime::Literal<"_ArScale">(), Vector4(scale, scale * aspect, 0.5f, 0.5f * aspect));
    sprites->SetFloat(ScriptRuntime::Literal<"_Intensity">(), bokehIntensity);
    // Comes after the properties, since it makes the material current for the meshes drawn next.
    sprites->SetPass(0);
    for (int32_t i = 0; i < meshes->get_Length(); ++i)
        if (OrrinEngine::Object::op_Implicit((*meshes)[i]))
            Graphics::DrawMeshNow((*meshes)[i], OrrinEngine::Matrix4x4::get_identity());
    GL::PopMatrix();
    Graphics::Blit(tempTex, finalTarget, dofMaterial, 8);
    bokehInfo->set_filterMode(OrrinEngine::FilterMode::Bilinear);
}

// The fields keep their pointers after this, so it must run once per AllocateTextures call; a
// second run would hand back the same textures again. The next allocation assigns all six fields
// anew.
void DepthOfField34::BaseReleaseTextures()
{
    DepthOfField34Give(foregroundTexture);
    DepthOfField34Give(finalDefocus);
    DepthOfField34Give(mediumRezWorkTexture);
    DepthOfField34Give(lowRezWorkTexture);
    DepthOfField34Give(bokehSource);
    DepthOfField34Give(bokehSource2);
}

// Sets all six texture fields, with null for those this frame does not need, so no pointer from an
// earlier frame survives. The dividers come from the two quality methods, and bokeh must already
// be final.
void DepthOfField34::BaseAllocateTextures(bool blurForeground, Texture* source, int32_t divider, int32_t lowTexDivider)
{
    using OrrinEngine::RenderTextureFormat;
    const int32_t width = source->get_width();
    const int32_t height = source->get_height();
    foregroundTexture = blurForeground ? DepthOfField34Take(width, height, RenderTextureFormat::Default) : nullptr;
    mediumRezWorkTexture = DepthOfField34Take(width / divider, height / divider, RenderTextureFormat::Default);
    finalDefocus = DepthOfField34Take(width / divider, height / divider, RenderTextureFormat::Default);
    lowRezWorkTexture = DepthOfField34Take(width / lowTexDivider, height / lowTexDivider, RenderTextureFormat::Default);
    bokehSource = nullptr;
    bokehSource2 = nullptr;
    if (bokeh)
    {
        // Half floats where the device can draw into them (the support check knows); a texture it cannot draw
        // into would leave the sprites to the frame buffer.
        const RenderTextureFormat format = supportHDRTextures ? RenderTextureFormat::ARGBHalf : RenderTextureFormat::Default;
        // A bokehDownsample below 1 counts as 1, which avoids a division by zero. A 1920 x 1080
        // frame with low divider 4 and downsample 1 gets 480 x 270 sprite textures, and so 129600
        // quads.
        const int32_t bokehDivider = lowTexDivider * std::max(bokehDownsample, 1);
        bokehSource = DepthOfField34Take(width / bokehDivider, height / bokehDivider, format);
        bokehSource2 = DepthOfField34Take(width / bokehDivider, height / bokehDivider, format);
        // Only bokehSource2 is cleared here; AddBokeh clears bokehSource itself before drawing.
        RenderTexture::set_active(bokehSource2);
        OrrinEngine::GL::Clear(false, true, OrrinEngine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    }
    source->set_filterMode(OrrinEngine::FilterMode::Bilinear);
}

}

// These tables expand the same entry lists as the enums in the header, so names and values given
// to the script runtime cannot drift from the C++ ones.
SCRIPT_DEFINE_ENUM_TABLE(Game, Dof34QualitySetting, "", "Dof34QualitySetting", Game::GetScriptImage,
                         GRUM_ENUM_Dof34QualitySetting)
SCRIPT_DEFINE_ENUM_TABLE(Game, DofResolution, "", "DofResolution", Game::GetScriptImage, GRUM_ENUM_DofResolution)
SCRIPT_DEFINE_ENUM_TABLE(Game, DofBlurriness, "", "DofBlurriness", Game::GetScriptImage, GRUM_ENUM_DofBlurriness)
SCRIPT_DEFINE_ENUM_TABLE(Game, BokehDestination, "", "BokehDestination", Game::GetScriptImage,
                         GRUM_ENUM_BokehDestination)

SCRIPT_DEFINE_CLASS(Game::DepthOfField34, Game::PostEffectsBase, "", "DepthOfField34", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Image Effects/Camera/Depth of Field (3.4)");
    using Self = Game::DepthOfField34;
    using ScriptRuntime::kFieldPrivate;
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<OrrinEngine::Camera>());
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Constructor<>();
    builder.StaticField<&Self::SMOOTH_DOWNSAMPLE_PASS>("SMOOTH_DOWNSAMPLE_PASS", kFieldPrivate);
    builder.StaticField<&Self::BOKEH_EXTRA_BLUR>("BOKEH_EXTRA_BLUR", kFieldPrivate);
    SCRIPT_FIELD(quality);
    SCRIPT_FIELD(resolution);
    SCRIPT_FIELD(simpleTweakMode);
    SCRIPT_FIELD(focalPoint);
    SCRIPT_FIELD(smoothness);
    SCRIPT_FIELD(focalZDistance);
    SCRIPT_FIELD(focalZStartCurve);
    SCRIPT_FIELD(focalZEndCurve);
    // Values worked out during rendering, materials and work textures are registered as private,
    // apart from the tuning fields that scripts may set.
    SCRIPT_FIELD(focalStartCurve, kFieldPrivate);
    SCRIPT_FIELD(focalEndCurve, kFieldPrivate);
    SCRIPT_FIELD(focalDistance01, kFieldPrivate);
    SCRIPT_FIELD(objectFocus);
    SCRIPT_FIELD(focalSize);
    SCRIPT_FIELD(bluriness);
    SCRIPT_FIELD(maxBlurSpread);
    SCRIPT_FIELD(foregroundBlurExtrude);
    SCRIPT_FIELD(dofBlurShader);
    SCRIPT_FIELD(dofBlurMaterial, kFieldPrivate);
    SCRIPT_FIELD(dofShader);
    SCRIPT_FIELD(dofMaterial, kFieldPrivate);
    SCRIPT_FIELD(visualize);
    SCRIPT_FIELD(bokehDestination);
    SCRIPT_FIELD(widthOverHeight, kFieldPrivate);
    SCRIPT_FIELD(oneOverBaseSize, kFieldPrivate);
    SCRIPT_FIELD(bokeh);
    SCRIPT_FIELD(bokehSupport);
    SCRIPT_FIELD(bokehShader);
    SCRIPT_FIELD(bokehTexture);
    SCRIPT_FIELD(bokehScale);
    SCRIPT_FIELD(bokehIntensity);
    SCRIPT_FIELD(bokehThreshholdContrast);
    SCRIPT_FIELD(bokehThreshholdLuminance);
    SCRIPT_FIELD(bokehDownsample);
    SCRIPT_FIELD(bokehMaterial, kFieldPrivate);
    SCRIPT_FIELD(foregroundTexture, kFieldPrivate);
    SCRIPT_FIELD(mediumRezWorkTexture, kFieldPrivate);
    SCRIPT_FIELD(finalDefocus, kFieldPrivate);
    SCRIPT_FIELD(lowRezWorkTexture, kFieldPrivate);
    SCRIPT_FIELD(bokehSource, kFieldPrivate);
    SCRIPT_FIELD(bokehSource2, kFieldPrivate);
    // Overrides take the place of base class methods under the runtime name given in the string,
    // which differs from the C++ name.
    builder.Override<&Self::OnEnableOverride>("OnEnable");
    builder.Override<&Self::CheckResourcesOverride>("CheckResources");
    // Each virtual is registered with its Base body, the same member pointer the header's wrapper
    // passes to CallVirtual. The two must stay in step, or the wrapper would look up a method that
    // was not registered.
    builder.Virtual<&Self::BaseCreateMaterials>("CreateMaterials");
    SCRIPT_METHOD(OnDisable);
    builder.Virtual<&Self::BaseFocalDistance01>("FocalDistance01");
    builder.Virtual<&Self::BaseGetDividerBasedOnQuality>("GetDividerBasedOnQuality");
    builder.Virtual<&Self::BaseGetLowResolutionDividerBasedOnQuality>("GetLowResolutionDividerBasedOnQuality");
    SCRIPT_METHOD(OnRenderImage);
    builder.Virtual<&Self::BaseBlur>("Blur");
    builder.Virtual<&Self::BaseBlurFg>("BlurFg");
    builder.Virtual<&Self::BaseBlurHex>("BlurHex");
    builder.Virtual<&Self::BaseDownsample>("Downsample");
    builder.Virtual<&Self::BaseAddBokeh>("AddBokeh");
    builder.Virtual<&Self::BaseReleaseTextures>("ReleaseTextures");
    builder.Virtual<&Self::BaseAllocateTextures>("AllocateTextures");
}
