/*
 * Adds grain and scratches to a camera's picture in one full-screen pass. Start decides once
 * whether the effect can run and whether it must fall back to the RGB shader; OnRenderImage then
 * cleans the parameters, moves the scratch timer on, fills the material chosen by get_material and
 * draws. The scratch position and its remaining time persist from frame to frame, while grain
 * offset, jitter and intensities are drawn anew each time. Materials are made on demand and
 * destroyed in OnDisable.
 */
#include "Game/CameraEffects/NoiseEffect.h"

#include "Game/CameraEffects/ImageEffectBase.h"
#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Services/Screen.h"
#include "ScriptApi/Services/SystemInfo.h"
#include "ScriptApi/Services/Time.h"

namespace Game
{

namespace
{
// Screen pixels over texture texels: how often the texture repeats across the screen. A missing texture is
// stretched over the screen once.
OrrinEngine::Vector2 NoiseEffectTiling(OrrinEngine::Texture* texture)
{
    using OrrinEngine::Screen;
    // Testing the size as well as the reference keeps the divisions below from dividing by zero.
    if (!OrrinEngine::Object::op_Implicit(texture) || texture->get_width() <= 0 || texture->get_height() <= 0)
        return OrrinEngine::Vector2(1, 1);
    // A 128 by 128 texture on a 1920 by 1080 screen gives (15, 8.4375), so one texel covers one
    // pixel.
    return OrrinEngine::Vector2(float(Screen::get_width()) / float(texture->get_width()),
                                float(Screen::get_height()) / float(texture->get_height()));
}
}

// A missing shader or an unsupported RGB shader turns the component off, but an unsupported YUV
// shader only sets rgbFallback, because the RGB material can stand in for it. Nothing here sets
// the flag back to false.
void NoiseEffect::Start()
{
    if (!OrrinEngine::SystemInfo::get_supportsImageEffects())
    {
        set_enabled(false);
        return;
    }
    if (!OrrinEngine::Object::op_Implicit(shaderRGB) || !OrrinEngine::Object::op_Implicit(shaderYUV))
    {
        OrrinEngine::Debug::Log(ScriptRuntime::Literal<"Noise shaders are not set up! Disabling noise effect.">());
        set_enabled(false);
        return;
    }
    if (!shaderRGB->get_isSupported())
    {
        set_enabled(false);
        return;
    }
    if (!shaderYUV->get_isSupported())
        rgbFallback = true;
}

// MakeMaterial fills the field it is given, so this getter changes state. The conditional groups
// as (rgbFallback or monochrome), and since it is evaluated on each call, monochrome can be
// switched while the effect runs.
OrrinEngine::Material* NoiseEffect::get_material()
{
    ImageEffects::MakeMaterial(m_MaterialRGB, shaderRGB);
    if (!rgbFallback)
        ImageEffects::MakeMaterial(m_MaterialYUV, shaderYUV);
    return rgbFallback || monochrome ? m_MaterialRGB : m_MaterialYUV;
}

void NoiseEffect::OnDisable()
{
    ImageEffects::DestroyMaterial(m_MaterialRGB);
    ImageEffects::DestroyMaterial(m_MaterialYUV);
}

// Writes the limits back into the public fields. The lower bounds of scratchFPS and grainSize
// matter most, as OnRenderImage divides by both; it therefore has to call this before any other
// use of them.
void NoiseEffect::SanitizeParameters()
{
    using OrrinEngine::Mathf;
    grainIntensityMin = Mathf::Clamp(grainIntensityMin, 0.0f, 5.0f);
    grainIntensityMax = Mathf::Clamp(grainIntensityMax, 0.0f, 5.0f);
    scratchIntensityMin = Mathf::Clamp(scratchIntensityMin, 0.0f, 5.0f);
    scratchIntensityMax = Mathf::Clamp(scratchIntensityMax, 0.0f, 5.0f);
    scratchFPS = Mathf::Clamp(scratchFPS, 1.0f, 30.0f);
    scratchJitter = Mathf::Clamp(scratchJitter, 0.0f, 1.0f);
    grainSize = Mathf::Clamp(grainSize, 0.1f, 50.0f);
}

void NoiseEffect::OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination)
{
    using OrrinEngine::Random;
    using OrrinEngine::Vector2;
    using OrrinEngine::Vector4;
    // Without the shader in use (never started, or a reference emptied since) the frame is passed on.
    if (!ImageEffects::IsSupported(shaderRGB) || (!rgbFallback && !monochrome && !ImageEffects::IsSupported(shaderYUV)))
    {
        OrrinEngine::Graphics::Blit(source, destination);
        return;
    }
    SanitizeParameters();
    // The time starts at 0, so the first frame picks a place. A hold lasts between 0 and 2 /
    // scratchFPS seconds, 1 / scratchFPS on average: at 10, a draw of 0.5 holds the scratch for
    // 0.1 seconds. The new time replaces the old one, without carrying over any overshoot.
    if (scratchTimeLeft <= 0.0f)
    {
        scratchTimeLeft = Random::get_value() * 2.0f / scratchFPS;
        scratchX = Random::get_value();
        scratchY = Random::get_value();
    }
    scratchTimeLeft -= OrrinEngine::Time::get_deltaTime();
    OrrinEngine::Material* material = get_material();
    material->SetTexture(ScriptRuntime::Literal<"_GrainTex">(), grainTexture);
    material->SetTexture(ScriptRuntime::Literal<"_ScratchTex">(), scratchTexture);
    // A larger grainSize means fewer repeats: at the default of 2, a tiling of 15 becomes 7.5 and
    // each grain looks twice as wide.
    const float grainScale = 1.0f / grainSize;
    const Vector2 grainTiling = NoiseEffectTiling(grainTexture);
    // Random values go into locals first because C++ leaves the order of evaluating function
    // arguments open; separate statements keep the sequence of draws the same for a given seed.
    const float grainX = Random::get_value();
    const float grainY = Random::get_value();
    material->SetVector(ScriptRuntime::Literal<"_GrainOffsetScale">(),
                        Vector4(grainX, grainY, grainTiling.x * grainScale, grainTiling.y * grainScale));
    const Vector2 scratchTiling = NoiseEffectTiling(scratchTexture);
    // Jitter is added to a copy, so it does not build up in scratchX and scratchY. With scratchX
    // at 0.4 and a jitter of 0.01 the scratch stays between 0.4 and 0.41 until the next jump.
    const float jitterX = scratchX + Random::get_value() * scratchJitter;
    const float jitterY = scratchY + Random::get_value() * scratchJitter;
    material->SetVector(ScriptRuntime::Literal<"_ScratchOffsetScale">(),
                        Vector4(jitterX, jitterY, scratchTiling.x, scratchTiling.y));
    const float grain = Random::Range(grainIntensityMin, grainIntensityMax);
    const float scratch = Random::Range(scratchIntensityMin, scratchIntensityMax);
    // Grain strength goes in x and scratch strength in y; the shader slot expects a full vector,
    // so the rest is zero.
    material->SetVector(ScriptRuntime::Literal<"_Intensity">(), Vector4(grain, scratch, 0.0f, 0.0f));
    OrrinEngine::Graphics::Blit(source, destination, material);
}

}

// The fallback flag, the materials and the scratch state are flagged as not serialized: they are
// worked out again at run time, so a loaded component begins with the defaults from the class and
// picks a scratch place on its first frame.
SCRIPT_DEFINE_CLASS(Game::NoiseEffect, OrrinEngine::ScriptBehaviour, "", "NoiseEffect", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Image Effects/Noise/Noise and Scratches");
    using ScriptRuntime::kFieldNotSerialized;
    using ScriptRuntime::kFieldPrivate;
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<OrrinEngine::Camera>());
    builder.Constructor<>();
    SCRIPT_FIELD(monochrome);
    SCRIPT_FIELD(rgbFallback, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(grainIntensityMin);
    SCRIPT_FIELD(grainIntensityMax);
    SCRIPT_FIELD(grainSize);
    SCRIPT_FIELD(scratchIntensityMin);
    SCRIPT_FIELD(scratchIntensityMax);
    SCRIPT_FIELD(scratchFPS);
    SCRIPT_FIELD(scratchJitter);
    SCRIPT_FIELD(grainTexture);
    SCRIPT_FIELD(scratchTexture);
    SCRIPT_FIELD(shaderRGB);
    SCRIPT_FIELD(shaderYUV);
    SCRIPT_FIELD(m_MaterialRGB, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_MaterialYUV, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(scratchTimeLeft, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(scratchX, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(scratchY, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(OnRenderImage);
    SCRIPT_METHOD(get_material);
    SCRIPT_METHOD(SanitizeParameters);
}
