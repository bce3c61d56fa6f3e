/*
 * Passes the shell's screen requests and reports to the screen manager, and answers its questions
 * about sizes and orientations. The manager is looked up again on each call; without one a request
 * has no effect and a query returns a fixed fallback. Surface sizes go through the player's own
 * manager, resolution and orientation requests through the base interface. The two entries that
 * announce a turn or a lost display work on the graphics device instead and drain it first.
 */
#include "Runtime/Player/ShellEntry.h"

#include <cstdio>

#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Player/ScreenManagerIPhone.h"

namespace
{
// "defaultScreenOrientation" 4 is auto-rotation, which the base mapping leaves to its caller.
constexpr int kDefaultOrientationAutoRotation = 4;
} // namespace

void ShellRequestResolution(unsigned width, unsigned height)
{
    printf("Requesting Resolution: %ux%u\n", width, height);
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->RequestResolution(int(width), int(height), true, 0);
}

void ShellOrientationWillChange()
{
    if (GfxDevice* device = GetGfxDevicePtr())
        device->FinishRendering();
}

void ShellScreenDidDisconnect(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return;
    // The display's surfaces go once the driver has finished with them; cameras that drew there draw into the
    // back buffers again.
    device->FinishRendering();
    // A null surface never matches. When color or depth is passed as null, a camera's null surface
    // would otherwise compare equal and that camera would lose its target for no reason.
    auto isGone = [&](RenderSurfaceBase* surface) { return surface != nullptr && (surface == color || surface == depth); };
    std::vector<int> cameras;
    Object::CollectObjectIDsOfClass(Camera::kClassID, &cameras, false);
    for (int id : cameras)
    {
        // Each ID is resolved again and its class checked, so an ID without a loaded object is
        // skipped and the cast below only ever sees a camera.
        Object* object = FindLoadedObject(id);
        if (object == nullptr || !object->IsDerivedFrom(Camera::kClassID))
            continue;
        auto& camera = static_cast<Camera&>(*object);
        bool targetsIt = isGone(camera.GetTargetDepthSurface());
        // One match is enough: the loop ends at the first hit and does not run at all when the
        // depth surface already matched.
        for (int i = 0; i < camera.GetTargetColorSurfaceCount() && !targetsIt; ++i)
            targetsIt = isGone(camera.GetTargetColorSurface(i));
        if (targetsIt)
            camera.SetTargetTexture(nullptr);
    }
}

void ShellTargetResolution(int& width, int& height)
{
    width = height = 0;
    const ScreenManagerIPhone* screen = GetPlayerScreenManager();
    if (screen == nullptr)
        return;
    // Both lines test the same flag, so width and height come from one source: a request of
    // 1280x720 on a 1920x1080 surface gives 1280x720, no request gives 1920x1080.
    width = screen->HasRequestedSize() ? screen->GetRequestedSizeWidth() : screen->GetSurfaceWidth();
    height = screen->HasRequestedSize() ? screen->GetRequestedSizeHeight() : screen->GetSurfaceHeight();
}

void ShellSurfaceSize(unsigned& width, unsigned& height)
{
    const ScreenManagerIPhone* screen = GetPlayerScreenManager();
    width = screen != nullptr ? unsigned(screen->GetSurfaceWidth()) : 0;
    height = screen != nullptr ? unsigned(screen->GetSurfaceHeight()) : 0;
}

void ShellUpdateSurfaceSize(unsigned width, unsigned height, int contentOrientation)
{
    if (ScreenManagerIPhone* screen = GetPlayerScreenManager())
        screen->OnScreenSurfaceSizeChanged(int(width), int(height), contentOrientation);
}

int ShellRequestedOrientation()
{
    // Before the player settings asked for one, the shell starts in portrait.
    const ScreenManager* screen = GetScreenManagerPtr();
    const int requested = screen != nullptr ? screen->GetRequestedOrientation() : ScreenManager::kUnknown;
    // Anything outside the range from kPortrait to kAutoRotation becomes kPortrait, so the shell
    // gets no orientation it cannot map.
    return requested >= ScreenManager::kPortrait && requested <= ScreenManager::kAutoRotation ? requested
                                                                                              : ScreenManager::kPortrait;
}

void ShellScreenSurfaceRecreated(unsigned width, unsigned height)
{
    if (ScreenManagerIPhone* screen = GetPlayerScreenManager())
        screen->OnScreenSurfaceRecreated(int(width), int(height));
}

bool ShellAutorotationEnabled(int orientationFlag)
{
    const ScreenManager* screen = GetScreenManagerPtr();
    // A bit test on the allowed mask: a mask of 5 permits the flags 1 and 4 and refuses 2 and 8.
    return screen != nullptr && (screen->GetAllowedOrientations() & orientationFlag) != 0;
}

void ShellConfigureScreenOrientation()
{
    ScreenManager* screen = GetScreenManagerPtr();
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    if (screen == nullptr || settings == nullptr)
        return;
    bool allowed[4];
    for (int index = 0; index < 4; ++index)
        allowed[index] = settings->GetAutorotationAllowed(index);
    // The allowed set is handed over before the request, so the manager already holds it when
    // auto-rotation is asked for.
    screen->SetAllowedOrientationsFromPlayerSettings(allowed);
    if (settings->defaultScreenOrientation == kDefaultOrientationAutoRotation)
        screen->RequestOrientation(ScreenManager::kAutoRotation);
    else
        screen->RequestDefaultOrientation(settings->defaultScreenOrientation);
}
