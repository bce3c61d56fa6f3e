/*
 * Ties the canvas classes to the engine through one module record that carries their class
 * registration, internal calls, start-up, clean-up and frame steps. Start-up installs a callback
 * through which the camera code draws canvases, and clean-up takes it back. The frame steps then
 * enter CanvasManager at fixed hook slots. The same class registration function also goes into the
 * static module table, so both routes register an identical set.
 */
#include "Runtime/UI/UIModule.h"

#include "Runtime/Camera/RenderingHooks.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Core/StaticModuleTable.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/UIBindings.h"

namespace
{
void RegisterUIClasses()
{
    using namespace UI;
    ClassRegistry::AddClassRegistration(CanvasRenderer::kClassID, &CanvasRenderer::RegisterClass,
                                        &CanvasRenderer::InitializeClass, nullptr, &CanvasRenderer::CleanupClass);
    ClassRegistry::AddClassRegistration(CanvasGroup::kClassID, &CanvasGroup::RegisterClass,
                                        &CanvasGroup::InitializeClass, nullptr, &CanvasGroup::CleanupClass);
    // RectTransform gives null in the last place as well, having no class clean-up to run, unlike
    // the other three.
    ClassRegistry::AddClassRegistration(RectTransform::kClassID, &RectTransform::RegisterClass,
                                        &RectTransform::InitializeClass, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(Canvas::kClassID, &Canvas::RegisterClass, &Canvas::InitializeClass, nullptr,
                                        &Canvas::CleanupClass);
}

void InitializeUI()
{
    SetCameraCanvasFunction(&UI::CanvasManager::RenderForCamera);
}

void CleanupUI()
{
    SetCameraCanvasFunction(nullptr);
}

// Kept at namespace scope so that the table lives as long as the static module record built from
// it.
constexpr EngineFrameStep kUIFrameSteps[] = {
    {.hookSlot = kHookCanvasRenderWorld, .function = &UI::CanvasManager::RenderWorldCanvases},
    {.hookSlot = kHookCanvasRenderCamera, .function = &UI::CanvasManager::RenderCameraCanvases},
    {.hookSlot = kHookCanvasRenderOverlays, .function = &UI::CanvasManager::RenderOverlays},
    {.hookSlot = kHookCanvasUpdate, .function = &UI::CanvasManager::UpdateCanvasRectTransforms},
    {.hookSlot = kHookCanvasBatch, .function = &UI::CanvasManager::PlaceCameraCanvases},
    {.hookSlot = kHookCanvasWillRender, .function = &UI::CanvasManager::SendWillRenderCanvases},
};
} // namespace

int RegisterUIModule()
{
    return RegisterStaticModule({&RegisterUIClasses, [] {}});
}

const EngineModule& GetUIModule()
{
    // Built on the first call; later calls return a reference to the same record.
    static const EngineModule module = {"UI",    &RegisterUIClasses, &RegisterUIBindings, &InitializeUI,
                                        nullptr, &CleanupUI,         kUIFrameSteps};
    return module;
}
