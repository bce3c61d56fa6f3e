/*
 * Darkens the rendered frame with an obscurance term computed by aoShader. OnRenderImage renders
 * the term into a temporary texture, reduced if downsample asks for it, brings it back to frame
 * size, blurs it along both axes and combines it with the source. The passes are picked by index
 * (0, 4, 1, 2), so their order in the shader must match. One temporary texture carries the result
 * from step to step and is released once the next step has read it.
 */
#include "Game/CameraEffects/AmbientObscurance.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Services/Screen.h"

#include <algorithm>

namespace Game
{

bool AmbientObscurance::CheckResourcesOverride()
{
    CheckSupport(true);
    aoMaterial = CheckShaderAndCreateMaterial(aoShader, aoMaterial);
    return FinishResourceCheck();
}

// The material is destroyed here and the pointer cleared, so no later use meets a destroyed
// object; CheckResourcesOverride then has to supply the material again.
void AmbientObscurance::OnDisable()
{
    if (OrrinEngine::Object::op_Implicit(aoMaterial))
        OrrinEngine::Object::DestroyImmediate(aoMaterial);
    aoMaterial = nullptr;
}

void AmbientObscurance::OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination)
{
    using OrrinEngine::Graphics;
    using OrrinEngine::RenderTexture;
    using OrrinEngine::Vector4;
    // A true result means the frame has already been passed on, so nothing more may be drawn for
    // it.
    if (CopiedWithoutResources(source, destination))
        return;
    ScriptRuntime::Ref<OrrinEngine::Camera> camera = get_gameObject()->GetComponent<OrrinEngine::Camera>();
    const OrrinEngine::Matrix4x4 projection = camera->get_projectionMatrix();
    const OrrinEngine::Matrix4x4 inverse = projection.get_inverse();
    // From the screen's size, not the source's: the shader rebuilds view positions from screen coordinates.
    const float screenW = float(OrrinEngine::Screen::get_width());
    const float screenH = float(OrrinEngine::Screen::get_height());
    // The first two values are a step per pixel, the last two an offset. With a width of 1920,
    // item 0 at 1 and item 2 at 0, the step is -2/1920 and the offset 1, so step times pixel plus
    // offset runs from 1 at column 0 through 0 at 960 to -1 at 1920.
    const Vector4 projInfo(-2.0f / (screenW * projection.get_Item(0)), -2.0f / (screenH * projection.get_Item(5)),
                           (1.0f - projection.get_Item(2)) / projection.get_Item(0),
                           (1.0f + projection.get_Item(6)) / projection.get_Item(5));
    ScriptRuntime::Ref<OrrinEngine::Material> material(aoMaterial);
    material->SetVector(ScriptRuntime::Literal<"_ProjInfo">(), projInfo);
    material->SetMatrix(ScriptRuntime::Literal<"_ProjectionInv">(), inverse);
    material->SetTexture(ScriptRuntime::Literal<"_Rand">(), rand);
    material->SetFloat(ScriptRuntime::Literal<"_Radius">(), radius);
    material->SetFloat(ScriptRuntime::Literal<"_Radius2">(), radius * radius);
    material->SetFloat(ScriptRuntime::Literal<"_Intensity">(), intensity);
    material->SetFloat(ScriptRuntime::Literal<"_BlurFilterDistance">(), blurFilterDistance);

    ScriptRuntime::Ref<RenderTexture> frame(source);
    const int32_t rtW = frame->get_width();
    const int32_t rtH = frame->get_height();
    // A reduction set beyond its range by code keeps at least one texel a side.
    RenderTexture* tmpRt = RenderTexture::GetTemporary(std::max(rtW >> downsample, 1), std::max(rtH >> downsample, 1));
    Graphics::Blit(source, tmpRt, aoMaterial, 0);
    // At 0 the texture already has the frame's size and this pass is skipped. At 1 a 1920 by 1080
    // frame was computed at 960 by 540 and is enlarged here, so the blur works at full size.
    if (downsample > 0)
    {
        RenderTexture* tmpRt2 = RenderTexture::GetTemporary(rtW, rtH);
        Graphics::Blit(tmpRt, tmpRt2, aoMaterial, 4);
        RenderTexture::ReleaseTemporary(tmpRt);
        tmpRt = tmpRt2;
    }
    System::String* axis = ScriptRuntime::Literal<"_Axis">();
    // Each round blurs horizontally into a second texture and vertically back into a new first
    // one, so 3 iterations make 6 blits. With 0 the unblurred term goes straight to the final
    // pass.
    for (int32_t i = 0; i < blurIterations; ++i)
    {
        material->SetVector(axis, Vector4(1.0f, 0.0f, 0.0f, 0.0f));
        RenderTexture* tmpRt2 = RenderTexture::GetTemporary(rtW, rtH);
        Graphics::Blit(tmpRt, tmpRt2, aoMaterial, 1);
        RenderTexture::ReleaseTemporary(tmpRt);
        // The same material serves both directions, so the axis must be changed between the two
        // blits.
        material->SetVector(axis, Vector4(0.0f, 1.0f, 0.0f, 0.0f));
        tmpRt = RenderTexture::GetTemporary(rtW, rtH);
        Graphics::Blit(tmpRt2, tmpRt, aoMaterial, 1);
        RenderTexture::ReleaseTemporary(tmpRt2);
    }
    material->SetTexture(ScriptRuntime::Literal<"_AOTex">(), tmpRt);
    Graphics::Blit(source, destination, aoMaterial, 2);
    // Released last, because the final pass still reads it through _AOTex.
    RenderTexture::ReleaseTemporary(tmpRt);
}

}

SCRIPT_DEFINE_CLASS(Game::AmbientObscurance, Game::PostEffectsBase, "", "AmbientObscurance", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Image Effects/Rendering/Screen Space Ambient Obscurance");
    using OrrinEngine::RangeAttribute;
    using Self = Game::AmbientObscurance;
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    // OnRenderImage uses the camera without a null check and depends on this requirement.
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<OrrinEngine::Camera>());
    builder.Constructor<>();
    // These ranges limit the editor's sliders, not values assigned from code.
    SCRIPT_FIELD(intensity).Attribute<RangeAttribute>(0.0f, 3.0f);
    SCRIPT_FIELD(radius).Attribute<RangeAttribute>(0.1f, 3.0f);
    SCRIPT_FIELD(blurIterations).Attribute<RangeAttribute>(0.0f, 3.0f);
    SCRIPT_FIELD(blurFilterDistance).Attribute<RangeAttribute>(0.0f, 5.0f);
    SCRIPT_FIELD(downsample).Attribute<RangeAttribute>(0.0f, 1.0f);
    SCRIPT_FIELD(rand);
    SCRIPT_FIELD(aoShader);
    SCRIPT_FIELD(aoMaterial, ScriptRuntime::kFieldPrivate);
    // Registered under the name CheckResources, so scripts know the override by that name and not
    // by its C++ one.
    builder.Override<&Self::CheckResourcesOverride>("CheckResources");
    SCRIPT_METHOD(OnDisable);
    // Runs the effect after opaque geometry and before transparent objects, which therefore are
    // not darkened by it.
    SCRIPT_METHOD(OnRenderImage).Attribute<OrrinEngine::ImageEffectOpaque>();
}
