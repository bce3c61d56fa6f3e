#include "Runtime/Misc/BuildSettings.h"

#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/VersionUtilities.h"

IMPLEMENT_OBJECT_CLASS(BuildSettings)

BuildSettings::BuildSettings(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    Reset();
}

BuildSettings::~BuildSettings() = default;

void BuildSettings::Reset()
{
    levels.clear();
    usesOnMouseEvents = false;
    version = kEngineVersion;
}

int BuildSettings::GetLevelIndex(const std::string& name) const
{
    for (int i = 0; i < GetLevelCount(); ++i)
        if (GetLevelName(i) == name || levels[size_t(i)] == name)
            return i;
    return -1;
}

std::string BuildSettings::GetLevelPathName(int index) const
{
    if (index < 0 || index >= GetLevelCount())
        return std::string();
    return levels[size_t(index)];
}

std::string BuildSettings::GetLevelName(int index) const
{
    std::string name = GetLevelPathName(index);
    const size_t slash = name.find_last_of('/');
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot != 0)
        name.erase(dot);
    return name;
}

uint32_t BuildSettings::GetNumericVersion() const
{
    return VersionStringToNumber(version);
}

template <class TransferFunction>
void BuildSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(levels, "levels");
    transfer.Transfer(usesOnMouseEvents, "usesOnMouseEvents");
    transfer.Align();
    transfer.Transfer(version, "m_Version");
}

IMPLEMENT_TRANSFER_FUNCTIONS(BuildSettings)

BuildSettings* GetBuildSettingsPtr()
{
    return static_cast<BuildSettings*>(GetManagerPointerFromSlot(kBuildSettingsSlot));
}

BuildSettings& GetBuildSettings()
{
    return *static_cast<BuildSettings*>(GetManagerFromSlot(kBuildSettingsSlot));
}
