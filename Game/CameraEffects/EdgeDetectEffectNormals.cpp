/*
 * Draws outlines in a single blit, with mode doubling as the shader's pass number. The camera has
 * to produce the texture that mode reads, so SetCameraFlag runs on enable and again from
 * CheckResourcesOverride whenever mode differs from oldMode. OnRenderImage then only copies the
 * settings to the material and draws.
 */
#include "Game/CameraEffects/EdgeDetectEffectNormals.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"

namespace Game
{

bool EdgeDetectEffectNormals::CheckResourcesOverride()
{
    CheckSupport(true);
    edgeDetectMaterial = CheckShaderAndCreateMaterial(edgeDetectShader, edgeDetectMaterial);
    // Catches a mode changed while the effect is running, which OnEnable would miss. oldMode is
    // updated just after, so the camera is asked once per change and not at every check.
    if (mode != oldMode)
        SetCameraFlag();
    oldMode = mode;
    return FinishResourceCheck();
}

// The comparison relies on the order of the enum: modes 0 and 1 ask for depth with normals, 2 and
// above for depth alone. TriangleLuminance, being 4, falls in the second group.
void EdgeDetectEffectNormals::BaseSetCameraFlag()
{
    using OrrinEngine::DepthTextureMode;
    ScriptRuntime::Ref<OrrinEngine::Camera> camera = get_gameObject()->GetComponent<OrrinEngine::Camera>();
    // A flag once added stays: another effect on the camera may read that texture.
    const DepthTextureMode wanted =
        int32_t(mode) >= int32_t(EdgeDetectMode::SobelDepth) ? DepthTextureMode::Depth : DepthTextureMode::DepthNormals;
    // The flags are combined by OR with what the camera already has, so a plain assignment here
    // would switch off textures other effects asked for.
    camera->set_depthTextureMode(DepthTextureMode(int32_t(camera->get_depthTextureMode()) | int32_t(wanted)));
}

void EdgeDetectEffectNormals::OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination)
{
    using OrrinEngine::Vector4;
    if (CopiedWithoutResources(source, destination))
        return;
    ScriptRuntime::Ref<OrrinEngine::Material> material(edgeDetectMaterial);
    // The normals' sensitivity goes into both y and w, the depth's into x.
    material->SetVector(ScriptRuntime::Literal<"_Sensitivity">(),
                        Vector4(sensitivityDepth, sensitivityNormals, 1.0f, sensitivityNormals));
    material->SetFloat(ScriptRuntime::Literal<"_BgFade">(), edgesOnly);
    material->SetFloat(ScriptRuntime::Literal<"_SampleDistance">(), sampleDist);
    material->SetVector(ScriptRuntime::Literal<"_BgColor">(),
                        Vector4(edgesOnlyBgColor.r, edgesOnlyBgColor.g, edgesOnlyBgColor.b, edgesOnlyBgColor.a));
    material->SetFloat(ScriptRuntime::Literal<"_Exponent">(), edgeExp);
    material->SetFloat(ScriptRuntime::Literal<"_Threshold">(), lumThreshhold);
    // The passes in the shader must stand in the order of the enum; the default, SobelDepthThin,
    // draws with pass 3.
    OrrinEngine::Graphics::Blit(source, destination, edgeDetectMaterial, int32_t(mode));
}

}

SCRIPT_DEFINE_ENUM_TABLE(Game, EdgeDetectEffectNormalsEdgeDetectMode, "", "EdgeDetectEffectNormals/EdgeDetectMode",
                         Game::GetScriptImage, GRUM_ENUM_EdgeDetectEffectNormalsEdgeDetectMode)

SCRIPT_DEFINE_CLASS(Game::EdgeDetectEffectNormals, Game::PostEffectsBase, "", "EdgeDetectEffectNormals",
                    Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Image Effects/Edge Detection/Edge Detection");
    using Self = Game::EdgeDetectEffectNormals;
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<OrrinEngine::Camera>());
    builder.Constructor<>();
    SCRIPT_FIELD(mode);
    SCRIPT_FIELD(sensitivityDepth);
    SCRIPT_FIELD(sensitivityNormals);
    SCRIPT_FIELD(lumThreshhold);
    SCRIPT_FIELD(edgeExp);
    SCRIPT_FIELD(sampleDist);
    SCRIPT_FIELD(edgesOnly);
    SCRIPT_FIELD(edgesOnlyBgColor);
    SCRIPT_FIELD(edgeDetectShader);
    // The material and oldMode are working state, hidden from scripts.
    SCRIPT_FIELD(edgeDetectMaterial, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(oldMode, ScriptRuntime::kFieldPrivate);
    builder.Override<&Self::CheckResourcesOverride>("CheckResources");
    builder.Override<&Self::StartOverride>("Start");
    builder.Override<&Self::OnEnableOverride>("OnEnable");
    // Registers the Base body; OnEnableOverride and the resource check reach it through
    // SetCameraFlag, so a script override takes effect in both.
    builder.Virtual<&Self::BaseSetCameraFlag>("SetCameraFlag");
    SCRIPT_METHOD(OnRenderImage);
}
