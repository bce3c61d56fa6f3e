#pragma once

#include <cstdint>
#include <vector>

class LowerResBlitTexture;
class Object;

// A screen resolution as scripts see it.
struct ScreenResolution
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t refreshRate = 0;
};

// The engine's one view of the output screen: size, full-screen state, orientation and the orientations it may
// rotate to, resolution requests that wait for the next Update, sleep timeout and cursor state. A platform layer
// derives from it and replaces the size, resolution, orientation and sleep operations; the base answers are the
// defaults for a platform that replaces nothing.
class ScreenManager
{
public:
    enum Orientation
    {
        kUnknown = 0,
        kPortrait = 1,
        kPortraitUpsideDown = 2,
        kLandscapeLeft = 3,
        kLandscapeRight = 4,
        kAutoRotation = 5,
    };

    ScreenManager() = default;
    virtual ~ScreenManager();

    // Stored as the pending request until Update.
    virtual void RequestResolution(int width, int height, bool fullScreen, int preferredRefreshRate);
    // Applies pending requests; true when something was applied.
    virtual bool Update();
    virtual bool SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate);
    virtual std::vector<ScreenResolution> GetResolutions() const { return {}; }
    virtual ScreenResolution GetCurrentResolution() const { return {GetWidth(), GetHeight(), 0}; }
    virtual bool GetShowCursor() const { return true; }
    virtual void SetShowCursor(bool) {}
    virtual bool GetLockCursor() const { return false; }
    virtual void SetLockCursor(bool) {}
    virtual int GetSleepTimeout() const { return -1; }
    virtual void SetSleepTimeout(int) {}
    virtual bool GetCursorInsideWindow() const { return m_CursorInsideWindow; }
    virtual void SetCursorInsideWindow(bool inside);
    virtual int GetWidth() const { return m_Width; }
    virtual int GetHeight() const { return m_Height; }
    virtual float GetDPI() const { return 0.0f; }
    virtual bool IsFullScreen() const { return m_IsFullScreen; }
    virtual bool IsStereoscopic() const { return false; }
    virtual void RequestOrientation(int orientation) { m_RequestedOrientation = orientation; }
    virtual int GetScreenOrientation() const { return m_ScreenOrientation; }
    virtual void SetScreenOrientation(int orientation) { m_ScreenOrientation = orientation; }
    // Rounded half up.
    virtual void SetScreenSize(float width, float height);
    // Sets or clears the orientation bits, then asks the platform to re-evaluate rotation.
    virtual void SetAllowedOrientation(int mask, bool enabled);

    void SetRequestedFullScreen(bool fullScreen);
    void SetIsFullScreenImmediate(bool fullScreen);
    void SetAllowCursorLock(bool allow);
    bool GetAllowCursorLock() const { return m_AllowCursorLock; }
    // From the player settings' four autorotation flags (portrait, upside down, landscape right, left).
    void SetAllowedOrientationsFromPlayerSettings(const bool allowed[4]);
    // Player-settings default orientation 0 to 3 to a request; other values do nothing.
    void RequestDefaultOrientation(int setting);
    int GetAllowedOrientations() const { return m_AllowedOrientations; }
    int GetRequestedOrientation() const { return m_RequestedOrientation; }
    int GetRequestedWidth() const { return m_RequestedWidth; }
    int GetRequestedHeight() const { return m_RequestedHeight; }
    int GetRequestedFullScreen() const { return m_RequestedFullScreen; }
    int GetRequestedRefreshRate() const { return m_RequestedRefreshRate; }
    // The texture the shell shows a lower-resolution frame through; made on first use, kept for the run.
    LowerResBlitTexture* GetLowerResBlitTexture();

protected:
    int32_t m_RequestedWidth = -1;
    int32_t m_RequestedHeight = -1;
    int32_t m_RequestedFullScreen = -1;
    int32_t m_RequestedRefreshRate = -1;
    bool m_AllowCursorLock = true;
    bool m_CursorInsideWindow = false;
    bool m_IsFullScreen = false;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_AllowedOrientations = 0;
    int32_t m_ScreenOrientation = kPortrait;
    int32_t m_RequestedOrientation = kUnknown;
    LowerResBlitTexture* m_LowerResBlitTexture = nullptr;
};

// Called after the allowed orientations change (the platform's rotation re-evaluation); may be null.
void SetScreenRotationHook(void (*hook)());
// Makes the global instance with the platform's factory (the base class when none is set).
void SetScreenManagerFactory(ScreenManager* (*factory)());
void InitScreenManager();
void ReleaseScreenManager();
ScreenManager* GetScreenManagerPtr();
ScreenManager& GetScreenManager();
