#include "Runtime/Camera/CameraModule.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ForwardLights.h"
#include "Runtime/Camera/GraphicsSettings.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/SceneSettings.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Core/PlayerLoopHooks.h"

namespace
{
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
}

// Renderers no camera saw this frame hear of it, and the frame's one-frame renderers go.
void EndRendererSceneFrame()
{
    RendererScene& scene = GetRendererScene();
    scene.EndFrameVisibility();
    scene.ClearIntermediateRenderers();
}

void InitializeCamera()
{
    InitializeForwardLights();
    SetPlayerLoopService(kServiceRendererSceneEndFrame, &EndRendererSceneFrame);
}

void CleanupCamera()
{
    SetPlayerLoopService(kServiceRendererSceneEndFrame, nullptr);
}
} // namespace

const EngineModule& GetCameraModule()
{
    static const EngineModule module = {"Camera", &RegisterCameraClasses, nullptr, &InitializeCamera, nullptr,
                                        &CleanupCamera};
    return module;
}
