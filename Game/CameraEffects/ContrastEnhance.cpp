/*
 * Makes a blurred quarter-size copy of the frame and composites it with the full-size original to
 * change local contrast. OnRenderImage shrinks the frame in two halvings, blurs it vertically and
 * then horizontally with one shared material, and gives the result to the composite material. The
 * temporary textures are released as soon as the last blit that reads them is done.
 */
#include "Game/CameraEffects/ContrastEnhance.h"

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

// Passes each material back in with its shader, so the field always holds what the latest check
// returned.
bool ContrastEnhance::CheckResourcesOverride()
{
    CheckSupport(false);
    contrastCompositeMaterial = CheckShaderAndCreateMaterial(contrastCompositeShader, contrastCompositeMaterial);
    separableBlurMaterial = CheckShaderAndCreateMaterial(separableBlurShader, separableBlurMaterial);
    return FinishResourceCheck();
}

void ContrastEnhance::OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination)
{
    using OrrinEngine::Graphics;
    using OrrinEngine::RenderTexture;
    using OrrinEngine::Vector4;
    if (CopiedWithoutResources(source, destination))
        return;
    ScriptRuntime::Ref<RenderTexture> frame(source);
    const int32_t rtW = frame->get_width();
    const int32_t rtH = frame->get_height();
    // Halving twice averages more of the source pixels than one jump to quarter size would. A 1920
    // by 1080 frame goes to 960 by 540, then 480 by 270.
    RenderTexture* color2 = RenderTexture::GetTemporary(rtW / 2, rtH / 2, 0);
    Graphics::Blit(source, color2);
    RenderTexture* color4a = RenderTexture::GetTemporary(rtW / 4, rtH / 4, 0);
    Graphics::Blit(color2, color4a);
    RenderTexture::ReleaseTemporary(color2);
    const int32_t quarterW = color4a->get_width();
    const int32_t quarterH = color4a->get_height();
    ScriptRuntime::Ref<OrrinEngine::Material> blur(separableBlurMaterial);
    System::String* offsets = ScriptRuntime::Literal<"offsets">();
    // One texel of the quarter-size image in texture coordinates, times blurSpread: at 270 rows
    // and a spread of 1 the step is 1/270. Only y is set, so this pass blurs vertically.
    blur->SetVector(offsets, Vector4(0.0f, blurSpread * 1.0f / float(quarterH), 0.0f, 0.0f));
    // A second texture is needed because a blit can't read and write the same one.
    RenderTexture* color4b = RenderTexture::GetTemporary(rtW / 4, rtH / 4, 0);
    Graphics::Blit(color4a, color4b, separableBlurMaterial);
    RenderTexture::ReleaseTemporary(color4a);
    // The same material serves both passes, so the offset must be changed after the first blit and
    // before the second. Now only x is set, for the horizontal blur.
    blur->SetVector(offsets, Vector4(blurSpread * 1.0f / float(quarterW), 0.0f, 0.0f, 0.0f));
    // The variable is reused: the earlier color4a has been released, and this one receives the
    // finished blur.
    color4a = RenderTexture::GetTemporary(rtW / 4, rtH / 4, 0);
    Graphics::Blit(color4b, color4a, separableBlurMaterial);
    RenderTexture::ReleaseTemporary(color4b);
    ScriptRuntime::Ref<OrrinEngine::Material> composite(contrastCompositeMaterial);
    composite->SetTexture(ScriptRuntime::Literal<"_MainTexBlurred">(), color4a);
    composite->SetFloat(ScriptRuntime::Literal<"intensity">(), intensity);
    composite->SetFloat(ScriptRuntime::Literal<"threshhold">(), threshhold);
    Graphics::Blit(source, destination, contrastCompositeMaterial);
    // Has to wait until the composite blit is done, since that samples color4a through
    // _MainTexBlurred.
    RenderTexture::ReleaseTemporary(color4a);
}

}

SCRIPT_DEFINE_CLASS(Game::ContrastEnhance, Game::PostEffectsBase, "", "ContrastEnhance", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Image Effects/Color Adjustments/Contrast Enhance (Unsharp Mask)");
    using Self = Game::ContrastEnhance;
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    // Adding this component to an object also adds a camera if it has none.
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<OrrinEngine::Camera>());
    builder.Constructor<>();
    SCRIPT_FIELD(intensity);
    SCRIPT_FIELD(threshhold);
    SCRIPT_FIELD(separableBlurMaterial, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(contrastCompositeMaterial, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(blurSpread);
    SCRIPT_FIELD(separableBlurShader);
    SCRIPT_FIELD(contrastCompositeShader);
    builder.Override<&Self::CheckResourcesOverride>("CheckResources");
    SCRIPT_METHOD(OnRenderImage);
}
