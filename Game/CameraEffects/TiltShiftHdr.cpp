/*
 * Builds one tilt-shift material and draws the frame through it, either straight to the
 * destination or by way of a smaller work texture. OnRenderImage first lets CopiedWithoutResources
 * settle the frame; past that point it relies on the material made by CheckResourcesOverride. The
 * blur pass is picked from quality and mode, and a reduced blur is followed by a second pass that
 * combines it with the untouched source. The registration block at the end exposes the settings
 * and both methods to the script runtime.
 */
#include "Game/CameraEffects/TiltShiftHdr.h"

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

bool TiltShiftHdr::CheckResourcesOverride()
{
    CheckSupport(true);
    tiltShiftMaterial = CheckShaderAndCreateMaterial(tiltShiftShader, tiltShiftMaterial);
    return FinishResourceCheck();
}

void TiltShiftHdr::OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination)
{
    using OrrinEngine::Graphics;
    using OrrinEngine::RenderTexture;
    if (CopiedWithoutResources(source, destination))
        return;
    ScriptRuntime::Ref<OrrinEngine::Material> material(tiltShiftMaterial);
    // A negative size from a script is sent as zero; the field itself keeps its value.
    material->SetFloat(ScriptRuntime::Literal<"_BlurSize">(), maxBlurSize < 0.0f ? 0.0f : maxBlurSize);
    material->SetFloat(ScriptRuntime::Literal<"_BlurArea">(), blurArea);
    ScriptRuntime::Ref<RenderTexture> frame(source);
    frame->set_filterMode(OrrinEngine::FilterMode::Bilinear);
    RenderTexture* target = destination;
    // With downsample at 1, a 1920x1080 frame is blurred at 960x540. At 0 the target stays the
    // destination and no work texture is taken.
    if (downsample != 0)
        target = GetWorkTexture(frame->get_width() >> downsample, frame->get_height() >> downsample, source);
    // Passes come in pairs per quality, band first and iris second: Normal with IrisMode gives 2 *
    // 1 + 1 = 3, and High with IrisMode gives 5, just below the combining pass 6.
    const int32_t pass = 2 * int32_t(quality) + (mode == TiltShiftMode::IrisMode ? 1 : 0);
    Graphics::Blit(source, target, tiltShiftMaterial, pass);
    if (downsample != 0)
    {
        // The blurred image must be bound before this second draw, which reads the sharp frame as
        // its main input.
        material->SetTexture(ScriptRuntime::Literal<"_Blurred">(), target);
        Graphics::Blit(source, destination, tiltShiftMaterial, 6);
    }
    // The destination belongs to the caller, so a release happens just when a work texture took
    // its place.
    if (target != destination)
        RenderTexture::ReleaseTemporary(target);
}

}

SCRIPT_DEFINE_ENUM_TABLE(Game, TiltShiftHdrTiltShiftMode, "", "TiltShiftHdr/TiltShiftMode", Game::GetScriptImage,
                         GRUM_ENUM_TiltShiftHdrTiltShiftMode)
SCRIPT_DEFINE_ENUM_TABLE(Game, TiltShiftHdrTiltShiftQuality, "", "TiltShiftHdr/TiltShiftQuality", Game::GetScriptImage,
                         GRUM_ENUM_TiltShiftHdrTiltShiftQuality)

SCRIPT_DEFINE_CLASS(Game::TiltShiftHdr, Game::PostEffectsBase, "", "TiltShiftHdr", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Image Effects/Camera/Tilt Shift (Lens Blur)");
    using OrrinEngine::RangeAttribute;
    using Self = Game::TiltShiftHdr;
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<OrrinEngine::Camera>());
    builder.Constructor<>();
    SCRIPT_FIELD(mode);
    SCRIPT_FIELD(quality);
    SCRIPT_FIELD(blurArea).Attribute<RangeAttribute>(0.0f, 15.0f);
    SCRIPT_FIELD(maxBlurSize).Attribute<RangeAttribute>(0.0f, 25.0f);
    SCRIPT_FIELD(downsample).Attribute<RangeAttribute>(0.0f, 1.0f);
    SCRIPT_FIELD(tiltShiftShader);
    SCRIPT_FIELD(tiltShiftMaterial, ScriptRuntime::kFieldPrivate);
    builder.Override<&Self::CheckResourcesOverride>("CheckResources");
    SCRIPT_METHOD(OnRenderImage);
}
