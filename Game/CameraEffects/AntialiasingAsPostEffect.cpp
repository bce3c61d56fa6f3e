/*
 * Runs one of seven antialiasing shaders over the rendered frame. CheckResourcesOverride builds
 * the materials and reports whether the effect may run. OnRenderImage then matches the mode to its
 * material, sets the shader values that mode needs and draws source into destination, in two
 * passes for DLAA and in one for the others. A mode whose material is missing falls back to a
 * plain copy. The class definition at the end registers the fields and methods with the script
 * runtime under their script names.
 */
#include "Game/CameraEffects/AntialiasingAsPostEffect.h"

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

// The materials are made whatever the mode is, so mode can change between frames without a
// rebuild. The result is isSupported, read after the SSAA check has had its chance to call
// NotSupported.
bool AntialiasingAsPostEffect::CheckResourcesOverride()
{
    CheckSupport(false);
    materialFXAAPreset2 = CreateMaterial(shaderFXAAPreset2, materialFXAAPreset2);
    materialFXAAPreset3 = CreateMaterial(shaderFXAAPreset3, materialFXAAPreset3);
    materialFXAAII = CreateMaterial(shaderFXAAII, materialFXAAII);
    materialFXAAIII = CreateMaterial(shaderFXAAIII, materialFXAAIII);
    nfaa = CreateMaterial(nfaaShader, nfaa);
    ssaa = CreateMaterial(ssaaShader, ssaa);
    dlaa = CreateMaterial(dlaaShader, dlaa);
    // The SSAA shader decides whether the effect runs at all; an unassigned one counts as unsupported.
    if (!OrrinEngine::Object::op_Implicit(ssaaShader) || !ssaaShader->get_isSupported())
    {
        NotSupported();
        ReportAutoDisable();
    }
    return isSupported;
}

// Maps mode to its material, which is null until it has been created; a value outside the enum
// also gives null. OnRenderImage tests mode in its own chain instead of calling this, so a new
// mode has to be added in both places.
OrrinEngine::Material* AntialiasingAsPostEffect::BaseCurrentAAMaterial()
{
    switch (mode)
    {
    case AAMode::FXAA3Console:
        return materialFXAAIII;
    case AAMode::FXAA2:
        return materialFXAAII;
    case AAMode::FXAA1PresetA:
        return materialFXAAPreset2;
    case AAMode::FXAA1PresetB:
        return materialFXAAPreset3;
    case AAMode::NFAA:
        return nfaa;
    case AAMode::SSAA:
        return ssaa;
    case AAMode::DLAA:
        return dlaa;
    }
    return nullptr;
}

void AntialiasingAsPostEffect::OnRenderImage(OrrinEngine::RenderTexture* source,
                                             OrrinEngine::RenderTexture* destination)
{
    using OrrinEngine::Graphics;
    using OrrinEngine::Object;
    using OrrinEngine::RenderTexture;
    // A true result means the frame has already been passed on, so nothing more is drawn.
    if (CopiedWithoutResources(source, destination))
        return;
    ScriptRuntime::Ref<RenderTexture> frame(source);
    // Each branch tests the material as well as the mode. A missing material therefore ends in the
    // last else, and the frame still reaches destination, unfiltered.
    if (mode == AAMode::FXAA3Console && Object::op_Implicit(materialFXAAIII))
    {
        // Set on every frame, so a change to one of the three edge fields shows in the next image.
        materialFXAAIII->SetFloat(ScriptRuntime::Literal<"_EdgeThresholdMin">(), edgeThresholdMin);
        materialFXAAIII->SetFloat(ScriptRuntime::Literal<"_EdgeThreshold">(), edgeThreshold);
        materialFXAAIII->SetFloat(ScriptRuntime::Literal<"_EdgeSharpness">(), edgeSharpness);
        Graphics::Blit(source, destination, materialFXAAIII);
    }
    else if (mode == AAMode::FXAA1PresetB && Object::op_Implicit(materialFXAAPreset3))
        Graphics::Blit(source, destination, materialFXAAPreset3);
    else if (mode == AAMode::FXAA1PresetA && Object::op_Implicit(materialFXAAPreset2))
    {
        // This preset alone samples source at anisotropic level 4; the level is left at 0 once the
        // draw is done.
        frame->set_anisoLevel(4);
        Graphics::Blit(source, destination, materialFXAAPreset2);
        frame->set_anisoLevel(0);
    }
    else if (mode == AAMode::FXAA2 && Object::op_Implicit(materialFXAAII))
        Graphics::Blit(source, destination, materialFXAAII);
    else if (mode == AAMode::SSAA && Object::op_Implicit(ssaa))
        Graphics::Blit(source, destination, ssaa);
    else if (mode == AAMode::DLAA && Object::op_Implicit(dlaa))
    {
        frame->set_anisoLevel(0);
        // Holds the output of pass 0 at the full size of source, because the second draw needs
        // that result as its input.
        RenderTexture* interim = RenderTexture::GetTemporary(frame->get_width(), frame->get_height());
        Graphics::Blit(source, interim, dlaa, 0);
        // Pass 2 is used when dlaaSharp is set, otherwise pass 1. This draw reads interim, so the
        // release has to come after it.
        Graphics::Blit(interim, destination, dlaa, dlaaSharp ? 2 : 1);
        RenderTexture::ReleaseTemporary(interim);
    }
    else if (mode == AAMode::NFAA && Object::op_Implicit(nfaa))
    {
        frame->set_anisoLevel(0);
        nfaa->SetFloat(ScriptRuntime::Literal<"_OffsetScale">(), offsetScale);
        nfaa->SetFloat(ScriptRuntime::Literal<"_BlurRadius">(), blurRadius);
        // Pass 1 is drawn instead of pass 0 when showGeneratedNormals is set; both offset and blur
        // radius are set either way.
        Graphics::Blit(source, destination, nfaa, showGeneratedNormals ? 1 : 0);
    }
    else
        Graphics::Blit(source, destination);
}

}

SCRIPT_DEFINE_ENUM_TABLE(Game, AntialiasingAsPostEffectAAMode, "", "AAMode", Game::GetScriptImage,
                         GRUM_ENUM_AntialiasingAsPostEffectAAMode)

SCRIPT_DEFINE_CLASS(Game::AntialiasingAsPostEffect, Game::PostEffectsBase, "", "AntialiasingAsPostEffect",
                    Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Image Effects/Other/Antialiasing");
    using Self = Game::AntialiasingAsPostEffect;
    using ScriptRuntime::kFieldPrivate;
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<OrrinEngine::Camera>());
    builder.Constructor<>();
    SCRIPT_FIELD(mode);
    SCRIPT_FIELD(showGeneratedNormals);
    SCRIPT_FIELD(offsetScale);
    SCRIPT_FIELD(blurRadius);
    SCRIPT_FIELD(edgeThresholdMin);
    SCRIPT_FIELD(edgeThreshold);
    SCRIPT_FIELD(edgeSharpness);
    SCRIPT_FIELD(dlaaSharp);
    SCRIPT_FIELD(ssaaShader);
    // The materials are registered as private, unlike the shaders they are made from, although C++
    // code can reach both.
    SCRIPT_FIELD(ssaa, kFieldPrivate);
    SCRIPT_FIELD(dlaaShader);
    SCRIPT_FIELD(dlaa, kFieldPrivate);
    SCRIPT_FIELD(nfaaShader);
    SCRIPT_FIELD(nfaa, kFieldPrivate);
    SCRIPT_FIELD(shaderFXAAPreset2);
    SCRIPT_FIELD(materialFXAAPreset2, kFieldPrivate);
    SCRIPT_FIELD(shaderFXAAPreset3);
    SCRIPT_FIELD(materialFXAAPreset3, kFieldPrivate);
    SCRIPT_FIELD(shaderFXAAII);
    SCRIPT_FIELD(materialFXAAII, kFieldPrivate);
    SCRIPT_FIELD(shaderFXAAIII);
    SCRIPT_FIELD(materialFXAAIII, kFieldPrivate);
    builder.Override<&Self::CheckResourcesOverride>("CheckResources");
    // BaseCurrentAAMaterial is registered as the body of the virtual CurrentAAMaterial, which is
    // the name scripts see.
    builder.Virtual<&Self::BaseCurrentAAMaterial>("CurrentAAMaterial");
    SCRIPT_METHOD(OnRenderImage);
}
