/*
 * Adds a glow to the frame: it is shrunk into a work texture, blurred there a few times, and
 * combined with the full-size frame. OnRenderImage does all of this with one material, whose
 * "_Parameter" carries the blur width, threshold and intensity together. CheckResourcesOverride
 * makes that material and OnDisable destroys it.
 */
#include "Game/CameraEffects/FastBloom.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/ScriptAttributes.h"

namespace Game
{

bool FastBloom::CheckResourcesOverride()
{
    CheckSupport(false);
    fastBloomMaterial = CheckShaderAndCreateMaterial(fastBloomShader, fastBloomMaterial);
    return FinishResourceCheck();
}

void FastBloom::OnDisable()
{
    // The effect can be disabled before a material was ever made.
    if (OrrinEngine::Object::op_Implicit(fastBloomMaterial))
        OrrinEngine::Object::DestroyImmediate(fastBloomMaterial);
}

void FastBloom::OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination)
{
    using OrrinEngine::FilterMode;
    using OrrinEngine::Graphics;
    using OrrinEngine::RenderTexture;
    using OrrinEngine::Vector4;
    // Named once for the process rather than converted from a script string at every write: at one blur
    // iteration the conversions cost as much as a blit on a fast device.
    static PersistentPropertyName s_Parameter("_Parameter");
    static PersistentPropertyName s_Bloom("_Bloom");
    if (CopiedWithoutResources(source, destination))
        return;
    ScriptRuntime::Ref<RenderTexture> frame(source);
    ScriptRuntime::Ref<OrrinEngine::Material> material(fastBloomMaterial);
    const bool low = resolution == Resolution::Low;
    const int32_t divider = low ? 4 : 2;
    // A texel at a quarter of the size covers twice the screen distance of one at half, so the
    // width is halved to keep the glow's reach. With blurSize 3, low gives 1.5 * 4 and high 3 * 2,
    // both 6 pixels of the frame.
    const float widthMod = low ? 0.5f : 1.0f;
    const int32_t parameter = s_Parameter.Index();
    material->SetVector(parameter, Vector4(blurSize * widthMod, 0.0f, threshhold, intensity));
    // Bilinear filtering lets each sample of the shrinking pass average neighbouring pixels.
    frame->set_filterMode(FilterMode::Bilinear);
    const int32_t rtW = frame->get_width() / divider;
    const int32_t rtH = frame->get_height() / divider;
    RenderTexture* rt = GetWorkTexture(rtW, rtH, source);
    Graphics::Blit(source, rt, fastBloomMaterial, 1);
    // Standard blurs with passes 2 and 3, the other type with 4 and 5.
    const int32_t passOffset = blurType == BlurType::Standard ? 0 : 2;
    // Each round widens the blur by one: blurSize 3 in high resolution gives 3, 4, 5. With zero
    // iterations the shrunken picture is combined unblurred.
    for (int32_t i = 0; i < blurIterations; ++i)
    {
        // The first iteration's parameter is the one already set.
        if (i > 0)
            material->SetVector(parameter, Vector4(blurSize * widthMod + float(i), 0.0f, threshhold, intensity));
        // After each call rt names the newest result, which the next call reads and "_Bloom"
        // finally receives.
        BlitIntoNewWorkTexture(rt, fastBloomMaterial, 2 + passOffset);
        BlitIntoNewWorkTexture(rt, fastBloomMaterial, 3 + passOffset);
    }
    material->SetTexture(s_Bloom.Index(), rt);
    Graphics::Blit(source, destination, fastBloomMaterial, 0);
    // Kept until here because the combining blit samples it through "_Bloom".
    RenderTexture::ReleaseTemporary(rt);
}

}

SCRIPT_DEFINE_ENUM_TABLE(Game, FastBloomResolution, "", "FastBloom/Resolution", Game::GetScriptImage,
                         GRUM_ENUM_FastBloomResolution)
SCRIPT_DEFINE_ENUM_TABLE(Game, FastBloomBlurType, "", "FastBloom/BlurType", Game::GetScriptImage,
                         GRUM_ENUM_FastBloomBlurType)

SCRIPT_DEFINE_CLASS(Game::FastBloom, Game::PostEffectsBase, "", "FastBloom", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Image Effects/Bloom and Glow/Bloom (Optimized)");
    using OrrinEngine::RangeAttribute;
    using Self = Game::FastBloom;
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<OrrinEngine::Camera>());
    builder.Constructor<>();
    // The ranges bound the editor's sliders only; OnRenderImage does not clamp, so values set from
    // a script are used as they are.
    SCRIPT_FIELD(threshhold).Attribute<RangeAttribute>(0.0f, 1.5f);
    SCRIPT_FIELD(intensity).Attribute<RangeAttribute>(0.0f, 2.5f);
    SCRIPT_FIELD(blurSize).Attribute<RangeAttribute>(0.25f, 5.5f);
    SCRIPT_FIELD(resolution);
    SCRIPT_FIELD(blurIterations).Attribute<RangeAttribute>(1.0f, 4.0f);
    SCRIPT_FIELD(blurType);
    SCRIPT_FIELD(fastBloomShader);
    SCRIPT_FIELD(fastBloomMaterial, ScriptRuntime::kFieldPrivate);
    // Registered under the base class's script name, so the base's resource check reaches this
    // version.
    builder.Override<&Self::CheckResourcesOverride>("CheckResources");
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(OnRenderImage);
}
