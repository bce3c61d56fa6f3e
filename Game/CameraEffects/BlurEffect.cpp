/*
 * Blurs a frame with four-tap blits: one shrinking pass, then widening passes that alternate
 * between temporary textures, then a stretch to the destination. Every draw with taps goes through
 * one helper and one lazily made material, which is static and so common to all instances. Start
 * turns the component off when the platform or shader can't do the work, and the render callback
 * tests the shader again for itself.
 */
#include "Game/CameraEffects/BlurEffect.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/SystemInfo.h"

namespace Game
{

namespace
{
// Four taps at (-d, -d), (-d, d), (d, d), (d, -d) pixels of the source.
void BlurEffectFourTaps(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* dest,
                        OrrinEngine::Material* material, float d)
{
    using OrrinEngine::Vector2;
    auto* taps = ScriptRuntime::ArrayOf<Vector2>::New(4);
    (*taps)[0] = Vector2(-d, -d);
    (*taps)[1] = Vector2(-d, d);
    (*taps)[2] = Vector2(d, d);
    (*taps)[3] = Vector2(d, -d);
    OrrinEngine::Graphics::BlitMultiTap(source, dest, material, taps);
}
}

void BlurEffect::Start()
{
    // The shader is tested before the material getter runs, since the getter builds the material
    // from it.
    if (!OrrinEngine::SystemInfo::get_supportsImageEffects() || !OrrinEngine::Object::op_Implicit(blurShader))
    {
        set_enabled(false);
        return;
    }
    if (!ScriptRuntime::Ref<OrrinEngine::Material>(get_material())->get_shader()->get_isSupported())
        set_enabled(false);
}

// Creates the material on first use and again after it has been destroyed. While one exists, the
// caller's own blurShader is not consulted.
OrrinEngine::Material* BlurEffect::get_material()
{
    if (!OrrinEngine::Object::op_Implicit(m_Material))
    {
        m_Material = ScriptRuntime::New<OrrinEngine::Material>(blurShader);
        // An object flagged DontSave is not cleaned up by a scene change, which is why OnDisable
        // destroys it explicitly.
        m_Material->set_hideFlags(OrrinEngine::HideFlags::DontSave);
    }
    return m_Material;
}

// This removes the material for all instances; another one still running gets a new one at its
// next call to the getter.
void BlurEffect::OnDisable()
{
    if (OrrinEngine::Object::op_Implicit(m_Material))
        OrrinEngine::Object::DestroyImmediate(m_Material);
}

// Taps one pixel out from the centre of a 4x4 block each land between four texels, so with
// bilinear sampling the four taps cover all sixteen.
void BlurEffect::DownSample4x(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* dest)
{
    BlurEffectFourTaps(source, dest, get_material(), 1.0f);
}

// With the default spread of 0.6 the iterations 0, 1 and 2 tap at 0.5, 1.1 and 1.7 pixels.
void BlurEffect::FourTapCone(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* dest, int32_t iteration)
{
    BlurEffectFourTaps(source, dest, get_material(), 0.5f + float(iteration) * blurSpread);
}

void BlurEffect::OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination)
{
    using OrrinEngine::RenderTexture;
    // Without a shader that can run (never started, or the reference emptied since) the frame is passed on.
    if (!OrrinEngine::Object::op_Implicit(blurShader) || !blurShader->get_isSupported())
    {
        OrrinEngine::Graphics::Blit(source, destination);
        return;
    }
    ScriptRuntime::Ref<RenderTexture> frame(source);
    // Integer division drops the remainder: 1920x1080 gives 480x270, and a width of 1923 also
    // gives 480.
    const int32_t w = frame->get_width() / 4;
    const int32_t h = frame->get_height() / 4;
    RenderTexture* buffer = RenderTexture::GetTemporary(w, h, 0);
    DownSample4x(source, buffer);
    for (int32_t i = 0; i < iterations; ++i)
    {
        // The new texture is taken before the old one is released, because a blit must not read
        // and write the same texture. With zero iterations the shrunk frame goes straight to the
        // final blit.
        RenderTexture* next = RenderTexture::GetTemporary(w, h, 0);
        FourTapCone(buffer, next, i);
        RenderTexture::ReleaseTemporary(buffer);
        buffer = next;
    }
    OrrinEngine::Graphics::Blit(buffer, destination);
    RenderTexture::ReleaseTemporary(buffer);
}

}

SCRIPT_DEFINE_CLASS(Game::BlurEffect, OrrinEngine::ScriptBehaviour, "", "BlurEffect", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Image Effects/Blur/Blur");
    using Self = Game::BlurEffect;
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Constructor<>();
    SCRIPT_FIELD(iterations);
    SCRIPT_FIELD(blurSpread);
    SCRIPT_FIELD(blurShader);
    builder.StaticField<&Self::m_Material>("m_Material", ScriptRuntime::kFieldPrivate);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(OnRenderImage);
    SCRIPT_METHOD(get_material);
    SCRIPT_METHOD(FourTapCone);
    SCRIPT_METHOD(DownSample4x);
}
