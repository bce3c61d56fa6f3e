/*
 * Draws the frame through one pass of a tone-mapping material chosen by type. The fixed operators
 * set their parameters, blit and return at once. The adaptive ones go on to shrink the frame
 * through temporary textures and feed the smallest into rt, a one-texel texture kept between
 * frames, which the final pass then reads. CheckResourcesOverride makes the material and the curve
 * texture, CreateInternalRenderTexture makes rt on first need, and OnDisable destroys these three
 * so that a later enable starts afresh.
 */
#include "Game/CameraEffects/Tonemapping.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/SystemInfo.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Game
{

bool Tonemapping::CheckResourcesOverride()
{
    using OrrinEngine::Texture2D;
    CheckSupport(false, true);
    tonemapMaterial = CheckShaderAndCreateMaterial(tonemapper, tonemapMaterial);
    // The curve texture is made just for UserCurve, and again if it was destroyed. Switching type
    // to UserCurve later therefore depends on this check running before the draw that fills the
    // texture.
    if (!OrrinEngine::Object::op_Implicit(curveTex) && type == TonemapperType::UserCurve)
    {
        curveTex = ScriptRuntime::New<Texture2D>(256, 1, OrrinEngine::TextureFormat::ARGB32, false, true);
        curveTex->set_filterMode(OrrinEngine::FilterMode::Bilinear);
        curveTex->set_wrapMode(OrrinEngine::TextureWrapMode::Clamp);
        curveTex->set_hideFlags(OrrinEngine::HideFlags::DontSave);
    }
    return FinishResourceCheck();
}

// Bakes remapCurve into the 256-texel curveTex and returns the factor that turns an input value
// into a texture coordinate. The curve is rewritten on each call, so edits to its keys show on the
// next frame. curveTex must already exist.
float Tonemapping::BaseUpdateCurve()
{
    using OrrinEngine::AnimationCurve;
    using OrrinEngine::Keyframe;
    float range = 1.0f;
    // A curve never set counts as an empty one: it gets the default ramp instead of failing the frame.
    if (remapCurve == nullptr || remapCurve->get_length() < 1)
    {
        // The default ramp runs from 0 at time 0 to 1 at time 2, so the range becomes 2 and the
        // returned scale 0.5.
        auto* keys = AnimationCurve::KeyArray::New(2);
        (*keys)[0] = Keyframe(0, 0);
        (*keys)[1] = Keyframe(2, 1);
        remapCurve = ScriptRuntime::New<AnimationCurve>(keys);
    }
    // The last key's time is the brightest input the curve covers; the texture spans 0 up to that
    // time.
    if (remapCurve->get_length() > 0)
        range = remapCurve->get_Item(remapCurve->get_length() - 1).get_time();
    ScriptRuntime::Ref<OrrinEngine::Texture2D> texture(curveTex);
    // The step is 1/255, so i * 255 moves on by about one texel per turn. Near i = 0.5 with a
    // range of 2, the curve is evaluated near time 1 and stored around texel 127.
    for (float i = 0.0f; i <= 1.0f; i += 0.003921569f)
    {
        const float c = remapCurve->Evaluate(i * range);
        texture->SetPixel(int32_t(std::floor(i * 255.0f)), 0, OrrinEngine::Color(c, c, c, 1.0f));
    }
    // SetPixel changes the copy on the CPU side; Apply uploads it for the draw that follows.
    texture->Apply();
    return 1.0f / range;
}

void Tonemapping::OnDisable()
{
    // Takes the pointer by reference so that it can be cleared after the object is destroyed. The
    // null lets the creation checks see that a new object is needed.
    auto destroy = [](auto*& object) {
        if (OrrinEngine::Object::op_Implicit(object))
            OrrinEngine::Object::DestroyImmediate(object);
        object = nullptr;
    };
    destroy(rt);
    destroy(tonemapMaterial);
    destroy(curveTex);
}

// Returns true when it has just created rt and false when a live one was kept. The caller uses the
// answer to tell whether rt holds a value from an earlier frame.
bool Tonemapping::BaseCreateInternalRenderTexture()
{
    using OrrinEngine::RenderTextureFormat;
    if (OrrinEngine::Object::op_Implicit(rt))
        return false;
    // Two half-float channels are preferred, with four as the fallback. The choice is stored
    // because the temporary textures in OnRenderImage use the same format.
    rtFormat = OrrinEngine::SystemInfo::SupportsRenderTextureFormat(int32_t(RenderTextureFormat::RGHalf))
                   ? RenderTextureFormat::RGHalf
                   : RenderTextureFormat::ARGBHalf;
    rt = ScriptRuntime::New<OrrinEngine::RenderTexture>(1, 1, 0, rtFormat);
    rt->set_hideFlags(OrrinEngine::HideFlags::DontSave);
    return true;
}

void Tonemapping::OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination)
{
    using OrrinEngine::Graphics;
    using OrrinEngine::RenderTexture;
    if (CopiedWithoutResources(source, destination))
        return;
    ScriptRuntime::Ref<OrrinEngine::Material> material(tonemapMaterial);
    System::String* exposure = ScriptRuntime::Literal<"_ExposureAdjustment">();
    // The floor is written back to the field, so a script that sets 0 will read 0.001 afterwards.
    exposureAdjustment = std::max(exposureAdjustment, 0.001f);
    switch (type)
    {
    case TonemapperType::UserCurve:
    {
        const float rangeScale = UpdateCurve();
        material->SetFloat(ScriptRuntime::Literal<"_RangeScale">(), rangeScale);
        material->SetTexture(ScriptRuntime::Literal<"_Curve">(), curveTex);
        Graphics::Blit(source, destination, tonemapMaterial, 4);
        return;
    }
    case TonemapperType::SimpleReinhard:
        material->SetFloat(exposure, exposureAdjustment);
        Graphics::Blit(source, destination, tonemapMaterial, 6);
        return;
    case TonemapperType::Hable:
        material->SetFloat(exposure, exposureAdjustment);
        Graphics::Blit(source, destination, tonemapMaterial, 5);
        return;
    case TonemapperType::Photographic:
        material->SetFloat(exposure, exposureAdjustment);
        Graphics::Blit(source, destination, tonemapMaterial, 8);
        return;
    case TonemapperType::OptimizedHejiDawson:
        // This operator takes half the exposure: the default 1.5 is sent as 0.75.
        material->SetFloat(exposure, 0.5f * exposureAdjustment);
        Graphics::Blit(source, destination, tonemapMaterial, 7);
        return;
    // The two adaptive types, and values outside the enum, continue below the switch.
    default:
        break;
    }
    // Must come before the temporaries are requested, since it may change rtFormat.
    const bool fresh = CreateInternalRenderTexture();
    const int32_t side = int32_t(adaptiveTextureSize);
    RenderTexture* square = RenderTexture::GetTemporary(side, side, 0, rtFormat);
    Graphics::Blit(source, square);
    // The number of halvings down to one texel: a side of 256 gives 8 levels with sides 128, 64
    // and so on to 1.
    const int32_t levels = int32_t(OrrinEngine::Mathf::Log(float(square->get_width()), 2.0f));
    std::vector<RenderTexture*> chain(size_t(std::max(levels, 0)));
    int32_t div = 2;
    for (RenderTexture*& level : chain)
    {
        level = RenderTexture::GetTemporary(square->get_width() / div, square->get_width() / div, 0, rtFormat);
        div *= 2;
    }
    if (!chain.empty())
    {
        // Pass 1 makes the first reduction from the square copy; the loop then halves the result
        // step by step. AutoWhite uses pass 9 for those steps, while plain AdaptiveReinhard uses
        // an ordinary copy.
        Graphics::Blit(square, chain[0], tonemapMaterial, 1);
        for (size_t k = 0; k + 1 < chain.size(); ++k)
        {
            if (type == TonemapperType::AdaptiveReinhardAutoWhite)
                Graphics::Blit(chain[k], chain[k + 1], tonemapMaterial, 9);
            else if (type == TonemapperType::AdaptiveReinhard)
                Graphics::Blit(chain[k], chain[k + 1]);
        }
        adaptionSpeed = std::max(adaptionSpeed, 0.001f);
        material->SetFloat(ScriptRuntime::Literal<"_AdaptionSpeed">(), adaptionSpeed);
        // The next blit may build on what rt already holds, so the engine is told that keeping its
        // contents is intended.
        rt->MarkRestoreExpected();
        // A fresh rt has no earlier value to adapt from and takes pass 3; later frames take pass
        // 2.
        Graphics::Blit(chain.back(), rt, tonemapMaterial, fresh ? 3 : 2);
    }
    middleGrey = std::max(middleGrey, 0.001f);
    // The white point is sent squared: the default 2 arrives as 4 in the last component.
    material->SetVector(ScriptRuntime::Literal<"_HdrParams">(),
                        OrrinEngine::Vector4(middleGrey, middleGrey, middleGrey, white * white));
    material->SetTexture(ScriptRuntime::Literal<"_SmallTex">(), rt);
    if (type == TonemapperType::AdaptiveReinhard)
        Graphics::Blit(source, destination, tonemapMaterial, 0);
    else if (type == TonemapperType::AdaptiveReinhardAutoWhite)
        Graphics::Blit(source, destination, tonemapMaterial, 10);
    else
    {
        // A type outside the enum still gets a picture: the error is logged and the frame copied
        // as it is.
        OrrinEngine::Debug::LogError(ScriptRuntime::Literal<"No valid adaptive tonemapper type found!">());
        Graphics::Blit(source, destination);
    }
    // The temporaries are given back after the final draw; rt is kept because the next frame
    // adapts from it.
    for (RenderTexture* level : chain)
        RenderTexture::ReleaseTemporary(level);
    RenderTexture::ReleaseTemporary(square);
}

}

SCRIPT_DEFINE_ENUM_TABLE(Game, TonemappingTonemapperType, "", "Tonemapping/TonemapperType", Game::GetScriptImage,
                         GRUM_ENUM_TonemappingTonemapperType)
SCRIPT_DEFINE_ENUM_TABLE(Game, TonemappingAdaptiveTexSize, "", "Tonemapping/AdaptiveTexSize", Game::GetScriptImage,
                         GRUM_ENUM_TonemappingAdaptiveTexSize)

SCRIPT_DEFINE_CLASS(Game::Tonemapping, Game::PostEffectsBase, "", "Tonemapping", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Image Effects/Color Adjustments/Tonemapping");
    using Self = Game::Tonemapping;
    using ScriptRuntime::kFieldPrivate;
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<OrrinEngine::Camera>());
    builder.Constructor<>();
    SCRIPT_FIELD(type);
    SCRIPT_FIELD(adaptiveTextureSize);
    SCRIPT_FIELD(remapCurve);
    SCRIPT_FIELD(curveTex, kFieldPrivate);
    SCRIPT_FIELD(exposureAdjustment);
    SCRIPT_FIELD(middleGrey);
    SCRIPT_FIELD(white);
    SCRIPT_FIELD(adaptionSpeed);
    SCRIPT_FIELD(tonemapper);
    SCRIPT_FIELD(validRenderTextureFormat);
    SCRIPT_FIELD(tonemapMaterial, kFieldPrivate);
    SCRIPT_FIELD(rt, kFieldPrivate);
    SCRIPT_FIELD(rtFormat, kFieldPrivate);
    builder.Override<&Self::CheckResourcesOverride>("CheckResources");
    // The Base methods are registered under the plain names, so a script subclass can override
    // them and the calls in OnRenderImage reach the override.
    builder.Virtual<&Self::BaseUpdateCurve>("UpdateCurve");
    builder.Virtual<&Self::BaseCreateInternalRenderTexture>("CreateInternalRenderTexture");
    SCRIPT_METHOD(OnDisable);
    // The attribute tells the engine that the output is low dynamic range, which matters to
    // effects placed after this one.
    SCRIPT_METHOD(OnRenderImage).Attribute<OrrinEngine::ImageEffectTransformsToLDR>();
}
