#include "Runtime/Camera/CameraModule.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/GraphicsSettings.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineModule.h"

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
}
} // namespace

const EngineModule& GetCameraModule()
{
    static const EngineModule module = {"Camera", &RegisterCameraClasses, nullptr, nullptr, nullptr, nullptr};
    return module;
}
