#include "Runtime/Camera/CameraModule.h"

#include "Runtime/Camera/Camera.h"
<<<<<<< HEAD
#include "Runtime/Camera/ForwardLights.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Skybox.h"
=======
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/SceneSettings.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/RendererScene.h"
>>>>>>> wt/cull
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Core/PlayerLoopHooks.h"

namespace
{
void RegisterCameraClasses()
{
    ClassRegistry::AddClassRegistration(Camera::kClassID, &Camera::RegisterClass, &Camera::InitializeClass, nullptr,
                                        nullptr);
    ClassRegistry::AddClassRegistration(RenderSettings::kClassID, &RenderSettings::RegisterClass,
                                        &RenderSettings::InitializeClass, nullptr, nullptr);
<<<<<<< HEAD
    ClassRegistry::AddClassRegistration(Skybox::kClassID, &Skybox::RegisterClass, nullptr, nullptr, nullptr);
}

// One-frame renderers queued for every camera are dropped once all cameras have drawn.
void ClearSceneIntermediateRenderers()
{
    GetSceneIntermediateRenderers().Clear(0);
=======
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
>>>>>>> wt/cull
}

void InitializeCamera()
{
<<<<<<< HEAD
    InitializeForwardLights();
    SetPlayerLoopService(kServiceRendererSceneEndFrame, &ClearSceneIntermediateRenderers);
=======
    SetPlayerLoopService(kServiceRendererSceneEndFrame, &EndRendererSceneFrame);
}

void CleanupCamera()
{
    SetPlayerLoopService(kServiceRendererSceneEndFrame, nullptr);
>>>>>>> wt/cull
}
} // namespace

const EngineModule& GetCameraModule()
{
<<<<<<< HEAD
    static const EngineModule module = {"Camera", &RegisterCameraClasses, nullptr, &InitializeCamera, nullptr, nullptr};
=======
    static const EngineModule module = {"Camera", &RegisterCameraClasses, nullptr, &InitializeCamera, nullptr,
                                        &CleanupCamera};
>>>>>>> wt/cull
    return module;
}
