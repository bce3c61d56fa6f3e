#include "Runtime/Misc/PlayerSettings.h"

#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

#include <type_traits>

IMPLEMENT_OBJECT_CLASS(PlayerSettings)

namespace
{
int ReadActiveColorSpace(Object* settings)
{
    return static_cast<PlayerSettings*>(settings)->colorSpace;
}
} // namespace

PlayerSettings::PlayerSettings(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    Reset();
}

PlayerSettings::~PlayerSettings() = default;

void PlayerSettings::InitializeClass()
{
    SetActiveColorSpaceQuery(&ReadActiveColorSpace);
}

void PlayerSettings::CleanupClass()
{
    SetActiveColorSpaceQuery(nullptr);
}

void PlayerSettings::Reset()
{
    targetIOSGraphics = -1;
    defaultScreenOrientation = 4;
    allowedAutorotateToPortrait = true;
    allowedAutorotateToPortraitUpsideDown = true;
    allowedAutorotateToLandscapeRight = true;
    allowedAutorotateToLandscapeLeft = true;
    useOSAutorotation = true;
    use32BitDisplayBuffer = true;
    use24BitDepthBuffer = false;
    runInBackground = false;
    targetResolution = 0;
    accelerometerFrequency = 60;
    colorSpace = 0;
}

template <class TransferFunction>
void PlayerSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(targetIOSGraphics, "targetIOSGraphics");
    transfer.Transfer(defaultScreenOrientation, "defaultScreenOrientation");
    transfer.Transfer(allowedAutorotateToPortrait, "allowedAutorotateToPortrait");
    transfer.Transfer(allowedAutorotateToPortraitUpsideDown, "allowedAutorotateToPortraitUpsideDown");
    transfer.Transfer(allowedAutorotateToLandscapeRight, "allowedAutorotateToLandscapeRight");
    transfer.Transfer(allowedAutorotateToLandscapeLeft, "allowedAutorotateToLandscapeLeft");
    transfer.Transfer(useOSAutorotation, "useOSAutorotation");
    transfer.Transfer(use32BitDisplayBuffer, "use32BitDisplayBuffer");
    transfer.Transfer(use24BitDepthBuffer, "use24BitDepthBuffer");
    transfer.Transfer(runInBackground, "runInBackground");
    transfer.Align();
    transfer.Transfer(targetResolution, "targetResolution");
    transfer.Transfer(accelerometerFrequency, "accelerometerFrequency");
    transfer.Transfer(colorSpace, "m_ActiveColorSpace");
    if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>)
    {
        if (targetResolution == 2)
            targetResolution = 0;
        else if (targetResolution == 1)
            targetResolution = 6;
    }
}

IMPLEMENT_TRANSFER_FUNCTIONS(PlayerSettings)

PlayerSettings* GetPlayerSettingsPtr()
{
    return static_cast<PlayerSettings*>(GetManagerPointerFromSlot(kPlayerSettingsSlot));
}

PlayerSettings& GetPlayerSettings()
{
    return *static_cast<PlayerSettings*>(GetManagerFromSlot(kPlayerSettingsSlot));
}
