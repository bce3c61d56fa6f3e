/*
 * Describes the camera module to the engine: its class registrations, script bindings, start and
 * stop functions and a step for the end of the frame, all reached through GetCameraModule.
 * Start-up creates the LOD group manager, prepares the forward lights and gives the render texture
 * code two callbacks into the cameras; clean-up destroys the manager and takes the callbacks back.
 */
#include "Runtime/Camera/CameraModule.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/FlareLayer.h"
#include "Runtime/Camera/ForwardLights.h"
#include "Runtime/Camera/GraphicsSettings.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightBindings.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/RenderingBindings.h"
#include "Runtime/Camera/SceneSettings.h"
#include "Runtime/Camera/Screenshot.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "Runtime/Graphics/RenderTexture.h"

namespace
{
// The hooks are passed by position after the class id: register, initialize, a slot left null for
// every class here, and cleanup. GraphicsSettings alone has a cleanup hook, and classes without an
// initialize hook pass null there.
void RegisterCameraClasses()
{
    ClassRegistry::AddClassRegistration(Camera::kClassID, &Camera::RegisterClass, &Camera::InitializeClass, nullptr,
                                        nullptr);
    ClassRegistry::AddClassRegistration(GraphicsSettings::kClassID, &GraphicsSettings::RegisterClass,
                                        &GraphicsSettings::InitializeClass, nullptr, &GraphicsSettings::CleanupClass);
    ClassRegistry::AddClassRegistration(RenderSettings::kClassID, &RenderSettings::RegisterClass,
                                        &RenderSettings::InitializeClass, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(Skybox::kClassID, &Skybox::RegisterClass, nullptr, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(Light::kClassID, &Light::RegisterClass, &Light::InitializeClass, nullptr,
                                        nullptr);
    ClassRegistry::AddClassRegistration(SceneSettings::kClassID, &SceneSettings::RegisterClass, nullptr, nullptr,
                                        nullptr);
    ClassRegistry::AddClassRegistration(LightProbes::kClassID, &LightProbes::RegisterClass, nullptr, nullptr,
                                        nullptr);
    ClassRegistry::AddClassRegistration(Flare::kClassID, &Flare::RegisterClass, nullptr, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(FlareLayer::kClassID, &FlareLayer::RegisterClass, nullptr, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(HaloManager::kClassID, &HaloManager::RegisterClass, nullptr, nullptr, nullptr);
}

// Renderers no camera saw this frame hear of it, and the frame's one-frame renderers go.
void EndRendererSceneFrame()
{
    // The lists made by PrepareCullResults point at these one-frame nodes, so this has to come
    // after the last use of the frame's cull results.
    RendererScene& scene = GetRendererScene();
    scene.EndFrameVisibility();
    scene.ClearIntermediateRenderers();
}

// On false the view is left untouched, so the caller must check the result before reading it. That
// happens both without a registry and between cameras, when no current one is set.
bool CurrentRegistryCameraView(RenderingCameraView& view)
{
    CameraRegistry* registry = GetCameraRegistryPtr();
    Camera* camera = registry != nullptr ? registry->GetCurrentCamera() : nullptr;
    if (camera == nullptr)
        return false;
    view = camera->GetRenderingView();
    return true;
}

// Render targets ask the cameras for the screen's window and for the camera the registry is rendering.
void InitializeCamera()
{
    CreateLODGroupManager();
    InitializeForwardLights();
    RenderTextureCameraQueries queries;
    queries.getWindowRect = &GetCameraWindowRect;
    queries.getCurrentCameraView = &CurrentRegistryCameraView;
    SetRenderTextureCameraQueries(queries);
}

void CleanupCamera()
{
    // A screenshot asked for on the last frame is written before the engine goes.
    WaitForScreenshotWriter();
    DestroyLODGroupManager();
    // A default set replaces the callbacks given in InitializeCamera, so render textures no longer
    // call into the cameras after this.
    SetRenderTextureCameraQueries(RenderTextureCameraQueries());
}

constexpr EngineFrameStep kCameraFrameSteps[] = {
    {.service = kServiceRendererSceneEndFrame, .function = &EndRendererSceneFrame},
};

void RegisterCameraBindings()
{
    RegisterLightBindings();
    RegisterRenderingBindings();
}
} // namespace

const EngineModule& GetCameraModule()
{
    // Built on the first call, and every caller gets the same object. The members are filled by
    // position and several hooks have the same signature, so swapping start and clean-up would
    // still compile.
    static const EngineModule module = {"Camera", &RegisterCameraClasses, &RegisterCameraBindings, &InitializeCamera,
                                        nullptr,  &CleanupCamera,         kCameraFrameSteps};
    return module;
}
