/*
 * Holds the screen state and the single global manager, created on first use through a platform
 * factory or as the base class. Resolution and full-screen requests are parked in members where -1
 * means nothing pending, and Update later hands them to SetResolutionImmediate, the step a
 * platform overrides. Changes to the allowed orientations run the rotation hook at once.
 */
#include "Runtime/Graphics/ScreenManager.h"

#include "Runtime/Graphics/LowerResBlitTexture.h"

namespace
{
ScreenManager* s_ScreenManager = nullptr;
ScreenManager* (*s_Factory)() = nullptr;
void (*s_RotationHook)() = nullptr;
} // namespace

ScreenManager::~ScreenManager()
{
    if (m_LowerResBlitTexture != nullptr)
        DestroyObjectNow(m_LowerResBlitTexture);
}

LowerResBlitTexture* ScreenManager::GetLowerResBlitTexture()
{
    // A failed creation leaves the pointer null, so the next call tries again.
    if (m_LowerResBlitTexture == nullptr)
    {
        m_LowerResBlitTexture = CreateLowerResBlitTexture(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
        if (m_LowerResBlitTexture != nullptr)
            m_LowerResBlitTexture->SetHideFlags(kHideAndDontSave);
    }
    return m_LowerResBlitTexture;
}

void ScreenManager::RequestResolution(int width, int height, bool fullScreen, int preferredRefreshRate)
{
    m_RequestedWidth = width;
    m_RequestedHeight = height;
    m_RequestedFullScreen = fullScreen ? 1 : 0;
    m_RequestedRefreshRate = preferredRefreshRate;
}

bool ScreenManager::Update()
{
    bool applied = false;
    if (m_RequestedWidth != -1 && m_RequestedHeight != -1)
    {
        // The request's full-screen flag goes with the size, and clearing all four fields keeps
        // the block below from applying it twice. That block serves a full-screen change requested
        // alone.
        SetResolutionImmediate(m_RequestedWidth, m_RequestedHeight, m_RequestedFullScreen == 1,
                               m_RequestedRefreshRate);
        m_RequestedWidth = m_RequestedHeight = m_RequestedFullScreen = m_RequestedRefreshRate = -1;
        applied = true;
    }
    if (m_RequestedFullScreen != -1)
    {
        SetIsFullScreenImmediate(m_RequestedFullScreen != 0);
        m_RequestedFullScreen = -1;
        applied = true;
    }
    return applied;
}

bool ScreenManager::SetResolutionImmediate(int, int, bool, int)
{
    return false;
}

void ScreenManager::SetCursorInsideWindow(bool inside)
{
    m_CursorInsideWindow = inside;
    SetShowCursor(GetShowCursor());
}

void ScreenManager::SetScreenSize(float width, float height)
{
    // For non-negative sizes, 1079.5 gives 1080 and 1079.25 gives 1079.
    m_Width = int32_t(uint32_t(width + 0.5f));
    m_Height = int32_t(uint32_t(height + 0.5f));
}

void ScreenManager::SetAllowedOrientation(int mask, bool enabled)
{
    if (enabled)
        m_AllowedOrientations |= mask;
    else
        m_AllowedOrientations &= ~mask;
    if (s_RotationHook != nullptr)
        s_RotationHook();
}

void ScreenManager::SetRequestedFullScreen(bool fullScreen)
{
    if (fullScreen != IsFullScreen())
        m_RequestedFullScreen = fullScreen ? 1 : 0;
}

void ScreenManager::SetIsFullScreenImmediate(bool fullScreen)
{
    if (fullScreen != IsFullScreen())
        SetResolutionImmediate(GetWidth(), GetHeight(), fullScreen, 0);
}

void ScreenManager::SetAllowCursorLock(bool allow)
{
    m_AllowCursorLock = allow;
    if (!allow)
        SetLockCursor(false);
}

void ScreenManager::SetAllowedOrientationsFromPlayerSettings(const bool allowed[4])
{
    // Bit n-1 stands for orientation value n, so landscape right (4) is 8 and landscape left (3)
    // is 4, in the order of the flags. The hook runs after each of the four steps and can see
    // partly updated masks.
    static constexpr int kBits[4] = {1, 2, 8, 4};
    for (int i = 0; i < 4; ++i)
        SetAllowedOrientation(kBits[i], allowed[i]);
}

void ScreenManager::RequestDefaultOrientation(int setting)
{
    static constexpr int kOrientations[4] = {kPortrait, kPortraitUpsideDown, kLandscapeRight, kLandscapeLeft};
    if (setting >= 0 && setting < 4)
        RequestOrientation(kOrientations[setting]);
}

void SetScreenRotationHook(void (*hook)())
{
    s_RotationHook = hook;
}

void SetScreenManagerFactory(ScreenManager* (*factory)())
{
    s_Factory = factory;
}

void InitScreenManager()
{
    if (s_ScreenManager != nullptr)
        return;
    // The factory must be set before this first runs; a later one takes effect only after a
    // release. Its result must come from new, as ReleaseScreenManager deletes it, and must not be
    // null, as GetScreenManager dereferences it.
    s_ScreenManager = s_Factory != nullptr ? s_Factory() : new ScreenManager();
}

void ReleaseScreenManager()
{
    delete s_ScreenManager;
    s_ScreenManager = nullptr;
}

ScreenManager* GetScreenManagerPtr()
{
    return s_ScreenManager;
}

ScreenManager& GetScreenManager()
{
    if (s_ScreenManager == nullptr)
        InitScreenManager();
    return *s_ScreenManager;
}
