/*
 * Serialises the list of always included shaders as a global manager, and its class hooks create
 * and destroy the camera registry, which therefore exists from class initialisation to class
 * cleanup.
 */
#include "Runtime/Camera/GraphicsSettings.h"

#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(GraphicsSettings)

GraphicsSettings::GraphicsSettings(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

GraphicsSettings::~GraphicsSettings() = default;

void GraphicsSettings::InitializeClass()
{
    CreateCameraRegistry();
}

void GraphicsSettings::CleanupClass()
{
    DestroyCameraRegistry();
}

template <class TransferFunction>
void GraphicsSettings::Transfer(TransferFunction& transfer)
{
    // The base class's data goes first; reordering these calls changes the order of the serialised
    // data.
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_AlwaysIncludedShaders, "m_AlwaysIncludedShaders");
}

IMPLEMENT_TRANSFER_FUNCTIONS(GraphicsSettings)

GraphicsSettings* GetGraphicsSettingsPtr()
{
    return static_cast<GraphicsSettings*>(GetManagerPointerFromSlot(kGraphicsSettingsSlot));
}
