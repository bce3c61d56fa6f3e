/*
 * Hands the engine one module record whose callbacks register the Projector class, install and
 * later uninstall camera rendering, and add a frame step that calls RenderAllCameras.
 */
#include "Runtime/RenderLoops/RenderLoopsModule.h"

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "Runtime/RenderLoops/CameraRendering.h"
#include "Runtime/RenderLoops/Projector.h"
#include "Runtime/RenderLoops/ShadowMaps.h"

namespace
{
void RegisterRenderLoopsClasses()
{
    ClassRegistry::AddClassRegistration(Projector::kClassID, &Projector::RegisterClass, &Projector::InitializeClass,
                                        nullptr, nullptr);
}

void InitializeRenderLoops()
{
    // The shadow keywords are resolved here up front; the shadow code also does so on first use if
    // this has not run.
    InstallCameraRendering();
    InitShadowKeywords();
}

void CleanupRenderLoops()
{
    UninstallCameraRendering();
}

constexpr EngineFrameStep kRenderLoopsFrameSteps[] = {
    {.service = kServiceRenderCameras, .function = &RenderAllCameras},
};
} // namespace

const EngineModule& GetRenderLoopsModule()
{
    static const EngineModule module = {"RenderLoops", &RegisterRenderLoopsClasses, nullptr, &InitializeRenderLoops,
                                        nullptr,       &CleanupRenderLoops,         kRenderLoopsFrameSteps};
    return module;
}
