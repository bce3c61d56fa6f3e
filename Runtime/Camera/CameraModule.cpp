#include "Runtime/Camera/CameraModule.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Graphics/RenderTexture.h"

namespace
{
void RegisterCameraClasses()
{
    ClassRegistry::AddClassRegistration(Camera::kClassID, &Camera::RegisterClass, &Camera::InitializeClass, nullptr,
                                        nullptr);
    ClassRegistry::AddClassRegistration(RenderSettings::kClassID, &RenderSettings::RegisterClass,
                                        &RenderSettings::InitializeClass, nullptr, nullptr);
}

// Render targets ask the cameras for the screen's window; no camera is current outside camera rendering yet.
void InitializeCameras()
{
    RenderTextureCameraQueries queries;
    queries.getWindowRect = &GetCameraWindowRect;
    SetRenderTextureCameraQueries(queries);
}

void CleanupCameras()
{
    SetRenderTextureCameraQueries(RenderTextureCameraQueries());
}
} // namespace

const EngineModule& GetCameraModule()
{
    static const EngineModule module = {"Camera", &RegisterCameraClasses, nullptr, &InitializeCameras, nullptr,
                                        &CleanupCameras};
    return module;
}
