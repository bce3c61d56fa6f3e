/*
 * Draws the frame through the overlay material in a single blit, with the texture and intensity
 * taken from the component's fields. CheckResourcesOverride prepares the material and reports
 * whether the effect can run; OnRenderImage draws only when CopiedWithoutResources has not already
 * dealt with the frame.
 */
#include "Game/CameraEffects/ScreenOverlay.h"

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

bool ScreenOverlay::CheckResourcesOverride()
{
    // False because this effect reads no depth texture.
    CheckSupport(false);
    // The existing material is passed in and the result stored back, so the field holds whatever
    // the check settles on.
    overlayMaterial = CheckShaderAndCreateMaterial(overlayShader, overlayMaterial);
    return FinishResourceCheck();
}

void ScreenOverlay::OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination)
{
    if (CopiedWithoutResources(source, destination))
        return;
    ScriptRuntime::Ref<OrrinEngine::Material> material(overlayMaterial);
    material->SetVector(ScriptRuntime::Literal<"_UV_Transform">(), OrrinEngine::Vector4(1, 0, 0, 1));
    material->SetFloat(ScriptRuntime::Literal<"_Intensity">(), intensity);
    material->SetTexture(ScriptRuntime::Literal<"_Overlay">(), texture);
    // The parameters must be set before this blit, which picks the shader pass from the enum
    // value: Multiply, for example, draws with pass 2.
    OrrinEngine::Graphics::Blit(source, destination, overlayMaterial, int32_t(blendMode));
}

}

SCRIPT_DEFINE_ENUM_TABLE(Game, ScreenOverlayOverlayBlendMode, "", "ScreenOverlay/OverlayBlendMode", Game::GetScriptImage,
                         GRUM_ENUM_ScreenOverlayOverlayBlendMode)

SCRIPT_DEFINE_CLASS(Game::ScreenOverlay, Game::PostEffectsBase, "", "ScreenOverlay", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Image Effects/Other/Screen Overlay");
    using Self = Game::ScreenOverlay;
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<OrrinEngine::Camera>());
    builder.Constructor<>();
    SCRIPT_FIELD(blendMode);
    SCRIPT_FIELD(intensity);
    SCRIPT_FIELD(texture);
    SCRIPT_FIELD(overlayShader);
    // Public in C++ but private to scripts, as it is derived from overlayShader.
    SCRIPT_FIELD(overlayMaterial, ScriptRuntime::kFieldPrivate);
    // Scripts know this method as CheckResources, the base class method it overrides.
    builder.Override<&Self::CheckResourcesOverride>("CheckResources");
    SCRIPT_METHOD(OnRenderImage);
}
