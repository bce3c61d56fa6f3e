/*
 * Builds light shafts in a reduced buffer and adds them to the frame. OnRenderImage first extracts
 * the bright sky, using either the depth texture or a separately drawn skybox, then clears the
 * buffer's border, blurs it repeatedly about the sun's viewport position and combines the result
 * with the source. Temporary textures are released as soon as their last reader has run.
 * CheckResourcesOverride prepares the two materials this needs: one for the shafts and one for the
 * border.
 */
#include "Game/CameraEffects/SunShafts.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

bool SunShafts::CheckResourcesOverride()
{
    // Depth support is demanded only when the depth path is selected, so the skybox path can still
    // run without it.
    CheckSupport(useDepthTexture);
    sunShaftsMaterial = CheckShaderAndCreateMaterial(sunShaftsShader, sunShaftsMaterial);
    simpleClearMaterial = CheckShaderAndCreateMaterial(simpleClearShader, simpleClearMaterial);
    return FinishResourceCheck();
}

void SunShafts::OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination)
{
    using OrrinEngine::Graphics;
    using OrrinEngine::RenderTexture;
    using OrrinEngine::Vector3;
    using OrrinEngine::Vector4;
    if (CopiedWithoutResources(source, destination))
        return;
    ScriptRuntime::Ref<OrrinEngine::Camera> camera = get_gameObject()->GetComponent<OrrinEngine::Camera>();
    // Requested on each frame, so switching useDepthTexture on at run time takes effect; the OR
    // keeps modes that are already set.
    if (useDepthTexture)
        camera->set_depthTextureMode(OrrinEngine::DepthTextureMode(int32_t(camera->get_depthTextureMode()) |
                                                                   int32_t(OrrinEngine::DepthTextureMode::Depth)));
    // Any resolution other than Normal or High keeps the divider of 4. A 1920 by 1080 frame then
    // yields 480 by 270, against 960 by 540 for Normal and the full size for High.
    int32_t divider = 4;
    if (resolution == SunShaftsResolution::Normal)
        divider = 2;
    else if (resolution == SunShaftsResolution::High)
        divider = 1;
    // Without a sun transform the shafts spread from the middle of the view. The z of 0 passes the
    // test for a sun in front of the camera further down, so they are still drawn.
    Vector3 v(0.5f, 0.5f, 0.0f);
    if (OrrinEngine::Object::op_Implicit(sunTransform))
        v = camera->WorldToViewportPoint(sunTransform->get_position());
    ScriptRuntime::Ref<RenderTexture> frame(source);
    const int32_t rtW = frame->get_width() / divider;
    const int32_t rtH = frame->get_height() / divider;
    RenderTexture* lrColorB = RenderTexture::GetTemporary(rtW, rtH, 0);
    ScriptRuntime::Ref<OrrinEngine::Material> material(sunShaftsMaterial);
    System::String* blurRadius = ScriptRuntime::Literal<"_BlurRadius4">();
    System::String* sunPosition = ScriptRuntime::Literal<"_SunPosition">();
    material->SetVector(blurRadius, Vector4(sunShaftBlurRadius, sunShaftBlurRadius, 0.0f, 0.0f));
    material->SetVector(sunPosition, Vector4(v.x, v.y, v.z, maxRadius));
    // Inverted: a useSkyBoxAlpha of 1 sends 0 to the shader, and 0 sends 1.
    material->SetFloat(ScriptRuntime::Literal<"_NoSkyBoxMask">(), 1.0f - useSkyBoxAlpha);
    if (useDepthTexture)
        Graphics::Blit(source, lrColorB, sunShaftsMaterial, 2);
    else
    {
        // The depthless path draws the skybox alone at full frame size and gives it to pass 3
        // beside the source, where the depth path needs only pass 2.
        RenderTexture* skybox = RenderTexture::GetTemporary(frame->get_width(), frame->get_height(), 0);
        RenderTexture::set_active(skybox);
        OrrinEngine::GL::ClearWithSkybox(false, camera);
        material->SetTexture(ScriptRuntime::Literal<"_Skybox">(), skybox);
        Graphics::Blit(source, lrColorB, sunShaftsMaterial, 3);
        RenderTexture::ReleaseTemporary(skybox);
    }
    // Must come before the blur, which would otherwise carry the colours at the buffer's edge into
    // the shafts.
    DrawBorder(lrColorB, simpleClearMaterial);
    // At least one iteration always runs, and the corrected value is stored back in the field.
    radialBlurIterations = OrrinEngine::Mathf::Clamp(radialBlurIterations, 1, 4);
    // The radial steps are in units of a 768-texel-high image, whatever the frame size.
    float ofs = sunShaftBlurRadius * (1.0f / 768.0f);
    material->SetVector(blurRadius, Vector4(ofs, ofs, 0.0f, 0.0f));
    material->SetVector(sunPosition, Vector4(v.x, v.y, v.z, maxRadius));
    // Each iteration blurs twice, from lrColorB to lrColorA and back, with a growing step. For a
    // sunShaftBlurRadius of 2 the first blit uses 2/768, the second 12/768, and the next iteration
    // starts with 24/768.
    for (int32_t it = 0; it < radialBlurIterations; ++it)
    {
        RenderTexture* lrColorA = RenderTexture::GetTemporary(rtW, rtH, 0);
        Graphics::Blit(lrColorB, lrColorA, sunShaftsMaterial, 1);
        // Its contents have just been read, so it can go back to the pool before the next request;
        // at most two reduced buffers are held at a time.
        RenderTexture::ReleaseTemporary(lrColorB);
        ofs = sunShaftBlurRadius * ((float(it) * 2.0f + 1.0f) * 6.0f) / 768.0f;
        material->SetVector(blurRadius, Vector4(ofs, ofs, 0.0f, 0.0f));
        // The result returns to lrColorB, so the code after the loop finds it there for any
        // iteration count.
        lrColorB = RenderTexture::GetTemporary(rtW, rtH, 0);
        Graphics::Blit(lrColorA, lrColorB, sunShaftsMaterial, 1);
        RenderTexture::ReleaseTemporary(lrColorA);
        ofs = sunShaftBlurRadius * ((float(it) * 2.0f + 2.0f) * 6.0f) / 768.0f;
        material->SetVector(blurRadius, Vector4(ofs, ofs, 0.0f, 0.0f));
    }
    // A sun behind the camera throws no shafts.
    if (v.z >= 0.0f)
        material->SetVector(ScriptRuntime::Literal<"_SunColor">(),
                            Vector4(sunColor.r, sunColor.g, sunColor.b, sunColor.a) * sunShaftIntensity);
    else
        material->SetVector(ScriptRuntime::Literal<"_SunColor">(), Vector4(0.0f, 0.0f, 0.0f, 0.0f));
    // Bound only after the loop, because lrColorB names a different texture after each iteration.
    material->SetTexture(ScriptRuntime::Literal<"_ColorBuffer">(), lrColorB);
    // Screen blending is pass 0; the other mode uses pass 4.
    Graphics::Blit(source, destination, sunShaftsMaterial, screenBlendMode == ShaftsScreenBlendMode::Screen ? 0 : 4);
    RenderTexture::ReleaseTemporary(lrColorB);
}

}

SCRIPT_DEFINE_ENUM_TABLE(Game, SunShaftsSunShaftsResolution, "", "SunShafts/SunShaftsResolution", Game::GetScriptImage,
                         GRUM_ENUM_SunShaftsSunShaftsResolution)
SCRIPT_DEFINE_ENUM_TABLE(Game, SunShaftsShaftsScreenBlendMode, "", "SunShafts/ShaftsScreenBlendMode",
                         Game::GetScriptImage, GRUM_ENUM_SunShaftsShaftsScreenBlendMode)

SCRIPT_DEFINE_CLASS(Game::SunShafts, Game::PostEffectsBase, "", "SunShafts", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Image Effects/Rendering/Sun Shafts");
    using Self = Game::SunShafts;
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    // OnRenderImage uses the camera without a test, so the component must sit on an object that
    // has one.
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<OrrinEngine::Camera>());
    builder.Constructor<>();
    SCRIPT_FIELD(resolution);
    SCRIPT_FIELD(screenBlendMode);
    SCRIPT_FIELD(sunTransform);
    SCRIPT_FIELD(radialBlurIterations);
    SCRIPT_FIELD(sunColor);
    SCRIPT_FIELD(sunShaftBlurRadius);
    SCRIPT_FIELD(sunShaftIntensity);
    SCRIPT_FIELD(useSkyBoxAlpha);
    SCRIPT_FIELD(maxRadius);
    SCRIPT_FIELD(useDepthTexture);
    SCRIPT_FIELD(sunShaftsShader);
    // Both materials are private to scripts because CheckResourcesOverride derives them from the
    // shader fields.
    SCRIPT_FIELD(sunShaftsMaterial, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(simpleClearShader);
    SCRIPT_FIELD(simpleClearMaterial, ScriptRuntime::kFieldPrivate);
    // Must keep the base method's script name for the override to take its place.
    builder.Override<&Self::CheckResourcesOverride>("CheckResources");
    SCRIPT_METHOD(OnRenderImage);
}
