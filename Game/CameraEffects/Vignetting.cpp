/*
 * Applies a vignette, with optional corner blur, and then chromatic aberration. When blur or
 * intensity is nonzero, OnRenderImage first draws a vignetted copy of the frame, mixing in a
 * half-size blurred copy if blur asks for one. The aberration pass then runs on that copy, or
 * directly on the source when the first stage was skipped, and writes the destination. The three
 * materials come from CheckResourcesOverride, and the intermediate textures last for a single
 * frame.
 */
#include "Game/CameraEffects/Vignetting.h"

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

namespace Game
{

// The materials are remade from their shaders as needed before FinishResourceCheck gives the
// verdict. The aberration material is used even with the aberration at zero, because its passes
// also do the downsampling and the final copy.
bool Vignetting::CheckResourcesOverride()
{
    CheckSupport(false);
    vignetteMaterial = CheckShaderAndCreateMaterial(vignetteShader, vignetteMaterial);
    separableBlurMaterial = CheckShaderAndCreateMaterial(separableBlurShader, separableBlurMaterial);
    chromAberrationMaterial = CheckShaderAndCreateMaterial(chromAberrationShader, chromAberrationMaterial);
    return FinishResourceCheck();
}

void Vignetting::OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination)
{
    using OrrinEngine::Graphics;
    using OrrinEngine::RenderTexture;
    using OrrinEngine::Vector4;
    if (CopiedWithoutResources(source, destination))
        return;
    ScriptRuntime::Ref<RenderTexture> frame(source);
    const int32_t rtW = frame->get_width();
    const int32_t rtH = frame->get_height();
    // Width over height, used below to keep the blur equally wide in both directions. The frame
    // height must not be zero.
    const float aspect = float(rtW) / float(rtH);
    // With both settings at zero the vignette would change nothing, so its full-size texture and
    // draw are saved.
    const bool prepass = blur != 0.0f || intensity != 0.0f;
    // The blur spreads in units of a 512-texel-wide image, whatever the frame size.
    const float oneTexel = 1.0f / 512.0f;
    RenderTexture* color = nullptr;
    RenderTexture* half = nullptr;
    if (prepass)
    {
        color = RenderTexture::GetTemporary(rtW, rtH, 0, frame->get_format());
        if (blur != 0.0f)
        {
            ScriptRuntime::Ref<OrrinEngine::Material> separable(separableBlurMaterial);
            System::String* offsets = ScriptRuntime::Literal<"offsets">();
            half = RenderTexture::GetTemporary(rtW / 2, rtH / 2, 0, frame->get_format());
            // Pass 0 of the aberration material makes the half-size copy that the blur works on.
            Graphics::Blit(source, half, chromAberrationMaterial, 0);
            // Two rounds of a vertical and then a horizontal blur widen the result without a
            // larger kernel. After each round half holds the newest image, and the texture it
            // replaced has been released.
            for (int32_t i = 0; i < 2; ++i)
            {
                // Offsets are in texture coordinates. With blurSpread 0.75 the vertical one is
                // 0.75 / 512, about 0.00146.
                separable->SetVector(offsets, Vector4(0.0f, blurSpread * oneTexel, 0.0f, 0.0f));
                RenderTexture* tmp = RenderTexture::GetTemporary(rtW / 2, rtH / 2, 0, frame->get_format());
                Graphics::Blit(half, tmp, separableBlurMaterial);
                // half has been read by the blit above, so it can return to the pool before its
                // replacement is requested.
                RenderTexture::ReleaseTemporary(half);
                // Dividing by the aspect makes the step the same in pixels: on a 1920x1080 frame
                // 0.00146 becomes about 0.00082, which is some 0.79 texels across 960 just as
                // 0.00146 is down 540.
                separable->SetVector(offsets, Vector4(blurSpread * oneTexel / aspect, 0.0f, 0.0f, 0.0f));
                half = RenderTexture::GetTemporary(rtW / 2, rtH / 2, 0, frame->get_format());
                Graphics::Blit(tmp, half, separableBlurMaterial);
                RenderTexture::ReleaseTemporary(tmp);
            }
        }
        ScriptRuntime::Ref<OrrinEngine::Material> vignette(vignetteMaterial);
        vignette->SetFloat(ScriptRuntime::Literal<"_Intensity">(), intensity);
        vignette->SetFloat(ScriptRuntime::Literal<"_Blur">(), blur);
        // half is null here when blur is zero and intensity alone asked for the vignette.
        vignette->SetTexture(ScriptRuntime::Literal<"_VignetteTex">(), half);
        Graphics::Blit(source, color, vignetteMaterial, 0);
    }
    ScriptRuntime::Ref<OrrinEngine::Material> aberration(chromAberrationMaterial);
    aberration->SetFloat(ScriptRuntime::Literal<"_ChromaticAberration">(), chromaticAberration);
    aberration->SetFloat(ScriptRuntime::Literal<"_AxialAberration">(), axialAberration);
    // The distance is passed with both signs, so the default 2.5 gives -2.5 and 2.5.
    aberration->SetVector(ScriptRuntime::Literal<"_BlurDistance">(), Vector4(-blurDistance, blurDistance, 0.0f, 0.0f));
    // The reciprocal makes a small dependency a large factor: 0.25 gives 4. The floor is the
    // smallest normal float, which keeps zero and negative settings from dividing by zero or
    // flipping the sign.
    aberration->SetFloat(ScriptRuntime::Literal<"_Luminance">(),
                         1.0f / OrrinEngine::Mathf::Max(1.17549435e-38f, luminanceDependency));
    RenderTexture* last = prepass ? color : source;
    // Shifted samples near the border can fall outside the image; clamping repeats the edge
    // instead of wrapping to the far side. Without the first stage this changes the wrap mode of
    // the source itself.
    ScriptRuntime::Ref<RenderTexture>(last)->set_wrapMode(OrrinEngine::TextureWrapMode::Clamp);
    // This is the one draw that writes the destination, so it runs in both modes and whatever the
    // settings are.
    Graphics::Blit(last, destination, chromAberrationMaterial, mode == AberrationMode::Advanced ? 2 : 1);
    // Both textures must outlive the last draw, which may read color.
    RenderTexture::ReleaseTemporary(color);
    RenderTexture::ReleaseTemporary(half);
}

}

SCRIPT_DEFINE_ENUM_TABLE(Game, VignettingAberrationMode, "", "Vignetting/AberrationMode", Game::GetScriptImage,
                         GRUM_ENUM_VignettingAberrationMode)

SCRIPT_DEFINE_CLASS(Game::Vignetting, Game::PostEffectsBase, "", "Vignetting", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Image Effects/Camera/Vignette and Chromatic Aberration");
    using Self = Game::Vignetting;
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<OrrinEngine::Camera>());
    builder.Constructor<>();
    SCRIPT_FIELD(mode);
    SCRIPT_FIELD(intensity);
    SCRIPT_FIELD(chromaticAberration);
    SCRIPT_FIELD(axialAberration);
    SCRIPT_FIELD(blur);
    SCRIPT_FIELD(blurSpread);
    SCRIPT_FIELD(luminanceDependency);
    SCRIPT_FIELD(blurDistance);
    SCRIPT_FIELD(vignetteShader);
    SCRIPT_FIELD(vignetteMaterial, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(separableBlurShader);
    SCRIPT_FIELD(separableBlurMaterial, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(chromAberrationShader);
    SCRIPT_FIELD(chromAberrationMaterial, ScriptRuntime::kFieldPrivate);
    // Registered under the base class's name, so a virtual call to CheckResources arrives at the
    // method above.
    builder.Override<&Self::CheckResourcesOverride>("CheckResources");
    SCRIPT_METHOD(OnRenderImage);
}
