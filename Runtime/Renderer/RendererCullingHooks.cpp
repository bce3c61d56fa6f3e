/*
 * Answers what camera culling and light code ask about renderers and graphics assets, through two
 * constant tables of plain functions. Installing hands over the tables' addresses and removing
 * puts null in their place; in between, the functions look up their objects anew by instance ID or
 * global getter and keep nothing but a cached property name. An absent settings object, probe set
 * or attenuation texture gives zero or false rather than an error.
 */
#include "Runtime/Renderer/RendererCullingHooks.h"

#include "Runtime/Camera/CameraCulling.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Renderer/Renderer.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Tintora/FastPropertyName.h"

namespace
{
Renderer* AsRendererComponent(BaseRenderer& renderer)
{
    // An intermediate renderer is ruled out by its type before the cast; any other kind that is
    // not a Renderer comes out of dynamic_cast as null.
    return renderer.GetRendererType() == kRendererIntermediate ? nullptr : dynamic_cast<Renderer*>(&renderer);
}

bool ShaderHasPrePass(const Shader* shader)
{
    const Tintora::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    // The count is tested first so that the active subshader is never asked for when there is
    // none.
    if (runtime == nullptr || runtime->GetSubShaderCount() == 0)
        return false;
    return runtime->GetActiveSubShader().FindPassWithLightMode(Tintora::kLightModePrepassBase) >= 0;
}

bool MaterialsNeedForwardPass(BaseRenderer& renderer)
{
    for (int i = 0; i < renderer.GetMaterialCount(); ++i)
    {
        const Orrin::Material* material =
            static_cast<Orrin::Material*>(Object::IDToPointer(renderer.GetMaterialID(i)));
        // One material whose shader lacks a prepass base pass is enough to ask for the forward
        // pass. Slots with no loaded material or no shader are passed over, so a renderer with
        // nothing but such slots answers false.
        if (material != nullptr && material->GetShader() != nullptr && !ShaderHasPrePass(material->GetShader()))
            return true;
    }
    return false;
}

void SendWillRenderObjectMessage(BaseRenderer& renderer)
{
    Renderer* component = AsRendererComponent(renderer);
    if (Orrin::GameObject* go = component != nullptr ? component->GetGameObjectPtr() : nullptr)
    {
        MessagePayload none;
        go->SendEngineMessage(kOnWillRenderObject, none);
    }
}

bool RendererUsesLightProbes(const BaseRenderer& renderer)
{
    const Renderer* component = dynamic_cast<const Renderer*>(&renderer);
    return component != nullptr && component->GetUseLightProbes();
}

int LightProbeCount()
{
    const LightProbes* probes = GetLightProbes();
    return probes != nullptr ? probes->GetProbeCount() : 0;
}

int LightmapsMode()
{
    LightmapSettings* settings = GetLightmapSettings();
    return settings != nullptr ? settings->m_LightmapsMode : 0;
}

bool UseDualLightmapsInForward()
{
    LightmapSettings* settings = GetLightmapSettings();
    return settings != nullptr && settings->m_UseDualLightmapsInForward;
}

Shader* ResolveShader(int instanceID)
{
    Object* object = Object::IDToPointer(instanceID);
    // The class is checked before the static cast, since an ID can belong to an object of another
    // type.
    return object != nullptr && object->IsDerivedFrom(Shader::kClassID) ? static_cast<Shader*>(object) : nullptr;
}

bool GetTextureSize(Object& object, int& width, int& height)
{
    // On false, width and height are left as the caller set them.
    if (!object.IsDerivedFrom(Texture::kClassID))
        return false;
    const Texture& texture = static_cast<const Texture&>(object);
    width = texture.GetDataWidth();
    height = texture.GetDataHeight();
    return true;
}

int AttenuationTexture()
{
    Texture2D* texture = GetBuiltinAttenuationTexture();
    return texture != nullptr ? texture->GetInstanceID() : 0;
}

void SetGlobalLightTexture(int textureInstanceID)
{
    static PersistentPropertyName s_LightTextureName("_LightTexture0");
    const FastPropertyName lightTexture = s_LightTextureName.Get();
    Object* object = Object::IDToPointer(textureInstanceID);
    // An unknown ID or an object that is not a texture leaves the previous global texture in
    // place.
    if (object == nullptr || !object->IsDerivedFrom(Texture::kClassID))
        return;
    if (Tintora::PropertySheet* sheet = Tintora::GetGlobalProperties())
        sheet->SetTexture(lightTexture.index, static_cast<Texture*>(object));
}

const CullingHooks s_CullingHooksForRenderers = {
    &MaterialsNeedForwardPass, &SendWillRenderObjectMessage, &RendererUsesLightProbes, &LightProbeCount,
    &LightmapsMode,        &UseDualLightmapsInForward, &ResolveShader,
};

const LightTextureHooks s_LightTextureHooksForRenderers = {&GetTextureSize, &AttenuationTexture,
                                                           &SetGlobalLightTexture};
} // namespace

void InstallRendererCullingHooks()
{
    SetCullingHooks(&s_CullingHooksForRenderers);
    SetLightTextureHooks(&s_LightTextureHooksForRenderers);
}

void RemoveRendererCullingHooks()
{
    SetCullingHooks(nullptr);
    SetLightTextureHooks(nullptr);
}
