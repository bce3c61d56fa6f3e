#include "Runtime/Camera/CameraModule.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ForwardLights.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/RenderSettings.h"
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
    ClassRegistry::AddClassRegistration(RenderSettings::kClassID, &RenderSettings::RegisterClass,
                                        &RenderSettings::InitializeClass, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(Skybox::kClassID, &Skybox::RegisterClass, nullptr, nullptr, nullptr);
}

// One-frame renderers queued for every camera are dropped once all cameras have drawn.
void ClearSceneIntermediateRenderers()
{
    GetSceneIntermediateRenderers().Clear(0);
}

void InitializeCamera()
{
    InitializeForwardLights();
    SetPlayerLoopService(kServiceRendererSceneEndFrame, &ClearSceneIntermediateRenderers);
}
} // namespace

const EngineModule& GetCameraModule()
{
    static const EngineModule module = {"Camera", &RegisterCameraClasses, nullptr, &InitializeCamera, nullptr, nullptr};
    return module;
}
