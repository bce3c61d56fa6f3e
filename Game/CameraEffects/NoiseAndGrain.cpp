/*
 * Lays animated film grain over each camera frame. OnRenderImage has the materials checked, loads
 * the chosen one with channel strengths, tiling and tone weights, and hands it to
 * DrawNoiseQuadGrid, which covers the target with randomly textured quads. Without softness the
 * quads go straight to the destination; with it they go to a smaller temporary texture, and a
 * second pass combines that with the frame. One test, dx11Grain together with supportDX11, decides
 * which material is made and which is drawn with, and the pass numbers depend on it too.
 */
#include "Game/CameraEffects/NoiseAndGrain.h"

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
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <cmath>

namespace Game
{

// Registered below under the name CheckResources, which OnRenderImage calls on every frame, so a
// change of dx11Grain at run time is picked up on the next one. The second material is made only
// under the condition OnRenderImage uses to select it; keep the two conditions the same, or a
// material that was never made could be chosen.
bool NoiseAndGrain::CheckResourcesOverride()
{
    CheckSupport(false);
    noiseMaterial = CheckShaderAndCreateMaterial(noiseShader, noiseMaterial);
    if (dx11Grain && supportDX11)
        dx11NoiseMaterial = CheckShaderAndCreateMaterial(dx11NoiseShader, dx11NoiseMaterial);
    return FinishResourceCheck();
}

void NoiseAndGrain::OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination)
{
    using OrrinEngine::Graphics;
    using OrrinEngine::RenderTexture;
    using OrrinEngine::Vector4;
    const bool ready = CheckResources();
    if (!ready || !OrrinEngine::Object::op_Implicit(noiseTexture))
    {
        // The frame is still copied, so the destination gets a picture even when no grain can be
        // drawn. The warning follows only for a missing noise texture, not for a failed resource
        // check, and repeats on each frame until one is assigned.
        Graphics::Blit(source, destination);
        if (!OrrinEngine::Object::op_Implicit(noiseTexture))
            OrrinEngine::Debug::LogWarning(
                ScriptRuntime::Literal<"Noise & Grain effect failing as noise texture is not assigned. please assign.">(),
                get_transform().Get());
        return;
    }
    // The clamped value is written back to the field. The upper limit of 0.99 keeps at least a
    // hundredth of each dimension for the temporary texture: a width of 1920 still gives 19.
    softness = OrrinEngine::Mathf::Clamp(softness, 0.0f, 0.99f);
    const bool compute = dx11Grain && supportDX11;
    ScriptRuntime::Ref<OrrinEngine::Material> material(compute ? dx11NoiseMaterial : noiseMaterial);
    // Wrap and filter modes are set on the texture object itself, so anything else that uses this
    // texture sees them as well. The compute path leaves them alone and passes the frame count
    // instead, a value that differs from frame to frame.
    if (!compute)
    {
        noiseTexture->set_wrapMode(OrrinEngine::TextureWrapMode::Repeat);
        noiseTexture->set_filterMode(filterMode);
    }
    else
        material->SetFloat(ScriptRuntime::Literal<"_DX11NoiseTime">(), float(OrrinEngine::Time::get_frameCount()));
    System::String* noiseTex = ScriptRuntime::Literal<"_NoiseTex">();
    material->SetTexture(noiseTex, noiseTexture);
    material->SetVector(ScriptRuntime::Literal<"_NoisePerChannel">(),
                        monochrome ? Vector4(1, 1, 1, 0) : Vector4(intensities.x, intensities.y, intensities.z, 0));
    if (!compute)
        material->SetVector(ScriptRuntime::Literal<"_NoiseTilingPerChannel">(),
                            monochrome ? Vector4(monochromeTiling, monochromeTiling, monochromeTiling, 0)
                                       : Vector4(tiling.x, tiling.y, tiling.z, 0));
    // The default midGrey of 0.2 gives (0.2, 1.25, -5, 0): the level, the reciprocal of the range
    // above it and the negated reciprocal of the range below it.
    material->SetVector(ScriptRuntime::Literal<"_MidGrey">(),
                        Vector4(midGrey, 1.0f / (1.0f - midGrey), -1.0f / midGrey, 0.0f));
    // The multiplier scales all three strengths together: the defaults give (0.125, 0.25, 0.25,
    // 0).
    material->SetVector(ScriptRuntime::Literal<"_NoiseAmount">(),
                        Vector4(generalIntensity, blackIntensity, whiteIntensity, 0.0f) * intensityMultiplier);
    OrrinEngine::Material* used = material.Get();
    if (softness > 1.1754944e-38f)
    {
        // A softness of 0.5 on a 1920 by 1080 frame draws the grain at 960 by 540, and stretching
        // it back to full size blurs it.
        ScriptRuntime::Ref<RenderTexture> frame(source);
        RenderTexture* rt = RenderTexture::GetTemporary(int32_t(float(frame->get_width()) * (1.0f - softness)),
                                                        int32_t(float(frame->get_height()) * (1.0f - softness)));
        DrawNoiseQuadGrid(source, rt, used, noiseTexture, compute ? (monochrome ? 3 : 2) : 2);
        // The slot that held the noise texture now holds the drawn grain for the combining pass.
        // The material keeps this reference after the release below, so the noise texture has to
        // be set again before the next frame's quads.
        material->SetTexture(noiseTex, rt);
        Graphics::Blit(source, destination, used, compute ? 4 : 1);
        RenderTexture::ReleaseTemporary(rt);
    }
    else
        DrawNoiseQuadGrid(source, destination, used, noiseTexture, compute ? (monochrome ? 1 : 0) : 0);
}

// Leaves dest as the active render target. The caller must have set the material's other
// parameters already, and passNr must be a pass of that material.
void NoiseAndGrain::DrawNoiseQuadGrid(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* dest,
                                      OrrinEngine::Material* fxMaterial, OrrinEngine::Texture2D* noise,
                                      int32_t passNr)
{
    using OrrinEngine::GL;
    using OrrinEngine::Random;
    OrrinEngine::RenderTexture::set_active(dest);
    const float noiseSize = float(noise->get_width());
    ScriptRuntime::Ref<OrrinEngine::Material> material(fxMaterial);
    material->SetTexture(ScriptRuntime::Literal<"_MainTex">(), source);
    GL::PushMatrix();
    GL::LoadOrtho();
    ScriptRuntime::Ref<OrrinEngine::RenderTexture> frame(source);
    // Steps are fractions of the screen, which spans 0 to 1. For 1920 by 1080, stepX is 64 / 1920
    // = 0.0333 and stepY is that times 1.778 = 0.0593, or 64 / 1080, so quads are square in
    // pixels. The last row or column may reach past the edge.
    const float stepX = 1.0f / (float(frame->get_width()) / TILE_AMOUNT);
    const float aspect = float(frame->get_width()) / float(frame->get_height());
    const float stepY = aspect * stepX;
    const float texTile = 1.0f / noiseSize;
    material->SetPass(passNr);
    GL::Begin(GL::QUADS);
    for (float x1 = 0.0f; x1 < 1.0f; x1 += stepX)
    {
        for (float y1 = 0.0f; y1 < 1.0f; y1 += stepY)
        {
            // Snaps the random start to a whole texel: with a noise width of 64, a draw of 0.3
            // gives floor(19.2) / 64 = 19 / 64. Width serves for both axes, so the texture is
            // taken to be square.
            const float tcXStart = std::floor(noiseSize * Random::Range(0.0f, 1.0f)) / noiseSize;
            const float tcYStart = std::floor(noiseSize * Random::Range(0.0f, 1.0f)) / noiseSize;
            // Channel 0 carries the one-texel window into the noise, channel 1 the position inside
            // the quad from 0 to 1. The four corners run round the quad in order.
            GL::MultiTexCoord2(0, tcXStart, tcYStart);
            GL::MultiTexCoord2(1, 0.0f, 0.0f);
            GL::Vertex3(x1, y1, 0.1f);
            GL::MultiTexCoord2(0, tcXStart + texTile, tcYStart);
            GL::MultiTexCoord2(1, 1.0f, 0.0f);
            GL::Vertex3(x1 + stepX, y1, 0.1f);
            GL::MultiTexCoord2(0, tcXStart + texTile, tcYStart + texTile);
            GL::MultiTexCoord2(1, 1.0f, 1.0f);
            GL::Vertex3(x1 + stepX, y1 + stepY, 0.1f);
            GL::MultiTexCoord2(0, tcXStart, tcYStart + texTile);
            GL::MultiTexCoord2(1, 0.0f, 1.0f);
            GL::Vertex3(x1, y1 + stepY, 0.1f);
        }
    }
    GL::End();
    GL::PopMatrix();
}

}

// CheckResourcesOverride must stay bound to the base method's name for the check to reach it. The
// two materials are private to scripts although they are public in C++, since the effect makes
// them itself.
SCRIPT_DEFINE_CLASS(Game::NoiseAndGrain, Game::PostEffectsBase, "", "NoiseAndGrain", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Image Effects/Noise/Noise And Grain (Filmic)");
    using Self = Game::NoiseAndGrain;
    using ScriptRuntime::kFieldPrivate;
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<OrrinEngine::Camera>());
    builder.Constructor<>();
    SCRIPT_FIELD(intensityMultiplier);
    SCRIPT_FIELD(generalIntensity);
    SCRIPT_FIELD(blackIntensity);
    SCRIPT_FIELD(whiteIntensity);
    SCRIPT_FIELD(midGrey);
    SCRIPT_FIELD(dx11Grain);
    SCRIPT_FIELD(softness);
    SCRIPT_FIELD(monochrome);
    SCRIPT_FIELD(intensities);
    SCRIPT_FIELD(tiling);
    SCRIPT_FIELD(monochromeTiling);
    SCRIPT_FIELD(filterMode);
    SCRIPT_FIELD(noiseTexture);
    SCRIPT_FIELD(noiseShader);
    SCRIPT_FIELD(noiseMaterial, kFieldPrivate);
    SCRIPT_FIELD(dx11NoiseShader);
    SCRIPT_FIELD(dx11NoiseMaterial, kFieldPrivate);
    builder.StaticField<&Self::TILE_AMOUNT>("TILE_AMOUNT", kFieldPrivate);
    builder.Override<&Self::CheckResourcesOverride>("CheckResources");
    SCRIPT_METHOD(OnRenderImage);
    SCRIPT_METHOD(DrawNoiseQuadGrid);
}
