#include "Runtime/Misc/BuildSettings.h"

#include <algorithm>

#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/VersionUtilities.h"
#include "Runtime/Utilities/WordUtilities.h"

namespace
{
constexpr const char kDefaultVersion[] = "1.6.0";

// The hash table is stored as a map: a count, then the (class ID, hash) pairs.
struct StoredClassHashes
{
    BuildSettings::ClassHashes& entries;
};
} // namespace

template <>
struct SerializeTraits<StoredClassHashes>
{
    static const char* GetTypeString() { return "map"; }
    template <class TransferFunction>
    static void Transfer(StoredClassHashes& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data.entries);
    }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
};

IMPLEMENT_OBJECT_CLASS(BuildSettings)

BuildSettings::BuildSettings(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), hasRenderTexture(true), hasShadows(true), hasSoftShadows(true),
      hasLocalLightShadows(true), enableDynamicBatching(true), isDebugBuild(true), usesOnMouseEvents(true),
      hasOculusPlugin(false), version(kDefaultVersion), m_ReservedByte(0), m_ReservedBytes{}, m_ReservedFlag(0),
      m_NumericVersion(VersionStringToNumber(kDefaultVersion))
{
}

BuildSettings::~BuildSettings() = default;

void BuildSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (levels.empty())
        levels.push_back(std::string());
    m_LevelFileNames.clear();
    for (size_t i = 0; i < levels.size(); ++i)
        m_LevelFileNames.push_back(LevelDataFileName(int(i)));
    m_NumericVersion = VersionStringToNumber(version);
}

int BuildSettings::GetLevelIndex(const std::string& name) const
{
    for (int i = 0; i < GetLevelCount(); ++i)
        if (CompareStringIgnoreCase(GetLevelName(i), name) == 0)
            return i;
    return -1;
}

std::string BuildSettings::GetLevelPathName(int index) const
{
    if (index < 0 || index >= GetLevelCount())
        return std::string();
    return levels[size_t(index)];
}

std::string BuildSettings::GetLevelFileName(int index) const
{
    if (index < 0 || size_t(index) >= m_LevelFileNames.size())
        return std::string();
    return m_LevelFileNames[size_t(index)];
}

std::string BuildSettings::GetLevelName(int index) const
{
    std::string name = GetLevelPathName(index);
    const size_t slash = name.find_last_of('/');
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

uint32_t BuildSettings::GetRuntimeClassHash(int classID) const
{
    auto found = std::lower_bound(runtimeClassHashes.begin(), runtimeClassHashes.end(), classID,
                                  [](const std::pair<int32_t, uint32_t>& entry, int id) { return entry.first < id; });
    return found != runtimeClassHashes.end() && found->first == classID ? found->second : 0;
}

template <class TransferFunction>
void BuildSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(levels, "levels");
    transfer.Transfer(hasRenderTexture, "hasRenderTexture");
    transfer.Transfer(m_ReservedByte, "reserved0");
    static const char* const kReservedNames[] = {"reserved1", "reserved2", "reserved3", "reserved4", "reserved5"};
    for (int i = 0; i < 5; ++i)
        transfer.Transfer(m_ReservedBytes[i], kReservedNames[i]);
    transfer.Transfer(hasShadows, "hasShadows");
    transfer.Transfer(hasSoftShadows, "hasSoftShadows");
    transfer.Transfer(hasLocalLightShadows, "hasLocalLightShadows");
    transfer.Transfer(m_ReservedFlag, "reserved6");
    transfer.Transfer(enableDynamicBatching, "enableDynamicBatching");
    transfer.Transfer(isDebugBuild, "isDebugBuild");
    transfer.Transfer(usesOnMouseEvents, "usesOnMouseEvents");
    transfer.Transfer(hasOculusPlugin, "hasOculusPlugin");
    transfer.Align();
    transfer.Transfer(version, "m_Version");
    transfer.Align();
    transfer.Transfer(m_ReservedText, "reservedText");
    transfer.Align();
    StoredClassHashes hashes{runtimeClassHashes};
    transfer.Transfer(hashes, "runtimeClassHashes");
}

IMPLEMENT_TRANSFER_FUNCTIONS(BuildSettings)

BuildSettings* GetBuildSettingsPtr()
{
    return static_cast<BuildSettings*>(GetManagerPointerFromSlot(kBuildSettingsSlot));
}

bool BuildAllowsShadows(bool pointOrSpotLight)
{
    const BuildSettings* build = GetBuildSettingsPtr();
    return build == nullptr || (build->hasShadows && (!pointOrSpotLight || build->hasLocalLightShadows));
}

bool BuildAllowsSoftShadows()
{
    const BuildSettings* build = GetBuildSettingsPtr();
    return build == nullptr || (build->hasShadows && build->hasSoftShadows);
}

bool BuildAllowsRenderTextures()
{
    const BuildSettings* build = GetBuildSettingsPtr();
    return build == nullptr || build->hasRenderTexture;
}

BuildSettings& GetBuildSettings()
{
    return *static_cast<BuildSettings*>(GetManagerFromSlot(kBuildSettingsSlot));
}

std::string LevelDataFileName(int levelIndex)
{
    return levelIndex == 0 ? std::string("mainData") : FormatToString("level%d", levelIndex - 1);
}
