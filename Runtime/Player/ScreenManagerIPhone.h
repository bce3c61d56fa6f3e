#pragma once

#include "Runtime/Graphics/ScreenManager.h"

// The player's screen manager. The drawable surface belongs to the shell's view, so this one resizes nothing: it
// keeps the size and orientation the engine reports, derived from the surface the view reports and from the
// resolution and orientation the game asked for. Requests are applied by doing nothing and reporting success.
// The sleep timeout is the host's idle timer, which only knows on and off; the DPI is the one the shell gave.
class ScreenManagerIPhone : public ScreenManager
{
public:
    // Stored, then oriented to the requested orientation (the current one while auto-rotating); a size with a
    // dimension below 1 takes the request away.
    void RequestResolution(int width, int height, bool fullScreen, int preferredRefreshRate) override;
    bool SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate) override;
    ScreenResolution GetCurrentResolution() const override { return {GetWidth(), GetHeight(), 60}; }
    // 15 while the idle timer runs, -1 while it is off.
    int GetSleepTimeout() const override;
    // -1 turns the idle timer off, anything else on.
    void SetSleepTimeout(int timeout) override;
    float GetDPI() const override;
    void RequestOrientation(int orientation) override;
    int GetScreenOrientation() const override { return m_CurrentOrientation; }
    // The orientation follows the view alone: refused with a console line.
    void SetScreenOrientation(int orientation) override;
    void SetScreenSize(float width, float height) override;

    // The view's surface in pixels and its content orientation, each time its size is updated.
    void OnScreenSurfaceSizeChanged(int surfaceWidth, int surfaceHeight, int contentOrientation);
    // After the shell made its surface again: the screen is that size until the next report.
    void OnScreenSurfaceRecreated(int width, int height);

    bool HasRequestedSize() const { return m_RequestedSizeWidth >= 1 && m_RequestedSizeHeight >= 1; }
    int GetRequestedSizeWidth() const { return m_RequestedSizeWidth; }
    int GetRequestedSizeHeight() const { return m_RequestedSizeHeight; }
    int GetSurfaceWidth() const { return m_SurfaceWidth; }
    int GetSurfaceHeight() const { return m_SurfaceHeight; }

private:
    void OrientRequestedSize(int orientation);
    void SetScreenSizeFromSurface();
    void PublishScreenSize() const;

    int32_t m_SurfaceWidth = 0;
    int32_t m_SurfaceHeight = 0;
    int32_t m_RequestedSizeWidth = -1;
    int32_t m_RequestedSizeHeight = -1;
    int32_t m_CurrentOrientation = kUnknown;
};

// Makes the graphics module's start-up create this screen manager, and a pause release its pointer; the
// player's start-up calls it.
void InstallPlayerScreenManager();
// Pausing and quitting take the pointer out of the window and withdraw its capture.
void ReleasePlayerScreenPointer();
// The global screen manager when it is the player's; null otherwise.
ScreenManagerIPhone* GetPlayerScreenManager();
