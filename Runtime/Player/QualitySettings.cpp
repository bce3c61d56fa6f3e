/*
 * Holds two global managers that are read from the build's data and reached through fixed manager
 * slots. QualitySettings keeps a list of levels and an index into it, while GraphicsSettings adds
 * no data to its base class.
 */
#include "Runtime/Player/QualitySettings.h"

#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(QualitySettings)
IMPLEMENT_OBJECT_CLASS(GraphicsSettings)

template <class TransferFunction>
void QualitySettings::QualityLevel::Transfer(TransferFunction& transfer)
{
    // The strings are the field names in the serialized data, so renaming one loses the value in
    // existing files.
    transfer.Transfer(name, "name");
    transfer.Transfer(antiAliasing, "antiAliasing");
}

QualitySettings::QualitySettings(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    // currentQuality has no initial value of its own and gets it here.
    Reset();
}

QualitySettings::~QualitySettings() = default;

void QualitySettings::Reset()
{
    levels.assign(1, QualityLevel{"Simple", 0});
    currentQuality = 0;
}

int QualitySettings::GetCurrentAntiAliasing() const
{
    // The index and the list are read separately and may disagree: with 3 levels, 0 to 2 are valid
    // and 3 gives 0.
    if (currentQuality < 0 || currentQuality >= int(levels.size()))
        return 0;
    return levels[size_t(currentQuality)].antiAliasing;
}

template <class TransferFunction>
void QualitySettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(currentQuality, "m_CurrentQuality");
    transfer.Transfer(levels, "m_QualitySettings");
}

IMPLEMENT_TRANSFER_FUNCTIONS(QualitySettings)

GraphicsSettings::GraphicsSettings(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

GraphicsSettings::~GraphicsSettings() = default;

template <class TransferFunction>
void GraphicsSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

IMPLEMENT_TRANSFER_FUNCTIONS(GraphicsSettings)

QualitySettings* GetQualitySettingsPtr()
{
    // The cast is unchecked, so the slot must hold a QualitySettings or null.
    return static_cast<QualitySettings*>(GetManagerPointerFromSlot(kQualitySettingsSlot));
}

GraphicsSettings* GetGraphicsSettingsPtr()
{
    return static_cast<GraphicsSettings*>(GetManagerPointerFromSlot(kGraphicsSettingsSlot));
}
