/*
 * Adds Camera and RenderSettings to the class registry, each under its own class id with a
 * register and an initialize hook; the two remaining hook slots stay null.
 */
#include "Runtime/Camera/CameraClassRegistration.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Core/ClassRegistry.h"

void RegisterCameraClasses()
{
    ClassRegistry::AddClassRegistration(Camera::kClassID, &Camera::RegisterClass, &Camera::InitializeClass, nullptr,
                                        nullptr);
    ClassRegistry::AddClassRegistration(RenderSettings::kClassID, &RenderSettings::RegisterClass,
                                        &RenderSettings::InitializeClass, nullptr, nullptr);
}
