/*
 * Stretches the image's contrast by brightness levels that adapt gradually over time.
 * OnRenderImage converts the frame with the luminance material, reduces it step by step to a
 * single texel, and passes that to CalculateAdaptation. The adapted state lives in a pair of 1 by
 * 1 textures that swap roles each frame, one read as the previous state while the other is
 * written; curAdaptIndex names the latest. OnEnable creates the pair and OnDisable destroys it
 * along with the materials.
 */
#include "Game/CameraEffects/ContrastStretchEffect.h"

#include "Game/CameraEffects/ImageEffectBase.h"
#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/SystemInfo.h"
#include "ScriptApi/Services/Time.h"

#include <algorithm>

namespace Game
{

// Only the array is made here; its two slots get their textures in OnEnable.
ContrastStretchEffect::ContrastStretchEffect()
    : adaptRenderTex(ScriptRuntime::ArrayOf<OrrinEngine::RenderTexture*>::New(2))
{
}

// Hands MakeMaterial the cached field and its shader. The other three getters follow the same
// pattern, and OnDisable destroys what the fields hold.
OrrinEngine::Material* ContrastStretchEffect::get_materialLum()
{
    return ImageEffects::MakeMaterial(m_materialLum, shaderLum);
}

OrrinEngine::Material* ContrastStretchEffect::get_materialReduce()
{
    return ImageEffects::MakeMaterial(m_materialReduce, shaderReduce);
}

OrrinEngine::Material* ContrastStretchEffect::get_materialAdapt()
{
    return ImageEffects::MakeMaterial(m_materialAdapt, shaderAdapt);
}

OrrinEngine::Material* ContrastStretchEffect::get_materialApply()
{
    return ImageEffects::MakeMaterial(m_materialApply, shaderApply);
}

// Turns the component off when image effects or one of its four shaders are unsupported.
// OnRenderImage repeats the shader tests for itself.
void ContrastStretchEffect::Start()
{
    if (!OrrinEngine::SystemInfo::get_supportsImageEffects())
    {
        set_enabled(false);
        return;
    }
    if (!ImageEffects::IsSupported(shaderAdapt) || !ImageEffects::IsSupported(shaderApply) ||
        !ImageEffects::IsSupported(shaderLum) || !ImageEffects::IsSupported(shaderReduce))
        set_enabled(false);
}

void ContrastStretchEffect::OnEnable()
{
    using OrrinEngine::RenderTexture;
    // The array is not serialized, so it may be missing or too short here; it is replaced before
    // the slots are indexed.
    if (adaptRenderTex == nullptr || adaptRenderTex->get_Length() < 2)
        adaptRenderTex = ScriptRuntime::ArrayOf<RenderTexture*>::New(2);
    for (int32_t i = 0; i < 2; ++i)
    {
        RenderTexture*& slot = (*adaptRenderTex)[i];
        // A texture that is still alive is kept, and with it the adaptation reached so far.
        if (OrrinEngine::Object::op_Implicit(slot))
            continue;
        // One texel is enough, since the state describes the whole frame.
        slot = ScriptRuntime::New<RenderTexture>(1, 1, 0);
        slot->set_hideFlags(OrrinEngine::HideFlags::HideAndDontSave);
    }
}

// Empties both slots so that OnEnable builds a new pair; adaptation does not carry over from
// before the component was disabled. The loop's two bounds let it cope with an array of another
// length.
void ContrastStretchEffect::OnDisable()
{
    if (adaptRenderTex != nullptr)
    {
        for (int32_t i = 0; i < adaptRenderTex->get_Length() && i < 2; ++i)
        {
            OrrinEngine::RenderTexture*& slot = (*adaptRenderTex)[i];
            if (OrrinEngine::Object::op_Implicit(slot))
                OrrinEngine::Object::DestroyImmediate(slot);
            slot = nullptr;
        }
    }
    ImageEffects::DestroyMaterial(m_materialLum);
    ImageEffects::DestroyMaterial(m_materialReduce);
    ImageEffects::DestroyMaterial(m_materialAdapt);
    ImageEffects::DestroyMaterial(m_materialApply);
}

void ContrastStretchEffect::OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination)
{
    using OrrinEngine::Graphics;
    using OrrinEngine::RenderTexture;
    // Without its shaders or its adaptation pair (never enabled) the effect passes the frame on.
    if (!ImageEffects::IsSupported(shaderAdapt) || !ImageEffects::IsSupported(shaderApply) ||
        !ImageEffects::IsSupported(shaderLum) || !ImageEffects::IsSupported(shaderReduce) ||
        adaptRenderTex == nullptr || !OrrinEngine::Object::op_Implicit((*adaptRenderTex)[0]) ||
        !OrrinEngine::Object::op_Implicit((*adaptRenderTex)[1]))
    {
        Graphics::Blit(source, destination);
        return;
    }
    ScriptRuntime::Ref<RenderTexture> frame(source);
    RenderTexture* rtTemp = RenderTexture::GetTemporary(frame->get_width(), frame->get_height());
    Graphics::Blit(source, rtTemp, get_materialLum());
    // Halves both sides until one texel is left; 1920 by 1080 takes ten passes. The maximum with 1
    // holds the shorter side once it gets there, so a 4 by 1 texture goes to 2 by 1 and then 1 by
    // 1 rather than to a height of 0.
    while (rtTemp->get_width() > 1 || rtTemp->get_height() > 1)
    {
        const int32_t w = std::max(1, rtTemp->get_width() / 2);
        const int32_t h = std::max(1, rtTemp->get_height() / 2);
        RenderTexture* next = RenderTexture::GetTemporary(w, h);
        Graphics::Blit(rtTemp, next, get_materialReduce());
        // The larger texture is released once its reduction is drawn, so no more than two of the
        // chain are held at a time.
        RenderTexture::ReleaseTemporary(rtTemp);
        rtTemp = next;
    }
    // Must come before the apply step, because it advances curAdaptIndex to the texture it has
    // just written.
    CalculateAdaptation(rtTemp);
    OrrinEngine::Material* apply = get_materialApply();
    apply->SetTexture(ScriptRuntime::Literal<"_AdaptTex">(), (*adaptRenderTex)[curAdaptIndex]);
    Graphics::Blit(source, destination, apply);
    RenderTexture::ReleaseTemporary(rtTemp);
}

void ContrastStretchEffect::CalculateAdaptation(OrrinEngine::Texture* curTexture)
{
    using OrrinEngine::Graphics;
    // Remembers the slot written last time before the index flips between 0 and 1, as the blit
    // below reads one and writes the other.
    const int32_t prevAdaptIndex = curAdaptIndex;
    curAdaptIndex = (curAdaptIndex + 1) % 2;
    // One step moves adaptationSpeed of the way at 30 frames a second, whatever the frame rate.
    float adaptLerp = 1.0f - OrrinEngine::Mathf::Pow(1.0f - adaptationSpeed, 30.0f * OrrinEngine::Time::get_deltaTime());
    // With adaptationSpeed 0.5, a frame of 1/30 s gives 0.5 and one of 1/60 s gives 1 - 0.5^0.5,
    // about 0.29; two such short steps again cover half the way. The floor of 0.01 keeps
    // adaptation moving when the delta time is 0, where the formula alone gives 0.
    adaptLerp = OrrinEngine::Mathf::Clamp(adaptLerp, 0.01f, 1.0f);
    OrrinEngine::Material* adapt = get_materialAdapt();
    adapt->SetTexture(ScriptRuntime::Literal<"_CurTex">(), curTexture);
    // Packed as x for this step's share, y and z for the lower and upper limits; w is left at 0.
    adapt->SetVector(ScriptRuntime::Literal<"_AdaptParams">(),
                     OrrinEngine::Vector4(adaptLerp, limitMinimum, limitMaximum, 0.0f));
    OrrinEngine::RenderTexture* current = (*adaptRenderTex)[curAdaptIndex];
    // Clear acts on the active target, so the texture must be set first. Only colour is cleared,
    // as these textures were made with no depth buffer.
    Graphics::SetRenderTarget(current);
    OrrinEngine::GL::Clear(false, true, OrrinEngine::Color::get_black());
    Graphics::Blit((*adaptRenderTex)[prevAdaptIndex], current, adapt);
}

}

// Derives from ScriptBehaviour directly, not from PostEffectsBase, so the resource checks the
// other effects inherit are done in Start and OnRenderImage here.
SCRIPT_DEFINE_CLASS(Game::ContrastStretchEffect, OrrinEngine::ScriptBehaviour, "", "ContrastStretchEffect",
                    Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Image Effects/Color Adjustments/Contrast Stretch");
    using ScriptRuntime::kFieldNotSerialized;
    using ScriptRuntime::kFieldPrivate;
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Constructor<>();
    SCRIPT_FIELD(adaptationSpeed);
    SCRIPT_FIELD(limitMinimum);
    SCRIPT_FIELD(limitMaximum);
    // Runtime state is kept out of serialization: the textures, index and materials are made anew
    // by the running component, while the shaders and tuning values are stored.
    SCRIPT_FIELD(adaptRenderTex, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(curAdaptIndex, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(shaderLum);
    SCRIPT_FIELD(m_materialLum, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(shaderReduce);
    SCRIPT_FIELD(m_materialReduce, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(shaderAdapt);
    SCRIPT_FIELD(m_materialAdapt, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(shaderApply);
    SCRIPT_FIELD(m_materialApply, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(OnRenderImage);
    SCRIPT_METHOD(CalculateAdaptation);
    SCRIPT_METHOD(get_materialLum);
    SCRIPT_METHOD(get_materialReduce);
    SCRIPT_METHOD(get_materialAdapt);
    SCRIPT_METHOD(get_materialApply);
}
