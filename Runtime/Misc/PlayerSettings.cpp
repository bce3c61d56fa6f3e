/*
 * Loads the player's build-time configuration and passes parts of it to other modules. Transfer
 * defines the stored layout field by field and converts old numbering as it goes. Once loaded,
 * AwakeFromLoad sends the default cursor to the cursor record, and InitializeClass installs a
 * query through which other code can ask for the colour space without knowing this class. Other
 * users reach the single instance through its manager slot with the two accessors at the end.
 */
#include "Runtime/Misc/PlayerSettings.h"

#include <algorithm>

#include "Runtime/Core/DefaultCursor.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Serialize/FieldNameConversion.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/Logging.h"

IMPLEMENT_OBJECT_CLASS(PlayerSettings)

namespace
{
// Matches the signature of the colour space query, which passes a plain Object. The cast is
// unchecked, so the argument must be a PlayerSettings.
int ReadActiveColorSpace(Object* settings)
{
    return static_cast<PlayerSettings*>(settings)->GetActiveColorSpace();
}

// Older builds numbered these choices differently; every transfer converts right after the field, so a write
// stores the value as it was and then changes the object.
void ConvertTargetIOSGraphics(int& value)
{
    if (value == 9000)
        value = 4;
}

void ConvertTargetResolution(int& value)
{
    // The results 0 and 6 match neither test, so converting a value again leaves it alone. The
    // else matters only for keeping each stored value to one conversion.
    if (value == 2)
        value = 0;
    else if (value == 1)
        value = 6;
}
} // namespace

template <class TransferFunction>
void AspectRatios::Transfer(TransferFunction& transfer)
{
    // The stored order differs from the array order: code 0, the other shapes, comes last. Both
    // the names and their order belong to the data format.
    transfer.Transfer(ratios[1], "4:3");
    transfer.Transfer(ratios[2], "5:4");
    transfer.Transfer(ratios[3], "16:10");
    transfer.Transfer(ratios[4], "16:9");
    transfer.Transfer(ratios[0], "Others");
    // Five one-byte flags would leave the following field unaligned.
    transfer.Align();
}

// Plain members have no initializers in the header, so a new one needs an entry here as well as in
// Transfer. The defaults include auto-rotation as orientation (4) and no limit on the iOS
// rendering interface (-1). The company and product names start empty, and the aspect ratios take
// their defaults from their own struct.
PlayerSettings::PlayerSettings(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), AndroidProfiler(false), defaultScreenOrientation(4), targetDevice(2),
      targetGlesGraphics(1), targetIOSGraphics(-1), targetResolution(0), accelerometerFrequency(60),
      cursorHotspot(0.0f, 0.0f), defaultScreenWidth(1024), defaultScreenHeight(768), defaultScreenWidthWeb(960),
      defaultScreenHeightWeb(600), m_RenderingPath(1), m_MobileRenderingPath(1), m_ActiveColorSpace(0),
      m_MTRendering(true), m_MobileMTRendering(false), m_UseDX11(true), m_Stereoscopic3D(false),
      iosShowActivityIndicatorOnLoading(-1), androidShowActivityIndicatorOnLoading(-1), displayResolutionDialog(1),
      allowedAutorotateToPortrait(true), allowedAutorotateToPortraitUpsideDown(true),
      allowedAutorotateToLandscapeRight(true), allowedAutorotateToLandscapeLeft(true), useOSAutorotation(true),
      use32BitDisplayBuffer(true), use24BitDepthBuffer(true), defaultIsFullScreen(true),
      defaultIsNativeResolution(true), runInBackground(false), captureSingleScreen(false), overrideIPodMusic(false),
      prepareIOSForRecording(false), enableHWStatistics(true), usePlayerLog(true), stripPhysics(false),
      forceSingleInstance(false), resizableWindow(false), gpuSkinning(false), xboxPIXTextureCapture(false),
      xboxEnableAvatar(false), xboxEnableKinect(false), xboxEnableKinectAutoTracking(false),
      xboxEnableFitness(false), visibleInBackground(false), macFullscreenMode(2), d3d9FullscreenMode(1),
      d3d11ForceExclusiveMode(false), xboxSpeechDB(0), xboxEnableHeadOrientation(false), xboxEnableGuest(false),
      videoMemoryForVertexBuffers(0), iPhoneBundleIdentifier("com.Company.ProductName"),
      metroEnableIndependentInputSource(false), metroEnableLowLatencyPresentationAPI(false), m_ReservedFlag(false)
{
}

PlayerSettings::~PlayerSettings() = default;

void PlayerSettings::InitializeClass()
{
    SetActiveColorSpaceQuery(&ReadActiveColorSpace);
    // Data that stores the web player's size under the earlier names is read into the fields that
    // carry the present ones.
    RegisterFieldNameConversion("PlayerSettings", "defaultWebScreenWidth", "defaultScreenWidthWeb");
    RegisterFieldNameConversion("PlayerSettings", "defaultWebScreenHeight", "defaultScreenHeightWeb");
}

void PlayerSettings::PostInitializeClass()
{
    // The slot may still be empty at this point; the cursor is then set by AwakeFromLoad when
    // settings are loaded.
    if (PlayerSettings* settings = GetPlayerSettingsPtr())
        SetDefaultCursorByInstanceID(settings->defaultCursor.GetInstanceID(), settings->cursorHotspot.x,
                                     settings->cursorHotspot.y);
}

void PlayerSettings::CleanupClass()
{
    // Withdraws the query installed by InitializeClass, so that no pointer to this function stays
    // registered after cleanup.
    SetActiveColorSpaceQuery(nullptr);
    DestroyCursorRecord();
}

void PlayerSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Runs after the base class has finished and after Transfer has filled in the cursor and its
    // hotspot, so each load replaces the default cursor.
    SetDefaultCursorByInstanceID(defaultCursor.GetInstanceID(), cursorHotspot.x, cursorHotspot.y);
}

void PlayerSettings::CheckSettingsConsistency()
{
    // Out-of-range values move to the nearest limit: a rendering path of 5 becomes 2 and one of -1
    // becomes 0.
    m_RenderingPath = std::clamp(m_RenderingPath, 0, 2);
    m_ActiveColorSpace = std::clamp(m_ActiveColorSpace, 0, 1);
}

int PlayerSettings::GetActiveColorSpace() const
{
    // The device is asked on every call, and the stored value is left unchanged when the answer
    // falls back to 0.
    return DeviceSupportsSRGB() ? m_ActiveColorSpace : 0;
}

bool PlayerSettings::GetAutorotationAllowed(int orientation) const
{
    // The index names one concrete orientation. The value 4, which means auto-rotation in
    // defaultScreenOrientation, is not valid here and ends in the error below.
    switch (orientation)
    {
        case 0: return allowedAutorotateToPortrait;
        case 1: return allowedAutorotateToPortraitUpsideDown;
        case 2: return allowedAutorotateToLandscapeRight;
        case 3: return allowedAutorotateToLandscapeLeft;
    }
    ErrorString("orientation out of range");
    return false;
}

template <class TransferFunction>
void PlayerSettings::Transfer(TransferFunction& transfer)
{
    // The base class fields come first in the stream. From here on the order of the calls is the
    // layout of the data, so moving, adding or removing one changes what existing files are read
    // as.
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    TRANSFER(AndroidProfiler);
    // A lone flag takes one byte, so the stream is padded before the integers that follow. The
    // later Align calls do the same after each run of flags or after a string.
    transfer.Align();
    TRANSFER(defaultScreenOrientation);
    TRANSFER(targetDevice);
    TRANSFER(targetGlesGraphics);
    TRANSFER(targetIOSGraphics);
    ConvertTargetIOSGraphics(targetIOSGraphics);
    TRANSFER(targetResolution);
    ConvertTargetResolution(targetResolution);
    TRANSFER(accelerometerFrequency);
    transfer.Align();
    TRANSFER(companyName);
    TRANSFER(productName);
    TRANSFER(defaultCursor);
    TRANSFER(cursorHotspot);
    TRANSFER(defaultScreenWidth);
    TRANSFER(defaultScreenHeight);
    TRANSFER(defaultScreenWidthWeb);
    TRANSFER(defaultScreenHeightWeb);
    TRANSFER(m_RenderingPath);
    TRANSFER(m_MobileRenderingPath);
    TRANSFER(m_ActiveColorSpace);
    TRANSFER(m_MTRendering);
    TRANSFER(m_MobileMTRendering);
    TRANSFER(m_UseDX11);
    TRANSFER(m_Stereoscopic3D);
    transfer.Align();
    TRANSFER(iosShowActivityIndicatorOnLoading);
    TRANSFER(androidShowActivityIndicatorOnLoading);
    TRANSFER(displayResolutionDialog);
    TRANSFER(allowedAutorotateToPortrait);
    TRANSFER(allowedAutorotateToPortraitUpsideDown);
    TRANSFER(allowedAutorotateToLandscapeRight);
    TRANSFER(allowedAutorotateToLandscapeLeft);
    TRANSFER(useOSAutorotation);
    TRANSFER(use32BitDisplayBuffer);
    TRANSFER(use24BitDepthBuffer);
    // Closes a run of seven flags, from allowedAutorotateToPortrait to use24BitDepthBuffer.
    transfer.Align();
    TRANSFER(defaultIsFullScreen);
    TRANSFER(defaultIsNativeResolution);
    TRANSFER(runInBackground);
    TRANSFER(captureSingleScreen);
    // The stored names of these two contain spaces and differ from the members, so they are passed
    // explicitly instead of through TRANSFER.
    transfer.Transfer(overrideIPodMusic, "Override IPod Music");
    transfer.Transfer(prepareIOSForRecording, "Prepare IOS For Recording");
    TRANSFER(enableHWStatistics);
    TRANSFER(usePlayerLog);
    TRANSFER(stripPhysics);
    TRANSFER(forceSingleInstance);
    TRANSFER(resizableWindow);
    // Declared last in the class but stored here, between resizableWindow and gpuSkinning. Leaving
    // it out would shift the flags after it by one byte.
    transfer.Transfer(m_ReservedFlag, "reserved");
    TRANSFER(gpuSkinning);
    TRANSFER(xboxPIXTextureCapture);
    TRANSFER(xboxEnableAvatar);
    TRANSFER(xboxEnableKinect);
    TRANSFER(xboxEnableKinectAutoTracking);
    TRANSFER(xboxEnableFitness);
    TRANSFER(visibleInBackground);
    transfer.Align();
    TRANSFER(macFullscreenMode);
    TRANSFER(d3d9FullscreenMode);
    TRANSFER(d3d11ForceExclusiveMode);
    transfer.Align();
    TRANSFER(xboxSpeechDB);
    TRANSFER(xboxEnableHeadOrientation);
    TRANSFER(xboxEnableGuest);
    transfer.Align();
    TRANSFER(videoMemoryForVertexBuffers);
    // Runs AspectRatios::Transfer, which does its own padding, so no Align is needed before the
    // string.
    TRANSFER(m_SupportedAspectRatios);
    TRANSFER(iPhoneBundleIdentifier);
    transfer.Align();
    TRANSFER(metroEnableIndependentInputSource);
    TRANSFER(metroEnableLowLatencyPresentationAPI);
    transfer.Align();
}

IMPLEMENT_TRANSFER_FUNCTIONS(PlayerSettings)

PlayerSettings* GetPlayerSettingsPtr()
{
    return static_cast<PlayerSettings*>(GetManagerPointerFromSlot(kPlayerSettingsSlot));
}

PlayerSettings& GetPlayerSettings()
{
    // Dereferences the slot without a null test of its own, so the settings must already be
    // loaded. Code that may run earlier should call GetPlayerSettingsPtr and check the result.
    return *static_cast<PlayerSettings*>(GetManagerFromSlot(kPlayerSettingsSlot));
}
