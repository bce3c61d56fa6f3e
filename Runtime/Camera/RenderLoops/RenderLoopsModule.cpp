/*
 * Describes the render loops as an engine module whose callbacks install camera rendering and hook
 * it into the player loop.
 */
#include "Runtime/Camera/RenderLoops/RenderLoopsModule.h"

#include "Runtime/Camera/RenderLoops/CameraRendering.h"
#include "Runtime/Camera/RenderLoops/ShadowMaps.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Core/PlayerLoopHooks.h"

namespace
{
void InitializeRenderLoops()
{
    InstallCameraRendering();
    InitShadowKeywords();
    SetPlayerLoopService(kServiceRenderCameras, &RenderAllCameras);
}

void CleanupRenderLoops()
{
    // The service goes first, so that the player loop holds no pointer to RenderAllCameras once
    // camera rendering is uninstalled.
    SetPlayerLoopService(kServiceRenderCameras, nullptr);
    UninstallCameraRendering();
}
} // namespace

const EngineModule& GetRenderLoopsModule()
{
    static const EngineModule module = {"RenderLoops", nullptr, nullptr, &InitializeRenderLoops, nullptr,
                                        &CleanupRenderLoops};
    return module;
}
