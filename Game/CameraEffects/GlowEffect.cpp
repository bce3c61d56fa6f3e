/*
 * Builds a glow from the frame and lays it over the picture. Start checks the three shaders and
 * makes their materials; OnRenderImage then shrinks the frame with DownSample4x, blurs it with
 * repeated FourTapCone passes, copies the source to the destination and finishes with BlitGlow.
 * The helpers depend on colours set on the shared materials just before each blit, so the order of
 * those calls matters. Materials are reached through the getters, which remake them after
 * OnDisable has destroyed them.
 */
#include "Game/CameraEffects/GlowEffect.h"

#include "Game/CameraEffects/ImageEffectBase.h"
#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/SystemInfo.h"

namespace Game
{

// The member is passed by reference, so MakeMaterial fills it on the first call and later calls
// return the same material.
OrrinEngine::Material* GlowEffect::get_compositeMaterial()
{
    return ImageEffects::MakeMaterial(m_CompositeMaterial, compositeShader);
}

OrrinEngine::Material* GlowEffect::get_blurMaterial()
{
    return ImageEffects::MakeMaterial(m_BlurMaterial, blurShader);
}

OrrinEngine::Material* GlowEffect::get_downsampleMaterial()
{
    return ImageEffects::MakeMaterial(m_DownsampleMaterial, downsampleShader);
}

void GlowEffect::Start()
{
    if (!OrrinEngine::SystemInfo::get_supportsImageEffects())
    {
        set_enabled(false);
        return;
    }
    // A missing downsample shader is the one case that is logged; a missing blur or composite
    // shader switches the effect off silently below.
    if (!OrrinEngine::Object::op_Implicit(downsampleShader))
    {
        OrrinEngine::Debug::Log(ScriptRuntime::Literal<"No downsample shader assigned! Disabling glow.">());
        set_enabled(false);
        return;
    }
    // The materials are made here, each from a shader that can run; any other switches the effect off.
    const bool blur = ImageEffects::IsSupported(blurShader) && get_blurMaterial();
    // The shader is tested first, so no material is made from a null or unsupported one. The three
    // results are worked out separately: if this one fails, the blur and downsample materials may
    // still be made, and OnDisable destroys them.
    const bool composite = ImageEffects::IsSupported(compositeShader) && get_compositeMaterial();
    const bool downsample = ImageEffects::IsSupported(downsampleShader) && get_downsampleMaterial();
    if (!blur || !composite || !downsample)
        set_enabled(false);
}

// Each destroyed material also leaves its field null, so the effect can be enabled again without
// Start running: the getters make new ones.
void GlowEffect::OnDisable()
{
    ImageEffects::DestroyMaterial(m_CompositeMaterial);
    ImageEffects::DestroyMaterial(m_BlurMaterial);
    ImageEffects::DestroyMaterial(m_DownsampleMaterial);
}

void GlowEffect::DownSample4x(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* dest)
{
    OrrinEngine::Material* material = get_downsampleMaterial();
    // Only a quarter of the tint's alpha is sent: 0.8 becomes 0.2. The colour channels pass
    // unchanged.
    material->set_color(OrrinEngine::Color(glowTint.r, glowTint.g, glowTint.b, glowTint.a * 0.25f));
    OrrinEngine::Graphics::Blit(source, dest, material);
}

// One blur pass, sampling at the four corners of a square that widens with each iteration. With a
// spread of 0.7 the offsets are 0.5, 1.2 and 1.9 for iterations 0, 1 and 2. The strength comes
// from the blur material's colour, which OnRenderImage sets before the first pass.
void GlowEffect::FourTapCone(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* dest, int32_t iteration)
{
    using OrrinEngine::Vector2;
    const float off = 0.5f + float(iteration) * blurSpread;
    auto* taps = ScriptRuntime::ArrayOf<Vector2>::New(4);
    (*taps)[0] = Vector2(off, off);
    (*taps)[1] = Vector2(-off, off);
    (*taps)[2] = Vector2(off, -off);
    (*taps)[3] = Vector2(-off, -off);
    OrrinEngine::Graphics::BlitMultiTap(source, dest, get_blurMaterial(), taps);
}

void GlowEffect::BlitGlow(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* dest)
{
    OrrinEngine::Material* material = get_compositeMaterial();
    // Intensity above 1 has no further effect here; OnRenderImage puts the excess into the blur
    // colour instead.
    material->set_color(OrrinEngine::Color(1, 1, 1, OrrinEngine::Mathf::Clamp01(glowIntensity)));
    OrrinEngine::Graphics::Blit(source, dest, material);
}

void GlowEffect::OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination)
{
    using OrrinEngine::Mathf;
    using OrrinEngine::RenderTexture;
    // Called without its shaders (never started, or a reference emptied since), the effect passes the frame on.
    if (!ImageEffects::IsSupported(downsampleShader) || !ImageEffects::IsSupported(blurShader) ||
        !ImageEffects::IsSupported(compositeShader))
    {
        OrrinEngine::Graphics::Blit(source, destination);
        return;
    }
    // The clamped values are written back to the fields, so a script that set a blur count of 50
    // reads 30 after the next frame.
    glowIntensity = Mathf::Clamp(glowIntensity, 0.0f, 10.0f);
    blurIterations = Mathf::Clamp(blurIterations, 0, 30);
    blurSpread = Mathf::Clamp(blurSpread, 0.5f, 1.0f);
    ScriptRuntime::Ref<RenderTexture> frame(source);
    // Integer division drops the remainder: a width of 1918 gives 479.
    const int32_t w = frame->get_width() / 4;
    const int32_t h = frame->get_height() / 4;
    RenderTexture* buffer = RenderTexture::GetTemporary(w, h, 0);
    DownSample4x(source, buffer);
    // The part of the intensity above 1 strengthens every blur pass. The default 1.5 gives 0.125
    // and a blur alpha of 0.375; at 5 the extra reaches its ceiling of 1 and the alpha 1.25, so 5
    // to 10 look the same.
    const float extra = Mathf::Clamp01((glowIntensity - 1.0f) * 0.25f);
    get_blurMaterial()->set_color(OrrinEngine::Color(1, 1, 1, 0.25f + extra));
    // Each pass reads the last buffer and writes a new one, then releases the old, so at most two
    // temporaries are held at once. With no iterations the shrunken copy is used as it is.
    for (int32_t i = 0; i < blurIterations; ++i)
    {
        RenderTexture* next = RenderTexture::GetTemporary(w, h, 0);
        FourTapCone(buffer, next, i);
        RenderTexture::ReleaseTemporary(buffer);
        buffer = next;
    }
    // The plain frame must be in the destination first, because the glow is composited over it.
    OrrinEngine::Graphics::Blit(source, destination);
    BlitGlow(buffer, destination);
    // Whichever buffer came last is still held here and has to be handed back.
    RenderTexture::ReleaseTemporary(buffer);
}

}

SCRIPT_DEFINE_CLASS(Game::GlowEffect, OrrinEngine::ScriptBehaviour, "", "GlowEffect", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Image Effects/Bloom and Glow/Glow (Deprecated)");
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<OrrinEngine::Camera>());
    builder.Constructor<>();
    SCRIPT_FIELD(glowIntensity);
    SCRIPT_FIELD(blurIterations);
    SCRIPT_FIELD(blurSpread);
    SCRIPT_FIELD(glowTint);
    SCRIPT_FIELD(compositeShader);
    // The materials are left out of serialisation, as they can be rebuilt from the shaders, which
    // are stored.
    SCRIPT_FIELD(m_CompositeMaterial, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(blurShader);
    SCRIPT_FIELD(m_BlurMaterial, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(downsampleShader);
    SCRIPT_FIELD(m_DownsampleMaterial, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(OnRenderImage);
    SCRIPT_METHOD(FourTapCone);
    SCRIPT_METHOD(DownSample4x);
    SCRIPT_METHOD(BlitGlow);
    SCRIPT_METHOD(get_compositeMaterial);
    SCRIPT_METHOD(get_blurMaterial);
    SCRIPT_METHOD(get_downsampleMaterial);
}
