/*
 * Implements five effects that differ only in the parameters they hand to the base's material. In
 * each, OnRenderImage first asks PassedFrameOn whether the frame has already been dealt with and,
 * if not, fetches the material and draws once from source to destination. The two ramp effects and
 * sepia blit directly, while twirl and vortex go through a shared distortion helper. The class
 * definitions below expose the settings to scripts.
 */
#include "Game/CameraEffects/SinglePassImageEffects.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Texture.h"

namespace Game
{

void ColorCorrectionEffect::OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination)
{
    // Asked before get_material, so the material is fetched only for frames that this effect draws
    // itself.
    if (PassedFrameOn(source, destination))
        return;
    OrrinEngine::Material* ramp = get_material();
    // Set on every frame, so a ramp swapped at run time shows in the next image without further
    // work.
    ramp->SetTexture(ScriptRuntime::Literal<"_RampTex">(), textureRamp);
    OrrinEngine::Graphics::Blit(source, destination, ramp);
}

void GrayscaleEffect::OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination)
{
    if (PassedFrameOn(source, destination))
        return;
    OrrinEngine::Material* ramp = get_material();
    ramp->SetTexture(ScriptRuntime::Literal<"_RampTex">(), textureRamp);
    // Unlike colour correction, which shares the _RampTex property, this effect also sends an
    // offset, again on each frame so that it can be animated.
    ramp->SetFloat(ScriptRuntime::Literal<"_RampOffset">(), rampOffset);
    OrrinEngine::Graphics::Blit(source, destination, ramp);
}

void SepiaToneEffect::OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination)
{
    if (PassedFrameOn(source, destination))
        return;
    // Has no settings to send, so the look comes entirely from the material's shader.
    OrrinEngine::Graphics::Blit(source, destination, get_material());
}

void TwirlEffect::OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination)
{
    if (PassedFrameOn(source, destination))
        return;
    // Twirl and vortex make the same call with the same kinds of argument; what sets them apart is
    // the material each one supplies, besides their default radius.
    ImageEffects::RenderDistortion(get_material(), source, destination, angle, center, radius);
}

void VortexEffect::OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination)
{
    if (PassedFrameOn(source, destination))
        return;
    ImageEffects::RenderDistortion(get_material(), source, destination, angle, center, radius);
}

}

// The component is listed under a menu name that differs from its class name; scripts use the
// class name given here, so the two can change separately.
SCRIPT_DEFINE_CLASS(Game::ColorCorrectionEffect, Game::ImageEffectBase, "", "ColorCorrectionEffect",
                    Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Image Effects/Color Adjustments/Color Correction (Ramp)");
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Constructor<>();
    SCRIPT_FIELD(textureRamp);
    SCRIPT_METHOD(OnRenderImage);
}

SCRIPT_DEFINE_CLASS(Game::GrayscaleEffect, Game::ImageEffectBase, "", "GrayscaleEffect", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Image Effects/Color Adjustments/Grayscale");
    // Lets the effect draw in the editor without entering play mode, as the other four do.
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Constructor<>();
    SCRIPT_FIELD(textureRamp);
    SCRIPT_FIELD(rampOffset);
    SCRIPT_METHOD(OnRenderImage);
}

SCRIPT_DEFINE_CLASS(Game::SepiaToneEffect, Game::ImageEffectBase, "", "SepiaToneEffect", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Image Effects/Color Adjustments/Sepia Tone");
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Constructor<>();
    // The method is the only member registered besides the constructor, since sepia has no fields.
    SCRIPT_METHOD(OnRenderImage);
}

SCRIPT_DEFINE_CLASS(Game::TwirlEffect, Game::ImageEffectBase, "", "TwirlEffect", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Image Effects/Displacement/Twirl");
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Constructor<>();
    SCRIPT_FIELD(radius);
    SCRIPT_FIELD(angle);
    SCRIPT_FIELD(center);
    // Registered on each effect class separately, because each one defines its own OnRenderImage
    // and the frame callback is found by name.
    SCRIPT_METHOD(OnRenderImage);
}

SCRIPT_DEFINE_CLASS(Game::VortexEffect, Game::ImageEffectBase, "", "VortexEffect", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Image Effects/Displacement/Vortex");
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Constructor<>();
    SCRIPT_FIELD(radius);
    SCRIPT_FIELD(angle);
    SCRIPT_FIELD(center);
    SCRIPT_METHOD(OnRenderImage);
}
