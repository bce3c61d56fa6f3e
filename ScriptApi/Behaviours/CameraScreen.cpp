/*
 * On Start, finds the camera texture that the behaviour's own object displays, starts it and logs
 * the outcome. The lookup runs in one chain: engine-side behaviour, game object, renderer, first
 * material, its _MainTex texture. Each link passes null on when the one before it gave nothing, so
 * one test at the end covers a failure anywhere in the chain.
 */
#include "ScriptApi/Behaviours/CameraScreen.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Runtime/Audio/WebCamTexture.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Renderer/Renderer.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Runtime/Utilities/Logging.h"
#include "ScriptApi/OrrinEngineImage.h"

#include <string>

namespace OrrinEngine
{

void CameraScreen::Start()
{
    ::Object* self = FindLoadedObject(GetInstanceID());
    // The leading :: picks the global class; inside this namespace the plain name means the script
    // class that CameraScreen derives from.
    auto* behaviour = self != nullptr && self->IsDerivedFrom(::ScriptBehaviour::kClassID)
                          ? static_cast<::ScriptBehaviour*>(self)
                          : nullptr;
    Orrin::GameObject* owner = behaviour != nullptr ? behaviour->GetGameObjectPtr() : nullptr;
    auto* renderer =
        owner != nullptr ? static_cast<::Renderer*>(owner->FindComponentDerivedFrom(::Renderer::kClassID)) : nullptr;
    ::Object* material = renderer != nullptr && renderer->GetMaterialCount() > 0
                             ? FindLoadedObject(renderer->GetMaterialID(0))
                             : nullptr;
    ::Object* texture = material != nullptr && material->IsDerivedFrom(Orrin::Material::kClassID)
                            ? static_cast<Orrin::Material*>(material)->GetTexture(FastPropertyName("_MainTex"))
                            : nullptr;
    // The class test must come before the cast below: a material may well show an ordinary
    // texture, which cannot be played.
    if (texture == nullptr || !texture->IsDerivedFrom(::WebCamTexture::kClassID))
    {
        LogString("[CameraScreen] the screen's material shows no camera texture");
        return;
    }
    auto* camera = static_cast<::WebCamTexture*>(texture);
    camera->Play();
    const std::string device = camera->GetDevice().empty() ? "the first camera" : "'" + camera->GetDevice() + "'";
    // IsCreated is asked after Play, so the line tells whether that start opened the camera.
    LogString("[CameraScreen] playing '" + std::string(camera->GetName()) + "' from " + device +
              (camera->IsCreated() ? "" : ", which could not be opened"));
}

} // namespace OrrinEngine

SCRIPT_DEFINE_CLASS(OrrinEngine::CameraScreen, OrrinEngine::ScriptBehaviour, "OrrinEngine", "CameraScreen",
                    OrrinEngine::GetScriptImage)
{
    builder.Constructor<>();
    builder.Method<&OrrinEngine::CameraScreen::Start>("Start", ScriptRuntime::kMethodPrivate);
}
