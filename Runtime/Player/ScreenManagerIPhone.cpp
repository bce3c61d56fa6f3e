/*
 * Works out the screen size and orientation from what the view reports and what the game requests.
 * A requested size is stored and turned to fit the orientation, and it takes effect when the next
 * surface report arrives through OnScreenSurfaceSizeChanged. Each path that changes the size here
 * ends by copying it to the platform services record, which other code reads.
 */
#include "Runtime/Player/ScreenManagerIPhone.h"

#include <utility>

#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/Core/ScriptPlatformServices.h"
#include "Runtime/Misc/PlayerState.h"
#include "Runtime/Misc/SystemInformation.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
bool IsPortraitOrientation(int orientation)
{
    return orientation == ScreenManager::kPortrait || orientation == ScreenManager::kPortraitUpsideDown;
}

bool IsLandscapeOrientation(int orientation)
{
    return orientation == ScreenManager::kLandscapeLeft || orientation == ScreenManager::kLandscapeRight;
}

// Portrait keeps the height at least the width, landscape the width at least the height; 0 and 5 impose nothing.
void OrientScreenSize(int orientation, int32_t& width, int32_t& height)
{
    // A 1024x768 size becomes 768x1024 in portrait and stays as it is in landscape. A square size
    // is never swapped.
    if ((IsPortraitOrientation(orientation) && height < width) || (IsLandscapeOrientation(orientation) && width < height))
        std::swap(width, height);
}

ScreenManager* NewPlayerScreenManager()
{
    return new ScreenManagerIPhone();
}
} // namespace

// The size is stored first because OrientRequestedSize swaps the stored fields in place: 480x320
// with portrait requested is kept as 320x480. Nothing is published from here.
void ScreenManagerIPhone::RequestResolution(int width, int height, bool fullScreen, int preferredRefreshRate)
{
    ScreenManager::RequestResolution(width, height, fullScreen, preferredRefreshRate);
    m_RequestedSizeWidth = width;
    m_RequestedSizeHeight = height;
    if (!HasRequestedSize())
        return;
    OrientRequestedSize(GetRequestedOrientation() == kAutoRotation ? m_CurrentOrientation : GetRequestedOrientation());
}

bool ScreenManagerIPhone::SetResolutionImmediate(int, int, bool, int)
{
    return true;
}

int ScreenManagerIPhone::GetSleepTimeout() const
{
    return IsIdleTimerEnabled() ? 15 : -1;
}

// The length of the timeout is not kept: after setting 60, GetSleepTimeout gives 15.
void ScreenManagerIPhone::SetSleepTimeout(int timeout)
{
    SetIdleTimerEnabled(timeout != -1);
}

float ScreenManagerIPhone::GetDPI() const
{
    return GetScriptPlatformServices().screen.dpi;
}

// Auto-rotation leaves the stored size unturned here; the next surface report turns it to the
// current orientation.
void ScreenManagerIPhone::RequestOrientation(int orientation)
{
    ScreenManager::RequestOrientation(orientation);
    if (HasRequestedSize())
        OrientRequestedSize(orientation);
}

void ScreenManagerIPhone::SetScreenOrientation(int)
{
    LogPrintf("DO NOT CALL ScreenManagerIPhone::SetScreenOrientation\n");
}

// The base call comes first, because publishing copies m_Width and m_Height.
void ScreenManagerIPhone::SetScreenSize(float width, float height)
{
    ScreenManager::SetScreenSize(width, height);
    PublishScreenSize();
}

void ScreenManagerIPhone::OnScreenSurfaceSizeChanged(int surfaceWidth, int surfaceHeight, int contentOrientation)
{
    m_SurfaceWidth = surfaceWidth;
    m_SurfaceHeight = surfaceHeight;
    // The content orientation can lag the surface's shape during a rotation; the shape wins.
    int orientation = contentOrientation;
    // The corrections form a cycle: portrait, landscape left, portrait upside down, landscape
    // right, portrait. A 1136x640 surface reported as portrait becomes landscape left. A square
    // surface keeps the reported orientation.
    if (IsPortraitOrientation(orientation) && surfaceHeight < surfaceWidth)
        orientation = orientation == kPortrait ? kLandscapeLeft : kLandscapeRight;
    else if (IsLandscapeOrientation(orientation) && surfaceWidth < surfaceHeight)
        orientation = orientation == kLandscapeLeft ? kPortraitUpsideDown : kPortrait;
    m_CurrentOrientation = orientation;
    // The request has to be turned before the size is taken from it: 320x480 on a landscape
    // surface gives a 480x320 screen.
    if (HasRequestedSize())
        OrientRequestedSize(m_CurrentOrientation);
    SetScreenSizeFromSurface();
}

// Takes the given size directly and leaves the stored surface size and any request untouched, so
// the next OnScreenSurfaceSizeChanged applies the request again. The cameras' window is updated
// too, if the registry exists.
void ScreenManagerIPhone::OnScreenSurfaceRecreated(int width, int height)
{
    m_Width = width;
    m_Height = height;
    PublishScreenSize();
    if (CameraRegistry* registry = GetCameraRegistryPtr())
        registry->SetWindowRect(Rectf(0, 0, float(width), float(height)));
}

void ScreenManagerIPhone::OrientRequestedSize(int orientation)
{
    OrientScreenSize(orientation, m_RequestedSizeWidth, m_RequestedSizeHeight);
}

// A request wins over the surface. Its fields start at -1, so the surface size is used until the
// game asks for another.
void ScreenManagerIPhone::SetScreenSizeFromSurface()
{
    m_Width = m_RequestedSizeWidth > 0 ? m_RequestedSizeWidth : m_SurfaceWidth;
    m_Height = m_RequestedSizeHeight > 0 ? m_RequestedSizeHeight : m_SurfaceHeight;
    PublishScreenSize();
}

// The cameras' default window, the render utilities and the quality settings' re-request read the screen's size
// from the services record, so the record follows it.
void ScreenManagerIPhone::PublishScreenSize() const
{
    ScriptScreen& screen = GetScriptPlatformServices().screen;
    screen.width = m_Width;
    screen.height = m_Height;
}

// Has to run before graphics start-up creates the screen manager, or the factory is set too late
// to be used.
void InstallPlayerScreenManager()
{
    SetScreenManagerFactory(&NewPlayerScreenManager);
    SetPlayerPauseScreenHook(&ReleasePlayerScreenPointer);
}

void ReleasePlayerScreenPointer()
{
    if (ScreenManager* screen = GetScreenManagerPtr())
    {
        screen->SetCursorInsideWindow(false);
        screen->SetAllowCursorLock(false);
    }
}

ScreenManagerIPhone* GetPlayerScreenManager()
{
    // Gives null both when there is no screen manager and when it is of another class.
    return dynamic_cast<ScreenManagerIPhone*>(GetScreenManagerPtr());
}
