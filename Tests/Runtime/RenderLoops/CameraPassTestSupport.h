#pragma once

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraModule.h"
#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/RenderLoops/CameraRendering.h"
#include "Runtime/Renderer/RenderersModule.h"

// The frame's camera pass on a 64 x 64 screen, with the camera and renderer modules started, for image tests that
// render their cameras; stop it after destroying what it drew while the device still exists.
inline void StartCameraPass()
{
    Camera::InitializeClass();
    CreateCameraRegistry();
    SetCameraWindowRect(Rectf(0, 0, 64, 64));
    StartEngineModule(GetCameraModule());
    InstallCameraRendering();
    StartEngineModule(GetRenderersModule());
    InitRenderBufferManager();
}

inline void StopCameraPass()
{
    CleanupRenderBufferManager();
    StopEngineModule(GetRenderersModule());
    UninstallCameraRendering();
    StopEngineModule(GetCameraModule());
    DestroyCameraRegistry();
    ClearCameraWindowRect();
}
