#pragma once

#include <string>

#include "Runtime/Core/GameManager.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Math/Vector2.h"

// The texture class the default cursor names; the class itself belongs to the texture code.
struct CursorTextureReferenceClass
{
    static constexpr int kClassID = 28;
    static const char* GetClassStringStatic() { return "Texture2D"; }
};

// Which screen shapes the build supports, by aspect code: 0 others, 1 4:3, 2 5:4, 3 16:10, 4 16:9.
struct AspectRatios
{
    bool ratios[5] = {true, true, true, true, true};

    static const char* GetTypeString() { return "AspectRatios"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// The configuration fixed when the game was built (manager slot 0): names, orientations, the most capable
// rendering interface allowed, resolution, colour space, display buffers, sensors, audio and the rest.
// Fields of other platforms stay in the format so the data files remain readable. Nothing writes it after
// loading.
class PlayerSettings : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(PlayerSettings, GlobalGameManager, 129)
    DECLARE_TRANSFER_FUNCTIONS()

    PlayerSettings(MemLabelId label, ObjectCreationMode mode);
    ~PlayerSettings() override;

    static void InitializeClass();
    // Hands the default cursor of the settings in their slot, if any, to the cursor record.
    static void PostInitializeClass();
    static void CleanupClass();
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // The settings' consistency check: clamps the rendering path to 0..2 and the colour space to 0..1. Not the
    // repair pass that loading runs, since stored values are used as read; nothing in the running game calls it.
    void CheckSettingsConsistency();

    // The stored colour space where the device reads and writes sRGB, else 0 (gamma).
    int GetActiveColorSpace() const;
    int GetMobileRenderingPath() const { return m_MobileRenderingPath; }
    // 0 portrait, 1 upside down, 2 landscape right, 3 landscape left; any other index logs and answers false.
    bool GetAutorotationAllowed(int orientation) const;

    bool AndroidProfiler;
    // 0 portrait, 1 portrait upside down, 2 landscape right, 3 landscape left, 4 auto-rotation.
    int defaultScreenOrientation;
    int targetDevice;
    int targetGlesGraphics;
    // -1 permits every rendering interface, else the most capable one allowed (2, 3, 4; 9000 reads as 4).
    int targetIOSGraphics;
    // Stored 2 reads as 0 and stored 1 as 6 (older builds numbered the choices differently).
    int targetResolution;
    // Accelerometer updates per second; 0 or less starts none.
    int accelerometerFrequency;
    std::string companyName;
    std::string productName;
    PPtr<CursorTextureReferenceClass> defaultCursor;
    Vector2f cursorHotspot;
    int defaultScreenWidth;
    int defaultScreenHeight;
    int defaultScreenWidthWeb;
    int defaultScreenHeightWeb;
    int m_RenderingPath;
    int m_MobileRenderingPath;
    int m_ActiveColorSpace;
    bool m_MTRendering;
    bool m_MobileMTRendering;
    bool m_UseDX11;
    bool m_Stereoscopic3D;
    int iosShowActivityIndicatorOnLoading;
    int androidShowActivityIndicatorOnLoading;
    int displayResolutionDialog;
    bool allowedAutorotateToPortrait;
    bool allowedAutorotateToPortraitUpsideDown;
    bool allowedAutorotateToLandscapeRight;
    bool allowedAutorotateToLandscapeLeft;
    bool useOSAutorotation;
    bool use32BitDisplayBuffer;
    bool use24BitDepthBuffer;
    bool defaultIsFullScreen;
    bool defaultIsNativeResolution;
    bool runInBackground;
    bool captureSingleScreen;
    bool overrideIPodMusic;
    bool prepareIOSForRecording;
    bool enableHWStatistics;
    bool usePlayerLog;
    bool stripPhysics;
    bool forceSingleInstance;
    bool resizableWindow;
    bool gpuSkinning;
    bool xboxPIXTextureCapture;
    bool xboxEnableAvatar;
    bool xboxEnableKinect;
    bool xboxEnableKinectAutoTracking;
    bool xboxEnableFitness;
    bool visibleInBackground;
    int macFullscreenMode;
    int d3d9FullscreenMode;
    bool d3d11ForceExclusiveMode;
    uint32_t xboxSpeechDB;
    bool xboxEnableHeadOrientation;
    bool xboxEnableGuest;
    int videoMemoryForVertexBuffers;
    AspectRatios m_SupportedAspectRatios;
    std::string iPhoneBundleIdentifier;
    bool metroEnableIndependentInputSource;
    bool metroEnableLowLatencyPresentationAPI;

private:
    // Read and written in place, never interpreted.
    bool m_ReservedFlag;
};

// Slot 0; null before the managers are preloaded.
PlayerSettings* GetPlayerSettingsPtr();
PlayerSettings& GetPlayerSettings();
