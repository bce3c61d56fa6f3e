/*
 * Shrinks the camera's frame into a work texture, runs pairs of blur passes over it and stretches
 * the result over the destination. The resource check makes the one material that the passes
 * share, and the render callback starts by leaving early if resources are lacking. Within a frame
 * the blur distance travels through a single material parameter, so it has to be set before the
 * blits that read it.
 */
#include "Game/CameraEffects/Blur.h"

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
#include "ScriptApi/ScriptAttributes.h"

namespace Game
{

// The current material is handed in and the result stored back, so the field follows whatever the
// base class decides to keep or create.
bool Blur::CheckResourcesOverride()
{
    CheckSupport(false);
    blurMaterial = CheckShaderAndCreateMaterial(blurShader, blurMaterial);
    return FinishResourceCheck();
}

void Blur::OnDisable()
{
    if (OrrinEngine::Object::op_Implicit(blurMaterial))
        OrrinEngine::Object::DestroyImmediate(blurMaterial);
}

void Blur::OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination)
{
    using OrrinEngine::FilterMode;
    using OrrinEngine::Graphics;
    using OrrinEngine::RenderTexture;
    using OrrinEngine::Vector4;
    // Must come first: everything below dereferences the material.
    if (CopiedWithoutResources(source, destination))
        return;
    ScriptRuntime::Ref<RenderTexture> frame(source);
    ScriptRuntime::Ref<OrrinEngine::Material> material(blurMaterial);
    // Scales the blur distance to the smaller texture. With downsample 1 the factor is 0.5, so a
    // blurSize of 3 becomes 1.5.
    const float widthMod = 1.0f / float(1 << downsample);
    System::String* parameter = ScriptRuntime::Literal<"_Parameter">();
    material->SetVector(parameter, Vector4(blurSize * widthMod, -blurSize * widthMod, 0.0f, 0.0f));
    frame->set_filterMode(FilterMode::Bilinear);
    const int32_t rtW = frame->get_width() >> downsample;
    const int32_t rtH = frame->get_height() >> downsample;
    RenderTexture* rt = GetWorkTexture(rtW, rtH, source);
    Graphics::Blit(source, rt, blurMaterial, 0);
    // The two blur types use separate pass pairs in one shader: 1 and 2 for StandardGauss, 3 and 4
    // for the other.
    const int32_t passOffset = blurType == BlurType::StandardGauss ? 0 : 2;
    for (int32_t i = 0; i < blurIterations; ++i)
    {
        // With the defaults the two iterations use 1.5 and then 2.5.
        const float spread = blurSize * widthMod + float(i);
        material->SetVector(parameter, Vector4(spread, -spread, 0.0f, 0.0f));
        // The second pass reads what the first wrote, so the loop relies on rt naming the newest
        // texture after each call.
        BlitIntoNewWorkTexture(rt, blurMaterial, 1 + passOffset);
        BlitIntoNewWorkTexture(rt, blurMaterial, 2 + passOffset);
    }
    Graphics::Blit(rt, destination);
    RenderTexture::ReleaseTemporary(rt);
}

}

SCRIPT_DEFINE_ENUM_TABLE(Game, BlurBlurType, "", "Blur/BlurType", Game::GetScriptImage, GRUM_ENUM_BlurBlurType)

SCRIPT_DEFINE_CLASS(Game::Blur, Game::PostEffectsBase, "", "Blur", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Image Effects/Blur/Blur (Optimized)");
    using OrrinEngine::RangeAttribute;
    using Self = Game::Blur;
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<OrrinEngine::Camera>());
    builder.Constructor<>();
    // The ranges bound the inspector sliders only; values set from code reach the shift and the
    // loop unclamped.
    SCRIPT_FIELD(downsample).Attribute<RangeAttribute>(0.0f, 2.0f);
    SCRIPT_FIELD(blurSize).Attribute<RangeAttribute>(0.0f, 10.0f);
    SCRIPT_FIELD(blurIterations).Attribute<RangeAttribute>(1.0f, 4.0f);
    SCRIPT_FIELD(blurType);
    SCRIPT_FIELD(blurShader);
    SCRIPT_FIELD(blurMaterial, ScriptRuntime::kFieldPrivate);
    builder.Override<&Self::CheckResourcesOverride>("CheckResources");
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(OnRenderImage);
}
