/*
 * Distorts the rendered frame in a single pass through one material. CheckResourcesOverride keeps
 * that material ready, and OnRenderImage scales the two strengths to the frame's shape, hands them
 * to the shader and draws source into destination. Nothing but the material is carried from one
 * frame to the next.
 */
#include "Game/CameraEffects/Fisheye.h"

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

bool Fisheye::CheckResourcesOverride()
{
    CheckSupport(false);
    // The current material goes in and the result is stored back, so the field holds whatever the
    // helper settled on.
    fisheyeMaterial = CheckShaderAndCreateMaterial(fishEyeShader, fisheyeMaterial);
    return FinishResourceCheck();
}

void Fisheye::OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination)
{
    if (CopiedWithoutResources(source, destination))
        return;
    ScriptRuntime::Ref<OrrinEngine::RenderTexture> frame(source);
    // The strengths are fractions of an 80-texel step of a 512-wide image.
    const float oneOverBaseSize = 80.0f / 512.0f;
    // Both sides are cast before dividing: as integers, 1920 / 1080 would give 1 instead of 1.78.
    const float ar = float(frame->get_width()) / float(frame->get_height());
    // Only x is multiplied by the aspect. At 1920x1080 the default strengths of 0.05 become about
    // 0.0139 in x and 0.0078 in y, repeated in z and w.
    ScriptRuntime::Ref<OrrinEngine::Material>(fisheyeMaterial)
        ->SetVector(ScriptRuntime::Literal<"intensity">(),
                    OrrinEngine::Vector4(strengthX * ar * oneOverBaseSize, strengthY * oneOverBaseSize,
                                         strengthX * ar * oneOverBaseSize, strengthY * oneOverBaseSize));
    OrrinEngine::Graphics::Blit(source, destination, fisheyeMaterial);
}

}

SCRIPT_DEFINE_CLASS(Game::Fisheye, Game::PostEffectsBase, "", "Fisheye", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Image Effects/Displacement/Fisheye");
    using Self = Game::Fisheye;
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<OrrinEngine::Camera>());
    builder.Constructor<>();
    SCRIPT_FIELD(strengthX);
    SCRIPT_FIELD(strengthY);
    SCRIPT_FIELD(fishEyeShader);
    SCRIPT_FIELD(fisheyeMaterial, ScriptRuntime::kFieldPrivate);
    builder.Override<&Self::CheckResourcesOverride>("CheckResources");
    SCRIPT_METHOD(OnRenderImage);
}
