#pragma once

#include "Runtime/Core/GameManager.h"

// The settings of the build that the shell and the start-up read before and while they build the
// surfaces: rendering interface ceiling, orientations, display buffers, sensors.
class PlayerSettings : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(PlayerSettings, GlobalGameManager, 129)
    DECLARE_TRANSFER_FUNCTIONS()

    PlayerSettings(MemLabelId label, ObjectCreationMode mode);
    ~PlayerSettings() override;

    static void InitializeClass();
    static void CleanupClass();

    void Reset() override;

    // -1 permits every rendering interface, else the highest one allowed.
    int targetIOSGraphics;
    int defaultScreenOrientation;
    bool allowedAutorotateToPortrait;
    bool allowedAutorotateToPortraitUpsideDown;
    bool allowedAutorotateToLandscapeRight;
    bool allowedAutorotateToLandscapeLeft;
    bool useOSAutorotation;
    bool use32BitDisplayBuffer;
    bool use24BitDepthBuffer;
    bool runInBackground;
    // Stored 2 reads as 0 and stored 1 as 6 (older builds numbered the choices differently).
    int targetResolution;
    // Accelerometer updates per second; 0 is off.
    int accelerometerFrequency;
    int colorSpace;
};

// Slot 0; null before the managers are preloaded.
PlayerSettings* GetPlayerSettingsPtr();
PlayerSettings& GetPlayerSettings();
