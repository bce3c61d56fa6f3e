/*
 * Runs an image effect that hands a sharp and a blurred version of the same depth picture to one
 * last shader. CheckResourcesOverride prepares the three materials, and OnRenderImage uses them in
 * order: fetch depth at full size, copy it to half size, blur that copy, then combine both with
 * the source frame. The textures in between are temporary and go back before the method returns.
 * The class definition at the end makes the tuning fields and both methods known to the script
 * runtime.
 */
#include "Game/CameraEffects/Crease.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"

namespace Game
{

bool Crease::CheckResourcesOverride()
{
    // The support check comes before the materials and FinishResourceCheck comes last, as its
    // result is the answer for the whole check.
    CheckSupport(true);
    blurMaterial = CheckShaderAndCreateMaterial(blurShader, blurMaterial);
    depthFetchMaterial = CheckShaderAndCreateMaterial(depthFetchShader, depthFetchMaterial);
    creaseApplyMaterial = CheckShaderAndCreateMaterial(creaseApplyShader, creaseApplyMaterial);
    return FinishResourceCheck();
}

void Crease::OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination)
{
    using OrrinEngine::Graphics;
    using OrrinEngine::RenderTexture;
    using OrrinEngine::Vector4;
    // A true result ends the effect for this frame, before a temporary texture is taken, so this
    // exit has nothing to release.
    if (CopiedWithoutResources(source, destination))
        return;
    ScriptRuntime::Ref<RenderTexture> frame(source);
    const int32_t rtW = frame->get_width();
    const int32_t rtH = frame->get_height();
    const float widthOverHeight = float(rtW) / float(rtH);
    // Steps in units of a 512-texel-wide image, whatever the frame size.
    const float oneOverBaseSize = 1.0f / 512.0f;
    RenderTexture* hrTex = RenderTexture::GetTemporary(rtW, rtH, 0);
    RenderTexture* lrTex1 = RenderTexture::GetTemporary(rtW / 2, rtH / 2, 0);
    Graphics::Blit(source, hrTex, depthFetchMaterial);
    Graphics::Blit(hrTex, lrTex1);
    ScriptRuntime::Ref<OrrinEngine::Material> blur(blurMaterial);
    System::String* offsets = ScriptRuntime::Literal<"offsets">();
    // After each round lrTex1 holds the newest result and is the one half-size texture still held.
    // Each blur direction takes a fresh target and releases its input after the blit. A softness
    // of 0 or less skips the loop and leaves the plain half-size copy.
    for (int32_t i = 0; i < softness; ++i)
    {
        RenderTexture* lrTex2 = RenderTexture::GetTemporary(rtW / 2, rtH / 2, 0);
        blur->SetVector(offsets, Vector4(0.0f, spread * oneOverBaseSize, 0.0f, 0.0f));
        Graphics::Blit(lrTex1, lrTex2, blurMaterial);
        RenderTexture::ReleaseTemporary(lrTex1);
        lrTex1 = lrTex2;
        lrTex2 = RenderTexture::GetTemporary(rtW / 2, rtH / 2, 0);
        // Dividing by the aspect ratio makes the horizontal step cover as many pixels as the
        // vertical one. For a 1024 x 512 frame and spread 1, the steps are 1/1024 across and 1/512
        // down, one full-size pixel each.
        blur->SetVector(offsets, Vector4(spread * oneOverBaseSize / widthOverHeight, 0.0f, 0.0f, 0.0f));
        Graphics::Blit(lrTex1, lrTex2, blurMaterial);
        RenderTexture::ReleaseTemporary(lrTex1);
        lrTex1 = lrTex2;
    }
    ScriptRuntime::Ref<OrrinEngine::Material> apply(creaseApplyMaterial);
    apply->SetTexture(ScriptRuntime::Literal<"_HrDepthTex">(), hrTex);
    apply->SetTexture(ScriptRuntime::Literal<"_LrDepthTex">(), lrTex1);
    apply->SetFloat(ScriptRuntime::Literal<"intensity">(), intensity);
    Graphics::Blit(source, destination, creaseApplyMaterial);
    // Both textures are still bound to the apply material during the last blit, so they can be
    // released no earlier than here.
    RenderTexture::ReleaseTemporary(hrTex);
    RenderTexture::ReleaseTemporary(lrTex1);
}

}

SCRIPT_DEFINE_CLASS(Game::Crease, Game::PostEffectsBase, "", "Crease", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Image Effects/Edge Detection/Crease Shading");
    using Self = Game::Crease;
    using ScriptRuntime::kFieldPrivate;
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<OrrinEngine::Camera>());
    builder.Constructor<>();
    SCRIPT_FIELD(intensity);
    SCRIPT_FIELD(softness);
    SCRIPT_FIELD(spread);
    SCRIPT_FIELD(blurShader);
    SCRIPT_FIELD(blurMaterial, kFieldPrivate);
    SCRIPT_FIELD(depthFetchShader);
    SCRIPT_FIELD(depthFetchMaterial, kFieldPrivate);
    SCRIPT_FIELD(creaseApplyShader);
    SCRIPT_FIELD(creaseApplyMaterial, kFieldPrivate);
    // The runtime name differs from the C++ name here: the method takes the place of the base
    // class's CheckResources.
    builder.Override<&Self::CheckResourcesOverride>("CheckResources");
    SCRIPT_METHOD(OnRenderImage);
}
